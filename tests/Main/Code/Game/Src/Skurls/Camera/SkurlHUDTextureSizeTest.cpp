// The HUD's texture sizes come from the UI resources: a texture held with a prepared asset gives
// its size, by the file name exactly; a missing one, or one whose file cannot be read, gives none.
#include <gtest/gtest.h>

#include "Skurls/Camera/SkurlHUDDraw.h"
#include "ui/UiTextureKit.h"

TEST(SkurlHUDTextureSizeTest, SizesAreTheUiResourcesOwnAndMissingTexturesHaveNone)
{
    ASSERT_NE(UiTextureKit::AddTexture("HU_SizeProbe_01.png", 8, 32), nullptr);
    ASSERT_TRUE(UiTextureKit::StartedUi());
    ASSERT_TRUE(UiTextureKit::ReadTextures("[DIR] nowhere/\n[TEXTURE] 39990 HU_SizeProbe_02.png\n[END]\n"));
    struct Case
    {
        const char* name;
        bool found;
        float width;
        float height;
    };
    const Case cases[] = {
        {"HU_SizeProbe_01.png", true, 8.0f, 32.0f},
        {"hu_sizeprobe_01.png", false, 0.0f, 0.0f}, // names are compared exactly
        {"HU_SizeProbe_02.png", false, 0.0f, 0.0f}, // listed, but its file is not there
        {"HU_SizeProbe_03.png", false, 0.0f, 0.0f},
        {nullptr, false, 0.0f, 0.0f},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name != nullptr ? row.name : "null");
        float width = -1.0f;
        float height = -1.0f;
        EXPECT_EQ(SkurlHUDDraw::GetTextureSize(row.name, &width, &height), row.found);
        if (row.found)
        {
            EXPECT_EQ(width, row.width);
            EXPECT_EQ(height, row.height);
        }
    }
    // Replaced under the same name, the newer size holds; removed, there is none.
    ASSERT_NE(UiTextureKit::AddTexture("HU_SizeProbe_01.png", 16, 4), nullptr);
    float width = 0.0f;
    float height = 0.0f;
    ASSERT_TRUE(SkurlHUDDraw::GetTextureSize("HU_SizeProbe_01.png", &width, &height));
    EXPECT_EQ(width, 16.0f);
    EXPECT_EQ(height, 4.0f);
    UiTextureKit::RemoveTextures({"HU_SizeProbe_01.png", "HU_SizeProbe_02.png"});
    EXPECT_FALSE(SkurlHUDDraw::GetTextureSize("HU_SizeProbe_01.png", &width, &height));
}
