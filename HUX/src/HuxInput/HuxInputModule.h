// The "HuxInput" module: its record and log context, and the line writer through which the
// input devices and the input service report refused work. Lines reach the module's warning
// stream once the module start pass has opened it; before that they are dropped.
#pragma once

#include "XBase/HuxModule.h"
#include "XBase/XUnitContext.h"

extern const GUID GUID_HuxInput;
extern HuxModule g_HuxInputModule;
extern XUnitContext g_HuxInputUnitContext;

// One line on the module's warning stream (a newline is added).
void HuxInputLogWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
