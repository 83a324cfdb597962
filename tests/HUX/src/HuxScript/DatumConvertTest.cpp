/*
 * Exercises the conversions between datum values and C++ types in both directions. Script text is
 * parsed into datums, readers turn their tokens into numbers, bools, vectors, colours, indices,
 * arrays and GUIDs, and setters or adders store C++ values that are then read back or saved as
 * text. Failures show up twice, in the returned HRESULT and in the error record that Error(n)
 * indexes in order of occurrence, so the order of failing calls within a test matters. Output
 * variables start with marker values, which tell an untouched output from a written one.
 */
#include <cmath>
#include <limits>

#include "DatumTestSupport.h"
#include "HuxScript/DatumConvert.h"

using HuxScript::Datum;
namespace HS = HuxScript;

namespace
{
// A datum whose value is the token the lexer gives the text (kind included).
HuxPtr<Datum> Value(const char* text)
{
    // Wrapping the text as a whole statement lets the lexer choose the kind: 5 becomes "v = 5;"
    // and gives a number, while a quoted "5" stays a string that the number readers refuse. The
    // datum returned is v itself.
    const std::string source = std::string("v = ") + text + ";";
    return HuxScript::Datum::Load("conv", source.data(), source.data() + source.size());
}
} // namespace

TEST_F(DatumTest, SignedReadersTable)
{
    // The 8 and 16-bit readers answer S_OK, but the 32-bit signed reader answers 1 (S_FALSE) on
    // success, so callers must test with SUCCEEDED or FAILED rather than compare with S_OK.
    struct Case
    {
        const char* text;
        HRESULT hr8, hr16, hr32;
        int32_t value32; // what the 32-bit reader leaves behind
    } cases[] = {
        {"5", S_OK, S_OK, 1, 5},
        {"-128", S_OK, S_OK, 1, -128},
        {"128", E_FAIL, S_OK, 1, 128},
        {"-32769", E_FAIL, E_FAIL, 1, -32769},
        {"2147483646", E_FAIL, E_FAIL, 1, 2147483646},
        {"2147483647", E_FAIL, E_FAIL, 1, 2147483647},
        {"-2147483648", E_FAIL, E_FAIL, 1, INT32_MIN},
        {"4294967295", E_FAIL, E_FAIL, E_FAIL, -1}, // low 32 bits written, then refused
        {"0x1F", S_OK, S_OK, 1, 0},                 // strtol base 10 stops at the x
        {"1.5", E_FAIL, E_FAIL, E_FAIL, 77},
        {"\"5\"", E_FAIL, E_FAIL, E_FAIL, 77},
    };
    for (const Case& test : cases)
    {
        HuxPtr<Datum> d = Value(test.text);
        ASSERT_TRUE(d) << test.text;
        // 11 and 77 occur nowhere in the table as numbers to read, so finding them afterwards
        // means the reader wrote nothing.
        int8_t v8 = 11;
        int16_t v16 = 11;
        int32_t v32 = 77;
        EXPECT_EQ(HS::ToNumber(d, &v8), test.hr8) << test.text;
        EXPECT_EQ(HS::ToNumber(d, &v16), test.hr16) << test.text;
        EXPECT_EQ(HS::ToNumber(d, &v32), test.hr32) << test.text;
        EXPECT_EQ(v32, test.value32) << test.text;
        // A narrow reader checks the range before it writes: 128 leaves v8 at 11. The 32-bit
        // reader differs, since 4294967295 fails and still leaves -1 in v32.
        if (FAILED(test.hr8))
        {
            EXPECT_EQ(v8, 11) << test.text;
        }
    }
    // The table has already recorded many failures; clearing them makes the next one Error(0).
    HS::ClearErrors();
    int8_t v8 = 0;
    EXPECT_EQ(HS::ToNumber(Value("128"), &v8), E_FAIL);
    EXPECT_EQ(Error(0), "HuxScript::Token::ToNumber : *** FAILURE ***\n\t...Invalid signed value in token '128'\n");
}

TEST_F(DatumTest, UnsignedReadersTable)
{
    // Unlike the signed reader, the 32-bit unsigned one answers plain S_OK. It also understands
    // hex, so 0xFFFFFFFF gives 4294967295, where the signed table reads 0x1F as 0. 4294967296 is
    // refused after its low 32 bits, 0, were written, while -1 is refused with the output left at
    // 99.
    struct Case
    {
        const char* text;
        HRESULT hr8, hr16, hr32;
        uint32_t value32;
    } cases[] = {
        {"255", S_OK, S_OK, S_OK, 255},
        {"256", E_FAIL, S_OK, S_OK, 256},
        {"65536", E_FAIL, E_FAIL, S_OK, 65536},
        {"4294967295", E_FAIL, E_FAIL, S_OK, 4294967295u},
        {"0xFFFFFFFF", E_FAIL, E_FAIL, S_OK, 4294967295u},
        {"4294967296", E_FAIL, E_FAIL, E_FAIL, 0},
        {"+7", S_OK, S_OK, S_OK, 7},
        {"-1", E_FAIL, E_FAIL, E_FAIL, 99},
        {"\"7\"", E_FAIL, E_FAIL, E_FAIL, 99},
    };
    for (const Case& test : cases)
    {
        HuxPtr<Datum> d = Value(test.text);
        uint8_t v8 = 9;
        uint16_t v16 = 9;
        uint32_t v32 = 99;
        EXPECT_EQ(HS::ToNumber(d, &v8), test.hr8) << test.text;
        EXPECT_EQ(HS::ToNumber(d, &v16), test.hr16) << test.text;
        EXPECT_EQ(HS::ToNumber(d, &v32), test.hr32) << test.text;
        EXPECT_EQ(v32, test.value32) << test.text;
        // A refused 16-bit read leaves its output alone: 65536 must not arrive as the truncated 0.
        if (FAILED(test.hr16))
        {
            EXPECT_EQ(v16, 9) << test.text;
        }
    }
    HS::ClearErrors();
    uint16_t v16 = 0;
    EXPECT_EQ(HS::ToNumber(Value("65536"), &v16), E_FAIL);
    EXPECT_EQ(Error(0), "HuxScript::Token::ToNumber : *** FAILURE ***\n\t...Invalid signed value in token '65536'\n");
    // The 65536 failure took the first place in the record, so the one for -1 is Error(1).
    uint32_t v32 = 0;
    EXPECT_EQ(HS::ToNumber(Value("-1"), &v32), E_FAIL);
    EXPECT_EQ(Error(1), "HuxScript::Token::ToNumber : *** FAILURE ***\n\t...Invalid unsigned value in token '-1'\n");
}

TEST_F(DatumTest, FloatAndBoolReaders)
{
    // The values used here have exact binary forms, so comparing floats with == is sound. An
    // integer token such as 3 is accepted as a float, but a quoted number is not, and its message
    // shows the text without the quotes.
    float f = 0;
    EXPECT_EQ(HS::ToNumber(Value("-0.25"), &f), S_OK);
    EXPECT_EQ(f, -0.25f);
    EXPECT_EQ(HS::ToNumber(Value("3"), &f), S_OK);
    EXPECT_EQ(f, 3.0f);
    EXPECT_EQ(HS::ToNumber(Value("\"1.5\""), &f), E_FAIL);
    EXPECT_EQ(Error(0), "HuxScript::Token::ToNumber : *** FAILURE ***\n\t...Invalid float value in token '1.5'\n");
    // A finite double beyond float range becomes an infinity without failing.
    EXPECT_EQ(HS::ToNumber(Value("1000000000000000000000000000000000000000000000.0"), &f), S_OK);
    EXPECT_TRUE(std::isinf(f));

    // Bools match whatever the letter case and may be quoted, which the number readers do not
    // allow. The digit 1 is no boolean.
    bool b = false;
    EXPECT_EQ(HS::ToBool(Value("TRUE"), &b), S_OK);
    EXPECT_TRUE(b);
    EXPECT_EQ(HS::ToBool(Value("\"False\""), &b), S_OK);
    EXPECT_FALSE(b);
    EXPECT_EQ(HS::ToBool(Value("1"), &b), E_FAIL);
    EXPECT_EQ(Error(1), "HuxScript::Token::ToBool : *** FAILURE ***\n\t...Invalid boolean value in token '1'\n");
}

TEST_F(DatumTest, PathReadersHonourOptionalAndProgressPrefixes)
{
    // Names match without regard to case, a dot steps into a block, and a leading '?' or '+' is
    // not part of the name looked up.
    HuxPtr<Datum> root = Parse("Cfg = { Speed = 4; Block = { Inner = 2.5; } }");
    int32_t speed = 0;
    EXPECT_EQ(HS::ToNumber(root, "speed", &speed), 1);
    EXPECT_EQ(speed, 4);
    float inner = 0;
    EXPECT_EQ(HS::ToNumber(root, "+Block.Inner", &inner), S_OK);
    EXPECT_EQ(inner, 2.5f);
    EXPECT_EQ(HS::ToNumber(root, "?Block.Inner", &inner), S_OK);

    // With '?' a missing datum still returns E_FAIL and leaves 42 in place; what changes is that
    // nothing is recorded.
    int32_t kept = 42;
    EXPECT_EQ(HS::ToNumber(root, "?Missing", &kept), E_FAIL);
    EXPECT_EQ(kept, 42);
    EXPECT_EQ(ErrorCount(), 0u);
    EXPECT_EQ(HS::ToNumber(root, "Missing", &kept), E_FAIL);
    EXPECT_EQ(HS::ToNumber(root, "+Missing", &kept), E_FAIL);
    bool flag = false;
    EXPECT_EQ(HS::ToBool(root, "Block.Nope", &flag), E_FAIL);
    // Three failures are recorded, for Missing, +Missing and Block.Nope. The messages quote the
    // path as the caller wrote it, '+' included, and name the datum the search began at, Cfg, even
    // when Block was found on the way.
    ASSERT_EQ(ErrorCount(), 3u);
    EXPECT_EQ(Error(0), "HuxScript::ToNumber : *** FAILURE ***\n\t...the datum 'Missing' is undefined in 'Cfg'\n");
    EXPECT_EQ(Error(1), "HuxScript::ToNumber : *** FAILURE ***\n\t...the datum '+Missing' is undefined in 'Cfg'\n");
    EXPECT_EQ(Error(2), "HuxScript::ToBool : *** FAILURE ***\n\t...the datum 'Block.Nope' is undefined in 'Cfg'\n");
}

TEST_F(DatumTest, VectorColourIndexAndArrayReaders)
{
    // Two entries are incomplete on purpose: Half has no y, and the second item of Bad is a
    // string.
    HuxPtr<Datum> root = Parse("r = { Pos = { x = 1; y = -2.5; z = 3; } Half = { x = 7; } "
                               "Tint = { red = 255; green = 128; blue = 0; alpha = 64; } Mode = Fast; "
                               "List = { a = 1; b = 2.5; c = -3; } Bad = { a = 1; b = \"x\"; } }");
    ASSERT_TRUE(root);
    XVector3f pos{};
    EXPECT_EQ(HS::ToVector(root, "Pos", &pos), S_OK);
    EXPECT_EQ(pos.y, -2.5f);
    EXPECT_EQ(pos.z, 3.0f);
    // Components are written one at a time, so a failed read can leave the vector half changed: x
    // becomes 7 while y keeps its 9. Callers cannot rely on their old value after E_FAIL.
    XVector2f half{0, 9};
    EXPECT_EQ(HS::ToVector(root, "Half", &half), E_FAIL);
    EXPECT_EQ(half.x, 7.0f); // written before the missing y was found
    EXPECT_EQ(half.y, 9.0f);
    EXPECT_EQ(Error(0), "HuxScript::ToVector : *** FAILURE ***\n\t...Invalid vector value in token 'Half'\n");

    XColor4ub tint{};
    EXPECT_EQ(HS::ToColour(root->Find("Tint"), &tint), S_OK);
    EXPECT_EQ(tint.g, 128);
    EXPECT_EQ(tint.a, 64);
    // The float colour takes the numbers unscaled: red = 255 reads as 255.0, not 1.0.
    XColor4f soft{};
    EXPECT_EQ(HS::ToColour(root, "Tint", &soft), S_OK);
    EXPECT_EQ(soft.r, 255.0f);

    uint32_t index = 99;
    // The answer is the position of the matching name, compared without case: Fast matches "fast"
    // at index 1. The names may come as an array or as trailing arguments, and the count must
    // agree with them.
    const char* const modes[] = {"Slow", "fast"};
    EXPECT_EQ(HS::ToIndex(root, "Mode", &index, 2, modes), S_OK);
    EXPECT_EQ(index, 1u);
    EXPECT_EQ(HS::ToIndex(root, "Mode", &index, 2, "slow", "medium"), E_FAIL);
    EXPECT_EQ(Error(1), "HuxScript::ToIndex : *** FAILURE ***\n\t...the datum 'Mode' is undefined for 'Fast'\n");
    // A missing datum is reported under the GUID reader's name; an optional one is silent.
    EXPECT_EQ(HS::ToIndex(root, "Speed", &index, 2, modes), E_FAIL);
    EXPECT_EQ(Error(2), "HuxScript::ToGuid : *** FAILURE ***\n\t...the datum 'Speed' is undefined in 'r'\n");
    EXPECT_EQ(HS::ToIndex(root, "?Speed", &index, 2, "slow", "fast"), E_FAIL);
    EXPECT_EQ(ErrorCount(), 3u);
    // The three failed lookups since the match left the index alone.
    EXPECT_EQ(index, 1u);

    float values[3] = {};
    uint32_t count = 0;
    EXPECT_EQ(HS::ToArray(root, "List", &count, values), S_OK);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(values[2], -3.0f);
    // Resetting the count shows that the failure on the second item leaves no partial count of 1
    // behind.
    count = 0;
    EXPECT_EQ(HS::ToArray(root, "Bad", &count, values), E_FAIL);
    EXPECT_EQ(count, 0u);
}

TEST_F(DatumTest, GuidReader)
{
    // The accepted form has braces and groups of 8, 4, 4 and 16 hex digits, with no dash inside
    // the last group. Those 16 digits fill Data4 byte by byte in the order written.
    GUID id{};
    EXPECT_EQ(HS::ToGuid(Value("\"{607E2901-5924-42FA-8B93511940032BE2}\""), &id), S_OK);
    EXPECT_EQ(id.Data1, 0x607E2901u);
    EXPECT_EQ(id.Data2, 0x5924);
    EXPECT_EQ(id.Data3, 0x42FA);
    const uint8_t tail[8] = {0x8B, 0x93, 0x51, 0x19, 0x40, 0x03, 0x2B, 0xE2};
    EXPECT_EQ(std::memcmp(id.Data4, tail, 8), 0);
    // Each text breaks the form in one way: a further dash inside the last group, no braces, a Z
    // among the hex digits, and a '+' where a dash belongs.
    const char* bad[] = {"\"{607E2901-5924-42FA-8B93-511940032BE2}\"", "\"607E2901-5924-42FA-8B93511940032BE2\"",
                         "\"{607E2901-5924-42FA-8B93511940032BEZ}\"", "\"{607E2901+5924-42FA-8B93511940032BE2}\""};
    for (const char* text : bad)
        EXPECT_EQ(HS::ToGuid(Value(text), &id), E_FAIL) << text;
    // The good GUID recorded nothing, so Error(0) belongs to the first bad text.
    EXPECT_EQ(Error(0), "HuxScript::Token::ToGuid: *** FAILURE ***\n\t...Invalid GUID value in token "
                        "'{607E2901-5924-42FA-8B93-511940032BE2}'\n");
}

TEST_F(DatumTest, NameReadersGiveDefaultsWhenMissing)
{
    // These readers return the value itself, so a caller cannot tell a missing datum from a stored
    // zero or false.
    HuxPtr<Datum> root = Parse("r = { a = { b = 2.5; n = -4; u = 0x10; s = \"hi\"; t = true; big = 4294967295; } }");
    EXPECT_EQ(HS::GetFloat(root, "a", "b"), 2.5f);
    EXPECT_EQ(HS::GetInt(root, "A", "N"), -4);
    EXPECT_EQ(HS::GetUint(root, "a", "u"), 16u);
    EXPECT_EQ(std::string(HS::GetString(root, "a", "s")), "hi");
    EXPECT_TRUE(HS::GetBool(root, "a", "t"));
    EXPECT_EQ(HS::GetInt(root, "a", "big"), -1); // reported, low 32 bits answered
    EXPECT_EQ(ErrorCount(), 1u);
    EXPECT_EQ(HS::GetFloat(root, "missing", "b"), 0.0f);
    // A null name among the path parts is skipped, so this finds the same datum as "a.s".
    EXPECT_EQ(HS::GetDatum(root, "a", nullptr, "s"), root->Find("a.s"));
    // A datum that exists but holds text of the wrong sort also gives the default: "hi" is neither
    // a bool nor a number.
    EXPECT_FALSE(HS::GetBool(root, "a", "s"));
    EXPECT_EQ(HS::GetFloat(root, "a", "s"), 0.0f);
}

TEST_F(DatumTest, SettersNeedAnExistingDatum)
{
    // "Name;" declares a datum without a value, which is enough for a setter to find it. The
    // setter then replaces the whole token, kind included.
    HuxPtr<Datum> root = Parse("Save = { Name; Score; }");
    EXPECT_EQ(HS::SetText(root, "Name", "Bob"), S_OK);
    EXPECT_EQ(root->Find("Name")->GetValue().GetKind(), HuxScript::kToken_String);
    EXPECT_EQ(HS::SetBool(root, "+Score", true), S_OK);
    EXPECT_STREQ(root->Find("Score")->GetValueText(), "true");
    EXPECT_EQ(HS::SetNumber(root, "?Absent", 5u), E_FAIL);
    EXPECT_EQ(ErrorCount(), 0u);
    EXPECT_EQ(HS::SetNumber(root, "Absent", 5u), E_FAIL);
    EXPECT_EQ(Error(0), "HuxScript::SetNumber : *** FAILURE ***\n\t...the datum 'Absent' is undefined in 'Save'\n");
    // A failed set does not create the datum it looked for; the Add functions do that.
    EXPECT_EQ(root->Find("Absent"), nullptr);
}

// Everything a setter stores survives the writer and the parser and reads back as the same value.
TEST_F(DatumTest, SetterValuesRoundTripThroughText)
{
    HuxPtr<Datum> root = Parse("S = { i; u; f; }");
    // The values cover zero, both signs and the ends of the range, where a slip in sign handling
    // or a lost digit would show.
    const int32_t ints[] = {0, 1, -1, -5, 2147483646, INT32_MAX, INT32_MIN};
    for (int32_t value : ints)
    {
        ASSERT_EQ(HS::SetNumber(root, "i", value), S_OK);
        HuxPtr<Datum> back = Parse(SaveToText(root));
        ASSERT_TRUE(back) << value;
        int32_t read = 0;
        EXPECT_EQ(HS::ToNumber(back, "i", &read), 1) << value;
        EXPECT_EQ(read, value);
        float asFloat = 0;
        EXPECT_EQ(HS::ToNumber(back, "i", &asFloat), S_OK);
        // Both sides round alike: INT32_MAX has no exact float, so the expected value is
        // 2147483648.0 as well.
        EXPECT_EQ(asFloat, static_cast<float>(value));
    }
    // The root still holds the last value of the loop, INT32_MIN.
    EXPECT_STREQ(root->Find("i")->GetValueText(), "-2147483648");
    EXPECT_EQ(root->Find("i")->GetValue().GetKind(), HuxScript::kToken_Signed);

    // 4294967291 has the same 32 bits as -5, so storing it as signed would change its text and its
    // kind.
    const uint32_t uints[] = {0u, 7u, 4294967291u, 4294967295u};
    for (uint32_t value : uints)
    {
        ASSERT_EQ(HS::SetNumber(root, "u", value), S_OK);
        HuxPtr<Datum> back = Parse(SaveToText(root));
        uint32_t read = 0;
        EXPECT_EQ(HS::ToNumber(back, "u", &read), S_OK);
        EXPECT_EQ(read, value);
    }

    ASSERT_EQ(HS::SetNumber(root, "f", 1.5f), S_OK);
    EXPECT_STREQ(root->Find("f")->GetValueText(), "1.500000");
    // Six decimals are enough for 1.5, but would turn 1e-7 into 0.000000 and lose digits of
    // 0.1234567, so the stored text must carry more where the value needs it.
    const float floats[] = {1.5f, -0.1f, 0.1234567f, 1e-7f, 3.4e38f, std::numeric_limits<float>::denorm_min(), -0.0f};
    for (float value : floats)
    {
        ASSERT_EQ(HS::SetNumber(root, "f", value), S_OK);
        EXPECT_EQ(root->Find("f")->GetValue().GetKind(), HuxScript::kToken_Real);
        HuxPtr<Datum> back = Parse(SaveToText(root));
        ASSERT_TRUE(back) << value;
        float read = 0;
        EXPECT_EQ(HS::ToNumber(back, "f", &read), S_OK);
        // The bytes are compared because == holds between 0.0 and -0.0 and would hide a lost sign.
        EXPECT_EQ(std::memcmp(&read, &value, sizeof(float)), 0) << value << " stored as " << root->Find("f")->GetValueText();
    }
}

TEST_F(DatumTest, AddersStoreTheirKinds)
{
    HuxPtr<Datum> root(Datum::Create());
    root->SetName("R");
    // The overload follows the argument's C++ type, so the u suffix decides between unsigned and
    // signed. Each adder returns the new datum.
    EXPECT_EQ(HS::AddNumber(root, "u", 5u)->GetValue().GetKind(), HuxScript::kToken_Unsigned);
    EXPECT_EQ(HS::AddNumber(root, "i", -5)->GetValue().GetKind(), HuxScript::kToken_Signed);
    EXPECT_EQ(HS::AddNumber(root, "f", 0.5f)->GetValue().GetKind(), HuxScript::kToken_Real);
    EXPECT_EQ(HS::AddText(root, "t", "x")->GetValue().GetKind(), HuxScript::kToken_String);
    EXPECT_STREQ(HS::AddBool(root, "b", true)->GetValueText(), "true");
    // The writer uses CR LF and four spaces of indent. A bool goes out in quotes, a form that
    // ToBool reads back.
    EXPECT_EQ(SaveToText(root), "R =\r\n{\r\n    u = 5;\r\n    i = -5;\r\n    f = 0.500000;\r\n    t = \"x\";\r\n"
                                "    b = \"true\";\r\n}\r\n");
}
