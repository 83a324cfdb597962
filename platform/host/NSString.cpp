/*
 * Walks UTF-8 text one code point at a time while counting UTF-16 units, so that NSString-style
 * indices work on a std::string. The length, prefix and range functions all step through
 * NSStringDecodeUtf8, which moves at least one byte forward on each call, so their loops end even
 * on malformed text. The numeric comparison stands apart and works on raw bytes.
 */
#include "host/NSString.h"

#include <cctype>

#include "host/NSCharacterSet.h"

namespace host
{
namespace
{
constexpr char32_t kReplacement = 0xFFFD;

uint32_t Units(char32_t c)
{
    return c > 0xFFFF ? 2u : 1u;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80)
    {
        out += static_cast<char>(c);
    }
    else if (c < 0x800)
    {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}
} // namespace

// The caller must pass *at below text.size(). A malformed sequence advances by one byte only, so
// decoding resumes at the very next byte: a lone E2 82 at the end gives two replacement
// characters.
char32_t NSStringDecodeUtf8(const std::string& text, size_t* at)
{
    const size_t i = *at;
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if (lead < 0x80)
    {
        *at = i + 1;
        return lead;
    }
    // C0 and C1 could only begin overlong forms, and F5 and above would pass U+10FFFF, so neither
    // group is accepted as a lead byte.
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        length = 2;
        c = lead & 0x1F;
        minimum = 0x80;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        c = lead & 0x0F;
        minimum = 0x800;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        c = lead & 0x07;
        minimum = 0x10000;
    }
    else
    {
        *at = i + 1;
        return kReplacement;
    }
    // Checked before the loop so that text[i + k] stays inside the string.
    if (i + length > text.size())
    {
        *at = i + 1;
        return kReplacement;
    }
    for (size_t k = 1; k < length; ++k)
    {
        const unsigned char next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
        {
            *at = i + 1;
            return kReplacement;
        }
        c = (c << 6) | (next & 0x3F);
    }
    // Rejects overlong forms, values past Unicode's end and encoded surrogates. For example, E0 80
    // 80 has a valid shape but decodes to 0, below the three-byte minimum of 0x800.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
    {
        *at = i + 1;
        return kReplacement;
    }
    *at = i + length;
    return c;
}

uint32_t NSStringLength(const std::string& text)
{
    uint32_t units = 0;
    for (size_t at = 0; at < text.size();)
        units += Units(NSStringDecodeUtf8(text, &at));
    return units;
}

std::string NSStringSubstringToIndex(const std::string& text, uint32_t index)
{
    std::string out;
    uint32_t units = 0;
    for (size_t at = 0; at < text.size() && units < index;)
    {
        const size_t start = at;
        const char32_t c = NSStringDecodeUtf8(text, &at);
        if (units + Units(c) > index)
        {
            // Half a surrogate pair: lost in the conversion.
            AppendUtf8(out, kReplacement);
            break;
        }
        // Copies the source bytes rather than encoding c again, so an invalid byte survives
        // unchanged and the result stays a byte-exact prefix unless a pair was split.
        out.append(text, start, at - start);
        units += Units(c);
    }
    return out;
}

NSRange NSStringRangeOfComposedCharacterSequenceAtIndex(const std::string& text, uint32_t index)
{
    uint32_t units = 0;
    for (size_t at = 0; at < text.size();)
    {
        const uint32_t width = Units(NSStringDecodeUtf8(text, &at));
        // The character covers units to units + width - 1. In "a" followed by U+1F600, indices 1
        // and 2 both give {1, 2}.
        if (index < units + width)
            return NSRange{units, width};
        units += width;
    }
    return NSRange{NSNotFound, 0};
}

NSRange NSStringRangeOfCharacterFromSet(const std::string& text, const NSCharacterSet& set)
{
    uint32_t units = 0;
    for (size_t at = 0; at < text.size();)
    {
        const char32_t c = NSStringDecodeUtf8(text, &at);
        if (set.characterIsMember(c))
            return NSRange{units, Units(c)};
        units += Units(c);
    }
    return NSRange{NSNotFound, 0};
}

// Outside digit runs the order is by byte value. "1.10" comes after "1.9" because the run 10 has
// two digits against one, and "1.0" comes after "1" because text is left over.
NSComparisonResult NSStringCompareNumeric(const std::string& a, const std::string& b)
{
    size_t i = 0;
    size_t j = 0;
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    while (i < a.size() && j < b.size())
    {
        if (digit(a[i]) && digit(b[j]))
        {
            // Compare the runs by value: skip leading zeros, then length, then digits.
            while (i < a.size() && a[i] == '0')
                ++i;
            while (j < b.size() && b[j] == '0')
                ++j;
            size_t endA = i;
            size_t endB = j;
            while (endA < a.size() && digit(a[endA]))
                ++endA;
            while (endB < b.size() && digit(b[endB]))
                ++endB;
            // With leading zeros gone, the longer run is the larger number. No run is converted to
            // an integer, so its length cannot overflow anything.
            if (endA - i != endB - j)
                return endA - i < endB - j ? NSOrderedAscending : NSOrderedDescending;
            for (; i < endA; ++i, ++j)
                if (a[i] != b[j])
                    return a[i] < b[j] ? NSOrderedAscending : NSOrderedDescending;
            // Both indices now stand past their runs, possibly at the end of the text, so the loop
            // condition must be tested again. Runs of zeros alone, such as "0" and "00", count as
            // equal.
            continue;
        }
        if (a[i] != b[j])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? NSOrderedAscending
                                                                                       : NSOrderedDescending;
        ++i;
        ++j;
    }
    if (i < a.size())
        return NSOrderedDescending;
    if (j < b.size())
        return NSOrderedAscending;
    return NSOrderedSame;
}
} // namespace host
