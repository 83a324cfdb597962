// SpeechEvents: the creature speech vocabulary, 68 named speech kinds. Gadgets, payloads, the
// poser's animation groups and the speech manager turn a line's name into its kind here.
#pragma once

#include <cstdint>

namespace SpeechEvents
{
constexpr int32_t kCount = 68;
// The kind of an exact (case-sensitive) name, -1 for none; the first of two equal names wins.
int32_t FindSpeechEvent(const char* name);
// The name of a kind, null outside 0..67.
const char* GetSpeechEventName(int32_t kind);
} // namespace SpeechEvents
