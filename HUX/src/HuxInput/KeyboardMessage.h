// KeyboardMessage (0x1000): one key of the keyboard, with the characters it produced. The one
// input message that owns something (a reference on its text), so whoever builds it in the
// message ring also destroys it there, once, after the delivery.
#pragma once

#include "HuxInput/InputMessageTypes.h"
#include "XBase/XString.h"
#include "XTask/Message.h"

class KeyboardMessage : public Message
{
public:
    KeyboardMessage(uint32_t keyCode, bool pressed, const XString& text)
        : Message(kInputMsg_Keyboard), KeyCode(keyCode), Pressed(pressed), Text(text)
    {
    }

    uint32_t KeyCode;
    bool Pressed;
    XString Text;
};
