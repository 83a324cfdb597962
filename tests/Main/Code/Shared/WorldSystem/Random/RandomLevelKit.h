// Test kit of the level generator: the test theme (RandomThemeData) started in a scratch folder
// and kept while the world resource tables it was read into stand (the generator's databases
// hold its resources; a test of the resource system that makes the tables again deletes them,
// and the next level test starts the theme again), the placed pieces described for the golden
// file, and levels generated and released as the frame pumps them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "RandomThemeData.h"
#include "WorldSystem/Random/WS_RandomGenerator.h"

namespace RandomKit
{
// One placed piece as the golden file lists it.
std::string DescribePlaced();

// The test theme started in its scratch folder, unless it was started into the resource tables
// in use; false when it did not start.
bool EnsureTestTheme();
// What a level test leaves: no job running, no level placed, the world graph empty and the
// world system set up again in game mode.
void EndLevelTest();

class RandomLevels : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

public:
    static WS_RandomGenerator* Generator() { return WS_RandomGenerator::GetInstance(); }
    // Seed, request, pump: the level of the template currently in the world graph.
    static bool GenerateLevel(uint32_t seed, int32_t mapSize = 2, uint8_t buildings = 1);
    static bool ReleaseLevel();
};
} // namespace RandomKit
