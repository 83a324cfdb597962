/*
 * Defines the module's record and log context, enters both module and start record through static
 * objects, and forwards error lines to the context's error stream.
 */
#include "XSAnim/XSAnimModule.h"

#include <cstdarg>

#include "XBase/HuxModuleStartRecord.h"
#include "XBase/XBaseLog.h"

const GUID GUID_XSAnim = {0x1EA6B6A8, 0x6116, 0x4890, {0x8F, 0x79, 0x44, 0xB9, 0xDB, 0xFC, 0xB3, 0xD9}};

// Both objects are constant-initialised, so they are complete before the registrars below, or
// those of another file, take their addresses during start-up.
constinit XUnitContext g_XSAnimUnitContext;
constinit HuxModule g_XSAnimModule = {"XSAnim", nullptr, nullptr, &GUID_XSAnim, 0, &g_XSAnimUnitContext,
                                      0,        1};

namespace
{
HuxModuleRegistrar s_registrar(&g_XSAnimModule);
HuxModuleStartRecord s_voodoo(&g_XSAnimModule, "XSAnimVoodoo", &HuxModuleNoOperation, nullptr, 0);
} // namespace

void XSAnimLogError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    XLogLineV(g_XSAnimUnitContext.GetError(), format, args);
    va_end(args);
}
