// The byte-level text operations that cIPB_String and cIPB_FixedString share, so the two types
// search, replace and hash by one set of rules. Internal to the UI base library.
#pragma once

#include <cstdint>
#include <string>

namespace cIPB_TextOps
{
// Blanks for the trims: space, tab, line feed, carriage return.
bool IsBlank(char c);
// The offset of `pattern` in `text` (of `length` bytes) at or after `start`, or -1; see Find.
int32_t Find(const char* text, int32_t length, const char* pattern, int32_t start);
// The number of non-overlapping occurrences of `pattern` in `text`, left to right; with `out`,
// the text with each replaced (one pass, the replacement never searched again).
int32_t Replace(const char* text, const char* pattern, const char* replacement, std::string* out);
// The three passes of a path's separator normalisation.
std::string NormalisePath(const char* text);
uint32_t Hash(const char* text);
} // namespace cIPB_TextOps
