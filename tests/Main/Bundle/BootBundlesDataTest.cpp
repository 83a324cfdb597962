// The boot bundles and tables the start-up and the boot chain load, and the code that makes
// them: the string tables listing the game's twenty creation callbacks in the order the start-up
// registers them, an empty shader library (the programmes shipped resources name are the
// renderer's own), and the boot bundles that carry no resource yet, each a graph set with no
// graph. The Core bundle's mask sheet is made beside the collision-mask tests, the world system's
// bundle beside its own test, the start-up bundle beside the particle data's, the In-Game bundle
// (the ropes' resources) beside its own test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootDataKit.h"
#include "Bundler/XBundleStringTables.h"
#include "HUX/src/Xrm/ArchiveBytes.h"
#include "XBase/HuxReadObject.h"
#include "XS/core/XSNew.h"
#include "XS/programs/XShaderProgLibraryFolder.h"
#include "Xrm/descriptors/IXBaseResourceDescriptor.h"
#include "Xrm/strings/XGrmStringTables.h"

namespace
{
constexpr const char* kStringTables = "DataIOS/Bundles/BundleStrings.hux";
constexpr const char* kShaderLibrary = "DataIOS/Bundles/ShaderProgLibrary.hux";

// The creation callbacks in the order the start-up registers them: bundles refer to them by
// their index here.
const std::vector<const char*> kCallbackNames = {
    "CustomDrawCreate",          "CustomDrawInstance",         "CreateAntiAliasGeometry",
    "CreateSkurlsLandscapeGeometry", "CreateParticleDesc",     "CreateParticleInst",
    "DeleteParticleInstance",    "CreateInstancedGeometry",    "CreateRootNode",
    "CreateWSLayerBG",           "CreateWSLayerMID",           "CreateWSLayerFG",
    "CreateDamageGeometry",      "CreateGirderGeometry",       "CreateWSWaterGeometryBack",
    "CreateWSWaterGeometryFront", "CreateCollisionGeometry",   "CreatePostProcessGeometry",
    "CreatePPSepiaGeometry",     "NinjaRopeCreate",
};

// The boot bundles that hold no resource yet.
const char* const kEmptyBundles[] = {
    "DataIOS/Bundles/SuperBundle.bdl",
};

std::vector<std::string> Strings(const HuxArrayRef<HuxStringArray>& array)
{
    std::vector<std::string> out;
    const XString* strings = array.GetElementsAs<XString>();
    for (uint32_t i = 0; i < array.GetCount(); ++i)
        out.emplace_back(static_cast<const char*>(strings[i]));
    return out;
}

// ---- what the code makes -----------------------------------------------------------------------

std::string MakeStringTables()
{
    HuxPtr<XBundleStringTables> tables;
    tables.Attach(XSNew<XBundleStringTables>());
    auto* slots = static_cast<XString*>(HuxArray::Resize(tables->m_callbackFunctions.GetField(),
                                                         static_cast<uint32_t>(kCallbackNames.size()),
                                                         sizeof(XString), 0));
    for (const char* name : kCallbackNames)
        *slots++ = name;
    return BootData::BundleBytes({{GUID_BundleStringTables, tables.Get(), "BundleStrings"}});
}

std::string MakeShaderLibrary()
{
    HuxPtr<XShaderProgLibraryFolder> folder;
    folder.Attach(XSNew<XShaderProgLibraryFolder>());
    return ArchiveBytes(folder.Get());
}

class BootBundlesDataTest : public ::testing::Test
{
protected:
    void SetUp() override { BootData::StartClasses(); }
};

void Callback() {}
} // namespace

TEST_F(BootBundlesDataTest, TheStringTablesListTheTwentyCallbacksAndNothingElse)
{
    ASSERT_TRUE(BootData::ShipsAsMade(kStringTables, MakeStringTables()));
    EXPECT_EQ(MakeStringTables(), MakeStringTables()) << "the same content gives the same bytes";
    HuxPtr<IXGraphSet> set = BootData::ReadShippedBundle(kStringTables);
    ASSERT_TRUE(set);
    ASSERT_EQ(set->GetGraphCount(), 1u);
    GUID type = {};
    HuxPtr<XBundleStringTables> tables = BootData::GraphOf<XBundleStringTables>(set, 0, &type);
    ASSERT_TRUE(tables) << "the graph is the string tables";
    EXPECT_EQ(type, GUID_BundleStringTables);
    EXPECT_EQ(Strings(tables->m_callbackFunctions),
              std::vector<std::string>(kCallbackNames.begin(), kCallbackNames.end()));
    // Bundle names are read only with a bundler document, which the game never sets.
    EXPECT_EQ(tables->m_bundleNames.GetCount(), 0u);
    EXPECT_EQ(tables->m_sceneNames.GetCount(), 0u);
    EXPECT_EQ(tables->m_customData.GetCount(), 0u);
}

// Callbacks are matched by the hash of their name alone: no two of the twenty may share one, or
// the second would be refused.
TEST_F(BootBundlesDataTest, EachCallbackNameRegistersOnceAtItsIndex)
{
    HuxPtr<IXGraphSet> set = BootData::ReadShippedBundle(kStringTables);
    ASSERT_TRUE(set);
    XGrmStringTables tables;
    ASSERT_EQ(tables.LoadFrom(set), S_OK);
    ASSERT_EQ(tables.GetCallbackCount(), kCallbackNames.size());
    for (const char* name : kCallbackNames)
        EXPECT_EQ(tables.RegisterCallback(name, &Callback), S_OK) << name;
    for (const char* name : kCallbackNames)
        EXPECT_EQ(tables.RegisterCallback(name, &Callback), E_FAIL) << name << " is taken";
    for (uint32_t i = 0; i < tables.GetCallbackCount(); ++i)
    {
        XGrmCallback found = nullptr;
        ASSERT_EQ(tables.GetCallback(i, &found), S_OK);
        EXPECT_EQ(found, &Callback) << kCallbackNames[i];
    }
    EXPECT_EQ(tables.GetCustomDataCount(), 0u);
}

TEST_F(BootBundlesDataTest, TheShaderLibraryIsAnEmptyFolder)
{
    ASSERT_TRUE(BootData::ShipsAsMade(kShaderLibrary, MakeShaderLibrary()));
    const std::string bytes = BootData::ReadShipped(kShaderLibrary);
    HuxPtr<IXSerializable> root;
    ASSERT_EQ(HuxReadObjectFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), root.Receive()), S_OK);
    ASSERT_TRUE(root);
    ASSERT_EQ(root->GetClass(), XShaderProgLibraryFolder::GetStaticClass());
    EXPECT_EQ(static_cast<XShaderProgLibraryFolder*>(root.Get())->GetEntryCount(), 0u);
}

class EmptyBootBundle : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override { BootData::StartClasses(); }
};

TEST_P(EmptyBootBundle, IsAGraphSetWithNoGraph)
{
    ASSERT_TRUE(BootData::ShipsAsMade(GetParam(), BootData::BundleBytes({})));
    HuxPtr<IXGraphSet> set = BootData::ReadShippedBundle(GetParam());
    ASSERT_TRUE(set);
    EXPECT_EQ(set->GetGraphCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Bundles, EmptyBootBundle, ::testing::ValuesIn(kEmptyBundles));

// Every graph of the Core bundle is a resource descriptor, as the manager reads each one.
TEST_F(BootBundlesDataTest, TheCoreBundleHoldsOnlyDescriptors)
{
    HuxPtr<IXGraphSet> set = BootData::ReadShippedBundle("DataIOS/Bundles/Core.bdl");
    ASSERT_TRUE(set);
    ASSERT_GT(set->GetGraphCount(), 0u);
    for (uint32_t i = 0; i < set->GetGraphCount(); ++i)
    {
        HuxPtr<IXSerializable> graph;
        ASSERT_EQ(set->GetGraphAt(i, nullptr, graph.Receive(), nullptr), S_OK);
        HuxPtr<IXBaseResourceDescriptor> descriptor;
        EXPECT_EQ(graph.QueryInterface(IID_IXBaseResourceDescriptor, descriptor), S_OK) << i;
    }
}
