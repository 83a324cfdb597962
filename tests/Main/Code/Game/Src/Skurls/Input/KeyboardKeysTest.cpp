// The hardware keyboard's key table: the "Keyboard" device made from it only on a platform that
// has a keyboard, with the names the text field and its reader look keys up by, and the
// platform's HID usages turned into the engine's key codes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "InputTestKit.h"
#include "Skurls/Input/GameControllerPlatform.h"
#include "Skurls/Input/KeyboardKeys.h"

namespace
{
using InputTestKit::BootedInput;

class KeyboardPlatform final : public IGameControllerPlatform
{
public:
    explicit KeyboardPlatform(bool keyboard) : m_keyboard(keyboard) { SetGameControllerPlatform(this); }
    ~KeyboardPlatform() override { SetGameControllerPlatform(nullptr); }
    KeyboardPlatform(const KeyboardPlatform&) = delete;
    KeyboardPlatform& operator=(const KeyboardPlatform&) = delete;

    bool IsValid() override { return true; }
    bool FindControllers() override { return true; }
    void PerformHouseKeeping() override {}
    bool PopulateControllerInput(structControllerInput*) override { return false; }
    void SetControllerCountTarget(int32_t*) override {}
    int32_t GetControllerCount() override { return 0; }
    bool HasKeyboard() override { return m_keyboard; }

private:
    bool m_keyboard;
};

using KeyboardKeysTest = BootedInput;

// The devices remade with the platform in place, as the boot makes them after the shell installs it.
void RemakeDevices()
{
    DestroyInputTables();
    CreateInputDevices();
}

TEST_F(KeyboardKeysTest, OnlyAPlatformWithAKeyboardHasTheKeyboardDevice)
{
    for (const bool keyboard : {false, true})
    {
        SCOPED_TRACE(keyboard ? "keyboard" : "none");
        KeyboardPlatform platform(keyboard);
        RemakeDevices();
        EXPECT_EQ(FindInputDevice("Keyboard") != nullptr, keyboard);
        EXPECT_EQ(GetInputDeviceCount(), keyboard ? 3u : 2u);
    }
    // Without any platform installed, as in a test or a shell without controllers.
    RemakeDevices();
    EXPECT_EQ(FindInputDevice("Keyboard"), nullptr);
}

TEST_F(KeyboardKeysTest, TheDeviceNamesEachKeyWithItsEngineCode)
{
    KeyboardPlatform platform(true);
    RemakeDevices();
    const InputDevice* device = FindInputDevice("Keyboard");
    ASSERT_NE(device, nullptr);
    uint32_t count = 0;
    const KeyboardKey* keys = GetKeyboardKeys(&count);
    ASSERT_EQ(device->GetControlCount(), count);
    for (uint32_t i = 0; i < count; ++i)
    {
        EXPECT_STREQ(device->GetControlName(i), keys[i].name);
        uint32_t code = 0;
        ASSERT_EQ(device->FindControlCode(keys[i].name, &code), S_OK) << keys[i].name;
        EXPECT_EQ(code, keys[i].code) << keys[i].name;
    }
    // The keys the text field, its reader's shift and caps lock, and its typing ask for by name.
    for (const char* name : {"Delete", "Backspace", "Left", "Right", "NumPadEnter", "Return", "Escape",
                             "CapsLock", "Lshift", "Rshift", "Space", "A", "Z", "0", "9"})
    {
        uint32_t index = 0;
        EXPECT_EQ(device->FindControlIndex(name, &index), S_OK) << name;
    }
}

TEST(KeyboardKeysTableTest, UsagesBecomeEngineCodesAndUnknownKeysAreDropped)
{
    struct Case
    {
        uint32_t usage;
        bool known;
        uint8_t code;
    };
    const Case cases[] = {
        {0x04, true, 0x1E}, // a
        {0x05, true, 0x30}, // b
        {0x27, true, 0x0B}, // 0
        {0x28, true, 0x1C}, // Return
        {0x2A, true, 0x0E}, // Backspace
        {0x4C, true, 0xD3}, // forward Delete, an extended key
        {0x58, true, 0x9C}, // the number pad's Enter
        {0xE5, true, 0x36}, // right shift
        {0x00, false, 0},   // no key
        {0x3A, false, 0},   // F1, which the game does not name
        {0x104, false, 0},  // past a byte: must not alias usage 0x04
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.usage);
        uint8_t code = 0x77;
        EXPECT_EQ(KeyboardCodeOfUsage(c.usage, &code), c.known);
        EXPECT_EQ(code, c.known ? c.code : 0x77) << "an unknown usage leaves the code alone";
    }
}

// One key per code and per usage, or two keys would read as one.
TEST(KeyboardKeysTableTest, CodesUsagesAndNamesAreEachUsedOnce)
{
    uint32_t count = 0;
    const KeyboardKey* keys = GetKeyboardKeys(&count);
    std::set<uint32_t> codes, usages;
    std::set<std::string> names;
    for (uint32_t i = 0; i < count; ++i)
    {
        EXPECT_TRUE(codes.insert(keys[i].code).second) << keys[i].name;
        EXPECT_TRUE(usages.insert(keys[i].usage).second) << keys[i].name;
        EXPECT_TRUE(names.insert(keys[i].name).second) << keys[i].name;
    }
}
} // namespace
