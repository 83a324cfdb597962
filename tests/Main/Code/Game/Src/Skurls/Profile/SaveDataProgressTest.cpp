// A gamer's progress: locks, mission, training, campaign and bonus completion, movies, milestone
// progress and the criteria's datums, each with its group present, absent or created, and the
// completion of the campaign group's entries by their mission type.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Main/Code/Game/Src/Skurls/Catalogue/CatalogueKit.h"
#include "HuxScript/Datum.h"
#include "SaveDataAccessorKit.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/Profile/SaveData.h"
#include "XBase/HuxStartup.h"

using namespace SaveDataAccessorKit;

namespace
{
// The same gamer as kGamer, wrapped for the accessors that take a platform handle; the lock calls
// below take this one and the others take the bare id, so both forms must name one save.
const HuxPlatform::Gamer kHandle(kGamer, 0);

// A row gives the starting save, the call, the expected result and output text, then the path and
// value to find in the save afterwards and the text the error log should mention. A row called
// silent has nullptr in that last column. Setters differ in what they may create, so the same call
// is often tried against the defaults, an empty MainData and no gamer.
TEST_F(AccessorTest, EachProgressValueIsReadAndStoredInItsGroup)
{
    // Save data that exists but holds no groups. It differs from kNoGamer, where there is no save
    // data to look in.
    const char* empty = "MainData = { }";
    Check({
        {"lock never set", kDefaults,
         []
         {
             // 9 is a marker that no row here stores: an output still at 9 shows that the getter
             // left the variable alone. A lock that was never set counts as success and writes 0.
             uint32_t state = 9;
             return Got(SaveData::GetProgressLock(kHandle, "Door", &state), state);
         },
         S_OK, "0", nullptr, nullptr, nullptr},
        {"lock added", kDefaults, [] { return Done(SaveData::SetProgressLock(kHandle, "Door", 3)); }, S_OK, "",
         "ProgressLocks.Door", "3", nullptr},
        {"lock without its group", empty, [] { return Done(SaveData::SetProgressLock(kHandle, "Door", 3)); }, E_FAIL,
         "", "ProgressLocks", kAbsent, nullptr},
        {"lock of no gamer", kNoGamer,
         []
         {
             // With no save data the lock getter fails but still writes 0, while the mission
             // status getter further down keeps the caller's value when it fails.
             uint32_t state = 9;
             return Got(SaveData::GetProgressLock(kHandle, "Door", &state), state);
         },
         E_FAIL, "0", nullptr, nullptr, nullptr},
        {"lock stored, read back", "MainData = { ProgressLocks = { door = 2; } }",
         []
         {
             // The save spells the key "door" and the call asks for "DOOR"; names match without
             // regard to case, so the stored 2 comes back.
             uint32_t state = 9;
             return Got(SaveData::GetProgressLock(kHandle, "DOOR", &state), state);
         },
         S_OK, "2", nullptr, nullptr, nullptr},
        {"mission status set", kDefaults, [] { return Done(SaveData::SetMissionCompleteStatus(kGamer, 4)); }, S_OK,
         "", "MissionInfo.MissionCompleteStatus", "4", nullptr},
        {"mission status without its group", empty,
         []
         {
             // When the MissionInfo group is missing, the getter fails and leaves the output
             // alone, so a caller must check the result or start from a usable value.
             uint32_t status = 9;
             return Got(SaveData::GetMissionCompleteStatus(kGamer, &status), status);
         },
         E_FAIL, "9", nullptr, nullptr, nullptr},
        {"training 3 is the child Completed of Training3", kDefaults,
         [] { return Done(SaveData::SetTrainingCompleted(kGamer, 3, 5)); }, S_OK, "", "TrainingInfo.Training3.Completed",
         "5", nullptr},
        {"training entry absent: not added", kDefaults,
         [] { return Done(SaveData::SetTrainingCompleted(kGamer, 2, 5)); }, E_FAIL, "", "TrainingInfo.Training2",
         kAbsent, "Training2.Completed"},
        {"training read", kDefaults,
         []
         {
             // The defaults hold 1 as the Completed child of Training3, so the marker 9 is
             // overwritten. The training number goes into the name without padding, which gives
             // Training3 and not Training03.
             uint32_t completed = 9;
             return Got(SaveData::GetTrainingCompleted(kGamer, 3, &completed), completed);
         },
         S_OK, "1", nullptr, nullptr, nullptr},
        {"training without its group", empty, [] { return Done(SaveData::SetTrainingCompleted(kGamer, 3, 5)); },
         E_FAIL, "", "TrainingInfo", kAbsent, nullptr},
        {"medal time", kDefaults,
         []
         {
             // The setter's result is dropped, because a failed store would show in the value read
             // back and in the stored text. The save keeps six decimals, "12.500000", while the
             // output is printed as "12.5". 12.5 has an exact binary form, so the round trip loses
             // nothing.
             SaveData::SetTrainingMedalTime(kGamer, 1, 12.5f);
             float time = 0.0f;
             return Got(SaveData::GetTrainingMedalTime(kGamer, 1, &time), time);
         },
         S_OK, "12.5", "TrainingInfo.Training1.MedalTime", "12.500000", nullptr},
        {"campaign 3 is Campaign03Completed", kDefaults,
         [] { return Done(SaveData::SetCampaignCompleted(kGamer, 3, 1)); }, S_OK, "", "CampaignInfo.Campaign03Completed",
         "1", nullptr},
        {"campaign 12 is Campaign12Completed", kDefaults,
         []
         {
             // Campaign numbers are padded to two digits in the key: 3 becomes Campaign03Completed
             // in the row above, and 12 fills both digits here and reads the default 2.
             uint32_t completed = 9;
             return Got(SaveData::GetCampaignCompleted(kGamer, 12, &completed), completed);
         },
         S_OK, "2", nullptr, nullptr, nullptr},
        {"campaign key absent: output kept", kDefaults,
         []
         {
             // The group is there but Campaign07Completed is not. That is a logged failure which
             // keeps the 9, unlike a bonus key that was never stored, which reads as 0 with
             // success.
             uint32_t completed = 9;
             return Got(SaveData::GetCampaignCompleted(kGamer, 7, &completed), completed);
         },
         E_FAIL, "9", nullptr, nullptr, "Campaign07Completed"},
        {"campaign value unparsable", "MainData = { CampaignInfo = { Campaign01Completed = once; } }",
         []
         {
             // The key exists but "once" is no number. The getter fails, logs the text and keeps
             // the 9 instead of passing off 0 as a stored completion.
             uint32_t completed = 9;
             return Got(SaveData::GetCampaignCompleted(kGamer, 1, &completed), completed);
         },
         E_FAIL, "9", nullptr, nullptr, "once"},
        {"bonus 7 without its group: both made", empty,
         [] { return Done(SaveData::SetBonusCompleted(kGamer, 7, 1)); }, S_OK, "", "BonusInfo.Bonus07Completed", "1",
         nullptr},
        {"bonus set again", "MainData = { BonusInfo = { Bonus07Completed = 1; } }",
         [] { return Done(SaveData::SetBonusCompleted(kGamer, 7, 2)); }, S_OK, "", "BonusInfo.Bonus07Completed", "2",
         nullptr},
        {"bonus of no gamer", kNoGamer, [] { return Done(SaveData::SetBonusCompleted(kGamer, 7, 1)); }, E_FAIL, "",
         nullptr, nullptr, nullptr},
        {"bonus never stored reads 0", "MainData = { BonusInfo = { } }",
         []
         {
             // An existing BonusInfo group without the key means that the bonus was not completed,
             // so the answer is success with 0 and nothing logged.
             uint32_t completed = 9;
             return Got(SaveData::GetBonusCompleted(kGamer, 7, &completed), completed);
         },
         S_OK, "0", nullptr, nullptr, nullptr},
        {"bonus without its group", empty,
         []
         {
             // Without the group the bonus getter fails, but the output has already gone from 9 to
             // 0. The result alone tells this case from the row above.
             uint32_t completed = 9;
             return Got(SaveData::GetBonusCompleted(kGamer, 7, &completed), completed);
         },
         E_FAIL, "0", nullptr, nullptr, nullptr},
        {"movie watched", kDefaults,
         []
         {
             // The flag starts at false, so the expected true can come only from the read that
             // follows the store.
             SaveData::SetMovieWatched(kGamer, 1);
             bool watched = false;
             return Got(SaveData::IsMovieWatched(kGamer, 1, &watched), watched);
         },
         S_OK, "true", "Movies.WatchedFMV01", "true", nullptr},
        {"movie key absent: not added, output kept", kDefaults,
         []
         {
             // Both calls are checked in one row. The result column carries the setter's failure;
             // the first "true" in the output says that the getter failed too, and the second is
             // the starting value of the flag, left as it was.
             const HRESULT set = SaveData::SetMovieWatched(kGamer, 3);
             bool watched = true;
             const HRESULT got = SaveData::IsMovieWatched(kGamer, 3, &watched);
             return Answer{set, Text(got == E_FAIL) + " " + Text(watched)};
         },
         E_FAIL, "true true", "Movies.WatchedFMV03", kAbsent, "WatchedFMV03"},
        {"milestone on a fresh save", empty,
         []
         {
             // The milestone setter makes the Milestones group and the KillSheep entry when they
             // are missing, where the training setter refuses to add an entry. Reading it back as
             // "killsheep" also covers the match without regard to case.
             SaveData::SetMilestoneProgress(kGamer, "KillSheep", 0.25f);
             float progress = 0.0f;
             return Got(SaveData::GetMilestoneProgress(kGamer, "killsheep", &progress), progress);
         },
         S_OK, "0.25", "Milestones.KillSheep.Progress", "0.250000", nullptr},
        {"milestone absent", kDefaults,
         []
         {
             // 0.5 plays the part of the marker for floats: it stays when the milestone is not
             // found.
             float progress = 0.5f;
             return Got(SaveData::GetMilestoneProgress(kGamer, "KillSheep", &progress), progress);
         },
         E_FAIL, "0.5", nullptr, nullptr, nullptr},
        {"milestone holding only its criteria's datums: no progress, silently",
         "MainData = { Milestones = { KillSheep = { SheepKilled1 = { Count = 2; } } } }",
         []
         {
             // A milestone may hold its criteria's datums before it has a Progress value. The
             // getter reports failure so that the caller keeps its own value, but this is a normal
             // state and is not logged.
             float progress = 0.5f;
             return Got(SaveData::GetMilestoneProgress(kGamer, "KillSheep", &progress), progress);
         },
         E_FAIL, "0.5", nullptr, nullptr, nullptr},
        {"milestone progress unparsable", "MainData = { Milestones = { KillSheep = { Progress = lots; } } }",
         []
         {
             // Here Progress exists but cannot be read as a number, so unlike the row above the
             // failure is logged with the text found.
             float progress = 0.5f;
             return Got(SaveData::GetMilestoneProgress(kGamer, "KillSheep", &progress), progress);
         },
         E_FAIL, "0.5", nullptr, nullptr, "lots"},
        {"milestone of no gamer", kNoGamer, [] { return Done(SaveData::SetMilestoneProgress(kGamer, "M", 1.0f)); },
         E_FAIL, "", nullptr, nullptr, nullptr},
        {"progress datum twice", empty,
         []
         {
             // On the empty save the first store has to create Milestones and Crates before it can
             // place the datum.
             SaveData::SetProgressDatum(kGamer, "Milestones", "Crates", Parse("CrateCollected3 = { Count = 1; }"));
             const HRESULT second = SaveData::SetProgressDatum(kGamer, "Milestones", "Crates",
                                                               Parse("CRATECOLLECTED3 = { Count = 2; }"));
             // Looked up after the second write. One child together with Count 2 proves a
             // replacement that ignores case: an append would leave two children, and a refused
             // store would leave Count 1.
             const HuxPtr<HuxScript::Datum> set = SaveData::FindMainDataEntry(kGamer, "Milestones.Crates");
             return Answer{second, Text(set->GetChildCount())};
         },
         S_OK, "1", "Milestones.Crates.CrateCollected3.Count", "2", nullptr},
        {"progress datum of no gamer", kNoGamer,
         [] { return Done(SaveData::SetProgressDatum(kGamer, "G", "S", Parse("E = 1;"))); }, E_FAIL, "", nullptr,
         nullptr, nullptr},
        {"progress datum absent", kDefaults,
         [] { return Got(SaveData::GetProgressDatum(kGamer, "Milestones", "Crates", "CrateCollected3").Get()); }, S_OK,
         "null", nullptr, nullptr, nullptr},
    });
}

// The campaign group of a training numbered 3, a campaign mission numbered 12 and a bonus
// mission.
class MissionCompletedTest : public AccessorTest
{
protected:
    // The entries get their indices in the order given: T3 is 0, C12 is 1, B1 is 2, and 3 is the
    // first index past the end. The tests below rely on this order.
    void SetUp() override
    {
        AccessorTest::SetUp();
        HuxRegisterClasses();
        // The accessors take only an index and reach the group without being handed this object,
        // so it has to exist before a test calls them.
        groups = HuxPtr<ResourceGroupMan>(new ResourceGroupMan);
        CatalogueKit::AddMissions(*groups, {CatalogueKit::Mission("T3", "", 3),
                                            CatalogueKit::Mission("C12", "Campaign", 12),
                                            CatalogueKit::Mission("B1", "Bonus", 1)});
    }
    // The reverse of SetUp: the group manager goes before the base fixture takes down what it was
    // built on.
    void TearDown() override
    {
        groups.Reset();
        AccessorTest::TearDown();
    }
    // Held by the fixture so that the group lives through the whole test body.
    HuxPtr<ResourceGroupMan> groups;
};

// The index selects the entry, the entry's mission type selects the store and its mission number
// selects the key. Index 1 is C12, a campaign mission numbered 12, so Campaign12Completed is read
// and gives 2; index 0 has no type text and number 3, so Training3.Completed is read and gives 1.
TEST_F(MissionCompletedTest, AnEntryIsReadFromTheStoreOfItsMissionType)
{
    // The completion of the entry at the index, the output starting at 9.
    auto at = [](uint32_t index) -> std::function<Answer()>
    {
        // The index is captured by value because Check runs the function after this helper has
        // returned; a reference would point at a parameter that is gone.
        return [index]
        {
            // The bonus entry and the index at the count both fail without touching the 9, so a
            // caller sees no difference between a mission type that is not handled and an index
            // out of range.
            uint32_t completed = 9;
            return Got(SaveData::GetMissionCompleted(kGamer, index, &completed), completed);
        };
    };
    Check({
        {"training", kDefaults, at(0), S_OK, "1", nullptr, nullptr, nullptr},
        {"campaign", kDefaults, at(1), S_OK, "2", nullptr, nullptr, nullptr},
        {"bonus is neither", kDefaults, at(2), E_FAIL, "9", nullptr, nullptr, nullptr},
        {"the index at the count", kDefaults, at(3), E_FAIL, "9", nullptr, nullptr, nullptr},
    });
}

// The primary user's completions of the group's entries and the ten medal times go back to 0.
TEST_F(MissionCompletedTest, TheResetClearsTheEntriesCompletionsAndTheMedalTimes)
{
    // The reset takes no gamer and works on the primary user, so this object must exist before the
    // call and stay in scope while the test runs.
    PrimaryUser primary;
    Start(kDefaults);
    // Two steps are visible afterwards: the completions of the group's entries, found by type and
    // number, and the medal times of trainings 1 to 10. Only Training1 and Training3 exist in the
    // defaults, so the medal times log 10 - 2 = 8 errors. The exact count checked below also shows
    // that the bonus entry adds none.
    SaveData::ResetMissionProgress();
    uint32_t completed = 9;
    // Entry T3 leads here: its stored 1 has become 0.
    EXPECT_EQ(SaveData::GetTrainingCompleted(kGamer, 3, &completed), S_OK);
    EXPECT_EQ(completed, 0u);
    EXPECT_EQ(SaveData::GetCampaignCompleted(kGamer, 12, &completed), S_OK);
    EXPECT_EQ(completed, 0u);
    // Starts away from 0 so that the value has to come from the save.
    float time = 1.0f;
    EXPECT_EQ(SaveData::GetTrainingMedalTime(kGamer, 3, &time), S_OK);
    EXPECT_EQ(time, 0.0f);
    // The defaults hold two of the ten trainings: the eight others are logged, never added.
    EXPECT_EQ(HuxScript::GetErrorCount(), 8u);
    // The name is built as Training10, the last of the ten, and the reset must not have created
    // it.
    EXPECT_EQ(SaveData::FindMainDataEntry(kGamer, "TrainingInfo.Training10"), nullptr);
}
} // namespace

namespace
{
// The reset reaches the group's first 50 entries only: the 51st campaign entry keeps its mark.
TEST_F(AccessorTest, TheResetStopsAtTheFiftiethEntry)
{
    HuxRegisterClasses();
    // This test uses the plain fixture, so it makes its own group manager and keeps it alive until
    // the body ends.
    HuxPtr<ResourceGroupMan> groups(new ResourceGroupMan);
    std::vector<CatalogueKit::Mission> missions;
    // Indices 0 to 49 all carry number 3 and so clear the same key. Only the entry at index 50
    // carries 12, so Campaign12Completed can change only if the reset goes past the fiftieth
    // entry.
    for (int i = 0; i < 50; ++i)
        missions.push_back(CatalogueKit::Mission("C" + std::to_string(i), "Campaign", 3));
    missions.push_back(CatalogueKit::Mission("Last", "Campaign", 12));
    CatalogueKit::AddMissions(*groups, missions);
    // Without all 51 entries in the group, the untouched key at the end would prove nothing, so
    // the test stops here.
    ASSERT_EQ(ResourceGroupMan::GetCampaigns()->GetCount(), 51u);
    PrimaryUser primary;
    // Both keys start nonzero, so a cleared one can be told from one that was not reached.
    // TrainingInfo is present but empty, as this test is not about medal times.
    Start("MainData = { CampaignInfo = { Campaign03Completed = 1; Campaign12Completed = 2; } TrainingInfo = { } }");
    SaveData::ResetMissionProgress();
    uint32_t completed = 9;
    EXPECT_EQ(SaveData::GetCampaignCompleted(kGamer, 3, &completed), S_OK);
    EXPECT_EQ(completed, 0u);
    // Number 3 went from 1 to 0, while number 12 keeps its 2.
    EXPECT_EQ(SaveData::GetCampaignCompleted(kGamer, 12, &completed), S_OK);
    EXPECT_EQ(completed, 2u);
}
} // namespace
