// The entry a batch's flags choose, rule by rule, on BGRA and RGBA targets.
#include <gtest/gtest.h>

#include "XRender/primitives/XPrimitive.h"
#include "XRender/primitives/metal/XMetalPrimitivePipelines.h"
#include "XRender/primitives/metal/XMetalPrimitiveSystem.h"

using namespace XMetalPrimitivePipelines;

namespace
{
// One row of the table below: a batch's flags, whether a capture is running and the target, with
// the entry ChooseEntry must return for them.
struct Case
{
    const char* what;
    uint32_t flags;
    bool capturing;
    Target target;
    uint32_t entry;
};

// The first member tells BGRA from RGBA, the second whether the target has depth. Max alpha
// depends on both: the fallback on BGRA, 3 on RGBA with depth, 2 on RGBA without.
constexpr Target kBGRA{true, true};
constexpr Target kRGBADepth{false, true};
constexpr Target kRGBANoDepth{false, false};
constexpr uint32_t F = kFallback;

// Rows that set two competing flags pin the order of the rules. Bake pass 1 with composite while
// capturing must give 14, although composite while capturing gives 7 without it, so swapping those
// two rules in ChooseEntry fails here.
const Case kCases[] = {
    {"nothing", 0, false, kBGRA, F},
    {"bake pass 1 before everything", kPrimitiveFlag_BakePass1 | kPrimitiveFlag_Composite, true, kBGRA, 14},
    {"bake pass 2", kPrimitiveFlag_BakePass2, true, kRGBADepth, 15},
    {"capturing", kPrimitiveFlag_Composite, true, kBGRA, 7},
    {"composite solid, BGRA", kPrimitiveFlag_Composite | kPrimitiveFlag_CompositeSolid, false, kBGRA, 4},
    {"composite solid, RGBA", kPrimitiveFlag_Composite | kPrimitiveFlag_CompositeSolid, false, kRGBADepth, F},
    {"composite masked", kPrimitiveFlag_Composite | kPrimitiveFlag_CompositeMasked, false, kBGRA, 5},
    {"composite blended", kPrimitiveFlag_Composite | kPrimitiveFlag_CompositeBlended, false, kBGRA, 6},
    {"composite alone, BGRA", kPrimitiveFlag_Composite, false, kBGRA, 11},
    {"composite alone, RGBA", kPrimitiveFlag_Composite, false, kRGBADepth, 12},
    {"sub-flag without composite", kPrimitiveFlag_CompositeSolid, false, kBGRA, F},
    {"bake add", kPrimitiveFlag_BakeAdd | kPrimitiveFlag_BakeSubtract, false, kRGBANoDepth, 9},
    {"bake subtract", kPrimitiveFlag_BakeSubtract, false, kRGBANoDepth, 10},
    {"capture clear, BGRA", kPrimitiveFlag_CaptureClear, false, kBGRA, F},
    {"capture clear, RGBA", kPrimitiveFlag_CaptureClear, false, kRGBANoDepth, 8},
    {"standard beats max alpha", kPrimitiveFlag_Standard | kPrimitiveFlag_MaxAlpha, false, kRGBADepth, F},
    {"max alpha, BGRA", kPrimitiveFlag_MaxAlpha, false, kBGRA, F},
    {"max alpha, RGBA with depth", kPrimitiveFlag_MaxAlpha, false, kRGBADepth, 3},
    {"max alpha, RGBA without depth", kPrimitiveFlag_MaxAlpha, false, kRGBANoDepth, 2},
    {"blend solid", kPrimitiveFlag_BlendSolid | kPrimitiveFlag_Occluder, false, kBGRA, 13},
    {"occluder", kPrimitiveFlag_Occluder, false, kRGBANoDepth, 16},
    {"depth and matrix bits choose nothing", kPrimitiveFlag_Depth | kPrimitiveFlag_Matrix, false, kBGRA, F},
};
} // namespace

TEST(XMetalPrimitivePipelinesTest, TheFirstRuleThatAppliesChoosesTheEntry)
{
    for (const Case& c : kCases)
        EXPECT_EQ(ChooseEntry(c.flags, c.capturing, c.target), c.entry) << c.what;
    // ChooseEntry reports only that no rule picked an entry; FallbackEntry turns that into a real
    // one by target, 0 for BGRA and 1 for RGBA with depth.
    EXPECT_EQ(FallbackEntry(kBGRA), 0u);
    EXPECT_EQ(FallbackEntry(kRGBADepth), 1u);
}

TEST(XMetalPrimitivePipelinesTest, RowsDescribeTheVertexAndTheirBlending)
{
    uint32_t count = 0;
    const Row* rows = GetRows(&count);
    const Row* composite = nullptr;
    // The entry number is matched together with its group, so a row of another group that carries
    // the same number is not taken by mistake.
    for (uint32_t i = 0; i < count; ++i)
        if (rows[i].group == kGroup_Tex && rows[i].entry == 11)
            composite = &rows[i];
    ASSERT_NE(composite, nullptr);
    EXPECT_STREQ(composite->label, "TexBlendOriginalBGRA");
    const PipelineKey key = MakeKey(*composite, nullptr, nullptr);
    // Attributes 1 and 2 start at bytes 16 and 32 of a 40-byte vertex, which leaves 8 bytes for
    // the last one. A change to the vertex layout has to move offsets and stride together.
    EXPECT_EQ(key.attributeCount, 3u);
    EXPECT_EQ(key.attributes[1].offset, 16u);
    EXPECT_EQ(key.attributes[2].offset, 32u);
    EXPECT_EQ(key.layouts[0].stride, 40u);
    EXPECT_EQ(key.colourFormats[0], kFormat_BGRA8Unorm);
    EXPECT_EQ(key.depthFormat, kFormat_Depth32Float);
    EXPECT_EQ(key.stencilFormat, 0u);
    EXPECT_EQ(key.writeMasks[0], 0x0F);
    // rgb and alpha Add(One, OneMinusSourceAlpha)
    EXPECT_TRUE(key.colourAttachments[0].IsBlending());
    // These are Metal's raw blend factors, 1 for One and 5 for OneMinusSourceAlpha, the pair used
    // for colour already multiplied by its alpha.
    EXPECT_EQ(key.colourAttachments[0].sourceRGBFactor, 1u);
    EXPECT_EQ(key.colourAttachments[0].destinationRGBFactor, 5u);
    EXPECT_EQ(key.colourAttachments[0].sourceAlphaFactor, 1u);
    EXPECT_EQ(key.colourAttachments[0].destinationAlphaFactor, 5u);
    EXPECT_STREQ(GetVertexFunction(kGroup_WLD), "XPrim_SilhoutetteWLDTextureV");
    EXPECT_EQ(GetVertexFunction(7), nullptr);
}

// The type is compared as signed: 0xFFFFFFFF reads as -1 and 0x80000000 as the lowest int32, both
// nonzero and below 9, so they count as basic. An unsigned comparison would reject them. Type 2 is
// in range yet fails, because its option is 1.
TEST(XMetalPrimitiveBasicTypeTest, BasicTypesAreNonzeroAndBelowNineAsSignedNumbersWithOptionZero)
{
    XMetalPrimitiveSystem system(1, 1);
    const struct
    {
        uint32_t type;
        uint32_t option;
        bool basic;
    } cases[] = {
        {0, 0, false},  {1, 0, true},           {8, 0, true},           {9, 0, false},
        {10, 0, false}, {0xFFFFFFFFu, 0, true}, {0x80000000u, 0, true}, {2, 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(system.IsBasicType(c.type, c.option), c.basic) << c.type << " option " << c.option;
}
