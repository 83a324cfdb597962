// The meteor rain: the counts it takes (cut to the 40 entries, a negative random count read as
// none), the three bands the spread meteors fall in, the first meteor after the launch delay and
// the rest after their gaps, the shuffle with one meteor or no samples left, one meteor ending the
// rain, and a load's counts cut as the launch cuts them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "StrikeFixture.h"
#include "Skurls/Gadgets/InputChannelBits.h"
#include "Skurls/Gadgets/Strikes/RandomStrikeGadget.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"

namespace
{
using namespace StrikeTesting;
using Rig = StrikeRig<RandomStrikeGadget>;

constexpr float kStep = 1.0f / 60.0f;

std::string Keys(const std::vector<std::pair<std::string, std::string>>& changes = {})
{
    return StrikeTesting::Keys({{"RumbleSound", "\"Rumble\""},
                                {"LaunchDelay", "0.5"},
                                {"NumMeteors", "6"},
                                {"NumRandomMeteors", "0"},
                                {"NumFakeMeteors", "4"},
                                {"MinDelay", "0.2"},
                                {"MaxDelay", "0.2"},
                                {"MinFakeMeteorDelay", "0.1"},
                                {"MaxFakeMeteorDelay", "0.1"},
                                {"InitialSpeed", "12"},
                                {"ResetDelaySecs", "1"},
                                {"FakeMeteorTimeToImpact", "2"},
                                {"FakeMeteorWaterLevelOffset", "50"},
                                {"FakeMeteorMeshName", "\"Meteor\""},
                                {"SteamEffect", "\"Steam\""},
                                {"FakeMeteorExplosion", "\"Splash\""},
                                {"EventWaveSize", "1.5"},
                                {"EventWaveSpeed", "2"},
                                {"FakeMeteorSinkSpeed", "1"},
                                {"FakeMeteorScale", "2.5"},
                                {"FakeMeteorRemoveLevelOffset", "100"},
                                {"DeploymentLimit", "1"}},
                               changes);
}

// The rain started by a fire press at time 0.
void Fire(Rig& rig)
{
    rig.gadget->HandleStrikeInput(InputChannelBits::kEvent_PressedPositive, FindInputAction("SkurlFireWeapon"), 1.0f);
    rig.Frame(0.0f);
}

// The world bounds of the strike rig: -2000 .. 2000 across.
constexpr float kLeft = -2000.0f;
constexpr float kThird = 4000.0f / 3.0f;

TEST(RandomStrikeGadgetTest, TheCountsAreCutToTheTablesAndTheSpreadMeteorsFallInThreeBands)
{
    struct Case
    {
        const char* meteors;
        const char* random;
        int32_t count;
        int32_t randomCount;
    };
    const Case cases[] = {
        {"6", "0", 6, 0},   // all spread
        {"50", "0", 40, 0}, // at most 40
        {"6", "9", 6, 6},   // more random than meteors: all random
        {"6", "-5", 6, 0},  // a negative count of random meteors: none
        {"-3", "2", 0, 0},  // no meteors at all
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.meteors) + " " + c.random);
        Rig rig(CLSID_RandomStrikeGadget, Keys({{"NumMeteors", c.meteors}, {"NumRandomMeteors", c.random}}));
        Fire(rig);
        const RandomStrikeGadget::Block& block = rig.gadget->GetStrikeBlock();
        EXPECT_EQ(block.count, c.count);
        EXPECT_EQ(block.randomCount, c.randomCount);
        for (int32_t i = 0; i < block.count - block.randomCount; ++i)
        {
            const float x = block.starts[i][0];
            const float band = kLeft + kThird * float(i % 3);
            EXPECT_GE(x, band) << i;
            EXPECT_LE(x, band + kThird) << i;
            EXPECT_EQ(block.starts[i][1], 2000.0f * 2.0f + 240.0f);
            // Every velocity falls.
            EXPECT_LT(block.velocities[i][1], 0.0f) << i;
        }
        // The launch order is a permutation of the meteors.
        std::vector<int32_t> seen(size_t(block.count), 0);
        for (int32_t i = 0; i < block.count; ++i)
        {
            ASSERT_GE(block.order[i], 0);
            ASSERT_LT(block.order[i], block.count);
            ++seen[size_t(block.order[i])];
        }
        for (int32_t n : seen)
            EXPECT_EQ(n, 1);
    }
}

TEST(RandomStrikeGadgetTest, TheFirstMeteorFallsAfterTheLaunchDelayAndEachLaterOneAfterItsGap)
{
    Rig rig(CLSID_RandomStrikeGadget, Keys());
    Fire(rig);
    ASSERT_EQ(rig.gadget->GetStrikeBlock().state, RandomStrikeGadget::kState_Launching);
    std::vector<int> launchedAt;
    int32_t launched = 0;
    for (int frame = 1; frame < 400 && rig.gadget->GetStrikeBlock().state == RandomStrikeGadget::kState_Launching;
         ++frame)
    {
        rig.Frame(float(frame) * kStep);
        if (rig.gadget->GetStrikeBlock().launched != launched)
        {
            launched = rig.gadget->GetStrikeBlock().launched;
            launchedAt.push_back(frame);
        }
    }
    ASSERT_EQ(launchedAt.size(), 6u);
    EXPECT_EQ(rig.payloads->created.size(), 6u);
    // 0.5 s is frame 30; each gap of 0.2 s twelve frames on (to the rounding of the clock).
    EXPECT_NEAR(launchedAt[0], 30, 1);
    for (size_t i = 1; i < launchedAt.size(); ++i)
        EXPECT_NEAR(launchedAt[i] - launchedAt[i - 1], 12, 1) << i;
    EXPECT_EQ(rig.gadget->GetStrikeBlock().state, RandomStrikeGadget::kState_Finishing);
}

TEST(RandomStrikeGadgetTest, OneMeteorLaunchesAndEndsTheRain)
{
    Rig rig(CLSID_RandomStrikeGadget, Keys({{"NumMeteors", "1"}}));
    Fire(rig);
    for (int frame = 1; frame < 400 && rig.gadget->GetStrikeBlock().state == RandomStrikeGadget::kState_Launching;
         ++frame)
        rig.Frame(float(frame) * kStep);
    EXPECT_EQ(rig.gadget->GetStrikeBlock().state, RandomStrikeGadget::kState_Finishing);
    ASSERT_EQ(rig.payloads->created.size(), 1u);
    const PayloadSpawnDesc& spawn = rig.payloads->created[0];
    // From the start point in landscape coordinates, the aim straight up the launcher's axis.
    EXPECT_EQ(spawn.Position.x, rig.gadget->GetStrikeBlock().starts[0][0]);
    EXPECT_EQ(spawn.Position.y, -rig.gadget->GetStrikeBlock().starts[0][1]);
    EXPECT_EQ(spawn.AimDirection.y, 1.5707964f);
    EXPECT_EQ(spawn.LaunchVelocity.x, 0.0f);
}

TEST(RandomStrikeGadgetTest, TheShuffleSkipsItsSwapsWithOneEntryOrNoSampleLeft)
{
    Rig rig(CLSID_RandomStrikeGadget, Keys());
    int32_t one[1] = {0};
    rig.gadget->Shuffle(one, 1);
    EXPECT_EQ(one[0], 0);
    // No sample is held before a launch draws them: every swap is skipped.
    int32_t order[5] = {0, 1, 2, 3, 4};
    rig.gadget->Shuffle(order, 5);
    EXPECT_EQ(std::vector<int32_t>(order, order + 5), (std::vector<int32_t>{0, 1, 2, 3, 4}));
}

TEST(RandomStrikeGadgetTest, ALoadedBlockWithCountsPastTheTablesIsCut)
{
    Rig rig(CLSID_RandomStrikeGadget, Keys());
    Fire(rig);
    std::vector<uint8_t> bytes(rig.gadget->GetSnapshotSize(0));
    ASSERT_EQ(rig.gadget->SaveSnapshot(bytes.data()), bytes.size());
    const int32_t wild[4] = {1000, -7, 90, 5000};
    std::memcpy(bytes.data() + offsetof(RandomStrikeGadget::Block, count), &wild[0], 4);
    std::memcpy(bytes.data() + offsetof(RandomStrikeGadget::Block, launched), &wild[1], 4);
    std::memcpy(bytes.data() + offsetof(RandomStrikeGadget::Block, fakeCount), &wild[2], 4);
    std::memcpy(bytes.data() + offsetof(RandomStrikeGadget::Block, randomCount), &wild[3], 4);
    rig.gadget->PreSnapshotLoad();
    rig.gadget->LoadSnapshot(bytes.data());
    rig.gadget->PostSnapshotLoad();
    const RandomStrikeGadget::Block& block = rig.gadget->GetStrikeBlock();
    EXPECT_EQ(block.count, 40);
    EXPECT_EQ(block.launched, 0);
    EXPECT_EQ(block.fakeCount, 40);
    EXPECT_EQ(block.randomCount, 40);
    for (int frame = 1; frame < 2000 && block.state == RandomStrikeGadget::kState_Launching; ++frame)
        rig.Frame(float(frame) * kStep);
    EXPECT_NE(block.state, RandomStrikeGadget::kState_Launching);
}
} // namespace
