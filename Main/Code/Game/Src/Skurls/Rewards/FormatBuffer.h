// Short labels formatted printf-style into a caller's fixed buffer: the analytics texts, save
// names and progress texts of the challenge code. The text is cut at the buffer's size less
// one and always terminated; each answers the buffer.
#pragma once

char* FormatBuffer32(char (&buffer)[32], const char* format, ...) __attribute__((format(printf, 2, 3)));
char* FormatBuffer64(char (&buffer)[64], const char* format, ...) __attribute__((format(printf, 2, 3)));
