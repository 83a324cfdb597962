/*
 * The three writers differ only in the stream they ask the module context for, which happens at
 * each call; formatting is left to XLogLineV.
 */
#include "XApp/XAppModule.h"

#include <cstdarg>

#include "XBase/XBaseLog.h"

void XAppLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    XLogLineV(g_XAppUnitContext.GetLog(), format, args);
    va_end(args);
}

void XAppLogWarning(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    XLogLineV(g_XAppUnitContext.GetWarning(), format, args);
    va_end(args);
}

void XAppLogError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    XLogLineV(g_XAppUnitContext.GetError(), format, args);
    va_end(args);
}
