// The mission list filler over a campaign group of six missions (trainings and campaign
// missions, one from a content pack, two finished by the primary user): the rows it lists and
// the row it selects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Catalogue/CatalogueKit.h"
#include "../Rewards/MilestoneTestKit.h"
#include "../Profile/SaveDataTestKit.h"
#include "../Schemes/SchemeTestKit.h"
#include "Skurls/DataFields/MissionListFiller.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "XBase/HuxStartup.h"
#include "ui/DataBinding/cNDS_ID_Store.h"

namespace
{
constexpr uint64_t kGamer = 100; // the primary user's, as the signed-in players have it

class MissionListFillerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XID_TypeIDSystem::GetInstance();
        HuxRegisterClasses();
        groups = HuxPtr<ResourceGroupMan>(new ResourceGroupMan);
        CatalogueKit::Mission pack("T4", "", 4);
        pack.content = "Pack1";
        CatalogueKit::AddMissions(
            *groups, {CatalogueKit::Mission("T1", "", 1), CatalogueKit::Mission("T2", "", 2),
                      CatalogueKit::Mission("C1", "Campaign", 1), CatalogueKit::Mission("T3", "", 3),
                      CatalogueKit::Mission("C2", "Campaign", 2), pack});
        Save("Training2 = { Completed = 0; } ");
    }
    void TearDown() override
    {
        groups.Reset();
        SaveDataKit::Reset();
    }
    // T1 and C1 finished; the trainings given as text.
    static void Save(const std::string& trainings)
    {
        const std::string text = "MainData = { TrainingInfo = { Training1 = { Completed = 1; } " + trainings +
                                 "Training3 = { Completed = 0; } Training4 = { Completed = 0; } } "
                                 "CampaignInfo = { Campaign01Completed = 1; Campaign02Completed = 0; } }";
        ASSERT_EQ(SaveDataKit::ReadText(kGamer, text.c_str()), S_OK);
    }
    // The row of the group's entry at the position.
    static uint32_t Row(uint32_t position)
    {
        return uint32_t(g_XIDTypeNumbers.GAME_MISSION) << 16 | (position + 1);
    }
    std::vector<uint32_t> Rows()
    {
        std::vector<uint32_t> rows(ids.GetValues(), ids.GetValues() + ids.GetRowCount());
        return rows;
    }

    GameTestKit::ScratchFolder folder;
    SchemeTestKit::ScriptsMount mount{folder.path};
    SchemeTestKit::SignedInPlayers players;
    HuxPtr<ResourceGroupMan> groups;
    cNDS_ID_Store ids;
};
} // namespace

TEST_F(MissionListFillerTest, ListsTheKindsMissionsAndSelectsTheRowTheScreenWants)
{
    const struct
    {
        const char* what;
        uint32_t kind;
        uint32_t context; // a group position + 1; 0 none
        bool next, content;
        std::vector<uint32_t> rows;
        int32_t selected;
    } cases[] = {
        {"the first unfinished training", 0, 0, false, false, {0, 1, 3}, 1},
        {"the training just played", 0, 4, false, false, {0, 1, 3}, 2},
        {"the one after it", 0, 2, true, false, {0, 1, 3}, 2},
        {"next after the last: the first unfinished before it", 0, 4, true, false, {0, 1, 3}, 1},
        {"the content pack's trainings", 0, 0, false, true, {5}, 0},
        {"campaign missions", 1, 0, false, false, {2, 4}, 1},
        {"after the finished campaign mission", 1, 3, true, false, {2, 4}, 1},
        {"a kind with none", 2, 0, false, false, {}, 0},
    };
    for (const auto& c : cases)
    {
        // What the store held before is gone.
        ids.Allocate(3)[0] = 77;
        ids.SetCount(1);
        const uint32_t context = c.context != 0 ? Row(c.context - 1) : 0;
        EXPECT_EQ(MissionListFiller::FillMissionList(ids, c.kind, context, c.next, c.content), c.selected)
            << c.what;
        std::vector<uint32_t> rows;
        for (uint32_t position : c.rows)
            rows.push_back(Row(position));
        EXPECT_EQ(Rows(), rows) << c.what;
    }
}

TEST_F(MissionListFillerTest, AMissionWithoutASavedAnswerLeavesTheSearchGoing)
{
    Save("");
    EXPECT_EQ(MissionListFiller::FillMissionList(ids, 0, 0, false, false), 2);
    groups.Reset();
    EXPECT_EQ(MissionListFiller::FillMissionList(ids, 0, 0, false, false), 0) << "no campaign group";
    EXPECT_EQ(ids.GetRowCount(), 0);
}

namespace
{
using ChallengeListTest = MilestoneTestKit::MilestoneTest;
using MilestoneTestKit::MilestoneText;
} // namespace

// Challenges are judged by the milestone each names: a complete one is passed over, a missing
// one (or none named) leaves the search going, the first open one is selected.
TEST_F(ChallengeListTest, ChallengesAreJudgedByTheirMilestones)
{
    CatalogueKit::Mission done("X1", "Challenge", 1), missing("X2", "Challenge", 2), unnamed("X3", "Challenge", 3),
        open("X4", "Challenge", 4), later("X5", "Challenge", 5);
    done.goal = "Done";
    missing.goal = "Nowhere";
    open.goal = "Open";
    later.goal = "Open";
    CatalogueKit::AddMissions(*groups, {CatalogueKit::Mission("T1", "", 1), done, missing, unnamed, open, later});
    Milestones(MilestoneText("Done", "") +
               MilestoneText("Open", "Criteria = { KillSkurlLast = { Kind = 0; Value = 0; } }"));
    Update();
    ASSERT_TRUE(milestones->IsMilestoneComplete(uint32_t(milestones->FindMilestone("Done"))));
    ASSERT_FALSE(milestones->IsMilestoneComplete(uint32_t(milestones->FindMilestone("Open"))));

    cNDS_ID_Store ids;
    EXPECT_EQ(MissionListFiller::FillMissionList(ids, 2, 0, false, false), 3);
    std::vector<uint32_t> rows(ids.GetValues(), ids.GetValues() + ids.GetRowCount());
    const uint32_t type = uint32_t(g_XIDTypeNumbers.GAME_MISSION) << 16;
    EXPECT_EQ(rows, (std::vector<uint32_t>{type | 2, type | 3, type | 4, type | 5, type | 6}))
        << "rows name the group position + 1, past the training before them";
    EXPECT_EQ(g_XIDTypeNumbers.GAME_MISSION, 13004);
}
