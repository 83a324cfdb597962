/*
 * Runs an aimed launcher as a sequence of states: Ready, Triggered, Six for the power-up, Firing,
 * Activated, then a reset delay back to Ready or a shutdown to Idle. OnTriggered passes an
 * accepted fire input to StartUse, OnState6 builds the power, and OnFiring spaces the bullets
 * until EndBurst. Progress lives in m_launch, which is saved in snapshots; the definition's values
 * live in m_settingsLaunch. Several paths can end a use, so they meet in CompleteUse, which acts
 * once until StartUse opens the next use. Equip has to come before firing, because it picks the
 * input to watch.
 */
#include "Skurls/Gadgets/Launchers/ProjectileGadget.h"

#include <cstring>

#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Creature/ControlState.h"
#include "Skurls/Creature/Poser/SkurlPoser.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Gadgets/FuseTimeHelper.h"
#include "Skurls/Payload/PayloadKinds.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_ProjectileGadget = {0x6FBC57BB, 0xE1BB, 0x07F9, {0xDA, 0x11, 0x4D, 0x20, 0x99, 0x4C, 0x7E, 0xF3}};

HUX_GAME_CLASS_RECORD(ProjectileGadget, XEntityClass, AngledGadget)

HUX_SNAPSHOT_BLOCK_DEFINE(ProjectileGadget, AngledGadget, &m_launch)

namespace
{
// The fire input's level bits (held by a press of either sense), its press edges and its valid bit.
constexpr uint8_t kFireDown = 0x05;
constexpr uint8_t kFirePressEdges = 0xA0;
// Modes: the owner may move (1 to 3), it fires (15); gadget flag 14: a full charge.
constexpr uint32_t kMode_Firing = 15;
constexpr uint32_t kGadgetFlag_FullPower = 14;
constexpr uint32_t kRequest_Power = 16;
constexpr uint32_t kRequest_Interest = 23;
constexpr uint32_t kRequest_FuseAnim = 25;
constexpr uint32_t kRequest_FuseAnimTime = 26;
constexpr uint32_t kStatus_Walking = 7;
constexpr int32_t kPose_Hold = 1;
constexpr int32_t kPose_PreFire = 4;

void SetMoveModes(ControlState& control, bool on)
{
    for (uint32_t bit = 1; bit <= 3; ++bit)
        control.SetMode(bit, on);
}

// Called while powering up and again once the launch delay is over, so the firing mode and the
// camera's interest are asked for anew on each of those frames.
void RequestFiringInterest(ControlState& control)
{
    control.SetMode(kMode_Firing, true);
    control.SetRequest(kRequest_Interest, true);
    control.activityInterest = ProjectileGadget::kInterest_Firing;
}
} // namespace

IXUnknown* ProjectileGadget::Create()
{
    return static_cast<IXSerializable*>(new ProjectileGadget);
}

ProjectileGadget::ProjectileGadget(HuxClass* record) : AngledGadget(record != nullptr ? record : GetStaticClass())
{
    std::memset(static_cast<void*>(&m_launch), 0, sizeof(m_launch));
    m_launch.shellEffectId = -1;
}

ProjectileGadget::~ProjectileGadget() = default;

// ---- task slots ----

void ProjectileGadget::Initialise()
{
    AngledGadget::Initialise();
    m_launch.shellEffectId = -1;
    // The sound is made only in the real world and only once, so a repeated Initialise keeps the
    // first one. Elsewhere the pointer stays null, which is why StartUse tests it.
    if (IsRealWorld() && !m_pPowerUpSound)
        m_pPowerUpSound.Attach(BaseSound::Create(kPowerUpSound, this));
}

int32_t ProjectileGadget::GetRunState()
{
    // The task rule, not the entities' constant answer: a deferred pause must be able to hold it.
    return TaskObject::GetRunState();
}

float ProjectileGadget::RenderUpdate(float renderTime)
{
    // The markers are kept for the debug pass; no drawing of points stands on it yet.
    return AngledGadget::RenderUpdate(renderTime);
}

void ProjectileGadget::PostSnapshotLoad()
{
    AngledGadget::PostSnapshotLoad();
    // The bar is not part of the saved block, so one left on screen could disagree with the
    // restored power. OnState6 updates it again if the gadget is still powering up.
    if (IsRealWorld())
        HidePowerBar();
}

// ---- set-up, equip and unequip ----

void ProjectileGadget::SetUp(uint32_t equipIndex, const HuxScript::Datum* definition)
{
    AngledGadget::SetUp(equipIndex, definition);
    ReadLaunchKeys();
    m_launch.rejectPlayed = 0;
    m_launch.lastPayload = 0;
}

void ProjectileGadget::ReadDefinitionKeys()
{
    AngledGadget::ReadDefinitionKeys();
    ReadLaunchKeys();
}

void ProjectileGadget::ReadLaunchKeys()
{
    LaunchSettings& s = m_settingsLaunch;
    ReadFloat("PowerUpTime", &s.powerUpTime);
    ReadFloat("LaunchDelay", &s.launchDelay);
    // The count is bounded only when the key was read; a missing key keeps the earlier value.
    if (SUCCEEDED(ReadUnsigned("NumBulletsPerShot", &s.bulletsPerShot)))
        s.bulletsPerShot = BoundVolley(s.bulletsPerShot, "NumBulletsPerShot");
    ReadFloat("DelayBetweenBullets", &s.bulletDelay);
    ReadFloat("DelayBetweenBulletsAlt", &s.bulletDelayAlt);
    // A negative distance means no limit and is stored as -1. Squaring it directly would turn -1
    // into 1 and switch the distance test in OnFiring on. A limit of 3 is stored as 9.
    if (SUCCEEDED(ReadFloat("MaxDistBetweenBullets", &s.maxDistBetweenBullets)))
        s.maxDistSquared = s.maxDistBetweenBullets >= 0.0f ? s.maxDistBetweenBullets * s.maxDistBetweenBullets : -1.0f;
    ReadVector("DropRadialOffset", &s.dropRadialOffset);
    ReadVector("DropOriginOffset", &s.dropOriginOffset);
    ReadBool("AllowMoveBetweenShots", &s.allowMoveBetweenShots);
    ReadFloat("ChainedDropOffset", &s.chainedDropOffset);
    ReadFloat("ChainedInheritingVelocityX", &s.chainedInheritX);
    ReadFloat("ChainedInheritingVelocityY", &s.chainedInheritY);
    ReadFloat("MinShotPower", &s.minShotPower);
    ReadFloat("MaxShotPower", &s.maxShotPower);
    ReadFloat("AimAngleRandomVariation", &s.aimRandomVariation);
    ReadFloat("RecoilAngleMin", &s.recoilMin);
    ReadFloat("RecoilAngleMax", &s.recoilMax);
    ReadText("ShellEffect", &s.shellEffect);
    ReadBool("WaitForPayloadToExpire", &s.waitForPayloadToExpire);
    ReadBool("CheckDeploymentPosAndLimit", &s.checkDeploymentPosAndLimit);
    XString name;
    if (SUCCEEDED(ReadText("FirstPayloadOverride", &name)))
    {
        // An empty name or one that names no kind is no override.
        const uint32_t kind = name.IsEmpty() ? kPayload_None : FindPayloadKind(name);
        s.firstPayloadOverride = IsRealPayloadKind(kind) ? kind : kPayload_None;
    }
    ReadBool("SetDeployedInterest", &s.setDeployedInterest);
    if (s.setDeployedInterest && SUCCEEDED(ReadText("DeployedInterest", &name)))
        s.deployedInterest = CameraInterestFromName(name);
    // The flag is a byte in the saved block, so it passes through a bool that starts from the
    // current value; a missing key therefore leaves it unchanged.
    bool setsFuseAnim = m_launch.setsFuseAnim != 0;
    ReadBool("SetsFuseAnim", &setsFuseAnim);
    m_launch.setsFuseAnim = setsFuseAnim ? 1 : 0;
    ReadText("FuseAnimName", &s.fuseAnimName);
}

// Resets what belongs to one equip and leaves the definition's settings alone. The fire input
// depends on whether the gadget runs chained, so it is chosen here, and IsFireDown and the input
// clearing in OnState6 rely on it.
void ProjectileGadget::Equip(ControlState* control)
{
    AngledGadget::Equip(control);
    m_launch.powerStep = 0.0f;
    m_launch.bulletsFired = 0;
    m_launch.nextBulletTime = 0.0f;
    m_launch.power = 0.0f;
    m_launch.powering = 0;
    if (IsRealWorld())
        HidePowerBar();
    if (AimAngleHelper* aim = GetAimHelper())
    {
        aim->SetDropRadialOffset(m_settingsLaunch.dropRadialOffset);
        aim->SetDropOriginOffset(m_settingsLaunch.dropOriginOffset);
    }
    m_launch.fireInput = IsChainedChild() ? kInput_AltFire : kInput_Fire;
    m_launch.fuseAnimLead = kFuseAnimLead;
    m_launch.fuseAnimRequested = 0;
}

void ProjectileGadget::Unequip(ControlState* control)
{
    if (IsRealWorld())
        HidePowerBar();
    if (!IsChainedChild())
        ResetOwnerPose();
    if (IsRealWorld())
        StopShellEffect();
    // A use cut off mid-volley completes here, once, whatever the angled gadget would do.
    if (GetAngleState() == kState_Firing)
    {
        CompleteUse();
        SetState(control, kState_Idle);
    }
    // Set even when no use was running, so a CompleteUse reached during or after the base unequip
    // does nothing until StartUse clears the flag.
    m_launch.useCompleted = 1;
    AngledGadget::Unequip(control);
    m_launch.rejectPlayed = 0;
    m_launch.lastPayload = 0;
}

uint32_t ProjectileGadget::GetShotsRemaining()
{
    // The subtraction is signed so that a fired count above the burst size gives a negative
    // number, which becomes 0, and not a huge unsigned one. With 3 per shot and 1 fired the answer
    // is 2.
    const int32_t left = int32_t(m_settingsLaunch.bulletsPerShot) - m_launch.bulletsFired;
    return left > 0 ? uint32_t(left) : 0u;
}

void ProjectileGadget::CompleteUse()
{
    if (m_launch.useCompleted != 0)
        return;
    // The flag goes up before OnCompletion runs, so a call that finds its way back here from there
    // returns at once.
    m_launch.useCompleted = 1;
    OnCompletion();
}

// ---- per-frame control ----

void ProjectileGadget::UpdateControl(ControlState& control)
{
    AngledGadget::UpdateControl(control);
    if (IsRealWorld())
        UpdateMarkers(control);
    if (AimAngleHelper* aim = GetAimHelper())
        aim->SetAngleOffset(-control.spinAngle * 360.0f);
    RequestFuseAnim(control);
}

void ProjectileGadget::RequestFuseAnim(ControlState& control)
{
    if (m_launch.setsFuseAnim == 0 || m_settingsLaunch.fuseAnimName.IsEmpty())
        return;
    control.SetRequest(kRequest_FuseAnim, true);
    // The buffer is cleared first because strncpy adds no terminator when the name has 15
    // characters or more; what follows the copied part must already be zero.
    std::memset(control.poserRequest, 0, sizeof(control.poserRequest));
    std::strncpy(reinterpret_cast<char*>(control.poserRequest), m_settingsLaunch.fuseAnimName, kFuseAnimNameLength);
    m_launch.fuseAnimRequested = 1;
    const FuseTimeHelper* fuse = GetFuseHelper();
    control.SetRequest(kRequest_FuseAnimTime, true);
    // Runs the animation slightly ahead of the fuse: a fuse value of 3 with the lead of 0.05 asks
    // for 2.95. With no fuse helper the value is -0.05.
    control.poserValue = (fuse != nullptr ? fuse->GetValue() : 0.0f) - m_launch.fuseAnimLead;
}

// ---- the sequence ----

void ProjectileGadget::AdvanceState(ControlState* control)
{
    // One call takes one step and the handlers decide when to call. The only branch is after
    // Activated, where the deployments left choose between another round and the shutdown. A state
    // not listed, such as Idle, stays put.
    switch (GetAngleState())
    {
    case kState_Ready:
        SetState(control, kState_Triggered);
        break;
    case kState_Triggered:
        SetState(control, kState_Six);
        break;
    case kState_Six:
        SetState(control, kState_Firing);
        break;
    case kState_Firing:
        SetState(control, kState_Activated);
        break;
    case kState_Activated:
        SetState(control, HasDeploymentsLeft() ? kState_ResetDelay : kState_Shutdown);
        break;
    case kState_ResetDelay:
        SetState(control, kState_Ready);
        break;
    case kState_Shutdown:
        SetState(control, kState_Idle);
        if (IsRealWorld())
            StopShellEffect();
        break;
    default:
        break;
    }
}

void ProjectileGadget::OnReady(ControlState& control)
{
    AngledGadget::OnReady(control);
    AdvanceState(&control);
    if (AimAngleHelper* aim = GetAimHelper())
        aim->StartAnimationTransition();
}

bool ProjectileGadget::IsFireDown() const
{
    const InputRecord& input = GetInput();
    // An index outside the action table falls back to input 0, which keeps both the shift and the
    // array read in range.
    const uint32_t which = m_launch.fireInput < kInputActions ? m_launch.fireInput : 0u;
    return (input.enableMask >> which & 1u) != 0 && (input.states[which] & kFireDown) != 0;
}

// Power is zeroed on each call, so a charge starts from nothing when state Six begins. A held
// input is checked again on each frame, so a launch refused at first can still start without a new
// press once CheckLaunch passes.
void ProjectileGadget::OnTriggered(ControlState& control)
{
    AngledGadget::OnTriggered(control);
    m_launch.power = 0.0f;
    m_launch.powering = 0;
    if (CanDeploy(control))
    {
        if (FuseTimeHelper* fuse = GetFuseHelper())
            fuse->Cycle();
        // Releasing fire rearms the reject sound. Held through ten refused frames, it sounds on
        // the first and stays silent for the other nine, because the flag is set after the first
        // refusal.
        if (!IsFireDown())
            m_launch.rejectPlayed = 0;
        else if (CheckLaunch(control))
        {
            StartUse(control);
            return;
        }
        else if (m_launch.rejectPlayed == 0)
        {
            if (IsRealWorld())
                SoundMan::PlaySound(kRejectSound);
            m_launch.rejectPlayed = 1;
        }
    }
    const SkurlPoser* poser = GetOwnerPoser();
    if (control.TestStatus(kStatus_Walking) || (poser != nullptr && !poser->IsHoldingPhase()))
        if (AimAngleHelper* aim = GetAimHelper())
            aim->StartAnimationTransition();
}

// Placement is tested with the description of the next bullet. The count test applies only at the
// start of a burst of two or more, so that the burst is not begun with too few payloads available.
bool ProjectileGadget::CheckLaunch(const ControlState& control)
{
    if (!m_settingsLaunch.checkDeploymentPosAndLimit)
        return true;
    PayloadMan* payloads = PayloadMan::Get();
    if (payloads == nullptr)
        return true;
    const uint32_t kind = GetPayloadKind();
    PayloadSpawnDesc first = BuildSpawnDesc(control, kind);
    if (!payloads->CheckPlacement(&first))
        return false;
    const uint32_t count = m_settingsLaunch.bulletsPerShot;
    if (m_launch.bulletsFired != 0 || count < 2)
        return true;
    const uint32_t other = m_settingsLaunch.firstPayloadOverride;
    // With no override, or one equal to the normal kind, the whole burst draws on one supply.
    // Otherwise a burst of 3 needs 1 of the override kind and 2 of the normal kind.
    if (!IsRealPayloadKind(other) || other == kind)
        return payloads->GetAvailableCount(kind) >= count;
    return payloads->GetAvailableCount(other) >= 1 && payloads->GetAvailableCount(kind) >= count - 1;
}

void ProjectileGadget::StartUse(ControlState& control)
{
    SetMoveModes(control, false);
    if (m_pPowerUpSound)
        m_pPowerUpSound->Play(0);
    RequestPoseState(kPose_PreFire);
    AdvanceState(&control);
    RecordDeployment();
    // The new use may complete again.
    m_launch.useCompleted = 0;
    if (IsChainedChild())
        RecordWeaponFired();
}

void ProjectileGadget::OnState6(ControlState& control)
{
    AngledGadget::OnState6(control);
    // While the owner is sinking neither the power nor the state moves on, even if fire is let go.
    if (control.TestStatus(kStatus_OwnerSinking))
        return;
    const float powerUpTime = m_settingsLaunch.powerUpTime;
    const bool down = IsFireDown();
    if (down)
    {
        const SkurlPoser* poser = GetOwnerPoser();
        // Asking for the hold again would restart it.
        if (poser == nullptr || poser->GetGadgetPhase() != kPose_Hold)
            RequestPoseState(kPose_Hold);
        RequestFiringInterest(control);
        // The step assumes 60 calls a second: a power-up time of 2 gives 1/120 a call, so full
        // power takes about 120 calls. A time of zero or less gives a step of 1, and the first
        // held call is already full.
        m_launch.powerStep = powerUpTime > 0.0f ? (1.0f / 60.0f) / powerUpTime : 1.0f;
        m_launch.power += m_launch.powerStep;
        m_launch.powering = 1;
    }
    // Letting go and reaching full power end the charge alike. Power is cut back to exactly 1,
    // since the last step can overshoot, and the deadline set here is the one OnFiring waits for.
    if (!down || m_launch.power >= 1.0f)
    {
        if (m_launch.power >= 1.0f)
        {
            control.SetGadgetFlag(kGadgetFlag_FullPower, true);
            m_launch.power = 1.0f;
        }
        SetStateDeadline(control.time + m_settingsLaunch.launchDelay);
        AdvanceState(&control);
        RecordWeaponFired();
        RequestVehiclePose();
    }
    if (IsRealWorld() && powerUpTime > 0.0f)
        UpdatePowerBar(control);
    control.SetRequest(kRequest_Power, true);
    control.poseValue = powerUpTime > 0.0f ? m_launch.power : 0.0f;
    if (GetSettings().allowCancellingFire)
    {
        // Only a new press counts in the launch state.
        const uint32_t which = m_launch.fireInput < kInputActions ? m_launch.fireInput : 0u;
        m_block.input.values[which] = 0.0f;
        m_block.input.states[which] = 0;
        // The valid bit is set together with the zeroed state, so the input reads as valid and up,
        // not as missing.
        m_block.input.enableMask = uint8_t(m_block.input.enableMask | 1u << which);
    }
}

void ProjectileGadget::OnFiring(ControlState& control)
{
    AngledGadget::OnFiring(control);
    // A computer player's rehearsal makes no payload: its use is over at once.
    if (!IsRealWorld())
        CompleteUse();
    if (IsRealWorld())
    {
        HidePowerBar();
        UpdateAimPose();
    }
    if (GetSettings().allowCancellingFire)
    {
        const InputRecord& input = GetInput();
        const uint32_t which = m_launch.fireInput < kInputActions ? m_launch.fireInput : 0u;
        // This stands before the deadline test, so a new press can call off the launch during the
        // delay as well as between bullets.
        if ((input.enableMask >> which & 1u) != 0 && (input.states[which] & kFirePressEdges) != 0)
        {
            SetState(&control, kState_Activated);
            CompleteUse();
            return;
        }
    }
    if (control.time < GetStateDeadline())
        return;
    RequestFiringInterest(control);
    // A chained gadget leaves the owner's move modes as they are.
    if (!IsChainedChild())
        SetMoveModes(control, m_settingsLaunch.allowMoveBetweenShots);
    // A bullet is due by time, or early once the last payload has gone far enough from its launch
    // point. With a limit of 3, an offset of (2, 2) gives 8 and waits, while (3, 0) gives 9 and
    // fires.
    bool due = control.time >= m_launch.nextBulletTime;
    if (!due && m_settingsLaunch.maxDistSquared >= 0.0f && m_launch.lastPayload != 0)
    {
        XVector2f at{0.0f, 0.0f};
        PayloadMan* payloads = PayloadMan::Get();
        if (payloads != nullptr && payloads->GetPayloadWorldPosition(m_launch.lastPayload, &at))
        {
            const float dx = at.x - m_launch.lastLaunchPosition[0];
            const float dy = at.y - m_launch.lastLaunchPosition[1];
            due = dx * dx + dy * dy >= m_settingsLaunch.maxDistSquared;
        }
    }
    if (!due)
        return;
    OnResetDelayOver();
    // After the last bullet the count equals the burst size, so the next due call falls through to
    // EndBurst: the burst closes one delay after its last bullet. Pending damage, or a bullet that
    // leaves lastPayload at 0, closes it at once.
    if (m_launch.bulletsFired < int32_t(m_settingsLaunch.bulletsPerShot) && !IsDamagePending())
    {
        FireBullet(control);
        if (m_launch.lastPayload != 0)
        {
            m_launch.bulletsFired += 1;
            // The count has already gone up, so the alternative delay follows bullets 1, 3, 5 and
            // so on. With delays of 0.1 and 0.3 the bullets leave at about 0, 0.3, 0.4 and 0.7.
            const bool alt = m_settingsLaunch.bulletDelayAlt != 0.0f && (m_launch.bulletsFired & 1) != 0;
            m_launch.nextBulletTime =
                control.time + (alt ? m_settingsLaunch.bulletDelayAlt : m_settingsLaunch.bulletDelay);
            return;
        }
    }
    EndBurst(control);
}

void ProjectileGadget::EndBurst(ControlState& control)
{
    OnShot(control);
    m_launch.bulletsFired = 0;
    m_launch.nextBulletTime = 0.0f;
    // A use that waits for its payload is left open here and completed by OnActivated once the
    // payload no longer holds the gadget. If no payload was made there is nothing to wait for.
    if (!(m_settingsLaunch.waitForPayloadToExpire && m_launch.lastPayload != 0))
        CompleteUse();
}

void ProjectileGadget::OnActivated(ControlState& control)
{
    if (m_settingsLaunch.setDeployedInterest && m_settingsLaunch.deployedInterest <= kInterest_Max)
    {
        control.SetRequest(kRequest_Interest, true);
        control.activityInterest = m_settingsLaunch.deployedInterest;
    }
    // With waiting on, this branch returns without advancing, whether the payload still holds the
    // gadget or not; movement comes back as soon as it lets go. With waiting off, the state is
    // left on the first call.
    if (m_settingsLaunch.waitForPayloadToExpire)
    {
        PayloadMan* payloads = PayloadMan::Get();
        if (payloads != nullptr && payloads->PayloadHoldsGadget(m_launch.lastPayload))
        {
            // The base step allows movement afresh each frame: the owner stays put while held.
            SetMoveModes(control, false);
            return;
        }
        SetMoveModes(control, true);
        // The state stays 8 until the gadget is put away: the use completes on the first frame only.
        CompleteUse();
        return;
    }
    AdvanceState(&control);
}

void ProjectileGadget::OnShutdown(ControlState& control)
{
    if (control.time > GetShutdownTime())
    {
        m_sequence.shutdownTime = 0.0f;
        AdvanceState(&control);
        // Closes a use that no earlier step completed; for one already completed the call does
        // nothing. The shutdown time is cleared before the state moves on to Idle.
        CompleteUse();
    }
}
