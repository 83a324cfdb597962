/*
 * Defines the module's record and log context, registers the module and forwards formatted lines
 * to its warning and error streams.
 */
#include "Xrm/XrmModule.h"

#include <cstdarg>

#include "XBase/XBaseLog.h"

const GUID GUID_Xrm = {0x73C50E2B, 0xA61D, 0x4F38, {0x85, 0x0E, 0x6B, 0x29, 0xD4, 0x7C, 0x13, 0x9A}};

// Constant initialisation has both objects ready before the registrars of any file run, whatever
// order those run in.
constinit XUnitContext g_XrmUnitContext;
constinit HuxModule g_XrmModule = {"Xrm", nullptr, nullptr, &GUID_Xrm, 0, &g_XrmUnitContext, 0, 1};

namespace
{
HuxModuleRegistrar s_registrar(&g_XrmModule);
} // namespace

void XrmLogWarning(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    XLogLineV(g_XrmUnitContext.GetWarning(), format, args);
    va_end(args);
}

void XrmLogError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    XLogLineV(g_XrmUnitContext.GetError(), format, args);
    va_end(args);
}
