/*
 * Searches, replaces, normalises and hashes zero-terminated texts without keeping state. Results
 * come back in a std::string, so no caller's buffer is changed through its pointer.
 */
#include "ui/Base/cIPB_TextOps.h"

#include <cstring>

bool cIPB_TextOps::IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

int32_t cIPB_TextOps::Find(const char* text, int32_t length, const char* pattern, int32_t start)
{
    if (text == nullptr || length <= 0 || pattern == nullptr)
        return -1;
    // The length only bounds the start; strstr itself runs to the terminator. A negative start
    // passes this test and becomes 0.
    if (start != 0 && start >= length)
        return -1;
    if (start < 0)
        start = 0;
    const char* found = std::strstr(text + start, pattern);
    return found != nullptr ? static_cast<int32_t>(found - text) : -1;
}

int32_t cIPB_TextOps::Replace(const char* text, const char* pattern, const char* replacement, std::string* out)
{
    if (text == nullptr || text[0] == '\0' || pattern == nullptr || replacement == nullptr || pattern[0] == '\0')
        return 0;
    const size_t patternLength = std::strlen(pattern);
    int32_t count = 0;
    std::string result;
    const char* from = text;
    for (const char* found = std::strstr(from, pattern); found != nullptr; found = std::strstr(from, pattern))
    {
        result.append(from, found);
        result.append(replacement);
        // Going on behind the match keeps matches apart: "aaa" with "aa" to "b" gives "ba" and a
        // count of 1.
        from = found + patternLength;
        ++count;
    }
    // Without a match out is left untouched, so callers must look at the count before using it.
    if (count != 0 && out != nullptr)
    {
        result.append(from);
        *out = std::move(result);
    }
    return count;
}

std::string cIPB_TextOps::NormalisePath(const char* text)
{
    std::string path = text != nullptr ? text : "";
    std::string next;
    // The order matters: doubled back-slashes shrink before single ones turn into slashes, so
    // "a\\b" goes through "a\b" to "a/b".
    for (const auto& [from, to] : {std::pair{"\\\\", "\\"}, std::pair{"//", "/"}, std::pair{"\\", "/"}})
        if (Replace(path.c_str(), from, to, &next) != 0)
            path.swap(next);
    return path;
}

uint32_t cIPB_TextOps::Hash(const char* text)
{
    if (text == nullptr || text[0] == '\0')
        return 0;
    // The step is defined on signed 32-bit values that wrap; unsigned arithmetic wraps the same
    // bits without overflow, and the remainder is then taken on the signed value (C's sign rule).
    int32_t h = static_cast<int8_t>(text[0]);
    for (const char* at = text + 1; *at != '\0'; ++at)
    {
        const uint32_t step = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(*at))) +
                              static_cast<uint32_t>(h) * 128u;
        // "AB" gives 65 * 128 + 66 = 8386. Case counts, and bytes from 0x80 up enter as negative
        // numbers, so changing the signedness would change the keys of such names.
        h = static_cast<int32_t>(step) % 937908721;
    }
    return static_cast<uint32_t>(h);
}
