// The twelve Gui users' input: the values the local users hand in each frame, turned into
// digital states with hysteresis; the pointer placed on the screen, the item under it and the
// events of moving over items; the user's focus on the item tree and its help prompt; the input
// events that go to the focus and climb from it; the locks that suspend a user, and the user's
// state in snapshots and replays.
#include <cstring>

#include "Skurls/Gui/Gui.h"
#include "Skurls/Gui/GuiDetail.h"
#include "Skurls/Gui/GuiEvents.h"
#include "Skurls/Gui/Items/GuiListItem.h"
#include "Skurls/Gui/Items/GuiTextItem.h"
#include "Skurls/Match/MatchSpec.h"
#include "XBase/StreamReader.h"
#include "XBase/StreamWriter.h"

namespace Gui
{
namespace
{
constexpr uint32_t kUsers = kUserCount;
constexpr float kRest = 0.1f;
constexpr float kPress = 0.9f;
constexpr float kChangeSquared = 1e-8f;
constexpr float kActive = 1e-9f;
// A pointer that moved less than two Gui units over the same item gives no move event.
constexpr float kMoveSquared = 4.0f;
// Walks up and down the tree stop here, as the lists' own nesting does: a longer chain can only
// be a cycle.
constexpr uint32_t kMaxDepth = ListItemImpl::kMaxBlobDepth;

enum InputMark : uint8_t
{
    kMark_Axis = 1,
    kMark_Sticky = 2,
};

struct Users
{
    UserState users[kUsers];
    uint8_t marks[kInputCount] = {};
    bool neverLoseFocus = false;
};

Users& TheUsers()
{
    // Never destroyed: the exit may still lock users after the statics are gone.
    static Users* users = new Users;
    return *users;
}

bool IsUser(int32_t user)
{
    return user >= 0 && user < int32_t(kUsers);
}

bool IsInput(int32_t input)
{
    return input >= 0 && input < int32_t(kInputCount);
}

bool IsMarked(int32_t input, uint8_t mark)
{
    return IsInput(input) && (TheUsers().marks[input] & mark) != 0;
}

BaseItemImpl* ItemOf(const Handle& handle)
{
    return static_cast<BaseItemImpl*>(handle.Get());
}

const InitParams& Params()
{
    static const InitParams kNone = [] {
        InitParams none;
        none.pointerXInput = none.pointerYInput = -1;
        return none;
    }();
    const InitParams* params = GetParams();
    return params != nullptr ? *params : kNone;
}

bool HasPointer(const InitParams& params)
{
    return IsInput(params.pointerXInput) && IsInput(params.pointerYInput);
}

void SendInput(uint32_t user, int32_t kind, int32_t input, int32_t state, float value)
{
    BaseItemImpl* focused = ItemOf(TheUsers().users[user].focused);
    if (focused == nullptr)
        return;
    InputEventImpl event(kind, focused, int32_t(user), input, state, value);
    SendEvent(focused, &event);
}

bool SendUser(uint32_t user, int32_t kind, BaseItemImpl* to, BaseItemImpl* item)
{
    UserEventImpl event(kind, item, int32_t(user));
    return SendEvent(to, &event);
}

bool SendPositional(uint32_t user, int32_t kind, BaseItemImpl* to, BaseItemImpl* item)
{
    const Vector2& at = TheUsers().users[user].pointer;
    const float position[2] = {at.x, at.y};
    PositionalEventImpl event(kind, item, int32_t(user), position);
    return SendEvent(to, &event);
}

// Every held input of the user is let go: the focus hears a release for each one that is not an
// axis or sticky, and each must come back to rest before it counts again.
void ReleaseAll(uint32_t user)
{
    UserState& u = TheUsers().users[user];
    for (int32_t k = int32_t(kInputCount) - 1; k >= 0; --k)
    {
        const bool axis = IsMarked(k, kMark_Axis);
        const bool sticky = IsMarked(k, kMark_Sticky);
        const bool active = u.digital[0][k] != 0 || u.digital[1][k] != 0 || u.analog[0][k] > kActive ||
                            u.analog[0][k] < -kActive || u.analog[1][k] > kActive || u.analog[1][k] < -kActive;
        if (active && !axis && !sticky)
            SendInput(user, kEvent_Released, k, 0, 0.0f);
        u.held[k] = axis || sticky ? 0 : 1;
        if (!sticky || u.effectiveLock >= 1)
            u.digital[0][k] = u.digital[1][k] = 0;
    }
}

bool LetsThrough(const BaseItemImpl* item, uint32_t user)
{
    return (item->GetUserMask() & (1u << user)) != 0 &&
           item->HasAllFlags(BaseItemImpl::kFlag_Visible | BaseItemImpl::kFlag_Enabled);
}

bool CanTakeFocus(uint32_t user, const BaseItemImpl* item)
{
    if (!item->HasAnyFlag(BaseItemImpl::kFlag_Focusable) || !LetsThrough(item, user))
        return false;
    const TreeItemImpl* at = item->GetParent();
    for (uint32_t depth = 0; at != nullptr; at = at->GetParent(), ++depth)
        if (depth >= kMaxDepth || !LetsThrough(static_cast<const BaseItemImpl*>(at), user))
            return false;
    return true;
}

bool IsList(const BaseItemImpl* item)
{
    return item->IsKindOf(TypeHash(kType_ListItemImpl));
}

BaseItemImpl* FindFocusBelow(uint32_t user, BaseItemImpl* item, uint32_t depth)
{
    if (item == nullptr || depth > kMaxDepth || !LetsThrough(item, user))
        return nullptr;
    // The routing nodes expect the focus on the innermost node, so a list searches its children
    // with either mark: from the last child with 0x80, from the one the user had with 0x40.
    if (item->HasAnyFlag(BaseItemImpl::kFlag_RememberedChild | BaseItemImpl::kFlag_LastChild) && IsList(item))
    {
        ListItemImpl* list = static_cast<ListItemImpl*>(item);
        const int32_t count = list->GetItemCount();
        int32_t n = list->GetUserChild(user);
        if (n < 0 || n >= count || item->HasAnyFlag(BaseItemImpl::kFlag_LastChild))
            n = count - 1;
        for (int32_t step = 0; step < count; ++step)
        {
            const int32_t i = step < count - n ? n + step : n - (step - (count - n)) - 1;
            BaseItemImpl* child = list->GetItem(i);
            BaseItemImpl* found = nullptr;
            if (IsList(child))
                found = FindFocusBelow(user, child, depth + 1);
            else if (child->HasAnyFlag(BaseItemImpl::kFlag_Focusable) && LetsThrough(child, user))
                found = child;
            if (found != nullptr)
                return found;
        }
    }
    return item->HasAnyFlag(BaseItemImpl::kFlag_Focusable) ? item : nullptr;
}

TextItemImpl* PromptOf(const UserState& u)
{
    return static_cast<TextItemImpl*>(u.prompt.Get());
}

// From the focus up: each list keeps the child the user came through, and the nearest list
// that holds the prompt path gives the prompt. Only a text item can show it.
void RememberPath(uint32_t user, BaseItemImpl* item)
{
    UserState& u = TheUsers().users[user];
    const char* promptName = Params().promptName;
    TreeItemImpl* child = item;
    for (uint32_t depth = 0; depth < kMaxDepth && child->GetParent() != nullptr; ++depth)
    {
        ListItemImpl* parent = static_cast<ListItemImpl*>(child->GetParent());
        const int32_t index = parent->IndexOf(static_cast<BaseItemImpl*>(child));
        const int32_t remembered = parent->GetUserChild(user);
        if (index >= 0 && remembered != index)
            parent->SetUserChild(user, index);
        if (!u.prompt.IsValid() && promptName != nullptr && promptName[0] != '\0')
        {
            BaseItemImpl* found = parent->FindItem(promptName);
            if (found != nullptr && found->IsKindOf(TypeHash(kType_TextItemImpl)))
                u.prompt = Handle(found);
        }
        child = parent;
    }
}

int32_t DigitalState(int32_t previous, float v)
{
    if (previous == 1)
        return v <= -kPress ? -1 : v > kRest ? 1 : 0;
    if (previous == -1)
        return v >= kPress ? 1 : v < -kRest ? -1 : 0;
    return v <= -kPress ? -1 : v >= kPress ? 1 : 0;
}

// Max, then min: a bound that is not a number, or a rectangle with nothing in it (an all-zero
// clamp gives x1 - 1 = -1), still gives one defined answer, and so does a value that is not one.
float Clamp(float v, float lo, float hi)
{
    v = v > lo ? v : lo;
    return v < hi ? v : hi;
}

void StepDigitalStates(uint32_t user)
{
    UserState& u = TheUsers().users[user];
    const bool locked = u.effectiveLock > 0;
    int32_t* current = u.digital[u.digitalIndex];
    const int32_t* last = u.digital[u.digitalIndex ^ 1];
    const float* values = u.analog[u.analogIndex];
    for (uint32_t k = 0; k < kInputCount; ++k)
        current[k] = locked || u.held[k] != 0 ? 0 : DigitalState(last[k], values[k]);
    const InitParams& params = Params();
    if (!HasPointer(params))
        return;
    const Rect screen = GetScreenRect();
    const Rect clamp = GetClampRect();
    float x = screen.x0 + values[params.pointerXInput] * screen.Width();
    // The pointer's y counts down from the top of the view, Gui units count up (the layer, its
    // cameras and the hit areas all have y up): a touch at the top lands on the top edge.
    float y = screen.y0 + (1.0f - values[params.pointerYInput]) * screen.Height();
    x = Clamp(Clamp(x, screen.x0, screen.x1 - 1.0f), clamp.x0, clamp.x1 - 1.0f);
    y = Clamp(Clamp(y, screen.y0, screen.y1 - 1.0f), clamp.y0, clamp.y1 - 1.0f);
    u.pointer = {x, y};
}

void StepHover(uint32_t user)
{
    const InitParams& params = Params();
    if (!HasPointer(params))
        return;
    UserState& u = TheUsers().users[user];
    const bool still = u.lockCount > 0 || u.effectiveLock > 0 || u.pointerLock > 0;
    const Handle candidate(still ? nullptr : HitTest(u.pointer));
    BaseItemImpl* item = ItemOf(candidate);
    if (item == ItemOf(u.hovered))
    {
        if (item == nullptr)
            return;
        const float* v = u.analog[u.analogIndex];
        const float* p = u.analog[u.analogIndex ^ 1];
        const Vector2 screen = GetScreenSize();
        const float dx = (v[params.pointerXInput] - p[params.pointerXInput]) * screen.x;
        const float dy = (v[params.pointerYInput] - p[params.pointerYInput]) * screen.y;
        if (dx * dx + dy * dy >= kMoveSquared)
            SendPositional(user, kEvent_PointerMove, item, item);
        return;
    }
    if (const Handle focused = u.focused; focused.IsValid())
        if (SendPositional(user, kEvent_HoverChange, ItemOf(focused), item))
            return;
    if (ItemOf(u.hovered) != item)
    {
        if (const Handle old = u.hovered; old.IsValid())
        {
            SendPositional(user, kEvent_PointerLeave, ItemOf(old), ItemOf(old));
            u.hovered.Reset();
        }
        if (item == nullptr)
        {
            SetFocus(user, nullptr);
            return;
        }
        u.hovered = candidate;
        SendPositional(user, kEvent_PointerEnter, item, item);
    }
    if (item != nullptr && !SendPositional(user, kEvent_PointerOver, item, item))
        SetFocus(user, item);
}

void StepFocus(uint32_t user)
{
    UserState& u = TheUsers().users[user];
    const bool free = u.lockCount <= 0 && u.effectiveLock <= 0;
    SetFocus(user, free ? FindFocus(user, GetRoot().Get()) : nullptr);
}

void StepPrompt(uint32_t user)
{
    UserState& u = TheUsers().users[user];
    const Handle prompt = u.prompt;
    if (!prompt.IsValid())
        return;
    const BaseItemImpl* focused = ItemOf(u.focused);
    const bool shows = u.lockCount <= 0 && focused != nullptr && focused->HasAnyFlag(BaseItemImpl::kFlag_ShowHelp);
    static_cast<TextItemImpl*>(prompt.Get())->SetText(shows ? focused->GetHelpText() : Text(""));
}

// Whether the user's step has no event to send: nothing held, every digital state and every
// value as the last step left it. Most of the users never touch a control, and each step
// would otherwise look at each of their inputs.
bool IsAtRest(const UserState& u)
{
    if (std::memcmp(u.digital[0], u.digital[1], sizeof u.digital[0]) != 0 ||
        std::memcmp(u.analog[0], u.analog[1], sizeof u.analog[0]) != 0)
        return false;
    for (uint8_t held : u.held)
        if (held != 0)
            return false;
    return true;
}

// A new press over an item other than the focus, of an input the mask names, is first offered
// to the focus; unless it keeps it, the focus moves to the item and the press counts there.
void OfferPress(uint32_t user, uint32_t k, int32_t s, float v)
{
    UserState& u = TheUsers().users[user];
    const Handle hovered = u.hovered;
    if (!hovered.IsValid() || hovered.Get() == u.focused.Get() || ((Params().pressFocusMask >> (k % 32)) & 1) == 0)
        return;
    if (!u.focused.IsValid())
    {
        SetFocus(user, ItemOf(hovered));
        return;
    }
    BaseItemImpl* focused = ItemOf(u.focused);
    InputEventImpl event(kEvent_PressElsewhere, focused, int32_t(user), int32_t(k), s, v);
    if (!SendEvent(focused, &event))
    {
        SetFocus(user, ItemOf(hovered));
        u.held[k] = 0;
    }
}

void StepInputEvents(uint32_t user)
{
    UserState& u = TheUsers().users[user];
    if (IsAtRest(u))
        return;
    for (uint32_t k = 0; k < kInputCount; ++k)
    {
        const int32_t input = int32_t(k);
        const float v = u.analog[u.analogIndex][k];
        const float p = u.analog[u.analogIndex ^ 1][k];
        const int32_t s = u.digital[u.digitalIndex][k];
        const int32_t q = u.digital[u.digitalIndex ^ 1][k];
        const bool changed = (v - p) * (v - p) >= kChangeSquared;
        if (IsMarked(input, kMark_Axis))
        {
            if (changed)
                SendInput(user, kEvent_ValueChanged, input, s, v);
            continue;
        }
        if (u.held[k] != 0)
        {
            if (v > -kRest && v < kRest)
                u.held[k] = 0;
            continue;
        }
        if (s == q)
        {
            if (changed)
                SendInput(user, kEvent_ValueChanged, input, s, v);
            continue;
        }
        if (s != 0)
        {
            OfferPress(user, k, s, v);
            SendInput(user, s > 0 ? kEvent_PressedPositive : kEvent_PressedNegative, input, s, v);
            continue;
        }
        SendInput(user, kEvent_Released, input, 0, v);
        if (u.effectiveLock <= 0 && q != 0)
            SendInput(user, q > 0 ? kEvent_CompletedPositive : kEvent_CompletedNegative, input, 0, v);
    }
}

void Flip(uint32_t user)
{
    UserState& u = TheUsers().users[user];
    u.analogIndex ^= 1;
    u.digitalIndex ^= 1;
    std::memset(u.analog[u.analogIndex], 0, sizeof(u.analog[u.analogIndex]));
}

using UserStep = void (*)(uint32_t user);
constexpr UserStep kUserSteps[] = {StepDigitalStates, StepHover, StepFocus, StepPrompt, StepInputEvents, Flip};
} // namespace

// ---- the framework's start and end ----

// The input marks stay: the local users set them at boot just before the framework starts.
void Detail::ResetUsers(bool neverLoseFocus)
{
    Users& users = TheUsers();
    for (UserState& u : users.users)
        u = UserState();
    users.neverLoseFocus = neverLoseFocus;
}

UserState& Detail::MutableUserState(uint32_t user)
{
    return TheUsers().users[user];
}

void Detail::RunUserSteps()
{
    for (UserStep step : kUserSteps)
        for (uint32_t user = 0; user < kUsers; ++user)
            step(user);
}

const UserState* GetUserState(uint32_t user)
{
    return user < kUsers ? &TheUsers().users[user] : nullptr;
}

// ---- locks ----

void LockUser(uint32_t user, bool unlock)
{
    if (user >= kUsers)
        return;
    UserState& u = TheUsers().users[user];
    if (unlock)
    {
        // An unlock with none left to undo does nothing: a lock must still lock afterwards.
        if (u.lockCount <= 0)
            return;
        if (--u.lockCount == 0 && u.effectiveLock > 0)
            --u.effectiveLock;
        return;
    }
    if (u.lockCount++ == 0 && u.effectiveLock++ == 0)
        ReleaseAll(user);
}

void LockAllUsers(bool lock)
{
    for (int32_t user = int32_t(kUsers) - 1; user >= 0; --user)
    {
        UserState& u = TheUsers().users[user];
        if (lock)
        {
            if (u.effectiveLock++ == 0)
                ReleaseAll(uint32_t(user));
        }
        else if (u.effectiveLock > (u.lockCount > 0 ? 1 : 0))
            --u.effectiveLock;
    }
}

// ---- values and marks ----

void SetAxisInput(int32_t input)
{
    if (IsInput(input))
        TheUsers().marks[input] |= kMark_Axis;
}

void SetStickyInput(int32_t input)
{
    if (IsInput(input))
        TheUsers().marks[input] |= kMark_Sticky;
}

bool IsAxisInput(int32_t input)
{
    return IsMarked(input, kMark_Axis);
}

bool IsStickyInput(int32_t input)
{
    return IsMarked(input, kMark_Sticky);
}

void ClearActionMarks()
{
    std::memset(TheUsers().marks, 0, sizeof(TheUsers().marks));
}

void SetInputValue(int32_t user, int32_t input, float value)
{
    if (!IsUser(user) || !IsInput(input))
        return;
    UserState& u = TheUsers().users[user];
    u.analog[u.analogIndex][input] = value;
}

// ---- focus ----

BaseItemImpl* FindFocus(uint32_t user, BaseItemImpl* item)
{
    return user < kUsers ? FindFocusBelow(user, item, 0) : nullptr;
}

void SetFocus(uint32_t user, BaseItemImpl* item)
{
    if (user >= kUsers)
        return;
    Users& users = TheUsers();
    UserState& u = users.users[user];
    const BaseItemImpl* focused = ItemOf(u.focused);
    if (item == nullptr && focused != nullptr && users.neverLoseFocus && MatchSpec::IsNetworkGame())
        return;
    if (focused != nullptr && focused->HasAnyFlag(BaseItemImpl::kFlag_KeepsFocus))
        return;
    if (item != nullptr && !CanTakeFocus(user, item))
        return;
    if (item == focused)
        return;
    // Held over the events: a receiver may drop the item's last outside handle.
    const Handle next(item);
    ReleaseAll(user);
    // A release's receiver may have moved the focus itself meanwhile.
    if (u.focused.Get() == item)
        return;
    if (const Handle old = u.focused; old.IsValid())
    {
        SendUser(user, kEvent_FocusLost, ItemOf(old), ItemOf(old));
        u.focused.Reset();
        if (const Handle prompt = u.prompt; prompt.IsValid())
        {
            PromptOf(u)->SetText(Text(""));
            u.prompt.Reset();
        }
    }
    u.focused = next;
    if (item == nullptr)
        return;
    SendUser(user, kEvent_FocusGained, item, item);
    RememberPath(user, item);
}

void UpdateUser(uint32_t user)
{
    if (user >= kUsers)
        return;
    for (UserStep step : kUserSteps)
        step(user);
}

// ---- input state copies ----

namespace
{
int32_t Sign(int32_t state)
{
    return state > 0 ? 1 : state < 0 ? -1 : 0;
}
} // namespace

void GetUserInputState(uint32_t user, UserInputState* out)
{
    if (user >= kUsers || out == nullptr)
        return;
    const UserState& u = TheUsers().users[user];
    out->analogIndex = u.analogIndex;
    std::memcpy(out->analog, u.analog, sizeof(u.analog));
    out->digitalIndex = u.digitalIndex;
    std::memcpy(out->digital, u.digital, sizeof(u.digital));
    std::memcpy(out->held, u.held, sizeof(u.held));
}

void SetUserInputState(uint32_t user, const UserInputState& in)
{
    if (user >= kUsers)
        return;
    UserState& u = TheUsers().users[user];
    u.analogIndex = in.analogIndex & 1;
    std::memcpy(u.analog, in.analog, sizeof(u.analog));
    u.digitalIndex = in.digitalIndex & 1;
    for (uint32_t b = 0; b < 2; ++b)
        for (uint32_t k = 0; k < kInputCount; ++k)
            u.digital[b][k] = Sign(in.digital[b][k]);
    for (uint32_t k = 0; k < kInputCount; ++k)
        u.held[k] = in.held[k] != 0 ? 1 : 0;
}

void ClearAllInputState()
{
    for (UserState& u : TheUsers().users)
    {
        u.analogIndex = u.digitalIndex = 0;
        std::memset(u.analog, 0, sizeof(u.analog));
        std::memset(u.digital, 0, sizeof(u.digital));
        std::memset(u.held, 0, sizeof(u.held));
    }
}
} // namespace Gui
