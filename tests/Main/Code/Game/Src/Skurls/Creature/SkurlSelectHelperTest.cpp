// The creature selection, made by the real world's gadget manager: waiting for the fire button,
// arming, confirming by fire or by a movement key passed on to the chosen creature, stepping on
// "FuseNext" past members who may not play (and ending where none can be found), blocked
// members, and the 112-byte block.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../Sound/SoundRecord.h"
#include "InputKit.h"
#include "Skurls/Creature/SkurlSelectHelper.h"
#include "Skurls/Creature/SkurlTracker.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Camera/SkurlHUDMan.h"
#include "SkurlTestKit.h"

using namespace SkurlTestKit;

namespace
{
// Sends button events to the selection helper of a live gadget manager and checks what the choice
// does to the match around it. Begin comes first, naming the team and the marked member; Drive
// then delivers the events and calls UpdateSelection once for the frame. A confirmed choice shows
// up in the turn stats, the creatures' active flags and the HUD marker, so the tests read those as
// well as the helper's state. Some tests skip the input and call StepTo, SelectNext or Confirm
// directly.
constexpr uint32_t kNode = 4;
// Team 0 of three members (creatures 0, 1 and 2), all alive and with turns to play, and team
// 1 of none; team 0 plays.
struct SkurlSelectHelperTest : public ::testing::Test
{
    // The member initialisers have already attached the managers and made the creatures when this
    // body runs. What is left is the input actions, the HUD whose marker the tests read, and the
    // team data.
    SkurlSelectHelperTest()
    {
        InputKit::RegisterActions();
        w.world.round.harness.MakeHUD();
        w.Frame();
        Describe(3);
        MatchSpec::BeginEdit();
        MatchSpec::SetTeamSkurlCount(1, 0);
        MatchSpec::EndEdit();
        // Written straight into the team block, where tests later change alive and reservedFlags.
        // Member m is creature m, so GetMember and GetCurrentSkurl can be compared with the same
        // numbers.
        TeamLogic::TeamRecord& team = TeamLogic::Get()->GetBlockForTest().teams[0];
        team.count = 3;
        for (int32_t m = 0; m < 3; ++m)
        {
            team.ids[m] = m;
            team.alive[m] = 1;
            team.hasTurn[m] = 1;
            tracker->Add(creatures[size_t(m)].Get());
        }
        // Empty in the running block as well as in the match description; the FuseNext row for a
        // team of none depends on this count.
        TeamLogic::Get()->GetBlockForTest().teams[1].count = 0;
        stats->SetCurrentTeam(0);
        creatures[0]->SetIsCurrent(true);
        helper = gadgets->GetSelectHelper();
    }
    ~SkurlSelectHelperTest() override
    {
        ClearInputActions();
    }
    // One frame of the selection: the events, then the manager's drive of it.
    bool Drive(std::vector<std::pair<int32_t, const char*>> events = {})
    {
        // Kind 14 is a press, sent with 1, and kind 15 a release, sent with 0. The whole list is
        // sent before the update, so a press and its release can share a frame.
        for (const auto& [kind, action] : events)
            InputKit::Send(kNode, kind, action, kind == 15 ? 0.0f : 1.0f);
        // True while a member is being chosen. False means either still waiting for the press or
        // just confirmed, so the tests check the state or the stats too.
        return helper->UpdateSelection();
    }

    // Declared first because the managers and creatures below are made from it during member
    // initialisation; it is also destroyed last.
    CreatureWorld w;
    HuxPtr<BaseTurnStats> stats = w.world.round.harness.Attach<BaseTurnStats>(CLSID_BaseTurnStats);
    HuxPtr<GadgetMan> gadgets = w.world.round.harness.Attach<GadgetMan>(CLSID_GadgetMan);
    HuxPtr<SkurlTracker> tracker = w.world.round.harness.Attach<SkurlTracker>(CLSID_SkurlTracker);
    std::vector<HuxPtr<Skurl>> creatures = {w.Creature(0, {FixtureLand::kFloorX - 60.0f, 100.0f}),
                                            w.Creature(1, {FixtureLand::kFloorX, 100.0f}),
                                            w.Creature(2, {FixtureLand::kFloorX + 60.0f, 100.0f})};
    SkurlSelectHelper* helper = nullptr;
    SoundKit::SoundRecord sounds;
};
} // namespace

TEST_F(SkurlSelectHelperTest, TheRealWorldsManagerMakesOneThatIsIdle)
{
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->GetState(), SkurlSelectHelper::kState_Idle);
    EXPECT_EQ(helper->GetTeam(), -1);
    EXPECT_EQ(helper->GetMember(), -1);
    EXPECT_FALSE(gadgets->IsSelectingSkurl());
}

// The press that opens the choice has a release of its own, which must not confirm, or there would
// be no time to step to another member. That release sets the armed flag, and the one after it
// confirms.
TEST_F(SkurlSelectHelperTest, TheFirstReleaseArmsTheSecondConfirms)
{
    helper->Begin(0, 1);
    EXPECT_EQ(helper->GetState(), SkurlSelectHelper::kState_Waiting);
    EXPECT_FALSE(Drive());
    EXPECT_TRUE(Drive({{14, "SkurlFireWeapon"}})) << "the press shows the marker";
    EXPECT_TRUE(SkurlHUDMan::GetInstance()->GetSelectMarker()->IsVisible());
    EXPECT_EQ(SkurlHUDMan::GetInstance()->GetSelectMarker()->GetCreature(), 1);
    EXPECT_TRUE(gadgets->IsSelectingSkurl());
    EXPECT_TRUE(Drive({{15, "SkurlFireWeapon"}})) << "the press's own release only arms";
    EXPECT_TRUE(helper->IsArmed());
    EXPECT_FALSE(Drive({{14, "SkurlFireWeapon"}, {15, "SkurlFireWeapon"}})) << "the next release confirms";
    EXPECT_EQ(helper->GetState(), SkurlSelectHelper::kState_Idle);
    EXPECT_EQ(stats->GetCurrentSkurl(), 1);
    EXPECT_EQ(stats->GetCurrentSkurlIndex(), 1);
    EXPECT_EQ(stats->GetAttackerSkurl(), 1);
    EXPECT_TRUE(creatures[1]->IsActiveSkurl());
    EXPECT_FALSE(creatures[0]->IsActiveSkurl());
    EXPECT_FALSE(SkurlHUDMan::GetInstance()->GetSelectMarker()->IsVisible());
    EXPECT_EQ(creatures[1]->GetActivityInterest(), 10);
    EXPECT_EQ(creatures[0]->GetActivityInterest(), 2);
}

// With the immediate flag set, Begin goes straight to choosing and a release alone is sent. For
// the computer team the flag is off, so a press is still needed to leave waiting, but its own
// release confirms without arming.
TEST_F(SkurlSelectHelperTest, ImmediateModeOrAComputerTeamConfirmsOnTheFirstRelease)
{
    for (bool computer : {false, true})
    {
        helper->End();
        helper->SetModeFlags(SkurlSelectHelper::kMode_Immediate, !computer);
        MatchSpec::BeginEdit();
        MatchSpec::SetTeamAICharacter(0, XString(computer ? "Average" : ""));
        MatchSpec::EndEdit();
        helper->Begin(0, 2);
        if (computer)
            Drive({{14, "SkurlFireWeapon"}});
        ASSERT_EQ(helper->GetState(), SkurlSelectHelper::kState_Choosing) << computer;
        EXPECT_FALSE(Drive({{15, "SkurlFireWeapon"}})) << computer;
        EXPECT_EQ(stats->GetCurrentSkurl(), 2) << computer;
        // Put back to 0, or the second pass could find the 2 left by the first and succeed without
        // a confirm.
        stats->SetCurrentSkurl(0);
    }
}

// Holding a movement key confirms at once and the chosen creature walks that way this turn.
TEST_F(SkurlSelectHelperTest, HoldingRightConfirmsAndTheChosenCreatureWalks)
{
    helper->Begin(0, 2);
    Drive({{14, "SkurlFireWeapon"}});
    // The return value counts the steps taken, forward and wrapping: 2 to 0 is one, 0 to 1 the
    // second.
    EXPECT_EQ(helper->StepTo(1), 2) << "2 to 0 to 1";
    const float x = creatures[1]->GetPosition().x;
    // The fire button has not been released yet, so the helper is not armed; a movement key
    // confirms regardless.
    EXPECT_FALSE(Drive({{14, "SkurlRight"}}));
    EXPECT_EQ(stats->GetCurrentSkurl(), 1);
    EXPECT_EQ(creatures[1]->GetSkurlBlock().inputStates[Skurl::kInput_Right], 0x84);
    w.Frames(20);
    EXPECT_GT(creatures[1]->GetPosition().x, x) << "walks right without a second press";
    EXPECT_TRUE(creatures[1]->IsFacingRight());
}

TEST_F(SkurlSelectHelperTest, ABlockedMemberIsRefusedAndNothingChanges)
{
    // The flag does not keep member 2 from being marked: Begin and the press still reach choosing,
    // and the refusal comes from Confirm.
    TeamLogic::Get()->GetBlockForTest().teams[0].reservedFlags[2] = 1;
    helper->Begin(0, 2);
    Drive({{14, "SkurlFireWeapon"}});
    stats->SetCurrentSkurl(0);
    EXPECT_FALSE(helper->Confirm());
    EXPECT_EQ(helper->GetState(), SkurlSelectHelper::kState_Choosing);
    EXPECT_EQ(helper->GetMember(), 2);
    EXPECT_EQ(stats->GetCurrentSkurl(), 0);
    EXPECT_TRUE(creatures[0]->IsActiveSkurl());
    helper->End();
    helper->Begin(-1, -1);
    EXPECT_FALSE(helper->Confirm()) << "no team";
}

// The walk goes forward from the marked member, wraps at the team count and may return to where it
// began: with 2 marked and 0 and 1 dead, it passes both and stays at 2. A search without a bound
// would hang on the rows where nobody is alive or the team is empty, so getting -1 there shows
// that it ends.
TEST_F(SkurlSelectHelperTest, FuseNextStepsOverWhoMayNotPlayAndAlwaysEnds)
{
    TeamLogic::TeamRecord& team = TeamLogic::Get()->GetBlockForTest().teams[0];
    struct Row
    {
        const char* what;
        int32_t teamIndex;
        int32_t marked;
        std::vector<int32_t> dead;
        int32_t expected;
    } rows[] = {
        {"the next one", 0, 0, {}, 1},
        {"wraps to the first", 0, 2, {}, 0},
        {"over a dead one", 0, 2, {1, 0}, 2},
        {"1 dead, 2 marked: 0", 0, 2, {1}, 0},
        {"all the others dead: stays", 0, 1, {0, 2}, 1},
        {"none marked: the first that may play", 0, -1, {0}, 1},
        {"none marked, none alive: ends", 0, -1, {0, 1, 2}, -1},
        {"a team of none: ends", 1, -1, {}, -1},
    };
    for (const Row& row : rows)
    {
        // The rows share one team record, so all three members are revived before this row's dead
        // are set.
        for (int32_t m = 0; m < 3; ++m)
            team.alive[m] = 1;
        for (int32_t m : row.dead)
            team.alive[m] = 0;
        stats->SetCurrentTeam(row.teamIndex);
        helper->End();
        helper->SetModeFlags(SkurlSelectHelper::kMode_Immediate, false);
        helper->Begin(row.teamIndex, row.marked);
        helper->SelectNext();
        EXPECT_EQ(helper->GetMember(), row.expected) << row.what;
    }
}

TEST_F(SkurlSelectHelperTest, OnlyAStepPlaysTheTabSound)
{
    helper->Begin(0, 0);
    Drive({{14, "SkurlFireWeapon"}});
    w.Frame();
    EXPECT_TRUE(sounds.plays.empty()) << "not for the first highlight";
    Drive({{14, "FuseNext"}});
    EXPECT_EQ(helper->GetMember(), 1);
    EXPECT_TRUE(stats->IsGadgetBusy());
    w.Frame();
    ASSERT_EQ(sounds.plays.size(), 1u);
    EXPECT_EQ(sounds.plays[0].name, "Skurls/Weapons/SkurlsSelectTab");
    EXPECT_EQ(helper->StepTo(1), 0) << "the marked one";
}

TEST_F(SkurlSelectHelperTest, TheBlockRoundTripsAndDescribesItself)
{
    EXPECT_EQ(helper->GetSnapshotSize(0), 112u + helper->BaseEntity::GetSnapshotSize(0));
    helper->Begin(0, 1);
    Drive({{14, "SkurlFireWeapon"}});
    std::vector<uint8_t> saved(helper->GetSnapshotSize(0));
    ASSERT_EQ(helper->SaveSnapshot(saved.data()), saved.size());
    SkurlSelectHelper::Block before;
    std::memcpy(&before, &helper->GetBlock(), sizeof(before));
    helper->End();
    // End disturbs the block and this disturbs the position, so a load that left out either would
    // be caught below.
    helper->SetPosition3({5.0f, 6.0f, 7.0f});
    ASSERT_EQ(helper->LoadSnapshot(saved.data()), saved.size());
    EXPECT_EQ(std::memcmp(&before, &helper->GetBlock(), sizeof(before)), 0);
    EXPECT_EQ(helper->GetState(), SkurlSelectHelper::kState_Choosing);
    char expected[16];
    // Taking the base's checksum from the total leaves the block's share, and unsigned subtraction
    // stays right even if the sum wrapped. The description must begin with it: rfind from position
    // 0 can match at the start alone.
    std::snprintf(expected, sizeof(expected), " %08x ", helper->GetSnapshotChecksum() - helper->BaseEntity::GetSnapshotChecksum());
    EXPECT_EQ(std::string(static_cast<const char*>(helper->DescribeSnapshot())).rfind(expected, 0), 0u);
    EXPECT_STREQ(helper->GetSnapshotFieldName(0), helper->GetSnapshotFieldName(111));
    EXPECT_STRNE(helper->GetSnapshotFieldName(111), helper->GetSnapshotFieldName(112));
    const XVector3f marker = helper->GetPosition3();
    EXPECT_EQ(Bits(marker.x), Bits(creatures[1]->GetWorldPosition().x));
    EXPECT_EQ(marker.z, 0.0f);
}

// Handler ids are drawn per machine: a snapshot taken elsewhere (a peer's, or one from before a
// restart) carries another id, and taking it would cut the live handler off its input.
TEST_F(SkurlSelectHelperTest, ALoadKeepsTheLiveHandlerIdAndComparesPassOverIt)
{
    const int32_t live = helper->GetBlock().handlerId;
    ASSERT_NE(live, 0);
    std::vector<uint8_t> saved(helper->GetSnapshotSize(0));
    ASSERT_EQ(helper->SaveSnapshot(saved.data()), saved.size());
    const uint32_t checksum = helper->GetSnapshotChecksum();
    std::vector<uint8_t> peers = saved;
    const int32_t other = live + 1000;
    // The block sits at the front of the snapshot, so the field's offset in the block is also its
    // offset in the saved bytes. The two buffers differ in this field and nowhere else.
    std::memcpy(peers.data() + offsetof(SkurlSelectHelper::Block, handlerId), &other, sizeof(other));

    ASSERT_EQ(helper->LoadSnapshot(peers.data()), peers.size());
    EXPECT_EQ(helper->GetBlock().handlerId, live);
    EXPECT_EQ(helper->GetSnapshotChecksum(), checksum);
    SnapshotCompare compare;
    compare.start = saved.data();
    helper->CompareSnapshot(saved.data(), peers.data(), &compare, 0);
    EXPECT_EQ(compare.differing, 0u);
    helper->Begin(0, 1);
    Drive({{14, "SkurlFireWeapon"}});
    EXPECT_EQ(helper->GetState(), SkurlSelectHelper::kState_Choosing) << "the live handler still takes input";
}
