// The keys of a hardware keyboard as the game names them: each key's control name, the engine's
// key code for it (set-1 scan codes, extended keys with bit 7) and the HID usage a platform
// keyboard reports it by. The "Keyboard" device is built from it when the platform has a
// keyboard, and the platform layer turns usages into the engine's codes through it.
#pragma once

#include <cstdint>

struct KeyboardKey
{
    const char* name;
    uint8_t code;
    uint8_t usage;
};

// The table, and its length.
const KeyboardKey* GetKeyboardKeys(uint32_t* count);
// The engine's code of the usage; false for a key the game does not name.
bool KeyboardCodeOfUsage(uint32_t usage, uint8_t* code);
