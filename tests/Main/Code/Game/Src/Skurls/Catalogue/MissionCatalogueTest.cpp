// The missions: the record an entry gives (its block, the type in any letter case, the medal
// times, the defaults), a replacing entry's type worked out afresh, and the count by type.
#include <gtest/gtest.h>

#include <string>

#include "CatalogueKit.h"
#include "HuxScript/DatumError.h"
#include "Skurls/Catalogue/MissionCatalogue.h"

namespace
{
// Every test gets a running datum layer, a cleared error list and a catalogue whose controllers
// exist but hold no missions yet.
class MissionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HuxScript::InitialiseDatums();
        HuxScript::ClearErrors();
        groups->CreateControllers();
    }
    // The catalogue goes first because its entries hold datums, and they must be released while
    // the datum layer is still up. The fixture's own members would be destroyed only after
    // TearDown, which is too late, so the reset is explicit.
    void TearDown() override
    {
        groups.Reset();
        HuxScript::ShutdownDatums();
    }
    // Gives the record in the last place. That is the entry just added only when its name is new,
    // since a namesake keeps its old place. At least one mission must have been added, or the
    // index falls below zero.
    const CampaignStruct& Last() const
    {
        const RGCampaign* missions = ResourceGroupMan::GetCampaigns();
        return missions->GetRecord(missions->GetCount() - 1);
    }

    HuxPtr<ResourceGroupMan> groups{new ResourceGroupMan};
};

// The value expected for Index, NearestMissionId and Movie when the entry does not give them. The
// type number and the medal times default to 0 instead.
constexpr uint32_t kNone = 0xFFFFFFFFu;

TEST_F(MissionsTest, EachEntryGivesItsRecord)
{
    const std::string medals = "MedalTimes = { Gold = 30; Silver = 40; Bronze = 50; } ";
    struct Case
    {
        const char* what;
        std::string block; // empty: no Mission block
        uint32_t index;
        uint32_t missionType;
        // The text as the entry wrote it, kept beside the number worked out from it: "CAMPAIGN"
        // gives 1 but stays in capitals. Null when the key is absent.
        const char* type;
        int32_t gold, silver, bronze;
        // How many errors the datum layer holds after this row alone, as the list is cleared
        // before each entry.
        uint32_t reports;
    };
    // Type number 0 has three sources here: "Training", no type at all, and an unknown one. They
    // differ in the medals: without a type the times are still read as 30, 40 and 50, while
    // "Heist" gives the same times and all three stay 0.
    const Case cases[] = {
        {"a training", "Index = 1; Type = \"Training\"; " + medals, 1, 0, "Training", 30, 40, 50, 0},
        {"in capitals", "Index = 2; Type = \"CAMPAIGN\"; " + medals, 2, 1, "CAMPAIGN", 30, 40, 50, 0},
        {"in lower case", "Index = 3; Type = \"challenge\"; ", 3, 2, "challenge", 0, 0, 0, 0},
        {"a bonus", "Index = 4; Type = \"Bonus\"; MedalTimes = { Gold = 9; } ", 4, 3, "Bonus", 9, 0, 0, 0},
        {"no type", "Index = 5; " + medals, 5, 0, nullptr, 30, 40, 50, 0},
        {"an unknown type", "Index = 6; Type = \"Heist\"; " + medals, 6, 0, "Heist", 0, 0, 0, 0},
        {"no medal times", "Index = 7; Type = \"Campaign\"; ", 7, 1, "Campaign", 0, 0, 0, 0},
        {"no index", "Type = \"Campaign\"; ", kNone, 1, "Campaign", 0, 0, 0, 1},
        {"no block", "", kNone, 0, nullptr, 0, 0, 0, 0},
    };
    uint32_t number = 0;
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.what);
        HuxScript::ClearErrors();
        // Names run from Mission1 to Mission9, so each row is appended rather than replacing the
        // one before, and Last() finds it.
        const std::string name = "Mission" + std::to_string(++number);
        // An empty row leaves the Mission key out altogether instead of writing an empty block. A
        // block without Index is reported once, but a missing block is not reported.
        const std::string block = row.block.empty() ? "" : "Mission = { " + row.block + "} ";
        // The outer Type names the kind of entry and the one inside the block the kind of mission.
        // A failed add must stop the test, or Last() would read the previous row's record.
        ASSERT_EQ(CatalogueKit::Add(*groups, RGM_Mission, name + " = { Type = \"Mission\"; " + block + "}"), S_OK);
        const CampaignStruct& mission = Last();
        EXPECT_STREQ(mission.Id, name.c_str());
        EXPECT_EQ(mission.Index, row.index);
        EXPECT_EQ(mission.MissionType, row.missionType);
        EXPECT_STREQ(mission.Type, row.type);
        EXPECT_EQ(mission.Gold, row.gold);
        EXPECT_EQ(mission.Silver, row.silver);
        EXPECT_EQ(mission.Bronze, row.bronze);
        // No row sets these two keys, so both must keep their default.
        EXPECT_EQ(mission.NearestMissionId, kNone);
        EXPECT_EQ(mission.Movie, kNone);
        EXPECT_EQ(HuxScript::GetErrorCount(), row.reports);
    }
}

// The numbers all differ, and so do the texts, so a key read into a neighbouring field shows up as
// a wrong value.
TEST_F(MissionsTest, EveryKeyInItsField)
{
    ASSERT_EQ(CatalogueKit::Add(*groups, RGM_Mission,
                                "Full = { Type = \"Mission\"; Mission = { Index = 3; SheepQuota = 4; TotalSheep = 6; "
                                "Name = \"name\"; Title = \"title\"; Theme = \"china\"; ThumbnailResource = \"thumb\"; "
                                "Briefing = \"brief\"; Goal = \"goal\"; SubGoal1 = \"s1\"; SubGoal2 = \"s2\"; "
                                "SubGoal3 = \"s3\"; Hat = \"hat\"; Req = \"req\"; LevelChunkId = 11; "
                                "LevelChunkIdXbOne = 12; NearestMissionId = 2; BossLevelTag = \"boss\"; "
                                "BonusLevelTag = \"bonus\"; VideoName = \"video\"; Unlocks = \"lock\"; "
                                "ViewVideoOnComplete = true; Movie = 7; Type = \"Bonus\"; } }"),
              S_OK);
    const CampaignStruct& m = Last();
    EXPECT_EQ(m.Index, 3u);
    EXPECT_EQ(m.SheepQuota, 4u);
    EXPECT_EQ(m.TotalSheep, 6u);
    // Both lists run in the same order, and the loop takes its length from this one, so a field
    // added here needs its text at the same position in the other.
    const char* const texts[] = {m.Name, m.Title,    m.Theme,        m.ThumbnailResource, m.Briefing,
                                 m.Goal, m.SubGoal1, m.SubGoal2,     m.SubGoal3,          m.Hat,
                                 m.Req,  m.BossLevelTag, m.BonusLevelTag, m.VideoName,    m.Unlocks};
    const char* const expected[] = {"name", "title", "china", "thumb", "brief", "goal", "s1", "s2",
                                    "s3",   "hat",   "req",   "boss",  "bonus", "video", "lock"};
    for (size_t i = 0; i < std::size(texts); ++i)
        EXPECT_STREQ(texts[i], expected[i]) << i;
    EXPECT_EQ(m.LevelChunkId, 11u);
    EXPECT_EQ(m.LevelChunkIdXbOne, 12u);
    EXPECT_EQ(m.NearestMissionId, 2u);
    EXPECT_TRUE(m.ViewVideoOnComplete);
    EXPECT_EQ(m.Movie, 7u);
    EXPECT_EQ(m.MissionType, uint32_t(CampaignMission_Bonus));
    EXPECT_EQ(HuxScript::GetErrorCount(), 0u);
}

// A pack's later entry of the same name keeps the first's place and works its type and medal
// times out again; the count by type follows.
TEST_F(MissionsTest, APacksEntryReplacesAndTheCountsFollow)
{
    using CatalogueKit::Mission;
    CatalogueKit::AddMissions(*groups, {Mission("T1", "Training", 1), Mission("C1", "Campaign", 1, 100),
                                        Mission("B1", "Bonus", 1)});
    const RGCampaign* missions = ResourceGroupMan::GetCampaigns();
    EXPECT_EQ(missions->CountMissionsOfType(CampaignMission_Campaign), 1u);
    EXPECT_EQ(missions->CountMissionsOfType(CampaignMission_Bonus), 1u);
    // The name differs from "C1" only in case, so this replaces the record at index 1. It gives no
    // MedalTimes, so Gold is 0 only if the record was started afresh.
    ASSERT_EQ(CatalogueKit::Add(*groups, RGM_Mission, "c1 = { Mission = { Index = 1; Type = \"Bonus\"; } }", 2), S_OK);
    // A new name is appended, which makes four records from the first three.
    ASSERT_EQ(CatalogueKit::Add(*groups, RGM_Mission, "B2 = { Mission = { Index = 2; Type = \"Bonus\"; } }", 2), S_OK);
    ASSERT_EQ(missions->GetCount(), 4u);
    EXPECT_STREQ(missions->GetRecord(1).Id, "c1");
    EXPECT_EQ(missions->GetRecord(1).Gold, 0) << "the medal times of the replaced entry are gone";
    // T1 is the one training; C1 was the only campaign and is now a bonus, so that count drops to
    // 0; c1, B1 and B2 make 3. The sum is the four records.
    const uint32_t expected[] = {1, 0, 0, 3};
    for (uint32_t type = 0; type < 4; ++type)
        EXPECT_EQ(missions->CountMissionsOfType(type), expected[type]) << type;
    // One past the last type number counts nothing.
    EXPECT_EQ(missions->CountMissionsOfType(4), 0u);
}
} // namespace
