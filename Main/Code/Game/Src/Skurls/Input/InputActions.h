// The game's input actions: logical inputs known by name and by index, the index being the
// registration order, so that binder data, the default bindings, replays and online input pages
// name the same action in every run. The index stays below 127, so that a replay stream byte
// never reads as its frame end. The local users register the game's own table of actions
// (GetGameInputActions) at boot, with the flags they keep for each.
#pragma once

#include <cstdint>

constexpr uint32_t kMaxInputActions = 127;

// The new action's index; -1 for null, a name already registered (ignoring case) or a full
// table (told once).
int32_t RegisterInputAction(const char* name);
uint32_t GetInputActionCount();
// Null past the end.
const char* GetInputActionName(uint32_t index);
// Whether the action is part of the input replays and the online match record: the local
// users' recordable flag.
bool IsMappableAction(uint32_t index);
// The index of the action of that name (ignoring case), or -1.
int32_t FindInputAction(const char* name);
// No actions, and none of their flags left with the local users (a run that starts over).
void ClearInputActions();
// Changes whenever an action is registered or the table is cleared: a cache of indices filled
// at one revision is stale at any other, even when the table was filled again to the same
// count in another order.
uint32_t GetInputActionRevision();

// One action of the game's table, in registration order.
struct GameInputAction
{
    const char* name;
    // Part of the input replays and the online match capture and play back.
    bool recordable;
    // Takes part in the per-user scan that produces AnyInput and AnyRecordableInput.
    bool countsAsAny;
};
constexpr uint32_t kGameInputActionCount = 120;
const GameInputAction* GetGameInputActions();
// The pointer and target-world actions the GUI reports as value changes, in marking order.
constexpr uint32_t kAnalogueInputActionCount = 8;
const char* const* GetAnalogueInputActions();
// The actions that get no release when their user's GUI input is suspended, in marking order.
constexpr uint32_t kKeptOnSuspendInputActionCount = 3;
const char* const* GetKeptOnSuspendInputActions();

// An action found by name when first needed and found again only when the table no longer
// holds that name at that index (a run that starts over): the handlers of a few named actions
// keep one each.
class NamedInputAction
{
public:
    explicit constexpr NamedInputAction(const char* name) : m_name(name) {}
    // -1 while the table has no action of the name.
    int32_t Index();

private:
    const char* m_name;
    int32_t m_index = -1;
};
