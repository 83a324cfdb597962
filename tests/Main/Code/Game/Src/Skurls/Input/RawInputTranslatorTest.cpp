/*
 * Feeds hand-made mouse, key, pad and touch messages to a RawInputTranslator and reads the results
 * back by name from the input sources it registers. Messages go in through HandleMessage; touches
 * take effect in the fixed step (UpdateScheduled), while cursor moves and deltas appear once
 * FlushPointer runs. Tests therefore depend on the order send, step, flush, read. The screen sizes
 * come from one global frame that a test may change midway, and the frame source and last input
 * method are static, so the fixture sets them up and clears them around each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../Landscape/LandscapeKit.h"
#include "HuxInput/GamepadTypeMessage.h"
#include "HuxInput/InputMessageTypes.h"
#include "HuxInput/JoystickButtonMessage.h"
#include "HuxInput/JoystickPovMessage.h"
#include "HuxInput/KeyboardMessage.h"
#include "HuxInput/MobileInputTypeMessage.h"
#include "HuxInput/MouseEventMessage.h"
#include "HuxInput/StatusMessage.h"
#include "HuxInput/TouchEventMessage.h"
#include "HuxInput/XInputEvent.h"
#include "InputTestKit.h"
#include "Skurls/Input/RawInputTranslator.h"
#include "Skurls/Input/TouchLayout.h"
#include "../../../../../../ui/CameraPointKit.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
using InputTestKit::BootedInput;

// Members run GUI width, GUI height, render width, render height. TestFrames copies whatever is
// here at the moment of the call, so a test can change the screen under a living translator; SetUp
// restores the usual sizes for the next test.
RawInputTranslator::Frames g_frames;

void TestFrames(RawInputTranslator::Frames* frames)
{
    *frames = g_frames;
}

// Reads a control by source name and control name. A missing source or control gives -999, which
// no expectation here uses, so a misspelt or unregistered name fails the test instead of passing
// as a control at rest with value 0.
float ValueOf(const char* source, const char* control)
{
    const InputSource* found = FindInputSource(source);
    uint32_t index = 0;
    if (found == nullptr || found->FindControlIndex(control, &index) != S_OK)
        return -999.0f;
    return found->GetValue(index);
}

// The translator made by class id over the booted devices, on a 1024 x 576 GUI frame drawn in
// 2048 x 1152 render pixels.
class RawInputTranslatorTest : public BootedInput
{
protected:
    // The base class boots the devices first, because the translator is built over them. The frame
    // and its source are in place before the translator is made, so it never runs here without a
    // screen size unless a test asks for that.
    void SetUp() override
    {
        BootedInput::SetUp();
        g_frames = {1024.0f, 576.0f, 2048.0f, 1152.0f};
        RawInputTranslator::SetFrameSource(&TestFrames);
        translator = LandscapeKit::MakeByClassId<RawInputTranslator>(CLSID_RawInputTranslator);
        ASSERT_TRUE(translator);
    }
    void TearDown() override
    {
        // The translator goes before the frame source it asks and before the base class shuts the
        // devices down. Reset on an already empty pointer does nothing, so a test may drop the
        // translator itself.
        translator.Reset();
        RawInputTranslator::SetFrameSource(nullptr);
        // The last method is static and outlives the translator; left alone, it would be the next
        // test's starting value.
        RawInputTranslator::SetLastInputMethod(RawInputTranslator::kInputMethod_None);
        BootedInput::TearDown();
    }
    // The message is a temporary that lives until the end of this statement, so a test that needs
    // one for longer has to hold it itself and call HandleMessage directly.
    void Send(Message&& message) { translator->HandleMessage(&message); }
    // Actions used by the tests: 0 moves by (dx, dy), 2 presses the button, 3 releases it, 5
    // places the cursor at (x, y) in render pixels.
    void Mouse(uint32_t action, uint32_t button, int16_t dx, int16_t dy, float x, float y)
    {
        Send(MouseEventMessage(action, button, dx, dy, x, y, 0.0f));
    }
    // (x, y) in render pixels from the top left, queued as the view queues it: y up from the
    // bottom left.
    void Touch(uint32_t phase, uint32_t slot, float x, float y)
    {
        // With the usual frame, y = 400 from the top is queued as 1152 - 400 = 752. The height is
        // read at each call, so a test with its own screen must set g_frames before touching.
        // Phase 1 lands, 2 moves and 0 lifts.
        Send(TouchEventMessage(phase, slot, x, g_frames.renderHeight - y));
    }
    void Step() { translator->UpdateScheduled(1.0f / 60.0f); }

    HuxPtr<RawInputTranslator> translator;
};

TEST_F(RawInputTranslatorTest, ItOwnsTheRawSourcesAndCentresTheCursor)
{
    EXPECT_EQ(FindInputSource("Keyboard"), nullptr) << "no keyboard device: no keyboard source";
    EXPECT_NE(FindInputSource("Mouse"), nullptr);
    char name[16];
    // Pads and pointers share the index range 0 to 11. The cursor starts at half the GUI frame,
    // 1024 / 2 = 512 and 576 / 2 = 288, and every pointer reports it.
    for (uint32_t i = 0; i < 12; ++i)
    {
        std::snprintf(name, sizeof(name), "GamePad%u", i);
        EXPECT_NE(FindInputSource(name), nullptr) << name;
        std::snprintf(name, sizeof(name), "Pointer%u", i);
        EXPECT_EQ(ValueOf(name, "GuiPosX"), 512.0f) << name;
        EXPECT_EQ(ValueOf(name, "GuiPosY"), 288.0f) << name;
    }
    EXPECT_EQ(FindInputDevice("Pointer"), nullptr) << "the pointer device stays out of the table";
    // The device is not in the table by name, so it is reached through one of its sources. It has
    // nine controls, and code 8 is the last of them.
    const InputDevice* pointer = FindInputSource("Pointer0")->GetDevice();
    ASSERT_EQ(pointer->GetControlCount(), 9u);
    uint32_t code = 0;
    EXPECT_EQ(pointer->FindControlCode("TargetWorldY", &code), S_OK);
    EXPECT_EQ(code, 8u);
    EXPECT_EQ(RawInputTranslator::GetLastInputMethod(), RawInputTranslator::kInputMethod_None);
    // Destroying the translator must take its sources out of the lookup; the checks after this
    // cover the mouse, the last pad and the first pointer.
    translator.Reset();
    EXPECT_EQ(FindInputSource("Mouse"), nullptr);
    EXPECT_EQ(FindInputSource("GamePad11"), nullptr);
    EXPECT_EQ(FindInputSource("Pointer0"), nullptr);
}

TEST_F(RawInputTranslatorTest, TheHatSetsTheDpadButtonsOfItsDirection)
{
    struct Case
    {
        float angle;
        float up, right, down, left;
    };
    // An eighth of pi is 22.5 degrees, half the width of one of eight directions. Angles start at
    // up and grow clockwise: 2 sectors are 45 degrees (up-right), 10 are 225 (down-left), 14 are
    // 315 (up-left). A negative angle means the hat is centred.
    const float sector = 3.14159265f / 8.0f;
    const Case cases[] = {
        {2.0f * sector, 1, 1, 0, 0}, // up-right
        {-1.0f, 0, 0, 0, 0},         // centred
        {10.0f * sector, 0, 0, 1, 1}, // down-left
        {14.0f * sector, 1, 0, 0, 1}, // up-left
    };
    // The cases share pad 2 and run in order, so each also proves that the buttons of the previous
    // direction are let go: centring clears up and right, and up-left clears the down set before
    // it.
    for (const Case& c : cases)
    {
        Send(JoystickPovMessage(0, 2, c.angle));
        EXPECT_EQ(ValueOf("GamePad2", "DpadUp"), c.up) << c.angle;
        EXPECT_EQ(ValueOf("GamePad2", "DpadRight"), c.right) << c.angle;
        EXPECT_EQ(ValueOf("GamePad2", "DpadDown"), c.down) << c.angle;
        EXPECT_EQ(ValueOf("GamePad2", "DpadLeft"), c.left) << c.angle;
    }
}

TEST_F(RawInputTranslatorTest, PadStatusReportsEachChangeOnceAndAReassignmentKeepsThePadConnected)
{
    InputSource* pad = FindInputSource("GamePad3");
    // The arguments after the message kind are the pad, the status and an extra value. Status 0
    // connects the pad; status 3, sent further down, reassigns it.
    Send(StatusMessage(kInputMsg_JoystickStatus, 3, 0, ~0u));
    bool connected = false;
    // Both flags start at the opposite of what is expected, so the checks pass only if
    // TakeConnectionChange writes them.
    bool reassigned = true;
    int32_t argument = 0;
    // Taking a change also consumes it: the next call returns false until a different status
    // arrives.
    ASSERT_TRUE(pad->TakeConnectionChange(&connected, &reassigned, &argument));
    EXPECT_TRUE(connected);
    EXPECT_FALSE(reassigned);
    Send(StatusMessage(kInputMsg_JoystickStatus, 3, 0, ~0u));
    EXPECT_FALSE(pad->TakeConnectionChange(&connected, &reassigned, &argument)) << "the same status twice";

    // Button 1 of pad 3 is "A". It is held across the reassignment to show that the pad's values
    // are cleared while its state stays connected, and that the 7 sent with the status comes back
    // as the argument.
    Send(JoystickButtonMessage(1, 3, true));
    EXPECT_EQ(ValueOf("GamePad3", "A"), 1.0f);
    Send(StatusMessage(kInputMsg_JoystickStatus, 3, 3, 7));
    EXPECT_EQ(ValueOf("GamePad3", "A"), 0.0f);
    EXPECT_EQ(pad->GetDeviceState(), InputSource::kDeviceState_Connected);
    ASSERT_TRUE(pad->TakeConnectionChange(&connected, &reassigned, &argument));
    EXPECT_TRUE(reassigned);
    EXPECT_EQ(argument, 7);

    Send(StatusMessage(kInputMsg_JoystickStatus, 40, 0, ~0u)); // no such pad: nothing
}

TEST_F(RawInputTranslatorTest, TheAbsoluteMouseMovesTheCursorToThePointClampedToTheFrame)
{
    struct Case
    {
        float x, y;
        float guiX, guiY;
    };
    // Render pixels are halved into GUI units, then clamped: 5000 becomes 2500 and stops at 1024
    // across and 576 down, while -10 stops at 0 and its y of 100 becomes 50. Different pointers
    // are read on purpose, as one flush must update them all.
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, 0.0f},
        {1024.0f, 576.0f, 512.0f, 288.0f},
        {5000.0f, 5000.0f, 1024.0f, 576.0f},
        {-10.0f, 100.0f, 0.0f, 50.0f},
    };
    for (const Case& c : cases)
    {
        Mouse(5, 0, 0, 0, c.x, c.y);
        translator->FlushPointer();
        EXPECT_EQ(ValueOf("Pointer0", "GuiPosX"), c.guiX) << c.x;
        EXPECT_EQ(ValueOf("Pointer11", "GuiPosY"), c.guiY) << c.y;
        EXPECT_EQ(ValueOf("Pointer5", "NormalisedPosX"), c.guiX / 1024.0f) << c.x;
        EXPECT_EQ(ValueOf("Pointer5", "NormalisedPosY"), c.guiY / 576.0f) << c.y;
    }
    EXPECT_EQ(RawInputTranslator::GetLastInputMethod(), RawInputTranslator::kInputMethod_VirtualPad);
}

TEST_F(RawInputTranslatorTest, ARelativeMoveReportsItsDeltaForOneFrame)
{
    // The delta stays in pixels with y up, so 10 down reads as -10, whereas the GUI position has y
    // down: 288 + 10 / 2 = 293. A flush with no new move must zero the delta but leave the cursor
    // where it is.
    Mouse(0, 0, 10, 10, 0.0f, 0.0f);
    translator->FlushPointer();
    EXPECT_EQ(ValueOf("Pointer0", "DeltaX"), 10.0f);
    EXPECT_EQ(ValueOf("Pointer0", "DeltaY"), -10.0f);
    EXPECT_EQ(ValueOf("Pointer0", "GuiPosX"), 517.0f) << "right by 10 pixels, half a GUI unit each";
    EXPECT_EQ(ValueOf("Pointer0", "GuiPosY"), 293.0f) << "and down";
    translator->FlushPointer();
    EXPECT_EQ(ValueOf("Pointer0", "DeltaX"), 0.0f);
    EXPECT_EQ(ValueOf("Pointer0", "DeltaY"), 0.0f);
}

TEST_F(RawInputTranslatorTest, MouseButtonsAndKeysSetTheirValuesAndTheMethod)
{
    Mouse(2, 2, 0, 0, 0.0f, 0.0f);
    EXPECT_EQ(ValueOf("Mouse", "MouseRight"), 1.0f);
    Mouse(3, 2, 0, 0, 0.0f, 0.0f);
    EXPECT_EQ(ValueOf("Mouse", "MouseRight"), 0.0f);
    Mouse(2, 9, 0, 0, 0.0f, 0.0f); // no such button
    // Set to the pad first, so that the virtual pad method read after the key can only have come
    // from the key. The key counts even though the fixture has no keyboard source.
    RawInputTranslator::SetLastInputMethod(RawInputTranslator::kInputMethod_GamePad);
    Send(KeyboardMessage(4, true, XString("a")));
    EXPECT_EQ(RawInputTranslator::GetLastInputMethod(), RawInputTranslator::kInputMethod_VirtualPad);
}

TEST_F(RawInputTranslatorTest, TheLastInputMethodFollowsThePadAndMobileTypes)
{
    struct Case
    {
        Message* message;
        uint32_t method;
    };
    JoystickButtonMessage press(1, 2, true);
    MobileInputTypeMessage pad(0), virtualPad(1), touchControls(2), other(9);
    GamepadTypeMessage padType(2, 4), virtualType(2, 5), unknownType(2, 1);
    // Order matters, since each case starts from the method the one before it left. The unknown
    // mobile type 9 turns 2 into 0, while the unknown pad type 1 comes after a 4 and must still
    // read 4.
    const Case cases[] = {
        {&pad, 4},           {&press, 4},       {&virtualPad, 7}, {&touchControls, 2}, {&other, 0},
        {&padType, 4},       {&unknownType, 4}, {&virtualType, 7},
    };
    for (const Case& c : cases)
    {
        translator->HandleMessage(c.message);
        EXPECT_EQ(RawInputTranslator::GetLastInputMethod(), c.method) << c.message->Type;
    }
    // 3 is not a valid code, so the 7 left by the last case has to survive.
    RawInputTranslator::SetLastInputMethod(3);
    EXPECT_EQ(RawInputTranslator::GetLastInputMethod(), 7u) << "only 0, 2, 4 and 7 are codes";
}

TEST_F(RawInputTranslatorTest, APinchIsScaledAndBoundedIntoTheWheel)
{
    struct Case
    {
        float scale, min, max;
        float expected;
    };
    // The fingers go from 10 to 20 pixels apart, then to 21: the pinch rises 4 -> 4.41.
    const Case cases[] = {
        {1.0f, 0.0f, 0.0f, 4.41f - 4.0f},
        {0.1f / 0.41f, 0.5f, 0.0f, 0.5f},
        {-0.1f / 0.41f, 0.5f, 0.0f, -0.5f},
        {10.0f, 0.0f, 1.5f, 1.5f},
    };
    for (const Case& c : cases)
    {
        // A fresh translator per case has no earlier pinch to compare with. The old one is
        // released before the new one is made, so two never claim the same source names.
        translator.Reset();
        translator = LandscapeKit::MakeByClassId<RawInputTranslator>(CLSID_RawInputTranslator);
        TouchTracker::PinchSettings& pinch = translator->GetTouchTracker()->GetPinchSettings();
        pinch = {c.scale, 0.0f, c.min, c.max};
        Touch(1, 0, 100.0f, 100.0f);
        Touch(1, 1, 110.0f, 100.0f);
        Step();
        Touch(2, 1, 120.0f, 100.0f);
        Step();
        EXPECT_EQ(ValueOf("Mouse", "MouseWheel"), 0.0f) << "the first change has no previous pinch";
        Touch(2, 1, 121.0f, 100.0f);
        Step();
        EXPECT_NEAR(ValueOf("Mouse", "MouseWheel"), c.expected, 1e-5f) << c.scale;
        // The minimum applies only to a real change: with the fingers still the wheel reads 0,
        // even in the cases whose minimum is 0.5.
        Step();
        EXPECT_EQ(ValueOf("Mouse", "MouseWheel"), 0.0f) << "still fingers: no wheel";
    }
}

TEST_F(RawInputTranslatorTest, ATouchPressesMouseLeftWhereItLandsAndADragMovesByItsDelta)
{
    // Pixel (200, 400) is GUI (100, 200). The landing moves the cursor in the step itself, without
    // a flush, and does not count as movement, so the delta after the flush is 0.
    Touch(1, 0, 200.0f, 400.0f);
    Step();
    EXPECT_EQ(ValueOf("Mouse", "MouseLeft"), 1.0f);
    EXPECT_EQ(ValueOf("Pointer0", "GuiPosX"), 100.0f);
    EXPECT_EQ(ValueOf("Pointer0", "GuiPosY"), 200.0f);
    translator->FlushPointer();
    EXPECT_EQ(ValueOf("Pointer0", "DeltaX"), 0.0f);

    // 40 pixels right and 20 up: the GUI position goes to 100 + 20 = 120 and 200 - 10 = 190, while
    // the delta keeps whole pixels with y up, 40 and 20.
    Touch(2, 0, 240.0f, 380.0f);
    Step();
    EXPECT_EQ(ValueOf("Mouse", "MouseLeft"), 1.0f) << "held";
    EXPECT_EQ(ValueOf("Pointer0", "GuiPosX"), 100.0f) << "the drag waits for the flush";
    translator->FlushPointer();
    EXPECT_EQ(ValueOf("Pointer0", "GuiPosX"), 120.0f);
    EXPECT_EQ(ValueOf("Pointer0", "GuiPosY"), 190.0f);
    EXPECT_EQ(ValueOf("Pointer0", "DeltaX"), 40.0f);
    EXPECT_EQ(ValueOf("Pointer0", "DeltaY"), 20.0f) << "y up";

    Touch(0, 0, 240.0f, 380.0f);
    Step();
    EXPECT_EQ(ValueOf("Mouse", "MouseLeft"), 0.0f);
    EXPECT_EQ(RawInputTranslator::GetLastInputMethod(), RawInputTranslator::kInputMethod_VirtualPad);
}

TEST_F(RawInputTranslatorTest, ATouchQueuedFromTheBottomLeftLandsTheRightWayUp)
{
    // The view's own frame: its top-left corner is queued at y = the drawable height.
    struct Case
    {
        float queuedX, queuedY;
        float guiX, guiY;
    };
    const Case cases[] = {
        {0.0f, 1152.0f, 0.0f, 0.0f},
        {2048.0f, 0.0f, 1024.0f, 576.0f},
        {512.0f, 864.0f, 256.0f, 144.0f},
    };
    for (const Case& c : cases)
    {
        // Sent without the Touch helper, which would do the flip itself. Queued y 864 is 1152 -
        // 864 = 288 pixels from the top, so 144 in GUI units.
        Send(TouchEventMessage(1, 0, c.queuedX, c.queuedY));
        Step();
        EXPECT_EQ(ValueOf("Pointer0", "GuiPosX"), c.guiX) << c.queuedY;
        EXPECT_EQ(ValueOf("Pointer0", "GuiPosY"), c.guiY) << c.queuedY;
        EXPECT_EQ(translator->GetTouchTracker()->GetFirstTouch()->y, 1152.0f - c.queuedY)
            << "the tracker holds render pixels from the top left";
        // A lifted finger stays in the tracker for the step that sees it end and is gone after the
        // next. Without the second step, GetFirstTouch could return this finger in the next case.
        Send(TouchEventMessage(0, 0, c.queuedX, c.queuedY));
        Step();
        Step();
    }
}

TEST_F(RawInputTranslatorTest, AListenerThatRemovesItselfLetsTheNextOneHearTheFlush)
{
    struct Hook
    {
        RawInputTranslator* translator;
        int calls;
        bool removeSelf;
        Hook* removeOther;
    };
    // The lambda names itself to remove itself. Being static, the variable needs no capture, and a
    // lambda without captures is what converts to a plain function pointer.
    static void (*listener)(void*, float, float) = [](void* user, float, float) {
        Hook* hook = static_cast<Hook*>(user);
        ++hook->calls;
        if (hook->removeSelf)
            hook->translator->RemovePointerListener(listener, hook);
        if (hook->removeOther != nullptr)
            hook->translator->RemovePointerListener(listener, hook->removeOther);
    };
    // Built last to first because second needs the address of third. On the flush, first leaves,
    // second is still called and removes both itself and third, and third is never reached. The
    // list is then empty, so the second flush adds nothing to the total of 2.
    Hook third{translator, 0, false, nullptr};
    Hook second{translator, 0, true, &third};
    Hook first{translator, 0, true, nullptr};
    translator->AddPointerListener(listener, &first);
    translator->AddPointerListener(listener, &second);
    translator->AddPointerListener(listener, &third);
    translator->FlushPointer();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1) << "the one after a listener that left is still called";
    EXPECT_EQ(third.calls, 0) << "a listener removed by an earlier one is not called";
    translator->FlushPointer();
    EXPECT_EQ(first.calls + second.calls + third.calls, 2);
}

TEST_F(RawInputTranslatorTest, MouseLeftIsReleasedWhenEveryFingerLeavesAtOnce)
{
    // A press, a second finger (a pinch), then both lifted in one step: no step sees one
    // finger ending, yet nothing is touching the screen.
    struct Case
    {
        const char* name;
        bool liftFirstAlone;
    };
    const Case cases[] = {{"both together", false}, {"the first, then the second", true}};
    for (const Case& c : cases)
    {
        Touch(1, 0, 200.0f, 400.0f);
        Step();
        ASSERT_EQ(ValueOf("Mouse", "MouseLeft"), 1.0f) << c.name;
        Touch(1, 1, 300.0f, 400.0f);
        Step();
        if (c.liftFirstAlone)
        {
            // Finger 0 is gone after these two steps, so the lift sent for it again below is a
            // repeat for a finger no longer tracked and must change nothing.
            Touch(0, 0, 200.0f, 400.0f);
            Step();
            Step();
        }
        Touch(0, 0, 200.0f, 400.0f);
        Touch(0, 1, 300.0f, 400.0f);
        Step();
        Step();
        Step();
        EXPECT_EQ(translator->GetTouchTracker()->GetTouchCount(), 0u) << c.name;
        EXPECT_EQ(ValueOf("Mouse", "MouseLeft"), 0.0f) << c.name;
    }
}

TEST_F(RawInputTranslatorTest, WithoutAScreenSizeTheCursorAndValuesStayWhereTheyAre)
{
    struct Case
    {
        RawInputTranslator::Frames frames;
    };
    // No GUI size, no render size, and a GUI height alone missing: one zero is enough to stop the
    // conversion.
    const Case cases[] = {
        {{0.0f, 0.0f, 2048.0f, 1152.0f}},
        {{1024.0f, 576.0f, 0.0f, 0.0f}},
        {{1024.0f, 0.0f, 2048.0f, 1152.0f}},
    };
    for (const Case& c : cases)
    {
        // Changed after SetUp, so the cursor already stands at the centre (512, 288). The
        // normalised position has not yet been written by a flush with a valid size, hence the 0
        // expected below.
        g_frames = c.frames;
        Mouse(5, 0, 0, 0, 100.0f, 100.0f);
        Mouse(0, 0, 10, 10, 0.0f, 0.0f);
        translator->FlushPointer();
        Touch(1, 0, 50.0f, 50.0f);
        Step();
        Touch(0, 0, 50.0f, 50.0f);
        Step();
        Step();
        EXPECT_EQ(ValueOf("Pointer0", "GuiPosX"), 512.0f);
        EXPECT_EQ(ValueOf("Pointer0", "GuiPosY"), 288.0f);
        EXPECT_EQ(ValueOf("Pointer0", "NormalisedPosX"), 0.0f);
        float x = 30.0f;
        float y = 40.0f;
        // Without a render size there is nothing to divide by, so the point must come back
        // unchanged.
        translator->RenderToViewport(&x, &y);
        if (c.frames.renderWidth == 0.0f)
        {
            EXPECT_EQ(x, 30.0f);
            EXPECT_EQ(y, 40.0f);
        }
    }
}

TEST_F(RawInputTranslatorTest, ListenersHearTheNormalisedCursorInOrderAndOnlyAddedOnesGo)
{
    struct Heard
    {
        int id;
        float x, y;
    };
    // Static so that the listener can reach it without a capture; it outlives the test, so it is
    // cleared before use.
    static std::vector<Heard> heard;
    heard.clear();
    auto listener = [](void* user, float x, float y) { heard.push_back({*static_cast<int*>(user), x, y}); };
    int first = 1;
    int second = 2;
    EXPECT_EQ(translator->AddPointerListener(listener, &first), S_OK);
    EXPECT_EQ(translator->AddPointerListener(listener, &second), S_OK);
    // Listeners get the position as a share of the screen: 512 / 2048 and 288 / 1152 are both
    // 0.25.
    Mouse(5, 0, 0, 0, 512.0f, 288.0f);
    translator->FlushPointer();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].id, 1);
    EXPECT_EQ(heard[1].id, 2);
    EXPECT_EQ(heard[0].x, 0.25f);
    EXPECT_EQ(heard[0].y, 0.25f);
    EXPECT_EQ(translator->RemovePointerListener(listener, &second), S_OK);
    // A listener is identified by its function and user pointer together: a second removal fails,
    // and so does the same function with a user that was never added.
    EXPECT_EQ(translator->RemovePointerListener(listener, &second), E_FAIL);
    int stranger = 3;
    EXPECT_EQ(translator->RemovePointerListener(listener, &stranger), E_FAIL);
}

TEST_F(RawInputTranslatorTest, APointerTargetSetsMouseMovedUntilCleared)
{
    // Takes effect at once, with no step or flush between the call and the read.
    translator->SetPointerTarget(0.5f, 0.5f);
    EXPECT_EQ(ValueOf("Pointer7", "MouseMoved"), 1.0f);
    translator->ClearPointerTarget();
    EXPECT_EQ(ValueOf("Pointer7", "MouseMoved"), 0.0f);
    EXPECT_EQ(ValueOf("Pointer7", "TargetWorldX"), 0.0f);
}
} // namespace

// The task manager runs a fixed step again only when the step asks for it: a step answering
// "never" would run once at the service's start, and no later touch would press "MouseLeft"
// nor move the cursor. The first answer is shorter, which puts the step ahead of the game's
// logic frame of the same step.
TEST_F(RawInputTranslatorTest, EveryFixedStepAsksForTheNextLogicStep)
{
    // The return value is the wait until the next run: above zero but under a logic step the first
    // time, exactly one logic step from then on, whether a finger lands or lifts.
    const float first = translator->UpdateScheduled(0.0f);
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, kTaskLogicStep);
    Touch(kTouchPhase_Began, 0, 512.0f, 256.0f);
    EXPECT_EQ(translator->UpdateScheduled(1.0f / 60.0f), kTaskLogicStep) << "with a finger down";
    EXPECT_EQ(ValueOf("Mouse", "MouseLeft"), 1.0f);
    Touch(kTouchPhase_Ended, 0, 512.0f, 256.0f);
    EXPECT_EQ(translator->UpdateScheduled(2.0f / 60.0f), kTaskLogicStep) << "as it lifts";
    EXPECT_EQ(ValueOf("Mouse", "MouseLeft"), 0.0f);
}

// The tracker's fingers in the 2D UI's frame: a 2732 x 2048 render target under a 1920 x 1080
// layout, origin at the screen's centre and y up.
TEST_F(RawInputTranslatorTest, TheTrackersFingersInUiCoordinatesAtTheCornersAndTheCentre)
{
    // Set before the first touch, because the Touch helper flips y with this height. The axes
    // scale separately: x = px * 1920 / 2732 - 960 and y = 540 - py * 1080 / 2048, so the bottom
    // right pixel gives (960, -540).
    g_frames = {1920.0f, 1080.0f, 2732.0f, 2048.0f};
    cIP2_2DSystem ui;
    ui.SetViewport(0.0f, 0.0f, 1920.0f, 1080.0f);
    struct Case
    {
        const char* where;
        float px, py;
        float x, y;
    };
    const Case cases[] = {
        {"top left", 0.0f, 0.0f, -960.0f, 540.0f},
        {"top right", 2732.0f, 0.0f, 960.0f, 540.0f},
        {"bottom left", 0.0f, 2048.0f, -960.0f, -540.0f},
        {"bottom right", 2732.0f, 2048.0f, 960.0f, -540.0f},
        {"centre", 1366.0f, 1024.0f, 0.0f, 0.0f},
    };
    TouchTracker* tracker = translator->GetTouchTracker();
    for (const Case& c : cases)
    {
        Touch(1, 0, c.px, c.py);
        Step();
        const TouchTracker::Touch* touch = tracker->GetFirstTouch();
        ASSERT_NE(touch, nullptr) << c.where;
        float x = 0.0f;
        float y = 0.0f;
        tracker->GetUiPosition(*touch, &x, &y);
        EXPECT_FLOAT_EQ(x, c.x) << c.where;
        EXPECT_FLOAT_EQ(y, c.y) << c.where;
        Touch(0, 0, c.px, c.py);
        Step();
        // The second step drops the ended finger; otherwise the next corner would read this one's
        // position.
        Step();
        ASSERT_EQ(tracker->GetTouchCount(), 0u) << c.where;
    }
}

// On a phone wider than the design (2532 x 1170 pixels, a layout space of 2337.2 x 1080) the
// touch buttons stand where the layout scales them on that space, the 2D camera draws that space
// over the whole target, and a finger on the pixels a button is drawn on finds the button.
TEST_F(RawInputTranslatorTest, AFingerOnTheDrawnPixelsOfATouchButtonFindsItOnAWidePhone)
{
    g_frames = {1024.0f, 576.0f, 2532.0f, 1170.0f};
    cIP2_2DSystem ui;
    ASSERT_TRUE(ui.SetupRenderPasses({}, nullptr));
    // The height stays at 1080 and the width follows the screen's shape: 1080 * 2532 / 1170 is
    // about 2337.2. The scale is computed after this call, so that it is taken from the wide
    // space.
    ui.SetViewport(0.0f, 0.0f, 1080.0f * 2532.0f / 1170.0f, 1080.0f);
    ASSERT_NE(ui.GetCamera(), nullptr);
    TouchLayout::ComputeTouchScreenScale();
    // A corner button of the shipped layout, 160 units square, and one at the middle's edge.
    for (const XVector2f layout : {XVector2f{800.0f, -400.0f}, XVector2f{-860.0f, 0.0f}})
    {
        SCOPED_TRACE(std::to_string(layout.x) + ", " + std::to_string(layout.y));
        const XVector2f centre = TouchLayout::Scaled(layout);
        const XVector2f size = TouchLayout::Scaled({160.0f, 160.0f});
        const XVector2f ndc = CameraPointKit::Drawn(ui.GetCamera(), centre.x, centre.y);
        // The camera's range of -1 to 1 becomes pixels, with y turned over because pixels count
        // down from the top: (0, 0) gives pixel (1266, 585). TouchToCentred must undo the whole
        // trip, with 0.05 allowed for rounding.
        const float px = (ndc.x + 1.0f) / 2.0f * g_frames.renderWidth;
        const float py = (1.0f - ndc.y) / 2.0f * g_frames.renderHeight;
        const XVector2f found = TouchLayout::TouchToCentred(px, py);
        EXPECT_NEAR(found.x, centre.x, 0.05f) << "at pixel " << px;
        EXPECT_NEAR(found.y, centre.y, 0.05f) << "at pixel " << py;
        EXPECT_TRUE(TouchLayout::IsPointInBox(centre, size, found));
    }
    // The touch scale is kept in static state, so it is computed again for the design size before
    // later tests use it.
    ui.SetViewport(0.0f, 0.0f, 1920.0f, 1080.0f);
    TouchLayout::ComputeTouchScreenScale();
}
