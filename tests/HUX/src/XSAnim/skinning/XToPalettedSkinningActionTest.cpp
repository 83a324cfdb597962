// The paletted-skinning conversion on small skinned meshes made by class id: the strongest
// influences kept and normalised, as numbers; the packed form with its palette registers,
// fixed-point weights and bone list; strips of different lengths packed whole; a skin of 300
// bones refused so that the walk stops; short coordinates refused; palette weight sets left
// alone; the weight set of a shading-language geometry set replaced.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "HUX/src/XSAnim/AnimScene.h"
#include "HUX/src/XSAnim/AnimTestSupport.h"
#include "XBase/Huxmo.h"
#include "XS/core/XSClassKind.h"
#include "XS/geometry/XSlGeoSet.h"
#include "XS/geometry/XTriangleSet.h"
#include "XS/geometry/XTriangleStripSet.h"
#include "XS/nodes/XGroup.h"
#include "XS/normalsets/XNormal3fSet.h"
#include "XS/skinning/XPS2SkinnedTriSet.h"
#include "XS/skinning/XPS2SkinnedTriStripSet.h"
#include "XS/skinning/XPaletteWeightSet.h"
#include "XS/skinning/XSkinShape.h"
#include "XS/skinning/XWeightSet.h"
#include "XS/vertexsets/XColor4ubSet.h"
#include "XS/vertexsets/XCoord3fSet.h"
#include "XS/vertexsets/XCoord3sSet.h"
#include "XS/vertexsets/XCoord4fSet.h"
#include "XS/vertexsets/XTexCoord2fSet.h"
#include "XS/vertexsets/XTexCoord2sSet.h"
#include "XS/vertexsets/XTexCoord4sSet.h"
#include "XSAnim/skinning/XSAuxModule.h"
#include "XSAnim/skinning/XToPalettedSkinningAction.h"

namespace
{
using AnimTest::Make;

// Resizes the array behind the field to exactly the number of values, then writes them one by one.
// Resize is told only the element size, so E must be the type the field really stores. An empty
// vector leaves a count of 0 and the loop writes nothing.
template <class E> void Fill(HuxArrayRef<HuxArray>& array, const std::vector<E>& values)
{
    E* out = static_cast<E*>(
        HuxArray::Resize(array.GetField(), static_cast<uint32_t>(values.size()), sizeof(E), 0));
    for (size_t i = 0; i < values.size(); ++i)
        out[i] = values[i];
}

// Copies the elements out so that a test can compare a whole array with ==, order and length
// included. The bytes are read as E without conversion, so E has to match what the set stores.
template <class E> std::vector<E> Values(const HuxArrayRef<HuxArray>& array)
{
    const E* values = array.GetElementsAs<E>();
    return std::vector<E>(values, values + array.GetCount());
}

// The weights run vertex by vertex with one entry for each bone, zeros included, so the vertex
// count is the number of weights divided by bones: ten weights of five bones are two vertices.
HuxPtr<XWeightSet> Weights(uint16_t bones, const std::vector<float>& weights)
{
    HuxPtr<XWeightSet> set = Make<XWeightSet>();
    set->m_weightCount = bones;
    Fill(set->m_weight, weights);
    return set;
}

// A skinned geometry set of vertices (x, y, z) = (i, 2i, 3i), texture coordinates (i/8, 1 - i/8).
template <class Geometry> HuxPtr<Geometry> Skinned(uint32_t vertices, HuxPtr<XWeightSet> weights)
{
    HuxPtr<Geometry> geometry = Make<Geometry>();
    HuxPtr<XCoord3fSet> coords = Make<XCoord3fSet>();
    HuxPtr<XTexCoord2fSet> uvs = Make<XTexCoord2fSet>();
    std::vector<XCoord3f> points;
    std::vector<XCoord2f> texture;
    for (uint32_t i = 0; i < vertices; ++i)
    {
        // Small whole numbers and eighths are exact in a float, so the packing tests can compare
        // results with == instead of a tolerance.
        points.push_back({float(i), 2.0f * float(i), 3.0f * float(i)});
        texture.push_back({float(i) / 8.0f, 1.0f - float(i) / 8.0f});
    }
    Fill(coords->m_coord, points);
    Fill(uvs->m_texCoord, texture);
    geometry->m_coordSet = static_cast<IXSerializable*>(coords.Get());
    geometry->m_texCoordSet = static_cast<IXSerializable*>(uvs.Get());
    // The normal and colour sets stay empty: the tests only check that the packed geometry points
    // at the same objects. Each temporary pointer dies at the end of its statement, which leaves
    // the geometry's own reference to keep the set.
    geometry->m_normalSet = static_cast<IXSerializable*>(Make<XNormal3fSet>().Get());
    geometry->m_colorSet = static_cast<IXSerializable*>(Make<XColor4ubSet>().Get());
    geometry->m_weightSet = static_cast<IXSerializable*>(weights.Get());
    return geometry;
}

// The conversion reaches geometry through the skin shape, and in PS2 mode it is the shape's
// geometry field that changes. Tests therefore keep the shape when they need the packed result.
HuxPtr<XSkinShape> ShapeOf(XContainer* geometry, const char* name = "Skin")
{
    HuxPtr<XSkinShape> shape = Make<XSkinShape>(name);
    shape->m_geometry = static_cast<IXSerializable*>(geometry);
    return shape;
}

// Children are added in list order, and the tests rely on that order for what the walk meets
// first. A graph built inside the Apply call, shapes included, lives until that whole expression
// ends.
HuxPtr<XGroup> GroupOf(std::initializer_list<XContainer*> children)
{
    HuxPtr<XGroup> group = Make<XGroup>("Root");
    for (XContainer* child : children)
        group->AddChild(static_cast<IXSerializable*>(child));
    return group;
}

// Needs AnimTest::StartOnce to have run, which the fixtures do in SetUp. The conversion has two
// modes: without ps2 only the weight set is replaced, with it the shape gets a new packed
// geometry.
HuxPtr<IXToPalettedSkinningAction> NewAction(uint32_t influences, bool force, bool ps2)
{
    HuxPtr<IXToPalettedSkinningAction> action;
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XToPalettedSkinningAction, &IID_IXToPalettedSkinningAction,
                                           action.ReceiveVoid());
    // ASSERT_TRUE can't be used in a function that returns a value, so a failed creation is
    // recorded here and the branch below avoids using a null pointer.
    EXPECT_TRUE(action);
    if (action)
    {
        // The default has to be read before the setter overwrites it, so each test that makes an
        // action also checks it.
        EXPECT_EQ(action->GetMaxInfluences(), 4u);
        action->SetMaxInfluences(influences);
        action->SetForceMaxInfluences(force);
        action->SetPS2Mode(ps2);
    }
    return action;
}

// Call it again after an Apply rather than keeping an earlier result, since the conversion puts a
// new object in the field. The tests take a non-null result as proof that the weights are in
// palette form.
XPaletteWeightSet* PaletteOf(XGeoSet* geometry)
{
    return XSCast<XPaletteWeightSet>(geometry->m_weightSet.Get());
}

// One conversion of plain weights. The expected indices and kept weights are also laid out vertex
// by vertex, with the same number of entries for each vertex.
struct KeepCase
{
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    uint32_t influences;
    bool force;
    uint16_t bones;
    std::vector<float> weights; // vertex by vertex
    // Strongest bone first, and on equal weights the lower bone number first: weights 0, 0, 1, 2,
    // 1 give 3, 2, 4.
    std::vector<uint8_t> indices;
    std::vector<float> kept;
};

class XToPalettedSkinningKeep : public ::testing::TestWithParam<KeepCase>
{
protected:
    void SetUp() override { AnimTest::StartOnce(); }
};

TEST_P(XToPalettedSkinningKeep, EachVertexKeepsItsStrongestBonesWithNormalisedWeights)
{
    const KeepCase& c = GetParam();
    // A case without bones has no vertices either, and the test avoids dividing by its zero bone
    // count.
    const uint32_t vertices = c.bones != 0 ? static_cast<uint32_t>(c.weights.size()) / c.bones : 0;
    HuxPtr<XTriangleSet> geometry = Skinned<XTriangleSet>(vertices, Weights(c.bones, c.weights));
    HuxPtr<XSkinShape> shape = ShapeOf(geometry);
    HuxPtr<IXToPalettedSkinningAction> action = NewAction(c.influences, c.force, false);
    ASSERT_EQ(action->Apply(GroupOf({shape})), S_OK);
    XPaletteWeightSet* palette = PaletteOf(geometry);
    ASSERT_NE(palette, nullptr);
    // The weight count is entries per vertex, not the total: six indices over two vertices make 3.
    // With no vertices the divisor becomes 1 and the expected count is 0.
    EXPECT_EQ(palette->m_weightCount, c.indices.size() / (vertices != 0 ? vertices : 1));
    EXPECT_EQ(Values<uint8_t>(palette->m_indices), c.indices);
    const std::vector<float> kept = Values<float>(palette->m_weight);
    // Fatal on a mismatch, because the loop below indexes both vectors by the size of the first.
    ASSERT_EQ(kept.size(), c.kept.size());
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_FLOAT_EQ(kept[i], c.kept[i]) << i;
    // The shape keeps its geometry: only the weights change in this mode.
    EXPECT_EQ(shape->m_geometry.Get(), static_cast<IXSerializable*>(geometry.Get()));
}

// Weights are divided by the sum of those kept, not of all the bones. TwoOfFour keeps 0.5 and 0.3,
// whose sum is 0.8, giving 0.625 and 0.375. The second vertex of TwoVerticesThreeOfFive keeps 4, 3
// and 2, hence the ninths.
INSTANTIATE_TEST_SUITE_P(
    Cases, XToPalettedSkinningKeep,
    ::testing::Values(KeepCase{"TwoOfFour", 2, false, 4, {0.1f, 0.5f, 0.3f, 0.1f}, {1, 2}, {0.625f, 0.375f}},
                      KeepCase{"TwoVerticesThreeOfFive",
                               3,
                               false,
                               5,
                               {0.0f, 0.0f, 1.0f, 2.0f, 1.0f, 4.0f, 3.0f, 2.0f, 1.0f, 0.0f},
                               {3, 2, 4, 0, 1, 2},
                               {0.5f, 0.25f, 0.25f, 4.0f / 9.0f, 3.0f / 9.0f, 2.0f / 9.0f}},
                      // Fewer bones than influences: only the bones there are.
                      KeepCase{"FewerBones", 4, false, 2, {0.25f, 0.75f}, {1, 0}, {0.75f, 0.25f}},
                      // Forced: exactly four, padded with weight 0 on bone 0.
                      KeepCase{
                          "ForcedFour", 4, true, 2, {0.25f, 0.75f}, {1, 0, 0, 0}, {0.75f, 0.25f, 0.0f, 0.0f}},
                      // A vertex without weight stays without, rather than dividing by nothing.
                      KeepCase{"NoWeight", 2, false, 3, {0.0f, 0.0f, 0.0f}, {0, 1}, {0.0f, 0.0f}},
                      KeepCase{"NoBones", 4, false, 0, {}, {}, {}}),
    [](const ::testing::TestParamInfo<KeepCase>& info) { return std::string(info.param.name); });

class XToPalettedSkinning : public ::testing::Test
{
protected:
    void SetUp() override { AnimTest::StartOnce(); }
};

TEST_F(XToPalettedSkinning, APaletteWeightSetIsLeftAsItIs)
{
    HuxPtr<XPaletteWeightSet> palette = Make<XPaletteWeightSet>();
    palette->m_weightCount = 1;
    Fill<float>(palette->m_weight, {1.0f});
    Fill<uint8_t>(palette->m_indices, {5});
    // Skinned accepts only a plain weight set, so it gets one to start with and the palette set
    // replaces it on the next line.
    HuxPtr<XTriangleSet> geometry = Skinned<XTriangleSet>(1, Weights(1, {1.0f}));
    geometry->m_weightSet = static_cast<IXSerializable*>(palette.Get());
    HuxPtr<IXToPalettedSkinningAction> action = NewAction(4, false, false);
    ASSERT_EQ(action->Apply(GroupOf({ShapeOf(geometry)})), S_OK);
    EXPECT_EQ(geometry->m_weightSet.Get(), static_cast<IXSerializable*>(palette.Get()));
    // Index 5 shows that the contents were not rebuilt either: converting a set of one bone would
    // have written index 0.
    EXPECT_EQ(Values<uint8_t>(palette->m_indices), std::vector<uint8_t>{5});
}

// The packed register word: the second register's float with its low 16 bits replaced.
uint32_t Registers(uint32_t first, uint32_t second)
{
    // Whole numbers this small leave the low 16 bits of their float clear, so nothing is lost by
    // the mask: 29.0f is 0x41E80000, and with 33 as the first register the word is 0x41E80021. The
    // first register must itself fit in 16 bits.
    const float value = float(second);
    uint32_t bits = 0;
    // Copies the bit pattern; a cast would convert the value to an integer instead.
    std::memcpy(&bits, &value, sizeof(bits));
    return (bits & 0xFFFF0000u) | first;
}

TEST_F(XToPalettedSkinning, PS2ModePacksPositionsRegistersAndFixedPointWeights)
{
    // Eight bones, of which only 3 and 7 carry weight: vertex i leans on 7 for even i, on 3 for odd.
    std::vector<float> weights;
    // The two weights of each vertex already add up to 1, so normalising leaves them alone and the
    // fixed-point values below are exact.
    for (uint32_t v = 0; v < 6; ++v)
    {
        for (uint32_t b = 0; b < 8; ++b)
            weights.push_back(b == 7 ? (v % 2 == 0 ? 0.75f : 0.25f)
                                     : (b == 3 ? (v % 2 == 0 ? 0.25f : 0.75f) : 0.0f));
    }
    HuxPtr<XTriangleSet> geometry = Skinned<XTriangleSet>(6, Weights(8, weights));
    // Two triangles of three vertices cover all six. The packed buffers are sized from this count,
    // not from the length of the coordinate array.
    geometry->m_primitiveCount = 2;
    HuxPtr<XSkinShape> shape = ShapeOf(geometry);
    HuxPtr<IXToPalettedSkinningAction> action = NewAction(2, false, true);
    ASSERT_EQ(action->Apply(GroupOf({shape})), S_OK);

    // The packed set is a new object held by the shape, so it is read from there; the local
    // geometry pointer still names the source.
    auto* packed = XSCast<XPS2SkinnedTriSet>(shape->m_geometry.Get());
    ASSERT_NE(packed, nullptr);
    EXPECT_EQ(static_cast<XToPalettedSkinningAction*>(action.Get())->GetPaletteSize(), 2u);
    // Only bones that carry weight enter the palette, so eight bones shrink to two. They stand in
    // ascending bone order, although the first vertex leans on 7 before 3.
    EXPECT_EQ(Values<uint16_t>(packed->m_boneIndices), (std::vector<uint16_t>{3, 7}));
    EXPECT_EQ(packed->m_primitiveCount, 2u);
    EXPECT_EQ(packed->m_normalSet.Get(), geometry->m_normalSet.Get());
    EXPECT_EQ(packed->m_colorSet.Get(), geometry->m_colorSet.Get());
    // The weights now travel in the texture coordinate records and the bone choice in the
    // positions' fourth component, so no separate weight set remains.
    EXPECT_EQ(packed->m_weightSet.Get(), nullptr);
    // The source stays as it was.
    EXPECT_EQ(geometry->m_weightSet->GetClass(), XWeightSet::GetStaticClass());

    auto* coords = XSCast<XCoord4fSet>(packed->m_coordSet.Get());
    auto* texture = XSCast<XTexCoord4sSet>(packed->m_texCoordSet.Get());
    ASSERT_NE(coords, nullptr);
    ASSERT_NE(texture, nullptr);
    // Both counts are checked fatally before the loop reads six elements from each array.
    ASSERT_EQ(coords->m_coord.GetCount(), 6u);
    ASSERT_EQ(texture->m_texCoord.GetCount(), 6u);
    const XCoord4f* positions = coords->m_coord.GetElementsAs<XCoord4f>();
    const XCoord4s* records = texture->m_texCoord.GetElementsAs<XCoord4s>();
    for (uint32_t v = 0; v < 6; ++v)
    {
        SCOPED_TRACE(v);
        EXPECT_EQ(positions[v].x, float(v));
        EXPECT_EQ(positions[v].y, 2.0f * float(v));
        EXPECT_EQ(positions[v].z, 3.0f * float(v));
        // Bone 7 is palette entry 1 (register 33), bone 3 entry 0 (register 29); the strongest first.
        uint32_t word = 0;
        // The fourth component is a pattern of bits rather than a quantity, so it is compared as
        // an integer. Palette entry n is register 29 + 4n, which makes entry 1 register 33.
        std::memcpy(&word, &positions[v].w, sizeof(word));
        EXPECT_EQ(word, v % 2 == 0 ? Registers(33, 29) : Registers(29, 33));
        // Float texture coordinates become fixed point with 4096 as one. Vertex 5 has (0.625,
        // 0.375), stored as 2560 and 1536; the largest value here, 1.0, becomes 4096 and still
        // fits a short.
        EXPECT_EQ(records[v].x, int16_t(float(v) / 8.0f * 4096.0f));
        EXPECT_EQ(records[v].y, int16_t((1.0f - float(v) / 8.0f) * 4096.0f));
        // Note the order: the first influence's weight is in w and the second's in z. Swapping
        // them would pair each weight with the other bone's register.
        EXPECT_EQ(records[v].w, 3072); // 0.75 x 4096, the first influence
        EXPECT_EQ(records[v].z, 1024); // 0.25 x 4096, the second
    }
}

TEST_F(XToPalettedSkinning, FourFloatPositionsAndShortTextureCoordinatesArePackedAsTheyAre)
{
    HuxPtr<XTriangleSet> geometry =
        Skinned<XTriangleSet>(3, Weights(2, {0.75f, 0.25f, 0.75f, 0.25f, 0.25f, 0.75f}));
    geometry->m_primitiveCount = 1;
    HuxPtr<XCoord4fSet> coords = Make<XCoord4fSet>();
    // The 9 in each fourth component is there to be overwritten: the packed position keeps x, y
    // and z and puts the register word in w.
    Fill<XCoord4f>(coords->m_coord, {{1, 2, 3, 9}, {4, 5, 6, 9}, {7, 8, 9, 9}});
    HuxPtr<XTexCoord2sSet> uvs = Make<XTexCoord2sSet>();
    // Two shorts per vertex, so six values serve three vertices.
    Fill<int16_t>(uvs->m_texCoord, {100, -200, 300, -400, 500, -600});
    geometry->m_coordSet = static_cast<IXSerializable*>(coords.Get());
    geometry->m_texCoordSet = static_cast<IXSerializable*>(uvs.Get());
    HuxPtr<XSkinShape> shape = ShapeOf(geometry);
    ASSERT_EQ(NewAction(2, false, true)->Apply(GroupOf({shape})), S_OK);
    auto* packed = XSCast<XPS2SkinnedTriSet>(shape->m_geometry.Get());
    ASSERT_NE(packed, nullptr);
    const XCoord4f* positions =
        XSCast<XCoord4fSet>(packed->m_coordSet.Get())->m_coord.GetElementsAs<XCoord4f>();
    const XCoord4s* records =
        XSCast<XTexCoord4sSet>(packed->m_texCoordSet.Get())->m_texCoord.GetElementsAs<XCoord4s>();
    // Bone 0 is register 29, bone 1 register 33: 33.0f is 0x42040000, 29.0f is 0x41E80000.
    const uint32_t words[3] = {0x4204001Du, 0x4204001Du, 0x41E80021u};
    for (uint32_t v = 0; v < 3; ++v)
    {
        SCOPED_TRACE(v);
        EXPECT_EQ(positions[v].x, float(3 * v + 1));
        EXPECT_EQ(positions[v].y, float(3 * v + 2));
        EXPECT_EQ(positions[v].z, float(3 * v + 3));
        uint32_t word = 0;
        std::memcpy(&word, &positions[v].w, sizeof(word));
        // Vertices 0 and 1 lean on bone 0, so 29 (0x1D) sits in the low half under the upper half
        // of 33.0f. Vertex 2 leans on bone 1, which swaps the roles: 33 (0x21) under the upper
        // half of 29.0f.
        EXPECT_EQ(word, words[v]);
        // Shorts are copied unscaled, unlike float coordinates: vertex 2 keeps 500 and -600.
        // Multiplying them by 4096 would overflow the field.
        EXPECT_EQ(records[v].x, int16_t(100 + 200 * v));
        EXPECT_EQ(records[v].y, int16_t(-200 - 200 * int(v)));
        EXPECT_EQ(records[v].w, 3072);
        EXPECT_EQ(records[v].z, 1024);
    }
}

TEST_F(XToPalettedSkinning, StripsOfDifferentLengthsArePackedWholeAndNoWritePassesTheBuffers)
{
    std::vector<float> weights;
    // Equal weights make each vertex a tie, which puts bone 0 first throughout.
    for (uint32_t v = 0; v < 12; ++v)
    {
        weights.push_back(0.5f);
        weights.push_back(0.5f);
    }
    HuxPtr<XTriangleStripSet> strips = Skinned<XTriangleStripSet>(12, Weights(2, weights));
    // The lengths add up to the 12 vertices, and a strip of n vertices holds n - 2 triangles: 2 +
    // 1 + 3 gives the primitive count of 6 set below.
    Fill<uint16_t>(strips->m_stripLength, {4, 3, 5});
    strips->m_primitiveCount = 6;
    // A damaged set whose strips are shorter than its vertex data: the packed form has room for
    // the strips' vertices only, and nothing is written past it.
    HuxPtr<XTriangleStripSet> short_ = Skinned<XTriangleStripSet>(12, Weights(2, weights));
    Fill<uint16_t>(short_->m_stripLength, {3});
    HuxPtr<XSkinShape> first = ShapeOf(strips, "First");
    HuxPtr<XSkinShape> second = ShapeOf(short_, "Second");
    // So is a triangle set counting fewer triangles than its vertex data holds.
    HuxPtr<XTriangleSet> triangles = Skinned<XTriangleSet>(12, Weights(2, weights));
    triangles->m_primitiveCount = 1;
    HuxPtr<XSkinShape> third = ShapeOf(triangles, "Third");
    HuxPtr<IXToPalettedSkinningAction> action = NewAction(2, false, true);
    // The three shapes share one walk, so S_OK also shows that a short count neither fails the
    // conversion nor keeps later shapes from being packed.
    ASSERT_EQ(action->Apply(GroupOf({first, second, third})), S_OK);

    auto* packed = XSCast<XPS2SkinnedTriStripSet>(first->m_geometry.Get());
    ASSERT_NE(packed, nullptr);
    EXPECT_EQ(Values<uint16_t>(packed->m_stripLength), (std::vector<uint16_t>{4, 3, 5}));
    EXPECT_EQ(packed->m_primitiveCount, 6u);
    EXPECT_EQ(Values<uint16_t>(packed->m_boneIndices), (std::vector<uint16_t>{0, 1}));
    auto* coords = XSCast<XCoord4fSet>(packed->m_coordSet.Get());
    ASSERT_EQ(coords->m_coord.GetCount(), 12u);
    // The last vertex of the last strip has its position and its registers.
    const XCoord4f& last = coords->m_coord.GetElementsAs<XCoord4f>()[11];
    EXPECT_EQ(last.x, 11.0f);
    EXPECT_EQ(last.z, 33.0f);
    uint32_t word = 0;
    std::memcpy(&word, &last.w, sizeof(word));
    // Bone 0 wins the tie, so its register 29 is the first and bone 1's 33 the second.
    EXPECT_EQ(word, Registers(29, 33));

    auto* damaged = XSCast<XPS2SkinnedTriStripSet>(second->m_geometry.Get());
    ASSERT_NE(damaged, nullptr);
    // Three vertices from one strip of length 3, not the 12 in the source arrays. The triangle set
    // below gets the same number from its single triangle.
    EXPECT_EQ(XSCast<XCoord4fSet>(damaged->m_coordSet.Get())->m_coord.GetCount(), 3u);
    EXPECT_EQ(XSCast<XTexCoord4sSet>(damaged->m_texCoordSet.Get())->m_texCoord.GetCount(), 3u);
    auto* packedTriangles = XSCast<XPS2SkinnedTriSet>(third->m_geometry.Get());
    ASSERT_NE(packedTriangles, nullptr);
    EXPECT_EQ(XSCast<XCoord4fSet>(packedTriangles->m_coordSet.Get())->m_coord.GetCount(), 3u);
    EXPECT_EQ(XSCast<XTexCoord4sSet>(packedTriangles->m_texCoordSet.Get())->m_texCoord.GetCount(), 3u);
}

TEST_F(XToPalettedSkinning, ASkinOfMoreThan256BonesIsRefusedAndTheWalkStops)
{
    // Has to exist before Apply runs, since the refusal's message is looked up in what it
    // collected.
    AnimTest::LogCapture log(g_XSAuxUnitContext, "XSAux");
    HuxPtr<XTriangleSet> big = Skinned<XTriangleSet>(1, Weights(300, std::vector<float>(300, 1.0f / 300.0f)));
    HuxPtr<XTriangleSet> later = Skinned<XTriangleSet>(1, Weights(2, {0.5f, 0.5f}));
    // Holding its own reference keeps the original weight set alive, so the pointer comparison
    // below can't be fooled by a new object at the same address.
    HuxPtr<XWeightSet> laterWeights(
        static_cast<XWeightSet*>(XContainer::FromSerializable(later->m_weightSet)));
    HuxPtr<IXToPalettedSkinningAction> action = NewAction(4, false, false);
    // Failed HRESULTs are negative; the test asks for failure without fixing the code. The big
    // skin comes first in the group, so the untouched second one proves that the walk ended there.
    EXPECT_LT(action->Apply(GroupOf({ShapeOf(big, "Big"), ShapeOf(later, "Later")})), 0);
    EXPECT_EQ(big->m_weightSet->GetClass(), XWeightSet::GetStaticClass());
    EXPECT_EQ(later->m_weightSet.Get(), static_cast<IXSerializable*>(laterWeights.Get()));
    EXPECT_NE(log.Errors().find("a skin of 300 bones is refused"), std::string::npos) << log.Errors();
    // 256 bones still fit the table.
    HuxPtr<XTriangleSet> full = Skinned<XTriangleSet>(1, Weights(256, std::vector<float>(256, 0.0f)));
    // Reuses the action that has just failed, so a refusal must not carry over into the next
    // Apply. Bone indices are stored in a byte, and 256 bones use exactly the range 0 to 255.
    EXPECT_EQ(action->Apply(GroupOf({ShapeOf(full)})), S_OK);
    EXPECT_NE(PaletteOf(full), nullptr);
    // A refused value leaves the previous setting in place, which the following check confirms.
    EXPECT_EQ(action->SetMaxInfluences(257), E_INVALIDARG);
    EXPECT_EQ(action->GetMaxInfluences(), 4u);
}

TEST_F(XToPalettedSkinning, ForcedInfluencesWhoseCountPassesThirtyTwoBitsAreRefused)
{
    AnimTest::LogCapture log(g_XSAuxUnitContext, "XSAux");
    // 2^24 vertices of one bone, each forced to 256 influences: 2^32 entries.
    HuxPtr<XWeightSet> weights = Make<XWeightSet>();
    weights->m_weightCount = 1;
    // Only the element count matters, so no weights are written. The array still takes 64 MiB, as
    // 2^24 floats of four bytes.
    HuxArray::Resize(weights->m_weight.GetField(), 1u << 24, sizeof(float), 0);
    // The geometry has just three vertices: the count in the message comes from the weight array,
    // not from the coordinates.
    HuxPtr<XTriangleSet> geometry = Skinned<XTriangleSet>(3, weights);
    // 256 is the highest limit the setter takes. Forcing is needed to reach it, because one bone
    // would otherwise yield one influence per vertex. In 32 bits the product 2^24 x 256 wraps to
    // 0, so an unchecked size would look tiny.
    HuxPtr<IXToPalettedSkinningAction> action = NewAction(256, true, false);
    EXPECT_LT(action->Apply(GroupOf({ShapeOf(geometry)})), 0);
    EXPECT_EQ(geometry->m_weightSet.Get(), static_cast<IXSerializable*>(weights.Get()));
    EXPECT_NE(log.Errors().find("16777216 vertices of 256 influences each are refused"), std::string::npos)
        << log.Errors();
}

TEST_F(XToPalettedSkinning, ShortCoordinatesAreNotPacked)
{
    HuxPtr<XTriangleSet> geometry = Skinned<XTriangleSet>(3, Weights(2, {1, 0, 1, 0, 0, 1}));
    geometry->m_primitiveCount = 1;
    // Replaces the float coordinates Skinned made. The set is left empty, as its type alone
    // decides the outcome.
    geometry->m_coordSet = static_cast<IXSerializable*>(Make<XCoord3sSet>().Get());
    HuxPtr<XSkinShape> shape = ShapeOf(geometry);
    HuxPtr<IXToPalettedSkinningAction> packing = NewAction(2, false, true);
    // Here the exact code is part of the contract, and the shape must still point at its source
    // geometry afterwards.
    EXPECT_EQ(packing->Apply(GroupOf({shape})), E_NOTIMPL);
    EXPECT_EQ(shape->m_geometry.Get(), static_cast<IXSerializable*>(geometry.Get()));
    // Without packing short coordinates are simply passed over.
    HuxPtr<IXToPalettedSkinningAction> weighing = NewAction(2, false, false);
    // Runs on the same shape that packing refused, so that refusal must leave the geometry
    // convertible.
    EXPECT_EQ(weighing->Apply(GroupOf({shape})), S_OK);
    EXPECT_NE(PaletteOf(geometry), nullptr);
}

TEST_F(XToPalettedSkinning, AShadingLanguageSetTakesTheConvertedWeightsInPlaceOfItsWeightSet)
{
    // This geometry keeps its vertex data sets together in one array instead of a field for each
    // kind, so the conversion has to find the weight set among the elements.
    HuxPtr<XSlGeoSet> geometry = Make<XSlGeoSet>();
    HuxPtr<XCoord3fSet> coords = Make<XCoord3fSet>();
    HuxPtr<XWeightSet> weights = Weights(3, {0.2f, 0.2f, 0.6f});
    // The append order fixes the slots checked below: coordinates at 0, weights at 1.
    for (XContainer* data : {static_cast<XContainer*>(coords.Get()), static_cast<XContainer*>(weights.Get())})
        XContainer::AppendToArrayField(geometry, XFieldOffsetOf(&XSlGeoSet::m_vertexData),
                                       static_cast<IXSerializable*>(data));
    HuxPtr<XSkinShape> shape = ShapeOf(geometry);
    // With one influence only bone 2 is kept, and its 0.6 divided by itself becomes 1.
    HuxPtr<IXToPalettedSkinningAction> action = NewAction(1, false, false);
    ASSERT_EQ(action->Apply(GroupOf({shape})), S_OK);
    // Still two elements: the palette set takes over the old slot. An appended one would make
    // three and leave the plain weights in the array.
    ASSERT_EQ(geometry->m_vertexData.GetCount(), 2u);
    IXSerializable* const* data = geometry->m_vertexData.GetElementsAs<IXSerializable*>();
    EXPECT_EQ(data[0], static_cast<IXSerializable*>(coords.Get()));
    auto* palette = XSCast<XPaletteWeightSet>(data[1]);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(Values<uint8_t>(palette->m_indices), std::vector<uint8_t>{2});
    EXPECT_EQ(Values<float>(palette->m_weight), std::vector<float>{1.0f});
}
} // namespace
