// The world system's boot bundle and the code that makes it: the three land layers' custom
// resources, each made with a root node and then filled by its layer's creation callback (the
// string tables' indices 8 and 9..11), and the damaged-land texture the landscape draws along
// the edges the damage cuts: 64 x 64 crumbled earth, ours, made here.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BootDataKit.h"
#include "HUX/src/Xrm/BitmapDescriptorBytes.h"
#include "XBase/Huxmo.h"
#include "Xrm/bitmaps/XBitmapDescriptor.h"
#include "Xrm/custom/XCustomDescriptor.h"
#include "Xrm/descriptors/IXBaseResourceDescriptor.h"

namespace
{
constexpr const char* kWorldBundle = "DataIOS/Bundles/WorldSystem.bdl";
// The string tables' indices of the callbacks the layers name.
constexpr int32_t kCreateRootNode = 8;
constexpr int32_t kCreateWSLayerBG = 9;

constexpr const char* kLayerResources[3] = {"WSLandscapeBG", "WSLandscapeMID", "WSLandscapeFG"};
constexpr uint16_t kDamagedLandSize = 64;

// A small integer hash of a texel: the grain of the earth, the same on every machine.
uint32_t Grain(uint32_t x, uint32_t y)
{
    uint32_t h = x * 0x9E3779B1u ^ (y + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

// Dark, dry earth: browns around (92, 64, 40) with grain, darker in a few cracks that run across
// the tile and wrap at its edges (the texture repeats along the land).
std::vector<uint32_t> DamagedLandPixels()
{
    std::vector<uint32_t> words;
    words.reserve(size_t(kDamagedLandSize) * kDamagedLandSize);
    for (uint32_t y = 0; y < kDamagedLandSize; ++y)
        for (uint32_t x = 0; x < kDamagedLandSize; ++x)
        {
            const uint32_t grain = Grain(x, y) % 24;
            const bool crack = (x + 2 * y) % 29 == 0 || (3 * x + 64 - y) % 41 == 0;
            const uint32_t shade = crack ? 40u : 100u + grain;
            const uint32_t r = shade * 92 / 112, g = shade * 64 / 112, b = shade * 40 / 112;
            words.push_back(0xFF000000u | r << 16 | g << 8 | b);
        }
    return words;
}

HuxPtr<XCustomDescriptor> LayerResource(const char* name, int32_t layerCallback)
{
    HuxPtr<XCustomDescriptor> descriptor(static_cast<XCustomDescriptor*>(static_cast<IXBaseResourceDescriptor*>(
        Huxmo::GetInstance()->CreateInstance(&CLSID_XCustomDescriptor))));
    if (!descriptor)
        return descriptor;
    descriptor->SetResourceId(name);
    descriptor->SetCallbackIndices(kCreateRootNode, layerCallback, -1, -1);
    return descriptor;
}

std::string MakeWorldBundle()
{
    std::vector<HuxPtr<XCustomDescriptor>> layers;
    std::vector<BootData::BundleGraph> graphs;
    for (int32_t i = 0; i < 3; ++i)
    {
        layers.push_back(LayerResource(kLayerResources[i], kCreateWSLayerBG + i));
        if (!layers.back())
            return {};
        graphs.push_back({BootData::kDescriptorGraph, static_cast<IXSerializable*>(layers.back().Get()),
                          kLayerResources[i]});
    }
    HuxPtr<XBitmapDescriptor> damagedLand =
        MakeBitmapDescriptor("DamagedLand", kDamagedLandSize, kDamagedLandSize, DamagedLandPixels());
    graphs.push_back({BootData::kDescriptorGraph, static_cast<IXSerializable*>(damagedLand.Get()), "DamagedLand"});
    return BootData::BundleBytes(graphs);
}

class WorldBundleDataTest : public ::testing::Test
{
protected:
    void SetUp() override { BootData::StartClasses(); }
};
} // namespace

TEST_F(WorldBundleDataTest, HoldsTheThreeLandLayersAndTheDamagedLand)
{
    const std::string made = MakeWorldBundle();
    ASSERT_FALSE(made.empty());
    ASSERT_TRUE(BootData::ShipsAsMade(kWorldBundle, made));
    EXPECT_EQ(MakeWorldBundle(), made) << "the same content gives the same bytes";

    HuxPtr<IXGraphSet> set = BootData::ReadShippedBundle(kWorldBundle);
    ASSERT_TRUE(set);
    ASSERT_EQ(set->GetGraphCount(), 4u);
    for (uint32_t i = 0; i < 3; ++i)
    {
        HuxPtr<XCustomDescriptor> layer = BootData::GraphOf<XCustomDescriptor>(set, i);
        ASSERT_TRUE(layer) << kLayerResources[i];
        EXPECT_STREQ(static_cast<const char*>(layer->GetResourceId()), kLayerResources[i]);
        EXPECT_EQ(layer->GetDeleteInstCallbackIndex(), -1);
    }
    HuxPtr<XBitmapDescriptor> damagedLand = BootData::GraphOf<XBitmapDescriptor>(set, 3);
    ASSERT_TRUE(damagedLand);
    EXPECT_STREQ(static_cast<const char*>(damagedLand->GetResourceId()), "DamagedLand");
    EXPECT_EQ(damagedLand->GetImageWidth(), kDamagedLandSize);
    EXPECT_NE(damagedLand->GetSpriteShader(), nullptr);
}
