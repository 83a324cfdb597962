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
#include "XS/nodes/XShape.h"
#include "HUX/src/XS/nodes/XSLegacyWriters.h"
#include "HUX/src/XS/XSTestSupport.h"

namespace
{
using namespace XSTest;

constexpr XBoundSphere kSomeBounds = {{1.0f, 2.0f, 3.0f}, 4.0f};

// Reads what the stand-in of an older version wrote, as a T.
template <class T> HuxPtr<T> ReadAs(IXSerializable* standIn)
{
    HuxPtr<IXSerializable> read;
    HuxPtr<T> typed;
    EXPECT_EQ(ReadArchive(WriteOlderArchive(standIn), read), S_OK);
    if (read.Get() != nullptr && read->GetClass() == T::GetStaticClass())
        typed = static_cast<T*>(XContainer::FromSerializable(read.Get()));
    return typed;
}

TEST(XSVersionedBodies, AShapeOfVersionOneHasNoSortKeyAndNoParameters)
{
    HuxPtr<LegacyShape<1>> old = Make<LegacyShape<1>>();
    old->m_flags = 0x1234;
    old->m_shader = static_cast<IXSerializable*>(Make<XCore>().Get());
    old->m_sortKey = 99; // not stored by version 1
    old->m_bounds = kSomeBounds;
    old->m_name = "old shape";

    HuxPtr<XShape> shape = ReadAs<XShape>(old);
    ASSERT_NE(shape.Get(), nullptr);
    EXPECT_EQ(shape->m_flags, 0x1234u);
    ASSERT_NE(shape->m_shader.Get(), nullptr);
    EXPECT_EQ(shape->m_shader->GetClass(), XCore::GetStaticClass());
    EXPECT_EQ(shape->m_geometry.Get(), nullptr);
    EXPECT_EQ(shape->m_sortKey, 0u);
    EXPECT_EQ(shape->m_parameters.GetCount(), 0u);
    // The node part after the shape's own fields still lines up.
    EXPECT_EQ(shape->m_bounds.radius, 4.0f);
    EXPECT_STREQ(static_cast<const char*>(shape->m_name), "old shape");
}

TEST(XSVersionedBodies, AShapeOfVersionTwoHasItsSortKeyButNoParameters)
{
    HuxPtr<LegacyShape<2>> old = Make<LegacyShape<2>>();
    old->m_sortKey = 99;
    old->m_name = "sorted";

    HuxPtr<XShape> shape = ReadAs<XShape>(old);
    ASSERT_NE(shape.Get(), nullptr);
    EXPECT_EQ(shape->m_sortKey, 99u);
    // The member is still the shared empty array it started as.
    EXPECT_TRUE(shape->m_parameters->IsSharedEmpty());
    EXPECT_STREQ(static_cast<const char*>(shape->m_name), "sorted");
}

TEST(XSVersionedBodies, ANamedAttributeOfVersionOneDropsItsOldHandle)
{
    HuxPtr<LegacyNamedAttributeV1> old = Make<LegacyNamedAttributeV1>();
    old->m_apiHandle = -7;
    old->m_name = "Tint";
    HuxPtr<XDataFloat> data = Make<XDataFloat>();
    data->m_value = 0.25f;
    old->m_data = static_cast<IXSerializable*>(data.Get());

    HuxPtr<XNamedAttribute> attribute = ReadAs<XNamedAttribute>(old);
    ASSERT_NE(attribute.Get(), nullptr);
    EXPECT_EQ(attribute->m_apiHandle, XNamedAttribute::kNoApiHandle);
    EXPECT_STREQ(static_cast<const char*>(attribute->m_name), "Tint");
    ASSERT_NE(attribute->m_data.Get(), nullptr);
    ASSERT_EQ(attribute->m_data->GetClass(), XDataFloat::GetStaticClass());
    EXPECT_EQ(static_cast<XDataFloat*>(XContainer::FromSerializable(attribute->m_data))->m_value, 0.25f);
    EXPECT_FALSE(attribute->m_dataModified);
}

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
    HuxPtr<LegacyNodeV2> old = Make<LegacyNodeV2>();
    old->m_bounds = kSomeBounds;
    old->m_boundMode = kUpdateModeStatic;
    old->m_name = "node";

    HuxPtr<XNode> node = ReadAs<XNode>(old);
    ASSERT_NE(node.Get(), nullptr);
    EXPECT_EQ(node->m_bounds.center.y, 2.0f);
    EXPECT_EQ(std::memcmp(&node->m_boundBox, &XNode::kEmptyBox, sizeof(XBoundBox)), 0);
    EXPECT_EQ(node->m_boundMode, uint32_t(kUpdateModeStatic));
    EXPECT_STREQ(static_cast<const char*>(node->m_name), "node");
}

TEST(XSVersionedBodies, AGroupOfVersionOneIsVisible)
{
    HuxPtr<LegacyGroupV1> old = Make<LegacyGroupV1>();
    old->m_core = static_cast<IXSerializable*>(Make<XCore>().Get());
    old->m_name = "group";

    HuxPtr<XGroup> group = ReadAs<XGroup>(old);
    ASSERT_NE(group.Get(), nullptr);
    EXPECT_EQ(group->m_visible, 1);
    ASSERT_NE(group->m_core.Get(), nullptr);
    EXPECT_STREQ(static_cast<const char*>(group->m_name), "group");
}

TEST(XSVersionedBodies, AMatrixEntryOfVersionZeroDropsItsMask)
{
    HuxPtr<LegacyMatrixEntryV0> old = Make<LegacyMatrixEntryV0>();
    old->m_mask = 0xBEEF;
    old->m_matrix.m[3][0] = 5.0f;
    old->m_matrix.m[0][0] = 2.0f;

    HuxPtr<XMatrixEntry> entry = ReadAs<XMatrixEntry>(old);
    ASSERT_NE(entry.Get(), nullptr);
    EXPECT_EQ(entry->m_matrix.m[3][0], 5.0f);
    EXPECT_EQ(entry->m_matrix.m[0][0], 2.0f);
    EXPECT_EQ(entry->m_matrix.m[1][1], 0.0f);
}
} // namespace
