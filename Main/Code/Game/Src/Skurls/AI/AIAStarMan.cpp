/*
 * Ends a search on its first step, with nothing found.
 */
#include "Skurls/AI/AIAStarMan.h"

AIAStarMan::AIAStarMan() = default;

AIAStarMan::~AIAStarMan() = default;

bool AIAStarMan::Step(bool* found)
{
    if (found != nullptr)
        *found = false;
    return true;
}
