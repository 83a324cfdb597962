// WS_SGNodeBase: the base of every node of a world scene graph (random-generation markers,
// placed objects, layers, prefabs and the run-time responders). A node keeps its local transform,
// bounds, colour, render priority and tier, its behaviour flags and its places in two linked
// structures of its WS_SceneGraph: the parent/child tree (a node owns its children) and the
// render-priority list. The update pass derives the global transform down the active part of
// the tree; dirty flags say what must be redone. Nodes are made by the scene graph from their
// type number and read and write the "WS_SGNodeBase" member of their JSON object. Used on the
// thread that owns the scene graph; nothing locks.
#pragma once

#include <cstdint>
#include <new>
#include <vector>

#include <rapidjson/fwd.h>

#include "WorldSystem/Files/WSRM_String.h"
#include "WorldSystem/Ids/XIDBase.h"
#include "XMath/XMatrixTypes.h"
#include "XMath/XRect.h"
#include "XMath/XVector.h"

class WS_SceneGraph;
class WS_SGNodePrefabBuilding;
struct WS_PrefabLoadChain;

// Dirty flag bits.
constexpr uint32_t kWSDirty_Position = 0x1;
constexpr uint32_t kWSDirty_Scale = 0x2;
constexpr uint32_t kWSDirty_Rotation = 0x4;
// A change every descendant must redo as well.
constexpr uint32_t kWSDirty_Descendants = 0x8;
// The node needs drawing; the render pass clears it on nodes it skips.
constexpr uint32_t kWSDirty_Draw = 0x10;
constexpr uint32_t kWSDirty_RenderState = 0x20;
// Update once even while inactive; set by Reset.
constexpr uint32_t kWSDirty_UpdateOnce = 0x40;
// Bits 0 to 5.
constexpr uint32_t kWSDirty_All = 0x3f;

class WS_SGNodeBase : public XIDBase
{
public:
    // The render-priority lists of a scene graph: priorities 0 to 20.
    static constexpr uint32_t kMaxRenderPriority = 20;

    WS_SGNodeBase();
    // Deletes the children (through their scene graph when it holds them), gives the render
    // identifier back, leaves the parent's child list and the render-priority list.
    ~WS_SGNodeBase() override;
    WS_SGNodeBase(const WS_SGNodeBase&) = delete;
    WS_SGNodeBase& operator=(const WS_SGNodeBase&) = delete;

    // ---- slots, in table order ----
    // A new node of the same class, CopyFrom this; its children are clones too.
    WS_SGNodeBase* Clone() const override;
    // The type half of the node's id.
    virtual uint16_t GetXIDType() const { return m_ID.GetType(); }
    // The name's characters; null when the node has none.
    const char* GetName() const override { return m_Name.GetBuffer(); }
    // A copy of the text; null or an empty text leaves no name.
    void SetName(const char* name) override { m_Name.Set(name); }
    bool IsSelected() const override { return m_bSelected; }
    void SetSelected(bool selected) override { m_bSelected = selected; }
    // Reads the node's JSON object: the "WSIDBase" member, then "WS_SGNodeBase" (false when that
    // is missing or null). Members of the wrong kind read as 0, false or the empty text.
    bool SerialiseIn(const rapidjson::Value& object) override;
    // Writes "WSIDBase" and "WS_SGNodeBase"; false (and "Problem Saving out [%s][%d]") when
    // the object cannot hold members.
    bool SerialiseOut(Json::Value& object) const override;
    // This node becomes a copy of source: see the field notes in the source file. Children of
    // source are cloned and pushed at the head of this node's list, so they come out reversed.
    virtual void CopyFrom(const WS_SGNodeBase& source);
    // Deletes the children and gives every field its start value.
    virtual void Reset();
    // Run-time nodes restart here; nothing in the base.
    virtual void Restart() {}
    // The transform and activity pass of the editor and of the run-time update (the same in
    // the base): parentFlags are the parent's dirty flags, parentMatrix its global matrix.
    virtual void __ED_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                             float parentAngle);
    virtual void __RT_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                             float parentAngle);
    // Takes a render identifier when the node has none; node classes draw here. True.
    virtual bool Render();
    // Draws the node in that colour (the bake pass), on the tier 3 layer when asked, and its
    // children when asked; the base draws nothing and answers true.
    virtual bool RenderWithColour(const float* colour, bool useTier3Layer, bool recurse);
    virtual uint32_t GetRenderPriority() const { return m_RenderPriority; }
    // Moves the node to the list of that priority (above 20: 20); nothing when it is the current
    // one, unless forced.
    virtual void SetRenderPriority(uint32_t priority, bool force);
    // Whether the two nodes' rectangles, each turned by its global angle, share a point.
    virtual bool Overlaps(const WS_SGNodeBase& other) const;
    // An active, visible prefab building answers true and is appended to list when one is given.
    virtual bool CollectIfActiveBuilding(std::vector<WS_SGNodePrefabBuilding*>* list);
    // An active, visible prefab building is deactivated and hidden.
    virtual void HideIfActiveBuilding();
    // Negates translation x and the angle by their sign bits (0 becomes -0).
    virtual void MirrorX();
    // Releases the graphical content the node holds; nothing in the base.
    virtual void ReleaseResources() {}
    // Final position plus bounds: left, top, right, bottom.
    virtual XRect_T<float> GetWorldBounds() const;
    // The rectangle's centre becomes the translation (z 0) and its half extents the bounds.
    virtual void SetRect(const XRect_T<float>& rect);
    virtual void SetRect(float left, float top, float right, float bottom);
    // As left, top, width, height: translation plus bounds' top-left corner, and the bounds' size.
    virtual XRect_T<float> GetLocalRect() const;
    virtual float GetTranslationX() const { return m_Translation.x; }
    virtual float GetTranslationY() const { return m_Translation.y; }
    virtual XVector2f GetTranslation2D() const { return {m_Translation.x, m_Translation.y}; }
    virtual XVector3f GetTranslation() const { return m_Translation; }
    // Each marks the position dirty only when a value changes; the two-value forms set z to 0.
    virtual void SetTranslation(float x, float y);
    virtual void SetTranslation(const XVector2f& translation);
    virtual void SetTranslation(const XVector3f& translation);
    virtual XVector3f GetFinalPos() const { return m_FinalPos; }
    virtual float GetTranslationZ() const { return m_Translation.z; }
    virtual void SetTranslationZ(float z);
    virtual float GetSubZ() const { return m_SubZ; }
    virtual void SetSubZ(float subZ) { m_SubZ = subZ; }
    virtual XVector3f GetOrigin() const { return m_Origin; }
    // Always marks the position dirty.
    virtual void SetOrigin(const XVector3f& origin);
    virtual float GetBoundsWidth() const { return m_Bounds.GetWidth(); }
    virtual float GetBoundsHeight() const { return m_Bounds.GetHeight(); }
    // As left, top, width, height: the bounds scaled by x and y scale, centred on the global
    // matrix's translation.
    virtual XRect_T<float> GetScaledRect() const;
    virtual uint32_t GetTier() const { return m_Tier; }
    virtual void SetTier(uint32_t tier) { m_Tier = tier; }
    virtual bool IsInvisible() const { return m_bInvisible; }
    virtual void SetInvisible(bool invisible) { m_bInvisible = invisible; }
    virtual bool IsEditable() const { return m_bEditable; }
    virtual void SetEditable(bool editable) { m_bEditable = editable; }
    virtual bool IsBakeable() const { return m_bBakeable; }
    virtual void SetBakeable(bool bakeable) { m_bBakeable = bakeable; }
    virtual bool GetAllowVehicleSpawns() const { return m_bAllowVehicleSpawns; }
    virtual void SetAllowVehicleSpawns(bool allow) { m_bAllowVehicleSpawns = allow; }
    virtual bool IsClickable() const { return m_bClickable; }
    virtual void SetClickable(bool clickable) { m_bClickable = clickable; }
    // The bounds outline on the tier 3 layer, in (1, 1, 0, 0.5).
    virtual void RenderSelection();
    // The content's size: the bounds' width and height in the base; texture and prefab nodes
    // measure what they show.
    virtual float GetContentWidth() const { return m_Bounds.GetWidth(); }
    virtual float GetContentHeight() const { return m_Bounds.GetHeight(); }
    // As left, top, width, height: the content's size centred on the final position.
    virtual XRect_T<float> GetRect() const;
    // As x, y, width, height, y up: GetRect in the base; prefabs answer their content's bounds.
    virtual XRect_T<float> GetBoundsRect() const { return GetRect(); }

    // ---- plain operations ----
    bool isActive() const { return m_bActive; }
    bool IsParentActive() const { return m_bParentActive; }
    // Nothing when equal; else every descendant's parent-active flag follows and bits 0 to 5.
    void SetActive(bool active);
    XID GetResID() const { return m_ResID; }
    void SetResID(XID id) { m_ResID = id; }
    XID GetParentID() const { return m_ParentID; }
    float GetAngle() const { return m_Angle; }
    // Marks the rotation dirty when it changes.
    void SetAngle(float degrees);
    float GetGlobalAngle() const { return m_GlobalAngle; }
    float GetZPos() const { return m_ZPos; }
    void SetZPos(float depth) { m_ZPos = depth; }
    XVector3f GetScale() const { return m_Scale; }
    const XMatrix4f& GetGlobalMatrix() const { return m_GlobalMatrix; }
    const XRect_T<float>& GetBounds() const { return m_Bounds; }
    float GetWidth() const { return m_Bounds.GetWidth(); }
    float GetHeight() const { return m_Bounds.GetHeight(); }
    // Centred on the pivot; the position is marked dirty only when the size changes.
    void SetWidth(float width);
    void SetHeight(float height);
    const XVector4f& GetColour() const { return m_Colour; }
    void SetColour(float r, float g, float b, float a) { m_Colour = {r, g, b, a}; }
    uint32_t GetFlags() const { return m_Flags; }
    uint32_t GetRenderID() const { return m_RenderID; }

    WS_SGNodeBase* GetParent() const { return m_pParent; }
    WS_SGNodeBase* GetChildList() const { return m_pFirstChild; }
    WS_SGNodeBase* GetNext() const { return m_pNextSibling; }
    WS_SGNodeBase* GetPrevious() const { return m_pPrevSibling; }
    WS_SceneGraph* GetSceneGraph() const { return m_pSceneGraph; }
    WS_SGNodeBase* GetRenderListPrevious() const { return m_pRenderPrev; }
    WS_SGNodeBase* GetRenderListNext() const { return m_pRenderNext; }

    // ORs the flags in; a non-empty set also marks the scene graph changed.
    void DirtySet(uint32_t flags);
    void DirtyAllSet() { DirtySet(kWSDirty_All); }
    void DirtyRotationSet() { DirtySet(kWSDirty_Rotation); }
    void DirtyPositionSet() { DirtySet(kWSDirty_Position); }

    // The node leaves its parent's list, goes to the head of this one and this becomes its
    // parent (not for the node itself or an ancestor of this). The parent ID is left alone.
    void AddChild(WS_SGNodeBase* node);
    // Unlinks one of this node's children; nothing for null or another node's child.
    void RemoveChild(WS_SGNodeBase* node);
    // Re-parents the node (null: a root). With keepLocal the local transform stays; without, the
    // position and scale are re-expressed under the new parent. A parent that is the node itself
    // or lies below it would close a loop: the node becomes a root instead.
    void SetParent(WS_SGNodeBase* parent, bool keepLocal);
    // The node and every descendant.
    void SetSceneGraph(WS_SceneGraph* graph);
    // What the scene-graph reader hands a node before it reads (and takes back after): the id of
    // the prefab being loaded around it, the list of prefab ids that failed to load, and the
    // chain of every prefab being loaded around it.
    void SetLoadContext(const XID* loadingPrefabID, std::vector<XID>* failedPrefabIDs,
                        const WS_PrefabLoadChain* chain = nullptr);
    const XID* GetLoadingPrefabID() const { return m_pLoadingPrefabID; }
    std::vector<XID>* GetFailedPrefabIDs() const { return m_pFailedPrefabIDs; }
    const WS_PrefabLoadChain* GetLoadChain() const { return m_pLoadChain; }
    // The product of the scales of the node and all its ancestors.
    void GetAccumulatedScale(float* x, float* y, float* z) const;
    // Whether node is this node's parent, grandparent and so on.
    bool IsBelow(const WS_SGNodeBase* node) const;
    // "Problem Saving out [%s][%d]" with the name and the id's index.
    void ReportSaveProblem() const;

protected:
    // The shared transform pass; children are visited through the slot it was called as.
    void UpdateTransformPass(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                             float parentAngle, bool editor);
    // Clone's work for every class: a new T made as the scene graph makes one, then T's copy.
    template <class T> static T* MakeCopy(const T& source)
    {
        T* copy = new (std::nothrow) T;
        if (copy != nullptr)
            copy->CopyFrom(source);
        return copy;
    }
    // The render layer of the node's tier.
    uint32_t GetTierLayer() const;
    // Clears dirty bits (the drawn bit, the one-more-update bit) without touching the graph.
    void DirtyClear(uint32_t flags) { m_Flags &= ~flags; }
    // The rectangle's outline under the global matrix on the tier 3 layer, in (1, 1, 0, 0.5).
    void RenderOutline(const XRect_T<float>& rect);
    // The editor's selection marks after the outline: the node in the debug tint with its
    // children, and a 32 x 32 yellow square about its position, on the tier 3 layer.
    void RenderDebugTintAndSquare();
    // RenderWithColour on every child, with recursion.
    void RenderChildrenWithColour(const float* colour, bool useTier3Layer);
    // The global matrix's translation row (x, y), whole units.
    float GetGlobalX() const { return m_GlobalMatrix.m[3][0]; }
    float GetGlobalY() const { return m_GlobalMatrix.m[3][1]; }

private:
    friend class WS_SceneGraph;

    // Deletes every child, through its scene graph when that holds it.
    void DeleteChildren();
    // Gives the render identifier back to the world system's pool.
    void ReleaseRenderID();
    // The "WS_SGNodeBase" block's reads, in the reader's order.
    void ReadTransform(const rapidjson::Value& block);

    const XID* m_pLoadingPrefabID = nullptr;
    std::vector<XID>* m_pFailedPrefabIDs = nullptr;
    const WS_PrefabLoadChain* m_pLoadChain = nullptr;
    XVector3f m_FinalPos = {0, 0, 0};
    uint32_t m_Flags = 0;
    bool m_bActive = true;
    bool m_bParentActive = true;
    bool m_bInvisible = false;
    bool m_bSelected = false;
    bool m_bEditable = true;
    bool m_bClickable = true;
    bool m_bBakeable = false;
    bool m_bAllowVehicleSpawns = false;
    WS_SGNodeBase* m_pRenderPrev = nullptr;
    WS_SGNodeBase* m_pRenderNext = nullptr;
    uint32_t m_RenderPriority = 10;
    uint32_t m_Tier = 2;
    WS_SGNodeBase* m_pNextSibling = nullptr;
    WS_SGNodeBase* m_pPrevSibling = nullptr;
    WS_SGNodeBase* m_pParent = nullptr;
    XID m_ParentID;
    WS_SGNodeBase* m_pFirstChild = nullptr;
    // A child pointer that stays valid when that child is unlinked.
    WS_SGNodeBase* m_pChildCursor = nullptr;
    WS_SceneGraph* m_pSceneGraph = nullptr;
    uint32_t m_RenderID = 0;
    WSRM_String m_Name;
    float m_ZPos = 0.0f;
    float m_Angle = 0.0f;
    float m_GlobalAngle = 0.0f;
    XVector3f m_Scale = {1, 1, 1};
    XMatrix4f m_GlobalMatrix = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    XVector4f m_Colour = {1, 1, 1, 1};
    XRect_T<float> m_Bounds = {0, 0, 1, 1};
    XVector3f m_Translation = {0, 0, 0};
    XVector3f m_Origin = {0, 0, 0};
    float m_SubZ = 0.0f;
    XID m_ResID;
};
