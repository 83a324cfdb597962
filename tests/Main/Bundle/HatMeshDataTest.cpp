// The shipped hats against their meshes: every hat of the creatures' attachment catalogue (an
// item that covers the head and names a Resource) finds its mesh in the In-Game bundle, as the
// creature's poser asks the resource manager for it, and the mesh draws: each shape has triangles
// and a shader. The meshes are made beside the In-Game bundle's test (HatMeshData).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "BootDataKit.h"
#include "HatMeshData.h"
#include "ShippedAttachmentsKit.h"
#include "Main/Code/Game/Src/Skurls/Schemes/SchemeTestKit.h"
#include "Skurls/Catalogue/RecordKeys.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "XS/nodes/XGroup.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsShape.h"
#include "Xrm/meshes/XMeshDescriptor.h"

namespace
{
constexpr const char* kBundle = "DataIOS/Bundles/In-Game.bdl";

class ShippedHatMeshes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BootData::StartClasses();
        ASSERT_NE(attachments.Load(), nullptr);
        HuxPtr<IXGraphSet> set = BootData::ReadShippedBundle(kBundle);
        ASSERT_TRUE(set);
        for (uint32_t i = 0; i < set->GetGraphCount(); ++i)
            if (HuxPtr<XMeshDescriptor> mesh = BootData::GraphOf<XMeshDescriptor>(set, i))
                meshes[mesh->GetName()] = mesh;
    }
    ShippedAttachments attachments;
    std::map<std::string, HuxPtr<XMeshDescriptor>> meshes;
};
} // namespace

TEST_F(ShippedHatMeshes, EveryHatItemsMeshShipsAndDraws)
{
    const RGSkurlAttachment* items = ResourceGroupMan::GetSkurlAttachments();
    ASSERT_NE(items, nullptr);
    uint32_t hats = 0;
    for (uint32_t i = 0; i < items->GetCount(); ++i)
    {
        const SkurlAttachmentsStructDEF& item = items->GetRecord(i);
        if (!item.CoversHead || RecordKeys::IsEmpty(item.Resource))
            continue;
        SCOPED_TRACE(item.Id);
        ++hats;
        const auto found = meshes.find(item.Resource);
        ASSERT_NE(found, meshes.end()) << item.Resource;
        auto* root = static_cast<XGroup*>(XContainer::FromSerializable(found->second->GetGraphRootNode()));
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(root->GetChildCount(), 2u) << "the hat and its trim";
        uint32_t triangles = 0;
        for (uint32_t c = 0; c < root->GetChildCount(); ++c)
        {
            auto* shape = static_cast<XPsShape*>(XContainer::FromSerializable(root->GetChild(c)));
            ASSERT_NE(shape, nullptr);
            auto* geometry = static_cast<XPsGeoSet*>(XContainer::FromSerializable(shape->m_geometry.Get()));
            ASSERT_NE(geometry, nullptr);
            EXPECT_GT(geometry->m_primitiveCount, 0u);
            EXPECT_NE(shape->m_shader.Get(), nullptr);
            triangles += geometry->m_primitiveCount;
        }
        EXPECT_LE(triangles, 64u) << "a few dozen triangles";
    }
    // The top hat, the training cap, the party hat and the crown another platform offers.
    EXPECT_EQ(hats, uint32_t(HatMeshData::Looks().size()));
    EXPECT_NE(meshes.find("Hat_PartyHat"), meshes.end());
}
