// The shipped weapon panel's look: the "WeaponPanel" style of the style guide names a texture of
// the UI's resource list for each of the panel's five parts, each of which loads, and gives the
// cells and the name their colours.
#include <gtest/gtest.h>

#include <string>

#include "BootDataKit.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "ios/XDefaultIOSStorage.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_StyleGuide.h"
#include "ui/Resources/cRM_System.h"
#include "ui/Resources/cRM_Texture.h"
#include "ui/UiTextureKit.h"
#include "ui/WeaponPanel/cIP2_2DWeaponPanel.h"

// Follows each part from its style entry to a texture name, from there to the resource list and on
// to the loaded image, asserting every step before the next one uses its result.
TEST(WeaponPanelStyleDataTest, EachPartOfTheShippedStyleHasATextureThatLoads)
{
    XDefaultIOSStorage::Install();
    XID_TypeIDSystem::GetInstance();
    cIPB_PathSystem paths;
    ASSERT_TRUE(paths.Initialise("paths", HUX_BUNDLE_SOURCE_DIR "/uidata/"));
    cIP2_StyleGuide guide;
    ASSERT_TRUE(guide.Load(HUX_BUNDLE_SOURCE_DIR "/uidata/system/styleguide.txt"));
    const cIP2_Style* style = guide.FindStyle(cIP2_2DWeaponPanel::kType, "WeaponPanel");
    ASSERT_NE(style, nullptr);

    // Held in a local to the end of the test, because the loop below looks the textures up through
    // it.
    auto resources = UiTextureKit::OwnUi();
    ASSERT_TRUE(UiTextureKit::ReadTextures(BootData::ReadShipped("uidata/system/ui_reslist_mobile.txt")));
    // The expected sizes are in texels; the open button is the one part that isn't square, twice
    // as high as wide.
    const struct
    {
        const char* entry;
        uint32_t width, height;
    } parts[] = {{"PanelBack", 16, 16}, {"OpenButton", 16, 32}, {"Cell", 16, 16}, {"CellHighlight", 16, 16},
                 {"EquipName", 16, 16}};
    for (const auto& part : parts)
    {
        SCOPED_TRACE(part.entry);
        const cIP2_StyleState* state = cIP2_StyleGuide::FindState(style, part.entry);
        ASSERT_NE(state, nullptr);
        // The cast is unchecked and relies on the lookup asking for the texture type alone.
        auto* texture = static_cast<cRM_Texture*>(
            resources->GetResourceByName(state->texture.c_str(), cRM_System::kType_Texture));
        ASSERT_NE(texture, nullptr) << state->texture << " is in the resource list";
        // A texture can be listed and still have no asset, so the two asserts tell a name missing
        // from the list from an image that did not load.
        ASSERT_NE(texture->GetAsset(), nullptr) << state->texture << " loads";
        EXPECT_EQ(texture->GetWidth(), part.width);
        EXPECT_EQ(texture->GetHeight(), part.height);
    }
    // Neither state needs a null check here: the loop has already asserted "Cell" and "EquipName",
    // and a failure there would have left the test.
    const cIP2_StyleState* cell = cIP2_StyleGuide::FindState(style, "Cell");
    EXPECT_EQ(cell->fontColour, cIP2_PackColour(255, 255, 255, 255));
    const cIP2_StyleState* name = cIP2_StyleGuide::FindState(style, "EquipName");
    EXPECT_EQ(name->fontColour, cIP2_PackColour(255, 220, 64, 255));
}
