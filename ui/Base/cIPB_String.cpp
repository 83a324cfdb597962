/*
 * Keeps the text in one buffer that the object owns, or in none. Operations that need a new text
 * build it first, mostly with Copy, and pass it to Adopt, which frees the old buffer; case
 * changes, ReplaceChar and RemoveExtension write in place. The length is not stored, so GetLength
 * scans the text each time. Pointers from GetString die with the next change that adopts a buffer.
 */
#include "ui/Base/cIPB_String.h"

#include <cctype>
#include <cstdarg>
#include <cstring>
#include <string>

#include "XBase/HuxStringHelpers.h"
#include "ui/Base/cIPB_TextOps.h"

// The length must not be negative. A length of 0 still allocates one byte, so the result is an
// empty text and not null.
char* cIPB_String::Copy(const char* text, int32_t length)
{
    char* buffer = new char[static_cast<size_t>(length) + 1];
    if (length > 0)
        std::memcpy(buffer, text, static_cast<size_t>(length));
    buffer[length] = '\0';
    return buffer;
}

void cIPB_String::Adopt(char* buffer)
{
    // The old buffer goes at once, so whatever is still needed from it must have been copied, and
    // the argument must not be the current buffer.
    delete[] m_pBuffer;
    m_pBuffer = buffer;
}

cIPB_String::cIPB_String(const char* text)
{
    // An empty text gets a buffer of its own here, whereas Set leaves the string null for it.
    if (text != nullptr)
        m_pBuffer = Copy(text, static_cast<int32_t>(std::strlen(text)));
}

cIPB_String::cIPB_String(const cIPB_String& other)
{
    if (!other.IsEmpty())
        m_pBuffer = Copy(other.m_pBuffer, other.GetLength());
}

cIPB_String::~cIPB_String()
{
    delete[] m_pBuffer;
}

cIPB_String& cIPB_String::operator=(const cIPB_String& other)
{
    if (this != &other)
        Adopt(other.IsEmpty() ? nullptr : Copy(other.m_pBuffer, other.GetLength()));
    return *this;
}

void cIPB_String::Set(const char* text)
{
    // Copied before the old buffer goes: the text may be this string's own.
    Adopt(text == nullptr || text[0] == '\0' ? nullptr : Copy(text, static_cast<int32_t>(std::strlen(text))));
}

void cIPB_String::Clear()
{
    Adopt(nullptr);
}

int32_t cIPB_String::GetLength() const
{
    return m_pBuffer != nullptr ? static_cast<int32_t>(std::strlen(m_pBuffer)) : 0;
}

char cIPB_String::GetAt(int32_t position) const
{
    if (m_pBuffer == nullptr || position < 0 || position > GetLength())
        return 0;
    return m_pBuffer[position];
}

void cIPB_String::Append(const char* text)
{
    const int32_t added = text != nullptr ? static_cast<int32_t>(std::strlen(text)) : 0;
    // Appending nothing returns before any allocation, so a null string stays null.
    if (added == 0)
        return;
    const int32_t length = GetLength();
    // Joined before the old buffer goes: the text may be this string's own.
    char* joined = new char[static_cast<size_t>(length + added) + 1];
    if (length != 0)
        std::memcpy(joined, m_pBuffer, static_cast<size_t>(length));
    // The extra byte brings the terminator along: "ab" and "cd" need 4 + 1 bytes.
    std::memcpy(joined + length, text, static_cast<size_t>(added) + 1);
    Adopt(joined);
}

void cIPB_String::Append(char c)
{
    // A zero character makes an empty text, so it appends nothing.
    const char text[2] = {c, '\0'};
    Append(text);
}

cIPB_String cIPB_String::operator+(const cIPB_String& other) const
{
    cIPB_String sum(*this);
    sum.Append(other);
    return sum;
}

bool cIPB_String::operator==(const cIPB_String& other) const
{
    // Settles the null and the empty form as equal and keeps null pointers out of strcmp.
    if (IsEmpty() || other.IsEmpty())
        return IsEmpty() && other.IsEmpty();
    return std::strcmp(m_pBuffer, other.m_pBuffer) == 0;
}

bool cIPB_String::operator==(const char* text) const
{
    if (text == nullptr)
        return IsEmpty();
    return !IsEmpty() && std::strcmp(m_pBuffer, text) == 0;
}

cIPB_String cIPB_String::Left(int32_t count) const
{
    const int32_t length = GetLength();
    cIPB_String part;
    // A negative count means the whole text, as does one past the end: "abcd" gives "ab" for 2 and
    // "abcd" for -1 or 9.
    if (!IsEmpty())
        part.Adopt(Copy(m_pBuffer, count < 0 || count >= length ? length : count));
    return part;
}

cIPB_String cIPB_String::Right(int32_t count) const
{
    const int32_t length = GetLength();
    cIPB_String part;
    if (!IsEmpty())
    {
        // "abcd" with 2 copies from offset 4 - 2 = 2 and gives "cd"; the clamp keeps that offset
        // from going below 0.
        const int32_t kept = count < 0 || count >= length ? length : count;
        part.Adopt(Copy(m_pBuffer + length - kept, kept));
    }
    return part;
}

int32_t cIPB_String::FindChar(char c, int32_t start) const
{
    const int32_t length = GetLength();
    if (start < 0)
        start = 0;
    if (IsEmpty() || start >= length)
        return -1;
    // The searched range leaves out the terminator, so looking for a zero character answers -1.
    const void* found = std::memchr(m_pBuffer + start, c, static_cast<size_t>(length - start));
    return found != nullptr ? static_cast<int32_t>(static_cast<const char*>(found) - m_pBuffer) : -1;
}

int32_t cIPB_String::Find(const char* text, int32_t start) const
{
    return cIPB_TextOps::Find(m_pBuffer, GetLength(), text, start);
}

int32_t cIPB_String::ReplaceChar(char from, char to)
{
    int32_t count = 0;
    for (char* at = m_pBuffer; at != nullptr && *at != '\0'; ++at)
    {
        if (*at == from)
        {
            *at = to;
            ++count;
        }
    }
    return count;
}

int32_t cIPB_String::Replace(const char* text, const char* replacement)
{
    std::string replaced;
    const int32_t count = cIPB_TextOps::Replace(m_pBuffer, text, replacement, &replaced);
    // The result was built in a separate string, so both arguments may lie in this buffer. Without
    // a match the buffer stays, and pointers into it remain valid.
    if (count != 0)
        Adopt(replaced.empty() ? nullptr : Copy(replaced.data(), static_cast<int32_t>(replaced.size())));
    return count;
}

int32_t cIPB_String::Format(const char* format, ...)
{
    char scratch[kFormatScratch];
    va_list args;
    va_start(args, format);
    const int result = HuxVsnprintf(scratch, sizeof(scratch), format, args);
    va_end(args);
    // The buffer is replaced only after formatting, so this string's own text may be among the
    // arguments.
    Set(scratch);
    return result;
}

void cIPB_String::TrimLeft()
{
    if (IsEmpty())
        return;
    const char* first = m_pBuffer;
    while (*first != '\0' && cIPB_TextOps::IsBlank(*first))
        ++first;
    // A text of blanks only becomes an empty buffer, not a null string.
    if (first != m_pBuffer)
        Adopt(Copy(first, static_cast<int32_t>(std::strlen(first))));
}

void cIPB_String::TrimRight()
{
    if (IsEmpty())
        return;
    int32_t kept = GetLength();
    while (kept > 0 && cIPB_TextOps::IsBlank(m_pBuffer[kept - 1]))
        --kept;
    if (kept != GetLength())
        Adopt(Copy(m_pBuffer, kept));
}

void cIPB_String::ToUpper()
{
    for (char* at = m_pBuffer; at != nullptr && *at != '\0'; ++at)
        *at = static_cast<char>(std::toupper(static_cast<unsigned char>(*at)));
}

void cIPB_String::ToLower()
{
    for (char* at = m_pBuffer; at != nullptr && *at != '\0'; ++at)
        *at = static_cast<char>(std::tolower(static_cast<unsigned char>(*at)));
}

uint32_t cIPB_String::GetHash(const char* text)
{
    return cIPB_TextOps::Hash(text);
}

bool cIPB_String::NormalisePath()
{
    // The temporary std::string lives to the end of the statement, so Set can still copy from it.
    if (!IsEmpty())
        Set(cIPB_TextOps::NormalisePath(m_pBuffer).c_str());
    return true;
}

bool cIPB_String::IsAbsolutePath() const
{
    // "root:" counts anywhere in the text, not only at its start.
    return !IsEmpty() && (m_pBuffer[0] == '/' || std::strstr(m_pBuffer, "root:") != nullptr);
}

bool cIPB_String::GetExtension()
{
    // The last dot decides: "menu.en.xml" gives "xml". A text without a dot is emptied and the
    // answer is false.
    const char* dot = IsEmpty() ? nullptr : std::strrchr(m_pBuffer, '.');
    if (dot == nullptr)
    {
        Clear();
        return false;
    }
    if (dot[1] != '\0')
        Set(dot + 1);
    return true;
}

bool cIPB_String::GetDirectory()
{
    if (IsEmpty())
        return false;
    // A back-slash wins over any slash, wherever they stand.
    const char* separator = std::strrchr(m_pBuffer, '\\');
    if (separator == nullptr)
        separator = std::strrchr(m_pBuffer, '/');
    // "ui/menu.xml" gives "ui". A separator in first place or none at all leaves the string null,
    // still with the answer true.
    Adopt(separator == nullptr || separator == m_pBuffer
              ? nullptr
              : Copy(m_pBuffer, static_cast<int32_t>(separator - m_pBuffer)));
    return true;
}

bool cIPB_String::GetFileName()
{
    if (IsEmpty())
        return false;
    const char* slash = std::strrchr(m_pBuffer, '/');
    const char* backSlash = std::strrchr(m_pBuffer, '\\');
    // The later of the two separators counts here, so "ui/fonts\a.ttf" gives "a.ttf". A path
    // ending in its separator is kept whole.
    const char* separator = slash > backSlash ? slash : backSlash;
    if (separator != nullptr && separator[1] != '\0')
        Set(separator + 1);
    return true;
}

bool cIPB_String::RemoveExtension()
{
    if (char* dot = IsEmpty() ? nullptr : std::strrchr(m_pBuffer, '.'))
        *dot = '\0';
    return true;
}

namespace
{
// The two-argument path forms: out becomes a copy of the source, then the in-place form runs.
bool OnCopy(const cIPB_String& source, cIPB_String& out, bool (cIPB_String::*operation)())
{
    // When source and out are one object, the operation simply runs in place.
    if (&source != &out)
        out = source;
    return (out.*operation)();
}
} // namespace

bool cIPB_String::GetExtension(const cIPB_String& source, cIPB_String& out)
{
    return OnCopy(source, out, &cIPB_String::GetExtension);
}

bool cIPB_String::GetDirectory(const cIPB_String& source, cIPB_String& out)
{
    return OnCopy(source, out, &cIPB_String::GetDirectory);
}

bool cIPB_String::GetFileName(const cIPB_String& source, cIPB_String& out)
{
    // Clearing keeps an old name from surviving an empty source; it must not happen when out is
    // the source, whose text would be lost.
    if (&source != &out)
        out.Clear();
    if (source.IsEmpty())
        return false;
    return OnCopy(source, out, &cIPB_String::GetFileName);
}

bool cIPB_String::GetFileTitle(const cIPB_String& source, cIPB_String& out)
{
    // The answer can be ignored: for an empty source out is empty, and RemoveExtension leaves that
    // alone. "ui/menu.xml" passes through "menu.xml" to "menu".
    GetFileName(source, out);
    out.RemoveExtension();
    return true;
}
