/*
 * Defines the module's record and log context and registers the record during static
 * initialisation.
 */
#include "XSPx/XSPxModule.h"

#include <cstdarg>

#include "XBase/XBaseLog.h"

const GUID GUID_XSPx = {0xAE29B6F8, 0x881D, 0x46D7, {0xB3, 0x26, 0xDB, 0xF4, 0xC4, 0xC6, 0x90, 0x70}};

// Constant initialisation makes both objects ready before any file's dynamic initialisers,
// registrars included, can use them.
constinit XUnitContext g_XSPxUnitContext;
constinit HuxModule g_XSPxModule = {"XSPx", nullptr, nullptr, &GUID_XSPx, 0, &g_XSPxUnitContext, 0, 0};

namespace
{
HuxModuleRegistrar s_registrar(&g_XSPxModule);
} // namespace

void XSPxLogError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    XLogLineV(g_XSPxUnitContext.GetError(), format, args);
    va_end(args);
}
