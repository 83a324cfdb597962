// Geometry and geometry sets: the render bin each kind answers, what a new geometry holds
// (fields and render cache), field indices continuing down the class chains, a full round
// trip of a set with its vertex data, and shared index sets outliving one of their users.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <string>
#include <vector>

#include "XCtr/XContainerClass.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XMath/XCoord.h"
#include "XS/vertexsets/XCoord3fSet.h"
#include "XS/geometry/XFullScreenQuad.h"
#include "XS/geometry/XGeoSet.h"
#include "XS/indexsets/XIndexSet.h"
#include "XS/geometry/XIndexedGeoSet.h"
#include "XS/geometry/XIndexedLineStripSet.h"
#include "XS/geometry/XIndexedTriangleSet.h"
#include "XS/geometry/XInterleavedGeoSet.h"
#include "XS/geometry/XLineStipple.h"
#include "XS/geometry/XLineStripSet.h"
#include "XS/geometry/XLineWidth.h"
#include "XS/skinning/XPS2SkinnedTriStripSet.h"
#include "XS/skinning/XPaletteWeightSet.h"
#include "XS/geometry/XParticleSet.h"
#include "XS/geometry/XQuadSet.h"
#include "XS/geometry/XScreenText.h"
#include "XS/skinning/XSkinShape.h"
#include "XS/geometry/XSlGeoSet.h"
#include "XS/shaders/XTexFont.h"
#include "XS/geometry/XTriangleFanSet.h"
#include "HUX/src/XS/XSTestSupport.h"

namespace
{
using namespace XSTest;

// A new geometry of some kind, held by the pointer.
struct GeometryKind
{
    const char* name;
    // Makes a fresh object at each call, so a test may change one without affecting the next.
    std::function<HuxPtr<XGeometry>()> make;
};

template <class T> GeometryKind Kind(const char* name)
{
    // The temporary from Make lets go at the end of the return, so the object lives on only
    // through the reference that the returned pointer holds. The lambda captures nothing; T alone
    // decides what it makes.
    return {name, [] { return HuxPtr<XGeometry>(Make<T>().Get()); }};
}

// The tests cast what these entries make to XGeoSet without a check, so a kind listed here has to
// derive from it.
const std::vector<GeometryKind>& GeoSetKinds()
{
    static const std::vector<GeometryKind> kinds = {
        Kind<XGeoSet>("XGeoSet"),
        Kind<XQuadSet>("XQuadSet"),
        Kind<XTriangleFanSet>("XTriangleFanSet"),
        Kind<XLineStripSet>("XLineStripSet"),
        Kind<XInterleavedGeoSet>("XInterleavedGeoSet"),
        Kind<XIndexedTriangleSet>("XIndexedTriangleSet"),
        Kind<XIndexedLineStripSet>("XIndexedLineStripSet"),
        Kind<XPS2SkinnedTriStripSet>("XPS2SkinnedTriStripSet"),
    };
    return kinds;
}

// The bin is (flags >> 1) & 3. Flags 0x6 give 3, 0x1 gives 0 because bit 0 does not count, and
// 0xFFFFFFF9 gives 0 because just bits 1 and 2 are clear.
TEST(XSGeometry, EveryGeoSetKindTakesItsRenderBinFromFlagsBitsOneAndTwo)
{
    struct Case
    {
        uint32_t flags;
        uint32_t bin;
    };
    const Case cases[] = {{0x0, 0}, {0x1, 0},         {0x2, 1},        {0x4, 2},
                          {0x6, 3}, {0xFFFFFFF9u, 0}, {0xFFFFFFFFu, 3}};
    for (const GeometryKind& kind : GeoSetKinds())
    {
        HuxPtr<XGeometry> made = kind.make();
        ASSERT_NE(made.Get(), nullptr) << kind.name;
        auto* set = static_cast<XGeoSet*>(made.Get());
        // Asked before any flags are written, so this is the answer of an untouched set.
        EXPECT_EQ(set->GetRenderBin(), 0u) << kind.name;
        for (const Case& c : cases)
        {
            set->m_flags = c.flags;
            // Through the base class, as the draw sorting asks.
            EXPECT_EQ(made->GetRenderBin(), c.bin) << kind.name << " flags " << c.flags;
        }
    }
}

TEST(XSGeometry, OtherGeometryIsAlwaysInBinZero)
{
    HuxPtr<XSlGeoSet> sl = Make<XSlGeoSet>();
    // This class has a flags member too, but with every bit set its bin must still be 0, unlike
    // the XGeoSet kinds.
    sl->m_flags = 0xFFFFFFFFu;
    // Each entry holds its own reference, which keeps the objects made in the initialiser alive
    // through the loop.
    const HuxPtr<XGeometry> others[] = {
        HuxPtr<XGeometry>(sl.Get()), HuxPtr<XGeometry>(Make<XFullScreenQuad>().Get()),
        HuxPtr<XGeometry>(Make<XParticleSet>().Get()), HuxPtr<XGeometry>(Make<XScreenText>().Get())};
    for (const HuxPtr<XGeometry>& geometry : others)
    {
        ASSERT_NE(geometry.Get(), nullptr);
        // Filled with ones to show that the bound mode does not leak into the bin either.
        geometry->m_boundMode = 0xFFFFFFFFu;
        EXPECT_EQ(geometry->GetRenderBin(), 0u) << geometry->GetClass()->GetName();
    }
}

TEST(XSGeometry, ANewGeoSetHasNoVertexDataTheEmptyBoxAndAnEmptyRenderCache)
{
    for (const GeometryKind& kind : GeoSetKinds())
    {
        SCOPED_TRACE(kind.name);
        HuxPtr<XGeometry> made = kind.make();
        auto* set = static_cast<XGeoSet*>(made.Get());
        for (IXSerializable* reference :
             {set->m_coordSet.Get(), set->m_normalSet.Get(), set->m_binormalSet.Get(),
              set->m_tangentSet.Get(), set->m_colorSet.Get(), set->m_texCoordSet.Get(),
              set->m_weightSet.Get()})
            EXPECT_EQ(reference, nullptr);
        EXPECT_EQ(set->m_flags, 0u);
        EXPECT_EQ(set->m_primitiveCount, 0u);
        EXPECT_EQ(set->m_boundMode, uint32_t(kUpdateModeDynamic));
        // The minimum is the largest finite float and the maximum the smallest positive normal
        // one, so the minimum lies above the maximum on each axis and the box is empty. Comparing
        // bits asks for exactly these values.
        for (float component : {set->m_boundBox.min.x, set->m_boundBox.min.y, set->m_boundBox.min.z})
            EXPECT_EQ(std::bit_cast<uint32_t>(component), 0x7F7FFFFFu);
        for (float component : {set->m_boundBox.max.x, set->m_boundBox.max.y, set->m_boundBox.max.z})
            EXPECT_EQ(std::bit_cast<uint32_t>(component), 0x00800000u);
        // A new set has the changed flag raised. The line attribute test further down clears this
        // same bit before it writes.
        EXPECT_NE(set->GetFlags() & 0x02000000u, 0u);

        const XGeometryRenderCache& cache = set->m_renderCache;
        EXPECT_EQ(cache.vertexBuffer, nullptr);
        EXPECT_EQ(cache.attributeCount, 0u);
        for (const XGeometryVertexAttribute& attribute : cache.attributes)
        {
            // An unused attribute is marked by -1, since 0 would be a valid index.
            EXPECT_EQ(attribute.attributeIndex, -1);
            // The three values joined by OR are 0 only if each of them is 0.
            EXPECT_EQ(attribute.offset | attribute.bufferIndex | attribute.format, 0u);
        }
        // Each layout is numbered by its place, so the second one names buffer 1. The step rate
        // starts at 1 while the stride starts at 0.
        for (uint32_t i = 0; i < XGeometryRenderCache::kLayouts; ++i)
        {
            const XGeometryBufferLayout& layout = cache.layouts[i];
            EXPECT_EQ(layout.bufferIndex, i);
            EXPECT_EQ(layout.state, -1);
            EXPECT_EQ(layout.stride, 0u);
            EXPECT_EQ(layout.stepRate, 1u);
        }
        EXPECT_EQ(cache.rendererWord, 1u);
        EXPECT_EQ(cache.rendererByte, 1u);
    }
}

TEST(XSGeometry, FieldIndicesContinueDownEveryClassChain)
{
    // The full field list, parents first, numbers its fields 0, 1, 2... without a gap.
    const std::vector<HuxClass*> classes = {
        XIndexedLineStripSet::GetStaticClass(),
        XLineStripSet::GetStaticClass(),
        XInterleavedGeoSet::GetStaticClass(),
        XPS2SkinnedTriStripSet::GetStaticClass(),
        XSlGeoSet::GetStaticClass(),
        XScreenText::GetStaticClass(),
        XTexFont::GetStaticClass(),
        XPaletteWeightSet::GetStaticClass(),
        XSkinShape::GetStaticClass(),
    };
    for (HuxClass* record : classes)
    {
        XContainerClass* owner = XContainerClass::FromRecord(record);
        // The class has to initialise before its full field list is read; a failure ends the test
        // here.
        ASSERT_EQ(HuxClass::Initialise(owner), S_OK);
        SCOPED_TRACE(owner->GetName());
        // An empty list would let the loop below pass without checking a field.
        ASSERT_GT(owner->GetAllFieldCount(), 0u);
        for (uint32_t i = 0; i < owner->GetAllFieldCount(); ++i)
            EXPECT_EQ(owner->GetAllField(i)->GetFieldIndex(), i) << owner->GetAllField(i)->GetName();
    }
    // Fields 0 to 10 come before the first of these. StripLength is 12 in the indexed set, where
    // IndexSet takes 11, but 11 in XLineStripSet: an index belongs to a class, not to a field
    // name.
    EXPECT_EQ(FindField(XIndexedLineStripSet::GetStaticClass(), "IndexSet")->GetFieldIndex(), 11u);
    EXPECT_EQ(FindField(XIndexedLineStripSet::GetStaticClass(), "StripLength")->GetFieldIndex(), 12u);
    EXPECT_EQ(FindField(XLineStripSet::GetStaticClass(), "StripLength")->GetFieldIndex(), 11u);
}

TEST(XSGeometry, AnIndexedSetRoundTripsWithItsVertexAndIndexData)
{
    HuxPtr<XIndexedLineStripSet> set = Make<XIndexedLineStripSet>();
    HuxPtr<XCoord3fSet> coords = Make<XCoord3fSet>();
    // Resizes the array to two elements and returns where they start. The result is null on
    // failure, so it is checked before the points are written.
    auto* points =
        static_cast<XCoord3f*>(HuxArray::Resize(coords->m_coord.GetField(), 2, sizeof(XCoord3f), 0));
    ASSERT_NE(points, nullptr);
    points[0] = {1.0f, 2.0f, 3.0f};
    points[1] = {4.0f, 5.0f, 6.0f};
    set->m_coordSet = static_cast<IXSerializable*>(coords.Get());
    // The temporary pointer is gone after this line; the set's own reference keeps the index set
    // alive.
    set->m_indexSet = static_cast<IXSerializable*>(Make<XIndexSet>().Get());
    auto* lengths =
        static_cast<uint16_t*>(HuxArray::Resize(set->m_stripLength.GetField(), 1, sizeof(uint16_t), 0));
    ASSERT_NE(lengths, nullptr);
    lengths[0] = 2;
    // Gives bin 1, so asking the copy for its bin below shows that the flags were stored.
    set->m_flags = 0x2;
    // A new set is dynamic, so a bound mode lost on the way would show up as dynamic in the copy.
    set->m_boundMode = kUpdateModeStatic;

    HuxPtr<XIndexedLineStripSet> read = RoundTrip<XIndexedLineStripSet>(set);
    ASSERT_NE(read.Get(), nullptr);
    EXPECT_EQ(read->GetRenderBin(), 1u);
    EXPECT_EQ(read->m_boundMode, uint32_t(kUpdateModeStatic));
    ASSERT_EQ(read->m_stripLength.GetCount(), 1u);
    EXPECT_EQ(read->m_stripLength.GetElementsAs<uint16_t>()[0], 2u);
    ASSERT_NE(read->m_indexSet.Get(), nullptr);
    // The reference is typed only as an interface, so the class is compared to show that the
    // archive made the right kind of object.
    EXPECT_EQ(read->m_indexSet->GetClass(), XIndexSet::GetStaticClass());
    ASSERT_NE(read->m_coordSet.Get(), nullptr);
    // Must hold before the cast below, which does not check the class itself.
    ASSERT_EQ(read->m_coordSet->GetClass(), XCoord3fSet::GetStaticClass());
    // Goes from the interface to the container first and only then down to the coordinate set, as
    // the two pointers may differ in address.
    auto* readCoords = static_cast<XCoord3fSet*>(XContainer::FromSerializable(read->m_coordSet));
    ASSERT_EQ(readCoords->m_coord.GetCount(), 2u);
    // The last component of the last point: an array cut short or read with the wrong element size
    // would not give 6.
    EXPECT_EQ(readCoords->m_coord.GetElementsAs<XCoord3f>()[1].z, 6.0f);
    // The render cache is never stored: the copy starts without a buffer.
    EXPECT_EQ(read->m_renderCache.layouts[1].state, -1);
}

TEST(XSGeometry, AnInterleavedSetRoundTripsItsFormatsAndVertexBytes)
{
    HuxPtr<XInterleavedGeoSet> set = Make<XInterleavedGeoSet>();
    set->m_coordFormat = kCoord3s_4fScale;
    set->m_colorFormat = kColor4444;
    set->m_type = kIntGeoType_Rectangles;
    // Two vertices with a stride of 3 match the 6 bytes allocated below, and the colour offset of
    // 1 lies within the stride.
    set->m_numVertices = 2;
    set->m_stride = 3;
    set->m_colorOffset = 1;
    set->m_coordScale = {0.5f, 0.25f, 2.0f, 1.0f};
    // The element size is 1, so the count of 6 is also the number of bytes.
    auto* bytes = static_cast<uint8_t*>(HuxArray::Resize(set->m_vertexData.GetField(), 6, 1, 0));
    ASSERT_NE(bytes, nullptr);
    for (uint8_t i = 0; i < 6; ++i)
        bytes[i] = static_cast<uint8_t>(0xA0 + i);

    HuxPtr<XInterleavedGeoSet> read = RoundTrip<XInterleavedGeoSet>(set);
    ASSERT_NE(read.Get(), nullptr);
    EXPECT_EQ(read->m_coordFormat, uint32_t(kCoord3s_4fScale));
    EXPECT_EQ(read->m_colorFormat, uint32_t(kColor4444));
    EXPECT_EQ(read->m_type, uint32_t(kIntGeoType_Rectangles));
    EXPECT_EQ(read->m_numVertices, 2u);
    EXPECT_EQ(read->m_stride, 3u);
    EXPECT_EQ(read->m_colorOffset, 1u);
    EXPECT_EQ(read->m_coordScale.z, 2.0f);
    ASSERT_EQ(read->m_vertexData.GetCount(), 6u);
    EXPECT_EQ(read->m_vertexData.GetElementsAs<uint8_t>()[5], 0xA5u);
    // An ordinary array: a fresh set starts from the first set of shared empties.
    EXPECT_EQ(Make<XInterleavedGeoSet>()->m_vertexData->GetArrayFlags() & HuxArray::kFlag_SecondEmpty, 0u);
}

TEST(XSGeometry, DestroyingASetThatSharesItsIndexSetReleasesOneReference)
{
    HuxPtr<XIndexSet> indices = Make<XIndexSet>();
    HuxPtr<XIndexedTriangleSet> first = Make<XIndexedTriangleSet>();
    HuxPtr<XIndexedTriangleSet> second = Make<XIndexedTriangleSet>();
    first->m_indexSet = static_cast<IXSerializable*>(indices.Get());
    second->m_indexSet = static_cast<IXSerializable*>(indices.Get());
    // One reference from the local pointer and one from each of the two sets.
    ASSERT_EQ(indices->GetRefCount(), 3u);

    first.Reset();
    // Only the reference of the first set is gone; the second still points at the same object,
    // which a release too many would have destroyed under it.
    EXPECT_EQ(indices->GetRefCount(), 2u);
    EXPECT_EQ(second->m_indexSet.Get(), static_cast<IXSerializable*>(indices.Get()));
}
TEST(XSGeometry, LineAttributesStoreTheirValuesWithoutRaisingTheChangedFlag)
{
    HuxPtr<XLineStipple> stipple = Make<XLineStipple>();
    HuxPtr<XLineWidth> width = Make<XLineWidth>();
    ASSERT_TRUE(stipple.Get() != nullptr && width.Get() != nullptr);
    EXPECT_EQ(stipple->m_repeatFactor, 1u);
    EXPECT_EQ(stipple->m_pattern, 0xFFFFu);
    EXPECT_EQ(width->m_lineWidth, 1.0f);

    // The changed flag is cleared first; if it were already up, a write that raised it could not
    // be told from one that did not.
    const uint32_t flags = stipple->GetFlags() & ~0x02000000u;
    stipple->SetFlags(flags);
    // Written through the field descriptor, not the member, since the descriptor's path is the one
    // that could raise the flag.
    static_cast<XSFUint16Descriptor*>(FindField(XLineStipple::GetStaticClass(), "Pattern"))
        ->SetValue(stipple, uint16_t(0x0F0F));
    EXPECT_EQ(stipple->m_pattern, 0x0F0Fu);
    EXPECT_EQ(stipple->GetFlags(), flags);
    // The width gets the stipple's flag word, so one expected value serves both checks.
    width->SetFlags(flags);
    static_cast<XSFFloat32Descriptor*>(FindField(XLineWidth::GetStaticClass(), "LineWidth"))
        ->SetValue(width, 2.5f);
    EXPECT_EQ(width->GetFlags(), flags);
}

TEST(XSGeometry, LineAttributesAreAttributeClassesWithASlotOfTheirOwn)
{
    HuxPtr<XLineStipple> first = Make<XLineStipple>();
    HuxPtr<XLineStipple> second = Make<XLineStipple>();
    HuxPtr<XLineWidth> width = Make<XLineWidth>();
    EXPECT_EQ(XLineStipple::GetStaticClass()->GetKind(), kHuxKind_Attribute);
    EXPECT_EQ(XLineWidth::GetStaticClass()->GetKind(), kHuxKind_Attribute);
    // Slot 0 must not be handed out here. The slot belongs to the class: two stipples share one,
    // and a width has another.
    EXPECT_NE(first->GetStateSlot(), 0u);
    EXPECT_EQ(first->GetStateSlot(), second->GetStateSlot());
    EXPECT_NE(width->GetStateSlot(), first->GetStateSlot());

    // Two new stipples are equal though they are different objects, so values are compared and not
    // addresses. One changed value, or another class, makes them unequal.
    EXPECT_TRUE(first->Equals(second));
    second->m_repeatFactor = 3;
    EXPECT_FALSE(first->Equals(second));
    EXPECT_FALSE(first->Equals(width));
}
} // namespace
