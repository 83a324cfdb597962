// A family of candidate shots; until built it has nothing to try.
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/AI/AIShotTestJob.h"

bool AIShotMan::StartNextBunkerBusterTest(AIShotTestJob&, uint32_t)
{
    return true;
}

void AIShotMan::SetUpDonkeyShot(AIShotTestJob&, uint32_t, uint32_t)
{
}
