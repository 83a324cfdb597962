// The driveable vehicle's inputs: the "MobileVehicle" handler's events, the computer player's
// calls, and the drive-input step that turns the six inputs into each simulated part's drive
// input, runs the pre-jump and the jumps, and takes the largest drive output of the parts.
#include <cmath>

#include "Skurls/AI/AIMoveKind.h"
#include "Skurls/Creature/InputSlots.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Vehicle/MobileVehicle.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Vehicle/VehiclePart.h"

namespace
{
// The order must match DriveInput, because the slot found for an action directly indexes the
// states and values.
constexpr const char* const kInputNames[MobileVehicle::kInputCount] = {
    "SkurlUp", "SkurlDown", "SkurlLeft", "SkurlRight", "SkurlJumpPrimary", "SkurlJumpSecondary"};
// A press of either sign starts a jump, so an axis pushed negative works like a button.
constexpr uint8_t kJumpEdges = InputSlots::kEdge_PressedPositive | InputSlots::kEdge_PressedNegative;
// State bit 2.7: the vehicle takes no drive input.
constexpr uint32_t kBit_InputLocked = 23;

InputActionSlotMap& InputMap()
{
    // Built on the first call and shared by all vehicles from then on.
    static InputActionSlotMap map(kInputNames, MobileVehicle::kInputCount);
    return map;
}

bool IsThirdState(uint8_t state)
{
    return (state & InputSlots::kLevelMask) == InputSlots::kLevel_Negative;
}

float LengthSquared(const XVector2f& v)
{
    return v.x * v.x + v.y * v.y;
}
} // namespace

uint8_t MobileVehicle::GetInputForAction(int32_t action)
{
    return InputMap().SlotOf(action);
}

void MobileVehicle::HandleInputEvent(int32_t kind, int32_t action, float value)
{
    // The two resets concern all inputs and are handled before the action is looked up, so their
    // action is not read.
    if (kind == InputSlots::kEvent_FrameReset)
    {
        ClearInputEdges();
        return;
    }
    if (kind == InputSlots::kEvent_FullReset)
    {
        ResetInputs();
        return;
    }
    const uint8_t input = GetInputForAction(action);
    // An unmapped action comes back as 255 and ends here, before it can index the six-entry
    // arrays.
    if (input >= kInputCount)
        return;
    // Pads, touch, replays and peers alike: a value the drive cannot hold never gets in.
    InputSlots::ApplyEvent(kind, InputSlots::ClampValue(value), &m_mobile.states[input], &m_mobile.values[input]);
}

void MobileVehicle::ClearInputEdges()
{
    // Keeps the held level and drops the press edges, so one press cannot start a second jump in a
    // later frame.
    for (uint8_t& state : m_mobile.states)
        state &= InputSlots::kLevelMask;
}

void MobileVehicle::ResetInputs()
{
    for (uint32_t i = 0; i < kInputCount; ++i)
    {
        // Inputs return to their rest values, not to a fixed 0, while the states lose both level
        // and edges. All inputs are enabled again.
        m_mobile.values[i] = m_mobile.rest[i];
        m_mobile.states[i] = 0;
    }
    m_mobile.enableMask = 0xFF;
}

void MobileVehicle::SetInput(uint32_t input, float value)
{
    if (input >= kInputCount)
        return;
    const float v = InputSlots::ClampValue(value);
    // The computer player's values become the same events a pad would send: 0.3 is a positive
    // press, -0.3 a negative one, and anything within 1e-9 of 0 a release.
    const int32_t kind = v > 1e-9f    ? InputSlots::kEvent_PressedPositive
                         : v < -1e-9f ? InputSlots::kEvent_PressedNegative
                                      : InputSlots::kEvent_Released;
    InputSlots::ApplyEvent(kind, v, &m_mobile.states[input], &m_mobile.values[input]);
}

void MobileVehicle::ReleaseInput(uint32_t input)
{
    if (input < kInputCount)
        InputSlots::ApplyEvent(InputSlots::kEvent_Released, 0.0f, &m_mobile.states[input], &m_mobile.values[input]);
}

float MobileVehicle::InputValue(uint32_t input) const
{
    // Each input has its own mask bit: right is input 3, so bit 0x08. A disabled input reads 0
    // whatever its stored value. The caller must pass an index below 6.
    return (m_mobile.enableMask & (1u << input)) != 0 ? m_mobile.values[input] : 0.0f;
}

bool MobileVehicle::IsInputActive(uint32_t input) const
{
    // True for a positive level only; callers that also accept a negative one ask IsThirdState.
    return (m_mobile.enableMask & (1u << input)) != 0 &&
           (m_mobile.states[input] & InputSlots::kLevelMask) == InputSlots::kLevel_Positive;
}

// ---- the computer player's drive ----

void MobileVehicle::DriveTowards(int32_t moveKind, const XVector2f& target)
{
    // From (10, 5) to a target at (4, 8) the rule receives (6, 3), and the signs it returns choose
    // the inputs. An axis that comes back as 0 releases both of its inputs, so nothing from an
    // earlier call stays held.
    const XVector2f at = GetWorldPosition();
    // The kind gives the direction, the target only how far: the rule's signs are made for a
    // vector of positive parts.
    const XVector2f d =
        AIMove::ApplyMoveDirection(moveKind, {std::fabs(target.x - at.x), std::fabs(target.y - at.y)});
    const auto hold = [this](uint32_t input, bool on) {
        if (on)
            SetInput(input, 1.0f);
        else
            ReleaseInput(input);
    };
    hold(kInput_Left, d.x < -1e-9f);
    hold(kInput_Right, d.x > 1e-9f);
    hold(kInput_Up, d.y > 1e-9f);
    hold(kInput_Down, d.y < -1e-9f);
    StepDriveInput();
    // Must follow the drive step, which has just given the main part the drive input that is
    // passed on here.
    if (VehiclePart* main = GetMainPart())
        main->StartFullDrive(main->GetDriveInput());
}

bool MobileVehicle::IsMainPartAtFullDrive()
{
    VehiclePart* main = GetMainPart();
    return main != nullptr && main->IsAtFullDrive();
}

XVector2f MobileVehicle::GetMainPartVelocity()
{
    VehiclePart* main = GetMainPart();
    return main != nullptr ? main->GetWorldVelocity() : XVector2f{0.0f, 0.0f};
}

XVector2f MobileVehicle::GetMainPartMaxDriveOutput()
{
    VehiclePart* main = GetMainPart();
    return main != nullptr ? main->GetMaxDriveOutput() : XVector2f{0.0f, 0.0f};
}

void MobileVehicle::Teleport(const XVector2f& worldPosition, const XVector2f& worldVelocity, int32_t moveKind,
                             int32_t facing)
{
    // The old inputs are dropped and the drive step run once, so no held stick or jump press
    // carries over to the new place.
    ResetInputs();
    StepDriveInput();
    // A facing given by the caller wins over the occupant's; with neither, the vehicle keeps its
    // own. A move kind that has a facing overrides both when the vehicle faces its driving
    // direction.
    int32_t face = facing == kFacingNone ? (GetOccupant() != nullptr ? (GetOccupant()->IsFacingRight() ? 1 : 0) : kFacingNone) : facing;
    if (moveKind != kNoMoveKind && m_faceDrivingDirection && AIMove::GetMoveFacing(moveKind) != kFacingNone)
        face = AIMove::GetMoveFacing(moveKind);
    if (face != kFacingNone)
        SetFacing(face);
    // Other kinds still pass through the loop, but with a zero drive input.
    const bool drives = moveKind == kAIMove_DriveLeft || moveKind == kAIMove_DriveRight || AIMove::IsJetPackFlyMove(moveKind);
    XVector2f best{0.0f, 0.0f};
    for (uint32_t i = 0; i < GetPartCount(); ++i)
    {
        VehiclePart* part = GetPart(i);
        if (part == nullptr || part->IsRigid())
            continue;
        // Airborne kinds only switch the parts' state here; they get no drive input or velocity in
        // this loop, and the stored drive output stays as the step above left it.
        if (AIMove::IsAirborneMove(moveKind))
        {
            part->EnterAirborneState();
            continue;
        }
        const XVector2f input = drives ? AIMove::ApplyMoveDirection(moveKind, {1.0f, 1.0f}) : XVector2f{0.0f, 0.0f};
        part->SetDriveInput(input.x, input.y);
        part->StartFullDrive(input);
        part->SetVelocityFromWorld(worldVelocity);
        const XVector2f out = part->GetDriveOutput();
        if (drives && LengthSquared(out) > LengthSquared(best))
            best = out;
    }
    // Replaces what the drive step stored, so IsDriving reflects the new motion at once. The base
    // moves the vehicle only after its parts are set up.
    if (!AIMove::IsAirborneMove(moveKind))
    {
        if (drives)
            m_mobile.moveDirection = face;
        m_mobile.driveOutput[0] = best.x;
        m_mobile.driveOutput[1] = best.y;
    }
    BaseVehicle::Teleport(worldPosition, worldVelocity, moveKind, facing);
}

// ---- the drive-input step ----

bool MobileVehicle::IsInputReadable()
{
    if ((m_mobile.flags & kMobile_InputAccepted) == 0 || GetStateBit(kBit_Sinking) || HasPendingDamage() ||
        !IsActive() || GetStateBit(kBit_InputLocked))
        return false;
    // An untimed turn (a clock of -1) never runs out.
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    // Without turn statistics the clock also reads -1 and counts as untimed. A clock at exactly 0
    // blocks input, except in match type 1, which ignores the clock.
    const float left = turn != nullptr ? turn->GetTurnTimeLeft() : -1.0f;
    return MatchSpec::GetMatchType() == 1 || left > 1e-9f || left < 0.0f;
}

MobileVehicle::Permissions MobileVehicle::ReadPermissions()
{
    // All permissions start out false, so unreadable input refuses driving and jumping alike.
    Permissions p;
    if (!IsInputReadable())
        return p;
    const ControlState& c = GetControlState();
    p.drive = c.TestMode(1);
    p.jump = CanStartJump();
    p.bothDirections = c.TestMode(3);
    return p;
}

void MobileVehicle::StepDriveInput()
{
    MobileBlock& m = m_mobile;
    // 1. The hot seat hands over no jump.
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    if (turn != nullptr && turn->IsInHotSeat())
    {
        // Value and state are both cleared, so a press made in the hot seat leaves no edge that
        // would fire when play begins. The mask bits are set so that both jumps are enabled
        // afterwards.
        m.values[kInput_JumpPrimary] = m.values[kInput_JumpSecondary] = 0.0f;
        m.states[kInput_JumpPrimary] = m.states[kInput_JumpSecondary] = 0;
        m.enableMask |= uint8_t((1u << kInput_JumpPrimary) | (1u << kInput_JumpSecondary));
    }
    // 2. What the control state lets the driver do.
    const bool readable = IsInputReadable();
    const Permissions p = ReadPermissions();
    // Read once, before the parts run: a jump launched further down counts as airborne only from
    // the next step.
    const bool airborne = IsJumping();
    // 3.
    if (m.jumpPhase != kPhase_PreJump && IsOnGround() && !airborne)
        m.jumpPhase = kPhase_None;
    // 4. Jump edges.
    const auto edge = [&](uint32_t input) {
        // Needs the jump permission, a fresh press and an enabled input, so holding the button
        // does not count as pressing it again.
        return p.jump && (m.states[input] & kJumpEdges) != 0 && (m.enableMask & (1u << input)) != 0;
    };
    const bool primary = edge(kInput_JumpPrimary);
    const bool secondary = edge(kInput_JumpSecondary);
    // 5. The air-jump input: in the air the vehicle cannot start a jump, so the control state's
    // own jump permission decides there.
    const bool mayJumpInAir = readable && GetControlState().TestMode(2);
    bool airHeld = false;
    if (GetAirJumpInput() == kInput_JumpPrimary)
        airHeld = primary;
    else
        airHeld = mayJumpInAir && (IsInputActive(kInput_Up) || IsThirdState(m.states[kInput_Up]) ||
                                   (InputValue(kInput_Up) > 1e-9f && InputValue(kInput_Up) >= m_zones.doubleJump));
    // Time since the air-jump input was last held. The part loop compares it with
    // kAirJumpReleaseAge, so a short flicker of the input does not release the double jump. With a
    // step of 0.02 the age would pass 0.0833 on the fifth step without input.
    m.airJumpAge = airHeld ? 0.0f : m.airJumpAge + kLogicStep;
    // 6. Direction requests.
    const int32_t dir = m.moveDirection == kMoveNone ? GetFacing() : m.moveDirection;
    bool left = false;
    bool right = false;
    if (m.autoDrive != 0)
    {
        left = dir == kMoveLeft || p.bothDirections;
        right = dir == kMoveRight || p.bothDirections;
    }
    else if (p.drive)
    {
        // The comparison is strict: with a dead zone of 0.2, a stick at exactly 0.2 is still
        // ignored.
        left = InputValue(kInput_Left) > m_zones.left && (dir == kMoveLeft || p.bothDirections);
        right = InputValue(kInput_Right) > m_zones.right && (dir == kMoveRight || p.bothDirections);
    }
    // 7.
    const bool upFromStick = InputValue(kInput_Up) > m_zones.up;
    // Any sideways request also asks for up; the part loop later scales that climb down.
    const bool up = p.drive && (left || right || upFromStick);
    const bool down = p.drive && (IsInputActive(kInput_Down) || IsThirdState(m.states[kInput_Down]));
    // 8. The drive input.
    float x = 0.0f;
    float y = 0.0f;
    // Flight keeps the stick's analogue strength. Right 0.7 and left 0.1 give 0.6, which becomes 1
    // if the full-thrust threshold is 0.5 and stays 0.6 if it is 0.8. Airborne without this mode,
    // x and y stay 0.
    if (airborne && GetControlState().TestMode(17))
    {
        x = InputValue(kInput_Right) - InputValue(kInput_Left);
        if (x > 1e-9f && x >= m_zones.flyRightFull)
            x = 1.0f;
        else if (x < -1e-9f && x <= -m_zones.flyLeftFull)
            x = -1.0f;
        y = up ? 1.0f : (down ? -1.0f : 0.0f);
    }
    else if (!airborne && !primary && !secondary)
    {
        // Opposite requests cancel. Driving right with down held gives x = 1 and y = 0, because
        // the sideways request has already counted as up. A jump press skips this branch, so the
        // vehicle gets no ground drive in that step.
        x = left == right ? 0.0f : (left ? -1.0f : 1.0f);
        y = up == down ? 0.0f : (up ? 1.0f : -1.0f);
    }
    // 9. Driving off cuts the climb-in short.
    if (IsEnterAnimPlaying() && (x != 0.0f || y != 0.0f))
    {
        AnimChannel& channel = Block().channels[0];
        // Leaves two steps of the animation to play, or starts at 0 if it is shorter than that.
        // Must come before the next step, which zeroes the x and y tested here.
        const float end = channel.duration - 2.0f * kLogicStep;
        channel.time = end > 0.0f ? end : 0.0f;
    }
    // 10.
    if (IsEnterOrExitAnimPlaying())
        x = y = 0.0f;
    // Falls back to none as soon as nothing is driven, so the next step takes its direction from
    // the facing again.
    m.moveDirection = x > 1e-9f ? kMoveRight : (x < -1e-9f ? kMoveLeft : kMoveNone);
    if (m_faceDrivingDirection && m.moveDirection != kMoveNone && m.moveDirection != GetFacing())
        SetFacing(m.moveDirection);
    // 11. Every simulated part.
    const bool wasAirborne = (m.flags & kMobile_Airborne) != 0;
    bool doubleJumping = false;
    XVector2f best{0.0f, 0.0f};
    for (uint32_t i = 0; i < GetPartCount(); ++i)
    {
        VehiclePart* part = GetPart(i);
        // Rigid parts are skipped: they get no drive input and do not count towards the drive
        // output.
        if (part == nullptr || part->IsRigid())
            continue;
        // Copied per part, because the pre-jump and the climb scaling change them for this part
        // alone.
        float px = x;
        float py = y;
        if (part->IsJumping())
        {
            if (airHeld)
            {
                // While the input is held the jump call is repeated on every step; the part
                // decides whether a double jump comes of it.
                part->Jump(true, GetFacing());
                m.jumpKind = kJump_Air;
            }
            else
            {
                if (m.airJumpAge > kAirJumpReleaseAge)
                    part->Jump(false, kFacingNone);
                m.jumpKind = kJump_None;
            }
            if (!secondary)
                part->JumpStraightUp(false);
        }
        else if (m.jumpPhase == kPhase_Started && IsOnGround())
            m.jumpPhase = kPhase_None;
        else if (m.jumpPhase == kPhase_PreJump)
        {
            // The vehicle stands still while it winds up. If the timer has run out, the phase
            // becomes started here and the launch below follows in this same pass. A pre-jump of
            // 2.5 steps reads 1.5, 0.5 and 0 in the following updates, so the launch comes with
            // the third.
            part->SetVelocity({0.0f, 0.0f});
            px = py = 0.0f;
            if (m.preJumpTimer <= 0.0f)
                m.jumpPhase = kPhase_Started;
            else if (primary)
                m.jumpKind = kJump_StraightUp;
            // Comes after the timer test, so held fire also cancels a jump that was due in this
            // very pass. The zero serves as "none" for phase and kind alike.
            if (!m_canJumpWhenFiring && IsFiringHeld())
                m.jumpPhase = m.jumpKind = kPhase_None;
        }
        else if (m.jumpPhase == kPhase_None && (primary || secondary))
        {
            // Only the wind-up starts here. Even with a pre-jump time of 0 the launch waits for a
            // later pass.
            m.preJumpTimer = m_preJumpSecs;
            m.jumpAnimState = 0;
            m.jumpPhase = kPhase_PreJump;
            // The primary input wins when both are pressed in the same step.
            m.jumpKind = primary ? kJump_Forward : kJump_StraightUp;
        }
        if (m.jumpPhase == kPhase_Started && m.jumpKind == kJump_StraightUp)
        {
            if (part->JumpStraightUp(true))
                SetWaterContact(true);
            // Vehicles without a double-jump sound use the normal jump sound instead.
            PlayMobileSound(GetMobileSound(kMobileSound_DoubleJump) != nullptr ? kMobileSound_DoubleJump : kMobileSound_Jump);
            part->Jump(false, kFacingNone);
            // Clearing the kind keeps later passes from launching again while the phase still
            // reads started.
            m.jumpKind = kJump_None;
        }
        else if (m.jumpPhase == kPhase_Started && m.jumpKind == kJump_Forward)
        {
            part->Jump(true, GetFacing());
            PlayMobileSound(kMobileSound_Jump);
            part->JumpStraightUp(false);
            m.jumpKind = kJump_None;
        }
        // A stick pushed only sideways climbs less than one pushed up.
        if ((left || right) && !down && !upFromStick)
            py *= m_zones.upThrustForHorizontal;
        part->SetDriveInput(px, py);
        // Asked for after the part has its new drive input. The longest output wins, a tie keeps
        // the earlier part, and with no simulated parts the result is zero.
        const XVector2f out = part->GetDriveOutput();
        if (LengthSquared(out) > LengthSquared(best))
            best = out;
        doubleJumping = doubleJumping || part->IsDoubleJumping();
    }
    m.driveOutput[0] = best.x;
    m.driveOutput[1] = best.y;
    // Clears only the three flags worked out here; the move-animation and input-accepted flags
    // must survive the step.
    uint8_t flags = uint8_t(m.flags & ~(kMobile_Airborne | kMobile_AirborneChanged | kMobile_DoubleJumping));
    if (airborne)
        flags |= kMobile_Airborne;
    // Raised for one step on both take-off and landing, since the airborne flag stored now is the
    // one the next step compares with.
    if (airborne != wasAirborne)
        flags |= kMobile_AirborneChanged;
    if (doubleJumping)
        flags |= kMobile_DoubleJumping;
    m.flags = flags;
}
