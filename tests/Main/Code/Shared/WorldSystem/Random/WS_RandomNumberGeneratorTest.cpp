// The world's random-number table: after a seed it holds the engine generator's next 10,000
// numbers, read in turn and wrapping; the chance test against its cut threshold; and the task
// manager's update type as it was before the fill.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "WorldSystem/Random/WS_RandomNumberGenerator.h"
#include "XBase/XRandom.h"
#include "XTask/TaskManager.h"

TEST(WorldRandomTable, ASeedFillsTheTableWithTheGeneratorsNumbersReadInTurnAndWrapping)
{
    WS_RandomNumberGenerator* table = WS_RandomNumberGenerator::GetInstance();
    for (const uint32_t seed : {0u, 77u, 0xFFFFFFFFu})
    {
        SCOPED_TRACE(seed);
        table->SetWorldSeed(seed);
        XRandom plain;
        plain.Seed(seed);
        uint32_t first = 0;
        for (uint32_t i = 0; i < WS_RandomNumberGenerator::kTableSize; ++i)
        {
            const uint32_t number = table->GetRandomNumber();
            ASSERT_EQ(number, plain.GetRandU()) << "draw " << i;
            if (i == 0)
                first = number;
        }
        EXPECT_EQ(table->GetReadIndex(), 0u);
        EXPECT_EQ(table->GetRandomNumber(), first) << "the 10,001st draw is the first again";
    }
}

TEST(WorldRandomTable, AChancePassesWhenTheDrawModHundredLiesBelowTheCutThreshold)
{
    struct Case
    {
        float p;
        uint32_t threshold; // draws mod 100 below this pass
    };
    const Case cases[] = {
        {0.0f, 0},
        {0.5f, 50},
        {0.999f, 99},
        {1.0f, 100},
        {1e30f, 100},
        {-3.0f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    WS_RandomNumberGenerator* table = WS_RandomNumberGenerator::GetInstance();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.p);
        table->SetWorldSeed(4321);
        XRandom plain;
        plain.Seed(4321);
        for (int i = 0; i < 2000; ++i)
            ASSERT_EQ(table->RandomChance(c.p), plain.GetRandU() % 100u < c.threshold) << "draw " << i;
    }
}

TEST(WorldRandomTable, TheTaskManagersUpdateTypeIsAsBeforeTheFill)
{
    TaskManager* tasks = new TaskManager;
    tasks->AddRef();
    tasks->SetUpdateType(kTaskUpdate_EveryFrame);
    WS_RandomNumberGenerator::GetInstance()->SetWorldSeed(5);
    EXPECT_EQ(tasks->GetUpdateType(), kTaskUpdate_EveryFrame);
    tasks->Release();
}
