/*
 * Runs the controller poller against a scripted platform and checks what reaches the input
 * sources. Tests edit the scripted controllers' records in place; a poller update reads those
 * records and queues what changed, and the input ticks that follow deliver the queue to the
 * "GamePad2" source. A value is therefore checked only after an update and at least one tick, in
 * that order. The scripted platform installs itself as the global one for as long as the fixture
 * lives.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "PadInputKit.h"
#include "Skurls/Input/GameControllerPlatform.h"
#include "Skurls/Input/GameControllerPoller.h"
#include "Skurls/Input/InputSource.h"
#include "Skurls/Input/InputTables.h"
#include "Skurls/Input/UserMan.h"

namespace
{
using InputTestKit::ValueOf;

// Controllers by player index, as the platform would fill their records.
class ScriptedControllers final : public IGameControllerPlatform
{
public:
    // The platform is a process-wide pointer, so the object registers itself on construction and
    // clears the pointer on destruction, which leaves no dangling pointer for the next test.
    ScriptedControllers() { SetGameControllerPlatform(this); }
    ~ScriptedControllers() override { SetGameControllerPlatform(nullptr); }

    bool IsValid() override { return valid; }
    bool FindControllers() override { return ready; }
    // The count goes out through the pointer handed to SetControllerCountTarget, and the null
    // check covers a call made before there is one. It counts every map entry, also those under
    // player indices the poller never asks for.
    void PerformHouseKeeping() override
    {
        ++housekeepings;
        if (count != nullptr)
            *count = static_cast<int32_t>(pads.size());
    }
    bool PopulateControllerInput(structControllerInput* input) override
    {
        // The caller names the player in the record it passes in. With no such controller the call
        // returns false before it writes anything, so the caller's record keeps its old contents.
        const auto found = pads.find(input->playerIndex);
        if (found == pads.end())
            return false;
        const structControllerInput& pad = found->second;
        input->connected = true;
        input->extended = true;
        input->vendorName = "Scripted";
        // Only presence, value and the analogue mark are copied; the remaining member of each
        // element stays as the caller had it.
        for (uint32_t i = 0; i < kControllerButton_Count; ++i)
        {
            input->buttons[i].present = pad.buttons[i].present;
            input->buttons[i].value = pad.buttons[i].value;
            input->buttons[i].analog = pad.buttons[i].analog;
        }
        for (uint32_t i = 0; i < kControllerAxis_Count; ++i)
        {
            input->axes[i].present = pad.axes[i].present;
            input->axes[i].value = pad.axes[i].value;
            input->axes[i].analog = pad.axes[i].analog;
        }
        return true;
    }
    void SetControllerCountTarget(int32_t* target) override { count = target; }
    int32_t GetControllerCount() override { return static_cast<int32_t>(pads.size()); }

    // An extended pad: every element present, the triggers and sticks analogue.
    structControllerInput& Connect(int32_t player)
    {
        // Map nodes do not move, so the returned reference stays good while other controllers are
        // connected, until this player's entry is erased. Connecting the same player again puts
        // every element back to rest.
        structControllerInput& pad = pads[player];
        for (uint32_t i = 0; i < kControllerButton_Count; ++i)
            pad.buttons[i] = {0, true, 0.0f, i == kControllerButton_LeftTrigger || i == kControllerButton_RightTrigger};
        for (uint32_t i = 0; i < kControllerAxis_Count; ++i)
            pad.axes[i] = {0, true, 0.0f, true};
        return pad;
    }

    // The answers to IsValid and FindControllers; with either one false a poll must stop before
    // the housekeeping.
    bool valid = true;
    bool ready = true;
    uint32_t housekeepings = 0;
    // Borrowed, not owned: null until a target is set.
    int32_t* count = nullptr;
    std::map<int32_t, structControllerInput> pads;
};

class GameControllerPollerTest : public InputTestKit::PadInput
{
protected:
    void SetUp() override
    {
        InputTestKit::PadInput::SetUp();
        poller.Reset();
    }
    // One logic step's poll, then the input ticks that deliver what it queued.
    void Poll(uint32_t ticks = 1)
    {
        poller.Update(1.0f / 60.0f);
        Frame(ticks);
    }

    // Declared before the poller so that the platform is installed when the poller is built and,
    // as members are destroyed in reverse order, is still there when the poller goes.
    ScriptedControllers controllers;
    GameControllerPoller poller;
};

TEST_F(GameControllerPollerTest, APressMakesThePadTheMethodAndReachesGamePadTwo)
{
    structControllerInput& pad = controllers.Connect(-1);
    // Starting from the on-screen pad makes the change of method visible.
    RawInputTranslator::SetLastInputMethod(RawInputTranslator::kInputMethod_VirtualPad);
    pad.buttons[kControllerButton_A].value = 1.0f;
    // Update is called directly instead of through Poll, because the checks below look at the
    // moment between queueing and delivery.
    poller.Update(1.0f / 60.0f);
    EXPECT_EQ(RawInputTranslator::GetLastInputMethod(), RawInputTranslator::kInputMethod_GamePad)
        << "the method is broadcast before the press is queued";
    EXPECT_EQ(ValueOf("GamePad2", "A"), 0.0f) << "queued until the input tick";
    // The poller's records lie one above the player index: player -1 is at 0, player 3 at 4. The
    // state is 1 on the poll that first finds a controller and 0 again on the next.
    EXPECT_EQ(poller.GetController(0).state, 1);
    Frame();
    EXPECT_EQ(ValueOf("GamePad2", "A"), 1.0f);
    EXPECT_EQ(ValueOf("GamePad0", "A"), 0.0f);
    pad.buttons[kControllerButton_A].value = 0.0f;
    Poll();
    EXPECT_EQ(ValueOf("GamePad2", "A"), 0.0f);
    EXPECT_EQ(poller.GetController(0).state, 0);
    EXPECT_EQ(translator->GetConnectedControllerCount(), 1);
}

// Every controller the platform has is a game pad connected: the first pad from the start (the
// on-screen pad feeds it as well), one pad more for each further controller, whichever player
// indices they hold; a controller that goes takes its pad with it.
TEST_F(GameControllerPollerTest, EachControllerBeyondTheFirstConnectsAPadOfItsOwn)
{
    // A pad whose source does not exist counts as not connected, so pads that were never created
    // can be asked about too.
    auto connected = [](uint32_t pad) {
        const InputSource* source = FindInputSource(("GamePad" + std::to_string(pad)).c_str());
        return source != nullptr && source->GetDeviceState() == InputSource::kDeviceState_Connected;
    };
    Poll();
    EXPECT_TRUE(connected(2)) << "told when the translator joined";
    EXPECT_FALSE(connected(3));
    controllers.Connect(0);
    controllers.Connect(-1);
    // Three controllers now give pads 2, 3 and 4: the number counts, not the player index, and -2
    // is as good as any.
    controllers.Connect(-1 - 1); // a third the platform holds under an index the poller never reads
    Poll();
    EXPECT_TRUE(connected(2));
    EXPECT_TRUE(connected(3));
    EXPECT_TRUE(connected(4));
    EXPECT_FALSE(connected(5));
    EXPECT_EQ(UserMan::CountConnectedPads(), 3u);
    // The pads follow the count, so whichever controller goes, the highest pad is the one dropped:
    // two are left and pads 2 and 3 remain.
    controllers.pads.erase(-1);
    Poll();
    EXPECT_TRUE(connected(3));
    EXPECT_FALSE(connected(4));
    controllers.pads.clear();
    Poll();
    EXPECT_TRUE(connected(2)) << "the first pad stays";
    EXPECT_FALSE(connected(3));
    EXPECT_EQ(UserMan::CountConnectedPads(), 1u);
}

TEST_F(GameControllerPollerTest, AnAnalogueTriggerPressesOnceAndReleasesAtZero)
{
    structControllerInput& pad = controllers.Connect(0);
    struct Step
    {
        float value;
        float expected;
    };
    // The pad's trigger control is a plain button: 0.3 and 0.6 both arrive as 1, and 0 releases
    // it. The poller's own record keeps the raw value.
    const Step steps[] = {{0.3f, 1.0f}, {0.6f, 1.0f}, {0.0f, 0.0f}};
    for (const Step& step : steps)
    {
        pad.buttons[kControllerButton_RightTrigger].value = step.value;
        Poll();
        EXPECT_EQ(ValueOf("GamePad2", "RTrigger"), step.expected) << step.value;
        EXPECT_EQ(poller.GetController(1).buttons[kControllerButton_RightTrigger].value, step.value);
    }
}

TEST_F(GameControllerPollerTest, SticksAreSentWithYDownAndTheDeadZoneAsZero)
{
    structControllerInput& pad = controllers.Connect(1);
    struct Step
    {
        float leftY;
        float rightX;
        float sentLeftY;
        float sentRightX;
    };
    // Y changes sign and X does not: 0.5 up is sent as -0.5, while -0.7 stays -0.7. The small
    // deflections 0.15, 0.1 and 0.19 are all sent as 0.
    const Step steps[] = {
        {0.5f, -0.7f, -0.5f, -0.7f},
        {0.15f, -0.7f, 0.0f, -0.7f},
        {0.1f, 0.19f, 0.0f, 0.0f},
    };
    for (const Step& step : steps)
    {
        pad.axes[kControllerAxis_LeftY].value = step.leftY;
        pad.axes[kControllerAxis_RightX].value = step.rightX;
        Poll();
        // The input service stretches what lies past its own dead zone.
        EXPECT_EQ(ValueOf("GamePad2", "LeftY"), InputService::ApplyDeadZone(step.sentLeftY)) << step.leftY;
        EXPECT_EQ(ValueOf("GamePad2", "RightX"), InputService::ApplyDeadZone(step.sentRightX)) << step.rightX;
    }
    // Only changes are queued: a still stick adds nothing to the pad device's queue.
    pad.axes[kControllerAxis_DpadX].value = 1.0f;
    pad.axes[kControllerAxis_DpadY].value = -1.0f;
    // Both d-pad axes are now fully deflected while no d-pad button is down, and neither control
    // below may pick that up.
    Poll();
    EXPECT_EQ(ValueOf("GamePad2", "AimAngle"), 0.0f) << "axis 5 is not the d-pad's";
    EXPECT_EQ(ValueOf("GamePad2", "RightTrigger"), 0.0f);
}

TEST_F(GameControllerPollerTest, TheDpadArrivesAsItsFourButtons)
{
    structControllerInput& pad = controllers.Connect(2);
    const struct
    {
        uint32_t button;
        const char* control;
    } dpad[] = {{kControllerButton_DpadUp, "DpadUp"},
                {kControllerButton_DpadDown, "DpadDown"},
                {kControllerButton_DpadLeft, "DpadLeft"},
                {kControllerButton_DpadRight, "DpadRight"}};
    for (const auto& d : dpad)
    {
        // Each direction is pressed and released before the next, so every row starts with all
        // four at rest.
        pad.buttons[d.button].value = 1.0f;
        Poll();
        EXPECT_EQ(ValueOf("GamePad2", d.control), 1.0f) << d.control;
        pad.buttons[d.button].value = 0.0f;
        Poll();
        EXPECT_EQ(ValueOf("GamePad2", d.control), 0.0f) << d.control;
    }
}

TEST_F(GameControllerPollerTest, UnpluggingReleasesWhatTheControllerHeld)
{
    structControllerInput& pad = controllers.Connect(3);
    pad.buttons[kControllerButton_X].value = 1.0f;
    pad.axes[kControllerAxis_LeftX].value = 0.8f;
    Poll(2);
    // These are assertions because the zeros expected after the unplugging prove nothing unless
    // both controls were held first.
    ASSERT_EQ(ValueOf("GamePad2", "X"), 1.0f);
    ASSERT_EQ(ValueOf("GamePad2", "LeftX"), InputService::ApplyDeadZone(0.8f));
    // This destroys the record that pad refers to, so pad must not be used from here on.
    controllers.pads.erase(3);
    Poll(2);
    // State 2 marks the one poll that finds the controller gone; the next poll returns it to 0.
    // Index 4 is player 3.
    EXPECT_EQ(poller.GetController(4).state, 2);
    EXPECT_FALSE(poller.GetController(4).connected);
    EXPECT_EQ(ValueOf("GamePad2", "X"), 0.0f) << "no creature walks on for a pad that has gone";
    EXPECT_EQ(ValueOf("GamePad2", "LeftX"), 0.0f);
    Poll();
    EXPECT_EQ(poller.GetController(4).state, 0);
}

TEST_F(GameControllerPollerTest, AButtonWhoseElementGoesAwayIsReleasedThenSilent)
{
    structControllerInput& pad = controllers.Connect(0);
    pad.buttons[kControllerButton_B].value = 1.0f;
    Poll();
    ASSERT_EQ(ValueOf("GamePad2", "B"), 1.0f);
    // The value stays at 1 throughout, so the release comes from the missing element alone. When
    // the element returns still reading 1, no new press follows.
    pad.buttons[kControllerButton_B].present = false;
    Poll();
    EXPECT_EQ(ValueOf("GamePad2", "B"), 0.0f);
    pad.buttons[kControllerButton_B].present = true;
    Poll();
    EXPECT_EQ(ValueOf("GamePad2", "B"), 0.0f) << "silent until the controller is reset";
}

TEST_F(GameControllerPollerTest, NothingIsPolledWithoutControllerSupportOrWhileSearching)
{
    // The button is held the whole time, so any poll that got through would show up as a press.
    controllers.Connect(0).buttons[kControllerButton_A].value = 1.0f;
    controllers.ready = false;
    Poll();
    // Zero also covers the reset in SetUp, which therefore does no housekeeping of its own.
    EXPECT_EQ(controllers.housekeepings, 0u);
    controllers.ready = true;
    controllers.valid = false;
    // Reset while support is off, so that the reset and the poll after it both see a platform
    // without controllers.
    poller.Reset();
    Poll();
    EXPECT_EQ(controllers.housekeepings, 0u);
    EXPECT_EQ(ValueOf("GamePad2", "A"), 0.0f);
}
} // namespace
