// The game's input actions: each has an index (below 127, so that a replay stream byte never
// reads as its frame end), a name and whether a user can map it. Input devices and sources of
// the replays have one control per action.
#pragma once

#include <cstdint>

constexpr uint32_t kMaxInputActions = 127;

// The new action's index; -1 when the name is taken or the table is full.
int32_t RegisterInputAction(const char* name, bool mappable);
uint32_t GetInputActionCount();
// Null past the end.
const char* GetInputActionName(uint32_t index);
bool IsMappableAction(uint32_t index);
// The index of the action of that name, or -1.
int32_t FindInputAction(const char* name);
// No actions (a run that starts over).
void ClearInputActions();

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
