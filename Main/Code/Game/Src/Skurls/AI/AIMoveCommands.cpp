// The move family: the creature taken along a path of the movement search's nodes.
#include "Skurls/AI/AITurnCommands.h"

void AITurnCommands::DoMove(AIProcessor&)
{
}

void AITurnCommands::PlanPath(AIProcessor&, int32_t)
{
}
