// BaseMesh: the game entity that shows one graphical resource in one render pass and keeps it
// in step with the game. Creatures, gadgets, payloads, crates, vehicles and the water own
// meshes; particle effects ride their locators. The logic side only writes values and marks
// them dirty; the render update makes or drops the instance and pushes what is dirty into it.
// Four animation channels play the resource's clips; their state is part of the snapshot block,
// so a restored snapshot shows the same poses. Main thread only.
#pragma once

#include <cstdint>

#include "Skurls/Render/BaseMeshJob.h"
#include "Skurls/Render/NodePath.h"
#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseEntity.h"
#include "XBase/HuxPtr.h"
#include "XMath/XMatrixTypes.h"

class IXAnimClipLibrary;
class IXResourceInstance;
class IXSerializable;
class XGroup;
class XInteriorNode;
class XMeshInstance;

extern const CLSID CLSID_BaseMesh;

class BaseMesh : public BaseEntity
{
public:
    static constexpr uint32_t kChannels = 4;
    static constexpr uint32_t kNameSize = 40;
    static constexpr uint32_t kPassSize = 64;
    static constexpr uint32_t kMaxStopped = 8;
    // Play modes.
    static constexpr uint32_t kPlayLoop = 0;
    static constexpr uint32_t kPlayPingPong = 1;
    static constexpr uint32_t kPlayOnce = 2;
    static constexpr uint32_t kPlayHold = 3;
    static constexpr uint32_t kPlayFree = 4;
    static constexpr uint32_t kPlayExternal = 5;
    // Channel flags.
    static constexpr uint32_t kChannelLooping = 0x1;
    static constexpr uint32_t kChannelExtra = 0x2;
    // Dirty bits: the work of the next render update.
    static constexpr uint32_t kDirtyLoad = 0x001;
    static constexpr uint32_t kDirtyRelease = 0x002;
    static constexpr uint32_t kDirtyPosition = 0x004;
    static constexpr uint32_t kDirtyRotation = 0x008;
    static constexpr uint32_t kDirtyScale = 0x010;
    static constexpr uint32_t kDirtyColour = 0x020;
    static constexpr uint32_t kDirtyVisible = 0x040;
    static constexpr uint32_t kDirtyClearWeights = 0x080;
    static constexpr uint32_t kDirtyStopAnimation = 0x100;
    static constexpr uint32_t kDirtyMovePass = 0x200;
    // Mesh state bits.
    static constexpr uint32_t kStateNamed = 0x1;
    static constexpr uint32_t kStatePassSet = 0x2;
    // The uniform value that marks the vector form.
    static constexpr float kVectorUniform = 1e38f;
    // Idle animation: not looked up yet, none.
    static constexpr int32_t kIdleUnknown = -1;
    static constexpr int32_t kIdleNone = -2;

    // The snapshot block, at the offsets stored snapshots use.
    struct Block
    {
        char ownerName[kNameSize];
        char meshName[kNameSize];
        uint32_t meshState;
        uint32_t channelFlags[kChannels];
        int32_t channelAnimation[kChannels];
        float channelTime[kChannels];
        float channelSpeed[kChannels];
        float channelLength[kChannels];
        uint32_t channelMode[kChannels];
        uint32_t channelDirection[kChannels];
        uint8_t channelStarted[kChannels];
        uint32_t channelLoops[kChannels];
        float position[3];
        float rotation[3];
        float scale[3];
        float colour[4];
        uint8_t visible;
        char renderPass[kPassSize];
        uint8_t reserved0[3];
        float uniformVector[4];
        char uniformSearchName[kNameSize];
        char uniformName[kNameSize];
        float uniformValue;
        float externalParameter;
        float tweenOffset[3];
        float tweenStart;
        float tweenEnd;
        uint8_t useOverride;
        uint8_t reserved1[3];
    };

    // ---- setters: each stores the value and marks its work ----
    // Over a name set before: the instance goes and a render pass must be set again.
    void SetMeshName(const char* name);
    // The name as stored, bounded to its field.
    const char* GetMeshName() const { return m_meshName; }
    // Copies the pass into the wanted and applied names, asks for a load, resets the channels
    // and looks the animation set up again.
    void SetRenderPass(const char* pass);
    // The instance goes and stays gone until a render pass is set again.
    void RequestReload();
    void SetPosition(float x, float y, float z);
    void SetPosition2D(float x, float y);
    void SetOverridePosition(float x, float y, float z);
    void EnableOverridePosition(bool on) { m_block.useOverride = on ? 1 : 0; }
    // Euler angles in radians.
    void SetRotation(float x, float y, float z);
    void SetScale(float x, float y, float z);
    void SetColour(float r, float g, float b, float a);
    void SetVisible(bool visible);
    void SetOwnerName(const char* name);
    // Only while no tween runs: drawn at position + offset, closing over the seconds.
    void StartPositionTween(float x, float y, float duration);
    // True also withdraws a pending release.
    void SetKeepInstanceWhenPaused(bool keep);
    void DisableSnapshot() { m_snapshotEnabled = 0; }
    void SetDropIdleWhenHidden(bool on) { m_dropIdleWhenHidden = on ? 1 : 0; }
    // Work for the next render update that no setter asks for (the pass move, say).
    void RequestWork(uint32_t bits) { m_dirty |= bits; }

    // ---- queries ----
    const float* GetPosition() const { return m_block.position; }
    const float* GetRotation() const { return m_block.rotation; }
    const float* GetScale() const { return m_block.scale; }
    const float* GetColour() const { return m_block.colour; }
    bool IsVisible() const { return m_block.visible != 0; }
    // Where the instance is drawn: the override, the position with what is left of a tween, or
    // the position.
    void GetEffectivePosition(float out[3]) const;
    // Out: the mesh name and whether an instance exists; answers the keep-instance byte.
    bool GetMeshInfo(const char** name, bool* hasInstance) const;
    // The instance's root group, or null while not loaded.
    XGroup* GetSceneNode() const;
    XMeshInstance* GetMeshInstance() const { return m_instance.Get(); }
    uint32_t GetDirtyFlags() const { return m_dirty; }
    uint32_t GetMeshState() const { return m_block.meshState; }
    const char* GetAppliedRenderPass() const { return m_appliedPass; }
    const char* GetLoadedMeshName() const { return m_loadedName; }
    bool IsIdle() const { return m_idle != 0; }
    const Block& GetBlock() const { return m_block; }

    // ---- the instance and other entities ----
    // This mesh's instance under other's locator; 0x80004005 without either.
    HRESULT AttachInstanceTo(IXResourceInstance* other, const char* locator, bool linkScenes = false);
    // The node under this mesh's instance at the locator (the root without one); 0x80004005
    // without node, instance or locator.
    HRESULT AttachToInstance(XGroup* node, const char* locator, bool linkScenes = false);
    // Takes a node hung by AttachToInstance at the locator down again; 0x80004005 when it does
    // not hang there.
    HRESULT DetachFromInstance(XGroup* node, const char* locator);
    void DetachInstance();
    bool IsInstanceAttached() const;
    // The locator's world matrix; false without an instance or when it is not found.
    bool GetLocatorTransform(const char* locator, XMatrix43f& out);
    // The next locator lookup searches again.
    void InvalidateLocatorCache() { m_locatorsDirty = 1; }

    // ---- the shader uniform ----
    void SetShaderFloat(const char* searchName, const char* uniformName, float value);
    void BindShaderVector(const char* searchName, const char* uniformName);
    // Into the bound vector uniform (marked changed) and the stored vector.
    void SetShaderVector(float x, float y, float z, float w);

    // ---- animation channels ----
    void SetAnimationByIndex(int32_t animation, bool loop, bool extra, uint32_t playMode, uint32_t direction,
                             float speed, float startTime);
    int32_t SetAnimationByName(const char* name, bool loop, bool extra, uint32_t playMode, uint32_t direction,
                               float speed, float startTime);
    // In the animation set; -1 when absent.
    int32_t FindAnimation(const char* name) const;
    // The index names a clip of the loaded set (an index read from a save may not).
    bool HasAnimation(int32_t index) const;
    // The instance's answer when it exists, else the animation set's.
    int32_t GetAnimationIndex(const char* name) const;
    float GetAnimationLength(int32_t index) const;
    float GetAnimationLengthByName(const char* name) const;
    // 10 without an instance.
    float GetInstanceAnimationLength(int32_t index) const;
    void StartAnimation(int32_t index);
    void StopAnimation(int32_t index);
    void StopAnimationByName(const char* name);
    void ClearAnimationChannel(int32_t index);
    void ResetAnimations();
    void ClearAnimationChannels();
    void SetAnimationSpeed(int32_t index, float speed);
    // With pause the channel's speed becomes 0.
    void SetAnimationTime(bool pause, int32_t index, float time);
    // The time left in the playing direction; 0 unless the channel is started.
    float GetAnimationTime(int32_t index) const;
    // The channel's own time.
    float GetChannelTime(int32_t index) const;
    void SetAnimationPlayMode(int32_t index, uint32_t mode);
    bool IsAnimationPlaying(int32_t index) const;
    bool IsAnimationStarted(int32_t index) const;
    bool IsAnimationLooping(int32_t index) const;
    bool IsAnyAnimationPlaying() const;
    bool HasAnyAnimation() const;
    // Into [0, 2]: the angle (plus 2 pi when negative) over pi.
    void SetExternalParameterFromAngle(float angle);
    float GetExternalParameter() const { return m_block.externalParameter; }
    void PlayInstanceAnimation(int32_t index, float time, float weight);
    void ReloadAnimationSet();
    bool HasAnimationSet() const { return m_clips != nullptr; }
    // One logic step of every channel (with the step), or only the external times and end
    // clamps (without).
    void AdvanceChannels(bool withStep);
    BaseMeshJob& GetJob() { return m_job; }
    int32_t GetIdleAnimation() const { return m_idleAnimation; }
    uint32_t GetStoppedCount() const { return m_stoppedCount; }
    int32_t GetStopped(uint32_t i) const { return m_stopped[i]; }

    // ---- task slots ----
    void Initialise() override;
    int32_t GetRunState() override;
    float Update(float gameTime) override;
    float RenderUpdate(float renderTime) override;
    void ReleaseReferences() override;
    void Pause() override;
    void Resume() override;
    int32_t IsReadyToPause(float time) override;
    int32_t IsSnapshotEnabled() override { return m_snapshotEnabled; }
    void PostSnapshotLoad() override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit BaseMesh(HuxClass* record = GetStaticClass());
    ~BaseMesh() override;

private:
    int32_t ChannelOf(int32_t index) const;
    int32_t ChooseChannel(int32_t index) const;
    void FreeChannel(uint32_t c);
    void AddStopped(int32_t index);
    void StartIdleAnimation();
    void DropInstance();
    void Load();
    void PushPosition();
    void PushRotation();
    void PushScale();
    void PushColour();
    void PushVisibility();
    void ClearInstanceWeights();
    void HandChannelsToInstance();
    bool IsPauseWanted() const;
    void RepeatPause();
    // The uniform named in the shader of the node found under the instance, or null.
    IXSerializable* FindUniform(const char* searchName, const char* uniformName) const;
    void StoreUniformNames(const char* searchName, const char* uniformName);
    // The node AttachToInstance hangs nodes under for the locator (the root without one), or null.
    XInteriorNode* AttachNode(const char* locator) const;

    uint32_t m_dirty = 0;
    Block m_block;
    // A stored name bounded to its field, for the calls that need a terminated string.
    char m_meshName[kNameSize + 1] = {};
    float m_overridePosition[3] = {0.0f, 0.0f, 0.0f};
    char m_appliedPass[kPassSize] = {};
    BaseMeshJob m_job;
    HuxPtr<IXAnimClipLibrary> m_clips;
    HuxPtr<XMeshInstance> m_instance;
    HuxPtr<IXSerializable> m_boundUniform;
    NodePathRecord m_locator;
    int32_t m_idleAnimation = kIdleUnknown;
    int32_t m_stopped[kMaxStopped] = {};
    uint32_t m_stoppedCount = 0;
    uint8_t m_idle = 1;
    uint8_t m_dropIdleWhenHidden = 0;
    uint8_t m_locatorsDirty = 0;
    uint8_t m_snapshotEnabled = 1;
    uint8_t m_keepInstanceWhenPaused = 0;
    char m_loadedName[kNameSize] = {};
    float m_gameTime = 0.0f;
};
