// The item-state steps on a running timeline: showing an item and what that does to the
// timeline, the clickable bit alone, the off-screen place, input switched off only while the
// UI runs, the data dirtied by full id, a selector's row moves, and eased corner colours.
#include <gtest/gtest.h>

#include "ui/Animation/AniStepKit.h"
#include "ui/UiLogCapture.h"
#include "ui/Animation/cIP2_2DAni_ItemState.h"
#include "ui/Items/cIP2_InputSystem.h"

using AniStep::Record;
using AniStep::RunTo;
using AniStep::Stage;
using AniStep::TimelineOf;

namespace
{
// A selector-like item: busy, with rows.
class Rows : public cIP2_2DP
{
public:
    // The one thing this class adds to cIP2_2DP. The index test gives the same step an item of
    // this class and a plain one, and the plain one keeps its row.
    bool IsBusy() const override { return true; }
};

cIP2_2DP* MakeRows()
{
    return new Rows();
}

// Serves both to register MakeRows and to add the item, so the two uses have to agree.
constexpr uint16_t kRowsType = 7020;
} // namespace

// Each case gets a stage of its own, since the step moves its timeline and changes the item. The
// item is hidden first, so that being shown afterwards can come from the step alone.
TEST(cIP2_2DAni_ItemStateTest, ActivateShowsItsTargetClosesItsWindowAndStopsWhenItNamesItsOwner)
{
    struct Case
    {
        const char* what;
        uint32_t receiver;
        int result;
    };
    // Both receivers reach the same item: 0 falls back to the item the step sits on, and 2 is the
    // index that item was added under. Naming it outright changes the result from Continue to
    // Stop, though the item is shown and the time moved in either case.
    for (const Case c : {Case{"receiver 0", 0u, cIP2_2DAni::kAniResult_Continue},
                         Case{"its own index", 2u, cIP2_2DAni::kAniResult_Stop}})
    {
        SCOPED_TRACE(c.what);
        Stage s;
        cIP2_2DP* item = s.Add(2);
        item->SetActive(false);
        cIP2_2DAni_Activate* step = s.Place<cIP2_2DAni_Activate>(item, 9, 3.0f, 10.0f);
        step->m_keys.receiver = c.receiver;
        step->m_keys.state = 1;
        EXPECT_EQ(step->Apply(3.0f, 1.0f), c.result);
        EXPECT_TRUE(item->IsShown());
        // Start 3 plus length 10 is 13: the step carries its timeline to the end of its own
        // window, and the last time goes with it.
        EXPECT_EQ(TimelineOf(step)->m_time_offset, 13.0f) << "the time rule";
        EXPECT_EQ(TimelineOf(step)->m_last_time, 13.0f);
    }

    // A hidden subtree, placed within its parent; a receiver that names nothing still closes.
    Stage s;
    cIP2_2DP* parent = s.Add(2);
    parent->SetRectXYWH(0.0f, 0.0f, 100.0f, 40.0f);
    cIP2_2DP* child = s.Add(3, cIP2_2DPoly::kType, parent->GetFullID());
    cIP2_2DP* grandchild = s.Add(4, cIP2_2DPoly::kType, child->GetFullID());
    cIP2_2DAni_ActivatePos* place = s.Place<cIP2_2DAni_ActivatePos>(parent, 9, 0.0f, 5.0f);
    place->m_keys.receiver = 3;
    // The expected 10 and 10 below are 60 less half the parent's width of 100, and 30 less half
    // its height of 40.
    place->m_keys.position[0] = 60.0f;
    place->m_keys.position[1] = 30.0f;
    EXPECT_EQ(place->Apply(0.0f, 1.0f), cIP2_2DAni::kAniResult_Continue);
    // The state key is not set on this step, and its default hides the child; the grandchild
    // beneath it reads as hidden too.
    EXPECT_FALSE(child->IsShown());
    EXPECT_FALSE(grandchild->IsShown());
    EXPECT_FLOAT_EQ(child->GetX(), 10.0f);
    EXPECT_FLOAT_EQ(child->GetY(), 10.0f);
    place->m_keys.receiver = 99;
    // Put back to 0 because the first Apply already left the time at 5. Without this the last
    // check would pass even if a receiver that names nothing moved no time.
    TimelineOf(place)->m_time_offset = 0.0f;
    EXPECT_EQ(place->Apply(0.0f, 1.0f), cIP2_2DAni::kAniResult_Continue);
    EXPECT_EQ(TimelineOf(place)->m_time_offset, 5.0f);

    UiLogCapture log;
    place->ReportReference(99);
    ASSERT_EQ(log.Lines().size(), 1u);
    // The timeline stands at 5 by now, so the 0 in the brackets matches the step's start and not
    // the present time.
    EXPECT_NE(log.Lines()[0].find("--> Ani: Activate Position --> Time [0] --> "), std::string::npos)
        << log.Lines()[0];
}

TEST(cIP2_2DAni_ItemStateTest, ClickCenterAndGlobalClickableChangeOnlyTheirOwnState)
{
    Stage s;
    cIP2_2DP* item = s.Add(2);
    // Two bits are set so that the loss of one can be told from the loss of both. The check
    // compares the whole flag word with the copy taken here.
    item->SetFlagBits(cIP2_2DP::kFlag_Clickable | cIP2_2DP::kFlag_Focusable, true);
    const uint32_t before = item->GetFlags();
    cIP2_2DAni_Click* click = s.Place<cIP2_2DAni_Click>(item, 9, 0.0f, 5.0f);
    click->Apply(0.0f, 1.0f);
    EXPECT_EQ(item->GetFlags(), before & ~cIP2_2DP::kFlag_Clickable);
    EXPECT_EQ(TimelineOf(click)->m_time_offset, 0.0f) << "no time rule";

    cIP2_2DAni_Center* centre = s.Place<cIP2_2DAni_Center>(item, 10, 0.0f, 5.0f);
    centre->Apply(0.0f, 1.0f);
    // With onScreen at its default the step parks the item at 5000 on both axes; with the key set,
    // the next Apply brings x back to 0.
    EXPECT_EQ(item->GetX(), 5000.0f);
    EXPECT_EQ(item->GetY(), 5000.0f);
    centre->m_keys.onScreen = true;
    centre->Apply(0.0f, 1.0f);
    EXPECT_EQ(item->GetX(), 0.0f);

    // The input switch is static and outlives the stage. A destructor turns it on again however
    // the test is left, so later tests do not start with input off.
    struct InputRestore
    {
        ~InputRestore() { cIP2_InputSystem::SetInputEnabled(true); }
    } restore;
    cIP2_2DAni_GlobalClickable* global = s.Place<cIP2_2DAni_GlobalClickable>(item, 11, 2.0f, 5.0f);
    // Play mode 1 counts as editing and 2 as running. While editing the step skips its time rule
    // as well; once running, the time becomes 2 + 5 = 7.
    s.ui.GetClock().SetPlayMode(1);
    global->Apply(2.0f, 1.0f);
    EXPECT_TRUE(cIP2_InputSystem::IsInputEnabled()) << "editing: nothing";
    EXPECT_EQ(TimelineOf(global)->m_time_offset, 0.0f);
    s.ui.GetClock().SetPlayMode(2);
    global->Apply(2.0f, 1.0f);
    EXPECT_FALSE(cIP2_InputSystem::IsInputEnabled());
    EXPECT_EQ(TimelineOf(global)->m_time_offset, 7.0f);
}

TEST(cIP2_2DAni_ItemStateTest, DirtyDataMarksOnlyTheItemOfThatWholeId)
{
    Stage s;
    cIP2_2DP* owner = s.Add(2);
    cIP2_2DP* bound = s.Add(3);
    cIP2_2DAni_DirtyData* step = s.Place<cIP2_2DAni_DirtyData>(owner, 9, 0.0f, 4.0f);
    // The 3 is the index that bound was added under, but without the type half of a full id. The
    // step must not fall back to a match by index.
    step->SerialiseIn(Record(R"({"m_length": 4, "m_IDToDirty": 3, "m_bSetGet": true})"));
    // Clears the bits left from setting the item up, so that the zero below speaks for the step
    // alone.
    bound->ClearDirty(0xFFFFFFFFu);
    step->Apply(0.0f, 1.0f);
    EXPECT_EQ(bound->GetDirty(), 0u) << "an id without its type half names nothing";
    EXPECT_EQ(TimelineOf(step)->m_time_offset, 4.0f) << "the time rule all the same";

    step->m_keys.id = bound->GetFullID();
    step->Apply(0.0f, 1.0f);
    EXPECT_NE(bound->GetDirty() & cIP2_2DP::kDirty_Data, 0u);
    EXPECT_TRUE(bound->IsDataRefreshRequested());
}

// A wrap further back than the rows would land before the first: the row is a row all the same.
TEST(cIP2_2DAni_ItemStateTest, IndexWrappingBackFurtherThanTheRowsLandsOnTheFirst)
{
    const struct
    {
        int32_t row, rows, step;
        int32_t expected;
    } cases[] = {
        {1, 5, -7, 0}, {0, 5, -5, 0}, {0, 0, -1, 0}, {2, 5, INT32_MIN, 0}, {0, 5, -4, 1},
    };
    // All cases run with the wrap on. A step back past the first row counts from the row count: 5
    // - 4 gives 1, while 5 - 7 gives -2 and is held at 0. No rows at all gives 0, and so does the
    // lowest int32 value.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.row << " of " << c.rows << " by " << c.step);
        EXPECT_EQ(cIP2_2DAni_Index::NextRow(c.row, c.rows, c.step, true), c.expected);
    }
}

TEST(cIP2_2DAni_ItemStateTest, IndexMovesASelectorsRowByItsStepWithOrWithoutTheWrap)
{
    struct Case
    {
        int32_t row, step;
        bool wrap;
        int32_t expected;
    };
    // With five rows and no wrap, 3 + 2 runs off the end and the row stays 3, while 1 - 2 stops at
    // 0. With the wrap, 3 + 2 lands on 0, and 1 - 2 lands on 3, which is 5 - 2 and does not depend
    // on the old row. A step of 999 gives 0 even without the wrap.
    const Case cases[] = {
        {3, 1, false, 4}, {3, 2, false, 3}, {3, 2, true, 0},     {1, -2, false, 0},
        {1, -2, true, 3}, {3, 999, false, 0}, {4, -1, true, 3}, {0, -1, true, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.row << " + " << c.step << (c.wrap ? " wrap" : ""));
        EXPECT_EQ(cIP2_2DAni_Index::NextRow(c.row, 5, c.step, c.wrap), c.expected);
    }

    Stage s;
    // Registered before the item is added, so that the stage can make a Rows for this type.
    s.ui.RegisterItemCreator(kRowsType, &MakeRows);
    cIP2_2DP* owner = s.Add(2);
    cIP2_2DP* rows = s.Add(3, kRowsType);
    rows->SetNDSDataMaxElements(5);
    rows->SetNDSDataIndex(3);
    cIP2_2DAni_Index* step = s.Place<cIP2_2DAni_Index>(owner, 9, 0.0f, 2.0f);
    step->m_keys.receiverId = rows->GetFullID();
    step->m_keys.index = 1;
    // Mode 0 holds the row just as editing does. In mode 2 the same call moves it from 3 to 4,
    // still inside the five rows, and marks the data as sent.
    s.ui.GetClock().SetPlayMode(0);
    step->Apply(0.0f, 1.0f);
    EXPECT_EQ(rows->GetNDSDataIndex(), 3) << "editing: nothing";
    s.ui.GetClock().SetPlayMode(2);
    step->Apply(0.0f, 1.0f);
    EXPECT_EQ(rows->GetNDSDataIndex(), 4);
    EXPECT_TRUE(rows->IsDataSent());
    EXPECT_EQ(TimelineOf(step)->m_time_offset, 2.0f);

    // On a plain item only the time moves.
    step->m_keys.receiverId = 0;
    // Receiver 0 means the step's own item, here the plain owner. Its row is set to 1 and the time
    // to 0, so a moved row or an unmoved time would both show.
    owner->SetNDSDataIndex(1);
    TimelineOf(step)->m_time_offset = 0.0f;
    step->Apply(0.0f, 1.0f);
    EXPECT_EQ(owner->GetNDSDataIndex(), 1);
    EXPECT_EQ(TimelineOf(step)->m_time_offset, 2.0f);

    // The receiver is compared whole.
    step->m_keys.receiverId = rows->GetFullID();
    // 3 is just the index part of the receiver's full id, so this call changes nothing. The next
    // one passes the whole id, and the 9 goes in as given.
    step->ReplaceID(3, 9);
    EXPECT_EQ(step->m_keys.receiverId, rows->GetFullID());
    step->ReplaceID(rows->GetFullID(), 9);
    EXPECT_EQ(step->m_keys.receiverId, 9u);
}

TEST(cIP2_2DAni_ItemStateTest, ColourEasesEachCornerAndARecordWithoutTheTargetAlphaFadesOut)
{
    Stage s;
    cIP2_2DP* item = s.Add(2);
    cIP2_2DAni_Colour* colour = s.Place<cIP2_2DAni_Colour>(item, 9, 10.0f, 20.0f);
    // The record has no m_destw, so each corner's target alpha reads as 0 while the start alpha is
    // 1. Corner 3 gets a target x of 0.5, which shows that corners ease apart from one another.
    colour->SerialiseIn(Record(R"({"m_time_start": 10, "m_length": 20, "m_max_vel_out_time": 1,
        "m_startx": {"0": 0, "1": 0, "2": 0, "3": 0}, "m_starty": {"0": 0, "1": 0, "2": 0, "3": 0},
        "m_startz": {"0": 0, "1": 0, "2": 0, "3": 0}, "m_startw": {"0": 1, "1": 1, "2": 1, "3": 1},
        "m_destx": {"0": 1, "1": 1, "2": 1, "3": 0.5}, "m_desty": {"0": 1, "1": 1, "2": 1, "3": 1},
        "m_destz": {"0": 1, "1": 1, "2": 1, "3": 1}})"));
    for (int corner = 0; corner < 4; ++corner)
        EXPECT_EQ(colour->GetTargetCorner(corner)[3], 0.0f) << corner;
    item->ClearDirty(0xFFFFFFFFu);
    // The last frame applied is the one at time 20, half way through the window from 10 to 30.
    // There x is 0.5 on corner 0 and 0.25 on corner 3, and alpha has gone from 1 to 0.5. The first
    // index of c is the corner, the second the channel.
    RunTo(TimelineOf(colour), 21.0f);
    EXPECT_FLOAT_EQ(item->GetColours().c[0][0], 0.5f);
    EXPECT_FLOAT_EQ(item->GetColours().c[3][0], 0.25f);
    EXPECT_FLOAT_EQ(item->GetColours().c[1][3], 0.5f);
    EXPECT_NE(item->GetDirty() & cIP2_2DP::kDirty_Colour, 0u);
    RunTo(TimelineOf(colour), 40.0f);
    EXPECT_FLOAT_EQ(item->GetColours().c[3][0], 0.5f) << "the first frame past the end writes the target";
    EXPECT_FLOAT_EQ(item->GetColours().c[2][3], 0.0f);

    cIP2_2DAni_ColourSingle* single = s.Place<cIP2_2DAni_ColourSingle>(item, 10, 0.0f, 10.0f);
    single->SetStart4RGBA(0.0f, 0.0f, 0.0f, 0.0f);
    // The single colour has one start for all four corners, so asking for corner 2 gives back the
    // same pointer.
    EXPECT_EQ(single->GetStartCorner(2), single->GetStart4());
    // Time 5 of 10 is half way. No target was set, so the 0.5 reached from 0 comes from a default
    // target of 1.
    single->Apply(5.0f, 1.0f);
    for (int corner = 0; corner < 4; ++corner)
        EXPECT_FLOAT_EQ(item->GetColours().c[corner][1], 0.5f) << corner;
}
