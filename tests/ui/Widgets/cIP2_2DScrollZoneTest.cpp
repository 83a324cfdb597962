// The scroll zone: its home offset, the ease towards a focused child, drags and page steps
// through its bar, a bar too short to travel, and a zone or bar the scene deletes.
#include <gtest/gtest.h>

#include <cmath>

#include "XMath/XMatrix4.h"
#include "XRender/display/XDisplayBase.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Widgets/ButtonTestKit.h"
#include "ui/Widgets/cIP2_2DScrollZone.h"
#include "ui/Widgets/cIP2_2DScrollZoneBar.h"

namespace
{
using Zone = cIP2_2DScrollZone;
using Bar = cIP2_2DScrollZoneBar;
using ButtonTestKit::World;

// A zone 300 high at the origin with a bar 200 high, and focusable children 100 x 50.
struct ZoneScene
{
    ZoneScene()
    {
        scene.Initialise(0);
        // The scene is tied to the flow object and that object made the current one, so that its
        // items may take the focus.
        scene.SetFlowScene(&shown);
        flow.SetCurrentScene(&shown);
        zone = static_cast<Zone*>(scene.CreateItem(Zone::kType, 10, 0));
        zone->SetRectXYWH(0, 0, 200, 300);
        bar = static_cast<Bar*>(scene.CreateItem(Bar::kType, 11, 0));
        bar->SetRectXYWH(0, 0, 20, 200);
        zone->SetScrollBarID(bar->GetFullID());
    }
    // The focus is global and would otherwise still point to an item of this scene when the next
    // test starts.
    ~ZoneScene() { cIP2_FocusSystem::SetGlobalFocus(nullptr); }
    // The y is the child's centre, so its edges lie at y + 25 and y - 25; the zone spans 150 to
    // -150.
    cIP2_2DP* AddChild(uint32_t index, float y)
    {
        cIP2_2DP* child = scene.CreateItem(cIP2_2DP::kType_Menu, index, zone->GetFullID());
        child->SetRectXYWH(0, 0, 100, 50);
        child->SetPosition(0, y);
        child->SetFlagBits(cIP2_2DP::kFlag_Focusable, true);
        return child;
    }
    // A frame only updates. The bar measures the content in its Render, which a test calls itself
    // when it needs a travel.
    void Frame() { scene.GetRoot()->Update(0u, true, XMatrix4::Identity(), cIP2_ColourQuad{}, true, 0.0, 1.0f); }
    // One frame while editing places the children; the UI then runs.
    void Start()
    {
        w.ui.GetClock().SetPlayMode(0);
        Frame();
        w.ui.GetClock().SetPlayMode(2);
    }

    // Members are destroyed in reverse order, so the UI, the flow system and the shown flow object
    // all outlive the scene that refers to them.
    World w;
    cIP2_RFlowSystem flow;
    cIP2_RFlowBase shown;
    cIP2_2DScene scene;
    Zone* zone = nullptr;
    Bar* bar = nullptr;
};
} // namespace

TEST(cIP2_2DScrollZoneTest, TheTopmostFocusableChildSetsTheHomeOffsetWithTheSliderAtTheTop)
{
    ZoneScene s;
    s.AddChild(20, 175.0f); // its top at 200, 50 above the zone's
    s.AddChild(21, 0.0f);
    s.Start();
    s.Frame();
    // Home brings the highest child's top edge down to the zone's: 150 - (175 + 25) = -50. That
    // child is therefore drawn with its top at 200 - 50 = 150, and the slider at 0 stands for this
    // offset, not for offset 0.
    EXPECT_EQ(s.zone->GetHomeOffsetY(), -50.0f);
    EXPECT_EQ(s.zone->GetScrollOffsetY(), -50.0f);
    EXPECT_EQ(s.bar->GetSliderPos(), 0.0f);
    EXPECT_EQ(s.scene.GetItemByXID(20u | cIP2_2DP::kType_Menu << 16)->GetTopEdge(), 150.0f)
        << "the children drawn at the offset";
}

TEST(cIP2_2DScrollZoneTest, AFocusedChildBelowTheViewIsEasedIntoItAndTheEaseLandsExactly)
{
    ZoneScene s;
    s.AddChild(20, 125.0f); // the topmost, flush with the zone's top: home 0
    cIP2_2DP* low = s.AddChild(21, -225.0f); // its bottom 100 below the zone's
    s.Start();
    s.Frame();
    ASSERT_EQ(s.zone->GetHomeOffsetY(), 0.0f);
    low->SetFocusedFlag(true);
    s.Frame();
    // The child's bottom is at -225 - 25 = -250 and the view's at -150, so 100 brings it just into
    // view. Each frame covers a tenth of what is left: 10, then 10 + 90 / 10 = 19.
    EXPECT_EQ(s.zone->GetTargetOffsetY(), 100.0f);
    EXPECT_FLOAT_EQ(s.zone->GetScrollOffsetY(), 10.0f) << "a tenth of the way";
    s.Frame();
    EXPECT_FLOAT_EQ(s.zone->GetScrollOffsetY(), 19.0f);
    int frames = 2;
    // The bound ends the loop if the ease does not settle, and the checks after it then fail
    // instead of the test hanging.
    while (s.zone->IsEasing() && frames < 200)
    {
        // Taken before the frame, because a tenth of the remaining gap alone would not reach the
        // target; once the gap is under kSnap, the next frame has to close it completely.
        const float gap = 100.0f - s.zone->GetScrollOffsetY();
        s.Frame();
        ++frames;
        if (gap < Zone::kSnap)
        {
            EXPECT_EQ(s.zone->GetScrollOffsetY(), 100.0f) << "the last step lands on the target";
        }
    }
    EXPECT_FALSE(s.zone->IsEasing());
    EXPECT_EQ(s.zone->GetScrollOffsetY(), 100.0f);
}

TEST(cIP2_2DScrollZoneTest, ATenUnitDragDownMovesTheSliderFortyDown)
{
    ZoneScene s;
    s.AddChild(20, 125.0f);
    s.AddChild(21, -1000.0f); // content far below
    s.Start();
    s.Frame();
    // Without this the bar has no content range, and so no travel for the drag to use. The content
    // ends at -1025, 875 below the view, which leaves the slider room for the 40 units expected.
    s.bar->Render(); // measures the content
    s.flow.GetTracker().Press(50.0f, 300.0f);
    EXPECT_FALSE(s.zone->BeginDrag(nullptr));
    s.flow.GetTracker().Move(50.0f, 310.0f);
    const XPointerDevice pointer;
    EXPECT_FALSE(s.zone->ContinueDrag(&pointer));
    // The pointer went from 300 to 310, and the slider moves four units for each of the pointer's.
    EXPECT_EQ(s.bar->GetSliderPos(), 40.0f);
    EXPECT_GT(s.zone->GetScrollOffsetY(), 0.0f) << "the content moves up";
    EXPECT_FALSE(s.zone->EndDrag(&pointer));
}

TEST(cIP2_2DScrollZoneTest, APageStepThenFocusesTheChildNearestToWhereTheFocusedOneWas)
{
    ZoneScene s;
    cIP2_2DP* top = s.AddChild(20, 125.0f);
    cIP2_2DP* near = s.AddChild(21, 110.0f);
    s.AddChild(22, -400.0f);
    s.Start();
    s.Frame();
    // The focus system has to collect the scene's items before it can be asked to focus one of
    // them.
    s.scene.GetFocusSystem().Refresh(s.scene.GetRoot(), false);
    ASSERT_TRUE(s.scene.GetFocusSystem().FocusItem(top, 0));
    s.bar->Render();
    EXPECT_TRUE(s.zone->OnChildPageDown(top));
    EXPECT_TRUE(s.zone->IsFocusNearestPending());
    top->SetFlagBits(cIP2_2DP::kFlag_Focusable, false); // only the others may take it
    // The page step only marks the focus change as pending, and this frame carries it out. The
    // children stand at 125, 110 and -400, so child 21 is 15 from the focused one and child 22 is
    // 525 away.
    s.Frame();
    EXPECT_FALSE(s.zone->IsFocusNearestPending());
    EXPECT_EQ(cIP2_FocusSystem::GetGlobalFocus(), near);
}

TEST(cIP2_2DScrollZoneTest, ABarTooShortToTravelPutsTheZoneHomeNeverAtNaN)
{
    // At 28 the track of 28 - 8 = 20 is no longer than a slider of 20, so nothing is left to
    // travel; the smaller heights leave even less.
    for (const float h : {28.0f, 20.0f, 0.0f})
    {
        SCOPED_TRACE(h);
        ZoneScene s;
        s.AddChild(20, 175.0f);
        s.AddChild(21, -1000.0f);
        s.Start();
        s.Frame();
        s.bar->SetRectXYWH(0, 0, 20, h);
        // A slider position above 0 over a travel of 0 would divide to infinity, and 0 over 0 to
        // no number. The zone must go to its home of 150 - 200 = -50 instead.
        s.bar->SetSliderPos(5.0f);
        s.zone->MoveToBar(*s.bar);
        EXPECT_EQ(s.zone->GetScrollOffsetY(), -50.0f);
        s.zone->OnScroll(-3.0f);
        EXPECT_TRUE(std::isfinite(s.zone->GetScrollOffsetY()));
    }
}

TEST(cIP2_2DScrollZoneTest, ADeletedZoneOrBarIsNeverReachedThroughTheOther)
{
    {
        ZoneScene s;
        s.AddChild(20, 0.0f);
        s.Start();
        s.Frame();
        ASSERT_EQ(s.bar->GetZone(), s.zone);
        // From here s.zone is a dangling pointer. The bar lives on alone, and still reports a
        // scroll as handled.
        s.scene.DeleteItem(s.zone->GetFullID());
        EXPECT_EQ(s.bar->GetZone(), nullptr);
        s.bar->Render();
        EXPECT_TRUE(s.bar->OnScroll(1.0f));
    }
    {
        ZoneScene s;
        cIP2_2DP* child = s.AddChild(20, 0.0f);
        s.Start();
        child->SetFocusedFlag(true);
        // The frame is what makes the zone remember the focused child, so it has to come before
        // the deletion that must clear it.
        s.Frame();
        ASSERT_EQ(s.zone->GetLastFocused(), child);
        s.scene.DeleteItem(child->GetFullID());
        EXPECT_EQ(s.zone->GetLastFocused(), nullptr);
        s.scene.DeleteItem(s.bar->GetFullID());
        EXPECT_EQ(s.zone->GetBar(), nullptr);
        // Without a bar the zone has nothing to scroll through and reports the move as not
        // handled. The frame after it runs with both the bar and the remembered child gone.
        EXPECT_FALSE(s.zone->OnScroll(1.0f));
        s.Frame();
    }
}
