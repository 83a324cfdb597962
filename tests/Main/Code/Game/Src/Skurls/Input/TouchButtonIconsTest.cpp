// The touch controls' icon table over a UI resource system holding every image but three (one
// missing, one stored in other letter case, one in another folder). The table is process-wide and is built once, so
// one test walks its whole life: a build before the resource system exists, before the build,
// two builds, and the entries' assets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../GameTestKit.h"

#include "Skurls/Input/TouchButtonIcons.h"
#include "ui/UiLogCapture.h"
#include "ui/cRM_System.h"

namespace
{
int g_prepared = 0;

std::unique_ptr<cRM_Asset> PrepareImage(const cRM_Resource&)
{
    ++g_prepared;
    return std::make_unique<cRM_Asset>();
}

std::unique_ptr<cRM_Asset> PrepareNothing(const cRM_Resource&)
{
    ++g_prepared;
    return nullptr;
}
} // namespace

TEST(TouchButtonIconsTest, TheTableIsLookedUpOnceAndSharesItsAssets)
{
    // A set-up that runs before the UI start-up made the resource system builds nothing, so that
    // the first set-up after it still finds the images.
    ASSERT_EQ(cRM_System::GetInstance(), nullptr);
    TouchButtonIcons::Build();
    EXPECT_FALSE(TouchButtonIcons::IsBuilt());
    EXPECT_EQ(TouchButtonIcons::GetResource(1), nullptr);

    cRM_System system;
    for (uint32_t i = 0; i < TouchButtonIcons::kCount; ++i)
    {
        const std::string name = TouchButtonIcons::kNames[i];
        if (i == 6) // missing
            continue;
        if (i == 4) // stored in other letter case
        {
            ASSERT_NE(system.AddResource("qyvm_hu_rotate_01.png", 0, &PrepareImage), nullptr);
            continue;
        }
        // Entry 12 is held in another folder; 13 is typed by its extension.
        ASSERT_NE(system.AddResource(i == 12 ? ("icons/" + name).c_str() : name.c_str(),
                                     i == 13 ? 0 : cRM_System::kType_Texture, i == 3 ? &PrepareNothing : &PrepareImage),
                  nullptr);
    }
    // An image of the right name but not a texture is not an icon.
    ASSERT_EQ(system.AddResource("system.bin", 0, &PrepareImage), nullptr);

    EXPECT_FALSE(TouchButtonIcons::IsBuilt());
    EXPECT_EQ(TouchButtonIcons::Get(1), nullptr);
    EXPECT_EQ(system.GetLookupCount(), 0u);

    TouchButtonIcons::Build();
    TouchButtonIcons::Build();
    EXPECT_TRUE(TouchButtonIcons::IsBuilt());
    EXPECT_EQ(system.GetLookupCount(), TouchButtonIcons::kCount) << "one set of look-ups";

    for (uint32_t i = 0; i < TouchButtonIcons::kCount; ++i)
    {
        const bool filled = i != 4 && i != 6 && i != 12;
        EXPECT_EQ(TouchButtonIcons::GetResource(i) != nullptr, filled) << TouchButtonIcons::kNames[i];
        if (filled)
        {
            EXPECT_STREQ(TouchButtonIcons::GetResource(i)->GetName(), TouchButtonIcons::kNames[i]);
        }
    }
    EXPECT_STREQ(TouchButtonIcons::kNames[8], "QyvM_HU_DPadArrows_04.png");
    EXPECT_STREQ(TouchButtonIcons::kNames[11], "QyvM_HU_DPadArrows_03.png");

    // Two fetches, one asset, prepared once.
    g_prepared = 0;
    cRM_Asset* fire = TouchButtonIcons::Get(1);
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(TouchButtonIcons::Get(1), fire);
    EXPECT_EQ(g_prepared, 1);
    // A null entry, an index past the table, and an image that prepares nothing (asked again).
    EXPECT_EQ(TouchButtonIcons::Get(6), nullptr);
    EXPECT_EQ(TouchButtonIcons::Get(14), nullptr);
    EXPECT_EQ(TouchButtonIcons::Get(0xFFFFFFFFu), nullptr);
    EXPECT_EQ(TouchButtonIcons::Get(3), nullptr);
    EXPECT_EQ(TouchButtonIcons::Get(3), nullptr);
    EXPECT_EQ(g_prepared, 3);
    EXPECT_NE(TouchButtonIcons::Get(13), nullptr);
}

TEST(UiResourceSystemTest, NamesAreMatchedExactlyAfterTheirSeparatorsAreMadePlain)
{
    cRM_System system;
    cRM_Resource* image = system.AddResource("ui\\\\icons/fire.png", 0, &PrepareImage);
    ASSERT_NE(image, nullptr);
    EXPECT_STREQ(image->GetName(), "ui/icons/fire.png");
    EXPECT_EQ(cRM_System::GetResourceByName(&system, "ui//icons\\fire.png", 0), image);
    EXPECT_EQ(cRM_System::GetResourceByName(&system, "ui/icons/fire.png", cRM_System::kType_Texture), image);
    EXPECT_EQ(cRM_System::GetResourceByName(&system, "ui/icons/Fire.png", 0), nullptr);
    EXPECT_EQ(cRM_System::GetResourceByName(&system, "ui/icons/fire.png", cRM_System::kType_Texture + 1), nullptr);
    EXPECT_EQ(cRM_System::GetResourceByName(&system, "ui/icons/fire", 0), nullptr);
    EXPECT_EQ(cRM_System::GetResourceByName(nullptr, "ui/icons/fire.png", 0), nullptr);
    EXPECT_EQ(cRM_System::GetTypeFromName("a.DDS"), cRM_System::kType_Texture);
    EXPECT_EQ(cRM_System::GetTypeFromName("a.tga"), cRM_System::kType_Texture);
    EXPECT_EQ(cRM_System::GetTypeFromName("a.txt"), 0u);
    cRM_Resource none("plain.png", cRM_System::kType_Texture, nullptr);
    EXPECT_EQ(cRM_Resource::GetAsset(&none), nullptr);
}

// The fourteen image names, in the order the touch controls fetch them by.
TEST(TouchButtonIconsTest, TheFourteenNamesStandInTheirOrder)
{
    const std::vector<std::string> want = {
        "system.png",
        "QyvM_HU_Fire_01.png",
        "QyvM_HU_AltFire_01.png",
        "FE_QyvM_DelayButton_01.png",
        "QyvM_HU_Rotate_01.png",
        "QyvM_HU_Toggle_01.png",
        "QyvM_HU_Jump_01.png",
        "FE_QyvM_EnterVehicle_01.png",
        "QyvM_HU_DPadArrows_04.png",
        "QyvM_HU_DPadArrows_02.png",
        "QyvM_HU_DPadArrows_01.png",
        "QyvM_HU_DPadArrows_03.png",
        "QyvM_HU_JetPackTouch_01.png",
        "QyvM_HU_JetPackTouch_02.png",
    };
    ASSERT_EQ(TouchButtonIcons::kCount, want.size());
    EXPECT_EQ(std::vector<std::string>(TouchButtonIcons::kNames, TouchButtonIcons::kNames + TouchButtonIcons::kCount),
              want);
}

// An asset that cannot be prepared is reported with the resource's name, each time it is asked.
TEST(UiResourceSystemTest, AnAssetThatCannotBePreparedIsReportedByName)
{
    UiLogCapture log;
    const std::vector<std::string> warning = {UiLogCapture::Warning("Cannot Prepare Asset [icons/broken.png]")};
    cRM_Resource resource("icons/broken.png", cRM_System::kType_Texture, &PrepareNothing);
    EXPECT_EQ(cRM_Resource::GetAsset(&resource), nullptr);
    EXPECT_EQ(log.Lines(), warning);
    log.Clear();
    EXPECT_EQ(cRM_Resource::GetAsset(&resource), nullptr);
    EXPECT_EQ(log.Lines(), warning);
}
