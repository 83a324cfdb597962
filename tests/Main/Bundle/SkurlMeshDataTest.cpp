// The shipped creature mesh against what hangs from it: the In-Game bundle holds it under the
// name the poser asks for, every locator the attachment catalogue names (and the one the death
// plunger hangs at) is a node of it, and the head's locator is on the crown, where a hat's brim
// (on its origin) sits just inside the body's top.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "BootDataKit.h"
#include "ShippedAttachmentsKit.h"
#include "SkurlMeshData.h"
#include "Main/Code/Game/Src/Skurls/Schemes/SchemeTestKit.h"
#include "Skurls/Catalogue/RecordKeys.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/Creature/Poser/SkurlPoserCore.h"
#include "Skurls/Render/NodePath.h"
#include "XS/nodes/XGroup.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/transforms/XTransform.h"
#include "Xrm/meshes/XMeshDescriptor.h"

namespace
{
constexpr const char* kBundle = "DataIOS/Bundles/In-Game.bdl";

class ShippedCreatureMesh : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BootData::StartClasses();
        HuxPtr<IXGraphSet> set = BootData::ReadShippedBundle(kBundle);
        ASSERT_TRUE(set);
        for (uint32_t i = 0; i < set->GetGraphCount(); ++i)
            if (HuxPtr<XMeshDescriptor> found = BootData::GraphOf<XMeshDescriptor>(set, i))
                if (std::string(found->GetName()) == SkurlPoserCore::kResourceName)
                    mesh = found;
        ASSERT_TRUE(mesh) << SkurlPoserCore::kResourceName;
        root = static_cast<XGroup*>(XContainer::FromSerializable(mesh->GetGraphRootNode()));
        ASSERT_NE(root, nullptr);
    }

    // The root's child of the name, null when none.
    XNode* Child(const std::string& name) const
    {
        for (uint32_t c = 0; c < root->GetChildCount(); ++c)
        {
            auto* child = dynamic_cast<XNode*>(XContainer::FromSerializable(root->GetChild(c)));
            if (child != nullptr && name == static_cast<const char*>(child->m_name))
                return child;
        }
        return nullptr;
    }
    // Where a locator of the root stands.
    XVector3f At(const std::string& name) const
    {
        auto* group = static_cast<XGroup*>(Child(name));
        auto* place = group != nullptr ? static_cast<XTransform*>(XContainer::FromSerializable(group->m_core)) : nullptr;
        return place != nullptr ? place->GetTranslate() : XVector3f{-1e9f, -1e9f, 0.0f};
    }

    HuxPtr<XMeshDescriptor> mesh;
    XGroup* root = nullptr;
};
} // namespace

TEST_F(ShippedCreatureMesh, EveryLocatorTheItemsNameIsANodeOfIt)
{
    ShippedAttachments attachments;
    const RGSkurlAttachment* items = attachments.Load();
    ASSERT_NE(items, nullptr);
    std::set<std::string> named = {"Skurl1"};
    for (uint32_t i = 0; i < items->GetCount(); ++i)
        if (!RecordKeys::IsEmpty(items->GetRecord(i).Locator))
            named.insert(items->GetRecord(i).Locator);
    EXPECT_GE(named.size(), 3u) << "the head, the eyes and the plunger's middle";
    for (const std::string& locator : named)
    {
        // As the attachments find it: the engine's named-node search from the mesh's root.
        NodePathRecord record;
        EXPECT_EQ(NodePath::Find(record, root, locator.c_str()), S_OK) << locator;
        EXPECT_NE(Child(locator), nullptr) << locator;
    }
}

TEST_F(ShippedCreatureMesh, AHatAtTheHeadSitsOnTheCrown)
{
    const XVector3f head = At("Heads");
    EXPECT_EQ(head.x, 0.0f) << "mirrored with the facing, the hat stays on the crown";
    EXPECT_LT(head.y, SkurlMeshData::kBodyRadius) << "the brim inside the body's top";
    EXPECT_GT(head.y, SkurlMeshData::kBodyRadius - 2.0f);
    const XVector3f eyes = At("Eyes");
    EXPECT_LT(eyes.x * eyes.x + eyes.y * eyes.y, SkurlMeshData::kBodyRadius * SkurlMeshData::kBodyRadius)
        << "the eyes on the face";
}

TEST_F(ShippedCreatureMesh, ItDrawsInAFewDozenTriangles)
{
    uint32_t triangles = 0, shapes = 0;
    for (uint32_t c = 0; c < root->GetChildCount(); ++c)
    {
        auto* shape = dynamic_cast<XPsShape*>(XContainer::FromSerializable(root->GetChild(c)));
        if (shape == nullptr)
            continue;
        ++shapes;
        auto* geometry = static_cast<XPsGeoSet*>(XContainer::FromSerializable(shape->m_geometry.Get()));
        ASSERT_NE(geometry, nullptr);
        EXPECT_NE(shape->m_shader.Get(), nullptr);
        triangles += geometry->m_primitiveCount;
    }
    EXPECT_EQ(shapes, 3u) << "body, eye whites, pupils";
    EXPECT_GT(triangles, 0u);
    EXPECT_LE(triangles, 64u);
}
