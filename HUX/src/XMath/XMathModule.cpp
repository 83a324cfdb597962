/*
 * Sets up the XMath module with its one start record; constinit gives the module and its context
 * their values before any constructor run at start-up can use them.
 */
#include "XMath/XMathModule.h"

#include "XBase/HuxModuleStartRecord.h"
#include "XMath/XFastMath.h"

const GUID GUID_XMath = {0x5C0B7A11, 0x3E2D, 0x4F6A, {0x8B, 0x19, 0x2D, 0x44, 0x6E, 0x01, 0x0B, 0xA6}};

constinit XUnitContext g_XMathUnitContext;
constinit HuxModule g_XMathModule = {"XMath", nullptr, nullptr, &GUID_XMath, 0, &g_XMathUnitContext, 0, 1};

namespace
{
HuxModuleRegistrar s_registrar(&g_XMathModule);
HuxModuleStartRecord s_invSqrt(&g_XMathModule, "InvSqrt", &XMath::InitInvSqrtTable, &XMath::FreeInvSqrtTable, 32);
} // namespace
