// Crafting in a round of match type 3 on the data set, through the game's own turn and team
// logic: a team starts a three-turn craft of a variation in its first turn and receives it at
// the third hand-over of the turn, while the other team plays in between. The run is the same
// twice, and a save at the second hand-over loaded into a round built afresh runs on to the
// same frames, tree checksum for tree checksum.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../Snapshot/RealTurnKit.h"
#include "Skurls/Equip/CraftingMan.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Match/MatchSpec.h"

using namespace WholeTurnKit;
using TL = TurnLogic;

namespace
{
// The team that plays first: the alliance order this round's logical sequence shuffles.
constexpr uint32_t kCrafter = 0;
constexpr int32_t kOtherTeam = 1;
constexpr int kRequestFrame = 130; // in the first turn's InTurn
constexpr int kFrames = 2000;

struct Trace
{
    std::vector<uint32_t> checksums;
    std::vector<int> handOvers; // the frames that enter the hot seat
    std::vector<int32_t> teamInTurn;
    int deliveredAt = -1; // the first frame the crafter holds one
    uint32_t status = 0xFFFF; // the craft's status word at the request
    uint32_t endHash = 0;
};

// From the round's opening to kFrames, saving at the frame asked; or, given a snapshot, a round
// built afresh, loaded at its frame and run on from there.
Trace RunRound(GameSnapshot* save = nullptr, int saveFrame = 0, GameSnapshot* load = nullptr, int loadFrame = 0)
{
    // On the data set's equipment files.
    RealTurnKit::Round r(RealTurnKit::DefaultPlacements(), false, std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData");
    EXPECT_TRUE(r.crafting && r.teams && r.logic);
    MatchSpec::BeginEdit();
    MatchSpec::SetMatchType(3);
    MatchSpec::SetTurnTimeSecs(3);
    MatchSpec::EndEdit();
    const uint32_t clustile = GetEquipIndex("HomingClustile");
    r.teams->GetBlockForTest().teams[kCrafter].ingredients = CraftingIngredients{{2, 1, 2, 1}};
    r.Open();
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadFrame;
    }
    Trace trace;
    // The crafting button's press: the status word asked first, as the panel asks it.
    r.EndInputFrames([&] {
        if (frame != kRequestFrame)
            return;
        trace.status = r.crafting->GetCraftStatus(kCrafter, clustile);
        if (trace.status == 0)
            r.crafting->Craft(kCrafter, clustile, false);
    });
    uint32_t previous = r.state();
    while (frame < kFrames)
    {
        r.Frame();
        ++frame;
        trace.checksums.push_back(r.harness.checksums.back());
        trace.teamInTurn.push_back(r.turn().GetCurrentTeam());
        if (r.state() == TL::kMainState_HotSeat && previous != TL::kMainState_HotSeat)
            trace.handOvers.push_back(frame);
        previous = r.state();
        if (trace.deliveredAt < 0 && r.teams->GetAmmo(kCrafter, clustile) != 0)
            trace.deliveredAt = frame;
        if (save != nullptr && frame == saveFrame)
        {
            EXPECT_EQ(save->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    trace.endHash = HashNow();
    return trace;
}

TEST(CraftingRoundTest, AThreeTurnCraftIsDeliveredAtTheThirdHandOverWhileTheOtherTeamPlays)
{
    const Trace run = RunRound();
    EXPECT_EQ(run.status, 0u) << "the recipe is the data set's, the stock covers it";
    std::vector<int> after;
    for (int f : run.handOvers)
        if (f > kRequestFrame)
            after.push_back(f);
    ASSERT_GE(after.size(), 3u) << "the round plays on for three hand-overs";
    EXPECT_EQ(run.deliveredAt, after[2]) << "delivered at the third hand-over, no sooner";
    EXPECT_EQ(run.teamInTurn[size_t(after[0])], kOtherTeam) << "the other team plays between";
    const Trace again = RunRound();
    EXPECT_EQ(FirstDifferingFrame(run.checksums, again.checksums, 0), 0);
    EXPECT_EQ(again.endHash, run.endHash);
    EXPECT_EQ(again.deliveredAt, run.deliveredAt);
}

TEST(CraftingRoundTest, ASaveAtTheSecondHandOverLoadsIntoAFreshRoundAndDeliversAtTheSameFrame)
{
    const Trace probe = RunRound();
    std::vector<int> after;
    for (int f : probe.handOvers)
        if (f > kRequestFrame)
            after.push_back(f);
    ASSERT_GE(after.size(), 3u);
    GameSnapshot saved;
    const Trace first = RunRound(&saved, after[1]);
    ASSERT_TRUE(saved.HoldsState());
    EXPECT_EQ(FirstDifferingFrame(probe.checksums, first.checksums, 0), 0) << "saving changes nothing";
    EXPECT_EQ(first.deliveredAt, after[2]);
    const Trace loaded = RunRound(nullptr, 0, &saved, after[1]);
    EXPECT_EQ(FirstDifferingFrame(first.checksums, loaded.checksums, after[1]), 0)
        << "the first frame whose tree checksum differs";
    EXPECT_EQ(loaded.deliveredAt, first.deliveredAt);
    EXPECT_EQ(loaded.endHash, first.endHash);
}
} // namespace
