// A family of candidate shots; until built it has nothing to try.
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/AI/AIShotTestJob.h"

bool AIShotMan::StartNextTeleportTest(AIShotTestJob&, uint32_t)
{
    return true;
}

bool AIShotMan::StartNextSkipGoTest(AIShotTestJob&, uint32_t)
{
    return true;
}

bool AIShotMan::StartNextArmageddonTest(AIShotTestJob&, uint32_t)
{
    return true;
}

bool AIShotMan::StartNextSkurlSelectTest(AIShotTestJob&, uint32_t)
{
    return true;
}
