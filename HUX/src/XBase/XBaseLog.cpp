/*
 * Writes formatted lines to log streams. The variadic functions only unpack their arguments and
 * end in XLogLineV, which holds the line guard while text and newline go out. The warning and
 * error writers ask the module's context for their stream on each call.
 */
#include "XBase/XBaseLog.h"

#include <cstdarg>

#include "XBase/HuxLogLineGuard.h"
#include "XBase/XBaseModule.h"
#include "XBase/XEventLogStream.h"

void XLogLineV(XEventLogStream* stream, const char* format, va_list args)
{
    if (stream == nullptr)
        return;
    // The text and its newline as one line, whatever other threads log meanwhile.
    HuxLogLineGuard guard;
    stream->PrintfV(format, args);
    *stream << "\n";
}

void XLogLine(XEventLogStream* stream, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    XLogLineV(stream, format, args);
    va_end(args);
}

void XBaseLogWarning(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    XLogLineV(g_XBaseUnitContext.GetWarning(), format, args);
    va_end(args);
}

void XBaseLogError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    XLogLineV(g_XBaseUnitContext.GetError(), format, args);
    va_end(args);
}
