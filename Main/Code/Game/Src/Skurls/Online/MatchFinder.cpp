/*
 * Forwards each static query to the currently published finder, with a fixed answer when there is
 * none.
 */
#include "Skurls/Online/MatchFinder.h"

bool MatchFinder::TakeCancelled()
{
    MatchFinder* finder = GetPublished();
    return finder != nullptr && finder->TakeMatchmakerCancelled();
}

HuxPlatform::Result MatchFinder::GetFinderResult()
{
    MatchFinder* finder = GetPublished();
    return finder != nullptr ? finder->GetResult() : HuxPlatform::kResult_Running;
}
