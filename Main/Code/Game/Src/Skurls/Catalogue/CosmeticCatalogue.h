// The catalogue's platform codes: manifests limit a cosmetic, a fort or a scheme to the platforms
// they name ("NX", "STEAM", "GOG", "PC", "PS4", "XB1" or "ALL"). Codes 5 (this platform) and 6
// (every platform) are shown here; no name gives 5.
#pragma once

#include <cstdint>

#include "XBase/XString.h"

// "PC" 0, "PS4" 1, "XB1" 2, "NX" 3, "STEAM" and "GOG" 7; null, empty, "ALL" and every other text 6.
// Letter case counts.
uint32_t GetPlatformCode(const char* name);
// True for 5 and 6.
bool IsPlatformCodeShown(uint32_t code);
// One of the seven names, letter case included, or the empty text (a list's empty piece means
// every platform).
bool IsPlatformName(const char* name);
// A manifest's comma-separated platform list: true when a piece is a platform name whose code is
// shown here. Pieces are not trimmed, so " ALL" is no name.
bool IsPlatformListShown(const XString& platforms);
