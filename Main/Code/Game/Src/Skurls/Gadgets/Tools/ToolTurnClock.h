// What the movement tools (parachute, jet pack) share about the turn clock: a flight ends when
// a timed turn is all but out. Match type 1 keeps no turn clock, and an untimed turn holds its
// clock at -1 for the whole turn in every match type, so neither ever runs out.
#pragma once

#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"

namespace ToolTurnClock
{
constexpr uint32_t kMatchType_Unclocked = 1;
constexpr float kLastMoment = 0.01f;

inline bool IsTurnOut()
{
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    if (turn == nullptr || MatchSpec::GetMatchType() == kMatchType_Unclocked)
        return false;
    const float left = turn->GetTurnTime();
    return left >= 0.0f && left <= kLastMoment;
}
} // namespace ToolTurnClock
