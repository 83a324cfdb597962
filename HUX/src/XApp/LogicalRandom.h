// LogicalRandom: the one generator the simulation draws from. Seeded from the match's
// "LogicalRandomSeed" at the start of each round; its 24-byte state goes into snapshots and
// replay files and is compared between network peers, so only simulation code draws from it,
// in the same order on every device. A global state, not an object; no lock.
#pragma once

#include <cstdint>

#include "XApp/LogicalRandomState.h"

class LogicalRandom
{
public:
    static void Seed(uint32_t seed);
    static uint32_t GetUint();
    // [0, 1), never 1.0.
    static float GetFloat();
    // [0, n); 0 for n 0 and 1.
    static uint32_t GetInt(uint32_t n);
    // The live state (snapshots, replays and the desync log read it).
    static const LogicalRandomState* GetState();
    // Copies a saved state over the live one.
    static void SetState(const LogicalRandomState& state);
    // The desync log's line for the live state.
    static void FormatState(char* text, uint32_t size);

    // While a private world steps on this thread, its draws come from its own state (null:
    // the live one again). Snapshots and replays still read the live state.
    static void UseThreadState(LogicalRandomState* state);
    static LogicalRandomState* GetThreadState();
};

// Draws on this thread from the state for as long as it lives.
class LogicalRandomThreadScope
{
public:
    explicit LogicalRandomThreadScope(LogicalRandomState* state) : m_pPrevious(LogicalRandom::GetThreadState())
    {
        LogicalRandom::UseThreadState(state);
    }
    ~LogicalRandomThreadScope() { LogicalRandom::UseThreadState(m_pPrevious); }
    LogicalRandomThreadScope(const LogicalRandomThreadScope&) = delete;
    LogicalRandomThreadScope& operator=(const LogicalRandomThreadScope&) = delete;

private:
    LogicalRandomState* m_pPrevious;
};
