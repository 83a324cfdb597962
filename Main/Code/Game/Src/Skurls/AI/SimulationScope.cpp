#include "Skurls/AI/SimulationScope.h"

bool IsSimulationScopeActive()
{
    return false;
}
