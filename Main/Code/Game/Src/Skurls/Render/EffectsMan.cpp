/*
 * Owns two fixed pools of particle effects, one lent out by slot number and one for one-shots, and
 * takes them through the logic and render steps. The statics find the manager and check their
 * arguments; starts, stops and spawns become commands that Update runs, while creation, direct
 * release and placement act at once. A released slot waits in m_released until Update hands it to
 * m_renderReleased, and RenderUpdate then ends its emitters. m_lock guards the queue and both
 * release lists; nested calls take it again, so it has to be re-entrant. Initialise readies the
 * lock and the pools, and OnDetached closes the lock.
 */
#include "Skurls/Render/EffectsMan.h"

#include <algorithm>
#include <cstring>

#include "Skurls/AI/SimulationScope.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Render/BaseParticleEffect.h"
#include "Skurls/Render/TransientParticleEffect.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/TaskTree/TrackedKeys.h"
#include "XBase/XEntityClass.h"
#include "XMath/XMathFunctions.h"

const CLSID CLSID_EffectsMan = {0x2F7C40B8, 0x1D65, 0x4E93, {0xB1, 0x0E, 0x57, 0xA4, 0x28, 0xC9, 0x3D, 0x76}};

HUX_GAME_CLASS_RECORD(EffectsMan, XEntityClass, BaseEntity)
HUX_SNAPSHOT_BLOCK_DEFINE(EffectsMan, BaseEntity, &m_block)

IXUnknown* EffectsMan::Create()
{
    return static_cast<IXSerializable*>(new EffectsMan);
}

namespace
{
constexpr uint32_t kNoHandle = 0xFFFFFFFFu;

bool IsPass(int32_t pass)
{
    // kNoPass itself is accepted, so the valid numbers run from 0 up to and including it.
    return pass >= 0 && pass <= EffectsMan::kNoPass;
}

// A pass number a caller gave: refused with a log line outside the table.
bool CheckPass(int32_t pass, const char* what)
{
    if (IsPass(pass))
        return true;
    GameLogError("EffectsMan: %s asks for render pass %d, outside 0..%d; refused", what, pass, EffectsMan::kNoPass);
    return false;
}

// Removes entry j of a list of count entries: the last moves into its place, the freed entry
// becomes -1.
void RemoveEntry(int32_t* list, uint32_t& count, uint32_t j)
{
    // With {4, 7, 9} and j = 0 the list becomes {9, 7, -1} and the count 2. The order is lost, and
    // a loop that removes while walking has to look at j again. count must be above zero, or count
    // - 1 wraps around.
    list[j] = list[count - 1];
    list[count - 1] = -1;
    --count;
}

// A null source gives zeroes, which is how a start without a position or a rotation is queued.
void Copy3(float* to, const float* from)
{
    for (int i = 0; i < 3; ++i)
        to[i] = from != nullptr ? from[i] : 0.0f;
}
} // namespace

EffectsMan::EffectsMan(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass())
{
    std::memset(static_cast<void*>(&m_block), 0, sizeof(m_block));
    // Zero is a valid slot, so a zeroed list entry would name an effect. Free entries hold -1
    // instead, and free attachment records hold kNoHandle.
    for (int32_t i = 0; i < kSlots; ++i)
    {
        m_block.attachments[i].handle = kNoHandle;
        m_block.attached[i] = -1;
        m_block.delayed[i] = -1;
    }
    // Slots enter these lists after a search for duplicates, so neither list grows past kSlots and
    // later pushes need no new memory.
    m_released.reserve(kSlots);
    m_renderReleased.reserve(kSlots);
}

EffectsMan::~EffectsMan()
{
    // Out of reach of the statics before the pools go.
    Withdraw();
}

// ---- reaching the manager's effects ----------------------------------------------------------

BaseParticleEffect* EffectsMan::EffectOf(int32_t slot)
{
    // Null covers both a missing manager and a slot outside the pool, so the forwarders that use
    // this need a single test.
    EffectsMan* manager = Get();
    return manager != nullptr ? manager->GetEffect(slot) : nullptr;
}

BaseParticleEffect* EffectsMan::GetEffect(int32_t slot) const
{
    return IsSlot(slot) ? m_effects[slot].Get() : nullptr;
}

TransientParticleEffect* EffectsMan::GetTransient(int32_t index) const
{
    return index >= 0 && index < kTransients ? m_transients[index].Get() : nullptr;
}

bool EffectsMan::InSimulation()
{
    return IsSimulated() != 0;
}

float EffectsMan::GameTimeNow() const
{
    const TaskMan* tasks = TaskMan::GetInstance();
    // Without a task manager the answer is the time that the last Update was given.
    return tasks != nullptr ? tasks->GetGameTime() : m_now;
}

uint32_t EffectsMan::GetQueuedCount()
{
    XTCriticalSectionHold hold(m_lock);
    return static_cast<uint32_t>(m_queue.size());
}

bool EffectsMan::IsRecentlyReleased(int32_t slot)
{
    XTCriticalSectionHold hold(m_lock);
    // True from the release until the end of the next Update, which empties m_released.
    return std::find(m_released.begin(), m_released.end(), slot) != m_released.end();
}

// ---- the statics -----------------------------------------------------------------------------

int32_t EffectsMan::CreateEffect(const char* name, int32_t pass, const float parameters[4])
{
    EffectsMan* manager = Get();
    // A bad name, a bad pass and a missing manager give the same -1 as a full pool. The slot
    // checks of the other statics turn -1 away, so a caller may pass it on without effect.
    if (manager == nullptr || name == nullptr || name[0] == '\0' || !CheckPass(pass, name))
        return -1;
    return manager->DoCreateEffect(name, pass, parameters);
}

void EffectsMan::StartEffect(int32_t slot, uint32_t mode)
{
    // The null position and rotation become zeroes, so when the command runs it puts the effect at
    // the origin without rotation, whatever was set directly before.
    if (EffectsMan* manager = Get(); manager != nullptr && IsSlot(slot))
        manager->QueueStart(slot, nullptr, nullptr, mode);
}

void EffectsMan::StartEffectAt(int32_t slot, const XVector2f& position, uint32_t mode)
{
    if (EffectsMan* manager = Get(); manager != nullptr && IsSlot(slot))
        manager->DoStartEffectAt(slot, position, mode);
}

void EffectsMan::StartEffectAt3D(int32_t slot, const XVector2f& position, const XVector3f& rotation, uint32_t mode)
{
    const float at[3] = {position.x, position.y, 0.0f};
    const float turned[3] = {rotation.x, rotation.y, rotation.z};
    if (EffectsMan* manager = Get(); manager != nullptr && IsSlot(slot))
        manager->QueueStart(slot, at, turned, mode);
}

void EffectsMan::StopEffect(int32_t slot, uint32_t immediately)
{
    if (EffectsMan* manager = Get(); manager != nullptr && IsSlot(slot))
        manager->DoStopEffect(slot, immediately);
}

void EffectsMan::ReleaseEffect(int32_t slot)
{
    if (EffectsMan* manager = Get(); manager != nullptr && IsSlot(slot))
        manager->DoReleaseEffect(slot);
}

void EffectsMan::ReleaseEffectDelayed(int32_t slot)
{
    if (EffectsMan* manager = Get(); manager != nullptr && IsSlot(slot))
        manager->DoReleaseEffectDelayed(slot);
}

void EffectsMan::AttachEffect(int32_t slot, const TrackedKey& key, bool followRotation)
{
    if (EffectsMan* manager = Get(); manager != nullptr && IsSlot(slot))
        manager->DoAttachEffect(slot, key, followRotation);
}

void EffectsMan::SetEffectPosition(int32_t slot, const XVector2f& position)
{
    if (EffectsMan* manager = Get(); manager != nullptr && IsSlot(slot))
        manager->DoSetEffectPosition(slot, position);
}

void EffectsMan::SetEffectPosition3D(int32_t slot, const XVector3f& position)
{
    if (BaseParticleEffect* effect = EffectOf(slot))
        effect->SetPosition(position.x, position.y, position.z);
}

void EffectsMan::SetEffectRotation(int32_t slot, const XVector3f& radians)
{
    if (EffectsMan* manager = Get(); manager != nullptr && IsSlot(slot))
        manager->DoSetEffectRotation(slot, radians);
}

void EffectsMan::AttachEffectToMesh(int32_t slot, BaseEntity* mesh, const char* attachment, bool mirror,
                                    bool parentToNode, bool fixedAngle, float degrees)
{
    if (EffectsMan* manager = Get(); manager != nullptr && IsSlot(slot))
        manager->DoAttachEffectToMesh(slot, mesh, attachment, mirror, parentToNode, fixedAngle, degrees);
}

void EffectsMan::SetEffectScale(int32_t slot, float scale)
{
    if (BaseParticleEffect* effect = EffectOf(slot))
        effect->SetScaleOverride(true, scale);
}

void EffectsMan::ClearEffectScale(int32_t slot)
{
    // The override goes off, and the value handed over with it is the scale the effect reports for
    // its own emitter.
    if (BaseParticleEffect* effect = EffectOf(slot))
        effect->SetScaleOverride(false, effect->GetEmitterScale());
}

HRESULT EffectsMan::SpawnTransientEffect(const char* name, int32_t pass, const XVector2f& position,
                                         const float colour[4])
{
    return SpawnTransientEffect3D(name, pass, {position.x, position.y, 0.0f}, colour);
}

HRESULT EffectsMan::SpawnTransientEffect3D(const char* name, int32_t pass, const XVector3f& position,
                                           const float colour[4])
{
    if (name == nullptr || name[0] == '\0' || !CheckPass(pass, name))
        return E_FAIL;
    // S_OK says that the arguments were good, not that an effect will appear: without a manager
    // nothing is queued, and a queued spawn can still be dropped when it runs.
    if (EffectsMan* manager = Get())
        manager->DoSpawnTransientEffect3D(name, pass, position, colour);
    return S_OK;
}

HRESULT EffectsMan::SpawnTransientEffectById(uint32_t nameHash, int32_t pass, const XVector2f& position,
                                             const float colour[4])
{
    // A zero hash is refused because Spawn reads zero as a spawn by name, and this path carries no
    // name.
    if (nameHash == 0 || !CheckPass(pass, "a spawn by hash"))
        return E_FAIL;
    if (EffectsMan* manager = Get())
        manager->DoSpawnTransientEffectById(nameHash, pass, position, colour);
    return S_OK;
}

void EffectsMan::ClearTransientEffects()
{
    EffectsMan* manager = Get();
    if (manager == nullptr)
        return;
    auto command = std::make_unique<Command>();
    command->kind = kCommand_Clear;
    manager->Queue(std::move(command));
}

void EffectsMan::KillTransientEffects()
{
    EffectsMan* manager = Get();
    if (manager == nullptr)
        return;
    // Acts at once instead of queueing a command. The lock keeps a spawn in RunCommands from
    // setting up a transient while the pool is being killed.
    XTCriticalSectionHold hold(manager->m_lock);
    manager->ResetTransients();
}

void EffectsMan::StopEveryEffect()
{
    EffectsMan* manager = Get();
    if (manager == nullptr)
        return;
    // Drops the references of the effects but leaves the slots lent out: liveCount and the release
    // lists do not change here, so the holders still have to release their slots.
    for (HuxPtr<BaseParticleEffect>& effect : manager->m_effects)
        if (effect)
            effect->ReleaseReferences();
}

// ---- forwarders --------------------------------------------------------------------------------

void EffectsMan::SetEffectEnabled(int32_t slot, bool enabled)
{
    if (BaseParticleEffect* effect = EffectOf(slot))
        effect->SetEnabled(enabled);
}

bool EffectsMan::IsEffectAlive(int32_t slot)
{
    const BaseParticleEffect* effect = EffectOf(slot);
    return effect != nullptr && effect->IsAlive();
}

void EffectsMan::PostEffectRequest(int32_t slot)
{
    if (BaseParticleEffect* effect = EffectOf(slot))
        effect->PostRequest(kRequest_Posted);
}

void EffectsMan::UpdateEffectMeshLink(int32_t slot, uint32_t)
{
    if (BaseParticleEffect* effect = EffectOf(slot))
        effect->NotifyAttachedMesh();
}

void EffectsMan::SetEffectEmitterPoint(int32_t slot, const XVector3f&)
{
    if (BaseParticleEffect* effect = EffectOf(slot))
        effect->ApplyEmitterDrift();
}

int32_t EffectsMan::SetEffectEmitterValue(int32_t slot, uint32_t value)
{
    BaseParticleEffect* effect = EffectOf(slot);
    return effect != nullptr ? effect->SetEmitterDirectionCode(value) : -1;
}

void EffectsMan::SetEffectEmitterVector(int32_t slot, const XVector3f& vector)
{
    const float drift[3] = {vector.x, vector.y, vector.z};
    if (BaseParticleEffect* effect = EffectOf(slot))
        effect->SetEmitterDrift(drift);
}

void EffectsMan::SetEffectEmitterRange(int32_t slot, float value, float a, float)
{
    if (BaseParticleEffect* effect = EffectOf(slot))
        effect->SetEmitterDriftLimits(value, a);
}

bool EffectsMan::HasEffectFinished(int32_t slot)
{
    const BaseParticleEffect* effect = EffectOf(slot);
    // For a slot without an effect both this and IsEffectAlive answer false, so a caller that
    // waits for the finish alone would not see one.
    return effect != nullptr && effect->HasFinishedEmitting();
}

// ---- the members the statics reach --------------------------------------------------------------

int32_t EffectsMan::DoCreateEffect(const char* name, int32_t pass, const float parameters[4])
{
    // A creature job may create while the logic thread releases: one lock orders them.
    XTCriticalSectionHold hold(m_lock);
    for (int32_t slot = 0; slot < kSlots; ++slot)
    {
        BaseParticleEffect* effect = m_effects[slot].Get();
        if (effect == nullptr)
            continue;
        const uint8_t flags = effect->GetEffectFlags();
        // Clear flags are not enough. If slot 5 is released and a new effect is asked for before
        // the next Update, 5 is still in m_released and the search moves on.
        if ((flags & (BaseParticleEffect::kFlag_InUse | BaseParticleEffect::kFlag_Reserved)) != 0 ||
            std::find(m_released.begin(), m_released.end(), slot) != m_released.end())
            continue;
        effect->Resume();
        // A failed set-up ends the search, as another slot would be given the same name and pass.
        // liveCount goes up after a success alone, so a failed creation needs no release.
        if (!effect->SetUp(name, pass, parameters))
            return -1;
        ++m_block.liveCount;
        return slot;
    }
    return -1;
}

void EffectsMan::DoStartEffectAt(int32_t slot, const XVector2f& position, uint32_t mode)
{
    const float at[3] = {position.x, position.y, 0.0f};
    QueueStart(slot, at, nullptr, mode);
}

void EffectsMan::DoStopEffect(int32_t slot, uint32_t immediately)
{
    auto command = std::make_unique<Command>();
    command->slot = slot;
    command->kind = kCommand_Stop;
    command->immediately = immediately != 0 ? 1 : 0;
    Queue(std::move(command));
}

void EffectsMan::DoReleaseEffect(int32_t slot)
{
    XTCriticalSectionHold hold(m_lock);
    BaseParticleEffect* effect = GetEffect(slot);
    // A slot that is not in use is left alone, so releasing a free slot cannot lower liveCount for
    // an effect that was not counted.
    if (effect == nullptr || (effect->GetEffectFlags() & BaseParticleEffect::kFlag_InUse) == 0)
        return;
    effect->Pause();
    effect->Reset();
    if (std::find(m_released.begin(), m_released.end(), slot) == m_released.end())
        m_released.push_back(slot);
    effect->StopAndClear();
    if (m_block.liveCount > 0)
        --m_block.liveCount;
    // Both calls keep the old effect's business off the slot's next user: the first ends the
    // following, the second drops a waiting command, such as a start queued earlier, that
    // RunCommands would otherwise apply to the released slot.
    RemoveFromAttached(slot);
    PurgeCommand(slot);
}

void EffectsMan::DoReleaseEffectDelayed(int32_t slot)
{
    // When the list is full the request is dropped and the effect stays in use.
    if (m_block.delayedCount >= uint32_t(kSlots))
        return;
    m_block.delayed[m_block.delayedCount] = slot;
    m_block.delayedTimes[m_block.delayedCount] = GameTimeNow() + kReleaseDelay;
    ++m_block.delayedCount;
}

void EffectsMan::DoAttachEffect(int32_t slot, const TrackedKey& key, bool followRotation)
{
    // Creature jobs attach from the logic pool while others may attach or drop followers.
    XTCriticalSectionHold hold(m_lock);
    // slot indexes the table directly, so it has to be valid already; AttachEffect checks it
    // before calling.
    AttachmentRecord& record = m_block.attachments[slot];
    record.handle = key.handle;
    record.index = key.index;
    record.follow = followRotation ? 1 : 0;
    const uint32_t count = std::min(m_block.attachedCount, uint32_t(kSlots));
    // The record above is already replaced, so attaching again just changes what the slot follows.
    // A second list entry must not arise, because RemoveFromAttached takes out one and the other
    // would go on moving the slot. With a full list the record is written but nothing follows it.
    if (std::find(m_block.attached, m_block.attached + count, slot) != m_block.attached + count ||
        count >= uint32_t(kSlots))
        return;
    m_block.attached[count] = slot;
    m_block.attachedCount = count + 1;
    if (BaseParticleEffect* effect = GetEffect(slot); effect != nullptr && !InSimulation())
        effect->ClearEffectFlags(BaseParticleEffect::kFlag_Attached);
}

void EffectsMan::DoAttachEffectToMesh(int32_t slot, BaseEntity* mesh, const char* attachment, bool mirror,
                                      bool parentToNode, bool fixedAngle, float degrees)
{
    if (BaseParticleEffect* effect = GetEffect(slot))
        effect->AttachToMesh(mesh, attachment, mirror, parentToNode, fixedAngle, degrees);
}

void EffectsMan::DoSetEffectPosition(int32_t slot, const XVector2f& position)
{
    if (BaseParticleEffect* effect = GetEffect(slot))
        effect->SetPosition(position.x, position.y, 0.0f);
}

void EffectsMan::DoSetEffectRotation(int32_t slot, const XVector3f& radians)
{
    if (BaseParticleEffect* effect = GetEffect(slot))
        effect->SetRotation(radians.x, radians.y, radians.z);
}

void EffectsMan::DoSpawnTransientEffect3D(const char* name, int32_t pass, const XVector3f& position,
                                          const float colour[4])
{
    const float at[3] = {position.x, position.y, position.z};
    QueueSpawn(name, 0, pass, at, colour);
}

void EffectsMan::DoSpawnTransientEffectById(uint32_t nameHash, int32_t pass, const XVector2f& position,
                                            const float colour[4])
{
    const float at[3] = {position.x, position.y, 0.0f};
    QueueSpawn(nullptr, nameHash, pass, at, colour);
}

// ---- the queue ---------------------------------------------------------------------------------

void EffectsMan::Queue(std::unique_ptr<Command> command)
{
    XTCriticalSectionHold hold(m_lock);
    m_queue.push_back(std::move(command));
}

void EffectsMan::QueueStart(int32_t slot, const float position[3], const float rotation[3], uint32_t mode)
{
    auto command = std::make_unique<Command>();
    command->slot = slot;
    command->kind = kCommand_Start;
    command->mode = static_cast<uint8_t>(mode);
    Copy3(command->position, position);
    Copy3(command->rotation, rotation);
    Queue(std::move(command));
}

void EffectsMan::QueueSpawn(const char* name, uint32_t hash, int32_t pass, const float position[3],
                            const float colour[4])
{
    auto command = std::make_unique<Command>();
    if (name != nullptr)
        command->name = name;
    command->hash = hash;
    // For a spawn, flags carries the pass number, and Spawn casts it back.
    command->flags = static_cast<uint32_t>(pass);
    command->kind = kCommand_Spawn;
    Copy3(command->position, position);
    // Without a colour the four channels are 1, which leaves a multiplied colour unchanged.
    for (int i = 0; i < 4; ++i)
        command->colour[i] = colour != nullptr ? colour[i] : 1.0f;
    Queue(std::move(command));
}

void EffectsMan::PurgeCommand(int32_t slot)
{
    XTCriticalSectionHold hold(m_lock);
    for (auto it = m_queue.begin(); it != m_queue.end(); ++it)
        if ((*it)->slot == slot)
        {
            // The erase invalidates the iterator, so the walk has to end here. One command goes
            // per call, the oldest one for the slot.
            m_queue.erase(it);
            return;
        }
}

void EffectsMan::RemoveFromAttached(int32_t slot)
{
    XTCriticalSectionHold hold(m_lock);
    const uint32_t count = std::min(m_block.attachedCount, uint32_t(kSlots));
    for (uint32_t j = count; j-- > 0;)
        if (m_block.attached[j] == slot)
        {
            // count was held to kSlots above. Writing it back first keeps the last index that
            // RemoveEntry works out inside the array.
            m_block.attachedCount = count;
            RemoveEntry(m_block.attached, m_block.attachedCount, j);
            if (BaseParticleEffect* effect = GetEffect(slot))
                effect->PostRequest(kRequest_Detached);
            return;
        }
}

// ---- the task slots -----------------------------------------------------------------------------

void EffectsMan::Initialise()
{
    BaseEntity::Initialise();
    // Creating, queueing and releasing take this lock, so it has to be ready before the first of
    // them.
    m_lock.Initialise();
    m_block.liveCount = 0;
    m_block.attachedCount = 0;
    m_block.delayedCount = 0;
    for (int32_t slot = 0; slot < kSlots; ++slot)
    {
        TaskObject* made =
            AttachTaskOfKind(this, CLSID_BaseParticleEffect, BaseParticleEffect::GetStaticClass(), "EffectsMan",
                             "particle effect");
        // An effect that could not be made leaves its slot null, and DoCreateEffect passes over
        // it. The others wait paused until a creation resumes them.
        m_effects[slot] = static_cast<BaseParticleEffect*>(made);
        if (made != nullptr)
            made->Pause();
        m_block.attachments[slot].handle = kNoHandle;
        m_block.attached[slot] = -1;
        m_block.delayed[slot] = -1;
        m_block.delayedTimes[slot] = 0.0f;
    }
    for (HuxPtr<TransientParticleEffect>& transient : m_transients)
        transient = static_cast<TransientParticleEffect*>(AttachTaskOfKind(
            this, CLSID_TransientParticleEffect, TransientParticleEffect::GetStaticClass(), "EffectsMan",
            "one-shot effect"));
}

float EffectsMan::Update(float gameTime)
{
    m_now = gameTime;
    // Due releases run before the commands, so a slot let go in this step has its waiting command
    // purged before RunCommands would reach it.
    FollowAttached();
    BaseEntity::Update(gameTime);
    RunDelayedReleases(gameTime);
    RunCommands();
    // Released in this frame, free in the next: what CreateEffect may hand out is logic state
    // alone, however often the frames are drawn.
    XTCriticalSectionHold hold(m_lock);
    // Several logic steps can pass between two render steps, so m_renderReleased may still hold
    // the slot from an earlier one.
    for (int32_t slot : m_released)
        if (std::find(m_renderReleased.begin(), m_renderReleased.end(), slot) == m_renderReleased.end())
            m_renderReleased.push_back(slot);
    m_released.clear();
    return kLogicStep;
}

void EffectsMan::FollowAttached()
{
    if (InSimulation())
        return;
    const uint32_t count = std::min(m_block.attachedCount, uint32_t(kSlots));
    for (uint32_t j = 0; j < count; ++j)
    {
        const int32_t slot = m_block.attached[j];
        BaseParticleEffect* effect = GetEffect(slot);
        // Both flags have to be up. An effect that is not playing yet keeps its list entry and
        // starts to follow once it plays.
        if (effect == nullptr ||
            (effect->GetEffectFlags() & (BaseParticleEffect::kFlag_InUse | BaseParticleEffect::kFlag_Playing)) !=
                (BaseParticleEffect::kFlag_InUse | BaseParticleEffect::kFlag_Playing))
            continue;
        const AttachmentRecord& record = m_block.attachments[slot];
        Trackable* tracked = Trackable::Find(record.handle);
        if (tracked == nullptr)
            continue;
        // Starting from zeroes means that a key the object leaves unwritten counts as no offset
        // and no rotation.
        TrackedVector2 pos = {0.0f, 0.0f, 0};
        TrackedVector2 off = {0.0f, 0.0f, 0};
        TrackedVector3 rot = {0.0f, 0.0f, 0.0f, 0};
        tracked->GetIndexedValue(kTrackKey_Pos2, &pos, record.index);
        tracked->GetIndexedValue(kTrackKey_Off2, &off, record.index);
        tracked->GetIndexedValue(kTrackKey_Rot3, &rot, record.index);
        float x = pos.x;
        float y = pos.y;
        // An offset of exactly zero takes neither branch: the effect sits on the tracked position
        // and keeps the rotation it has, even when it follows rotation.
        if (off.x != 0.0f || off.y != 0.0f)
        {
            if (record.follow != 0)
            {
                effect->SetRotation(rot.x, rot.y, rot.z);
                const float c = XMath::Cos(rot.z);
                const float s = XMath::Sin(rot.z);
                // Turns the offset about z by the object's angle before adding it. For position
                // (10, 5), offset (2, 0) and a quarter turn, c is 0 and s is 1, which gives (10,
                // 7); without following it would be (12, 5).
                x = pos.x + off.x * c - off.y * s;
                y = pos.y + off.y * c + off.x * s;
            }
            else
            {
                x = pos.x + off.x;
                y = pos.y + off.y;
            }
        }
        effect->SetPosition(x, y, 0.0f);
    }
}

void EffectsMan::RunDelayedReleases(float now)
{
    // Holds the count to the array size before the loop indexes by it.
    m_block.delayedCount = std::min(m_block.delayedCount, uint32_t(kSlots));
    for (uint32_t j = 0; j < m_block.delayedCount;)
    {
        const int32_t slot = m_block.delayed[j];
        const BaseParticleEffect* effect = GetEffect(slot);
        const bool playing =
            effect != nullptr && (effect->GetEffectFlags() & BaseParticleEffect::kFlag_Playing) != 0;
        // A release needs both conditions: the effect has stopped playing and its time lies
        // strictly in the past. An entry due at 10.0 still waits when now is 10.0, and one that
        // plays on waits however late it is.
        if (playing || !(m_block.delayedTimes[j] < now))
        {
            ++j;
            continue;
        }
        DoReleaseEffect(slot);
        // The times move in step with the slots and have to go first, because RemoveEntry lowers
        // the count that finds the last entry. j stays put, so the entry moved into its place is
        // tested next.
        m_block.delayedTimes[j] = m_block.delayedTimes[m_block.delayedCount - 1];
        m_block.delayedTimes[m_block.delayedCount - 1] = 0.0f;
        RemoveEntry(m_block.delayed, m_block.delayedCount, j);
    }
}

void EffectsMan::RunCommands()
{
    // Held for the whole walk, so other threads cannot queue meanwhile. It does not stop this
    // thread, so nothing called inside the loop may add to m_queue or purge it, which would break
    // the iteration.
    XTCriticalSectionHold hold(m_lock);
    for (const std::unique_ptr<Command>& command : m_queue)
    {
        switch (command->kind)
        {
        case kCommand_Start:
            if (BaseParticleEffect* effect = GetEffect(command->slot))
            {
                effect->SetPosition(command->position[0], command->position[1], command->position[2]);
                effect->SetRotation(command->rotation[0], command->rotation[1], command->rotation[2]);
                effect->Play(command->mode != 0);
            }
            break;
        case kCommand_Stop:
            if (BaseParticleEffect* effect = GetEffect(command->slot))
            {
                if (command->immediately != 0)
                    effect->StopAndClear();
                else
                    effect->StopEmitting();
                // Either kind of stop also ends the following, so a later start does not move with
                // the old object unless the slot is attached again.
                RemoveFromAttached(command->slot);
            }
            break;
        case kCommand_Spawn:
            // In a simulation the one-shot is lost, not postponed, as the queue is emptied below.
            if (!InSimulation())
                Spawn(*command);
            break;
        default:
            break;
        }
    }
    m_queue.clear();
    m_queue.shrink_to_fit();
}

void EffectsMan::Spawn(const Command& command)
{
    for (HuxPtr<TransientParticleEffect>& transient : m_transients)
    {
        // A null entry is a one-shot that could not be made, and it is passed over like a busy
        // one.
        if (!transient || transient->IsInUse())
            continue;
        const int32_t pass = static_cast<int32_t>(command.flags);
        // The hash decides which look-up is used, and zero means by name. SpawnTransientEffectById
        // lets no zero through, so the two kinds cannot be confused.
        const bool found = command.hash == 0
                               ? transient->SetUpByName(static_cast<const char*>(command.name), pass, command.colour)
                               : transient->SetUpByHash(command.hash, pass, command.colour);
        if (found)
        {
            transient->SetPosition(command.position[0], command.position[1], command.position[2]);
            transient->Resume();
            transient->ScheduleStart();
        }
        // One free transient is tried, and the search ends whether or not its set-up worked. If
        // none is free the loop runs out and the spawn is dropped.
        return;
    }
}

float EffectsMan::RenderUpdate(float renderTime)
{
    {
        // The inner block ends before the base class call, so m_lock is not held by this function
        // while the base class does its render step.
        XTCriticalSectionHold hold(m_lock);
        FinishReleased();
        for (const std::unique_ptr<Command>& command : m_queue)
            if (command->kind == kCommand_Clear)
                ResetTransients();
        // A free transient holds no emitter (it is freed by its kill, and only a free one is
        // set up): the pool's free slots are left unread.
    }
    return BaseEntity::RenderUpdate(renderTime);
}

void EffectsMan::FinishReleased()
{
    // A slot set up again since its release plays on as it is. A set-up that failed (an unknown
    // name) also clears release pending but leaves the slot free: its old emitters still go.
    for (int32_t slot : m_renderReleased)
    {
        BaseParticleEffect* effect = GetEffect(slot);
        if (effect == nullptr || (effect->GetEffectFlags() & BaseParticleEffect::kFlag_InUse) != 0)
            continue;
        // The render half of a release, which DoReleaseEffect leaves undone: the emitters are
        // stopped while the effect still holds its references, and these are dropped afterwards.
        effect->StopEmitters(true);
        effect->ReleaseReferences();
    }
    m_renderReleased.clear();
}

void EffectsMan::ResetTransients()
{
    // Takes no lock itself; both callers hold m_lock around it, and a new caller has to do the
    // same.
    for (HuxPtr<TransientParticleEffect>& transient : m_transients)
        if (transient)
            transient->KillNow();
}

void EffectsMan::OnDetached()
{
    BaseEntity::OnDetached();
    {
        // The hold has to end with this block, before Uninitialise, or it would leave a lock that
        // is already closed. From then on the members that lock must not be used until Initialise
        // runs again.
        XTCriticalSectionHold hold(m_lock);
        m_queue.clear();
        m_released.clear();
        m_renderReleased.clear();
    }
    m_lock.Uninitialise();
}

// ---- snapshots ---------------------------------------------------------------------------------

void EffectsMan::CheckLoadedBlock()
{
    const auto cut = [](uint32_t& count, const char* what)
    {
        if (count <= uint32_t(kSlots))
            return;
        GameLogError("EffectsMan: a loaded %s count of %u is cut to %d", what, count, kSlots);
        count = kSlots;
    };
    // The counts are cut first because the loops below index the arrays by them.
    cut(m_block.liveCount, "live");
    cut(m_block.attachedCount, "attached");
    cut(m_block.delayedCount, "delayed");
    // A follower listed twice would survive its release in the second entry and move the slot's
    // next effect after the old object.
    for (uint32_t j = 0; j < m_block.attachedCount;)
    {
        // Looking just at the entries in front of j keeps the first mention of a slot: {3, 8, 3}
        // loses its last entry and becomes {3, 8, -1}. A dropped entry does not advance j, since
        // the last one has moved into its place.
        const int32_t slot = m_block.attached[j];
        if (!IsSlot(slot))
            GameLogError("EffectsMan: a loaded attached entry names slot %d; dropped", slot);
        else if (std::find(m_block.attached, m_block.attached + j, slot) != m_block.attached + j)
            GameLogError("EffectsMan: a loaded attached entry names slot %d again; dropped", slot);
        else
        {
            ++j;
            continue;
        }
        RemoveEntry(m_block.attached, m_block.attachedCount, j);
    }
    for (uint32_t j = 0; j < m_block.delayedCount;)
    {
        if (IsSlot(m_block.delayed[j]))
        {
            ++j;
            continue;
        }
        GameLogError("EffectsMan: a loaded delayed release names slot %d; dropped", m_block.delayed[j]);
        // Time and slot have to leave together, as in RunDelayedReleases, or the entry moved to j
        // would get the due time of the dropped one.
        m_block.delayedTimes[j] = m_block.delayedTimes[m_block.delayedCount - 1];
        m_block.delayedTimes[m_block.delayedCount - 1] = 0.0f;
        RemoveEntry(m_block.delayed, m_block.delayedCount, j);
    }
}

void EffectsMan::PostSnapshotLoad()
{
    // The loaded lists are checked before anything else here, so the steps after it find counts
    // and slots inside the pools.
    CheckLoadedBlock();
    {
        XTCriticalSectionHold hold(m_lock);
        // What was released before the save is free in the loaded frame, as it was at the save.
        m_released.clear();
        // One-shots in use are asked to end, so those started before the load do not play on in
        // the loaded frame.
        for (HuxPtr<TransientParticleEffect>& transient : m_transients)
            if (transient && transient->IsInUse())
                transient->RequestKill();
    }
    BaseEntity::PostSnapshotLoad();
}
