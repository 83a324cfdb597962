// WS_SGNodePrefab (type 2008): places one prefab, a reusable piece of world (a building, a
// stretch of land, a decoration set), in a scene graph. The node owns the prefab's own local
// scene graph, loaded from the prefab resource its resource id names, keeps the header's
// descriptive values, measures its content and centres it on itself. The scene-graph reader
// makes it from its type and the level generator loads candidates straight through LoadLocal.
// Walks over a graph enter the local graph through the node.
#pragma once

#include <cstdint>

#include "WorldSystem/Files/WSRM_String.h"
#include "WorldSystem/Nodes/WS_SGNodeBase.h"
#include "WorldSystem/SceneGraph/WS_SceneGraph.h"

class WS_SGNodePrefab : public WS_SGNodeBase
{
public:
    WS_SGNodePrefab();
    ~WS_SGNodePrefab() override;

    WS_SGNodePrefab* Clone() const override;
    using WS_SGNodeBase::CopyFrom;
    // Everything, the local graph copied node by node (nothing when source is this node).
    virtual void CopyFrom(const WS_SGNodePrefab& source);
    // The base part (false when it fails), then the prefab its resource id names (false when
    // it cannot be loaded, or repeats a prefab being loaded around it), then "WS_SGNodePrefab"
    // (false when missing or null): "m_bUnique" only the literal true. Unless the prefab is a
    // conglomerate, the node's priority is passed on to the local nodes.
    bool SerialiseIn(const rapidjson::Value& object) override;
    bool SerialiseOut(Json::Value& object) const override;
    // Local graph emptied, title empty, version 0, bounds-to-come, unique false, orange.
    void Reset() override;
    // The base pass, then (when a transform bit is set) the local graph measured and centred.
    void __ED_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                     float parentAngle) override;
    void __RT_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                     float parentAngle) override;
    // The node's render id, then the local graph's render pass; clears the drawn and
    // one-more-update bits.
    bool Render() override;
    // Every shown top-level local node, then the node's children; false when the node is
    // inactive or invisible.
    bool RenderWithColour(const float* colour, bool useTier3Layer, bool recurse) override;
    // The base's, then the same on every local node.
    void SetRenderPriority(uint32_t priority, bool force) override;
    // The node when it is a shown building, and the local graph's buildings.
    bool CollectIfActiveBuilding(std::vector<WS_SGNodePrefabBuilding*>* list) override;
    void HideIfActiveBuilding() override;
    void MirrorX() override;
    // The local textures (outside the editor's run modes) given back.
    void ReleaseResources() override;
    // The content bounds as left, top, width, height (y up).
    XRect_T<float> GetBoundsRect() const override;
    // The content outline under the global matrix, the node in the debug tint, the yellow square.
    void RenderSelection() override;

    // Replaces the local graph with the prefab resource of id; false with a diagnostic when id
    // is not valid, the resource, its file or its document cannot be had, it repeats a prefab
    // being loaded around the node, or a prefab inside fails for a cycle.
    bool LoadLocal(XID id);
    bool IsUnique() const { return m_bUnique; }
    WS_SceneGraph* GetLocalSceneGraph() { return &m_LocalSceneGraph; }
    const WS_SceneGraph* GetLocalSceneGraph() const { return &m_LocalSceneGraph; }
    // The texture nodes of the local content give their textures back (outside the editor's run
    // modes); engine-object nodes join with their own work.
    void ReleaseLocalTextures();
    void ReleaseLocalObjects();

    const WSRM_String& GetTitle() const { return m_Title; }
    float GetVersion() const { return m_Version; }
    const WSRM_String& GetDescription() const { return m_Description; }
    uint16_t GetPrefabType() const { return m_PrefabType; }
    XID GetThemeID() const { return m_ThemeID; }
    // Left (min x), top (max y), right (max x), bottom (min y) as last measured.
    const XRect_T<float>& GetContentBounds() const { return m_ContentBounds; }
    const XMatrix4f& GetCentringMatrix() const { return m_CentringMatrix; }

protected:
    // The local graph is about to be replaced: what a subclass gathered from it goes stale.
    virtual void ForgetLocalContent() {}
    // The local graph measured and centred on the node (the second half of the transform pass).
    void UpdateLocalContent(uint32_t flags, bool editor);
    // The prefab part of a copy: graph, strings, version, type, theme, bounds, centring, unique.
    void CopyPrefabFrom(const WS_SGNodePrefab& source);
    // The base part and "WS_SGNodePrefab" (the subclasses add their own member after it); null
    // when the base part could not be written.
    bool WritePrefabPart(Json::Value& object) const;
    // action(node) for every node of the local table.
    template <class Action> void ForEachLocalNode(Action&& action)
    {
        WS_SGNodeBase* const* table = m_LocalSceneGraph.GetList();
        const uint32_t end = m_LocalSceneGraph.GetListEnd();
        for (uint32_t i = 0; i < end; ++i)
            if (table[i] != nullptr)
                action(table[i]);
    }

    WS_SceneGraph m_LocalSceneGraph;
    WSRM_String m_Title;
    float m_Version = 0.0f;
    WSRM_String m_Description;
    uint16_t m_PrefabType = 0;
    XID m_ThemeID;
    XRect_T<float> m_ContentBounds = {0.0f, 0.0f, 1.0f, 1.0f};
    XMatrix4f m_CentringMatrix = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    bool m_bUnique = false;
};
