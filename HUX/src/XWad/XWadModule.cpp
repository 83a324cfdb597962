/*
 * Defines the module's record and log context, registers the record during static initialisation
 * and forwards error lines to the context's error stream.
 */
#include "XWad/XWadModule.h"

#include "XBase/XBaseLog.h"
#include <cstdarg>

#include "XBase/XEventLogStream.h"

const GUID GUID_XWad = {0x9478E02E, 0x4752, 0x47A1, {0xBC, 0x85, 0xF7, 0xEE, 0x7E, 0x15, 0xA1, 0x6D}};

constinit XUnitContext g_XWadUnitContext;
// constinit has this record ready before the registrar's constructor receives its address.
constinit HuxModule g_XWadModule = {"XWad", nullptr, nullptr, &GUID_XWad, 0, &g_XWadUnitContext, 0, 1};

namespace
{
HuxModuleRegistrar s_registrar(&g_XWadModule);
} // namespace

void XWadLogError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    XLogLineV(g_XWadUnitContext.GetError(), format, args);
    va_end(args);
}
