// A family of candidate shots; until built it has nothing to try.
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/AI/AIShotTestJob.h"

bool AIShotMan::StartNextPlacedTest(AIShotTestJob&, uint32_t)
{
    return true;
}

bool AIShotMan::StartNextElectromagnetTest(AIShotTestJob&, uint32_t)
{
    return true;
}

bool AIShotMan::StartNextSentryGunTest(AIShotTestJob&, uint32_t)
{
    return true;
}

bool AIShotMan::StartNextAnimalTest(AIShotTestJob&, uint32_t)
{
    return true;
}
