/*
 * Formats each kit call as a text line, keeps the lines in one mutex-guarded queue and lets
 * callers copy or search them by prefix.
 */
#include "audio/AudioCallLog.h"

#include <deque>
#include <mutex>

namespace
{
struct LogState
{
    std::mutex lock;
    std::deque<std::string> lines;
};

LogState& GetState()
{
    // Built on the first call, so logging works even from another file's static initialiser; C++
    // makes that first construction thread-safe.
    static LogState state;
    return state;
}

bool StartsWith(const std::string& line, const std::string& prefix)
{
    // A line shorter than prefix compares unequal, and an empty prefix matches every line.
    return line.compare(0, prefix.size(), prefix) == 0;
}
} // namespace

void AudioCallLog::Add(const char* call, const std::string& arguments, AudioResult result)
{
    std::string line = std::string(call) + "(" + arguments + ") = " + std::to_string(result);
    LogState& state = GetState();
    std::lock_guard<std::mutex> guard(state.lock);
    // Dropping before the push keeps the size within kMaxLines. On a full log each Add shifts
    // every line down one index, so an index from Find goes stale.
    if (state.lines.size() >= kMaxLines)
        state.lines.pop_front();
    state.lines.push_back(std::move(line));
}

std::vector<std::string> AudioCallLog::GetLines()
{
    LogState& state = GetState();
    std::lock_guard<std::mutex> guard(state.lock);
    return std::vector<std::string>(state.lines.begin(), state.lines.end());
}

size_t AudioCallLog::Count(const std::string& prefix)
{
    LogState& state = GetState();
    std::lock_guard<std::mutex> guard(state.lock);
    size_t count = 0;
    for (const std::string& line : state.lines)
        count += StartsWith(line, prefix) ? 1 : 0;
    return count;
}

long AudioCallLog::Find(const std::string& prefix, size_t start)
{
    LogState& state = GetState();
    std::lock_guard<std::mutex> guard(state.lock);
    for (size_t i = start; i < state.lines.size(); ++i)
        if (StartsWith(state.lines[i], prefix))
            return static_cast<long>(i);
    return -1;
}

void AudioCallLog::Clear()
{
    LogState& state = GetState();
    std::lock_guard<std::mutex> guard(state.lock);
    state.lines.clear();
}
