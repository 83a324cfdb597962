// The "XApp" module: its record and log context, and the line writers through which the
// application bases and the frame report what they do at start-up and what fails. Lines go
// to the module's streams once the module start pass has opened them; before that they are
// dropped.
#pragma once

#include "XBase/HuxModule.h"
#include "XBase/XUnitContext.h"

extern const GUID GUID_XApp;
extern HuxModule g_XAppModule;
extern XUnitContext g_XAppUnitContext;

// One line on the module's log stream (a newline is added).
void XAppLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// One line on the module's warning stream.
void XAppLogWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
// One line on the module's error stream.
void XAppLogError(const char* format, ...) __attribute__((format(printf, 1, 2)));
