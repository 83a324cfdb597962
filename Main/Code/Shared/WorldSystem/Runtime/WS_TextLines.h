// WS_TextLines: how the particle text files (effect lists, effect files) split into lines.
// Lines end at CR or LF and a run of CR and LF characters ends one line, so empty lines inside
// the text are skipped; the text ends at its length, at a NUL, or at once when it begins with a
// line end. Each line is handed over whole: what a reader does with one past its limit is its own.
#pragma once

#include <cstddef>

inline bool WS_IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// Calls line(start, length) for each line in order until it answers false.
template <class Line> void WS_ForEachLine(const char* text, size_t length, Line&& line)
{
    size_t at = 0;
    while (at < length && text[at] != 0)
    {
        size_t end = at;
        while (end < length && text[end] != 0 && !WS_IsLineEnd(text[end]))
            ++end;
        if (end == at)
            return;
        const size_t start = at;
        at = end;
        while (at < length && WS_IsLineEnd(text[at]))
            ++at;
        if (!line(text + start, end - start))
            return;
    }
}
