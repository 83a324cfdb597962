// The scroll bar over a list and the scroll-zone bar over a zone: slider length and position,
// the slider's mapping to the list, paging, the window top kept by identity, and the sizes that
// would divide by zero.
#include <gtest/gtest.h>

#include <cmath>

#include "XMath/XMatrix4.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_Store.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Widgets/cIP2_2DScrollBar.h"
#include "ui/Widgets/cIP2_2DScrollZoneBar.h"
#include "ui/Widgets/cIP2_PCListFrame.h"

namespace
{
// The creator is registered under this number, and FakeList starts out reporting it as its type. A
// test may change the reported type later, because the creator lookup is already over by then.
constexpr uint16_t kFakeList = 7016;

// What the bar reads of a list: rows of a height, a window of RowCount - 2 rows, a top index
// that follows the pixel scroll, and an identifier store.
class FakeList : public cIP2_PCListFrame
{
public:
    FakeList() { m_store.Create(cNDS_Store::kType_ID); }
    uint16_t GetType() const override { return m_type; }
    cNDS_Store* GetDataList() override { return &m_store; }
    bool NeedsDataRefresh() const override { return false; }
    // The row step of 0 is caught before the division below, so such a list keeps its old index
    // and its old position. Otherwise the index is the row the pixel position falls in, truncated:
    // position 200 with rows of 30 gives 200 / 30 = 6, although row 6 begins at 180.
    void SetScrollPosition(float position) override
    {
        if (GetRowStep() == 0)
            return;
        cIP2_2DP::SetNDSDataIndex(static_cast<int32_t>(position) / GetRowStep());
        cIP2_PCListFrame::SetScrollPosition(position);
    }
    // Each entry gets its own identifier, with 12001 in the upper half and first + i in the lower,
    // so a row can be followed when its index changes. With the default first, entry 5 carries 6.
    // The store's count and the list's element count are set together, since the bar's sizes and
    // the identifiers must describe the same rows.
    void Fill(int32_t count, uint32_t first = 1)
    {
        auto* ids = static_cast<cNDS_ID_Store*>(m_store.GetTyped());
        uint32_t* values = ids->Allocate(count);
        for (int32_t i = 0; i < count; ++i)
            values[i] = 12001u << 16 | (first + uint32_t(i));
        ids->SetCount(count);
        SetNDSDataMaxElements(count);
    }
    uint32_t Entry(int32_t i) { return m_store.GetTyped()->GetID(i); }
    // Public so that a test can make the same object report another list type; it must be set
    // before Shape couples the bar.
    uint16_t m_type = kFakeList;

private:
    cNDS_Store m_store;
};

cIP2_2DP* MakeFakeList()
{
    return new FakeList();
}

struct BarWorld
{
    BarWorld()
    {
        // The creator has to be known before CreateItem asks for the type. The unchecked casts
        // below hold because the creator registered here returns a FakeList, and the bar is
        // requested by its own kType.
        ui.RegisterItemCreator(kFakeList, &MakeFakeList);
        scene.Initialise(0);
        list = static_cast<FakeList*>(scene.CreateItem(kFakeList, 2, 0));
        bar = static_cast<cIP2_2DScrollBar*>(scene.CreateItem(cIP2_2DScrollBar::kType, 3, 0));
    }
    // A list of n entries, rows h high, RowCount rows, under a bar H high.
    void Shape(int32_t n, int32_t h, int32_t rows, float H)
    {
        list->Fill(n);
        list->SetRowStep(h);
        list->SetVisibleRows(rows);
        bar->SetRectXYWH(0, 0, 10, H);
        // The coupling comes last, when the entry count, row step, row count and bar height are
        // already in place. The bar is given the list's full identifier, not a pointer.
        bar->SetControlledItem(list->GetFullID());
    }
    // Declared before the scene, so it is constructed first and destroyed after the scene and its
    // items. The two raw pointers below refer to items the scene made.
    cIP2_2DSystem ui;
    cIP2_2DScene scene;
    FakeList* list = nullptr;
    cIP2_2DScrollBar* bar = nullptr;
};

TEST(ScrollBar, MadeByTypeAndCoupledToItsList)
{
    BarWorld w;
    EXPECT_EQ(w.bar->GetType(), 7017);
    // The length a bar has before it has measured a list.
    EXPECT_FLOAT_EQ(w.bar->GetSliderLength(), 32.0f);
    w.Shape(20, 30, 7, 300.0f);
    EXPECT_EQ(w.list->GetScrollBarID(), w.bar->GetFullID());
    // Identifier 0 uncouples, and the bar has to clear its own identifier from the list it leaves.
    w.bar->SetControlledItem(0);
    EXPECT_EQ(w.list->GetScrollBarID(), 0u);
}

TEST(ScrollBar, SliderLengthAndPosition)
{
    // For the first row the content is 20 * 30 = 600 and the window 5 * 30 = 150, so the length is
    // 300 * 150 / 600 = 75 and the travel 300 - 75 = 225. The top at row 9 is 270 pixels down, and
    // 270 / 450 * 225 = 135. In the last row the same sum gives 300 * 150 / 30000 = 1.5, which is
    // raised to the minimum.
    struct Case
    {
        int32_t n, h, rows;
        float H;
        int32_t top;
        float length, pos;
    } cases[] = {
        {20, 30, 7, 300.0f, 9, 75.0f, 135.0f}, // 5 rows shown, overflow 450
        {3, 30, 7, 300.0f, 2, 300.0f, 0.0f},   // everything fits: the slider fills the track
        {1000, 30, 7, 300.0f, 0, 10.0f, 0.0f}, // never shorter than 10
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.n);
        BarWorld w;
        w.Shape(c.n, c.h, c.rows, c.H);
        // The qualified calls skip the overrides, so index and pixel position are written straight
        // into the list and the bar learns of them from the sync that follows.
        w.list->cIP2_2DP::SetNDSDataIndex(c.top);
        w.list->cIP2_PCListFrame::SetScrollPosition(static_cast<float>(c.top * c.h));
        w.bar->SyncSliderFromList();
        EXPECT_EQ(w.bar->GetSliderLength(), c.length);
        EXPECT_EQ(w.bar->GetSliderPos(), c.pos);
        // When everything fits, the sync also pulls the list back: the index 2 and position 60 set
        // above must not survive as a window top of 2 or a scrolled list.
        EXPECT_EQ(w.bar->GetWindowTopIndex(), c.length == c.H ? 0 : c.top);
        if (c.length == c.H)
        {
            EXPECT_EQ(w.list->GetScrollPosition(), 0.0f);
        }
    }
}

TEST(ScrollBar, SliderMovesTheListAndDropDownsInWholeRows)
{
    // The two list types differ in what the same slider position does: 7016 takes the 200 units as
    // they are, 7018 drops to the whole row below, 6 * 30 = 180. The top index is 6 for both.
    for (uint16_t type : {uint16_t(7016), uint16_t(7018)})
    {
        BarWorld w;
        w.list->m_type = type;
        w.Shape(20, 30, 7, 300.0f);
        w.bar->SetSliderPos(100.0f); // 450 / 225 * 100 = 200 units
        w.bar->ApplySliderToList();
        const float expected = type == 7018 ? 180.0f : 200.0f;
        EXPECT_EQ(w.list->GetScrollPosition(), expected) << type;
        EXPECT_EQ(w.list->GetNDSDataIndex(), 6);
        EXPECT_EQ(w.bar->GetWindowTopID(), w.list->Entry(6));
        // The slider is placed again from where the list ended up, rounded to a whole unit. For
        // 200 that is trunc(100.5) = 100, for 180 trunc(90.5) = 90, so with type 7018 the slider
        // moves back from the 100 it was set to.
        EXPECT_EQ(w.bar->GetSliderPos(), std::trunc(expected / 450.0f * 225.0f + 0.5f));
    }
}

TEST(ScrollBar, PagesByWholeWindows)
{
    BarWorld w;
    w.Shape(20, 30, 7, 300.0f);
    w.bar->OnInputPageDown(false);
    // A page is the window's 5 rows of 30. It moves on the call with false, the release.
    EXPECT_EQ(w.list->GetScrollPosition(), 150.0f);
    EXPECT_EQ(w.list->GetNDSDataIndex(), 5);
    EXPECT_EQ(w.bar->GetWindowTopIndex(), 5);
    w.bar->OnInputPageDown(true); // a press does not page
    EXPECT_EQ(w.list->GetNDSDataIndex(), 5);
    // Five more pages would reach 150 + 5 * 150 = 900, so this runs well past the end and has to
    // stop at 600 - 150 = 450.
    for (int i = 0; i < 5; ++i)
        w.bar->OnInputPageDown(false);
    EXPECT_EQ(w.list->GetScrollPosition(), 450.0f); // the overflow, no further
    EXPECT_EQ(w.bar->GetSliderPos(), 225.0f);
    w.bar->OnInputPageUp(false);
    EXPECT_EQ(w.list->GetScrollPosition(), 300.0f);
}

TEST(ScrollBar, KeepsTheTopEntryAfterInsertsAbove)
{
    BarWorld w;
    w.Shape(20, 30, 7, 300.0f);
    w.list->cIP2_2DP::SetNDSDataIndex(5);
    // This sync is what records the identifier of the top entry; RestoreWindowTop below has
    // nothing else to find the row by.
    w.bar->SyncSliderFromList();
    const uint32_t top = w.list->Entry(5);
    ASSERT_EQ(w.bar->GetWindowTopID(), top);
    // Three entries come in front: the old top entry is now at 8.
    auto* ids = static_cast<cNDS_ID_Store*>(w.list->GetDataList()->GetTyped());
    uint32_t* values = ids->Allocate(23);
    // The new entries take 100 to 102, which the old ones do not use. The old entries follow in
    // order: index 8 gets 8 - 2 = 6, the lower half that index 5 had before.
    for (int32_t i = 0; i < 23; ++i)
        values[i] = 12001u << 16 | uint32_t(i < 3 ? 100 + i : i - 2);
    ids->SetCount(23);
    w.list->SetNDSDataMaxElements(23);
    w.bar->RestoreWindowTop();
    EXPECT_EQ(w.bar->GetWindowTopIndex(), 8);
    EXPECT_EQ(w.list->GetNDSDataIndex(), 8);
    EXPECT_EQ(w.list->Entry(8), top);
    EXPECT_EQ(w.bar->GetWindowTopID(), top);
}

bool Finite(float v)
{
    return std::isfinite(v);
}

// Each case makes one quantity of the slider arithmetic zero or negative. Two built rows leave a
// window of 2 - 2 = 0 and none leave -2. A bar 10 high has its slider raised from 2.5 to the
// minimum of 10, which leaves a travel of 0.
TEST(ScrollBar, SizesThatWouldDivideByZeroDoNotScroll)
{
    struct Case
    {
        const char* what;
        int32_t n, h, rows;
        float H;
    } cases[] = {
        {"no entries", 0, 30, 7, 300.0f},
        {"rows of no height", 20, 0, 7, 300.0f},
        {"no rows built", 20, 30, 0, 300.0f},
        {"no window", 20, 30, 2, 300.0f},
        {"a bar of no height", 20, 30, 7, 0.0f},
        {"a slider as long as the bar", 20, 30, 7, 10.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BarWorld w;
        w.Shape(c.n, c.h, c.rows, c.H);
        // The calls run on one bar without a reset between them, so a value that is no number
        // could carry through to the checks at the end.
        w.bar->SyncSliderFromList();
        w.bar->OnInputPageDown(false);
        w.bar->OnInputPageUp(false);
        w.bar->OnScroll(-3.0f);
        w.bar->OnInputDown(true, 0.0f);
        w.bar->OnInputBottom(false);
        w.bar->UpdateWindowTop();
        w.bar->ApplySliderToList();
        EXPECT_TRUE(Finite(w.bar->GetSliderPos()));
        EXPECT_TRUE(Finite(w.bar->GetSliderLength()));
        EXPECT_TRUE(Finite(w.list->GetScrollPosition()));
        EXPECT_GE(w.list->GetNDSDataIndex(), 0);
        // Without content, by no entries or by no row height, the slider must cover the whole bar
        // and rest at 0.
        if (c.n * c.h <= 0)
        {
            EXPECT_EQ(w.bar->GetSliderLength(), c.H);
            EXPECT_EQ(w.bar->GetSliderPos(), 0.0f);
        }
    }
}

TEST(ScrollBar, AMoveThatIsNoNumberLeavesTheSliderANumber)
{
    for (float amount : {std::nanf(""), INFINITY, -INFINITY})
    {
        SCOPED_TRACE(amount);
        BarWorld w;
        w.Shape(20, 30, 7, 300.0f);
        w.bar->SetSliderPos(50.0f);
        w.bar->OnScroll(amount);
        EXPECT_TRUE(Finite(w.bar->GetSliderPos()));
        EXPECT_TRUE(Finite(w.list->GetScrollPosition()));
        // Here the bad value goes in as the position itself, not as a move. After the next input
        // both slider and list must be at 0, for infinity too, which is not treated as the far end
        // of the travel at 225.
        w.bar->SetSliderPos(amount);
        w.bar->OnInputDown(true, 0.0f);
        EXPECT_EQ(w.bar->GetSliderPos(), 0.0f);
        EXPECT_EQ(w.list->GetScrollPosition(), 0.0f);
    }
}

// A zone the bar reads and moves.
class FakeZone : public cIP2_2DP, public cIP2_2DScrollZoneBar::ZoneLink
{
public:
    float GetScrollOffsetY() const override { return offset; }
    float GetHomeOffsetY() const override { return home; }
    // The slider's share of its travel becomes the same share of the content range, counted from
    // home: with range 300, slider 48 and travel 144, a third of the way gives 100. It divides by
    // the travel with no check, so the bar must not call it while the travel is 0, where 0 / 0
    // would leave the offset no number.
    void MoveToBar(const cIP2_2DScrollZoneBar& bar) override
    {
        ++moves;
        offset = home + bar.GetContentRange() / 100.0f * (bar.GetSliderPos() / (bar.GetTravel() / 100.0f));
    }
    float offset = 0.0f, home = 0.0f;
    int moves = 0;
};

// One type serves for the zone and for the content placed inside it.
constexpr uint16_t kFakeZone = 7012;
cIP2_2DP* MakeFakeZone()
{
    return new FakeZone();
}

struct ZoneWorld
{
    ZoneWorld()
    {
        ui.RegisterItemCreator(kFakeZone, &MakeFakeZone);
        ui.GetClock().SetPlayMode(2);
        scene.Initialise(0);
        zone = static_cast<FakeZone*>(scene.CreateItem(kFakeZone, 2, 0));
        bar = static_cast<cIP2_2DScrollZoneBar*>(scene.CreateItem(cIP2_2DScrollZoneBar::kType, 3, 0));
        bar->SetRectXYWH(0, 0, 10, 200);
        bar->SetZone(zone);
    }
    cIP2_2DSystem ui;
    cIP2_2DScene scene;
    FakeZone* zone = nullptr;
    cIP2_2DScrollZoneBar* bar = nullptr;
};

TEST(ScrollZoneBar, MeasuresTheZoneAtItsDraw)
{
    ZoneWorld w;
    EXPECT_EQ(w.bar->GetType(), 7024);
    EXPECT_FLOAT_EQ(w.bar->GetSliderLength(), 20.0f);
    // A view 100 high whose content reaches 300 below its bottom.
    w.zone->SetRectXYWH(0, 0, 100, 100);
    cIP2_2DP* content = w.scene.CreateItem(kFakeZone, 4, w.zone->GetFullID());
    // Rectangles are given by their centre with y upwards, so this one spans -350 to 50 while the
    // view spans -50 to 50: the tops are flush and 300 lies below.
    content->SetRectXYWH(0, -150, 100, 400);
    // The update places the items, and the Render after it measures their placed edges, so the
    // order matters.
    w.scene.GetRoot()->Update(0u, true, XMatrix4::Identity(), cIP2_ColourQuad{}, true, 0.0, 1.0f);
    w.bar->Render();
    EXPECT_EQ(w.bar->GetViewHeight(), 100.0f);
    EXPECT_EQ(w.bar->GetContentRange(), 300.0f);
    // The numbers fit a track 8 shorter than the bar: 192 * 100 / 400 = 48 for the slider and 192
    // - 48 = 144 for the travel. A page is the slider distance of one view height, 144 * 100 / 300
    // = 48.
    EXPECT_EQ(w.bar->GetSliderLength(), 48.0f);
    EXPECT_EQ(w.bar->GetTravel(), 144.0f);
    EXPECT_EQ(w.bar->GetPage(), 48.0f);
    w.bar->OnInputPageDown(false);
    EXPECT_EQ(w.bar->GetSliderPos(), 48.0f);
    EXPECT_FLOAT_EQ(w.zone->offset, 100.0f); // one view height
    // The jump to the bottom acts on the press, unlike the page step, which acts on the call with
    // false.
    w.bar->OnInputBottom(true);
    EXPECT_EQ(w.bar->GetSliderPos(), 144.0f);
    EXPECT_FLOAT_EQ(w.zone->offset, 300.0f);
    w.bar->OnScroll(-100.0f);
    EXPECT_EQ(w.bar->GetSliderPos(), 144.0f); // clamped to the travel
    // The reverse direction: the zone moves by itself and the slider follows, 150 of 300 being
    // half of the travel of 144.
    w.zone->offset = 150.0f;
    w.bar->SyncFromZone();
    EXPECT_EQ(w.bar->GetSliderPos(), 72.0f);
}

TEST(ScrollZoneBar, UnknownSizesGiveNoPageAndAFullSlider)
{
    ZoneWorld w;
    // Before any draw: no range, no view.
    w.bar->OnInputPageDown(false);
    w.bar->OnPress();
    w.bar->SyncFromZone();
    EXPECT_EQ(w.bar->GetPage(), 0.0f);
    EXPECT_EQ(w.bar->GetSliderPos(), 0.0f);
    // A zone of no height and no children.
    w.zone->SetRectXYWH(0, 0, 100, 0);
    // Nothing to scroll gives a slider over the full bar, 200, and so no travel; the inputs below
    // must leave the zone's offset finite.
    w.bar->Render();
    EXPECT_TRUE(std::isfinite(w.bar->GetSliderLength()));
    EXPECT_EQ(w.bar->GetSliderLength(), 200.0f);
    w.bar->OnInputPageDown(false);
    w.bar->OnInputDown(true, 0.0f);
    EXPECT_EQ(w.bar->GetSliderPos(), 0.0f);
    EXPECT_TRUE(std::isfinite(w.zone->offset));
    w.bar->OnScroll(std::nanf(""));
    EXPECT_EQ(w.bar->GetSliderPos(), 0.0f);
}

TEST(ScrollZoneBar, ForgetsAZoneTheSceneDeleted)
{
    ZoneWorld w;
    ASSERT_EQ(w.bar->GetZone(), w.zone);
    // After this w.zone points to a deleted item and must not be used; what the bar itself holds
    // is asked for through GetZone.
    w.scene.DeleteItem(w.zone->GetFullID());
    EXPECT_EQ(w.bar->GetZone(), nullptr);
    w.bar->OnInputDown(true, 0.0f); // moves no zone that is gone (ASan)
    w.bar->Render();
}
} // namespace
