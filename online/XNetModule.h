// The "XNet" module: the HTTP services' record and log context.
#pragma once

#include "XBase/HuxModule.h"
#include "XBase/XUnitContext.h"

extern const GUID GUID_XNet;
extern HuxModule g_XNetModule;
extern XUnitContext g_XNetUnitContext;
