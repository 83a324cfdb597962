// The world system's boot bundle and the code that makes it, all of it our own:
// - the three land layers' custom resources, each made with a root node and then filled by its
//   layer's creation callback, and the damaged-land texture the landscape draws along the edges
//   the damage cuts (64 x 64 crumbled earth);
// - the two water layers (custom resources whose instances the water callbacks fill) and the
//   water's three images: a ripple bump map, a finer normal map and a Fresnel ramp from clear
//   (looking straight down) to bright (grazing);
// - the land collision layer and the damage layer (custom resources made with a root node, whose
//   geometry callbacks hang the collision and damage shapes under it), the four ragged rims a
//   hole's edge is cut with and the occluder image of the beam cuts;
// - the girder layer (a custom resource made with a root node, whose geometry callback builds
//   the girder renderer under it) and the four girder images: a short and a long beam, each
//   slim and wide, drawn stretched once along a girder.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "BootDataKit.h"
#include "Bundler/XBundleStringTables.h"
#include "HUX/src/Xrm/bitmaps/BitmapDescriptorKit.h"
#include "XS/images/XImage.h"
#include "Xrm/bitmaps/XBitmapDescriptor.h"
#include "Xrm/custom/XCustomDescriptor.h"
#include "Xrm/descriptors/XBaseResourceDescriptor.h"

namespace
{
constexpr const char* kBundle = "DataIOS/Bundles/WorldSystem.bdl";
// Where the callbacks stand in the string tables' callback list.
constexpr int32_t kCreateRootNode = 8;
constexpr int32_t kCreateWSLayerBG = 9;
constexpr int32_t kCreateDamageGeometry = 12;
constexpr int32_t kCreateGirderGeometry = 13;
constexpr int32_t kWaterBackCallback = 14;
constexpr int32_t kWaterFrontCallback = 15;
constexpr int32_t kCreateCollisionGeometry = 16;

constexpr const char* kLayerResources[3] = {"WSLandscapeBG", "WSLandscapeMID", "WSLandscapeFG"};
constexpr uint16_t kDamagedLandSize = 64;
// The graphs in the bundle: the land layers, the damaged land, the water layers, their images.
constexpr uint32_t kDamagedLandGraph = 3;
constexpr uint32_t kFirstWaterGraph = 4;
constexpr uint32_t kFirstWaterImageGraph = 6;
constexpr uint32_t kFirstDestructionGraph = 9;
constexpr uint32_t kFirstRimGraph = 11;
constexpr uint32_t kOccluderGraph = 15;
constexpr uint32_t kGirderGraph = 16;
constexpr uint32_t kFirstGirderImageGraph = 17;
constexpr uint32_t kGraphCount = 21;
constexpr uint16_t kRimSize = 64;
constexpr uint16_t kOccluderSize = 16;

constexpr const char* kDestructionResources[2] = {"Collision", "Damage"};
constexpr const char* kRimNames[4] = {"DamageRim1", "DamageRim2", "DamageRim3", "DamageRim4"};

// The girder images by girder type: short and long, slim and wide.
const struct GirderImage
{
    const char* name;
    uint16_t width, height;
} kGirderImages[4] = {{"WE_Girder_01", 64, 16},
                      {"WE_Girder_02", 128, 16},
                      {"WE_GirderGirth_01", 64, 32},
                      {"WE_GirderGirth_02", 128, 32}};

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

// A hole's rim: the damage program takes its alpha between the cut-out and the hole's size, as
// the share of land taken. Opaque out to a ragged edge whose radius wanders with the angle (a
// few lumps and notches a rim, each rim its own), a two-texel fade, clear beyond: holes of one
// theme look chewed, not stamped. White: only the alpha is read.
std::vector<uint32_t> RimPixels(uint32_t seed)
{
    constexpr int32_t kSectors = 24;
    int32_t reach[kSectors];
    for (int32_t i = 0; i < kSectors; ++i)
        reach[i] = 22 + int32_t(Grain(uint32_t(i), seed) % 9); // texels from the centre, 22..30
    std::vector<uint32_t> words;
    words.reserve(size_t(kRimSize) * kRimSize);
    const int32_t centre = kRimSize / 2;
    for (int32_t y = 0; y < kRimSize; ++y)
        for (int32_t x = 0; x < kRimSize; ++x)
        {
            const int32_t dx = 2 * x + 1 - 2 * centre, dy = 2 * y + 1 - 2 * centre; // half texels
            // The sector by the octant's slope, integers only (the same bits on every machine).
            const int32_t ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
            const int32_t inOctant = ax >= ay ? (ay * 3) / (ax + 1) : 5 - (ax * 3) / (ay + 1);
            const int32_t quadrant = dx >= 0 ? (dy >= 0 ? 0 : 3) : (dy >= 0 ? 1 : 2);
            const int32_t turned = quadrant % 2 == 0 ? inOctant : 5 - inOctant;
            const int32_t sector = (quadrant * 6 + turned) % kSectors;
            const int32_t edge = 2 * reach[sector];
            const int32_t d2 = dx * dx + dy * dy;
            uint32_t alpha = 0;
            if (d2 <= edge * edge)
                alpha = 255;
            else if (d2 <= (edge + 4) * (edge + 4))
                alpha = 255 - 255 * uint32_t(d2 - edge * edge) / uint32_t((edge + 4) * (edge + 4) - edge * edge);
            words.push_back(alpha << 24 | 0x00FFFFFFu);
        }
    return words;
}

// What a beam cut's occluders stamp: all of it, white and opaque to its edges (sampled clamped).
std::vector<uint32_t> OccluderPixels()
{
    return std::vector<uint32_t>(size_t(kOccluderSize) * kOccluderSize, 0xFFFFFFFFu);
}

// A steel truss girder seen from the side, opaque everywhere: a dark outline, a flange along
// each face with a row of rivets, and between them the web, a zigzag of struts over the shadow
// behind it. The struts' bays are as wide as the web is high, so the wide girders get fewer,
// steeper-looking bays over the same length.
std::vector<uint32_t> GirderPixels(uint16_t width, uint16_t height)
{
    constexpr uint32_t kOutline = 0xFF30343Cu, kSteel = 0xFF8C96A4u, kLight = 0xFFB4BECAu;
    constexpr uint32_t kRivet = 0xFF464C56u, kShadow = 0xFF1E2228u;
    const int32_t w = width, h = height;
    const int32_t flange = h / 4;
    const int32_t web = h - 2 * flange;
    std::vector<uint32_t> words;
    words.reserve(size_t(w) * size_t(h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
        {
            uint32_t texel = kShadow;
            if (y == 0 || y == h - 1 || x == 0 || x == w - 1)
                texel = kOutline;
            else if (y < flange || y >= h - flange)
            {
                const int32_t mid = y < flange ? flange / 2 : h - 1 - flange / 2;
                const bool rivet = (y == mid || y == mid - 1) && x % 8 >= 3 && x % 8 <= 4;
                texel = rivet ? kRivet : (y == 1 || y == h - flange) ? kLight : kSteel;
            }
            else
            {
                // The web: struts rising and falling across each bay, one plain post at each end.
                const int32_t along = (x - 1) % web, up = y - flange;
                const bool strut = std::abs(along - up) <= 1 || std::abs(web - 1 - along - up) <= 1;
                texel = (strut || x <= 2 || x >= w - 3) ? kSteel : kShadow;
            }
            words.push_back(texel);
        }
    return words;
}

HuxPtr<XCustomDescriptor> CustomResource(const char* name, int32_t createCallback, int32_t fillCallback)
{
    HuxPtr<XCustomDescriptor> descriptor;
    descriptor.Attach(XBaseResourceDescriptor::New<XCustomDescriptor>());
    descriptor->SetResourceId(name);
    descriptor->SetCallbackIndices(createCallback, fillCallback, -1, -1);
    return descriptor;
}

std::string MakeWorldSystemBundle()
{
    std::vector<HuxPtr<IXSerializable>> held;
    std::vector<BootData::BundleGraph> graphs;
    auto add = [&](IXSerializable* graph, const char* name) {
        held.emplace_back(graph);
        graphs.push_back({BootData::kDescriptorGraph, graph, name});
    };
    for (int32_t i = 0; i < 3; ++i)
        add(CustomResource(kLayerResources[i], kCreateRootNode, kCreateWSLayerBG + i).Get(), kLayerResources[i]);
    add(XrmTest::MakeBitmap("DamagedLand", kDamagedLandSize, kDamagedLandSize, DamagedLandPixels(),
                            XImage::kFlag_KeepPixels)
            .Get(),
        "DamagedLand");
    add(CustomResource("WSWaterBack", -1, kWaterBackCallback).Get(), "WSWaterBack");
    add(CustomResource("WSWaterFront", -1, kWaterFrontCallback).Get(), "WSWaterFront");
    add(XrmTest::MakeBitmap("Waterbump", 64, 64, RipplePixels(64, 16, 1, 0)).Get(), "Waterbump");
    add(XrmTest::MakeBitmap("WaterNMB", 64, 64, RipplePixels(64, 8, 0, 1)).Get(), "WaterNMB");
    add(XrmTest::MakeBitmap("Water Fresnel_RGB", 64, 4, FresnelPixels(64, 4)).Get(), "Water Fresnel_RGB");
    add(CustomResource("Collision", kCreateRootNode, kCreateCollisionGeometry).Get(), "Collision");
    add(CustomResource("Damage", kCreateRootNode, kCreateDamageGeometry).Get(), "Damage");
    for (uint32_t i = 0; i < 4; ++i)
        add(XrmTest::MakeBitmap(kRimNames[i], kRimSize, kRimSize, RimPixels(0xD1u + i)).Get(), kRimNames[i]);
    add(XrmTest::MakeBitmap("DamageOMG_Occluders", kOccluderSize, kOccluderSize, OccluderPixels()).Get(),
        "DamageOMG_Occluders");
    add(CustomResource("Girder", kCreateRootNode, kCreateGirderGeometry).Get(), "Girder");
    for (const GirderImage& image : kGirderImages)
        add(XrmTest::MakeBitmap(image.name, image.width, image.height, GirderPixels(image.width, image.height)).Get(),
            image.name);
    return BootData::BundleBytes(graphs);
}

class WorldSystemBundleDataTest : public ::testing::Test
{
protected:
    void SetUp() override { BootData::StartClasses(); }
};
} // namespace

TEST_F(WorldSystemBundleDataTest, HoldsTheLandLayersTheDamagedLandTheWaterLayersTheDestructionTheGirdersAndTheirImages)
{
    const std::string made = MakeWorldSystemBundle();
    ASSERT_FALSE(made.empty());
    ASSERT_TRUE(BootData::ShipsAsMade(kBundle, made));
    EXPECT_EQ(MakeWorldSystemBundle(), made) << "the same content gives the same bytes";

    HuxPtr<IXGraphSet> set = BootData::ReadShippedBundle(kBundle);
    ASSERT_TRUE(set);
    ASSERT_EQ(set->GetGraphCount(), kGraphCount);
    for (uint32_t i = 0; i < 3; ++i)
    {
        HuxPtr<XCustomDescriptor> layer = BootData::GraphOf<XCustomDescriptor>(set, i);
        ASSERT_TRUE(layer) << kLayerResources[i];
        EXPECT_STREQ(layer->GetName(), kLayerResources[i]);
        EXPECT_EQ(layer->GetDeleteInstCallbackIndex(), -1);
    }
    HuxPtr<XBitmapDescriptor> damagedLand = BootData::GraphOf<XBitmapDescriptor>(set, kDamagedLandGraph);
    ASSERT_TRUE(damagedLand);
    EXPECT_STREQ(damagedLand->GetName(), "DamagedLand");
    EXPECT_EQ(damagedLand->GetImageWidth(), kDamagedLandSize);
    EXPECT_NE(damagedLand->GetSpriteShader(), nullptr);

    const char* const waterLayers[2] = {"WSWaterBack", "WSWaterFront"};
    for (uint32_t i = 0; i < 2; ++i)
    {
        HuxPtr<XCustomDescriptor> layer = BootData::GraphOf<XCustomDescriptor>(set, kFirstWaterGraph + i);
        ASSERT_TRUE(layer) << waterLayers[i];
        EXPECT_STREQ(layer->GetName(), waterLayers[i]);
        EXPECT_EQ(layer->GetDeleteInstCallbackIndex(), -1);
    }
    const struct
    {
        const char* name;
        uint16_t width, height;
    } images[] = {{"Waterbump", 64, 64}, {"WaterNMB", 64, 64}, {"Water Fresnel_RGB", 64, 4}};
    for (uint32_t i = 0; i < 3; ++i)
    {
        HuxPtr<XBitmapDescriptor> bitmap = BootData::GraphOf<XBitmapDescriptor>(set, kFirstWaterImageGraph + i);
        ASSERT_TRUE(bitmap) << images[i].name;
        EXPECT_STREQ(bitmap->GetName(), images[i].name);
        EXPECT_EQ(bitmap->GetImageWidth(), images[i].width) << images[i].name;
        EXPECT_EQ(bitmap->GetImageHeight(), images[i].height) << images[i].name;
    }
    for (uint32_t i = 0; i < 2; ++i)
    {
        HuxPtr<XCustomDescriptor> layer = BootData::GraphOf<XCustomDescriptor>(set, kFirstDestructionGraph + i);
        ASSERT_TRUE(layer) << kDestructionResources[i];
        EXPECT_STREQ(layer->GetName(), kDestructionResources[i]);
        EXPECT_EQ(layer->GetDeleteInstCallbackIndex(), -1);
    }
    for (uint32_t i = 0; i < 5; ++i)
    {
        const char* name = i < 4 ? kRimNames[i] : "DamageOMG_Occluders";
        const uint16_t size = i < 4 ? kRimSize : kOccluderSize;
        HuxPtr<XBitmapDescriptor> bitmap = BootData::GraphOf<XBitmapDescriptor>(set, kFirstRimGraph + i);
        ASSERT_TRUE(bitmap) << name;
        EXPECT_STREQ(bitmap->GetName(), name);
        EXPECT_EQ(bitmap->GetImageWidth(), size) << name;
        EXPECT_EQ(bitmap->GetImageHeight(), size) << name;
    }
    EXPECT_EQ(kFirstRimGraph + 4, kOccluderGraph);
    HuxPtr<XCustomDescriptor> girders = BootData::GraphOf<XCustomDescriptor>(set, kGirderGraph);
    ASSERT_TRUE(girders);
    EXPECT_STREQ(girders->GetName(), "Girder");
    EXPECT_EQ(girders->GetDeleteInstCallbackIndex(), -1);
    for (uint32_t i = 0; i < 4; ++i)
    {
        const GirderImage& image = kGirderImages[i];
        HuxPtr<XBitmapDescriptor> bitmap = BootData::GraphOf<XBitmapDescriptor>(set, kFirstGirderImageGraph + i);
        ASSERT_TRUE(bitmap) << image.name;
        EXPECT_STREQ(bitmap->GetName(), image.name);
        EXPECT_EQ(bitmap->GetImageWidth(), image.width) << image.name;
        EXPECT_EQ(bitmap->GetImageHeight(), image.height) << image.name;
    }
    EXPECT_EQ(kFirstGirderImageGraph + 4, kGraphCount);
}

// A girder is opaque to its edges (its stamp makes the whole rectangle land), outlined, and
// each image is its own.
TEST_F(WorldSystemBundleDataTest, TheGirdersAreOpaqueOutlinedBeams)
{
    std::vector<std::vector<uint32_t>> made;
    for (const GirderImage& image : kGirderImages)
    {
        made.push_back(GirderPixels(image.width, image.height));
        const std::vector<uint32_t>& pixels = made.back();
        ASSERT_EQ(pixels.size(), size_t(image.width) * image.height) << image.name;
        for (uint32_t texel : pixels)
            ASSERT_EQ(texel >> 24, 255u) << image.name;
        EXPECT_EQ(pixels.front(), pixels.back()) << image.name << ": the outline all round";
        EXPECT_NE(pixels[size_t(image.height / 2) * image.width + image.width / 2], pixels.front()) << image.name;
    }
    for (size_t i = 0; i < made.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(made[i], made[j]) << kGirderImages[i].name << " and " << kGirderImages[j].name;
}

// Each rim is opaque about its centre, clear in its corners, and cut along an edge of its own.
TEST_F(WorldSystemBundleDataTest, TheRimsAreRaggedDiscsEachOfItsOwn)
{
    std::vector<std::vector<uint32_t>> rims;
    for (uint32_t i = 0; i < 4; ++i)
    {
        rims.push_back(RimPixels(0xD1u + i));
        const std::vector<uint32_t>& rim = rims.back();
        ASSERT_EQ(rim.size(), size_t(kRimSize) * kRimSize);
        EXPECT_EQ(rim[size_t(kRimSize / 2) * kRimSize + kRimSize / 2] >> 24, 255u) << kRimNames[i];
        EXPECT_EQ(rim[0] >> 24, 0u) << kRimNames[i];
        EXPECT_EQ(rim.back() >> 24, 0u) << kRimNames[i];
        for (uint32_t j = 0; j < i; ++j)
            EXPECT_NE(rims[j], rim) << kRimNames[j] << " and " << kRimNames[i];
    }
}

// The callbacks are found by their place in the string tables' list.
TEST_F(WorldSystemBundleDataTest, TheLayersNameTheirCallbacks)
{
    HuxPtr<IXGraphSet> tables = BootData::ReadShippedBundle("DataIOS/Bundles/BundleStrings.hux");
    ASSERT_TRUE(tables);
    HuxPtr<XBundleStringTables> strings = BootData::GraphOf<XBundleStringTables>(tables, 0);
    ASSERT_TRUE(strings);
    const XString* names = strings->m_callbackFunctions.GetElementsAs<XString>();
    ASSERT_GT(strings->m_callbackFunctions.GetCount(), uint32_t(kCreateCollisionGeometry));
    EXPECT_STREQ(static_cast<const char*>(names[kCreateWSLayerBG]), "CreateWSLayerBG");
    EXPECT_STREQ(static_cast<const char*>(names[kCreateWSLayerBG + 1]), "CreateWSLayerMID");
    EXPECT_STREQ(static_cast<const char*>(names[kCreateWSLayerBG + 2]), "CreateWSLayerFG");
    EXPECT_STREQ(static_cast<const char*>(names[kWaterBackCallback]), "CreateWSWaterGeometryBack");
    EXPECT_STREQ(static_cast<const char*>(names[kWaterFrontCallback]), "CreateWSWaterGeometryFront");
    EXPECT_STREQ(static_cast<const char*>(names[kCreateDamageGeometry]), "CreateDamageGeometry");
    EXPECT_STREQ(static_cast<const char*>(names[kCreateGirderGeometry]), "CreateGirderGeometry");
    EXPECT_STREQ(static_cast<const char*>(names[kCreateCollisionGeometry]), "CreateCollisionGeometry");
}
