/*
 * Turns a block of plain values into one drawn instance, in two phases. Logic calls change the
 * block and collect bits in m_dirty; RenderUpdate later works the bits off in a fixed order:
 * release, load, then pushes. A mesh is named first and given its render pass second, because the
 * pass is what asks for the load. Pausing and snapshot loading use the same bits, so a pause is
 * ready only after a render update has settled them. Names are kept twice, as raw fixed-size
 * fields in the block and as terminated copies for calls that need strings.
 */
#include "Skurls/Render/BaseMesh.h"

#include <cstddef>
#include <cstring>

#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/XEntityClass.h"
#include "XSAnim/IXAnimClipLibrary.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/meshes/XMeshDescriptor.h"
#include "Xrm/meshes/XMeshInstance.h"
#include "XS/core/XSClassKind.h"
#include "XS/nodes/XGroup.h"

const CLSID CLSID_BaseMesh = {0x7A41C3E0, 0x5B92, 0x4D8E, {0x9C, 0x13, 0x62, 0xE7, 0x0A, 0xB5, 0x84, 0x1F}};

HUX_GAME_CLASS_RECORD(BaseMesh, XEntityClass, BaseEntity)
HUX_SNAPSHOT_BLOCK_DEFINE(BaseMesh, BaseEntity, &m_block)

static_assert(sizeof(BaseMesh::Block) == 464);
// The size alone would not notice two fields changing places, so offsets are pinned as well. The
// two names fill 80 bytes, meshState ends at 84, and seven four-byte arrays of four channels take
// 112 more, which puts channelStarted at 196. The visible byte leaves renderPass unaligned at 269;
// with its 64 bytes and the 3 reserved ones the floats resume at 336.
static_assert(offsetof(BaseMesh::Block, meshState) == 80 && offsetof(BaseMesh::Block, channelFlags) == 84 &&
              offsetof(BaseMesh::Block, channelStarted) == 196 && offsetof(BaseMesh::Block, channelLoops) == 200 &&
              offsetof(BaseMesh::Block, position) == 216 && offsetof(BaseMesh::Block, visible) == 268 &&
              offsetof(BaseMesh::Block, renderPass) == 269 && offsetof(BaseMesh::Block, uniformVector) == 336 &&
              offsetof(BaseMesh::Block, uniformValue) == 432 && offsetof(BaseMesh::Block, tweenStart) == 452 &&
              offsetof(BaseMesh::Block, useOverride) == 460);

namespace
{
// Copies at most size - 1 characters and zero-fills the rest, so no stale byte reaches a hash.
template <size_t N> void CopyName(char (&field)[N], const char* name)
{
    std::memset(field, 0, N);
    // A null name leaves the field empty.
    if (name != nullptr)
        std::memcpy(field, name, strnlen(name, N - 1));
}

// A field read back as a terminated string, whatever a loaded block holds in it.
template <size_t N, size_t M> void BoundName(char (&out)[M], const char (&field)[N])
{
    // The output needs one byte more than the field, since a field may be filled to its last byte
    // without a terminator.
    static_assert(M > N);
    const size_t length = strnlen(field, N);
    std::memcpy(out, field, length);
    out[length] = 0;
}

void Set3(float (&to)[3], float x, float y, float z)
{
    to[0] = x;
    to[1] = y;
    to[2] = z;
}

// The game clock; a mesh outside a running game goes by the time of its last logic update.
float GameTime(float lastSeen)
{
    TaskMan* tasks = TaskMan::GetInstance();
    return tasks != nullptr ? tasks->GetGameTime() : lastSeen;
}
} // namespace

IXUnknown* BaseMesh::Create()
{
    return static_cast<IXSerializable*>(new BaseMesh);
}

BaseMesh::BaseMesh(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass()), m_job(this)
{
    // Clearing the whole block also gives the reserved bytes a fixed value. It has to come before
    // the channels are freed and the non-zero defaults are set, or it would wipe them.
    std::memset(&m_block, 0, sizeof m_block);
    for (uint32_t c = 0; c < kChannels; ++c)
        FreeChannel(c);
    Set3(m_block.scale, 1.0f, 1.0f, 1.0f);
    for (float& v : m_block.colour)
        v = 1.0f;
    m_block.visible = 1;
    for (float& v : m_block.uniformVector)
        v = 1.0f;
    m_block.uniformValue = kVectorUniform;
    // An end of -1 is the mark for no tween; StartPositionTween, GetEffectivePosition and Update
    // compare against exactly this value.
    m_block.tweenStart = -1.0f;
    m_block.tweenEnd = -1.0f;
}

BaseMesh::~BaseMesh()
{
    DropInstance();
}

void BaseMesh::Initialise()
{
    BaseEntity::Initialise();
    m_stoppedCount = 0;
    m_dropIdleWhenHidden = 0;
    m_locatorsDirty = 0;
    m_block.externalParameter = 0.0f;
}

int32_t BaseMesh::GetRunState()
{
    return 3;
}

// ---- setters ---------------------------------------------------------------------------------

void BaseMesh::SetMeshName(const char* name)
{
    if ((m_block.meshState & kStateNamed) != 0)
    {
        // The old instance goes; the new one waits for a render pass.
        m_dirty |= kDirtyRelease;
        std::memset(m_block.meshName, 0, sizeof m_block.meshName);
        // Dropping the pass bit along with the name means a snapshot taken now restores as a mesh
        // without an instance, until SetRenderPass is called again.
        m_block.meshState = 0;
    }
    CopyName(m_block.meshName, name);
    BoundName(m_meshName, m_block.meshName);
    m_block.meshState |= kStateNamed;
}

void BaseMesh::SetRenderPass(const char* pass)
{
    CopyName(m_block.renderPass, pass);
    // With both names equal, a pass move requested later does nothing until the wanted pass
    // differs from this one.
    std::memcpy(m_appliedPass, m_block.renderPass, kPassSize);
    m_block.meshState |= kStatePassSet;
    m_dirty |= kDirtyLoad | kDirtyStopAnimation;
    for (uint32_t c = 0; c < kChannels; ++c)
        FreeChannel(c);
    ReloadAnimationSet();
    RepeatPause();
}

void BaseMesh::RequestReload()
{
    m_dirty |= kDirtyRelease;
    // Without this bit PostSnapshotLoad asks for a release only, so a restored mesh stays unloaded
    // too.
    m_block.meshState &= ~kStatePassSet;
}

void BaseMesh::SetPosition(float x, float y, float z)
{
    Set3(m_block.position, x, y, z);
    m_dirty |= kDirtyPosition;
}

void BaseMesh::SetPosition2D(float x, float y)
{
    SetPosition(x, y, 0.0f);
}

void BaseMesh::SetOverridePosition(float x, float y, float z)
{
    Set3(m_overridePosition, x, y, z);
    m_dirty |= kDirtyPosition;
}

void BaseMesh::SetRotation(float x, float y, float z)
{
    Set3(m_block.rotation, x, y, z);
    m_dirty |= kDirtyRotation;
}

void BaseMesh::SetScale(float x, float y, float z)
{
    Set3(m_block.scale, x, y, z);
    m_dirty |= kDirtyScale;
}

void BaseMesh::SetColour(float r, float g, float b, float a)
{
    m_block.colour[0] = r;
    m_block.colour[1] = g;
    m_block.colour[2] = b;
    m_block.colour[3] = a;
    m_dirty |= kDirtyColour;
}

void BaseMesh::SetVisible(bool visible)
{
    m_block.visible = visible ? 1 : 0;
    m_dirty |= kDirtyVisible;
}

void BaseMesh::SetOwnerName(const char* name)
{
    CopyName(m_block.ownerName, name);
}

void BaseMesh::StartPositionTween(float x, float y, float duration)
{
    // A second call during a tween is ignored, not queued. Update frees the slot once the game
    // time has passed the end.
    if (m_block.tweenEnd != -1.0f)
        return;
    const float now = GameTime(m_gameTime);
    Set3(m_block.tweenOffset, x, y, 0.0f);
    m_block.tweenStart = now;
    m_block.tweenEnd = now + duration;
}

void BaseMesh::SetKeepInstanceWhenPaused(bool keep)
{
    m_keepInstanceWhenPaused = keep ? 1 : 0;
    if (keep)
        m_dirty &= ~kDirtyRelease;
}

// ---- queries ---------------------------------------------------------------------------------

void BaseMesh::GetEffectivePosition(float out[3]) const
{
    // The override wins outright: a running tween is not added to it.
    const float* from = m_block.useOverride != 0 ? m_overridePosition : m_block.position;
    for (int i = 0; i < 3; ++i)
        out[i] = from[i];
    if (m_block.useOverride != 0)
        return;
    // This is the time of the last logic update, not the current clock, so the result stays the
    // same between two logic steps.
    const float t = m_gameTime;
    const float start = m_block.tweenStart;
    const float end = m_block.tweenEnd;
    // A tween of no length has nothing left to close: it draws at the position.
    if (end == -1.0f || !(t >= start && t <= end) || !(end > start))
        return;
    // The offset shrinks linearly to nothing. With a tween from 10 to 12, an offset of 4 and a
    // position of 100, time 10.5 gives left = 0.75 and draws at 103; time 12 draws at 100.
    const float left = 1.0f - (t - start) / (end - start);
    for (int i = 0; i < 3; ++i)
        out[i] += m_block.tweenOffset[i] * left;
}

bool BaseMesh::GetMeshInfo(const char** name, bool* hasInstance) const
{
    if (name != nullptr)
        *name = m_meshName;
    if (hasInstance != nullptr)
        *hasInstance = m_instance != nullptr;
    return m_keepInstanceWhenPaused != 0;
}

XGroup* BaseMesh::GetSceneNode() const
{
    return m_instance != nullptr ? m_instance->GetRootGroup() : nullptr;
}

// ---- the task --------------------------------------------------------------------------------

bool BaseMesh::IsPauseWanted() const
{
    // A pause that was asked for but has not taken effect yet counts as well.
    return (GetFlags() & kTaskFlag_Paused) != 0 || (GetPendingFlags() & kTaskPending_Pause) != 0;
}

void BaseMesh::RepeatPause()
{
    // A mesh that was given new work while pausing pauses again, so the deferred pause waits for
    // that work to be done.
    if (!IsPauseWanted())
        return;
    Resume();
    Pause();
}

float BaseMesh::Update(float gameTime)
{
    // Stored first, because GetEffectivePosition measures the tween against it.
    m_gameTime = gameTime;
    // The comparison is strict: at exactly the end time the tween still stands, with nothing left
    // of its offset, and the next later update clears it.
    if (m_block.tweenEnd != -1.0f && m_block.tweenEnd < gameTime)
    {
        Set3(m_block.tweenOffset, 0.0f, 0.0f, 0.0f);
        m_block.tweenStart = -1.0f;
        m_block.tweenEnd = -1.0f;
    }
    AdvanceChannels(true);
    BaseEntity::Update(gameTime);
    return kLogicStep;
}

void BaseMesh::Pause()
{
    // The release is only marked here. IsReadyToPause answers 0 until a render update has dropped
    // the instance and cleared the bit.
    if (m_keepInstanceWhenPaused == 0)
        m_dirty |= kDirtyRelease;
    BaseEntity::Pause();
}

void BaseMesh::Resume()
{
    BaseEntity::Resume();
}

int32_t BaseMesh::IsReadyToPause(float)
{
    // Idle means no instance, or one that was hidden while m_dropIdleWhenHidden was set. Open
    // dirty bits hold the pause back even then.
    return m_idle != 0 && m_dirty == 0 ? 1 : 0;
}

void BaseMesh::ReleaseReferences()
{
    BaseEntity::ReleaseReferences();
    DropInstance();
}

void BaseMesh::DropInstance()
{
    // Works without an instance too, so the destructor can run it again after ReleaseReferences.
    if (m_instance != nullptr)
        m_instance->Destroy();
    // An empty loaded name differs from any real one, so PostSnapshotLoad will ask for a load.
    std::memset(m_loadedName, 0, sizeof m_loadedName);
    m_instance.Reset();
    m_boundUniform.Reset();
    // Effects that followed the old instance's nodes look their locators up again.
    m_locatorsDirty = 1;
    m_idle = 1;
}

void BaseMesh::Load()
{
    // Recorded before the query, so the name stands even when the load fails. The caller has
    // already taken the load bit, so a failure is not retried on the next render update.
    std::memcpy(m_loadedName, m_block.meshName, kNameSize);
    char pass[kPassSize + 1];
    BoundName(pass, m_block.renderPass);
    HuxPtr<IXResourceInstance> made;
    // The type test at the end is what makes the cast below valid; a resource of another type is
    // let go when the local pointer ends.
    if (m_meshName[0] == 0 || FAILED(QueryGraphicalResource(m_meshName, made.Receive(), pass, 0)) ||
        made == nullptr || made->GetResourceType() != kResourceType_Mesh)
        return;
    m_instance = static_cast<XMeshInstance*>(made.Get());
    m_idle = 0;
    m_locatorsDirty = 1;
    // The new instance knows none of the stored values, so each is pushed whether or not its dirty
    // bit is set.
    PushPosition();
    PushRotation();
    PushScale();
    PushColour();
    PushVisibility();
    StartIdleAnimation();
}

void BaseMesh::PushPosition()
{
    float at[3];
    GetEffectivePosition(at);
    m_instance->SetPosition({at[0], at[1], at[2]}, 0);
}

void BaseMesh::PushRotation()
{
    m_instance->SetRotation({m_block.rotation[0], m_block.rotation[1], m_block.rotation[2]}, 0);
}

void BaseMesh::PushScale()
{
    m_instance->SetScale({m_block.scale[0], m_block.scale[1], m_block.scale[2]}, 0);
}

void BaseMesh::PushColour()
{
    // An instance without a tint colour set is left untinted.
    if (m_instance->GetTintColourSet() != nullptr)
        m_instance->SetTintColour(m_block.colour);
}

void BaseMesh::PushVisibility()
{
    m_instance->SetVisibility(m_block.visible != 0);
}

void BaseMesh::ClearInstanceWeights()
{
    const uint32_t count = m_instance->GetAnimCount();
    for (uint32_t i = 0; i < count; ++i)
        m_instance->SetClipWeight(i, 0.0f);
}

float BaseMesh::RenderUpdate(float renderTime)
{
    // This path leaves m_dirty untouched, so the marked work waits for a later render update.
    if (IsSimulated() != 0)
        return BaseEntity::RenderUpdate(renderTime);
    // Release comes before load so that a mesh renamed and given a pass in between gets its new
    // instance in this same update. The other way round, the load would find the old instance and
    // be skipped.
    if ((m_dirty & kDirtyRelease) != 0)
    {
        m_dirty &= ~kDirtyRelease;
        DropInstance();
    }
    if ((m_dirty & kDirtyLoad) != 0 && m_instance == nullptr)
    {
        m_dirty &= ~kDirtyLoad;
        Load();
    }
    if (m_instance != nullptr)
    {
        if ((m_dirty & kDirtyStopAnimation) != 0)
            m_instance->StopAnim(-1);
        if ((m_dirty & kDirtyPosition) != 0)
            PushPosition();
        if ((m_dirty & kDirtyRotation) != 0)
            PushRotation();
        if ((m_dirty & kDirtyScale) != 0)
            PushScale();
        if ((m_dirty & kDirtyColour) != 0)
            PushColour();
        if ((m_dirty & kDirtyMovePass) != 0 && std::memcmp(m_appliedPass, m_block.renderPass, kPassSize) != 0)
        {
            // The pass fields may lack a terminator, so the scene calls get bounded copies.
            char from[kPassSize + 1];
            char to[kPassSize + 1];
            BoundName(from, m_appliedPass);
            BoundName(to, m_block.renderPass);
            m_instance->RemoveFromScene(from);
            m_instance->AddToScene(to);
            std::memcpy(m_appliedPass, m_block.renderPass, kPassSize);
        }
        if ((m_dirty & kDirtyVisible) != 0)
        {
            PushVisibility();
            if (m_dropIdleWhenHidden != 0 && m_block.visible == 0)
            {
                // Hiding lets the mesh count as idle while its instance still exists, so a pause
                // can complete. The request is used up by the first hide.
                m_idle = 1;
                m_dropIdleWhenHidden = 0;
            }
        }
        // Weights go to zero before the channels are handed over below, so the order must stay.
        if ((m_dirty & kDirtyClearWeights) != 0)
            ClearInstanceWeights();
        // Every bit is handled with an instance; a load asked of a loaded mesh has nothing to do.
        m_dirty = 0;
        HandChannelsToInstance();
    }
    else if (IsPauseWanted())
    {
        // With nothing to push into, leftover bits would keep IsReadyToPause at 0. Dropping them
        // loses nothing, as Load pushes the stored values anyway. Outside a pause they stay set.
        m_dirty = 0;
    }
    return BaseEntity::RenderUpdate(renderTime);
}

// ---- the instance and other entities ---------------------------------------------------------

HRESULT BaseMesh::AttachInstanceTo(IXResourceInstance* other, const char* locator, bool)
{
    if (other == nullptr || m_instance == nullptr)
        return E_FAIL;
    return other->AddChild(m_instance.Get(), locator);
}

XInteriorNode* BaseMesh::AttachNode(const char* locator) const
{
    XGroup* root = GetSceneNode();
    if (root == nullptr)
        return nullptr;
    // A null or empty locator means the root group itself.
    XContainer* at = locator != nullptr && locator[0] != 0 ? m_instance->FindNode(locator) : root;
    return XSCast<XInteriorNode>(at);
}

HRESULT BaseMesh::AttachToInstance(XGroup* node, const char* locator, bool)
{
    XInteriorNode* parent = AttachNode(locator);
    if (node == nullptr || parent == nullptr)
        return E_FAIL;
    return parent->AddChild(static_cast<IXSerializable*>(node));
}

HRESULT BaseMesh::DetachFromInstance(XGroup* node, const char* locator)
{
    XInteriorNode* parent = AttachNode(locator);
    if (node == nullptr || parent == nullptr)
        return E_FAIL;
    return parent->RemoveChild(static_cast<IXSerializable*>(node));
}

void BaseMesh::DetachInstance()
{
    if (m_instance != nullptr && m_instance->GetParent() != nullptr)
        m_instance->GetParent()->RemoveChild(m_instance.Get());
}

bool BaseMesh::IsInstanceAttached() const
{
    return m_instance != nullptr && m_instance->HasParent() != 0;
}

bool BaseMesh::GetLocatorTransform(const char* locator, XMatrix43f& out)
{
    // Only the path to the locator is cached, for one name at a time. Asking for two names in turn
    // searches on each call.
    if (!NodePath::IsSameName(m_locator, locator) || m_locatorsDirty != 0)
    {
        m_locatorsDirty = 0;
        if (m_instance == nullptr || locator == nullptr)
        {
            NodePath::Clear(m_locator);
            return false;
        }
        if (FAILED(NodePath::Find(m_locator, m_instance->GetRootGroup(), locator)))
        {
            // The chain of another name, or of a freed instance, must not answer for this one.
            NodePath::Clear(m_locator);
            return false;
        }
    }
    if (m_locator.hash == -1)
        return false;
    // Computed anew on each call from the cached path, so a moving node is followed without
    // another search.
    NodePath::ComputeWorldMatrix(m_locator, out);
    return true;
}

// ---- snapshots -------------------------------------------------------------------------------

void BaseMesh::PostSnapshotLoad()
{
    BaseEntity::PostSnapshotLoad();
    // The terminated copy is not part of the block and has to be rebuilt from the restored field.
    BoundName(m_meshName, m_block.meshName);
    // Bits from before the load describe replaced values. They are cleared before RepeatPause,
    // because its Pause may mark a release that must survive.
    m_dirty = 0;
    RepeatPause();
    if ((m_block.meshState & kStatePassSet) == 0)
    {
        if (m_instance != nullptr)
            m_dirty |= kDirtyRelease;
        return;
    }
    // 0x07c is position, rotation, scale, colour and visible together (0x04 + 0x08 + 0x10 + 0x20 +
    // 0x40); 0x07d adds the load bit for a mesh that has a name but no instance.
    if (m_instance != nullptr)
        m_dirty |= 0x07c;
    else if (m_meshName[0] != 0)
        m_dirty |= 0x07d;
    // The instance on hand shows another resource than the restored name, so it is replaced.
    // Comparing whole fields works because CopyName zero-fills the tail.
    if (std::memcmp(m_block.meshName, m_loadedName, kNameSize) != 0)
        m_dirty |= kDirtyRelease | kDirtyLoad;
    m_boundUniform.Reset();
    if (m_block.uniformSearchName[0] != 0 && m_block.uniformName[0] != 0)
    {
        char search[kNameSize + 1];
        char name[kNameSize + 1];
        BoundName(search, m_block.uniformSearchName);
        BoundName(name, m_block.uniformName);
        // An exact float comparison is enough here, as the mark is stored and restored unchanged.
        if (m_block.uniformValue == kVectorUniform)
        {
            // Binding comes first, since SetShaderVector writes into the uniform bound at that
            // time.
            BindShaderVector(search, name);
            const float* v = m_block.uniformVector;
            SetShaderVector(v[0], v[1], v[2], v[3]);
        }
        else
        {
            SetShaderFloat(search, name, m_block.uniformValue);
        }
    }
    // Clips that played before the restore would otherwise keep their weight in the pose.
    m_dirty |= kDirtyClearWeights;
    // No step is taken, so the restored channels do not run ahead of the snapshot.
    AdvanceChannels(false);
}
