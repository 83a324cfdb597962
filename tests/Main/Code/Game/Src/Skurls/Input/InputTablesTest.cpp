// The device and source tables: lookups by name ignoring case, removal by identity, what a
// full table does, the exit's emptying, and the devices-changed flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../GameTestKit.h"
#include "InputTestKit.h"

namespace
{
using InputTestKit::AddSource;
using InputTestKit::BootedInput;

using InputTablesTest = BootedInput;

TEST_F(InputTablesTest, SourcesAndActionsAreFoundIgnoringCase)
{
    // The vector keeps one reference to each source beside the table's own.
    std::vector<HuxPtr<InputSource>> pads;
    for (uint32_t pad = 0; pad < 4; ++pad)
        pads.push_back(AddSource(("GamePad" + std::to_string(pad)).c_str(), GamePad()));
    EXPECT_EQ(FindInputSource("gamepad3"), pads[3].Get());
    EXPECT_EQ(FindInputSource("GAMEPAD0"), pads[0].Get());
    EXPECT_EQ(FindInputSource("GamePad4"), nullptr);
    EXPECT_EQ(FindInputSource(nullptr), nullptr);
    EXPECT_EQ(FindInputDevice("mouse"), GetInputDevice(0));
    // Actions are found as indices from 0 up, so an unknown name gives -1 and not 0.
    EXPECT_EQ(FindInputAction("select"), 13);
    EXPECT_EQ(FindInputAction("SKURLAIMANGLE"), 119);
    EXPECT_EQ(FindInputAction("DebugMenu"), -1);
}

// The last live entry takes the removed one's place, and the removed reference is let go of.
TEST_F(InputTablesTest, RemovingTheFirstOfThreeMovesTheThirdIntoItsPlace)
{
    HuxPtr<InputSource> first = AddSource("First", GamePad());
    HuxPtr<InputSource> second = AddSource("Second", GamePad());
    HuxPtr<InputSource> third = AddSource("Third", GamePad());
    ASSERT_EQ(GetInputSourceCount(), 3u);
    // One reference is this test's pointer, the other the table's.
    EXPECT_EQ(first->GetRefCount(), 2u);

    // First, Second, Third becomes Third, Second. An index is therefore good just until the next
    // removal, and a loop that removes while counting up would step over the entry moved into the
    // gap.
    RemoveInputSource(first);
    ASSERT_EQ(GetInputSourceCount(), 2u);
    EXPECT_EQ(GetInputSource(0), third.Get());
    EXPECT_EQ(GetInputSource(1), second.Get());
    EXPECT_EQ(GetInputSource(2), nullptr);
    EXPECT_EQ(first->GetRefCount(), 1u);
    EXPECT_EQ(third->GetRefCount(), 2u) << "moved, not copied";

    // It shares its name with a listed source but is another object, so removing it must leave the
    // listed "Third" in place. Removing first again covers an entry already gone.
    HuxPtr<InputSource> stranger(new InputSource("Third", GamePad()));
    RemoveInputSource(stranger);
    RemoveInputSource(first);
    EXPECT_EQ(GetInputSourceCount(), 2u) << "an entry not held changes nothing";
    EXPECT_EQ(GetInputSource(0), third.Get());

    // This reference keeps the mouse alive once the table lets go, so its count can still be read.
    HuxPtr<InputDevice> mouse = GetInputDevice(0);
    RemoveInputDevice(mouse);
    ASSERT_EQ(GetInputDeviceCount(), 1u);
    EXPECT_STREQ(GetInputDevice(0)->GetName(), "GamePad");
    EXPECT_EQ(mouse->GetRefCount(), 1u);
}

// The tables are fixed: a full table refuses the entry without taking a reference or writing
// past its end, says so once, and takes entries again once there is room.
TEST_F(InputTablesTest, AFullTableRefusesTheEntryWithoutTakingAReference)
{
    std::vector<HuxPtr<InputDevice>> devices;
    // The boot has already listed two devices, so 22 more fill the table. They all share one name,
    // which the table accepts.
    while (GetInputDeviceCount() < kMaxInputDevices)
    {
        devices.push_back(InputTestKit::MakeDevice("Spare", {{"Only", 0}}));
        // The assertion also ends the loop: if an add were refused early, the count would stop
        // rising and the loop would not finish.
        ASSERT_TRUE(AddInputDevice(devices.back()));
    }
    std::vector<HuxPtr<InputSource>> sources;
    while (GetInputSourceCount() < kMaxInputSources)
    {
        sources.push_back(HuxPtr<InputSource>(new InputSource("Spare", GamePad())));
        ASSERT_TRUE(AddInputSource(sources.back()));
    }
    // Emptied here so that the search below sees just what the refusals write.
    GameTestKit::Log().text.clear();
    HuxPtr<InputDevice> device = InputTestKit::MakeDevice("TwentyFifth", {{"Only", 0}});
    HuxPtr<InputSource> source(new InputSource("ThirtyThird", GamePad()));
    EXPECT_FALSE(AddInputDevice(device));
    // Refused a second time to show that the message is not repeated.
    EXPECT_FALSE(AddInputDevice(device));
    EXPECT_FALSE(AddInputSource(source));
    EXPECT_EQ(device->GetRefCount(), 1u);
    EXPECT_EQ(source->GetRefCount(), 1u);
    EXPECT_EQ(GetInputDeviceCount(), 24u);
    EXPECT_EQ(GetInputSourceCount(), 32u);
    EXPECT_EQ(FindInputDevice("TwentyFifth"), nullptr);
    EXPECT_EQ(FindInputSource("ThirtyThird"), nullptr);
    EXPECT_FALSE(AddInputDevice(nullptr));
    const std::string& log = GameTestKit::Log().text;
    const size_t told = log.find("the device table holds 24 entries; \"TwentyFifth\" is not listed");
    EXPECT_NE(told, std::string::npos) << log;
    // The search resumes one character past the first hit, so it finds a second message if there
    // is one.
    EXPECT_EQ(log.find("the device table", told + 1), std::string::npos) << "told once\n" << log;
    EXPECT_NE(log.find("the source table holds 32 entries"), std::string::npos) << log;

    // One freed place is enough for the source refused above, which shows that a refusal does not
    // close the table for good.
    RemoveInputSource(sources.front());
    EXPECT_TRUE(AddInputSource(source));
    EXPECT_EQ(FindInputSource("ThirtyThird"), source.Get());
}

TEST_F(InputTablesTest, DestroyingTheTablesLetsGoOfEveryReference)
{
    HuxPtr<InputDevice> pad = GamePad();
    HuxPtr<InputSource> source = AddSource("GamePad0", pad);
    // Counted once the source exists, because the source holds its device too. The difference of
    // one below is then the table's reference alone.
    const uint32_t held = pad->GetRefCount();
    DestroyInputTables();
    EXPECT_EQ(GetInputDeviceCount(), 0u);
    EXPECT_EQ(GetInputSourceCount(), 0u);
    EXPECT_EQ(FindInputDevice("GamePad"), nullptr);
    EXPECT_EQ(source->GetRefCount(), 1u);
    EXPECT_EQ(pad->GetRefCount(), held - 1);
    // The fixture's teardown empties the tables again after each test, so a repeated call has to
    // be harmless.
    DestroyInputTables();
    EXPECT_EQ(GetInputDeviceCount(), 0u) << "a second emptying finds nothing";
}

// The boot's device step starts the action table over, whatever was registered before it.
TEST_F(InputTablesTest, MakingTheDevicesEmptiesTheActionTable)
{
    ASSERT_EQ(GetInputActionCount(), 120u);
    // Just the devices are made again, not the local users who register the actions, so the table
    // stays at 0. For the same reason the boot makes the devices first: the other way round, the
    // registered actions would be lost.
    DestroyInputTables();
    CreateInputDevices();
    EXPECT_EQ(GetInputActionCount(), 0u);
    EXPECT_EQ(FindInputAction("Pause"), -1);
    EXPECT_EQ(GetInputDeviceCount(), 2u);
}

TEST_F(InputTablesTest, TheDevicesChangedFlagIsClearedByItsTake)
{
    // The flag outlives a single test, so the kit takes it before booting. That it is down here
    // shows that the boot itself does not raise it.
    EXPECT_FALSE(TakeInputDevicesChanged());
    SetInputDevicesChanged(true);
    EXPECT_TRUE(TakeInputDevicesChanged());
    EXPECT_FALSE(TakeInputDevicesChanged());
    // This source is not listed in the table, yet its report raises the flag, which is shared by
    // all sources.
    InputSource pad("GamePad0", GamePad());
    pad.SetConnected(true);
    EXPECT_TRUE(TakeInputDevicesChanged()) << "a connection report raises it";
    pad.MarkReassigned(4);
    EXPECT_FALSE(TakeInputDevicesChanged()) << "a reassignment does not";
}
} // namespace
