// The list frame: its defaults against a frame read from a file, its keys, the scroll bar it
// finds, the lock rule, centring a list on an entry and the IDs it replaces and checks.
#include <gtest/gtest.h>

#include <string>

#include <json/value.h>
#include <rapidjson/document.h>

#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_Store.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/UiLogCapture.h"
#include "ui/Widgets/cIP2_PCListFrame.h"
#include "ui/Widgets/WidgetCallbackKit.h"

namespace
{
// A frame type that differs from the scroll bar's, so that a lookup can find an item and still
// have to turn it down.
constexpr uint16_t kFrameType = 7030;

cIP2_2DP* MakeFrame()
{
    return new cIP2_PCListFrame();
}

// The constructor registers the creators first, because the scene can make items of these types
// only once they are known.
struct FrameWorld
{
    FrameWorld()
    {
        ui.RegisterItemCreator(kFrameType, &MakeFrame);
        // The scroll bar of these tests is a list frame too. Only its type number sets it apart,
        // and that is what the lookup goes by.
        ui.RegisterItemCreator(cIP2_PCListFrame::kType_ScrollBar, &MakeFrame);
        scene.Initialise(0);
    }
    cIP2_PCListFrame* Add(uint16_t type, uint32_t index)
    {
        // The cast is unchecked and holds for the two registered types, which both make a list
        // frame. Register a further type before using it here.
        return static_cast<cIP2_PCListFrame*>(scene.CreateItem(type, index, 0));
    }
    cIP2_2DSystem ui;
    cIP2_2DScene scene;
};

// A frame over a list of IDs.
class ListedFrame : public cIP2_PCListFrame
{
public:
    // Row i holds the ID of type 12001 and index i + 1, so row 0 is index 1 and a list of 50 ends
    // at index 50.
    explicit ListedFrame(int32_t count)
    {
        m_store.Create(cNDS_Store::kType_ID);
        auto* ids = static_cast<cNDS_ID_Store*>(m_store.GetTyped());
        uint32_t* values = ids->Allocate(count);
        for (int32_t i = 0; i < count; ++i)
            values[i] = 12001u << 16 | uint32_t(i + 1);
        // Allocate only makes room; the count is set once the values are in place.
        ids->SetCount(count);
    }
    // The frame reaches its list through this virtual call, so overriding it is enough to put the
    // test's own list under the code being tested.
    cNDS_Store* GetDataList() override { return &m_store; }
    cNDS_Base_Store& List() { return *m_store.GetTyped(); }

private:
    cNDS_Store m_store;
};

void Read(cIP2_PCListFrame& frame, const char* json)
{
    rapidjson::Document document;
    document.Parse(json);
    // A failed assertion returns from this helper only, and the test goes on with the frame as it
    // was.
    ASSERT_FALSE(document.HasParseError());
    ASSERT_TRUE(frame.SerialiseIn(document));
}

// The callback is a plain function without state of its own, so its answer, its number of calls
// and the context it was given pass through these globals. A test sets the answer and clears the
// count before each case.
uint32_t g_lockAnswer = 0;
uint32_t g_lockCalls = 0;
uint32_t g_lockContext = 0;
uint32_t LockAnswer(uint32_t context, cIP2_2DP*)
{
    ++g_lockCalls;
    g_lockContext = context;
    return g_lockAnswer;
}
} // namespace

// A constructed or reset frame has state 1, but reading a record without the key gives 0, not the
// value the frame had.
TEST(cIP2_PCListFrameTest, AConstructedFrameIsUnlockedByOneAFileWithoutTheKeyByZero)
{
    cIP2_PCListFrame frame;
    EXPECT_EQ(frame.GetLockedState(), 1);
    // The number is 5 * 65536 + 5, type 5 and index 5 in one ID.
    Read(frame, R"({"PCListFrame": {"m_LockedCallbackID": 327685}})");
    EXPECT_EQ(frame.GetLockedState(), 0);
    EXPECT_EQ(frame.GetLockedCallbackID(), 327685u);
    // The string replaces the ID read before with 0; the old number is not kept.
    Read(frame, R"({"PCListFrame": {"m_LockedCallbackID": "5", "m_bLockedState": true}})");
    EXPECT_EQ(frame.GetLockedState(), 1);
    EXPECT_EQ(frame.GetLockedCallbackID(), 0u) << "a text is no number";

    frame.SetLockedCallbackID(0x00050002u);
    Json::Value record;
    ASSERT_TRUE(frame.SerialiseOut(record));
    EXPECT_EQ(record["PCListFrame"]["m_LockedCallbackID"].asUInt(), 0x00050002u);
    EXPECT_TRUE(record["PCListFrame"]["m_bLockedState"].asBool());
    // State 0 first, so that the 1 after Reset is the work of Reset.
    frame.SetLockedState(0);
    frame.Reset();
    EXPECT_EQ(frame.GetLockedState(), 1);
    EXPECT_EQ(frame.GetLockedCallbackID(), 0u);
}

TEST(cIP2_PCListFrameTest, TheScrollBarIsFoundOnlyUnderTheScrollBarType)
{
    FrameWorld world;
    cIP2_PCListFrame* frame = world.Add(kFrameType, 2);
    cIP2_PCListFrame* other = world.Add(kFrameType, 3);
    cIP2_PCListFrame* bar = world.Add(cIP2_PCListFrame::kType_ScrollBar, 4);
    // This ID belongs to an item that exists, so the null comes from its type and not from a
    // failed search.
    frame->SetScrollBarID(other->GetFullID());
    EXPECT_EQ(frame->GetScrollBar(), nullptr) << "an item of another type";
    frame->SetScrollBarID(bar->GetFullID());
    EXPECT_EQ(frame->GetScrollBar(), bar);

    frame->ReplaceID(bar->GetFullID(), other->GetFullID(), true);
    // The stored ID is compared, not the item: the new ID names a plain frame, for which
    // GetScrollBar would give null.
    EXPECT_EQ(frame->GetScrollBarID(), other->GetFullID());
}

// The expected rows work out as a window two rows smaller than the number set. 9 gives 7, so entry
// 20 has three rows above it and the window starts at 17. Entry 48 is held back at 50 - 7 = 43,
// and entry 1 at 0. With a single visible row, or an entry not in the list, both the window and
// the selection go to 0.
TEST(cIP2_PCListFrameTest, CentringPutsTheEntryInTheMiddleOfTheWindowWithinTheList)
{
    const struct
    {
        int32_t visible;
        int32_t position; // -1: an entry the list does not hold
        int32_t first;
        int32_t selected;
    } cases[] = {
        {9, 20, 17, 20}, {9, 48, 43, 48}, {9, 1, 0, 1}, {9, -1, 0, 0}, {1, 20, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "visible " << c.visible << " at " << c.position);
        ListedFrame frame(50);
        // The list starts scrolled to and selected at row 30, so the cases that expect 0 show a
        // real move to the top.
        frame.List().m_FirstVisibleRow = 30;
        frame.List().SetRemembered(0, 30);
        frame.SetVisibleRows(c.visible);
        // Indexes in the list start at 1, hence the + 1. Index 999 lies beyond the 50 entries and
        // stands for one that is not there.
        frame.CentreOnEntry(c.position < 0 ? (12001u << 16 | 999u)
                                           : (12001u << 16 | uint32_t(c.position + 1)));
        EXPECT_EQ(frame.List().m_FirstVisibleRow, c.first);
        EXPECT_EQ(frame.List().GetRemembered(0), c.selected);
    }
}

// A frame is locked when the callback's answer, taken as zero or not zero, differs from the state:
// state 1 with answer 0, or state 0 with answer 5. Without a callback, without a function behind
// it, or while the loading screen shows, the frame is unlocked and nothing is called.
TEST(cIP2_PCListFrameTest, TheLockRule)
{
    FrameWorld world;
    const uint32_t lockId = WidgetCallbackKit::Add(world.ui, WidgetCallbackKit::kActivator, 7, &LockAnswer);
    // This ID is registered but has no function, which is a different case from an ID of 0.
    const uint32_t noFunction = WidgetCallbackKit::Add(world.ui, WidgetCallbackKit::kActivator, 8, nullptr);
    cIP2_RFlowSystem flow;
    const struct
    {
        const char* name;
        uint32_t id;
        uint8_t state;
        uint32_t answer;
        bool loading;
        bool locked;
        bool called;
    } cases[] = {
        {"state 1, answer 0", lockId, 1, 0, false, true, true},
        {"state 1, answer 3", lockId, 1, 3, false, false, true},
        {"state 0, answer 5", lockId, 0, 5, false, true, true},
        {"state 0, answer 0", lockId, 0, 0, false, false, true},
        {"no lock callback", 0, 0, 5, false, false, false},
        {"no function", noFunction, 1, 0, false, false, false},
        {"loading screen", lockId, 1, 0, true, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        cIP2_PCListFrame frame;
        frame.SetLockedCallbackID(c.id);
        frame.SetLockedState(c.state);
        // The flow system lives through all the cases, so each one sets the loading screen on or
        // off for itself.
        flow.GetNavigation().SetLoadingScreenShown(c.loading);
        g_lockAnswer = c.answer;
        g_lockCalls = 0;
        EXPECT_EQ(frame.IsLocked(44), c.locked);
        EXPECT_EQ(g_lockCalls, c.called ? 1u : 0u);
        if (c.called)
        {
            // The context is not cleared between cases, so it means something only if this case
            // made the call.
            EXPECT_EQ(g_lockContext, 44u);
        }
    }
}

// AnalyseIDs returns true when it has something to report. An ID of 0 counts as not set and is
// passed over, which is why the fresh frame gives false.
TEST(cIP2_PCListFrameTest, AnalysingReportsAMissingScrollBarAndAnUnknownLockCallback)
{
    FrameWorld world;
    cIP2_PCListFrame* frame = world.Add(kFrameType, 2);
    frame->SetName("Frame");
    EXPECT_FALSE(frame->AnalyseIDs());

    UiLogCapture log;
    // The type is right, but no item with index 9 was made.
    frame->SetScrollBarID(cIP2_PCListFrame::kType_ScrollBar << 16 | 9u);
    EXPECT_TRUE(frame->AnalyseIDs());
    EXPECT_TRUE(log.Has("ScrollBarID"));

    // The scroll bar ID is taken away so that the reports below concern the lock callback alone.
    frame->SetScrollBarID(0);
    log.Clear();
    frame->SetLockedCallbackID(20000u << 16 | 3u);
    EXPECT_TRUE(frame->AnalyseIDs());
    // Item[2] is the index the frame was made with, and the callback's ID is split into its type
    // 20000 and its index 3.
    EXPECT_TRUE(log.Has("AnalyseID Item[2][Frame] --> BAD Locked Callback Activator ID[20000][3]"));

    log.Clear();
    // The type is the kit's own, but nothing is registered at 40. For such a type the report gives
    // a name in place of the number, so only the start and the end of the line are compared.
    frame->SetLockedCallbackID(WidgetCallbackKit::IdOf(WidgetCallbackKit::kActivator, 40));
    EXPECT_TRUE(frame->AnalyseIDs());
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("--> BAD Locked Callback Activator ID[IP2CB_"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("][40]"), std::string::npos) << lines[0];

    log.Clear();
    frame->SetLockedCallbackID(
        WidgetCallbackKit::Add(world.ui, WidgetCallbackKit::kActivator, 41, &LockAnswer));
    EXPECT_FALSE(frame->AnalyseIDs());
    EXPECT_TRUE(log.Lines().empty());
}
