// The built-in devices as the boot makes them, devices made from data, and what a source of a
// device holds and resolves.
#include <gtest/gtest.h>

#include <cstring>

#include "InputTestKit.h"

namespace
{
using InputTestKit::BootedInput;

// One expected control. A row's place in its table is the index the device must report for it, so
// moving a row changes what is expected. Codes from 0x80000000 up are buttons and small ones are
// axes: 0x80000006 is button 6, plain 6 is axis 6.
struct ControlRow
{
    const char* name;
    uint32_t code;
};

// The pad's controls in their order: the triggers twice (buttons 6 and 7, axes 6 and 7), no
// axis 2, the touch controls' four, then the placeholder.
constexpr ControlRow kGamePad[] = {
    {"Lbutton", 0x80000004},     {"Rbutton", 0x80000005},   {"Back", 0x80000008},
    {"Start", 0x80000009},       {"X", 0x80000000},         {"Y", 0x80000003},
    {"A", 0x80000001},           {"B", 0x80000002},         {"Lstick", 0x8000000A},
    {"Rstick", 0x8000000B},      {"LTrigger", 0x80000006},  {"RTrigger", 0x80000007},
    {"LeftTrigger", 6},          {"RightTrigger", 7},       {"LeftX", 0},
    {"LeftY", 1},                {"RightX", 3},             {"RightY", 4},
    {"DpadUp", 0x80000020},      {"DpadRight", 0x80000021}, {"DpadDown", 0x80000022},
    {"DpadLeft", 0x80000023},    {"SingleTap", 0x8000000D}, {"FlipFace", 0x80000024},
    {"AimAngleSet", 0x80000025}, {"AimAngle", 5},           {"DUPLICATE", 0xFFFFFFFF},
};

// Codes are told apart within one device, not across devices: 0x80000000 is MouseLeft here and X
// on the pad, and code 0 is MouseX here and LeftX there.
constexpr ControlRow kMouse[] = {
    {"MouseX", 0},
    {"MouseY", 1},
    {"MouseWheel", 2},
    {"MouseLeft", 0x80000000},
    {"MouseRight", 0x80000001},
    {"MouseMiddle", 0x80000002},
};

// N comes from the table's own length, so a row added to a table raises the expected count with
// it. A failed ASSERT leaves this helper but not the calling test, which goes on to its next
// statement.
template <size_t N> void ExpectControls(const InputDevice* device, const ControlRow (&rows)[N])
{
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->GetControlCount(), N);
    for (uint32_t i = 0; i < N; ++i)
    {
        EXPECT_STREQ(device->GetControlName(i), rows[i].name) << i;
        uint32_t code = 0;
        ASSERT_EQ(device->FindControlCode(rows[i].name, &code), S_OK) << rows[i].name;
        EXPECT_EQ(code, rows[i].code) << rows[i].name;
        // 99 lies past the end of both tables, so a lookup that reports S_OK without writing the
        // index fails the comparison below.
        uint32_t index = 99;
        ASSERT_EQ(device->FindControlIndex(rows[i].name, &index), S_OK) << rows[i].name;
        EXPECT_EQ(index, i) << rows[i].name;
    }
}

using InputDeviceTest = BootedInput;

TEST_F(InputDeviceTest, TheBootMakesTheMouseAndThePadInTheirOrderAndCodes)
{
    // The order matters beyond this test: others take GetInputDevice(0) to be the mouse.
    ASSERT_EQ(GetInputDeviceCount(), 2u);
    EXPECT_STREQ(GetInputDevice(0)->GetName(), "Mouse");
    EXPECT_STREQ(GetInputDevice(1)->GetName(), "GamePad");
    ExpectControls(GetInputDevice(0), kMouse);
    ExpectControls(GetInputDevice(1), kGamePad);
    EXPECT_EQ(FindInputDevice("Keyboard"), nullptr) << "this system makes no keyboard device";
}

TEST_F(InputDeviceTest, ControlLookupsIgnoreCaseAndFailWithTheFailureCode)
{
    const InputDevice* pad = GamePad();
    uint32_t index = 99;
    EXPECT_EQ(pad->FindControlIndex("dpadleft", &index), S_OK);
    EXPECT_EQ(index, 21u);
    uint32_t code = 0;
    EXPECT_EQ(pad->FindControlCode("LEFTX", &code), S_OK);
    EXPECT_EQ(code, 0u);

    // Both outputs are set to values no lookup here would give, so the checks after the three
    // failures show that a failed lookup leaves its output alone.
    index = 99;
    code = 77;
    // "Trigger" is the tail of four pad names, so this also shows that a part of a name does not
    // match. The number is E_FAIL written out, and the cast is needed because the literal is
    // unsigned while HRESULT is signed.
    EXPECT_EQ(pad->FindControlIndex("Trigger", &index), static_cast<HRESULT>(0x80004005));
    EXPECT_EQ(pad->FindControlCode(nullptr, &code), E_FAIL);
    EXPECT_EQ(pad->FindControlIndexByCode(2, &index), E_FAIL) << "no pad control uses axis 2";
    EXPECT_EQ(index, 99u);
    EXPECT_EQ(code, 77u);
    EXPECT_EQ(pad->FindControlIndexByCode(0x80000001, &index), S_OK);
    EXPECT_EQ(index, 6u) << "A";
}

// A source resolves a name through its code, so the first control of the code answers.
TEST_F(InputDeviceTest, ASourceResolvesANameToTheFirstControlOfItsCode)
{
    // "Shoot" sits at index 1, but the source turns the name into 0x80000001 and then looks for
    // that code, which "Fire" at index 0 carries first.
    HuxPtr<InputDevice> twice =
        InputTestKit::MakeDevice("Twice", {{"Fire", 0x80000001}, {"Shoot", 0x80000001}, {"Aim", 3}});
    InputSource source("Twice0", twice);
    uint32_t index = 99;
    EXPECT_EQ(source.FindControlIndex("Shoot", &index), S_OK);
    EXPECT_EQ(index, 0u);

    // The two left trigger names have different codes, 0x80000006 and 6, so the way through the
    // code keeps them apart as indices 10 and 12.
    InputSource pad("GamePad0", GamePad());
    EXPECT_EQ(pad.FindControlIndex("LTrigger", &index), S_OK);
    EXPECT_EQ(index, 10u);
    EXPECT_EQ(pad.FindControlIndex("LeftTrigger", &index), S_OK);
    EXPECT_EQ(index, 12u);
    EXPECT_EQ(pad.GetControlIndexByCode(4, &index), S_OK);
    EXPECT_EQ(index, 17u) << "RightY";
    EXPECT_EQ(pad.FindControlIndex("Nothing", &index), E_FAIL);
}

TEST_F(InputDeviceTest, ANewSourceHasAZeroPerControlAndNoDeviceStateYet)
{
    InputSource pad("GamePad3", GamePad());
    EXPECT_STREQ(pad.GetName(), "GamePad3");
    EXPECT_EQ(pad.GetDevice(), GamePad());
    EXPECT_EQ(pad.GetDeviceState(), 2);
    // One value for each row of kGamePad, the placeholder included, which makes 26 the last valid
    // index. Past it a read gives 0 and a write is refused.
    ASSERT_EQ(pad.GetValueCount(), 27u);
    for (uint32_t i = 0; i < 27; ++i)
        EXPECT_EQ(pad.GetValue(i), 0.0f) << i;
    EXPECT_EQ(pad.GetValue(27), 0.0f) << "past the end";
    EXPECT_FALSE(pad.SetValue(27, 1.0f));
}

// A datum child that is not an unsigned number names a control with no code: lookups by name
// still find it, and it carries the placeholder's code.
TEST_F(InputDeviceTest, AControlWhoseCodeIsNotANumberCarriesThePlaceholderCode)
{
    // A string and a negative number both fail to convert to an unsigned code. Their controls
    // still count, so the ones after them keep their indices.
    HuxPtr<HuxScript::Datum> definition = InputTestKit::Parse("Odd = { First = 7; Second = \"many\"; Third = -2; }");
    ASSERT_TRUE(definition);
    InputDevice odd(definition);
    EXPECT_STREQ(odd.GetName(), "Odd");
    ASSERT_EQ(odd.GetControlCount(), 3u);
    uint32_t code = 0;
    EXPECT_EQ(odd.FindControlCode("First", &code), S_OK);
    EXPECT_EQ(code, 7u);
    EXPECT_EQ(odd.FindControlCode("second", &code), S_OK);
    EXPECT_EQ(code, 0xFFFFFFFFu);
    EXPECT_EQ(odd.FindControlCode("Third", &code), S_OK);
    EXPECT_EQ(code, 0xFFFFFFFFu);
    // The name past the end is an empty string and not null, so it can be compared as a string.
    EXPECT_STREQ(odd.GetControlName(3), "") << "past the last control";
}

// The replays' devices: one control per registered action, named and coded by it.
TEST_F(InputDeviceTest, AnActionDeviceHasAControlPerActionCodedByItsIndex)
{
    // The device is made from the action table as it stands now, which the fixture has filled by
    // starting the local users.
    HuxPtr<InputDevice> actions = MakeActionDevice("ReplayMan");
    ASSERT_EQ(actions->GetControlCount(), GetInputActionCount());
    uint32_t code = 0;
    ASSERT_EQ(actions->FindControlCode("SkurlAimAngle", &code), S_OK);
    EXPECT_EQ(code, 119u);
    uint32_t index = 0;
    // Code 21 is looked up and turned back into a name, which checks the code against the action
    // and not just against the position.
    ASSERT_EQ(actions->FindControlIndexByCode(21, &index), S_OK);
    EXPECT_STREQ(actions->GetControlName(index), "SkurlFireWeapon");
}
} // namespace
