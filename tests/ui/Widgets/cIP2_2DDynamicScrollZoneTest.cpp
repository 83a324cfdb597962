// The dynamic scroll zone: limits and fractions from its content, the fling that slows to a
// stop, a tap that never scrolls, a locked axis, a view over content of no extent, and a
// padding past the float range.
#include <gtest/gtest.h>

#include <cmath>

#include <json/value.h>
#include <rapidjson/document.h>

#include "XMath/XMatrix4.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/ButtonTestKit.h"
#include "ui/Widgets/cIP2_2DDynamicScrollZone.h"

namespace
{
using Zone = cIP2_2DDynamicScrollZone;
using ButtonTestKit::World;

// A zone 200 x 300 at the origin, padding 20, over one focusable child.
struct DynamicScene
{
    // The defaults make content as wide as the padded view (200 - 20 = 180) and taller than it
    // (600 against 300 - 20 = 280), so only the vertical axis has room to scroll.
    explicit DynamicScene(float childW = 180.0f, float childH = 600.0f, float childTop = 140.0f)
    {
        scene.Initialise(0);
        zone = static_cast<Zone*>(scene.CreateItem(Zone::kType, 10, 0));
        zone->SetRectXYWH(0, 0, 200, 300);
        zone->m_ScrollViewPadding = 20.0f;
        zone->m_ScrollBarWidth = 4.0f;
        child = scene.CreateItem(cIP2_2DP::kType_Menu, 20, zone->GetFullID());
        child->SetRectXYWH(0, 0, childW, childH);
        // Positions are centres with y upwards, so the child's top edge lands on childTop: 140 -
        // 600 / 2 = -160. The default 140 is also the padded view's top, 280 / 2, which makes the
        // starting offset 0.
        child->SetPosition(0, childTop - childH / 2.0f);
        child->SetFlagBits(cIP2_2DP::kFlag_Focusable, true);
    }
    // Runs one update from the scene's root. Drags and flings show in the scroll offset only after
    // it, so the tests call it before reading the offset.
    void Frame() { scene.GetRoot()->Update(0u, true, XMatrix4::Identity(), cIP2_ColourQuad{}, true, 0.0, 1.0f); }

    // Members are destroyed in reverse order, so the scene goes first, then the flow system, and
    // this last.
    World w;
    cIP2_RFlowSystem flow;
    cIP2_2DScene scene;
    Zone* zone = nullptr;
    cIP2_2DP* child = nullptr;
};
} // namespace

TEST(cIP2_2DDynamicScrollZoneTest, TheContentSetsTheLimitsAndFractionsOfThePaddedView)
{
    DynamicScene s;
    s.Frame();
    EXPECT_EQ(s.zone->GetLimitMinY(), 0.0f);
    // The content's overflow past the padded view: 600 - 280.
    EXPECT_EQ(s.zone->GetLimitMaxY(), 320.0f);
    EXPECT_EQ(s.zone->GetLimitMinX(), 0.0f);
    EXPECT_EQ(s.zone->GetLimitMaxX(), 0.0f);
    EXPECT_FLOAT_EQ(s.zone->GetVerticalFraction(), 280.0f / 600.0f);
    EXPECT_EQ(s.zone->GetHorizontalFraction(), 1.0f) << "no horizontal indicator";
    EXPECT_EQ(s.zone->GetScrollOffset()[1], 0.0f) << "the content's top shown";
}

TEST(cIP2_2DDynamicScrollZoneTest, AViewOverContentOfNoExtentHasWholeFractionsNeverNaN)
{
    // With the view 20 - 20 = 0 and the content 0 on both axes, a plain view / content fraction
    // would be 0 / 0, which is NaN.
    DynamicScene s(0.0f, 0.0f, 0.0f);
    s.zone->SetRectXYWH(0, 0, 20, 20); // the padding takes the whole view
    s.Frame();
    EXPECT_EQ(s.zone->GetVerticalFraction(), 1.0f);
    EXPECT_EQ(s.zone->GetHorizontalFraction(), 1.0f);
    EXPECT_TRUE(std::isfinite(s.zone->GetScrollOffset()[0]));
    EXPECT_TRUE(std::isfinite(s.zone->GetScrollOffset()[1]));
}

TEST(cIP2_2DDynamicScrollZoneTest, AFlingSlowsByAFifthEachUpdateAndStopsAfterNineteenSteps)
{
    // Content 2000 high leaves 2000 - 280 = 1720 units of travel, so the fling dies by slowing
    // down and not by reaching a limit.
    DynamicScene s(180.0f, 2000.0f);
    s.Frame();
    s.zone->SetVelocity(0.0f, 20.0f);
    // No press comes first: ending the drag with a velocity already set is enough to start the
    // coasting.
    s.zone->EndDrag(nullptr);
    ASSERT_TRUE(s.zone->IsCoasting());
    float previous = s.zone->GetScrollOffset()[1];
    int steps = 0;
    // Forty frames are well past the nineteenth step, so the later ones prove that the content
    // stays still.
    for (int frame = 0; frame < 40; ++frame)
    {
        s.Frame();
        const float moved = s.zone->GetScrollOffset()[1] - previous;
        previous = s.zone->GetScrollOffset()[1];
        if (frame == 0)
        {
            // The velocity is cut before it is applied: 20 * 0.8 = 16, then 16 * 0.8 = 12.8.
            EXPECT_FLOAT_EQ(moved, 16.0f);
        }
        if (frame == 1)
        {
            EXPECT_NEAR(moved, 12.8f, 1e-4f);
        }
        if (moved != 0.0f)
            ++steps;
    }
    EXPECT_EQ(steps, 19);
    // The sum of the steps, 80 * (1 - 0.8^19). The last is about 0.29; a twentieth would have been
    // about 0.23.
    EXPECT_NEAR(previous, 78.85f, 0.01f);
    EXPECT_EQ(s.zone->GetVelocity()[1], 0.0f);
}

TEST(cIP2_2DDynamicScrollZoneTest, ATapUnderTheThresholdNeverScrollsAndItsReleaseReachesTheItems)
{
    DynamicScene s;
    s.Frame();
    s.zone->PressAt(50.0f, 50.0f);
    // The finger moved 10 across and 20 down, about 22.4 units in all.
    EXPECT_TRUE(s.zone->MoveTo(60.0f, 70.0f)) << "consumed: under 35 units";
    EXPECT_FALSE(s.zone->IsDragging());
    s.Frame();
    EXPECT_EQ(s.zone->GetScrollOffset()[1], 0.0f);
    EXPECT_FALSE(s.zone->EndDrag(nullptr));

    s.zone->PressAt(50.0f, 200.0f);
    // 100 units is past the threshold, so the return value flips to false and the zone starts
    // dragging.
    EXPECT_FALSE(s.zone->MoveTo(50.0f, 100.0f)) << "a drag";
    EXPECT_TRUE(s.zone->IsDragging());
    s.Frame();
    EXPECT_EQ(s.zone->GetScrollOffset()[1], 100.0f) << "up the screen moves the content up";
    EXPECT_TRUE(s.zone->EndDrag(nullptr)) << "the release reaches no item";
}

TEST(cIP2_2DDynamicScrollZoneTest, ALockedAxisNeverMovesNorShowsItsIndicator)
{
    DynamicScene s;
    s.zone->m_bLockY = true;
    s.Frame();
    s.zone->PressAt(50.0f, 200.0f);
    s.zone->MoveTo(50.0f, 100.0f);
    s.Frame();
    EXPECT_EQ(s.zone->GetScrollOffset()[1], 0.0f);
    EXPECT_EQ(s.zone->GetVerticalFraction(), 1.0f);
    // A visible alpha shows that the empty draw list below comes from the lock and not from a
    // faded-out indicator.
    EXPECT_GT(s.zone->GetVerticalAlpha(), 0.0f) << "the fade runs";
    s.w.ClearDrawn();
    s.zone->Render();
    EXPECT_TRUE(s.w.Drawn().empty()) << "but no indicator is drawn";
}

TEST(cIP2_2DDynamicScrollZoneTest, AMissingColourKeyReadsZero)
{
    World w;
    Zone zone;
    rapidjson::Document document;
    // The green, blue and alpha keys are left out on purpose, and the second lock is a number
    // instead of a boolean.
    document.Parse(R"({"DynamicScrollZone": {"m_bLockX": true, "m_bLockY": 1, "m_ScrollBarColourR": 0.5}})");
    ASSERT_TRUE(zone.SerialiseIn(document));
    EXPECT_TRUE(zone.m_bLockX);
    EXPECT_FALSE(zone.m_bLockY) << "only the literal true";
    EXPECT_EQ(zone.m_ScrollBarColour[0], 0.5f);
    EXPECT_EQ(zone.m_ScrollBarColour[1], 0.0f);
    EXPECT_EQ(zone.m_ScrollBarColour[3], 0.0f);
}

TEST(cIP2_2DDynamicScrollZoneTest, APaddingPastTheFloatRangeKeepsTheContentStillAndFinite)
{
    DynamicScene s;
    Zone read;
    rapidjson::Document document;
    // 1e39 is a valid double but exceeds the largest float, about 3.4e38, so it is read as
    // infinity.
    document.Parse(R"({"DynamicScrollZone": {"m_ScrollViewPadding": 1e39}})");
    ASSERT_TRUE(read.SerialiseIn(document));
    ASSERT_TRUE(std::isinf(read.m_ScrollViewPadding));
    s.zone->m_ScrollViewPadding = read.m_ScrollViewPadding;
    // Several frames, so that an offset which went wrong in one update and fed the next would
    // show.
    for (int frame = 0; frame < 3; ++frame)
        s.Frame();
    for (int axis = 0; axis < 2; ++axis)
    {
        SCOPED_TRACE(axis);
        EXPECT_EQ(s.zone->GetScrollOffset()[axis], 0.0f);
        EXPECT_TRUE(std::isfinite(s.child->GetFinalPos()[axis]));
    }
    EXPECT_EQ(s.zone->GetVerticalFraction(), 1.0f);
    EXPECT_EQ(s.zone->GetHorizontalFraction(), 1.0f);
    Json::Value out;
    ASSERT_TRUE(s.zone->SerialiseOut(out));
    EXPECT_FALSE(out["DynamicScrollZone"]["m_bLockY"].asBool()) << "the file's lock stays as it was";
}
