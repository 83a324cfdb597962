// The fort table: which sections of the fort file become forts (numbering, gaps, platforms, the
// limit of sixteen), the lookups by name and id, and the lists the team editor shows.
#include <gtest/gtest.h>

#include <string>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumError.h"
#include "Skurls/Catalogue/FortsMan.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "XBase/HuxPtr.h"
#include "ui/DataBinding/cNDS_ID_Store.h"

namespace
{
class FortsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XID_TypeIDSystem::Shutdown();
        ASSERT_NE(XID_TypeIDSystem::GetInstance(), nullptr);
    }
    void TearDown() override { XID_TypeIDSystem::Shutdown(); }

    // Section(1, "PC,ALL", "ridge") gives Fort1 = { Name = "FE.Fort1"; Prefab = "ridge";
    // PreviewImage = "pic1"; Platforms = "PC,ALL"; }. The platform text goes in untouched, so a
    // case can pass stray commas or spaces.
    static std::string Section(int number, const char* platforms, const char* prefab = "hill")
    {
        return "Fort" + std::to_string(number) + " = { Name = \"FE.Fort" + std::to_string(number) + "\"; Prefab = \"" +
               prefab + "\"; PreviewImage = \"pic" + std::to_string(number) + "\"; Platforms = \"" + platforms +
               "\"; }\n";
    }
    // The sections inside the file's one statement.
    void Load(const std::string& sections)
    {
        const std::string text = "Forts = {\n" + sections + "}\n";
        file = HuxScript::Datum::Load("forts", text.data(), text.data() + text.size());
        // A fatal assertion leaves this helper but not the test that called it, which then goes on
        // with a table that was not loaded.
        ASSERT_TRUE(file);
        forts->Load(file.Get());
    }
    // The section names of the table, in order.
    std::string Names() const
    {
        // The names are joined by single spaces, and a table without forts gives an empty text.
        std::string names;
        for (uint32_t index = 0; index < forts->GetFortCount(); ++index)
            names += std::string(names.empty() ? "" : " ") + static_cast<const char*>(forts->GetFort(index)->GetName());
        return names;
    }
    // Ids count from 1 while table positions count from 0: FortId(1) is the fort at position 0,
    // and FortId(0) names none.
    static XID FortId(uint16_t index) { return XID(g_XIDTypeNumbers.GAME_FORT_DATA, index); }
    static XID ExtraId(uint16_t index) { return XID(g_XIDTypeNumbers.GAME_FORT_EXTRA_TYPE, index); }

    // Declared before the table, the parsed file is destroyed after it.
    HuxPtr<HuxScript::Datum> file;
    HuxPtr<FortsMan> forts{new FortsMan};
};

TEST_F(FortsTest, TheSectionsThatBecomeForts)
{
    struct Case
    {
        const char* what;
        std::string text;
        const char* names;
    };
    // The sections are written from 17 down to 1, so a table in file order would start with
    // Fort17. The expected names follow the numbers and drop the seventeenth.
    std::string seventeen;
    for (int number = 17; number >= 1; --number)
        seventeen += Section(number, "ALL");
    // A hidden fort is passed over and the search goes on, but a missing number ends it. An
    // unlisted name such as "all" leaves a fort out, whereas a cosmetic item with an unlisted
    // platform goes to every platform. The section "fort1" still yields the name "Fort1", so the
    // file's spelling is not what the table keeps.
    const Case cases[] = {
        {"a gap ends the table", Section(1, "ALL") + Section(3, "ALL"), "Fort1"},
        {"the first shown name takes the fort", Section(1, "PC,ALL") + Section(2, "PS4"), "Fort1"},
        {"a hidden fort lets the later ones close up", Section(1, "XB1") + Section(2, "NX,GOG") + Section(3, "ALL"),
         "Fort3"},
        {"an empty piece of the list is skipped", Section(1, "PS4,") + Section(2, ",ALL"), "Fort2"},
        {"no list or an empty one leaves the fort out", Section(1, "") + "Fort2 = { Prefab = \"hill\"; }\n", ""},
        {"names are exact", Section(1, "all") + Section(2, " ALL"), ""},
        {"sections are found ignoring case", "fort1 = { Platforms = \"ALL\"; }\n", "Fort1"},
        {"sixteen at most, in any order in the file", seventeen,
         "Fort1 Fort2 Fort3 Fort4 Fort5 Fort6 Fort7 Fort8 Fort9 Fort10 Fort11 Fort12 Fort13 Fort14 Fort15 Fort16"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case needs a new table, because one that has been loaded ignores a second Load.
        forts = HuxPtr<FortsMan>(new FortsMan);
        Load(c.text);
        EXPECT_EQ(Names(), c.names);
        // Index and id follow the position in the table, not the section's number: when Fort1 and
        // Fort2 are hidden, Fort3 has index 0 and id 1.
        for (uint32_t index = 0; index < forts->GetFortCount(); ++index)
        {
            EXPECT_EQ(forts->GetFort(index)->GetIndex(), index);
            EXPECT_EQ(forts->GetFortByXid(FortId(static_cast<uint16_t>(index + 1))), forts->GetFort(index));
        }
        EXPECT_EQ(forts->GetFort(forts->GetFortCount()), nullptr);
    }
}

TEST_F(FortsTest, AFortReadsItsSectionAndIsFoundByItsExactName)
{
    // Fort2 is for PS4 alone and is left out, so the table holds Fort1 and Fort3.
    Load(Section(1, "PC,ALL", "ridge") + Section(2, "PS4") + "Fort3 = { Platforms = \"ALL\"; }\n");
    ASSERT_EQ(forts->GetFortCount(), 2u);
    const FortData* first = forts->GetFortByXid(FortId(1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetIndex(), 0u);
    EXPECT_STREQ(first->GetDisplayName(), "FE.Fort1");
    EXPECT_STREQ(first->GetPrefab(), "ridge");
    EXPECT_STREQ(first->GetPreviewImage(), "pic1");
    EXPECT_EQ(FortsMan::FortXid(0).GetFull(), FortId(1).GetFull());
    // Fort3 came second and closed up; its missing keys read as empty texts.
    const FortData* second = forts->GetFort(1);
    EXPECT_STREQ(second->GetName(), "Fort3");
    EXPECT_STREQ(second->GetPrefab(), "");
    EXPECT_STREQ(second->GetDisplayName(), "");

    // 5381, then (h * 33) ^ byte: "F" = 70, "o" = 111.
    EXPECT_EQ(FortData::HashName(""), 5381u);
    // Multiplication binds tighter than ^, so the steps are 5381 * 33 = 177573, ^ 70 = 177635, *
    // 33 = 5861955, ^ 111 = 5861932. The arithmetic is unsigned, so longer names simply wrap.
    EXPECT_EQ(FortData::HashName("Fo"), ((5381u * 33u) ^ 70u) * 33u ^ 111u);
    EXPECT_EQ(first->GetNameHash(), FortData::HashName("Fort1"));
    EXPECT_EQ(forts->FindFortByName("Fort3"), 1u);
    // Unlike the sections in the file, names in the table are matched with their case. A section
    // that was left out is not found either.
    EXPECT_EQ(forts->FindFortByName("fort1"), FortsMan::kNotFound);
    EXPECT_EQ(forts->FindFortByName("Fort2"), FortsMan::kNotFound);
    EXPECT_EQ(forts->FindFortByName(nullptr), FortsMan::kNotFound);
    // The right name with a hash that is off by one finds nothing, so a caller has to pass the
    // hash that belongs to the name.
    EXPECT_EQ(forts->FindFort(FortData::HashName("Fort3") + 1u, "Fort3"), FortsMan::kNotFound);

    EXPECT_TRUE(first->IsSame(*first));
    EXPECT_FALSE(first->IsSame(*second));

    // With two forts, 0 and 3 lie just outside the range. ExtraId(1) has an index that would fit
    // but the wrong type, so the type is checked too.
    for (const XID& id : {FortId(0), FortId(3), ExtraId(1), XID()})
        EXPECT_EQ(forts->GetFortByXid(id), nullptr) << id.GetFull();
}

// Sections without a platform list are the data's way of leaving a fort out: nothing to report.
TEST_F(FortsTest, AFortWithoutItsPlatformsIsLeftOutWithoutAReport)
{
    // The fixture sets up no error record, so this test brings its own and shuts it down at the
    // end. The body uses no fatal assertion, so a failed check does not skip the shutdown.
    HuxScript::InitialiseErrorRecord();
    HuxScript::ClearErrors();
    // Fort2 lacks the key and Fort3 has an empty list; both are passed over without ending the
    // search, so Fort4 is still reached.
    Load(Section(1, "ALL") + "Fort2 = { Name = \"FE.Fort2\"; Prefab = \"hill\"; PreviewImage = \"pic2\"; }\n" +
         Section(3, "") + Section(4, "ALL"));
    EXPECT_EQ(Names(), "Fort1 Fort4");
    // Adding a failure for each report prints its text, where comparing the count would give just
    // a number.
    for (uint32_t i = 0; i < HuxScript::GetErrorCount(); ++i)
        ADD_FAILURE() << static_cast<const char*>(HuxScript::GetError(i));
    HuxScript::ShutdownErrorRecord();
}

TEST_F(FortsTest, LoadingTwiceKeepsTheFirstTable)
{
    Load(Section(1, "ALL"));
    // The second call also replaces the fixture's parsed file, so the fixture no longer holds the
    // first one when Names reads the table.
    Load(Section(1, "ALL") + Section(2, "ALL"));
    EXPECT_EQ(Names(), "Fort1");
}

TEST_F(FortsTest, NoFileLeavesNoFortButTheExtras)
{
    // A missing file still counts as loaded. The empty table gives the list no storage, and the
    // extras are there because they do not come from the file.
    forts->Load(nullptr);
    EXPECT_TRUE(forts->IsLoaded());
    EXPECT_EQ(forts->GetFortCount(), 0u);
    cNDS_ID_Store list;
    EXPECT_EQ(forts->FillFortList(list), 0);
    EXPECT_EQ(list.GetCapacity(), 0);
    ASSERT_NE(forts->GetFortExtraByXid(ExtraId(6)), nullptr);
}

TEST_F(FortsTest, TheExtrasAndTheirNames)
{
    forts->Load(nullptr);
    for (uint16_t index = 1; index <= 6; ++index)
    {
        const FortsMan::ExtraType* extra = forts->GetFortExtraByXid(ExtraId(index));
        ASSERT_NE(extra, nullptr) << index;
        // The six ids run from 1 to 6 and their types from 0 to 5.
        EXPECT_EQ(extra->type, index - 1u);
        EXPECT_EQ(extra->id.GetFull(), ExtraId(index).GetFull());
    }
    for (const XID& id : {ExtraId(0), ExtraId(7), FortId(1)})
        EXPECT_EQ(forts->GetFortExtraByXid(id), nullptr) << id.GetFull();

    struct Row
    {
        uint32_t type;
        const char* key;
    };
    // Types past the last one, 6 and the largest unsigned value, fall back to the text of type 0.
    for (const Row& row : {Row{0, "FE.FortExtraType.None"}, Row{1, "FE.FortExtraType.Vehicle"},
                           Row{2, "FE.FortExtraType.SentryGun"}, Row{3, "FE.FortExtraType.Magnet"},
                           Row{4, "FE.FortExtraType.HealthCrate"}, Row{5, "FE.FortExtraType.ALL"},
                           Row{6, "FE.FortExtraType.None"}, Row{0xFFFFFFFFu, "FE.FortExtraType.None"}})
        EXPECT_STREQ(FortsMan::GetFortExtraTypeTextID(row.type), row.key) << row.type;
}

TEST_F(FortsTest, TheListsFillAStoreGivingItRoomWhenItHasTooLittle)
{
    Load(Section(1, "ALL") + Section(2, "ALL") + Section(3, "ALL"));
    cNDS_ID_Store extras;
    // The list has five rows although there are six extras: ids 1 to 5 are listed, and id 6, type
    // 5 with the "ALL" text, is left out.
    ASSERT_EQ(forts->FillExtraTypeList(extras), 5);
    for (int32_t row = 0; row < 5; ++row)
        EXPECT_EQ(extras.GetIDArray()[row], ExtraId(static_cast<uint16_t>(row + 1)).GetFull()) << row;

    // A store with room to spare keeps its rows and gets the forts after them while room lasts.
    cNDS_ID_Store list;
    list.Allocate(4);
    list.GetIDArray()[0] = 77;
    list.SetCount(1);
    // The result is the number of rows now in the store, not of those added: one kept row and
    // three forts make 4, which fills the store exactly.
    EXPECT_EQ(forts->FillFortList(list), 4);
    EXPECT_EQ(list.GetIDArray()[0], 77u);
    EXPECT_EQ(list.GetIDArray()[3], FortId(3).GetFull());
    // One too small is emptied and sized to the table.
    cNDS_ID_Store small;
    // Three rows would hold the table, but one is taken and only two are free for three forts. The
    // old row is given up and the forts start at row 0.
    small.Allocate(3);
    small.GetIDArray()[0] = 77;
    small.SetCount(1);
    EXPECT_EQ(forts->FillFortList(small), 3);
    EXPECT_EQ(small.GetCapacity(), 3);
    EXPECT_EQ(small.GetIDArray()[0], FortId(1).GetFull());
}
} // namespace
