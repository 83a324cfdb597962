// The content catalogue's platform names: manifests limit an entry to the platforms they name
// ("NX", "STEAM", "GOG", "PC", "PS4", "XB1" or "ALL"), and this build takes an entry only for a
// name whose platform number is this platform's or the all-platforms number.
#pragma once

#include <cstdint>

// True for 5 (this platform) and 6 (all platforms).
bool IsCurrentPlatform(uint32_t platform);
// Exactly one of the seven names, letter case included; false for the empty text.
bool IsKnownPlatformName(const char* name);
// "PC" 0, "PS4" 1, "XB1" 2, "NX" 3, "STEAM" and "GOG" 7; every other text, "ALL" included, 6.
uint32_t PlatformFromName(const char* name);
