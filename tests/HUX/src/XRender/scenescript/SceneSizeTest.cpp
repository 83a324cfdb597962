// Size expressions and the script's named values, as tables.
#include <gtest/gtest.h>

#include <cstring>

#include "XRender/scenescript/SceneNameHash.h"
#include "XRender/scenescript/SceneScriptWords.h"
#include "XRender/scenescript/SceneSize.h"

namespace
{
// One row: the expression, the full dimension a relative size is taken of, and the expected
// result. The length is the number of characters the expression takes up, so a caller can step
// over it.
struct SizeCase
{
    const char* text;
    int32_t dimension;
    int16_t size;
    bool relative;
    uint32_t length;
};

// A fraction multiplies before it divides: "3/4" of 640 is 1920 / 4 = 480, and "%50/4" of 1136 is
// 56800 / 4 = 14200. A plain number ignores the dimension. The result keeps its low 16 bits, so
// "70000" reads as 4464. Division by zero gives 0.
TEST(SceneSize, EvaluatesEachFormOfExpression)
{
    const SizeCase kCases[] = {
        {"1/2", 1136, 568, true, 3},
        {"%50", 1136, 568, true, 3},
        {"%50/4", 1136, 14200, true, 5}, // the "/" rule wins; the "%" only marks the start
        {"1024", 1136, 1024, false, 4},
        {"1/0", 1136, 0, true, 3},
        {"%100", 640, 640, true, 4},
        {"3/4 Height", 640, 480, true, 3}, // the expression ends at its last digit
        {"%0", 1136, 0, true, 2},
        {"-1/2", 1136, -568, true, 4},
        {"256", 0, 256, false, 3},
        // 16-bit wrap: 50 x 1136 = 56800 does not fit and keeps its low 16 bits.
        {"50/1", 1136, static_cast<int16_t>(56800 - 65536), true, 4},
        {"70000", 1136, static_cast<int16_t>(70000 - 65536), false, 5},
        // The product wraps in 32 bits before the division.
        {"4000000/1", 1136, static_cast<int16_t>(static_cast<int32_t>(4000000u * 1136u)), true, 9},
        {"-2147483648/-1", 1, static_cast<int16_t>(0), true, 14},
        {"", 1136, 0, false, 0},
        {"x", 1136, 0, false, 0},
        {"%", 1136, 0, true, 1},
    };
    for (const SizeCase& c : kCases)
    {
        const SceneSize size = EvaluateSize(c.text, c.dimension);
        EXPECT_EQ(size.Size, c.size) << c.text;
        EXPECT_EQ(size.Relative, c.relative) << c.text;
        EXPECT_EQ(size.Length, c.length) << c.text;
    }
}

// The value and the extent are worked out apart. The reader accepts a leading blank or plus sign,
// where the extent is 0. The extent also counts a minus sign further on, so "5-3" has the value 5
// but an extent of 3.
TEST(SceneSize, TheNumberReaderAndTheScriptsStepDiffer)
{
    struct
    {
        const char* text;
        int32_t value;
        uint32_t extent;
    } const kCases[] = {
        {"42,", 42, 2},     {"-7)", -7, 2},  {" 5", 5, 0}, // read, but the script cannot step over the blank
        {"+5", 5, 0},       {"5-3", 5, 3},   {"", 0, 0},
        {"4294967297", 1, 10}, // wraps in 32 bits
    };
    for (const auto& c : kCases)
    {
        EXPECT_EQ(ReadSceneNumber(c.text), c.value) << c.text;
        EXPECT_EQ(SceneNumberExtent(c.text), c.extent) << c.text;
    }
}

TEST(SceneScriptWords, FormatNamesMapToImageFormatsAndBack)
{
    const struct
    {
        const char* name;
        uint32_t value;
    } kFormats[] = {
        {"RGB8", 0},     {"ARGB8", 1},    {"A8", 6},  {"RGBF", 27},
        {"RGBAF", 28},   {"RGF", 31},     {"DEPTH24", 33}, {"DEPTH32", 34},
        {"DEPTH24STENCIL8", 36}, {"R8", 39}, {"RG8", 40},
    };
    for (const auto& row : kFormats)
    {
        // Seeded with a value no row expects, so a lookup that succeeds without writing its answer
        // is caught.
        ImageFormat format = kImageFormat_Count;
        ASSERT_TRUE(FindSceneFormat(row.name, &format)) << row.name;
        EXPECT_EQ(static_cast<uint32_t>(format), row.value) << row.name;
        EXPECT_STREQ(GetSceneFormatName(row.value), row.name);
    }
    // A name must match whole and in case; a prefix, a trailing blank or an empty name finds
    // nothing and leaves the caller's value alone.
    for (const char* wrong : {"rgb8", "ARGB", "RGBA8", "", "DEPTH24 "})
    {
        ImageFormat format = kImageFormat_A8;
        EXPECT_FALSE(FindSceneFormat(wrong, &format)) << wrong;
        EXPECT_EQ(format, kImageFormat_A8) << "untouched";
    }
    EXPECT_EQ(GetSceneFormatName(kImageFormat_DXT1), nullptr);
    EXPECT_EQ(GetSceneFormatName(kImageFormat_Count), nullptr);
}

TEST(SceneScriptWords, SortOrderNames)
{
    const char* const kNames[] = {"State", "BackToFront", "FrontToBack", "Unsorted"};
    for (uint32_t i = 0; i < 4; ++i)
    {
        // 99 lies outside the four orders 0 to 3, so it shows whether the lookup wrote anything.
        uint32_t order = 99;
        ASSERT_TRUE(FindSceneSortOrder(kNames[i], &order));
        EXPECT_EQ(order, i);
        EXPECT_STREQ(GetSceneSortOrderName(i), kNames[i]);
    }
    uint32_t order = 99;
    EXPECT_FALSE(FindSceneSortOrder("State ", &order));
    EXPECT_FALSE(FindSceneSortOrder("state", &order));
    EXPECT_EQ(order, 99u);
    EXPECT_EQ(GetSceneSortOrderName(4), nullptr);
}

TEST(SceneNameHash, IsTheXorFormOfTimes33FromTheEmptyName)
{
    EXPECT_EQ(SceneNameHash(""), 5381u);
    EXPECT_EQ(SceneNameHash("a"), (5381u * 33u) ^ 'a');
    EXPECT_EQ(SceneNameHash("ab"), (((5381u * 33u) ^ 'a') * 33u) ^ 'b');
    EXPECT_NE(SceneNameHash("Sky"), SceneNameHash("sky")) << "case-sensitive";
    // After "aa" and "ab" the hashes differ by 1, so by 33 once multiplied. Their low bytes are
    // then 0xC5 and 0xE6, and XOR with 'B' and 'a' turns both into 0x87. Equal hashes therefore do
    // not prove equal names.
    EXPECT_EQ(SceneNameHash("aaB"), SceneNameHash("aba")) << "a known pair of one hash";
    // Bytes of 0x80 and above count as unsigned.
    EXPECT_EQ(SceneNameHash("\xE9"), (5381u * 33u) ^ 0xE9u);
}
} // namespace
