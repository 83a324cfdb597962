// The equipment table: the 78 rows of every weapon, tool, fragment and vehicle gun the game
// knows, addressed by index. Schemes, the match description and the computer players name
// equipment by these rows' names. Only the names are held so far.
#pragma once

#include <cstdint>

// Rows 0 to 77; 50 ("Nothing") stands for an empty slot.
constexpr uint32_t kEquipCount = 78;

// The row's name; "[unknown equip]" past the table.
const char* GetEquipName(uint32_t index);
