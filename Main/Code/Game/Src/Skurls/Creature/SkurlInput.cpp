// The creature's input: the nine slots its handler "Skurl" fills from input events (or the
// computer players fill by hand), the input step that turns them into fire, vehicle, walk,
// aim and jump commands, and the control step in which the current gadget reads the
// creature's report and writes its commands.
#include <cmath>

#include "Skurls/Creature/InputSlots.h"
#include "Skurls/Creature/Poser/SkurlPoser.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Vehicle/BaseVehicle.h"

namespace
{
// The array is sized by kInputCount: a name too many does not compile, while one too few would
// leave a null pointer at the end of what the slot map is given.
const char* const kSlotNames[Skurl::kInputCount] = {
    "SkurlLeft", "SkurlRight",     "SkurlJumpPrimary",      "SkurlJumpSecondary", "SkurlUp",
    "SkurlDown", "SkurlFireWeapon", "SkurlEnterExitVehicle", "SkurlFlipFace"};
constexpr const char* kHandlerName = "Skurl";

InputActionSlotMap& SlotMap()
{
    // Built on the first call instead of at program start, then shared by all creatures, since the
    // names do not depend on the creature.
    static InputActionSlotMap map(kSlotNames, Skurl::kInputCount);
    return map;
}

// RegisterInputHandler passes the creature itself as the context, and the cast back is unchecked.
// A creature therefore has to be unregistered before it goes, or events would arrive through a
// dangling pointer.
int32_t OnInputEvent(void* context, int32_t kind, int32_t action, float value)
{
    static_cast<Skurl*>(context)->HandleInputEvent(kind, action, value);
    return 0;
}

// In these states left and right still set the walk scale and the held flags, but UpdateInput
// leaves the facing alone.
bool IsFacingLocked(int32_t state)
{
    return state == kSkurlState_RopePrawning || state == kSkurlState_PreJump || state == kSkurlState_Jumping ||
           state == kSkurlState_Sliding || state == kSkurlState_Prawning || state == kSkurlState_Surrendered;
}
} // namespace

// ---- the slots ----

uint8_t Skurl::GetInputSlotForAction(int32_t action)
{
    return SlotMap().SlotOf(action);
}

void Skurl::RegisterInputHandler()
{
    // A simulation copy gets no handler, so player events do not reach it this way; its slots can
    // still be filled through SetInputValue.
    if (IsSimulationCopy())
        return;
    LogicalGuiInput::RegisterHandler(kHandlerName, m_block.skurlId, OnInputEvent, this);
}

void Skurl::UnregisterInputHandler()
{
    LogicalGuiInput::UnregisterHandler(kHandlerName, m_block.skurlId, this);
}

// Switching on registers the handler before the node is given its name. Switching off only takes
// it from the node: the registration stays until UnregisterInputHandler.
void Skurl::SetInputAttached(bool on)
{
    Block& b = m_block;
    if (on)
    {
        RegisterInputHandler();
        LogicalGuiInput::AddHandlerToNode(kNode_Skurl, kHandlerName, b.skurlId);
        b.flagsB |= kB_InputAttached;
    }
    else
    {
        LogicalGuiInput::RemoveHandlerFromNode(kNode_Skurl, kHandlerName, b.skurlId);
        b.flagsB &= uint8_t(~kB_InputAttached);
    }
}

void Skurl::StopTakingInput()
{
    SetInputAttached(false);
    // The gadget has let go of its aim at the turn's end signal, so a charge is not fired: the
    // creature stands, which frees its activity.
    if (GetEffectiveState() == kSkurlState_Powerup)
        SetState(kSkurlState_Standing);
}

// The two resets concern the whole creature and are dealt with before the action is looked up. Any
// other kind changes one slot, through the same ApplyEvent that SetInputValue uses.
void Skurl::HandleInputEvent(int32_t kind, int32_t action, float value)
{
    Block& b = m_block;
    if (kind == InputSlots::kEvent_FrameReset)
    {
        ResetInputEdges();
        return;
    }
    if (kind == InputSlots::kEvent_FullReset)
    {
        // Values go back to their rest values, which need not be zero, whereas the state bytes are
        // cleared outright.
        for (uint32_t i = 0; i < kInputCount; ++i)
        {
            b.inputValues[i] = b.inputRest[i];
            b.inputStates[i] = 0;
        }
        b.inputEnabled = 0xFFFF;
        return;
    }
    const uint8_t slot = GetInputSlotForAction(action);
    // An action outside the creature's slots is ignored; without the test its number would index
    // past both arrays.
    if (slot >= kInputCount)
        return;
    InputSlots::ApplyEvent(kind, value, &b.inputStates[slot], &b.inputValues[slot]);
}

void Skurl::SetInputValue(uint32_t slot, float value)
{
    if (slot >= kInputCount)
        return;
    const float v = InputSlots::ClampValue(value);
    // The sign picks the event, so a value set by hand passes through the same transitions as a
    // real one: 0.5 is a positive press, -0.5 a negative press, and 0 or anything within 1e-9 of
    // it a release.
    const int32_t kind = v > 1e-9f    ? InputSlots::kEvent_PressedPositive
                         : v < -1e-9f ? InputSlots::kEvent_PressedNegative
                                      : InputSlots::kEvent_Released;
    InputSlots::ApplyEvent(kind, v, &m_block.inputStates[slot], &m_block.inputValues[slot]);
}

void Skurl::ReleaseInput(uint32_t slot)
{
    if (slot < kInputCount)
        InputSlots::ApplyEvent(InputSlots::kEvent_Released, 0.0f, &m_block.inputStates[slot],
                               &m_block.inputValues[slot]);
}

void Skurl::ResetInputEdges()
{
    // Only the level bits survive, so a slot held down stays held into the next frame while its
    // press or release is forgotten.
    for (uint8_t& state : m_block.inputStates)
        state &= InputSlots::kLevelMask;
}

void Skurl::SetThoughtRequest(uint32_t kind, bool on)
{
    // Kinds 0 to 14 each own one bit: kind 3 sets or clears the value 8. The limit also keeps the
    // shift within the width of the word.
    if (kind > 14)
        return;
    if (on)
        m_block.thoughtRequests |= 1u << kind;
    else
        m_block.thoughtRequests &= ~(1u << kind);
}

void Skurl::ClearThoughtRequests()
{
    m_block.thoughtRequests = 0;
}

float Skurl::GetInputValue(uint32_t slot) const
{
    // A disabled slot reads as 0 but keeps its stored value, which shows again once the slot is
    // enabled. The range test comes first because it also bounds the shift.
    if (slot >= kInputCount || (m_block.inputEnabled & (1u << slot)) == 0)
        return 0.0f;
    return m_block.inputValues[slot];
}

void Skurl::PressInput(uint32_t slot)
{
    // Unlike SetInputValue, this works for the active creature only, and it writes a full press of
    // 1 without going through ApplyEvent.
    if (slot >= kInputCount || !IsActiveSkurl())
        return;
    m_block.inputStates[slot] = InputSlots::PressedPositive(m_block.inputStates[slot]);
    m_block.inputValues[slot] = 1.0f;
}

// ---- the input step ----

namespace
{
// A view of the block with the enable mask applied: a disabled slot reads as state 0 and value 0.
// It holds a reference, so Consume changes the creature itself although it is const.
struct SlotView
{
    Skurl::Block& b;
    bool Enabled(uint32_t slot) const { return (b.inputEnabled & (1u << slot)) != 0; }
    uint8_t State(uint32_t slot) const { return Enabled(slot) ? b.inputStates[slot] : uint8_t(0); }
    float Value(uint32_t slot) const { return Enabled(slot) ? b.inputValues[slot] : 0.0f; }
    bool Held(uint32_t slot) const { return InputSlots::IsHeld(State(slot)); }
    bool Pressed(uint32_t slot) const { return InputSlots::IsPressed(State(slot)); }
    bool Released(uint32_t slot) const { return InputSlots::IsReleased(State(slot)); }
    // A one-shot action is used up: value and byte cleared, the action enabled again.
    void Consume(uint32_t slot) const
    {
        b.inputValues[slot] = 0.0f;
        b.inputStates[slot] = 0;
        b.inputEnabled |= uint16_t(1u << slot);
    }
};
} // namespace

void Skurl::UpdateInput()
{
    Block& b = m_block;
    const SlotView in{b};
    ControlState& c = b.control;
    BaseTurnStats* stats = BaseTurnStats::GetInstance();
    // 1.
    if (stats != nullptr && stats->GetTurnTime() == 0.0f && MatchSpec::GetMatchType() != 1)
        return;
    // These early returns leave the slots untouched. Without turn statistics, only the creature's
    // own condition can stop the step.
    if ((stats != nullptr && stats->IsDamagePending()) || IsDead() || IsExplosionSuppressed())
        return;
    bool hotSeatRelease = false;
    // The hot seat holds the real creature only: a simulated copy tries the jumps and shots the
    // computer player weighs while the hot seat still runs.
    if (stats != nullptr && stats->IsInHotSeat() && IsSimulated() == 0)
    {
        // 2. In the hot seat a release only tells the turn the player is there.
        hotSeatRelease = in.Released(kInput_JumpPrimary) || in.Released(kInput_JumpSecondary) ||
                         in.Released(kInput_EnterExitVehicle) || in.Released(kInput_FireWeapon);
        // All four are used up, released or not, so the vehicle and jump steps below find nothing
        // left over from the hot seat.
        for (uint32_t slot : {kInput_JumpPrimary, kInput_JumpSecondary, kInput_EnterExitVehicle, kInput_FireWeapon})
            in.Consume(slot);
    }
    else if (in.Enabled(kInput_FireWeapon))
    {
        // 3. A press and a release in one frame only start the weapon.
        if (in.Pressed(kInput_FireWeapon))
            OnFirePressed();
        else if (in.Released(kInput_FireWeapon))
            OnFireReleased();
    }
    // 4.
    bool vehicleChanged = false;
    if (in.Pressed(kInput_EnterExitVehicle))
    {
        // Entering is tried first; only when that fails can the same press take the creature out
        // of the vehicle it is in. Consuming the slot afterwards makes one press act once.
        vehicleChanged = EnterVehicle(false, -1);
        if (!vehicleChanged && c.TestMode(1) && b.vehicleIndex != -1)
        {
            LeaveVehicle(kSkurlState_Standing);
            vehicleChanged = true;
        }
        in.Consume(kInput_EnterExitVehicle);
    }
    // 5. Directions, only while the gadget lets the creature move.
    if (c.TestMode(1))
    {
        // The thresholds are ordered left, right, up, down. An input that does not pass its
        // threshold leaves its held flag as it was, because this step only raises flags.
        const float* dead = m_tuning.deadZones;
        if (in.Value(kInput_Up) > dead[2])
            SetHeld(kUp, true);
        if (in.Value(kInput_Down) > dead[3])
            SetHeld(kDown, true);
        const bool locked = IsFacingLocked(b.state);
        // A negative threshold lets any value through, even 0, which gives a walk scale of 0. That
        // is why the slot must be tested as enabled here: a disabled one reads 0 and would pass
        // too. With a threshold of 0.2, an input of 0.5 and a walk speed of 2, the scale is 1.
        if (in.Enabled(kInput_Left) && (in.Value(kInput_Left) > dead[0] || dead[0] < 0.0f))
        {
            b.walkScale = in.Value(kInput_Left) * m_tuning.walkSpeed;
            SetHeld(kLeft, true);
            if (!locked)
                b.facing = -1;
        }
        // Handled after left, so when both pass, both flags are held but the walk scale and facing
        // are those of right.
        if (in.Enabled(kInput_Right) && (in.Value(kInput_Right) > dead[1] || dead[1] < 0.0f))
        {
            b.walkScale = in.Value(kInput_Right) * m_tuning.walkSpeed;
            SetHeld(kRight, true);
            if (!locked)
                b.facing = 1;
        }
        // Comes after left and right, so it turns the facing they have just set.
        if (in.Value(kInput_FlipFace) > 0.0f && !locked)
            b.facing = b.facing > 0 ? -1 : 1;
    }
    // 6.
    const bool movedBefore = (b.flagsA & kA_Moved) != 0;
    bool moved = b.held[kLeft] != 0 || b.held[kRight] != 0 || b.held[kUp] != 0 || b.held[kDown] != 0 || vehicleChanged;
    // 7. Jumps, on foot only.
    if (!IsInVehicle() && !IsAtStaticGun() && c.TestMode(2))
    {
        // The level is tested, not the press, so a button still down when jumping becomes allowed
        // does jump. Consuming the slot keeps one hold from jumping at every step.
        if (in.Held(kInput_JumpPrimary))
        {
            OnJumpPrimary();
            in.Consume(kInput_JumpPrimary);
            moved = true;
        }
        if (in.Held(kInput_JumpSecondary))
        {
            OnJumpSecondary();
            in.Consume(kInput_JumpSecondary);
            moved = true;
        }
        // The direction is made relative to the facing: right at 0.8 gives 0.8 when facing right
        // and -0.8 when facing left, so a positive value means forwards.
        const float direction = in.Value(kInput_Right) - in.Value(kInput_Left);
        b.aftertouchDirection = b.facing < 0 ? -direction : direction;
    }
    b.flagsA = moved ? uint8_t(b.flagsA | kA_Moved) : uint8_t(b.flagsA & ~kA_Moved);
    // 8.
    if (IsActiveSkurl())
        UpdateMovementInterest(moved || hotSeatRelease, movedBefore);
}

void Skurl::UpdateMovementInterest(bool movement, bool movedBefore)
{
    Block& b = m_block;
    BaseTurnStats* stats = BaseTurnStats::GetInstance();
    const int32_t team = GetTeamIndex();
    const bool computer = team >= 0 && MatchSpec::IsTeamComputer(uint32_t(team));
    const bool retreating = (b.flagsA & kA_Retreating) != 0;
    const int32_t interest = GetActivityInterest();
    constexpr int32_t kAiming = 7; // SkurlAiming
    if (movement)
    {
        // A simulated copy must not mark the real turn as busy or end its hot seat.
        if (IsSimulated() == 0 && stats != nullptr)
        {
            stats->SetGadgetBusy(true);
            stats->EndOfHotSeatRequested(true);
        }
        const bool onlyAim = b.held[kLeft] == 0 && b.held[kRight] == 0 && (b.held[kUp] != 0 || b.held[kDown] != 0);
        GadgetMan* gadgets = GadgetMan::Get();
        // Pure up or down while aiming lowers the interest to 2, unless the gadget manager keeps
        // it. Other movement raises it to the moving interest, except for a computer team in
        // retreat, whose interest is left alone.
        if (interest == kAiming && onlyAim && (gadgets == nullptr || !gadgets->KeepsAimInterest()))
            SetActivityInterest(2);
        else if (!(retreating && computer))
            SetActivityInterest(m_tuning.currentMovingInterest);
    }
    else if (interest == kAiming)
        SetActivityInterest(m_tuning.enterTurnInterest);
    else if (movedBefore)
    {
        // Reached on the first step without movement. A creature on a rope, or a computer's
        // creature in a busy vehicle, keeps its present interest.
        BaseVehicle* vehicle = GetVehicle();
        if (retreating && b.vehicleIndex != -1)
            SetActivityInterest(m_tuning.vehicleRetreatStartInterest);
        else if (!IsOnRope() && !(computer && vehicle != nullptr && vehicle->IsBusy()))
            SetActivityInterest(m_tuning.enterTurnInterest);
    }
    // Tests the flag and not the argument: a hot seat release counts as movement for the interest
    // but does not set kA_Moved, so it does not restart the count of still frames.
    if ((b.flagsA & kA_Moved) != 0)
        b.stillFrames = 0;
}

// ---- the control step ----

void Skurl::UpdateControl()
{
    Block& b = m_block;
    ControlState& c = b.control;
    if (!IsActiveSkurl())
        return;
    // While riding, the rest of the control step is skipped. The real creature is judged by its
    // state, a simulated copy by whether it has a vehicle.
    const bool riding = b.state == kSkurlState_InVehicle || b.state == kSkurlState_UsingStaticGun;
    if (IsSimulated() == 0 ? riding : GetVehicle() != nullptr)
        return;
    // 1.
    if (WasOnGround())
        c.SetStatus(13, false);
    // 2.
    WriteControlReport();
    if (c.TestGadgetFlag(0))
    {
        // Shifts by half a turn, wraps into 0 to 1 and clamps to 0.4 to 0.6. A spin of 1.05 gives
        // 0.55 and is kept; 0.3 gives -0.2, wraps to 0.8 and is held at 0.6.
        const float turns = GetSpinAngle() - 0.5f;
        const float angle = turns - std::floor(turns);
        c.aimValue = angle < 0.4f ? 0.4f : angle > 0.6f ? 0.6f : angle;
        if (!WasOnGround() && !IsSinkingNow() && b.sinkLatch == 0)
            EnterIfNot(kSkurlState_RopePrawning);
    }
    // 3.
    if (GadgetMan* gadgets = GadgetMan::Get(); gadgets != nullptr && GetSimulationIndex() == -1)
        gadgets->UpdateControl(c);
    // 4.
    if (c.TestMode(20))
        EnterIfNot(kSkurlState_RopePrawning);
    // These two act on the control state, so they follow the gadget manager's update to take
    // effect in the same step.
    ServeControlRequests();
    ApplyControlModes();
    // 5.
    if (b.state == kSkurlState_InitialFiringNinjaRope && !c.TestGadgetFlag(3))
        SetState(kSkurlState_Standing);
    // 6. Control comes back once the gadget manager says its gadget no longer acts.
    if (b.state == kSkurlState_GadgetControl)
    {
        // Without a gadget manager nothing can say that the gadget is done, so the state is kept.
        GadgetMan* gadgets = GadgetMan::Get();
        if (gadgets != nullptr && !gadgets->IsCurrentGadgetActive())
            LeaveGadgetControl();
    }
    // 7.
    if (c.TestGadgetFlag(3) && b.state != kSkurlState_Roping && !IsSinkingNow() && b.sinkLatch == 0)
        SetState(kSkurlState_Roping);
    // Tested after flag 3, so when both flags are set the last state asked for is standing.
    if (c.TestGadgetFlag(8))
        EnterIfNot(kSkurlState_Standing);
    // Lets the gadget release the fire button itself, through the same path as the player's
    // release.
    if (c.TestGadgetFlag(14))
        OnFireReleased();
    // 8. The activity state follows the state; the poser shows the charge.
    if (IsSimulated() == 0 && m_poser)
        m_poser->SetFireCharge(b.power);
}

void Skurl::LeaveGadgetControl()
{
    BaseTurnStats* stats = BaseTurnStats::GetInstance();
    const bool firing = stats != nullptr && stats->IsFiring();
    const bool used = stats != nullptr && stats->HasUsedWeapon();
    // In the air without mode 1 neither state is set: the creature stays in gadget control and
    // UpdateControl calls again at the next step.
    if (!firing || used)
    {
        if (m_block.control.TestMode(1))
            SetState(kSkurlState_Walking);
        else if (IsOnGround(false))
            SetState(kSkurlState_Standing);
        return;
    }
    // A shot is under way but the weapon has not been used, so the creature walks whether or not
    // it stands on ground, and the weapon choice and aim tracking are dropped.
    SetState(kSkurlState_Walking);
    m_block.legacyWeapon = 0;
    m_block.flagsA &= uint8_t(~kA_AimTracking);
}

void Skurl::EnterIfNot(int32_t state)
{
    // The gadget's flags can stay set over many steps; the test keeps them from entering the same
    // state again each time.
    if (m_block.state != state)
        SetState(state);
}
