// The front end's hat models: each hat of the attachment catalogue names a front-end resource,
// which the interface's resource list holds as a model whose file ships beside it, a bundle whose
// one mesh has the file's name (a model item loads the file and asks for the mesh by that name)
// and draws the hat's shapes.
#include <gtest/gtest.h>

#include <string>

#include "BootDataKit.h"
#include "HatMeshData.h"
#include "ShippedAttachmentsKit.h"
#include "Main/Code/Game/Src/Skurls/Schemes/SchemeTestKit.h"
#include "Skurls/Catalogue/RecordKeys.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "ios/XDefaultIOSStorage.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Resources/cRM_Resource.h"
#include "ui/Resources/cRM_System.h"
#include "XS/nodes/XGroup.h"
#include "Xrm/meshes/XMeshDescriptor.h"

namespace
{
std::string ModelPath(const HatMeshData::Look& look)
{
    return "uidata/models/" + HatMeshData::ModelFileName(look);
}

// The index works for both lists because MakeModels and Looks walk the same table in the same
// order; it must be below Looks().size(), as nothing here checks it. Each call builds the meshes
// anew, so two calls give two independent results.
std::string MadeModel(size_t hat)
{
    const std::vector<HuxPtr<XMeshDescriptor>> models = HatMeshData::MakeModels();
    // Held in a local so that the pointer from c_str() stays valid while the bundle is written.
    const std::string name = HatMeshData::ModelFileName(HatMeshData::Looks()[hat]);
    return BootData::BundleBytes({{BootData::kDescriptorGraph, models[hat].Get(), name.c_str()}});
}

class HatModelData : public ::testing::Test
{
protected:
    void SetUp() override { BootData::StartClasses(); }
};
} // namespace

TEST_F(HatModelData, TheModelsShipAsMade)
{
    for (size_t hat = 0; hat < HatMeshData::Looks().size(); ++hat)
    {
        SCOPED_TRACE(HatMeshData::Looks()[hat].model);
        const std::string made = MadeModel(hat);
        // Stops here on an empty result, since two empty strings would pass the repeat check
        // below.
        ASSERT_FALSE(made.empty());
        EXPECT_TRUE(BootData::ShipsAsMade(ModelPath(HatMeshData::Looks()[hat]), made));
        EXPECT_EQ(MadeModel(hat), made) << "the same content gives the same bytes";
    }
}

TEST_F(HatModelData, EveryHatsFrontEndResourceIsAListedModelWhoseFileHoldsItsMesh)
{
    XDefaultIOSStorage::Install();
    XID_TypeIDSystem::GetInstance();
    cIPB_PathSystem paths;
    ASSERT_TRUE(paths.Initialise("paths", HUX_BUNDLE_SOURCE_DIR "/uidata/"));
    // Declared after the path system it is given, so it is destroyed first and the paths outlive
    // it.
    cRM_System resources;
    resources.Initialise(&paths, cRM_System::kLoadMode_Game, false);
    ASSERT_TRUE(resources.LoadResourceList(HUX_BUNDLE_SOURCE_DIR "/uidata/system/ui_reslist_mobile.txt"));


    ShippedAttachments attachments;
    const RGSkurlAttachment* items = attachments.Load();
    ASSERT_NE(items, nullptr);

    uint32_t hats = 0;
    for (uint32_t i = 0; i < items->GetCount(); ++i)
    {
        const SkurlAttachmentsStructDEF& item = items->GetRecord(i);
        // Items that don't cover the head, or name no front-end resource, are passed over and not
        // counted.
        if (!item.CoversHead || RecordKeys::IsEmpty(item.FEResource))
            continue;
        SCOPED_TRACE(item.Id);
        ++hats;
        // As the hat's model field asks for it.
        const std::string file = std::string(item.FEResource) + ".xDesc";
        const cRM_Resource* listed = resources.GetResourceByName(file.c_str(), cRM_System::kType_Scene);
        ASSERT_NE(listed, nullptr) << file;
        // A std::string can't be built from a null pointer, so a missing path becomes an empty one
        // and fails the length check.
        const std::string path = listed->GetPath().GetString() != nullptr ? listed->GetPath().GetString() : "";
        // Guards the subtraction below: an empty path less the 18 characters of
        // "FE_Hat_Crown.xDesc" would wrap to a huge offset and substr would throw.
        ASSERT_GE(path.size(), file.size());
        EXPECT_EQ(path.substr(path.size() - file.size()), file);
        EXPECT_NE(path.find("models/"), std::string::npos) << path;

        // Read from the models folder directly, not through the listed path, which the checks
        // above compare only by its ending and folder.
        HuxPtr<IXGraphSet> set = BootData::ReadShippedBundle("uidata/models/" + file);
        ASSERT_TRUE(set);
        ASSERT_EQ(set->GetGraphCount(), 1u);
        HuxPtr<XMeshDescriptor> mesh = BootData::GraphOf<XMeshDescriptor>(set, 0);
        ASSERT_TRUE(mesh);
        EXPECT_EQ(std::string(mesh->GetName()), file) << "the name the model item asks for";
        auto* root = static_cast<XGroup*>(XContainer::FromSerializable(mesh->GetGraphRootNode()));
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->GetChildCount(), 2u) << "the hat and its trim";
    }
    // Also fails when the loop matched nothing, or when a look has no catalogue item: three items
    // against four looks, say.
    EXPECT_EQ(hats, uint32_t(HatMeshData::Looks().size()));
}
