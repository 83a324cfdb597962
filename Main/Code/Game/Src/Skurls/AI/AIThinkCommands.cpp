// The think family: what the turn does, in the order the computer player thinks it.
#include "Skurls/AI/AITurnCommands.h"

void AITurnCommands::DoThink(AIProcessor&)
{
}

bool AITurnCommands::Search(AIProcessor&, uint32_t, float)
{
    return true;
}

void AITurnCommands::TestEquip(AIProcessor&, uint32_t)
{
}
