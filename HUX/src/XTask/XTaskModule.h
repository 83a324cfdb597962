// The "XApp" module's record and log context, kept with the task framework: the tasks,
// entities, services and the task manager are the module's classes, and the application
// bases above (XApp/XAppModule.h) log through the same context. Its start records name the
// entity, logic-entity and service meta-records. The two line writers report refused work of
// the task manager, the queues and the message services; lines go to the module's warning and
// error streams once the module start pass has opened them, and before that they are dropped.
#pragma once

#include "XBase/HuxModule.h"
#include "XBase/XUnitContext.h"

extern const GUID GUID_XApp;
extern HuxModule g_XAppModule;
extern XUnitContext g_XAppUnitContext;

// One line on the module's warning stream (a newline is added).
void XTaskLogWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
// One line on the module's error stream (a newline is added).
void XTaskLogError(const char* format, ...) __attribute__((format(printf, 1, 2)));
