// The free string and stdio helpers the engine calls instead of the C library directly:
// bounded printf wrappers, a case-insensitive compare, a terminating copy, the file helpers
// the log streams use, the UTF-8 to 16-bit decoder and two debug prints that output nothing.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>

// At most n bytes, each side with A..Z folded to lower case; the difference of the first unequal pair.
int HuxStrnicmp(const char* a, const char* b, size_t n);
int HuxStrcmp(const char* a, const char* b);
void* HuxMemset(void* pointer, int value, size_t n);

// vsnprintf that always terminates (at size - 1 when cut). Answers the length, or -1 when
// the output was cut or could not be formatted; size 0 writes nothing and answers -1.
int HuxVsnprintf(char* buffer, size_t size, const char* format, va_list args) __attribute__((format(printf, 3, 0)));
int HuxSnprintf(char* buffer, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Formats into a fixed array, bounded by the array's own size: output that does not fit is cut
// and terminated. Answers the number of bytes stored (negative when formatting failed), so a
// caller that advances by the answer stays inside the array.
int HuxVsprintfBounded(char* buffer, size_t size, const char* format, va_list args) __attribute__((format(printf, 3, 0)));
template <size_t N> inline int HuxSprintf(char (&buffer)[N], const char* format, ...) __attribute__((format(printf, 2, 3)));
template <size_t N> inline int HuxSprintf(char (&buffer)[N], const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = HuxVsprintfBounded(buffer, N, format, args);
    va_end(args);
    return result;
}

// strncpy of up to size bytes, then a terminator at size - 1 (nothing when size is 0).
char* HuxStrncpy(char* destination, size_t size, const char* source);

int HuxFprintf(FILE* file, const char* format, ...) __attribute__((format(printf, 2, 3)));
int HuxFseek(FILE* file, long offset, int origin);
// Announces "Hux closing stdout" on standard output before closing it.
int HuxFclose(FILE* file);

// Diagnostic entry points game code calls; they print nothing and answer 0.
int HuxDebugPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int HuxTracePrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Decodes UTF-8 into 16-bit units, zero-terminated. buffer needs strlen(text) + 1 units; when
// null a block of 2 * strlen(text) + 2 bytes is malloc'd for the caller to free. Stray
// continuation bytes and four-byte sequences become one space each.
uint16_t* HuxUtf8ToUtf16(const char* text, uint16_t* buffer);
