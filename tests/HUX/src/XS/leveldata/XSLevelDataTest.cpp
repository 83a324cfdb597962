// Exported level data through a binary archive: a small level graph (settings record with
// scenery effects, collision data with meshes, a group with a cull-tree core and 2-D collision
// shapes) reads back with every array, reference and value, and new objects start as the level
// exporter expects.
#include <gtest/gtest.h>

#include "XMath/XCoord.h"
#include "XS/leveldata/XBoundBoxGroup.h"
#include "XS/leveldata/XBox2D.h"
#include "XS/leveldata/XBox2DCircle.h"
#include "XS/leveldata/XCollisionData.h"
#include "XS/leveldata/XCollisionGeometry.h"
#include "XS/leveldata/XFortsExportedData.h"
#include "XS/nodes/XGroup.h"
#include "XS/leveldata/XSceneryEffectData.h"
#include "XS/leveldata/XTreeCullNode.h"
#include "XS/leveldata/XTriggerBox.h"
#include "HUX/src/XS/XSTestSupport.h"

namespace
{
using namespace XSTest;

// Gives the field count elements and returns the first one for filling in. E must be the type the
// field really stores: only its size is passed on, and the cast is not checked.
template <class E, class A> E* Resize(HuxArrayRef<A>& field, uint32_t count)
{
    return static_cast<E*>(HuxArray::Resize(field.GetField(), count, sizeof(E), 0));
}

// Gives null for a null object and for one whose class is not exactly T, derived classes included.
// Tests can thus check the class an archive restored before they touch its fields. The object is
// an interface pointer, so it goes through XContainer::FromSerializable before the cast to T.
template <class T> T* As(IXSerializable* object)
{
    return object != nullptr && object->GetClass() == T::GetStaticClass()
               ? static_cast<T*>(XContainer::FromSerializable(object))
               : nullptr;
}

HuxPtr<XFortsExportedData> MakeSettings()
{
    HuxPtr<XFortsExportedData> settings = Make<XFortsExportedData>();
    settings->m_epoch = 2;
    settings->m_fogFar = 900.0f;
    settings->m_waterHeight = -3.5f;
    XString* names = Resize<XString>(settings->m_bpName, 2);
    names[0] = "North";
    names[1] = "South";
    bool* victory = Resize<bool>(settings->m_bpVictoryLocation, 2);
    victory[1] = true;
    int8_t* types = Resize<int8_t>(settings->m_bpBuildingType, 2);
    // A negative value shows whether the sign survives: read back as an unsigned byte, -1 would be
    // 255.
    types[0] = -1;
    types[1] = 4;
    Resize<uint8_t>(settings->m_bpBonusType, 1)[0] = 9;

    HuxPtr<XSceneryEffectData> effect = Make<XSceneryEffectData>();
    effect->m_scriptName = "Waterfall";
    effect->m_timerActivated = true;
    effect->m_windFactor = 0.25f;
    Resize<XVector3f>(effect->m_emitterRotation, 1)[0] = {0.0f, 1.5f, 0.0f};
    // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
    // returns one. The local pointer lets go of the effect on return; the reference held by the
    // array then keeps it alive.
    EXPECT_EQ(XContainer::AppendToArrayField(settings, XFieldOffsetOf(&XFortsExportedData::m_sceneryEffects),
                                             static_cast<IXSerializable*>(effect.Get())),
              S_OK);
    return settings;
}

TEST(XSLevelData, TheSettingsRecordReadsBackWithItsSceneryEffects)
{
    // The settings written are a temporary that is released at the end of this statement, so the
    // checks below rest on what was read from the archive.
    HuxPtr<XFortsExportedData> read = RoundTrip<XFortsExportedData>(MakeSettings());
    ASSERT_NE(read.Get(), nullptr);
    EXPECT_EQ(read->m_epoch, 2u);
    EXPECT_EQ(read->m_fogFar, 900.0f);
    EXPECT_EQ(read->m_waterHeight, -3.5f);
    // Counts are asserted before elements are indexed, so a short array ends the test instead of
    // being read past its end.
    ASSERT_EQ(read->m_bpName.GetCount(), 2u);
    EXPECT_STREQ(static_cast<const char*>(read->m_bpName.GetElementsAs<XString>()[1]), "South");
    ASSERT_EQ(read->m_bpVictoryLocation.GetCount(), 2u);
    EXPECT_TRUE(read->m_bpVictoryLocation.GetElementsAs<bool>()[1]);
    ASSERT_EQ(read->m_bpBuildingType.GetCount(), 2u);
    EXPECT_EQ(read->m_bpBuildingType.GetElementsAs<int8_t>()[0], -1);
    ASSERT_EQ(read->m_bpBonusType.GetCount(), 1u);
    EXPECT_EQ(read->m_bpBonusType.GetElementsAs<uint8_t>()[0], 9u);

    ASSERT_EQ(read->m_sceneryEffects.GetCount(), 1u);
    // The array holds interface pointers. As also proves that the archive brought the element back
    // as an XSceneryEffectData.
    auto* effect = As<XSceneryEffectData>(read->m_sceneryEffects.GetElementsAs<IXSerializable*>()[0]);
    ASSERT_NE(effect, nullptr);
    EXPECT_STREQ(static_cast<const char*>(effect->m_scriptName), "Waterfall");
    EXPECT_TRUE(effect->m_timerActivated);
    EXPECT_EQ(effect->m_windFactor, 0.25f);
    ASSERT_EQ(effect->m_emitterRotation.GetCount(), 1u);
    EXPECT_EQ(effect->m_emitterRotation.GetElementsAs<XVector3f>()[0].y, 1.5f);
}

TEST(XSLevelData, ALevelGraphOfNodesAndCollisionReadsBack)
{
    HuxPtr<XBoundBoxGroup> root = Make<XBoundBoxGroup>();
    root->m_name = "Level";
    root->m_dimensions = {100.0f, 50.0f, 10.0f};
    HuxPtr<XTreeCullNode> tree = Make<XTreeCullNode>();
    // Values go into the last element of an array, here index 1 of 2, so that a wrong element size
    // or a cut-off array shows up when it is read back.
    Resize<XCoord3f>(tree->m_min, 2)[1] = {-1.0f, -2.0f, -3.0f};
    Resize<uint16_t>(tree->m_nextOutside, 2)[0] = 1;
    Resize<uint8_t>(tree->m_pvs, 3)[2] = 0xA5;
    // The core is held through an interface reference, so its own class has to come from the
    // archive; the check on readTree relies on that.
    root->m_core = static_cast<IXSerializable*>(tree.Get());

    HuxPtr<XBox2D> box = Make<XBox2D>();
    box->m_name = "Ledge";
    box->m_groupId = 3;
    box->m_materialName = "Rock";
    Resize<XCoord2f>(box->m_vertices, 3)[2] = {4.0f, 5.0f};
    HuxPtr<XBox2DCircle> circle = Make<XBox2DCircle>();
    circle->m_circleCenter = {1.0f, 2.0f};
    circle->m_radius = 0.5f;
    // The order of the AddChild calls is the order checked later: box at 0, circle at 1 and the
    // same box again at 2.
    ASSERT_EQ(root->AddChild(static_cast<IXSerializable*>(box.Get())), S_OK);
    ASSERT_EQ(root->AddChild(static_cast<IXSerializable*>(circle.Get())), S_OK);
    // A shape may appear twice in a graph; the archive writes it once.
    ASSERT_EQ(root->AddChild(static_cast<IXSerializable*>(box.Get())), S_OK);

    HuxPtr<XBoundBoxGroup> read = RoundTrip<XBoundBoxGroup>(root);
    ASSERT_NE(read.Get(), nullptr);
    EXPECT_STREQ(static_cast<const char*>(read->GetName()), "Level");
    EXPECT_EQ(read->m_dimensions.y, 50.0f);
    auto* readTree = As<XTreeCullNode>(read->m_core.Get());
    ASSERT_NE(readTree, nullptr);
    ASSERT_EQ(readTree->m_min.GetCount(), 2u);
    // The third component of the second element is the last float of the array, 20 bytes in, so
    // all the floats before it must have the right size.
    EXPECT_EQ(readTree->m_min.GetElementsAs<XCoord3f>()[1].z, -3.0f);
    EXPECT_EQ(readTree->m_nextOutside.GetElementsAs<uint16_t>()[0], 1u);
    ASSERT_EQ(readTree->m_pvs.GetCount(), 3u);
    EXPECT_EQ(readTree->m_pvs.GetElementsAs<uint8_t>()[2], 0xA5u);

    // The repeated shape counts as a child of its own, so the total is 3 although there are only
    // two shapes.
    ASSERT_EQ(read->GetChildCount(), 3u);
    auto* readBox = As<XBox2D>(read->GetChild(0));
    ASSERT_NE(readBox, nullptr);
    // The pointers are compared, not the contents: two equal copies of the box would fail here, as
    // sharing must survive the archive.
    EXPECT_EQ(read->GetChild(2), read->GetChild(0));
    EXPECT_STREQ(static_cast<const char*>(readBox->GetName()), "Ledge");
    EXPECT_EQ(readBox->m_groupId, 3u);
    EXPECT_STREQ(static_cast<const char*>(readBox->m_materialName), "Rock");
    EXPECT_EQ(readBox->m_vertices.GetElementsAs<XCoord2f>()[2].y, 5.0f);
    auto* readCircle = As<XBox2DCircle>(read->GetChild(1));
    ASSERT_NE(readCircle, nullptr);
    EXPECT_EQ(readCircle->m_radius, 0.5f);
    EXPECT_EQ(readCircle->m_circleCenter.x, 1.0f);
}

TEST(XSLevelData, CollisionDataHoldsItsMeshes)
{
    HuxPtr<XCollisionData> data = Make<XCollisionData>();
    Resize<float>(data->m_sphereRadii, 2)[1] = 7.0f;
    HuxPtr<XCollisionGeometry> mesh = Make<XCollisionGeometry>();
    mesh->m_friction = 0.8f;
    // The three uint16_t indices and nine floats are each set at their last place, 2 and 8, and
    // are read back there.
    Resize<uint16_t>(mesh->m_indices, 3)[2] = 2;
    Resize<float>(mesh->m_vertices, 9)[8] = 1.25f;
    // The mesh is added through the field's offset, as the scenery effect is, and the array takes
    // it as an interface pointer.
    ASSERT_EQ(XContainer::AppendToArrayField(data, XFieldOffsetOf(&XCollisionData::m_geom),
                                             static_cast<IXSerializable*>(mesh.Get())),
              S_OK);

    HuxPtr<XCollisionData> read = RoundTrip<XCollisionData>(data);
    ASSERT_NE(read.Get(), nullptr);
    EXPECT_EQ(read->m_sphereRadii.GetElementsAs<float>()[1], 7.0f);
    ASSERT_EQ(read->m_geom.GetCount(), 1u);
    // The count was asserted to be 1 just above, so element 0 exists; As then checks that it is a
    // collision mesh.
    auto* readMesh = As<XCollisionGeometry>(read->m_geom.GetElementsAs<IXSerializable*>()[0]);
    ASSERT_NE(readMesh, nullptr);
    EXPECT_EQ(readMesh->m_friction, 0.8f);
    EXPECT_EQ(readMesh->m_indices.GetElementsAs<uint16_t>()[2], 2u);
    EXPECT_EQ(readMesh->m_vertices.GetElementsAs<float>()[8], 1.25f);
}

TEST(XSLevelData, NewObjectsStartAsTheExporterExpects)
{
    HuxPtr<XTriggerBox> trigger = Make<XTriggerBox>();
    // The starting value is checked in two places that must agree: in a new object, and in the
    // default stored in the class's field record, which has to be 1. Changing one without the
    // other fails one of these checks.
    EXPECT_EQ(trigger->m_eFlags, uint32_t(PositionHigh));
    EXPECT_EQ(FindField(XTriggerBox::GetStaticClass(), "eFlags")->GetRecord()->defaultValue.As<uint32_t>(), 1u);

    HuxPtr<XBox2D> box = Make<XBox2D>();
    // A new box starts with a radius of -1, which no real sphere has, so 0 must not be taken for
    // the starting value.
    EXPECT_EQ(box->m_bounds.radius, -1.0f);
    EXPECT_EQ(box->m_boundMode, uint32_t(kUpdateModeDynamic));
    EXPECT_EQ(box->GetChildCount(), 0u);
    // The box is compared with the shared constant of XNode instead of a number, so this check
    // follows if the constant changes.
    EXPECT_EQ(box->m_boundBox.min.x, XNode::kEmptyBox.min.x);
    HuxPtr<XBoundBoxGroup> group = Make<XBoundBoxGroup>();
    EXPECT_EQ(group->m_visible, 1u);
}
} // namespace
