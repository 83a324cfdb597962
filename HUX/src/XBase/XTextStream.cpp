/*
 * Turns strings, integers and printf output into bytes for one sequential sink. All output ends in
 * WriteRaw, where the sink is called. Strings first pass WriteText, which either sends them on
 * unchanged or has WriteEscaped replace the markup; integers pass WriteInteger for the radix and
 * WriteDigits for the fill; Printf output goes to WriteRaw directly. The radix, width and options
 * stay as set from one write to the next.
 */
#include "XBase/XTextStream.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// The entity a markup character is written as, or null for any other character.
const char* EntityFor(char c)
{
    switch (c)
    {
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    case '\'':
        return "&apos;";
    case '&':
        return "&amp;";
    default:
        return nullptr;
    }
}

const char kSpaces[XTextStream::kFillChunk + 1] =
    "                                                                ";
static_assert(sizeof(kSpaces) == XTextStream::kFillChunk + 1, "one chunk of fill");
} // namespace

XTextStream& XTextStream::WriteRaw(const char* text, uint32_t length)
{
    if (m_pSink != nullptr && length != 0)
        m_pSink->Write(text, length, nullptr);
    return *this;
}

XTextStream& XTextStream::Printf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    PrintfV(format, args);
    va_end(args);
    return *this;
}

XTextStream& XTextStream::PrintfV(const char* format, va_list args)
{
    char buffer[kPrintfMax + 1];
    const int result = std::vsnprintf(buffer, sizeof(buffer), format, args);
    if (result <= 0)
        return *this;
    // vsnprintf answers the length the whole text would have had, not what it stored: for 10,000
    // characters the buffer holds 8,191 and a terminator, so the count has to be cut to match.
    const uint32_t length =
        static_cast<uint32_t>(result) > kPrintfMax ? kPrintfMax : static_cast<uint32_t>(result);
    return WriteRaw(buffer, length);
}

XTextStream& XTextStream::operator<<(const char* text)
{
    if (text == nullptr)
        return *this;
    return WriteText(text, static_cast<uint32_t>(std::strlen(text)));
}

XTextStream& XTextStream::operator<<(const XString& text)
{
    return WriteText(text, text.GetLength());
}

XTextStream& XTextStream::WriteText(const char* text, uint32_t length)
{
    if (!IsEscaping() || length == 0)
        return WriteRaw(text, length);
    WriteEscaped(text, length);
    return *this;
}

void XTextStream::WriteEscaped(const char* text, uint32_t length)
{
    // First pass: the escaped length, and whether anything needs escaping at all.
    uint64_t escapedLength = 0;
    bool anyMarkup = false;
    for (uint32_t i = 0; i < length; ++i)
    {
        const char* entity = EntityFor(text[i]);
        anyMarkup |= entity != nullptr;
        escapedLength += entity != nullptr ? std::strlen(entity) : 1;
    }
    if (!anyMarkup)
    {
        WriteRaw(text, length);
        return;
    }
    // One character can grow to six, so the sum is kept in 64 bits: 800 million quotes would need
    // 4.8 billion bytes, past the 32-bit length WriteRaw takes.
    if (escapedLength > UINT32_MAX - 1)
        return; // cannot be written as one 32-bit write

    // The whole text is built first so that it reaches the sink in one write: for R&D the sum is 1
    // + 5 + 1 = 7, and 8 bytes are allocated with the terminator.
    auto* escaped = static_cast<char*>(std::malloc(escapedLength + 1));
    if (escaped == nullptr)
        return;
    char* out = escaped;
    for (uint32_t i = 0; i < length; ++i)
    {
        if (const char* entity = EntityFor(text[i]))
        {
            const size_t n = std::strlen(entity);
            std::memcpy(out, entity, n);
            out += n;
        }
        else
        {
            *out++ = text[i];
        }
    }
    *out = '\0';
    WriteRaw(escaped, static_cast<uint32_t>(escapedLength));
    std::free(escaped);
}

void XTextStream::WriteDigits(const char* digits, int length)
{
    if (length <= 0)
        return;
    // Right alignment: the fill goes before the digits, at most one chunk per write.
    uint32_t fill = m_width > static_cast<uint32_t>(length) ? m_width - static_cast<uint32_t>(length) : 0;
    // Width 200 with 3 digits leaves 197 spaces, written as 64, 64, 64 and 5. Digits as long as
    // the width or longer get no fill and are not cut.
    while (fill != 0)
    {
        const uint32_t n = fill < kFillChunk ? fill : kFillChunk;
        WriteRaw(kSpaces, n);
        fill -= n;
    }
    WriteRaw(digits, static_cast<uint32_t>(length));
}

void XTextStream::WriteInteger(uint32_t bits, bool isSigned)
{
    // The longest results have 11 characters, 37777777777 in octal and -2147483648 in decimal, so
    // 16 bytes hold either with its terminator.
    char digits[16];
    int length;
    // Octal and hexadecimal show the bit pattern; only decimal carries a sign.
    if (m_radix == 8)
        length = std::snprintf(digits, sizeof(digits), "%o", static_cast<unsigned>(bits));
    else if (m_radix == 16)
        length = std::snprintf(digits, sizeof(digits), "%x", static_cast<unsigned>(bits));
    else if (isSigned)
        length = std::snprintf(digits, sizeof(digits), "%d", static_cast<int>(static_cast<int32_t>(bits)));
    else
        length = std::snprintf(digits, sizeof(digits), "%u", static_cast<unsigned>(bits));
    WriteDigits(digits, length);
}

XTextStream& XTextStream::operator<<(int32_t value)
{
    // Only the bits travel: -1 becomes 4294967295 here and prints as ffffffff in radix 16, while
    // decimal casts back and prints -1.
    WriteInteger(static_cast<uint32_t>(value), true);
    return *this;
}

XTextStream& XTextStream::operator<<(uint32_t value)
{
    WriteInteger(value, false);
    return *this;
}

char* FormatBuffer24(char* buffer, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = std::vsnprintf(buffer, 24, format, args);
    va_end(args);
    if (result < 0)
        buffer[0] = '\0'; // vsnprintf terminates every cut; only a formatting error needs this
    return buffer;
}
