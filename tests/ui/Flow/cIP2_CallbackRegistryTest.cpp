// The callback database: what each file gives, which records it skips, and how a registration is
// checked against it, stored and probed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "platform/ios/TempDir.h"
#include "ui/UiLogCapture.h"
#include "ui/Flow/cIP2_CallbackRecord.h"
#include "ui/Flow/cIP2_CallbackRegistry.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/DataBinding/cNDS_System.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
// Each test writes JSON text to a temporary file, loads it into one registry and compares the log
// lines and the records it then finds. Record ids are 32-bit numbers with the type in the high
// half and the index in the low half. A successful load replaces the earlier records, so a table
// of cases can share one registry. The registration test goes on to the interface the registry
// hands out: records must be loaded first, because a registration is matched to its record by
// local id. The last test creates records directly and moves them between kinds.
typedef std::vector<std::string> Texts;

// The shift binds tighter than the bitwise or, so Id(11003, 4) is 11003 * 65536 + 4 = 721092612.
// The index is not masked: one above 65535 would spill into the type half.
constexpr uint32_t Id(uint32_t type, uint32_t index)
{
    return type << 16 | index;
}

// Builds one named entry of a section, without the comma that separates it from the next. The
// number belongs to the entry's name, so a gap is made by leaving a number out: entries 0, 1, 2
// and 4 under a count of 5.
std::string Record(int entry, const std::string& keys)
{
    return "\"CB_[" + std::to_string(entry) + "]\": {" + keys + "}";
}

// The test framework makes a new fixture object for each test, so the registry starts empty.
// Members are destroyed in reverse order: the registry goes first, while the log capture and the
// folder still exist.
class cIP2_CallbackRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override { XID_TypeIDSystem::GetInstance(); }
    // Writes over the same file name each time. The log is cleared just before the load, so the
    // lines read afterwards belong to that load alone.
    bool Load(const std::string& json)
    {
        folder.Write("callbacks.jsn", json);
        log.Clear();
        return registry.Load(folder.File("callbacks.jsn").c_str());
    }
    // Takes the small kind number (3 for scenes), not the type number 11003 used in ids. A kind
    // without an id table counts as zero.
    int Count(uint32_t kind) const
    {
        const XUID* ids = registry.GetKindIDs(kind);
        return ids != nullptr ? static_cast<int>(ids->GetUsedCount()) : 0;
    }

    TempDir folder;
    UiLogCapture log;
    cIP2_CallbackRegistry registry;
};
} // namespace

// The cases depend on their order. The parse error case holds no record of its own; its one scene
// is the one left by the case before it (local index 3), because a failed parse leaves the
// registry's records in place. A new case put between them must also leave one scene, or the
// expected count has to change.
TEST_F(cIP2_CallbackRegistryTest, FilesGiveTheirRecordsAndOnlyTheirWarnings)
{
    const std::string scene = "\"m_Type\": 3, \"m_GlobalID:Type\": 11006";
    // A local index out of range is skipped without a word, while a global one is reported: 65537
    // and 10001 as local indices log nothing, 65538 and 10002 as global ones give a warning. 65537
    // would be index 1 if only its low 16 bits were kept. A duplicate global index is reported
    // too, but both records stay, hence two scenes.
    const struct
    {
        const char* what;
        std::string json;
        bool answer;
        int scenes;
        // The whole log in order, compared only when the load answers true.
        Texts messages;
    } cases[] = {
        {"a count of 0", "{\"SCENE\": {\"count\": 0, " + Record(0, "\"m_ID:Index\": 1") + "}}", true, 0, {}},
        {"no section at all", "{\"FLOW\": {\"count\": 1}}", true, 0, {}},
        {"5 entries without the fourth",
         "{\"SCENE\": {\"count\": 5, " + Record(0, "\"m_ID:Index\": 1, \"m_GlobalID:Index\": 1, " + scene) + ", " +
             Record(1, "\"m_ID:Index\": 2, \"m_GlobalID:Index\": 2, " + scene) + ", " +
             Record(2, "\"m_ID:Index\": 3, \"m_GlobalID:Index\": 3, " + scene) + ", " +
             Record(4, "\"m_ID:Index\": 5, \"m_GlobalID:Index\": 5, " + scene) + "}}",
         true, 4, {}},
        {"a count of four thousand million reads what is there",
         "{\"SCENE\": {\"count\": 4000000000, " + Record(7, "\"m_ID:Index\": 4, \"m_GlobalID:Index\": 4") + "}}", true, 1,
         {}},
        {"local index 10000 is the pool's last",
         "{\"SCENE\": {\"count\": 1, " + Record(0, "\"m_ID:Index\": 10000, \"m_GlobalID:Index\": 60") + "}}", true, 1,
         {}},
        {"indices past 16 bits are not their low bits",
         "{\"SCENE\": {\"count\": 3, " + Record(0, "\"m_ID:Index\": 65537, \"m_GlobalID:Index\": 7") + ", " +
             Record(1, "\"m_ID:Index\": 2, \"m_GlobalID:Index\": 65538") + ", " +
             Record(2, "\"m_ID:Index\": 3, \"m_GlobalID:Index\": -2") + "}}",
         true, 0,
         {UiLogCapture::Warning("Callback [1] --> Global Index [65538] is out of range"),
          UiLogCapture::Warning("Callback [2] --> Global Index [-2] is out of range")}},
        {"a duplicate global index",
         "{\"SCENE\": {\"count\": 2, " + Record(0, "\"m_ID:Index\": 1, \"m_GlobalID:Index\": 9") + ", " +
             Record(1, "\"m_ID:Index\": 2, \"m_GlobalID:Index\": 9") + "}}",
         true, 2, {UiLogCapture::Warning("Duplicate Global Index for callback [9]")}},
        {"a global index past the table and a local index past the pool",
         "{\"SCENE\": {\"count\": 3, " + Record(0, "\"m_ID:Index\": 1, \"m_GlobalID:Index\": 10002") + ", " +
             Record(1, "\"m_ID:Index\": 10001, \"m_GlobalID:Index\": 20") + ", " +
             Record(2, "\"m_ID:Index\": 3, \"m_GlobalID:Index\": 10001") + "}}",
         true, 1, {UiLogCapture::Warning("Callback [0] --> Global Index [10002] is out of range")}},
        {"a parse error keeps the records before it", "{\"SCENE\": {\"count\": 1,", false, 1, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Load(c.json), c.answer);
        EXPECT_EQ(Count(3), c.scenes);
        if (!c.answer)
        {
            // Stops the test here if the log is empty, since the next line reads its first entry.
            // That line is searched for a phrase rather than compared whole.
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_NE(log.Lines()[0].find("Error in parsing IP2 Dbase JSON File"), std::string::npos);
        }
        else
            EXPECT_EQ(log.Lines(), c.messages);
    }
    // Local index 4 was filed by the case with the huge count, and later files loaded without it.
    EXPECT_EQ(registry.Find(Id(11003, 4)), nullptr) << "the last file's records replace the first's";

    log.Clear();
    // Goes to the registry directly, because the fixture's Load would create the file first.
    EXPECT_FALSE(registry.Load(folder.File("missing.jsn").c_str()));
    EXPECT_EQ(log.Lines(), Texts{UiLogCapture::Warning("No Callback Dbase File is present [" +
                                                       folder.File("missing.jsn") + "]")});
}

TEST_F(cIP2_CallbackRegistryTest, RecordsKeepWhatTheFileSaysAndFindOnlyRealKinds)
{
    // The entries are taken in order, which fixes the indices given out: the two scenes with local
    // index 0 get 1 and then 2. The last entry's numbers are 2^32 + 3 and 2^32 + 6, so cutting
    // them to 32 bits would give a believable kind 3 and platform 6; they must read as 0 instead,
    // like the negative category.
    ASSERT_TRUE(Load("{\"UNKNOWN\": {\"count\": 1, " + Record(0, "\"m_ID:Index\": 6, \"m_GlobalID:Index\": 30") +
                     "}, \"SCENE\": {\"count\": 5, " +
                     Record(0, "\"m_ID:Index\": 0, \"m_GlobalID:Index\": 31, \"m_GlobalID:Type\": 11006, \"m_Type\": "
                               "3, \"m_bOwnFile\": 1, \"m_bIsGlobalActivator\": true, \"m_Name\": \"Legal\"") +
                     ", " + Record(1, "\"m_ID:Index\": 0, \"m_Type\": 3") + ", " +
                     Record(2, "\"m_ID:Index\": 7, \"m_GlobalID:Index\": 32, \"m_Platform\": \"6\"") + ", " +
                     Record(3, "\"m_ID:Index\": 8, \"m_GlobalID:Index\": 0, \"m_GlobalID:Type\": 11006, \"m_Type\": 3") +
                     ", " +
                     Record(4, "\"m_ID:Index\": 9, \"m_GlobalID:Index\": 33, \"m_Type\": 4294967299, \"m_Platform\": "
                               "4294967302, \"m_Category\": -1") +
                     "}}"));
    // Indices of 0, missing keys, values of the wrong sort and numbers too large are all accepted
    // without a warning.
    EXPECT_EQ(log.Lines(), Texts{});
    EXPECT_TRUE(registry.GetInterface().IsIndexUsed(30)) << "an unknown record is read";
    EXPECT_EQ(registry.Find(Id(0, 6)), nullptr) << "but can never be found";

    // Index 0 takes the lowest free local index.
    const cIP2_CallbackRecord* first = registry.Find(Id(11003, 1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_Name.GetString(), std::string("Legal"));
    EXPECT_FALSE(first->m_bOwnFile) << "a number is not the literal true";
    EXPECT_TRUE(first->m_bIsGlobalActivator);
    EXPECT_EQ(first->m_GlobalID, Id(11006, 31));

    // Local index 1 went to the entry before it, so this one is filed under 2.
    const cIP2_CallbackRecord* noGlobal = registry.Find(Id(11003, 2));
    ASSERT_NE(noGlobal, nullptr);
    // The low half is the index. Its exact value is not fixed here, only that it is not 0 and is
    // marked as used in the interface's table.
    const uint32_t fresh = noGlobal->m_GlobalID & 0xFFFFu;
    EXPECT_NE(fresh, 0u) << "a record naming no global index keeps the one it was given";
    EXPECT_TRUE(registry.GetInterface().IsIndexUsed(fresh));

    const cIP2_CallbackRecord* zeroGlobal = registry.Find(Id(11003, 8));
    ASSERT_NE(zeroGlobal, nullptr);
    const uint32_t given = zeroGlobal->m_GlobalID & 0xFFFFu;
    EXPECT_NE(given, 0u) << "a global index of 0 is none: the record keeps the one it was given";
    // The index of the earlier record is still reserved, so a second request must get a different
    // one.
    EXPECT_NE(given, fresh);
    EXPECT_TRUE(registry.GetInterface().IsIndexUsed(given));

    const cIP2_CallbackRecord* wide = registry.Find(Id(11003, 9));
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->m_Type, 0u) << "2^32 + 3 is not the scene kind";
    EXPECT_EQ(wide->m_Platform, 0u);
    EXPECT_EQ(wide->m_Category, 0u);
    EXPECT_EQ(wide->GetCallback(), nullptr);

    const cIP2_CallbackRecord* third = registry.Find(Id(11003, 7));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->m_Platform, 0u) << "a text is not a number";
    EXPECT_EQ(third->m_Type, 0u);
    EXPECT_EQ(third->GetCallback(), nullptr) << "a record without a kind yields no function";
}

namespace
{
int s_calls = 0;

// Answers the code that a probe turns into a "Not Implemented" warning, so one call shows both in
// the counter and in the log.
uint32_t Unwritten(cIP2_2DP*, uint32_t)
{
    ++s_calls;
    return kIP2_NotImplemented;
}

uint32_t Written(cIP2_2DP*, uint32_t)
{
    ++s_calls;
    return 0;
}

// Takes its parameters in the opposite order to the scene callbacks. It also answers "not
// implemented", so an unwanted probe would change both the counter and the log.
uint32_t CountsMonitor(uint32_t, cIP2_2DP*)
{
    ++s_calls;
    return kIP2_NotImplemented;
}

uint32_t UnwrittenField(cNDS_CallbackData*)
{
    ++s_calls;
    return kIP2_NotImplemented;
}

// The table holds one function type for callbacks of several signatures. The cast keeps the
// address, but the pointer must be cast back to its real signature before a call; calling it
// through the stored type is undefined behaviour.
template <typename F>
cIP2_CallbackFunc Stored(F function)
{
    return reinterpret_cast<cIP2_CallbackFunc>(function);
}
} // namespace

TEST_F(cIP2_CallbackRegistryTest, ARegistrationIsCheckedStoredAndProbed)
{
    ASSERT_TRUE(Load("{\"SCENE\": {\"count\": 2, " +
                     Record(0, "\"m_ID:Index\": 4, \"m_GlobalID:Index\": 40, \"m_GlobalID:Type\": 11006, \"m_Type\": 3, "
                               "\"m_Platform\": 6, \"m_Name\": \"MNU_Legal\"") +
                     ", " + Record(1, "\"m_ID:Index\": 5, \"m_GlobalID:Index\": 41, \"m_Type\": 3") +
                     "}, \"MONITOR\": {\"count\": 1, " + Record(0, "\"m_ID:Index\": 2, \"m_GlobalID:Index\": 42, \"m_Type\": 4") +
                     "}, \"DIALOG\": {\"count\": 1, " + Record(0, "\"m_ID:Index\": 3, \"m_GlobalID:Index\": 43, \"m_Type\": 6") +
                     "}}"));
    // A reference to the registry's own interface, so what is registered here can be read back
    // through the registry's records.
    cIP2_CallbackInterface& callbacks = registry.GetInterface();
    // An empty list runs no registration function; it only readies the table, so each registration
    // below is made by hand.
    ASSERT_TRUE(callbacks.Initialise({}));
    const XID_TypeNumbers& types = g_XIDTypeNumbers;
    const uint32_t runtime = types.IP2CB_RUNTIMECALLBACK;
    s_calls = 0;

    log.Clear();
    // The first id chooses the table slot (40), the second finds the loaded record (scene 4). The
    // function is called once during registration to see whether it is written.
    EXPECT_TRUE(callbacks.RegisterCallback(Stored(&Unwritten), Id(runtime, 40), Id(types.IP2CB_SCENE, 4)));
    EXPECT_EQ(s_calls, 1) << "a scene callback is probed";
    EXPECT_EQ(log.Lines(), Texts{UiLogCapture::Warning("CALLBACK WARNING --> Not Implemented [IOS][Scene][MNU_Legal]")});
    EXPECT_EQ(registry.Find(Id(types.IP2CB_SCENE, 4))->GetCallback(), Stored(&Unwritten)) << "kept all the same";

    log.Clear();
    EXPECT_TRUE(callbacks.RegisterCallback(Stored(&Written), Id(runtime, 41), Id(types.IP2CB_SCENE, 5)));
    EXPECT_EQ(log.Lines(), Texts{});
    // The total stays at 2: one probe for each of the two scenes and none for the monitor or the
    // dialog.
    EXPECT_TRUE(callbacks.RegisterCallback(Stored(&CountsMonitor), Id(runtime, 42), Id(types.IP2CB_MONITOR, 2)));
    EXPECT_TRUE(callbacks.RegisterCallback(Stored(&CountsMonitor), Id(runtime, 43), Id(types.IP2CB_DIALOGCALLBACK, 3)));
    EXPECT_EQ(s_calls, 2) << "monitors and dialogs are never called";
    EXPECT_EQ(log.Lines(), Texts{});

    // Refusals leave the table as it was.
    const struct
    {
        const char* what;
        uint32_t global;
        uint32_t local;
        // When the record is not found, the message gives the local id's kind and index. When the
        // slot is out of range, it gives the type number and index of the global id.
        std::string message;
    } refused[] = {
        {"an unknown local id", Id(runtime, 50), Id(types.IP2CB_SCENE, 9),
         "Problem Registering UI Interface Callback [IP2CB --> Scene Callback][9] --> Cannot Find Dbase Callback"},
        {"global index 0", Id(runtime, 0), Id(types.IP2CB_SCENE, 5), "Problem Registering UI Interface Callback [11006][0]"},
        {"global index past the table", Id(runtime, 10002), Id(types.IP2CB_SCENE, 5),
         "Problem Registering UI Interface Callback [11006][10002]"},
        {"a field index 0", Id(types.NDS_FIELD, 0), 0, "Problem Registering NDS Primer Interface Callback [12002][0]"},
        {"a field index past the table", Id(types.NDS_FIELD, 10002), 0,
         "Problem Registering NDS Primer Interface Callback [12002][10002]"},
    };
    for (const auto& r : refused)
    {
        SCOPED_TRACE(r.what);
        log.Clear();
        EXPECT_FALSE(callbacks.RegisterCallback(Stored(&Written), r.global, r.local));
        EXPECT_EQ(log.Lines(), Texts{UiLogCapture::Warning(r.message)});
        // Looks up by the index half. Slot 50 is inside the table, so null there shows that
        // nothing was stored; 0 and 10002 lie outside it.
        EXPECT_EQ(callbacks.GetCallback(r.global & 0xFFFFu), nullptr);
    }

    log.Clear();
    s_calls = 0;
    EXPECT_TRUE(callbacks.RegisterCallback(Stored(&UnwrittenField), Id(types.NDS_FIELD, 7), 0));
    EXPECT_EQ(s_calls, 0) << "a data field (local id 0) is not probed";
    EXPECT_EQ(callbacks.GetCallback(7), Stored(&UnwrittenField));
    EXPECT_EQ(log.Lines(), Texts{}) << "no field of the data system names it yet";
    // Slot 7 is taken by the call above, and registering even the same function again is refused.
    // The log was still empty, so the single warning comes from this call.
    EXPECT_FALSE(callbacks.RegisterCallback(Stored(&UnwrittenField), Id(types.NDS_FIELD, 7), 0));
    EXPECT_EQ(log.Lines(), Texts{UiLogCapture::Warning("Problem Registering NDS Interface Callback [NDS --> Field][7] "
                                                        "Already Exists")});
    EXPECT_TRUE(callbacks.RegisterCallback(Stored(&UnwrittenField), Id(types.NDS_FIELD, 10001), 0)) << "the last slot";
}

// A record whose kind changes is found under its new kind's id only, whichever table it was filed
// in and whatever "m_Type" its file gave; a refused change leaves it where it was.
TEST_F(cIP2_CallbackRegistryTest, ARecordIsFoundUnderItsNewKindAfterAChange)
{
    ASSERT_TRUE(Load("{}"));
    // Kind numbers and type numbers run differently: kind 4 has type 11002, kind 3 has 11003. The
    // rows share one registry, so the second scene to become a monitor gets local index 2, after
    // the first took 1.
    const struct
    {
        const char* what;
        uint32_t kind;
        uint32_t index;
        uint32_t fileType;
        uint32_t newKind;
        uint32_t newId;
    } cases[] = {
        {"a scene to a monitor", 3, 4, 3, 4, Id(11002, 1)},
        {"a scene its file calls an activator, to a monitor", 3, 5, 5, 4, Id(11002, 2)},
        {"an unknown one to a scene", 0, 6, 0, 3, Id(11003, 1)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        cIP2_CallbackRecord* record = registry.CreateRecord(c.kind, c.index, 0);
        ASSERT_NE(record, nullptr);
        // Set after the record was filed, so in the second row the table it sits in (3) and its
        // own kind (5) disagree. The change has to find it in the table all the same.
        record->m_Type = c.fileType;
        // Must be read before the change, which gives the record a new local id.
        const uint32_t oldId = record->GetLocalID();
        record->SetKind(c.newKind);
        EXPECT_EQ(record->GetLocalID(), c.newId);
        EXPECT_EQ(record->m_Type, c.newKind);
        EXPECT_EQ(registry.Find(c.newId), record);
        EXPECT_EQ(registry.Find(oldId), nullptr);

        // Kind 0 can hold a record, as the third row shows, but a record cannot be changed to it;
        // 7 is refused as well.
        EXPECT_FALSE(registry.ChangeKind(record, 0));
        EXPECT_FALSE(registry.ChangeKind(record, 7));
        EXPECT_EQ(registry.Find(c.newId), record) << "a refused change keeps it";
    }
    EXPECT_FALSE(registry.ChangeKind(nullptr, 3));
    // It points to the registry but was not made by CreateRecord, so no table holds it.
    cIP2_CallbackRecord stray(&registry);
    EXPECT_FALSE(registry.ChangeKind(&stray, 3)) << "a record the registry does not hold";
}
