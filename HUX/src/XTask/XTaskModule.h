// The "XTask" module: its record and log context, and the two line writers through which the
// task manager, the queues and the message services report refused work. Lines go to the
// module's warning and error streams once the module start pass has opened them; before that
// they are dropped.
#pragma once

#include "XBase/HuxModule.h"
#include "XBase/XUnitContext.h"

extern const GUID GUID_XTask;
extern HuxModule g_XTaskModule;
extern XUnitContext g_XTaskUnitContext;

// One line on the module's warning stream (a newline is added).
void XTaskLogWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
// One line on the module's error stream (a newline is added).
void XTaskLogError(const char* format, ...) __attribute__((format(printf, 1, 2)));
