// MatchFinder: what the quick-match search asks of the platform's own match-making: whether its
// match-making view was cancelled (a one-shot flag, taken when read) and the finder's result.
// The platform layer publishes the port that answers; until it does, nothing is cancelled and
// the finder is running.
#pragma once

#include "Skurls/Online/PlatformHandles.h"
#include "XBase/HuxPublished.h"

class MatchFinder : public HuxPublished<MatchFinder>
{
public:
    virtual ~MatchFinder() = default;
    virtual bool TakeMatchmakerCancelled() = 0;
    virtual HuxPlatform::Result GetResult() = 0;

    // Through the newest live port.
    static bool TakeCancelled();
    static HuxPlatform::Result GetFinderResult();
};
