/*
 * Checks the iOS keyboard, touch, mouse and game pad devices on their own, without the service.
 * Each test makes a device through its factory, adds RecordA as callback, queues input, and calls
 * Update, which drains the queue and sends the events. The devices differ in how much one Update
 * sends: a key at a time, all queued touches, at most two wheel steps, or pad input up to the
 * second button. What RecordA collects stays in a shared list, so it is cleared before each Update
 * whose output is counted.
 */
#include <gtest/gtest.h>

#include "HuxInput/XJoystickDeviceIOS.h"
#include "HuxInput/XKeyboardDeviceIOS.h"
#include "HuxInput/XMouseDeviceIOS.h"
#include "HuxInput/XTouchDeviceIOS.h"
#include "InputTestKit.h"

using namespace InputTestKit;

namespace
{
class IOSDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override { Events().clear(); }
};

// ---- keyboard ----

TEST_F(IOSDeviceTest, KeysQueuedTogetherArriveOnePerUpdate)
{
    HuxPtr<XKeyboardDeviceIOS> keyboard = Make<XKeyboardDeviceIOS>();
    keyboard->Initialise(0);
    keyboard->AddCallback(&RecordA);
    keyboard->QueueKeyEvent(0x1E, true, true, "a");
    keyboard->QueueKeyEvent(0x1E, false, true, "");
    // The third argument says whether the key code counts. With false the event carries key 0 and
    // not 0x30, but the text \"b\" is kept.
    keyboard->QueueKeyEvent(0x30, true, false, "b"); // no code: key 0

    const uint32_t expectedKeys[] = {0x1E, 0x1E, 0x00};
    const bool expectedPressed[] = {true, false, true};
    const char* expectedText[] = {"a", "", "b"};
    for (int tick = 0; tick < 3; ++tick)
    {
        Events().clear();
        EXPECT_EQ(keyboard->Update(), S_OK);
        const std::vector<XInputEvent> seen = SeenByA();
        ASSERT_EQ(seen.size(), 1u) << tick;
        EXPECT_EQ(seen[0].DeviceType, kInputDevice_Keyboard);
        EXPECT_EQ(seen[0].Kind, kInputEvent_Button);
        EXPECT_EQ(seen[0].Control, expectedKeys[tick]);
        EXPECT_EQ(seen[0].GetPressed(), expectedPressed[tick]);
        EXPECT_STREQ(seen[0].Text, expectedText[tick]);
    }
    Events().clear();
    // The three entries are used up, so a fourth Update has nothing to send.
    keyboard->Update();
    EXPECT_TRUE(Events().empty());
}

TEST_F(IOSDeviceTest, EveryEightBitKeyCodeHasAKeyState)
{
    HuxPtr<XKeyboardDeviceIOS> keyboard = Make<XKeyboardDeviceIOS>();
    keyboard->Initialise(0);
    uint32_t count = 0;
    uint8_t* keys = keyboard->GetState()->GetKeyStates(&count);
    ASSERT_EQ(count, 256u);
    keys[0xFF] = 1; // the last code a u8 can name stays inside the array
    keyboard->AddCallback(&RecordA);
    // The control callback list may be null; the plain callbacks are passed in by the caller.
    keyboard->ReleaseAll(keyboard.Get(), 0, kInputDevice_Keyboard, nullptr, &keyboard->GetCallbacks());
    ASSERT_EQ(SeenByA().size(), 1u);
    EXPECT_EQ(SeenByA()[0].Control, 0xFFu);
    EXPECT_EQ(keys[0xFF], 0);
}

TEST_F(IOSDeviceTest, ReleaseShiftKeyQueuesRightShiftUp)
{
    HuxPtr<XKeyboardDeviceIOS> keyboard = Make<XKeyboardDeviceIOS>();
    keyboard->AddCallback(&RecordA);
    // Only queues the release: nothing is sent before Update.
    keyboard->ReleaseShiftKey();
    keyboard->Update();
    ASSERT_EQ(SeenByA().size(), 1u);
    EXPECT_EQ(SeenByA()[0].Control, kKey_RightShift);
    EXPECT_FALSE(SeenByA()[0].GetPressed());
    XString name;
    keyboard->GetName(name);
    EXPECT_STREQ(name, "KeyBoard");
}

// ---- touch ----

TEST_F(IOSDeviceTest, ATouchThatBeganMovedAndEndedInOneFrameArrivesWholeAndInOrder)
{
    HuxPtr<XTouchDeviceIOS> touch = Make<XTouchDeviceIOS>();
    touch->SetDeviceIndex(1);
    touch->AddCallback(&RecordA);
    // Position and slot are spread over the event: the phase goes to Control, the slot to Value, x
    // to ThirdFloat and y to SecondFloat.
    touch->QueueTouchEvent(kTouchPhase_Began, 2, 10.0f, 20.0f);
    touch->QueueTouchEvent(kTouchPhase_Moved, 2, 11.0f, 21.0f);
    touch->QueueTouchEvent(kTouchPhase_Ended, 2, 12.0f, 22.0f);
    touch->Update();
    const std::vector<XInputEvent> seen = SeenByA();
    ASSERT_EQ(seen.size(), 3u);
    const uint32_t phases[] = {kTouchPhase_Began, kTouchPhase_Moved, kTouchPhase_Ended};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(seen[i].DeviceType, kInputDevice_Touch);
        EXPECT_EQ(seen[i].DeviceIndex, 1u);
        EXPECT_EQ(seen[i].Control, phases[i]);
        EXPECT_EQ(seen[i].Value, 2u);
        // x and y grow by 1 per entry, so the comparison also catches entries that arrive in the
        // wrong order.
        EXPECT_EQ(seen[i].ThirdFloat, 10.0f + static_cast<float>(i));
        EXPECT_EQ(seen[i].SecondFloat, 20.0f + static_cast<float>(i));
    }
    EXPECT_EQ(touch->GetQueuedCount(), 0u);
    // The device itself answers as a mouse, although its events are marked as touch.
    EXPECT_EQ(touch->GetDeviceType(), kInputDevice_Mouse);
}

// ---- mouse ----

TEST_F(IOSDeviceTest, MouseEntriesBecomeButtonRelativeWheelAndPositionEvents)
{
    HuxPtr<XMouseDeviceIOS> mouse = Make<XMouseDeviceIOS>();
    mouse->AddCallback(&RecordA);
    // The two flags are pressed and motion; without motion the first argument is the button
    // number.
    mouse->QueueMouseEvent(3, true, false, 0.0f, 0.0f);
    // One relative entry becomes two events, x on control 0 and y on control 1. The steps are cut
    // towards zero: 4.9 gives 4 and -2.7 gives -2, not -3.
    mouse->QueueMouseEvent(kMouseMotion_Relative, false, true, 4.9f, -2.7f);
    mouse->QueueMouseEvent(kMouseMotion_Wheel, false, true, 0.0f, 1.0f);
    mouse->QueueMouseEvent(kMouseMotion_Wheel, false, true, 0.0f, 2.0f);
    mouse->QueueMouseEvent(kMouseMotion_Wheel, false, true, 0.0f, 3.0f); // third wheel: dropped
    // A motion entry of kind 0 is an absolute position, and the event keeps its fractions. It
    // still arrives after the dropped wheel step, so the drop does not stop the drain.
    mouse->QueueMouseEvent(0, false, true, 0.25f, 0.75f);
    mouse->Update();

    struct Expected
    {
        uint32_t kind;
        uint32_t control;
        int32_t step;
    };
    const Expected expected[] = {{kInputEvent_Button, 3, 1},        {kInputEvent_RelativeAxis, 0, 4},
                                 {kInputEvent_RelativeAxis, 1, -2}, {kInputEvent_RelativeAxis, 2, 1},
                                 {kInputEvent_RelativeAxis, 2, 2},  {kInputEvent_Position, 0, 0}};
    const std::vector<XInputEvent> seen = SeenByA();
    ASSERT_EQ(seen.size(), 6u);
    // Stops before the last entry, because a position carries floats and is compared separately
    // below.
    for (size_t i = 0; i + 1 < 6; ++i)
    {
        EXPECT_EQ(seen[i].Kind, expected[i].kind) << i;
        EXPECT_EQ(seen[i].Control, expected[i].control) << i;
        EXPECT_EQ(seen[i].GetInt(), expected[i].step) << i;
    }
    EXPECT_EQ(seen[5].Kind, kInputEvent_Position);
    EXPECT_EQ(seen[5].GetFloat(), 0.25f);
    EXPECT_EQ(seen[5].SecondFloat, 0.75f);

    // The wheel allowance is per Update.
    Events().clear();
    mouse->QueueMouseEvent(kMouseMotion_Wheel, false, true, 0.0f, 5.0f);
    mouse->Update();
    // Exactly one event also shows that the third wheel step was discarded earlier and not saved
    // for this Update.
    EXPECT_EQ(SeenByA().size(), 1u);
}

// ---- game pad ----

class GamePadTest : public IOSDeviceTest
{
protected:
    void SetUp() override
    {
        IOSDeviceTest::SetUp();
        pad = Make<XJoystickDeviceIOS>();
        pad->SetDeviceIndex(2);
        // Connected as the manager makes its first pad: nothing to announce until asked.
        pad->SetConnectionState(kPadConnection_Connected, false);
        pad->AddCallback(&RecordA);
    }

    void Axis(int32_t control, float value) { pad->QueueJoystickEvent(false, false, control, value); }
    void Button(int32_t control) { pad->QueueJoystickEvent(true, false, control, 1.0f); }

    // The (kind, control) pairs one Update sends.
    std::vector<std::pair<uint32_t, uint32_t>> Tick()
    {
        // Cleared before and not after the Update, so a test can still look at the full events
        // through SeenByA once this returns.
        Events().clear();
        pad->Update();
        std::vector<std::pair<uint32_t, uint32_t>> sent;
        for (const XInputEvent& event : SeenByA())
            sent.emplace_back(event.Kind, event.Control);
        return sent;
    }

    HuxPtr<XJoystickDeviceIOS> pad;
};

TEST_F(GamePadTest, AnUpdateSendsAxesUpToTheSecondButton)
{
    Axis(0, 0.1f);
    Button(10);
    Axis(1, 0.2f);
    Button(11);
    Axis(2, 0.3f);
    typedef std::vector<std::pair<uint32_t, uint32_t>> Sent;
    // Button 10 is the first button and passes, and axis 1 after it still goes out. Button 11
    // would be the second, so it ends the update and stays at the head of the queue, with axis 2
    // behind it.
    EXPECT_EQ(Tick(), (Sent{{kInputEvent_Axis, 0}, {kInputEvent_Button, 10}, {kInputEvent_Axis, 1}}));
    EXPECT_EQ(Tick(), (Sent{{kInputEvent_Button, 11}, {kInputEvent_Axis, 2}}));
    EXPECT_EQ(Tick(), Sent{});
}

TEST_F(GamePadTest, TwoButtonsNeedTwoUpdates)
{
    Button(1);
    // The release is told from the press by its value, 0 instead of 1. Held over to the next
    // Update, it cannot cancel a press that nobody has seen yet.
    pad->QueueJoystickEvent(true, false, 1, 0.0f);
    Events().clear();
    pad->Update();
    ASSERT_EQ(SeenByA().size(), 1u);
    EXPECT_TRUE(SeenByA()[0].GetPressed());
    Events().clear();
    pad->Update();
    ASSERT_EQ(SeenByA().size(), 1u);
    EXPECT_FALSE(SeenByA()[0].GetPressed());
    EXPECT_EQ(SeenByA()[0].DeviceIndex, 2u);
}

TEST_F(GamePadTest, RawAxesKeepTheirKindAndValue)
{
    // The second flag marks the axis as raw, which changes the event kind so that the receiver can
    // leave out the dead zone.
    pad->QueueJoystickEvent(false, true, 4, 0.05f);
    pad->Update();
    ASSERT_EQ(SeenByA().size(), 1u);
    EXPECT_EQ(SeenByA()[0].Kind, kInputEvent_RawAxis);
    EXPECT_EQ(SeenByA()[0].GetFloat(), 0.05f);
}

TEST_F(GamePadTest, InputForAPadThatIsNotConnectedWaits)
{
    pad->SetConnectionState(kPadConnection_Disconnected);
    Button(1);
    Axis(0, 0.5f);
    typedef std::vector<std::pair<uint32_t, uint32_t>> Sent;
    // Its going is told; its input is not.
    EXPECT_EQ(Tick(), (Sent{{kInputEvent_Status, kPadConnection_Disconnected}}));
    EXPECT_EQ(Tick(), Sent{});
    // The button and the axis are still queued after two updates; reconnecting sends the status
    // first and then both, in their old order.
    EXPECT_EQ(pad->GetQueuedCount(), 2u);
    pad->SetConnectionState(kPadConnection_Connected);
    EXPECT_EQ(Tick(), (Sent{{kInputEvent_Status, kPadConnection_Connected}, {kInputEvent_Button, 1}, {kInputEvent_Axis, 0}}));
}

// A change of connection goes out once, before any input, with no reassignment (-1); the same
// state again tells nothing, and an announcement asked for tells the state once more.
TEST_F(GamePadTest, AConnectionChangeIsToldOnceAndAgainWhenAsked)
{
    typedef std::vector<std::pair<uint32_t, uint32_t>> Sent;
    EXPECT_EQ(Tick(), Sent{}) << "connected from the start, nothing to tell";
    // Setting the state it already has is no change, so nothing is sent; AnnounceConnection is
    // what repeats it.
    pad->SetConnectionState(kPadConnection_Connected);
    EXPECT_EQ(Tick(), Sent{});
    pad->AnnounceConnection();
    Axis(3, 0.5f);
    EXPECT_EQ(Tick(), (Sent{{kInputEvent_Status, kPadConnection_Connected}, {kInputEvent_Axis, 3}}));
    // Reads the status event left over from the Tick above; its value of -1 means no reassignment.
    EXPECT_EQ(SeenByA()[0].GetInt(), -1);
    EXPECT_EQ(SeenByA()[0].DeviceIndex, 2u);
    EXPECT_EQ(Tick(), Sent{});
}

float Watch(IHuxInputDevice*, const XInputEvent*, float value)
{
    // The callback is never run in the test below; its address serves as the key for adding and
    // removing.
    return value;
}

TEST_F(GamePadTest, ControlCallbacksTakePadAndAnySpecsOnly)
{
    XInputEvent spec;
    // A spec for any device is accepted and stored as a game pad spec, as the check of the stored
    // entry shows.
    spec.DeviceType = kInputDevice_Any;
    spec.Kind = kInputEvent_Axis;
    spec.Control = 3;
    EXPECT_EQ(pad->AddControlCallback(&Watch, &spec), S_OK);
    ASSERT_EQ(pad->GetControlCallbacks().size(), 1u);
    EXPECT_EQ(pad->GetControlCallbacks()[0].Spec.DeviceType, kInputDevice_GamePad);

    // Differs from the accepted spec just in the device type, so the type is the reason for both
    // refusals.
    XInputEvent keyboardSpec = spec;
    keyboardSpec.DeviceType = kInputDevice_Keyboard;
    EXPECT_EQ(pad->AddControlCallback(&Watch, &keyboardSpec), E_FAIL);
    EXPECT_EQ(pad->RemoveControlCallback(&Watch, &keyboardSpec), E_FAIL);

    XInputEvent otherControl = spec;
    // Function and device type match here, so the control number must be part of the comparison.
    otherControl.Control = 4;
    EXPECT_EQ(pad->RemoveControlCallback(&Watch, &otherControl), E_FAIL);
    // The spec still says any device while the stored entry says game pad, and removal finds it
    // all the same.
    EXPECT_EQ(pad->RemoveControlCallback(&Watch, &spec), S_OK);
    EXPECT_TRUE(pad->GetControlCallbacks().empty());
}

TEST_F(GamePadTest, ReleaseControlsSendsThePadsOwnEvents)
{
    // Control 0 is at rest and sends nothing. Type and index are not passed in, so they must come
    // from the pad itself.
    pad->Axes() = {0.0f, -0.75f};
    pad->ReleaseControls();
    ASSERT_EQ(SeenByA().size(), 1u);
    EXPECT_EQ(SeenByA()[0].DeviceType, kInputDevice_GamePad);
    EXPECT_EQ(SeenByA()[0].DeviceIndex, 2u);
    EXPECT_EQ(SeenByA()[0].Control, 1u);
}

// A callback that queues into its own pad while the pad updates: the lock is re-entered and
// the new entry waits for the next Update.
HuxPtr<XJoystickDeviceIOS>* g_reentrantPad = nullptr;

HRESULT QueueAgain(IHuxInputDevice*, const XInputEvent* event)
{
    // Reacts to control 0 alone: axis 0 queues one entry for control 9, and when that arrives
    // nothing more is queued, so the chain ends.
    if (event->Control == 0)
        (*g_reentrantPad)->QueueJoystickEvent(false, false, 9, 0.9f);
    return S_OK;
}

TEST_F(GamePadTest, InputQueuedDuringAnUpdateWaitsForTheNext)
{
    // The callback gets no context argument, so the pad is reached through this global.
    g_reentrantPad = &pad;
    pad->AddCallback(&QueueAgain);
    Axis(0, 0.5f);
    Axis(1, 0.5f);
    // Two events and not three: the entry for control 9, queued while axis 0 was being sent, is
    // left for the next Tick.
    EXPECT_EQ(Tick().size(), 2u);
    const auto next = Tick();
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].second, 9u);
    // pad is destroyed with the fixture, so the global must not go on pointing at it.
    g_reentrantPad = nullptr;
}
} // namespace
