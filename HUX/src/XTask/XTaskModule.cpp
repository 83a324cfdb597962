#include "XTask/XTaskModule.h"

#include <cstdarg>

#include "XBase/XBaseLog.h"
#include "XBase/XEventLogStream.h"

const GUID GUID_XTask = {0x5C0B7A11, 0x3E2D, 0x4F6A, {0x8B, 0x19, 0x2D, 0x44, 0x6E, 0x01, 0x0B, 0xB3}};

constinit XUnitContext g_XTaskUnitContext;
// Log set 0: the engine channel whose warnings read "***Warning : ".
constinit HuxModule g_XTaskModule = {"XTask", nullptr, nullptr, &GUID_XTask, 0, &g_XTaskUnitContext, 0, 0};

namespace
{
HuxModuleRegistrar s_registrar(&g_XTaskModule);
} // namespace

void XTaskLogWarning(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    XLogLineV(g_XTaskUnitContext.GetWarning(), format, args);
    va_end(args);
}

void XTaskLogError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    XLogLineV(g_XTaskUnitContext.GetError(), format, args);
    va_end(args);
}
