/*
 * Checks the functions that turn engine enum numbers into Metal numbers by comparing them with
 * pairs of input and expected output. Two neighbouring pairs pin down the two ends of a run or the
 * jump across a gap, and a pair with kHMetalNoValue marks the first number past the end of a map.
 * Maps without a table of pairs are probed directly at the last valid number, the one after it, or
 * both.
 */
#include <gtest/gtest.h>

#include "XRender/metal/HMetalEnumMaps.h"

namespace
{
struct Case
{
    uint32_t engine;
    uint32_t metal;
};

// The ends of every run of the pixel-format table, and the values around its gaps.
const Case kPixelFormats[] = {
    {0, 0},     {1, 1},
    {2, 10},    {6, 14},
    {7, 20},    {8, 22},
    {11, 25},   {12, 30},
    {16, 34},   {17, 40},
    {20, 43},   {21, 53},
    {23, 55},   {24, 60},
    {25, 62},   {28, 65},
    {29, 70},   {33, 74},
    {34, 80},   {35, 81},
    {36, 90},   {39, 93},
    {40, 554},  {41, 555},
    {42, 103},  {44, 105},
    {45, 110},  {46, 112},
    {49, 115},  {50, 552},
    {51, 553},  {52, 123},
    {54, 125},  {55, 160},
    {62, 167},  {63, 170},
    {64, 172},  {65, 174},
    {66, 176},  {67, 178},
    {68, 179},  {69, 180},
    {72, 183},  {73, 186},
    {77, 190},  {78, 192},
    {86, 200},  {87, 204},
    {91, 208},  {92, 210},
    {100, 218}, {101, 240},
    {102, 241}, {103, 252},
    {104, 253}, {105, 260},
    {106, 261}, {107, kHMetalNoValue},
};

// The samples up to 42 keep their number. From 43 on Metal runs two ahead, so 43 gives 45 and 51
// gives 53, and 52 is already out of range.
const Case kVertexFormats[] = {
    {0, 0}, {29, 29}, {42, 42}, {43, 45}, {47, 49}, {51, 53}, {52, kHMetalNoValue}};
// Only 0 keeps its number; 1 to 3 move up by one, so no engine mode yields Metal value 1.
const Case kAddressModes[] = {{0, 0}, {1, 2}, {2, 3}, {3, 4}, {4, kHMetalNoValue}};
// Metal value 8 is skipped: 7 stays 7, but 8 becomes 9.
const Case kTextureTypes[] = {{0, 0}, {2, 2}, {7, 7}, {8, 9}, {9, kHMetalNoValue}};
} // namespace

TEST(HMetalEnumMaps, PixelFormatsMapToTheirMetalValues)
{
    for (const Case& c : kPixelFormats)
        EXPECT_EQ(HMetalPixelFormat(c.engine), c.metal) << "engine format " << c.engine;
}

TEST(HMetalEnumMaps, TheSmallTablesMapAndEndWhereTheyEnd)
{
    for (const Case& c : kVertexFormats)
        EXPECT_EQ(HMetalVertexFormat(c.engine), c.metal) << "vertex format " << c.engine;
    for (const Case& c : kAddressModes)
        EXPECT_EQ(HMetalAddressMode(c.engine), c.metal) << "address mode " << c.engine;
    for (const Case& c : kTextureTypes)
        EXPECT_EQ(HMetalTextureType(c.engine), c.metal) << "texture type " << c.engine;
    EXPECT_EQ(HMetalBlendFactor(18), 18u);
    EXPECT_EQ(HMetalBlendFactor(19), kHMetalNoValue);
    EXPECT_EQ(HMetalBlendOperation(4), 4u);
    EXPECT_EQ(HMetalBlendOperation(5), kHMetalNoValue);
    EXPECT_EQ(HMetalCompareFunction(7), 7u);
    EXPECT_EQ(HMetalStencilOperation(8), kHMetalNoValue);
    EXPECT_EQ(HMetalMinMagFilter(1), 1u);
    EXPECT_EQ(HMetalMinMagFilter(2), kHMetalNoValue);
    EXPECT_EQ(HMetalMipFilter(2), 2u);
    EXPECT_EQ(HMetalMipFilter(3), kHMetalNoValue);
}
