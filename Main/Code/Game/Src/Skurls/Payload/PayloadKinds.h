// The payload kinds by name: 0 "kPayload_None", 1..87 the real kinds, 88 "kPayload_Max" (the end
// marker, also the answer for a name that is no kind). Definitions name their payloads this way.
#pragma once

#include <cstdint>

constexpr uint32_t kPayload_None = 0;
constexpr uint32_t kPayload_Max = 88;

// The kind's name; "kPayload_Max" above 88.
const char* GetPayloadKindName(uint32_t kind);
// The index of the name among kinds 0..87, letter case ignored; kPayload_Max for null or none.
uint32_t PayloadKindFromName(const char* name);
