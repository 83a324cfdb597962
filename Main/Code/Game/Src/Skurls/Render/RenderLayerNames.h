// The names of the render layers that the game's render passes know. Objects that draw into a
// named layer (level backgrounds, payloads) take the name from their data and hand the
// renderer the table's own text of it.
#pragma once

#include <cstdint>

constexpr uint32_t kRenderLayerNameCount = 28;

// The table's text of name (exact, case-sensitive), or null when the table has no such name.
const char* FindRenderLayerName(const char* name);
// The table's entry at index, or null past its end.
const char* GetRenderLayerName(uint32_t index);
