// What the two halves of the turn logic share beside the class: the world-quiet test and the
// clock steps.
#pragma once

#include <cmath>

#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/TaskTree/TaskMan.h"

namespace TurnLogicShared
{
// Whether any activity record is busy; nothing is without the activity table.
inline bool IsAnythingActive()
{
    const ActivityMan* activities = ActivityMan::GetInstance();
    return activities != nullptr && activities->IsAnyActive();
}

// One logic step off a clock, stopping at 0: a value not above the step becomes 0.
inline float CountDown(float seconds)
{
    return seconds <= kLogicStep ? 0.0f : seconds - kLogicStep;
}

// The round clock to whole seconds, as each phase that sets the turn clock leaves it.
inline void FloorRoundClock()
{
    if (BaseRoundStats* round = BaseRoundStats::GetInstance())
        round->SetRoundTime(std::floor(round->GetRoundTime()));
}
} // namespace TurnLogicShared
