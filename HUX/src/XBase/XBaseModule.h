// The "XBase" module: its record, its log context and its start records (string allocator,
// component registry, storage, value types, base type converters, class records, object
// manager). Code of the module logs through g_XBaseUnitContext once the module has started.
#pragma once

#include "XBase/HuxModule.h"
#include "XBase/XUnitContext.h"

extern const GUID GUID_XBase;
extern HuxModule g_XBaseModule;
extern XUnitContext g_XBaseUnitContext;
