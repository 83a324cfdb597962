// The action table started over in one process: a run that empties the table and registers
// its own names must not find the flags of the actions that held those indices before.
#include <gtest/gtest.h>

#include "InputTestKit.h"

namespace
{
class InputActionProbeTest : public InputTestKit::BootedInput
{
};

TEST_F(InputActionProbeTest, ANameRegisteredWithoutFlagsAfterAStartOverHasNone)
{
    ASSERT_TRUE(UserMan::IsActionRecordable(FindInputAction("Pause")));
    ASSERT_EQ(FindInputAction("Pause"), 1);
    // Started over without the users' shutdown, as a run stopped midway leaves it.
    ClearInputActions();
    ASSERT_EQ(RegisterInputAction("Fresh0"), 0);
    ASSERT_EQ(RegisterInputAction("Fresh1"), 1);
    EXPECT_FALSE(UserMan::IsActionRecordable(1));
    EXPECT_FALSE(UserMan::IsActionCountedAsAny(1));
    EXPECT_FALSE(IsMappableAction(1));
    // The users' registration gives the flags again.
    EXPECT_EQ(UserMan::RegisterAction("Fresh1", true, false), 1);
    EXPECT_TRUE(IsMappableAction(1));
    EXPECT_FALSE(UserMan::IsActionCountedAsAny(1));
}

// A boot after the start-over registers the game's table again, with its flags.
TEST_F(InputActionProbeTest, TheBootAfterAStartOverRegistersTheTableWithItsFlags)
{
    ClearInputActions();
    RegisterInputAction("Fresh0");
    CreateInputDevices();
    UserMan::Initialise();
    EXPECT_EQ(GetInputActionCount(), 120u);
    EXPECT_EQ(FindInputAction("Fresh0"), -1);
    EXPECT_FALSE(UserMan::IsActionRecordable(0));
    EXPECT_TRUE(UserMan::IsActionRecordable(1));
    EXPECT_TRUE(UserMan::IsActionRecordable(119));
}
} // namespace
