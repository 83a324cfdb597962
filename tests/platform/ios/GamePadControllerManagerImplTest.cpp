/*
 * Drives GamePadControllerManagerImpl with simulated GCController objects and checks player
 * indices, the controller count and the input record it fills. Housekeeping publishes the count
 * through a registered pointer and assigns indices when the set is marked as changed; reads then
 * look a controller up by its index. A new manager starts with a change pending, and the end of a
 * discovery marks another. The manager, the connected controllers and the system version are
 * process-wide, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "host/GCController.h"
#include "host/UIDevice.h"
#include "ios/GamePadControllerManagerImpl.h"

namespace
{
using host::GCController;

class GamePadTest : public ::testing::Test
{
protected:
    // Leftover controllers and the old manager go first, and the version and count target are in
    // place before the new manager is created.
    void SetUp() override
    {
        GCController::DisconnectAll();
        host::UIDevice::currentDevice().SetSystemVersion("16.4");
        GamePadControllerManagerImpl::DestroyInstance();
        GamePadControllerManagerImpl::SetControllerCountTarget(&count);
        pads = GamePadControllerManagerImpl::GetInstance();
    }
    void TearDown() override
    {
        // The target points into this fixture, so it must be cleared before the fixture is
        // destroyed.
        GamePadControllerManagerImpl::SetControllerCountTarget(nullptr);
        GamePadControllerManagerImpl::DestroyInstance();
        GCController::DisconnectAll();
        host::UIDevice::currentDevice().SetSystemVersion("16.0");
    }

    // Makes either an extended or a basic controller, never both. It does no housekeeping, so a
    // controller connected with index -1 keeps that index until the test runs it.
    std::shared_ptr<GCController> Connect(bool attached, int index, bool extended = true)
    {
        auto controller = GCController::Make("Pad", attached, !extended, extended, index);
        GCController::Connect(controller);
        return controller;
    }

    // The index in the record is the request: the manager reads it to choose the controller. Each
    // call starts from a new record, so nothing carries over from an earlier read.
    structControllerInput Read(int32_t playerIndex, bool* ok = nullptr)
    {
        structControllerInput input;
        input.playerIndex = playerIndex;
        const bool read = pads->PopulateControllerInput(&input);
        if (ok != nullptr)
            *ok = read;
        return input;
    }

    GamePadControllerManagerImpl* pads = nullptr;
    // No real count is -7, so finding it unchanged proves that housekeeping wrote nothing.
    int32_t count = -7;
};

// ---- index assignment ---------------------------------------------------------------------

struct AssignCase
{
    std::vector<std::pair<bool, int>> before; // {attached, player index} in framework order
    // Expected indices in the same order, with -1 for a controller left without a player.
    std::vector<int> after;
};

class AssignTest : public GamePadTest, public ::testing::WithParamInterface<AssignCase>
{
};

TEST_P(AssignTest, IndicesAreKeptWhenFreeAndOtherwiseTheLowestFree)
{
    std::vector<std::shared_ptr<GCController>> made;
    for (const auto& [attached, index] : GetParam().before)
        made.push_back(Connect(attached, index));
    pads->PerformGameControllerHouseKeeping();
    // The count includes attached controllers and those left without an index.
    EXPECT_EQ(count, static_cast<int32_t>(made.size()));
    std::vector<int> after;
    for (const auto& controller : made)
        after.push_back(controller->playerIndex());
    EXPECT_EQ(after, GetParam().after);
}

// Valid indices are claimed before new ones are handed out: in {7, 0} the second controller keeps
// 0, so the first, whose 7 is out of range, gets 1 and not 0. Of two controllers asking for 1, the
// earlier keeps it and the other gets 0. An attached controller ends at -1 even if it had an
// index, and a fifth controller finds all four places taken.
INSTANTIATE_TEST_SUITE_P(
    Controllers, AssignTest,
    ::testing::Values(AssignCase{{{false, 1}, {false, 1}}, {1, 0}}, AssignCase{{{true, 2}}, {-1}},
                      AssignCase{{{false, -1}, {true, -1}, {false, 3}}, {0, -1, 3}},
                      AssignCase{{{false, 7}, {false, 0}}, {1, 0}},
                      AssignCase{{{false, -1}, {false, -1}, {false, -1}, {false, -1}, {false, -1}},
                                 {0, 1, 2, 3, -1}}));

TEST_F(GamePadTest, IndicesAreAssignedOnlyAfterAChange)
{
    auto first = Connect(false, -1);
    pads->PerformGameControllerHouseKeeping();
    EXPECT_EQ(first->playerIndex(), 0);
    auto second = Connect(false, -1);
    pads->PerformGameControllerHouseKeeping();
    // Connecting alone does not mark the set as changed: the count rises to 2, but the newcomer
    // stays without an index.
    EXPECT_EQ(second->playerIndex(), -1);
    EXPECT_EQ(count, 2);

    // A discovery's completion marks the set as changed; housekeeping waits while it runs.
    pads->LookForWireLessControllers();
    EXPECT_TRUE(pads->AreWeLookingForWirelessControllers());
    EXPECT_FALSE(pads->FindControllers(nullptr));
    count = -7;
    pads->PerformGameControllerHouseKeeping();
    EXPECT_EQ(count, -7);
    pads->StopLookingForWireLessControllers();
    EXPECT_FALSE(pads->AreWeLookingForWirelessControllers());
    pads->PerformGameControllerHouseKeeping();
    // Stopping the search marked the change, so the second controller now gets the lowest free
    // index, 1.
    EXPECT_EQ(second->playerIndex(), 1);
}

TEST_F(GamePadTest, HousekeepingWithNoControllerClearsTheChangeAllTheSame)
{
    // This uses up the change a new manager starts with, although there was nothing to assign. The
    // late controller therefore stays at -1.
    pads->PerformGameControllerHouseKeeping();
    EXPECT_EQ(count, 0);
    auto late = Connect(false, -1);
    pads->PerformGameControllerHouseKeeping();
    EXPECT_EQ(late->playerIndex(), -1);
}

// ---- the record ---------------------------------------------------------------------------

TEST_F(GamePadTest, APausePressIsReadOnceThenTheMenuButton)
{
    auto pad = Connect(false, -1);
    pads->PerformGameControllerHouseKeeping();
    // Half pressed, so the menu button's 0.5 can be told apart from the 1.0 of a latched pause
    // press.
    pad->extendedGamepad()->buttonMenu()->setValue(0.5f);
    pad->PressPause();
    // Looking at the flag leaves it set; it is filling the record that clears it, so the first
    // read reports 1.0 and the second falls back to the menu button.
    EXPECT_TRUE(pads->GetPausedValue(0));
    EXPECT_EQ(Read(0).buttons[kControllerButton_Pause].value, 1.0f);
    EXPECT_FALSE(pads->GetPausedValue(0));
    const structControllerInput next = Read(0);
    EXPECT_EQ(next.buttons[kControllerButton_Pause].value, 0.5f);
    EXPECT_TRUE(next.buttons[kControllerButton_Pause].present);
    EXPECT_FALSE(next.buttons[kControllerButton_Pause].analog);
}

TEST_F(GamePadTest, AnExtendedControllerFillsEveryElement)
{
    auto pad = Connect(true, -1);
    pad->extendedGamepad()->buttonB()->setValue(1.0f);
    pad->extendedGamepad()->buttonB()->setAnalog(false);
    pad->extendedGamepad()->rightTrigger()->setValue(0.25f);
    pad->extendedGamepad()->leftThumbstick()->SetValues(-0.5f, 0.75f);
    pad->extendedGamepad()->dpad()->SetValues(1.0f, 0.0f);
    pad->extendedGamepad()->dpad()->xAxis()->setAnalog(false);
    bool ok = false;
    // Index -1 finds this controller because an attached one is given no player index, and no
    // housekeeping is needed first.
    structControllerInput input = Read(-1, &ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(input.connected);
    EXPECT_TRUE(input.attachedToDevice);
    EXPECT_TRUE(input.extended);
    EXPECT_STREQ(input.vendorName, "Pad");
    for (const structButton& button : input.buttons)
        EXPECT_TRUE(button.present);
    for (const structAxis& axis : input.axes)
        EXPECT_TRUE(axis.present);
    EXPECT_EQ(input.buttons[kControllerButton_B].value, 1.0f);
    EXPECT_FALSE(input.buttons[kControllerButton_B].analog);
    EXPECT_EQ(input.buttons[kControllerButton_RightTrigger].value, 0.25f);
    EXPECT_EQ(input.axes[kControllerAxis_LeftX].value, -0.5f);
    EXPECT_EQ(input.axes[kControllerAxis_LeftY].value, 0.75f);
    // One dpad position is reported twice, as a direction button and as an axis.
    EXPECT_EQ(input.buttons[kControllerButton_DpadRight].value, 1.0f);
    EXPECT_EQ(input.axes[kControllerAxis_DpadX].value, 1.0f);
    EXPECT_TRUE(input.axes[kControllerAxis_DpadX].analog); // always analog
}

TEST_F(GamePadTest, ABasicControllerHasNoTriggersOrThumbsticks)
{
    Connect(false, -1, false);
    pads->PerformGameControllerHouseKeeping();
    structControllerInput input;
    input.playerIndex = 0;
    // Stale values are put in beforehand to show that missing elements only lose their present
    // flag. Value and id survive, so a reader must test present before using them.
    input.axes[kControllerAxis_LeftX].present = true;
    input.axes[kControllerAxis_LeftX].value = 0.3f;
    input.buttons[kControllerButton_LeftTrigger].id = 6;
    ASSERT_TRUE(pads->PopulateControllerInput(&input));
    EXPECT_FALSE(input.extended);
    EXPECT_FALSE(input.axes[kControllerAxis_LeftX].present);
    EXPECT_EQ(input.axes[kControllerAxis_LeftX].value, 0.3f); // left as it was
    EXPECT_FALSE(input.buttons[kControllerButton_LeftTrigger].present);
    EXPECT_EQ(input.buttons[kControllerButton_LeftTrigger].id, 6);
    EXPECT_TRUE(input.axes[kControllerAxis_DpadY].present);
    EXPECT_TRUE(input.axes[kControllerAxis_DpadY].analog);
    EXPECT_TRUE(input.buttons[kControllerButton_A].present);
}

TEST_F(GamePadTest, ReadsThatFindNothingLeaveTheRecordAlone)
{
    bool ok = true;
    Read(0, &ok);
    EXPECT_FALSE(ok); // no controller at all
    Connect(false, 2);
    pads->PerformGameControllerHouseKeeping();
    // The one controller holds index 2, so asking for 4 finds none.
    Read(4, &ok);
    EXPECT_FALSE(ok);
    // Sets a pause for a player without a controller; the failed read still clears it, so it
    // cannot surface when a controller later takes that index.
    pads->SetPausedValue(1, true);
    const structControllerInput none = Read(1, &ok);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(none.connected);
    EXPECT_FALSE(pads->GetPausedValue(1)); // cleared by the read that found no controller
    EXPECT_FALSE(pads->PopulateControllerInput(nullptr));
}

TEST_F(GamePadTest, PauseFlagsOutsideThePlayersAreIgnored)
{
    pads->SetPausedValue(7, true);
    EXPECT_FALSE(pads->GetPausedValue(7));
    pads->SetPausedValue(-1, true);
    // The unset index -1 has a flag of its own, separate from those of players 0 to 3, whereas 7
    // is dropped.
    EXPECT_TRUE(pads->GetPausedValue(-1));
    for (int32_t player = 0; player < 4; ++player)
        EXPECT_FALSE(pads->GetPausedValue(player));
}

TEST_F(GamePadTest, AnOldSystemSupportsNothing)
{
    // The manager made in SetUp belongs to version 16.4, so it is replaced, and pads must be
    // fetched again because the old pointer is dead.
    GamePadControllerManagerImpl::DestroyInstance();
    host::UIDevice::currentDevice().SetSystemVersion("6.10");
    EXPECT_FALSE(GamePadIsSupported());
    pads = GamePadControllerManagerImpl::GetInstance();
    auto pad = Connect(false, -1);
    EXPECT_FALSE(GamePadFindControllers());
    count = -7;
    GamePadHouseKeeping();
    EXPECT_EQ(count, -7);
    // The controller is connected with index -1, yet the lookup is refused on this version; the
    // total below still counts it.
    EXPECT_EQ(pads->GetController(-1), nullptr);
    structControllerInput input;
    EXPECT_FALSE(GamePadPopulateControllerInput(&input));
    EXPECT_EQ(pads->GetTotalControllers(), 1);
}

TEST_F(GamePadTest, VersionsCompareByNumberNotByText)
{
    GamePadControllerManagerImpl::DestroyInstance();
    // As text "10.0" sorts before "7.0" and would be refused; as numbers 10 is above 7, the lowest
    // version accepted here.
    host::UIDevice::currentDevice().SetSystemVersion("10.0");
    EXPECT_TRUE(GamePadIsSupported());
    GamePadControllerManagerImpl::DestroyInstance();
    host::UIDevice::currentDevice().SetSystemVersion("7.0");
    EXPECT_TRUE(GamePadIsSupported());
    EXPECT_EQ(GamePadUnsetPlayerIndex(), -1);
}
} // namespace
