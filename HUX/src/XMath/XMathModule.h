// The "XMath" module: its record, its log context and its one start record, "InvSqrt", which
// builds the inverse-square-root table the fast maths functions read.
#pragma once

#include "XBase/HuxModule.h"
#include "XBase/XUnitContext.h"

extern const GUID GUID_XMath;
extern HuxModule g_XMathModule;
extern XUnitContext g_XMathUnitContext;
