/*
 * Drives a DebugKeyboard through a simulated key source and a hand-set clock, checking key repeat,
 * shift and caps lock, the typed-text buffer and the case with no source. Input follows one path:
 * a test sets a control's value on the source, and the next Update turns it into presses and text.
 * Text gathers over updates until it is taken, so a check made after a take sees just what was
 * typed since.
 */
#include <gtest/gtest.h>

#include <string>

#include "InputTestKit.h"
#include "Skurls/Input/DebugKeyboard.h"

namespace
{
using InputTestKit::AddSource;
using InputTestKit::BootedInput;
using InputTestKit::MakeDevice;

// Milliseconds. It lives outside the fixture because the keyboard is given a plain function as its
// clock, and SetUp puts it back to 1000 so that no test starts from another's time.
int64_t g_now = 0;

int64_t TestClock()
{
    return g_now;
}

// Each value doubles as the control's index on the device built in SetUp and as its key in both
// character maps, so the order here and the indices there must change together.
enum Key : uint32_t
{
    kKey_A,
    kKey_Three,
    kKey_Backspace,
    kKey_CapsLock,
    kKey_Lshift,
    kKey_Rshift,
    kKey_One,
};

// A small keyboard: its device and source, a keyboard reader over it with a UK-style pair of
// maps and key repeat on, and the test's clock.
class DebugKeyboardTest : public BootedInput
{
protected:
    void SetUp() override
    {
        BootedInput::SetUp();
        HuxPtr<InputDevice> device = MakeDevice("Keyboard", {{"A", 0},
                                                             {"Three", 1},
                                                             {"Backspace", 2},
                                                             {"CapsLock", 3},
                                                             {"Lshift", 4},
                                                             {"Rshift", 5},
                                                             {"One", 6}});
        AddInputDevice(device);
        source = AddSource("Keyboard", device);
        keyboard = HuxPtr<DebugKeyboard>(new DebugKeyboard);
        keyboard->SetClock(&TestClock);
        keyboard->SetKeyRepeat(true);
        // Backspace, caps lock and the shifts go into neither map, so pressing them adds no text.
        DebugKeyboard::KeyMap& plain = keyboard->GetUnshiftedMap();
        plain.Insert(kKey_A, 'a');
        plain.Insert(kKey_Three, '3');
        plain.Insert(kKey_One, '1');
        DebugKeyboard::KeyMap& shifted = keyboard->GetShiftedMap();
        shifted.Insert(kKey_A, 'A');
        shifted.Insert(kKey_Three, DebugKeyboard::kPoundSign);
        shifted.Insert(kKey_One, '!');
        g_now = 1000;
    }
    void TearDown() override
    {
        // The fixture lets go of its keyboard and source before the base class tears the input
        // system down.
        keyboard.Reset();
        source.Reset();
        BootedInput::TearDown();
    }
    void Set(Key key, bool down) { source->SetValue(key, down ? 1.0f : 0.0f); }
    // A key pressed and released over two updates.
    void Tap(Key key)
    {
        Set(key, true);
        keyboard->Update();
        Set(key, false);
        keyboard->Update();
    }
    std::string Typed() { return keyboard->TakeTypedText(); }

    HuxPtr<InputSource> source;
    HuxPtr<DebugKeyboard> keyboard;
};

TEST_F(DebugKeyboardTest, AHeldKeyRepeatsAfterHalfASecondThenEveryTwentyFiveMilliseconds)
{
    struct Step
    {
        int64_t now;
        bool down;
        bool typed;
    };
    // Both waits must be exceeded, not just reached: 1500 is exactly 500 after the press and types
    // nothing, 1501 does. The next wait runs from that repeat, so 1526 is still too early and 1527
    // types.
    const Step steps[] = {
        {1000, true, true},   {1300, true, false},  {1500, true, false}, {1501, true, true},
        {1520, true, false},  {1526, true, false},  {1527, true, true},  {1552, true, false},
        {1553, true, true},   {1600, false, false}, {2200, false, false},
    };
    for (const Step& step : steps)
    {
        g_now = step.now;
        Set(kKey_A, step.down);
        keyboard->Update();
        EXPECT_EQ(keyboard->WasTypedThisUpdate(), step.typed) << step.now;
    }
    // One character for the press at 1000 and one for each repeat at 1501, 1527 and 1553.
    EXPECT_EQ(Typed(), "aaaa");
}

TEST_F(DebugKeyboardTest, AHeldBackspaceReadsAsPressedAtThePressAndAtEachRepeat)
{
    struct Step
    {
        int64_t now;
        bool pressed;
    };
    const Step steps[] = {
        {1000, true}, {1100, false}, {1500, false}, {1501, true},
        {1510, false}, {1527, true}, {1540, false}, {1553, true},
    };
    // Set once and left down, so the clock alone brings about the later presses.
    Set(kKey_Backspace, true);
    for (const Step& step : steps)
    {
        g_now = step.now;
        keyboard->Update();
        EXPECT_EQ(keyboard->WasKeyPressed("Backspace"), step.pressed) << step.now;
    }
    Set(kKey_Backspace, false);
    keyboard->Update();
    EXPECT_FALSE(keyboard->WasKeyPressed("Backspace"));
    EXPECT_FALSE(keyboard->WasKeyPressed("NoSuchKey"));
    EXPECT_EQ(Typed(), "") << "an editing key types nothing";
}

TEST_F(DebugKeyboardTest, CapsLockShiftsLettersOnlyAndShiftUndoesIt)
{
    Tap(kKey_CapsLock);
    ASSERT_TRUE(keyboard->IsCapsLockOn());
    Tap(kKey_A);
    Tap(kKey_One);
    Tap(kKey_Three);
    EXPECT_EQ(Typed(), "A13") << "a shifted symbol and the pound sign give the digits";
    Set(kKey_Rshift, true);
    Tap(kKey_A);
    Tap(kKey_One);
    EXPECT_EQ(Typed(), "a1") << "caps lock and shift together type unshifted";
    // No update is needed here: the first one inside the next tap sees the shift already up.
    Set(kKey_Rshift, false);
    Tap(kKey_CapsLock);
    Set(kKey_Lshift, true);
    Tap(kKey_Three);
    Tap(kKey_One);
    EXPECT_EQ(Typed(), "\xC2\xA3!") << "shift alone types the symbols, the pound sign in two bytes";
}

TEST_F(DebugKeyboardTest, TheTypedTextHoldsThirtyTwoBytesAndIsEmptiedByTheTake)
{
    keyboard->SetKeyRepeat(false);
    for (int i = 0; i < 33; ++i)
        Tap(kKey_A);
    // The length counts bytes, and the 33rd character is dropped while the earlier 32 stay.
    EXPECT_EQ(keyboard->GetTypedLength(), 32u);
    EXPECT_EQ(Typed(), std::string(32, 'a'));
    EXPECT_EQ(Typed(), "");
    // A two-byte character that no longer fits is dropped whole.
    for (int i = 0; i < 31; ++i)
        Tap(kKey_A);
    // With 31 bytes held, one is free, but the pound sign needs two.
    Set(kKey_Lshift, true);
    Tap(kKey_Three);
    EXPECT_EQ(Typed(), std::string(31, 'a'));
}

TEST_F(DebugKeyboardTest, WithoutAKeyboardSourceNothingIsRead)
{
    // SetUp has already registered the source, so it must go before the new keyboard's first
    // update.
    RemoveInputSource(source);
    HuxPtr<DebugKeyboard> lone(new DebugKeyboard);
    lone->Update();
    EXPECT_FALSE(lone->WasKeyPressed("A"));
    EXPECT_STREQ(lone->TakeTypedText(), "");
}
} // namespace
