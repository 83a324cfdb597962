// The kit's log of calls: every call on a kit handle appends one line "Kind.Call(args) = result"
// so tests can check what the engine asked of the kit and in which order. Process-wide and
// locked; it keeps the most recent lines only, so a long run cannot grow it without bound.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "audio/AudioKit.h"

class AudioCallLog
{
public:
    static constexpr size_t kMaxLines = 8192;

    static void Add(const char* call, const std::string& arguments, AudioResult result);
    // The lines kept, oldest first.
    static std::vector<std::string> GetLines();
    // Lines that begin with prefix.
    static size_t Count(const std::string& prefix);
    static bool Contains(const std::string& prefix) { return Count(prefix) != 0; }
    // Index of the first line at or after start that begins with prefix; -1 when none.
    static long Find(const std::string& prefix, size_t start = 0);
    static void Clear();
};
