// Custom resources as the game uses them: the string tables loaded, the game's callbacks
// registered by name, a custom descriptor read from a bundle resolving them, its init callback
// building the graph every instance shows (shared, or copied per instance), the per-instance
// and delete callbacks, content replaced per instance, and the stream in both versions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HUX/src/XBase/RecordingObjectStream.h"
#include "HUX/src/Xrm/XrmTestSupport.h"
#include "XBase/Huxmo.h"
#include "XS/core/XSNew.h"
#include "XS/nodes/XGroup.h"
#include "XS/nodes/XShape.h"
#include "XS/shaders/XShader.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/bundles/XGrmNumberedBundles.h"
#include "Xrm/custom/XCustomDescriptor.h"
#include "Xrm/custom/XCustomInstance.h"

namespace
{
// What the game's callbacks saw.
struct CallbackLog
{
    int inits = 0;
    std::vector<IXResourceInstance*> created;
    std::vector<IXResourceInstance*> deleted;
    HRESULT instanceResult = S_OK;
};
CallbackLog g_log;

// Builds the custom graph: a group holding a shape whose shader is shared by every copy.
HRESULT CreateThing(IXBaseResourceDescriptor* descriptor)
{
    ++g_log.inits;
    HuxPtr<XGroup> graph;
    graph.Attach(XSNew<XGroup>());
    graph->m_name = "Thing";
    HuxPtr<XShape> shape;
    shape.Attach(XSNew<XShape>());
    HuxPtr<XShader> shader;
    shader.Attach(XSNew<XShader>());
    shape->m_shader = shader.Get();
    graph->AddChild(shape.Get());
    static_cast<XCustomDescriptor*>(descriptor)->SetCustomGraph(graph.Get());
    return S_OK;
}

HRESULT InitThing(IXResourceInstance* instance)
{
    g_log.created.push_back(instance);
    return g_log.instanceResult;
}

HRESULT DeleteThing(IXResourceInstance* instance)
{
    g_log.deleted.push_back(instance);
    return S_OK;
}

class CustomResources : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_log = CallbackLog();
        manager = XGraphicalResourceManager::GetInstance();
        script = XrmTest::MakeSceneScript({"World", "Front", "Back"});
        manager->SetSceneScript(script);
        EXPECT_EQ(manager->RegisterCallback("CreateThing", &CreateThing), E_FAIL); // no tables yet
        const std::string strings = XrmTest::StringTablesBundleOf(
            {"Core"}, {"CreateThing", "InitThing", "DeleteThing"}, {"12", "abc", "0"});
        ASSERT_EQ(manager->LoadStringTablesFrom("bootBundles:/BundleStrings.hux", strings.data(),
                                                static_cast<uint32_t>(strings.size())),
                  S_OK);
        ASSERT_EQ(manager->RegisterCallback("CreateThing", &CreateThing), S_OK);
        ASSERT_EQ(manager->RegisterCallback("InitThing", &InitThing), S_OK);
        ASSERT_EQ(manager->RegisterCallback("DeleteThing", &DeleteThing), S_OK);
        EXPECT_EQ(manager->RegisterCallback("DeleteThing", &DeleteThing), E_FAIL);
    }
    void TearDown() override
    {
        instances.clear();
        manager->ShutdownQueuedInstances();
        EXPECT_EQ(manager->GetInstancesFree(kResourceType_Custom),
                  manager->GetInstanceCapacity(kResourceType_Custom));
        manager->UnloadBundle("bundles:/Things.bdl");
        manager->SetSceneScript(nullptr);
        script.Reset();
        manager = nullptr;
        Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XGraphicalResourceManager);
    }

    XCustomDescriptor* Load(uint16_t flags, int32_t customData = 1)
    {
        HuxPtr<XCustomDescriptor> made;
        made.Attach(XBaseResourceDescriptor::New<XCustomDescriptor>());
        made->SetResourceId("Thing");
        made->SetSectionId(3);
        made->SetFlags(flags);
        made->SetCallbackIndices(0, 1, 2, customData);
        const std::string bytes = XrmTest::BundleOf({made});
        EXPECT_EQ(
            manager->LoadBundle("bundles:/Things.bdl", bytes.data(), static_cast<uint32_t>(bytes.size())),
            S_OK);
        return static_cast<XCustomDescriptor*>(manager->FindResource("Thing"));
    }
    XCustomInstance* Make(const char* layers = "World")
    {
        HuxPtr<IXResourceInstance> instance;
        const HRESULT hr = manager->QueryResource("Thing", instance.Receive(), layers, 0);
        EXPECT_EQ(hr, g_log.instanceResult);
        if (instance == nullptr)
            return nullptr;
        instances.push_back(instance);
        return static_cast<XCustomInstance*>(instance.Get());
    }

    XGraphicalResourceManager* manager = nullptr;
    HuxPtr<SceneScript> script;
    std::vector<HuxPtr<IXResourceInstance>> instances;
};

TEST_F(CustomResources, LoadingResolvesTheCallbacksAndTheDatum)
{
    XCustomDescriptor* descriptor = Load(0);
    ASSERT_NE(descriptor, nullptr);
    EXPECT_EQ(descriptor->GetResourceType(), 2u);
    EXPECT_STREQ(descriptor->GetTypeName(), "Custom");
    EXPECT_EQ(g_log.inits, 1);
    ASSERT_NE(descriptor->GetCustomGraph(), nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(descriptor->GetCustomData()), "abc");
    uintptr_t twelve = 0;
    ASSERT_EQ(manager->GetCustomData(0, &twelve), S_OK);
    EXPECT_EQ(twelve, 12u);
}

TEST_F(CustomResources, EveryInstanceShowsTheSharedGraph)
{
    XCustomDescriptor* descriptor = Load(0);
    XCustomInstance* a = Make();
    XCustomInstance* b = Make("");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_STREQ(a->GetTypeName(), "XCustomInstance");
    EXPECT_STREQ(a->GetRootGroup()->m_name, "Instance-C-Thing");
    EXPECT_EQ(a->GetContent(), descriptor->GetCustomGraph());
    EXPECT_EQ(b->GetContent(), descriptor->GetCustomGraph());
    EXPECT_EQ(a->IsCloned(), 0u);
    EXPECT_EQ(g_log.created, (std::vector<IXResourceInstance*>{a, b}));
    // An empty scene list places the instance nowhere until it is attached.
    XGroup* world = manager->GetLayerRootGroup("World");
    EXPECT_EQ(world->GetChildCount(), 1u);
    ASSERT_EQ(b->AttachToScene(0), S_OK);
    EXPECT_EQ(world->GetChildCount(), 2u);

    // New content for one instance leaves the other showing the shared graph.
    HuxPtr<XGroup> mine;
    mine.Attach(XSNew<XGroup>());
    ASSERT_EQ(a->SetContent(mine.Get()), S_OK);
    EXPECT_EQ(a->GetContent(), static_cast<IXSerializable*>(mine.Get()));
    EXPECT_EQ(b->GetContent(), descriptor->GetCustomGraph());
}

TEST_F(CustomResources, WithFlagBitZeroEachInstanceHasItsOwnCopy)
{
    XCustomDescriptor* descriptor = Load(XCustomDescriptor::kFlagCloneGraph);
    XCustomInstance* a = Make();
    XCustomInstance* b = Make();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->IsCloned(), 1u);
    IXSerializable* graph = descriptor->GetCustomGraph();
    EXPECT_NE(a->GetContent(), graph);
    EXPECT_NE(a->GetContent(), b->GetContent());
    auto* copy = static_cast<XGroup*>(XContainer::FromSerializable(a->GetContent()));
    EXPECT_STREQ(copy->m_name, "Thing");
    ASSERT_EQ(copy->GetChildCount(), 1u);
    auto* original = static_cast<XGroup*>(XContainer::FromSerializable(graph));
    auto* copiedShape = static_cast<XShape*>(XContainer::FromSerializable(copy->GetChild(0)));
    auto* originalShape = static_cast<XShape*>(XContainer::FromSerializable(original->GetChild(0)));
    EXPECT_NE(copiedShape, originalShape);
    EXPECT_EQ(copiedShape->m_shader.Get(), originalShape->m_shader.Get()); // shaders stay shared
}

TEST_F(CustomResources, TheDeleteCallbackRunsWhenTheInstanceGoes)
{
    Load(0);
    XCustomInstance* a = Make();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(XGrmNumberedBundles::GetLiveCount(3), 1);
    instances.clear();
    EXPECT_EQ(g_log.deleted, (std::vector<IXResourceInstance*>{a}));
    EXPECT_EQ(manager->GetLayerRootGroup("World")->GetChildCount(), 0u);
    manager->ShutdownQueuedInstances();
    EXPECT_EQ(XGrmNumberedBundles::GetLiveCount(3), 0);
}

TEST_F(CustomResources, TheInstanceCallbacksStatusIsTheCreations)
{
    Load(0);
    g_log.instanceResult = static_cast<HRESULT>(0x80070057u);
    XCustomInstance* a = Make();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(g_log.created.size(), 1u);
}

TEST_F(CustomResources, ALoadedDatumOutlivesTheStringTablesItCameFrom)
{
    XCustomDescriptor* text = Load(0);
    ASSERT_NE(text, nullptr);
    ASSERT_STREQ(reinterpret_cast<const char*>(text->GetCustomData()), "abc");

    // Loading the tables again frees the old ones, text and all.
    const std::string again = XrmTest::StringTablesBundleOf({"Core"}, {"CreateThing"}, {"7", "xyz"});
    ASSERT_EQ(manager->LoadStringTablesFrom("bootBundles:/BundleStrings.hux", again.data(),
                                            static_cast<uint32_t>(again.size())),
              S_OK);
    EXPECT_STREQ(reinterpret_cast<const char*>(text->GetCustomData()), "abc");
    uintptr_t value = 0;
    ASSERT_EQ(manager->GetCustomData(1, &value), S_OK);
    EXPECT_STREQ(reinterpret_cast<const char*>(value), "xyz");
    // A number datum is a number still, and asks for no text.
    XString none("kept");
    EXPECT_EQ(manager->GetCustomDataText(0, &none), S_FALSE);
    EXPECT_STREQ(none, "kept");
}

TEST_F(CustomResources, AReusedInstanceRecordKeepsNoLayerOfItsPreviousHolder)
{
    Load(0);
    XCustomInstance* first = Make("World,Front,Back");
    ASSERT_NE(first, nullptr);
    const uint16_t record = first->GetPoolIndex();
    instances.clear();
    manager->ShutdownQueuedInstances();

    // The pool hands the same record out again.
    XCustomInstance* second = Make("World");
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->GetPoolIndex(), record);
    EXPECT_STREQ(second->GetSceneNames(), "World");
    ASSERT_EQ(second->AddToScene("Front"), S_OK);
    EXPECT_STREQ(second->GetSceneNames(), "World,Front");
    EXPECT_EQ(manager->GetLayerRootGroup("Back")->GetChildCount(), 0u);
    instances.clear();
    EXPECT_EQ(manager->GetLayerRootGroup("World")->GetChildCount(), 0u);
    EXPECT_EQ(manager->GetLayerRootGroup("Front")->GetChildCount(), 0u);
}

TEST(XCustomDescriptor, WritesItsPartAfterTheBase)
{
    HuxPtr<XCustomDescriptor> descriptor;
    descriptor.Attach(XBaseResourceDescriptor::New<XCustomDescriptor>());
    descriptor->SetCallbackIndices(1, 2, 3, 4);
    HuxTest::RecordingObjectOutputStream out;
    ASSERT_EQ(descriptor->Write(&out), S_OK);
    const std::vector<std::string> expected = {"WriteUint32(BaseDescVersion)",
                                               "WriteString(ResourceId)",
                                               "WriteUint8(SectionId)",
                                               "WriteUint64(CreationTime)",
                                               "WriteUint32(CustomDescVersion)",
                                               "WriteUint16(Flags)",
                                               "WriteInt8(SceneIndex)",
                                               "WriteInt32(InitCallbackIndex)",
                                               "WriteInt32(InitInstCallbackIndex)",
                                               "WriteInt32(DeleteInstCallbackIndex)",
                                               "WriteInt32(CustomDataIndex)"};
    EXPECT_EQ(out.calls, expected);

    HuxPtr<XCustomDescriptor> copy;
    copy.Attach(XBaseResourceDescriptor::New<XCustomDescriptor>());
    HuxTest::RecordingObjectInputStream in(out);
    ASSERT_EQ(copy->Read(&in), S_OK);
    EXPECT_EQ(copy->GetDeleteInstCallbackIndex(), 3);
    EXPECT_EQ(in.position, in.bytes.size());
}

TEST(XCustomDescriptor, AFirstVersionStreamHasNoDeleteCallback)
{
    HuxTest::RecordingObjectOutputStream out;
    out.WriteUint32(2, "BaseDescVersion", 0);
    out.WriteString("Old", "ResourceId", 0);
    out.WriteUint8(1, "SectionId", 0);
    out.WriteUint64(0, "CreationTime", 0);
    out.WriteUint32(1, "CustomDescVersion", 0);
    out.WriteUint16(0, "Flags", 0);
    out.WriteInt8(-1, "SceneIndex", 0);
    out.WriteInt32(5, "InitCallbackIndex", 0);
    out.WriteInt32(6, "InitInstCallbackIndex", 0);
    out.WriteInt32(7, "CustomDataIndex", 0);
    HuxPtr<XCustomDescriptor> descriptor;
    descriptor.Attach(XBaseResourceDescriptor::New<XCustomDescriptor>());
    HuxTest::RecordingObjectInputStream in(out);
    ASSERT_EQ(descriptor->Read(&in), S_OK);
    EXPECT_EQ(descriptor->GetCustomDescVersion(), 1u);
    EXPECT_EQ(descriptor->GetDeleteInstCallbackIndex(), -1);
    EXPECT_EQ(in.position, in.bytes.size());
}
} // namespace
