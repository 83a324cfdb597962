// The creature placer made by class id over a harness round with the real team logic: the two
// phases, the placement turns' steps and hot seat, the input latches and the snapshot block.
#include <gtest/gtest.h>

#include <cstring>
#include <tuple>
#include <vector>

#include "Harness/MatchHarness.h"
#include "Harness/SeatedUsersKit.h"
#include "Harness/SnapshotCompareKit.h"
#include "HuxScript/Datum.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Match/BaseSkurlPlacerLogic.h"
#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "Skurls/Match/MatchClassIds.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "XApp/LogicalRandom.h"

using namespace MatchHarness;

namespace
{
// Teams (two by default) of creatures (two by default), each team its own alliance; every
// creature of the mode given.
void Describe(uint32_t mode, bool computer = false, uint32_t teams = 2, uint32_t creatures = 2)
{
    // MatchSpec is reached through static calls, so a description left by an earlier test would
    // still be there; it is reset and rebuilt in full for each round.
    MatchSpec::Invalidate();
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    MatchSpec::SetNumTeams(teams);
    MatchSpec::SetNumAlliances(teams);
    for (uint32_t t = 0; t < teams; ++t)
    {
        MatchSpec::SetAllianceTeamCount(t, 1);
        // Team t is the only member of alliance t, so the two numbers can be used for each other
        // throughout these tests.
        MatchSpec::SetAllianceTeam(t, 0, t);
        MatchSpec::SetTeamSkurlCount(t, creatures);
        // The computer choice covers all the teams at once; there is no mixed round here.
        MatchSpec::SetTeamAICharacter(t, computer ? XString("Brute") : XString());
        for (uint32_t c = 0; c < creatures; ++c)
            MatchSpec::SetSkurlPlacementMode(t, c, mode);
    }
    MatchSpec::SetMatchType(1);
    MatchSpec::Validate();
    MatchSpec::EndEdit();
}

// A harness with the round's stats, turn ender, team logic and placer attached, and the two
// placement phases driven by hand. RunStatic has to come before RunTeleport, since the teleport
// phase only deals with the creatures the static one left.
struct Round
{
    explicit Round(uint32_t mode, bool computer = false, uint32_t teamCount = 2, uint32_t creatures = 2)
    {
        // The description must stand before the placer is attached: its count of creatures to
        // place can be read right after construction, before any frame has run.
        Describe(mode, computer, teamCount, creatures);
        // A fixed seed makes the random placements repeat from one Round to the next, which the
        // checksum comparison of two runs depends on.
        LogicalRandom::Seed(5);
        turn = harness.Attach<BaseTurnStats>(CLSID_BaseTurnStats);
        ender = harness.Attach<BaseTurnEnder>(CLSID_BaseTurnEnder);
        teams = harness.Attach<TeamLogic>(CLSID_TeamLogic);
        placer = harness.Attach<BaseSkurlPlacerLogic>(CLSID_BaseSkurlPlacerLogic);
    }
    // Both phases started as the round logic starts them.
    void RunStatic()
    {
        // The first frame brings the placer to phase 1, where it waits to be started; the frame
        // after the start is the one that completes the static phase.
        harness.Frame();
        placer->StartStaticPlacement();
        harness.Frame();
    }
    // Frames until placement is done (or the bound), the steps seen in order.
    std::vector<uint32_t> RunTeleport(int bound = 2000)
    {
        // Only changes are recorded: a step that lasts many frames appears once, and a step
        // entered and left within one frame would not appear. If the phase ends inside
        // StartTeleportPlacement the list is just 0. The bound stops a placer that never finishes
        // from hanging the test.
        std::vector<uint32_t> steps;
        placer->StartTeleportPlacement();
        steps.push_back(placer->GetStep());
        for (int i = 0; i < bound && placer->GetStep() != 0; ++i)
        {
            harness.Frame();
            if (steps.back() != placer->GetStep())
                steps.push_back(placer->GetStep());
        }
        return steps;
    }
    // Declared first, so it is destroyed last: the pointers below let go of their tasks while the
    // harness still exists.
    Harness harness;
    HuxPtr<BaseTurnStats> turn;
    HuxPtr<BaseTurnEnder> ender;
    HuxPtr<TeamLogic> teams;
    HuxPtr<BaseSkurlPlacerLogic> placer;
};
} // namespace

// Creatures of mode 0 are settled by the static phase, so the teleport phase has nothing left and
// must leave no trace: no random draw, no new alliance order, no placing flag on the turn.
TEST(BaseSkurlPlacerLogicTest, AllAtTheirPositionsEndsAtOnceWithoutANewOrder)
{
    Round round(0);
    ASSERT_TRUE(round.placer);
    // Two teams of two creatures give 4, all still to be placed before the static phase runs.
    EXPECT_EQ(round.placer->GetBlock().remaining, 4u);
    EXPECT_EQ(round.placer->GetSideCheckDistance(), 150.0f);
    round.harness.Frame();
    EXPECT_EQ(round.placer->GetPhase(), 1u);
    EXPECT_FALSE(round.placer->StaticSkurlPlacmentComplete());
    round.placer->StartStaticPlacement();
    round.harness.Frame();
    EXPECT_TRUE(round.placer->StaticSkurlPlacmentComplete());
    EXPECT_EQ(round.placer->GetBlock().remaining, 0u);
    // The state is copied through the pointer; keeping the pointer alone would compare the live
    // state with itself.
    const LogicalRandomState before = *LogicalRandom::GetState();
    const TeamLogic::Block order = round.teams->GetBlock();
    round.placer->StartTeleportPlacement();
    // The step is already 0 inside the call, before any frame; the frame that follows checks that
    // nothing starts late.
    EXPECT_EQ(round.placer->GetStep(), 0u);
    EXPECT_TRUE(round.placer->IsTeleportPlacementDone());
    round.harness.Frame();
    EXPECT_EQ(std::memcmp(&before, LogicalRandom::GetState(), sizeof(before)), 0);
    EXPECT_EQ(std::memcmp(order.allianceOrder, round.teams->GetBlock().allianceOrder, sizeof(order.allianceOrder)), 0);
    EXPECT_EQ(round.turn->GetBlock().placingSkurls, 0);
    EXPECT_EQ(round.turn->GetBlock().turnClockRunning, 1);
}

TEST(BaseSkurlPlacerLogicTest, StartingTheStaticPhaseDrawsThePlacementSeedsCount)
{
    Round round(0);
    MatchSpec::BeginEdit();
    MatchSpec::SetPlacementSeed(1003);
    MatchSpec::EndEdit();
    // The frame runs before the seeding, so whatever it draws cannot count towards the draws being
    // measured.
    round.harness.Frame();
    LogicalRandom::Seed(9);
    round.placer->StartStaticPlacement();
    const LogicalRandomState after = *LogicalRandom::GetState();
    // The expected state comes from the same seed and four draws, the number a placement seed of
    // 1003 asks for. Comparing the whole state shows a draw too many or too few without the placer
    // having to report a count.
    LogicalRandom::Seed(9);
    for (int i = 0; i < 4; ++i)
        LogicalRandom::GetInt(3);
    EXPECT_EQ(std::memcmp(&after, LogicalRandom::GetState(), sizeof(after)), 0);
}

TEST(BaseSkurlPlacerLogicTest, WithoutTuningEachTurnPlacesAtRandomRightAfterTheHotSeat)
{
    Round round(2);
    round.RunStatic();
    // Mode 2 creatures are not touched by the static phase, so all 4 are still waiting for a
    // placement turn.
    EXPECT_EQ(round.placer->GetBlock().remaining, 4u);
    const std::vector<uint32_t> steps = round.RunTeleport();
    // Four placement turns, each 2 3 4 5 6 7 8 9 10, then the finish.
    std::vector<uint32_t> expected = {1};
    // The full list has 39 entries: the opening 1, four turns of nine steps, then 11 and 0. Later
    // turns go from 10 straight back to 2, so 1 is seen only once.
    for (int turn = 0; turn < 4; ++turn)
        for (uint32_t s : {2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u})
            expected.push_back(s);
    expected.push_back(11);
    expected.push_back(0);
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(round.placer->GetBlock().remaining, 0u);
    for (uint32_t id = 0; id < 4; ++id)
        EXPECT_EQ(round.placer->GetBlock().placementTurnGiven[id], 1) << id;
    EXPECT_EQ(round.turn->GetBlock().placingSkurls, 0);
}

TEST(BaseSkurlPlacerLogicTest, APressEndsTheHotSeatAReleaseDoesNot)
{
    Round round(2);
    round.RunStatic();
    round.placer->StartTeleportPlacement();
    while (round.placer->GetStep() != 3)
        round.harness.Frame();
    EXPECT_EQ(round.turn->GetBlock().placingSkurls, 1);
    // Time is put on the turn so that the hot seat is still running over the next two frames, and
    // the later move to step 4 can be put down to the press.
    round.turn->SetTurnTime(5.0f);
    round.harness.Frame(); // the flush
    // Neither event may end the seat: kind 15 is a release of a known action, and the press of
    // kind 16 carries a name the placer does not know. The release is still latched, in slot 5.
    round.placer->OnInputEvent("TargetLeft", 15, 1.0f);
    round.placer->OnInputEvent("NotAnAction", 16, 1.0f);
    round.harness.Frame();
    EXPECT_EQ(round.placer->GetStep(), 3u);
    EXPECT_EQ(round.placer->GetBlock().actionStates[5], 0x42);
    round.placer->OnInputEvent("TargetUp", 16, 0.5f);
    EXPECT_EQ(round.placer->GetBlock().actionStates[3], 0x21);
    EXPECT_EQ(round.placer->GetBlock().actionValues[3], 0.5f);
    // The press is latched at once, but the seat is ended by the next frame's update and not from
    // inside the input event.
    EXPECT_TRUE(round.turn->IsInHotSeat());
    EXPECT_FALSE(round.turn->IsEndOfHotSeatRequested());
    round.harness.Frame();
    EXPECT_EQ(round.placer->GetStep(), 4u);
    EXPECT_FALSE(round.turn->IsInHotSeat());
    EXPECT_TRUE(round.turn->IsEndOfHotSeatRequested());
    EXPECT_EQ(round.turn->GetBlock().turnInProgress, 1);
}

TEST(BaseSkurlPlacerLogicTest, TheInputLatches)
{
    Round round(0);
    struct Row
    {
        int32_t kind;
        uint8_t before;
        uint8_t after;
    };
    // The low bits 0x01, 0x02 and 0x04 show the latest of kinds 16, 15 and 14 and replace each
    // other; 0x20, 0x40 and 0x80 record that each has happened and add up. So 0x21 with kind 15
    // drops 0x01, keeps 0x20 and gains 0x42, giving 0x62. Kinds 17 and 18 set 0x10 and 0x08. Kind
    // -1 clears just the three top bits, 0xFF to 0x1F.
    const Row rows[] = {
        {16, 0x00, 0x21}, {15, 0x21, 0x62}, {14, 0x62, 0xE4}, {16, 0xE4, 0xE1}, {17, 0x00, 0x10},
        {18, 0x00, 0x08}, {-1, 0xFF, 0x1F},
    };
    for (const Row& row : rows)
    {
        // The starting state is written directly, so a row that fails does not spoil the rows
        // after it.
        round.placer->GetBlockForTest().actionStates[0] = row.before;
        round.placer->OnInputEvent("TargetSelect", row.kind, 2.0f);
        EXPECT_EQ(round.placer->GetBlock().actionStates[0], row.after) << row.kind;
    }
    // The mask is moved off 255 first, so that finding 255 afterwards proves the reset wrote it.
    // Kind -2 needs no action name: it clears the latches and values whatever they held.
    round.placer->GetBlockForTest().actionMask = 3;
    round.placer->OnInputEvent(nullptr, -2, 0.0f);
    EXPECT_EQ(round.placer->GetBlock().actionStates[0], 0);
    EXPECT_EQ(round.placer->GetBlock().actionMask, 255);
    EXPECT_EQ(round.placer->GetBlock().actionValues[0], 0.0f);
}

TEST(BaseSkurlPlacerLogicTest, WithNoCreatureToGiveATurnThePhaseEnds)
{
    Round round(2);
    // Every creature has had its turn though the count says some remain: the advances run out.
    std::memset(round.placer->GetBlockForTest().placementTurnGiven, 1, 4);
    round.RunStatic();
    const std::vector<uint32_t> steps = round.RunTeleport(5);
    // The phase goes from 1 to 0 without passing the finishing step 11, and does so in the few
    // frames allowed, though the count of remaining creatures is not zero.
    EXPECT_EQ(steps, (std::vector<uint32_t>{1, 0}));
    EXPECT_TRUE(round.placer->IsTeleportPlacementDone());
}

// Exactly 101 advances: three creatures in turn, so the last one tried tells the count.
TEST(BaseSkurlPlacerLogicTest, TheSearchForAPlacementTurnGivesUpAfter101Advances)
{
    // Three creatures are needed to tell neighbouring counts apart: with two, 99, 101 and 103
    // advances would all end on the same creature.
    Round round(2, false, 3, 1);
    std::memset(round.placer->GetBlockForTest().placementTurnGiven, 1, 3);
    round.RunStatic();
    EXPECT_EQ(round.RunTeleport(5), (std::vector<uint32_t>{1, 0}));
    // Creatures 0, 1, 2 in turn from the mission's first alliance: the 101st is creature 1 (100th 0, 102nd 2).
    EXPECT_EQ(round.turn->GetCurrentSkurl(), 1);
}

TEST(BaseSkurlPlacerLogicTest, AComputerTeamPlacesAsSoonAsTheHotSeatEnds)
{
    Round round(2, true);
    round.RunStatic();
    round.placer->StartTeleportPlacement();
    while (round.placer->GetStep() != 4)
        round.harness.Frame();
    EXPECT_EQ(round.placer->GetBlock().computerTurn, 1);
    // A computer's turn opens no targeting, as there is no player to choose a spot.
    EXPECT_TRUE(LinesWith("TargetHelper.StartTargeting").empty());
    // With 10 on the turn time, the step to 5 in a single frame cannot come from the time running
    // out.
    round.turn->SetTurnTime(10.0f);
    round.harness.Frame();
    EXPECT_EQ(round.placer->GetStep(), 5u);
}

TEST(BaseSkurlPlacerLogicTest, TheTurnEndingForGoodStopsPlacement)
{
    Round round(2);
    round.RunStatic();
    round.placer->StartTeleportPlacement();
    round.harness.Frames(4);
    // The end is set in the middle of the first placement turn, and one frame is enough for the
    // placer to notice it and stop.
    round.ender->SetResult(kFlowResult_Ended);
    round.harness.Frame();
    EXPECT_EQ(round.placer->GetStep(), 0u);
    // One creature was already counted off when its turn began; the other three stay in the count,
    // since stopping early does not clear it.
    EXPECT_EQ(round.placer->GetBlock().remaining, 3u);
}

TEST(BaseSkurlPlacerLogicTest, TheBlockIsSavedLoadedAndChecksummed)
{
    Round round(2);
    BaseSkurlPlacerLogic& placer = *round.placer;
    // The reserved bytes hold a known fill, so saved images can be compared byte for byte.
    EXPECT_EQ(placer.GetBlock().reserved[0], 0xCD);
    EXPECT_EQ(placer.GetBlock().reserved3[2], 0xCD);
    const uint32_t size = placer.GetSnapshotSize(0);
    // The test changes byte 127 of an image further down, so the image must be at least 128 bytes
    // long.
    ASSERT_GE(size, 128u);
    std::vector<uint8_t> saved(size), again(size);
    ASSERT_EQ(placer.SaveSnapshot(saved.data()), size);
    const uint32_t checksum = placer.GetSnapshotChecksum();
    round.RunStatic();
    // No creature is placed by this static phase, yet the checksum has to move, because the
    // placer's phase is part of the saved block.
    EXPECT_NE(placer.GetSnapshotChecksum(), checksum);
    ASSERT_EQ(placer.LoadSnapshot(saved.data()), size);
    EXPECT_EQ(placer.GetSnapshotChecksum(), checksum);
    ASSERT_EQ(placer.SaveSnapshot(again.data()), size);
    EXPECT_EQ(saved, again);
    // A comparison walks the whole part and names the first byte that differs: the last one.
    again[127] ^= 1;
    EXPECT_EQ(CompareImages(placer, saved, again), std::make_tuple(size, 1u, 127u, std::string("BaseSkurlPlacerLogic")));
}

namespace
{
// One scripted placement round with the statistics-free managers: the tree checksums per frame.
std::vector<uint32_t> ScriptedRound()
{
    Round round(2);
    round.RunStatic();
    round.RunTeleport();
    // The harness gathers the checksums as its frames run; they are returned by value because the
    // harness goes away with the round.
    return round.harness.checksums;
}
} // namespace

TEST(BaseSkurlPlacerLogicTest, TwoRunsOfOneRoundGiveTheSameChecksums)
{
    const std::vector<uint32_t> first = ScriptedRound();
    // Two empty or very short lists would also be equal, so the run must first prove long enough
    // to mean something.
    ASSERT_GT(first.size(), 100u);
    EXPECT_EQ(ScriptedRound(), first);
}

TEST(BaseSkurlPlacerLogicTest, EachTurnRoutesTheCameraNodeToThePlacerForTheTeamsUsers)
{
    ClearInputActions();
    UserMan::RegisterAction("Jump", true, true);
    // The node is sent the number that registration returned, while the placer keeps TargetUp in
    // its own slot 3; the delivery below checks that translation.
    const int32_t targetUp = UserMan::RegisterAction("TargetUp", true, true);
    for (const bool computer : {false, true})
    {
        {
            // Real users on the players' slots; at microsecond 5 slot s takes Gui index 6 + s.
            MatchHarness::SeatedUsers users(2, 5);
            Round round(2, computer);
            round.harness.users.gamerNames[0] = "Ann";
            round.harness.users.gamerNames[1] = "Bob";
            round.harness.users.Seat();
            round.RunStatic();
            round.placer->StartTeleportPlacement();
            round.harness.Frame();
            ASSERT_EQ(round.placer->GetStep(), 2u) << computer;
            const char* name = BaseSkurlPlacerLogic::kHandlerName;
            EXPECT_TRUE(LogicalGuiInput::IsHandlerOnNode(kNode_CameraMan, name, 0)) << computer;
            // The player's user's own Gui bit.
            const int32_t team = BaseTurnStats::GetCurrentTeam();
            ASSERT_GE(team, 0);
            // Slot s has Gui index 6 + s, so its bit is 0x40 shifted by s: 0x40 for team 0 and
            // 0x80 for team 1.
            const uint32_t own = 0x40u << team;
            // On a player's turn the camera node stays open to all users; on a computer's turn it
            // is narrowed to the team's own user. The vehicle node is narrowed in both cases, and
            // the game and crate nodes in neither.
            EXPECT_EQ(LogicalGuiInput::GetNodeUserMask(kNode_CameraMan), computer ? own : ~0u) << computer;
            EXPECT_EQ(LogicalGuiInput::GetNodeUserMask(kNode_Vehicle), own) << computer;
            EXPECT_EQ(LogicalGuiInput::GetNodeUserMask(kNode_Game), ~0u) << computer;
            EXPECT_EQ(LogicalGuiInput::GetNodeUserMask(kNode_CrateMan), ~0u) << computer;
            LogicalGuiInput::DeliverToNode(kNode_CameraMan, 16, targetUp, 0.5f);
            EXPECT_EQ(round.placer->GetBlock().actionStates[3], 0x21) << computer;
            EXPECT_EQ(round.placer->GetBlock().actionValues[3], 0.5f) << computer;
            // The end of the turn (outside a network game) takes the placer off the node.
            while (round.placer->GetStep() != 10)
                round.harness.Frame();
            round.harness.Frame();
            // The same frame may already have begun the next turn at step 2, which puts the placer
            // back on the node, so the expected answer is taken from the step.
            EXPECT_EQ(LogicalGuiInput::IsHandlerOnNode(kNode_CameraMan, name, 0), round.placer->GetStep() == 2)
                << computer;
        }
        // A placer that is gone is no longer called.
        EXPECT_FALSE(LogicalGuiInput::IsHandlerOnNode(kNode_CameraMan, BaseSkurlPlacerLogic::kHandlerName, 0));
        // Nothing is checked after this call: the delivery itself would reach the destroyed placer
        // if its handler were still registered.
        LogicalGuiInput::DeliverToNode(kNode_CameraMan, 16, targetUp, 0.5f);
    }
    {
        // An earlier placer going after a newer one registered leaves the newer one's handler.
        Round first(2);
        HuxPtr<BaseSkurlPlacerLogic> second = first.harness.Attach<BaseSkurlPlacerLogic>(CLSID_BaseSkurlPlacerLogic);
        // Both the tree and the fixture hold the first placer, so it has to be let go by both
        // before it is destroyed.
        TaskMan::DetachChild(first.harness.root.Get(), first.placer.Get());
        first.placer.Reset();
        // No teleport phase runs here, so the node is given the handler name by hand; the name
        // must now lead to the second placer.
        LogicalGuiInput::AddHandlerToNode(kNode_CameraMan, BaseSkurlPlacerLogic::kHandlerName, 0);
        LogicalGuiInput::DeliverToNode(kNode_CameraMan, 16, targetUp, 0.5f);
        EXPECT_EQ(second->GetBlock().actionStates[3], 0x21);
    }
    // The node masks are shared by the whole test program, so they are opened again for the tests
    // that follow.
    for (uint32_t node = 0; node < kNodeCount; ++node)
        LogicalGuiInput::SetNodeUserMask(node, ~0u);
    ClearInputActions();
}

namespace
{
// The round made a network game, its static phase run and its teleport phase started.
void StartNetworkTeleport(Round& round)
{
    // The flag can only be set once the Round exists, because its constructor resets the whole
    // description.
    MatchSpec::BeginEdit();
    MatchSpec::SetNetworkGame(true);
    MatchSpec::EndEdit();
    round.RunStatic();
    round.placer->StartTeleportPlacement();
}
} // namespace

TEST(BaseSkurlPlacerLogicTest, InANetworkGameTheCameraNodeTakesThePlacerDuringTheHotSeatOnly)
{
    Round round(2);
    StartNetworkTeleport(round);
    const char* name = BaseSkurlPlacerLogic::kHandlerName;
    std::vector<std::pair<uint32_t, bool>> seen;
    for (int i = 0; i < 2000 && round.placer->GetStep() != 0; ++i)
    {
        round.harness.Frame();
        const bool on = LogicalGuiInput::IsHandlerOnNode(kNode_CameraMan, name, 0);
        // One sample is kept per change of step, taken after the first frame that shows the new
        // step.
        if (seen.empty() || seen.back().first != round.placer->GetStep())
            seen.emplace_back(round.placer->GetStep(), on);
    }
    ASSERT_FALSE(seen.empty());
    // Outside a network game the placer is on the node from step 2; here step 2 must still find it
    // off, and step 4 off again.
    for (const auto& [step, on] : seen)
        EXPECT_EQ(on, step == 3) << step;
    for (uint32_t node = 0; node < kNodeCount; ++node)
        LogicalGuiInput::SetNodeUserMask(node, ~0u);
}

// In a network game a load puts the placer on the camera node exactly when the loaded step is
// the hot seat, whatever the node held before.
TEST(BaseSkurlPlacerLogicTest, InANetworkGameALoadRoutesTheCameraNodeByTheLoadedStep)
{
    Round round(2);
    StartNetworkTeleport(round);
    const char* name = BaseSkurlPlacerLogic::kHandlerName;
    std::vector<uint8_t> hotSeat, after;
    for (int i = 0; i < 2000 && round.placer->GetStep() != 0 && after.empty(); ++i)
    {
        round.harness.Frame();
        // Two images are wanted: the first at step 3 and the first at another step after it. Steps
        // before the seat also pick the second buffer, but are passed over while the hot seat
        // image is empty. So step 2 saves nothing, step 3 fills one, and the next step fills the
        // other and ends the loop.
        std::vector<uint8_t>& bytes = round.placer->GetStep() == 3 ? hotSeat : after;
        if (bytes.empty() && (round.placer->GetStep() == 3 || !hotSeat.empty()))
        {
            bytes.resize(round.placer->GetSnapshotSize(0));
            round.placer->SaveSnapshot(bytes.data());
        }
    }
    ASSERT_FALSE(hotSeat.empty());
    ASSERT_FALSE(after.empty());
    for (const bool listenedBefore : {false, true})
        for (const std::vector<uint8_t>* bytes : {&hotSeat, &after})
        {
            // Each image is loaded with the placer both on and off the node beforehand, so a load
            // that merely left the node alone would fail two of the four cases.
            LogicalGuiInput::SetHandlerOnNode(kNode_CameraMan, name, 0, listenedBefore);
            round.placer->LoadSnapshot(bytes->data());
            // The routing is checked only after this second call, which completes the load.
            round.placer->PostSnapshotLoad();
            EXPECT_EQ(LogicalGuiInput::IsHandlerOnNode(kNode_CameraMan, name, 0), bytes == &hotSeat)
                << "listened before: " << listenedBefore << ", step " << round.placer->GetStep();
        }
    for (uint32_t node = 0; node < kNodeCount; ++node)
        LogicalGuiInput::SetNodeUserMask(node, ~0u);
}

// Outside a network game the camera node's membership travels in the saved routing: a load
// leaves the placer on or off the node as that routing had it, and still sets the masks.
TEST(BaseSkurlPlacerLogicTest, OutsideANetworkGameALoadKeepsTheCameraNodeAsTheRoutingHadIt)
{
    Round round(2);
    round.RunStatic();
    round.placer->StartTeleportPlacement();
    round.harness.Frame();
    ASSERT_EQ(round.placer->GetStep(), 2u);
    std::vector<uint8_t> bytes(round.placer->GetSnapshotSize(0));
    round.placer->SaveSnapshot(bytes.data());
    const char* name = BaseSkurlPlacerLogic::kHandlerName;
    for (const bool onNode : {false, true})
    {
        // Setting the membership by hand stands for what a restored routing would have left on the
        // node.
        LogicalGuiInput::SetHandlerOnNode(kNode_CameraMan, name, 0, onNode);
        // The mask is closed beforehand, so finding it fully open afterwards proves that the load
        // wrote the masks and did not just leave them.
        LogicalGuiInput::SetNodeUserMask(kNode_CrateMan, 0);
        round.placer->LoadSnapshot(bytes.data());
        round.placer->PostSnapshotLoad();
        EXPECT_EQ(LogicalGuiInput::IsHandlerOnNode(kNode_CameraMan, name, 0), onNode);
        EXPECT_EQ(LogicalGuiInput::GetNodeUserMask(kNode_CrateMan), ~0u) << onNode;
    }
    for (uint32_t node = 0; node < kNodeCount; ++node)
        LogicalGuiInput::SetNodeUserMask(node, ~0u);
}

// A description listing more creatures than the sixteen that get an id: only those are
// placed, so a round of positions still ends its teleport phase at once.
TEST(BaseSkurlPlacerLogicTest, OnlyTheCreaturesThatGotAnIdAreCountedToPlace)
{
    Round round(0, false, 4, 5);
    // The description itself keeps all five creatures of the last team, 20 in total, so the limit
    // of sixteen comes from the ids and not from a trimmed description.
    ASSERT_EQ(MatchSpec::GetTeamSkurlCount(3), 5u);
    EXPECT_EQ(round.placer->GetBlock().remaining, 16u);
    round.RunStatic();
    // Had all 20 been counted, 4 would be left here with no creature to match them, and the
    // teleport phase would not end at once.
    EXPECT_EQ(round.placer->GetBlock().remaining, 0u);
    const TeamLogic::Block order = round.teams->GetBlock();
    round.placer->StartTeleportPlacement();
    EXPECT_EQ(round.placer->GetStep(), 0u);
    round.harness.Frame();
    // The whole team block is compared, so neither the phase that ended at once nor the frame
    // after it may have moved any turn order.
    EXPECT_EQ(std::memcmp(&order, &round.teams->GetBlock(), sizeof(order)), 0);
}
