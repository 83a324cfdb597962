// A family of candidate shots; until built it has nothing to try.
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/AI/AIShotTestJob.h"

bool AIShotMan::StartNextBlowTorchTest(AIShotTestJob&, uint32_t)
{
    return true;
}
