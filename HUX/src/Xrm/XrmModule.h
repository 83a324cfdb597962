// The "Xrm" module: the resource managers' record and log context.
#pragma once

#include "XBase/HuxModule.h"
#include "XBase/XUnitContext.h"

extern const GUID GUID_Xrm;
extern HuxModule g_XrmModule;
extern XUnitContext g_XrmUnitContext;
