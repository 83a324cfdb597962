// The world system's boot bundle and the code that makes it: the two water layers (custom
// resources whose instances the water callbacks fill) and the water's three images, our own:
// a ripple bump map, a finer normal map and a Fresnel ramp from clear (looking straight down)
// to bright (grazing).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootDataKit.h"
#include "HUX/src/Xrm/bitmaps/BitmapDescriptorKit.h"
#include "Bundler/XBundleStringTables.h"
#include "Xrm/bitmaps/XBitmapDescriptor.h"
#include "Xrm/custom/XCustomDescriptor.h"
#include "Xrm/descriptors/XBaseResourceDescriptor.h"

namespace
{
constexpr const char* kBundle = "DataIOS/Bundles/WorldSystem.bdl";
// Where the two water callbacks stand in the string tables' callback list.
constexpr int32_t kWaterBackCallback = 14;
constexpr int32_t kWaterFrontCallback = 15;

// A triangle wave of period 2 * half, from -half to half.
int32_t Triangle(int32_t at, int32_t half)
{
    const int32_t phase = ((at % (2 * half)) + 2 * half) % (2 * half);
    return phase < half ? phase - half / 2 : 3 * half / 2 - phase;
}

// A tangent-space normal map (x in red, y in green, up in blue) of two crossing ripples, tiling.
std::vector<uint32_t> RipplePixels(uint16_t size, int32_t half, int32_t tiltX, int32_t tiltY)
{
    std::vector<uint32_t> words;
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x)
        {
            const int32_t nx = Triangle(x + tiltX * y / size * half, half) * 96 / half;
            const int32_t ny = Triangle(y + tiltY * x / size * half, half) * 96 / half;
            const uint32_t r = uint32_t(128 + nx), g = uint32_t(128 + ny), b = 235;
            words.push_back(0xFF000000u | (r << 16) | (g << 8) | b);
        }
    return words;
}

// Dark blue where the view is steep (left), bright sky where it grazes (right); alpha the
// share of reflection.
std::vector<uint32_t> FresnelPixels(uint16_t width, uint16_t height)
{
    std::vector<uint32_t> words;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
        {
            const uint32_t t = x * 255 / (width - 1u);
            const uint32_t a = 40 + t * t * 215 / (255 * 255);
            const uint32_t r = 20 + t * 160 / 255, g = 60 + t * 150 / 255, b = 110 + t * 120 / 255;
            words.push_back((a << 24) | (r << 16) | (g << 8) | b);
        }
    return words;
}

HuxPtr<XCustomDescriptor> WaterLayer(const char* name, int32_t callback)
{
    HuxPtr<XCustomDescriptor> layer;
    layer.Attach(XBaseResourceDescriptor::New<XCustomDescriptor>());
    layer->SetResourceId(name);
    layer->SetCallbackIndices(-1, callback, -1, -1);
    return layer;
}

std::string MakeWorldSystemBundle()
{
    HuxPtr<XCustomDescriptor> back = WaterLayer("WSWaterBack", kWaterBackCallback);
    HuxPtr<XCustomDescriptor> front = WaterLayer("WSWaterFront", kWaterFrontCallback);
    HuxPtr<XBitmapDescriptor> bump = XrmTest::MakeBitmap("Waterbump", 64, 64, RipplePixels(64, 16, 1, 0));
    HuxPtr<XBitmapDescriptor> normal = XrmTest::MakeBitmap("WaterNMB", 64, 64, RipplePixels(64, 8, 0, 1));
    HuxPtr<XBitmapDescriptor> fresnel = XrmTest::MakeBitmap("Water Fresnel_RGB", 64, 4, FresnelPixels(64, 4));
    return BootData::BundleBytes({{BootData::kDescriptorGraph, back.Get(), "WSWaterBack"},
                                  {BootData::kDescriptorGraph, front.Get(), "WSWaterFront"},
                                  {BootData::kDescriptorGraph, bump.Get(), "Waterbump"},
                                  {BootData::kDescriptorGraph, normal.Get(), "WaterNMB"},
                                  {BootData::kDescriptorGraph, fresnel.Get(), "Water Fresnel_RGB"}});
}

class WorldSystemBundleDataTest : public ::testing::Test
{
protected:
    void SetUp() override { BootData::StartClasses(); }
};
} // namespace

TEST_F(WorldSystemBundleDataTest, HoldsTheWaterLayersAndTheirImages)
{
    ASSERT_TRUE(BootData::ShipsAsMade(kBundle, MakeWorldSystemBundle()));
    HuxPtr<IXGraphSet> set = BootData::ReadShippedBundle(kBundle);
    ASSERT_TRUE(set);
    ASSERT_EQ(set->GetGraphCount(), 5u);
    const struct
    {
        const char* name;
        int32_t callback;
    } layers[] = {{"WSWaterBack", kWaterBackCallback}, {"WSWaterFront", kWaterFrontCallback}};
    for (uint32_t i = 0; i < 2; ++i)
    {
        HuxPtr<XCustomDescriptor> layer = BootData::GraphOf<XCustomDescriptor>(set, i);
        ASSERT_TRUE(layer) << layers[i].name;
        EXPECT_STREQ(layer->GetName(), layers[i].name);
        EXPECT_EQ(layer->GetDeleteInstCallbackIndex(), -1);
    }
    const struct
    {
        const char* name;
        uint16_t width, height;
    } images[] = {{"Waterbump", 64, 64}, {"WaterNMB", 64, 64}, {"Water Fresnel_RGB", 64, 4}};
    for (uint32_t i = 0; i < 3; ++i)
    {
        HuxPtr<XBitmapDescriptor> bitmap = BootData::GraphOf<XBitmapDescriptor>(set, 2 + i);
        ASSERT_TRUE(bitmap) << images[i].name;
        EXPECT_STREQ(bitmap->GetName(), images[i].name);
        EXPECT_EQ(bitmap->GetImageWidth(), images[i].width) << images[i].name;
        EXPECT_EQ(bitmap->GetImageHeight(), images[i].height) << images[i].name;
    }
}

// The callbacks are found by their place in the string tables' list.
TEST_F(WorldSystemBundleDataTest, TheWaterLayersNameTheWaterCallbacks)
{
    HuxPtr<IXGraphSet> tables = BootData::ReadShippedBundle("DataIOS/Bundles/BundleStrings.hux");
    ASSERT_TRUE(tables);
    HuxPtr<XBundleStringTables> strings = BootData::GraphOf<XBundleStringTables>(tables, 0);
    ASSERT_TRUE(strings);
    const XString* names = strings->m_callbackFunctions.GetElementsAs<XString>();
    ASSERT_GT(strings->m_callbackFunctions.GetCount(), uint32_t(kWaterFrontCallback));
    EXPECT_STREQ(static_cast<const char*>(names[kWaterBackCallback]), "CreateWSWaterGeometryBack");
    EXPECT_STREQ(static_cast<const char*>(names[kWaterFrontCallback]), "CreateWSWaterGeometryFront");
}
