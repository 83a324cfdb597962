/*
 * Checks the primitive type describers against fixed tables: their ids, names, sizes and codes,
 * the text they print and parse, and the calls they make on an object stream. The text tests hand
 * a describer the raw bytes of a value and compare ToString, WriteText and FromString with literal
 * results. The stream tests write into a recording output stream, build a recording input stream
 * from it, and compare both the logged call names and the bytes that come back. Many values start
 * from a marker such as 99 or "unchanged", so a missing store can be told from a stored zero.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "HUX/src/XBase/RecordingObjectStream.h"
#include "HUX/src/XBase/TextSink.h"
#include "XBase/BooleanTypeInfo.h"
#include "XBase/ContainerTypeInfo.h"
#include "XBase/EnumTypeInfo.h"
#include "XBase/Float32TypeInfo.h"
#include "XBase/IntegerTypeInfo.h"
#include "XBase/InterfaceTypeInfo.h"
#include "XBase/PointerTypeInfo.h"
#include "XBase/StringTypeInfo.h"
#include "XBase/XString.h"
#include "XBase/XTextStream.h"

using namespace XBase;
using HuxTest::RecordingObjectInputStream;
using HuxTest::RecordingObjectOutputStream;

namespace
{
// An item's index is its enum value, and the nullptr ends the list, so values 0 to 4 have names.
// The five names share the prefix "kCullMode", which is dropped in print: value 2 comes out as
// "Back".
const char* const g_CullMode_Items[] = {"kCullModeOff",        "kCullModeFront",     "kCullModeBack",
                                        "kCullModeForceFront", "kCullModeForceBack", nullptr};

// The address a pointer-sized test value holds; never dereferenced.
void* const kFakeAddress = reinterpret_cast<void*>(uintptr_t{0x12345678});

// One row of expected facts about a describer. The numbers are written out by hand instead of
// being taken from the code, so a changed id or code shows up as a failure here.
struct PrimitiveCase
{
    PrimitiveTypeInfo* type;
    uint16_t id;
    const char* name;
    // Expected both as the size and as the alignment of the type.
    uint16_t size;
    uint16_t typeCode;
};

// The rows for Container, String, Interface and Pointer expect 8 bytes, so the table holds for a
// 64-bit build. Types with the same storage, such as Uint32 and XFourCC, still differ in id and
// type code.
const PrimitiveCase kPrimitives[] = {
    {&XCtr::g_ContainerTypeInfo, 1, "Container", 8, 0xE65B},
    {&g_BooleanTypeInfo, 3, "Boolean", 1, 0xE05B},
    {&g_Uint8TypeInfo, 4, "Uint8", 1, 0xE11B},
    {&g_Int8TypeInfo, 5, "Int8", 1, 0xE0DB},
    {&g_Uint16TypeInfo, 6, "Uint16", 2, 0xE19B},
    {&g_Int16TypeInfo, 7, "Int16", 2, 0xE15B},
    {&g_Uint32TypeInfo, 8, "Uint32", 4, 0xE21B},
    {&g_XFourCCTypeInfo, 9, "XFourCC", 4, 0xE25B},
    {&g_Int32TypeInfo, 10, "Int32", 4, 0xE1DB},
    {&g_Uint64TypeInfo, 11, "Uint64", 8, 0xE2DB},
    {&g_Float32TypeInfo, 13, "Float32", 4, 0xE31B},
    {&g_StringTypeInfo, 15, "String", 8, 0xE41B},
    {&g_Bitfield64TypeInfo, 17, "Bitfield64", 8, 0xE6DB},
    {&g_InterfaceTypeInfo, 18, "Interface", 8, 0xE61B},
    {&g_PointerTypeInfo, 19, "Pointer", 8, 0xE59B},
    {&g_EnumTypeInfo, 20, "Enum", 4, 0xE5DB},
};

// A value of up to eight bytes, laid out at the start like the type's own.
struct Value
{
    // Aligned to 8 so that a describer may read the bytes as a 64-bit integer or a pointer. The
    // zero fill keeps the bytes after a shorter value defined.
    alignas(8) unsigned char bytes[8] = {};
    // T must be trivially copyable and at most eight bytes long; nothing here checks it.
    // Of<uint16_t>(65535) sets the first two bytes to 0xFF and leaves the other six zero.
    template <class T> static Value Of(T v)
    {
        Value value;
        std::memcpy(value.bytes, &v, sizeof(T));
        return value;
    }
};

// Runs WriteText into a memory sink and returns what arrived there. The default width 0 adds no
// padding, and the default precision 6 makes 1.5f print as "1.500000". The sink is read while the
// text stream still exists, so the result depends on WriteText having passed its characters on by
// then.
std::string PrintText(PrimitiveTypeInfo* type, const void* value, const char* const* items = nullptr,
                      uint32_t width = 0, uint32_t precision = 6)
{
    HuxTest::TextSink sink;
    XTextStream text(&sink);
    text.SetWidth(width);
    text.SetPrecision(precision);
    type->WriteText(text, value, items);
    return sink.text;
}
} // namespace

TEST(TypeInfo, PrimitiveTableHasFixedIdsSizesAndCodes)
{
    for (const PrimitiveCase& c : kPrimitives)
    {
        // Adds the type name to every failure reported in this pass, since the checks below are
        // the same lines for each row.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.type->GetTypeId(), c.id);
        EXPECT_STREQ(c.type->GetName(), c.name);
        const HuxClassDescriptor* descriptor = c.type->GetDescriptor();
        // The next checks read through the descriptor, so a null one has to end the test here.
        ASSERT_NE(descriptor, nullptr);
        EXPECT_EQ(descriptor->size, c.size);
        EXPECT_EQ(descriptor->alignment, c.size);
        EXPECT_EQ(descriptor->typeCode, c.typeCode);
        EXPECT_EQ(descriptor->GetCategory(), kHuxTypeCategoryPrimitive);
        EXPECT_EQ(c.type->GetClass(), nullptr);
        // Describers are static: never counted, no interfaces.
        void* out = &out;
        EXPECT_EQ(c.type->QueryInterface(&IID_IXUnknown, &out), E_NOTIMPL);
        EXPECT_EQ(c.type->AddRef(), 1u);
        EXPECT_EQ(c.type->Release(), 1u);
        // The 77 is a marker: GetFields answers null and leaves the count as it was. A caller that
        // sees null must not use its count variable, and GetFieldCount is the call that reports 0.
        uint32_t count = 77;
        EXPECT_EQ(c.type->GetFields(&count), nullptr);
        EXPECT_EQ(count, 77u);
        EXPECT_EQ(c.type->GetFieldCount(), 0u);
    }
}

// Runs each value through ToString and WriteText, because the two differ for some types. An
// interface prints "12345678" through one and "0x12345678" through the other, while pointers,
// containers and enums give text through WriteText alone.
TEST(TypeInfo, PrintForms)
{
    struct Case
    {
        PrimitiveTypeInfo* type;
        Value value;
        // S_OK does not prove that text was produced: pointers and containers answer S_OK and
        // leave the string alone, while enums answer E_NOTIMPL.
        HRESULT toStringStatus;
        const char* toString; // null: ToString leaves the text as it was
        const char* writeText;
    };
    // Boolean byte 7 must print as "true", so the byte is tested for nonzero and not compared with
    // 1. XFourCC prints as a plain number: 0x41424344 is 1094861636. Enum value 5 is the index of
    // the closing nullptr, one past the last item, and must print as invalid.
    const Case cases[] = {
        {&g_BooleanTypeInfo, Value::Of<uint8_t>(1), S_OK, "true", "true"},
        {&g_BooleanTypeInfo, Value::Of<uint8_t>(0), S_OK, "false", "false"},
        {&g_BooleanTypeInfo, Value::Of<uint8_t>(7), S_OK, "true", "true"},
        {&g_Uint8TypeInfo, Value::Of<uint8_t>(200), S_OK, "200", "200"},
        {&g_Int8TypeInfo, Value::Of<int8_t>(-5), S_OK, "-5", "-5"},
        {&g_Uint16TypeInfo, Value::Of<uint16_t>(65535), S_OK, "65535", "65535"},
        {&g_Int16TypeInfo, Value::Of<int16_t>(-300), S_OK, "-300", "-300"},
        {&g_Uint32TypeInfo, Value::Of<uint32_t>(4294967295u), S_OK, "4294967295", "4294967295"},
        {&g_XFourCCTypeInfo, Value::Of<uint32_t>(0x41424344u), S_OK, "1094861636", "1094861636"},
        {&g_Int32TypeInfo, Value::Of<int32_t>(-7), S_OK, "-7", "-7"},
        {&g_Uint64TypeInfo, Value::Of<uint64_t>(uint64_t{1} << 40), S_OK, "1099511627776", "1099511627776"},
        {&g_Bitfield64TypeInfo, Value::Of<uint64_t>(~uint64_t{0}), S_OK, "18446744073709551615",
         "18446744073709551615"},
        {&g_Float32TypeInfo, Value::Of<float>(1.5f), S_OK, "1.500000", "1.500000"},
        {&g_InterfaceTypeInfo, Value::Of<void*>(kFakeAddress), S_OK, "12345678", "0x12345678"},
        {&g_PointerTypeInfo, Value::Of<void*>(kFakeAddress), S_OK, nullptr, "0x12345678"},
        {&XCtr::g_ContainerTypeInfo, Value::Of<void*>(kFakeAddress), S_OK, nullptr, "0x12345678"},
        {&g_EnumTypeInfo, Value::Of<uint32_t>(2), E_NOTIMPL, nullptr, "Back"},
        {&g_EnumTypeInfo, Value::Of<uint32_t>(4), E_NOTIMPL, nullptr, "ForceBack"},
        {&g_EnumTypeInfo, Value::Of<uint32_t>(5), E_NOTIMPL, nullptr, "Invalid enum value (5)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.type->GetName()) + " -> " + c.writeText);
        // Starts with known text so that a ToString which writes nothing can be seen. The item
        // list goes to each type, and the expected texts show that only the enum rows depend on
        // it.
        XString text("unchanged");
        EXPECT_EQ(c.type->ToString(text, c.value.bytes, g_CullMode_Items), c.toStringStatus);
        EXPECT_STREQ(text, c.toString != nullptr ? c.toString : "unchanged");
        EXPECT_EQ(PrintText(c.type, c.value.bytes, g_CullMode_Items), c.writeText);
    }
}

// Compares buffer addresses to show that ToString hands out the same character buffer. FromString
// then gives value the new text, and the last check shows that text still reads "a<b": the shared
// characters were replaced for value, not overwritten in place. It also shows that the '<' is
// printed without escaping.
TEST(TypeInfo, StringTextSharesTheString)
{
    XString value("a<b");
    XString text;
    EXPECT_EQ(g_StringTypeInfo.ToString(text, &value, nullptr), S_OK);
    EXPECT_EQ(static_cast<const char*>(text), static_cast<const char*>(value)); // shared, not copied
    EXPECT_EQ(g_StringTypeInfo.FromString(&value, "new", nullptr), S_OK);
    EXPECT_STREQ(value, "new");
    EXPECT_EQ(PrintText(&g_StringTypeInfo, &text), "a<b");
}

TEST(TypeInfo, BooleanFromStringIgnoresCaseAndRefusesOtherText)
{
    for (const char* yes : {"true", "TRUE", "True", "tRuE"})
    {
        // Starts as false so that S_OK without a store would fail the next check.
        bool value = false;
        EXPECT_EQ(g_BooleanTypeInfo.FromString(&value, yes, nullptr), S_OK) << yes;
        EXPECT_TRUE(value);
    }
    bool value = true;
    EXPECT_EQ(g_BooleanTypeInfo.FromString(&value, "FALSE", nullptr), S_OK);
    EXPECT_FALSE(value);
    // The whole text has to match, so "truee" is refused. Numbers are refused as well, although a
    // byte of 1 prints as "true".
    for (const char* no : {"yes", "1", "", "truee"})
    {
        value = true;
        EXPECT_EQ(g_BooleanTypeInfo.FromString(&value, no, nullptr), E_FAIL) << no;
        EXPECT_TRUE(value); // unchanged
    }
}

// Parsing an integer reports S_OK whatever the text is. A value too large for the type keeps its
// low bits: "300" in a Uint8 is 300 - 256 = 44, and "-1" in a Uint16 is 65535. Text without digits
// gives 0, and "  -12xyz" skips the spaces and stops at the 'x'.
TEST(TypeInfo, IntegerFromStringNeverFailsAndKeepsTheWidth)
{
    struct Case
    {
        PrimitiveTypeInfo* type;
        const char* text;
        // Compared as the type's own bytes widened with zeros. That is why -12 goes through
        // uint32_t first and becomes 4294967284; a sign-extended -12 could not match.
        uint64_t expected;
    };
    const Case cases[] = {
        {&g_Uint8TypeInfo, "300", 44},
        {&g_Uint16TypeInfo, "-1", 65535},
        {&g_Int32TypeInfo, "abc", 0},
        {&g_Int32TypeInfo, "  -12xyz", static_cast<uint32_t>(-12)},
        {&g_Uint32TypeInfo, "4294967295", 4294967295u},
        {&g_Uint64TypeInfo, "1099511627776", uint64_t{1} << 40},
    };
    for (const Case& c : cases)
    {
        Value value;
        EXPECT_EQ(c.type->FromString(value.bytes, c.text, nullptr), S_OK) << c.text;
        uint64_t read = 0;
        // Copies just the bytes the type owns into a zeroed 64-bit integer. They land in its low
        // end because the platform is little-endian.
        std::memcpy(&read, value.bytes, c.type->GetDescriptor()->size);
        EXPECT_EQ(read, c.expected) << c.type->GetName() << " " << c.text;
    }
    // Starts at 3 so that the 0 is known to come from FromString.
    float f = 3.0f;
    EXPECT_EQ(g_Float32TypeInfo.FromString(&f, "not a number", nullptr), S_OK);
    EXPECT_EQ(f, 0.0f);
}

// Uses 2^40 because it does not fit in 32 bits: a 32-bit step in printing or parsing would lose
// it. Its text, 1099511627776, has the 13 characters checked below.
TEST(TypeInfo, Uint64TextRoundTrips)
{
    const uint64_t big = uint64_t{1} << 40;
    XString text;
    ASSERT_EQ(g_Uint64TypeInfo.ToString(text, &big, nullptr), S_OK);
    EXPECT_EQ(text.GetLength(), 13u);
    uint64_t back = 0;
    ASSERT_EQ(g_Uint64TypeInfo.FromString(&back, text, nullptr), S_OK);
    EXPECT_EQ(back, big);
}

TEST(TypeInfo, FloatWriteTextHonoursWidthAndPrecision)
{
    const float value = 1.5f;
    // "1.50" has four characters, so width 8 puts four spaces in front.
    EXPECT_EQ(PrintText(&g_Float32TypeInfo, &value, nullptr, 8, 2), "    1.50");
    // With no decimals 1.5 lies exactly between 1 and 2 and is rounded to the even digit, 2.
    EXPECT_EQ(PrintText(&g_Float32TypeInfo, &value, nullptr, 0, 0), "2");
}

// The 16-bit value is padded on the left to five characters, but the 64-bit one ignores the width
// and prints "42" alone. Columns that mix the two will not line up by width.
TEST(TypeInfo, IntegerWriteTextHonoursWidthButNot64Bit)
{
    const uint16_t small = 42;
    EXPECT_EQ(PrintText(&g_Uint16TypeInfo, &small, nullptr, 5), "   42");
    const uint64_t wide = 42;
    EXPECT_EQ(PrintText(&g_Uint64TypeInfo, &wide, nullptr, 5), "42");
}

TEST(TypeInfo, EnumItemNames)
{
    uint32_t value = 99;
    // An item can be given by its name without the common prefix, by its full name or by its
    // index. All three forms name item 3.
    for (const char* text : {"ForceFront", "kCullModeForceFront", "3"})
    {
        value = 99;
        EXPECT_EQ(g_EnumTypeInfo.FromString(&value, text, g_CullMode_Items), S_OK) << text;
        EXPECT_EQ(value, 3u) << text;
    }
    // Numbers outside the list are refused and the value stays 99. 4294967298 is 2^32 + 2: cut to
    // 32 bits it would become 2, a valid item, so the range has to be checked before narrowing.
    // Without an item list even "0" is refused.
    value = 99;
    EXPECT_EQ(g_EnumTypeInfo.FromString(&value, "7", g_CullMode_Items), E_FAIL);
    EXPECT_EQ(g_EnumTypeInfo.FromString(&value, "-1", g_CullMode_Items), E_FAIL);
    EXPECT_EQ(g_EnumTypeInfo.FromString(&value, "4294967298", g_CullMode_Items), E_FAIL);
    EXPECT_EQ(g_EnumTypeInfo.FromString(&value, "0", nullptr), E_FAIL);
    EXPECT_EQ(value, 99u);

    // No name matches: the text is read as atoi reads it, and text without digits reads as 0,
    // the first item. Names match with case, so a name in other letters is such text too.
    struct Case
    {
        const char* text;
        uint32_t value;
    };
    for (const Case& c :
         {Case{"Bogus", 0}, Case{"", 0}, Case{"forcefront", 0}, Case{"2Back", 2}, Case{" 4", 4}})
    {
        // Set back to 99 in each pass, so an expected 0 shows that the first item was really
        // stored.
        value = 99;
        EXPECT_EQ(g_EnumTypeInfo.FromString(&value, c.text, g_CullMode_Items), S_OK) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }

    // A list holding only its terminator has no item 0, so it prints the same message as a null
    // list.
    const char* const empty[] = {nullptr};
    const uint32_t zero = 0;
    EXPECT_EQ(PrintText(&g_EnumTypeInfo, &zero, nullptr), "Invalid enum value (0)");
    EXPECT_EQ(PrintText(&g_EnumTypeInfo, &zero, empty), "Invalid enum value (0)");

    // The prefix is cut at the first difference with the first item, even inside a word.
    const char* const modes[] = {"kModeAlpha", "kModeAll", nullptr};
    // "kModeAlpha" and "kModeAll" agree up to "kModeAl", seven characters, and then differ in 'p'
    // and 'l'. Item 1 therefore prints as the single "l".
    EXPECT_EQ(EnumTypeInfo::CommonPrefixLength(modes), 7u);
    const uint32_t one = 1;
    EXPECT_EQ(PrintText(&g_EnumTypeInfo, &one, modes), "l");
    // With one item there is no other name to differ from, so the prefix is the entire
    // five-character name.
    const char* const single[] = {"kOnly", nullptr};
    EXPECT_EQ(EnumTypeInfo::CommonPrefixLength(single), 5u);
}

// Container, interface and pointer values cannot be made from text. The call must fail with
// E_NOTIMPL and leave the pointer alone, even for digits like those that ToString prints for an
// interface.
TEST(TypeInfo, ReferenceTypesRefuseText)
{
    void* pointer = kFakeAddress;
    for (PrimitiveTypeInfo* type : {static_cast<PrimitiveTypeInfo*>(&XCtr::g_ContainerTypeInfo),
                                    static_cast<PrimitiveTypeInfo*>(&g_InterfaceTypeInfo),
                                    static_cast<PrimitiveTypeInfo*>(&g_PointerTypeInfo)})
    {
        EXPECT_EQ(type->FromString(&pointer, "12345678", nullptr), E_NOTIMPL) << type->GetName();
        EXPECT_EQ(pointer, kFakeAddress);
    }
}

// ---- streaming -------------------------------------------------------------------------------

TEST(TypeInfoStream, ArraysMoveInOneCallPerField)
{
    struct Case
    {
        PrimitiveTypeInfo* type;
        const char* write;
        const char* read;
    };
    // The name shows the storage a type travels as: XFourCC and Enum use the Uint32 calls,
    // Bitfield64 the Uint64 calls. The "(f,3)" pins one call with the field name and the full
    // count, not three calls of one value.
    const Case cases[] = {
        {&g_BooleanTypeInfo, "WriteBools(f,3)", "ReadBools(f,3)"},
        {&g_Uint8TypeInfo, "WriteUint8s(f,3)", "ReadUint8s(f,3)"},
        {&g_Int8TypeInfo, "WriteInt8s(f,3)", "ReadInt8s(f,3)"},
        {&g_Uint16TypeInfo, "WriteUint16s(f,3)", "ReadUint16s(f,3)"},
        {&g_Int16TypeInfo, "WriteInt16s(f,3)", "ReadInt16s(f,3)"},
        {&g_Uint32TypeInfo, "WriteUint32s(f,3)", "ReadUint32s(f,3)"},
        {&g_XFourCCTypeInfo, "WriteUint32s(f,3)", "ReadUint32s(f,3)"},
        {&g_EnumTypeInfo, "WriteUint32s(f,3)", "ReadUint32s(f,3)"},
        {&g_Int32TypeInfo, "WriteInt32s(f,3)", "ReadInt32s(f,3)"},
        {&g_Uint64TypeInfo, "WriteUint64s(f,3)", "ReadUint64s(f,3)"},
        {&g_Bitfield64TypeInfo, "WriteUint64s(f,3)", "ReadUint64s(f,3)"},
        {&g_Float32TypeInfo, "WriteFloat32s(f,3)", "ReadFloat32s(f,3)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type->GetName());
        // Room for three values of the widest type, 8 bytes each. The first three bytes are 1, 0,
        // 1, so they are also valid booleans.
        alignas(8) unsigned char values[24] = {1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        RecordingObjectOutputStream out;
        ASSERT_EQ(c.type->WriteValues(&out, values, "f", 3, nullptr), S_OK);
        EXPECT_EQ(out.calls, std::vector<std::string>{c.write});

        RecordingObjectInputStream in(out);
        alignas(8) unsigned char back[24] = {};
        ASSERT_EQ(c.type->ReadValues(&in, back, "f", 3, nullptr), S_OK);
        EXPECT_EQ(in.calls, std::vector<std::string>{c.read});
        // Compares bytes, not values, and only the part that three values of this type fill: 3
        // bytes for Uint8, all 24 for Uint64.
        EXPECT_EQ(std::memcmp(back, values, 3 * c.type->GetDescriptor()->size), 0);
    }
}

TEST(TypeInfoStream, StringsRoundTrip)
{
    XString values[2] = {XString("one"), XString("two")};
    RecordingObjectOutputStream out;
    ASSERT_EQ(g_StringTypeInfo.WriteValues(&out, values, "names", 2, nullptr), S_OK);
    EXPECT_EQ(out.calls, std::vector<std::string>{"WriteStrings(names,2)"});
    RecordingObjectInputStream in(out);
    XString back[2];
    ASSERT_EQ(g_StringTypeInfo.ReadValues(&in, back, "names", 2, nullptr), S_OK);
    EXPECT_STREQ(back[0], "one");
    EXPECT_STREQ(back[1], "two");
}

TEST(TypeInfoStream, StreamFailureIsHandedUp)
{
    const int32_t values[2] = {1, 2};
    RecordingObjectOutputStream out;
    out.failWith = E_FAIL;
    EXPECT_EQ(g_Int32TypeInfo.WriteValues(&out, values, "f", 2, nullptr), E_FAIL);
    // Pointers write one placeholder each and stop at the first failure.
    void* pointers[3] = {kFakeAddress, kFakeAddress, kFakeAddress};
    // Drops the call logged by the Int32 write, so the count below belongs to the pointers alone.
    // The refused call is logged too, which makes one entry mean that the second pointer was not
    // tried.
    out.calls.clear();
    EXPECT_EQ(g_PointerTypeInfo.WriteValues(&out, pointers, "p", 3, nullptr), E_FAIL);
    EXPECT_EQ(out.calls.size(), 1u);

    // An input stream without bytes. Its own failure status must reach the caller unchanged, not
    // be turned into a general E_FAIL.
    RecordingObjectInputStream empty;
    int32_t back[2] = {5, 6};
    EXPECT_EQ(g_Int32TypeInfo.ReadValues(&empty, back, "f", 2, nullptr), static_cast<HRESULT>(0x90000001u));
}

// An address means nothing in another process, so each pointer is written as a 32-bit zero: two
// pointers take 8 bytes in the stream, though they take 16 in memory. Writing makes one call per
// pointer, while reading makes a single array call and sets the pointers to null.
TEST(TypeInfoStream, PointersTravelAsZeroPlaceholders)
{
    void* pointers[2] = {kFakeAddress, kFakeAddress};
    RecordingObjectOutputStream out;
    ASSERT_EQ(g_PointerTypeInfo.WriteValues(&out, pointers, "p", 2, nullptr), S_OK);
    EXPECT_EQ(out.calls, (std::vector<std::string>{"WriteUint32(p)", "WriteUint32(p)"}));
    EXPECT_EQ(out.bytes, std::vector<uint8_t>(8, 0));

    RecordingObjectInputStream in(out);
    ASSERT_EQ(g_PointerTypeInfo.ReadValues(&in, pointers, "p", 2, nullptr), S_OK);
    EXPECT_EQ(in.calls, std::vector<std::string>{"ReadUint32s(p,2)"});
    EXPECT_EQ(in.position, 8u);
    EXPECT_EQ(pointers[0], nullptr);
    EXPECT_EQ(pointers[1], nullptr);
}

// A null destination means the data is unwanted, but the stream must still move past it or the
// next field would be read from the wrong place. Five Int32 values are 20 bytes.
TEST(TypeInfoStream, NullValuesSkip)
{
    RecordingObjectInputStream in;
    in.bytes.assign(20, 0xAB);
    ASSERT_EQ(g_Int32TypeInfo.ReadValues(&in, nullptr, "skip", 5, nullptr), S_OK);
    EXPECT_EQ(in.position, 20u);
}
