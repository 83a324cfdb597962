/*
 * Holds the key state of the 2D UI in one shared object: a table of keys per user, each key with
 * an action, a flag and a value. Mapping writes the same action into every user's table, and an
 * action value then lands in the keys that carry that action, once it has passed the checks on
 * enabling, user and owner. Readers go through a bounds-checked lookup, and a key outside the
 * tables reads as unmapped.
 */
#include "cIP2_2DInput.h"

#include <array>
#include <bitset>

namespace
{
struct Key
{
    int32_t action = -1;
    uint32_t flag = 0;
    float value = 0.0f;
};

// Actions below this have a bit saying whether any key is bound to them, so the users' input
// step (every user, every action, every frame) skips the key scan for the rest.
constexpr int32_t kMaskedActions = 256;

struct InputState
{
    std::bitset<kMaskedActions> mapped;
    std::array<std::array<Key, cIP2_2DInput::kKeyCount>, cIP2_2DInput::kUserCount> keys;
    int32_t owningUser = -1;
    int32_t currentUser = -1;
    bool inputChanged = false;
    bool keyTableSet = false;
    bool enabled = true;
};

// A function-local static is built on the first call, so callers do not depend on the order in
// which globals are constructed.
InputState& State()
{
    static InputState state;
    return state;
}

const Key* FindKey(uint32_t user, uint32_t key)
{
    if (user >= cIP2_2DInput::kUserCount || key >= cIP2_2DInput::kKeyCount)
        return nullptr;
    return &State().keys[user][key];
}
} // namespace

void cIP2_2DInput::MapKeyToAction(uint32_t key, int32_t action, uint32_t flag)
{
    if (key >= kKeyCount)
        return;
    InputState& state = State();
    for (auto& keys : state.keys)
    {
        keys[key].action = action;
        keys[key].flag = flag;
    }
    // Every user's table maps the same keys, so the first one stands for all.
    state.mapped.reset();
    // The mask is rebuilt from empty because the replaced action may still sit on another key:
    // with keys 3 and 4 on action 10, moving key 3 to action 11 must leave bit 10 set.
    for (const Key& mappedKey : state.keys[0])
    {
        if (mappedKey.action >= 0 && mappedKey.action < kMaskedActions)
            state.mapped.set(static_cast<size_t>(mappedKey.action));
    }
}

void cIP2_2DInput::SetActionValue(int32_t user, int32_t action, float value)
{
    InputState& state = State();
    // A Gui index past the table (or -1) has no keys.
    if (!state.enabled || user < 0 || uint32_t(user) >= kUserCount || action < 0)
        return;
    if (state.owningUser != -1 && state.owningUser != user)
        return;
    // Noted before the mask test, so a user becomes the current one even when no key reads the
    // action.
    state.currentUser = user;
    if (action < kMaskedActions && !state.mapped.test(static_cast<size_t>(action)))
        return;
    for (Key& key : state.keys[user])
    {
        // An unchanged value does not raise inputChanged. The loop runs on after a match because
        // several keys may read one action.
        if (key.action == action && key.value != value)
        {
            key.value = value;
            state.inputChanged = true;
        }
    }
}

int32_t cIP2_2DInput::GetKeyAction(uint32_t user, uint32_t key)
{
    const Key* found = FindKey(user, key);
    return found != nullptr ? found->action : -1;
}

uint32_t cIP2_2DInput::GetKeyFlag(uint32_t user, uint32_t key)
{
    const Key* found = FindKey(user, key);
    return found != nullptr ? found->flag : 0;
}

float cIP2_2DInput::GetKeyValue(uint32_t user, uint32_t key)
{
    const Key* found = FindKey(user, key);
    return found != nullptr ? found->value : 0.0f;
}

void cIP2_2DInput::SetOwningUser(int32_t user)
{
    State().owningUser = user;
}

int32_t cIP2_2DInput::GetOwningUser()
{
    return State().owningUser;
}

int32_t cIP2_2DInput::GetCurrentInputUser()
{
    return State().currentUser;
}

void cIP2_2DInput::SetInputChanged(bool changed)
{
    State().inputChanged = changed;
}

bool cIP2_2DInput::IsInputChanged()
{
    return State().inputChanged;
}

void cIP2_2DInput::SetKeyTableSet(bool set)
{
    State().keyTableSet = set;
}

bool cIP2_2DInput::IsKeyTableSet()
{
    return State().keyTableSet;
}

void cIP2_2DInput::SetInputEnabled(bool enabled)
{
    State().enabled = enabled;
}

bool cIP2_2DInput::IsInputEnabled()
{
    return State().enabled;
}

void cIP2_2DInput::Reset()
{
    State() = InputState();
}
