// The "Xrm" module: the resource managers' record and log context. The line writers report
// refused work of the resource managers on the module's warning and error streams once the
// module start pass has opened them; before that lines are dropped.
#pragma once

#include "XBase/HuxModule.h"
#include "XBase/XUnitContext.h"

extern const GUID GUID_Xrm;
extern HuxModule g_XrmModule;
extern XUnitContext g_XrmUnitContext;

// One line on the module's warning stream (a newline is added).
void XrmLogWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
// One line on the module's error stream (a newline is added).
void XrmLogError(const char* format, ...) __attribute__((format(printf, 1, 2)));
