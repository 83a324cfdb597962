// The controllers: replacement by name and version, removal in order, and the records each
// small type reads from its entry.
#include <gtest/gtest.h>

#include <string>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumError.h"
#include "Skurls/Catalogue/ResourceGroupController.h"

namespace
{
// Parses one "name = { ... }" statement. Callers pass temporary strings and read the records after
// those are gone, so the tests rely on the datum not needing its source text.
HuxPtr<HuxScript::Datum> Entry(const std::string& text)
{
    HuxPtr<HuxScript::Datum> datum = HuxScript::Datum::Load("entry", text.data(), text.data() + text.size());
    // A failed parse is noted but does not stop the test, as a gtest ASSERT cannot be used in a
    // function that returns a value. The null datum then makes AddEntry return E_FAIL.
    EXPECT_TRUE(datum) << text;
    return datum;
}

// No catalogue is made here. Each test holds its controllers as locals, so they and their datums
// are gone before TearDown shuts the datum layer down.
class ControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HuxScript::InitialiseDatums();
        HuxScript::ClearErrors();
    }
    void TearDown() override { HuxScript::ShutdownDatums(); }
};

// A record with an optional text, as the cosmetic items keep their progress lock.
struct LockedStructDEF
{
    const char* Id = nullptr;
    const char* ProgressRequired = nullptr;
};
// Supplies only the parsing of one entry; storing, replacing and counting come from the base
// template.
class RGLocked final : public ResourceGroupController<LockedStructDEF, 2>
{
protected:
    // Writes ProgressRequired only when the key is present and never clears it, so a right result
    // depends on being handed a record that still has its defaults.
    HRESULT ParseEntry(LockedStructDEF& record, const ResourceGroupEntry& entry) override
    {
        // The record keeps a pointer to the datum's own text, so it is good only while the entry
        // holds that datum.
        record.Id = entry.datum->GetNameText();
        if (const HuxScript::Datum* lock = entry.datum->Find("ProgressRequired"))
            record.ProgressRequired = lock->GetValueText();
        return S_OK;
    }
};
} // namespace

TEST_F(ControllerTest, ANamesakeReplacesTheFirstInItsPlace)
{
    RGTheme themes;
    // "alpha" matches "Alpha" when case is ignored, so three adds leave two entries, and a
    // replacement returns S_OK just as a new entry does.
    for (const char* name : {"Alpha", "Beta", "alpha"})
        ASSERT_EQ(themes.AddEntry({1, Entry(std::string(name) + " = { Type = \"Theme\"; }")}), S_OK) << name;
    ASSERT_EQ(themes.GetCount(), 2u);
    EXPECT_STREQ(themes.GetEntry(0)->datum->GetNameText(), "alpha") << "the later datum, in the first place";
    EXPECT_STREQ(themes.GetRecord(0).Id, "alpha");
    EXPECT_STREQ(themes.GetRecord(1).Id, "Beta");
    EXPECT_EQ(themes.GetType(), 0u);
}

TEST_F(ControllerTest, AnOlderVersionIsRefusedAndAnEqualOrNewerOneReplaces)
{
    RGScheme schemes;
    ASSERT_EQ(schemes.AddEntry({3, Entry("Pro = { SchemeFile = \"three\"; }")}), S_OK);
    // Version 0 is below the stored 3, so the add fails and leaves both the record and the stored
    // version as they were.
    EXPECT_EQ(schemes.AddEntry({0, Entry("Pro = { SchemeFile = \"zero\"; }")}), E_FAIL);
    EXPECT_STREQ(schemes.GetRecord(0).SchemeFile, "three");
    EXPECT_EQ(schemes.GetEntry(0)->Version, 3u);
    // On equal versions the later entry wins. The changing case of the name also shows that all of
    // these are one entry.
    ASSERT_EQ(schemes.AddEntry({3, Entry("PRO = { SchemeFile = \"again\"; }")}), S_OK);
    EXPECT_STREQ(schemes.GetRecord(0).SchemeFile, "again");
    ASSERT_EQ(schemes.AddEntry({7, Entry("pro = { SchemeFile = \"seven\"; }")}), S_OK);
    EXPECT_STREQ(schemes.GetRecord(0).SchemeFile, "seven");
    EXPECT_EQ(schemes.GetEntry(0)->Version, 7u);
    EXPECT_EQ(schemes.GetCount(), 1u);
    // Version 9 is above the stored 7, so only the missing datum can be the cause of this refusal.
    EXPECT_EQ(schemes.AddEntry({9, HuxPtr<HuxScript::Datum>()}), E_FAIL) << "no datum";
    EXPECT_EQ(schemes.GetCount(), 1u);
}

// The replacement's record starts from the defaults: a key only the older entry had points
// nowhere once that entry's datum is gone (ASan reports the read otherwise).
TEST_F(ControllerTest, AReplacementKeepsNothingOfTheReleasedDatum)
{
    RGLocked items;
    ASSERT_EQ(items.AddEntry({1, Entry("Hat = { ProgressRequired = \"Quest01\"; }")}), S_OK);
    ASSERT_STREQ(items.GetRecord(0).ProgressRequired, "Quest01");
    // This entry has no ProgressRequired, so ParseEntry leaves that field alone. Were the old
    // record reused, it would still point at "Quest01" inside the released datum.
    ASSERT_EQ(items.AddEntry({1, Entry("Hat = { Colour = \"red\"; }")}), S_OK);
    EXPECT_EQ(items.GetRecord(0).ProgressRequired, nullptr);

    RGUgc made;
    // The owner's number is the largest that 64 unsigned bits hold, so reading it through a signed
    // or floating type would change it. Note that the key PFileID_t fills the field PFileID.
    ASSERT_EQ(
        made.AddEntry({1, Entry("Level = { Title = \"t\"; Description = \"d\"; Author = \"Ann\"; OwnerID = "
                                "\"18446744073709551615\"; UGCHandle_t = \"h\"; PFileID_t = \"42\"; "
                                "UGCVersion_t = 1.5; }")}),
        S_OK);
    EXPECT_STREQ(made.GetRecord(0).Author, "Ann");
    EXPECT_EQ(made.GetRecord(0).OwnerID, 18446744073709551615ull);
    EXPECT_EQ(made.GetRecord(0).PFileID, 42ull);
    EXPECT_FLOAT_EQ(made.GetRecord(0).UGCVersion_t, 1.5f);
    // Only Title is given again, so the other fields must fall back to null or 0 while Title takes
    // the new text.
    ASSERT_EQ(made.AddEntry({1, Entry("Level = { Title = \"t2\"; }")}), S_OK);
    EXPECT_EQ(made.GetRecord(0).Author, nullptr);
    EXPECT_EQ(made.GetRecord(0).OwnerID, 0ull);
    EXPECT_STREQ(made.GetRecord(0).Title, "t2");
}

TEST_F(ControllerTest, RemovingKeepsTheOrderAndRefusesAnIndexPastTheEnd)
{
    RGVehicleEnabled vehicles;
    for (const char* name : {"Tank", "Jeep", "Boat"})
        ASSERT_EQ(vehicles.AddEntry({1, Entry(std::string(name) + " = { Enabled = true; }")}), S_OK);
    // Removing index 0 moves Jeep from 1 to 0 and Boat from 2 to 1. One is checked through its
    // record and the other through its entry, because the two must stay in step.
    ASSERT_TRUE(vehicles.RemoveEntry(0));
    ASSERT_EQ(vehicles.GetCount(), 2u);
    EXPECT_STREQ(vehicles.GetRecord(0).Id, "Jeep");
    EXPECT_STREQ(vehicles.GetEntry(1)->datum->GetNameText(), "Boat");
    // With two entries left, 2 is the first index past the end.
    EXPECT_FALSE(vehicles.RemoveEntry(2));
    EXPECT_EQ(vehicles.GetCount(), 2u);
    // The removed name is new again, and a namesake of a kept one still replaces in place.
    ASSERT_EQ(vehicles.AddEntry({1, Entry("Tank = { Enabled = false; }")}), S_OK);
    // Matches "Jeep", now at 0, and replaces it there. Tank was appended just before, so the order
    // is jeep, Boat, Tank.
    ASSERT_EQ(vehicles.AddEntry({1, Entry("jeep = { Enabled = false; }")}), S_OK);
    ASSERT_EQ(vehicles.GetCount(), 3u);
    EXPECT_STREQ(vehicles.GetRecord(0).Id, "jeep");
    EXPECT_FALSE(vehicles.GetRecord(0).Enabled);
    EXPECT_STREQ(vehicles.GetRecord(2).Id, "Tank");
    vehicles.Clear();
    EXPECT_EQ(vehicles.GetCount(), 0u);
}

// Each small record from the keys its type names, where its type keeps them.
TEST_F(ControllerTest, TheSmallRecordsReadTheirKeys)
{
    RGEquipEnabled equipment;
    // The capitals in TRUE are accepted, and the two flags differ so that neither can be read from
    // the other's key.
    equipment.AddEntry({1, Entry("Bazooka = { Enabled = TRUE; EnabledInSinglePlayer = false; }")});
    EXPECT_STREQ(equipment.GetRecord(0).Id, "Bazooka");
    EXPECT_TRUE(equipment.GetRecord(0).Enabled);
    EXPECT_FALSE(equipment.GetRecord(0).EnabledInSinglePlayer);

    RGDlc packs;
    packs.AddEntry({1, Entry("Pack1 = { DLC = { Prerequisite = \"Base\"; } }")});
    // The same key as in Pack1, but outside a DLC block. The entry is still kept, with a record
    // that holds only defaults.
    packs.AddEntry({1, Entry("Pack2 = { Prerequisite = \"Base\"; }")});
    EXPECT_STREQ(packs.GetRecord(0).Id, "Pack1");
    EXPECT_STREQ(packs.GetRecord(0).Prerequisite, "Base");
    EXPECT_EQ(packs.GetRecord(1).Id, nullptr) << "no block, no id";
    EXPECT_EQ(packs.GetRecord(1).Prerequisite, nullptr) << "its keys live in the block";
    // The search ignores case and returns the stored record itself, not a copy. Pack2 has a record
    // but no Id, so its name finds nothing.
    EXPECT_EQ(packs.FindByName("PACK1"), &packs.GetRecord(0));
    EXPECT_EQ(packs.FindByName("Pack2"), nullptr);

    RGUGCMissions missions;
    missions.AddEntry({1, Entry("Mine = { Mission = { Name = \"Dig\"; MappedPath = \"ugc:/m\"; } }")});
    // Unlike the DLC entry above, one without its block still gets its Id here; only the block's
    // own fields stay null.
    missions.AddEntry({1, Entry("Bare = { Type = \"UGCMission\"; }")});
    EXPECT_STREQ(missions.GetRecord(0).Name, "Dig");
    EXPECT_STREQ(missions.GetRecord(0).MappedPath, "ugc:/m");
    EXPECT_STREQ(missions.GetRecord(1).Id, "Bare") << "stored with its id";
    EXPECT_EQ(missions.GetRecord(1).Name, nullptr);
    EXPECT_EQ(missions.GetRecord(1).MappedPath, nullptr);

    RGUGCBuilding buildings;
    buildings.AddEntry({1, Entry("Hut = { MappedPath = \"p\"; Name_Back = \"b\"; Name_Mid = \"m\"; "
                                 "Name_Front = \"f\"; }")});
    EXPECT_STREQ(buildings.GetRecord(0).Name_Back, "b");
    EXPECT_STREQ(buildings.GetRecord(0).Name_Mid, "m");
    EXPECT_STREQ(buildings.GetRecord(0).Name_Front, "f");
    EXPECT_STREQ(buildings.GetRecord(0).MappedPath, "p");
    // The entries without their blocks, Pack2 and Bare, must not have added a report either.
    EXPECT_EQ(HuxScript::GetErrorCount(), 0u) << HuxScript::GetError(0);
}

// A missing required key is reported by the reader and leaves the default; the entry is kept.
TEST_F(ControllerTest, AMissingRequiredKeyIsReportedAndTheEntryKept)
{
    // SchemeFile is left out while another key is present, so the entry is not empty and still
    // returns S_OK.
    RGScheme schemes;
    ASSERT_EQ(schemes.AddEntry({1, Entry("Odd = { Platforms = \"ALL\"; }")}), S_OK);
    ASSERT_EQ(schemes.GetCount(), 1u);
    EXPECT_EQ(schemes.GetRecord(0).SchemeFile, nullptr);
    ASSERT_EQ(HuxScript::GetErrorCount(), 1u);
    // Only the part of the message that names the key is compared, so the text around it may
    // change.
    EXPECT_NE(std::string(HuxScript::GetError(0)).find("the datum 'SchemeFile' is undefined"),
              std::string::npos)
        << HuxScript::GetError(0);
}
