/*
 * Formats a message, writes it to stderr with a line end if it lacks one, and hands the text
 * unchanged to the sink if one is set.
 */
#include "host/NSLog.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace host
{
namespace
{
std::mutex& SinkLock()
{
    static std::mutex lock;
    return lock;
}

NSLogSink& Sink()
{
    static NSLogSink sink;
    return sink;
}
} // namespace

void NSLog(const char* format, ...)
{
    if (format == nullptr)
        return;
    va_list args;
    va_start(args, format);
    // Measuring the length uses up an argument list, so it works on a copy and args stays fresh
    // for the real formatting.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (length > 0)
    {
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<size_t>(length));
    }
    va_end(args);

    // Held while the sink runs, so a sink must not call NSLog or SetNSLogSink itself.
    std::lock_guard<std::mutex> guard(SinkLock());
    std::fprintf(stderr, "NSLog: %s%s", text.c_str(), (!text.empty() && text.back() == '\n') ? "" : "\n");
    if (Sink())
        Sink()(text);
}

NSLogSink SetNSLogSink(NSLogSink sink)
{
    std::lock_guard<std::mutex> guard(SinkLock());
    NSLogSink old = std::move(Sink());
    Sink() = std::move(sink);
    return old;
}
} // namespace host
