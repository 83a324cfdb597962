#include "FakeLog.h"
#include "PausedLog.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace MatchHarness
{
namespace
{
std::vector<std::string>& Store()
{
    static std::vector<std::string> lines;
    return lines;
}

// Fakes are reached from the pool's workers too (a simulation world's step asks the match's
// physics for the wind there): the lines are added one at a time.
std::mutex& Guard()
{
    static std::mutex guard;
    return guard;
}

std::atomic<int> s_paused{0};
} // namespace

PausedLog::PausedLog()
{
    s_paused.fetch_add(1, std::memory_order_relaxed);
}

PausedLog::~PausedLog()
{
    s_paused.fetch_sub(1, std::memory_order_relaxed);
}

void Record(const char* format, ...)
{
    if (s_paused.load(std::memory_order_relaxed) > 0)
        return;
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    std::lock_guard<std::mutex> hold(Guard());
    Store().push_back(line);
}

const std::vector<std::string>& Lines()
{
    return Store();
}

std::string Text()
{
    std::string text;
    for (const std::string& line : Store())
        text += line + "\n";
    return text;
}

void ClearLog()
{
    std::lock_guard<std::mutex> hold(Guard());
    Store().clear();
}

std::vector<std::string> LinesWith(const std::string& text)
{
    std::vector<std::string> found;
    for (const std::string& line : Store())
    {
        if (line.find(text) != std::string::npos)
            found.push_back(line);
    }
    return found;
}
} // namespace MatchHarness
