/*
 * Lets a player, or code feeding the same inputs, steer a target point over the world and confirm
 * or cancel it. SetUp supplies the definition and the start, StartTargeting arms the choice, and
 * UpdateTargeting is then polled until it returns true. Input events are stored in the block as
 * they arrive and acted on once per update, where they move a steered point that is copied to the
 * target and clamped. The cursor, camera, activity record and input node are changed in the real
 * world alone.
 */
#include "Skurls/Gadgets/TargetHelper.h"

#include <cmath>
#include <cstring>

#include "HuxScript/DatumConvert.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Gadgets/InputChannelBits.h"
#include "Skurls/Gui/UISettings.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Input/PrimaryGamer.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/Flow/RoundServices.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TrackedKeys.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_TargetHelper = {0x6C1E93A7, 0x2B58, 0x4F0D, {0x9E, 0x34, 0x71, 0xA2, 0x5D, 0xC8, 0x0B, 0x96}};

HUX_GAME_CLASS_RECORD(TargetHelper, XEntityClass, BaseEntity)

const char* const TargetHelper::kActionNames[kActionCount] = {
    "TargetSelect", "TargetDirection", "TargetCancel", "TargetLeftRight", "TargetUpDown",
    "TargetUp",     "TargetDown",      "TargetLeft",   "TargetRight",     "TargetWorldX",
    "TargetWorldY", "SkurlAltFireWeapon", "MouseMoved",
};

namespace
{
constexpr const char* kHandlerName = "TargetHelper";
// World units per update at full deflection, unless the game variable read in ProcessTargetInput
// replaces it.
constexpr float kPadSpeed = 6.0f;
constexpr float kRampStep = 0.05f;
constexpr int32_t kInterest = 10;
constexpr float kWeightIdle = 7.0f;
constexpr float kWeightSteering = 0.0f;
// SetInputValue treats a value within this distance of zero as a release.
constexpr float kSetThreshold = 1e-9f;
// Above a landscape open to the sky the cursor may go this far over the world's top.
constexpr float kOpenSkyHeadroom = 1.2f;

// Values from pointers, touch, computer players and replays: a non-finite one would put the
// cursor where no clamp reaches, so it reads as no deflection.
float Finite(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}

// A deflected axis takes precedence over the keys and is cut to 1, so -0.4 gives 0.4. With the
// axis at rest one held key gives 1, and two opposite keys cancel to 0.
float Magnitude(float axis, bool positive, bool negative)
{
    if (axis != 0.0f)
        return std::fmin(std::fabs(axis), 1.0f);
    return std::fmin(std::fabs(float(positive ? 1 : 0) - float(negative ? 1 : 0)), 1.0f);
}

// The map from registered input actions to target actions. It is filled on first use and again
// when the action table no longer holds a name where it was found (a run that starts over).
struct ActionMap
{
    // Indexed by input action and holding the target action. The array below is the reverse, with
    // a negative entry for a name that was not found.
    uint8_t slots[TargetHelper::kInputActionSlots];
    int32_t found[TargetHelper::kActionCount];
    uint32_t revision = 0;
    bool filled = false;

    bool IsCurrent() const
    {
        for (uint32_t i = 0; i < TargetHelper::kActionCount; ++i)
            if (FindInputAction(TargetHelper::kActionNames[i]) != found[i])
                return false;
        return true;
    }
    void Fill()
    {
        // The byte fill works because the slots are single bytes; input actions not claimed below
        // stay at kNoAction.
        std::memset(slots, TargetHelper::kNoAction, sizeof(slots));
        for (uint32_t i = 0; i < TargetHelper::kActionCount; ++i)
        {
            found[i] = FindInputAction(TargetHelper::kActionNames[i]);
            // An action that is unregistered or beyond the table gets no slot, so its events are
            // ignored.
            if (found[i] >= 0 && uint32_t(found[i]) < TargetHelper::kInputActionSlots)
                slots[found[i]] = uint8_t(i);
        }
        revision = GetInputActionRevision();
        filled = true;
    }
    // The full check; a cheap one (the table's revision, which a refill in another order to the
    // same size changes too) for every event.
    void Refresh()
    {
        if (!filled || !IsCurrent())
            Fill();
    }
    void RefreshIfChanged()
    {
        if (!filled || revision != GetInputActionRevision())
            Fill();
    }
};

// One map serves all helpers, since it depends on the action table and not on an instance.
ActionMap& Map()
{
    static ActionMap map;
    return map;
}

// Prefers the active gamer's player and falls back on the round's local player when the gamer has
// none.
int32_t LocalPlayer()
{
    const uint32_t player = GamerPlayerIndex(NetSetup::GetActiveGamer());
    if (player != UserMan::kNoPlayer)
        return int32_t(player);
    return RoundServices::Get().GetLocalPlayer();
}
} // namespace

IXUnknown* TargetHelper::Create()
{
    return static_cast<IXSerializable*>(new TargetHelper);
}

TargetHelper::TargetHelper(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass())
{
    std::memset(&m_block, 0, sizeof(m_block));
    // -1 stands for no handler, no activity record and no owner alliance, so zeroing the block is
    // not enough.
    m_block.handlerId = -1;
    m_block.strikeDirection = 2;
    m_block.activityId = -1;
    m_block.ownerAlliance = -1;
}

TargetHelper::~TargetHelper()
{
    // Both the record and the handler registration refer to this helper and must not outlive it.
    RemoveActivityRecord();
    if (m_block.handlerId != -1)
        LogicalGuiInput::UnregisterHandler(kHandlerName, m_block.handlerId, this);
}

// The handler id belongs to this object's live registration, so a load leaves it alone.
HUX_SNAPSHOT_BLOCK_DEFINE_KEEPING(TargetHelper, BaseEntity, &m_block, m_block.handlerId)

uint8_t TargetHelper::GetTargetAction(int32_t inputAction)
{
    // The cheap check runs on each lookup, so an event that arrives after the action table has
    // changed still finds the right slot.
    ActionMap& map = Map();
    map.RefreshIfChanged();
    if (inputAction < 0 || uint32_t(inputAction) >= kInputActionSlots)
        return kNoAction;
    return map.slots[inputAction];
}

void TargetHelper::Initialise()
{
    BaseEntity::Initialise();
    // The old id is saved and the activity record removed before the block is zeroed, because the
    // block is where both ids are kept.
    const int32_t oldHandler = m_block.handlerId;
    RemoveActivityRecord();
    std::memset(&m_block, 0, sizeof(m_block));
    m_block.state = kState_Starting;
    m_block.reserved168 = 1.0f;
    m_block.strikeDirection = 2;
    m_block.activityId = -1;
    m_block.deadzone[0] = 0.2f;
    m_block.deadzone[1] = 0.2f;
    m_block.trackingSpeed = 600.0f;
    m_block.ownerAlliance = -1;
    m_block.enableMask[0] = m_block.enableMask[1] = 0xFF;
    if (oldHandler != -1)
        LogicalGuiInput::UnregisterHandler(kHandlerName, oldHandler, this);
    m_block.handlerId = LogicalGuiInput::NewHandlerId();
    LogicalGuiInput::RegisterHandler(kHandlerName, m_block.handlerId, &TargetHelper::OnInput, this);
}

void TargetHelper::GetTrackedValue(uint32_t key, void* out)
{
    if (key != kTrackKey_Pos2 || out == nullptr)
        return BaseEntity::GetTrackedValue(key, out);
    auto* record = static_cast<TrackedVector2*>(out);
    // A record that already has an answer is left as it is.
    if (record->answered != 0)
        return;
    record->x = m_block.target[0];
    record->y = m_block.target[1];
    record->answered = 2;
}

void TargetHelper::SetTrackedValue(uint32_t key, const void* in)
{
    if (key != kTrackKey_Pos2 || in == nullptr)
        return BaseEntity::SetTrackedValue(key, in);
    const auto* record = static_cast<const TrackedVector2*>(in);
    SetTargetPosition({record->x, record->y});
}

// Writes the steered point together with the target. With the target alone, the next
// ContinueTargeting would copy the old steered point over it.
void TargetHelper::SetTargetPosition(const XVector2f& position)
{
    m_block.target[0] = m_block.steered[0] = position.x;
    m_block.target[1] = m_block.steered[1] = position.y;
}

// Must come before StartTargeting, which reads the definition stored here to learn whether a
// strike direction is needed.
void TargetHelper::SetUp(HuxScript::Datum* definition, const XVector2f& start)
{
    m_block.consumed = 0;
    m_pDefinition = definition;
    m_block.start[0] = start.x;
    m_block.start[1] = start.y;
    SetTargetPosition(start);
    m_block.clampMargin[0] = m_block.clampMargin[1] = 0.0f;
    m_block.confirmed = 0;
    m_block.confirmPending = 0;
    m_block.reserved288[1] = 1;
}

// ---- input ----

int32_t TargetHelper::OnInput(void* context, int32_t kind, int32_t action, float value)
{
    static_cast<TargetHelper*>(context)->OnInputEvent(kind, action, value);
    return 0;
}

void TargetHelper::OnInputEvent(int32_t kind, int32_t inputAction, float value)
{
    if (kind == InputChannelBits::kEvent_Clear)
    {
        // Keeps the low three bits of each state and clears the others.
        for (uint8_t& state : m_block.states)
            state &= 0x07;
        return;
    }
    if (kind == InputChannelBits::kEvent_Reset)
        return ResetInput();
    const uint8_t action = GetTargetAction(inputAction);
    if (action == kNoAction)
        return;
    // A non-finite value is stored as 0, but its event kind is still applied to the state bits.
    m_block.values[action] = Finite(value);
    m_block.states[action] = InputChannelBits::Apply(m_block.states[action], kind);
}

// Sets a target action directly, without the input action map, and derives the event kind from the
// sign: 0.5 is a positive press, -0.5 a negative one and 0 a release.
void TargetHelper::SetInputValue(uint32_t action, float value)
{
    if (action >= kActionCount)
        return;
    value = Finite(value);
    m_block.values[action] = value;
    const int32_t kind = value > kSetThreshold    ? InputChannelBits::kEvent_PressedPositive
                         : value < -kSetThreshold ? InputChannelBits::kEvent_PressedNegative
                                                  : InputChannelBits::kEvent_Released;
    m_block.states[action] = InputChannelBits::Apply(m_block.states[action], kind);
}

// Puts the values back to their defaults and drops all held and pressed bits, so input from before
// the call has no effect after it.
void TargetHelper::ResetInput()
{
    Trace("TargetHelper::ResetInput()", 0);
    std::memcpy(m_block.values, m_block.defaults, sizeof(m_block.values));
    std::memset(m_block.states, 0, sizeof(m_block.states));
    m_block.enableMask[0] = m_block.enableMask[1] = 0xFF;
}

// Wipes one action so that the same press is not acted on again in the next update. The index must
// be below kActionCount; it is not checked here.
void TargetHelper::Consume(uint32_t action)
{
    m_block.values[action] = 0.0f;
    m_block.states[action] = 0;
}

// Clears the caller's flags for directions that the last ProcessTargetInput used for steering. The
// bits are 1 up, 2 down, 4 left and 8 right, so a value of 5 clears up and left. A null pointer is
// skipped.
void TargetHelper::MaskSteeringInputs(uint8_t* up, uint8_t* down, uint8_t* left, uint8_t* right) const
{
    uint8_t* flags[4] = {up, down, left, right};
    for (uint32_t i = 0; i < 4; ++i)
        if (flags[i] != nullptr && (m_block.consumed & (1u << i)) != 0)
            *flags[i] = 0;
}

// ---- the choice ----

void TargetHelper::StartTargeting(TargetHelperCallback* callback, bool chained, bool directionLocked,
                                  int32_t ownerAlliance)
{
    Trace("TargetHelper::StartTargeting", chained ? 1u : 0u);
    Map().Refresh();
    m_block.cancelledByInput = 0;
    m_block.gadgetCancel = 0;
    m_block.chained = chained ? 1 : 0;
    m_block.ownerAlliance = ownerAlliance;
    ResetInput();
    // A choice may start while an earlier one still has its record; dropping it first keeps one
    // record per helper.
    RemoveActivityRecord();
    if (IsReal())
    {
        const int32_t player = LocalPlayer();
        // In a network game the cursor is hidden from players outside the owner's alliance, and
        // from a machine with no local player. An owner of -1 hides it from nobody.
        const bool hidden = ownerAlliance != -1 && MatchSpec::IsNetworkGame() &&
                            (player < 0 || MatchSpec::GetTeamAlliance(uint32_t(player)) != ownerAlliance);
        if (TargetCursor* cursor = Cursor())
            cursor->SetSuppressed(hidden);
        if (!hidden)
            AddActivityRecord();
    }
    bool required = false;
    HuxScript::ToBool(m_pDefinition.Get(), "?TargetHelper.RequiresStrikeDirection", &required);
    m_block.requiresDirection = required ? 1 : 0;
    // The lock has meaning only where a direction is required, so it is stored as 0 otherwise.
    m_block.directionLocked = required && directionLocked ? 1 : 0;
    m_pCallback = callback;
    m_block.state = kState_Starting;
    m_block.ramp = 0.0f;
    std::memset(m_block.reserved252, 0, sizeof(m_block.reserved252));
    m_block.confirmed = 0;
    m_block.confirmPending = 0;
    SetListening(true);
    Resume();
}

// Returns true once the choice has ended, by confirm or by cancel, and keeps doing so until a
// restart. The first call only sets up, so input is acted on from the second.
bool TargetHelper::UpdateTargeting()
{
    switch (m_block.state)
    {
    case kState_Starting:
        BeginTargeting();
        return false;
    case kState_Targeting:
        ContinueTargeting();
        return false;
    default:
        // Lowered on the first poll after the end, so the pending mark lasts from Confirm to that
        // call.
        m_block.confirmPending = 0;
        return true;
    }
}

void TargetHelper::BeginTargeting()
{
    if (IsReal())
        if (UISettings* settings = UISettings::GetInstance())
            settings->ClearTarget();
    m_block.reserved168 = 1.0f;
    m_block.steered[0] = m_block.target[0];
    m_block.steered[1] = m_block.target[1];
    // The answer is remembered so that ContinueTargeting restyles the cursor only when it changes.
    m_block.targetValid = AskCallback() ? 1 : 0;
    StyleCursor(m_block.targetValid != 0);
    if (m_block.requiresDirection != 0)
        ShowStrikeArrow();
    UpdateCursorPosition();
    // Drops a press made before the choice began, which would otherwise confirm the start position
    // at once.
    ResetInput();
    m_block.state = kState_Targeting;
}

void TargetHelper::ContinueTargeting()
{
    // Asked before the input is processed, so Confirm judges by the answer from before this
    // update's move.
    const uint8_t valid = AskCallback() ? 1 : 0;
    if (valid != m_block.targetValid)
    {
        m_block.targetValid = valid;
        StyleCursor(valid != 0);
    }
    ProcessTargetInput();
    m_block.target[0] = m_block.steered[0];
    m_block.target[1] = m_block.steered[1];
    ClampToWorld(m_block.target);
    // The steered point is clamped as well. Otherwise it would run on beyond the edge and have to
    // be steered all the way back before the target moved again.
    ClampToWorld(m_block.steered);
    UpdateCursorPosition();
    // A cancel has just hidden the cursor: the arrow is not brought back over it.
    if (m_block.requiresDirection != 0 && m_block.cancelledByInput == 0)
        ShowStrikeArrow();
}

void TargetHelper::ProcessTargetInput()
{
    // Set again by Confirm when it refuses, so it describes the latest update only.
    m_confirmRejected = 0;
    Trace("TargetHelper::ProcessTargetInput", 0);
    float padSpeed = kPadSpeed;
    GameVars::ToFloat("?TargetHelper_PadSpeed", &padSpeed);

    float x = m_block.steered[0];
    float y = m_block.steered[1];
    const bool pointer = m_block.values[kAction_MouseMoved] != 0.0f;
    // A pointer move gives an absolute place, which replaces the steered point as the base; pad
    // and key steering is then added to it.
    if (pointer)
    {
        x = m_block.values[kAction_WorldX];
        y = m_block.values[kAction_WorldY];
    }
    const float sideways = m_block.values[kAction_LeftRight];
    const float upwards = m_block.values[kAction_UpDown];
    const bool left = sideways < 0.0f || IsHeld(kAction_Left);
    const bool right = sideways > 0.0f || IsHeld(kAction_Right);
    const bool up = upwards > 0.0f || IsHeld(kAction_Up);
    const bool down = upwards < 0.0f || IsHeld(kAction_Down);
    // Recorded for MaskSteeringInputs, which expects exactly this bit order.
    m_block.consumed = uint8_t((up ? 1 : 0) | (down ? 2 : 0) | (left ? 4 : 0) | (right ? 8 : 0));
    const bool steering = m_block.consumed != 0;

    // Pad and keys ramp up to full speed over 20 updates; the pointer places without a ramp.
    m_block.ramp = steering ? m_block.ramp + kRampStep : 0.0f;
    // The steps of 0.05 would pass 1 while a direction stays held, so the ramp is capped. It drops
    // to 0 as soon as steering stops.
    m_block.ramp = std::fmin(std::fmax(m_block.ramp, 0.0f), 1.0f);
    // In the tenth update of a full deflection at the default speed this is 6 * 1 * 0.5 = 3 units.
    const float across = padSpeed * Magnitude(sideways, IsHeld(kAction_Right), IsHeld(kAction_Left)) * m_block.ramp;
    // Left wins when both sides are active, as up does below.
    if (left)
        x -= across;
    else if (right)
        x += across;
    const float vertical = padSpeed * Magnitude(upwards, IsHeld(kAction_Up), IsHeld(kAction_Down)) * m_block.ramp;
    if (up)
        y += vertical;
    else if (down)
        y -= vertical;

    const int32_t team = BaseTurnStats::GetCurrentTeam();
    // During a computer team's turn, input neither moves the point nor marks the gadget busy; the
    // position can still come through SetTargetPosition. A turn without a team counts as a human
    // one.
    if (team < 0 || !MatchSpec::IsTeamComputer(uint32_t(team)))
    {
        if (steering || pointer)
        {
            if (IsReal())
                if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
                    turn->SetGadgetBusy(true);
            m_block.steered[0] = x;
            m_block.steered[1] = y;
        }
        // The record's weight is 0 while the player is moving the target and goes back to 7 when
        // the input rests.
        if (m_block.activityId != -1 && IsReal())
            if (ActivityMan* activities = ActivityMan::GetInstance())
                activities->SetInterestWeight(m_block.activityId, steering || pointer ? kWeightSteering : kWeightIdle);
    }

    // In a chained strike the alternate fire action confirms too. A successful confirm returns
    // here, so a cancel in the same update is ignored; a refused one falls through and the cancel
    // still counts.
    if (IsPressed(kAction_Select) || (IsPressed(kAction_AltFire) && m_block.chained != 0))
        if (Confirm(IsPressed(kAction_Select) ? kAction_Select : kAction_AltFire))
            return Trace("TargetHelper::ProcessTargetInput", 4);
    if (IsPressed(kAction_Direction) && m_block.requiresDirection != 0 && m_block.directionLocked == 0)
        ToggleDirection();
    else if (IsPressed(kAction_Cancel))
    {
        // Must be set before EndTargeting, which reads it to decide whether the camera holds its
        // position.
        m_block.cancelledByInput = 1;
        EndTargeting();
    }
    Trace("TargetHelper::ProcessTargetInput", 4);
}

// Ends the choice if the target is valid and returns whether it did. Unlike EndTargeting it leaves
// the cursor visible and the handler listening; OnCompletion takes care of both.
bool TargetHelper::Confirm(uint32_t action)
{
    if (m_block.targetValid == 0)
    {
        // The press is used up, so holding the button does not repeat the refusal in each update.
        Consume(action);
        if (IsReal())
        {
            if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
                turn->SetGadgetBusy(true);
            m_confirmRejected = 1;
            if (TargetCursor* cursor = Cursor())
                cursor->PlayGo();
        }
        Trace("TargetHelper::ProcessTargetInput", 3);
        return false;
    }
    if (IsReal())
    {
        if (UISettings* settings = UISettings::GetInstance())
            settings->SetTarget(GetTargetPosition());
        if (TargetCursor* cursor = Cursor())
        {
            cursor->SetVisible(true);
            cursor->SetSelected(true);
            cursor->SetArmed(1);
            cursor->SetKind(TargetCursor::kKind_Square);
        }
    }
    // The record is dropped and the camera held only on the way into the ended state, not on a
    // repeat.
    if (m_block.state != kState_Ended)
    {
        RemoveActivityRecord();
        if (IsReal() && m_block.cancelledByInput == 0)
            if (CameraMan* camera = CameraMan::GetInstance())
                camera->HoldPosition();
    }
    m_block.state = kState_Ended;
    m_block.confirmed = 1;
    m_block.confirmPending = 1;
    if (IsReal())
        if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
            turn->SetTargetChosen(false);
    return true;
}

void TargetHelper::ToggleDirection()
{
    // The starting value 2 counts as nonzero, so successive presses give 0, 1, 0 and so on. The
    // cursor is told only zero or nonzero.
    m_block.strikeDirection = m_block.strikeDirection != 0 ? 0 : 1;
    if (IsReal())
        if (TargetCursor* cursor = Cursor())
            cursor->SetArrowDirection(m_block.strikeDirection != 0 ? 1u : 0u);
    Consume(kAction_Direction);
    Trace("TargetHelper::ProcessTargetInput", 2);
}

// The world's height limits are the world rectangle's bottom and top. Each test asks "not above
// the lower limit" so that a coordinate that is not a number (a position set by a computer
// player, a replay or a loaded block) lands on the limit rather than slipping past every clamp.
void TargetHelper::ClampToWorld(float* position) const
{
    if (const CameraMan* camera = CameraMan::GetInstance())
    {
        float minimum = 0.0f, maximum = 0.0f;
        camera->GetHorizontalLimits(&minimum, &maximum);
        // With limits of -500 and 500, an x of -500 or less becomes -499 and one of 500 or more
        // becomes 499. Without a camera this step is skipped.
        if (!(position[0] > minimum))
            position[0] = minimum + 1.0f;
        if (position[0] >= maximum)
            position[0] = maximum - 1.0f;
    }
    LandscapeMan* landscape = LandscapeMan::GetInstance();
    const bool cavern = landscape != nullptr && landscape->IsCavern();
    if (const WS_System* world = WS_System::GetInstance())
    {
        const WS_Rect& bounds = world->GetWorldBounds();
        const float bottom = bounds.bottom - m_block.clampMargin[1];
        // With a top of 600 and no margin, the cursor may reach 720 under open sky but 600 in a
        // cavern; a y of 750 then becomes 719 or 599.
        const float top = bounds.top * (cavern ? 1.0f : kOpenSkyHeadroom) + m_block.clampMargin[1];
        if (!(position[1] > bottom))
            position[1] = bottom + 1.0f;
        if (position[1] >= top)
            position[1] = top - 1.0f;
    }
    if (cavern)
    {
        float b[4] = {};
        landscape->GetWorldBounds(b);
        // A cavern's own bounds are applied last and so have the final word. As used here the
        // array runs left, top, right, bottom. fmax returns the limit when the coordinate is not a
        // number.
        position[0] = std::fmin(std::fmax(position[0], b[0]), b[2]);
        position[1] = std::fmin(std::fmax(position[1], b[3]), b[1]);
    }
}

// May be called again after the end: the cursor is hidden and the handler taken off once more, but
// the record and camera steps run on the first call only. The confirmed flag is left as it was.
void TargetHelper::EndTargeting()
{
    Trace("TargetHelper::EndTargeting", 0);
    HideCursor();
    if (m_block.state != kState_Ended)
    {
        RemoveActivityRecord();
        if (IsReal() && m_block.cancelledByInput == 0)
            if (CameraMan* camera = CameraMan::GetInstance())
                camera->HoldPosition();
    }
    m_block.state = kState_Ended;
    SetListening(false);
}

// Reopens an ended choice with the same callback, direction and target point; in any other state
// it refuses and changes nothing. The next UpdateTargeting sets the cursor up again.
bool TargetHelper::RestartTargeting()
{
    if (m_block.state != kState_Ended)
        return false;
    m_block.cancelledByInput = 0;
    m_block.gadgetCancel = 0;
    m_block.confirmed = 0;
    m_block.confirmPending = 0;
    if (m_block.activityId == -1)
        AddActivityRecord();
    m_block.state = kState_Starting;
    return true;
}

void TargetHelper::OnCompletion()
{
    Trace("TargetHelper::OnCompletion", 0);
    ResetInput();
    HideCursor();
    SetListening(false);
}

// ---- the HUD cursor, the activity record and the input node ----

TargetCursor* TargetHelper::Cursor()
{
    // Null without a HUD, so callers test the result before using it.
    SkurlHUDMan* hud = SkurlHUDMan::GetInstance();
    return hud != nullptr ? hud->GetTargetCursor() : nullptr;
}

void TargetHelper::UpdateCursorPosition()
{
    if (IsReal())
        if (TargetCursor* cursor = Cursor())
            cursor->SetPosition({m_block.target[0], m_block.target[1], 0.0f});
}

void TargetHelper::HideCursor()
{
    if (IsReal())
        if (TargetCursor* cursor = Cursor())
            cursor->SetVisible(false);
}

// Shows the plain square cursor for a target that is valid or not. Outside the real world it does
// nothing.
void TargetHelper::StyleCursor(bool valid)
{
    TargetCursor* cursor = IsReal() ? Cursor() : nullptr;
    if (cursor == nullptr)
        return;
    cursor->SetVisible(false);
    cursor->SetVisible(true);
    cursor->SetSelected(valid);
    cursor->SetKind(TargetCursor::kKind_Square);
    cursor->SetArmed(0);
}

// Replaces the square that StyleCursor sets, so it has to run after it wherever both are called.
void TargetHelper::ShowStrikeArrow()
{
    TargetCursor* cursor = IsReal() ? Cursor() : nullptr;
    if (cursor == nullptr)
        return;
    cursor->SetVisible(true);
    cursor->SetSelected(true);
    cursor->SetKind(TargetCursor::kKind_StrikeArrow);
    cursor->SetArrowDirection(m_block.strikeDirection != 0 ? 1u : 0u);
}

bool TargetHelper::AskCallback()
{
    // Without a callback any position counts as valid.
    return m_pCallback == nullptr || m_pCallback->IsTargetValid(GetTargetPosition());
}

void TargetHelper::AddActivityRecord()
{
    ActivityMan* activities = ActivityMan::GetInstance();
    if (activities == nullptr || !IsReal())
        return;
    m_block.activityId = activities->AddActivity(uint64_t(GetHandle()));
    // The manager gave no record; the id stays -1 and later code skips the weight updates.
    if (m_block.activityId == -1)
        return;
    activities->SetInterest(m_block.activityId, kInterest);
    activities->SetInterestWeight(m_block.activityId, kWeightIdle);
}

void TargetHelper::RemoveActivityRecord()
{
    if (m_block.activityId == -1)
        return;
    if (ActivityMan* activities = ActivityMan::GetInstance())
        activities->RemoveActivity(m_block.activityId);
    // Cleared even when the manager is gone, so a stale id is not used later.
    m_block.activityId = -1;
}

void TargetHelper::SetListening(bool on)
{
    // Stored in the block in any world, so that ListenAsLoaded can repeat the setting after a
    // load.
    m_block.listening = on ? 1 : 0;
    if (IsReal() && m_block.handlerId != -1)
        LogicalGuiInput::SetHandlerOnNode(kNode_Gadget, kHandlerName, m_block.handlerId, on);
}

void TargetHelper::PostSnapshotLoad()
{
    BaseEntity::PostSnapshotLoad();
    ListenAsLoaded();
}

// A load changes the block but not the input node, so the handler is put on or taken off to match
// the loaded flag. The action map gets its full check at the same time.
void TargetHelper::ListenAsLoaded()
{
    Map().Refresh();
    SetListening(m_block.listening != 0);
}

void TargetHelper::Trace(const char* text, uint32_t value)
{
    NetGame::LogSyncPoint(text, value, this);
}
