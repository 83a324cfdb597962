// WS_FortObject: one object a fort world places for one of its two sides (a vehicle, a sentry
// gun, an electromagnet or a crate). The fort-mode set-up fills each side's list from the world;
// the match builders copy the lists into the match description.
#pragma once

#include <cstdint>

#include "XMath/XVector.h"

struct WS_FortObject
{
    enum Kind : uint32_t
    {
        kKind_Vehicle = 0,
        kKind_SentryGun = 1,
        kKind_Electromagnet = 2,
        kKind_Crate = 3,
    };

    uint32_t kind = kKind_Vehicle;
    XVector2f position = {0.0f, 0.0f};
    uint32_t vehicleType = 0;
    uint32_t crateTypeIndex = 0;
    uint32_t facing = 0;
    // The crate's first to fourth contents and their ammo.
    uint32_t contentIndex[4] = {};
    uint32_t customAmmo[4] = {};
    uint8_t attract = 0;
    uint8_t everlasting = 0;
    uint8_t placeOnGround = 0;
};
