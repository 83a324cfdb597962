/*
 * Plays one particle effect and then empties itself. The set-up, position and start methods do no
 * emitter work: they store values and raise request bits, which Play serves during the render
 * update in the order kill, create, schedule, position. Play then starts each emitter when its
 * time comes, and drops them all once none is waiting or busy. A null descriptor means there is
 * nothing to play.
 */
#include "Skurls/Render/TransientParticleEffect.h"

#include "Skurls/Render/ParticleEffectEmitters.h"
#include "Skurls/Render/ParticleMan.h"
#include "Skurls/Snapshot/Snapshot.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/XEntityClass.h"
#include "XSPx/service/XEmitterEntity.h"

const CLSID CLSID_TransientParticleEffect = {
    0x5E02B7C4, 0x1A6D, 0x4C3F, {0x8B, 0x90, 0x2F, 0x71, 0xD4, 0x06, 0xEA, 0x35}};

HUX_GAME_CLASS_RECORD(TransientParticleEffect, XEntityClass, TaskObject)

IXUnknown* TransientParticleEffect::Create()
{
    return static_cast<IXSerializable*>(new TransientParticleEffect);
}

TransientParticleEffect::TransientParticleEffect(HuxClass* record) : TaskObject(record) {}

TransientParticleEffect::~TransientParticleEffect()
{
    DestroyEmitters();
}

void TransientParticleEffect::SetUp(const ParticleEffectDesc* desc, int32_t pass, const float colour[4])
{
    // Only the pointer is kept, so the descriptor must stay alive until the effect has finished.
    m_descriptor = desc;
    m_requests |= kRequest_Create;
    m_pass = pass;
    for (int i = 0; i < 4; ++i)
        m_colour[i] = colour != nullptr ? colour[i] : 1.0f;
}

bool TransientParticleEffect::SetUpByName(const char* name, int32_t pass, const float colour[4])
{
    ParticleMan* library = ParticleMan::GetInstance();
    // SetUp runs even when the lookup finds nothing: the null replaces any earlier descriptor, so
    // the previous effect cannot be started by mistake.
    SetUp(library != nullptr ? library->FindEffect(name) : nullptr, pass, colour);
    return m_descriptor != nullptr;
}

bool TransientParticleEffect::SetUpByHash(uint32_t hash, int32_t pass, const float colour[4])
{
    ParticleMan* library = ParticleMan::GetInstance();
    SetUp(library != nullptr ? library->FindEffectByHash(hash) : nullptr, pass, colour);
    return m_descriptor != nullptr;
}

void TransientParticleEffect::SetPosition(float x, float y, float z)
{
    // Set-up must come first, since a position given without a descriptor is dropped and not
    // remembered.
    if (m_descriptor == nullptr)
        return;
    m_position[0] = x, m_position[1] = y, m_position[2] = z;
    m_requests |= kRequest_Position;
}

void TransientParticleEffect::ScheduleStart()
{
    if (m_descriptor != nullptr)
        m_requests |= kRequest_Schedule;
}

void TransientParticleEffect::DestroyEmitters()
{
    // Nearly all of the slots are empty: only a held emitter costs the call.
    for (uint32_t i = 0; i < kMaxEmitters; ++i)
    {
        if (m_emitters[i])
            ParticleEffectEmitters::Drop(m_emitters[i]);
        // Cleared for empty slots too, so no old time survives into the next play.
        m_startTimes[i] = 0.0f;
    }
}

void TransientParticleEffect::KillNow()
{
    DestroyEmitters();
    m_descriptor = nullptr;
}

bool TransientParticleEffect::AnyBusy() const
{
    for (const HuxPtr<XEmitterEntity>& emitter : m_emitters)
        if (ParticleEffectEmitters::IsBusy(emitter.Get()))
            return true;
    return false;
}

void TransientParticleEffect::Initialise()
{
    TaskObject::Initialise();
    m_startTime = 1.0f;
    for (float& c : m_colour)
        c = 1.0f;
}

float TransientParticleEffect::Update(float gameTime)
{
    // While creation is pending, CreateEmitters will set the base time. Afterwards each logic
    // update moves it on, so a start scheduled later counts its delays from then.
    if (m_descriptor != nullptr && (m_requests & kRequest_Create) == 0)
        m_startTime = gameTime;
    return kLogicStep;
}

void TransientParticleEffect::CreateEmitters(float renderTime)
{
    // From the creating update's render time: a fixed base would let every delay pass at once.
    m_startTime = renderTime;
    ParticleMan* library = ParticleMan::GetInstance();
    for (uint32_t i = 0; library != nullptr && i < m_descriptor->emitterCount && i < kMaxEmitters; ++i)
    {
        XParticleEmitter* templ = library->GetTemplate(m_descriptor->emitters[i].templateIndex);
        // A missing template ends the loop, but the emitters already made stay in their slots and
        // can play.
        if (templ == nullptr)
            return;
        m_emitters[i] = ParticleEffectEmitters::Make(templ, m_pass, m_colour);
        if (!m_emitters[i])
            return;
    }
}

float TransientParticleEffect::RenderUpdate(float renderTime)
{
    const float base = TaskObject::RenderUpdate(renderTime);
    // Play comes before the pause test because it serves a kill and clears the request bit that
    // the test reads.
    Play(renderTime);
    // A free effect does nothing in either walk until its next spawn resumes it: frozen, it
    // leaves them (a pending kill still has its request to clear).
    if (!IsInUse() && (m_requests & kRequest_Kill) == 0 && (GetFlags() & kTaskFlag_Running) != 0)
        PauseNow();
    return base;
}

void TransientParticleEffect::Play(float renderTime)
{
    if (m_requests & kRequest_Kill)
    {
        KillNow();
        // A kill outranks the other requests: those raised beside it are discarded unserved.
        m_requests = 0;
        return;
    }
    if (m_descriptor == nullptr)
        return;
    // Creation goes first because scheduling and positioning act on the emitters it makes; one
    // call can serve all three.
    if (m_requests & kRequest_Create)
    {
        CreateEmitters(renderTime);
        m_requests &= ~kRequest_Create;
    }
    if (m_requests & kRequest_Schedule)
    {
        // With a base time of 10 and a delay of 0.5 seconds, a slot gets 10.5. Zero marks a slot
        // with nothing to start.
        for (uint32_t i = 0; i < kMaxEmitters; ++i)
            m_startTimes[i] = m_emitters[i] && i < m_descriptor->emitterCount
                                  ? m_startTime + m_descriptor->DelaySeconds(i)
                                  : 0.0f;
        m_requests &= ~kRequest_Schedule;
    }
    // Served before the starts below, so an emitter is already in place when it becomes active.
    if (m_requests & kRequest_Position)
    {
        for (HuxPtr<XEmitterEntity>& emitter : m_emitters)
            if (emitter)
                emitter->SetPosition({m_position[0], m_position[1], m_position[2]});
        m_requests &= ~kRequest_Position;
    }
    uint32_t waiting = 0;
    for (uint32_t i = 0; i < kMaxEmitters; ++i)
    {
        if (!m_emitters[i] || m_startTimes[i] <= 0.0f)
            continue;
        // Counted before the time test, so an emitter started in this call still holds off the
        // kill below, whether or not it reports busy yet.
        ++waiting;
        if (renderTime >= m_startTimes[i])
        {
            m_emitters[i]->SetActive(true, false);
            m_startTimes[i] = 0.0f;
        }
    }
    // Emitters that were made but not scheduled do not count as waiting, so ScheduleStart belongs
    // before the render update that creates them; otherwise the effect may be emptied at once.
    if (waiting > 0 || AnyBusy())
        return;
    KillNow();
}

void TransientParticleEffect::OnDetached()
{
    KillNow();
    TaskObject::OnDetached();
}

int32_t TransientParticleEffect::IsReadyToPause(float)
{
    if (m_descriptor == nullptr)
        return 1;
    // Open requests hold off the pause because only Play, run from the render update, can serve
    // them.
    return m_requests == 0 && !AnyBusy() ? 1 : 0;
}

// The effect stays out of snapshots; the size, save, load and compare methods agree by answering
// zero bytes.
int32_t TransientParticleEffect::IsSnapshotEnabled()
{
    return 0;
}

uint32_t TransientParticleEffect::GetSnapshotSize(uint8_t)
{
    return 0;
}

uint32_t TransientParticleEffect::SaveSnapshot(uint8_t*)
{
    return 0;
}

uint32_t TransientParticleEffect::LoadSnapshot(const uint8_t*)
{
    return 0;
}

uint32_t TransientParticleEffect::CompareSnapshot(const uint8_t*, const uint8_t*, SnapshotCompare*, uint32_t)
{
    return 0;
}

XString TransientParticleEffect::DescribeSnapshot()
{
    const uint8_t flags = GetFlags();
    XString text;
    // The checksum covers the single flag byte, not the emitters or the request bits.
    text.Format(" %08x ", Snapshot::Checksum(&flags, 1));
    return text;
}
