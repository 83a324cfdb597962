// BaseMesh: a mesh entity: one graphical resource shown in a render pass, placed, scaled and
// shown or hidden, with four animation channels that play the resource's clips. Gravestones,
// the surrender flag, thought bubbles and gadget meshes are made of it by class id as children
// of their owners. The logic update advances the channels; the render update builds the
// instance (once a name is set) and applies the transform, the visibility and the channels'
// poses to it. Clip names resolve against the resource's clip library as soon as the name is
// set, so a machine that never draws answers the same lengths.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseEntity.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "XMath/XVector.h"

class IXAnimClipLibrary;
class XGroup;
class XMeshInstance;

// Where a locator of a mesh stands in the world: its translation and its rotation as an angle
// (radians) about an axis.
struct BaseMeshLocatorTransform
{
    float translation[3] = {0.0f, 0.0f, 0.0f};
    float axis[3] = {0.0f, 0.0f, 1.0f};
    float angle = 0.0f;
};

extern const CLSID CLSID_BaseMesh;

class BaseMesh : public BaseEntity
{
public:
    static constexpr uint32_t kChannels = 4;
    // Play modes: 2 plays once (or loops with the loop flag).
    static constexpr uint32_t kPlayOnce = 2;

    // The instance is rebuilt from the new name on the next render update.
    void SetMeshName(const char* name);
    const XString& GetMeshName() const { return m_meshName; }
    void SetRenderPass(const char* pass) { m_renderPass = pass; }
    void SetScale(float x, float y, float z);
    void SetPosition(float x, float y, float z);
    void SetPosition2D(float x, float y);
    const float* GetPosition() const { return m_position; }
    // Euler angles in radians.
    void SetRotation(float x, float y, float z);
    const float* GetRotation() const { return m_rotation; }
    const float* GetScale() const { return m_scale; }
    void SetVisible(bool visible) { m_visible = visible; }
    bool IsVisible() const { return m_visible; }

    // ---- clips ----
    // Whether the resource's clips are at hand (found when the name was set).
    bool HasAnimationSet() const { return m_clips != nullptr; }
    // -1 when the resource has no such clip.
    int32_t GetAnimationIndex(const char* name) const;
    // Seconds; 0 when absent.
    float GetAnimationLength(int32_t index) const;
    // Puts the clip on its channel (or the first free one); not started.
    void SetAnimationByIndex(int32_t index, uint32_t flags, bool loop, uint32_t playMode, float speed, float start);
    void SetAnimationLooping(int32_t index, bool loop);
    // From time 0.
    void StartAnimation(int32_t index);
    void StopAnimation(int32_t index);
    void SetAnimationTime(int32_t index, float time);
    float GetAnimationTime(int32_t index) const;
    // While the clip is on a started channel.
    bool IsAnimationActive(int32_t index) const;
    bool IsAnimationLooping(int32_t index) const;
    void ClearAnimationChannels();
    // Every channel's pose back to its clip's start; the clips stay on their channels.
    void ResetAnimations();
    // The mesh is drawn from offset away, closing on its place over the seconds (a vehicle that
    // jumped a distance glides there); the offset left is what the blend still has to close.
    void StartPositionBlend(const XVector2f& offset, float seconds);
    XVector2f GetPositionBlendOffset() const { return m_blendOffset; }
    float GetPositionBlendTime() const { return m_blendTime; }

    // ---- locators (what the mesh's locators give until they are looked up in its instance) ----
    // False: no locator is known yet.
    bool GetLocatorTransform(const char* locator, BaseMeshLocatorTransform& out);
    // Locators are looked up again at the next use.
    void InvalidateLocatorCache();
    // The node other objects' instances hang under; null until the instance has one.
    XGroup* GetSceneNode() const;
    // Hangs node under the mesh's node at the locator; E_FAIL while there is no scene node.
    HRESULT AttachToInstance(XGroup* node, const char* locator);

    // The instance, or null until a render update built it.
    XMeshInstance* GetMeshInstance() const { return m_instance.Get(); }

    float Update(float gameTime) override;
    float RenderUpdate(float renderTime) override;
    void ReleaseReferences() override;
    // Off: the mesh stays out of snapshots (splashes in a network game).
    void SetSnapshotEnabled(bool on) { m_snapshotEnabled = on; }
    int32_t IsSnapshotEnabled() override { return m_snapshotEnabled ? 1 : 0; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit BaseMesh(HuxClass* record = GetStaticClass());
    ~BaseMesh() override;

private:
    struct Channel
    {
        int32_t clip = -1;
        float time = 0.0f;
        float speed = 1.0f;
        bool loop = false;
        bool started = false;
    };
    Channel* FindChannel(int32_t index);
    const Channel* FindChannel(int32_t index) const;
    void BuildInstance();

    XString m_meshName;
    XString m_renderPass;
    bool m_rebuild = false;
    bool m_visible = false;
    bool m_snapshotEnabled = true;
    float m_position[3] = {0.0f, 0.0f, 0.0f};
    float m_rotation[3] = {0.0f, 0.0f, 0.0f};
    float m_scale[3] = {1.0f, 1.0f, 1.0f};
    XVector2f m_blendOffset{0.0f, 0.0f};
    float m_blendTime = 0.0f;
    Channel m_channels[kChannels];
    HuxPtr<IXAnimClipLibrary> m_clips;
    HuxPtr<XMeshInstance> m_instance;
};
