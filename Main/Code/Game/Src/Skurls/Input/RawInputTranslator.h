// RawInputTranslator: turns the devices' raw input into the game's logical actions and
// remembers by which method the player gave the latest input, so that texts can name the
// controls of that method (touch, game pad). Until the translator is built, the method is
// whatever was last set, touch at start (the device is a phone).
#pragma once

#include <cstdint>

class RawInputTranslator
{
public:
    static constexpr uint32_t kInputMethod_Touch = 2;
    static constexpr uint32_t kInputMethod_Pad = 7;

    static uint32_t GetLastInputMethod();
    static void SetLastInputMethod(uint32_t method);
};
