// The platform's input devices and the sources that read them (touch screen, game pads,
// keyboard): made once at boot by the game flow into the engine's tables, each table entry
// taking a reference, and let go of at exit. Until the input layer is built the platform
// offers none, so none is made and there is none to let go of.
#pragma once

void CreateInputDevices();
// Every device and source CreateInputDevices made leaves the tables; nothing when none is held.
void ReleaseInputDevices();
