/*
 * Runs one named particle effect: up to kMaxEmitters emitters made from a library descriptor,
 * placed freely or by a locator on a mesh. Operations such as Play and AttachToMesh change the
 * block and post command bits; RenderUpdate takes those bits in a fixed order, then places and
 * starts the emitters, and it has them destroyed once they have burnt out. SetUp must find the
 * descriptor before Play can show something. The block is what a snapshot carries, so it names the
 * mesh by handle and the descriptor by hash, and PostSnapshotLoad restores the rest from it.
 */
#include "Skurls/Render/BaseParticleEffect.h"

#include <cmath>
#include <cstring>

#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Render/ParticleEffectEmitters.h"
#include "Skurls/Render/ParticleMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/XEntityClass.h"
#include "XMath/XMathFunctions.h"
#include "XS/core/XSClassKind.h"
#include "XS/nodes/XGroup.h"
#include "XS/transforms/XTransform.h"
#include "XSPx/emitters/XParticleEmitter.h"
#include "XSPx/service/ParticleService.h"
#include "XSPx/service/XEmitterEntity.h"

const CLSID CLSID_BaseParticleEffect = {
    0x3D7C0A51, 0x8E2B, 0x4F19, {0xA6, 0x4D, 0x17, 0xC9, 0x52, 0xE0, 0x3B, 0x88}};

HUX_GAME_CLASS_RECORD(BaseParticleEffect, XEntityClass, BaseEntity)

IXUnknown* BaseParticleEffect::Create()
{
    return static_cast<IXSerializable*>(new BaseParticleEffect);
}
HUX_SNAPSHOT_BLOCK_DEFINE(BaseParticleEffect, BaseEntity, &m_block)

namespace
{
constexpr float kPi = 3.14159265358979f;
constexpr int32_t kNoMesh = -1;
constexpr uint8_t kUnwritten = 0xCD;

// The handle is resolved afresh on use and no pointer is kept. An entity that isn't a BaseMesh
// gives null through the dynamic_cast.
BaseMesh* FindMesh(int32_t handle)
{
    if (handle == kNoMesh)
        return nullptr;
    return dynamic_cast<BaseMesh*>(BaseEntity::Find(static_cast<uint32_t>(handle)));
}

// At most size - 1 characters and a terminator, the rest of the field zeros.
void CopyBounded(char* field, size_t size, const char* text)
{
    std::memset(field, 0, size);
    if (text != nullptr)
        std::memcpy(field, text, strnlen(text, size - 1));
}
// The rotation of a locator's world matrix as its angle about its axis times the axis' z (rows
// are the images of the axes): for a turn in the screen plane, the turn itself.
float AngleAboutZ(const XMatrix43f& m)
{
    // The diagonal of a rotation sums to 1 + 2 cos(angle). A quarter turn in the plane has the
    // diagonal 0, 0, 1, so the cosine is 0, the angle pi/2 and the sine 1; with m01 = 1 and m10 =
    // -1 the result is pi/2 * 2 / 2 = pi/2.
    const float cosine = (m.m[0][0] + m.m[1][1] + m.m[2][2] - 1.0f) * 0.5f;
    // Rounding can carry the cosine slightly past 1 or -1, where the arc cosine has no value, so
    // it is clamped.
    const float angle = XMath::Acos(cosine < -1.0f ? -1.0f : (cosine > 1.0f ? 1.0f : cosine));
    const float sine = XMath::Sin(angle);
    // Near 0 and near pi the sine vanishes and can't be divided by. A half turn in the plane has
    // the diagonal -1, -1, 1, so the fallback gives pi * sqrt(1) = pi.
    if (sine > 1e-6f)
        return angle * (m.m[0][1] - m.m[1][0]) / (2.0f * sine);
    // A half turn: the axis from the diagonal; none at all: no angle.
    return angle > 1.0f ? angle * XMath::Sqrt((m.m[2][2] + 1.0f) * 0.5f) : 0.0f;
}
} // namespace

BaseParticleEffect::BaseParticleEffect(HuxClass* record) : BaseEntity(record)
{
    // Reserved bytes keep what construction gave them.
    std::memset(m_block.reserved2, kUnwritten, sizeof(m_block.reserved2));
    std::memset(m_block.reserved3, kUnwritten, sizeof(m_block.reserved3));
    // ResetBlock leaves the locator, mesh, attach angle and mirror alone, so they get their first
    // values here.
    std::memset(m_block.locator, 0, sizeof(m_block.locator));
    m_block.mesh[0] = kNoMesh;
    m_block.mesh[1] = 0;
    m_block.attachAngle = 0.0f;
    m_block.mirror = 0;
    ResetBlock();
    ClearRunState();
    SetPauseDeferred();
}

BaseParticleEffect::~BaseParticleEffect()
{
    DestroyEmitters();
}

// ---- state -----------------------------------------------------------------------------------

void BaseParticleEffect::ResetBlock()
{
    // This fill leaves no terminator in the field, which is why GetName bounds its read and adds a
    // zero of its own.
    std::memset(m_block.name, 0x43, sizeof(m_block.name));
    m_block.pass = ParticleEffectEmitters::kNoPass;
    m_block.stopValue = -1.0f;
    for (int i = 0; i < 3; ++i)
        m_block.position[i] = m_block.rotation[i] = 0.0f;
    for (float& c : m_block.colour)
        c = 1.0f;
    for (int i = 0; i < 9; ++i)
        m_block.orientation[i] = (i % 4 == 0) ? 1.0f : 0.0f;
    m_block.effectFlags = kFlags_Reset;
    m_block.optionFlags = 0;
    m_block.reserved[0] = m_block.reserved[1] = 0;
    m_block.hash = 0;
    m_block.scale = 1.0f;
    m_block.useOverride = 0;
}

// A start time of 0 means that no start is waiting, and a saved scale of -1 that none was read.
// Clearing m_attachment also drops the mark of a captured start time, so RenderUpdate can take a
// new one.
void BaseParticleEffect::ClearRunState()
{
    for (uint32_t i = 0; i < kMaxEmitters; ++i)
    {
        m_startTimes[i] = 0.0f;
        m_savedScales[i] = -1.0f;
    }
    m_attachment = 0;
    for (int i = 0; i < 3; ++i)
        m_heldPosition[i] = m_heldRotation[i] = m_overridePosition[i] = 0.0f;
    m_startTime = 0.0f;
}

void BaseParticleEffect::DestroyEmitters()
{
    for (uint32_t i = 0; i < kMaxEmitters; ++i)
    {
        if (!m_emitters[i])
            continue;
        ParticleEffectEmitters::Drop(m_emitters[i]);
        m_started[i] = m_reactivate[i] = 0;
        m_startTimes[i] = 0.0f;
        m_savedScales[i] = -1.0f;
    }
}

uint32_t BaseParticleEffect::GetEmitterCount() const
{
    uint32_t count = 0;
    for (const HuxPtr<XEmitterEntity>& emitter : m_emitters)
        count += emitter ? 1 : 0;
    return count;
}

bool BaseParticleEffect::AnyBusy() const
{
    for (const HuxPtr<XEmitterEntity>& emitter : m_emitters)
        if (ParticleEffectEmitters::IsBusy(emitter.Get()))
            return true;
    return false;
}

const char* BaseParticleEffect::GetName(char (&out)[kNameSize + 1]) const
{
    const size_t length = strnlen(m_block.name, kNameSize);
    std::memcpy(out, m_block.name, length);
    out[length] = 0;
    return out;
}

// A pass out of range, as a loaded block may hold, is read as kNoPass; the block itself isn't
// changed.
int32_t BaseParticleEffect::GetPass() const
{
    return m_block.pass >= 0 && m_block.pass <= ParticleEffectEmitters::kNoPass ? m_block.pass
                                                                                : ParticleEffectEmitters::kNoPass;
}

// ---- operations ------------------------------------------------------------------------------

bool BaseParticleEffect::SetUp(const char* name, int32_t pass, const float colour[4])
{
    // While the effect is in use the arguments are ignored, and the answer just tells whether a
    // descriptor is held.
    if ((m_block.effectFlags & kFlag_InUse) != 0)
        return m_descriptor != nullptr;
    CopyBounded(m_block.name, sizeof(m_block.name), name);
    m_block.mesh[0] = kNoMesh;
    m_block.mesh[1] = 0;
    std::memset(m_block.locator, 0, sizeof(m_block.locator));
    m_block.attachAngle = 0.0f;
    m_block.mirror = 0;
    for (int i = 0; i < 4; ++i)
        m_block.colour[i] = colour != nullptr ? colour[i] : 1.0f;
    m_block.pass = pass;
    ParticleMan* library = ParticleMan::GetInstance();
    char stored[kNameSize + 1];
    // The search uses the name as stored, cut to the field, not the caller's string. If it fails,
    // the in-use flag stays off, so SetUp can be tried again.
    m_descriptor = library != nullptr ? library->FindEffect(GetName(stored)) : nullptr;
    m_releasePending = 0;
    if (m_descriptor == nullptr)
        return false;
    PostRequest(kCommand_Rebuild);
    m_block.effectFlags |= kFlag_InUse;
    // The hash lets PostSnapshotLoad find the descriptor again, since the pointer isn't part of
    // the block.
    m_block.hash = m_descriptor->hash;
    return true;
}

// RenderUpdate places and starts emitters only while the playing flag is set. With emit false, a
// waiting rebuild removes the emitters and makes none.
void BaseParticleEffect::Play(bool emit)
{
    m_block.effectFlags |= kFlag_Playing;
    m_emittingEnabled = emit ? 1 : 0;
    if (emit)
        PostRequest(kCommand_Schedule);
}

// kCommand_LetFinish makes the stop step pass clear = false to the emitters; StopAndClear posts
// the stop without it. Both take effect in RenderUpdate.
void BaseParticleEffect::StopEmitting()
{
    m_block.stopValue = -1.0f;
    m_block.effectFlags &= uint8_t(~(kFlag_Emitting | kFlag_Playing));
    PostRequest(kCommand_Stop | kCommand_LetFinish);
}

void BaseParticleEffect::StopAndClear()
{
    PostRequest(kCommand_Stop);
    m_block.effectFlags &= uint8_t(~kFlag_Playing);
}

// Disabling destroys the emitters in this call, while enabling posts a rebuild that waits for
// RenderUpdate.
void BaseParticleEffect::SetEnabled(bool enabled)
{
    m_emittingEnabled = enabled ? 1 : 0;
    if (enabled)
        PostRequest(kCommand_Rebuild);
    else
        DestroyEmitters();
}

void BaseParticleEffect::SetPosition(float x, float y, float z)
{
    m_block.position[0] = x, m_block.position[1] = y, m_block.position[2] = z;
}

void BaseParticleEffect::SetRotation(float x, float y, float z)
{
    m_block.rotation[0] = x, m_block.rotation[1] = y, m_block.rotation[2] = z;
}

void BaseParticleEffect::SetOverridePosition(float x, float y, float z)
{
    m_overridePosition[0] = x, m_overridePosition[1] = y, m_overridePosition[2] = z;
}

void BaseParticleEffect::UseOverridePosition(bool use)
{
    m_block.useOverride = use ? 1 : 0;
}

// With parentToNode the emitters are hung under the mesh when the request is handled; otherwise
// UpdateTransform reads the locator at each placement and moves the emitters there. A null mesh is
// stored as kNoMesh.
void BaseParticleEffect::AttachToMesh(BaseEntity* mesh, const char* locator, bool mirror, bool parentToNode,
                                      bool fixedAngle, float degrees)
{
    std::memset(m_block.locator, 0, sizeof(m_block.locator));
    m_block.attachAngle = 0.0f;
    m_block.mirror = 0;
    m_block.mesh[0] = mesh != nullptr ? static_cast<int32_t>(mesh->GetHandle()) : kNoMesh;
    m_block.mesh[1] = 0;
    // Degrees come in and radians are stored: 90 becomes about 1.571.
    m_block.attachAngle = degrees * kPi / 180.0f;
    // The field keeps a terminator: a name of 64 characters or more is cut to 63.
    CopyBounded(m_block.locator, sizeof(m_block.locator), locator);
    m_block.mirror = mirror ? 1 : 0;
    if (parentToNode)
    {
        m_block.effectFlags |= kFlag_ParentToNode;
        PostRequest(kCommand_AttachToNode);
    }
    else
    {
        m_block.effectFlags &= uint8_t(~kFlag_ParentToNode);
        PostRequest(kCommand_Follow);
    }
    if (fixedAngle)
        m_block.optionFlags |= kOption_FixedAngle;
    else
        m_block.optionFlags &= uint8_t(~kOption_FixedAngle);
}

void BaseParticleEffect::RequestDetach()
{
    PostRequest(kCommand_Detach);
}

void BaseParticleEffect::NotifyAttachedMesh()
{
    if (BaseMesh* mesh = FindMesh(m_block.mesh[0]))
        mesh->InvalidateLocatorCache();
}

bool BaseParticleEffect::IsAlive() const
{
    return m_descriptor != nullptr && AnyBusy();
}

// Empty slots and emitters without a state don't hold the answer back, so an effect with a
// descriptor but no emitters counts as finished, while one without a descriptor doesn't.
bool BaseParticleEffect::HasFinishedEmitting() const
{
    if (m_descriptor == nullptr)
        return false;
    for (const HuxPtr<XEmitterEntity>& emitter : m_emitters)
        if (emitter && emitter->GetState() != nullptr && !emitter->IsEmissionComplete())
            return false;
    return true;
}

void BaseParticleEffect::StopEmitters(bool clear)
{
    for (HuxPtr<XEmitterEntity>& emitter : m_emitters)
        if (emitter)
            emitter->SetActive(false, clear);
}

void BaseParticleEffect::SetEmitterDrift(const float drift[3])
{
    for (HuxPtr<XEmitterEntity>& emitter : m_emitters)
        if (emitter)
            emitter->SetWind({drift[0], drift[1], drift[2]});
}

int32_t BaseParticleEffect::SetEmitterDirectionCode(uint32_t code)
{
    if (GetEmitterCount() == 0)
        return -1;
    for (HuxPtr<XEmitterEntity>& emitter : m_emitters)
        if (emitter)
            emitter->SetEdges(static_cast<int32_t>(code));
    return 0;
}

void BaseParticleEffect::ApplyEmitterDrift()
{
    for (HuxPtr<XEmitterEntity>& emitter : m_emitters)
        if (emitter)
            emitter->ApplyWindChange(0.0f);
}

void BaseParticleEffect::SetEmitterDriftLimits(float speed, float radius)
{
    for (HuxPtr<XEmitterEntity>& emitter : m_emitters)
        if (emitter)
            emitter->SetWindScaling(speed, radius);
}

void BaseParticleEffect::SetScaleOverride(bool on, float scale)
{
    m_block.scale = scale;
    if (on)
        m_block.optionFlags |= kOption_ScaleOverride;
    else
        m_block.optionFlags &= uint8_t(~kOption_ScaleOverride);
}

// Drops waiting commands but leaves the emitters and the descriptor in place; ReleaseReferences
// and Initialise let both go.
void BaseParticleEffect::Reset()
{
    ResetBlock();
    m_commands.store(0, std::memory_order_release);
    ClearRunState();
    m_releasePending = 1;
}

// ---- task slots ------------------------------------------------------------------------------

void BaseParticleEffect::Initialise()
{
    BaseEntity::Initialise();
    ResetBlock();
    m_commands.store(0, std::memory_order_release);
    for (uint32_t i = 0; i < kMaxEmitters; ++i)
    {
        ParticleEffectEmitters::Drop(m_emitters[i]);
        m_started[i] = m_reactivate[i] = 0;
    }
    m_descriptor = nullptr;
}

int32_t BaseParticleEffect::GetRunState()
{
    return 3;
}

// One logic update is enough: it marks the effect as updated, which lets RenderUpdate capture the
// start time, and then asks for a pause.
float BaseParticleEffect::Update(float)
{
    m_block.optionFlags |= kOption_Updated;
    Pause();
    return kLogicStep;
}

// Not ready while commands wait or a descriptor is held, so outstanding work keeps the pause back.
int32_t BaseParticleEffect::IsReadyToPause(float)
{
    return GetCommands() == 0 && m_descriptor == nullptr ? 1 : 0;
}

void BaseParticleEffect::ReleaseReferences()
{
    StopEmitters(true);
    DestroyEmitters();
    ClearRunState();
    m_descriptor = nullptr;
    m_commands.store(0, std::memory_order_release);
    m_releasePending = 0;
    BaseEntity::ReleaseReferences();
}

int32_t BaseParticleEffect::IsSnapshotEnabled()
{
    return 1;
}

void BaseParticleEffect::PreSnapshotLoad()
{
    // Commands posted for the old state must not act on the loaded one.
    m_commands.store(0, std::memory_order_release);
    m_releasePending = 0;
    // In a network game the block keeps its contents until the load writes it.
    if (!MatchSpec::IsNetworkGame())
        ResetBlock();
    ClearRunState();
    BaseEntity::PreSnapshotLoad();
}

void BaseParticleEffect::PostSnapshotLoad()
{
    m_commands.store(0, std::memory_order_release);
    // A pause that is pending or done is taken back and asked for again, so it goes through Pause
    // anew after the load.
    if ((GetPendingFlags() & kTaskPending_Pause) != 0 || (GetFlags() & kTaskFlag_Paused) != 0)
    {
        Resume();
        Pause();
    }
    if ((m_block.effectFlags & kFlag_InUse) == 0)
    {
        PostRequest(kCommand_Destroy);
        return;
    }
    ParticleMan* library = ParticleMan::GetInstance();
    const ParticleEffectDesc* found = library != nullptr ? library->FindEffectByHash(m_block.hash) : nullptr;
    // The same descriptor means that the present emitters still fit the loaded effect and may be
    // kept; a different one means they must go.
    const bool changed = found != m_descriptor;
    if (changed)
    {
        m_block.effectFlags &= uint8_t(~kFlag_Reserved);
        PostRequest(kCommand_Destroy);
        m_descriptor = found;
    }
    if (m_descriptor == nullptr)
        return;
    // Busy emitters of an unchanged effect just get a stop, which clears them if the loaded effect
    // isn't playing. If it is playing and emitting is enabled, the stop is withdrawn below and
    // they run on.
    PostRequest(!changed && AnyBusy() ? kCommand_Stop : kCommand_Rebuild);
    if ((m_block.effectFlags & kFlag_Playing) != 0 && m_emittingEnabled != 0)
    {
        // PreSnapshotLoad sets m_startTime to 0, so after it these times hold the delays alone;
        // the posted schedule works them out again in RenderUpdate.
        ScheduleStartTimes();
        PostRequest(kCommand_Schedule);
        m_commands.fetch_and(~kCommand_Stop, std::memory_order_acq_rel);
    }
    // ClearRunState wipes the attachment state before a load, so the attachment is asked for again
    // from the block.
    if (m_block.mesh[0] != kNoMesh)
        PostRequest((m_block.effectFlags & kFlag_ParentToNode) != 0 ? kCommand_AttachToNode : kCommand_Follow);
}

// ---- the render update -----------------------------------------------------------------------

float BaseParticleEffect::RenderUpdate(float renderTime)
{
    // 1. The start time, once after the first logic update.
    if ((m_block.optionFlags & kOption_Updated) != 0 && (m_attachment & kAttach_StartCaptured) == 0)
    {
        m_startTime = renderTime;
        m_attachment |= kAttach_StartCaptured;
    }
    // 2. Attachment requests.
    const uint32_t attachBits = kCommand_StopFollowing | kCommand_Detach | kCommand_Follow | kCommand_AttachToNode;
    // The bits are read and cleared in one atomic step, so a request posted meanwhile waits for
    // the next update instead of being lost. Follow is applied after stop-following and wins if
    // both were posted.
    const uint32_t attach = m_commands.fetch_and(~attachBits, std::memory_order_acq_rel) & attachBits;
    if (attach & kCommand_StopFollowing)
        m_attachment &= uint8_t(~kAttach_Following);
    if (attach & kCommand_Detach)
        m_attachment |= kAttach_DetachRequested;
    if (attach & kCommand_Follow)
        m_attachment |= kAttach_Following;
    if (attach & kCommand_AttachToNode)
        m_attachment |= kAttach_AttachRequested;
    // 3. Stop.
    if (GetCommands() & kCommand_Stop)
    {
        // The old value tells whether particles may finish. Both bits must go together, or a
        // left-over kCommand_LetFinish would soften a later StopAndClear.
        const uint32_t stop = m_commands.fetch_and(~(kCommand_Stop | kCommand_LetFinish), std::memory_order_acq_rel);
        m_attachment &= uint8_t(~kAttach_Following);
        StopEmitters((stop & kCommand_LetFinish) == 0);
    }
    // 4. Destroy.
    if (GetCommands() & kCommand_Destroy)
    {
        // Because this step comes before the rebuild, a destroy posted together with one removes
        // the old emitters and not the new ones.
        m_commands.fetch_and(~kCommand_Destroy, std::memory_order_acq_rel);
        DestroyEmitters();
    }
    // 5. Rebuild.
    if ((GetCommands() & kCommand_Rebuild) && m_descriptor != nullptr)
    {
        StopEmitters(true);
        DestroyEmitters();
        if (m_emittingEnabled)
        {
            CreateEmitters();
            // The schedule step just below takes this up in the same update, so new emitters get
            // their start times at once.
            PostRequest(kCommand_Schedule);
        }
        m_commands.fetch_and(~kCommand_Rebuild, std::memory_order_acq_rel);
    }
    // 6. Schedule.
    if ((GetCommands() & kCommand_Schedule) && m_descriptor != nullptr)
    {
        ScheduleStartTimes();
        m_commands.fetch_and(~kCommand_Schedule, std::memory_order_acq_rel);
    }
    // 7. Burn-out.
    CheckBurnOut(renderTime);
    // 8. Placement, scales, restarts and starts.
    if (m_descriptor != nullptr && (m_block.effectFlags & kFlag_Playing) != 0)
    {
        // Placement and scales come before the starts, so an emitter switched on below doesn't
        // begin at an outdated place.
        UpdateTransform();
        ApplyScales();
        ParticleService* service = ParticleService::GetInstance();
        for (uint32_t i = 0; i < kMaxEmitters; ++i)
        {
            if (m_reactivate[i] && m_emitters[i] && service != nullptr)
                service->RestartEmitter(m_emitters[i]);
            m_reactivate[i] = 0;
            if (m_started[i])
            {
                m_started[i] = 0;
                if (m_emitters[i])
                    m_emitters[i]->SetActive(true, false);
            }
        }
    }
    // 9. The base completes a deferred pause.
    return BaseEntity::RenderUpdate(renderTime);
}

void BaseParticleEffect::CreateEmitters()
{
    ParticleMan* library = ParticleMan::GetInstance();
    if (library == nullptr)
        return;
    // Needs a descriptor, which RenderUpdate checks. A missing template or a failed Make ends the
    // loop: slots filled before it stay filled, and later ones are left as they were.
    for (uint32_t i = 0; i < m_descriptor->emitterCount && i < kMaxEmitters; ++i)
    {
        XParticleEmitter* templ = library->GetTemplate(m_descriptor->emitters[i].templateIndex);
        if (templ == nullptr)
            return;
        HuxPtr<XEmitterEntity> made = ParticleEffectEmitters::Make(templ, GetPass(), m_block.colour);
        ParticleEffectEmitters::Drop(m_emitters[i]);
        m_emitters[i] = made;
        if (!made)
            return;
    }
}

// With a start time of 12.0 and a delay of 500 ms an emitter is due at 12.5. One that isn't in the
// service's active list is also marked for a restart.
void BaseParticleEffect::ScheduleStartTimes()
{
    ParticleService* service = ParticleService::GetInstance();
    for (uint32_t i = 0; i < m_descriptor->emitterCount && i < kMaxEmitters; ++i)
    {
        if (!m_emitters[i])
        {
            m_startTimes[i] = 0.0f;
            continue;
        }
        if (service != nullptr && !m_emitters[i]->IsInActiveList())
            m_reactivate[i] = 1;
        // Delays are milliseconds; the render clock runs in seconds.
        m_startTimes[i] = m_startTime + m_descriptor->DelaySeconds(i);
    }
}

void BaseParticleEffect::CheckBurnOut(float renderTime)
{
    if ((GetCommands() & kCommand_Rebuild) || (m_block.effectFlags & kFlag_Playing) == 0 ||
        m_descriptor == nullptr || m_descriptor->emitterCount == 0)
        return;
    uint32_t existing = 0;
    uint32_t waiting = 0;
    for (uint32_t i = 0; i < kMaxEmitters; ++i)
    {
        if (!m_emitters[i])
            continue;
        ++existing;
        if (m_startTimes[i] > 0.0f)
        {
            // A due emitter is marked for step 8 and still counts as waiting in this pass, since
            // it isn't active yet and would otherwise look burnt out.
            if (renderTime >= m_startTimes[i])
            {
                m_started[i] = 1;
                m_startTimes[i] = 0.0f;
            }
            ++waiting;
        }
        else
        {
            waiting += m_started[i];
        }
    }
    // The destroy step of this update has already passed, so the emitters go in the next one.
    if (existing > 0 && waiting == 0 && !AnyBusy())
        PostRequest(kCommand_Destroy);
}

void BaseParticleEffect::UpdateTransform()
{
    float position[3];
    float rotation[3];
    // The block's own place or the override is the starting value; following a locator replaces
    // it, and so does the held place after a detach.
    const float* from = m_block.useOverride ? m_overridePosition : m_block.position;
    for (int i = 0; i < 3; ++i)
        position[i] = from[i], rotation[i] = m_block.rotation[i];
    const bool parented = (m_block.effectFlags & kFlag_ParentToNode) != 0;
    char locator[kNameSize + 1];
    const size_t length = strnlen(m_block.locator, kNameSize);
    std::memcpy(locator, m_block.locator, length);
    locator[length] = 0;
    if (m_attachment & kAttach_Following)
    {
        if (!parented)
        {
            BaseMesh* mesh = FindMesh(m_block.mesh[0]);
            XMatrix43f transform;
            // Without the mesh or its locator the emitters keep their last place, and waiting
            // attach and detach requests stay for a later update.
            if (mesh == nullptr || !mesh->GetLocatorTransform(locator, transform))
                return;
            for (int i = 0; i < 3; ++i)
                position[i] = transform.m[3][i];
            float angle = 0.0f;
            if ((m_block.optionFlags & kOption_FixedAngle) == 0)
            {
                angle = AngleAboutZ(transform);
                if (m_block.mirror)
                    angle = -angle;
            }
            // A locator turned by 30 degrees with an attach angle of 15 gives 30 + 15 + 90 = 135
            // degrees; mirrored, -30 + 15 + 90 = 75. With the fixed-angle option the locator's
            // turn counts as 0.
            rotation[2] = angle + m_block.attachAngle + kPi / 2.0f;
        }
    }
    else if (m_attachment & kAttach_Detached)
    {
        for (int i = 0; i < 3; ++i)
            position[i] = m_heldPosition[i], rotation[i] = m_heldRotation[i];
    }

    if (m_attachment & kAttach_AttachRequested)
    {
        // An attach goes before a detach: if both wait, the detach is left for a later update.
        m_attachment &= uint8_t(~(kAttach_AttachRequested | kAttach_Detached));
        m_attachment |= kAttach_Following;
        if (parented)
        {
            BaseMesh* mesh = FindMesh(m_block.mesh[0]);
            if (mesh == nullptr)
                return;
            for (HuxPtr<XEmitterEntity>& emitter : m_emitters)
            {
                XGroup* instance = emitter ? emitter->GetInstanceNode() : nullptr;
                if (instance == nullptr)
                    continue;
                if (m_block.mirror)
                    if (auto* transform = XSCast<XTransform>(instance->m_core.Get()))
                    {
                        XVector3f scale = transform->GetScale();
                        scale.x = -scale.x;
                        transform->SetScale(scale);
                    }
                // Taken down first, so an attach asked again (a load does) hangs it once.
                mesh->DetachFromInstance(instance, locator);
                mesh->AttachToInstance(instance, locator);
            }
        }
    }
    else if (m_attachment & kAttach_DetachRequested)
    {
        m_attachment &= uint8_t(~(kAttach_Following | kAttach_DetachRequested));
        m_attachment |= kAttach_Detached;
        // The place worked out above is frozen, and later updates use it through kAttach_Detached
        // until the effect is attached again.
        for (int i = 0; i < 3; ++i)
            m_heldPosition[i] = position[i], m_heldRotation[i] = rotation[i];
        if (parented)
            if (BaseMesh* mesh = FindMesh(m_block.mesh[0]))
                for (HuxPtr<XEmitterEntity>& emitter : m_emitters)
                    if (XGroup* instance = emitter ? emitter->GetInstanceNode() : nullptr)
                        mesh->DetachFromInstance(instance, locator);
    }

    // Emitters hung under the mesh's node get their place from it, so none is written to them
    // here.
    if (parented && (m_attachment & kAttach_Following))
        return;
    for (HuxPtr<XEmitterEntity>& emitter : m_emitters)
    {
        if (!emitter)
            continue;
        emitter->SetPosition({position[0], position[1], position[2]});
        emitter->SetRotation({rotation[0], rotation[1], rotation[2]});
    }
}

void BaseParticleEffect::ApplyScales()
{
    if ((m_attachment & kAttach_ScalesSaved) == 0)
    {
        // Read once and marked in m_attachment, so until ClearRunState an override written below
        // isn't read back as an emitter's own scale. A slot without an emitter to scale gets -1
        // and is passed over.
        for (uint32_t i = 0; i < kMaxEmitters; ++i)
            m_savedScales[i] = m_emitters[i] && m_emitters[i]->GetEmitter() != nullptr
                                   ? m_emitters[i]->GetScaleParameter()
                                   : -1.0f;
        m_attachment |= kAttach_ScalesSaved;
    }
    if ((m_block.optionFlags & kOption_ScaleOverride) == 0)
        return;
    for (uint32_t i = 0; i < kMaxEmitters; ++i)
        if (m_emitters[i] && m_savedScales[i] != -1.0f)
            m_emitters[i]->SetScaleParameter(m_block.scale);
}
