// The built-in input devices: the boot's input step makes "Mouse" (device 0) and "GamePad"
// (device 1) from their definitions, as any data-described device is made, before the local
// users register the input actions. No keyboard device is made; what reads one copes without.
#pragma once

// Lists "Mouse" and "GamePad" in the device table and empties the action table.
void CreateInputDevices();
