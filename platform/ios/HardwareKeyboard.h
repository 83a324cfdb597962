// The shell's hardware keyboard: when one is connected at launch, its key changes are queued
// into the engine's keyboard device by the engine's key codes, one key an input tick, as typed
// keys reach it on the device. Keys the game does not name are dropped.
#pragma once

// Hooks the connected keyboard, if any; a keyboard connected later is not heard.
void AttachHardwareKeyboard();
bool HasHardwareKeyboard();
