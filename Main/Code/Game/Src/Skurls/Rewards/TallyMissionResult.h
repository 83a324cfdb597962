// TallyMissionResult: how a mission's round ended, as the round reports it to the tally manager
// for the criteria and the results screens: the mission, the alliance reported, the result (2
// failed, 3 won, 4 over with no winner), the turn and the round clock at the end.
#pragma once

#include <cstdint>

#include "XBase/XString.h"

struct TallyMissionResult
{
    XString name;
    int32_t missionIndex = 0;
    int32_t alliance = 0;
    int32_t result = 0;
    int32_t zero = 0;
    uint32_t turnNumber = 0;
    int32_t count = 0;
    int32_t buildings[2] = {0, 0};
    float time = 0.0f;
};
