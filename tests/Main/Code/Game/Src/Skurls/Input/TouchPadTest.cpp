// The on-screen pad's callbacks: what each queues for a touch on its button, the zones' fractions
// along the button, the aim stick's angle and its turn-around.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Skurls/Input/TouchPad.h"
#include "XMath/XFastMath.h"
#include "XMath/XMathFunctions.h"

namespace
{
using namespace TouchPad;

// Records every queued event as "B<index>=<value>" or "A<index>=<value>".
class RecordingEnvironment : public Environment
{
public:
    // Registers itself as the one environment the callbacks queue into, and the destructor sets
    // that back to null. Keep a single instance alive at a time: a second would take over the
    // events, and its destruction would leave the first unregistered.
    RecordingEnvironment() { SetEnvironment(this); }
    ~RecordingEnvironment() override { SetEnvironment(nullptr); }
    void QueueJoystickInput(bool isButton, bool isAxis, int32_t index, float value) override
    {
        char text[48];
        // Four significant digits keep the expected strings short, so 0.625 prints in full while
        // finer differences are rounded away. The sign of zero survives: a release that queued -0
        // would print "A0=-0" and fail against "A0=0".
        std::snprintf(text, sizeof(text), "%s%d=%.4g", isButton ? "B" : (isAxis ? "A" : "?"), index, double(value));
        events.push_back(text);
        // Keeps the unrounded float for checks finer than the text. Pointer events go only into
        // the event list, so the two lists share indices only while no pointer event is recorded
        // and both are cleared together.
        values.push_back(value);
    }
    bool CanAim() override { return canAim; }
    bool IsSkurlFacingRight() override { return facingRight; }
    void GetScreenSize(float* width, float* height) override
    {
        *width = screenWidth;
        *height = screenHeight;
    }
    void SetPointerTarget(float x, float y) override
    {
        char text[48];
        std::snprintf(text, sizeof(text), "P(%.4g,%.4g)", double(x), double(y));
        events.push_back(text);
    }
    void ClearPointerTarget() override { events.push_back("P()"); }

    std::vector<std::string> events;
    std::vector<float> values;
    bool canAim = true;
    bool facingRight = true;
    float screenWidth = 800.0f;
    float screenHeight = 600.0f;
};

using Callback = std::function<void(const Button&, int32_t)>;

// Argument order is centre, size, then touch point. The aim tests pass zeros for centre and size
// and vary only the touch.
Button Rect(float cx, float cy, float w, float h, float tx, float ty)
{
    Button b;
    b.centreX = cx;
    b.centreY = cy;
    b.width = w;
    b.height = h;
    b.touchX = tx;
    b.touchY = ty;
    return b;
}

TEST(TouchPadTest, EachCallbackQueuesWhatAPhysicalPadWould)
{
    struct Case
    {
        const char* name;
        // A std::function rather than a plain pointer type, so that a lambda can bind the extra
        // pressed argument of Button0OnRelease and sit in the same table.
        Callback callback;
        Button button;
        int32_t kind;
        std::vector<std::string> expected;
        // Fractions of the button's extent where the ramp begins and ends. With 0.2 and 0.8, a
        // touch at 50 of 100 is halfway, giving 0.25 + 0.5 * 0.75 = 0.625; at 90 it is past the
        // end and gives 1. Cases setting both to 0.5 leave a ramp of no width, which must act as a
        // step: 0.49 gives 0.25 and 0.5 gives 1.
        float minStart = 0.2f;
        float maxStart = 0.8f;
    };
    // Button 100 wide from x = 0 (centre 50); starts at 0.2 and 0.8 of the width, minimum 0.25.
    const std::vector<Case> cases = {
        {"right: at the left edge the minimum, not 0", DPadRight, Rect(50, 0, 100, 40, 0, 0), kTouch_Down, {"A0=0.25"}},
        {"right: halfway between the starts", DPadRight, Rect(50, 0, 100, 40, 50, 0), kTouch_Held, {"A0=0.625"}},
        {"right: past the far start", DPadRight, Rect(50, 0, 100, 40, 90, 0), kTouch_Held, {"A0=1"}},
        {"right: release", DPadRight, Rect(50, 0, 100, 40, 90, 0), kTouch_Up, {"A0=0"}},
        {"right: another kind", DPadRight, Rect(50, 0, 100, 40, 90, 0), 7, {}},
        {"left: mirrored and negated", DPadLeft, Rect(50, 0, 100, 40, 5, 0), kTouch_Down, {"A0=-1"}},
        {"left: near its inner edge", DPadLeft, Rect(50, 0, 100, 40, 95, 0), kTouch_Held, {"A0=-0.25"}},
        {"left: halfway", DPadLeft, Rect(50, 0, 100, 40, 50, 0), kTouch_Held, {"A0=-0.625"}},
        // A button 100 wide and 40 high: the vertical zones measure along the height.
        {"up: fractions of the height from the bottom", DPadUp, Rect(50, 20, 100, 40, 0, 20), kTouch_Held, {"A1=-0.625"}},
        {"up: past the far start of the height", DPadUp, Rect(50, 20, 100, 40, 0, 33), kTouch_Held, {"A1=-1"}},
        {"up: at the bottom", DPadUp, Rect(50, 20, 100, 40, 0, 0), kTouch_Held, {"A1=-0.25"}},
        {"down: from the bottom, mirrored", DPadDown, Rect(50, 20, 100, 40, 0, 5), kTouch_Held, {"A1=1"}},
        {"down: release", DPadDown, Rect(50, 20, 100, 40, 0, 10), kTouch_Up, {"A1=0"}},
        {"up-left: left then up", DPadUpLeft, Rect(50, 50, 100, 100, 50, 50), kTouch_Held, {"A0=-0.625", "A1=-0.625"}},
        {"up-right: right then up", DPadUpRight, Rect(50, 50, 100, 100, 50, 50), kTouch_Held, {"A0=0.625", "A1=-0.625"}},
        {"equal starts: hi from the start on", DPadRight, Rect(50, 0, 100, 40, 50, 0), kTouch_Held, {"A0=1"}, 0.5f, 0.5f},
        {"equal starts: lo before it", DPadRight, Rect(50, 0, 100, 40, 49, 0), kTouch_Held, {"A0=0.25"}, 0.5f, 0.5f},
        {"equal starts, left: hi from the start on", DPadLeft, Rect(50, 0, 100, 40, 50, 0), kTouch_Held, {"A0=-1"}, 0.5f, 0.5f},
        {"button 5 held", Button5, Rect(0, 0, 10, 10, 0, 0), kTouch_Held, {"B5=1"}},
        {"button 0 down", Button0, Rect(0, 0, 10, 10, 0, 0), kTouch_Down, {"B0=1"}},
        {"button 1 up", Button1, Rect(0, 0, 10, 10, 0, 0), kTouch_Up, {"B1=0"}},
        {"button 3 down", Button3, Rect(0, 0, 10, 10, 0, 0), kTouch_Down, {"B3=1"}},
        {"button 3 silent while held", Button3, Rect(0, 0, 10, 10, 0, 0), kTouch_Held, {}},
        {"button 3 up", Button3, Rect(0, 0, 10, 10, 0, 0), kTouch_Up, {"B3=0"}},
        {"button 0 on release, pressed", [](const Button& b, int32_t k) { Button0OnRelease(b, k, true); },
         Rect(0, 0, 10, 10, 0, 0), kTouch_Up, {"B0=1"}},
        {"button 0 on release, not pressed", [](const Button& b, int32_t k) { Button0OnRelease(b, k, false); },
         Rect(0, 0, 10, 10, 0, 0), kTouch_Up, {"B0=0"}},
        {"button 0 on release ignores the touch", [](const Button& b, int32_t k) { Button0OnRelease(b, k, true); },
         Rect(0, 0, 10, 10, 0, 0), kTouch_Down, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh recorder for each case, so the whole event list can be compared and an extra
        // event fails as surely as a missing one.
        RecordingEnvironment env;
        // Set again on each pass because the parameters outlast a call, and a case with equal
        // starts would otherwise change the ones after it.
        SetParameters(c.minStart, c.maxStart, 0.25f, 1.0f);
        c.callback(c.button, c.kind);
        EXPECT_EQ(env.events, c.expected);
    }
}

TEST(TouchPadTest, TheAimAngleIsTheFractionOfATurnFromStraightUp)
{
    RecordingEnvironment env;
    // Takes no AimState, so what it resets is held outside the local state and could carry over
    // from another test.
    ResetToggle();
    AimState state;
    state.referenceX = 100.0f;
    state.referenceY = 100.0f;
    AimStick(Rect(0, 0, 0, 0, 103.0f, 104.0f), kTouch_Down, &state);
    EXPECT_EQ(env.events, (std::vector<std::string>{"A5=0"}));
    EXPECT_NE(state.flags & kAimFlag_Armed, 0u);
    env.events.clear();
    env.values.clear();
    AimStick(Rect(0, 0, 0, 0, 103.0f, 104.0f), kTouch_Held, &state);
    ASSERT_EQ(env.events.size(), 2u);
    EXPECT_EQ(env.events[0], "B37=1");
    // The touch lies (3, 4) from the reference, a distance of 5, so dy is 0.8, the angle about
    // 36.87 degrees and the fraction about 0.1024.
    const float dy = 4.0f / XMath::Sqrt(25.0f);
    const float expected = XMath::Acos(dy) * 180.0f / XMath::kPi / 360.0f;
    // Compared bit for bit, so the expected value must use the same XMath functions and order of
    // operations; an algebraically equal formula may round differently. Index 1 is the axis, after
    // the button's value.
    EXPECT_EQ(std::bit_cast<uint32_t>(env.values[1]), std::bit_cast<uint32_t>(expected));
    // Nearly straight down and nearly straight up: the ends of the range, never NaN.
    env.values.clear();
    // The touch is 100 below the reference and 0.01 to its side, almost 180 degrees from up, hence
    // half a turn.
    AimStick(Rect(0, 0, 0, 0, 100.01f, 0.0f), kTouch_Held, &state);
    EXPECT_NEAR(env.values[1], 0.5f, 1e-4f);
    env.values.clear();
    // With so small a sideways offset the normalised dy is 1 or a rounding step away from it, and
    // an arc cosine of anything above 1 would be NaN.
    AimStick(Rect(0, 0, 0, 0, 100.001f, 1000.0f), kTouch_Held, &state);
    EXPECT_FALSE(std::isnan(env.values[1]));
    EXPECT_NEAR(env.values[1], 0.0f, 1e-4f);
    env.events.clear();
    AimStick(Rect(0, 0, 0, 0, 0, 0), kTouch_Up, &state);
    // Letting go releases both buttons, B36 too, although no turn-around pressed it in this test.
    EXPECT_EQ(env.events, (std::vector<std::string>{"B37=0", "B36=0"}));
    EXPECT_EQ(state.flags & kAimFlag_Armed, 0u);
}

TEST(TouchPadTest, DraggingAcrossTheCreatureTurnsItAroundWithNoAngleBetween)
{
    RecordingEnvironment env;
    ResetToggle();
    AimState state;
    AimStick(Rect(0, 0, 0, 0, 30.0f, 10.0f), kTouch_Down, &state);
    AimStick(Rect(0, 0, 0, 0, 20.0f, 10.0f), kTouch_Held, &state);
    // Drops what the press and the first drag queued, so the lists below hold only the
    // turn-around.
    env.events.clear();
    // Across to the left of the creature, which faces right.
    AimStick(Rect(0, 0, 0, 0, -20.0f, 10.0f), kTouch_Held, &state);
    // The exact match also proves that neither B37 nor A5 was queued while the creature still
    // faces the other way.
    EXPECT_EQ(env.events, (std::vector<std::string>{"B36=1"}));
    env.facingRight = false;
    AimStick(Rect(0, 0, 0, 0, -25.0f, 10.0f), kTouch_Held, &state);
    EXPECT_EQ(env.events, (std::vector<std::string>{"B36=1", "B36=0"}));
    // The same touch again: the call that saw the new facing only released B36, and aiming resumes
    // on the next one.
    AimStick(Rect(0, 0, 0, 0, -25.0f, 10.0f), kTouch_Held, &state);
    ASSERT_EQ(env.events.size(), 4u);
    EXPECT_EQ(env.events[2], "B37=1");
    EXPECT_EQ(env.events[3].substr(0, 3), "A5=");
}

TEST(TouchPadTest, TheAimStickNeedsACreatureAndInPointerModeAimsTheScreenPointer)
{
    RecordingEnvironment env;
    ResetToggle();
    AimState state;
    env.canAim = false;
    AimStick(Rect(0, 0, 0, 0, 30.0f, 10.0f), kTouch_Down, &state);
    AimStick(Rect(0, 0, 0, 0, 30.0f, 10.0f), kTouch_Down, nullptr);
    EXPECT_TRUE(env.events.empty());

    env.canAim = true;
    state.flags = kAimFlag_Pointer;
    // Pointer mode measures from the screen's centre as a fraction of its size: 200 / 800 + 0.5 =
    // 0.75 and -150 / 600 + 0.5 = 0.25.
    AimStick(Rect(0, 0, 0, 0, 200.0f, -150.0f), kTouch_Down, &state);
    EXPECT_EQ(env.events, (std::vector<std::string>{"P(0.75,0.25)"}));
    EXPECT_NE(state.flags & kAimFlag_Armed, 0u);
    AimStick(Rect(0, 0, 0, 0, 0, 0), kTouch_Up, &state);
    EXPECT_EQ(env.events.back(), "P()");
    EXPECT_EQ(state.flags & kAimFlag_Armed, 0u);
    // A screen of no size has nowhere to point.
    env.events.clear();
    // Only the width is zeroed; the height stays 600, so one empty dimension must be enough to
    // queue nothing.
    env.screenWidth = 0.0f;
    AimStick(Rect(0, 0, 0, 0, 1.0f, 1.0f), kTouch_Held, &state);
    EXPECT_TRUE(env.events.empty());
}
} // namespace
