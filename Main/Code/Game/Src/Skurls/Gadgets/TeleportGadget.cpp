/*
 * Runs a gadget that moves its owner to a chosen point, as a chain of phases held in the
 * m_teleport block. UpdateControl drives the chain: it starts the target helper, lets
 * UpdateTargetingPhase wait for a confirmed point that fits, and Depart then fixes the
 * destination. UpdateTimedPhase steps through the delays, parking the creature away from play
 * before placing it at the target, and the falling phase completes the gadget on ground contact.
 * Sounds are marked as pending there and played later by Update in the real world. Stop is the
 * shared way out for cancelling, unequipping and a turn that ends early.
 */
#include "Skurls/Gadgets/TeleportGadget.h"

#include <cstring>

#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Creature/ControlState.h"
#include "Skurls/Gadgets/GadgetWatcher.h"
#include "Skurls/Gui/UISettings.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Render/PostProcessor.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_TeleportGadget = {0x3C509BE2, 0x792B, 0x3366, {0x1B, 0xA0, 0xCF, 0xE4, 0xC0, 0xEE, 0x27, 0xCB}};

HUX_GAME_CLASS_RECORD(TeleportGadget, XEntityClass, BaseGadget)

namespace
{
// Control bits: the report's ground, placement-test, sinking, let-go and rope bits; the
// requests of a hold, a placement and its parts, the interest and the placement test; the
// gravity flag.
constexpr uint32_t kStatus_OnGround = 0;
// Status, request and gadget flag bits are numbered separately: 9 is the sinking report as a
// status and the ground test as a request.
constexpr uint32_t kStatus_TargetFits = 10;
constexpr uint32_t kStatus_Sinking = 9;
constexpr uint32_t kStatus_LetGo = 13;
constexpr uint32_t kStatus_OnRope = 14;
constexpr uint32_t kRequest_Velocity = 7;
constexpr uint32_t kRequest_Move = 8;
constexpr uint32_t kRequest_GroundTest = 9;
constexpr uint32_t kRequest_Place = 10;
constexpr uint32_t kRequest_Interest = 23;
constexpr uint32_t kRequest_PlacementTest = 24;
constexpr uint32_t kRequest_GroundProbe = 28;
constexpr uint32_t kFlag_Gravity = 7;
constexpr int32_t kInterest_Departing = 12;
constexpr int32_t kInterest_Away = 2;
constexpr int32_t kInterest_Arrived = 10;
constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr int32_t kEffectPass = 4;

void SetActivityArrowsEnabled(bool on)
{
    if (SkurlHUDMan* hud = SkurlHUDMan::GetInstance())
        hud->SetActivityArrowsEnabled(on);
}
} // namespace

IXUnknown* TeleportGadget::Create()
{
    return static_cast<IXSerializable*>(new TeleportGadget);
}

TeleportGadget::TeleportGadget(HuxClass* record) : BaseGadget(record != nullptr ? record : GetStaticClass())
{
    std::memset(&m_teleport, 0, sizeof(m_teleport));
}

// The delays lie outside this block; they are read from the definition instead.
HUX_SNAPSHOT_BLOCK_DEFINE(TeleportGadget, BaseGadget, &m_teleport)

void TeleportGadget::Initialise()
{
    BaseGadget::Initialise();
    std::memset(&m_teleport, 0, sizeof(m_teleport));
    m_delays = Delays{};
}

void TeleportGadget::Equip(ControlState* control)
{
    BaseGadget::Equip(control);
    m_teleport.phase = kPhase_Start;
    ReadDelays();
}

void TeleportGadget::ReadDefinitionKeys()
{
    BaseGadget::ReadDefinitionKeys();
    ReadDelays();
}

void TeleportGadget::PostSnapshotLoad()
{
    BaseGadget::PostSnapshotLoad();
    // A phase from a damaged or hostile block past the last would take the timed branch for
    // ever: the creature held weightless, never placed, until the turn ran out.
    if (m_teleport.phase > kPhase_Done)
    {
        GameLog("TeleportGadget: a loaded phase of %u reads as done", m_teleport.phase);
        m_teleport.phase = kPhase_Done;
    }
}

void TeleportGadget::ReadDelays()
{
    // Each key is stored only when it reads: a definition without one keeps the value it had.
    const struct
    {
        const char* key;
        float* into;
    } keys[] = {
        {"PreTeleportOutDelay", &m_delays.preOut}, {"TeleportOutDelay", &m_delays.out},
        {"PreTeleportInDelay", &m_delays.preIn},   {"TeleportInDelay", &m_delays.in},
        {"FireAnimDelay", &m_delays.fireAnim},     {"SuspendedSkurlDuration", &m_delays.suspended},
    };
    for (const auto& k : keys)
    {
        float value = *k.into;
        if (SUCCEEDED(ReadFloat(k.key, &value)))
            *k.into = value;
    }
}

void TeleportGadget::Cancel()
{
    BaseGadget::Cancel();
    Stop();
}

void TeleportGadget::Unequip(ControlState* control)
{
    BaseGadget::Unequip(control);
    Stop();
    if (UISettings* settings = UISettings::GetInstance())
        settings->ClearTarget();
}

// A finished teleport is left alone, because Stop would clear the turn's used-weapon mark.
void TeleportGadget::OnTurnEndSignalled()
{
    if (m_teleport.phase != kPhase_Done)
        Stop();
}

void TeleportGadget::Stop()
{
    if (TargetHelper* target = GetTargetHelper())
        target->EndTargeting();
    ResetOwnerPose();
    // Only the real world touches the turn statistics, so a simulated teleport cannot clear the
    // mark of the turn being played.
    if (IsRealWorld())
        if (BaseTurnStats* turn = BaseTurnStats::GetInstance(); turn != nullptr && turn->HasUsedWeapon())
            turn->SetUsedWeapon(false);
    EndActivity();
    // Done also makes AdvancePhase do nothing, so the chain stays ended until Equip sets the start
    // phase again.
    m_teleport.phase = kPhase_Done;
}

// Several endings can reach this for the same teleport, so it does nothing once the activity is
// gone.
void TeleportGadget::EndActivity()
{
    if (HasActivity())
        ReleaseActivity();
}

float TeleportGadget::Update(float gameTime)
{
    const float next = BaseGadget::Update(gameTime);
    // A simulated world plays no sounds, and its pending marks stay set.
    if (!IsRealWorld())
        return next;
    XString sound;
    if (m_teleport.rejectSoundPending != 0)
    {
        SoundMan::PlaySound(kRejectSound);
        m_teleport.rejectSoundPending = 0;
    }
    if (m_teleport.inSoundPending != 0)
    {
        ReadText("TeleportInSound", &sound);
        SoundMan::PlaySoundAt(sound, {m_teleport.target[0], m_teleport.target[1]});
        m_teleport.inSoundPending = 0;
    }
    if (m_teleport.outSoundPending != 0)
    {
        ReadText("TeleportOutSound", &sound);
        SoundMan::PlaySoundAt(sound, {m_teleport.outPosition[0], m_teleport.outPosition[1]});
        m_teleport.outSoundPending = 0;
    }
    return next;
}

// The creature's own placement answer comes first. The bounds matter only in a cavern; they are
// ordered left, top, right, bottom with y growing upwards, and a point exactly on an edge is
// accepted.
bool TeleportGadget::IsValidTarget(const XVector2f& position)
{
    if (m_teleport.targetFits == 0)
        return false;
    LandscapeMan* landscape = LandscapeMan::GetInstance();
    if (landscape == nullptr || !landscape->IsCavern())
        return true;
    float b[4] = {};
    landscape->GetWorldBounds(b);
    return position.x >= b[0] && position.x <= b[2] && position.y <= b[1] && position.y >= b[3];
}

// Moves one phase on and sets when the new phase ends. The delay is chosen by the phase being
// left: leaving the out phase at time 20.0 with a pre-in delay of 0.5 makes the away phase last
// until 20.5. The table order must therefore follow the phase order.
void TeleportGadget::AdvancePhase(float now)
{
    const float delays[] = {0.0f,          m_delays.preOut, m_delays.fireAnim, m_delays.out,
                            m_delays.preIn, m_delays.in,     m_delays.suspended};
    const uint32_t phase = m_teleport.phase;
    if (phase >= kPhase_Done)
        return;
    m_teleport.phase = phase + 1;
    // The table has seven entries; later phases have no timer and get an end time of 0.
    m_teleport.phaseEnd = phase < 7 ? now + delays[phase] : 0.0f;
    if (phase == kPhase_Start)
        m_teleport.phaseEnd = 0.0f;
}

void TeleportGadget::BlockWalking(ControlState& control)
{
    for (uint32_t bit = 1; bit <= 3; ++bit)
        control.SetMode(bit, false);
}

// Takes creature coordinates, where y has the opposite sign to world y, so callers negate a world
// height first. The ground test request is dropped as the placement is requested.
void TeleportGadget::PlaceOwner(ControlState& control, float x, float y)
{
    control.targetPosition[0] = x;
    control.targetPosition[1] = y;
    control.SetRequest(kRequest_Move, true);
    control.SetRequest(kRequest_GroundTest, false);
    control.SetRequest(kRequest_Place, true);
}

void TeleportGadget::UpdateControl(ControlState& control)
{
    BaseGadget::UpdateControl(control);
    TargetHelper* target = GetTargetHelper();
    // A sinking creature ends the teleport in whatever phase it is. The switch below then sees the
    // done phase and resets the pose in the same update.
    if (control.TestStatus(kStatus_Sinking))
    {
        EndActivity();
        m_teleport.phase = kPhase_Done;
    }
    if (target != nullptr)
        target->UpdateCursorPosition();
    // The creature reports standing only when asked: the confirm and the landing both need it.
    if (m_teleport.phase == kPhase_Targeting || m_teleport.phase == kPhase_Falling)
        control.SetRequest(kRequest_GroundProbe, true);
    switch (m_teleport.phase)
    {
    case kPhase_Start:
        UpdateAimPose();
        // Without a bound definition the phase stays at the start and this is tried again on the
        // next update, with walking still blocked.
        if (target != nullptr && target->HasDefinition())
        {
            target->StartTargeting(&m_callback, IsChainedChild(), false, -1);
            AdvancePhase(control.time);
        }
        BlockWalking(control);
        break;
    case kPhase_Targeting: UpdateTargetingPhase(control); break;
    case kPhase_Falling:
        if (control.TestStatus(kStatus_OnGround))
        {
            AdvancePhase(control.time);
            EndActivity();
            OnCompletion();
        }
        break;
    case kPhase_Done: ResetOwnerPose(); break;
    // Everything from the wind-up to the suspended phase runs on the timer.
    default: UpdateTimedPhase(control); break;
    }
}

void TeleportGadget::UpdateTargetingPhase(ControlState& control)
{
    TargetHelper* target = GetTargetHelper();
    if (target == nullptr)
        return;
    // Checked before the helper is stepped, so a cancel already recorded puts the gadget away
    // instead of only stopping it.
    if (target->WasCancelledByInput())
        return Unequip(&control);
    // The creature answers the placement test in its next frame.
    m_teleport.targetFits = control.TestStatus(kStatus_TargetFits) ? 1 : 0;
    const XVector2f cursor = target->GetTargetPosition();
    control.probePosition[0] = cursor.x;
    // World y is negated for the creature: a cursor at height 120 is probed at -120.
    control.probePosition[1] = -cursor.y;
    control.SetRequest(kRequest_PlacementTest, true);
    BlockWalking(control);
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    if ((turn != nullptr && turn->IsTurnEndSignalled()) || IsDamagePending())
        return Stop();

    UpdateAimPose();
    // A chained child may fire in mid-air; otherwise the creature must report standing.
    const bool mayFire = CanDeploy(control) && (IsChainedChild() || control.TestStatus(kStatus_OnGround));
    // A save taken while targeting is loaded into a helper that has never seen this gadget.
    target->SetCallback(&m_callback);
    if (target->UpdateTargeting())
    {
        if (mayFire && m_teleport.targetFits != 0)
        {
            if (control.TestStatus(kStatus_OnRope))
            {
                // On a rope, confirming first asks the creature to let go. The phase stays at
                // targeting and the choice is not restarted, so the departure is left to a later
                // update.
                control.SetStatus(kStatus_LetGo, true);
                return;
            }
            if (target->WasCancelledByInput())
                return Stop();
            Depart(control);
        }
        else
        {
            // The helper has ended its choice although the gadget cannot fire, so it must be
            // reopened or the player could not pick again.
            target->RestartTargeting();
            m_teleport.rejectSoundPending = 1;
        }
    }
    else if (target->IsConfirmRejected())
        m_teleport.rejectSoundPending = 1;
    target->UpdateCursorPosition();
    BlockWalking(control);
    // Stored after the confirm step, so Depart copies the point the previous update ended on, and
    // this write does not move a departure already begun.
    const XVector2f chosen = target->GetTargetPosition();
    m_teleport.chosenTarget[0] = chosen.x;
    m_teleport.chosenTarget[1] = chosen.y;
}

void TeleportGadget::Depart(ControlState& control)
{
    if (GadgetWatcher* watcher = GetWatcher())
        watcher->OnDeployed();
    RecordDeployment();
    RecordWeaponFired();
    AdvancePhase(control.time);
    if (!HasActivity())
        AddActivity();
    SetActivityInterest(kInterest_Departing);
    SetActivityActive(true);
    // The gadget's target position stays at the departure point until the creature is parked;
    // UpdateTimedPhase then moves it to the destination.
    SetTargetPosition(GetOwnerWorldPosition());
    m_teleport.target[0] = m_teleport.chosenTarget[0];
    m_teleport.target[1] = m_teleport.chosenTarget[1];
}

// The post-processing effect plays even when the definition names no particle effect.
void TeleportGadget::SpawnEffect(const char* key, const XVector2f& at)
{
    if (!IsRealWorld())
        return;
    XString name;
    if (SUCCEEDED(ReadText(key, &name)))
        EffectsMan::SpawnTransientEffect(name, kEffectPass, at, kWhite);
    if (PostProcessor* post = PostProcessor::GetInstance())
        post->PlayExplosionEffects(GetPostProcessSection());
}

void TeleportGadget::UpdateTimedPhase(ControlState& control)
{
    if (TargetHelper* target = GetTargetHelper())
        target->UpdateCursorPosition();
    BlockWalking(control);
    // Kept from before AdvancePhase, so the switch below acts on the phase that has just ended
    // while m_teleport.phase already names the next.
    const uint32_t phase = m_teleport.phase;
    if (phase >= kPhase_Away)
        control.SetGadgetFlag(kFlag_Gravity, false);
    // Repeated on each update, so the creature hangs still while parked and after arrival until
    // the suspended phase ends.
    if (phase >= kPhase_Away && phase <= kPhase_Suspended)
    {
        control.SetRequest(kRequest_Velocity, true);
        control.newVelocity[0] = control.newVelocity[1] = 0.0f;
    }
    if (control.time < m_teleport.phaseEnd)
        return;
    const XVector2f at{m_teleport.target[0], m_teleport.target[1]};
    AdvancePhase(control.time);
    switch (phase)
    {
    case kPhase_WindUp: RequestVehiclePose(); break;
    case kPhase_FireAnim:
    {
        // Read before the creature is parked, since Update plays the departure sound later and
        // needs the old place.
        const XVector2f from = GetOwnerWorldPosition();
        m_teleport.outSoundPending = 1;
        m_teleport.outPosition[0] = from.x;
        m_teleport.outPosition[1] = from.y;
        SpawnEffect("TeleportOutPFX", from);
        break;
    }
    case kPhase_Out:
        control.activityInterest = kInterest_Away;
        control.SetRequest(kRequest_Interest, true);
        SetActivityArrowsEnabled(false);
        PlaceOwner(control, kParkedX, kParkedY);
        // The gravity test above saw the out phase and left gravity alone, so it is switched off
        // here in the same update as the parking.
        control.SetGadgetFlag(kFlag_Gravity, false);
        SetTargetPosition(at);
        break;
    case kPhase_Away:
        if (TargetHelper* target = GetTargetHelper())
            target->EndTargeting();
        // The arrival effect starts while the creature is still parked; it appears there once the
        // in phase has run out.
        SpawnEffect("TeleportInPFX", at);
        m_teleport.inSoundPending = 1;
        break;
    case kPhase_In:
        PlaceOwner(control, at.x, -at.y);
        control.activityInterest = kInterest_Arrived;
        control.SetRequest(kRequest_Interest, true);
        // Below the water level the gadget completes at once, because the falling phase completes
        // only on a ground report. A target exactly at the level takes the normal way.
        if (at.y < BaseTurnStats::GetWaterLevel(false))
        {
            SetActivityArrowsEnabled(true);
            EndActivity();
            OnCompletion();
        }
        break;
    case kPhase_Suspended:
        SetActivityArrowsEnabled(true);
        // Must follow the switch-off at the top of this method, which also ran in this update; the
        // creature now drops and the falling phase waits for the ground.
        control.SetGadgetFlag(kFlag_Gravity, true);
        break;
    default: break;
    }
}
