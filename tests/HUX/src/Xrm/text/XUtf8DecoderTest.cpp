// The UTF-8 decoding of the text operations as a table: whole sequences of one to four bytes,
// stray continuation bytes, sequences cut short by another byte, by the terminating zero or by
// the end pointer; the texts sit in buffers of exactly their length, so a read past the zero or
// the end is caught.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Xrm/text/XUtf8Decoder.h"

namespace
{
struct DecodeCase
{
    const char* label;
    std::string bytes; // the buffer, exactly this long
    int end;           // the end pointer's offset, or -1 for none (the text ends at its zero)
    std::vector<uint16_t> codes;
    std::vector<uint8_t> sizes;
};

class Utf8Decoding : public ::testing::TestWithParam<DecodeCase>
{
};

TEST_P(Utf8Decoding, GivesEachCharacterAndItsBytes)
{
    const DecodeCase& c = GetParam();
    const std::vector<char> buffer(c.bytes.begin(), c.bytes.end());
    const char* end = c.end >= 0 ? buffer.data() + c.end : nullptr;
    std::vector<uint16_t> codes;
    std::vector<uint8_t> sizes;
    XUtf8ForEach(buffer.data(), end,
                 [&](const XUtf8Char& ch)
                 {
                     codes.push_back(ch.code);
                     sizes.push_back(ch.bytes);
                 });
    EXPECT_EQ(codes, c.codes);
    EXPECT_EQ(sizes, c.sizes);
}

using S = std::string;
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8Decoding,
    ::testing::Values(DecodeCase{"ascii", S("AV", 3), -1, {'A', 'V'}, {1, 1}},
                      DecodeCase{"twoBytes", S("\xC3\xA9!", 4), -1, {0xE9, '!'}, {2, 1}},
                      DecodeCase{"threeBytes", S("\xE2\x82\xAC", 4), -1, {0x20AC}, {3}},
                      DecodeCase{"fourBytesAreOneSpace",
                                 S("\xF0\x9F\x98\x80"
                                   "A",
                                   6),
                                 -1,
                                 {' ', 'A'},
                                 {4, 1}},
                      DecodeCase{"strayContinuation",
                                 S("A\x80\xBF"
                                   "B",
                                   5),
                                 -1,
                                 {'A', ' ', ' ', 'B'},
                                 {1, 1, 1, 1}},
                      DecodeCase{"leadCutByALetter",
                                 S("\xC3"
                                   "A",
                                   3),
                                 -1,
                                 {' ', 'A'},
                                 {1, 1}},
                      DecodeCase{"threeByteLeadCutShort",
                                 S("\xE2\x82"
                                   "A",
                                   4),
                                 -1,
                                 {' ', ' ', 'A'},
                                 {1, 1, 1}},
                      DecodeCase{"fourByteLeadCutShort",
                                 S("\xF0\x9F"
                                   "A",
                                   4),
                                 -1,
                                 {' ', ' ', 'A'},
                                 {1, 1, 1}},
                      DecodeCase{"zeroAfterALead", S("\xC3", 2), -1, {' '}, {1}},
                      DecodeCase{"zeroInsideASequence", S("\xE2\x82", 3), -1, {' ', ' '}, {1, 1}},
                      DecodeCase{"beyondTheLeadBytes", S("\xF8\xFF", 3), -1, {' ', ' '}, {1, 1}},
                      DecodeCase{"endAfterALead", S("A\xC3\xA9", 3), 2, {'A', ' '}, {1, 1}},
                      DecodeCase{"endInsideASequence", S("\xE2\x82\xAC", 3), 2, {' ', ' '}, {1, 1}},
                      DecodeCase{"endBeforeTheZero", S("AVW", 3), 3, {'A', 'V', 'W'}, {1, 1, 1}},
                      DecodeCase{"zeroBeforeTheEnd", S("A\0V", 3), 3, {'A'}, {1}},
                      DecodeCase{"empty", S("", 1), -1, {}, {}}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.label); });
} // namespace
