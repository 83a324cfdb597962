// The host keyboard: one coalesced keyboard while connected, its handler hearing each change of
// a key once, and nothing of it left after a disconnect.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "host/GCKeyboard.h"

namespace
{
using host::GCKeyboard;
using host::GCKeyCode;

// The keyboard is shared by the whole process, so each test starts and ends with it disconnected.
// The handler set by ConnectListening holds a pointer to the fixture. Disconnecting in TearDown
// lets any last key releases reach `heard` while it still exists, and leaves no keyboard that
// could call a fixture already gone.
class GCKeyboardTest : public ::testing::Test
{
protected:
    void SetUp() override { GCKeyboard::Disconnect(); }
    void TearDown() override { GCKeyboard::Disconnect(); }

    // The keyboard connected, with every change it reports kept in `heard`.
    GCKeyboard* ConnectListening()
    {
        GCKeyboard::Connect();
        GCKeyboard* keyboard = GCKeyboard::coalescedKeyboard();
        keyboard->setKeyChangedHandler([this](GCKeyCode code, bool pressed)
                                       { heard.emplace_back(code, pressed); });
        return keyboard;
    }

    // The reported changes in the order they came: key code, then true for down and false for up.
    std::vector<std::pair<uint32_t, bool>> heard;
};

TEST_F(GCKeyboardTest, ConnectingMakesTheOneKeyboardAndDisconnectingDropsIt)
{
    EXPECT_EQ(GCKeyboard::coalescedKeyboard(), nullptr);
    GCKeyboard::Connect();
    GCKeyboard* first = GCKeyboard::coalescedKeyboard();
    ASSERT_NE(first, nullptr);
    // Held down across the second Connect, to show that connecting again does not clear the key
    // state.
    first->Press(host::GCKeyCodeEscape, true);
    GCKeyboard::Connect();
    EXPECT_EQ(GCKeyboard::coalescedKeyboard(), first) << "a second connect keeps the keyboard and its keys";
    EXPECT_TRUE(first->isPressed(host::GCKeyCodeEscape));
    GCKeyboard::Disconnect();
    EXPECT_EQ(GCKeyboard::coalescedKeyboard(), nullptr);
    GCKeyboard::Connect();
    // Looks at the key state and not at the pointer, since a new keyboard may be given the address
    // of the old one.
    EXPECT_FALSE(GCKeyboard::coalescedKeyboard()->isPressed(host::GCKeyCodeEscape))
        << "a new keyboard has no keys down";
}

TEST_F(GCKeyboardTest, TheHandlerHearsEachChangeOnceAndKeysPastTheTableAreIgnored)
{
    GCKeyboard* keyboard = ConnectListening();
    keyboard->Press(host::GCKeyCodeKeyA, true);
    // The key is already down, so this repeat changes nothing and is not heard; the second release
    // below is dropped in the same way.
    keyboard->Press(host::GCKeyCodeKeyA, true);
    keyboard->Press(host::GCKeyCodeKeyA, false);
    keyboard->Press(host::GCKeyCodeKeyA, false);
    keyboard->Press(host::GCKeyCodeRightShift, true);
    // Code 256 lies past the key table. The press is neither reported nor recorded, and isPressed
    // answers false for it further down.
    keyboard->Press(GCKeyCode(256), true);
    EXPECT_EQ(heard, (std::vector<std::pair<uint32_t, bool>>{{host::GCKeyCodeKeyA, true},
                                                             {host::GCKeyCodeKeyA, false},
                                                             {host::GCKeyCodeRightShift, true}}));
    EXPECT_TRUE(keyboard->isPressed(host::GCKeyCodeRightShift));
    EXPECT_FALSE(keyboard->isPressed(host::GCKeyCodeKeyA));
    EXPECT_FALSE(keyboard->isPressed(GCKeyCode(256)));
}
// A key held as the keyboard goes is heard let go, or the game would hold it for ever.
TEST_F(GCKeyboardTest, DisconnectingLetsGoOfTheKeysStillDown)
{
    GCKeyboard* keyboard = ConnectListening();
    keyboard->Press(host::GCKeyCodeDeleteOrBackspace, true);
    keyboard->Press(host::GCKeyCodeLeftShift, true);
    keyboard->Press(host::GCKeyCodeKeyA, true);
    keyboard->Press(host::GCKeyCodeKeyA, false);
    // Drops the four changes heard so far, so that what follows comes from the disconnect alone.
    heard.clear();
    GCKeyboard::Disconnect();
    // Key A was let go before the disconnect and must not be reported a second time. The two keys
    // still down each give one release.
    EXPECT_EQ(heard, (std::vector<std::pair<uint32_t, bool>>{{host::GCKeyCodeDeleteOrBackspace, false},
                                                             {host::GCKeyCodeLeftShift, false}}));
    // With no keyboard connected, this must do nothing.
    GCKeyboard::Disconnect();
    EXPECT_EQ(heard.size(), 2u) << "nothing is left to let go";
}
} // namespace
