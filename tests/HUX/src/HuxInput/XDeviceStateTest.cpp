/*
 * Checks how XDeviceState brings held controls back to rest and how it hands out its button array.
 * A test fills the state arrays directly, calls ReleaseAll through the fixture, and then reads the
 * events recorded by RecordA, the control callback calls noted by RecordControl, and the arrays
 * themselves. Both recordings live in function statics shared between tests, so SetUp clears them.
 */
#include <gtest/gtest.h>

#include "HuxInput/XDeviceState.h"
#include "InputTestKit.h"

using namespace InputTestKit;

namespace
{
struct ControlCall
{
    uint32_t kind;
    uint32_t control;
    float value;
};

std::vector<ControlCall>& ControlCalls()
{
    static std::vector<ControlCall> calls;
    return calls;
}

float RecordControl(IHuxInputDevice*, const XInputEvent* spec, float value)
{
    // Notes the value as it was passed in and returns it unchanged, so the recording does not
    // alter the release.
    ControlCalls().push_back({spec->Kind, spec->Control, value});
    return value;
}

class XDeviceStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Events().clear();
        ControlCalls().clear();
        callbacks.push_back(&RecordA);
    }

    // The index 7 and the device type are arguments, not part of the state; the events must carry
    // exactly these.
    void Release() { state.ReleaseAll(nullptr, 7, kInputDevice_GamePad, &controls, &callbacks); }

    XDeviceState state;
    XInputCallbackList callbacks;
    XControlCallbackList controls;
};

TEST_F(XDeviceStateTest, AnActiveAxisIsAnnouncedOnceAndReturnsToRest)
{
    // An axis rests at 0, so of the three entries just the middle one is announced.
    state.Axes() = {0.0f, 0.5f, 0.0f};
    Release();
    const std::vector<XInputEvent> seen = SeenByA();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Kind, kInputEvent_Axis);
    EXPECT_EQ(seen[0].Control, 1u);
    EXPECT_EQ(seen[0].GetFloat(), 0.0f);
    EXPECT_EQ(seen[0].DeviceIndex, 7u);
    EXPECT_EQ(seen[0].DeviceType, kInputDevice_GamePad);
    EXPECT_EQ(state.Axes(), (std::vector<float>{0.0f, 0.0f, 0.0f}));
}

TEST_F(XDeviceStateTest, APointOfViewOffCentreIsCentred)
{
    // A point of view rests at -1, since 0 is a real angle; the entry already at -1 sends no
    // event.
    state.Povs() = {-1.0f, 2.0f};
    Release();
    const std::vector<XInputEvent> seen = SeenByA();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Kind, kInputEvent_Pov);
    EXPECT_EQ(seen[0].Control, 1u);
    EXPECT_EQ(seen[0].GetFloat(), -1.0f);
    EXPECT_EQ(state.Povs(), (std::vector<float>{-1.0f, -1.0f}));
}

TEST_F(XDeviceStateTest, ArraysAreWalkedButtonsAxesPovsRelativeWithControlCallbacksFirst)
{
    // Filled in the reverse of the expected order, so the events can only follow the walk inside
    // ReleaseAll and not the order of assignment.
    state.RelativeAxes() = {0, 5};
    state.Povs() = {1.5f};
    state.Axes() = {-0.25f};
    state.ButtonStates() = {0, 0, 1};
    XControlCallbackEntry watchAxis;
    watchAxis.Function = &RecordControl;
    watchAxis.Spec.Kind = kInputEvent_Axis;
    watchAxis.Spec.Control = 0;
    XControlCallbackEntry watchOtherButton = watchAxis;
    watchOtherButton.Spec.Kind = kInputEvent_Button;
    watchOtherButton.Spec.Control = 1; // at rest: never called
    controls = {watchOtherButton, watchAxis};

    Release();

    const std::vector<XInputEvent> seen = SeenByA();
    ASSERT_EQ(seen.size(), 4u);
    const uint32_t kinds[] = {kInputEvent_Button, kInputEvent_Axis, kInputEvent_Pov,
                              kInputEvent_RelativeAxis};
    const uint32_t controlsSeen[] = {2, 0, 0, 1};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(seen[i].Kind, kinds[i]) << i;
        EXPECT_EQ(seen[i].Control, controlsSeen[i]) << i;
    }
    EXPECT_FALSE(seen[0].GetPressed());
    EXPECT_EQ(seen[3].GetInt(), 0);
    ASSERT_EQ(ControlCalls().size(), 1u);
    // The control callback is given the value held before the release, while the axis event goes
    // out after it with the control at rest.
    EXPECT_EQ(ControlCalls()[0].value, -0.25f);
    EXPECT_EQ(state.ButtonStates(), (std::vector<uint8_t>{0, 0, 0}));
    EXPECT_EQ(state.RelativeAxes(), (std::vector<int32_t>{0, 0}));
}

TEST_F(XDeviceStateTest, EmptyArraysAnswerNull)
{
    // Starts at 99 so that the 0 below proves the count is written even when the answer is null.
    uint32_t count = 99;
    EXPECT_EQ(state.GetButtonStates(&count), nullptr);
    EXPECT_EQ(count, 0u);
    state.ButtonStates() = {0, 1};
    // Keys and buttons share one array, and the count pointer may be null.
    EXPECT_EQ(state.GetKeyStates(&count), state.GetButtonStates(nullptr));
    EXPECT_EQ(count, 2u);
}
} // namespace
