/*
 * Checks that progress datums are stored and found by level and name inside a gamer's MainData,
 * and that the main file text survives a write and a read. Stores and lookups go through SaveData
 * itself, while the last test drives the text helpers of SaveDataKit. The tests open a
 * SaveDataScope before touching any gamer.
 */
#include <gtest/gtest.h>

#include <string>

#include "../Rewards/CriteriaTestKit.h"
#include "HuxScript/DatumConvert.h"

using namespace CriteriaTestKit;

TEST(SaveDataTest, StoringMakesTheLevelsAndReplacesADatumOfTheSameName)
{
    SaveDataScope scope;
    GiveSaveData(5);
    // The second pass stores true under the name used by the first, so one child with Completed
    // true rules out both appending and keeping the old datum.
    for (const char* value : {"false", "true"})
    {
        HuxPtr<HuxScript::Datum> datum = Definition(std::string("CrateCollected3 = { Completed = ") + value + "; }");
        EXPECT_EQ(SaveData::SetProgressDatum(5, "Milestones", "Crates", datum.Get()), S_OK);
    }
    HuxPtr<HuxScript::Datum> main = SaveData::GetMainData(5);
    ASSERT_TRUE(main);
    const HuxScript::Datum* owner = main->Find("Milestones.Crates");
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->GetChildCount(), 1u) << "the second store replaced the first";
    HuxPtr<HuxScript::Datum> found = SaveData::GetProgressDatum(5, "MILESTONES", "crates", "cratecollected3");
    ASSERT_TRUE(found) << "names are compared ignoring case";
    bool completed = false;
    EXPECT_EQ(HuxScript::ToBool(found.Get(), "Completed", &completed), S_OK);
    EXPECT_TRUE(completed);
}

TEST(SaveDataTest, AGamerWithoutSaveDataFindsNothingAndStoresNothing)
{
    SaveDataScope scope;
    HuxPtr<HuxScript::Datum> datum = Definition("CrateCollected3 = { Completed = true; }");
    EXPECT_EQ(SaveData::SetProgressDatum(6, "Milestones", "Crates", datum.Get()), E_FAIL);
    EXPECT_FALSE(SaveData::GetProgressDatum(6, "Milestones", "Crates", "CrateCollected3"));
    EXPECT_FALSE(SaveData::GetMainData(6));
    GiveSaveData(6);
    // Gamer 6 now has save data, but the refused store above left no Milestones level behind.
    EXPECT_FALSE(SaveData::GetProgressDatum(6, "Milestones", "Crates", "CrateCollected3")) << "a missing level";
}

TEST(SaveDataTest, TheWrittenTextReadsBackAsTheSameMainData)
{
    SaveDataScope scope;
    ASSERT_EQ(SaveDataKit::ReadText(9, "MainData = { Milestones = { M = { A1 = { Completed = true; } } } }"), S_OK);
    const XString text = SaveDataKit::WriteText(9);
    // Forgetting gamer 9 here means the lookup below can succeed only through the text read back.
    SaveDataKit::Reset();
    ASSERT_EQ(SaveDataKit::ReadText(9, text), S_OK) << text;
    EXPECT_TRUE(SaveData::GetProgressDatum(9, "Milestones", "M", "A1"));
    EXPECT_EQ(SaveDataKit::ReadText(9, "Other = { }"), E_FAIL);
    EXPECT_EQ(SaveDataKit::ReadText(9, nullptr), E_FAIL);
}
