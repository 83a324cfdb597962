// The gadget icon beside the current creature: an equipment without an icon texture, and the
// stand-in "no equipment" 78 or anything past the table, draw nothing; a shown icon sits at
// (50, 82) from the creature, scaled to 0.6 of 42 pixels, over its plate.
#include <gtest/gtest.h>

#include <vector>

#include "HUDPlateTextures.h"
#include "HUDTestWorld.h"
#include "Skurls/Camera/SkurlHUDGadgetIcon.h"

using Call = SkurlHUDDraw::Call;
using HUDTesting::HUDWorld;

TEST(SkurlHUDGadgetIconTest, AnEquipmentWithoutAnIconTextureDrawsNothing)
{
    HUDTesting::PlateTextures textures;
    HUDWorld world;
    SkurlHUDGadgetIcon& icon = *world.HUD().GetGadgetIcon();
    // Shown from the start, so an empty list can only come from the equipment and not from the
    // icon being hidden.
    icon.SetVisible(true);
    // No icon texture is stated yet: the UI has none for any row.
    const struct
    {
        uint32_t equipment;
        const char* why;
    } rows[] = {{0, "no texture for its icon"}, {SkurlHUDGadgetIcon::kNoEquipment, "the stand-in none"},
                {SkurlHUDGadgetIcon::kNoEquipment + 1, "past the table"}, {0xFFFFFFFFu, "the largest index"}};
    // One icon object goes through all the rows, and each must leave both its texture name and the
    // draw list empty.
    for (const auto& row : rows)
    {
        icon.SetEquipment(row.equipment);
        world.drawn.clear();
        icon.RenderUpdate(0.0f);
        EXPECT_TRUE(icon.GetIcon().empty()) << row.why;
        EXPECT_TRUE(world.drawn.empty()) << row.why;
    }
}

TEST(SkurlHUDGadgetIconTest, AShownIconSitsBesideTheCreatureOverItsPlateRecordedOnce)
{
    HUDTesting::PlateTextures textures;
    const uint32_t equipment = HUDTesting::StateAnIcon(textures);
    ASSERT_LT(equipment, SkurlHUDGadgetIcon::kNoEquipment) << "some row has an icon";
    HUDWorld world;
    SkurlHUDGadgetIcon& icon = *world.HUD().GetGadgetIcon();
    icon.SetEquipment(equipment);
    world.drawn.clear();
    icon.RenderUpdate(0.0f);
    EXPECT_TRUE(world.drawn.empty()) << "not shown yet";
    icon.SetVisible(true);
    for (int frame = 0; frame < 2; ++frame)
    {
        SCOPED_TRACE(frame);
        world.drawn.clear();
        icon.RenderUpdate(0.0f);
        std::vector<Call> quads;
        std::vector<Call> images;
        // Sorting the calls by kind keeps their order within each kind, so the icon's own quad
        // comes first and the plate's three follow.
        for (const Call& call : world.drawn)
        {
            if (call.kind == Call::kQuad)
                quads.push_back(call);
            if (call.kind == Call::kDrawImage)
                images.push_back(call);
        }
        ASSERT_EQ(quads.size(), frame == 0 ? 4u : 1u) << "the icon, and the plate's three quads once";
        // For a quad, the call's font field carries the texture name.
        EXPECT_EQ(quads[0].font, icon.GetIcon());
        EXPECT_EQ(quads[0].x, 50.0f);
        EXPECT_EQ(quads[0].y, 82.0f);
        // 42 pixels at a scale of 0.6 make 25.2.
        EXPECT_EQ(quads[0].width, 42.0f * 0.6f);
        EXPECT_EQ(quads[0].order, 6);
        // The second frame has no quad after the icon's, so reading index 1 there would run past
        // the end.
        if (frame == 0)
        {
            EXPECT_EQ(quads[1].width, HUDTesting::kMiddleWidth * 27.3f + 5.0f) << "the plate's middle";
        }
        ASSERT_EQ(images.size(), 1u);
        // The plate's place follows from its texture sizes: right of the icon's x by the middle's
        // width and 10, and half a plate height below y 85.
        EXPECT_EQ(images[0].x, 50.0f + HUDTesting::kMiddleWidth + 10.0f);
        EXPECT_EQ(images[0].y, 82.0f + 3.0f - HUDTesting::kPlateHeight / 2.0f);
        EXPECT_EQ(images[0].order, 5) << "under the icon";
    }
    // The equipment stays set, so hiding alone must stop both the icon and its recorded plate.
    icon.SetVisible(false);
    world.drawn.clear();
    icon.RenderUpdate(0.0f);
    EXPECT_TRUE(world.drawn.empty());
}
