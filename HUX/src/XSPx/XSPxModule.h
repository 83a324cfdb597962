// The "XSPx" module: particle emitters (the emitter containers, their particle states, the
// simulation step) and the particle service that runs them. Its record and its log context;
// it has no start operations of its own.
#pragma once

#include "XBase/HuxModule.h"
#include "XBase/XUnitContext.h"

extern const GUID GUID_XSPx;
extern HuxModule g_XSPxModule;
extern XUnitContext g_XSPxUnitContext;

// One line on the module's error stream (nothing before the module has started).
void XSPxLogError(const char* format, ...) __attribute__((format(printf, 1, 2)));
