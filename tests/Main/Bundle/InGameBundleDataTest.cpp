// The In-Game bundle and the code that makes it, all of it our own: what the rope graphics draw
// each rope kind with.
// - the three rope resources, custom resources whose graph the rope's creation callback makes
//   (an empty node: the rope graphics hang each rope's strip in its instance);
// - the three rope textures the strips are drawn with, u across the rope (transparent at both
//   sides), v along it (repeating): a hemp rope with a tight twist, a red climbing rope with dark
//   flecks and a green rope with a wide yellow twist;
// - the three grapple meshes placed at each rope's first point: a shank with a ring at the rope
//   end and two barbed prongs at the other, pointing away from the rope, of steel, of dark
//   gunmetal and of brass;
// - the vehicles' stage meshes (VehicleMeshData), the hats' meshes (HatMeshData) and the
//   creature's mesh (SkurlMeshData).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "BootDataKit.h"
#include "HatMeshData.h"
#include "MeshDataKit.h"
#include "SkurlMeshData.h"
#include "VehicleMeshData.h"
#include "Bundler/XBundleStringTables.h"
#include "HUX/src/XRender/draw/DrawTestKit.h"
#include "HUX/src/Xrm/bitmaps/BitmapDescriptorKit.h"
#include "XBase/Huxmo.h"
#include "XS/actions/filters/XGraphSet.h"
#include "XS/core/XSNew.h"
#include "XS/nodes/XGroup.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/transforms/XTransform.h"
#include "Xrm/bitmaps/XBitmapDescriptor.h"
#include "Xrm/custom/XCustomDescriptor.h"
#include "Xrm/descriptors/XBaseResourceDescriptor.h"
#include "Xrm/meshes/XMeshDescriptor.h"

namespace
{
constexpr const char* kBundle = "DataIOS/Bundles/In-Game.bdl";
// Where the rope's creation callback stands in the string tables' callback list.
constexpr int32_t kNinjaRopeCreate = 19;
constexpr uint16_t kRopeWidth = 16;
constexpr uint16_t kRopeLength = 64;
constexpr uint32_t kKinds = 3;
constexpr uint32_t kFirstTextureGraph = kKinds;
constexpr uint32_t kFirstGrappleGraph = 2 * kKinds;
constexpr uint32_t kFirstVehicleGraph = 3 * kKinds;

// One rope kind's resources and looks.
struct RopeLook
{
    const char* rope;
    const char* texture;
    const char* grapple;
    uint32_t base;   // 0x00RRGGBB
    uint32_t stripe; // 0x00RRGGBB
    // Twist: the stripe runs along x + pitch * y, pitch 0 scattering flecks instead.
    uint32_t pitch;
    float grappleScale;
    uint8_t metal[4]; // the grapple's RGBA
};
const RopeLook kLooks[kKinds] = {
    {"NinjaRope", "WE_NinjaRope_01", "NinjaropeGrapple", 0xBA9258u, 0x846238u, 2, 1.0f, {150, 158, 168, 255}},
    {"NinjaRope_002", "WE_NinjaRope_03", "NinjaropeGrapple_002", 0xB02824u, 0x241E1Eu, 0, 1.2f, {70, 76, 90, 255}},
    {"NinjaRope_003", "WE_NinjaRope_05", "NinjaropeGrapple_003", 0x5ABE46u, 0xE6D23Cu, 1, 0.9f, {196, 160, 72, 255}},
};

uint32_t Scaled(uint32_t rgb, uint32_t shade256)
{
    const uint32_t r = ((rgb >> 16) & 0xFF) * shade256 / 256, g = ((rgb >> 8) & 0xFF) * shade256 / 256,
                   b = (rgb & 0xFF) * shade256 / 256;
    return r << 16 | g << 8 | b;
}

// A rope seen from the side, integers only: round (brighter along its middle), opaque over its
// middle five eighths, fading over the next texels to clear at both sides, and striped by its
// twist (or flecked) with a period that divides its length, so it repeats seamlessly along v.
std::vector<uint32_t> RopePixels(const RopeLook& look)
{
    std::vector<uint32_t> words;
    words.reserve(size_t(kRopeWidth) * kRopeLength);
    for (uint32_t y = 0; y < kRopeLength; ++y)
        for (uint32_t x = 0; x < kRopeWidth; ++x)
        {
            // Distance from the middle in half texels: 1, 3, .. 15.
            const uint32_t d = 2 * x + 1 > kRopeWidth ? 2 * x + 1 - kRopeWidth : kRopeWidth - 2 * x - 1;
            const uint32_t alpha = d <= 9 ? 255u : d < 13 ? 255u * (13 - d) / 4 : 0u;
            const uint32_t shade = 256 - d * d * 128 / 225;
            const bool stripe = look.pitch != 0 ? ((x + look.pitch * y) / 4) % 2 == 1 : (x * 3 + y * 5) % 8 == 0;
            words.push_back(alpha << 24 | Scaled(stripe ? look.stripe : look.base, shade));
        }
    return words;
}

HuxPtr<XCustomDescriptor> RopeResource(const char* name)
{
    HuxPtr<XCustomDescriptor> descriptor;
    descriptor.Attach(XBaseResourceDescriptor::New<XCustomDescriptor>());
    descriptor->SetResourceId(name);
    descriptor->SetCallbackIndices(kNinjaRopeCreate, -1, -1, -1);
    return descriptor;
}

// The grapple's outline as triangles over points in world units (y up, the rope hanging from
// the ring below the origin): the ring, the shank, the tip and two prongs curving back with a
// barb at each end.
MeshData::Outline GrappleOutline()
{
    MeshData::Outline o;
    o.Quad(o.Add(-3, -13), o.Add(3, -13), o.Add(3, -10), o.Add(-3, -10));        // ring
    o.Quad(o.Add(-1.5f, -10), o.Add(1.5f, -10), o.Add(1.5f, 8), o.Add(-1.5f, 8)); // shank
    o.Triangle(o.Add(-2.5f, 8), o.Add(2.5f, 8), o.Add(0, 13));                     // tip
    for (const float side : {-1.0f, 1.0f})
    {
        const uint16_t outer0 = o.Add(side * 1.5f, 8), inner0 = o.Add(side * 1.5f, 4);
        const uint16_t outer1 = o.Add(side * 6, 6), inner1 = o.Add(side * 5, 3);
        const uint16_t outer2 = o.Add(side * 9, 2), inner2 = o.Add(side * 7, 0);
        o.Quad(outer0, outer1, inner1, inner0);
        o.Quad(outer1, outer2, inner2, inner1);
        o.Triangle(outer2, o.Add(side * 9.5f, -1.5f), inner2); // barb
    }
    return o;
}

// The metal's image is one colour: any coordinates inside it do.
void GrappleCoordinates(float x, float y, float* u, float* v)
{
    *u = (x + 10.0f) / 20.0f;
    *v = (13.0f - y) / 26.0f;
}

HuxPtr<XMeshDescriptor> GrappleMesh(const RopeLook& look)
{
    HuxPtr<XGroup> root = DrawTest::Make<XGroup>();
    root->m_name = look.grapple;
    root->m_core = DrawTest::Ref(DrawTest::Make<XTransform>());
    HuxPtr<XPsShape> shape = DrawTest::Shape(MeshData::FlatShader(look.metal),
                                             MeshData::Geometry(GrappleOutline(), look.grappleScale, &GrappleCoordinates));
    shape->m_name = "GrappleShape";
    shape->m_bounds = {{0.0f, 0.0f, 0.0f}, 14.0f * look.grappleScale};
    root->AddChild(shape);
    return MeshData::Mesh(look.grapple, root, nullptr);
}

std::string MakeInGameBundle()
{
    std::vector<HuxPtr<IXSerializable>> held;
    std::vector<BootData::BundleGraph> graphs;
    auto add = [&](IXSerializable* graph, const char* name) {
        held.emplace_back(graph);
        graphs.push_back({BootData::kDescriptorGraph, graph, name});
    };
    for (const RopeLook& look : kLooks)
        add(RopeResource(look.rope).Get(), look.rope);
    for (const RopeLook& look : kLooks)
        add(XrmTest::MakeBitmap(look.texture, kRopeWidth, kRopeLength, RopePixels(look)).Get(), look.texture);
    for (const RopeLook& look : kLooks)
        add(GrappleMesh(look).Get(), look.grapple);
    std::vector<std::string> names;
    for (const VehicleMeshData::Look& look : VehicleMeshData::Looks())
        for (uint32_t stage = 0; stage < VehicleMeshData::kStages; ++stage)
            names.push_back(VehicleMeshData::MeshName(look.type, stage));
    const std::vector<HuxPtr<XMeshDescriptor>> vehicles = VehicleMeshData::MakeMeshes();
    for (size_t i = 0; i < vehicles.size(); ++i)
        add(vehicles[i].Get(), names[i].c_str());
    const std::vector<HuxPtr<XMeshDescriptor>> hats = HatMeshData::MakeMeshes();
    for (size_t i = 0; i < hats.size(); ++i)
        add(hats[i].Get(), HatMeshData::Looks()[i].mesh);
    const HuxPtr<XMeshDescriptor> creature = SkurlMeshData::MakeMesh();
    add(creature.Get(), SkurlMeshData::kMeshName);
    return BootData::BundleBytes(graphs);
}

class InGameBundleDataTest : public ::testing::Test
{
protected:
    void SetUp() override { BootData::StartClasses(); }
};
} // namespace

TEST_F(InGameBundleDataTest, HoldsEveryRopeKindsRopeTextureAndGrapple)
{
    const std::string made = MakeInGameBundle();
    ASSERT_FALSE(made.empty());
    ASSERT_TRUE(BootData::ShipsAsMade(kBundle, made));
    EXPECT_EQ(MakeInGameBundle(), made) << "the same content gives the same bytes";

    HuxPtr<IXGraphSet> set = BootData::ReadShippedBundle(kBundle);
    ASSERT_TRUE(set);
    ASSERT_EQ(set->GetGraphCount(), kFirstVehicleGraph +
                                        uint32_t(VehicleMeshData::Looks().size()) * VehicleMeshData::kStages +
                                        uint32_t(HatMeshData::Looks().size()) + 1);
    for (uint32_t k = 0; k < kKinds; ++k)
    {
        SCOPED_TRACE(kLooks[k].rope);
        HuxPtr<XCustomDescriptor> rope = BootData::GraphOf<XCustomDescriptor>(set, k);
        ASSERT_TRUE(rope);
        EXPECT_STREQ(rope->GetName(), kLooks[k].rope);
        EXPECT_EQ(rope->GetInitInstCallbackIndex(), -1) << "the rope graphics fill the instance";
        EXPECT_EQ(rope->GetDeleteInstCallbackIndex(), -1);

        HuxPtr<XBitmapDescriptor> texture = BootData::GraphOf<XBitmapDescriptor>(set, kFirstTextureGraph + k);
        ASSERT_TRUE(texture);
        EXPECT_STREQ(texture->GetName(), kLooks[k].texture);
        EXPECT_EQ(texture->GetImageWidth(), kRopeWidth);
        EXPECT_EQ(texture->GetImageHeight(), kRopeLength);
        EXPECT_NE(texture->GetSpriteShader(), nullptr) << "its texture map, once loaded";

        HuxPtr<XMeshDescriptor> grapple = BootData::GraphOf<XMeshDescriptor>(set, kFirstGrappleGraph + k);
        ASSERT_TRUE(grapple);
        EXPECT_STREQ(grapple->GetName(), kLooks[k].grapple);
        auto* root = static_cast<XGroup*>(XContainer::FromSerializable(grapple->GetGraphRootNode()));
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(root->GetChildCount(), 1u);
        auto* shape = static_cast<XPsShape*>(XContainer::FromSerializable(root->GetChild(0)));
        ASSERT_NE(shape, nullptr);
        auto* geometry = static_cast<XPsGeoSet*>(XContainer::FromSerializable(shape->m_geometry.Get()));
        ASSERT_NE(geometry, nullptr);
        EXPECT_GT(geometry->m_primitiveCount, 0u);
        EXPECT_NE(shape->m_shader.Get(), nullptr);
    }
}

// The callback the rope resources name is the rope's own.
TEST_F(InGameBundleDataTest, TheRopesNameTheRopesCreationCallback)
{
    HuxPtr<IXGraphSet> tables = BootData::ReadShippedBundle("DataIOS/Bundles/BundleStrings.hux");
    ASSERT_TRUE(tables);
    HuxPtr<XBundleStringTables> strings = BootData::GraphOf<XBundleStringTables>(tables, 0);
    ASSERT_TRUE(strings);
    ASSERT_GT(strings->m_callbackFunctions.GetCount(), uint32_t(kNinjaRopeCreate));
    const XString* names = strings->m_callbackFunctions.GetElementsAs<XString>();
    EXPECT_STREQ(static_cast<const char*>(names[kNinjaRopeCreate]), "NinjaRopeCreate");
}

// Each rope is opaque along its middle and clear at both sides, repeats along its length
// without a seam (the last row runs on into the first) and looks like no other.
TEST_F(InGameBundleDataTest, TheRopeTexturesAreSeamlessStripsEachOfItsOwn)
{
    std::vector<std::vector<uint32_t>> made;
    for (const RopeLook& look : kLooks)
    {
        SCOPED_TRACE(look.texture);
        made.push_back(RopePixels(look));
        const std::vector<uint32_t>& pixels = made.back();
        ASSERT_EQ(pixels.size(), size_t(kRopeWidth) * kRopeLength);
        for (uint32_t y = 0; y < kRopeLength; ++y)
        {
            const uint32_t* row = &pixels[size_t(y) * kRopeWidth];
            EXPECT_EQ(row[0] >> 24, 0u);
            EXPECT_EQ(row[kRopeWidth - 1] >> 24, 0u);
            EXPECT_EQ(row[kRopeWidth / 2] >> 24, 255u);
            EXPECT_EQ(row[kRopeWidth / 2 - 1] >> 24, 255u);
        }
        // One period on from the last row is the first: the pattern's period divides the length.
        const uint32_t period = look.pitch != 0 ? 8 / look.pitch : 8;
        ASSERT_EQ(kRopeLength % period, 0u);
        for (uint32_t x = 0; x < kRopeWidth; ++x)
            EXPECT_EQ(pixels[size_t(kRopeLength - period) * kRopeWidth + x], pixels[x]) << x;
    }
    for (size_t i = 0; i < made.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(made[i], made[j]) << kLooks[i].texture << " and " << kLooks[j].texture;
}

// The grapple's prongs point away from the rope (up, the rope hanging from its ring below), and
// every triangle names a point of the outline.
TEST_F(InGameBundleDataTest, TheGrapplesProngsPointAwayFromTheRope)
{
    const MeshData::Outline outline = GrappleOutline();
    const uint16_t points = uint16_t(outline.points.size() / 2);
    for (uint16_t index : outline.triangles)
        ASSERT_LT(index, points);
    float lowest = 0.0f, highest = 0.0f;
    for (size_t i = 1; i < outline.points.size(); i += 2)
    {
        lowest = std::min(lowest, outline.points[i]);
        highest = std::max(highest, outline.points[i]);
    }
    EXPECT_EQ(lowest, -13.0f) << "the ring";
    EXPECT_EQ(highest, 13.0f) << "the tip";
}
