// Skinning containers: what new bones, skeletons and weight sets hold, the bulk arrays the
// coordinate and index data start from, and the renderer's handles reset by every read.
#include <gtest/gtest.h>

#include <cstring>

#include "XCtr/XSFStructDescriptors.h"
#include "XS/skinning/XBone.h"
#include "XS/nodes/XDataMatrix4f.h"
#include "XS/skinning/XNgcSkinCoordSet.h"
#include "XS/skinning/XPaletteWeightSet.h"
#include "XS/skinning/XSkeleton.h"
#include "XS/skinning/XSkin.h"
#include "XS/skinning/XSkinShape.h"
#include "XS/skinning/XWeightSet.h"
#include "HUX/src/XS/XSTestSupport.h"

namespace
{
using namespace XSTest;

// Compares bytes, which is stricter than comparing floats: a -0.0 in place of 0.0 would count as a
// difference.
bool IsIdentity(const XMatrix4f& matrix)
{
    return std::memcmp(&matrix, &kXSIdentityMatrix4f, sizeof(XMatrix4f)) == 0;
}

// Needs both conditions. Being a shared empty array is not enough, as ordinary fields start from
// one too; the flag tells the bulk kind apart.
bool IsBulkEmpty(const HuxArrayRef<HuxArray>& field)
{
    return field->IsSharedEmpty() && (field->GetArrayFlags() & HuxArray::kFlag_SecondEmpty) != 0;
}

TEST(XSSkinning, ANewBoneHasIdentityMatricesAndIsNotAffine)
{
    HuxPtr<XBone> bone = Make<XBone>();
    ASSERT_NE(bone.Get(), nullptr);
    EXPECT_TRUE(IsIdentity(bone->m_poseMatrix));
    EXPECT_TRUE(IsIdentity(bone->m_transform));
    EXPECT_FALSE(bone->m_affine);
    // The descriptors report the same identity as their defaults.
    for (const char* name : {"PoseMatrix", "Transform"})
    {
        // The unchecked cast relies on both names being matrix fields. The name is added to the
        // failure message because the loop runs the same checks twice.
        auto* descriptor = static_cast<XSFMatrix4fDescriptor*>(FindField(XBone::GetStaticClass(), name));
        ASSERT_NE(descriptor, nullptr) << name;
        EXPECT_TRUE(IsIdentity(descriptor->GetDefault())) << name;
    }
}

// The arrays must be empty but usable, since GetCount is called on each of them. The last two
// values belong to the node part: a bound of radius -1 and the dynamic update mode.
TEST(XSSkinning, ANewSkeletonHasFiveEmptyArraysAndTheNodeDefaults)
{
    HuxPtr<XSkeleton> skeleton = Make<XSkeleton>();
    ASSERT_NE(skeleton.Get(), nullptr);
    EXPECT_EQ(skeleton->m_jointTransforms.GetCount(), 0u);
    EXPECT_EQ(skeleton->m_parentTransforms.GetCount(), 0u);
    EXPECT_EQ(skeleton->m_jointNames.GetCount(), 0u);
    EXPECT_EQ(skeleton->m_poseMatrices.GetCount(), 0u);
    EXPECT_EQ(skeleton->m_transforms.GetCount(), 0u);
    EXPECT_EQ(skeleton->m_bounds.radius, -1.0f);
    EXPECT_EQ(skeleton->m_boundMode, uint32_t(kUpdateModeDynamic));
}

TEST(XSSkinning, CoordinateAndIndexDataStartFromTheBulkEmpties)
{
    // The temporary set lives until the full expression ends, so the reference to its field is
    // valid during the check.
    EXPECT_TRUE(IsBulkEmpty(Make<XNgcSkinCoordSet>()->m_coord));
    HuxPtr<XPaletteWeightSet> palette = Make<XPaletteWeightSet>();
    EXPECT_TRUE(IsBulkEmpty(palette->m_indices));
    // The weights are an ordinary array.
    EXPECT_TRUE(palette->m_weight->IsSharedEmpty());
    // The weights begin as a shared empty array as well, so the missing flag is what separates
    // them from the indices.
    EXPECT_EQ(palette->m_weight->GetArrayFlags() & HuxArray::kFlag_SecondEmpty, 0u);
}

// The handles belong to the running renderer, so values written by an earlier run must not survive
// a read. The counts and arrays beside them are data and must.
TEST(XSSkinning, EveryReadResetsTheRenderersHandles)
{
    HuxPtr<XPaletteWeightSet> palette = Make<XPaletteWeightSet>();
    EXPECT_EQ(palette->m_slIndexHandle, -1);
    EXPECT_EQ(palette->m_slWeightHandle, -1);
    // Four different values, none equal to a reset value, so a handle that came through the
    // archive or landed in the wrong field would be noticed.
    palette->m_slHandle = 5;
    palette->m_vbHandle = 6;
    palette->m_slIndexHandle = 7;
    palette->m_slWeightHandle = 8;
    palette->m_weightCount = 2;
    auto* weights = static_cast<float*>(HuxArray::Resize(palette->m_weight.GetField(), 2, sizeof(float), 0));
    // Indices take one byte each, weights four; the element size given to Resize has to follow the
    // type.
    auto* indices = static_cast<uint8_t*>(HuxArray::Resize(palette->m_indices.GetField(), 2, 1, 0));
    ASSERT_TRUE(weights != nullptr && indices != nullptr);
    weights[0] = 0.75f, weights[1] = 0.25f;
    indices[0] = 3, indices[1] = 9;

    HuxPtr<XPaletteWeightSet> read = RoundTrip<XPaletteWeightSet>(palette);
    ASSERT_NE(read.Get(), nullptr);
    // The reset values are not alike: the three sl handles go to -1, the vb handle to 0.
    EXPECT_EQ(read->m_slHandle, -1);
    EXPECT_EQ(read->m_vbHandle, 0);
    EXPECT_EQ(read->m_slIndexHandle, -1);
    EXPECT_EQ(read->m_slWeightHandle, -1);
    EXPECT_EQ(read->m_weightCount, 2u);
    ASSERT_EQ(read->m_weight.GetCount(), 2u);
    EXPECT_EQ(read->m_weight.GetElementsAs<float>()[1], 0.25f);
    ASSERT_EQ(read->m_indices.GetCount(), 2u);
    EXPECT_EQ(read->m_indices.GetElementsAs<uint8_t>()[1], 9u);

    HuxPtr<XNgcSkinCoordSet> coords = Make<XNgcSkinCoordSet>();
    // The coordinate set has a handle of its own and is held to the same rule.
    coords->m_slHandle = 3;
    HuxPtr<XNgcSkinCoordSet> readCoords = RoundTrip<XNgcSkinCoordSet>(coords);
    ASSERT_NE(readCoords.Get(), nullptr);
    EXPECT_EQ(readCoords->m_slHandle, -1);
}

// The hip is reachable as the skin's skeleton and through the shape's bone list, the knee as the
// hip's child and through that list. Reading must rebuild these shared references, not make a copy
// for each.
TEST(XSSkinning, ASkinnedShapeKeepsItsBonesInOrderThroughAnArchive)
{
    HuxPtr<XSkinShape> shape = Make<XSkinShape>();
    HuxPtr<XBone> hip = Make<XBone>();
    HuxPtr<XBone> knee = Make<XBone>();
    hip->m_name = "hip";
    knee->m_name = "knee";
    knee->m_affine = true;
    ASSERT_EQ(hip->AddChild(static_cast<IXSerializable*>(knee.Get())), S_OK);
    // Order matters: position 0 is the hip and position 1 the knee, and the checks after the read
    // expect the same places.
    for (XBone* bone : {hip.Get(), knee.Get()})
        ASSERT_EQ(XContainer::AppendToArrayField(shape, XFieldOffsetOf(&XSkinShape::m_bones),
                                                 static_cast<IXSerializable*>(bone)),
                  S_OK);
    HuxPtr<XSkin> skin = Make<XSkin>();
    skin->m_skeleton = static_cast<IXSerializable*>(hip.Get());
    ASSERT_EQ(skin->AddChild(static_cast<IXSerializable*>(shape.Get())), S_OK);

    HuxPtr<XSkin> read = RoundTrip<XSkin>(skin);
    ASSERT_NE(read.Get(), nullptr);
    ASSERT_EQ(read->GetChildCount(), 1u);
    auto* readShape = static_cast<XSkinShape*>(XContainer::FromSerializable(read->GetChild(0)));
    // Confirms the class that the cast before it took for granted, before any field of the shape
    // is used.
    ASSERT_EQ(readShape->GetClass(), XSkinShape::GetStaticClass());
    ASSERT_EQ(readShape->m_bones.GetCount(), 2u);
    IXSerializable* const* bones = readShape->m_bones.GetElementsAs<IXSerializable*>();
    EXPECT_STREQ(static_cast<const char*>(XContainer::FromSerializable(bones[0])->GetName()), "hip");
    EXPECT_STREQ(static_cast<const char*>(XContainer::FromSerializable(bones[1])->GetName()), "knee");
    // One object per bone: the skeleton reference, the child list and the bone list share them.
    EXPECT_EQ(read->m_skeleton.Get(), bones[0]);
    EXPECT_EQ(static_cast<XBone*>(XContainer::FromSerializable(bones[0]))->GetChild(0), bones[1]);
    // The knee alone was marked affine, so this also shows that its own data arrived, not that of
    // a default bone.
    EXPECT_TRUE(static_cast<XBone*>(XContainer::FromSerializable(bones[1]))->m_affine);
}
} // namespace
