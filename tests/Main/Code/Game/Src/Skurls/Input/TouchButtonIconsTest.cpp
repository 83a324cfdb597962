// The touch controls' icon table over a UI resource system that read a resource list holding
// every image but three (one missing, one stored in other letter case, one of another type). The
// table is process-wide and is built once, so one test walks its whole life: a build before the
// list was read, two builds, and the entries' assets.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "../GameTestKit.h"

#include "Skurls/Input/TouchButtonIcons.h"
#include "ui/UiLogCapture.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Resources/cRM_Resource.h"
#include "ui/Resources/cRM_System.h"

namespace
{
int g_prepared = 0;

// The texture type's create callback answers the resource itself, as the program's does; a
// name holding "broken" prepares nothing.
void* PrepareImage(cRM_Resource* resource)
{
    ++g_prepared;
    return resource->GetPath().Find("broken", 0) >= 0 ? nullptr : resource;
}

// The list file at a path of this process, removed with the object.
struct ListFile
{
    explicit ListFile(const std::string& text) : path("/tmp/icons_" + std::to_string(getpid()) + ".txt")
    {
        std::ofstream(path, std::ios::binary) << text;
    }
    ~ListFile() { std::remove(path.c_str()); }
    std::string path;
};

void StartSystem(cRM_System& system)
{
    system.Initialise(cIPB_PathSystem::GetInstance(), cRM_System::kLoadMode_Game, false);
    system.RegisterTypeCallbacks(cRM_System::kType_Texture, &PrepareImage, nullptr, nullptr, false);
}
} // namespace

TEST(TouchButtonIconsTest, TheTableIsLookedUpOnceTheListIsReadAndSharesItsAssets)
{
    // A set-up that runs before the UI start-up read the list builds nothing, so that the first
    // set-up after it still finds the images. The system is this test's own: a game started
    // earlier in the process leaves the process's system with its list read, and a round run
    // earlier may have made one with none.
    cRM_System system;
    TouchButtonIcons::Forget();
    TouchButtonIcons::Build();
    EXPECT_FALSE(TouchButtonIcons::IsBuilt());
    EXPECT_EQ(TouchButtonIcons::GetResource(1), nullptr);

    std::string list = "[DIR] hud/\n";
    for (uint32_t i = 0; i < TouchButtonIcons::kCount; ++i)
    {
        const std::string name = TouchButtonIcons::kNames[i];
        const std::string id = std::to_string(100 + i);
        if (i == 6) // missing
            continue;
        if (i == 4) // stored in other letter case
            list += "[TEXTURE] " + id + " qyvm_hu_rotate_01.png\n";
        else if (i == 12) // a sound of the same name is no icon
            list += "[SAMPLE] " + id + " " + name + "\n";
        else if (i == 3)
            list += "[TEXTURE] " + id + " broken/" + name + "\n";
        else
            list += "[TEXTURE_POINTSAMPLE] " + id + " " + name + "\n";
    }
    StartSystem(system);
    TouchButtonIcons::Build();
    EXPECT_FALSE(TouchButtonIcons::IsBuilt()) << "set up, but no list read yet";

    const ListFile file(list + "[END]\n");
    ASSERT_TRUE(system.LoadResourceList(file.path.c_str()));
    EXPECT_EQ(TouchButtonIcons::Get(1), nullptr);
    TouchButtonIcons::Build();
    TouchButtonIcons::Build();
    EXPECT_TRUE(TouchButtonIcons::IsBuilt());

    for (uint32_t i = 0; i < TouchButtonIcons::kCount; ++i)
    {
        const bool filled = i != 4 && i != 6 && i != 12;
        cRM_Resource* entry = TouchButtonIcons::GetResource(i);
        EXPECT_EQ(entry != nullptr, filled) << TouchButtonIcons::kNames[i];
        if (filled && entry != nullptr)
        {
            EXPECT_STREQ(entry->GetFileName().GetString(), TouchButtonIcons::kNames[i]);
            EXPECT_EQ(entry->GetID()->GetFull(), system.GetResourceByName(TouchButtonIcons::kNames[i], 0)->GetID()->GetFull());
        }
    }
    EXPECT_STREQ(TouchButtonIcons::kNames[8], "QyvM_HU_DPadArrows_04.png");
    EXPECT_STREQ(TouchButtonIcons::kNames[11], "QyvM_HU_DPadArrows_03.png");

    // Two fetches, one asset, prepared once.
    g_prepared = 0;
    void* fire = TouchButtonIcons::Get(1);
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire, TouchButtonIcons::GetResource(1));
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

TEST(UiResourceSystemTest, NamesAreFileNamesMatchedExactly)
{
    cRM_System system;
    StartSystem(system);
    const ListFile file("[DIR] ui\\\\icons/\n[TEXTURE] 7 fire.png\n[END]\n");
    ASSERT_TRUE(system.LoadResourceList(file.path.c_str()));
    cRM_Resource* image = system.GetResource(cRM_System::kType_Texture << 16 | 7);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(system.GetResourceByName("fire.png", 0), image);
    EXPECT_EQ(system.GetResourceByName("fire.png", cRM_System::kType_Texture), image);
    EXPECT_EQ(system.GetResourceByName("ui/icons/fire.png", 0), nullptr);
    EXPECT_EQ(system.GetResourceByName("Fire.png", 0), nullptr);
    EXPECT_EQ(system.GetResourceByName("fire.png", cRM_System::kType_Texture + 1), nullptr);
    EXPECT_EQ(system.GetResourceByName("fire", 0), nullptr);
    EXPECT_EQ(cRM_System::TypeFromExtension("a.DDS"), cRM_System::kType_Texture);
    EXPECT_EQ(cRM_System::TypeFromExtension("a.tga"), cRM_System::kType_Texture);
    EXPECT_EQ(cRM_System::TypeFromExtension("a.txt"), 0u);
    // A resource of a manager without callbacks has no asset.
    cRM_Resource* menu = system.CreateResource(cRM_System::kType_Menu, 3);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetAsset(), nullptr);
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

// An asset that cannot be prepared is reported with the resource's path, each time it is asked.
TEST(UiResourceSystemTest, AnAssetThatCannotBePreparedIsReportedByName)
{
    cRM_System system;
    StartSystem(system);
    cRM_Resource* resource = system.CreateResource(cRM_System::kType_Texture, 5);
    ASSERT_NE(resource, nullptr);
    resource->SetPath("icons/broken.png");
    UiLogCapture log;
    const std::vector<std::string> warning = {UiLogCapture::Warning("Cannot Prepare Asset [icons/broken.png]")};
    EXPECT_EQ(resource->GetAsset(), nullptr);
    EXPECT_EQ(log.Lines(), warning);
    log.Clear();
    EXPECT_EQ(resource->GetAsset(), nullptr);
    EXPECT_EQ(log.Lines(), warning);
}

// A UI start-up run again in one process (or a system that stood in for a test and is gone)
// destroys the resources the table once found: the entries follow the system that lives now,
// never the objects of the one before.
TEST(TouchButtonIconsTest, EntriesFollowTheResourcesOfAUiStartedAgain)
{
    std::string text = "[DIR] hud/\n";
    for (uint32_t i = 0; i < TouchButtonIcons::kCount; ++i)
        text += "[TEXTURE] " + std::to_string(100 + i) + " " + TouchButtonIcons::kNames[i] + "\n";
    const ListFile file(text + "[END]\n");
    {
        cRM_System first;
        StartSystem(first);
        ASSERT_TRUE(first.LoadResourceList(file.path.c_str()));
        TouchButtonIcons::Build();
        ASSERT_TRUE(TouchButtonIcons::IsBuilt());
    }
    // With no system left the entries answer nothing.
    if (cRM_System::PeekInstance() == nullptr)
    {
        EXPECT_EQ(TouchButtonIcons::Get(1), nullptr);
    }

    cRM_System second;
    StartSystem(second);
    ASSERT_TRUE(second.LoadResourceList(file.path.c_str()));
    StartSystem(second);
    ASSERT_TRUE(second.LoadResourceList(file.path.c_str()));
    cRM_Resource* fire = second.GetResourceByName(TouchButtonIcons::kNames[1], 0);
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(TouchButtonIcons::GetResource(1), fire);
    EXPECT_EQ(TouchButtonIcons::Get(1), fire);
}
