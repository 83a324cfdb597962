/*
 * Cuts and cleans path text for the wad code with plain string searches. CleanMountPrefix trims,
 * then runs NormaliseSeparators and LowerAscii, and NormaliseSeparators is three ReplaceAll
 * passes; the two part functions only read their text.
 */
#include "XWad/XWadPath.h"

#include <cstring>

namespace XWadPath
{
void ReplaceAll(std::string& text, const char* pattern, const char* replacement)
{
    const size_t patternLength = std::strlen(pattern);
    // An empty pattern is found at every position, so the loop below would never end.
    if (patternLength == 0)
        return;
    const size_t replacementLength = std::strlen(replacement);
    size_t at = text.find(pattern);
    while (at != std::string::npos)
    {
        text.replace(at, patternLength, replacement);
        // Inserted text is not scanned again.
        at = text.find(pattern, at + replacementLength);
    }
}

std::optional<std::string> DirectoryPart(const std::string& text)
{
    size_t cut = text.rfind('\\');
    if (cut == std::string::npos)
        cut = text.rfind('/');
    // A cut at 0, as in "/a.png", would leave an empty directory.
    if (cut == std::string::npos || cut == 0)
        return std::nullopt;
    return text.substr(0, cut);
}

std::optional<std::string> FilePart(const std::string& text)
{
    const size_t cut = text.find_last_of("\\/");
    // "ui/a.png" gives "a.png", while "ui/" comes back whole.
    std::string part = cut == std::string::npos || cut + 1 == text.size() ? text : text.substr(cut + 1);
    if (part.empty())
        return std::nullopt;
    return part;
}

void NormaliseSeparators(std::string& text)
{
    ReplaceAll(text, "\\\\", "\\");
    ReplaceAll(text, "//", "/");
    ReplaceAll(text, "\\", "/");
}

void LowerAscii(std::string& text)
{
    for (char& c : text)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
}

std::optional<std::string> CleanMountPrefix(const char* prefix)
{
    if (prefix == nullptr)
        return std::nullopt;
    std::string text(prefix);
    const char* const blanks = " \t\n\r";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::nullopt;
    const size_t last = text.find_last_not_of(blanks);
    // With " ab " first is 1 and last is 2, so two characters are kept.
    text = text.substr(first, last + 1 - first);
    NormaliseSeparators(text);
    LowerAscii(text);
    return text;
}
} // namespace XWadPath
