#include "WorldSystem/Bake/WS_Baker.h"

void WS_Baker::ClearJobs() {}

void WS_Baker::ReleaseTiles() {}

void WS_Baker::UpdateBakePassState() {}

void WS_Baker::ProcessBakeJobs() {}

bool WS_Baker::ReadBakedWorld(IXSequentialStream*)
{
    return false;
}

uint32_t WS_Baker::GetBakedLandInfo(int32_t, int32_t, int32_t) const
{
    return 0;
}
