// The game's 120 input actions as the local users register them: their order, their two
// flags, the GUI's marks, and what a second start in one run keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputTestKit.h"
#include "Skurls/Gui/Gui.h"

namespace
{
using InputTestKit::BootedInput;

using InputActionTableTest = BootedInput;

struct ActionRow
{
    const char* name;
    int32_t index;
    bool recordable;
    bool countsAsAny;
};

TEST_F(InputActionTableTest, TheActionsAreRegisteredInTheirOrderWithTheirFlags)
{
    ASSERT_EQ(GetInputActionCount(), 120u);
    const ActionRow rows[] = {
        {"UserMenu", 0, false, false},        {"Pause", 1, true, true},
        {"CameraAxisX", 7, false, true},      {"Select", 13, true, true},
        {"Cancel", 14, false, false},         {"SkurlFireWeapon", 21, true, true},
        {"SkurlRequestReplay", 24, false, true}, {"PointerPosNormalisedX", 52, false, false},
        {"AnyInput", 61, true, false},        {"TargetWorldY", 88, true, false},
        {"MouseMoved", 115, true, false},     {"CameraCentre", 116, false, true},
        {"SkurlFlipFace", 117, true, true},   {"SkurlAimAngleSet", 118, true, true},
        {"SkurlAimAngle", 119, true, true},
    };
    for (const ActionRow& row : rows)
    {
        EXPECT_EQ(FindInputAction(row.name), row.index) << row.name;
        EXPECT_STREQ(GetInputActionName(static_cast<uint32_t>(row.index)), row.name);
        EXPECT_EQ(UserMan::IsActionRecordable(row.index), row.recordable) << row.name;
        EXPECT_EQ(IsMappableAction(row.index), row.recordable) << row.name << ": the replays' question";
        EXPECT_EQ(UserMan::IsActionCountedAsAny(row.index), row.countsAsAny) << row.name;
    }
    EXPECT_EQ(GetInputActionName(120), nullptr);
}

TEST_F(InputActionTableTest, TheFlagTotalsAreThoseOfTheTable)
{
    uint32_t recordable = 0;
    uint32_t any = 0;
    uint32_t both = 0;
    uint32_t neither = 0;
    for (uint32_t i = 0; i < GetInputActionCount(); ++i)
    {
        const bool r = UserMan::IsActionRecordable(i);
        const bool a = UserMan::IsActionCountedAsAny(i);
        recordable += r;
        any += a;
        both += r && a;
        neither += !r && !a;
    }
    EXPECT_EQ(recordable, 57u);
    EXPECT_EQ(any, 91u);
    EXPECT_EQ(both, 49u);
    EXPECT_EQ(neither, 21u);
}

TEST_F(InputActionTableTest, TheGuiMarksTheAnalogueAndTheKeptActions)
{
    std::vector<int32_t> analogue;
    std::vector<int32_t> kept;
    for (int32_t i = 0; i < 130; ++i)
    {
        if (Gui::IsAxisInput(i))
            analogue.push_back(i);
        if (Gui::IsStickyInput(i))
            kept.push_back(i);
    }
    EXPECT_EQ(analogue, (std::vector<int32_t>{50, 51, 52, 53, 54, 55, 87, 88}));
    EXPECT_EQ(kept, (std::vector<int32_t>{43, 44, 64}));
    EXPECT_FALSE(Gui::IsAxisInput(-1));
    Gui::SetAxisInput(-1);
    Gui::SetStickyInput(1000);
    EXPECT_FALSE(Gui::IsStickyInput(1000));
}

// The table emptied takes the Gui's marks with it: the names registered next at those indices
// are plain buttons, and the game's table registered again marks its own.
TEST_F(InputActionTableTest, AnEmptiedTableLeavesNoGuiMarks)
{
    ASSERT_TRUE(Gui::IsAxisInput(50));
    ClearInputActions();
    for (int32_t i = 0; i < 130; ++i)
    {
        EXPECT_FALSE(Gui::IsAxisInput(i)) << i;
        EXPECT_FALSE(Gui::IsStickyInput(i)) << i;
    }
    UserMan::Initialise();
    EXPECT_TRUE(Gui::IsAxisInput(50));
    EXPECT_TRUE(Gui::IsStickyInput(43));
}

// The start screen shuts the users down and starts them again: every name keeps its index,
// and the flags come back.
TEST_F(InputActionTableTest, ASecondStartKeepsEveryIndex)
{
    std::vector<std::string> before;
    for (uint32_t i = 0; i < GetInputActionCount(); ++i)
        before.push_back(GetInputActionName(i));
    UserMan::Shutdown();
    EXPECT_EQ(GetInputActionCount(), 120u) << "the names stay registered";
    EXPECT_FALSE(UserMan::IsActionRecordable(21)) << "the flag tables are gone";
    UserMan::Initialise();
    ASSERT_EQ(GetInputActionCount(), 120u);
    for (uint32_t i = 0; i < 120; ++i)
        EXPECT_EQ(before[i], GetInputActionName(i)) << i;
    EXPECT_TRUE(UserMan::IsActionRecordable(21));
}

TEST_F(InputActionTableTest, RegisteringATakenNameRewritesOnlyItsFlags)
{
    EXPECT_EQ(UserMan::RegisterAction("cameraaxisx", true, false), 7);
    EXPECT_EQ(GetInputActionCount(), 120u);
    EXPECT_STREQ(GetInputActionName(7), "CameraAxisX");
    EXPECT_TRUE(UserMan::IsActionRecordable(7));
    EXPECT_FALSE(UserMan::IsActionCountedAsAny(7));
    EXPECT_EQ(RegisterInputAction("Pause"), -1) << "the plain registration refuses a taken name";
    EXPECT_EQ(RegisterInputAction(nullptr), -1);
}

// The replays ask with indices read from their files: past the registered count there is no
// action and no flag, whatever the flag tables held before.
TEST_F(InputActionTableTest, AnIndexPastTheRegisteredCountIsNotRecordable)
{
    for (uint32_t index : {120u, 127u, 128u, 200u, 0xFFFFFFFFu})
        EXPECT_FALSE(UserMan::IsActionRecordable(index)) << index;
    ClearInputActions();
    EXPECT_FALSE(UserMan::IsActionRecordable(21)) << "no action 21 is registered any more";
    EXPECT_FALSE(IsMappableAction(1));
}

// The index must stay below 127 for the replay stream; the 128th action is refused.
TEST_F(InputActionTableTest, TheTableRefusesTheActionPastItsCap)
{
    for (uint32_t i = GetInputActionCount(); i < kMaxInputActions; ++i)
        ASSERT_GE(UserMan::RegisterAction(("Extra" + std::to_string(i)).c_str(), true, true), 0) << i;
    ASSERT_EQ(GetInputActionCount(), 127u);
    EXPECT_EQ(UserMan::RegisterAction("OneTooMany", true, true), -1);
    EXPECT_EQ(RegisterInputAction("OneTooMany"), -1);
    EXPECT_EQ(GetInputActionCount(), 127u);
    EXPECT_EQ(FindInputAction("OneTooMany"), -1);
    EXPECT_FALSE(UserMan::IsActionRecordable(127));
}
} // namespace
