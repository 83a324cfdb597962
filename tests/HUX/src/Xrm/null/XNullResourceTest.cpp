// Null resources as the game makes them (a null descriptor read from a bundle, instances from
// the manager's pool) and the graph-based instance behaviour they carry: the root group in its
// scene layer, world matrices down a hierarchy and at a named node of a parent's graph, the
// transform cache, layer moves, and the record's way back to the pool.
#include <gtest/gtest.h>

#include <cmath>

#include "HUX/src/Xrm/XrmTestSupport.h"
#include "XBase/Huxmo.h"
#include "XRender/frame/XFrameSubmissions.h"
#include "XS/actions/cullsort/XCullSortActionBase.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSNew.h"
#include "XS/nodes/XGroup.h"
#include "XS/skinning/XSkin.h"
#include "XS/transforms/XMatrix.h"
#include "XS/transforms/XTransform.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/bundles/XGrmNumberedBundles.h"
#include "Xrm/null/XNullDescriptor.h"
#include "Xrm/null/XNullInstance.h"

namespace
{
// Needed because the float quarter turn is not exact: its cosine comes out as a tiny number and
// not 0, so rotated matrices are compared with this margin.
constexpr float kTolerance = 1e-4f;
// Half of pi in radians. With the row vectors used here, turning about z by this much takes (x, y)
// to (-y, x).
constexpr float kQuarterTurn = 1.5707964f;

// Gives each test a scene of three layers and one null descriptor, "Anchor", read back from a
// bundle. Instances come from the manager's pool through Make, and TearDown checks that every
// record has returned.
class NullResources : public ::testing::Test
{
protected:
    void SetUp() override
    {
        manager = XGraphicalResourceManager::GetInstance();
        script = XrmTest::MakeSceneScript({"World", "Front", "Back"});
        manager->SetSceneScript(script);
        HuxPtr<XNullDescriptor> made;
        // This descriptor exists just to be written into the bundle. The tests use the one the
        // manager loads from those bytes, found again by its name.
        made.Attach(XBaseResourceDescriptor::New<XNullDescriptor>());
        made->SetResourceId("Anchor");
        made->SetSectionId(12);
        const std::string bytes = XrmTest::BundleOf({made});
        ASSERT_EQ(
            manager->LoadBundle("bundles:/Anchors.bdl", bytes.data(), static_cast<uint32_t>(bytes.size())),
            S_OK);
        descriptor = manager->FindResource("Anchor");
        ASSERT_NE(descriptor, nullptr);
    }
    void TearDown() override
    {
        // The test's own pointers are gone by now, but their records may still wait in the queue.
        // Draining it comes first, so that the free count can equal the capacity; an instance that
        // is still referenced makes the check below fail. The bundle with the descriptor goes
        // after its instances.
        manager->ShutdownQueuedInstances();
        EXPECT_EQ(manager->GetInstancesFree(kResourceType_Null),
                  manager->GetInstanceCapacity(kResourceType_Null));
        manager->UnloadBundle("bundles:/Anchors.bdl");
        manager->SetSceneScript(nullptr);
        script.Reset();
        // Cleared before the singleton may be released, so the fixture keeps no pointer to a
        // manager that could be gone.
        manager = nullptr;
        Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XGraphicalResourceManager);
    }

    // Takes an instance from the pool into a typed pointer. On failure the check is recorded and
    // the result is null, so tests that depend on the instance assert on it or use it straight
    // away.
    HuxPtr<XNullInstance> Make(const char* layer = "World")
    {
        IXResourceInstance* instance = nullptr;
        EXPECT_EQ(descriptor->CreateInstance(&instance, layer, 0), S_OK);
        // The pointer adds a reference of its own to the one CreateInstance handed over. Without
        // the Release that follows, the count would stay at two and a Reset in a test would never
        // destroy the instance.
        HuxPtr<XNullInstance> typed(static_cast<XNullInstance*>(instance));
        if (instance != nullptr)
            instance->Release(); // the pointer holds the one reference now
        return typed;
    }
    // Null when the current script has no layer of that name.
    XGroup* Layer(const char* name) { return manager->GetLayerRootGroup(name); }
    // The matrix of the instance's root. For an attached child it already includes the parents: in
    // the three-level test it is compared with the full product of all three.
    static XMatrix43f RootMatrix(XNullInstance* instance)
    {
        XMatrix43f m;
        instance->GetLocalMatrix(&m);
        return m;
    }
    // Compares four rows of three: rows 0 to 2 are the axes and row 3 is the translation.
    static void ExpectNear(const XMatrix43f& actual, const XMatrix43f& expected)
    {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(actual.m[r][c], expected.m[r][c], kTolerance) << "row " << r << " column " << c;
    }

    XGraphicalResourceManager* manager = nullptr;
    HuxPtr<SceneScript> script;
    // A plain pointer to the loaded descriptor, valid while the bundle stays loaded.
    IXBaseResourceDescriptor* descriptor = nullptr;
};

TEST_F(NullResources, TheDescriptorIsANullResource)
{
    EXPECT_EQ(descriptor->GetResourceType(), 5u);
    EXPECT_STREQ(descriptor->GetTypeName(), "Null");
    EXPECT_EQ(descriptor->IsLoaded(), 1u);
    EXPECT_EQ(descriptor->GetClass(), XNullDescriptor::GetStaticClass());
    // The order matters here: after Unload, Initialise fails until LoadFrom has run again. The
    // null descriptor accepts a null source, as it has nothing to read.
    EXPECT_EQ(descriptor->Unload(), S_OK);
    EXPECT_EQ(descriptor->Initialise(), E_FAIL);
    EXPECT_EQ(descriptor->LoadFrom(nullptr), S_OK);
    EXPECT_EQ(descriptor->Initialise(), S_OK);
}

TEST_F(NullResources, AnInstanceIsANamedGroupInItsLayer)
{
    // The live count belongs to section 12 and not to this test, so the checks are made relative
    // to its starting value.
    const int32_t before = XGrmNumberedBundles::GetLiveCount(12);
    HuxPtr<XNullInstance> instance = Make("Front");
    ASSERT_NE(instance, nullptr);
    EXPECT_STREQ(instance->GetTypeName(), "XNullInstance");
    // A null instance has nothing to advance, and it says so with E_NOTIMPL instead of success.
    EXPECT_EQ(instance->Update(0.1f), E_NOTIMPL);
    EXPECT_EQ(instance->GetSectionId(), 12);
    ASSERT_NE(instance->GetRootGroup(), nullptr);
    EXPECT_STREQ(instance->GetRootGroup()->m_name, "Instance-N-Anchor");
    EXPECT_NE(instance->GetRootTransform(), nullptr);
    EXPECT_EQ(Layer("Front")->GetChildCount(), 1u);
    EXPECT_EQ(Layer("Front")->GetChild(0), static_cast<IXSerializable*>(instance->GetRootGroup()));
    EXPECT_EQ(instance->GetVisibility(), 1u);
    EXPECT_EQ(instance->IsTransformChanged(), 1u);
    EXPECT_EQ(descriptor->GetInstanceCount(), 1u);
    EXPECT_EQ(XGrmNumberedBundles::GetLiveCount(12), before + 1);
    // The cursor that walks a descriptor's instances is a pool index, so with one instance alive
    // the first hit is that instance's own index.
    EXPECT_EQ(descriptor->FindFirstInstance(), static_cast<int32_t>(instance->GetPoolIndex()));

    // An unknown layer gives a working instance drawn nowhere.
    HuxPtr<XNullInstance> nowhere = Make("Nowhere");
    ASSERT_NE(nowhere, nullptr);
    EXPECT_NE(nowhere->GetRootGroup(), nullptr);
    EXPECT_EQ(Layer("World")->GetChildCount() + Layer("Back")->GetChildCount(), 0u);

    // The last reference destroys it: it leaves its layer and waits in the manager's queue.
    XNullInstance* raw = instance.Get();
    instance.Reset();
    EXPECT_EQ(Layer("Front")->GetChildCount(), 0u);
    EXPECT_EQ(raw->GetRootGroup(), nullptr);
    EXPECT_EQ(manager->GetQueuedInstanceCount(), 1u);
    // Leaving the layer is immediate, but the descriptor counts the record until the queue is
    // drained: here that is the queued instance and the one in no layer. Draining takes the count
    // from 2 to 1, and the section's live count ends at one above the start.
    EXPECT_EQ(descriptor->GetInstanceCount(), 2u);
    manager->ShutdownQueuedInstances();
    EXPECT_EQ(descriptor->GetInstanceCount(), 1u);
    EXPECT_EQ(XGrmNumberedBundles::GetLiveCount(12), before + 1);
}

TEST_F(NullResources, ThePoolRunsOutAndFillsAgain)
{
    const uint32_t capacity = manager->GetInstanceCapacity(kResourceType_Null);
    ASSERT_EQ(capacity, 10u);
    std::vector<HuxPtr<XNullInstance>> all;
    for (uint32_t i = 0; i < capacity; ++i)
        all.push_back(Make());
    EXPECT_EQ(manager->GetInstancesFree(kResourceType_Null), 0u);
    IXResourceInstance* none = nullptr;
    // With all ten records taken, creation fails and the output pointer stays null, so a caller
    // can test either.
    EXPECT_EQ(descriptor->CreateInstance(&none, "World", 0), E_FAIL);
    EXPECT_EQ(none, nullptr);

    // Walking the descriptor's live records visits each once.
    uint32_t visited = 0;
    // The cursor starts at the first live index, NextInstance returns that record and moves the
    // cursor on, and a negative cursor ends the walk. The assertion also stops the loop if the
    // cursor ever points at no record.
    for (int32_t cursor = descriptor->FindFirstInstance(); cursor >= 0;)
    {
        ASSERT_NE(descriptor->NextInstance(&cursor), nullptr);
        ++visited;
    }
    EXPECT_EQ(visited, capacity);

    // Letting one instance go merely queues its record. The drain in the next line hands it back
    // to the pool, after which the free count is 1 and Make works again.
    all.pop_back();
    manager->ShutdownQueuedInstances();
    EXPECT_EQ(manager->GetInstancesFree(kResourceType_Null), 1u);
    all.push_back(Make());
    EXPECT_NE(all.back(), nullptr);
}

// A record handed out again is a fresh instance: nothing its last holder set on it carries
// over, so a new instance passes its whole matrix on to its children.
TEST_F(NullResources, AReusedRecordForgetsItsLastHoldersInheritanceAndParent)
{
    HuxPtr<XNullInstance> parent = Make();
    HuxPtr<XNullInstance> first = Make();
    // Sets up everything that could leak into the next use: limited inheritance, a parent, and a
    // parent matrix that is not the identity because the parent stands at x = 3.
    first->SetInheritFlags(XResourceInstance::kInheritTranslation, 0);
    parent->SetPosition({3.0f, 0.0f, 0.0f}, 0);
    ASSERT_EQ(parent->AddChild(first, nullptr), S_OK);
    XNullInstance* record = first.Get();
    // The child is released while still attached. The link to the parent does not keep it alive,
    // for the same record comes out of the pool again below.
    first.Reset();
    manager->ShutdownQueuedInstances();

    HuxPtr<XNullInstance> again = Make();
    ASSERT_EQ(again.Get(), record) << "the pool hands the last record given back out first";
    EXPECT_EQ(again->GetInheritFlags(), XResourceInstance::kInheritAll);
    EXPECT_EQ(again->GetParent(), nullptr);
    // The parent matrix must be back at the identity; a leftover would show as 3 in the x
    // translation.
    ExpectNear(again->GetParentMatrix(), XMatrix::kIdentity);
}

TEST_F(NullResources, WorldMatricesRunDownThreeLevels)
{
    HuxPtr<XNullInstance> top = Make();
    HuxPtr<XNullInstance> middle = Make();
    HuxPtr<XNullInstance> bottom = Make();
    top->SetPosition({10.0f, 0.0f, 0.0f}, 0);
    top->SetRotation({0.0f, 0.0f, kQuarterTurn}, 0);
    middle->SetPosition({1.0f, 0.0f, 0.0f}, 0);
    middle->SetScale({2.0f, 2.0f, 2.0f}, 0);
    bottom->SetPosition({0.0f, 1.0f, 0.0f}, 0);
    ASSERT_EQ(top->AddChild(middle, nullptr), S_OK);
    ASSERT_EQ(middle->AddChild(bottom, nullptr), S_OK);
    // Traced from the bottom: its place (0, 1, 0) is doubled by the middle's scale to (0, 2, 0)
    // and moved to (1, 2, 0), the top's quarter turn makes that (-2, 1, 0), and the top's position
    // gives (8, 1, 0). The axes have length 2 from the middle's scale.
    const XMatrix43f expected = {
        {{0.0f, 2.0f, 0.0f}, {-2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f}, {8.0f, 1.0f, 0.0f}}};
    ExpectNear(RootMatrix(bottom), expected);

    // Raising the top by 3 takes the grandchild's y from 1 to 4 as soon as its matrix is read,
    // with no update call in between.
    top->SetPosition({10.0f, 3.0f, 0.0f}, 0);
    EXPECT_NEAR(RootMatrix(bottom).m[3][1], 4.0f, kTolerance);

    ASSERT_EQ(middle->RemoveChild(bottom), S_OK);
    ASSERT_EQ(top->RemoveChild(middle), S_OK);
    EXPECT_EQ(bottom->GetParent(), nullptr);
}

TEST_F(NullResources, RemovingTheLastChildPutsTheComponentsBack)
{
    HuxPtr<XNullInstance> parent = Make();
    HuxPtr<XNullInstance> child = Make();
    parent->SetPosition({1.0f, 0.0f, 0.0f}, 0);
    ASSERT_EQ(parent->AddChild(child, nullptr), S_OK);
    // Starts from the parent's current matrix and changes one number, so that just the x place
    // differs from the stored components.
    XMatrix43f placed = RootMatrix(parent);
    placed.m[3][0] = 9.0f;
    parent->SetWorldMatrix(placed);
    EXPECT_NEAR(RootMatrix(child).m[3][0], 9.0f, kTolerance);
    // The matrix set directly lasts while the child is attached. Removing the last child rebuilds
    // the root from the stored position, so x goes from 9 back to 1.
    ASSERT_EQ(parent->RemoveChild(child), S_OK);
    EXPECT_NEAR(RootMatrix(parent).m[3][0], 1.0f, kTolerance);
}

TEST_F(NullResources, AChildAttachedAtANodeFollowsIt)
{
    HuxPtr<XNullInstance> body = Make();
    HuxPtr<XNullInstance> hat = Make();
    // A node of the body's graph: a group "Hand" one unit up, holding a group "Palm".
    HuxPtr<XGroup> hand;
    hand.Attach(XSNew<XGroup>());
    hand->m_name = "Hand";
    HuxPtr<XTransform> lift;
    lift.Attach(XSNew<XTransform>());
    lift->SetTranslate({0.0f, 1.0f, 0.0f});
    hand->m_core = lift.Get();
    HuxPtr<XGroup> palm;
    palm.Attach(XSNew<XGroup>());
    palm->m_name = "Palm";
    hand->AddChild(palm.Get());
    // Palm has no transform set here, so the offset along the path "Hand|Palm" is Hand's one unit
    // up.
    body->GetRootGroup()->AddChild(hand.Get());

    // A node name that is not in the graph makes the whole call fail before either side is linked:
    // the body has no child and the hat no parent.
    EXPECT_EQ(body->AddChild(hat, "Foot"), E_FAIL);
    EXPECT_EQ(body->GetChildCount(), 0u);
    EXPECT_EQ(hat->GetParent(), nullptr);
    EXPECT_EQ(body->FindNode("Hand|Palm"), static_cast<XContainer*>(palm.Get()));

    body->SetPosition({5.0f, 0.0f, 0.0f}, 0);
    body->SetRotation({0.0f, 0.0f, kQuarterTurn}, 0);
    ASSERT_EQ(body->AddChild(hat, "Hand|Palm"), S_OK);
    EXPECT_EQ(palm->GetChildCount(), 1u); // the proxy that marks the spot
    // The hand's offset (0, 1, 0), turned a quarter, points along -x: the hat sits at (4, 0, 0).
    const XMatrix43f expected = {
        {{0.0f, 1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {4.0f, 0.0f, 0.0f}}};
    ExpectNear(RootMatrix(hat), expected);

    // Moving the body moves the hat with the node.
    body->SetPosition({5.0f, 2.0f, 0.0f}, 0);
    EXPECT_NEAR(RootMatrix(hat).m[3][1], 2.0f, kTolerance);

    // Following the translation only, the hat keeps its own orientation.
    body->SetInheritFlags(XResourceInstance::kInheritTranslation, 0);
    const XMatrix43f moved = {
        {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {4.0f, 2.0f, 0.0f}}};
    ExpectNear(RootMatrix(hat), moved);

    ASSERT_EQ(body->RemoveChild(hat), S_OK);
    EXPECT_EQ(palm->GetChildCount(), 0u);
}

// Nodes are found as the scene search finds them: a skin's skeleton is searched too, so a child
// can follow a bone; an empty path component names nothing.
TEST_F(NullResources, AttachNodesAreFoundInsideSkeletonsToo)
{
    HuxPtr<XNullInstance> body = Make();
    HuxPtr<XNullInstance> sword = Make();
    HuxPtr<XSkin> skin;
    skin.Attach(XSNew<XSkin>());
    skin->m_name = "Skin";
    HuxPtr<XGroup> bones;
    bones.Attach(XSNew<XGroup>());
    bones->m_name = "Bones";
    HuxPtr<XGroup> hand;
    hand.Attach(XSNew<XGroup>());
    hand->m_name = "Hand";
    bones->AddChild(hand.Get());
    // The bones hang from the skin's skeleton field and not from a child list, so a search that
    // followed group children alone would miss them.
    skin->m_skeleton = static_cast<IXSerializable*>(bones.Get());
    body->GetRootGroup()->AddChild(skin.Get());

    // A bare name is found at any depth, while a path with bars must name its parts from the outer
    // node inwards. That is why "Hand|Skin" below finds nothing although both nodes exist.
    EXPECT_EQ(body->FindNode("Hand"), static_cast<XContainer*>(hand.Get()));
    EXPECT_EQ(body->FindNode("Skin|Bones|Hand"), static_cast<XContainer*>(hand.Get()));
    EXPECT_EQ(body->LookUpNode("Bones|Hand"), static_cast<XContainer*>(hand.Get()));
    EXPECT_EQ(body->FindNode("Skin||Hand"), nullptr);
    EXPECT_EQ(body->FindNode("Hand|Skin"), nullptr);

    ASSERT_EQ(body->AddChild(sword, "Hand"), S_OK);
    // The attach node is kept by child index, and it is the bone itself, not the proxy placed
    // under it.
    EXPECT_EQ(body->GetAttachNode(0), static_cast<XContainer*>(hand.Get()));
    EXPECT_EQ(hand->GetChildCount(), 1u); // the proxy that marks the spot
    ASSERT_EQ(body->RemoveChild(sword), S_OK);
    EXPECT_EQ(hand->GetChildCount(), 0u);
}

TEST_F(NullResources, AWorldMatrixSetDirectlyTurnsTheCacheOff)
{
    HuxPtr<XNullInstance> instance = Make();
    const XVector3f where = {3.0f, 0.0f, 0.0f};
    instance->SetPosition(where, 0);
    XMatrix43f elsewhere = RootMatrix(instance);
    elsewhere.m[3][0] = 9.0f;
    // The matrix now says x = 9 while the stored position still says 3, so the two disagree.
    // Turning the cache off keeps a later SetPosition from being skipped as no change.
    ASSERT_EQ(instance->SetWorldMatrix(elsewhere), S_OK);
    EXPECT_EQ(instance->IsTransformCached(), 0u);
    EXPECT_NEAR(RootMatrix(instance).m[3][0], 9.0f, kTolerance);
    // The stored position equals the new one, yet it is applied.
    instance->SetPosition(where, 0);
    EXPECT_NEAR(RootMatrix(instance).m[3][0], 3.0f, kTolerance);
}

TEST_F(NullResources, MarkTransformCleanKeepsTheMatrixAsItWas)
{
    HuxPtr<XNullInstance> instance = Make();
    const XMatrix43f before = RootMatrix(instance);
    // The move is stored, but the matrix is not read before the marks are cleared.
    // MarkTransformClean then leaves the old matrix standing, so the 7 does not appear in the
    // check at the end.
    instance->SetPosition({0.0f, 0.0f, 7.0f}, 0);
    XTransform* transform = instance->MarkTransformClean();
    ASSERT_EQ(transform, instance->GetRootTransform());
    EXPECT_EQ(instance->IsTransformChanged(), 0u);
    EXPECT_FALSE(XSIsChanged(transform));
    ExpectNear(RootMatrix(instance), before);
}

TEST_F(NullResources, HidingSetsTheRootGroupsHiddenBit)
{
    HuxPtr<XNullInstance> instance = Make();
    ASSERT_EQ(instance->SetVisibility(false), S_OK);
    // Visibility is kept as a bit on the root group that means hidden, so it is set when the
    // instance is not visible.
    EXPECT_NE(instance->GetRootGroup()->GetFlags() & 0x04000000u, 0u);
    EXPECT_EQ(instance->GetVisibility(), 0u);
    ASSERT_EQ(instance->SetVisibility(true), S_OK);
    EXPECT_EQ(instance->GetRootGroup()->GetFlags() & 0x04000000u, 0u);
}

TEST_F(NullResources, MovesItsRootGroupAmongALayersChildren)
{
    HuxPtr<XNullInstance> a = Make("Back");
    HuxPtr<XNullInstance> b = Make("Back");
    HuxPtr<XNullInstance> c = Make("Back");
    XGroup* back = Layer("Back");
    // Takes a fresh list of the layer's children on each call, so every check sees the order after
    // the latest move.
    auto order = [&]()
    {
        std::vector<IXSerializable*> now;
        for (uint32_t i = 0; i < back->GetChildCount(); ++i)
            now.push_back(back->GetChild(i));
        return now;
    };
    IXSerializable* ra = a->GetRootGroup();
    IXSerializable* rb = b->GetRootGroup();
    IXSerializable* rc = c->GetRootGroup();
    EXPECT_EQ(c->MoveInScene("Back", 2), S_OK); // already there
    EXPECT_EQ(order(), (std::vector<IXSerializable*>{ra, rb, rc}));
    // The group leaves its place before it goes in at the index, so the others close up and keep
    // their order: a, b, c becomes c, a, b.
    EXPECT_EQ(c->MoveInScene("Back", 0), S_OK);
    EXPECT_EQ(order(), (std::vector<IXSerializable*>{rc, ra, rb}));
    // The front is the end of the child list, which is drawn last, so c returns to the last place.
    EXPECT_EQ(c->BringToFront("Back"), S_OK);
    EXPECT_EQ(order(), (std::vector<IXSerializable*>{ra, rb, rc}));
    // Already last in its only layer: nothing moved, so the walk's result stays a failure.
    EXPECT_EQ(c->BringToFront("Back"), E_FAIL);
    // Both a layer name that does not exist and a null list of layers are refused.
    EXPECT_EQ(c->MoveInScene("Missing", 0), E_FAIL);
    EXPECT_EQ(c->MoveInScenes(nullptr, 0), E_FAIL);

    // The group joins a second layer and stays in "Back". Removing it again works once; the second
    // attempt fails because it is no longer in that layer.
    EXPECT_EQ(a->AddToScene("World"), S_OK);
    EXPECT_EQ(Layer("World")->GetChildCount(), 1u);
    EXPECT_EQ(a->RemoveFromScene("World"), S_OK);
    EXPECT_EQ(a->RemoveFromScene("World"), E_FAIL);
    EXPECT_EQ(a->AddToScene("Missing"), E_FAIL);
}

TEST_F(NullResources, ANewScriptTakesOverWhatTheLayersHold)
{
    HuxPtr<XNullInstance> instance = Make("Front");
    HuxPtr<SceneScript> next = XrmTest::MakeSceneScript({"Front", "Other"});
    HuxPtr<XGroup> own;
    own.Attach(XSNew<XGroup>());
    // The new script's "Front" already holds a group of its own, to show that taking over the old
    // contents adds to it and does not replace it.
    next->FindLayer("Front")->GetGroup()->AddChild(own.Get());
    ASSERT_EQ(manager->SetSceneScript(next), S_OK);
    EXPECT_EQ(manager->GetSceneScript(), next.Get());
    XGroup* front = manager->GetLayerRootGroup("Front");
    ASSERT_EQ(front->GetChildCount(), 2u);
    // What the old layer held comes first and the new script's own group after it. "World" has no
    // counterpart in the new script, so looking it up now gives null.
    EXPECT_EQ(front->GetChild(0), static_cast<IXSerializable*>(instance->GetRootGroup()));
    EXPECT_EQ(front->GetChild(1), static_cast<IXSerializable*>(own.Get()));
    EXPECT_EQ(manager->GetLayerRootGroup("World"), nullptr);
}
} // namespace

// An instance drawn for the coming frame waits in the frame submissions (a hidden one does not),
// a frame begun without another draw hides its root group while its visibility stays as set,
// and an instance that goes takes its group out of the submissions.
TEST_F(NullResources, AnInstanceDrawnForTheComingFrameIsHeldForItAndLetGoWhenItGoes)
{
    XFrameSubmissions& frames = XFrameSubmissions::Main();
    // The main submissions are shared beyond this test, so they are emptied at the start and again
    // at the end; the held count of 0 below depends on it.
    frames.Clear();
    HuxPtr<XNullInstance> shown = Make("Front");
    HuxPtr<XNullInstance> hidden = Make("Front");
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(hidden, nullptr);
    hidden->SetVisibility(false);
    EXPECT_EQ(shown->DrawInComingFrame(), S_OK);
    EXPECT_EQ(hidden->DrawInComingFrame(), S_FALSE);
    EXPECT_TRUE(frames.IsHeld(shown->GetRootGroup()));
    EXPECT_FALSE(frames.IsHeld(hidden->GetRootGroup())) << "a hidden instance is drawn in no frame";

    // Two frames begin in a row: the first takes up the draw made above, and the second finds no
    // new draw and hides the group.
    frames.BeginFrame();
    frames.BeginFrame();
    EXPECT_NE(shown->GetRootGroup()->GetFlags() & XCullSortActionBase::kHiddenFlag, 0u);
    EXPECT_EQ(shown->GetVisibility(), 1u) << "its owner's visibility stays";

    // Drawing again clears the hidden bit at once, before another frame begins.
    EXPECT_EQ(shown->DrawInComingFrame(), S_OK);
    EXPECT_EQ(shown->GetRootGroup()->GetFlags() & XCullSortActionBase::kHiddenFlag, 0u);
    // The group's address is taken before the instance goes, and afterwards it serves just as the
    // key to ask for. The test must not read through it, since the group may no longer exist.
    XGroup* group = shown->GetRootGroup();
    shown.Reset();
    manager->ShutdownQueuedInstances();
    EXPECT_FALSE(frames.IsHeld(group)) << "the instance that went took its group out";
    EXPECT_EQ(frames.GetHeldCount(), 0u);
    frames.Clear();
}
