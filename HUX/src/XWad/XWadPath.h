// The text rules by which wad paths are filed and looked up: replace-all, the directory and
// file parts of a path, separator normalisation and the mount prefix cleanup. A directory is
// keyed by its normalised path and an entry by its file name, so the reader and every lookup
// must cut paths the same way; these functions are that one way.
#pragma once

#include <optional>
#include <string>

namespace XWadPath
{
// Every non-overlapping occurrence of pattern, left to right; an empty pattern changes nothing.
void ReplaceAll(std::string& text, const char* pattern, const char* replacement);

// The text before the last backslash when there is one, else before the last '/'; nothing when
// there is neither separator or the result is empty.
std::optional<std::string> DirectoryPart(const std::string& text);

// The text after the last separator of either kind; the whole text when there is none or the
// separator ends the text; nothing when that leaves an empty text.
std::optional<std::string> FilePart(const std::string& text);

// Doubled backslashes become one, then "//" becomes "/", then every backslash a '/'.
void NormaliseSeparators(std::string& text);

// ASCII letters only: the result must not depend on the C locale.
void LowerAscii(std::string& text);

// A wad's mount prefix: surrounding spaces, tabs and line ends dropped, separators
// normalised, lower case. Nothing when it is absent or only blanks.
std::optional<std::string> CleanMountPrefix(const char* prefix);
} // namespace XWadPath
