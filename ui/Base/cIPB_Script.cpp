/*
 * Turns a text into a list of lines and converts between UTF-8 and wide text. Load reads a file
 * and ParseBuffer takes a text already in memory; both hand the buffer to Parse, which cuts it up,
 * appends to m_Lines and frees it. Nothing here empties m_Lines, so a second load adds to the
 * first. The conversions share no state with the script and replace what their output held.
 */
#include "ui/Base/cIPB_Script.h"

#include <cctype>
#include <cstring>

#include "ui/Base/cIPB_FileSystem_IOS.h"
#include "ui/Base/cIPB_Log.h"

namespace
{
constexpr uint32_t kReplacement = 0xFFFD;

bool IsLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

bool IsComment(const char* data, uint32_t position, uint32_t size)
{
    // The bound is tested before the second byte is read, so a single slash at the very end is no
    // comment and nothing past the data is touched.
    return data[position] == '/' && position + 1 < size && data[position + 1] == '/';
}

// The position of the first line end at or after the position, or the size.
uint32_t LineEnd(const char* data, uint32_t position, uint32_t size)
{
    while (position < size && !IsLineEnd(data[position]))
        ++position;
    return position;
}
} // namespace

bool cIPB_Script::CanBeginLine(char c)
{
    if (std::isalnum(static_cast<unsigned char>(c)))
        return true;
    // strchr also finds the terminator of its set, so a zero byte has to be refused first. Space,
    // '"', '#', ';', '?', '`' and '~' are not in the set: "#size 1" becomes the line "size 1".
    return c != '\0' && std::strchr("!$%&'()*+,-./:<=>@[\\]^_{|}", c) != nullptr;
}

void cIPB_Script::SkipToToken(const char* data, uint32_t* position, uint32_t size)
{
    while (*position < size)
    {
        // The comment test must come first, because '/' may itself begin a line; in the other
        // order "//" would be taken as text.
        if (IsComment(data, *position, size))
            *position = LineEnd(data, *position, size);
        else if (CanBeginLine(data[*position]))
            return;
        else
            ++*position;
    }
}

void cIPB_Script::Parse(char* data, uint32_t size)
{
    char line[kLineBufferSize];
    uint32_t position = 0;
    while (position < size)
    {
        uint32_t length = 0;
        // Skipping also eats line ends, so blank lines and the '\n' of a "\r\n" pair never start a
        // line of their own.
        SkipToToken(data, &position, size);
        while (position < size)
        {
            const char c = data[position];
            if (IsLineEnd(c))
            {
                ++position;
                break;
            }
            if (IsComment(data, position, size))
            {
                position = LineEnd(data, position, size);
                if (position < size)
                    ++position;
                break;
            }
            // The buffer holds no more: the rest of a longer line is dropped.
            if (length < kLineBufferSize - 1)
                line[length++] = c;
            // The position moves on even when the buffer is full, so the tail of a long line is
            // passed over and does not become a line of its own.
            ++position;
        }
        line[length] = '\0';
        // The length is 0 only when skipping ran to the end of the data, as after a closing
        // comment.
        if (length != 0)
            m_Lines.push_back(std::make_unique<cIPB_ScriptLine>(line));
    }
    // The buffer must come from array new and belong to the script; a literal or a stack array
    // must not be passed in.
    delete[] data;
    m_bLoaded = true;
}

bool cIPB_Script::Load(const char* path)
{
    if (path == nullptr || path[0] == '\0')
    {
        cIPB_LogWarning("Bad Inputs Parsing Script [%s]", path != nullptr ? path : "");
        return false;
    }
    uint32_t size = 0;
    char* data = cIPB_LoadFile(path, &size);
    if (data == nullptr)
    {
        cIPB_LogWarning("Cannot Load script file [%s]", path);
        return false;
    }
    // An empty file counts as success, but it bypasses Parse: the data is freed here, and
    // m_bLoaded stays as it was.
    if (size == 0)
    {
        delete[] data;
        cIPB_LogWarning("Script is empty [%s]", path);
        return true;
    }
    Parse(data, size);
    return true;
}

bool cIPB_Script::ParseBuffer(char* text)
{
    if (text == nullptr)
    {
        cIPB_LogWarning("NULL Pointer parsing Buffer");
        return false;
    }
    Parse(text, static_cast<uint32_t>(std::strlen(text)));
    return true;
}

char* cIPB_ToLowerText(char* text)
{
    // The cast keeps bytes from 0x80 up out of tolower as negative values, which it does not
    // accept.
    for (char* at = text; at != nullptr && *at != '\0'; ++at)
        *at = static_cast<char>(std::tolower(static_cast<unsigned char>(*at)));
    return text;
}

namespace
{
// One code point from UTF-8 at `at`, moving past it; kReplacement for a bad lead byte, a cut or
// overlong sequence, a surrogate or a value past U+10FFFF (one byte is then consumed, or the
// bytes of a cut sequence up to the byte that broke it).
uint32_t DecodeOne(const unsigned char*& at)
{
    const unsigned char lead = *at++;
    if (lead < 0x80)
        return lead;
    // The continuation bytes a lead byte announces, its own bits, and the least code point that
    // needs that many bytes (a smaller one is overlong).
    struct Lead
    {
        unsigned char mask;
        unsigned char value;
        uint32_t count;
        uint32_t least;
    };
    // The masks exclude one another, so at most one row fits. A stray continuation byte (0x80 to
    // 0xBF) or a lead from 0xF8 up fits none.
    static constexpr Lead kLeads[] = {{0xE0, 0xC0, 1, 0x80}, {0xF0, 0xE0, 2, 0x800}, {0xF8, 0xF0, 3, 0x10000}};
    const Lead* kind = nullptr;
    for (const Lead& candidate : kLeads)
        if ((lead & candidate.mask) == candidate.value)
            kind = &candidate;
    if (kind == nullptr)
        return kReplacement;
    const uint32_t count = kind->count;
    const uint32_t least = kind->least;
    // The inverted mask leaves the lead's own bits. For C3 A9 that is 3, and the loop makes (3 <<
    // 6) | 0x29 = 0xE9.
    uint32_t code = lead & static_cast<unsigned char>(~kind->mask);
    for (uint32_t i = 0; i < count; ++i)
    {
        if ((*at & 0xC0) != 0x80)
            return kReplacement; // the terminator or a new lead byte: not consumed
        code = (code << 6) | (*at++ & 0x3F);
    }
    // The sequence has been read in full by now, so C0 80, which decodes to 0 and is below 0x80,
    // gives one replacement.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return kReplacement;
    return code;
}

void AppendUtf8(uint32_t code, std::string* out)
{
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        code = kReplacement;
    if (code < 0x80)
    {
        out->push_back(static_cast<char>(code));
        return;
    }
    if (code < 0x800)
    {
        out->push_back(static_cast<char>(0xC0 | (code >> 6)));
    }
    else if (code < 0x10000)
    {
        out->push_back(static_cast<char>(0xE0 | (code >> 12)));
        out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    }
    else
    {
        out->push_back(static_cast<char>(0xF0 | (code >> 18)));
        out->push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    }
    // The last six bits are common to all the longer forms: 0x20AC gives E2 and 82 above, then AC
    // here.
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
}
} // namespace

uint32_t cIPB_UTF8ToWide(const char* text, std::wstring* out, bool decode)
{
    if (out == nullptr)
        return 0;
    out->clear();
    if (text == nullptr)
        return 0;
    const unsigned char* at = reinterpret_cast<const unsigned char*>(text);
    while (*at != 0)
    {
        if (!decode)
        {
            out->push_back(static_cast<wchar_t>(*at++));
            continue;
        }
        const uint32_t code = DecodeOne(at);
        if (code < 0x10000)
        {
            out->push_back(static_cast<wchar_t>(code));
            continue;
        }
        // 0x1F600 less 0x10000 is 0xF600; its upper ten bits give D83D and its lower ten DE00. The
        // pair is written even where wchar_t could hold the whole value.
        out->push_back(static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10)));
        out->push_back(static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    }
    return static_cast<uint32_t>(out->size());
}

uint32_t cIPB_WideToUTF8(const wchar_t* text, std::string* out)
{
    if (out == nullptr)
        return 0;
    out->clear();
    for (const wchar_t* at = text; at != nullptr && *at != 0; ++at)
    {
        uint32_t code = static_cast<uint32_t>(*at);
        // Reading at[1] stays in bounds because the current character is not the terminator. Where
        // wchar_t has 32 bits, a value above U+FFFF skips this branch and is encoded directly.
        if (code >= 0xD800 && code <= 0xDBFF && at[1] >= 0xDC00 && at[1] <= 0xDFFF)
        {
            code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<uint32_t>(at[1]) - 0xDC00);
            ++at;
        }
        AppendUtf8(code, out);
    }
    return static_cast<uint32_t>(out->size());
}
