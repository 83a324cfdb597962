// The melee tests' picks among the shot tester's candidate values: nearest first, each beyond
// the last, on the side asked, at most four, none while retreating.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "Skurls/AI/AIMoveTest.h"
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/AI/AISkurlMan.h"

namespace
{
struct Shots : AIShotMan
{
};

std::vector<int32_t> Picks(const AIMoveTest& test, int32_t side)
{
    std::vector<int32_t> picks;
    for (uint32_t i = 0; i < test.meleeCount; ++i)
    {
        EXPECT_EQ(test.meleeSide[i], side) << i;
        picks.push_back(test.meleeIndex[i]);
    }
    return picks;
}

TEST(AISkurlManMelee, EachPassTakesTheNearestValueBeyondTheLastOnTheSideAsked)
{
    auto shots = std::make_unique<Shots>();
    ASSERT_EQ(AIShotMan::GetInstance(), shots.get());
    // Around 100: above at 30, 60, 150, 31 and 200; below at 10, 60, 30; the value itself.
    shots->SetMeleeCandidateValues({130.0f, 90.0f, 160.0f, 100.0f, 40.0f, 70.0f, 250.0f, 131.0f, 300.0f});
    struct Case
    {
        const char* name;
        int32_t side;
        uint32_t phase;
        uint32_t held; // picks the record already holds
        std::vector<int32_t> picks;
    };
    const Case cases[] = {
        {"above: four at most", 1, 0, 0, {0, 7, 2, 6}},
        {"below: all three", 0, 1, 0, {1, 5, 4}},
        // No punch in reach here (no gadget manager): only the value itself lies within it.
        {"within reach", 2, 2, 0, {3}},
        {"retreating: none", 1, 3, 0, {}},
        {"one slot left", 1, 0, 3, {0}},
        {"no side of that number", 5, 0, 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        shots->SetShotPhase(c.phase);
        AIMoveTest test;
        test.meleeValue = 100.0f;
        test.meleeCount = c.held;
        for (uint32_t i = 0; i < c.held; ++i)
            test.meleeSide[i] = c.side;
        AISkurlMan::PickMeleeCandidates(test, c.side);
        std::vector<int32_t> picks = Picks(test, c.side);
        picks.erase(picks.begin(), picks.begin() + c.held);
        EXPECT_EQ(picks, c.picks);
    }
}

TEST(AISkurlManMelee, NoTesterOrNoValuesPicksNothing)
{
    AIMoveTest test;
    AISkurlMan::PickMeleeCandidates(test, 1);
    EXPECT_EQ(test.meleeCount, 0u) << "no tester";
    auto shots = std::make_unique<Shots>();
    AISkurlMan::PickMeleeCandidates(test, 1);
    EXPECT_EQ(test.meleeCount, 0u) << "no values";
    shots->SetMeleeCandidateValues({std::numeric_limits<float>::quiet_NaN(), 120.0f});
    AISkurlMan::PickMeleeCandidates(test, 1);
    ASSERT_EQ(test.meleeCount, 1u);
    EXPECT_EQ(test.meleeIndex[0], 1) << "a value that is no number is passed";
}
} // namespace
