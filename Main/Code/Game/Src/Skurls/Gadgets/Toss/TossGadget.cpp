/*
 * Runs a toss as a small state machine, stepped once per UpdateControl call. Equip starts in
 * Reset, which leads to Ready; a press there stores the facing and the launch delay and moves to
 * Tossing, where the payload's description is built, checked and created. A refusal goes back to
 * Ready, while a completed toss goes on through Tossed and Finishing to Done, which completes the
 * use. The steps share m_toss; AdvanceState picks the ordinary next state and SetState makes the
 * jumps.
 */
#include "Skurls/Gadgets/Toss/TossGadget.h"

#include <cstring>

#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Creature/ControlState.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Payload/PayloadKinds.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_TossGadget = {0x480E96BB, 0x4D7F, 0x6EDE, {0x56, 0x65, 0x31, 0x77, 0x62, 0xF3, 0x4F, 0xBB}};

HUX_GAME_CLASS_RECORD(TossGadget, XEntityClass, BaseGadget)

HUX_SNAPSHOT_BLOCK_DEFINE_UNDESCRIBED(TossGadget, BaseGadget, &m_toss)

namespace
{
constexpr float kStep = 1.0f / 60.0f;
// The fire input's press edges.
constexpr uint8_t kPressEdges = 0xA0;
constexpr uint32_t kStatus_Jumping = 3;
constexpr uint32_t kStatus_Sinking = 9;
constexpr uint32_t kRequest_Facing = 3;
constexpr uint32_t kRequest_Interest = 23;
constexpr int32_t kPose_PreFire = 4;

// Stops at exactly 0, so a running timer can be told by a plain > 0: 0.04 s goes to 0.0233,
// 0.0067, then 0, and is over on the third step.
float CountDown(float seconds)
{
    const float left = seconds - kStep;
    return left > 0.0f ? left : 0.0f;
}

// x mirrored by a facing: negated for left (0), kept for right (1), 0 for none.
float Mirrored(float x, int32_t facing)
{
    return facing == 0 ? -x : facing == 1 ? x : 0.0f;
}
} // namespace

IXUnknown* TossGadget::Create()
{
    return static_cast<IXSerializable*>(new TossGadget);
}

TossGadget::TossGadget(HuxClass* record) : BaseGadget(record != nullptr ? record : GetStaticClass())
{
    std::memset(static_cast<void*>(&m_toss), 0, sizeof(m_toss));
    m_toss.launchFacing = 2;
    m_toss.magnetMode = 1;
}

TossGadget::~TossGadget() = default;

// ---- task slots ----

void TossGadget::Initialise()
{
    BaseGadget::Initialise();
    m_toss.idlePoseOnReject = 1;
    m_toss.launchTimer = 0.0f;
    m_toss.state = kState_Ready;
    m_toss.resetTimer = 0.0f;
}

float TossGadget::Update(float gameTime)
{
    BaseGadget::Update(gameTime);
    return kStep;
}

// ---- set-up, equip and unequip ----

void TossGadget::SetUp(uint32_t equipIndex, const HuxScript::Datum* definition)
{
    BaseGadget::SetUp(equipIndex, definition);
    ReadTossKeys();
    m_toss.launchTimer = 0.0f;
    m_toss.resetTimer = 0.0f;
}

void TossGadget::ReadDefinitionKeys()
{
    BaseGadget::ReadDefinitionKeys();
    ReadTossKeys();
}

void TossGadget::ReadTossKeys()
{
    TossSettings& s = m_settingsToss;
    ReadVector("DropRadialOffset", &s.dropRadialOffset);
    ReadFloat("LaunchDelay", &s.launchDelay);
    ReadFloat("TossGadgetResetDelay", &s.resetDelay);
    ReadVector("JumpingDropVelocity", &s.jumpingDropVelocity);
    ReadVector("DropVelocity", &s.dropVelocity);
    ReadBool("SetDeployedInterest", &s.setDeployedInterest);
    XString name;
    if (SUCCEEDED(ReadText("DeployedInterest", &name)))
        s.deployedInterest = CameraInterestFromName(name);
}

void TossGadget::Equip(ControlState* control)
{
    BaseGadget::Equip(control);
    m_toss.canDeploy = 0;
    m_toss.magnetMode = 1;
    m_toss.fireInput = IsChainedChild() ? kInput_AltFire : kInput_Fire;
    m_toss.completed = 0;
    // The reset wait runs first: with its timer at 0 the gadget is ready on its first frame.
    m_toss.state = kState_Reset;
}

void TossGadget::Unequip(ControlState* control)
{
    BaseGadget::Unequip(control);
    m_toss.state = kState_Ready;
}

void TossGadget::OnTurnEndSignalled()
{
    // Only a gadget waiting for a press is ended here; a toss already under way runs on through
    // its remaining states.
    if (m_toss.state == kState_Ready)
        SetState(kState_Done);
}

// ---- per-frame control ----

void TossGadget::UpdateControl(ControlState& control)
{
    BaseGadget::UpdateControl(control);
    // Counted before the state's step: a press this frame loads the full delay, and its first
    // count comes on the next frame.
    UpdateLaunchTimer();
    if (control.TestStatus(kStatus_Sinking))
    {
        // Sinking overrides whatever state the gadget was in: Finishing advances to Done within
        // this call, and the switch is skipped, so UpdateDone has to wait for a later frame.
        SetState(kState_Finishing);
        UpdateFinishing(control);
        return;
    }
    switch (m_toss.state)
    {
    case kState_Ready:
        UpdateReady(control);
        break;
    case kState_Tossing:
        UpdateToss(control);
        break;
    case kState_Tossed:
        UpdateTossed(control);
        break;
    case kState_Reset:
        UpdateResetTimer(control);
        break;
    case kState_Finishing:
        UpdateFinishing(control);
        break;
    case kState_Done:
        UpdateDone(control);
        break;
    default:
        break;
    }
}

void TossGadget::SetState(int32_t state)
{
    m_toss.state = state;
}

// Moves one step along the normal path; Done and unknown values stay where they are. Ready goes
// through the virtual BeginToss, so a derived toss can add to the start.
void TossGadget::AdvanceState(ControlState& control)
{
    switch (m_toss.state)
    {
    case kState_Ready:
        BeginToss(control);
        break;
    case kState_Tossing:
        SetState(kState_Tossed);
        break;
    case kState_Tossed:
        if (HasDeploymentsLeft())
        {
            // UpdateTossed replaces the Reset chosen here with Finishing, but the delay stays in
            // the timer: unless SetUp or Initialise clears it first, the Reset wait after the next
            // Equip counts it down.
            m_toss.resetTimer = m_settingsToss.resetDelay;
            SetState(kState_Reset);
        }
        else
            SetState(kState_Finishing);
        break;
    case kState_Reset:
        SetState(kState_Ready);
        break;
    case kState_Finishing:
        SetState(kState_Done);
        break;
    default:
        break;
    }
}

void TossGadget::BeginToss(ControlState&)
{
    // Turn statistics are touched for the real world only, so a simulated toss leaves them alone.
    // RefuseToss starts the clock again if the payload can't be put down.
    if (IsRealWorld())
        if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
        {
            turn->SetTurnClockRunning(false);
            turn->SetGadgetBusy(true);
        }
    // A new use: its end may complete again.
    m_toss.completed = 0;
    SetState(kState_Tossing);
}

bool TossGadget::IsFirePressedNow() const
{
    const InputRecord& input = GetInput();
    // An index out of range, such as one from a loaded snapshot, falls back to input 0 so that the
    // input arrays aren't overrun.
    const uint32_t which = m_toss.fireInput < kInputActions ? m_toss.fireInput : 0u;
    return (input.enableMask >> which & 1u) != 0 && (input.states[which] & kPressEdges) != 0;
}

// Uses up a press: with the state byte at 0, IsFirePressedNow fails until new input arrives, even
// though the input stays enabled.
void TossGadget::ClearFireInput()
{
    const uint32_t which = m_toss.fireInput < kInputActions ? m_toss.fireInput : 0u;
    m_block.input.values[which] = 0.0f;
    m_block.input.states[which] = 0;
    m_block.input.enableMask = uint8_t(m_block.input.enableMask | 1u << which);
}

void TossGadget::UpdateReady(ControlState& control)
{
    const bool can = CanDeploy(control);
    m_toss.canDeploy = can ? 1 : 0;
    UpdateAimPose();
    if (!can)
    {
        // A press made while nothing can be deployed is thrown away, so it doesn't start a toss
        // once deploying becomes possible.
        ClearFireInput();
        return;
    }
    if (!IsFirePressedNow())
        return;
    ClearFireInput();
    if (IsRealWorld())
        if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
            turn->SetTargetChosen(false);
    // A value outside 0 to 2 becomes 2, no facing. The toss's velocity keeps to this facing even
    // if the owner turns during the delay.
    m_toss.launchFacing = control.facingRight >= 0 && control.facingRight <= 2 ? control.facingRight : 2;
    m_toss.launchTimer = m_settingsToss.launchDelay;
    RequestPoseState(kPose_PreFire);
    AdvanceState(control);
    StopEquipSound();
}

int32_t TossGadget::RequestedFacing(const ControlState& control)
{
    if (control.TestRequest(kRequest_Facing))
        return control.facing == 1 ? 1 : 0;
    return control.facingRight;
}

// Turning cuts the delay short: after a press facing right with 0.5 s still to wait, a request to
// face left makes this false, and the toss goes ahead that frame with its velocity still to the
// right.
bool TossGadget::IsLaunchWaiting(const ControlState& control) const
{
    return m_toss.launchTimer > 0.0f && RequestedFacing(control) == m_toss.launchFacing;
}

void TossGadget::RequestInterest(ControlState& control, int32_t level)
{
    control.SetRequest(kRequest_Interest, true);
    control.activityInterest = level;
}

// With the owner at (100, 50), facing left since the press, an offset of (10, 5) and a velocity of
// (3, 4) give a drop point of (90, 45), a Direction of (-3, -4) and a LaunchVelocity of (-3, 4,
// 0). The vertical sign is flipped for the position and Direction but kept in LaunchVelocity.
PayloadSpawnDesc TossGadget::BuildTossDesc(const ControlState& control, uint32_t kind, const XVector2f& velocity)
{
    const XVector2f offset{Mirrored(m_settingsToss.dropRadialOffset.x, control.facingRight),
                           m_settingsToss.dropRadialOffset.y};
    const XVector2f launched{Mirrored(velocity.x, m_toss.launchFacing), velocity.y};
    PayloadSpawnDesc spawn(kind, {control.position[0] + offset.x, control.position[1] - offset.y},
                           GetSimulationIndex());
    spawn.Direction = {launched.x, -launched.y};
    // A creature's control names no entity: its own body is asked.
    spawn.LauncherPhysicsIndex = control.ownerEntityId;
    if (spawn.LauncherPhysicsIndex < 0)
        if (PhysicsEntity* owner = dynamic_cast<PhysicsEntity*>(GetOwner()))
            spawn.LauncherPhysicsIndex = owner->GetPhysicsIndex(0);
    spawn.DeploymentId = int32_t(GetEquipSerial());
    spawn.OwnerSkurlId = GetSkurlId();
    spawn.OwnerTeam = GetTeamIndex();
    spawn.OwnerVehicle = GetVehicleIndex();
    spawn.EquipDatum = GetDefinition();
    spawn.LaunchTime = control.time;
    spawn.Facing = uint32_t(m_toss.launchFacing);
    spawn.PlacementOffset = offset;
    spawn.LaunchVelocity = {launched.x, launched.y, 0.0f};
    XVector2f aim{0.0f, 0.0f};
    if (AimAngleHelper* helper = GetAimHelper())
        helper->GetAimAngle(control.facingRight, &aim);
    spawn.AimDirection = {aim.x, aim.y, 0.0f};
    spawn.MagnetAttract = m_toss.magnetMode;
    spawn.SecondaryGadget = IsChainedChild() ? 1 : 0;
    return spawn;
}

void TossGadget::UpdateToss(ControlState& control)
{
    const uint32_t kind = GetPayloadKind();
    // No pool holds such a kind: refused, so the turn clock stopped by the press runs again.
    if (kind >= kPayload_Max)
    {
        RefuseToss();
        return;
    }
    if (!IsChainedChild())
        UpdateAimPose();
    if (IsLaunchWaiting(control))
        return;
    const bool jumping = control.TestStatus(kStatus_Jumping);
    PayloadSpawnDesc spawn =
        BuildTossDesc(control, kind, jumping ? m_settingsToss.jumpingDropVelocity : m_settingsToss.dropVelocity);
    PayloadMan* payloads = PayloadMan::Get();
    // A missing payload manager counts as a refusal; otherwise the description checked here is the
    // very one created below.
    if (payloads == nullptr || !payloads->CheckPlacement(&spawn))
    {
        RefuseToss();
        return;
    }
    RequestInterest(control, kInterest_Firing);
    payloads->CreatePayload(spawn);
    // The deployment notifies the watcher.
    RecordDeployment();
    RecordWeaponFired();
    AdvanceState(control);
}

// Takes back the press: in the real world the target is chosen again and the clock runs, and the
// gadget returns to Ready with no deployment recorded, so another press can try again. A chained
// child leaves the owner's pose alone.
void TossGadget::RefuseToss()
{
    if (IsRealWorld())
    {
        SoundMan::PlaySound(kRejectSound);
        if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
        {
            turn->SetTargetChosen(true);
            turn->SetTurnClockRunning(true);
        }
    }
    if (!IsChainedChild())
    {
        if (m_toss.idlePoseOnReject != 0)
            ResetOwnerPose();
        UpdateAimPose();
    }
    SetState(kState_Ready);
}

void TossGadget::UpdateTossed(ControlState& control)
{
    ResetOwnerPose();
    UpdateResetTimer(control);
    // Each toss ends the use, whatever the reset step chose.
    SetState(kState_Finishing);
}

void TossGadget::UpdateLaunchTimer()
{
    m_toss.launchTimer = CountDown(m_toss.launchTimer);
}

void TossGadget::UpdateResetTimer(ControlState& control)
{
    m_toss.resetTimer = CountDown(m_toss.resetTimer);
    if (m_toss.resetTimer > 0.0f)
        return;
    // A press present as the wait ends is dropped, so it can't start a toss on the first ready
    // frame.
    ClearFireInput();
    AdvanceState(control);
}

void TossGadget::UpdateFinishing(ControlState& control)
{
    AdvanceState(control);
}

void TossGadget::UpdateDone(ControlState& control)
{
    ResetOwnerPose();
    // The gadget stays in this state until it is equipped again: its use completes once.
    if (m_toss.completed == 0)
    {
        // Marked before the call, so the use isn't completed twice if OnCompletion leads back
        // here.
        m_toss.completed = 1;
        OnCompletion();
    }
    if (m_settingsToss.setDeployedInterest && m_settingsToss.deployedInterest <= kInterest_Max)
        RequestInterest(control, m_settingsToss.deployedInterest);
}
