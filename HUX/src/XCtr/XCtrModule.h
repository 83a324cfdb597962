// The "XCtr" module: containers, field descriptors, arrays and actions. Its record, its log
// context and its start records: "MFImpl" makes the shared empty arrays, "XAction" and
// "XContainer" hold the stop steps of the action and container classes.
#pragma once

#include "XBase/HuxModule.h"
#include "XBase/XUnitContext.h"

extern const GUID GUID_XCtr;
extern HuxModule g_XCtrModule;
extern XUnitContext g_XCtrUnitContext;

// One line on the module's error stream (nothing before the module has started).
void XCtrLogError(const char* format, ...) __attribute__((format(printf, 1, 2)));
