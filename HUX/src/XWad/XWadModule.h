// The "XWad" module: its record and log context. The module has no start records; the wad
// system's class record registers through its own file. A wad refused as damaged is reported
// on the module's error stream once the module start pass has opened it (dropped before).
#pragma once

#include "XBase/HuxModule.h"
#include "XBase/XUnitContext.h"

extern const GUID GUID_XWad;
extern HuxModule g_XWadModule;
extern XUnitContext g_XWadUnitContext;

// One line on the module's error stream (a newline is added).
void XWadLogError(const char* format, ...) __attribute__((format(printf, 1, 2)));
