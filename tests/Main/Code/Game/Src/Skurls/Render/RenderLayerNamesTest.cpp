/*
 * Checks the table of render layer names from both sides, by index and by text. A lookup by text
 * must hand back the table's own pointer for an exact match and null for anything else, and a
 * lookup by index must give null past the end. The last test pins both wording and position, so a
 * renamed, moved or added entry fails here.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Skurls/Render/RenderLayerNames.h"

namespace
{
TEST(RenderLayerNamesTest, AKnownNameAnswersTheTablesOwnText)
{
    // The string holds the same text at another address, so the pointer checks below can tell the
    // table's entry from the argument handed straight back.
    const std::string copy = "FWDP_Transparent:WS_LandscapeFG";
    const char* found = FindRenderLayerName(copy.c_str());
    ASSERT_NE(found, nullptr);
    EXPECT_NE(found, copy.c_str());
    EXPECT_EQ(found, GetRenderLayerName(7));
    EXPECT_STREQ(GetRenderLayerName(0), "FWDP_Transparent:WS_RenderGeometry_Wind");
    EXPECT_STREQ(GetRenderLayerName(27), "LoadingScreen:FINAL_LoadingScreen");
    // Entries run from 0 to 27, so 28 is the first index past the end.
    EXPECT_EQ(GetRenderLayerName(28), nullptr);
}

TEST(RenderLayerNamesTest, EveryEntryFindsItselfAndNoOtherTextMatches)
{
    // EXPECT_EQ on two char pointers compares addresses, not text, so each name must lead back to
    // its own entry's pointer.
    for (uint32_t i = 0; i < kRenderLayerNameCount; ++i)
        EXPECT_EQ(FindRenderLayerName(std::string(GetRenderLayerName(i)).c_str()), GetRenderLayerName(i))
            << i;
    // Near misses: wrong case, empty, no pass prefix, a trailing space, and a number the table
    // does not hold. Matching is exact over the whole text.
    for (const char* name : {"fwdp_transparent:ws_landscapefg", "", "WS_LandscapeFG",
                             "FWDP_Transparent:WS_LandscapeFG ", "PostProcessA:PPL_GUI_3"})
        EXPECT_EQ(FindRenderLayerName(name), nullptr) << '"' << name << '"';
    EXPECT_EQ(FindRenderLayerName(nullptr), nullptr);
}

TEST(RenderLayerNamesTest, TheTwentyEightNamesInTheirOrder)
{
    const char* const expected[] = {
        "FWDP_Transparent:WS_RenderGeometry_Wind",
        "FWDP_Transparent:WS_RenderGeometry_GameBG",
        "FWDP_Transparent:WS_RenderGeometry_GameMID_Behind_GUI",
        "FWDP_Transparent:WS_RenderGeometry_GameMID",
        "FWDP_Transparent:WS_RenderGeometry_GameFG",
        "FWDP_Transparent:WS_LandscapeBG",
        "FWDP_Transparent:WS_LandscapeMID",
        "FWDP_Transparent:WS_LandscapeFG",
        "BackgroundPass:WS_Background",
        "WaterPassBack:DRL_WaterLayer",
        "WaterPassFront:DRL_WaterLayer",
        "DRL_RenderGeometry_GameBG",
        "DRL_RenderGeometry_GuiBG",
        "PostProcessA:CombineLayers",
        "ParticlesBackground",
        "FWDP_Transparent:ParticlesBack",
        "FWDP_Transparent:ParticlesFront",
        "WaterPassFront:ParticlesWaterFront",
        "PostProcessA:ParticlesAdditive",
        "PostProcessA:PPL_ScriptEditor",
        "PostProcessA:PPL_GUI_1",
        "PostProcessA:PPL_Cursors",
        "PostProcessA:PPL_GUI_2",
        "PostProcessA:PPL_Fade",
        "PostProcessA:PPL_Last",
        "PostProcessA:PPL_LoadingScreen",
        "PostProcessA:PPL_Debug",
        "LoadingScreen:FINAL_LoadingScreen",
    };
    // This must stop the test on a mismatch, because the loop below would otherwise index past the
    // end of the expected array if the table grew.
    ASSERT_EQ(kRenderLayerNameCount, 28u);
    for (uint32_t i = 0; i < kRenderLayerNameCount; ++i)
        EXPECT_STREQ(GetRenderLayerName(i), expected[i]) << i;
}
} // namespace
