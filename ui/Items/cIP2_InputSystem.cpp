/*
 * Turns the users' control readings into UI input. OnControlValue keeps a reading and finds its
 * bound action; ProcessAnalog then stores pointer axes or scrolls, while ProcessDigital steps the
 * action's state. Mouse buttons set flags that Update compares with the last frame's and reports
 * to the tracker. Mapped actions go through Dispatch, which applies the dead zone, blocks and
 * repeat counter before DispatchTo calls the focused item; an unhandled one falls back to a scene
 * event. HoldBack can stop an action and queue it with the scene, and ReplayAction runs an
 * action's press and release again.
 */
#include "ui/Items/cIP2_InputSystem.h"

#include <cmath>
#include <iterator>

#include "XBase/HuxClock.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Items/cIP2_InputTracker.h"
#include "ui/Widgets/cIP2_2DDropDown.h"
#include "ui/Widgets/cIP2_2DScrollZoneInterface.h"
#include "ui/Widgets/cIP2_2DTextEntry.h"

namespace
{
// One set for the whole process, not one a user: a type held by one slot also blocks the other
// repeating types of another slot.
struct RepeatState
{
    // 0 means nothing is held; no row of kMappings dispatches as type 0.
    int32_t heldType = 0;
    int32_t counter = 0;
    int32_t delay = cIP2_InputSystem::kRepeatDelay;
    int32_t lastReleasedType = 0;
    int32_t lastReleasedUser = -1;
    // Set when action 32 is released; it stays set until SetReleasePending or ClearRepeatState
    // clears it.
    bool releasePending = false;
    bool enabled = true;
    // True for the types Dispatch swallows while another repeating type is held.
    bool blocked[cIP2_InputSystem::kDispatchTypes] = {};
};

RepeatState& State()
{
    static RepeatState state;
    return state;
}

cIP2_InputSystem::Clock& ClockHook()
{
    static cIP2_InputSystem::Clock clock = nullptr;
    return clock;
}

bool InTable(int32_t type)
{
    return type >= 0 && type < cIP2_InputSystem::kDispatchTypes;
}

// A release is the input a screen acts on: kept here for the repeat logic and, while the 2D
// system records, as its last input type.
void RecordRelease(int32_t type, int32_t user)
{
    State().lastReleasedType = type;
    State().lastReleasedUser = user;
    cIP2_2DSystem* ui = cIP2_2DSystem::GetPublished();
    if (ui != nullptr && ui->IsRecordingLastInput())
        ui->m_LastInputType = static_cast<uint32_t>(type);
}

// Ends the held input and lifts the blocks with it; blocks left behind would keep the other
// repeating types swallowed with nothing held. The delay is kept.
void ClearHeld()
{
    State().heldType = 0;
    State().counter = 0;
    cIP2_InputSystem::ClearRepeatBlocks();
}

// The type goes in the high 16 bits and the index in the low 16: index 2 of type 7007 (0x1B5F)
// gives 0x1B5F0002.
uint32_t MakeXID(uint32_t index, uint32_t type)
{
    return (type << 16) | (index & 0xFFFFu);
}

// The 2D scene of the flow scene taking input (a system menu included, one that takes no focus
// passed over); with no flow scene at all, the 2D system's active scene.
cIP2_2DScene* CurrentScene()
{
    if (cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance())
        if (cIP2_RFlowBase* current = flow->GetInputScene())
        {
            // A flow scene that is inactive or takes no focus ends the search with null; the 2D
            // system's active scene does not stand in for it.
            if (!current->IsActive() || current->IsFocusDisabled())
                return nullptr;
            return current->GetScene();
        }
    cIP2_2DSystem* ui = cIP2_2DSystem::GetPublished();
    return ui != nullptr ? ui->GetActiveScene() : nullptr;
}

// The item of that scene that holds the focus (null: none).
cIP2_2DP* FocusedIn(const cIP2_2DScene* scene)
{
    cIP2_2DP* focused = cIP2_FocusSystem::GetGlobalFocus();
    return scene != nullptr && focused != nullptr && focused->GetScene() == scene ? focused : nullptr;
}

// One row a UI action; type -1: the action does not dispatch.
constexpr cIP2_InputSystem::Mapping kMappings[cIP2_InputUser::kActions] = {
    {-1, -1, -1, false}, {1, 31, 32, false},  {2, 33, 34, false},  {3, 35, 36, false},
    {4, 37, 38, false},  {11, 29, 30, false}, {-1, -1, -1, false}, {-1, -1, -1, false},
    {-1, -1, -1, false}, {-1, -1, -1, false}, {-1, -1, -1, false}, {22, 39, 40, false},
    {12, 41, 42, false}, {23, 43, 44, false}, {24, 45, 46, false}, {25, 47, 48, false},
    {26, 81, 82, false}, {27, 49, 50, false}, {9, 51, 52, false},  {10, 53, 54, false},
    {7, 55, 56, false},  {8, 57, 58, false},  {-1, -1, -1, false}, {29, 59, 60, false},
    {30, 61, 62, false}, {14, 74, 75, false}, {15, 72, 73, false}, {-1, -1, -1, false},
    {31, 76, 77, false}, {32, 79, 80, false}, {33, 83, 84, false}, {11, 29, 30, true},
    {34, 33, 34, false},
};

constexpr int32_t kAction_RightAlt = 32;

// Direct types reach the item on each call: Dispatch neither counts nor blocks them, and they do
// not become the held type.
bool IsDirect(int32_t type)
{
    return (type >= 5 && type <= 10) || type == 20 || type == 21 || type == cIP2_InputSystem::kType_Scroll;
}
} // namespace

// Rows with type -1 answer null like an index out of range. Actions 6 to 10 and 22 are such rows
// because ProcessDigital and ProcessAnalog handle them by their own cases.
const cIP2_InputSystem::Mapping* cIP2_InputSystem::FindMapping(int32_t action)
{
    if (action < 0 || action >= static_cast<int32_t>(std::size(kMappings)) || kMappings[action].type < 0)
        return nullptr;
    return &kMappings[action];
}

// The records get their slot numbers here but no link to this system; Initialise adds the link.
cIP2_InputSystem::cIP2_InputSystem()
{
    for (int32_t i = 0; i < kUsers; ++i)
        m_Users[i].Initialise(nullptr, i);
}

bool cIP2_InputSystem::Initialise()
{
    // A second call must change nothing, since linking the users again or resetting the repeat
    // state would also drop the global focus.
    if (m_bInitialised != 0)
        return true;
    ResetRepeat();
    for (int32_t i = 0; i < kUsers; ++i)
        m_Users[i].Initialise(this, i);
    m_bInitialised = 1;
    return true;
}

void cIP2_InputSystem::Clear()
{
    // Chosen first so that the fresh records below get the same link as before: this system once
    // initialised, null until then.
    cIP2_InputSystem* link = m_bInitialised != 0 ? this : nullptr;
    for (int32_t i = 0; i < 2; ++i)
        m_Normalised[i] = m_Position[i] = m_Previous[i] = m_Delta[i] = 0.0f;
    m_pLastTapped = nullptr;
    m_LastTapTime = -1.0f;
    m_HeldBits = 0;
    m_bPointerDown = m_bPointerHeld = m_bLastPointerDown = 0;
    m_bRightDown = m_bLastRightDown = m_bDoubleTap = m_bInputHeld = 0;
    // The user filter and the tracker set from outside go too, so GetTracker falls back to the
    // flow system's. The process-wide repeat state is not touched.
    m_ExclusiveUser = -1;
    m_pTracker = nullptr;
    for (int32_t i = 0; i < kUsers; ++i)
    {
        // Assigning a new record wipes the bindings and values along with the slot number and
        // link, so Initialise has to follow.
        m_Users[i] = cIP2_InputUser();
        m_Users[i].Initialise(link, i);
    }
}

bool cIP2_InputSystem::BindAction(int32_t action, int32_t inputAction, bool digital)
{
    for (cIP2_InputUser& user : m_Users)
        if (cIP2_InputAction* bound = user.GetAction(action))
            bound->Bind(inputAction, digital);
    return true;
}

void cIP2_InputSystem::DisableAction(int32_t action)
{
    for (cIP2_InputUser& user : m_Users)
        if (cIP2_InputAction* found = user.GetAction(action))
            found->SetDisabled(true);
}

void cIP2_InputSystem::EnableAction(int32_t action)
{
    for (cIP2_InputUser& user : m_Users)
        if (cIP2_InputAction* found = user.GetAction(action))
            found->SetDisabled(false);
}

void cIP2_InputSystem::EnableAllActions()
{
    // The index stays within the record's own actions, so the result is used without the null test
    // the single-action methods make.
    for (cIP2_InputUser& user : m_Users)
        for (int32_t i = 0; i < cIP2_InputUser::kActions; ++i)
            user.GetAction(i)->SetDisabled(false);
}

// The order of tests matters: a reading dropped for held input or for another user's exclusivity
// is not even stored, while one for an unbound or disabled action is.
void cIP2_InputSystem::OnControlValue(int32_t user, int32_t inputAction, float value)
{
    const cIP2_2DSystem* ui = cIP2_2DSystem::GetPublished();
    if (ui == nullptr || !ui->IsInitialised() || m_bInputHeld != 0)
        return;
    if (m_ExclusiveUser != -1 && m_ExclusiveUser != user)
        return;
    cIP2_InputUser* record = GetUser(user);
    if (record == nullptr)
        return;
    record->StoreControlValue(inputAction, value);
    cIP2_InputAction* action = record->FindBoundAction(inputAction);
    if (action == nullptr)
        return;
    // Written before the disabled test, so a disabled action still knows its latest reading
    // although its state does not advance.
    action->SetLastValue(value);
    if (action->IsDisabled())
        return;
    // Any non-zero reading counts as pressed here; the dead zone comes later, in Dispatch. Analog
    // readings count only while the pointer cursor is enabled.
    if (action->IsDigital())
        ProcessDigital(*action, value != 0.0f);
    else if (ui->GetPointerCursor().m_bEnabled)
        ProcessAnalog(*action, value);
}

void cIP2_InputSystem::ProcessAnalog(cIP2_InputAction& action, float value)
{
    // A reading that is no number (a device gone wrong) would move the pointer nowhere for good
    // and scroll whatever it reaches by nothing measurable: it is dropped.
    if (!std::isfinite(value))
        return;
    switch (action.GetIndex())
    {
    case kAction_Scroll:
        // A zero reading ends the scroll. Other readings are dispatched one by one, since type 28
        // is direct and skips the repeat counter.
        if (value == 0.0f)
        {
            m_HeldBits &= ~kHeld_Scroll;
            break;
        }
        m_HeldBits |= kHeld_Scroll;
        if (!Dispatch(kType_Scroll, true, action.GetUser()->GetSlot(), false, value))
        {
            // Nobody took the wheel: the scroll zone under the pointer scrolls by it.
            cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
            cIP2_2DScene* scene = flow != nullptr ? flow->GetCurrentSystemScene2D() : nullptr;
            if (scene != nullptr && scene->GetScrollZone() != nullptr)
                scene->GetScrollZone()->DragScroll(nullptr, 0.0f, value);
        }
        break;
    case kAction_PointerY:
        // The pointer source reports y from the top, as the screen points the cursor, the flow's
        // tracker and the scenes' routing take: it is kept as reported, never turned over.
        if (value != m_Normalised[1])
            m_Normalised[1] = value;
        break;
    case kAction_PointerX:
        if (value != m_Normalised[0])
            m_Normalised[0] = value;
        break;
    default:
        break;
    }
}

// Steps the action, lets HoldBack stop it, then acts on the new state. Without a current scene the
// action is not advanced at all.
void cIP2_InputSystem::ProcessDigital(cIP2_InputAction& action, bool pressed)
{
    cIP2_2DScene* scene = CurrentScene();
    cIP2_2DSystem* ui = cIP2_2DSystem::GetPublished();
    if (scene == nullptr || ui == nullptr)
        return;
    // Advance comes first because HoldBack and the switch below read the state it leaves. When it
    // answers false there is nothing to act on, and the click mode is cleared.
    if (!action.Advance(pressed, ui->m_ClickMode))
    {
        ui->m_ClickMode = 0;
        return;
    }
    // Returns without clearing the click mode, as HoldBack has just set it to 1.
    if (HoldBack(*scene, action, pressed))
        return;
    // OnControlValue has already made this test, but ReplayAction comes here directly.
    if (m_bInputHeld != 0)
        return;
    ui->m_LastInputTime = Now();
    const int32_t slot = action.GetUser()->GetSlot();
    const int32_t state = action.GetState();
    const uint32_t sender = MakeXID(static_cast<uint32_t>(slot), kXID_User);
    const uint32_t focusTarget = MakeXID(1, kXID_FocusMessage);
    switch (action.GetIndex())
    {
    case kAction_MouseDouble:
        if (state == cIP2_InputAction::kState_Pressed)
        {
            m_bDoubleTap = 1;
            m_HeldBits |= kHeld_Left;
            scene->SendSceneEvent(cIP2_2DScene::kKeepTime, kEvent_DoubleClick, 0, sender, focusTarget);
            scene->SendSceneEvent(cIP2_2DScene::kKeepTime, kEvent_AcceptReleased, 0, sender, focusTarget);
        }
        else if (state == cIP2_InputAction::kState_Released)
        {
            State().lastReleasedUser = slot;
            m_bDoubleTap = 0;
            m_HeldBits &= ~kHeld_Left;
        }
        break;
    case kAction_MouseLeft:
        if (state == cIP2_InputAction::kState_Pressed)
        {
            // The button flag is what Update turns into a tracker press, so the tracker hears of
            // it on the next frame step, not here.
            PointerButton(true);
            m_HeldBits |= kHeld_Left;
            scene->SendSceneEvent(cIP2_2DScene::kKeepTime, kEvent_MouseLeftPressed, 0, sender, focusTarget);
        }
        else if (state == cIP2_InputAction::kState_Held)
            m_bPointerHeld = 1;
        else
        {
            // The mouse buttons bypass Dispatch, where releases are normally recorded, so the left
            // one is recorded here as an accept; WasLastReleaseClick then answers true.
            RecordRelease(kType_Accept, slot);
            m_HeldBits &= ~kHeld_Left;
            PointerButton(false);
            scene->SendSceneEvent(cIP2_2DScene::kKeepTime, kEvent_MouseLeftReleased, 0, sender, focusTarget);
        }
        break;
    case kAction_MouseRight:
        if (state == cIP2_InputAction::kState_Pressed)
        {
            m_bRightDown = 1;
            m_HeldBits |= kHeld_Right;
            scene->SendSceneEvent(cIP2_2DScene::kKeepTime, kEvent_MouseRightPressed, 0, sender, focusTarget);
        }
        else if (state == cIP2_InputAction::kState_Released)
        {
            m_bRightDown = 0;
            m_HeldBits &= ~kHeld_Right;
            scene->SendSceneEvent(cIP2_2DScene::kKeepTime, kEvent_MouseRightReleased, 0, sender, focusTarget);
        }
        break;
    default:
        if (const Mapping* mapping = FindMapping(action.GetIndex()))
        {
            // A held state has no event, so a button kept down dispatches again and again but
            // plays its press event once at most.
            const int32_t event = state == cIP2_InputAction::kState_Pressed    ? mapping->pressEvent
                                  : state == cIP2_InputAction::kState_Released ? mapping->releaseEvent
                                                                               : -1;
            const bool handled = Dispatch(mapping->type, pressed, slot, mapping->click, action.GetLastValue());
            if (action.GetIndex() == kAction_RightAlt && state == cIP2_InputAction::kState_Released)
                State().releasePending = true;
            // The scene event is the fallback: action 5 released and not taken by the item plays
            // event 30, its row's release event.
            if (event != -1 && !handled)
                scene->SendSceneEvent(cIP2_2DScene::kKeepTime, event, 0, sender, focusTarget);
        }
        break;
    }
    ui->m_ClickMode = 0;
}

// Decides by action index and state whether the scene's interception target gets the input first.
// The target must be non-zero and still found in the scene, or nothing is held.
bool cIP2_InputSystem::HoldBack(cIP2_2DScene& scene, cIP2_InputAction& action, bool pressed)
{
    const uint32_t target = scene.GetInterceptionTarget();
    if (target == 0 || cIP2_2DScene::FindItem(&scene, target) == nullptr)
        return false;
    // An XID with an index of 0 or a type of 0 does not hold anything back.
    const bool halves = (target & 0xFFFFu) != 0 && (target >> 16) != 0;
    cIP2_2DP* focused = cIP2_FocusSystem::GetGlobalFocus();
    // With no focused item this is false, so the accept actions and mouse buttons pass through.
    const bool outside = focused != nullptr && focused->GetModifiedLockGroup() != target;
    const bool released = action.GetState() == cIP2_InputAction::kState_Released;
    bool hold = false;
    switch (action.GetIndex())
    {
    case 5:
    case 20:
    case 21:
    case 31:
        // The press still goes through; the release is what gets queued. The mouse buttons below
        // are held in any state.
        hold = halves && outside && released;
        break;
    case kAction_MouseDouble:
    case kAction_MouseLeft:
    case kAction_MouseRight:
        hold = halves && outside;
        break;
    case 12:
    case 25:
    case 26:
    {
        const cIP2_2DDropDown* dropDown = dynamic_cast<const cIP2_2DDropDown*>(focused);
        const bool openDropDown = dropDown != nullptr && dropDown->IsOpen();
        // With a list open, action 12 is left to Dispatch, so the drop-down itself receives the
        // back.
        if (action.GetIndex() == 12 && openDropDown)
            break;
        // Unlike the cases above, where the focus lies does not matter here, but typing in a text
        // entry lets the action through.
        hold = released && halves && !cIP2_2DTextEntry::s_bTyping;
        // The action is about to be queued rather than dispatched, so the open drop-down is given
        // its back release now.
        if (hold && openDropDown)
            focused->OnBack(false);
        break;
    }
    default:
        break;
    }
    if (!hold)
        return false;
    // The first held input wins: with one already queued, this one is stopped but not kept.
    if (!scene.HasQueuedInput())
        scene.QueueDeferredAction(action.GetUser(), target, focused != nullptr ? focused->GetFullID() : 0u,
                                  action.GetIndex(), pressed);
    if (cIP2_2DSystem* ui = cIP2_2DSystem::GetPublished())
        ui->m_ClickMode = 1;
    // From here OnControlValue drops readings for every user until the flag is lowered through
    // SetInputHeld or Clear.
    m_bInputHeld = 1;
    return true;
}

// The held flag has to be down by now, or ProcessDigital steps the action and stops before acting
// on it.
void cIP2_InputSystem::ReplayAction(cIP2_InputUser& user, int32_t index)
{
    cIP2_InputAction* action = user.GetAction(index);
    cIP2_2DSystem* ui = cIP2_2DSystem::GetPublished();
    if (action == nullptr || ui == nullptr)
        return;
    for (bool pressed : {true, false})
    {
        // Set again for each half, because ProcessDigital may change the mode on its way out; the
        // reset after the call covers its early returns.
        ui->m_ClickMode = 2;
        ProcessDigital(*action, pressed);
        ui->m_ClickMode = 0;
    }
}

// Sorts a press into a plain press or the second of a double tap. A press at 10.00 s and another
// at 10.20 s on the same item make a double tap, as 0.20 is under 0.25; at 10.30 s the second is a
// new first tap.
void cIP2_InputSystem::PointerButton(bool pressed)
{
    if (!pressed)
    {
        m_bPointerDown = 0;
        return;
    }
    cIP2_2DScene* scene = CurrentScene();
    cIP2_2DP* focused = FocusedIn(scene);
    const float now = Now();
    if (m_pLastTapped != nullptr && now - m_LastTapTime < kDoubleTapSeconds)
    {
        const bool same = focused == m_pLastTapped;
        // Forgotten whether or not the items match, so a third quick press starts a new pair
        // instead of making another double tap.
        m_pLastTapped = nullptr;
        m_LastTapTime = -1.0f;
        if (same)
        {
            // The second press does not raise m_bPointerDown, so Update reports a double tap to
            // the tracker and no further press.
            m_bDoubleTap = 1;
            return;
        }
    }
    m_bPointerDown = 1;
    if (focused != nullptr)
    {
        // Kept to be compared with a later focus; it is not dereferenced. A press on no item
        // leaves nothing to pair with.
        m_pLastTapped = focused;
        m_LastTapTime = now;
    }
}

// True also means swallowed on purpose (input disabled, type blocked, repeat not yet due), which
// keeps ProcessDigital from playing the fallback event.
bool cIP2_InputSystem::Dispatch(int32_t type, bool pressed, int32_t user, bool click, float x)
{
    // An x of exactly 0 passes, as a release or a press without strength has it: 0.5 is dropped, 0
    // and 0.55 go on. The wheel has no dead zone.
    if (type != kType_Scroll && x != 0.0f && std::fabs(x) < kDeadZone)
        return false;
    if (cIP2_2DSystem::GetPublished() == nullptr)
        return false;
    RepeatState& state = State();
    cIP2_2DP* focused = cIP2_FocusSystem::GetGlobalFocus();
    if (!state.enabled)
    {
        ClearHeld();
        return true;
    }
    // Recorded before the block and repeat tests, so a release swallowed below still counts as the
    // last one.
    if (!pressed)
        RecordRelease(type, user);
    if (focused != nullptr && !focused->HasFlagBits(cIP2_2DP::kFlag_Clickable | cIP2_2DP::kFlag_Focusable))
    {
        ClearHeld();
        return true;
    }
    const bool repeating = !IsDirect(type);
    // Comes after the release is recorded and before the held type is looked at, so a blocked type
    // cannot end the hold of another.
    if (repeating && IsBlocked(type))
        return true;
    if (focused == nullptr && type != kType_NoFocusNeeded)
    {
        // A press without focus first asks the scene to restore it; the focus is then read again,
        // and the same press goes to the item found. Releases and types 25 and 28 do not bring
        // focus back.
        if (pressed && type != 25 && type != kType_Scroll)
            if (cIP2_2DScene* scene = CurrentScene())
                scene->GetFocusSystem().RestoreFocus();
        focused = cIP2_FocusSystem::GetGlobalFocus();
        if (focused == nullptr)
        {
            state.counter = state.delay;
            return false;
        }
    }
    if (repeating)
    {
        // The number of calls to swallow follows the strength: x of 1 gives 10, 2.5 gives 4, and
        // 10 gives 1. The stored delay counts only when x is 0.
        int32_t c = state.delay;
        if (x != 0.0f)
        {
            const float scaled = std::trunc(10.0f / x);
            // A value that is not a number repeats at the slowest rate rather than cast to nothing.
            c = !(scaled <= 10.0f) ? 10 : scaled < 2.0f ? 1 : static_cast<int32_t>(scaled);
        }
        if (type == state.heldType)
        {
            if (pressed)
            {
                // With c at 10 the counter climbs from 0 to 11 over eleven swallowed calls and the
                // twelfth is delivered. The unit is calls, not time.
                if (state.counter <= c)
                {
                    ++state.counter;
                    return true;
                }
                state.counter = 0;
            }
            else
                ClearHeld();
        }
        else
        {
            // A release with no matching held press is not delivered, but it still ends whatever
            // was held.
            if (!pressed)
            {
                ClearHeld();
                return true;
            }
            state.counter = 0;
            state.heldType = type;
        }
    }
    const bool answer = DispatchTo(focused, type, pressed, click, x);
    // Set after the item has acted: this type stays open so that it can repeat and be released,
    // and the rest wait for ClearHeld.
    if (repeating && pressed)
        for (int32_t i = 0; i < kDispatchTypes; ++i)
            state.blocked[i] = i != type;
    // The focus is read again because the dispatch may have moved it.
    AfterAccept(cIP2_FocusSystem::GetGlobalFocus(), type);
    return answer;
}

// Calls the item's handler for the type and, for some types, falls back to moving the focus. f may
// be null only for type 18, whose case does not use it.
bool cIP2_InputSystem::DispatchTo(cIP2_2DP* f, int32_t type, bool pressed, bool click, float x)
{
    cIP2_2DScene* scene = f != nullptr ? f->GetScene() : nullptr;
    cIP2_FocusSystem* focus = scene != nullptr ? &scene->GetFocusSystem() : nullptr;
    // While a text entry is being typed into, the directions and first/last do nothing.
    if (cIP2_2DTextEntry::s_bTyping && ((type >= 1 && type <= 4) || type == 14 || type == 15))
        return true;
    switch (type)
    {
    case 1:
    case 2:
    {
        const bool handled = type == 1 ? f->OnInputLeft(pressed, x) : f->OnInputRight(pressed, x);
        if (handled || !pressed)
            return true;
        // Left and right pass on the focus system's answer, so a false one lets the row's scene
        // event play; up and down below answer true either way.
        return focus != nullptr && (type == 1 ? focus->MoveFocusLeft() : focus->MoveFocusRight());
    }
    case 3:
    case 4:
    {
        const bool handled = type == 3 ? f->OnInputUp(pressed, x) : f->OnInputDown(pressed, x);
        if (!handled && pressed && focus != nullptr)
            type == 3 ? focus->MoveFocusUp() : focus->MoveFocusDown();
        return true;
    }
    case 5:
        f->OnInputType5(pressed, x);
        return true;
    case 6:
        f->OnInputType6(pressed, x);
        return true;
    case 7:
        f->OnInputTop(pressed);
        return true;
    case 8:
        f->OnInputBottom(pressed);
        return true;
    case 9:
        f->OnInputPageUp(pressed);
        return true;
    case 10:
        f->OnInputPageDown(pressed);
        return true;
    case 11:
        // Press and click flag travel as separate bits, so action 31, whose row sets the flag,
        // differs from action 5 although both are type 11.
        return f->OnClick((pressed ? cIP2_2DP::kClick_Press : 0u) | (click ? cIP2_2DP::kClick_Flagged : 0u));
    case 12:
        if (f->OnBack(pressed))
            return true;
        if (scene != nullptr)
            scene->SendSceneEvent(-1, kEvent_BackReleased, 1, MakeXID(1, kXID_Global), MakeXID(1, kXID_Global));
        return false;
    case 13:
        return f->OnInputType13(pressed);
    case 14:
    case 15:
    {
        const bool handled = type == 14 ? f->OnInputTabPrevious(pressed) : f->OnInputTabNext(pressed);
        // First and last move the focus on the release, while the four directions move it on the
        // press.
        if (!handled && !pressed && focus != nullptr)
            type == 14 ? focus->FocusFirst() : focus->FocusLast();
        return true;
    }
    case 16:
        return f->OnInputType16(pressed, 0.0f);
    case 17:
        return f->OnInputType17(pressed);
    case 18:
        return true;
    case 20:
        f->OnInputType20(pressed, x);
        return true;
    case 21:
        f->OnInputType21(pressed, x);
        return true;
    case kType_Scroll:
        return f->OnScroll(x);
    case 19:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
    case 29:
    case 30:
    case 31:
        // No item handler exists for these, so the false answer hands them to the scene event of
        // their mapping row.
        return false;
    default:
        return true;
    }
}

// Keeps the scene's records of the open drop-down and the edited text entry in step with the focus
// after an accept or a back.
void cIP2_InputSystem::AfterAccept(cIP2_2DP* focused, int32_t type)
{
    if ((type != kType_Accept && type != kType_Back) || focused == nullptr || focused->GetScene() == nullptr)
        return;
    cIP2_2DScene& scene = *focused->GetScene();
    // The old list must be closed before the record is overwritten below, since the record is how
    // it is found.
    if (cIP2_2DP* open = scene.GetOpenDropDown(); open != nullptr && open != focused)
        if (cIP2_2DDropDown* dropDown = dynamic_cast<cIP2_2DDropDown*>(open))
            dropDown->CloseList();
    // The cast gives null for any other kind of item, which clears the record.
    scene.SetOpenDropDown(dynamic_cast<cIP2_2DDropDown*>(focused));
    if (type != kType_Accept || cIP2_2DTextEntry::s_bTyping)
        return;
    cIP2_2DTextEntry* edited = scene.GetEditedTextEntry();
    if (edited != nullptr && edited != focused)
    {
        // Accepting elsewhere ends the edit of the previous entry; the record is emptied for the
        // case that the focused item is no text entry.
        edited->StopEditing();
        scene.SetEditedTextEntry(nullptr);
    }
    if (cIP2_2DTextEntry* entry = dynamic_cast<cIP2_2DTextEntry*>(focused))
        scene.SetEditedTextEntry(entry);
}

cIP2_InputTracker* cIP2_InputSystem::GetTracker() const
{
    if (m_pTracker != nullptr)
        return m_pTracker;
    cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    return flow != nullptr ? &flow->GetTracker() : nullptr;
}

// Runs after the frame's readings have set the flags: it works out the position first, then
// reports button changes, holds, double taps and moves with it, and finally drives scrolling.
void cIP2_InputSystem::Update()
{
    if (m_bInitialised == 0)
        return;
    cIP2_InputTracker* const tracker = GetTracker();
    for (cIP2_InputUser& user : m_Users)
        user.Update();
    cIP2_2DSystem* ui = cIP2_2DSystem::GetPublished();
    if (ui == nullptr)
        return;
    const cIP2_Viewport& screen = ui->GetScreenSize();
    // The stored axes are fractions of the screen: 0.5 on a width of 1920 is 960.
    m_Position[0] = screen.width * m_Normalised[0];
    m_Position[1] = screen.height * m_Normalised[1];
    // Previous minus current, so moving right or down is negative: from 960 to 970 gives -10.
    m_Delta[0] = m_Previous[0] - m_Position[0];
    m_Delta[1] = m_Previous[1] - m_Position[1];
    const float px = m_Position[0], py = m_Position[1];
    // Comparing with the copy from the last frame reports each change once, however long the
    // button stays down. The copy is updated even without a tracker.
    if (m_bRightDown != m_bLastRightDown)
    {
        if (tracker != nullptr)
            m_bRightDown != 0 ? tracker->TrackerSecondaryPress(px, py) : tracker->TrackerSecondaryRelease(px, py);
        m_bLastRightDown = m_bRightDown;
    }
    if (m_bPointerDown != m_bLastPointerDown)
    {
        if (m_bPointerDown == 0)
        {
            if (tracker != nullptr)
                tracker->TrackerRelease(px, py);
            m_bPointerHeld = 0;
        }
        else if (tracker != nullptr)
            tracker->TrackerPress(px, py);
        m_bLastPointerDown = m_bPointerDown;
    }
    else if (m_bPointerHeld != 0 && tracker != nullptr)
        tracker->TrackerHold(px, py);
    if (m_bDoubleTap != 0)
    {
        m_HeldBits |= kHeld_Left;
        if (cIP2_2DScene* scene = CurrentScene())
        {
            cIP2_2DP* focused = FocusedIn(scene);
            if (focused == nullptr || focused->CanNavigateBack())
            {
                // The flag does not say which user tapped, so index 0 is sent as the sender.
                const uint32_t sender = MakeXID(0, kXID_User), target = MakeXID(1, kXID_FocusMessage);
                scene->SendSceneEvent(cIP2_2DScene::kKeepTime, kEvent_DoubleClick, 0, sender, target);
                scene->SendSceneEvent(cIP2_2DScene::kKeepTime, kEvent_AcceptReleased, 0, sender, target);
            }
        }
        if (tracker != nullptr)
            tracker->TrackerDoubleTap(px, py);
        // Lowered once reported; left up, it would report the same double tap again next frame.
        m_bDoubleTap = 0;
    }
    if (m_Position[0] != m_Previous[0] || m_Position[1] != m_Previous[1])
    {
        m_HeldBits |= kHeld_PointerMoved;
        if (tracker != nullptr)
            tracker->TrackerMove(px, py);
    }
    else
        m_HeldBits &= ~kHeld_PointerMoved;
    // Stored before the return for a missing tracker, so the next frame's delta and move test do
    // not depend on having one.
    m_Previous[0] = m_Position[0];
    m_Previous[1] = m_Position[1];
    if (tracker == nullptr)
        return;
    cIP2_2DP* focused = cIP2_FocusSystem::GetGlobalFocus();
    if (tracker->IsDragging())
    {
        float dx = 0.0f, dy = 0.0f;
        tracker->GetLastDelta(&dx, &dy);
        // The drag goes on only while a focused item accepts its movement.
        if (focused == nullptr || !focused->OnScrollFling(dx, dy))
            tracker->ClearDrag();
    }
    else if (tracker->GetReleaseSpeed() != 0.0f && focused != nullptr)
        focused->OnScrollDrag(tracker->GetDirection(), tracker->GetReleaseSpeed());
}

void cIP2_InputSystem::SetClock(Clock clock)
{
    ClockHook() = clock;
}

// The clock is looked up on each call, so SetClock takes effect at once. Times from two clocks do
// not compare, and a tap remembered across a change may pair wrongly.
float cIP2_InputSystem::Now()
{
    return ClockHook() != nullptr ? ClockHook()() : HuxGetTimeSeconds();
}

void cIP2_InputSystem::ResetRepeat()
{
    ClearRepeatBlocks();
    cIP2_FocusSystem::SetGlobalFocus(nullptr);
    State().counter = 0;
    State().delay = kRepeatDelay;
}

void cIP2_InputSystem::ClearRepeatBlocks()
{
    for (bool& entry : State().blocked)
        entry = false;
}

void cIP2_InputSystem::ClearRepeatState()
{
    // A fresh state also turns input back on and sets the last user to -1; unlike ResetRepeat, it
    // leaves the global focus alone.
    State() = RepeatState{};
}

bool cIP2_InputSystem::WasLastReleaseClick()
{
    return State().lastReleasedType == kType_Accept;
}

// -1 until a first release. A released mouse double-click updates this without changing the last
// released type.
int32_t cIP2_InputSystem::GetLastReleasedUser()
{
    return State().lastReleasedUser;
}

bool cIP2_InputSystem::IsReleasePending()
{
    return State().releasePending;
}

void cIP2_InputSystem::SetReleasePending(bool pending)
{
    State().releasePending = pending;
}

void cIP2_InputSystem::ClearLastReleasedType()
{
    // Type 0 is not an accept, so WasLastReleaseClick answers false afterwards. The last released
    // user is kept.
    State().lastReleasedType = 0;
    if (cIP2_2DSystem* ui = cIP2_2DSystem::GetPublished())
        ui->m_LastInputType = 0;
}

void cIP2_InputSystem::SetInputEnabled(bool enabled)
{
    // Read in Dispatch, which then swallows input and drops the held type on its next call past
    // the dead zone. The mouse buttons do not pass there and still act.
    State().enabled = enabled;
}

bool cIP2_InputSystem::IsInputEnabled()
{
    return State().enabled;
}

bool cIP2_InputSystem::IsBlocked(int32_t type)
{
    return InTable(type) && State().blocked[type];
}

void cIP2_InputSystem::SetBlocked(int32_t type, bool blocked)
{
    if (InTable(type))
        State().blocked[type] = blocked;
}

int32_t cIP2_InputSystem::GetHeldType()
{
    return State().heldType;
}

void cIP2_InputSystem::SetHeldType(int32_t type)
{
    // Setting 0 makes the next press count as a new one, delivered without waiting for the
    // counter; the block table is not changed.
    State().heldType = type;
}

int32_t cIP2_InputSystem::GetRepeatCounter()
{
    return State().counter;
}

void cIP2_InputSystem::SetRepeatCounter(int32_t count)
{
    // A count above the current limit lets the next press of the held type through: 11 does so for
    // a limit of 10.
    State().counter = count;
}

int32_t cIP2_InputSystem::GetRepeatDelay()
{
    return State().delay;
}

void cIP2_InputSystem::SetRepeatDelay(int32_t delay)
{
    State().delay = delay;
}
