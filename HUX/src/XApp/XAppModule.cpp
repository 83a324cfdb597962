#include "XApp/XAppModule.h"

#include <cstdarg>

#include "XBase/XEventLogStream.h"

const GUID GUID_XApp = {0x2E7D4A90, 0x51C3, 0x4B8E, {0x9F, 0x26, 0x73, 0x0A, 0xD4, 0x18, 0xE5, 0x6C}};

constinit XUnitContext g_XAppUnitContext;
// Log set 1: the application channel, whose lines read "+ ", "! " and "* ".
constinit HuxModule g_XAppModule = {"XApp", nullptr, nullptr, &GUID_XApp, 0, &g_XAppUnitContext, 0, 1};

namespace
{
HuxModuleRegistrar s_registrar(&g_XAppModule);

void WriteLine(XEventLogStream* stream, const char* format, va_list args)
{
    if (stream == nullptr)
        return;
    stream->PrintfV(format, args);
    *stream << "\n";
}
} // namespace

void XAppLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    WriteLine(g_XAppUnitContext.GetLog(), format, args);
    va_end(args);
}

void XAppLogWarning(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    WriteLine(g_XAppUnitContext.GetWarning(), format, args);
    va_end(args);
}

void XAppLogError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    WriteLine(g_XAppUnitContext.GetError(), format, args);
    va_end(args);
}
