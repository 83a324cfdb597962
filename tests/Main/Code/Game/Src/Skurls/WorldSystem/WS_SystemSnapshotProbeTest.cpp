// The world's share of the game's snapshots: carried with the world flag outside network games,
// given back by a restore, and left out of an online snapshot.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "../GameTestKit.h"
#include "Skurls/Flow/GamePause.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "WorldSystem/Driver/WS_System.h"

namespace
{
class WorldSnapshot : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GameTestKit::StartClassPasses());
        Game::ResetPauseState();
        world = WS_System::GetInstance();
        ASSERT_TRUE(world->Initialise(3, "data:", 0));
        WS_BuildingManager& buildings = world->GetBuildingManager();
        buildings.Clear();
        ASSERT_EQ(buildings.Add(0), 1u);
        ASSERT_EQ(buildings.Add(0), 2u);
        buildings.SetFadingOut(2, 1);
        world->Update(0.1f);
        world->Update(0.1f);
    }
    void TearDown() override
    {
        MatchSpec::SetNetworkGameOverride(false);
        world->GetBuildingManager().Clear();
    }
    uint32_t FadeBits(uint32_t id) { return std::bit_cast<uint32_t>(world->GetBuildingManager().GetFade(id)); }

    WS_System* world = nullptr;
};
// The run-time graph's section with no listed trigger: messages, their count, the wind; then
// the event system's block of no sequence: its length and the count.
constexpr uint32_t kRunTimeSection = 4800 + 4 + 8 + 4 + 4;
// The destruction's section of a world with no requests: its counter and an empty queue.
constexpr uint32_t kDestructionSection = 8;
} // namespace

TEST_F(WorldSnapshot, ARestoreGivesTheBuildingsBackTheirFades)
{
    const uint32_t saved = FadeBits(2);
    GameSnapshot snapshot;
    ASSERT_EQ(snapshot.Save(kSnapshot_World), S_OK);
    GameSnapshot withoutWorld;
    ASSERT_EQ(withoutWorld.Save(kSnapshot_Hash), S_OK);
    EXPECT_EQ(snapshot.GetSize(), withoutWorld.GetSize() + kRunTimeSection + 2 * 5 + kDestructionSection)
        << "the run-time graph without listed triggers, fade and flag of each building, the destruction";

    world->Update(0.1f);
    world->GetBuildingManager().SetFadingOut(2, 0);
    world->GetBuildingManager().SetFadingOut(1, 1);
    ASSERT_NE(FadeBits(2), saved);
    ASSERT_EQ(snapshot.Restore(), S_OK);
    EXPECT_EQ(FadeBits(2), saved);
    EXPECT_EQ(world->GetBuildingManager().GetBuilding(2)->m_bFadingOut, 1);
    EXPECT_EQ(world->GetBuildingManager().GetBuilding(1)->m_bFadingOut, 0);
}

TEST_F(WorldSnapshot, ANetworkGameLeavesTheWorldOut)
{
    GameSnapshot local;
    ASSERT_EQ(local.Save(kSnapshot_World), S_OK);
    MatchSpec::SetNetworkGameOverride(true);
    GameSnapshot online;
    ASSERT_EQ(online.Save(kSnapshot_World), S_OK);
    EXPECT_EQ(online.GetSize() + kRunTimeSection + 2 * 5 + kDestructionSection, local.GetSize());

    const uint32_t now = FadeBits(2);
    world->Update(0.1f);
    const uint32_t later = FadeBits(2);
    ASSERT_NE(later, now);
    ASSERT_EQ(online.Restore(), S_OK);
    EXPECT_EQ(FadeBits(2), later) << "the world keeps its own state";
}
