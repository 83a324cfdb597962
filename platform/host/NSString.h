// The string operations of the phone's NSString that the shell's code relies on, over UTF-8
// text: lengths and indices count UTF-16 units as NSString does, a character outside the
// basic plane taking two. Also the numeric comparison used for version numbers. Invalid UTF-8
// bytes count as one replacement character each.
#pragma once

#include <cstdint>
#include <string>

namespace host
{
class NSCharacterSet;

enum NSComparisonResult
{
    NSOrderedAscending = -1,
    NSOrderedSame = 0,
    NSOrderedDescending = 1,
};

struct NSRange
{
    uint32_t location = 0;
    uint32_t length = 0;
};

constexpr uint32_t NSNotFound = 0x7FFFFFFFu;

// compare:options: with the numeric-search option: runs of digits compare by their value.
NSComparisonResult NSStringCompareNumeric(const std::string& a, const std::string& b);
// The length in UTF-16 units.
uint32_t NSStringLength(const std::string& text);
// The first index UTF-16 units. An index inside a surrogate pair leaves half a character,
// which the conversion back to UTF-8 turns into U+FFFD, as on the phone.
std::string NSStringSubstringToIndex(const std::string& text, uint32_t index);
// The range of the whole character (one unit, or both of a pair) holding the unit at index;
// {NSNotFound, 0} past the end.
NSRange NSStringRangeOfComposedCharacterSequenceAtIndex(const std::string& text, uint32_t index);
// The first character that is a member of set; {NSNotFound, 0} when none is.
NSRange NSStringRangeOfCharacterFromSet(const std::string& text, const NSCharacterSet& set);

// UTF-8 decoding shared by the string helpers: the code point at text[*at], advancing *at.
char32_t NSStringDecodeUtf8(const std::string& text, size_t* at);
} // namespace host
