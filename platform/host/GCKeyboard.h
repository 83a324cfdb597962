// The host's hardware keyboard: the one coalesced keyboard while one is connected, and the
// handler that hears each key change by its HID usage code. Nothing is read from hardware: a
// test or a window connects the keyboard and presses its keys. Main thread only, like the
// game's polling.
#pragma once

#include <cstdint>
#include <functional>

namespace host
{
// HID keyboard usage codes.
enum GCKeyCode : uint32_t
{
    GCKeyCodeKeyA = 0x04,
    GCKeyCodeKeyZ = 0x1D,
    GCKeyCodeOne = 0x1E,
    GCKeyCodeZero = 0x27,
    GCKeyCodeReturnOrEnter = 0x28,
    GCKeyCodeEscape = 0x29,
    GCKeyCodeDeleteOrBackspace = 0x2A,
    GCKeyCodeSpacebar = 0x2C,
    GCKeyCodeCapsLock = 0x39,
    GCKeyCodeDeleteForward = 0x4C,
    GCKeyCodeRightArrow = 0x4F,
    GCKeyCodeLeftArrow = 0x50,
    GCKeyCodeKeypadEnter = 0x58,
    GCKeyCodeLeftShift = 0xE1,
    GCKeyCodeRightShift = 0xE5,
};

class GCKeyboard
{
public:
    using KeyChangedHandler = std::function<void(GCKeyCode code, bool pressed)>;

    // Null while no keyboard is connected.
    static GCKeyboard* coalescedKeyboard();
    void setKeyChangedHandler(KeyChangedHandler handler) { m_handler = std::move(handler); }
    bool isPressed(GCKeyCode code) const;

    // ---- host only ----
    static void Connect();
    // The keys still down are released to the handler first; the handler goes with the keyboard.
    static void Disconnect();
    // The key's state changes and the handler hears it; a key already in that state is not
    // heard again.
    void Press(GCKeyCode code, bool pressed);

private:
    KeyChangedHandler m_handler;
    bool m_down[256] = {};
};
} // namespace host
