// The world header against the shipped world system bundle: the ambient image is only taken
// as set up once a bitmap for it is loaded, and the "DamagedLand" bitmap held is sampled as the
// landscape tiles it and answers its image's texture.
#include <gtest/gtest.h>

#include "Main/Code/Shared/WorldSystem/Nodes/NodeTestKit.h"
#include "Main/Code/Shared/WorldSystem/Water/ShippedWaterLayers.h"
#include "WorldSystem/SceneGraph/WS_WorldInfo.h"
#include "XS/core/XSClassKind.h"
#include "XS/images/XImage.h"
#include "XS/textures/XTextureMap.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/bitmaps/XBitmapDescriptor.h"

using namespace NodeTest;

namespace
{
class WorldInfoShipped : public WorldNodes
{
};

XTextureMap* ShippedMap(const char* name)
{
    IXBaseResourceDescriptor* found = XGraphicalResourceManager::GetInstance()->FindResource(name);
    return found != nullptr && found->GetResourceType() == kResourceType_Bitmap
               ? static_cast<XBitmapDescriptor*>(found)->GetTextureMap()
               : nullptr;
}
} // namespace

TEST_F(WorldInfoShipped, TheEnvironmentIsSetUpAgainUntilAnAmbientBitmapIsLoaded)
{
    DrawRig renderer; // its texture registry takes the map
    WS_WorldInfo info;
    XGraphicalResourceManager::GetInstance();
    ASSERT_TRUE(info.SerialiseIn(Parse(R"({"WS_WorldInfo": {"m_AmbientImageName": "Waterbump"}})")));
    info.SetUpEnvironment();
    EXPECT_FALSE(info.IsEnvironmentSetUp()) << "no bitmap yet: the next update tries again";
    EXPECT_STREQ(info.GetInstalledAmbientImage(), "");

    ShippedWaterLayers shipped(nullptr);
    info.SetUpEnvironment();
    EXPECT_TRUE(info.IsEnvironmentSetUp());
    EXPECT_STREQ(info.GetInstalledAmbientImage(), "Waterbump");
}

TEST_F(WorldInfoShipped, TheDamagedLandIsTiledAndAnswersItsImagesTexture)
{
    WS_WorldInfo info;
    ShippedWaterLayers shipped(nullptr);
    XTextureMap* map = ShippedMap("DamagedLand");
    ASSERT_NE(map, nullptr);
    map->m_addressModeS = map->m_addressModeT = kAddressModeClamp;
    map->m_minFilter = map->m_magFilter = map->m_mipFilter = kFilterModeNearest;

    info.LoadDamagedLandTexture();
    EXPECT_EQ(map->m_addressModeS, uint32_t(kAddressModeRepeat));
    EXPECT_EQ(map->m_addressModeT, uint32_t(kAddressModeRepeat));
    EXPECT_EQ(map->m_magFilter, uint32_t(kFilterModeLinear));
    EXPECT_EQ(map->m_minFilter, uint32_t(kFilterModeLinear));
    EXPECT_EQ(map->m_mipFilter, uint32_t(kFilterModeNone));
    EXPECT_EQ(info.GetDamagedLandTexture(), nullptr) << "no texture before the renderer makes one";

    // The renderer's texture of the image, as its first draw leaves it.
    XImage* image = XSCast<XImage>(map->m_texture.Get());
    ASSERT_NE(image, nullptr);
    int stand = 0;
    image->m_texture = &stand;
    EXPECT_EQ(static_cast<void*>(info.GetDamagedLandTexture()), static_cast<void*>(&stand));
    info.ReleaseDamagedLandTexture();
    EXPECT_EQ(info.GetDamagedLandTexture(), nullptr) << "nothing held";
    image->m_texture = nullptr;
}
