// The "XSAux" module: the skinning conversion actions (the skeleton and paletted-skinning
// actions), which tools and loaders apply to skinned scene graphs. Its record and its log
// context; it has no start records.
#pragma once

#include "XBase/HuxModule.h"
#include "XBase/XUnitContext.h"

extern const GUID GUID_XSAux;
extern HuxModule g_XSAuxModule;
extern XUnitContext g_XSAuxUnitContext;

// One line on the module's error stream (nothing before the module has started).
void XSAuxLogError(const char* format, ...) __attribute__((format(printf, 1, 2)));
