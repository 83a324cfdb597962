/*
 * Converts between values and their text in a document, and decides whether a string can stand in
 * a document as text. The functions share no state. The enum functions agree on one rule for
 * shortening item names, so a name written by XXmlEnumText is accepted by XXmlFindEnum with the
 * same table.
 */
#include "XXml/XXmlValueText.h"

#include <cstdlib>
#include <cstring>

#include "XBase/EnumTypeInfo.h"

namespace
{
// Answers -1 for anything else, since 0 is a valid digit value.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// count hexadecimal digits at text; false when one of them is not a digit.
bool ParseHex(const char* text, int count, uint32_t& out)
{
    uint32_t value = 0;
    for (int i = 0; i < count; ++i)
    {
        const int digit = HexValue(text[i]);
        if (digit < 0)
            return false;
        // Each digit moves the earlier ones up by four bits, so "1F" gives 1 and then 31. Eight
        // digits fill the 32 bits exactly.
        value = (value << 4) | static_cast<uint32_t>(digit);
    }
    out = value;
    return true;
}
} // namespace

// Takes the braced form of 38 characters, in either case; text after the closing brace is ignored.
// In {40A0EB04-ED00-49B3-B998-7242BE6DD65A}, Data1 is 0x40A0EB04 and Data4 starts with 0xB9, 0x98,
// 0x72.
bool XXmlParseGuid(const char* text, uint32_t length, GUID& out)
{
    if (text == nullptr || length < kHuxGuidTextLength)
        return false;
    if (text[0] != '{' || text[9] != '-' || text[14] != '-' || text[19] != '-' || text[24] != '-' ||
        text[37] != '}')
        return false;
    // Filled locally and copied at the end, so out is untouched when a later digit is bad.
    GUID value{};
    uint32_t word = 0;
    if (!ParseHex(text + 1, 8, word))
        return false;
    value.Data1 = word;
    if (!ParseHex(text + 10, 4, word))
        return false;
    value.Data2 = static_cast<uint16_t>(word);
    if (!ParseHex(text + 15, 4, word))
        return false;
    value.Data3 = static_cast<uint16_t>(word);
    // Bytes 0 and 1 stand before the fourth dash, bytes 2 to 7 after it.
    static constexpr int kByteAt[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (int i = 0; i < 8; ++i)
    {
        if (!ParseHex(text + kByteAt[i], 2, word))
            return false;
        value.Data4[i] = static_cast<uint8_t>(word);
    }
    out = value;
    return true;
}

uint32_t XXmlEnumPrefixLength(const char* const* items)
{
    // With a single item the common prefix could be the whole name, leaving empty text, so nothing
    // is cut then.
    return XBase::EnumTypeInfo::CountItems(items) > 1 ? XBase::EnumTypeInfo::CommonPrefixLength(items) : 0;
}

const char* XXmlEnumText(uint32_t value, const char* const* items)
{
    if (value >= XBase::EnumTypeInfo::CountItems(items))
        return nullptr;
    // Points into the caller's table, so it lives as long as the table does. With a prefix length
    // of 6, "Color_Blue" gives "Blue".
    return items[value] + XXmlEnumPrefixLength(items);
}

bool XXmlFindEnum(const char* text, const char* const* items, uint32_t& out)
{
    const uint32_t count = XBase::EnumTypeInfo::CountItems(items);
    const uint32_t prefix = XXmlEnumPrefixLength(items);
    for (uint32_t i = 0; i < count; ++i)
    {
        // Accepts the full name as well as the shortened one; the first matching item wins, and
        // out is left alone when none does.
        if (std::strcmp(items[i], text) == 0 || std::strcmp(items[i] + prefix, text) == 0)
        {
            out = i;
            return true;
        }
    }
    return false;
}

int64_t XXmlParseSigned(const char* text)
{
    // Stops at the first character that is not a digit, gives 0 without digits, and clamps to the
    // 64-bit limits on overflow.
    const long long value = std::strtoll(text, nullptr, 10);
    return static_cast<int64_t>(value);
}

uint64_t XXmlParseUnsigned(const char* text)
{
    // strtoull takes "-1" as the largest value; a negative text means its two's complement, as
    // the signed form truncated to the width would give.
    const char* at = text;
    // Skips the blanks strtoll would skip, only to find the sign: " -2" goes the signed way and
    // gives 18446744073709551614.
    while (*at == ' ' || (*at >= '\t' && *at <= '\r'))
        ++at;
    if (*at == '-')
        return static_cast<uint64_t>(XXmlParseSigned(text));
    return static_cast<uint64_t>(std::strtoull(text, nullptr, 10));
}

bool XXmlIsDocumentText(const char* text, uint32_t length)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text);
    uint32_t i = 0;
    while (i < length)
    {
        const uint8_t lead = bytes[i];
        if (lead < 0x80)
        {
            // Zero bytes are refused here too, even though the length allows them inside a string.
            if (lead < 0x20 && lead != '\t' && lead != '\n' && lead != '\r')
                return false;
            ++i;
            continue;
        }
        // The shortest form only: the second byte's range depends on the lead (RFC 3629).
        uint32_t extra = 0;
        // Default range of a second byte, narrowed below for four leads. E0 80 80 is refused as an
        // overlong form, and F4 90 as lying beyond U+10FFFF.
        uint8_t low = 0x80;
        uint8_t high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF)
            extra = 1;
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            extra = 2;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
        }
        else if (lead >= 0xF0 && lead <= 0xF4)
        {
            extra = 3;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        }
        else
            return false;
        // The length test comes first so that bytes[i + 1] is not read past the end. A sequence
        // needs extra + 1 bytes: E2 82 at the end leaves 2 with extra = 2 and is refused.
        if (length - i <= extra || bytes[i + 1] < low || bytes[i + 1] > high)
            return false;
        // Starts at 2 because the second byte has been checked; two-byte sequences skip the loop.
        for (uint32_t k = 2; k <= extra; ++k)
        {
            if (bytes[i + k] < 0x80 || bytes[i + k] > 0xBF)
                return false;
        }
        // U+FFFE and U+FFFF are no characters of XML.
        if (lead == 0xEF && bytes[i + 1] == 0xBF && bytes[i + 2] >= 0xBE)
            return false;
        i += extra + 1;
    }
    return true;
}
