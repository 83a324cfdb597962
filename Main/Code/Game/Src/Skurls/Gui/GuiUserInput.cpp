// The twelve Gui users' input: the values the local users hand in each frame, turned into
// digital states with hysteresis, the user's focus on the item tree and the input events that
// go to it and climb from it; the locks that suspend a user, and the user's state in snapshots
// and replays. The pointer, hover and prompts are not part of this step yet.
#include <cmath>
#include <cstring>

#include "Skurls/Gui/Gui.h"
#include "Skurls/Gui/GuiConfig.h"
#include "Skurls/Gui/GuiDetail.h"
#include "Skurls/Gui/GuiEvents.h"
#include "Skurls/Gui/Items/GuiListItem.h"
#include "XBase/StreamReader.h"
#include "XBase/StreamWriter.h"

namespace Gui
{
namespace
{
constexpr uint32_t kUsers = GuiConfig::kUserCount;
constexpr float kRest = 0.1f;
constexpr float kPress = 0.9f;
constexpr float kChangeSquared = 1e-8f;
constexpr float kActive = 1e-9f;
// Paths deeper than this in a record are refused: the tree is never that deep.
constexpr uint32_t kMaxPathDepth = 64;

enum InputMark : uint8_t
{
    kMark_Axis = 1,
    kMark_Sticky = 2,
};

struct UserState
{
    int32_t lockCount = 1;
    int32_t pointerLock = 0;
    uint8_t cursorShown = 1;
    uint8_t analogIndex = 0;
    float analog[2][kInputCount] = {};
    uint8_t digitalIndex = 0;
    int32_t digital[2][kInputCount] = {};
    uint8_t held[kInputCount] = {};
    // Counted: a held item outlives its place in the tree, but counts as none once out of it.
    Handle hovered;
    Handle focused;
};

struct Users
{
    UserState users[kUsers];
    int32_t globalLocks = 0;
    uint8_t marks[kInputCount] = {};
    // The value of each action as last handed in, for those who ask outside the step.
    float lastValues[kUsers][kInputCount] = {};
};

Users& TheUsers()
{
    // Never destroyed: the exit may still lock users after the statics are gone.
    static Users* users = new Users;
    return *users;
}

int32_t EffectiveLock(const UserState& u)
{
    return (u.lockCount > 0 ? 1 : 0) + TheUsers().globalLocks;
}

bool IsMarked(int32_t input, uint8_t mark)
{
    return input >= 0 && input < int32_t(kInputCount) && (TheUsers().marks[input] & mark) != 0;
}

BaseItemImpl* Focused(UserState& u)
{
    if (u.focused.IsValid() && !Detail::IsInTree(static_cast<BaseItemImpl*>(u.focused.Get())))
        u.focused.Reset();
    return static_cast<BaseItemImpl*>(u.focused.Get());
}

void Send(uint32_t user, int32_t kind, int32_t input, int32_t state, float value)
{
    BaseItemImpl* focused = Focused(TheUsers().users[user]);
    if (focused == nullptr)
        return;
    InputEventImpl event(kind, focused, int32_t(user), input, state, value);
    SendEvent(focused, &event);
}

void SendFocusEvent(uint32_t user, int32_t kind, BaseItemImpl* item)
{
    UserEventImpl event(kind, item, int32_t(user));
    SendEvent(item, &event);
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
        const bool active = u.digital[0][k] != 0 || u.digital[1][k] != 0 || std::fabs(u.analog[0][k]) > kActive ||
                            std::fabs(u.analog[1][k]) > kActive;
        if (active && !axis && !sticky)
            Send(user, kEvent_Released, k, 0, 0.0f);
        u.held[k] = axis || sticky ? 0 : 1;
        if (!sticky || EffectiveLock(u) >= 1)
            u.digital[0][k] = u.digital[1][k] = 0;
    }
}

void SetFocus(uint32_t user, BaseItemImpl* item)
{
    UserState& u = TheUsers().users[user];
    BaseItemImpl* focused = Focused(u);
    if (focused != nullptr && focused->HasAnyFlag(BaseItemImpl::kFlag_KeepsFocus))
        return;
    if (item != nullptr && !Detail::CanTakeFocus(user, item))
        return;
    if (item == focused)
        return;
    // Both held over the events: a receiver may drop either's last outside handle.
    const Handle next(item);
    ReleaseAll(user);
    if (Handle old = u.focused; old.IsValid())
    {
        SendFocusEvent(user, kEvent_FocusLost, static_cast<BaseItemImpl*>(old.Get()));
        u.focused.Reset();
    }
    u.focused = next;
    if (item != nullptr)
        SendFocusEvent(user, kEvent_FocusGained, item);
}

int32_t DigitalState(int32_t previous, float v)
{
    if (previous == 1)
        return v <= -kPress ? -1 : v > kRest ? 1 : 0;
    if (previous == -1)
        return v >= kPress ? 1 : v < -kRest ? -1 : 0;
    return v <= -kPress ? -1 : v >= kPress ? 1 : 0;
}

void StepDigitalStates(uint32_t user)
{
    UserState& u = TheUsers().users[user];
    const bool locked = EffectiveLock(u) > 0;
    int32_t* current = u.digital[u.digitalIndex];
    const int32_t* last = u.digital[u.digitalIndex ^ 1];
    const float* values = u.analog[u.analogIndex];
    for (uint32_t k = 0; k < kInputCount; ++k)
        current[k] = locked || u.held[k] != 0 ? 0 : DigitalState(last[k], values[k]);
}

void StepFocus(uint32_t user)
{
    UserState& u = TheUsers().users[user];
    const bool unlocked = u.lockCount <= 0 && EffectiveLock(u) <= 0;
    SetFocus(user, unlocked ? FindFocus(user, GetRoot().Get()) : nullptr);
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
                Send(user, kEvent_ValueChanged, input, s, v);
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
                Send(user, kEvent_ValueChanged, input, s, v);
            continue;
        }
        if (s != 0)
        {
            Send(user, s > 0 ? kEvent_PressedPositive : kEvent_PressedNegative, input, s, v);
            continue;
        }
        Send(user, kEvent_Released, input, 0, v);
        if (EffectiveLock(u) <= 0 && q != 0)
            Send(user, q > 0 ? kEvent_CompletedPositive : kEvent_CompletedNegative, input, 0, v);
    }
}

void Flip(uint32_t user)
{
    UserState& u = TheUsers().users[user];
    u.analogIndex ^= 1;
    u.digitalIndex ^= 1;
    std::memset(u.analog[u.analogIndex], 0, sizeof(u.analog[u.analogIndex]));
}

// Compared, not taken as a magnitude: the most negative int has none.
bool IsDigitalState(int32_t state)
{
    return state >= -1 && state <= 1;
}

bool IsUser(int32_t user)
{
    return user >= 0 && user < int32_t(kUsers);
}
} // namespace

// ---- locks ----

void EnableUserInput()
{
    Users& users = TheUsers();
    if (users.globalLocks > 0)
        --users.globalLocks;
}

void DisableUserInput()
{
    Users& users = TheUsers();
    bool wasFree[kUsers];
    for (uint32_t user = 0; user < kUsers; ++user)
        wasFree[user] = EffectiveLock(users.users[user]) == 0;
    ++users.globalLocks;
    for (int32_t user = int32_t(kUsers) - 1; user >= 0; --user)
        if (wasFree[user])
            ReleaseAll(uint32_t(user));
}

bool IsUserInputEnabled(uint32_t user)
{
    return user < kUsers && TheUsers().globalLocks == 0 && TheUsers().users[user].lockCount == 0;
}

void SetUserInputEnabled(int32_t user, bool enabled)
{
    if (!IsUser(user))
        return;
    UserState& u = TheUsers().users[user];
    if (enabled)
    {
        if (u.lockCount > 0)
            --u.lockCount;
        return;
    }
    const bool wasFree = EffectiveLock(u) == 0;
    ++u.lockCount;
    // A suspended user is handed nothing: what it was handed before is no value it has now, and
    // a reader must not take it for a press once the user is let in again.
    std::memset(TheUsers().lastValues[user], 0, sizeof(TheUsers().lastValues[user]));
    if (wasFree)
        ReleaseAll(uint32_t(user));
}

void Detail::ResetGlobalLocks()
{
    TheUsers().globalLocks = 0;
}

// The action marks stay: the local users set them at boot before the framework starts.
void Detail::ResetUsers()
{
    Users& users = TheUsers();
    for (UserState& u : users.users)
        u = UserState();
    std::memset(users.lastValues, 0, sizeof(users.lastValues));
}

// ---- values and marks ----

void SetActionValue(int32_t user, int32_t action, float value)
{
    if (!IsUser(user) || action < 0 || action >= int32_t(kInputCount))
        return;
    UserState& u = TheUsers().users[user];
    u.analog[u.analogIndex][action] = value;
    TheUsers().lastValues[user][action] = value;
}

float GetActionValue(int32_t user, int32_t action)
{
    if (!IsUser(user) || action < 0 || action >= int32_t(kInputCount))
        return 0.0f;
    return TheUsers().lastValues[user][action];
}

void MarkAnalogueAction(int32_t action)
{
    if (action >= 0 && action < int32_t(kInputCount))
        TheUsers().marks[action] |= kMark_Axis;
}

void MarkKeepOnSuspend(int32_t action)
{
    if (action >= 0 && action < int32_t(kInputCount))
        TheUsers().marks[action] |= kMark_Sticky;
}

void ClearActionMarks()
{
    std::memset(TheUsers().marks, 0, sizeof(TheUsers().marks));
}

bool IsAnalogueAction(int32_t action)
{
    return IsMarked(action, kMark_Axis);
}

bool IsKeptOnSuspend(int32_t action)
{
    return IsMarked(action, kMark_Sticky);
}

// ---- the step ----

BaseItemImpl* GetFocus(uint32_t user)
{
    return user < kUsers ? Focused(TheUsers().users[user]) : nullptr;
}

namespace
{
bool LetsThrough(const BaseItemImpl* item, uint32_t user)
{
    return item != nullptr && user < 32 && (item->GetUserMask() & (1u << user)) != 0 &&
           item->HasAllFlags(BaseItemImpl::kFlag_Visible | BaseItemImpl::kFlag_Enabled);
}
} // namespace

// Lists that search their children (0x40 or 0x80: the root's nodes, the routing chain) are
// searched from their last child back to the first; the first child that lets the user through
// and holds a focus answers. An item whose children give none is the focus itself when it can
// take focus.
BaseItemImpl* FindFocus(uint32_t user, BaseItemImpl* item)
{
    if (!LetsThrough(item, user))
        return nullptr;
    if (item->HasAnyFlag(BaseItemImpl::kFlag_RememberedChild | BaseItemImpl::kFlag_LastChild) &&
        item->IsKindOf(TypeHash(kType_ListItemImpl)))
    {
        const ListItemImpl* list = static_cast<const ListItemImpl*>(item);
        for (int32_t i = list->GetItemCount(); i-- > 0;)
            if (BaseItemImpl* found = FindFocus(user, list->GetItem(i)))
                return found;
    }
    return item->HasAnyFlag(BaseItemImpl::kFlag_Focusable) ? item : nullptr;
}

// Focus may sit only on an item that itself and all of whose ancestors let the user through.
bool Detail::CanTakeFocus(uint32_t user, BaseItemImpl* item)
{
    if (!item->HasAnyFlag(BaseItemImpl::kFlag_Focusable))
        return false;
    for (const TreeItemImpl* at = item; at != nullptr; at = at->GetParent())
        if (!LetsThrough(static_cast<const BaseItemImpl*>(at), user))
            return false;
    return true;
}

void UpdateUser(uint32_t user)
{
    if (user >= kUsers)
        return;
    StepDigitalStates(user);
    StepFocus(user);
    StepInputEvents(user);
    Flip(user);
}

void Update()
{
    Detail::StepRemovals();
    for (uint32_t user = 0; user < kUsers; ++user)
        StepDigitalStates(user);
    for (uint32_t user = 0; user < kUsers; ++user)
        StepFocus(user);
    for (uint32_t user = 0; user < kUsers; ++user)
        StepInputEvents(user);
    for (uint32_t user = 0; user < kUsers; ++user)
        Flip(user);
}

// ---- snapshots ----

namespace
{
HRESULT WritePath(StreamWriter* writer, const TreeItemImpl* item)
{
    const TreeItemImpl* root = GetRoot().Get();
    for (uint32_t depth = 0; depth < kMaxPathDepth; ++depth)
    {
        const uint8_t present = item != nullptr ? 1 : 0;
        HRESULT hr = writer->WriteValue(present);
        if (FAILED(hr) || present == 0)
            return hr;
        hr = writer->WriteValue(item->GetName().Value());
        if (FAILED(hr) || item == root)
            return hr;
        item = item->GetParent();
    }
    return writer->WriteValue(uint8_t{0});
}

HRESULT ReadPath(StreamReader* reader, Handle* out, uint32_t depth = 0)
{
    out->Reset();
    if (depth >= kMaxPathDepth)
        return E_FAIL;
    uint8_t present = 0;
    HRESULT hr = reader->ReadValue(&present);
    if (FAILED(hr) || present == 0)
        return hr;
    uint32_t name = 0;
    hr = reader->ReadValue(&name);
    if (FAILED(hr))
        return hr;
    ListItemImpl* root = GetRoot().Get();
    if (name == root->GetName())
    {
        *out = Handle(root);
        return S_OK;
    }
    Handle parent;
    hr = ReadPath(reader, &parent, depth + 1);
    if (FAILED(hr) || !parent.IsValid())
        return hr;
    const BaseItemImpl* list = static_cast<const BaseItemImpl*>(parent.Get());
    if (list->IsKindOf(TypeHash(kType_ListItemImpl)))
    {
        const ListItemImpl* children = static_cast<const ListItemImpl*>(list);
        const int32_t index = children->IndexOfName(Hash::FromValue(name));
        if (index >= 0)
        {
            *out = Handle(children->GetItem(index));
            return S_OK;
        }
    }
    return E_FAIL;
}
} // namespace

// The record keeps the current frame's buffers first, whatever slot they sit in here, so a
// world whose frames flipped the other number of times reads them back as current.
HRESULT WriteStateRecord(uint32_t k, StreamWriter* writer)
{
    if (k >= kUsers || writer == nullptr)
        return E_INVALIDARG;
    UserState& u = TheUsers().users[k];
    const int32_t effective = EffectiveLock(u);
    HRESULT hr = writer->WriteValue(u.lockCount);
    if (SUCCEEDED(hr))
        hr = writer->WriteValue(effective);
    if (SUCCEEDED(hr))
        hr = writer->WriteValue(u.pointerLock);
    if (SUCCEEDED(hr))
        hr = writer->WriteValue(u.cursorShown);
    const uint8_t a = u.analogIndex, d = u.digitalIndex;
    for (uint32_t i = 0; i < kInputCount && SUCCEEDED(hr); ++i)
    {
        hr = writer->WriteValue(u.analog[a][i]);
        if (SUCCEEDED(hr))
            hr = writer->WriteValue(u.digital[d][i]);
        if (SUCCEEDED(hr))
            hr = writer->WriteValue(u.analog[a ^ 1][i]);
        if (SUCCEEDED(hr))
            hr = writer->WriteValue(u.digital[d ^ 1][i]);
        if (SUCCEEDED(hr))
            hr = writer->WriteValue(u.held[i]);
    }
    if (SUCCEEDED(hr))
        hr = WritePath(writer, static_cast<const BaseItemImpl*>(u.hovered.Get()));
    if (SUCCEEDED(hr))
        hr = WritePath(writer, Focused(u));
    return hr;
}

// Read whole into a copy and checked before the user changes: a record that fails leaves the
// user as it was. The effective lock is this process's own (the global locks) and is not taken.
HRESULT ReadStateRecord(uint32_t k, StreamReader* reader)
{
    if (k >= kUsers || reader == nullptr)
        return E_INVALIDARG;
    UserState read = TheUsers().users[k];
    int32_t effective = 0;
    HRESULT hr = reader->ReadValue(&read.lockCount);
    if (SUCCEEDED(hr))
        hr = reader->ReadValue(&effective);
    if (SUCCEEDED(hr))
        hr = reader->ReadValue(&read.pointerLock);
    if (SUCCEEDED(hr))
        hr = reader->ReadValue(&read.cursorShown);
    read.analogIndex = read.digitalIndex = 0;
    for (uint32_t i = 0; i < kInputCount && SUCCEEDED(hr); ++i)
    {
        hr = reader->ReadValue(&read.analog[0][i]);
        if (SUCCEEDED(hr))
            hr = reader->ReadValue(&read.digital[0][i]);
        if (SUCCEEDED(hr))
            hr = reader->ReadValue(&read.analog[1][i]);
        if (SUCCEEDED(hr))
            hr = reader->ReadValue(&read.digital[1][i]);
        if (SUCCEEDED(hr))
            hr = reader->ReadValue(&read.held[i]);
        if (SUCCEEDED(hr) && (!IsDigitalState(read.digital[0][i]) || !IsDigitalState(read.digital[1][i]) ||
                              read.held[i] > 1 || read.lockCount < 0))
            hr = E_FAIL;
    }
    if (SUCCEEDED(hr))
        hr = ReadPath(reader, &read.hovered);
    if (SUCCEEDED(hr))
        hr = ReadPath(reader, &read.focused);
    if (FAILED(hr))
        return hr;
    TheUsers().users[k] = read;
    return S_OK;
}

namespace
{
constexpr uint32_t kBlockHeader = 4;
constexpr uint32_t kUserBlock = 1 + sizeof(float) * 2 * kInputCount + 1 + sizeof(int32_t) * 2 * kInputCount + kInputCount;
static_assert(kBlockHeader + kUsers * kUserBlock == kUserStateBlockSize);
} // namespace

void CaptureUserState(uint8_t* block)
{
    if (block == nullptr)
        return;
    const uint32_t users = kUsers;
    std::memcpy(block, &users, kBlockHeader);
    uint8_t* at = block + kBlockHeader;
    for (const UserState& u : TheUsers().users)
    {
        *at++ = u.analogIndex;
        std::memcpy(at, u.analog, sizeof(u.analog));
        at += sizeof(u.analog);
        *at++ = u.digitalIndex;
        std::memcpy(at, u.digital, sizeof(u.digital));
        at += sizeof(u.digital);
        std::memcpy(at, u.held, sizeof(u.held));
        at += sizeof(u.held);
    }
}

// A block from elsewhere is taken only as far as it makes sense: buffer indices 0 or 1, digital
// states -1 to 1, held marks 0 or 1.
void RestoreUserState(const uint8_t* block)
{
    if (block == nullptr)
        return;
    const uint8_t* at = block + kBlockHeader;
    for (UserState& u : TheUsers().users)
    {
        u.analogIndex = *at++ & 1;
        std::memcpy(u.analog, at, sizeof(u.analog));
        at += sizeof(u.analog);
        u.digitalIndex = *at++ & 1;
        std::memcpy(u.digital, at, sizeof(u.digital));
        at += sizeof(u.digital);
        std::memcpy(u.held, at, sizeof(u.held));
        at += sizeof(u.held);
        for (uint32_t i = 0; i < kInputCount; ++i)
        {
            u.digital[0][i] = u.digital[0][i] > 0 ? 1 : u.digital[0][i] < 0 ? -1 : 0;
            u.digital[1][i] = u.digital[1][i] > 0 ? 1 : u.digital[1][i] < 0 ? -1 : 0;
            u.held[i] = u.held[i] != 0 ? 1 : 0;
        }
    }
}
} // namespace Gui
