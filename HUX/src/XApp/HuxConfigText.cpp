#include "XApp/HuxConfigText.h"

#include <cstring>

namespace
{
bool IsLineBlank(char c)
{
    return c == '\t' || c == '\n' || c == '\r';
}
} // namespace

std::string HuxNormaliseConfigText(const char* text)
{
    std::string out;
    if (text == nullptr)
        return out;
    const size_t length = std::strlen(text);
    out.reserve(length);
    bool inQuote = false;
    size_t at = 0;
    while (at < length)
    {
        const char c = text[at];
        if (IsLineBlank(c))
        {
            // A run of them becomes one blank, and none leads the text.
            if (!out.empty() && out.back() != ' ')
                out += ' ';
            ++at;
            continue;
        }
        if (c == '"')
        {
            inQuote = !inQuote;
            out += c;
            ++at;
            continue;
        }
        if (c == '/' && at + 1 < length && text[at + 1] == '/')
        {
            if (!inQuote)
            {
                // The comment runs to a blank outside quotes; quotes inside it still count.
                while (at < length)
                {
                    const char d = text[at];
                    if (d == '"')
                        inQuote = !inQuote;
                    else if (!inQuote && (d == ' ' || IsLineBlank(d)))
                        break;
                    ++at;
                }
            }
            else
            {
                // The rest of the quoted text; the closing quote is read as usual.
                while (at < length && text[at] != '"')
                    ++at;
            }
            continue;
        }
        out += c;
        ++at;
    }
    return out;
}
