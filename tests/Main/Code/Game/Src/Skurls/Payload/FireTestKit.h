// What the flame and cloud tests share: a flame definition with every flame key written, its own
// random numbers r<n> = n / 1024 (so a test reads which entry a flame took), and the flame's
// saved block patched and loaded back to put a flame in a state the test names.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "MissileTestKit.h"
#include "Skurls/Payload/FirePayload.h"

namespace FireTestKit
{
inline float Entry(uint32_t n)
{
    return float(n) / 1024.0f;
}

inline std::string RandomNumbers()
{
    std::string text = "RandomNumbers = { ";
    // n / 1024 is exact in ten decimals.
    for (uint32_t n = 0; n < 1024; ++n)
    {
        char entry[40];
        std::snprintf(entry, sizeof(entry), "r%u = %.10f; ", n, double(n) / 1024.0);
        text += entry;
    }
    return text + "} ";
}

// Falls under gravity, burns for lifetime seconds on the ground, holes of 2 x 8, 6, 4, 2, hits
// for the blast within 12 pixels and pauses delay seconds after each.
inline std::string Flame(const std::string& extra = "", float lifetime = 100.0f, float delay = 0.5f)
{
    return "Mass = 1; LaunchForce = 1; GravityResponse = 1; WindResponse = 0; AirFriction = 1; "
           "BounceLevel_X = 0.1; BounceLevel_Y = 0.1; BounceFriction = 0.5; IgnoreResting = true; "
           "ShockRangeMin = 2; ShockRangeMax = 12; ShockDamageMin = 1; ShockDamageMax = 2; "
           "PushRangeMin = 2; PushRangeMax = 12; PushForceMin = 0.2; PushForceMax = 0.5; "
           "FlameDriftVel_Min = 0; FlameDriftVel_Max = 0; FlameDmgDelaySecs_Min = " +
           std::to_string(delay) + "; FlameDmgDelaySecs_Max = " + std::to_string(delay) +
           "; FlameVelocityPushScale = 0; FlameBurnPeriodFactor = 0; FlameBurnRadius1 = 8; "
           "FlameBurnRadius2 = 6; FlameBurnRadius3 = 4; FlameBurnRadius4 = 2; RandomAdditionLaunchForce = 0; "
           "FlameLifetimeSecs_Min = " +
           std::to_string(lifetime) + "; FlameLifetimeSecs_Max = " + std::to_string(lifetime) +
           "; FlameHarmlessPeriodSecs = 0; ExpireSound = \"Skurls/Weapons/FireOut\"; " + RandomNumbers() + extra;
}

// The flame's part patched at the offset with the value, then loaded back.
template <class T> void Patch(FirePayload& flame, size_t offset, T value)
{
    std::vector<uint8_t> bytes = PayloadTestKit::Save(flame);
    std::memcpy(bytes.data() + offset, &value, sizeof(T));
    flame.LoadSnapshot(bytes.data());
}
} // namespace FireTestKit
