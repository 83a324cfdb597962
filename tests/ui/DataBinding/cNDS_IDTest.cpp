// The data binding: its reset values and JSON form, copying, how it resolves its data id from
// hinges, data parents, flow scenes and scenes, its callbacks, monitor and auto-dirty count, and
// the id links it renumbers and follows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "ui/NdsTestKit.h"
#include "ui/UiLogCapture.h"
#include "ui/Flow/cIP2_CallbackRecord.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_ID.h"
#include "ui/DataBinding/cNDS_System.h"

using NdsTestKit::FakeFlow;
using NdsTestKit::FakeItem;
using NdsTestKit::Id;

namespace
{
// Takes a binding through its defaults, its JSON form, copying, the search for its data id and its
// links to other items. Plain value tests use a bare cNDS_ID. Tests that follow links put
// FakeItems into a cIP2_2DScene, because a link is stored as an id and becomes an item only
// through a scene. The search tries its sources in a fixed order and can end at kUser1. The
// fixture makes a new data system for each test, while the 2D system, its callbacks and the global
// focus belong to the process and outlast a test.
const uint32_t kUser1 = Id(13002, 1);

class cNDS_IDTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The process's 2D system (and its database) first, so the test's database is current.
        cIP2_2DSystem::GetInstance();
        nds = std::make_unique<cNDS_System>();
        nds->Initialise({});
    }

    UiLogCapture log;
    std::unique_ptr<cNDS_System> nds;
};

// The document owns the memory of its values. Where the result is passed straight to SerialiseIn
// it dies at the end of that statement, so the binding has to take what it needs during the call.
rapidjson::Document Parse(const char* json)
{
    rapidjson::Document document;
    document.Parse(json);
    return document;
}
} // namespace

TEST_F(cNDS_IDTest, ResetGivesTheDefaultsAndKeepsTheTopBits)
{
    cNDS_ID binding;
    EXPECT_EQ(binding.m_Flags, 0x82);
    EXPECT_EQ(binding.m_OffsetIndex, -1);
    EXPECT_EQ(binding.m_DirtyActionGroup, -1);
    EXPECT_EQ(binding.m_HingeGet, 255);
    EXPECT_EQ(binding.m_HingeSet, 255);
    // With every bit on, the result shows what Reset keeps: the top three bits (0xE000) stay, and
    // the rest become the default 0x82, which gives 0xE082.
    binding.m_Flags = 0xFFFF;
    binding.m_FieldID = 5;
    binding.Reset();
    EXPECT_EQ(binding.m_Flags, 0xE082);
    EXPECT_EQ(binding.m_FieldID, 0u);
}

TEST_F(cNDS_IDTest, EveryMemberSurvivesAWriteAndARead)
{
    cNDS_ID out;
    // Bits 0 to 12 without bit 7: twelve flags, one for each m_b key in the list below.
    out.m_Flags = 0x1F7F; // every written flag
    out.m_FieldID = Id(12002, 4);
    // This value and m_ExitID lie past the int range, so they come back intact only if they are
    // written as unsigned numbers.
    out.m_Index = 0xFFFFFFF0u;
    out.m_OffsetIndex = -7;
    out.m_ID = Id(13003, 2);
    out.m_SendToID = Id(7001, 3);
    out.m_SendToOnAcceptID = Id(7001, 4);
    out.m_SentToID = Id(13007, 5);
    out.m_MonitorID = Id(12002, 6);
    out.m_DataParentID = Id(7001, 7);
    out.m_ParentSelection = -1;
    out.m_DirtyActionGroup = 12;
    out.m_AutoDirty = 3;
    out.m_AutoDirtyCount = 2;
    out.m_HingeGet = 9;
    out.m_HingeSet = 99;
    out.m_ExitID = 0x80000001u;

    rapidjson::Document document;
    document.SetObject();
    ASSERT_TRUE(out.SerialiseOut(document, document.GetAllocator()));
    // The order of the keys is checked as well as their names: rapidjson keeps members in the
    // order they were added. Twelve flags and sixteen other members make 28, and the assertion on
    // that count keeps order[at] inside the array.
    const char* order[] = {"m_ExitID", "m_bNavBack", "m_bSendReentryOnBack", "m_bStoreContext", "m_bGotInitialVals",
                           "m_bUseParentCursorIndex", "m_bFocusGlobalRef", "m_bAllowSendToOnPrime", "m_bForcePrime",
                           "m_bAllowColourCoding", "m_bUsesStoreRemember", "m_bAllowPrimerTransformation",
                           "m_bAllowPrimerFont", "m_FieldID", "m_Index", "m_OffsetIndex", "m_ID", "m_SendToID",
                           "m_SendToOnAcceptID", "m_SentToID", "m_MonitorID", "m_DataParentID", "m_ParentSelection",
                           "m_DirtyActionGroup", "m_AutoDirty", "m_AutoDirtyCount", "m_HingeGet", "m_HingeSet"};
    ASSERT_EQ(document.MemberCount(), 28u);
    int at = 0;
    for (auto member = document.MemberBegin(); member != document.MemberEnd(); ++member, ++at)
        EXPECT_STREQ(member->name.GetString(), order[at]);
    EXPECT_TRUE(document["m_ExitID"].IsUint());
    // Flags are written as the numbers 0 and 1, not as JSON booleans.
    EXPECT_EQ(document["m_bNavBack"].GetUint(), 1u);
    EXPECT_EQ(document["m_OffsetIndex"].GetInt(), -7);

    cNDS_ID in;
    in.m_Flags = 0x0002; // bit 7 off here: a read leaves it so
    ASSERT_TRUE(in.SerialiseIn(document));
    EXPECT_EQ(in.m_Flags, 0x1F7F);
    EXPECT_EQ(in.m_FieldID, out.m_FieldID);
    EXPECT_EQ(in.m_Index, out.m_Index);
    EXPECT_EQ(in.m_OffsetIndex, out.m_OffsetIndex);
    EXPECT_EQ(in.m_ID, out.m_ID);
    EXPECT_EQ(in.m_SendToID, out.m_SendToID);
    EXPECT_EQ(in.m_SendToOnAcceptID, out.m_SendToOnAcceptID);
    EXPECT_EQ(in.m_SentToID, out.m_SentToID);
    EXPECT_EQ(in.m_MonitorID, out.m_MonitorID);
    EXPECT_EQ(in.m_DataParentID, out.m_DataParentID);
    EXPECT_EQ(in.m_ParentSelection, out.m_ParentSelection);
    EXPECT_EQ(in.m_DirtyActionGroup, out.m_DirtyActionGroup);
    EXPECT_EQ(in.m_AutoDirty, out.m_AutoDirty);
    EXPECT_EQ(in.m_AutoDirtyCount, out.m_AutoDirtyCount);
    EXPECT_EQ(in.m_HingeGet, out.m_HingeGet);
    EXPECT_EQ(in.m_HingeSet, out.m_HingeSet);
    EXPECT_EQ(in.m_ExitID, out.m_ExitID);
}

TEST_F(cNDS_IDTest, MissingKeysReadZeroNotTheResetValues)
{
    cNDS_ID binding;
    binding.m_Flags = 0xA0FF;
    // Only m_FieldID has a usable value. The string and the array count as missing, so m_bNavBack
    // and m_ID read as 0 and the call still succeeds.
    ASSERT_TRUE(binding.SerialiseIn(Parse("{\"m_FieldID\": 5, \"m_bNavBack\": \"1\", \"m_ID\": [1]}")));
    EXPECT_EQ(binding.m_FieldID, 5u);
    EXPECT_EQ(binding.m_OffsetIndex, 0);
    EXPECT_EQ(binding.m_HingeGet, 0);
    EXPECT_EQ(binding.m_ID, 0u);
    EXPECT_EQ(binding.m_DirtyActionGroup, 0);
    // Bits 7 and 13 to 15 stay; every flag with a key is off.
    EXPECT_EQ(binding.m_Flags, 0xA080);

    // Reset leaves m_HingeGet at 255, which means no hinge, but a missing key makes it 0, which is
    // a real one. Its value wins before an item is needed, so even a null record resolves to 31.
    nds->m_Hinges[0].m_Value = 31;
    EXPECT_EQ(binding.ResolveDataID(nullptr), 31u) << "hinge 0 is read";

    // A root that is not an object is read like an object without keys: the call succeeds and the
    // members become 0.
    cNDS_ID fromNothing;
    ASSERT_TRUE(fromNothing.SerialiseIn(Parse("7")));
    EXPECT_EQ(fromNothing.m_HingeGet, 0);
}

TEST_F(cNDS_IDTest, NumbersWithFractionsOrPastSixtyFourBitsAreCutToTheMembersWidth)
{
    cNDS_ID binding;
    ASSERT_TRUE(binding.SerialiseIn(
        Parse("{\"m_Index\": 4294967301.75, \"m_OffsetIndex\": -4294967297.5, \"m_HingeGet\": 263.9,"
              " \"m_ID\": 1e300, \"m_FieldID\": -1e300, \"m_AutoDirty\": -2.5, \"m_ExitID\": 65537.0,"
              " \"m_bNavBack\": 0.5, \"m_bStoreContext\": 4294967296, \"m_bForcePrime\": -0.0}")));
    // The fraction goes first, then the bits above the member's width. 4294967301.75 becomes 2^32
    // + 5 and so 5; -4294967297.5 becomes -2^32 - 1 and so -1; 263.9 becomes 256 + 7 and so 7 in
    // the 8-bit hinge.
    EXPECT_EQ(binding.m_Index, 5u);
    EXPECT_EQ(binding.m_OffsetIndex, -1);
    EXPECT_EQ(binding.m_HingeGet, 7);
    // Doubles this large are multiples of 2^32.
    EXPECT_EQ(binding.m_ID, 0u);
    EXPECT_EQ(binding.m_FieldID, 0u);
    EXPECT_EQ(binding.m_AutoDirty, -2);
    EXPECT_EQ(binding.m_ExitID, 65537u);
    // A flag is on for any number but 0.
    EXPECT_EQ(binding.m_Flags & 0x0105, 0x0005);
}

TEST_F(cNDS_IDTest, CopyingLeavesTheReentryBitAndTheCountsAtTheirResetValues)
{
    FakeItem parent(Id(7001, 2));
    cNDS_ID source;
    source.m_Flags = 0x1F7D; // bit 1 off
    source.m_FieldID = Id(12002, 3);
    source.m_ID = Id(13003, 1);
    // Wider than 32 bits, so a copy through a 32-bit value would lose the top digit.
    source.m_Reserved = 0x123456789ull;
    source.m_OffsetIndex = 2;
    source.m_DataParentID = parent.GetFullID();
    source.m_pDataParent = &parent;
    source.m_FocusTargetID = Id(7001, 9);
    source.m_ParentSelection = 4;
    source.m_AutoDirty = 5;
    source.m_AutoDirtyCount = 4;
    source.m_HingeGet = 3;
    source.m_ExitID = 77;

    cNDS_ID target;
    // The flags start at 0x82 in the target and are 0x1F7D in the source. Bit 7 follows the source
    // and goes off, while bit 1 keeps the target's value and stays on, which gives 0x1F7F. The
    // auto-dirty count, the parent selection and the focus target are not carried over either.
    source.CopyTo(&target);
    EXPECT_EQ(target.m_Flags, 0x1F7F) << "bit 1 stays as Reset left it";
    EXPECT_EQ(target.m_AutoDirtyCount, 0);
    EXPECT_EQ(target.m_ParentSelection, 0);
    EXPECT_EQ(target.m_FocusTargetID, 0u);
    EXPECT_EQ(target.m_FieldID, source.m_FieldID);
    EXPECT_EQ(target.m_Reserved, source.m_Reserved);
    EXPECT_EQ(target.m_pDataParent, &parent);
    EXPECT_EQ(target.m_AutoDirty, 5);
    EXPECT_EQ(target.m_HingeGet, 3);
    EXPECT_EQ(target.m_ExitID, 77u);

    // Clone returns a new object that the caller owns. It keeps bit 1 on just as CopyTo does.
    std::unique_ptr<cNDS_ID> clone(source.Clone());
    EXPECT_EQ(clone->m_Flags, 0x1F7F);
    cNDS_ID assigned;
    assigned = source;
    EXPECT_EQ(assigned.m_OffsetIndex, 2);
    const cNDS_ID copied(source);
    EXPECT_EQ(copied.m_ID, source.m_ID);

    cNDS_ID flagsOnly;
    flagsOnly.m_Flags = 0;
    // Unlike CopyTo, this copies bit 1 too, so the target ends with the source's exact 0x1F7D.
    source.CopyFlags(&flagsOnly);
    EXPECT_EQ(flagsOnly.m_Flags, 0x1F7D);
}

TEST_F(cNDS_IDTest, TheDataIdComesFromAHingeAParentAFlowSceneOrTheScene)
{
    enum Parent
    {
        kNone,
        kFound,
        // The binding still names the parent's id, but the item is never added to the scene, so
        // the link leads nowhere.
        kNotInScene,
    };
    // The order of the sources. A hinge other than 255 decides alone, even when it gives 0. Next
    // comes the data parent: with an offset of 0 or more the row is cursor + offset, otherwise
    // m_ParentSelection picks the row. After that come the binding's own id, the flow scene's, the
    // scene's and kUser1, each passed over while its id is incomplete. An id of type 13001 skips
    // both the flow scene and kUser1, and is kept even without an index.
    const struct
    {
        const char* what;
        uint8_t hinge;
        Parent parent;
        int32_t offset;
        int32_t selection;
        uint32_t index;
        uint32_t own;
        uint32_t flow; // 0: the scene belongs to no flow scene
        uint32_t scene;
        int32_t parentRows; // -1: the parent has no store
        uint32_t parentValue;
        uint32_t expected;
    } cases[] = {
        {"hinge 7", 7, kFound, 1, -1, 0, Id(13003, 1), Id(9, 9), Id(8, 8), 3, 0, 700},
        {"hinge 150", 150, kFound, 1, -1, 0, Id(13003, 1), 0, Id(8, 8), 3, 0, 0},
        {"parent row at cursor + offset", 255, kFound, 1, -1, 0, 0, 0, 0, 3, 0, Id(13003, 102)},
        {"parent row past its count", 255, kFound, 5, -1, 0, 0, Id(9, 9), 0, 3, 0, 0},
        {"parent row past the int range", 255, kFound, 2147483647, -1, 0, 0, Id(9, 9), 0, 3, 0, 0},
        {"offset with a parent without a store", 255, kFound, 1, -1, 0, 0, Id(9, 9), 0, -1, 0, Id(9, 9)},
        {"parent selection -1 takes the index's row", 255, kFound, -1, -1, 2, 0, 0, 0, 3, 0, Id(13003, 102)},
        {"parent selection -1 with no rows", 255, kFound, -1, -1, 2, 0, 0, Id(8, 8), 0, 0, 0},
        {"parent selection -1 with no rows falls to the flow", 255, kFound, -1, -1, 2, 0, Id(9, 9), 0, 0, 0, Id(9, 9)},
        {"parent selection 2 takes the remembered row", 255, kFound, -1, 2, 0, 0, 0, 0, 3, 0, Id(13003, 101)},
        {"parent selection 2 with no rows takes the parent's value", 255, kFound, -1, 2, 0, 0, 0, 0, 0, Id(13007, 4),
         Id(13007, 4)},
        {"game data keeps its incomplete id", 255, kFound, -1, 2, 0, 0, Id(9, 9), 0, -1, Id(13001, 0), Id(13001, 0)},
        {"own id", 255, kNone, -1, 0, 0, Id(13003, 5), Id(9, 9), Id(8, 8), -1, 0, Id(13003, 5)},
        {"a parent not in the scene falls to the own id", 255, kNotInScene, -1, 0, 0, Id(13003, 5), 0, 0, 3, 0,
         Id(13003, 5)},
        {"own id without an index takes the flow's", 255, kNone, -1, 0, 0, Id(13003, 0), Id(9, 9), Id(8, 8), -1, 0,
         Id(9, 9)},
        {"an incomplete flow id takes the scene's", 255, kNone, -1, 0, 0, 0, Id(9, 0), Id(8, 8), -1, 0, Id(8, 8)},
        {"no flow takes the scene's", 255, kNone, -1, 0, 0, 0, 0, Id(8, 8), -1, 0, Id(8, 8)},
        {"nothing complete ends at user 1", 255, kNone, -1, 0, 0, 0, 0, Id(8, 0), -1, 0, kUser1},
        {"game data skips the flow", 255, kNone, -1, 0, 0, Id(13001, 0), Id(9, 9), Id(8, 8), -1, 0, Id(8, 8)},
        {"game data skips user 1", 255, kNone, -1, 0, 0, Id(13001, 0), Id(9, 9), Id(13001, 0), -1, 0, Id(13001, 0)},
    };
    // The other sources are filled in for the hinge cases too, so 700 can only come from here.
    nds->m_Hinges[7].m_Value = 700;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The scene and its items are new for each case, so no cached parent or flag reaches the
        // next one.
        cIP2_2DScene scene;
        scene.SetContextID(c.scene);
        FakeFlow flow(c.flow);
        if (c.flow != 0)
            scene.SetFlowScene(&flow);
        FakeItem item(Id(7001, 1));
        scene.AddItem(&item);
        FakeItem parent(Id(7001, 2));
        parent.SetValue(c.parentValue);
        // With the cursor on row 1, an offset of 1 asks for row 2, which holds Id(13003, 102). An
        // offset of 2147483647 would overflow an int; that sum has to count as a row past the end
        // and give 0.
        parent.SetCursorRow(1);
        // -1 and 0 are different cases: -1 leaves the parent without a store, 0 gives it a store
        // with no rows. Entry 2 remembers row 1, so a parent selection of 2 leads to Id(13003,
        // 101).
        if (c.parentRows >= 0)
            parent.GiveRows(c.parentRows, 4)->SetRemembered(2, 1);
        if (c.parent == kFound)
            scene.AddItem(&parent);

        cNDS_ID& binding = item.GetBinding();
        binding.m_HingeGet = c.hinge;
        binding.m_DataParentID = c.parent != kNone ? parent.GetFullID() : 0;
        binding.m_OffsetIndex = c.offset;
        binding.m_ParentSelection = c.selection;
        binding.m_Index = c.index;
        binding.m_ID = c.own;
        cNDS_CallbackData record;
        record.m_pItem = &item;
        EXPECT_EQ(binding.ResolveDataID(&record), c.expected);
    }
    cNDS_ID unbound;
    cNDS_CallbackData empty;
    // Without an item there is no scene to ask, and the answer is 0 rather than kUser1.
    EXPECT_EQ(unbound.ResolveDataID(&empty), 0u) << "no item";
    EXPECT_EQ(unbound.ResolveDataID(nullptr), 0u);
}

TEST_F(cNDS_IDTest, AutoDirtyFiresOnceEveryPeriod)
{
    cNDS_ID binding;
    // The count goes 1, 2, 3; the third tick fires and starts it again from 0. A period of 0, as
    // Reset leaves it, never fires and does not count.
    binding.m_AutoDirty = 3;
    std::string fired;
    for (int i = 0; i < 6; ++i)
        fired += binding.TickAutoDirty() ? 'T' : 'f';
    EXPECT_EQ(fired, "ffTffT");
    cNDS_ID never;
    EXPECT_FALSE(never.TickAutoDirty());
    EXPECT_EQ(never.m_AutoDirtyCount, 0);
}

TEST_F(cNDS_IDTest, AutoDirtyCountsReadFromAFileAtTheirLimitsDoNotOverflow)
{
    // The count and the period come from the scene file as they stand.
    const struct
    {
        const char* json;
        const char* fired;
    } cases[] = {
        {"{\"m_AutoDirty\": 3, \"m_AutoDirtyCount\": 2147483647}", "TffT"},
        {"{\"m_AutoDirty\": 2147483647, \"m_AutoDirtyCount\": 2147483646}", "Tfff"},
        {"{\"m_AutoDirty\": -2, \"m_AutoDirtyCount\": 2147483647}", "TTTT"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.json);
        cNDS_ID binding;
        ASSERT_TRUE(binding.SerialiseIn(Parse(c.json)));
        std::string fired;
        for (int i = 0; i < 4; ++i)
            fired += binding.TickAutoDirty() ? 'T' : 'f';
        EXPECT_EQ(fired, c.fired);
    }
}

namespace
{
uint32_t s_monitorValue = 0;
cIP2_2DP* s_monitorItem = nullptr;

// A monitor function gets the item's current value and the item, and a result other than 0 means
// it fired. Both arguments are kept in globals because a plain function has nowhere else to leave
// them.
uint32_t FiresAtTen(uint32_t value, cIP2_2DP* item)
{
    s_monitorValue = value;
    s_monitorItem = item;
    return value == 10 ? 1u : 0u;
}
} // namespace

TEST_F(cNDS_IDTest, TheMonitorRecordsWhetherItFired)
{
    cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
    ui->GetCallbacks().Initialise({});
    ASSERT_TRUE(ui->GetCallbacks().RegisterCallback(Id(11006, 40), reinterpret_cast<cIP2_CallbackFunc>(&FiresAtTen)));
    // A monitor is found in two steps: the binding's Id(11002, 900) names registry entry 900, and
    // that entry's 40 names the function registered as Id(11006, 40). Either step can fail, and
    // the end of the test tries both.
    cIP2_CallbackRecord* record = ui->GetCallbackRegistry().CreateRecord(4, 900, 40);
    ASSERT_NE(record, nullptr);

    FakeItem item(Id(7001, 1));
    cNDS_ID& binding = item.GetBinding();
    binding.m_MonitorID = Id(11002, 900);
    item.SetValue(10);
    EXPECT_TRUE(binding.CallMonitor(&item));
    EXPECT_TRUE(record->m_bLastResult);
    EXPECT_EQ(s_monitorItem, &item);
    // The result has to be stored when the monitor does not fire as well, or the record would
    // still show the true from the value 10.
    item.SetValue(11);
    EXPECT_FALSE(binding.CallMonitor(&item));
    EXPECT_FALSE(record->m_bLastResult);
    EXPECT_EQ(s_monitorValue, 11u);

    binding.m_MonitorID = Id(11002, 901);
    EXPECT_FALSE(binding.CallMonitor(&item)) << "no registry entry";
    // Entry 902 exists, but no function is registered under its 41.
    ui->GetCallbackRegistry().CreateRecord(4, 902, 41);
    binding.m_MonitorID = Id(11002, 902);
    EXPECT_FALSE(binding.CallMonitor(&item)) << "no monitor function";
}

TEST_F(cNDS_IDTest, AContextIdIsTheItemsOrAParentsOrTheScenes)
{
    cIP2_2DScene scene;
    scene.SetContextID(Id(12001, 4));
    FakeItem child(Id(7001, 1)), parent(Id(7001, 2)), grand(Id(7001, 3));
    for (FakeItem* item : {&child, &parent, &grand})
        scene.AddItem(item);
    child.GetBinding().m_DataParentID = parent.GetFullID();
    parent.GetBinding().m_DataParentID = grand.GetFullID();
    // Only the outermost item has a value of type 13007, so the answer shows that the walk climbs
    // two data parents from the child.
    grand.SetValue(Id(13007, 6));
    EXPECT_EQ(child.GetBinding().GetContextID(13007, &child), Id(13007, 6));
    // No item on the way has this type. The scene's context is then returned as it stands,
    // although its type is not the one asked for.
    EXPECT_EQ(child.GetBinding().GetContextID(13020, &child), Id(12001, 4));

    FakeFlow flow(Id(12001, 9));
    // Once the scene belongs to a flow scene, the flow's context is preferred to the scene's own.
    scene.SetFlowScene(&flow);
    EXPECT_EQ(child.GetBinding().GetContextID(13020, &child), Id(12001, 9));
}

TEST_F(cNDS_IDTest, ADataParentCycleEndsWithTheScenesContext)
{
    cIP2_2DScene scene;
    scene.SetContextID(Id(12001, 4));
    FakeItem a(Id(7001, 1)), b(Id(7001, 2)), self(Id(7001, 3));
    for (FakeItem* item : {&a, &b, &self})
        scene.AddItem(item);
    // The chain a, b, a has no end and no item in it has a value of the type asked for, so the
    // walk has to notice the loop itself. An item that is its own parent is the shortest such
    // loop.
    a.GetBinding().m_DataParentID = b.GetFullID();
    b.GetBinding().m_DataParentID = a.GetFullID();
    self.GetBinding().m_DataParentID = self.GetFullID();
    EXPECT_EQ(a.GetBinding().GetContextID(13007, &a), Id(12001, 4));
    EXPECT_EQ(self.GetBinding().GetContextID(13007, &self), Id(12001, 4));
}

TEST_F(cNDS_IDTest, TheDataParentIsCachedWhileItCarriesTheId)
{
    cIP2_2DScene scene;
    FakeItem item(Id(7001, 1)), parent(Id(7001, 2));
    scene.AddItem(&item);
    scene.AddItem(&parent);
    cNDS_ID& binding = item.GetBinding();
    binding.m_DataParentID = parent.GetFullID();
    EXPECT_EQ(binding.GetDataParent(&scene), &parent);
    // With no scene there is nothing to search, so this answer can only be the stored pointer.
    EXPECT_EQ(binding.GetDataParent(nullptr), &parent) << "cached";
    // The stored pointer counts only while the item's own id equals m_DataParentID. After the
    // change it no longer does, and no item in the scene has the old id. Since the check reads the
    // item, the parent must still exist when the link is followed.
    parent.SetID(Id(7001, 5));
    EXPECT_EQ(binding.GetDataParent(&scene), nullptr) << "renumbered: looked up again";
    binding.m_DataParentID = 0;
    EXPECT_EQ(binding.GetDataParent(&scene), nullptr);
    // Clearing the id drops the stored pointer too, so a removed link keeps no old parent.
    EXPECT_EQ(binding.m_pDataParent, nullptr);
}

TEST_F(cNDS_IDTest, RemappingRenumbersTheLinksTheTableHoldsAndLeavesTheRest)
{
    cIP2_2DScene scene;
    XUID& table = scene.GetIDTable();
    table.Initialise(16, false);
    for (int i = 0; i < 4; ++i)
        table.AllocateID();
    // Entry i holds the new index for id i. Only the index changes and the type stays: Id(7001, 2)
    // becomes Id(7001, 12).
    uint32_t* remap = table.GetRemapTable();
    remap[2] = 12;
    remap[3] = 13;

    cNDS_ID binding;
    binding.m_DataParentID = Id(7001, 2);
    binding.m_FocusTargetID = Id(7001, 3);
    // The table was made for 16 ids, so the index has to be checked before the remap table is
    // read; 60000 would lie far outside it.
    binding.m_SendToID = Id(7001, 60000); // from the file, far past the table
    binding.m_SendToOnAcceptID = Id(0, 2);  // no type: not a link
    binding.m_ID = Id(7001, 2);             // not a link either
    binding.RemapIDs(&scene);
    EXPECT_EQ(binding.m_DataParentID, Id(7001, 12));
    EXPECT_EQ(binding.m_FocusTargetID, Id(7001, 13));
    EXPECT_EQ(binding.m_SendToID, Id(7001, 60000));
    EXPECT_EQ(binding.m_SendToOnAcceptID, Id(0, 2));
    EXPECT_EQ(binding.m_ID, Id(7001, 2));

    binding.ReplaceID(Id(7001, 12), Id(7001, 20));
    EXPECT_EQ(binding.m_DataParentID, Id(7001, 20));
    // The old id equals m_SendToOnAcceptID exactly, so only its missing type stops the
    // replacement.
    binding.ReplaceID(Id(0, 2), Id(7001, 21));
    EXPECT_EQ(binding.m_SendToOnAcceptID, Id(0, 2)) << "an incomplete old id replaces nothing";
}

TEST_F(cNDS_IDTest, TheFocusTargetIsFocusedDirectlyThroughItsMenuOrAfterARefresh)
{
    // The scene is the one on screen: only its items take the focus.
    cIP2_RFlowSystem flow;
    cIP2_RFlowBase shown;
    flow.SetCurrentScene(&shown);
    cIP2_2DScene scene;
    scene.SetFlowScene(&shown);
    FakeItem owner(Id(7001, 1)), menu(Id(7002, 2), cNDS_ID::kType_Menu), inMenu(Id(7001, 3)), loose(Id(7001, 4));
    inMenu.SetParent(&menu);
    for (FakeItem* item : {&owner, &menu, &inMenu, &loose})
        scene.AddItem(item);
    cNDS_ID& binding = owner.GetBinding();

    binding.m_FocusTargetID = menu.GetFullID();
    EXPECT_TRUE(binding.FocusTarget(&owner));
    EXPECT_EQ(cIP2_FocusSystem::GetGlobalFocus(), &menu);

    binding.m_FocusTargetID = inMenu.GetFullID();
    // A target inside a menu does not take the focus itself: the menu gets it and the target
    // becomes the menu's selection.
    EXPECT_TRUE(binding.FocusTarget(&owner));
    EXPECT_EQ(cIP2_FocusSystem::GetGlobalFocus(), &menu);
    EXPECT_EQ(menu.m_selected, &inMenu);

    // A rebuild of the scene's candidates leaves the next update one to do.
    scene.GetFocusSystem().SetRefreshPending(false);
    binding.m_FocusTargetID = loose.GetFullID();
    EXPECT_TRUE(binding.FocusTarget(&owner));
    EXPECT_EQ(cIP2_FocusSystem::GetGlobalFocus(), &loose);
    EXPECT_TRUE(scene.GetFocusSystem().IsRefreshPending()) << "the candidates were rebuilt";

    // Parents that loop: no menu, so a refresh and the target itself.
    FakeItem up(Id(7001, 5)), looped(Id(7001, 6));
    looped.SetParent(&up);
    // The search for a menu climbs the parents, and here it would go round for ever without a
    // check for loops.
    up.SetParent(&looped);
    scene.AddItem(&looped);
    binding.m_FocusTargetID = looped.GetFullID();
    EXPECT_TRUE(binding.FocusTarget(&owner));
    EXPECT_EQ(cIP2_FocusSystem::GetGlobalFocus(), &looped);

    binding.m_FocusTargetID = Id(7001, 99);
    EXPECT_FALSE(binding.FocusTarget(&owner));
    // The focus still points at an item on this test's stack, so it is taken away before the items
    // are destroyed.
    cIP2_FocusSystem::HandGlobalFocus(nullptr);
}
