// TallyPresence: what the tallies tell the platform's presence service when a match starts:
// the presence mode and state of the match type, then the presence gamer. The platform here
// has no presence service, so each call does nothing.
#pragma once

#include "Skurls/Online/PlatformHandles.h"

namespace TallyPresence
{
// The mode and state of the running match type, then the gamer.
void SetMatchStarted(const HuxPlatform::Gamer& gamer);
} // namespace TallyPresence
