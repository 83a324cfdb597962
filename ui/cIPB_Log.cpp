/*
 * Writes printf-style lines to one engine log stream: each public function opens its argument
 * list, hands it to WriteLine with its own lead, then closes it.
 */
#include "ui/cIPB_Log.h"

#include <cstdarg>

#include "XBase/HuxBaseLogStreams.h"
#include "XBase/HuxLogLineGuard.h"
#include "XBase/XEventLogStream.h"

namespace
{
void WriteLine(const char* lead, const char* format, va_list args)
{
    // With no stream the line is dropped silently.
    XEventLogStream* stream = HuxGetBaseLogStream(0, 0);
    if (stream == nullptr)
        return;
    // The lead, the text and the newline as one line, whatever other threads log meanwhile.
    HuxLogLineGuard guard;
    *stream << lead;
    // This may use the list up, so callers only end it afterwards.
    stream->PrintfV(format, args);
    *stream << "\n";
}
} // namespace

void cIPB_LogError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    WriteLine("### ERROR ### ", format, args);
    va_end(args);
}

void cIPB_Log::Info(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    WriteLine("", format, args);
    va_end(args);
}

void cIPB_Log::Warning(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    WriteLine("### WARNING ### ", format, args);
    va_end(args);
}
