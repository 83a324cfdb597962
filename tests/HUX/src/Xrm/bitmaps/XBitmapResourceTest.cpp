// Bitmap resources as the game uses them: a bitmap descriptor read from a bundle, instances
// from the manager's pool each taking a sprite slot of their layer's shared sprite set, the
// layer shown while it has a sprite, moves and world matrices written into the sprite, the
// render options a prototype hands on, and the stream.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

#include "HUX/src/XBase/RecordingObjectStream.h"
#include "HUX/src/Xrm/XrmTestSupport.h"
#include "XBase/Huxmo.h"
#include "XMath/XMathFunctions.h"
#include "XRender/world/XWorldResources.h"
#include "XS/attributes/XBlendModeGL.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/attributes/XZBufferWriteEnable.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSNew.h"
#include "XS/nodes/XGroup.h"
#include "XS/nodes/XShape.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/sprites/XSpriteSet.h"
#include "XS/textures/XOglTextureMap.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/bitmaps/XBitmapDescriptor.h"
#include "Xrm/bitmaps/XBitmapInstance.h"
#include "Xrm/bundles/XGrmNumberedBundles.h"

namespace
{
// Set in the flags of a layer's node and of its sprite set while no sprite lives in that layer.
constexpr uint32_t kHidden = 0x04000000u;
// Given to each bitmap made here, so that the live count of this section follows the instances of
// the tests.
constexpr uint8_t kSection = 7;

// The texture map gets no image, so the tests can compare which map is lent or shown but have no
// pixels to read.
HuxPtr<XPsShaderInstance> MakeShader()
{
    HuxPtr<XPsShaderInstance> shader;
    shader.Attach(XSNew<XPsShaderInstance>());
    HuxPtr<XPsTextureReference> texture;
    texture.Attach(XSNew<XPsTextureReference>());
    HuxPtr<XOglTextureMap> map;
    map.Attach(XSNew<XOglTextureMap>());
    texture->SetTextureMap(map);
    XContainer::AppendToArrayField(shader, XFieldOffsetOf(&XPsShaderInstance::m_textures),
                                   static_cast<IXSerializable*>(texture.Get()));
    return shader;
}

// A sheet of 128 by 64 cut into 4 x 2 frames of 32 by 32, which makes the 8 frames. The shader's
// temporary pointer ends with its statement, so from there the descriptor's own reference keeps
// the shader. The descriptor comes back not loaded; a bundle or LoadFrom does that.
HuxPtr<XBitmapDescriptor> MakeBitmap(const char* name)
{
    HuxPtr<XBitmapDescriptor> made;
    made.Attach(XBaseResourceDescriptor::New<XBitmapDescriptor>());
    made->SetResourceId(name);
    made->SetSectionId(kSection);
    made->SetImageSize(128, 64);
    made->SetFrameGrid(4, 2, 32, 32, 8);
    made->SetSpriteShader(MakeShader().Get());
    return made;
}

// The attribute of class T on the shader, or null.
template <class T> T* AttributeOf(XPsShaderInstance* shader)
{
    // XSCast gives null for an object of another class, so the place of an attribute in the array
    // does not matter and the first match is returned.
    for (uint32_t i = 0; i < shader->m_shaderAttributes.GetCount(); ++i)
        if (T* found = XSCast<T>(shader->m_shaderAttributes.GetElementsAs<IXSerializable*>()[i]))
            return found;
    return nullptr;
}

// Each test starts with the bitmap "Sparks" loaded from a bundle and the layers World (index 0)
// and Front (index 1), and ends with a check that no pool record or section count was left behind.
class BitmapResources : public ::testing::Test
{
protected:
    // The descriptor built here only supplies the bytes and goes at the end of this method. The
    // tests work on the one the manager read back from them, so each test also covers the stream.
    // The class check at the end is what allows the static_cast before it.
    void SetUp() override
    {
        manager = XGraphicalResourceManager::GetInstance();
        script = XrmTest::MakeSceneScript({"World", "Front"});
        manager->SetSceneScript(script);
        HuxPtr<XBitmapDescriptor> made = MakeBitmap("Sparks");
        const std::string bytes = XrmTest::BundleOf({made});
        ASSERT_EQ(
            manager->LoadBundle("bundles:/Sparks.bdl", bytes.data(), static_cast<uint32_t>(bytes.size())),
            S_OK);
        descriptor = static_cast<XBitmapDescriptor*>(manager->FindResource("Sparks"));
        ASSERT_NE(descriptor, nullptr);
        ASSERT_EQ(descriptor->GetClass(), XBitmapDescriptor::GetStaticClass());
    }
    // The order matters: the test's references go first, which queues the records, then the queue
    // is run so that slots and counts are given back, and only then can the pool be compared with
    // its capacity. The bundle and the scene script follow, as the instances use both. The manager
    // goes last, if nothing else holds it.
    void TearDown() override
    {
        instances.clear();
        manager->ShutdownQueuedInstances();
        EXPECT_EQ(manager->GetInstancesFree(kResourceType_Bitmap),
                  manager->GetInstanceCapacity(kResourceType_Bitmap));
        EXPECT_EQ(XGrmNumberedBundles::GetLiveCount(kSection), 0);
        manager->UnloadBundle("bundles:/Sparks.bdl");
        manager->SetSceneScript(nullptr);
        script.Reset();
        manager = nullptr;
        Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XGraphicalResourceManager);
        // A manager that has gone lends nothing more.
        if (XGraphicalResourceManager::PeekInstance() == nullptr)
        {
            EXPECT_EQ(XWorldGetTextureResourceLookup(), nullptr);
            EXPECT_EQ(XWorldGetSceneScriptLookup(), nullptr);
        }
    }

    // The reference stays in the instances list and the caller gets a plain pointer, good until
    // Drop or the teardown. A failed creation may still hand out a record, so the result is null
    // only when there was none, whatever the expected code.
    XBitmapInstance* Make(const char* layer = "World", HRESULT expected = S_OK)
    {
        HuxPtr<IXResourceInstance> instance;
        EXPECT_EQ(descriptor->CreateInstance(instance.Receive(), layer, 0), expected);
        if (instance == nullptr)
            return nullptr;
        instances.push_back(instance);
        return static_cast<XBitmapInstance*>(instance.Get());
    }
    // Drops the test's reference and shuts the queued record down.
    void Drop(XBitmapInstance* instance)
    {
        for (size_t i = 0; i < instances.size(); ++i)
            if (instances[i].Get() == instance)
                instances.erase(instances.begin() + static_cast<std::ptrdiff_t>(i));
        // Running the queue here lets a test look at the freed slot in its next line. The pointer
        // must not be used after this, since the pool may give the same record to a later Make.
        manager->ShutdownQueuedInstances();
    }
    // Null when the layer has no sprite shape, as after an unload.
    XSpriteSet* Sprites(const char* layer = "World")
    {
        XShape* shape = descriptor->GetSpriteShape(script->GetLayerIndex(layer));
        return shape != nullptr ? XSCast<XSpriteSet>(shape->m_geometry.Get()) : nullptr;
    }
    // Takes the layer's node as given, without the null check of Sprites, so an instance must have
    // been made in the layer since the last load.
    uint32_t NodeFlags(const char* layer = "World")
    {
        return descriptor->GetLayerNode(script->GetLayerIndex(layer))->GetFlags();
    }

    XGraphicalResourceManager* manager = nullptr;
    HuxPtr<SceneScript> script;
    // Borrowed from the manager; it ends with the bundle, so nothing may use it after the unload
    // in the teardown.
    XBitmapDescriptor* descriptor = nullptr;
    std::vector<HuxPtr<IXResourceInstance>> instances;
};

TEST_F(BitmapResources, TheBundleGivesALoadedBitmap)
{
    EXPECT_EQ(descriptor->GetResourceType(), 0u);
    EXPECT_STREQ(descriptor->GetTypeName(), "Bitmap");
    EXPECT_EQ(descriptor->IsLoaded(), 1u);
    EXPECT_EQ(descriptor->GetImageWidth(), 128u);
    EXPECT_EQ(descriptor->GetFramesAcross(), 4u);
    EXPECT_EQ(descriptor->GetFrameHeight(), 32u);
    EXPECT_EQ(descriptor->GetNumFrames(), 8u);
    EXPECT_EQ(descriptor->GetBitmapDescVersion(), 1u);
    ASSERT_NE(descriptor->GetSpriteShader(), nullptr);
    EXPECT_NE(XSCast<XOglTextureMap>(static_cast<XContainer*>(descriptor->GetTextureMap())), nullptr);
    EXPECT_EQ(manager->GetInstanceCapacity(kResourceType_Bitmap), 50u);

    // Load and Unload have to alternate: a second Load fails, and Unload takes the texture map
    // away. Initialise depends on the loaded state, so it fails between the two and works again
    // after the new Load.
    EXPECT_EQ(descriptor->Load(), E_FAIL);
    EXPECT_EQ(descriptor->Unload(), S_OK);
    EXPECT_EQ(descriptor->GetTextureMap(), nullptr);
    EXPECT_EQ(descriptor->Initialise(), E_FAIL);
    EXPECT_EQ(descriptor->Load(), S_OK);
    EXPECT_EQ(descriptor->Initialise(), S_OK);
}

// The game geometry sets reach the textures of loaded bitmaps ("DamagedLand", "WaterBump", ...)
// and the scene script (its occluder pass) through the manager, for as long as it lives.
TEST_F(BitmapResources, TheWorldSetsFindLoadedBitmapTexturesAndTheSceneScriptThroughTheManager)
{
    const XWorldTextureResourceLookup lookup = XWorldGetTextureResourceLookup();
    ASSERT_NE(lookup, nullptr);
    XTextureMap* expected = descriptor->GetTextureMap();
    ASSERT_NE(expected, nullptr);
    // Release returns the count that is left, so this pair reads the count without changing it.
    // With 3 holders it goes 4, then 3. The lookup below must add one, and giving that one back
    // must return the same 3.
    static_cast<XContainer*>(expected)->AddRef();
    const uint32_t references = static_cast<XContainer*>(expected)->Release();
    XTextureMap* map = lookup("Sparks");
    EXPECT_EQ(map, expected);
    // Lent with a reference of its own, which the caller gives back.
    if (map != nullptr)
    {
        EXPECT_EQ(static_cast<XContainer*>(map)->Release(), references);
    }
    EXPECT_EQ(lookup("NoSuchResource"), nullptr);
    EXPECT_EQ(XWorldFindSceneScript(), script.Get());
    // Not loaded: nothing to lend.
    EXPECT_EQ(descriptor->Unload(), S_OK);
    EXPECT_EQ(lookup("Sparks"), nullptr);
}

// Slots are numbered per layer, so the first sprite of Front is 0 although World has used 0 and 1.
// The shape and its sprite set belong to the layer, while the shader is one for the whole
// descriptor.
TEST_F(BitmapResources, InstancesOfALayerShareOneSpriteSet)
{
    XBitmapInstance* a = Make();
    XBitmapInstance* b = Make();
    XBitmapInstance* front = Make("Front");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(front, nullptr);
    EXPECT_STREQ(a->GetTypeName(), "XBitmapInstance");
    EXPECT_EQ(a->GetSpriteSlot(), 0u);
    EXPECT_EQ(b->GetSpriteSlot(), 1u);
    EXPECT_EQ(front->GetSpriteSlot(), 0u);
    EXPECT_EQ(a->GetSpriteShape(), b->GetSpriteShape());
    EXPECT_NE(a->GetSpriteShape(), front->GetSpriteShape());
    EXPECT_EQ(a->GetSpriteShape()->m_shader.Get(), descriptor->GetSpriteShaderObject());
    EXPECT_EQ(descriptor->GetInstanceCount(), 3u);
    EXPECT_EQ(XGrmNumberedBundles::GetLiveCount(kSection), 3);

    // Each layer's node sits in its root group and shows while a sprite lives there.
    XGroup* world = manager->GetLayerRootGroup("World");
    // Two instances in World still make one child, because the node is made per layer and not per
    // instance.
    ASSERT_EQ(world->GetChildCount(), 1u);
    EXPECT_EQ(world->GetChild(0), static_cast<IXSerializable*>(descriptor->GetLayerNode(0)));
    EXPECT_EQ(NodeFlags() & kHidden, 0u);

    // The new sprite: frame 0 at the origin, enabled, half the frame in size.
    XSpriteSet* sprites = Sprites();
    ASSERT_EQ(sprites->m_position.GetCount(), 2u);
    // Rotations stay an empty array until a sprite is turned, so code that reads them must check
    // the count first.
    EXPECT_EQ(sprites->m_rotation.GetCount(), 0u);
    EXPECT_EQ(sprites->m_enable.GetElementsAs<uint8_t>()[1], 1u);
    // A frame is 32 by 32 and the set stores half sizes, hence 16. The instance reports the same
    // 16 as its scale, with 0 for the unused z.
    EXPECT_EQ(sprites->m_size.GetElementsAs<XVector2f>()[1].x, 16.0f);
    EXPECT_EQ(b->GetScale()->y, 16.0f);
    EXPECT_EQ(b->GetScale()->z, 0.0f);
    EXPECT_EQ(sprites->GetFlags() & kHidden, 0u);

    // Freed slot 0 is the next one taken.
    Drop(a);
    EXPECT_EQ(sprites->m_enable.GetElementsAs<uint8_t>()[0], 0u);
    XBitmapInstance* c = Make();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetSpriteSlot(), 0u);
    // Freeing a slot disables its entry and keeps the arrays as long as they were, so slot 1 stays
    // where it is and reuse of slot 0 adds nothing.
    EXPECT_EQ(sprites->m_position.GetCount(), 2u);
}

// Both the node and the sprite set carry the flag and have to change together. With two sprites,
// dropping the first changes nothing; the second takes the count to 0 and hides the layer.
TEST_F(BitmapResources, TheLastSpriteOfALayerHidesItAndTheNextShowsIt)
{
    XBitmapInstance* a = Make();
    XBitmapInstance* b = Make();
    Drop(b);
    EXPECT_EQ(NodeFlags() & kHidden, 0u);
    Drop(a);
    EXPECT_NE(NodeFlags() & kHidden, 0u);
    EXPECT_NE(Sprites()->GetFlags() & kHidden, 0u);
    EXPECT_EQ(descriptor->GetInstanceCount(), 0u);
    Make();
    EXPECT_EQ(NodeFlags() & kHidden, 0u);
    EXPECT_EQ(Sprites()->GetFlags() & kHidden, 0u);
}

// A failed creation returns a record that was never counted. Its shutdown must not count down
// either, or the descriptor and the section would end one short; that is why both counts are read
// again after the drop.
TEST_F(BitmapResources, AnUnknownLayerFailsAndCountsNowhere)
{
    // Read before the attempt, so that the last check shows the failed record went back to the
    // pool.
    const uint32_t free = manager->GetInstancesFree(kResourceType_Bitmap);
    XBitmapInstance* lost = Make("Nowhere", E_FAIL);
    ASSERT_NE(lost, nullptr); // the record stays in the reference
    EXPECT_EQ(lost->GetSceneLayerIndex(), -1);
    EXPECT_EQ(descriptor->GetInstanceCount(), 0u);
    EXPECT_EQ(XGrmNumberedBundles::GetLiveCount(kSection), 0);
    EXPECT_EQ(lost->ApplyPosition({1.0f, 2.0f, 3.0f}), S_OK); // nothing to write
    Drop(lost);
    EXPECT_EQ(descriptor->GetInstanceCount(), 0u);
    EXPECT_EQ(XGrmNumberedBundles::GetLiveCount(kSection), 0);
    EXPECT_EQ(manager->GetInstancesFree(kResourceType_Bitmap), free);
    EXPECT_TRUE(descriptor->GetLayersInUse().empty());
}

// The old instance holds slot 0 of a layer that the unload took away, and the new one holds slot 0
// of the layer made after it. Equal numbers are not enough to free by: shutting down the old one
// must leave the new table's slot 0 taken, so the next instance gets 1.
TEST_F(BitmapResources, AnInstanceOutlivingAnUnloadLeavesTheNewLayerAlone)
{
    XBitmapInstance* old = Make();
    ASSERT_EQ(descriptor->Unload(), S_OK);
    EXPECT_EQ(manager->GetLayerRootGroup("World")->GetChildCount(), 0u);
    EXPECT_EQ(descriptor->GetSpriteShape(0), nullptr);
    ASSERT_EQ(descriptor->Load(), S_OK);
    XBitmapInstance* fresh = Make();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetSpriteSlot(), 0u);
    EXPECT_NE(fresh->GetSpriteShape(), old->GetSpriteShape());
    // The old sprite's slot 0 was of the layer made before the unload.
    Drop(old);
    EXPECT_TRUE(descriptor->GetSlotTable(0)->IsTaken(0));
    EXPECT_EQ(NodeFlags() & kHidden, 0u);
    EXPECT_EQ(descriptor->GetInstanceCount(), 1u);
    XBitmapInstance* next = Make();
    EXPECT_EQ(next->GetSpriteSlot(), 1u);
}

// Unlike an unknown layer, an empty pool leaves the caller's pointer null, since there is no
// record to hand out.
TEST_F(BitmapResources, ThePoolRunsOut)
{
    const uint32_t capacity = manager->GetInstanceCapacity(kResourceType_Bitmap);
    for (uint32_t i = 0; i < capacity; ++i)
        ASSERT_NE(Make(), nullptr);
    HuxPtr<IXResourceInstance> none;
    EXPECT_EQ(descriptor->CreateInstance(none.Receive(), "World", 0), E_FAIL);
    EXPECT_EQ(none, nullptr);
    uint32_t visited = 0;
    // NextInstance returns the instance at the cursor and moves the cursor on, to a negative value
    // after the last one. The loop therefore has no step of its own for the cursor and visits each
    // live instance once.
    for (int32_t cursor = descriptor->FindFirstInstance(); cursor >= 0; ++visited)
        ASSERT_NE(descriptor->NextInstance(&cursor), nullptr);
    EXPECT_EQ(visited, capacity);
}

TEST_F(BitmapResources, MovesTurnsAndShowsWriteTheSprite)
{
    // Takes slot 0, so that b below has slot 1 and a write to the wrong entry would show.
    Make();
    XBitmapInstance* b = Make();
    XSpriteSet* sprites = Sprites();
    b->SetPosition({3.0f, 4.0f, 5.0f}, 0);
    const XCoord3f& at = sprites->m_position.GetElementsAs<XCoord3f>()[1];
    EXPECT_EQ(at.x, 3.0f);
    EXPECT_EQ(at.z, 5.0f);
    b->SetScale({7.0f, 9.0f, 1.0f}, 0);
    EXPECT_EQ(sprites->m_size.GetElementsAs<XVector2f>()[1].y, 9.0f);

    // The first turn gives every sprite a rotation entry, the others 0.
    b->SetRotation({0.0f, 0.0f, 0.5f}, 0);
    // The array goes from 0 entries to 2, one per slot, though only slot 1 was turned; slot 0 has
    // to read as 0 and not as leftover memory.
    ASSERT_EQ(sprites->m_rotation.GetCount(), 2u);
    EXPECT_EQ(sprites->m_rotation.GetElementsAs<float>()[0], 0.0f);
    EXPECT_EQ(sprites->m_rotation.GetElementsAs<float>()[1], 0.5f);

    b->SetVisibility(false);
    EXPECT_EQ(sprites->m_enable.GetElementsAs<uint8_t>()[1], 0u);
    b->SetVisibility(true);
    EXPECT_EQ(sprites->m_enable.GetElementsAs<uint8_t>()[1], 1u);

    // A turned slot handed to a new instance starts unturned.
    Drop(b);
    // The lowest free slot is 1, the one b left with a turn of 0.5. The rotation array is kept, so
    // the new instance has to write its own 0 there.
    Make();
    EXPECT_EQ(sprites->m_rotation.GetElementsAs<float>()[1], 0.0f);
}

TEST_F(BitmapResources, AnotherSpriteSetSharingTheArraysIsLeftAlone)
{
    XBitmapInstance* a = Make();
    XSpriteSet* sprites = Sprites();
    // The clone starts out sharing the position array with the layer's set. A move has to give the
    // set an array of its own before writing; otherwise the clone's sprite would move to 1 as
    // well.
    HuxPtr<XContainer> copy(sprites->Clone());
    a->SetPosition({1.0f, 0.0f, 0.0f}, 0);
    EXPECT_EQ(sprites->m_position.GetElementsAs<XCoord3f>()[0].x, 1.0f);
    EXPECT_EQ(static_cast<XSpriteSet*>(copy.Get())->m_position.GetElementsAs<XCoord3f>()[0].x, 0.0f);
}

// Rows 0 to 2 of the matrix are the axes and row 3 is the position. The rotation is in radians,
// the size is what the sprite must be given.
struct MatrixCase
{
    const char* label;
    XMatrix43f world;
    float rotation;
    XVector2f size;
};

class BitmapWorldMatrix : public BitmapResources, public ::testing::WithParamInterface<MatrixCase>
{
};

// The expected values follow from the x and y of the first two rows. The width is the length of
// row 0, the rotation is the negated angle of row 0, and the height is the 2D determinant divided
// by the width, which keeps the sign of a mirrored matrix.
TEST_P(BitmapWorldMatrix, ReducesToA2DSprite)
{
    // Fills slot 0 so that the child's sprite is entry 1. The two are not linked here; the matrix
    // is applied to the child directly.
    XBitmapInstance* parent = Make();
    XBitmapInstance* child = Make();
    const MatrixCase& c = GetParam();
    ASSERT_EQ(child->ApplyWorldMatrix(c.world), S_OK);
    XSpriteSet* sprites = Sprites();
    const XVector2f size = sprites->m_size.GetElementsAs<XVector2f>()[1];
    // Comparing bits allows no tolerance and tells -0.0 from 0.0, which a float comparison takes
    // as equal.
    EXPECT_EQ(std::bit_cast<uint32_t>(size.x), std::bit_cast<uint32_t>(c.size.x));
    EXPECT_EQ(std::bit_cast<uint32_t>(size.y), std::bit_cast<uint32_t>(c.size.y));
    // With a width of 0 row 0 has no direction in the plane, so rotation and position are left
    // unchecked.
    if (c.size.x != 0.0f)
    {
        EXPECT_EQ(std::bit_cast<uint32_t>(sprites->m_rotation.GetElementsAs<float>()[1]),
                  std::bit_cast<uint32_t>(c.rotation));
        EXPECT_EQ(sprites->m_position.GetElementsAs<XCoord3f>()[1].x, c.world.m[3][0]);
    }
    (void)parent;
}

// In "upright" row 0 is (0, 2) and row 1 is (-1, 0): width 2, angle a quarter turn, so -1.5707964,
// and height (0 x 0 - 2 x -1) / 2 = 1. In "backwards" row 0 is (-1, 1); the arctangent of -1 lies
// in the wrong half, so half a turn is added before the sign changes. In "collapsed" row 0 points
// along z alone and both sizes become 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, BitmapWorldMatrix,
    ::testing::Values(
        MatrixCase{"identity", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {5, 6, 7}}}, -0.0f, {1.0f, 1.0f}},
        MatrixCase{"scaled", {{{2, 0, 0}, {0, 3, 0}, {0, 0, 1}, {0, 0, 0}}}, -0.0f, {2.0f, 3.0f}},
        MatrixCase{"mirrored", {{{2, 0, 0}, {0, -3, 0}, {0, 0, 1}, {0, 0, 0}}}, -0.0f, {2.0f, -3.0f}},
        MatrixCase{"upright", {{{0, 2, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, 0}}}, -1.5707964f, {2.0f, 1.0f}},
        MatrixCase{"downward", {{{0, -2, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 0}}}, 1.5707964f, {2.0f, 1.0f}},
        MatrixCase{"backwards",
                   {{{-1, 1, 0}, {-1, -1, 0}, {0, 0, 1}, {0, 0, 0}}},
                   -(XMath::Atan(-1.0f) + 3.1415927f),
                   {XMath::Sqrt(2.0f), XMath::Sqrt(2.0f)}},
        MatrixCase{"collapsed", {{{0, 0, 4}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}}}, 0.0f, {0.0f, 0.0f}}),
    [](const ::testing::TestParamInfo<MatrixCase>& info) { return std::string(info.param.label); });

// The parent at 10 and the child's own 1 give 11 in the child's entry, slot 1. Adding the child is
// enough to write its sprite; no update is run.
TEST_F(BitmapResources, AParentMovesItsChildsSprite)
{
    XBitmapInstance* parent = Make();
    XBitmapInstance* child = Make();
    // A bitmap's scale is its sprite's half size, which a child would inherit.
    parent->SetScale({1.0f, 1.0f, 1.0f}, 0);
    parent->SetPosition({10.0f, 0.0f, 0.0f}, 0);
    child->SetPosition({1.0f, 0.0f, 0.0f}, 0);
    ASSERT_EQ(parent->AddChild(child, nullptr), S_OK);
    EXPECT_EQ(Sprites()->m_position.GetElementsAs<XCoord3f>()[1].x, 11.0f);
    ASSERT_EQ(parent->RemoveChild(child), S_OK);
}

// ---- render options and the grid a prototype hands on -----------------------------------------

struct FlagsCase
{
    const char* label;
    uint16_t flags;
    // Bit 0x0002 of the flags makes this 3, otherwise it is 7. The depth test itself stays enabled
    // in both cases.
    uint32_t compare;
    bool depthWrite;
    // 1 with bit 0x0010, otherwise 7; the source factor is the same for both.
    uint32_t destination;
    // The grid after LoadFrom, with one pair kept from the prototype and the other worked out from
    // the image size.
    uint16_t framesAcross, framesUp, frameWidth, frameHeight;
};

class BitmapFlags : public ::testing::TestWithParam<FlagsCase>
{
};

// Without bit 0x0020 the frame size 16 by 0 is kept and the counts are worked out: 128 / 16 = 8
// across, and a height of 0 gives 0 up instead of a division by zero. With the bit the counts 4
// and 2 are kept and the frames become 128 / 4 = 32 by 64 / 2 = 32. LoadFrom also loads the
// bitmap, so no separate Load is needed.
TEST_P(BitmapFlags, APrototypeHandsOnItsOptionsAndGrid)
{
    const FlagsCase& c = GetParam();
    HuxPtr<XBitmapDescriptor> prototype = MakeBitmap("Old");
    prototype->SetFlags(c.flags);
    // Across/up of 4 by 2 and frames of 16 by 0: the flag says which pair to keep.
    prototype->SetFrameGrid(4, 2, 16, 0, 8);
    HuxPtr<XBitmapDescriptor> replacement = MakeBitmap("New");
    replacement->SetImageSize(128, 64);
    ASSERT_EQ(replacement->LoadFrom(prototype), S_OK);
    EXPECT_EQ(replacement->IsLoaded(), 1u);
    EXPECT_EQ(replacement->GetFlags(), c.flags);
    EXPECT_EQ(replacement->GetNumFrames(), 8u);
    EXPECT_EQ(replacement->GetFramesAcross(), c.framesAcross);
    EXPECT_EQ(replacement->GetFramesUp(), c.framesUp);
    EXPECT_EQ(replacement->GetFrameWidth(), c.frameWidth);
    EXPECT_EQ(replacement->GetFrameHeight(), c.frameHeight);

    XPsShaderInstance* shader = replacement->GetSpriteShader();
    ASSERT_EQ(shader->m_shaderAttributes.GetCount(), 3u);
    XDepthTest* test = AttributeOf<XDepthTest>(shader);
    XZBufferWriteEnable* write = AttributeOf<XZBufferWriteEnable>(shader);
    XBlendModeGL* blend = AttributeOf<XBlendModeGL>(shader);
    ASSERT_NE(test, nullptr);
    ASSERT_NE(write, nullptr);
    ASSERT_NE(blend, nullptr);
    EXPECT_EQ(test->GetCompareFunction(), c.compare);
    EXPECT_TRUE(test->GetEnable());
    EXPECT_EQ(write->GetEnable(), c.depthWrite);
    EXPECT_EQ(blend->GetSourceFactor(), uint32_t(kBlendFactorSrcAlpha));
    EXPECT_EQ(blend->GetDestFactor(), c.destination);
    EXPECT_EQ(test->GetFlags() & 0x03000000u, 0x03000000u);
    // Every bitmap shares the same six objects.
    HuxPtr<XBitmapDescriptor> other = MakeBitmap("Other");
    other->SetFlags(c.flags);
    ASSERT_EQ(other->LoadFrom(prototype), S_OK);
    // The pointers must be equal, not just the settings. There are two objects each for depth
    // test, depth write and blending, and the flags pick one of each pair. A change to one of them
    // would therefore show on each bitmap that uses it.
    EXPECT_EQ(AttributeOf<XDepthTest>(other->GetSpriteShader()), test);
}

// The last case, 0x8033, is the four known bits plus 0x8000. The extra bit changes none of the
// options but must still be handed on in the flags.
INSTANTIATE_TEST_SUITE_P(Table, BitmapFlags,
                         ::testing::Values(FlagsCase{"none", 0x0000, 7, false, 7, 8, 0, 16, 0},
                                           FlagsCase{"depthWrite", 0x0001, 7, true, 7, 8, 0, 16, 0},
                                           FlagsCase{"depthTest", 0x0002, 3, false, 7, 8, 0, 16, 0},
                                           FlagsCase{"additive", 0x0010, 7, false, 1, 8, 0, 16, 0},
                                           FlagsCase{"gridByCount", 0x0020, 7, false, 7, 4, 2, 32, 32},
                                           FlagsCase{"allAndOtherBits", 0x8033, 3, true, 1, 4, 2, 32, 32}),
                         [](const ::testing::TestParamInfo<FlagsCase>& info)
                         { return std::string(info.param.label); });

TEST(XBitmapDescriptor, APrototypeOfAnotherKindIsRefused)
{
    HuxPtr<XBitmapDescriptor> bitmap = MakeBitmap("Bitmap");
    // Its kind number is 0, the same as a bitmap's, so comparing resource types would let it
    // through; the refusal has to come from the class.
    HuxPtr<XrmTest::TestDescriptor> other = XrmTest::TestDescriptor::Make("Other", 0, 0);
    EXPECT_EQ(bitmap->LoadFrom(other), E_FAIL);
    EXPECT_EQ(bitmap->LoadFrom(nullptr), E_FAIL);
    EXPECT_EQ(bitmap->IsLoaded(), 0u);
    EXPECT_EQ(bitmap->GetTextureMap(), nullptr); // read but not loaded
}

// The shared states live as long as some bitmap descriptor does, so the test first has to get rid
// of those that pool records still hold. The live count of 1 confirms that "Alone" is the last
// one.
TEST(XBitmapDescriptor, TheLastBitmapReleasesTheSharedStates)
{
    // Pool records keep their last descriptor until the pool is built again.
    ASSERT_EQ(XGraphicalResourceManager::GetInstance()->SetInstanceLimit(kResourceType_Bitmap, 50), S_OK);
    Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XGraphicalResourceManager);
    HuxPtr<XBitmapDescriptor> bitmap = MakeBitmap("Alone");
    ASSERT_EQ(XBitmapDescriptor::GetLiveCount(), 1u);
    HuxClass* depthTests = XDepthTest::GetStaticClass();
    const uint32_t with = depthTests->GetLiveCount();
    bitmap.Reset();
    // Two, because the shared set has one depth test for each of the two compare functions. The
    // next descriptor made brings both back.
    EXPECT_EQ(depthTests->GetLiveCount(), with - 2);
    bitmap = MakeBitmap("Again");
    EXPECT_EQ(depthTests->GetLiveCount(), with);
}

// The order of the calls is the stream format: Write and Read must change together, or existing
// bundles can no longer be read.
TEST(XBitmapDescriptor, WritesItsPartAfterTheBase)
{
    HuxPtr<XBitmapDescriptor> bitmap = MakeBitmap("Sparks");
    bitmap->SetFlags(0x0021);
    HuxTest::RecordingObjectOutputStream out;
    ASSERT_EQ(bitmap->Write(&out), S_OK);
    const std::vector<std::string> expected = {
        "WriteUint32(BaseDescVersion)", "WriteString(ResourceId)",        "WriteUint8(SectionId)",
        "WriteUint64(CreationTime)",    "WriteUint32(BitmapDescVersion)", "WriteObject(SpriteShader)",
        "WriteUint16(ImageWidth)",      "WriteUint16(ImageHeight)",       "WriteInt8(SceneIndex)",
        "WriteUint16(Flags)",           "WriteUint16(FramesAcross)",      "WriteUint16(FramesUp)",
        "WriteUint16(FrameWidth)",      "WriteUint16(FrameHeight)",       "WriteUint16(NumFrames)"};
    EXPECT_EQ(out.calls, expected);

    // The scene index byte is always -1 and dropped on reading; a missing shader clears it.
    HuxTest::RecordingObjectInputStream in(out);
    // The shader is the one object in the stream. The copy already has a shader from MakeBitmap,
    // so a null afterwards shows that reading replaced it.
    in.objects[0] = nullptr;
    HuxPtr<XBitmapDescriptor> copy = MakeBitmap("");
    ASSERT_EQ(copy->Read(&in), S_OK);
    // Reading has to use up each byte written, including the scene index it drops.
    EXPECT_EQ(in.position, in.bytes.size());
    EXPECT_EQ(copy->GetSpriteShaderObject(), nullptr);
    EXPECT_EQ(copy->GetFlags(), 0x0021u);
    EXPECT_EQ(copy->GetFrameWidth(), 32u);
    EXPECT_EQ(copy->GetImageHeight(), 64u);
    int8_t scene = 0;
    // The bytes before the scene index are 4 for the base version, 1 for the section, 8 for the
    // creation time, 4 for the bitmap version and 2 each for width and height, 21 in all. The name
    // and the shader are recorded apart from the bytes and add nothing to the offset.
    std::memcpy(&scene, out.bytes.data() + 4 + 1 + 8 + 4 + 2 + 2, 1);
    EXPECT_EQ(scene, -1);
}
} // namespace
