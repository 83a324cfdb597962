#include "XApp/LogicalRandom.h"

#include "XApp/GeneralRandom.h"
#include "XBase/HuxClock.h"

namespace
{
LogicalRandomState s_logical = {};
LogicalRandomState s_general = {};

// Both states are seeded from the engine clock before main, the logical one first, so that no
// draw ever meets an unseeded pool. Both live in this file: their order is the file's.
struct ClockSeeding
{
    ClockSeeding()
    {
        LogicalRandomSteps::Seed(s_logical, static_cast<uint32_t>(HuxGetMicroseconds()));
        LogicalRandomSteps::Seed(s_general, static_cast<uint32_t>(HuxGetMicroseconds()));
    }
};
const ClockSeeding s_seeding;

thread_local LogicalRandomState* t_pThreadState = nullptr;

LogicalRandomState& Drawn()
{
    return t_pThreadState != nullptr ? *t_pThreadState : s_logical;
}
} // namespace

void LogicalRandom::UseThreadState(LogicalRandomState* state)
{
    t_pThreadState = state;
}

LogicalRandomState* LogicalRandom::GetThreadState()
{
    return t_pThreadState;
}

void LogicalRandom::Seed(uint32_t seed)
{
    LogicalRandomSteps::Seed(s_logical, seed);
}

uint32_t LogicalRandom::GetUint()
{
    return LogicalRandomSteps::Draw(Drawn());
}

float LogicalRandom::GetFloat()
{
    return LogicalRandomSteps::DrawFloat(Drawn());
}

uint32_t LogicalRandom::GetInt(uint32_t n)
{
    return LogicalRandomSteps::DrawInt(Drawn(), n);
}

const LogicalRandomState* LogicalRandom::GetState()
{
    return &s_logical;
}

void LogicalRandom::SetState(const LogicalRandomState& state)
{
    s_logical = state;
}

void LogicalRandom::FormatState(char* text, uint32_t size)
{
    LogicalRandomSteps::Format(s_logical, text, size);
}

uint32_t GeneralRandom::GetUint()
{
    return LogicalRandomSteps::Draw(s_general);
}

float GeneralRandom::GetFloat()
{
    return LogicalRandomSteps::DrawFloat(s_general);
}

uint32_t GeneralRandom::GetInt(uint32_t n)
{
    return LogicalRandomSteps::DrawInt(s_general, n);
}
