// The 24 bytes of a simulation random generator, as snapshots, replay files and network peers
// store and compare them, and the generator's steps over them: seed, draw and rehash (the MD5
// compression of the pool). LogicalRandom and GeneralRandom each own one state; stored replays
// and remote peers depend on every bit of these steps.
#pragma once

#include <cstdint>

struct LogicalRandomState
{
    uint16_t DrawCount; // every draw, wrapping at 65536
    int16_t Bank;       // the last word handed out; 3 after a rehash
    int16_t RandCount;  // draws left before the pool is rehashed; 64 after a rehash
    uint16_t Reserved;  // 0, never written by the generator
    uint32_t Words[4];
};
static_assert(sizeof(LogicalRandomState) == 24, "the stored form is 24 bytes");

// The desync log's form of a state: "RANDCOUNT(%d) BANK(%d) (%8x_%8x_%8x_%8x)".
constexpr const char* kLogicalRandomStateFormat = "RANDCOUNT(%d) BANK(%d) (%8x_%8x_%8x_%8x)";

namespace LogicalRandomSteps
{
// Counters 0, four linear-congruential words from seed, then a rehash.
void Seed(LogicalRandomState& state, uint32_t seed);
// One MD5 compression of the pool by itself; bank 3, 64 draws before the next.
void Rehash(LogicalRandomState& state);
// One 32-bit draw.
uint32_t Draw(LogicalRandomState& state);
// A draw scaled to [0, 1): bit 0 and the top byte dropped, over 16777215, in single precision.
float DrawFloat(LogicalRandomState& state);
// A draw scaled to [0, n): the float draw times n, truncated.
uint32_t DrawInt(LogicalRandomState& state, uint32_t n);
// The state in the desync log's form, into text of size bytes (cut, always terminated).
void Format(const LogicalRandomState& state, char* text, uint32_t size);
} // namespace LogicalRandomSteps
