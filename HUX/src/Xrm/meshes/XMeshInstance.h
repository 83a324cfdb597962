// XMeshInstance: one placed copy of a mesh resource: its own root group and transform, its own
// copy of the parts of the mesh graph that differ per copy (uniforms, transforms, skinning
// nodes, and the colour sets, texture maps or generators its options name), and its animation:
// curve clips (an XAnimInstance played by an XAnimScheduler) or, when the mesh's paper-clip
// library is complete, paper clips (an XPaperClipInstance). Records live in the graphical
// resource manager's mesh pool and are handed out by XMeshDescriptor; an instance that
// animates registers with the manager, whose update workers run Update. Everything else runs
// on the main thread.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxPtr.h"
#include "Xrm/instances/XGraphBasedInstance.h"

class IXAnimClipLibrary;
class IXAnimInstance;
class IXAnimScheduler;
class IXPaperClipInstance;
class XConstColorSet;
class XMeshDescriptor;
class XPaperClipLibrary;
class XTransform;

class XMeshInstance : public XGraphBasedInstance
{
public:
    // MeshFlags.
    static constexpr uint16_t kInitialised = 0x001;
    static constexpr uint16_t kRegistered = 0x002;
    static constexpr uint16_t kAutoUpdate = 0x004;
    static constexpr uint16_t kTintable = 0x008;
    static constexpr uint16_t kOwnTextureMaps = 0x010;
    static constexpr uint16_t kLightScope = 0x020;
    static constexpr uint16_t kAnimatedAlpha = 0x040;
    static constexpr uint16_t kAnimatedColour = 0x080;
    static constexpr uint16_t kAnimatedTextureGen = 0x100;
    // The bits Initialise leaves as they were.
    static constexpr uint16_t kKeptFlags = 0xFE00;
    // Bit 29 of the root group's flag word holds the animation still.
    static constexpr uint32_t kAnimationStopped = 0x20000000u;

    XMeshInstance();
    ~XMeshInstance() override;

    // Records alive, and instances initialised and not yet shut down, in the process.
    static uint32_t GetLiveCount();
    static uint32_t GetInitialisedCount();

    uint32_t GetResourceType() override { return kResourceType_Mesh; }
    const char* GetTypeName() override { return "XMeshInstance"; }
    // Builds the root group, the copy of the mesh graph and the animation objects; always S_OK.
    HRESULT Initialise(IXBaseResourceDescriptor* descriptor, const char* sceneList,
                       uint32_t sceneFlag) override;
    // Advances the animation clock and plays the clips; children attached at animated nodes
    // follow (on an update worker, once every job of the frame is done).
    HRESULT Update(float seconds) override;
    uint8_t GetSectionId() override;
    HRESULT Shutdown() override;
    HRESULT Destroy() override;
    HRESULT SetVisible(bool visible) override;
    virtual bool IsAnimationReady();
    // Makes the curve-clip objects and binds them to the copy; S_FALSE without a clip library.
    virtual HRESULT SetupAnimation();
    virtual HRESULT VisibilityHook(bool) { return E_NOTIMPL; }

    // ---- animation (game code) ----
    void SetAutoUpdate(bool on);
    // Not found: index 0 and E_FAIL; curve mode without a clip library: E_FAIL, index untouched.
    HRESULT FindAnimIndex(const char* name, uint32_t* index);
    // FindAnimIndex, then ScheduleAnim; not ready or not found: id -1 and E_FAIL.
    HRESULT PlayAnimByName(const char* name, int32_t* id, uint32_t loop, uint32_t manualWeight,
                           float durationScale, float delay, float blendTime);
    // Starts the clip (id of the scheduled animation in curve mode) and registers for updates
    // under automatic update; E_FAIL when not ready, refused or not registered.
    HRESULT ScheduleAnim(uint32_t index, int32_t* id, uint32_t loop, uint32_t manualWeight,
                         float durationScale, float delay, float blendTime);
    HRESULT StopAnim(int32_t id);
    // Holds a clip at one time without scheduling it.
    HRESULT SetAnimPose(uint32_t index, float time, float weight);
    HRESULT SetClipWeight(uint32_t index, float weight);
    float GetClipWeight(uint32_t index);
    float GetClipDuration(uint32_t index);
    float GetClipLength(uint32_t index);
    // Null when out of range or without a library.
    const char* GetAnimName(uint32_t index);
    uint32_t GetAnimCount();
    HRESULT ResetAllAnims();

    // ---- the graph (game code) ----
    XGroup* GetRootGroup() override { return m_rootGroup; }
    // E_FAIL for a mesh that is not tintable.
    HRESULT SetTintColour(const float rgba[4]);
    HRESULT ClearLightScope();
    // Uses the other instance's light scope; E_FAIL when the mesh has no light scope of its own.
    HRESULT ShareLightScope(XMeshInstance* other);
    // The world matrix of the node at path below the root group; E_FAIL when there is none.
    HRESULT GetNodeTransform(const char* path, XMatrix43f* out);
    // Gives the shader instance of that name a texture reference to texture in place of its
    // first one; E_FAIL for an empty name, no texture, no such shader or no first texture.
    HRESULT SetTexture(const char* name, IXSerializable* texture);
    // The root transform, whose matrix the caller writes directly from now on.
    XTransform* GetTransformForWrite();

    uint16_t GetMeshFlags() const { return m_meshFlags; }
    bool UsesPaperClips() const { return m_usesPaperClips; }
    float GetAnimClock() const { return m_animClock; }
    uint32_t GetSelectorGroupCount() const { return static_cast<uint32_t>(m_selectorGroups.size()); }
    XGroup* GetSelectorGroup(uint32_t index) const { return m_selectorGroups[index]; }
    XGroup* GetLightScopeGroup() const { return m_lightScopeGroup; }
    XConstColorSet* GetTintColourSet() const { return m_tintColourSet; }
    IXAnimClipLibrary* GetAnimClipLibrary() const { return m_animClipLibrary; }
    IXAnimInstance* GetAnimInstance() const { return m_animInstance; }
    IXAnimScheduler* GetAnimScheduler() const { return m_animScheduler; }
    XPaperClipLibrary* GetPaperClipLibrary() const { return m_paperClipLibrary; }
    IXPaperClipInstance* GetPaperClipInstance() const { return m_paperClipInstance; }
    // The copy of the mesh graph, or null.
    XContainer* GetGraphCopy() const;

private:
    XMeshDescriptor* Mesh() const;
    // What the scene search finds by name or '|' path under the root group, or null (the graph
    // holds it).
    XContainer* SearchByName(const char* name);
    // The MeshFlags bits the descriptor's options and animation options give.
    uint16_t OptionFlags() const;
    // The mesh graph copied for this instance, then tinted; null without a graph.
    HuxPtr<IXSerializable> CopyGraph();
    // Under automatic update, registers once for updates.
    HRESULT RegisterForUpdates();
    // Hands every child its matrix again: on the calling thread, or after the join on a worker.
    void MoveChildren();
    static void MoveChildrenAfterJoin(IXResourceInstance* instance);

    std::vector<HuxPtr<XGroup>> m_selectorGroups;
    HuxPtr<XGroup> m_lightScopeGroup;
    uint16_t m_meshFlags = 0;
    HuxPtr<XConstColorSet> m_tintColourSet;
    HuxPtr<IXAnimClipLibrary> m_animClipLibrary;
    HuxPtr<IXAnimInstance> m_animInstance;
    HuxPtr<IXAnimScheduler> m_animScheduler;
    bool m_usesPaperClips = false;
    HuxPtr<XPaperClipLibrary> m_paperClipLibrary;
    HuxPtr<IXPaperClipInstance> m_paperClipInstance;
    float m_animClock = 0.0f;
};
