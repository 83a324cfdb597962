/*
 * Forces one of a gamer's two criteria complete, saves it as text, and checks that a second
 * service built after reading that text back finds it complete. The save data has to be in place
 * before Loaded runs, because preparing the gamer is what takes up the stored completions.
 */
#include <gtest/gtest.h>

#include <string>

#include "CriteriaTestKit.h"
#include "HuxScript/DatumConvert.h"

using namespace CriteriaTestKit;

namespace
{
constexpr uint64_t kCode = 4242;

// The program's criteria service with the milestone "Crates" of two criteria for the gamer,
// prepared as the save service prepares it after a load.
HuxPtr<CriteriaMan> Loaded()
{
    HuxPtr<CriteriaMan> criteria = MakeCriteriaMan();
    for (uint32_t id : {1u, 2u})
    {
        // Ids start at 1 but places in the set start at 0, so id 1 is asked for as index 0 and id
        // 2 as index 1.
        HuxPtr<HuxScript::Datum> definition = Definition(id == 1 ? "CrateCollected = { }" : "UnlockAllCustomisations = { }");
        EXPECT_EQ(criteria->AddCriterion(Gamer(kCode), "Milestones", "Crates", id, definition.Get(), -1),
                  int32_t(id - 1));
    }
    criteria->PrepareGamer(Gamer(kCode));
    return criteria;
}
} // namespace

TEST(CriteriaSaveTest, ACompletionSavedIntoMainDataTextComesBackInAFreshService)
{
    SaveDataScope scope;
    GiveSaveData(kCode);
    XString written;
    {
        HuxPtr<CriteriaMan> criteria = Loaded();
        EXPECT_FALSE(criteria->IsComplete(Gamer(kCode), 0, false));
        criteria->FindSet(Gamer(kCode))->Find(0)->ForceComplete();
        criteria->SaveDirty();
        written = SaveDataKit::WriteText(kCode);
    }
    // With the save data emptied, the completion can come back through the written text alone.
    SaveDataKit::Reset();
    ASSERT_EQ(SaveDataKit::ReadText(kCode, written), S_OK) << written;
    // The stored name is the criterion's type name followed by its id, here CrateCollected and 1.
    HuxPtr<HuxScript::Datum> stored = SaveData::GetProgressDatum(kCode, "Milestones", "Crates", "CrateCollected1");
    ASSERT_TRUE(stored) << written;
    bool completed = false;
    EXPECT_EQ(HuxScript::ToBool(stored.Get(), "Completed", &completed), S_OK);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(SaveData::GetProgressDatum(kCode, "Milestones", "Crates", "CompleteNumSubgoals2"))
        << "the customisation criterion saves under the subgoals' name";

    HuxPtr<CriteriaMan> again = Loaded();
    EXPECT_TRUE(again->IsComplete(Gamer(kCode), 0, false));
    EXPECT_FALSE(again->IsComplete(Gamer(kCode), 0, true)) << "restored, not completed by play";
    EXPECT_FALSE(again->IsComplete(Gamer(kCode), 1, false));
}
