// Which log levels reach the second sink of each log channel set: one word of debug-output
// flags, applied to both sets once the start-up has built them, and the values the "/LOG"
// command-line option chooses. Changed on the main thread; writers on other threads may log
// throughout a rebuild.
#pragma once

#include <cstdint>

// Flag bits (set: the level's second sink is attached). In the second set bit 4 is the error
// level and bit 5 the warning level, the reverse of the first set's order.
constexpr uint32_t kHuxLogFirstMessages = 0x01;
constexpr uint32_t kHuxLogFirstWarnings = 0x02;
constexpr uint32_t kHuxLogFirstErrors = 0x04;
constexpr uint32_t kHuxLogSecondMessages = 0x08;
constexpr uint32_t kHuxLogSecondErrors = 0x10;
constexpr uint32_t kHuxLogSecondWarnings = 0x20;
constexpr uint32_t kHuxLogDefaultFlags = 0x3F;

// Stores the flags (bits 6 to 31 kept and ignored); once routing is ready rebuilds the six
// level streams from them.
void HuxSetDebugOutputFlags(uint32_t flags);
// The flags as last stored; 0x3F at process start.
uint32_t HuxGetDebugOutputFlags();

// Set by the start-up once both sets have their sinks and level streams.
void HuxSetLogRoutingReady(bool ready);
bool HuxIsLogRoutingReady();

// The flags of a "/LOG" option text: "ALL" 63, "WARN" 54, "ERROR" 20, any other text (case
// differing included) or none 0.
uint32_t HuxLogOptionFlags(const char* text);
