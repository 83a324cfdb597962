// Each field of a body is read by the stored version of the class that declares it, not the
// object's own: chains whose ancestor is stored older than the object's class, and an archive
// that records no version for an ancestor, which then reads at its current version.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "XS/geometry/XIndexedLineStripSet.h"
#include "XS/indexsets/XIndexSet.h"
#include "XS/nodes/XCore.h"
#include "XS/nodes/XParameterChunk.h"
#include "XS/nodes/XShape.h"
#include "XS/shaders/XTexFont.h"
#include "XS/skinning/XBone.h"
#include "XS/skinning/XSkinShape.h"
#include "XS/vertexsets/XCoord3fSet.h"
#include "HUX/src/XS/XSOlderArchive.h"
#include "HUX/src/XS/XSPsTestSupport.h"

namespace
{
using namespace XSTest;

constexpr XBoundBox kSomeBox = {{-1.0f, -2.0f, -3.0f}, {1.0f, 2.0f, 3.0f}};

bool IsEmptyBox(const XBoundBox& box)
{
    return std::memcmp(&box, &XNode::kEmptyBox, sizeof(box)) == 0;
}

// A shape of today's version with a sort key, parameters and a box.
void FillShape(XShape* shape)
{
    shape->m_sortKey = 42;
    Append(shape, &XShape::m_parameters, Make<XParameterChunk>());
    shape->m_boundBox = kSomeBox;
    shape->m_name = "shape";
}

TEST(XSDeclaringVersion, AShapeOverANodeOfVersionTwoReadsItsOwnFieldsAtItsOwnVersion)
{
    HuxPtr<XShape> old = Make<XShape>();
    FillShape(old);
    HuxPtr<XShape> shape = OlderArchive(old).At(XNode::GetStaticClass(), 2).Read<XShape>();
    ASSERT_NE(shape.Get(), nullptr);
    EXPECT_EQ(shape->m_sortKey, 42u);              // XShape "Schema" 2, stored at 3
    EXPECT_EQ(shape->m_parameters.GetCount(), 1u); // XShape "Schema" 3
    EXPECT_TRUE(IsEmptyBox(shape->m_boundBox));    // XNode "Schema" 3, stored at 2
    EXPECT_STREQ(static_cast<const char*>(shape->m_name), "shape");
}

TEST(XSDeclaringVersion, ASkinShapeOverAShapeOfVersionOneLosesOnlyTheShapesLaterFields)
{
    HuxPtr<XSkinShape> old = Make<XSkinShape>();
    FillShape(old);
    Append(old.Get(), &XSkinShape::m_bones, Make<XBone>());
    HuxPtr<XSkinShape> skin = OlderArchive(old).At(XShape::GetStaticClass(), 1).Read<XSkinShape>();
    ASSERT_NE(skin.Get(), nullptr);
    EXPECT_EQ(skin->m_bones.GetCount(), 1u);
    EXPECT_EQ(skin->m_sortKey, 0u);
    EXPECT_EQ(skin->m_parameters.GetCount(), 0u);
    EXPECT_EQ(skin->m_boundBox.max.z, 3.0f); // the node part is of today's version
    EXPECT_STREQ(static_cast<const char*>(skin->m_name), "shape");
}

TEST(XSDeclaringVersion, ATextureFontOverAShaderOfVersionOneIsNotDeferred)
{
    HuxPtr<XTexFont> old = Make<XTexFont>();
    old->m_name = "font";
    old->m_isDeferredShader = true;
    FillArray<XVector2f>(old, "CharSizes", {{8.0f, 16.0f}, {4.0f, 16.0f}});
    HuxPtr<XTexFont> font = OlderArchive(old).At(XShader::GetStaticClass(), 1).Read<XTexFont>();
    ASSERT_NE(font.Get(), nullptr);
    ASSERT_EQ(font->m_charSizes.GetCount(), 2u);
    EXPECT_EQ(font->m_charSizes.GetElementsAs<XVector2f>()[1].x, 4.0f);
    EXPECT_FALSE(font->m_isDeferredShader);
    EXPECT_STREQ(static_cast<const char*>(font->GetName()), "font");
}

TEST(XSDeclaringVersion, ALineStripSetOverAGeoSetOfVersionOneHasNoBinormalsButItsStrips)
{
    HuxPtr<XIndexedLineStripSet> old = Make<XIndexedLineStripSet>();
    old->m_coordSet = static_cast<IXSerializable*>(Make<XCoord3fSet>().Get());
    old->m_binormalSet = static_cast<IXSerializable*>(Make<XCoord3fSet>().Get());
    old->m_indexSet = static_cast<IXSerializable*>(Make<XIndexSet>().Get());
    FillArray<uint16_t>(old, "StripLength", {2, 5});
    old->m_boundBox = kSomeBox;
    HuxPtr<XIndexedLineStripSet> set =
        OlderArchive(old).At(XGeoSet::GetStaticClass(), 1).Read<XIndexedLineStripSet>();
    ASSERT_NE(set.Get(), nullptr);
    EXPECT_NE(set->m_coordSet.Get(), nullptr);
    EXPECT_EQ(set->m_binormalSet.Get(), nullptr);
    EXPECT_NE(set->m_indexSet.Get(), nullptr);
    ASSERT_EQ(set->m_stripLength.GetCount(), 2u);
    EXPECT_EQ(set->m_stripLength.GetElementsAs<uint16_t>()[1], 5);
    EXPECT_EQ(set->m_boundBox.min.x, -1.0f);
}

TEST(XSDeclaringVersion, AnAncestorTheArchiveRecordsNoVersionForReadsAtItsCurrentVersion)
{
    // The shape part is of version 1; the node part carries today's fields, box included.
    HuxPtr<XShape> old = Make<XShape>();
    FillShape(old);
    HuxPtr<XShape> shape =
        OlderArchive(old).At(XShape::GetStaticClass(), 1).Unrecorded(XNode::GetStaticClass()).Read<XShape>();
    ASSERT_NE(shape.Get(), nullptr);
    EXPECT_EQ(shape->m_sortKey, 0u);
    EXPECT_EQ(shape->m_boundBox.max.y, 2.0f);
    EXPECT_STREQ(static_cast<const char*>(shape->m_name), "shape");

    // Recorded at version 2 instead, the node part has no box.
    HuxPtr<XShape> older =
        OlderArchive(old).At(XShape::GetStaticClass(), 1).At(XNode::GetStaticClass(), 2).Read<XShape>();
    ASSERT_NE(older.Get(), nullptr);
    EXPECT_TRUE(IsEmptyBox(older->m_boundBox));
}
} // namespace
