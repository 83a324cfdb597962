// The pointer cursor: it follows the input system's pointer, stays opaque for four seconds of
// stillness, fades in the fifth and is then tracked unseen until the pointer moves; without an
// image it is tracked and never drawn, and without a display its update fails.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "XRender/display/XDisplayManager.h"
#include "ui/FontTestKit.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_InputSystem.h"
#include "ui/Widgets/cIP2_PointerCursor.h"

namespace
{
// The constructor binds these two codes to actions 9 and 10, and Point feeds its values in under
// the same codes, so both uses must change together.
constexpr int32_t kIn_PointerX = 46;
constexpr int32_t kIn_PointerY = 47;

// A UI with nothing loaded, whose drawing goes to a collector the tests can inspect. The collector
// dies before the UI, being declared after it, so the destructor first unhooks it from the
// primitive system.
struct CursorWorld
{
    CursorWorld()
    {
        // The display manager is shared by the whole process; resetting it leaves no current
        // display, which the update's result depends on.
        XDisplayManager::GetInstance()->Reset();
        cIP2_2DP::SetPrimitiveSystem(&primitives);
        ui.Initialise({}, {}, false, nullptr, nullptr);
        ui.GetInputSystem().BindAction(9, kIn_PointerX, false);
        ui.GetInputSystem().BindAction(10, kIn_PointerY, false);
        cursor().m_bEnabled = true;
    }
    ~CursorWorld() { cIP2_2DP::SetPrimitiveSystem(nullptr); }
    cIP2_PointerCursor& cursor() { return ui.GetPointerCursor(); }
    // The pointer at that share of the screen, as the input frame takes it.
    void Point(float x, float y)
    {
        // Both axes must be in before the input system's Update, which turns them into the pointer
        // position.
        ui.GetInputSystem().OnControlValue(0, kIn_PointerX, x);
        ui.GetInputSystem().OnControlValue(0, kIn_PointerY, y);
        ui.GetInputSystem().Update();
    }
    // An input frame without new values: the pointer counts as at rest, so the next cursor update
    // goes on counting down.
    void Still() { ui.GetInputSystem().Update(); }

    cIP2_2DSystem ui;
    FontTest::CollectingPrimitives primitives;
};
} // namespace

TEST(cIP2_PointerCursorTest, StillForFourSecondsItFadesInTheFifthAndAMoveBringsItBack)
{
    CursorWorld w;
    w.Point(0.5f, 0.5f);
    // A move refills the visible time to five seconds and the frame's own time then comes off; a
    // frame of zero leaves the full five.
    w.cursor().Update(w.ui, 0.0f);
    EXPECT_EQ(w.cursor().GetAlpha(), 1.0f);
    EXPECT_EQ(w.cursor().m_Position[0], w.ui.GetInputSystem().GetPointerPosition()[0]);
    EXPECT_EQ(w.cursor().m_Position[1], w.ui.GetInputSystem().GetPointerPosition()[1]);
    // Alpha is the time left, capped at one: 4.25 seconds of stillness leave 5 - 4.25 = 0.75. The
    // row at 7 seconds shows that it stops at zero.
    const struct
    {
        float seconds; // since the pointer stopped
        float alpha;
    } frames[] = {{1.0f, 1.0f}, {2.0f, 1.0f}, {3.0f, 1.0f}, {4.0f, 1.0f}, {4.25f, 0.75f},
                  {4.5f, 0.5f}, {5.0f, 0.0f}, {7.0f, 0.0f}};
    // The table holds totals but Update takes the step since the last frame, so the row at 4.25
    // passes in 0.25.
    float last = 0.0f;
    for (const auto& f : frames)
    {
        w.Still();
        w.cursor().Update(w.ui, f.seconds - last);
        last = f.seconds;
        // Comparing bits also tells a negative zero from zero, which an ordinary float comparison
        // would let through.
        EXPECT_EQ(std::bit_cast<uint32_t>(w.cursor().GetAlpha()), std::bit_cast<uint32_t>(f.alpha)) << f.seconds;
    }
    w.Point(0.25f, 0.75f);
    w.cursor().Update(w.ui, 0.5f);
    EXPECT_EQ(w.cursor().GetAlpha(), 1.0f) << "moved: fully visible again";
    EXPECT_EQ(w.cursor().m_fVisibleTime, 4.5f);
    // The position is in screen units, a quarter of the width here.
    EXPECT_EQ(w.cursor().m_Position[0], w.ui.GetScreenSize().width * 0.25f) << "tracked while faded";
}

TEST(cIP2_PointerCursorTest, AFrameTimeThatRunsBackOrIsNoNumberTakesNoTimeAway)
{
    const float cases[] = {-100.0f, -INFINITY, NAN};
    for (float dt : cases)
    {
        CursorWorld w;
        w.Point(0.5f, 0.5f);
        w.cursor().Update(w.ui, 1.0f);
        w.Still();
        // Taken literally, -100 would add a hundred seconds of visibility and a NaN would spoil
        // the count for good.
        w.cursor().Update(w.ui, dt);
        EXPECT_EQ(w.cursor().m_fVisibleTime, 4.0f) << dt << ": as a frame of no time";
        w.Still();
        // From the 4.0 seconds still left, 3.5 leave 0.5, which is already inside the fade.
        w.cursor().Update(w.ui, 3.5f);
        EXPECT_EQ(w.cursor().GetAlpha(), 0.5f) << dt << ": the fade runs on as before";
        w.Still();
        w.cursor().Update(w.ui, 1.0f);
        EXPECT_EQ(w.cursor().GetAlpha(), 0.0f) << dt << ": and ends";
    }
}

TEST(cIP2_PointerCursorTest, WithoutADisplayTheUpdateFailsAndWithoutAnImageNothingIsDrawn)
{
    CursorWorld w;
    w.Point(0.5f, 0.5f);
    // The countdown runs before the display is needed, hence 5 - 0.1 = 4.9 in spite of the
    // failure.
    EXPECT_FALSE(w.cursor().Update(w.ui, 0.1f)) << "no current display";
    EXPECT_EQ(w.cursor().m_fVisibleTime, 4.9f) << "tracked all the same";
    w.cursor().m_bHidden = true;
    EXPECT_TRUE(w.cursor().Update(w.ui, 0.1f)) << "hidden: tracked, nothing asked of a display";
    w.cursor().m_bHidden = false;
    w.cursor().m_bEnabled = false;
    const float before = w.cursor().m_fVisibleTime;
    EXPECT_TRUE(w.cursor().Update(w.ui, 0.1f));
    EXPECT_EQ(w.cursor().m_fVisibleTime, before) << "disabled: nothing at all";
    EXPECT_EQ(w.cursor().m_TextureID, 0u) << "no image until the game names one";
    for (uint32_t layer = 0; layer < 4; ++layer)
        EXPECT_TRUE(w.primitives.Drawn(layer).empty());

    // Turned off first so that the check below proves Reset turns fading back on.
    w.cursor().m_bFades = false;
    w.cursor().Reset();
    EXPECT_FALSE(w.cursor().m_bEnabled);
    EXPECT_EQ(w.cursor().m_fVisibleTime, 0.0f);
    EXPECT_TRUE(w.cursor().m_bFades);
}
