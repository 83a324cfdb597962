// The scalar bar: its fraction set at once or eased (and never past its target however long the
// frame), its side lock and the warning without one, its scene-file keys; the poly item; and
// the turned-rectangle helpers the hit test and the outline use.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "XMath/XMatrix4.h"
#include "ui/FontTestKit.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/UiLogCapture.h"
#include "ui/Widgets/IP2_RectHelpers.h"
#include "ui/Widgets/cIP2_2DPoly.h"
#include "ui/Widgets/cIP2_2DScalar.h"

namespace
{
// The collecting primitives stand in for the drawing system, so a test can count what was drawn.
// The pointer to them is shared by the items, so only one of these worlds should exist at a time.
struct ScalarWorld
{
    ScalarWorld() { cIP2_2DP::SetPrimitiveSystem(&primitives); }
    // This body runs before the members are destroyed, so the shared pointer is cleared while the
    // primitives still exist.
    ~ScalarWorld() { cIP2_2DP::SetPrimitiveSystem(nullptr); }
    // A scalar as the scene makes it, locked on x.
    cIP2_2DScalar* Make(uint32_t index)
    {
        // Tests call Make again within one world, so the scene is set up by the first call only.
        if (!scene.IsInitialised())
            scene.Initialise(0);
        // The cast gives null both for a failed creation and for an item of another type, so the
        // callers' null checks cover both.
        auto* item = dynamic_cast<cIP2_2DScalar*>(scene.CreateItem(cIP2_2DScalar::kType, index, 0));
        if (item != nullptr)
            item->SetSideLocks(1, 0);
        return item;
    }
    // The delta counts in frames: at 1.0, one Render covers exactly the easing speed's share of
    // the distance.
    void Frames(double delta) { ui.GetClock().m_RenderDelta = delta; }

    cIP2_2DSystem ui;
    cIP2_2DScene scene;
    FontTest::CollectingPrimitives primitives;
};

// Points are row vectors: the first two rows are where the x and y axes go, and the last row is
// the position. At 90 degrees (x, y) becomes (-y, x), plus the offset.
XMatrix4f Turned(float degrees, float x, float y)
{
    const float r = degrees * 3.14159265f / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return XMatrix4f{{{c, s, 0, 0}, {-s, c, 0, 0}, {0, 0, 1, 0}, {x, y, 0, 1}}};
}
} // namespace

TEST(cIP2_2DScalarTest, WithoutEasingTheValueShowsAtOnce)
{
    ScalarWorld w;
    cIP2_2DScalar* bar = w.Make(2);
    ASSERT_NE(bar, nullptr) << "the scene makes scalars by their type";
    // A new scalar measures its value against 100 and has no percentage, which is written as -1.
    EXPECT_EQ(bar->GetValue32(), 100);
    EXPECT_EQ(bar->GetPercent(), -1);
    bar->m_bLerp = false;
    bar->SetDataValue(25);
    // 25 of 100 gives 0.25, and with easing off SetDataValue applies it without waiting for a
    // Render.
    EXPECT_EQ(bar->GetScale()[0], 0.25f);
    EXPECT_EQ(bar->GetScale()[1], 1.0f);
    bar->SetSideLocks(0, 1);
    bar->SetDataValue(50);
    // The lock has moved to y, so the x scale just keeps what the earlier value left there.
    EXPECT_EQ(bar->GetScale()[0], 0.25f);
    EXPECT_EQ(bar->GetScale()[1], 0.5f) << "locked on y: the y scale";
}

TEST(cIP2_2DScalarTest, EasingCoversItsShareOfTheDistanceEachFrameThenSnaps)
{
    ScalarWorld w;
    cIP2_2DScalar* bar = w.Make(2);
    ASSERT_NE(bar, nullptr);
    w.Frames(1.0);
    bar->SetDataValue(100);
    // Each frame closes a tenth of what is left: 0.1, then 0.1 + 0.9 * 0.1 = 0.19, then 0.19 +
    // 0.81 * 0.1 = 0.271.
    const float expected[3] = {0.1f, 0.19f, 0.271f};
    for (float e : expected)
    {
        bar->Render();
        EXPECT_FLOAT_EQ(bar->GetCurrent(), e);
        EXPECT_EQ(bar->GetScale()[0], bar->GetCurrent());
    }
    // 0.9^65 is still above the snap distance, 0.9^66 below it.
    for (int frame = 4; frame <= 65; ++frame)
        bar->Render();
    EXPECT_LT(bar->GetCurrent(), 1.0f);
    // After 65 frames about 0.00106 is left. The 66th would leave about 0.00096, which is close
    // enough to snap, so the target is hit exactly instead of being approached for ever.
    bar->Render();
    EXPECT_EQ(bar->GetCurrent(), 1.0f) << "snapped on the target";

    // Shrinking at its own speed, growing at the common one.
    bar->m_fLerpSpeedDown = 0.5f;
    // At a down speed of 0.5 the bar halves each frame, 1 to 0.5 to 0.25. These values are exact
    // in binary, so they can be compared with EXPECT_EQ.
    bar->SetDataValue(0);
    bar->Render();
    EXPECT_EQ(bar->GetCurrent(), 0.5f);
    bar->Render();
    EXPECT_EQ(bar->GetCurrent(), 0.25f);
    bar->SetDataValue(100);
    bar->Render();
    EXPECT_FLOAT_EQ(bar->GetCurrent(), 0.25f + 0.75f * 0.1f);
}

TEST(cIP2_2DScalarTest, ALongFrameReachesTheTargetWithoutPassingIt)
{
    ScalarWorld w;
    const struct
    {
        float speed;
        double frames;
    } cases[] = {{0.1f, 60.0}, {0.5f, 20.0}, {0.1f, 1e9}, {0.1f, NAN}};
    // Speed times frames is far above 1 here: 0.1 * 60 is 6, which without a limit would carry the
    // bar from 0 to 4.8 instead of 0.8. A delta that is NaN must land on the target as well.
    for (const auto& c : cases)
    {
        cIP2_2DScalar* bar = w.Make(3);
        ASSERT_NE(bar, nullptr);
        bar->m_fLerpSpeed = c.speed;
        w.Frames(c.frames);
        bar->SetDataValue(80);
        // The first frame has to reach the target; the two after it show that the bar stays there.
        for (int frame = 0; frame < 3; ++frame)
        {
            bar->Render();
            EXPECT_EQ(bar->GetCurrent(), 0.8f) << c.speed << " at " << c.frames << ", frame " << frame;
        }
        // The next case needs a new bar that starts from 0 again, under the same index.
        w.scene.DeleteItem(bar->GetFullID());
    }
}

TEST(cIP2_2DScalarTest, APercentageShowsAtOnceAndEasesBack)
{
    ScalarWorld w;
    cIP2_2DScalar* bar = w.Make(2);
    ASSERT_NE(bar, nullptr);
    w.Frames(1.0);
    bar->SetDataValue(50);
    // The percentage moves the bar itself, while the value set before remains its target. That is
    // why the next Render eases back: 1 - 0.5 * 0.1 = 0.95.
    bar->SetDataFloat(100.0f);
    EXPECT_EQ(bar->GetPercent(), 100);
    EXPECT_EQ(bar->GetCurrent(), 1.0f);
    bar->Render();
    EXPECT_FLOAT_EQ(bar->GetCurrent(), 0.95f);
    bar->SetDataFloat(-1.0f);
    EXPECT_FLOAT_EQ(bar->GetCurrent(), 0.95f) << "no percentage: nothing moves";
}

TEST(cIP2_2DScalarTest, APercentageNoIntegerHoldsIsNoPercentage)
{
    ScalarWorld w;
    // Converting a float that no int can hold is undefined in C++, so such input has to be caught
    // before the conversion. It then counts as -1, no percentage.
    const float cases[] = {NAN, INFINITY, -INFINITY, 1e12f, -1e12f};
    for (float percent : cases)
    {
        cIP2_2DScalar* bar = w.Make(2);
        ASSERT_NE(bar, nullptr);
        // Puts the bar at 0.4 first, so that staying put can be told from falling back to 0.
        bar->SetDataFloat(40.0f);
        bar->SetDataFloat(percent);
        EXPECT_EQ(bar->GetPercent(), -1) << percent;
        EXPECT_FLOAT_EQ(bar->GetCurrent(), 0.4f) << percent << ": the bar stays where it was";
        w.scene.DeleteItem(bar->GetFullID());
    }
}

TEST(cIP2_2DScalarTest, ANegativeSpeedNeverDrivesTheBarAwayFromItsTarget)
{
    ScalarWorld w;
    // Taken as it stands, a speed of -3 would move a bar at 0 with its target at 0.5 by -1.5, and
    // the distance would grow with each frame.
    const float cases[] = {-0.5f, -3.0f, NAN};
    for (float speed : cases)
    {
        cIP2_2DScalar* bar = w.Make(2);
        ASSERT_NE(bar, nullptr);
        w.Frames(1.0);
        bar->m_fLerpSpeed = speed;
        bar->SetDataValue(50);
        for (int frame = 0; frame < 200; ++frame)
            bar->Render();
        // The limits are the bar's start and its target. A comparison with NaN is false, so a bar
        // that turned into NaN fails here too.
        EXPECT_GE(bar->GetCurrent(), 0.0f) << speed;
        EXPECT_LE(bar->GetCurrent(), 0.5f) << speed;
        w.scene.DeleteItem(bar->GetFullID());
    }
}

TEST(cIP2_2DScalarTest, WithoutASideLockEveryDrawWarnsAndKeepsTheScale)
{
    ScalarWorld w;
    cIP2_2DScalar* bar = w.Make(2);
    ASSERT_NE(bar, nullptr);
    bar->SetSideLocks(0, 0);
    bar->SetScale(0.7f, 1.0f, 1.0f);
    // The target becomes 0.1, but with neither side locked there is no axis to apply it to, so the
    // x scale must stay at 0.7.
    bar->SetDataValue(10);
    UiLogCapture log;
    for (int frame = 0; frame < 3; ++frame)
        bar->Render();
    size_t warnings = 0;
    // Only lines that match the whole warning are counted, so three draws must give three warnings
    // and not one for the lot.
    for (const std::string& line : log.Lines())
        warnings += line == UiLogCapture::Warning("You need to set a Side Lock for this scalar") ? 1 : 0;
    EXPECT_EQ(warnings, 3u);
    EXPECT_EQ(bar->GetScale()[0], 0.7f);
    EXPECT_EQ(w.primitives.Drawn(0).size(), 3u) << "the quad is drawn all the same";
}

TEST(cIP2_2DScalarTest, SceneFileSpeedsReadTheirOwnDefaults)
{
    ScalarWorld w;
    const struct
    {
        const char* scl;
        bool lerp;
        float speed;
        float down;
    } cases[] = {
        {"{}", false, 0.0f, -1.0f},
        {"{\"m_bLerp\": true, \"m_fLerpSpeed\": 0.2, \"m_fLerpSpeedDown\": null}", true, 0.2f, -1.0f},
        {"{\"m_fLerpSpeedDown\": \"fast\"}", false, 0.0f, 0.0f},
        {"{\"m_fLerpSpeedDown\": 0.5}", false, 0.0f, 0.5f},
    };
    // A missing or null down speed reads as -1, but one of the wrong type, such as "fast", reads
    // as 0. A record without m_bLerp turns easing off, although a scalar made by the scene starts
    // with it on.
    for (const auto& c : cases)
    {
        cIP2_2DScalar bar;
        rapidjson::Document record;
        record.Parse((std::string("{\"scl\": ") + c.scl + "}").c_str());
        ASSERT_TRUE(bar.SerialiseIn(record));
        EXPECT_EQ(bar.m_bLerp, c.lerp) << c.scl;
        EXPECT_EQ(bar.m_fLerpSpeed, c.speed) << c.scl;
        EXPECT_EQ(bar.m_fLerpSpeedDown, c.down) << c.scl;
    }
    // Reset keeps the speeds and the fractions.
    cIP2_2DScalar* bar = w.Make(4);
    ASSERT_NE(bar, nullptr);
    bar->m_fLerpSpeed = 0.3f;
    bar->m_bLerp = false;
    bar->SetDataValue(40);
    // Only part of the state goes back: easing is switched on again and the full value is 100,
    // while the speed of 0.3 and the fraction of 0.4 survive.
    bar->Reset();
    EXPECT_EQ(bar->m_fLerpSpeed, 0.3f);
    EXPECT_EQ(bar->GetCurrent(), 0.4f);
    EXPECT_TRUE(bar->m_bLerp);
    EXPECT_EQ(bar->GetValue32(), 100);
}

TEST(cIP2_2DScalarTest, ThePolyItemIsMadeByItsTypeAndDrawsThePlainQuad)
{
    ScalarWorld w;
    w.scene.Initialise(0);
    auto* poly = dynamic_cast<cIP2_2DPoly*>(w.scene.CreateItem(cIP2_2DPoly::kType, 2, 0));
    ASSERT_NE(poly, nullptr);
    poly->SetDataDirty();
    // Clone hands over an object that the caller owns, so the unique_ptr deletes it. The copy
    // takes the dirty mark along.
    std::unique_ptr<cIP2_2DP> copy(poly->Clone());
    ASSERT_NE(dynamic_cast<cIP2_2DPoly*>(copy.get()), nullptr);
    EXPECT_TRUE(copy->IsDataDirty());
    poly->Update(0u, true, XMatrix4::Identity(), cIP2_ColourQuad{}, true, 0.0, 1.0f);
    poly->Render();
    ASSERT_EQ(w.primitives.Drawn(0).size(), 1u);
    EXPECT_EQ(w.primitives.Drawn(0)[0]->type, kPrimitive_Quad);
    poly->Reset();
    EXPECT_FALSE(poly->IsDataDirty());
}

TEST(cIP2_2DScalarTest, RectCornersComeTopLeftTopRightBottomLeftBottomRight)
{
    // The rectangle's own position is ignored, hence the 99s; the corners lie half its size around
    // the matrix's origin. The top-left (-2, 1) turns into (-1, -2), and with the offset (10, 20)
    // it lands on (9, 18).
    const IP2_RectCorners r = GetRectCorners(Turned(90.0f, 10.0f, 20.0f), cIP2_Rect{99.0f, 99.0f, 4.0f, 2.0f});
    // Turned a quarter: +x points up, +y left.
    const float want[4][2] = {{9.0f, 18.0f}, {9.0f, 22.0f}, {11.0f, 18.0f}, {11.0f, 22.0f}};
    for (int k = 0; k < 4; ++k)
    {
        // The angle comes from a rounded pi, so the turned corners are only nearly whole numbers.
        EXPECT_NEAR(r.c[k][0], want[k][0], 1e-5f) << k;
        EXPECT_NEAR(r.c[k][1], want[k][1], 1e-5f) << k;
        EXPECT_EQ(r.c[k][3], 1.0f) << k;
    }
}

TEST(cIP2_2DScalarTest, APointOnTheEdgeIsInsideAndJustPastATurnedCornerIsNot)
{
    const cIP2_Rect rect{0.0f, 0.0f, 20.0f, 10.0f};
    const XMatrix4f upright = XMatrix4::Identity();
    const XMatrix4f turned = Turned(45.0f, 0.0f, 0.0f);
    // The turned top-right corner lies at (10, 5) turned by 45 degrees.
    const float c = std::cos(3.14159265f / 4.0f);
    // About 3.54 across and 10.61 up. The cases scale this corner by 1% inwards and outwards,
    // which keeps them clear of rounding on the edge itself.
    const float cornerX = 10.0f * c - 5.0f * c;
    const float cornerY = 10.0f * c + 5.0f * c;
    const struct
    {
        const XMatrix4f* matrix;
        float x, y;
        bool inside;
    } cases[] = {
        {&upright, 10.0f, 5.0f, true},  {&upright, -10.0f, -5.0f, true}, {&upright, 10.0f, 0.0f, true},
        {&upright, 10.01f, 0.0f, false}, {&upright, 0.0f, 5.01f, false}, {&turned, 0.0f, 0.0f, true},
        {&turned, cornerX * 0.99f, cornerY * 0.99f, true},
        {&turned, cornerX * 1.01f, cornerY * 1.01f, false},
        // Inside the upright box the turned one's corner sticks out of.
        {&turned, 9.0f, -4.0f, false},
    };
    // The point (9, -4) lies within the half sizes 10 and 5 of the upright rectangle. Turned back
    // by 45 degrees it is about (3.54, -9.19), well past the half height, so the test has to work
    // along the turned sides.
    for (const auto& k : cases)
        EXPECT_EQ(IsPointInRect(*k.matrix, rect, k.x, k.y), k.inside) << k.x << ", " << k.y;
}

TEST(cIP2_2DScalarTest, ARectangleWithASideOfNoLengthHoldsNoPoint)
{
    const XMatrix4f upright = XMatrix4::Identity();
    // The x axis maps to nothing, so the rectangle has no width on screen although its own size is
    // 20 by 10.
    const XMatrix4f flat = {{{0, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    const cIP2_Rect wide{0.0f, 0.0f, 20.0f, 10.0f};
    const struct
    {
        const XMatrix4f* matrix;
        cIP2_Rect rect;
    } cases[] = {
        {&upright, cIP2_Rect{0.0f, 0.0f, 0.0f, 10.0f}},
        {&upright, cIP2_Rect{0.0f, 0.0f, 20.0f, 0.0f}},
        {&upright, cIP2_Rect{0.0f, 0.0f, 0.0f, 0.0f}},
        {&flat, wide}, // scaled to nothing along x
    };
    // A side of no length makes a projection onto it 0 for any point, and 0 lies within 0 to 0.
    // Without a check for this, far points would count as inside; here even the centre is refused.
    const float points[][2] = {{0.0f, 0.0f}, {500.0f, 0.0f}, {0.0f, 500.0f}, {-300.0f, 2.0f}};
    for (const auto& c : cases)
        for (const auto& p : points)
            EXPECT_FALSE(IsPointInRect(*c.matrix, c.rect, p[0], p[1]))
                << c.rect.w << " x " << c.rect.h << " at " << p[0] << ", " << p[1];

    // A bar eased down to nothing takes no press anywhere across the screen.
    ScalarWorld w;
    cIP2_2DScalar* bar = w.Make(2);
    ASSERT_NE(bar, nullptr);
    bar->SetScale(0.0f, 1.0f, 1.0f);
    EXPECT_FALSE(bar->HitTest(400.0f, 0.0f, 0.0f, 0.0f, 100.0f, 20.0f));
    bar->SetScale(1.0f, 1.0f, 1.0f);
    // The same bar at full scale does take a press at x 40, so the refusal above comes from the
    // zero scale and not from the arguments.
    EXPECT_TRUE(bar->HitTest(40.0f, 0.0f, 0.0f, 0.0f, 100.0f, 20.0f)) << "at full size it does";
}
