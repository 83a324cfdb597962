// The data-binding database: reading "/system/nds.jsn" into contexts and fields, the name rules,
// the flags, records sharing or lacking an index, the limits of the tables and the look-ups.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ios/XDefaultIOSStorage.h"
#include "platform/ios/TempDir.h"
#include "ui/UiLogCapture.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/DataBinding/cNDS_System.h"

namespace
{
typedef std::vector<std::string> Texts;

constexpr uint32_t ContextID(uint32_t index)
{
    // The type sits in the upper 16 bits and the index in the lower, so ContextID(4) is 12001 *
    // 65536 + 4 = 786497540. An index above 0xFFFF would spill into the type.
    return (12001u << 16) | index;
}
constexpr uint32_t FieldID(uint32_t index)
{
    return (12002u << 16) | index;
}

// Gives each test an initialised but empty nds over its own temporary folder. The path system is a
// shared instance, so its base path is borrowed in SetUp and handed back in TearDown.
class cNDS_SystemTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The storage goes in first, because Initialise below already tries to read a file.
        XDefaultIOSStorage::Install();
        // Initialise reads the base path's file; here it has none, which it reports.
        cIPB_PathSystem* paths = cIPB_PathSystem::GetInstance();
        // Saved before it is overwritten; TearDown has no other source for the old path.
        m_basePath = paths->m_BasePath;
        paths->m_BasePath.Set(folder.Path().c_str());
        ASSERT_TRUE(nds.Initialise({}));
        // Drops the warning about the absent file, so tests that compare the whole log see only
        // their own messages.
        log.Clear();
    }
    // GoogleTest runs this even after a failed assertion in SetUp or in the test, so the temporary
    // path does not leak into later tests.
    void TearDown() override { cIPB_PathSystem::GetInstance()->m_BasePath = m_basePath; }

    // Writes to the folder's root, not to "system/", so the text is read only through this
    // explicit Load and not by an Initialise. Each call overwrites the file of the one before.
    bool LoadText(const std::string& json)
    {
        folder.Write("nds.jsn", json);
        return nds.Load(folder.File("nds.jsn").c_str());
    }
    // Counts through the public look-up, slot by slot. Slot 0 is included but holds no record, so
    // a full table of 1002 slots counts 1001.
    int CountContexts() const
    {
        int count = 0;
        for (uint32_t i = 0; i < cNDS_System::kContextSlots; ++i)
            count += nds.GetContext(ContextID(i)) != nullptr ? 1 : 0;
        return count;
    }
    int CountFields() const
    {
        int count = 0;
        for (uint32_t i = 0; i < cNDS_System::kFieldSlots; ++i)
            count += nds.GetField(FieldID(i)) != nullptr ? 1 : 0;
        return count;
    }

    TempDir folder;
    // Members are destroyed in reverse order, so the capture and the folder both outlive nds.
    UiLogCapture log;
    cNDS_System nds;
    cIPB_String m_basePath;
};

// Builds one member of a "FieldList". The entry number goes into the key and the index into the
// record, and the two need not agree: Field(0, 4) is FIELD_0 holding index 4. Extra keys in more
// must begin with their own comma.
std::string Field(int entry, int index, const std::string& more = "")
{
    return "\"FIELD_" + std::to_string(entry) + "\": {\"m_ID:Type\": 12002, \"m_ID:Index\": " + std::to_string(index) +
           more + "}";
}
} // namespace

TEST_F(cNDS_SystemTest, FilesGiveTheirRecordsTheAnswerAndTheWarnings)
{
    // Shared by the two cases in which FIELD_1 is the refused entry.
    const std::string kStop = UiLogCapture::Warning("cNDS_System::Load --> Problem Loading Field FIELD_1");
    const struct
    {
        const char* what;
        // "LoopCount" is how many numbered names are tried from 0, not how many entries exist: a
        // count of 2 tries FIELD_0 and FIELD_1, so FIELD_2 is left out. A gap in the numbers is
        // skipped. With the largest count FIELD_2147483647 is still read, while FIELD_2147483648
        // and the zero-padded FIELD_02 are not.
        std::string json;
        int contexts;
        // Records read before a refused one stay: indices 1, 10002 and 3 leave one field, because
        // reading stops at the second.
        int fields;
        // What Load returns. In these cases a refused field makes it false, while a refused
        // context only logs its warning.
        bool answer;
        Texts messages;
    } cases[] = {
        {"only a field list", "{\"FieldList\": {\"LoopCount\": 2, " + Field(0, 4) + ", " + Field(1, 9) + "}}", 0, 2, true,
         {}},
        {"an entry missing from the count",
         "{\"ContextList\": {\"LoopCount\": 3, \"CONTEXT_0\": {\"m_ID:Type\": 12001, \"m_ID:Index\": 1},"
         " \"CONTEXT_2\": {\"m_ID:Type\": 12001, \"m_ID:Index\": 2}}}",
         2, 0, true, {}},
        {"a null entry and a count of 0",
         "{\"ContextList\": {\"LoopCount\": 0, \"CONTEXT_0\": {}}, \"FieldList\": {\"LoopCount\": 1, \"FIELD_0\": null}}",
         0, 0, true, {}},
        {"an entry of another kind is added with defaults", "{\"FieldList\": {\"LoopCount\": 1, \"FIELD_0\": 7}}", 0, 1,
         true, {}},
        {"a field index past the table stops the fields",
         "{\"FieldList\": {\"LoopCount\": 3, " + Field(0, 1) + ", " + Field(1, 10002) + ", " + Field(2, 3) + "}}", 0, 1,
         false, {kStop}},
        {"a negative field index stops the fields too",
         "{\"FieldList\": {\"LoopCount\": 2, " + Field(0, 1) + ", " + Field(1, -1) + "}}", 0, 1, false, {kStop}},
        {"the last field index", "{\"FieldList\": {\"LoopCount\": 1, " + Field(0, 10001) + "}}", 0, 1, true, {}},
        {"a context index past the table stops the contexts, not the fields",
         "{\"ContextList\": {\"LoopCount\": 2, \"CONTEXT_0\": {\"m_ID:Type\": 12001, \"m_ID:Index\": 1002},"
         " \"CONTEXT_1\": {\"m_ID:Type\": 12001, \"m_ID:Index\": 1}}, \"FieldList\": {\"LoopCount\": 1, " +
             Field(0, 2) + "}}",
         0, 1, true, {UiLogCapture::Warning("cNDS_System::Load --> Problem Loading Context CONTEXT_0")}},
        {"no lists at all", "{\"system\": {\"version\": 3}}", 0, 0, true, {}},
        // A count as large as its type holds, or one that reads as -1, ends with the entries held.
        {"a count far past the entries held",
         "{\"FieldList\": {\"LoopCount\": 4294967295, " + Field(0, 1) + ", " + Field(2147483647, 2) +
             ", \"FIELD_2147483648\": {\"m_ID:Index\": 3}, \"FIELD_02\": {\"m_ID:Index\": 4}}}",
         0, 2, true, {}},
        {"a count of -1", "{\"ContextList\": {\"LoopCount\": -1, \"CONTEXT_7\": {\"m_ID:Index\": 5}}}", 1, 0, true,
         {}},
        {"entries past the count are not read",
         "{\"FieldList\": {\"LoopCount\": 2, " + Field(1, 1) + ", " + Field(2, 2) + "}}", 0, 1, true, {}},
        {"of two entries of one name the first is read",
         "{\"FieldList\": {\"LoopCount\": 1, " + Field(0, 10002) + ", " + Field(0, 3) + "}}", 0, 0, false, {
             UiLogCapture::Warning("cNDS_System::Load --> Problem Loading Field FIELD_0")}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        log.Clear();
        EXPECT_EQ(LoadText(c.json), c.answer);
        // All cases share one nds, so the counts also prove that a text which parses replaces the
        // old records: the first case leaves two fields and the second expects none.
        EXPECT_EQ(CountContexts(), c.contexts);
        EXPECT_EQ(CountFields(), c.fields);
        EXPECT_EQ(log.Lines(), c.messages);
    }
}

TEST_F(cNDS_SystemTest, ASyntaxErrorOrAMissingFileLeavesTheTablesAsTheyWere)
{
    // Fills slot 5 first, so the checks below can tell kept tables from emptied ones.
    ASSERT_TRUE(LoadText("{\"FieldList\": {\"LoopCount\": 1, " + Field(0, 5) + "}}"));
    const std::string path = folder.File("nds.jsn");
    log.Clear();
    EXPECT_FALSE(LoadText("{\"FieldList\": x}"));
    // The 14 is the zero-based offset of the stray x in the text.
    EXPECT_EQ(log.Lines(), Texts{UiLogCapture::Warning("Error in parsing NDS Dbase JSON File " + path + " @ 14 [3]")});
    // Holds only if the old records are dropped after parsing has succeeded, not before.
    EXPECT_NE(nds.GetField(FieldID(5)), nullptr);

    log.Clear();
    EXPECT_FALSE(nds.Load(folder.File("absent.jsn").c_str()));
    // Load stays silent about a file that is not there; the warning for that case appears when
    // Initialise is the caller.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_NE(nds.GetField(FieldID(5)), nullptr);
}

TEST_F(cNDS_SystemTest, DeepNestingIsAParseErrorNotACrash)
{
    std::string deep = "{\"system\": ";
    // A parser that recurses once per bracket without a limit could exhaust the stack here. The
    // brackets are never closed, so the text is invalid at whatever depth parsing gives up.
    deep += std::string(200000, '[');
    deep += "}";
    EXPECT_FALSE(LoadText(deep));
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(cNDS_SystemTest, NamesTakeUnderscoresForContextsAndBlanksForFields)
{
    ASSERT_TRUE(LoadText("{\"ContextList\": {\"LoopCount\": 1, \"CONTEXT_0\": {\"m_Name\": \"Team Setup-Screen\","
                         " \"m_Description\": \"The teams\", \"m_ID:Type\": 12001, \"m_ID:Index\": 4}},"
                         " \"FieldList\": {\"LoopCount\": 1, " +
                         Field(0, 8, ", \"m_Name\": \"_Team_Name_\", \"m_ContextID:Type\": 12001, \"m_ContextID:Index\": 4") +
                         "}}"));
    const cNDS_Context* context = nds.GetContext(ContextID(4));
    ASSERT_NE(context, nullptr);
    // Both the blank and the hyphen turn into underscores; the description keeps its blanks.
    EXPECT_STREQ(context->m_Name.GetString(), "Team_Setup_Screen");
    EXPECT_STREQ(context->m_Description.GetString(), "The teams");
    const cNDS_Field* field = nds.GetField(FieldID(8));
    ASSERT_NE(field, nullptr);
    // The opposite rule to contexts: underscores become blanks, and those at either end are gone
    // from the result.
    EXPECT_STREQ(field->m_Name.GetString(), "Team Name");
    // The reference is stored as a packed id built from its own Type and Index pair.
    EXPECT_EQ(field->m_ContextID, ContextID(4));
    EXPECT_EQ(field->GetContext(), context);
}

TEST_F(cNDS_SystemTest, AFlagIsOnlyTheLiteralTrue)
{
    ASSERT_TRUE(LoadText("{\"FieldList\": {\"LoopCount\": 3, " + Field(0, 1, ", \"m_bSettable\": 1") + ", " +
                         Field(1, 2, ", \"m_bSettable\": \"true\"") + ", " +
                         Field(2, 3,
                               ", \"m_bSettable\": true, \"m_bCustom\": true, \"m_bTable\": true, \"m_bString\": true,"
                               " \"m_bValue\": true, \"m_bTexture\": true, \"m_bID\": true, \"m_bMoney\": true") +
                         "}}"));
    // Neither the number 1 nor the string "true" sets a flag, and neither makes the load fail.
    EXPECT_FALSE(nds.GetField(FieldID(1))->m_bSettable);
    EXPECT_FALSE(nds.GetField(FieldID(2))->m_bSettable);
    const cNDS_Field* all = nds.GetField(FieldID(3));
    const bool flags[] = {all->m_bSettable, all->m_bCustom, all->m_bTable, all->m_bString,
                          all->m_bValue,    all->m_bTexture, all->m_bID,   all->m_bMoney};
    for (bool flag : flags)
        EXPECT_TRUE(flag);
}

TEST_F(cNDS_SystemTest, TheLaterOfTwoFieldsSharingAnIndexHoldsTheSlot)
{
    // A repeated index is no error: the load still succeeds, and the second record replaces the
    // first instead of moving to a free slot.
    ASSERT_TRUE(LoadText("{\"FieldList\": {\"LoopCount\": 2, " + Field(0, 6, ", \"m_Name\": \"first\"") + ", " +
                         Field(1, 6, ", \"m_Name\": \"second\"") + "}}"));
    ASSERT_NE(nds.GetField(FieldID(6)), nullptr);
    EXPECT_STREQ(nds.GetField(FieldID(6))->m_Name.GetString(), "second");
    EXPECT_EQ(CountFields(), 1);
}

TEST_F(cNDS_SystemTest, AFieldWithoutAnIndexTakesTheLowestFreeOneAndIsFoundThere)
{
    ASSERT_TRUE(LoadText("{\"FieldList\": {\"LoopCount\": 2, " + Field(0, 1) +
                         ", \"FIELD_1\": {\"m_ID:Type\": 12002, \"m_Name\": \"Loose\"}}}"));
    // Index 1 is taken by FIELD_0 and slot 0 is not handed out, so the lowest free index is 2.
    const cNDS_Field* loose = nds.GetField(FieldID(2));
    ASSERT_NE(loose, nullptr);
    EXPECT_STREQ(loose->m_Name.GetString(), "Loose");
    // The record's own id must be filled in too, or it would disagree with the slot it is found
    // in.
    EXPECT_EQ(loose->m_ID, FieldID(2));
}

TEST_F(cNDS_SystemTest, AnIndexOfZeroOrNotANumberIsTakenLikeAMissingOne)
{
    // In file order FIELD_0 takes 1, FIELD_1 with its 0 gets 2, and FIELD_2 with the string "7"
    // gets 3. Contexts are numbered separately, so theirs starts at 1 again.
    ASSERT_TRUE(LoadText("{\"FieldList\": {\"LoopCount\": 3, " + Field(0, 1) + ", " + Field(1, 0) +
                         ", \"FIELD_2\": {\"m_ID:Type\": 12002, \"m_ID:Index\": \"7\"}}, \"ContextList\": "
                         "{\"LoopCount\": 1, \"CONTEXT_0\": {\"m_ID:Type\": 12001, \"m_ID:Index\": 0}}}"));
    ASSERT_NE(nds.GetField(FieldID(2)), nullptr);
    EXPECT_EQ(nds.GetField(FieldID(2))->m_ID, FieldID(2));
    ASSERT_NE(nds.GetField(FieldID(3)), nullptr);
    EXPECT_EQ(nds.GetField(FieldID(3))->m_ID, FieldID(3));
    // The string is not converted to a number, so slot 7 stays empty.
    EXPECT_EQ(nds.GetField(FieldID(7)), nullptr);
    ASSERT_NE(nds.GetContext(ContextID(1)), nullptr);
    EXPECT_EQ(nds.GetContext(ContextID(1))->m_ID, ContextID(1));
}

TEST_F(cNDS_SystemTest, LookUpsCheckTheTypeHalfAndTheIndexHalf)
{
    // Both records use index 3 on purpose: only the type half of the id can then tell them apart.
    ASSERT_TRUE(LoadText("{\"ContextList\": {\"LoopCount\": 1, \"CONTEXT_0\": {\"m_ID:Type\": 12001, \"m_ID:Index\": 3}},"
                         " \"FieldList\": {\"LoopCount\": 1, " +
                         Field(0, 3) + "}}"));
    EXPECT_NE(nds.GetField(FieldID(3)), nullptr);
    EXPECT_EQ(nds.GetField(ContextID(3)), nullptr);
    EXPECT_EQ(nds.GetContext(FieldID(3)), nullptr);
    // A bare index has type 0 and matches neither table.
    EXPECT_EQ(nds.GetField(3u), nullptr);
    EXPECT_EQ(nds.GetField(FieldID(0)), nullptr);
    // 65535 is far past the field table, so the index has to be checked before it is used.
    EXPECT_EQ(nds.GetField(FieldID(0xFFFF)), nullptr);
    EXPECT_EQ(nds.GetContext(ContextID(1002)), nullptr);
}

TEST_F(cNDS_SystemTest, AddingReplacesTheRecordInItsSlotAndRefusesOutsideTheTable)
{
    cNDS_Field* first = nds.AddField(7);
    ASSERT_NE(first, nullptr);
    first->m_Name.Set("first");
    cNDS_Field* second = nds.AddField(7);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(nds.GetField(FieldID(7)), second);
    EXPECT_EQ(second->m_ID, FieldID(7));
    // The slot holds a new record, not the old one with its name kept. After the second call only
    // the second pointer is used.
    EXPECT_TRUE(second->m_Name.IsEmpty());
    EXPECT_EQ(nds.AddField(10002), nullptr);
    EXPECT_EQ(nds.AddContext(1002), nullptr);
    // An index of 0 asks for the lowest free slot, which is 1 in an empty table.
    EXPECT_EQ(nds.AddContext(0)->m_ID, ContextID(1));

    // Without Initialise a system refuses additions, and look-ups give null.
    cNDS_System idle;
    EXPECT_EQ(idle.AddField(1), nullptr);
    EXPECT_EQ(idle.GetField(FieldID(1)), nullptr);
}

TEST_F(cNDS_SystemTest, AFullTableWarnsAndAddsNothing)
{
    // Starts at 1 because slot 0 is not handed out: 1001 additions fill slots 1 to 1001.
    for (uint32_t i = 1; i < cNDS_System::kContextSlots; ++i)
        ASSERT_NE(nds.AddContext(0), nullptr) << i;
    EXPECT_EQ(nds.AddContext(0), nullptr);
    // Comparing the whole log also shows that the successful additions logged nothing.
    EXPECT_EQ(log.Lines(), Texts{UiLogCapture::Warning("Cannot Add another Context to the NDS System")});
    EXPECT_EQ(CountContexts(), 1001);
}

TEST_F(cNDS_SystemTest, InitialiseReadsTheBasePathsFileOnceAndWarnsWithoutIt)
{
    // Written after SetUp has initialised nds, so only systems initialised from here on can find
    // it.
    folder.Write("system/nds.jsn", "{\"FieldList\": {\"LoopCount\": 1, " + Field(0, 2) + "}}");
    cNDS_System read;
    EXPECT_TRUE(read.Initialise({}));
    EXPECT_NE(read.GetField(FieldID(2)), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    // The shared instance is now the newer system, although nds still exists.
    EXPECT_EQ(cNDS_System::GetInstance(), &read);

    // nds, made first, has no file: it is initialised all the same, and empty.
    EXPECT_TRUE(nds.IsInitialised());
    EXPECT_EQ(nds.GetField(FieldID(2)), nullptr);

    std::filesystem::remove(folder.File("system/nds.jsn"));
    cNDS_System missing;
    // A missing file is only a warning: Initialise still succeeds.
    EXPECT_TRUE(missing.Initialise({}));
    EXPECT_EQ(log.Lines(),
              Texts{UiLogCapture::Warning("Problem Loading the NDS System or file does not currently exist!!")});
}

TEST_F(cNDS_SystemTest, ClearingTheHingeFlagsKeepsTheValues)
{
    // The value comes first in the braces, then the changed flag.
    nds.m_Hinges[0] = {5, true};
    nds.m_Hinges[99] = {-3, true};
    nds.ClearHingeFlags();
    EXPECT_EQ(nds.m_Hinges[0].m_Value, 5);
    EXPECT_EQ(nds.m_Hinges[99].m_Value, -3);
    EXPECT_FALSE(nds.m_Hinges[0].m_bChanged);
    EXPECT_FALSE(nds.m_Hinges[99].m_bChanged);
}
