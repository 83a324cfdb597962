// The graphical resource manager's bundles of every kind the engine has: written by the
// archive writer, loaded, instanced and unloaded with every live count back where it started;
// bundle and description-file names of one hash kept apart; numbered-bundle numbers and
// sections beyond the 200 bundles refused; logical bundles unloaded through a bundler document
// read from XML; the shader library, the mapping table and the root node's lights.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Bundler/XBundleCustomResource.h"
#include "Bundler/XBundleNode.h"
#include "Bundler/XBundlerProjectSettings.h"
#include "HUX/src/XBase/FakeStorage.h"
#include "HUX/src/Xrm/XrmTestSupport.h"
#include "XBase/Huxmo.h"
#include "XBase/XBinaryObjectOut.h"
#include "XBase/XDefaultStorage.h"
#include "XBase/XMemoryStream.h"
#include "XRender/draw/XDrawProgramLookup.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSNew.h"
#include "XS/lights/XDirectionalLight.h"
#include "XS/lights/XPointLight.h"
#include "XS/programs/XPSShaderSource.h"
#include "XS/programs/XPsVertProg.h"
#include "XS/programs/XShaderProgLibraryFolder.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/bundles/XGrmNumberedBundles.h"
#include "Xrm/custom/XCustomDescriptor.h"
#include "Xrm/custom/XCustomInstance.h"
#include "Xrm/null/XNullDescriptor.h"
#include "Xrm/null/XNullInstance.h"

namespace
{
using XrmTest::TestDescriptor;

// Each test gets a fresh manager, because the registry's singleton is dropped again in TearDown.
// The raw manager pointer owns nothing; the registry holds the reference, so a test must not leave
// one of its own behind or the release check there fails.
class ManagerBundles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        storage = new FakeStorage("fake", nullptr);
        SetDefaultStorage(storage);
        manager = XGraphicalResourceManager::GetInstance();
        // The script declares the single layer "World", the name the tests below pass to
        // QueryResource and GetLayerRootGroup.
        script = XrmTest::MakeSceneScript({"World"});
        manager->SetSceneScript(script);
    }
    void TearDown() override
    {
        // Released instances wait in the manager's queue until this call shuts them down, so it
        // comes before the script and the singleton are let go.
        manager->ShutdownQueuedInstances();
        manager->SetSceneScript(nullptr);
        manager = nullptr;
        // S_OK here doubles as a leak check: the registry gives the singleton up when nobody else
        // still refers to it.
        EXPECT_EQ(Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XGraphicalResourceManager), S_OK);
        SetDefaultStorage(nullptr);
    }

    // Passing bytes and a size makes the manager read the bundle from memory, so the name serves
    // as the key for later calls such as UnloadBundle. Callers hand in temporaries that die at the
    // end of the statement, so nothing loaded may point into them.
    HRESULT LoadFromMemory(const char* name, const std::string& bytes)
    {
        return manager->LoadBundle(name, bytes.data(), static_cast<uint32_t>(bytes.size()));
    }

    HuxPtr<FakeStorage> storage;
    HuxPtr<SceneScript> script;
    XGraphicalResourceManager* manager = nullptr;
};

// Follows two descriptors of section 5 through writing, loading, instancing, shutdown and
// unloading. The live counters are static and shared with other tests, so each is compared with a
// baseline taken at the start instead of with zero.
TEST_F(ManagerBundles, ABundleOfEveryKindComesAndGoesWithItsCountsBackToZero)
{
    const uint32_t nullDescriptors = XNullDescriptor::GetLiveCount();
    const uint32_t nullInstances = XNullInstance::GetInitialisedCount();
    const uint32_t customInstances = XCustomInstance::GetInitialisedCount();
    HuxPtr<XNullDescriptor> anchor;
    anchor.Attach(XBaseResourceDescriptor::New<XNullDescriptor>());
    anchor->SetResourceId("Anchor");
    anchor->SetSectionId(5);
    HuxPtr<XCustomDescriptor> thing;
    thing.Attach(XBaseResourceDescriptor::New<XCustomDescriptor>());
    thing->SetResourceId("Thing");
    thing->SetSectionId(5);
    const std::string bytes = XrmTest::BundleOf({anchor, thing});
    // Dropping the originals once they are written leaves the archive bytes as the one source. The
    // live count falling back to its baseline proves that the writer kept no reference, so the
    // descriptor counted after the load is a newly read one.
    anchor.Reset();
    thing.Reset();
    EXPECT_EQ(XNullDescriptor::GetLiveCount(), nullDescriptors);

    ASSERT_EQ(LoadFromMemory("bundles:/Five.bdl", bytes), S_OK);
    EXPECT_EQ(XNullDescriptor::GetLiveCount(), nullDescriptors + 1);
    EXPECT_EQ(manager->CountResourcesOfType(kResourceType_Null), 1u);
    EXPECT_EQ(manager->CountResourcesOfType(kResourceType_Custom), 1u);
    {
        // The inner scope ends both references before the queue is shut down. Held any longer,
        // they would keep the instances alive and the counts checked below could not return to
        // their baselines.
        HuxPtr<IXResourceInstance> a;
        HuxPtr<IXResourceInstance> b;
        ASSERT_EQ(manager->QueryResource("Anchor", a.Receive(), "World", 0), S_OK);
        ASSERT_EQ(manager->QueryResource("Thing", b.Receive(), "World", 0), S_OK);
        EXPECT_EQ(a->GetResourceType(), kResourceType_Null);
        EXPECT_EQ(b->GetResourceType(), kResourceType_Custom);
        ASSERT_EQ(a->AddChild(b, nullptr), S_OK);
        // One count for each instance, since both descriptors carry section 5.
        EXPECT_EQ(XGrmNumberedBundles::GetLiveCount(5), 2);
        // Both instances still count as children of the layer's group, although one has just been
        // made a child of the other.
        EXPECT_EQ(manager->GetLayerRootGroup("World")->GetChildCount(), 2u);
        // Starts at 1 so that reading 0 afterwards proves the call wrote its answer; two live
        // instances make bundle 5 busy.
        uint8_t idle = 1;
        manager->IsNumberedBundleIdle(5, &idle);
        EXPECT_EQ(idle, 0);
    }
    manager->ShutdownQueuedInstances();
    EXPECT_EQ(XGrmNumberedBundles::GetLiveCount(5), 0);
    EXPECT_EQ(XNullInstance::GetInitialisedCount(), nullInstances);
    EXPECT_EQ(XCustomInstance::GetInitialisedCount(), customInstances);
    EXPECT_EQ(manager->GetLayerRootGroup("World")->GetChildCount(), 0u);
    // Free equal to capacity means that every slot taken from the pool has been handed back,
    // whatever size the pool has.
    EXPECT_EQ(manager->GetInstancesFree(kResourceType_Null),
              manager->GetInstanceCapacity(kResourceType_Null));
    EXPECT_EQ(manager->GetInstancesFree(kResourceType_Custom),
              manager->GetInstanceCapacity(kResourceType_Custom));

    ASSERT_EQ(manager->UnloadBundle("bundles:/Five.bdl"), S_OK);
    EXPECT_EQ(manager->FindResource("Anchor"), nullptr);
    EXPECT_EQ(manager->GetDescriptorCount(), 0u);
}

// The fixture does not call Initialise, so these capacities are in place as soon as the manager
// exists.
TEST_F(ManagerBundles, TheGamesPoolSizesComeFromTheSettings)
{
    EXPECT_EQ(manager->GetInstanceCapacity(kResourceType_Bitmap), 50u);
    EXPECT_EQ(manager->GetInstanceCapacity(kResourceType_Mesh), 1500u);
    EXPECT_EQ(manager->GetInstanceCapacity(kResourceType_Custom), 1500u);
    EXPECT_EQ(manager->GetInstanceCapacity(kResourceType_SpriteSet), 120u);
    EXPECT_EQ(manager->GetInstanceCapacity(kResourceType_Text), 500u);
    EXPECT_EQ(manager->GetInstanceCapacity(kResourceType_Null), 10u);
}

// The two names share a hash, so a registry that compared hashes alone would refuse the second
// load or unload the wrong bundle. Each name must reach its own descriptor and leave the other's
// loaded.
TEST_F(ManagerBundles, TwoBundleNamesOfOneHashAreTwoBundles)
{
    const auto [first, second] = XrmTest::CollidingNames("Cb");
    // An empty name means that no colliding pair was produced; going on would test nothing.
    ASSERT_FALSE(first.empty());
    HuxPtr<TestDescriptor> a = TestDescriptor::Make("FromFirst");
    HuxPtr<TestDescriptor> b = TestDescriptor::Make("FromSecond");
    ASSERT_EQ(LoadFromMemory(first.c_str(), XrmTest::BundleOf({a})), S_OK);
    ASSERT_EQ(LoadFromMemory(second.c_str(), XrmTest::BundleOf({b})), S_OK);
    EXPECT_EQ(manager->GetBundleResourceCount(first.c_str()), 1u);
    EXPECT_STREQ(manager->GetBundleResourceName(second.c_str(), 0), "FromSecond");
    ASSERT_EQ(manager->UnloadBundle(second.c_str()), S_OK);
    EXPECT_NE(manager->FindResource("FromFirst"), nullptr);
    EXPECT_EQ(manager->FindResource("FromSecond"), nullptr);
    // The name was given up by the unload before, so asking again fails.
    EXPECT_EQ(manager->UnloadBundle(second.c_str()), E_FAIL);
}

// Loading a description file again adds a user, and its descriptor goes when the last user unloads
// it. With "first" loaded twice and "second" once, the first unload of "first" leaves "Button" in
// place and the next one removes it, while "Two" is untouched.
TEST_F(ManagerBundles, DescriptionFilesCountTheirUsersAndKeepNamesOfOneHashApart)
{
    const auto [first, second] = XrmTest::CollidingNames("Bu");
    ASSERT_FALSE(first.empty());
    // A description file holds one descriptor, not a graph set.
    HuxPtr<TestDescriptor> plain = TestDescriptor::Make("Button");
    HuxPtr<TestDescriptor> two = TestDescriptor::Make("Two");
    {
        HuxPtr<IXObjectOutputStream> writer;
        ASSERT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XBinaryObjectOut, &IID_IXObjectOutputStream,
                                                         writer.ReceiveVoid()),
                  S_OK);
        // The pairs carry raw pointers; "plain" and "two" above own the descriptors for as long as
        // the loop runs.
        for (auto [name, descriptor] : {std::pair<std::string, TestDescriptor*>{first, plain},
                                        std::pair<std::string, TestDescriptor*>{second, two}})
        {
            // A new stream for each pass, with the writer reused, so that each stored file holds
            // just its own descriptor.
            HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
            writer->SetStream(stream);
            ASSERT_EQ(writer->WriteObject(descriptor, nullptr), S_OK);
            // The key is spelled as LoadDescriptionFile will ask for it: directory, name, then
            // ".xDesc". The string is built with an explicit length because binary data may
            // contain zero bytes, which would cut a plain C string short.
            storage->files["uidata:/" + name + ".xDesc"] =
                std::string(reinterpret_cast<const char*>(stream->GetData()), stream->GetSize());
        }
    }
    ASSERT_EQ(manager->LoadDescriptionFile("uidata:/", first.c_str()), S_OK);
    ASSERT_EQ(manager->LoadDescriptionFile("uidata:/", first.c_str()), S_OK);
    ASSERT_EQ(manager->LoadDescriptionFile("uidata:/", second.c_str()), S_OK);
    EXPECT_NE(manager->FindResource("Button"), nullptr);
    EXPECT_NE(manager->FindResource("Two"), nullptr);
    EXPECT_EQ(manager->FindResource("Button")->GetClass(), TestDescriptor::GetStaticClass());

    ASSERT_EQ(manager->UnloadDescriptionFile(first.c_str()), S_OK);
    EXPECT_NE(manager->FindResource("Button"), nullptr);
    ASSERT_EQ(manager->UnloadDescriptionFile(first.c_str()), S_OK);
    EXPECT_EQ(manager->FindResource("Button"), nullptr);
    EXPECT_NE(manager->FindResource("Two"), nullptr);
    ASSERT_EQ(manager->UnloadDescriptionFile(second.c_str()), S_OK);
    EXPECT_EQ(manager->FindResource("Two"), nullptr);
    // Unloading a description file that was not loaded is no error, unlike UnloadBundle, which
    // answers E_FAIL for an unknown name.
    EXPECT_EQ(manager->UnloadDescriptionFile("Never"), S_OK);
    EXPECT_EQ(manager->LoadDescriptionFile("uidata:/", "Missing"), E_FAIL);
}

// Valid numbers run from 0 to 199. The loop tries the first two beyond them and 255, the largest a
// uint8_t can hold, against the calls that take a bundle number.
TEST_F(ManagerBundles, NumbersBeyondTheBundlesAreRefused)
{
    uint8_t out = 7;
    for (uint32_t n : {200u, 201u, 255u})
    {
        const uint8_t number = static_cast<uint8_t>(n);
        EXPECT_EQ(manager->ReplaceNumberedBundle(number), E_FAIL) << n;
        EXPECT_EQ(manager->QueueNumberedBundleReplacement(number), E_FAIL) << n;
        EXPECT_EQ(manager->UnloadNumberedBundle(number), E_FAIL) << n;
        EXPECT_EQ(manager->UnloadIdleResourcesOfNumberedBundle(number), E_FAIL) << n;
        EXPECT_EQ(manager->SetAutomaticUnload(number, 1), E_FAIL) << n;
        EXPECT_EQ(manager->IsNumberedBundleIdle(number, &out), E_FAIL) << n;
        EXPECT_EQ(manager->IsNumberedBundleLoaded(number, &out), E_FAIL) << n;
    }
    // The refused queries must leave their output alone, so the 7 set at the start is still there.
    EXPECT_EQ(out, 7);
    // 199 is the last valid number, and unloading a bundle that is not loaded succeeds.
    EXPECT_EQ(manager->UnloadNumberedBundle(199), S_OK);
}

// One bad section refuses the bundle as a whole: "Fine" has the valid section 199 but must not be
// left behind by the failed load. Loading it afterwards in a bundle of its own succeeds, which
// pins the refusal on section 200.
TEST_F(ManagerBundles, ADescriptorOfASectionBeyondTheBundlesIsRefused)
{
    HuxPtr<TestDescriptor> fine = TestDescriptor::Make("Fine", 199);
    HuxPtr<TestDescriptor> beyond = TestDescriptor::Make("Beyond", 200);
    EXPECT_EQ(LoadFromMemory("bundles:/Beyond.bdl", XrmTest::BundleOf({fine, beyond})), E_FAIL);
    EXPECT_EQ(manager->FindResource("Fine"), nullptr);
    EXPECT_EQ(manager->FindResource("Beyond"), nullptr);
    ASSERT_EQ(LoadFromMemory("bundles:/Fine.bdl", XrmTest::BundleOf({fine})), S_OK);
    EXPECT_NE(manager->FindResource("Fine"), nullptr);
}

// A project: settings with two SKUs, and the files of bundle 1 ("World") for each SKU.
HuxPtr<XBundleNode> Project()
{
    HuxPtr<XBundleNode> root;
    root.Attach(XSNew<XBundleNode>());
    root->m_name = "Project";
    HuxPtr<XBundlerProjectSettings> settings;
    settings.Attach(XSNew<XBundlerProjectSettings>());
    // The position of a name in this list is its index into each resource's active flags: 0 for
    // "iPhone", 1 for "iPad".
    XrmTest::SetStrings(settings->m_skuNames, {"iPhone", "iPad"});
    root->AddChild(settings.Get());
    struct File
    {
        const char* name;
        int32_t bundle;
        std::vector<uint8_t> active;
    };
    // "Water" has the flags {0, 1}, so it belongs to bundle 1 on the iPad alone, while "Land"
    // belongs to it on both. "Menu" sits in bundle 0 and serves as the resource that unloading
    // bundle 1 must spare.
    for (const File& file : {File{"Land", 1, {1, 1}}, File{"Water", 1, {0, 1}}, File{"Menu", 0, {1, 1}}})
    {
        HuxPtr<XBundleCustomResource> resource;
        resource.Attach(XSNew<XBundleCustomResource>());
        resource->m_resourceName = file.name;
        resource->m_bundleIndex = file.bundle;
        XrmTest::SetBytes(resource->m_activeFlag, file.active);
        // The local pointer lets go at the end of each pass, so the tree's own reference is what
        // keeps the resource alive.
        root->AddChild(resource.Get());
    }
    return root;
}

// Unloads a logical bundle by going from its name to an index in the string table, then to the
// document's resources with that index and an active flag for the selected SKU, and from those to
// the loaded files.
TEST_F(ManagerBundles, ALogicalBundleIsUnloadedThroughTheBundlerDocument)
{
    storage->files["root:/Project.xml"] = XrmTest::XmlOf(Project());
    // The order matters: "Front" becomes index 0 and "World" index 1, matching the m_bundleIndex
    // values in Project().
    const std::string strings = XrmTest::StringTablesBundleOf({"Front", "World"}, {}, {});
    ASSERT_EQ(manager->LoadStringTablesFrom(nullptr, strings.data(), static_cast<uint32_t>(strings.size())),
              S_OK);
    // Each file's one descriptor bears the file's own name, so FindResource on that name tells
    // whether the file is still loaded.
    for (const char* file : {"World:Land.hux", "World:Water.hux", "Front:Menu.hux"})
        ASSERT_EQ(LoadFromMemory(file, XrmTest::BundleOf({TestDescriptor::Make(file)})), S_OK);

    // Without a document the name is a bundle's own.
    EXPECT_EQ(manager->UnloadNamedBundle("bundles:/World.bdl"), E_FAIL);

    ASSERT_EQ(manager->SetBundlerDocument("root:/Project.xml"), S_OK);
    ASSERT_NE(manager->GetBundlerDocument().GetRoot(), nullptr);
    ASSERT_NE(manager->GetBundlerDocument().GetSettings(), nullptr);
    // A name outside the document's SKU list is answered with S_FALSE, not with an error.
    EXPECT_EQ(manager->SelectPlatform("Android"), S_FALSE);
    EXPECT_EQ(manager->SelectPlatform("iPhone"), S_OK);
    EXPECT_EQ(manager->UnloadNamedBundle("Core"), S_FALSE);

    // On the first SKU only the land belongs to the world bundle.
    ASSERT_EQ(manager->UnloadNamedBundle("bundles:/World.bdl"), S_OK);
    EXPECT_EQ(manager->FindResource("World:Land.hux"), nullptr);
    EXPECT_NE(manager->FindResource("World:Water.hux"), nullptr);
    ASSERT_EQ(manager->SelectPlatform("iPad"), S_OK);
    // "Land" is active on this SKU too but already gone; that does not turn the result into a
    // failure.
    ASSERT_EQ(manager->UnloadNamedBundle("bundles:/World.bdl"), S_OK);
    EXPECT_EQ(manager->FindResource("World:Water.hux"), nullptr);
    EXPECT_NE(manager->FindResource("Front:Menu.hux"), nullptr);
}

// A document whose folder leads back to its root must end the search with an error instead of
// looping, and must leave the loaded files as they were.
TEST_F(ManagerBundles, ABundlerDocumentThatLeadsBackIntoItselfUnloadsNothing)
{
    // A folder of the project holds the project again: the XML document refers back by id.
    HuxPtr<XBundleNode> project = Project();
    HuxPtr<XBundleNode> folder;
    folder.Attach(XSNew<XBundleNode>());
    folder->m_name = "Folder";
    folder->AddChild(project.Get());
    project->AddChild(folder.Get());
    storage->files["root:/Project.xml"] = XrmTest::XmlOf(project);
    // The objects written out hold references to each other in a ring, so their counts could not
    // reach zero. Emptying the folder breaks the ring, and it has to come after the XML is made,
    // or the cycle would be missing from the file.
    folder->m_children = HuxArrayRef<HuxContainerArray>();
    const std::string strings = XrmTest::StringTablesBundleOf({"Front", "World"}, {}, {});
    ASSERT_EQ(manager->LoadStringTablesFrom(nullptr, strings.data(), static_cast<uint32_t>(strings.size())),
              S_OK);
    ASSERT_EQ(LoadFromMemory("World:Land.hux", XrmTest::BundleOf({TestDescriptor::Make("World:Land.hux")})), S_OK);
    ASSERT_EQ(manager->SetBundlerDocument("root:/Project.xml"), S_OK);
    ASSERT_EQ(manager->SelectPlatform("iPhone"), S_OK);

    EXPECT_EQ(manager->UnloadNamedBundle("bundles:/World.bdl"), E_ACTION_CYCLE);
    // "Land" stands before the folder among the project's children, yet it stays loaded, so a
    // failing search must not have unloaded what it had already come across.
    EXPECT_NE(manager->FindResource("World:Land.hux"), nullptr);

    // The read project's folder holds the read root: take the cycle apart so both can go.
    XBundleNode* root = manager->GetBundlerDocument().GetRoot();
    ASSERT_NE(root, nullptr);
    for (uint32_t i = 0; i < root->GetChildCount(); ++i)
    {
        auto* node = XSCast<XBundleNode>(root->GetChild(i));
        if (node != nullptr && std::string(node->m_name) == "Folder")
        {
            // Comparing addresses shows that the reader resolved the back reference to the very
            // same root object, not to a copy of it.
            ASSERT_EQ(XContainer::FromSerializable(node->GetChild(0)), root) << "read back as a cycle";
            node->m_children = HuxArrayRef<HuxContainerArray>();
        }
    }
}

// Both failed reads answer S_OK, so the return value cannot tell whether a document was taken. The
// unchanged root pointer is the evidence that the earlier one is still in use.
TEST_F(ManagerBundles, AnUnreadableBundlerDocumentKeepsThePreviousOne)
{
    storage->files["root:/Project.xml"] = XrmTest::XmlOf(Project());
    ASSERT_EQ(manager->SetBundlerDocument("root:/Project.xml"), S_OK);
    XBundleNode* root = manager->GetBundlerDocument().GetRoot();
    ASSERT_NE(root, nullptr);
    // An opening tag that is never closed, so the text is not well-formed XML.
    storage->files["root:/Broken.xml"] = "<huxArchive>";
    EXPECT_EQ(manager->ReadBundlerDocument("root:/Missing.xml"), S_OK);
    EXPECT_EQ(manager->ReadBundlerDocument("root:/Broken.xml"), S_OK);
    EXPECT_EQ(manager->GetBundlerDocument().GetRoot(), root);
}

// Asking for bone count 12 when only the 04 program exists creates a new entry, placed after its
// source at index 1. A second request returns that same object. An index past the end gives null
// or an empty name, not an error.
TEST_F(ManagerBundles, TheShaderLibraryDerivesSkinnedProgramsByBoneCount)
{
    HuxPtr<XPsVertProg> program;
    program.Attach(XSNew<XPsVertProg>());
    ASSERT_EQ(manager->AddShaderSource("Mesh.Skinned.04", program), S_OK);
    EXPECT_EQ(manager->GetShaderCount(), 1u);
    XPsProg* derived = manager->FindShader("Mesh.Skinned.12", 0);
    ASSERT_NE(derived, nullptr);
    EXPECT_NE(derived, static_cast<XPsProg*>(program.Get()));
    EXPECT_EQ(manager->GetShaderCount(), 2u);
    EXPECT_STREQ(manager->GetShaderName(1), "Mesh.Skinned.12");
    EXPECT_EQ(manager->GetShader(1), derived);
    EXPECT_EQ(manager->FindShader("Mesh.Skinned.12", 0), derived);
    EXPECT_EQ(manager->GetShader(9), nullptr);
    EXPECT_STREQ(manager->GetShaderName(9), "");
    EXPECT_EQ(manager->ReplaceShaderSource("Missing", "text"), E_FAIL);
}

TEST_F(ManagerBundles, TheDrawActionsFindProgramsInTheLibrary)
{
    HuxPtr<XPsVertProg> program;
    program.Attach(XSNew<XPsVertProg>());
    ASSERT_EQ(manager->AddShaderSource("Root.UI.Quad.Vert", program), S_OK);
    // The library hands out the base class, so the cast makes both sides of the comparison XPsProg
    // pointers.
    EXPECT_EQ(XDrawFindProgram("Root.UI.Quad.Vert", 0), static_cast<XPsProg*>(program.Get()));
    EXPECT_EQ(XDrawFindProgram("Root.UI.Quad.Frag", 0), nullptr);
}

// 0x12345 keeps only its low half, 0x2345, so setting (3, 0x12345) and reading (3, 0x2345) meet at
// one key, 3 shifted above 0x2345. A negative argument is refused with -1 and stores nothing, and
// an absent key reads as 0xFFFFFFFF, which is -1 as unsigned.
TEST_F(ManagerBundles, TheMappingKeyIsTheFirstNumberShiftedOverTheSecondsLowHalf)
{
    EXPECT_EQ(manager->SetMapping(3, 0x12345, 7), 7);
    EXPECT_EQ(manager->GetMapping(3, 0x2345), 7u);
    EXPECT_EQ(manager->GetMapping(3, 0x2346), 0xFFFFFFFFu);
    EXPECT_EQ(manager->SetMapping(-1, 1, 2), -1);
    EXPECT_EQ(manager->SetMapping(1, 1, -1), -1);
    EXPECT_EQ(manager->GetMapping(1, 1), 0xFFFFFFFFu);
}

// With no light passed in, AddLight makes a directional one itself; otherwise it stores and
// returns the caller's. Both become children of the root node, so RemoveRootChild takes a light
// away by name and fails once it is gone.
TEST_F(ManagerBundles, TheRootNodeHoldsNamedLights)
{
    XLight* sun = manager->AddLight("Sun", nullptr);
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->GetClass(), XDirectionalLight::GetStaticClass());
    HuxPtr<XPointLight> lamp;
    lamp.Attach(XSNew<XPointLight>());
    EXPECT_EQ(manager->AddLight("Lamp", lamp), static_cast<XLight*>(lamp.Get()));
    EXPECT_EQ(manager->FindLight("Sun"), sun);
    EXPECT_EQ(manager->FindLight("Lamp"), static_cast<XLight*>(lamp.Get()));
    EXPECT_EQ(manager->GetRootNode()->GetChildCount(), 2u);
    EXPECT_EQ(manager->RemoveRootChild("Sun"), S_OK);
    EXPECT_EQ(manager->FindLight("Sun"), nullptr);
    EXPECT_EQ(manager->RemoveRootChild("Sun"), E_FAIL);
}
} // namespace
