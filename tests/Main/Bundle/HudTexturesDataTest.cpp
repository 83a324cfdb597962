// The textures the game and the UI draw by file name are in the shipped resource list and load:
// the air strike's arrow, the arrow towards a creature off the screen, the replay's icon, the turn
// timer's panel and the drop-down list's arrow were named by the code and missing from the data,
// so each drew nothing (or the fallback) where it stood.
#include <gtest/gtest.h>

#include <string>

#include "BootDataKit.h"
#include "Skurls/Camera/SkurlHUDActivity.h"
#include "Skurls/Camera/SkurlHUDReplay.h"
#include "Skurls/Camera/TargetCursor.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "ios/XDefaultIOSStorage.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Resources/cRM_System.h"
#include "ui/Resources/cRM_Texture.h"
#include "ui/UiTextureKit.h"
#include "ui/Widgets/cIP2_2DDropDown.h"

TEST(HudTexturesDataTest, EachTextureTheGameDrawsByNameIsShippedAndLoads)
{
    XDefaultIOSStorage::Install();
    XID_TypeIDSystem::GetInstance();
    cIPB_PathSystem paths;
    ASSERT_TRUE(paths.Initialise("paths", HUX_BUNDLE_SOURCE_DIR "/uidata/"));
    auto resources = UiTextureKit::OwnUi();
    ASSERT_TRUE(UiTextureKit::ReadTextures(BootData::ReadShipped("uidata/system/ui_reslist_mobile.txt")));
    const struct
    {
        const char* name;
        uint32_t width, height;
    } textures[] = {
        {TargetCursor::kReticleImage, 32, 32},
        {TargetCursor::kArrowImage, 32, 32},
        {SkurlHUDActivity::kArrowImage, 32, 32},
        {SkurlHUDReplay::kPlayingIcon, 64, 64},
        // The data fields' own name for it, kept inside their file.
        {"HU_TimerPanelTeamColour_01.png", 16, 16},
        {cIP2_2DDropDown::kArrowTexture, 16, 16},
    };
    for (const auto& t : textures)
    {
        SCOPED_TRACE(t.name);
        auto* texture = static_cast<cRM_Texture*>(resources->GetResourceByName(t.name, cRM_System::kType_Texture));
        ASSERT_NE(texture, nullptr) << "in the resource list";
        ASSERT_NE(texture->GetAsset(), nullptr) << "loads";
        EXPECT_EQ(texture->GetWidth(), t.width);
        EXPECT_EQ(texture->GetHeight(), t.height);
    }
}
