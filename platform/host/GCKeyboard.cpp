#include "host/GCKeyboard.h"

#include <memory>

namespace host
{
namespace
{
std::unique_ptr<GCKeyboard>& Coalesced()
{
    static std::unique_ptr<GCKeyboard> keyboard;
    return keyboard;
}
} // namespace

GCKeyboard* GCKeyboard::coalescedKeyboard()
{
    return Coalesced().get();
}

bool GCKeyboard::isPressed(GCKeyCode code) const
{
    return code < 256 && m_down[code];
}

void GCKeyboard::Connect()
{
    if (!Coalesced())
        Coalesced() = std::make_unique<GCKeyboard>();
}

void GCKeyboard::Disconnect()
{
    // The keys still down are let go first: the handler hears nothing once the keyboard is gone,
    // and a key it last heard pressed would stay held (and repeating) in the game.
    if (GCKeyboard* keyboard = Coalesced().get())
        for (uint32_t code = 0; code < 256; ++code)
            keyboard->Press(GCKeyCode(code), false);
    Coalesced().reset();
}

void GCKeyboard::Press(GCKeyCode code, bool pressed)
{
    if (code >= 256 || m_down[code] == pressed)
        return;
    m_down[code] = pressed;
    if (m_handler)
        m_handler(code, pressed);
}
} // namespace host
