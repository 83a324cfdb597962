// Bodies written by older class versions, read by today's classes through binary archives:
// fields added since keep their initial values, fields dropped since are read and discarded,
// and everything after them still lines up.
#include <gtest/gtest.h>

#include <cstring>

#include "XS/nodes/XCore.h"
#include "XS/nodes/XDataFloat.h"
#include "XS/nodes/XGroup.h"
#include "XS/transforms/XMatrixEntry.h"
#include "XS/nodes/XNamedAttribute.h"
#include "XS/nodes/XParameterChunk.h"
#include "XS/nodes/XShape.h"
#include "HUX/src/XS/XSOlderArchive.h"
#include "HUX/src/XS/XSPsTestSupport.h"
#include "HUX/src/XS/XSTestSupport.h"

namespace
{
using namespace XSTest;

// The four numbers all differ, and the radius isn't the initial -1, so a read that is shifted or
// skipped shows up.
constexpr XBoundSphere kSomeBounds = {{1.0f, 2.0f, 3.0f}, 4.0f};

TEST(XSVersionedBodies, AShapeOfVersionOneHasNoSortKeyAndNoParameters)
{
    // The object is one of today's class with its newer fields filled in as well. OlderArchive
    // then writes it at the version given to At, and what that version lacked must not reach the
    // reader.
    HuxPtr<XShape> old = Make<XShape>();
    old->m_flags = 0x1234;
    old->m_shader = static_cast<IXSerializable*>(Make<XCore>().Get());
    old->m_sortKey = 99; // not stored by version 1
    Append(old.Get(), &XShape::m_parameters, Make<XParameterChunk>());
    old->m_bounds = kSomeBounds;
    old->m_name = "old shape";

    HuxPtr<XShape> shape = OlderArchive(old).At(XShape::GetStaticClass(), 1).Read<XShape>();
    ASSERT_NE(shape.Get(), nullptr);
    EXPECT_EQ(shape->m_flags, 0x1234u);
    // The shader is set and the geometry is left null, so both forms of a reference are read in
    // the older body.
    ASSERT_NE(shape->m_shader.Get(), nullptr);
    EXPECT_EQ(shape->m_shader->GetClass(), XCore::GetStaticClass());
    EXPECT_EQ(shape->m_geometry.Get(), nullptr);
    // The written object had 99; the 0 is the initial value of a new shape, which the read left
    // alone.
    EXPECT_EQ(shape->m_sortKey, 0u);
    EXPECT_EQ(shape->m_parameters.GetCount(), 0u);
    // The node part after the shape's own fields still lines up.
    EXPECT_EQ(shape->m_bounds.radius, 4.0f);
    EXPECT_STREQ(static_cast<const char*>(shape->m_name), "old shape");
}

// Together with the test above this pins the version at which each field appears: the sort key is
// there from version 2, the parameters are not yet.
TEST(XSVersionedBodies, AShapeOfVersionTwoHasItsSortKeyButNoParameters)
{
    HuxPtr<XShape> old = Make<XShape>();
    old->m_sortKey = 99;
    Append(old.Get(), &XShape::m_parameters, Make<XParameterChunk>());
    old->m_name = "sorted";

    HuxPtr<XShape> shape = OlderArchive(old).At(XShape::GetStaticClass(), 2).Read<XShape>();
    ASSERT_NE(shape.Get(), nullptr);
    EXPECT_EQ(shape->m_sortKey, 99u);
    // The member is still the shared empty array it started as.
    EXPECT_TRUE(shape->m_parameters->IsSharedEmpty());
    // The name belongs to the node part, which follows the shape's fields. It would come out wrong
    // if the reader looked for parameters that this body doesn't have.
    EXPECT_STREQ(static_cast<const char*>(shape->m_name), "sorted");
}

TEST(XSVersionedBodies, ANamedAttributeOfVersionOneDropsItsOldHandle)
{
    HuxPtr<XNamedAttribute> old = Make<XNamedAttribute>();
    old->m_name = "Tint";
    old->m_dataModified = true; // not stored by version 1
    HuxPtr<XDataFloat> data = Make<XDataFloat>();
    data->m_value = 0.25f;
    old->m_data = static_cast<IXSerializable*>(data.Get());

    // Today's class has no member for the old handle, so Dropped supplies its type and value for
    // the archive. The reader must consume those four bytes and throw them away, or the name and
    // data after them would be read from the wrong place.
    HuxPtr<XNamedAttribute> attribute = OlderArchive(old)
                                            .At(XNamedAttribute::GetStaticClass(), 1)
                                            .Dropped<int32_t>("ApiHandle", {-7})
                                            .Read<XNamedAttribute>();
    ASSERT_NE(attribute.Get(), nullptr);
    // The old -7 must not be carried over into the new member, which keeps the value that means no
    // handle.
    EXPECT_EQ(attribute->m_apiHandle, XNamedAttribute::kNoApiHandle);
    EXPECT_STREQ(static_cast<const char*>(attribute->m_name), "Tint");
    ASSERT_NE(attribute->m_data.Get(), nullptr);
    ASSERT_EQ(attribute->m_data->GetClass(), XDataFloat::GetStaticClass());
    EXPECT_EQ(static_cast<XDataFloat*>(XContainer::FromSerializable(attribute->m_data))->m_value, 0.25f);
    // The flag was true on the written object, so false shows that the reader used the initial
    // value and took nothing from the bytes that follow.
    EXPECT_FALSE(attribute->m_dataModified);
}

// The counterpart at the current version: no handle is skipped, and the flag that version 1 lacked
// now survives. A reader that dropped four bytes regardless of version would spoil the name.
TEST(XSVersionedBodies, ANamedAttributeOfTheCurrentVersionStoresNoOldHandle)
{
    HuxPtr<XNamedAttribute> current = Make<XNamedAttribute>();
    current->m_name = "Glow";
    current->m_dataModified = true;
    HuxPtr<XNamedAttribute> attribute = RoundTrip<XNamedAttribute>(current);
    ASSERT_NE(attribute.Get(), nullptr);
    EXPECT_STREQ(static_cast<const char*>(attribute->m_name), "Glow");
    EXPECT_TRUE(attribute->m_dataModified);
}

TEST(XSVersionedBodies, ANodeOfVersionTwoKeepsTheEmptyBox)
{
    HuxPtr<XNode> old = Make<XNode>();
    old->m_bounds = kSomeBounds;
    old->m_boundBox = {{1.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 2.0f}}; // not stored by version 2
    // This differs from the dynamic mode a new node has, so the check below proves that the mode
    // was read and not just left at its start value.
    old->m_boundMode = kUpdateModeStatic;
    old->m_name = "node";

    HuxPtr<XNode> node = OlderArchive(old).At(XNode::GetStaticClass(), 2).Read<XNode>();
    ASSERT_NE(node.Get(), nullptr);
    EXPECT_EQ(node->m_bounds.center.y, 2.0f);
    // The box keeps its initial bytes although the written node had a real one, and the mode and
    // name are still read correctly.
    EXPECT_EQ(std::memcmp(&node->m_boundBox, &XNode::kEmptyBox, sizeof(XBoundBox)), 0);
    EXPECT_EQ(node->m_boundMode, uint32_t(kUpdateModeStatic));
    EXPECT_STREQ(static_cast<const char*>(node->m_name), "node");
}

TEST(XSVersionedBodies, AGroupOfVersionOneIsVisible)
{
    HuxPtr<XGroup> old = Make<XGroup>();
    old->m_core = static_cast<IXSerializable*>(Make<XCore>().Get());
    old->m_visible = 0; // not stored by version 1
    old->m_name = "group";

    HuxPtr<XGroup> group = OlderArchive(old).At(XGroup::GetStaticClass(), 1).Read<XGroup>();
    ASSERT_NE(group.Get(), nullptr);
    // A new group starts visible and version 1 has nothing to say about it, so the 0 set above is
    // lost and the group reads as visible.
    EXPECT_EQ(group->m_visible, 1);
    ASSERT_NE(group->m_core.Get(), nullptr);
    EXPECT_STREQ(static_cast<const char*>(group->m_name), "group");
}

TEST(XSVersionedBodies, AMatrixEntryOfVersionZeroDropsItsMask)
{
    HuxPtr<XMatrixEntry> old = Make<XMatrixEntry>();
    // The matrix is cleared first, so each element checked at the end has a known written value.
    // The zero at [1][1] would show a reader that left an identity in place.
    old->m_matrix = {};
    old->m_matrix.m[3][0] = 5.0f;
    old->m_matrix.m[0][0] = 2.0f;

    // The mask takes two bytes ahead of the matrix. If they weren't consumed, each float would be
    // put together from halves of two neighbours, and the 5 and the 2 would not come back.
    HuxPtr<XMatrixEntry> entry = OlderArchive(old)
                                     .At(XMatrixEntry::GetStaticClass(), 0)
                                     .Dropped<uint16_t>("FrustumIntersectionMask", {0xBEEF})
                                     .Read<XMatrixEntry>();
    ASSERT_NE(entry.Get(), nullptr);
    EXPECT_EQ(entry->m_matrix.m[3][0], 5.0f);
    EXPECT_EQ(entry->m_matrix.m[0][0], 2.0f);
    EXPECT_EQ(entry->m_matrix.m[1][1], 0.0f);
}
} // namespace
