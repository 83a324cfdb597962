/*
 * Checks that looking up a render layer name hands back the table's own pointer, by exact text,
 * and null for anything else.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Skurls/RenderLayerNames.h"

namespace
{
TEST(RenderLayerNamesTest, AKnownNameAnswersTheTablesOwnText)
{
    const std::string copy = "FWDP_Transparent:WS_LandscapeFG";
    const char* found = FindRenderLayerName(copy.c_str());
    ASSERT_NE(found, nullptr);
    // EXPECT_EQ on char pointers compares addresses, so the heap copy proves the answer is table
    // storage and not the caller's buffer.
    EXPECT_NE(found, copy.c_str());
    EXPECT_EQ(found, GetRenderLayerName(7));
    EXPECT_STREQ(GetRenderLayerName(0), "FWDP_Transparent:WS_RenderGeometry_Wind");
    EXPECT_STREQ(GetRenderLayerName(27), "LoadingScreen:FINAL_LoadingScreen");
    EXPECT_EQ(GetRenderLayerName(28), nullptr);
}

TEST(RenderLayerNamesTest, EveryEntryFindsItselfAndNoOtherTextMatches)
{
    for (uint32_t i = 0; i < kRenderLayerNameCount; ++i)
        EXPECT_EQ(FindRenderLayerName(std::string(GetRenderLayerName(i)).c_str()), GetRenderLayerName(i))
            << i;
    // Near misses: wrong case, empty, the part after the colon alone, a trailing space.
    for (const char* name : {"fwdp_transparent:ws_landscapefg", "", "WS_LandscapeFG",
                             "FWDP_Transparent:WS_LandscapeFG ", "PostProcessA:PPL_GUI_3"})
        EXPECT_EQ(FindRenderLayerName(name), nullptr) << '"' << name << '"';
    EXPECT_EQ(FindRenderLayerName(nullptr), nullptr);
}
} // namespace
