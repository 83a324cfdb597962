#include "ui/Base/cIPB_FixedString.h"

#include <cstdarg>
#include <cstring>
#include <string>

#include "XBase/HuxStringHelpers.h"
#include "ui/Base/cIPB_Script.h"
#include "ui/Base/cIPB_TextOps.h"

namespace
{
// Where a cut after `keep` bytes of a longer UTF-8 text ends: at the start of a character the
// cut would split, since the font refuses a text that ends in half a character.
int64_t CharacterCut(const char* text, int64_t keep)
{
    auto byte = [text](int64_t at) { return static_cast<unsigned char>(text[at]); };
    if ((byte(keep) & 0xC0u) != 0x80u)
        return keep;
    for (int64_t at = keep - 1; at >= 0 && at >= keep - 3; --at)
    {
        if ((byte(at) & 0xC0u) == 0xC0u)
            return at;
        if ((byte(at) & 0xC0u) != 0x80u)
            break;
    }
    return keep;
}
} // namespace

void cIPB_FixedString::Assign(const char* text, int64_t length)
{
    m_Length = length <= kCapacity ? length : CharacterCut(text, kCapacity);
    // memmove: the text may lie inside this buffer.
    if (m_Length != 0)
        std::memmove(m_Buffer, text, static_cast<size_t>(m_Length));
    m_Buffer[m_Length] = '\0';
}

cIPB_FixedString::cIPB_FixedString(char c)
{
    m_Buffer[0] = c;
    m_Length = c != '\0' ? 1 : 0;
}

cIPB_FixedString& cIPB_FixedString::operator=(const cIPB_FixedString& other)
{
    if (this != &other)
        Assign(other.m_Buffer, other.m_Length);
    return *this;
}

int64_t cIPB_FixedString::HeldLength(const char* text)
{
    if (text == nullptr)
        return 0;
    // One byte past the capacity tells whether the cut falls inside a character.
    const int64_t length = static_cast<int64_t>(strnlen(text, kCapacity + 1));
    return length <= kCapacity ? length : CharacterCut(text, kCapacity);
}

void cIPB_FixedString::Set(const char* text)
{
    if (text == nullptr)
    {
        Clear();
        return;
    }
    Assign(text, HeldLength(text));
}

void cIPB_FixedString::Clear()
{
    Assign("", 0);
}

bool cIPB_FixedString::operator==(const char* text) const
{
    if (text == nullptr)
        return m_Length == 0;
    return m_Length != 0 && std::strcmp(m_Buffer, text) == 0;
}

int32_t cIPB_FixedString::Find(const char* text, int32_t start) const
{
    return cIPB_TextOps::Find(m_Buffer, static_cast<int32_t>(m_Length), text, start);
}

int32_t cIPB_FixedString::Replace(const char* text, const char* replacement)
{
    std::string replaced;
    const int32_t count = cIPB_TextOps::Replace(m_Buffer, text, replacement, &replaced);
    if (count != 0)
        Assign(replaced.data(), static_cast<int64_t>(replaced.size()));
    return count;
}

int32_t cIPB_FixedString::Format(const char* format, ...)
{
    // Formatted apart first: a text built from itself ("%s%s" of its own buffer) is read whole
    // before the buffer is written, which a formatter writing in place does not promise.
    char scratch[kCapacity + 1];
    va_list args;
    va_start(args, format);
    const int result = HuxVsnprintf(scratch, sizeof(scratch), format, args);
    va_end(args);
    Assign(scratch, static_cast<int64_t>(std::strlen(scratch)));
    return result;
}

void cIPB_FixedString::ToLower()
{
    cIPB_ToLowerText(m_Buffer);
}

bool cIPB_FixedString::NormalisePath()
{
    const std::string path = cIPB_TextOps::NormalisePath(m_Buffer);
    Assign(path.data(), static_cast<int64_t>(path.size()));
    return true;
}

int32_t cIPB_FixedString::GetHash(const char* text)
{
    return static_cast<int32_t>(cIPB_TextOps::Hash(text));
}
