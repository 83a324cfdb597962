// The "XSound" module: its record and log context. The audio manager logs nothing of its own;
// the module's class records (the manager, sound instances, the listener and the music
// instance) register through their own files.
#pragma once

#include "XBase/HuxModule.h"
#include "XBase/XUnitContext.h"

extern const GUID GUID_XSound;
extern HuxModule g_XSoundModule;
extern XUnitContext g_XSoundUnitContext;
