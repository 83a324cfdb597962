/*
 * Gives the collision-mask tests their surroundings and their input. A MountedBundle has to live
 * as long as files are opened by mount name, because it replaces the process-wide default storage
 * and its destructor clears it again. The two bundle builders return archive bytes rather than
 * writing files, so the calling test decides where they go.
 */
#include "MaskTestKit.h"

#include <gtest/gtest.h>

#include "Bundler/XBundleStringTables.h"
#include "HUX/src/Xrm/ArchiveBytes.h"
#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "Bundler/XBundlerClasses.h"
#include "Skurls/Physics/Collision/CollisionMasks.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XBase/IXObjectOutputStream.h"
#include "XBase/XBinaryObjectOut.h"
#include "XBase/XDefaultStorage.h"
#include "XBase/XMemoryStream.h"
#include "XRender/scenescript/SceneLayer.h"
#include "XS/actions/XSActions.h"
#include "XS/actions/filters/IXGraphSet.h"
#include "XS/actions/filters/XGraphSet.h"
#include "XS/core/XSClasses.h"
#include "XS/core/XSNew.h"
#include "XS/images/XImage.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/textures/XOglTextureMap.h"
#include "Xrm/XrmClasses.h"
#include "Xrm/bitmaps/XBitmapDescriptor.h"
#include "HUX/src/Xrm/bitmaps/BitmapDescriptorKit.h"
#include "Xrm/strings/XGrmStringTables.h"
#include "ios/XDefaultIOSStorage.h"

namespace MaskTestKit
{
namespace
{
// The graph kind bundles file their resource descriptors under.
const GUID kResourceGraph = {0x6D2A41C7, 0x0B93, 0x4E58, {0x9F, 0x14, 0x3A, 0xC6, 0x72, 0xE0, 0x85, 0x1B}};
} // namespace

void StartClasses()
{
    // Names the masks' record, so its file is in the program whatever else the test uses.
    CollisionMasks::GetStaticClass();
    ASSERT_TRUE(GameTestKit::StartClassPasses());
}

MountedBundle::MountedBundle(const std::string& folder)
{
    XDefaultIOSStorage::Install();
    // Drops any default set earlier, so that the storage fetched next is not a previous mount. The
    // fetch also has to come before m_vfs becomes the default, or m_vfs would be added to itself.
    SetDefaultStorage(nullptr);
    HuxPtr<IXStorage> platform = GetDefaultStorage();
    m_vfs = XMultiStorage::Create();
    EXPECT_EQ(m_vfs->AddStorage(platform), S_OK);
    EXPECT_EQ(m_vfs->SetPrimaryStorage(platform), S_OK);
    EXPECT_EQ(m_vfs->SetMount("root", (folder + "/").c_str(), nullptr), S_OK);
    // With folder "data", the path "bootBundles:/Core.bdl" leads to data/DataIOS/Bundles/Core.bdl.
    EXPECT_EQ(m_vfs->SetMount("bootBundles", (folder + "/DataIOS/Bundles/").c_str(), nullptr), S_OK);
    EXPECT_EQ(m_vfs->SetMount("bootScripts", (folder + "/CommonData/").c_str(), nullptr), S_OK);
    SetDefaultStorage(m_vfs);
}

MountedBundle::~MountedBundle()
{
    SetDefaultStorage(nullptr);
}

std::string BitmapBundle(const char* name, uint16_t width, uint16_t height,
                         const std::vector<uint32_t>& words)
{
    // The pixels are read back after the texture is made.
    HuxPtr<XBitmapDescriptor> bitmap = XrmTest::MakeBitmap(name, width, height, words, XImage::kFlag_KeepPixels);
    return GraphSetArchiveBytes(bitmap.Get(), kResourceGraph, name);
}

std::string StringTablesBundle(const std::vector<const char*>& callbacks)
{
    HuxPtr<XBundleStringTables> tables;
    tables.Attach(XSNew<XBundleStringTables>());
    // The array is sized once for all names and the loop then writes exactly that many slots, so
    // the pointer stays inside the storage and the names keep their order. An empty list writes
    // nothing.
    auto* slots = static_cast<XString*>(HuxArray::Resize(tables->m_callbackFunctions.GetField(),
                                                         uint32_t(callbacks.size()), sizeof(XString), 0));
    for (const char* name : callbacks)
        *slots++ = name;
    return GraphSetArchiveBytes(tables.Get(), GUID_BundleStringTables, "Strings");
}

HuxPtr<SceneScript> SheetLayerScript()
{
    HuxPtr<SceneScript> script(new SceneScript(640, 480));
    SceneLayer* layer = new SceneLayer;
    layer->SetName(CollisionMasks::kSheetLayer);
    script->AddLayer(layer);
    script->RenumberLayers();
    return script;
}

std::unique_ptr<BitmapImage1> ImageFrom(const std::vector<std::string>& rows)
{
    // The first row fixes the width, and no rows at all give a 0 by 0 image. The second bound on x
    // stops a shorter row from being read past its end, while anything beyond the first row's
    // width is ignored.
    const int32_t width = rows.empty() ? 0 : int32_t(rows[0].size());
    auto image = std::make_unique<BitmapImage1>(width, int32_t(rows.size()));
    for (int32_t y = 0; y < int32_t(rows.size()); ++y)
        for (int32_t x = 0; x < width && x < int32_t(rows[size_t(y)].size()); ++x)
            if (rows[size_t(y)][size_t(x)] == '#')
                image->SetPixel(x, y, 1);
    return image;
}
} // namespace MaskTestKit
