// The "Xrm" module: the resource managers' record and log context, and the line writers they
// report through. Lines go to the module's streams once the module start pass has opened
// them; before that they are dropped.
#pragma once

#include "XBase/HuxModule.h"
#include "XBase/XUnitContext.h"

extern const GUID GUID_Xrm;
extern HuxModule g_XrmModule;
extern XUnitContext g_XrmUnitContext;

// One line on the module's log stream (a newline is added).
void XrmLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// One line on the module's warning stream.
void XrmLogWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
// One line on the module's error stream.
void XrmLogError(const char* format, ...) __attribute__((format(printf, 1, 2)));
