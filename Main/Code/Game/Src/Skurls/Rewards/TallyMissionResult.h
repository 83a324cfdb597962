// TallyMissionResult: how a match or mission started or ended, as the round logic, the round
// ender and the quit and restart reports tell the tally manager: the result (0 started, 1 quit
// or restarted, 2 lost, 3 won, 4 ended without a result for the primary user, 5 none), the
// mission number (-1 for matches that are not missions), the winning alliance, the turn, the
// computer teams' survivors, the buildings held and the round clock.
#pragma once

#include <cstdint>

#include "XBase/XString.h"

struct TallyMissionResult
{
    XString m_Name;
    int32_t m_MissionNumber = -1;
    int32_t m_Winner = -1;
    int32_t m_Result = 5;
    int32_t m_TurnNumber = 0;
    int32_t m_ComputerTotal = -1;
    bool m_bAllBuildingsHeld = false;
    bool m_bAllInBuildings = false;
    float m_RoundTime = 0.0f;
};
