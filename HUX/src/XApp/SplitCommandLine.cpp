/*
 * Cuts a text into arguments in a single pass, with one scan position and the bounds of the
 * current argument carried through the loop.
 */
#include "XApp/SplitCommandLine.h"

#include <cstring>

namespace
{
bool IsWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
} // namespace

HRESULT SplitCommandLine(XStringVector& vector, const char* text)
{
    vector.clear();
    if (text == nullptr)
        return S_OK;
    const size_t length = std::strlen(text);
    size_t at = 0;
    for (;;)
    {
        while (at < length && IsWhite(text[at]))
            ++at;
        if (at >= length)
            break;
        size_t start = at;
        size_t end = at;
        if (text[at] == '"')
        {
            // The closing quote ends the argument even when no white space follows: "b c"d gives b
            // c and then d. Without a closing quote the argument runs to the end of the text.
            start = at + 1;
            end = start;
            while (end < length && text[end] != '"')
                ++end;
            // Past the closing quote, or at the end when there was none.
            at = end < length ? end + 1 : length;
        }
        else
        {
            while (end < length && !IsWhite(text[end]))
                ++end;
            at = end < length ? end + 1 : length;
        }
        // Equal bounds come only from a quote with nothing after it or between the pair.
        if (end > start)
        {
            XString argument;
            const uint32_t count = static_cast<uint32_t>(end - start);
            std::memcpy(argument.GetBufferSetLength(count), text + start, count);
            vector.push_back(std::move(argument));
        }
    }
    return S_OK;
}
