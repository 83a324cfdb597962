// The table of log channel names: the names of the channels the engine logs on ("Hux.Log"),
// added by the start-up once per process. A fixed table of name pointers (kept, not copied)
// and its count; a name is added only when no equal name, compared exactly, is there yet.
// Filled on the main thread at start-up; read afterwards.
#pragma once

#include <cstdint>

constexpr uint32_t kHuxLogChannelNameCapacity = 32;

// The index of the equal name already held, else of the name added; -1 for no name or a full table.
int32_t HuxAddLogChannelName(const char* name);
// The names held, in the order they were added.
uint32_t HuxGetLogChannelNameCount();
// The name at index, null past the count.
const char* HuxGetLogChannelName(uint32_t index);
