// TeamLogic: the teams of a match and their creatures.
#pragma once

#include <cstdint>

class TeamLogic
{
public:
    // The team of a creature; -1 while no match runs.
    static int32_t GetTeamOfSkurl(uint32_t creature);
};
