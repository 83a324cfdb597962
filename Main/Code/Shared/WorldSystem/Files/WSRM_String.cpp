/*
 * Holds a text as one owned heap array, with null standing for empty. Operations that change the
 * length build a new array and give it to Adopt, which frees the old one and turns an empty result
 * into null; case changes and ReplaceChar edit in place. Because the new array is built before the
 * old is freed, text arguments may point into the string itself. Allocation does not throw: a
 * failed copy leaves the string empty through Set or Assign, while Append and Replace keep the old
 * text.
 */
#include "WorldSystem/Files/WSRM_String.h"

#include <climits>
#include <cstdarg>
#include <cstring>
#include <new>
#include <utility>

#include "XBase/HuxStringHelpers.h"

namespace
{
constexpr int32_t kHashModulus = 937908721;
constexpr unsigned kFormatScratch = 10240;

int TextLength(const char* text)
{
    return text != nullptr ? static_cast<int>(std::strlen(text)) : 0;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

char AsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Both texts must be non-null. The result is the difference of the first unequal lower-cased
// bytes, taken as unsigned: "Abc" against "abD" gives 99 - 100 = -1.
int CompareAsciiNoCase(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        const int ca = static_cast<unsigned char>(AsciiLower(*a));
        const int cb = static_cast<unsigned char>(AsciiLower(*b));
        if (ca != cb || ca == 0)
            return ca - cb;
    }
}

// Index of the last c in text, -1 when none.
int LastIndexOf(const char* text, char c)
{
    if (text == nullptr)
        return -1;
    const char* found = std::strrchr(text, c);
    return found != nullptr ? static_cast<int>(found - text) : -1;
}
// The length of a text of length characters that grows by count times growth, or -1 when
// that passes what an int length holds: the sum is never let wrap into a small buffer.
int GrownLength(int length, int64_t count, int64_t growth)
{
    // Count and growth each fit an int, so neither the 64-bit product nor the sum can overflow.
    // Growth is negative when Replace shortens the text.
    const int64_t grown = static_cast<int64_t>(length) + count * growth;
    return grown <= INT_MAX ? static_cast<int>(grown) : -1;
}

// A new text of the length characters of text with added characters of insert placed at
// position; null when out of memory or too long.
char* Splice(const char* text, int length, int position, const char* insert, int added)
{
    if (GrownLength(length, 1, added) < 0)
        return nullptr;
    char* joined = new (std::nothrow) char[static_cast<size_t>(length + added) + 1];
    if (joined == nullptr)
        return nullptr;
    // Position must lie from 0 to length. The tests also keep a null text, whose length is 0, away
    // from memcpy.
    if (position > 0)
        std::memcpy(joined, text, static_cast<size_t>(position));
    std::memcpy(joined + position, insert, static_cast<size_t>(added));
    if (length > position)
        std::memcpy(joined + position + added, text + position, static_cast<size_t>(length - position));
    joined[length + added] = '\0';
    return joined;
}
} // namespace

// Text must have n readable characters and n must not be negative. An n of 0 gives an allocated
// empty text, which Adopt turns into null.
char* WSRM_String::CopyOf(const char* text, int n)
{
    char* copy = new (std::nothrow) char[static_cast<size_t>(n) + 1];
    if (copy == nullptr)
        return nullptr;
    if (n > 0)
        std::memcpy(copy, text, static_cast<size_t>(n));
    copy[n] = '\0';
    return copy;
}

// Takes ownership of an array made with new[], or null to empty the string. It must not be given
// m_text itself, which is freed first.
void WSRM_String::Adopt(char* text)
{
    delete[] m_text;
    m_text = text;
    if (m_text != nullptr && m_text[0] == '\0')
    {
        delete[] m_text;
        m_text = nullptr;
    }
}

WSRM_String::WSRM_String(const char* text)
{
    // The one place an empty text stays allocated.
    if (text != nullptr)
        m_text = CopyOf(text, TextLength(text));
}

WSRM_String::WSRM_String(const WSRM_String& other)
{
    if (other.IsNotEmpty())
        m_text = CopyOf(other.m_text, other.GetLength());
}

WSRM_String::WSRM_String(WSRM_String&& other) noexcept : m_text(other.m_text)
{
    other.m_text = nullptr;
}

WSRM_String::~WSRM_String()
{
    delete[] m_text;
}

WSRM_String& WSRM_String::operator=(const WSRM_String& other)
{
    Assign(other);
    return *this;
}

WSRM_String& WSRM_String::operator=(WSRM_String&& other) noexcept
{
    if (this != &other)
    {
        delete[] m_text;
        m_text = other.m_text;
        other.m_text = nullptr;
    }
    return *this;
}

void WSRM_String::Clear()
{
    delete[] m_text;
    m_text = nullptr;
}

void WSRM_String::Assign(const WSRM_String& other)
{
    if (this == &other)
        return;
    Adopt(other.IsNotEmpty() ? CopyOf(other.m_text, other.GetLength()) : nullptr);
}

void WSRM_String::Set(const char* text)
{
    // The text may be our own: copy before freeing.
    Adopt(text != nullptr && text[0] != '\0' ? CopyOf(text, TextLength(text)) : nullptr);
}

int WSRM_String::GetLength() const
{
    return TextLength(m_text);
}

// In a non-empty text the position must lie from 0 to the length, which gives the terminator.
char WSRM_String::CharAt(int position) const
{
    return IsEmpty() ? '\0' : m_text[position];
}

void WSRM_String::Append(const WSRM_String& other)
{
    Append(other.m_text);
}

void WSRM_String::Append(const char* text)
{
    const int added = TextLength(text);
    if (added == 0)
        return;
    // A join that cannot be made leaves the text as it was.
    char* joined = Splice(m_text, GetLength(), GetLength(), text, added);
    if (joined != nullptr)
        Adopt(joined);
}

void WSRM_String::AppendChar(char c)
{
    const char text[2] = {c, '\0'};
    Append(text);
}

// The position is clamped: below 0 it inserts at the front, at or past the end it appends. "bc" at
// 1 in "ad" gives "abcd".
void WSRM_String::Insert(int position, const char* text)
{
    const int length = GetLength();
    if (IsEmpty())
    {
        Set(text);
        return;
    }
    if (position >= length)
    {
        Append(text);
        return;
    }
    const int added = TextLength(text);
    if (added == 0)
        return;
    if (position < 0)
        position = 0;
    char* joined = Splice(m_text, length, position, text, added);
    if (joined != nullptr)
        Adopt(joined);
}

// Left(0) gives an empty string, but a negative n gives the whole text, as does an n past the end.
WSRM_String WSRM_String::Left(int n) const
{
    WSRM_String result;
    const int length = GetLength();
    if (n < 0 || n >= length)
        result.Assign(*this);
    else
        result.Adopt(CopyOf(m_text, n));
    return result;
}

int WSRM_String::Find(char c, int from) const
{
    if (from < 0)
        from = 0;
    // strchr would match '\0' at the terminator, so that search is refused here.
    if (c == '\0' || from >= GetLength())
        return -1;
    const char* found = std::strchr(m_text + from, c);
    return found != nullptr ? static_cast<int>(found - m_text) : -1;
}

int WSRM_String::FindText(const char* pattern, int from) const
{
    if (from < 0)
        from = 0;
    if (pattern == nullptr || IsEmpty() || from >= GetLength())
        return -1;
    const char* found = std::strstr(m_text + from, pattern);
    return found != nullptr ? static_cast<int>(found - m_text) : -1;
}

// Counts the matches first to size the result, then builds it in a second pass. Matches run left
// to right without overlap, and inserted text is not searched again: replacing "aa" with "b" in
// "aaa" gives "ba" and a count of 1. A 0 means the text is unchanged, whether for no match or for
// lack of memory.
int WSRM_String::Replace(const char* pattern, const char* text)
{
    // An empty pattern would match everywhere without advancing.
    if (IsEmpty() || pattern == nullptr || text == nullptr || pattern[0] == '\0')
        return 0;
    const int patternLength = TextLength(pattern);
    const int textLength = TextLength(text);

    int count = 0;
    for (const char* at = std::strstr(m_text, pattern); at != nullptr;
         at = std::strstr(at + patternLength, pattern))
        ++count;
    if (count == 0)
        return 0;

    // A result too long for an int length is refused, the text kept.
    const int length = GrownLength(GetLength(), count, static_cast<int64_t>(textLength) - patternLength);
    if (length < 0)
        return 0;
    char* result = new (std::nothrow) char[static_cast<size_t>(length) + 1];
    if (result == nullptr)
        return 0;
    char* out = result;
    const char* in = m_text;
    for (const char* at = std::strstr(in, pattern); at != nullptr; at = std::strstr(in, pattern))
    {
        std::memcpy(out, in, static_cast<size_t>(at - in));
        out += at - in;
        std::memcpy(out, text, static_cast<size_t>(textLength));
        out += textLength;
        in = at + patternLength;
    }
    std::strcpy(out, in);
    Adopt(result);
    return count;
}

int WSRM_String::ReplaceChar(char from, char to)
{
    if (IsEmpty() || from == '\0')
        return 0;
    int count = 0;
    for (char* p = m_text; *p != '\0'; ++p)
    {
        if (*p == from)
        {
            *p = to;
            ++count;
        }
    }
    return count;
}

void WSRM_String::TrimLeft()
{
    if (IsEmpty())
        return;
    const char* start = m_text;
    while (IsBlank(*start))
        ++start;
    // Set copies before it frees, which this needs as start points into m_text. An all-blank text
    // ends up empty.
    if (start != m_text)
        Set(start);
}

void WSRM_String::TrimRight()
{
    if (IsEmpty())
        return;
    int length = GetLength();
    while (length > 0 && IsBlank(m_text[length - 1]))
        --length;
    if (length != GetLength())
        Adopt(CopyOf(m_text, length));
}

void WSRM_String::ToUpper()
{
    for (char* p = m_text; p != nullptr && *p != '\0'; ++p)
        *p = AsciiUpper(*p);
}

void WSRM_String::ToLower()
{
    for (char* p = m_text; p != nullptr && *p != '\0'; ++p)
        *p = AsciiLower(*p);
}

bool WSRM_String::Equals(const WSRM_String& other) const
{
    if (IsEmpty() || other.IsEmpty())
        return IsEmpty() && other.IsEmpty();
    return std::strcmp(m_text, other.m_text) == 0;
}

// An empty string equals null but not "", so a test for emptiness passes null; DiffersFromText
// gives the opposite answer for each input.
bool WSRM_String::EqualsText(const char* text) const
{
    if (text == nullptr)
        return IsEmpty();
    return IsNotEmpty() && std::strcmp(m_text, text) == 0;
}

bool WSRM_String::DiffersFromText(const char* text) const
{
    if (text == nullptr)
        return IsNotEmpty();
    return IsEmpty() || std::strcmp(m_text, text) != 0;
}

// One empty side gives 1 whichever side it is, so the sign is an order only between two non-empty
// texts.
int WSRM_String::CompareNoCase(const WSRM_String& other) const
{
    if (IsEmpty() || other.IsEmpty())
        return (IsEmpty() && other.IsEmpty()) ? 0 : 1;
    return CompareAsciiNoCase(m_text, other.m_text);
}

int WSRM_String::CompareNoCaseText(const char* text) const
{
    if (text == nullptr)
        return IsEmpty() ? 0 : 1;
    if (IsEmpty())
        return 1;
    return CompareAsciiNoCase(m_text, text);
}

// Case counts, and bytes are signed, so 0xE9 enters as -23 and the result can be negative. For
// "ab" it is 97 * 128 + 98 = 12514, below the modulus and so unchanged.
int32_t WSRM_String::Hash(const char* text)
{
    if (text == nullptr || text[0] == '\0')
        return 0;
    // The product and sum wrap in 32 bits; the wrapped value is taken as signed before the
    // remainder, which truncates like the signed arithmetic the stored hashes were made with.
    int32_t h = static_cast<int8_t>(text[0]);
    for (const char* p = text + 1; *p != '\0'; ++p)
    {
        const uint32_t c = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(*p)));
        const uint32_t wrapped = c + static_cast<uint32_t>(h) * 128u;
        h = static_cast<int32_t>(wrapped) % kHashModulus;
    }
    return h;
}

// The text is formatted into scratch before Adopt frees the old one, so the string's own
// characters may be among the arguments. An empty or failed result clears the string and answers
// 0.
int WSRM_String::Format(const char* format, ...)
{
    char scratch[kFormatScratch];
    va_list args;
    va_start(args, format);
    const int stored = format != nullptr ? HuxVsprintfBounded(scratch, sizeof(scratch), format, args) : -1;
    va_end(args);
    if (stored <= 0)
    {
        Clear();
        return 0;
    }
    Adopt(CopyOf(scratch, stored));
    return stored;
}

// A backslash anywhere wins over every '/', and the separator is left out: "maps\one.txt" gives
// "maps". A text with no separator gives an empty folder.
void WSRM_String::GetFolder(WSRM_String& out) const
{
    int cut = LastIndexOf(m_text, '\\');
    if (cut < 0)
        cut = LastIndexOf(m_text, '/');
    if (cut < 0)
    {
        out.Clear();
        return;
    }
    out.Adopt(CopyOf(m_text, cut));
}

void WSRM_String::GetFolder()
{
    WSRM_String folder;
    GetFolder(folder);
    *this = std::move(folder);
}

// Here the later of the two separators counts. A text without one is all file name, and one that
// ends in a separator gives an empty name.
void WSRM_String::GetFileName(WSRM_String& out) const
{
    const int backslash = LastIndexOf(m_text, '\\');
    const int slash = LastIndexOf(m_text, '/');
    const int cut = backslash > slash ? backslash : slash;
    if (cut < 0)
        out.Assign(*this);
    else
        out.Set(m_text + cut + 1);
}

void WSRM_String::GetFileName()
{
    WSRM_String name;
    GetFileName(name);
    *this = std::move(name);
}

bool WSRM_String::GetExtension(WSRM_String& out) const
{
    const int dot = LastIndexOf(m_text, '.');
    if (dot < 0)
    {
        out.Clear();
        return false;
    }
    out.Set(m_text + dot + 1);
    return true;
}

// The extension comes without its dot. "map.txt" with "bin" keeps "map." and becomes "map.bin",
// while "map" first gains the dot.
bool WSRM_String::SetExtension(const char* extension, WSRM_String& out) const
{
    if (IsEmpty() || extension == nullptr)
    {
        out.Clear();
        return false;
    }
    // A dot that begins ".\" belongs to a folder, not to an extension.
    const int dot = LastIndexOf(m_text, '.');
    WSRM_String result;
    if (dot < 0 || m_text[dot + 1] == '\\')
    {
        result.Assign(*this);
        result.AppendChar('.');
    }
    else
    {
        result.Adopt(CopyOf(m_text, dot + 1));
    }
    result.Append(extension);
    out = std::move(result);
    return true;
}

// A false answer also leaves this string empty, since the cleared result is moved in either way.
bool WSRM_String::SetExtension(const char* extension)
{
    WSRM_String result;
    const bool set = SetExtension(extension, result);
    *this = std::move(result);
    return set;
}

// The folder goes first, so a dot in a folder name cannot be taken for the extension. Only the
// last dot cuts: "maps/one.tar.gz" gives "one.tar".
void WSRM_String::GetBaseName()
{
    GetFileName();
    const int dot = LastIndexOf(m_text, '.');
    if (dot >= 0)
        Adopt(CopyOf(m_text, dot));
}

// Doubled separators shrink before the backslashes turn into '/', so "a\\b//c\d", read as plain
// characters, becomes "a/b/c/d".
void WSRM_String::NormaliseSeparators()
{
    Replace("\\\\", "\\");
    Replace("//", "/");
    ReplaceChar('\\', '/');
}
