/*
 * Runs a parachute as a small state machine that goes from closed to open to closing to done,
 * stepped once by each UpdateControl call. Fire presses, landing, sinking, damage and the turn's
 * end only move the state to closing; the next step then does the closing work, while Unequip
 * finishes an open chute by itself. While open, the direction inputs become an impulse, drag and
 * wind requests on the control record. Sounds are marked during the control step and played later
 * by Update, in the real world only. Equip must run before each use, since it returns the state to
 * closed and reads the definition keys.
 */
#include "Skurls/Gadgets/Tools/ParachuteGadget.h"

#include <cstring>

#include "Skurls/Creature/ControlState.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Gadgets/Tools/ChainedSteering.h"
#include "Skurls/Gadgets/Tools/ToolTurnClock.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_ParachuteGadget = {0x4D8E4DDB, 0x87A9, 0xDA53, {0x9D, 0xD5, 0x21, 0x27, 0x07, 0xEA, 0xD7, 0x2A}};

HUX_GAME_CLASS_RECORD(ParachuteGadget, XEntityClass, BaseGadget)

namespace
{
// Report bits: standing, sinking, the rope let go, on a rope, a tumble hit something, a mine.
constexpr uint32_t kStatus_OnGround = 0;
constexpr uint32_t kStatus_Sinking = 9;
constexpr uint32_t kStatus_LetGo = 13;
constexpr uint32_t kStatus_OnRope = 14;
constexpr uint32_t kStatus_TumbleHit = 17;
constexpr uint32_t kStatus_Mine = 18;
// Requests: air drag, wind, the impulse, the interest, the alternative ground test, gliding.
constexpr uint32_t kRequest_AirDrag = 0;
constexpr uint32_t kRequest_Wind = 2;
constexpr uint32_t kRequest_Impulse = 6;
constexpr uint32_t kRequest_Interest = 23;
constexpr uint32_t kRequest_GroundTestForced = 27;
constexpr uint32_t kRequest_GroundTest = 28;
constexpr uint32_t kRequest_Gliding = 29;
constexpr uint32_t kFlag_Gliding = 8;
constexpr int32_t kInterest_Gliding = 10;
constexpr int32_t kInterest_ChainedTargets = 9;
constexpr int32_t kPose_Tool = 6;
constexpr int32_t kPose_Gliding = 7;
} // namespace

IXUnknown* ParachuteGadget::Create()
{
    return static_cast<IXSerializable*>(new ParachuteGadget);
}

ParachuteGadget::ParachuteGadget(HuxClass* record) : BaseGadget(record != nullptr ? record : GetStaticClass())
{
    // All zero also means kState_Closed, with no sound or pose pending.
    std::memset(&m_chute, 0, sizeof(m_chute));
}

HUX_SNAPSHOT_BLOCK_DEFINE(ParachuteGadget, BaseGadget, &m_chute)

void ParachuteGadget::Initialise()
{
    BaseGadget::Initialise();
    m_chute.openSoundPending = 0;
    m_chute.closeSoundPending = 0;
    m_chute.soundPosition[0] = m_chute.soundPosition[1] = 0.0f;
}

void ParachuteGadget::Equip(ControlState* control)
{
    BaseGadget::Equip(control);
    m_chute.state = kState_Closed;
    m_chute.leftDrift = m_chute.rightDrift = m_chute.upDrift = m_chute.downDrift = 0.0f;
    ReadKeys();
    m_chute.posePending = 0;
    m_chute.openSoundPending = 0;
    m_chute.closeSoundPending = 0;
}

void ParachuteGadget::ReadKeys()
{
    // The block keeps this flag as a byte, so it passes through a bool that starts from the
    // present value.
    bool falls = m_chute.falls != 0;
    ReadBool("Falls", &falls);
    m_chute.falls = falls ? 1 : 0;
    ReadFloat("ParachuteControl", &m_chute.control);
    ReadFloat("ParachuteUpControl", &m_chute.upControl);
    ReadFloat("ParachuteDownControl", &m_chute.downControl);
    ReadFloat("ParachuteDrag", &m_chute.drag);
    ReadFloat("ParachuteWindFactor", &m_chute.windFactor);
    ReadFloat("AutoDeployFallSpeed", &m_chute.autoDeployFallSpeed);
    // Zeroed first, so a falling chute never keeps a rise speed from an earlier read.
    m_chute.riseSpeed = 0.0f;
    if (!falls)
        ReadFloat("RiseSpeed", &m_chute.riseSpeed);
}

// Puts back drag 1 and wind factor 0, undoing what Steer asks for in each open frame. Each value
// is paired with its request bit.
void ParachuteGadget::ResetAir(ControlState& control)
{
    control.airDrag = 1.0f;
    control.SetRequest(kRequest_AirDrag, true);
    control.windFactor = 0.0f;
    control.SetRequest(kRequest_Wind, true);
}

void ParachuteGadget::Unequip(ControlState* control)
{
    if (control != nullptr)
        ResetAir(*control);
    // The steps match Close, but control may be null here and no closing sound is marked. Ending
    // in kState_Done keeps a later turn-end signal from completing the use again.
    if (m_chute.state == kState_Open)
    {
        SetChainingAllowed(false);
        OnCompletion();
        ResetOwnerPose();
        m_chute.state = kState_Done;
    }
    BaseGadget::Unequip(control);
}

void ParachuteGadget::OnTurnEndSignalled()
{
    // The turn's end is told every frame while it lasts; a finished use is not completed again.
    if (m_chute.state != kState_Done)
        m_chute.state = kState_Closing;
    BaseGadget::OnTurnEndSignalled();
}

float ParachuteGadget::Update(float gameTime)
{
    // The base update runs in every world and its result is returned unchanged; only the sounds
    // below are limited to the real one.
    const float next = BaseGadget::Update(gameTime);
    if (!IsRealWorld())
        return next;
    const XVector2f at{m_chute.soundPosition[0], m_chute.soundPosition[1]};
    XString sound;
    if (m_chute.openSoundPending != 0)
    {
        if (SUCCEEDED(ReadText("OpenSound", &sound)))
            SoundMan::PlaySoundAt(sound, at);
        // Cleared even when the key could not be read, so each mark gets one attempt.
        m_chute.openSoundPending = 0;
    }
    if (m_chute.closeSoundPending != 0)
    {
        if (SUCCEEDED(ReadText("CloseSound", &sound)))
            SoundMan::PlaySoundAt(sound, at);
        m_chute.closeSoundPending = 0;
    }
    return next;
}

// Stores where the owner is now, so the sound plays at that spot even if the creature has moved by
// the next Update. Both sounds share the one position, and the later mark wins.
void ParachuteGadget::MarkSound(uint8_t* pending)
{
    if (!IsRealWorld())
        return;
    *pending = 1;
    const XVector2f at = GetOwnerWorldPosition();
    m_chute.soundPosition[0] = at.x;
    m_chute.soundPosition[1] = at.y;
}

bool ParachuteGadget::TakeFirePress()
{
    const uint32_t fire = FireAction();
    InputRecord& input = m_block.input;
    // A disabled input never counts, and its state is left untouched. Either bit of 0xA0 is enough
    // for a press.
    const bool pressed = (input.enableMask >> fire & 1u) != 0 && (input.states[fire] & 0xA0) != 0;
    if (pressed)
    {
        // Clearing the record keeps one press from being read twice, for instance once to open and
        // again to close.
        input.values[fire] = 0.0f;
        input.states[fire] = 0;
        input.enableMask |= uint8_t(1u << kInput_Fire | 1u << kInput_AltFire);
    }
    return pressed;
}

void ParachuteGadget::UpdateControl(ControlState& control)
{
    BaseGadget::UpdateControl(control);
    // A finished use stays finished: a creature still sinking must not complete it every frame.
    if (control.TestStatus(kStatus_Sinking) && m_chute.state != kState_Done)
        m_chute.state = kState_Closing;
    control.SetRequest(kRequest_Gliding, true);
    // Set before the switch, so the frame that opens the chute still reports false and the next
    // one reports true.
    control.SetGadgetFlag(kFlag_Gliding, m_chute.state == kState_Open);
    switch (m_chute.state)
    {
    case kState_Closed:
        UpdateAimPose();
        UpdateClosed(control);
        break;
    case kState_Open:
        UpdateAimPose();
        UpdateOpen(control);
        break;
    case kState_Closing: Close(control); break;
    default: break;
    }
}

void ParachuteGadget::UpdateClosed(ControlState& control)
{
    SetChainingAllowed(false);
    const bool chained = IsChainedChild();
    const bool onGround = control.TestStatus(kStatus_OnGround);
    // Chained under the rope it waits until the rope has let go and the tumble has hit something.
    const bool heldBack = chained && (control.TestStatus(kStatus_OnRope) || !control.TestStatus(kStatus_TumbleHit));
    // Downward speed is positive here. A falling chute must be off the ground to open by itself,
    // while a rising one may do so from the ground. The hold under the rope blocks only this path,
    // not a press.
    const bool autoDeploy =
        (!onGround || m_chute.falls == 0) && control.velocity[1] > m_chute.autoDeployFallSpeed && !heldBack;
    // Taken even when the chute opens by itself; a press left behind could be read by UpdateOpen
    // as the one that closes it.
    const bool pressed = TakeFirePress();
    if (!autoDeploy && !pressed)
        return;
    // A falling parachute is no use on the ground: the press is taken and ignored.
    if (onGround && m_chute.falls != 0 && !autoDeploy)
        return;
    Open(control);
}

void ParachuteGadget::Open(ControlState& control)
{
    control.SetMode(1, false);
    control.SetMode(2, false);
    if (IsChainedChild())
    {
        m_chute.posePending = 1;
        // The rope is told to let go only if the creature is still on it; a press can open the
        // chute before that.
        if (control.TestStatus(kStatus_OnRope))
            control.SetStatus(kStatus_LetGo, true);
    }
    // The use's start tells an attached watcher.
    RecordDeployment();
    RecordWeaponFired();
    if (IsRealWorld())
    {
        MarkSound(&m_chute.openSoundPending);
        if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
        {
            // Beginning the use closed the weapon choice; a tool in use leaves it open, so that a
            // weapon it chains may still be picked (the chained weapon's own use closes it again).
            turn->SetTargetChosen(true);
            turn->SetWeaponChangeAllowed(true);
            turn->SetTurnClockRunning(true);
        }
    }
    RequestPoseState(kPose_Tool);
    // Steering starts with the next UpdateControl call, as the switch has already chosen its case
    // for this one.
    m_chute.state = kState_Open;
}

void ParachuteGadget::UpdateOpen(ControlState& control)
{
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    // Zeroed in every open frame, so gliding does not build up idle time.
    if (turn != nullptr)
        turn->SetIdleTime(0.0f);
    if (m_chute.posePending != 0)
    {
        m_chute.posePending = 0;
        UpdateAimPose();
    }
    RequestPoseState(kPose_Gliding);
    SetChainingAllowed(true);
    // While ChainedTargets holds, the test stops early and the press stays in the record, neither
    // taken nor closing the chute.
    if (!ChainedSteering::ChainedTargets(*this) && TakeFirePress())
        m_chute.state = kState_Closing;
    // Touching the ground does not close a rising chute.
    const bool landed = control.TestStatus(kStatus_OnGround) && m_chute.falls != 0;
    if (landed || control.TestStatus(kStatus_Sinking) || control.TestStatus(kStatus_Mine) || IsDamagePending() ||
        (IsRealWorld() && ToolTurnClock::IsTurnOut()))
        m_chute.state = kState_Closing;
    // Still runs in the frame that chose to close; Close resets drag and wind on the next step.
    Steer(control);
}

void ParachuteGadget::Steer(ControlState& control)
{
    // The real world steers by the control's axes. Other worlds use this gadget's own input
    // record, where a disabled input counts as zero.
    float strength[4] = {control.leftAxis, control.rightAxis, control.upAxis, control.downAxis};
    if (!IsRealWorld())
    {
        const InputRecord& input = m_block.input;
        for (uint32_t i = 0; i < 4; ++i)
            strength[i] = (input.enableMask >> (kInput_Left + i) & 1u) != 0 ? input.values[kInput_Left + i] : 0.0f;
    }
    // A strength of exactly 0.25 is ignored. Past that the full value is used, not the excess: 0.3
    // steers with 0.3.
    uint8_t left = strength[0] > kInputThreshold ? 1 : 0;
    uint8_t right = strength[1] > kInputThreshold ? 1 : 0;
    uint8_t up = strength[2] > kInputThreshold ? 1 : 0;
    uint8_t down = strength[3] > kInputThreshold ? 1 : 0;
    // The flags go in by address, so the cancelling below works on what Mask leaves in them; the
    // strengths stay as read.
    ChainedSteering::Mask(*this, control, &up, &down, &left, &right);

    // Opposite inputs cancel each other.
    m_chute.leftDrift = left != 0 && right == 0 ? strength[0] : 0.0f;
    m_chute.rightDrift = right != 0 && left == 0 ? strength[1] : 0.0f;
    m_chute.upDrift = up != 0 && down == 0 ? strength[2] * m_chute.upControl : 0.0f;
    m_chute.downDrift = down != 0 && up == 0 ? strength[3] * m_chute.downControl : 0.0f;

    const PhysicsMan* physics = GetPhysicsMan();
    // Without a physics manager gravity is zero, and so is the whole impulse.
    const float g = physics != nullptr ? physics->GetBlock().gravity : 0.0f;
    // The drifts are reckoned in landscape coordinates (y down); the creature takes this impulse
    // in world orientation (y up).
    const float vertical = m_chute.falls != 0 ? g * (m_chute.downDrift - m_chute.upDrift)
                                              : m_chute.riseSpeed * -g * (1.0f - m_chute.downDrift + m_chute.upDrift);
    control.impulseB[0] = 0.5f * g * m_chute.control * (m_chute.rightDrift - m_chute.leftDrift);
    // With falls set, an up drift of 0.5 gives a vertical of -0.5g and so an upward push of 0.5g.
    // A rising chute with rise speed 2 gets 2g upward with no input, g at a down drift of 0.5 and
    // nothing at 1; a larger down drift pushes it downward.
    control.impulseB[1] = -vertical;
    control.SetRequest(kRequest_Impulse, true);
    control.airDrag = m_chute.drag;
    control.SetRequest(kRequest_AirDrag, true);
    control.windFactor = m_chute.windFactor;
    control.SetRequest(kRequest_Wind, true);
    control.SetRequest(kRequest_GroundTestForced, true);
    control.SetRequest(kRequest_GroundTest, true);

    const GadgetMan* gadgets = GetGadgetMan();
    // Outside the real world this is false, so the interest there stays at the gliding level.
    const bool chainedTargets =
        IsRealWorld() && HasChainedGadget() && gadgets != nullptr && gadgets->IsTargeting();
    control.activityInterest = chainedTargets ? kInterest_ChainedTargets : kInterest_Gliding;
    control.SetRequest(kRequest_Interest, true);
    control.SetMode(4, false);
    control.SetMode(1, false);
    control.SetMode(2, false);
}

void ParachuteGadget::Close(ControlState& control)
{
    SetChainingAllowed(false);
    ResetAir(control);
    OnCompletion();
    ResetOwnerPose();
    // The done state has no case in UpdateControl, so completion is not repeated until Equip
    // starts a new use.
    m_chute.state = kState_Done;
    MarkSound(&m_chute.closeSoundPending);
}
