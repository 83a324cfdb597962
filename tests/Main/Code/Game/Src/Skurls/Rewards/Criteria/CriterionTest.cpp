/*
 * Checks the name lookups, the service's factory and the behaviour shared by criteria through
 * their base operations. The factory tests go through CriteriaMan, while the base tests construct
 * PendingCriterion directly and call load, force, reset and save on it by hand. Since those
 * operations change the dirty flag, tests that examine it clear it just before the call of
 * interest.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../CriteriaTestKit.h"
#include "PendingCriterion.h"

using namespace CriteriaTestKit;

TEST(CriterionTypesTest, NamesAreFoundExactlyAndUnknownNamesAreType49)
{
    struct Case
    {
        const char* name;
        int32_t type;
    };
    // 49 is one past the last type and serves as the "unknown" answer. Lookup is exact, so a
    // change of case or a trailing space is enough to miss.
    for (const Case& c : {Case{"CrateCollected", 0}, Case{"EnterAllVehiclesOfType", 48}, Case{"ControlAllBuildingsOnce", 28},
                          Case{"KillSkurlWithOilDrum", 30}, Case{"cratecollected", 49}, Case{"CRATECOLLECTED", 49},
                          Case{"CrateCollected ", 49}, Case{"", 49}})
        EXPECT_EQ(CriterionTypeFromName(c.name), c.type) << '"' << c.name << '"';
    EXPECT_EQ(CriterionTypeFromName(nullptr), 49);
}

TEST(CriterionTypesTest, ClassNamesKeepTheirOwnSpellings)
{
    struct Case
    {
        int32_t type;
        const char* className;
    };
    // Spellings such as "Controll" and "Criteron" are part of the expected values and must not be
    // tidied. Numbers outside the table answer an empty string, not null.
    for (const Case& c : {Case{1, "MissionCompleteCriterion"}, Case{6, "KillLastSkurlWithWeapon"},
                          Case{27, "DontDamageVehicleCriterion"}, Case{28, "ControllAllBuildingsOnceCriterion"},
                          Case{37, "CraftSelectedWeapons"}, Case{42, "CompleteObjectiveCriteron"},
                          Case{43, "CompleteNumSubgoalsCriteron"}, Case{49, ""}, Case{-1, ""}})
        EXPECT_STREQ(GetCriterionClassName(c.type), c.className) << c.type;
}

TEST(CriterionFactoryTest, EachTypeMakesACriterionThatSavesUnderItsAnsweredType)
{
    HuxPtr<CriteriaMan> criteria = MakeCriteriaMan();
    ASSERT_TRUE(criteria);
    struct Case
    {
        int32_t type;
        uint32_t id;
        const char* saveName;
    };
    // Types 1 and 44 save under the names of types 2 and 43, so the name comes from the type the
    // criterion answers, followed by its id.
    for (const Case& c : {Case{1, 2, "MissionComplete2"}, Case{44, 5, "CompleteNumSubgoals5"},
                          Case{0, 3, "CrateCollected3"}, Case{48, 1, "EnterAllVehiclesOfType1"}})
    {
        std::unique_ptr<Criterion> made(criteria->CreateCriterion(Gamer(7), c.id, c.type, -1));
        ASSERT_NE(made, nullptr) << c.type;
        EXPECT_EQ(std::string(made->GetSaveName()), c.saveName);
    }
    for (int32_t type : {-1, 49, 1000})
        EXPECT_EQ(criteria->CreateCriterion(Gamer(7), 1, type, -1), nullptr) << type;
}

TEST(CriterionTest, AFreshCriterionIsDirtyIncompleteWithATrueTargetAndNoProgress)
{
    PendingCriterion criterion(3, Gamer(7), 4, 9);
    EXPECT_TRUE(criterion.IsDirty());
    EXPECT_FALSE(criterion.IsComplete(false));
    EXPECT_EQ(criterion.GetMissionID(), 9);
    // Nonzero starting values prove that GetProgress writes both outputs.
    uint32_t count = 1, target = 1;
    criterion.GetProgress(&count, &target);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(target, 0u);
    CriteriaArg current, goal;
    criterion.GetStateCells(&current, &goal);
    ASSERT_NE(current.AsBool(), nullptr);
    ASSERT_NE(goal.AsBool(), nullptr);
    EXPECT_FALSE(*current.AsBool());
    EXPECT_TRUE(*goal.AsBool());
    EXPECT_EQ(CriteriaArg().m_Type, kCriteriaArg_None);
    EXPECT_EQ(CriteriaArg().m_pValue, nullptr);
}

// The base operations on a criterion whose completion came back from the save data.
TEST(CriterionTest, BaseOperationsOnARestoredCompletion)
{
    SaveDataScope scope;
    ASSERT_EQ(SaveDataKit::ReadText(7, "MainData = { Milestones = { M1 = { CrateCollected3 = { Completed = true; } } } }"),
              S_OK);
    struct Case
    {
        const char* what;
        void (*act)(Criterion&);
        bool complete;
        bool confirmedComplete;
        bool dirty;
        uint32_t progress;
    };
    // Restored completion passes IsComplete(false) but not IsComplete(true), which also asks for
    // confirmation by play.
    const Case cases[] = {
        {"as loaded: complete, but not confirmed by play", [](Criterion&) {}, true, false, false, 3},
        {"forced when complete: nothing changes, not even dirty", [](Criterion& c) { c.ForceComplete(); }, true, false,
         false, 3},
        {"reset: incomplete and dirty, the count back to 0", [](Criterion& c) { c.ResetProgress(); }, false, false,
         true, 0},
    };
    for (const Case& c : cases)
    {
        // Type 0 with id 3 gives the name CrateCollected3, matching the entry stored above. This
        // constructor takes type before id, the reverse of CreateCriterion.
        PendingCriterion criterion(0, Gamer(7), 3, -1);
        HuxPtr<HuxScript::Datum> definition = Definition("CrateCollected = { }");
        criterion.Load("Milestones", "M1", definition.Get());
        criterion.SetProgress(3, 5);
        // Cleared after Load and SetProgress, so the flag checked below reflects the operation
        // alone.
        criterion.ClearDirty();
        c.act(criterion);
        EXPECT_EQ(criterion.IsComplete(false), c.complete) << c.what;
        EXPECT_EQ(criterion.IsComplete(true), c.confirmedComplete) << c.what;
        EXPECT_EQ(criterion.IsDirty(), c.dirty) << c.what;
        uint32_t count = 0, target = 0;
        criterion.GetProgress(&count, &target);
        EXPECT_EQ(count, c.progress) << c.what;
        // Reset returns the count to 0 but leaves the target at 5.
        EXPECT_EQ(target, 5u) << c.what;
    }
}

TEST(CriterionTest, ForcingAnIncompleteCriterionCompletesItAndMarksItDirty)
{
    PendingCriterion criterion(0, Gamer(7), 3, -1);
    criterion.ClearDirty();
    criterion.ForceComplete();
    EXPECT_TRUE(criterion.IsComplete(false));
    EXPECT_TRUE(criterion.IsDirty());
}

TEST(CriterionTest, WithoutSaveDataALoadIsNeverProgressedAndASaveStoresNothing)
{
    SaveDataScope scope;
    PendingCriterion criterion(0, Gamer(8), 1, -1);
    HuxPtr<HuxScript::Datum> definition = Definition("CrateCollected = { }");
    criterion.Load("Milestones", "M1", definition.Get());
    EXPECT_FALSE(criterion.IsComplete(false));
    // Gives Save a completion to store, so the absence of main data afterwards means something.
    criterion.ForceComplete();
    criterion.Save();
    EXPECT_FALSE(SaveData::GetMainData(8));
}
