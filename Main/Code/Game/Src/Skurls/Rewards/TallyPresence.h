// TallyPresence: what the tallies tell the platform's presence service when a match starts:
// the presence mode and state of the match type, then the presence gamer.
#pragma once

#include "Skurls/Online/PlatformHandles.h"

namespace TallyPresence
{
// The mode and state of the running match type, then the gamer.
void SetMatchStarted(const HuxPlatform::Gamer& gamer);
} // namespace TallyPresence
