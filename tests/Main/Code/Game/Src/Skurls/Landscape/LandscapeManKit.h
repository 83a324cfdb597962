// What the landscape manager's tests share: a round of the harness with the game's own landscape
// manager made by class id (the physics manager is the harness's), a small world whose bounds,
// floor depth and water the test sets, land drawn into the world's collision map in world
// coordinates, and a count of the logic random draws a search made.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>

#include "../Match/Harness/MatchHarness.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XApp/LogicalRandom.h"

namespace LandscapeManKit
{
inline uint32_t Bits(float f)
{
    return std::bit_cast<uint32_t>(f);
}

inline WS_CollisionManager& Map()
{
    return *WS_System::GetInstance()->GetCollisionManager();
}

// Solid world pixels x0..x1, y0..y1 (inclusive, world coordinates).
inline void Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x)
        {
            const int32_t c = x + WS_CollisionManager::kOriginX;
            const int32_t r = y + WS_CollisionManager::kOriginY;
            Map().GetSolidPlane()[size_t(r) * WS_CollisionManager::kRowBytes + size_t(c / 8)] |=
                uint8_t(1u << (c % 8));
        }
}

inline MatchHarness::HarnessOptions Options()
{
    MatchHarness::HarnessOptions options;
    options.realLandscape = true;
    return options;
}

// Whether the generator stands where seeding with seed and drawing floats and ints leaves it.
inline bool DrewExactly(uint32_t seed, uint32_t floats, uint32_t ints = 0, uint32_t intRange = 1)
{
    LogicalRandomState now = *LogicalRandom::GetState();
    LogicalRandom::Seed(seed);
    for (uint32_t i = 0; i < floats; ++i)
        LogicalRandom::GetFloat();
    for (uint32_t i = 0; i < ints; ++i)
        LogicalRandom::GetInt(intRange);
    const bool same = std::memcmp(&now, LogicalRandom::GetState(), sizeof now) == 0;
    LogicalRandom::SetState(now);
    return same;
}

class Round : public ::testing::Test
{
protected:
    Round() : harness(Options()) {}
    void SetUp() override
    {
        Map().Reset();
        SetWorld({-1000.0f, 500.0f, 1000.0f, -500.0f}, 100.0f);
        BaseTurnStats::SetWaterLevel(false, -450.0f);
        WS_System::GetInstance()->GetWorldInfo().SetCavern(false, true);
    }
    void TearDown() override
    {
        Map().Reset();
        WS_System::GetInstance()->SetWorldBounds({-4096.0f, 2048.0f, 4096.0f, -2048.0f}, 0.0f);
        WS_System::GetInstance()->GetWorldInfo().SetCavern(false, false);
        BaseTurnStats::SetWaterLevel(false, -2048.0f);
    }
    static void SetWorld(const WS_Rect& bounds, float floorDepth)
    {
        WS_System::GetInstance()->SetWorldBounds(bounds, floorDepth);
    }
    // The manager as the round makes it: by class id, attached (which initialises it).
    LandscapeMan* Land()
    {
        if (!land)
            land = harness.Attach<LandscapeMan>(CLSID_LandscapeMan);
        return land.Get();
    }

    MatchHarness::Harness harness;
    HuxPtr<LandscapeMan> land;
};
} // namespace LandscapeManKit
