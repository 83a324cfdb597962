/*
 * Wraps C runtime string, formatting and file calls, and converts UTF-8 text to UTF-16 units. The
 * two formatters differ when text is cut: HuxVsnprintf, and HuxSnprintf through it, answers -1,
 * while HuxVsprintfBounded answers the length actually stored. The debug and trace printers
 * discard their arguments and answer 0.
 */
#include "XBase/HuxStringHelpers.h"

#include <cstdlib>
#include <cstring>

namespace
{
// The process never leaves the "C" locale, where tolower changes only A..Z; folding here spares
// the call per byte on the datum lookups' hot path.
inline int LowerAscii(char c)
{
    // Widened as unsigned, so bytes from 0x80 up sort after ASCII instead of turning negative.
    const int v = static_cast<unsigned char>(c);
    return v >= 'A' && v <= 'Z' ? v + ('a' - 'A') : v;
}
} // namespace

int HuxStrnicmp(const char* a, const char* b, size_t n)
{
    for (size_t i = 0; i < n; ++i)
    {
        const int ca = LowerAscii(a[i]);
        const int cb = LowerAscii(b[i]);
        // When the bytes are equal, a zero means both strings ended, so the walk stops before
        // reading past either terminator.
        if (ca != cb || ca == 0)
            return ca - cb;
    }
    return 0;
}

int HuxStrcmp(const char* a, const char* b) { return std::strcmp(a, b); }

void* HuxMemset(void* pointer, int value, size_t n) { return std::memset(pointer, value, n); }

int HuxVsnprintf(char* buffer, size_t size, const char* format, va_list args)
{
    // No room even for the terminator: writing one would land before the buffer.
    if (buffer == nullptr || size == 0)
        return -1;
    const int n = std::vsnprintf(buffer, size, format, args);
    // A result equal to size is also a cut, as the terminator needs a place: "abcd" into 4 bytes
    // leaves "abc" and answers -1.
    if (n < 0 || static_cast<size_t>(n) >= size)
    {
        buffer[size - 1] = '\0';
        if (n < 0)
            buffer[0] = '\0';
        return -1;
    }
    buffer[n] = '\0';
    return n;
}

int HuxSnprintf(char* buffer, size_t size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = HuxVsnprintf(buffer, size, format, args);
    va_end(args);
    return result;
}

int HuxVsprintfBounded(char* buffer, size_t size, const char* format, va_list args)
{
    if (size == 0)
        return -1;
    const int n = std::vsnprintf(buffer, size, format, args);
    if (n < 0)
    {
        buffer[0] = '\0';
        return n;
    }
    // The C call reports the full length wanted: "abcdef" into 4 bytes gives 6, and the answer is
    // 3.
    return static_cast<size_t>(n) < size ? n : static_cast<int>(size - 1);
}

char* HuxStrncpy(char* destination, size_t size, const char* source)
{
    if (size == 0)
        return destination;
    // strncpy writes no terminator when the source fills the buffer, hence the forced zero in the
    // last byte.
    std::strncpy(destination, source, size);
    destination[size - 1] = '\0';
    return destination;
}

int HuxFprintf(FILE* file, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = std::vfprintf(file, format, args);
    va_end(args);
    return result;
}

int HuxFseek(FILE* file, long offset, int origin) { return std::fseek(file, offset, origin); }

int HuxFclose(FILE* file)
{
    if (file == stdout)
        std::fputs("Hux closing stdout\n", stdout);
    return std::fclose(file);
}

int HuxDebugPrintf(const char*, ...) { return 0; }

int HuxTracePrintf(const char*, ...) { return 0; }

uint16_t* HuxUtf8ToUtf16(const char* text, uint16_t* buffer)
{
    const auto* in = reinterpret_cast<const unsigned char*>(text);
    if (buffer == nullptr)
    {
        // Each output unit uses up at least one input byte, so one unit per byte plus the
        // terminator is enough. A caller passing its own buffer needs the same room; a block
        // allocated here is the caller's to free.
        buffer = static_cast<uint16_t*>(std::malloc(2 * std::strlen(text) + 2));
        if (buffer == nullptr)
            return nullptr;
    }
    uint16_t* out = buffer;
    while (*in != 0)
    {
        // C3 A9 becomes 0xE9. For E2 82 AC the 16-bit cast drops the lead's high bits, leaving
        // 0x20AC.
        const unsigned lead = *in;
        if (lead < 0x80)
        {
            *out++ = static_cast<uint16_t>(lead);
            ++in;
        }
        else if ((lead & 0xE0) == 0xC0 && in[1] != 0)
        {
            *out++ = static_cast<uint16_t>(((lead & 0x1F) << 6) | (in[1] & 0x3F));
            in += 2;
        }
        else if ((lead & 0xF0) == 0xE0 && in[1] != 0 && in[2] != 0)
        {
            *out++ = static_cast<uint16_t>((lead << 12) | ((in[1] & 0x3F) << 6) | (in[2] & 0x3F));
            in += 3;
        }
        else
        {
            // A stray continuation byte, a four-byte lead, or a sequence cut short by the end:
            // one space, and every following byte with the top bit set goes with it.
            *out++ = 0x20;
            ++in;
            // F0 9F 98 80 41 therefore gives 0x20, 0x41.
            while (*in & 0x80)
                ++in;
        }
    }
    *out = 0;
    return buffer;
}
