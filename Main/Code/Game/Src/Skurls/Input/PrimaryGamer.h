// The primary user's gamer, as the screens and the settings that save per gamer ask for it.
#pragma once

#include <cstdint>

// The primary user's gamer code; false when no primary user plays as a gamer.
bool PrimaryGamerCode(uint64_t* gamerCode);
