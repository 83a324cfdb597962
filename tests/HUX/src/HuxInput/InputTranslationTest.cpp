/*
 * Checks how the service turns raw device events into messages: dead zone, point of view
 * directions, pointer movement, mouse buttons, touches and keys. The two pure functions are tested
 * with value tables. The rest runs on the service fixture and takes one of two paths: input is
 * queued at the device manager and delivered by Tick, or an XInputEvent is handed straight to a
 * static callback such as OnMouseEvent, which needs no tick. Either way the result is read from
 * what the listener heard, and for the mouse also from the pointer kept by the service.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "HuxInput/IXInputApplication.h"
#include "HuxInput/JoystickPovMessage.h"
#include "HuxInput/MouseEventMessage.h"
#include "HuxInput/XKeyboardDeviceIOS.h"
#include "InputServiceFixture.h"

using namespace InputTestKit;

namespace
{
// ---- dead zone and points of view: pure functions --------------------------------------

struct AxisCase
{
    float in;
    float out;
};

class DeadZoneTest : public ::testing::TestWithParam<AxisCase>
{
};

TEST_P(DeadZoneTest, StretchesTheRangeBeyondTheDeadZone)
{
    EXPECT_FLOAT_EQ(InputService::ApplyDeadZone(GetParam().in), GetParam().out);
}

// The cases fit (|v| - 0.125) / 0.875 with the sign kept. For -0.5 that is 0.375 / 0.875 =
// 0.4285714, negated; for 0.5625 it is 0.4375 / 0.875 = 0.5. Values up to and including 0.125 give
// 0, and full deflection stays at 1, so there is no jump at the edge of the zone.
INSTANTIATE_TEST_SUITE_P(Values, DeadZoneTest,
                         ::testing::Values(AxisCase{0.1f, 0.0f}, AxisCase{-0.1f, 0.0f},
                                           AxisCase{0.125f, 0.0f}, AxisCase{1.0f, 1.0f},
                                           AxisCase{-1.0f, -1.0f}, AxisCase{-0.5f, -0.4285714f},
                                           AxisCase{0.5625f, 0.5f}));

struct PovCase
{
    // In radians; a negative angle means centred and gives direction 0.
    float angle;
    uint32_t direction;
};

class PovTest : public ::testing::TestWithParam<PovCase>
{
};

TEST_P(PovTest, AngleGivesOneOfEightDirections)
{
    const JoystickPovMessage message(0, 2, GetParam().angle);
    EXPECT_EQ(PovAngleToDirection(&message), GetParam().direction);
}

constexpr float kPi = 3.14159265f;
// Each direction covers pi/4 around its centre, so the borders lie at odd multiples of pi/8. The
// first is about 0.392699: 0.39269 is still direction 1 and 0.3927 is already 2. The border at 11
// pi/8, about 4.31969, parts 6 from 7 in the same way. From 15 pi/8, about 5.89049, the circle
// wraps and the answer is 1 again, not 9.
INSTANTIATE_TEST_SUITE_P(Angles, PovTest,
                         ::testing::Values(PovCase{-1.0f, 0}, PovCase{0.0f, 1}, PovCase{0.3927f, 2},
                                           PovCase{0.39269f, 1}, PovCase{kPi / 2.0f, 3}, PovCase{kPi, 5},
                                           PovCase{1.5f * kPi, 7}, PovCase{5.5f, 8}, PovCase{5.8904862f, 1},
                                           PovCase{6.0f, 1}, PovCase{4.31969f, 7}, PovCase{4.3196f, 6}));

// ---- through the service ------------------------------------------------------------------

class TranslationTest : public InputServiceTest
{
protected:
    // One event straight into the mouse callback (no iOS device produces mouse input).
    void Mouse(uint32_t kind, uint32_t control, int32_t value)
    {
        // The callback runs at once, so the message can be read without a Tick.
        XInputEvent event;
        event.DeviceType = kInputDevice_Mouse;
        event.Kind = kind;
        event.Control = control;
        event.SetInt(value);
        InputService::OnMouseEvent(nullptr, &event);
    }
    Heard LastMouse() const
    {
        const std::vector<Heard> mouse = HeardOfType(kInputMsg_MouseEvent);
        // With no mouse message heard this gives a default record, so a failed delivery shows up
        // as wrong values and not as a read of an empty vector.
        return mouse.empty() ? Heard{} : mouse.back();
    }
};

TEST_F(TranslationTest, PadAxesGetTheDeadZoneUnlessRaw)
{
    // The first flag chooses button or axis, the second marks a raw axis. The raw 0.05 must come
    // through unchanged although it lies inside the dead zone, while the plain 0.1 becomes 0.
    InputService::QueueJoystickInput(service, false, false, 0, -0.5f);
    InputService::QueueJoystickInput(service, false, true, 1, 0.05f);
    InputService::QueueJoystickInput(service, false, false, 2, 0.1f);
    service->Tick(0.0f);
    const std::vector<Heard> axes = HeardOfType(kInputMsg_JoystickAxis);
    ASSERT_EQ(axes.size(), 3u);
    EXPECT_FLOAT_EQ(axes[0].x, -0.4285714f);
    EXPECT_EQ(axes[1].x, 0.05f);
    EXPECT_EQ(axes[2].x, 0.0f);
    EXPECT_EQ(axes[1].a, 1u);
    EXPECT_EQ(axes[1].b, 2u); // the first pad's device index
}

TEST_F(TranslationTest, PadButtonsArriveOnePerTick)
{
    InputService::QueueJoystickInput(service, true, false, 4, 1.0f);
    InputService::QueueJoystickInput(service, true, false, 4, 0.0f);
    // Two ticks are needed because the pad hands out one button per update; with a single one the
    // release would still be queued.
    service->Tick(0.0f);
    service->Tick(0.0f);
    const std::vector<Heard> buttons = HeardOfType(kInputMsg_JoystickButton);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_TRUE(buttons[0].pressed);
    EXPECT_FALSE(buttons[1].pressed);
    EXPECT_EQ(buttons[0].a, 4u);
}

TEST_F(TranslationTest, OtherPadEventKindsBecomeTheirMessages)
{
    XInputEvent event;
    event.DeviceType = kInputDevice_GamePad;
    event.DeviceIndex = 2;
    event.Kind = kInputEvent_Pov;
    event.SetFloat(1.25f);
    InputService::OnJoystickEvent(nullptr, &event);
    event.Kind = kInputEvent_Status;
    event.Control = 7;
    event.Value = 42;
    InputService::OnJoystickEvent(nullptr, &event);
    // Control still holds 7 from the status event, and that is the pad type expected in b below.
    event.Kind = kInputEvent_GamepadType;
    InputService::OnJoystickEvent(nullptr, &event);
    event.Kind = kInputEvent_Position; // not translated
    InputService::OnJoystickEvent(nullptr, &event);

    // Four events went in; three messages show that the position event produced nothing.
    ASSERT_EQ(listener->heard.size(), 3u);
    EXPECT_EQ(listener->heard[0].type, kInputMsg_JoystickPov);
    EXPECT_EQ(listener->heard[0].x, 1.25f);
    EXPECT_EQ(listener->heard[1].type, kInputMsg_JoystickStatus);
    EXPECT_EQ(listener->heard[1].b, 7u);
    EXPECT_EQ(listener->heard[1].c, 42u);
    EXPECT_EQ(listener->heard[2].type, kInputMsg_GamepadType);
    EXPECT_EQ(listener->heard[2].b, 7u);
}

TEST_F(TranslationTest, RelativeMotionMovesAClampedPointer)
{
    // A full unit of x is 320 counts, so 400 would be 1.25 and is clamped to 1. The message still
    // carries the unclamped step of 400.
    Mouse(kInputEvent_RelativeAxis, 0, 400);
    EXPECT_EQ(service->GetPointerX(), 1.0f);
    EXPECT_EQ(LastMouse().dx, 400);
    // Starts from the clamped 1.0, not from 1.25: 1.0 - 320/320 = 0.
    Mouse(kInputEvent_RelativeAxis, 0, -320);
    EXPECT_EQ(service->GetPointerX(), 0.0f);
    // A unit of y is 240 counts and the sign is turned round, so a positive step moves the pointer
    // to -1.
    Mouse(kInputEvent_RelativeAxis, 1, 240);
    EXPECT_EQ(service->GetPointerY(), -1.0f);
    const Heard last = LastMouse();
    EXPECT_EQ(last.a, kMouseAction_Motion);
    EXPECT_EQ(last.b, kMouseButton_None);
    EXPECT_EQ(last.dy, 240);
    EXPECT_EQ(last.y, -1.0f);
}

TEST_F(TranslationTest, AWheelStepLeavesThePointerAlone)
{
    // Relative control 2 is the wheel, and a step counts one hundredth: 3 gives 0.03.
    Mouse(kInputEvent_RelativeAxis, 2, 3);
    const Heard last = LastMouse();
    EXPECT_EQ(last.a, kMouseAction_Wheel);
    EXPECT_FLOAT_EQ(last.wheel, 0.03f);
    EXPECT_EQ(service->GetPointerX(), 0.0f);
    EXPECT_EQ(service->GetPointerY(), 0.0f);
}

TEST_F(TranslationTest, MouseButtonsOneAndTwoTradePlaces)
{
    const uint32_t in[] = {0, 1, 2, 3, 7};
    // Only 1 and 2 are exchanged; 0, 3 and 7 pass through as they are.
    const uint32_t out[] = {0, 2, 1, 3, 7};
    for (size_t i = 0; i < 5; ++i)
    {
        Mouse(kInputEvent_Button, in[i], 1);
        EXPECT_EQ(LastMouse().b, out[i]) << in[i];
        EXPECT_EQ(LastMouse().a, kMouseAction_ButtonDown);
    }
    Mouse(kInputEvent_Button, 0, 0);
    EXPECT_EQ(LastMouse().a, kMouseAction_ButtonUp);
}

TEST_F(TranslationTest, AnAbsolutePositionIsTakenUnclamped)
{
    XInputEvent event;
    event.Kind = kInputEvent_Position;
    // The first float is x and SecondFloat is y. Both lie outside the -1 to 1 range that relative
    // motion is held to, which shows that no clamp is applied.
    event.SetFloat(3.5f);
    event.SecondFloat = -2.0f;
    InputService::OnMouseEvent(nullptr, &event);
    EXPECT_EQ(service->GetPointerX(), 3.5f);
    EXPECT_EQ(LastMouse().a, kMouseAction_Position);
    EXPECT_EQ(LastMouse().y, -2.0f);
}

TEST_F(TranslationTest, TouchesBecomeTouchMessagesWithTheirPosition)
{
    service->GetDeviceManager()->QueueTouchEvent(kTouchPhase_Began, 3, 100.0f, 200.0f);
    // Unlike pad buttons and keys, both touches are delivered by the one Tick below.
    service->GetDeviceManager()->QueueTouchEvent(kTouchPhase_Cancelled, 3, 0.0f, 0.0f);
    service->Tick(0.0f);
    const std::vector<Heard> touches = HeardOfType(kInputMsg_TouchEvent);
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].a, kTouchPhase_Began);
    EXPECT_EQ(touches[0].b, 3u);
    EXPECT_EQ(touches[0].x, 100.0f);
    EXPECT_EQ(touches[0].y, 200.0f);
    EXPECT_EQ(touches[1].a, kTouchPhase_Cancelled);
}

// ---- keyboard -----------------------------------------------------------------------------

class RecordingApplication : public IXInputApplication
{
public:
    int32_t HandleMessage(Message* message) override
    {
        types.push_back(message->Type);
        return 0;
    }
    std::vector<uint16_t> types;
};

class KeyboardTest : public TranslationTest
{
protected:
    void SetRightAlt(uint8_t down)
    {
        IXDeviceState* state = nullptr;
        // A fatal assertion leaves just this helper, which is enough to keep the null state from
        // being used.
        ASSERT_EQ(service->GetDeviceManager()->GetDeviceState(kInputDevice_Keyboard, 0, &state), S_OK);
        uint32_t count = 0;
        // Writes into the keyboard's live key array, so the key counts as held without an event
        // that the listener would hear.
        state->GetButtonStates(&count)[kKey_RightAlt] = down;
    }
    void Key(uint8_t code, bool pressed, const char* text = "")
    {
        service->GetDeviceManager()->QueueKeyEvent(code, pressed, true, text);
        // The keyboard gives out one key per update, so each key is ticked through before the next
        // is queued.
        service->Tick(0.0f);
    }

    // The service keeps a pointer to this member; the fixture's TearDown sets it back to null
    // before the member is destroyed.
    RecordingApplication application;
};

TEST_F(KeyboardTest, EscapeWithRightAltGoesToTheApplicationInstead)
{
    InputService::SetApplication(&application);
    SetRightAlt(1);
    // With right Alt held, the presses of Escape and Enter go to the application and are not heard
    // by the listener. The release of Escape takes the normal way, so it is the one keyboard
    // message left.
    Key(kKey_Escape, true);
    Key(kKey_Enter, true);
    Key(kKey_Escape, false); // a release is the game's
    EXPECT_EQ(application.types, (std::vector<uint16_t>{kAppMsg_AltEscape, kAppMsg_AltEnter}));
    const std::vector<Heard> keys = HeardOfType(kInputMsg_Keyboard);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_FALSE(keys[0].pressed);
}

TEST_F(KeyboardTest, EscapeWithoutRightAltIsAKey)
{
    InputService::SetApplication(&application);
    Key(kKey_Escape, true);
    EXPECT_TRUE(application.types.empty());
    const std::vector<Heard> keys = HeardOfType(kInputMsg_Keyboard);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].a, kKey_Escape);
    EXPECT_TRUE(keys[0].pressed);
}

TEST_F(KeyboardTest, AKeyCarriesItsTextAndLeavesNoReferenceBehind)
{
    Key(0x1E, true, "\xC3\xA4"); // an a with diaeresis
    // A reference, and not HeardOfType, because that would copy the record and its text and so
    // raise the reference count checked below.
    const std::vector<Heard>& keys = listener->heard;
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_STREQ(keys[0].text, "\xC3\xA4");
    // The listener's copy is the only holder left: the message in the ring gave its own
    // reference back exactly once.
    EXPECT_EQ(keys[0].text.GetRep()->GetRefCount(), 1u);
}

TEST_F(KeyboardTest, KeyboardStatusEventsBecomeStatusMessages)
{
    XInputEvent event;
    event.Kind = kInputEvent_Status;
    event.Control = 5;
    InputService::OnKeyboardEvent(nullptr, &event);
    const std::vector<Heard> status = HeardOfType(kInputMsg_KeyboardStatus);
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(status[0].a, 0u);
    EXPECT_EQ(status[0].b, 5u);
    // Value was never set on the event, so its default arrives, which has all bits set.
    EXPECT_EQ(status[0].c, 0xFFFFFFFFu);
}
} // namespace
