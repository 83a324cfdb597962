// The primary user's gamer, and the match player a gamer plays, as the screens, the settings that
// save per gamer and the match results ask for them.
#pragma once

#include <cstdint>

#include "Skurls/Online/PlatformHandles.h"

// The primary user's gamer code; false when no primary user plays as a gamer.
bool PrimaryGamerCode(uint64_t* gamerCode);

// The first match player whose gamer share is the one the gamer's code finds among the local
// users (UserMan::FindGamerSibling: a guest sharing the gamer is another share);
// UserMan::kNoPlayer for an empty handle, a gamer no user holds, or no such player.
uint32_t GamerPlayerIndex(const HuxPlatform::Gamer& gamer);
