// Vertex-data sets: the runtime handles and what archives keep, the decoding of the scaled
// short coordinates, the colour translucency rules, and the initial values of the kinds.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "XCtr/XMFDescriptor.h"
#include "XS/normalsets/XBinormal3sSet.h"
#include "XS/vertexsets/XColor4fSet.h"
#include "XS/vertexsets/XColor4ubSet.h"
#include "XS/vertexsets/XConstColorSet.h"
#include "XS/vertexsets/XCoord3fSet.h"
#include "XS/vertexsets/XCoord3psSet.h"
#include "XS/vertexsets/XCoord3sSet_1uScale.h"
#include "XS/vertexsets/XCoord3sSet_4fScale.h"
#include "XS/vertexsets/XCoord4fSet.h"
#include "XS/vertexsets/XMultiTexCoordSet.h"
#include "XS/normalsets/XTangent4bSet.h"
#include "XS/vertexsets/XTexCoord2fSet.h"
#include "HUX/src/XS/XSTestSupport.h"

namespace
{
using namespace XSTest;

// Fills an array field with copies of the given elements.
template <class E> void Fill(XContainer* set, const char* field, const std::vector<E>& elements)
{
    // A failed ASSERT returns from Fill alone, so the calling test carries on with the field
    // unfilled and its later checks fail as well.
    auto* descriptor = static_cast<XMFDescriptor*>(FindField(set->GetClass(), field));
    ASSERT_NE(descriptor, nullptr) << field;
    // The copy below counts in sizeof(E). An element type of another size than the field's would
    // run past the prepared block or leave part of it unset.
    ASSERT_EQ(descriptor->GetValueSize(), sizeof(E)) << field;
    void* to = descriptor->PrepareElements(set, static_cast<uint32_t>(elements.size()), 0, nullptr);
    ASSERT_NE(to, nullptr);
    std::memcpy(to, elements.data(), elements.size() * sizeof(E));
}

TEST(XSVertexDataSet, ScaledShortsDecodeByTheirScale)
{
    // Each short is divided by 32768 and multiplied by the scale of its own axis: -32768 with
    // scale 2 gives -2, 16384 with scale 1 gives 0.5, and 32767 with scale 0.5 gives 0.49998474.
    // The fourth scale component takes no part, which is why the rows give it unlike values (7 and
    // 0). In the second row a scale of 32768 cancels the divisor and returns the raw shorts.
    struct Case
    {
        XCoord3s element;
        XCoord4f scale;
        XVector3f value;
    } cases[] = {
        {{-32768, 16384, 32767}, {2.0f, 1.0f, 0.5f, 7.0f}, {-2.0f, 0.5f, 0.49998474f}},
        {{0, 1, -1}, {1.0f, 32768.0f, 32768.0f, 0.0f}, {0.0f, 1.0f, -1.0f}},
    };
    for (const Case& c : cases)
    {
        const XVector3f v = XCoord3sSet_4fScale::DecodeElement(c.element, c.scale);
        // The comparison is exact, with no tolerance, so a change in how the decoding rounds shows
        // up here.
        EXPECT_EQ(v.x, c.value.x);
        EXPECT_EQ(v.y, c.value.y);
        EXPECT_EQ(v.z, c.value.z);
    }

    HuxPtr<XCoord3sSet_4fScale> set = Make<XCoord3sSet_4fScale>();
    set->m_scale = {2.0f, 1.0f, 0.5f, 7.0f};
    // Element 0 is all zeros so that a Decode which ignored its index would return 0 and fail.
    Fill<XCoord3s>(set, "Coord", {{0, 0, 0}, {-32768, 16384, 32767}});
    EXPECT_EQ(set->Decode(1).x, -2.0f);
    EXPECT_EQ(set->Decode(1).z, 0.49998474f);
}

TEST(XSVertexDataSet, FixedPointShortsDecodeByTheirFractionBits)
{
    // The value is the short divided by two to the power of bits. With 8 bits, 256 / 256 is 1,
    // -128 / 256 is -0.5 and 1 / 256 is 0.00390625; with 0 bits the shorts come back unchanged.
    // Just the low five bits of the count matter, so 40, which is 32 + 8, divides by 256 again. At
    // 31, the largest effective count, 16384 / 2^31 is 2^-17. The divisor must therefore not be
    // formed as a signed 32-bit shift, which cannot hold 2^31.
    struct Case
    {
        XCoord3s element;
        uint8_t bits;
        XVector3f value;
    } cases[] = {
        {{256, -128, 1}, 8, {1.0f, -0.5f, 0.00390625f}},
        {{256, -128, 1}, 0, {256.0f, -128.0f, 1.0f}},
        {{256, -128, 1}, 40, {1.0f, -0.5f, 0.00390625f}}, // 40 acts as 8
        {{1, -1, 16384}, 31, {4.656612873e-10f, -4.656612873e-10f, 7.62939453125e-06f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.bits));
        const XVector3f v = XCoord3sSet_1uScale::DecodeElement(c.element, c.bits);
        EXPECT_EQ(v.x, c.value.x);
        EXPECT_EQ(v.y, c.value.y);
        EXPECT_EQ(v.z, c.value.z);
    }
}

TEST(XSVertexDataSet, ColourSetsCountAsTranslucentByTheirAlphaRules)
{
    HuxPtr<XColor4ubSet> bytes = Make<XColor4ubSet>();
    // A set without any colours counts as opaque.
    EXPECT_FALSE(bytes->IsTranslucent());
    // Byte alpha has a tolerance of one step: 254 still counts as opaque, and 253 is the first
    // value that does not.
    Fill<XColor4ub>(bytes, "Color", {{1, 2, 3, 255}, {4, 5, 6, 254}});
    EXPECT_FALSE(bytes->IsTranslucent());
    // The translucent colour sits between two opaque ones, so looking at just the first or the
    // last element would miss it.
    Fill<XColor4ub>(bytes, "Color", {{1, 2, 3, 255}, {4, 5, 6, 253}, {7, 8, 9, 255}});
    EXPECT_TRUE(bytes->IsTranslucent());

    HuxPtr<XColor4fSet> floats = Make<XColor4fSet>();
    Fill<XColor4f>(floats, "Color", {{0.1f, 0.2f, 0.3f, 1.0f}});
    EXPECT_FALSE(floats->IsTranslucent());
    // Float alpha has no tolerance. The literal rounds to the next float above 1, and even that
    // counts as translucent, so the rule is "differs from 1" and not "is below 1".
    Fill<XColor4f>(floats, "Color", {{0.1f, 0.2f, 0.3f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0000001f}});
    EXPECT_TRUE(floats->IsTranslucent());
}

TEST(XSVertexDataSet, NewSetsHoldTheirInitialValues)
{
    HuxPtr<XCoord3psSet> packed = Make<XCoord3psSet>();
    EXPECT_EQ(packed->m_slHandle, -1);
    EXPECT_EQ(packed->m_vbHandle, 0);
    EXPECT_EQ(packed->m_origin.x, 0.0f);
    EXPECT_EQ(packed->m_scale.z, 0.0f);
    // An empty array field points at a block owned by the array manager, not at null. This field
    // uses the second empty block, while the skinned positions in the archive test below use the
    // first.
    EXPECT_EQ(packed->m_coord.Get(), HuxArrayManager::Plain().GetSecondEmpty());

    HuxPtr<XConstColorSet> constant = Make<XConstColorSet>();
    EXPECT_EQ(std::memcmp(&constant->m_color, &XConstColorSet::kWhite, sizeof(XColor4f)), 0);

    HuxPtr<XBinormal3sSet> binormals = Make<XBinormal3sSet>();
    HuxPtr<XTangent4bSet> tangents = Make<XTangent4bSet>();
    // Binormal and tangent sets both publish their elements under the field name "Normal", so a
    // lookup by name has to use that.
    EXPECT_NE(FindField(binormals->GetClass(), "Normal"), nullptr);
    EXPECT_NE(FindField(tangents->GetClass(), "Normal"), nullptr);
}

TEST(XSVertexDataSet, ArchivesKeepTheElementsButNotTheRendererHandlesOrSkinnedPositions)
{
    HuxPtr<XCoord4fSet> set = Make<XCoord4fSet>();
    // Both handles get values other than their initial -1 and 0, so finding those after the read
    // proves that the archive did not carry them.
    set->m_slHandle = 12;
    set->m_vbHandle = 34;
    const std::vector<XCoord4f> coords = {{1.0f, 2.0f, 3.0f, 1.0f}, {-0.0f, 1e-30f, 3.4e38f, 0.5f}};
    Fill<XCoord4f>(set, "Coord", coords);
    Fill<XCoord4f>(set, "Skinned", {{9.0f, 9.0f, 9.0f, 9.0f}});

    HuxPtr<XCoord4fSet> read = RoundTrip<XCoord4fSet>(set);
    ASSERT_NE(read.Get(), nullptr);
    EXPECT_EQ(read->m_slHandle, -1);
    EXPECT_EQ(read->m_vbHandle, 0);
    ASSERT_EQ(read->m_coord.GetCount(), 2u);
    // Comparing bytes catches a lost sign on -0.0f, which == would accept as equal to 0.0f.
    EXPECT_EQ(std::memcmp(read->m_coord.GetElementsAs<XCoord4f>(), coords.data(), sizeof(XCoord4f) * 2), 0);
    EXPECT_EQ(read->m_skinned.GetCount(), 0u);
    EXPECT_EQ(read->m_skinned.Get(), HuxArrayManager::Plain().GetEmpty());
}

TEST(XSVertexDataSet, AMultiTexCoordSetHoldsItsSetsByReference)
{
    HuxPtr<XMultiTexCoordSet> multi = Make<XMultiTexCoordSet>();
    HuxPtr<XTexCoord2fSet> first = Make<XTexCoord2fSet>();
    Fill<XCoord2f>(first, "TexCoord", {{0.25f, 0.75f}});
    const uint32_t offset = XFieldOffsetOf(&XMultiTexCoordSet::m_texCoordSets);
    ASSERT_EQ(XContainer::AppendToArrayField(multi, offset, static_cast<IXSerializable*>(first.Get())), S_OK);
    // A null entry is accepted and takes up a place in the array; the count of 2 after the read
    // depends on it.
    ASSERT_EQ(XContainer::AppendToArrayField(multi, offset, static_cast<IXSerializable*>(nullptr)), S_OK);
    // One reference belongs to the local pointer and one to the array.
    EXPECT_EQ(first->GetRefCount(), 2u);

    HuxPtr<XMultiTexCoordSet> read = RoundTrip<XMultiTexCoordSet>(multi);
    ASSERT_NE(read.Get(), nullptr);
    ASSERT_EQ(read->m_texCoordSets.GetCount(), 2u);
    IXSerializable* const* sets = read->m_texCoordSets.GetElementsAs<IXSerializable*>();
    ASSERT_NE(sets[0], nullptr);
    EXPECT_EQ(sets[0]->GetClass(), XTexCoord2fSet::GetStaticClass());
    EXPECT_EQ(sets[1], nullptr);
    // Dropping the container must release the array's reference too. The count falls to 1 while
    // the copy read back is still alive, so that copy holds a texture set of its own.
    multi.Reset();
    EXPECT_EQ(first->GetRefCount(), 1u);
}
} // namespace
