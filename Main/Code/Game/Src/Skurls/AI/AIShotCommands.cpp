// The wait, pad and shot families: the physical side of a computer turn.
#include "Skurls/AI/AITurnCommands.h"

void AITurnCommands::DoWait(AIProcessor&)
{
}

void AITurnCommands::DoPad(AIProcessor&)
{
}

void AITurnCommands::DoShot(AIProcessor&)
{
}

void AITurnCommands::PlanShot(AIProcessor&)
{
}
