// The lenient JSON readers over parsed documents: a wrong kind gives 0, "", false or the default,
// and nothing asserts.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include <rapidjson/document.h>

#include "WorldSystem/Json/WSJson.h"

namespace
{
// Parses the text into the document and answers its member "v".
const rapidjson::Value& Parsed(rapidjson::Document& document, const char* text)
{
    document.Parse(text);
    EXPECT_FALSE(document.HasParseError()) << text;
    // Static because the function returns a reference: when "v" is absent the caller gets this
    // object, which has to outlive the call. A found member lives in the caller's document
    // instead.
    static const rapidjson::Value missing;
    return WSJson::get(document, "v", missing);
}

TEST(WSJsonTest, GetFindsTheMemberElseTheDefault)
{
    struct GetCase
    {
        const char* json;
        bool givesDefault;
    };
    const GetCase cases[] = {
        {R"({"a": null})", false}, // a null member is that null, not the default
        {R"({"a": 3})", false},    {R"({"b": 3})", true}, {R"([1, 2])", true},
        {R"("a")", true},          {R"(7)", true},        {R"(null)", true},
    };
    // The cases recognise this object by its address, so its content does not matter to them.
    const rapidjson::Value fallback(42u);
    for (const GetCase& c : cases)
    {
        rapidjson::Document document;
        document.Parse(c.json);
        ASSERT_FALSE(document.HasParseError()) << c.json;
        const rapidjson::Value& got = WSJson::get(document, "a", fallback);
        // Comparing addresses tells the default itself from a member that merely looks like it,
        // which is what separates a null member from a missing one.
        EXPECT_EQ(&got == &fallback, c.givesDefault) << c.json;
    }
    rapidjson::Document document;
    document.Parse(R"({"a": null, "a": 2})");
    EXPECT_TRUE(WSJson::isNull(WSJson::get(document, "a", fallback))); // the first of that name
    // A null name is answered like a missing member, with the default.
    EXPECT_EQ(&WSJson::get(document, nullptr, fallback), &fallback);
}

TEST(WSJsonTest, Readings)
{
    struct ReadCase
    {
        const char* json;
        uint32_t asUInt;
        const char* asCString;
        bool asBool;
        uint64_t realBits; // the double's bits
        bool isNull;
    };
    // Comparing bits makes the check exact and tells 0.0 from -0.0, which compare equal as
    // doubles. An expected 0 in the table therefore means positive zero.
    auto bits = [](double d)
    {
        uint64_t b;
        std::memcpy(&b, &d, sizeof(b));
        return b;
    };
    // Integers keep their low 32 bits: 4294967303 is 2^32 + 7 and reads as 7, while -4294967297 is
    // -(2^32 + 1) and reads as 4294967295, the same as -1. Only the literal true is true, so the
    // number 1 gives false, and a string of digits is not converted to a number. 1e19 is past the
    // signed 64-bit range but within the unsigned one, so it is still reduced rather than given as
    // 0.
    const ReadCase cases[] = {
        {R"({"v": 7})", 7, "", false, bits(7.0), false},
        {R"({"v": -1})", 4294967295u, "", false, bits(-1.0), false},
        {R"({"v": 4294967296})", 0, "", false, bits(4294967296.0), false},
        {R"({"v": 4294967303})", 7, "", false, bits(4294967303.0), false},
        {R"({"v": -4294967297})", 4294967295u, "", false, bits(-4294967297.0), false},
        {R"({"v": 18446744073709551615})", 4294967295u, "", false, bits(18446744073709551615.0), false},
        {R"({"v": "7"})", 0, "7", false, 0, false},
        {R"({"v": true})", 0, "", true, 0, false},
        {R"({"v": false})", 0, "", false, 0, false},
        {R"({"v": 1})", 1, "", false, bits(1.0), false},
        {R"({"v": null})", 0, "", false, 0, true},
        {R"({"v": 12})", 12, "", false, bits(12.0), false},
        {R"({"v": "abc"})", 0, "abc", false, 0, false},
        {R"({"v": [1]})", 0, "", false, 0, false},
        {R"({"v": {"w": 1}})", 0, "", false, 0, false},
        {R"({"v": 3})", 3, "", false, bits(3.0), false},
        {R"({"v": 3.0})", 3, "", false, bits(3.0), false},
        {R"({"v": 3e0})", 3, "", false, bits(3.0), false},
        {R"({"v": "3"})", 0, "3", false, 0, false},
        // Doubles: truncated toward zero, then modulo 2^32; 0 when the truncation leaves 64 bits.
        {R"({"v": 1.5})", 1, "", false, bits(1.5), false},
        {R"({"v": -1.5})", 4294967295u, "", false, bits(-1.5), false},
        {R"({"v": 4294967296.5})", 0, "", false, bits(4294967296.5), false},
        {R"({"v": 1e19})", static_cast<uint32_t>(10000000000000000000ull), "", false, bits(1e19), false},
        {R"({"v": 1e30})", 0, "", false, bits(1e30), false},
        {R"({"v": -1e30})", 0, "", false, bits(-1e30), false},
    };
    for (const ReadCase& c : cases)
    {
        SCOPED_TRACE(c.json);
        rapidjson::Document document;
        // The value is a reference into the document, so the document is declared first and lives
        // until the checks are done.
        const rapidjson::Value& v = Parsed(document, c.json);
        // All five readers run on every value, so each row also checks the readers for which its
        // kind is wrong.
        EXPECT_EQ(WSJson::asUInt(v), c.asUInt);
        EXPECT_STREQ(WSJson::asCString(v), c.asCString);
        EXPECT_EQ(WSJson::asBool(v), c.asBool);
        EXPECT_EQ(bits(WSJson::asReal(v)), c.realBits);
        EXPECT_EQ(WSJson::isNull(v), c.isNull);
    }
}

TEST(WSJsonTest, NonFiniteDoublesGiveZero)
{
    // JSON text holds no infinities; a document can still be given one.
    rapidjson::Value value;
    value.SetDouble(__builtin_inf());
    EXPECT_EQ(WSJson::asUInt(value), 0u);
    value.SetDouble(-__builtin_inf());
    EXPECT_EQ(WSJson::asUInt(value), 0u);
    value.SetDouble(__builtin_nan(""));
    EXPECT_EQ(WSJson::asUInt(value), 0u);
    // The low 32 bits of -2^63 are all zero, so this 0 is the converted value, though it looks the
    // same as a rejected one. The last case below is the one that proves conversion near this end
    // of the range.
    value.SetDouble(-9223372036854775808.0); // -2^63 still fits
    EXPECT_EQ(WSJson::asUInt(value), 0u);
    // Doubles beyond -2^63 are 2048 apart, while those just inside it are 1024 apart, hence the
    // uneven steps to the two neighbours.
    value.SetDouble(-9223372036854777856.0); // the next double down does not
    EXPECT_EQ(WSJson::asUInt(value), 0u);
    value.SetDouble(-9223372036854774784.0); // the next double up: -2^63 + 1024
    EXPECT_EQ(WSJson::asUInt(value), 1024u);
}

TEST(WSJsonTest, CombinedReadsTakeTheirDefaultOnlyWhenTheMemberIsMissing)
{
    rapidjson::Document document;
    document.Parse(R"({"flag": 1, "on": true, "n": 10, "r": 2.5, "s": "text", "wrong": [1]})");
    ASSERT_FALSE(document.HasParseError());

    EXPECT_TRUE(WSJson::getBool(document, "missing", true));
    // The member is there but is a number, so the reader's own false comes back and the default of
    // true is not used.
    EXPECT_FALSE(WSJson::getBool(document, "flag", true));
    EXPECT_TRUE(WSJson::getBool(document, "on", false));
    EXPECT_EQ(WSJson::getUInt(document, "missing", 10u), 10u);
    EXPECT_EQ(WSJson::getUInt(document, "n", 3u), 10u);
    // An array where a number is wanted gives 0, not the default 3.
    EXPECT_EQ(WSJson::getUInt(document, "wrong", 3u), 0u);
    EXPECT_EQ(WSJson::getReal(document, "missing", 1.0), 1.0);
    EXPECT_EQ(WSJson::getReal(document, "r", 1.0), 2.5);
    EXPECT_EQ(WSJson::getReal(document, "s", 1.0), 0.0);
    EXPECT_STREQ(WSJson::getCString(document, "missing", "NoName"), "NoName");
    EXPECT_STREQ(WSJson::getCString(document, "s", "NoName"), "text");
    // A number is not turned into text, and the default name is not used either, since the member
    // exists.
    EXPECT_STREQ(WSJson::getCString(document, "n", "NoName"), "");
    // A null default comes back as an empty string, so a caller can use the result without a null
    // check.
    EXPECT_STREQ(WSJson::getCString(document, "missing", nullptr), "");
}
} // namespace
