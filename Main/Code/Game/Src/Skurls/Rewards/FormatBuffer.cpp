/*
 * Formats printf-style text into 32- and 64-byte arrays: each variadic wrapper gathers its
 * arguments and hands them, with the array's true size, to one shared helper that does the
 * writing.
 */
#include "Skurls/Rewards/FormatBuffer.h"

#include <cstdarg>

#include "XBase/HuxStringHelpers.h"

namespace
{
char* Format(char* buffer, size_t size, const char* format, va_list args) __attribute__((format(printf, 3, 0)));

char* Format(char* buffer, size_t size, const char* format, va_list args)
{
    // Ends the text before anything else, so a null format answers an empty string.
    buffer[0] = '\0';
    if (format != nullptr)
        HuxVsnprintf(buffer, size, format, args);
    // A failed format may leave nothing; the buffer still ends within its size.
    buffer[size - 1] = '\0';
    return buffer;
}
} // namespace

char* FormatBuffer32(char (&buffer)[32], const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Format(buffer, sizeof(buffer), format, args);
    va_end(args);
    return buffer;
}

char* FormatBuffer64(char (&buffer)[64], const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Format(buffer, sizeof(buffer), format, args);
    va_end(args);
    return buffer;
}
