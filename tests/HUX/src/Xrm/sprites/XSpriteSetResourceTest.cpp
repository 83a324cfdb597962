// Sprite-set resources as the game uses them: a sprite-set descriptor read from a bundle,
// instances from the manager's pool each with its own geometry of the source's kind and its own
// frame lists, the sprites filled through the accessors, the render options and repeat
// addressing a prototype hands on, the shared states, the pool's limit and the stream.
#include <gtest/gtest.h>

#include <vector>

#include "HUX/src/XBase/RecordingObjectStream.h"
#include "HUX/src/Xrm/XrmTestSupport.h"
#include "XBase/Huxmo.h"
#include "XS/attributes/XBlendModeGL.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/attributes/XZBufferWriteEnable.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSNew.h"
#include "XS/images/XImage.h"
#include "XS/nodes/XGroup.h"
#include "XS/nodes/XShape.h"
#include "XS/progeometry/XPsTexFont.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/shaderinstances/XPsTextureReferenceSet.h"
#include "XS/sprites/XBillboardSpriteSet.h"
#include "XS/sprites/XPlaneAlignedSpriteSet.h"
#include "XS/textures/XOglTextureMap.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/bundles/XGrmNumberedBundles.h"
#include "Xrm/instances/XrmArrayFields.h"
#include "Xrm/sprites/XSpriteSetDescriptor.h"
#include "Xrm/sprites/XSpriteSetInstance.h"

namespace
{
// The bit SetSpriteCount sets in the geometry's flags when there are no sprites and clears when
// there are some.
constexpr uint32_t kHidden = 0x04000000u;
// The section given to each descriptor made here; the live count of instances is looked up under
// the same number.
constexpr uint8_t kSection = 9;

// Both axes start clamped, so a later change to repeat addressing shows up. A null image is
// allowed and still gives a reference with a map.
HuxPtr<XPsTextureReference> MakeTexture(XImage* image)
{
    HuxPtr<XPsTextureReference> texture;
    texture.Attach(XSNew<XPsTextureReference>());
    HuxPtr<XOglTextureMap> map;
    map.Attach(XSNew<XOglTextureMap>());
    map->m_addressModeS = kAddressModeClamp;
    map->m_addressModeT = kAddressModeClamp;
    map->m_texture = static_cast<IXSerializable*>(image);
    texture->SetTextureMap(map);
    return texture;
}

// The atlas: two textures, three frames.
HuxPtr<XPsTexFont> MakeAtlas(XImage* image)
{
    HuxPtr<XPsTexFont> atlas;
    atlas.Attach(XSNew<XPsTexFont>());
    // Only the first texture carries the image. The second has a map without one, which lets the
    // repeat test cover a texture that has no image.
    for (int i = 0; i < 2; ++i)
        XContainer::AppendToArrayField(
            atlas, XFieldOffsetOf(&XPsShaderInstance::m_textures),
            static_cast<IXSerializable*>(MakeTexture(i == 0 ? image : nullptr).Get()));
    // XrmResizeArray returns the start of the list, with new entries set to the last argument.
    // Frame 0 therefore stays at (0, 0), and the frames sit at x = 0, 0.25 and 0.5, each 0.25
    // wide.
    XCoord2f* coords = XrmResizeArray<XCoord2f>(atlas->m_charCoords, 3, XCoord2f{0.0f, 0.0f});
    XrmResizeArray<XVector2f>(atlas->m_charSizes, 3, XVector2f{0.25f, 0.25f});
    coords[1] = {0.25f, 0.0f};
    coords[2] = {0.5f, 0.0f};
    return atlas;
}

// The group holding the shape drawn by instances: a geometry of the given kind and the atlas.
template <class Geometry> HuxPtr<XGroup> MakeGroup(XImage* image)
{
    // The shape is the group's only child, at index 0. MakeSpriteSet and the descriptor's own
    // search for a missing shape both count on that place.
    HuxPtr<XGroup> group;
    group.Attach(XSNew<XGroup>());
    HuxPtr<XShape> shape;
    shape.Attach(XSNew<XShape>());
    HuxPtr<Geometry> geometry;
    geometry.Attach(XSNew<Geometry>());
    shape->m_geometry = static_cast<IXSerializable*>(geometry.Get());
    shape->m_shader = static_cast<IXSerializable*>(MakeAtlas(image).Get());
    group->AddChild(shape.Get());
    return group;
}

// Builds a descriptor in memory that is not loaded yet. Tests either write it to a bundle, or call
// Load or LoadFrom on it themselves.
template <class Geometry = XPlaneAlignedSpriteSet>
HuxPtr<XSpriteSetDescriptor> MakeSpriteSet(const char* name)
{
    HuxPtr<XImage> image;
    image.Attach(XSNew<XImage>());
    image->m_name = "Atlas";
    HuxPtr<XSpriteSetDescriptor> made;
    made.Attach(XBaseResourceDescriptor::New<XSpriteSetDescriptor>());
    made->SetResourceId(name);
    made->SetSectionId(kSection);
    // The arguments are frames across, frames up, frame width, frame height and frame count. Three
    // frames in a grid of four cells leave one cell unused.
    made->SetFrameGrid(2, 2, 16, 16, 3);
    HuxPtr<XGroup> group = MakeGroup<Geometry>(image);
    made->SetSpriteSetGroup(group.Get());
    // The shape is the very object inside the group, not a second one, and the test of the loaded
    // bundle checks that this still holds after reading.
    made->SetSpriteSetShape(group->GetChild(0));
    return made;
}

// Returns the first attribute that casts to T, or null when the shader has none. Callers use the
// result without a check, so they may ask only for states they know to be set.
template <class T> T* AttributeOf(XPsShaderInstance* shader)
{
    for (uint32_t i = 0; i < shader->m_shaderAttributes.GetCount(); ++i)
        if (T* found = XSCast<T>(shader->m_shaderAttributes.GetElementsAs<IXSerializable*>()[i]))
            return found;
    return nullptr;
}

class SpriteSetResources : public ::testing::Test
{
protected:
    void SetUp() override
    {
        manager = XGraphicalResourceManager::GetInstance();
        // The scene supplies the layers that instances are later placed in by name, so Make can
        // use only World and Front.
        script = XrmTest::MakeSceneScript({"World", "Front"});
        manager->SetSceneScript(script);
        HuxPtr<XSpriteSetDescriptor> made = MakeSpriteSet("Smoke");
        // The descriptor is written to bytes and read back, so the tests work on the manager's
        // loaded object and not on the one made here.
        const std::string bytes = XrmTest::BundleOf({made});
        ASSERT_EQ(
            manager->LoadBundle("bundles:/Smoke.bdl", bytes.data(), static_cast<uint32_t>(bytes.size())),
            S_OK);
        descriptor = static_cast<XSpriteSetDescriptor*>(manager->FindResource("Smoke"));
        ASSERT_NE(descriptor, nullptr);
        ASSERT_EQ(descriptor->GetClass(), XSpriteSetDescriptor::GetStaticClass());
    }
    void TearDown() override
    {
        // The order matters. Releasing the instances only queues them, and the shutdown call then
        // returns their records to the pool. The counts are checked after that, and the bundle
        // with the source descriptor goes last.
        instances.clear();
        manager->ShutdownQueuedInstances();
        // Every test in this fixture must hand back all its instances; one still held would leave
        // fewer free than the capacity.
        EXPECT_EQ(manager->GetInstancesFree(kResourceType_SpriteSet),
                  manager->GetInstanceCapacity(kResourceType_SpriteSet));
        EXPECT_EQ(XGrmNumberedBundles::GetLiveCount(kSection), 0);
        manager->UnloadBundle("bundles:/Smoke.bdl");
        manager->SetSceneScript(nullptr);
        script.Reset();
        // The pointer is plain and owns nothing, so it is cleared before the singleton may be
        // destroyed.
        manager = nullptr;
        Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XGraphicalResourceManager);
    }

    // The fixture's list owns the instance, so the plain pointer returned stays good until
    // TearDown. It is null if the query gave nothing, after the failed expectation has been
    // recorded.
    XSpriteSetInstance* Make(const char* layers = "World")
    {
        HuxPtr<IXResourceInstance> instance;
        EXPECT_EQ(manager->QueryResource("Smoke", instance.Receive(), layers, 0), S_OK);
        if (instance == nullptr)
            return nullptr;
        instances.push_back(instance);
        return static_cast<XSpriteSetInstance*>(instance.Get());
    }

    XGraphicalResourceManager* manager = nullptr;
    HuxPtr<SceneScript> script;
    // Borrowed from the manager, which holds the descriptor until its bundle is unloaded.
    XSpriteSetDescriptor* descriptor = nullptr;
    std::vector<HuxPtr<IXResourceInstance>> instances;
};

TEST_F(SpriteSetResources, TheBundleGivesALoadedSpriteSet)
{
    EXPECT_EQ(descriptor->GetResourceType(), 3u);
    EXPECT_STREQ(descriptor->GetTypeName(), "SpriteSet");
    EXPECT_EQ(descriptor->IsLoaded(), 1u);
    EXPECT_EQ(descriptor->GetSpriteSetDescVersion(), 1u);
    EXPECT_EQ(descriptor->GetNumFrames(), 3u);
    ASSERT_NE(descriptor->GetSpriteSetShape(), nullptr);
    XGroup* group = XSCast<XGroup>(descriptor->GetSpriteSetGroup());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetChild(0), static_cast<IXSerializable*>(descriptor->GetSpriteSetShape()));
    EXPECT_EQ(manager->GetInstanceCapacity(kResourceType_SpriteSet), 120u);
    // Load refuses a descriptor that is already loaded. Unload then drops both the group and the
    // shape, and Initialise fails once they are gone.
    EXPECT_EQ(descriptor->Load(), E_FAIL);
    EXPECT_EQ(descriptor->Unload(), S_OK);
    EXPECT_EQ(descriptor->GetSpriteSetShape(), nullptr);
    EXPECT_EQ(descriptor->GetSpriteSetGroup(), nullptr);
    EXPECT_EQ(descriptor->Initialise(), E_FAIL);
}

TEST_F(SpriteSetResources, AnInstanceDrawsItsOwnCopy)
{
    // Layers are given as one comma-separated list. The same instance is put under the root group
    // of each, so both layers gain one child.
    XSpriteSetInstance* a = Make("World,Front");
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->GetTypeName(), "XSpriteSetInstance");
    EXPECT_EQ(a->Update(0.5f), S_OK);
    EXPECT_EQ(a->GetSectionId(), kSection);
    EXPECT_EQ(descriptor->GetInstanceCount(), 1u);
    // A live instance counts towards its descriptor's section, and TearDown expects that count to
    // be back at zero.
    EXPECT_EQ(XGrmNumberedBundles::GetLiveCount(kSection), 1);
    XShape* source = descriptor->GetSpriteSetShape();
    XShape* copy = a->GetSpriteShape();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, source);
    // The instance's root group holds the copied shape and nothing else; the source shape stays in
    // the descriptor's group.
    ASSERT_EQ(a->GetRootGroup()->GetChildCount(), 1u);
    EXPECT_EQ(a->GetRootGroup()->GetChild(0), static_cast<IXSerializable*>(copy));
    EXPECT_EQ(manager->GetLayerRootGroup("World")->GetChildCount(), 1u);
    EXPECT_EQ(manager->GetLayerRootGroup("Front")->GetChildCount(), 1u);

    // A geometry of the source's kind, empty; a shader of its own.
    ASSERT_NE(a->GetSpriteSet(), nullptr);
    EXPECT_EQ(a->GetSpriteSet()->GetClass(), XPlaneAlignedSpriteSet::GetStaticClass());
    EXPECT_NE(static_cast<IXSerializable*>(a->GetSpriteSet()), source->m_geometry.Get());
    EXPECT_EQ(a->GetSpriteSet()->m_position.GetCount(), 0u);
    ASSERT_NE(a->GetAtlas(), nullptr);
    EXPECT_NE(static_cast<IXSerializable*>(a->GetAtlas()), source->m_shader.Get());
    // Unlike the geometry, which starts without sprites, the copied shader arrives with the
    // source's three frames.
    EXPECT_EQ(a->GetAtlas()->m_charCoords.GetCount(), 3u);

    // No texture set is present, so the image is that of the shader's first texture.
    XImage* image = a->GetAtlasImage();
    ASSERT_NE(image, nullptr);
    EXPECT_STREQ(image->m_name, "Atlas");
}

TEST_F(SpriteSetResources, TwoInstancesHaveTheirOwnFrames)
{
    XSpriteSetInstance* a = Make();
    XSpriteSetInstance* b = Make();
    XCoord2f* coords = a->GetFrameCoords();
    ASSERT_NE(coords, nullptr);
    // Writing through the accessor changes this instance's list alone. Frame 1 moves from 0.25 to
    // 0.75 here, while the second instance and the descriptor's source still read 0.25.
    coords[1] = {0.75f, 0.5f};
    a->GetFrameSizes()[1] = {0.5f, 0.5f};
    EXPECT_EQ(b->GetFrameCoords()[1].x, 0.25f);
    EXPECT_EQ(b->GetFrameSizes()[1].x, 0.25f);
    XPsTexFont* source = XSCast<XPsTexFont>(descriptor->GetSpriteSetShape()->m_shader.Get());
    EXPECT_EQ(source->m_charCoords.GetElementsAs<XCoord2f>()[1].x, 0.25f);

    // Growing from 3 to 5 resizes coordinates and sizes together, keeps the changed frame 1 and
    // starts the new coordinates at zero. The list is fetched again afterwards, because coords was
    // taken before the resize.
    ASSERT_EQ(a->SetFrameCount(5), S_OK);
    EXPECT_EQ(a->GetAtlas()->m_charCoords.GetCount(), 5u);
    EXPECT_EQ(a->GetAtlas()->m_charSizes.GetCount(), 5u);
    EXPECT_EQ(a->GetFrameCoords()[1].x, 0.75f);
    EXPECT_EQ(a->GetFrameCoords()[4].x, 0.0f);
    EXPECT_EQ(b->GetAtlas()->m_charCoords.GetCount(), 3u);
}

TEST_F(SpriteSetResources, TheSpriteCountShowsAndHidesTheGeometry)
{
    XSpriteSetInstance* a = Make();
    XSpriteSet* sprites = a->GetSpriteSet();
    EXPECT_EQ(a->GetSpriteColours(), nullptr); // no sprites yet
    // Asking for zero sprites when there are none is accepted.
    ASSERT_EQ(a->SetSpriteCount(0), S_OK);
    ASSERT_EQ(a->SetSpriteCount(4), S_OK);
    // The colour list is made when it is first asked for: this call gives m_color its four
    // entries, one per sprite.
    XColor4ub* colours = a->GetSpriteColours();
    ASSERT_NE(colours, nullptr);
    EXPECT_EQ(sprites->m_color.GetCount(), 4u);
    // These marks must not survive. Going to zero and back discards colours, frame numbers and
    // enables, where SetFrameCount would keep its old entries.
    colours[3] = {1, 2, 3, 4};
    a->GetSpriteFrames()[2] = 7;
    a->GetSpriteEnables()[1] = 0;

    ASSERT_EQ(a->SetSpriteCount(0), S_OK);
    EXPECT_NE(sprites->GetFlags() & kHidden, 0u);
    // Cleared by hand, so that the 1 found below can only come from the next SetSpriteCount.
    sprites->m_spritesChanged = 0;
    ASSERT_EQ(a->SetSpriteCount(5), S_OK);
    EXPECT_EQ(sprites->GetFlags() & kHidden, 0u);
    EXPECT_EQ(sprites->m_spritesChanged, 1u);
    ASSERT_EQ(sprites->m_enable.GetCount(), 5u);
    // Colours, sizes and rotations stay empty because nobody has asked for them since the reset.
    // Enables, frame numbers and positions are filled at once, with each sprite enabled, on frame
    // 0 and at height zero.
    EXPECT_EQ(sprites->m_color.GetCount(), 0u);
    EXPECT_EQ(sprites->m_size.GetCount(), 0u);
    EXPECT_EQ(sprites->m_rotation.GetCount(), 0u);
    for (uint32_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(sprites->m_enable.GetElementsAs<uint8_t>()[i], 1u);
        EXPECT_EQ(sprites->m_frameNumber.GetElementsAs<uint8_t>()[i], 0u);
        EXPECT_EQ(sprites->m_position.GetElementsAs<XCoord3f>()[i].y, 0.0f);
    }
}

TEST_F(SpriteSetResources, TheGamesPoolHoldsOneHundredAndTwenty)
{
    const uint32_t capacity = manager->GetInstanceCapacity(kResourceType_SpriteSet);
    ASSERT_EQ(capacity, 120u);
    // The instances are made straight from the descriptor and owned by this vector, so the
    // fixture's list stays empty.
    std::vector<HuxPtr<IXResourceInstance>> all(capacity);
    for (auto& instance : all)
        ASSERT_EQ(descriptor->CreateInstance(instance.Receive(), "World", 0), S_OK);
    HuxPtr<IXResourceInstance> none;
    // Instance 121 is refused, and the output pointer is left null.
    EXPECT_EQ(descriptor->CreateInstance(none.Receive(), "World", 0), E_FAIL);
    EXPECT_EQ(none, nullptr);
    // The pool cannot be resized while instances are in use, whether through the instance class or
    // through the manager.
    EXPECT_EQ(XSpriteSetInstance::SetPoolCapacity(10), E_FAIL);
    EXPECT_EQ(manager->SetInstanceLimit(kResourceType_SpriteSet, 10), E_FAIL);
    uint32_t visited = 0;
    // NextInstance moves the cursor on, and a negative cursor ends the walk. The increment sits in
    // the loop header, so visited ends at 120, one step for each live instance.
    for (int32_t cursor = descriptor->FindFirstInstance(); cursor >= 0; ++visited)
        ASSERT_NE(descriptor->NextInstance(&cursor), nullptr);
    EXPECT_EQ(visited, capacity);
    // Letting go of the pointers is not enough; the descriptor's count falls to zero once the
    // queued shutdowns have run.
    all.clear();
    manager->ShutdownQueuedInstances();
    EXPECT_EQ(descriptor->GetInstanceCount(), 0u);
}

TEST_F(SpriteSetResources, ABillboardSourceGivesBillboards)
{
    HuxPtr<XSpriteSetDescriptor> made = MakeSpriteSet<XBillboardSpriteSet>("Glow");
    // This descriptor is not in the manager's bundle, so the test loads it itself before asking
    // for an instance.
    ASSERT_EQ(made->Load(), S_OK);
    HuxPtr<IXResourceInstance> instance;
    ASSERT_EQ(made->CreateInstance(instance.Receive(), "World", 0), S_OK);
    XSpriteSetInstance* glow = static_cast<XSpriteSetInstance*>(instance.Get());
    EXPECT_EQ(glow->GetSpriteSet()->GetClass(), XBillboardSpriteSet::GetStaticClass());
    // The fixture's list does not hold this instance, so it is released and shut down here, while
    // made is still alive.
    instance.Reset();
    manager->ShutdownQueuedInstances();
}

TEST_F(SpriteSetResources, TheAtlasImageComesFromTheTextureSetFirst)
{
    XSpriteSetInstance* a = Make();
    HuxPtr<XImage> other;
    other.Attach(XSNew<XImage>());
    other->m_name = "FromSet";
    HuxPtr<XPsTextureReferenceSet> set;
    set.Attach(XSNew<XPsTextureReferenceSet>());
    XContainer::AppendToArrayField(set, XFieldOffsetOf(&XPsTextureReferenceSet::m_textures),
                                   static_cast<IXSerializable*>(MakeTexture(other).Get()));
    // The shader's own first texture still carries the image named Atlas, so getting the other
    // image proves that the set is looked at first.
    a->GetAtlas()->SetTextureSet(set.Get());
    EXPECT_EQ(a->GetAtlasImage(), other.Get());
}

// ---- the descriptor on its own ----------------------------------------------------------------

TEST(XSpriteSetDescriptor, APrototypeHandsOnItsOptionsAndRepeat)
{
    HuxPtr<XSpriteSetDescriptor> prototype = MakeSpriteSet("Old");
    // After the test and blend options are switched off at the end, 0x0093 becomes 0x0081: those
    // two account for 0x0012, and the other bits are left as they were.
    prototype->SetFlags(0x0093);
    // The values differ from the 2, 2, 16, 16, 3 of MakeSpriteSet, so each getter below shows
    // whether it was taken from the prototype or kept.
    prototype->SetFrameGrid(9, 9, 8, 4, 12);
    HuxPtr<XSpriteSetDescriptor> replacement = MakeSpriteSet("New");
    replacement->SetSpriteSetShape(nullptr); // found again as the group's first child
    ASSERT_EQ(replacement->LoadFrom(prototype), S_OK);
    EXPECT_EQ(replacement->IsLoaded(), 1u);
    EXPECT_EQ(replacement->GetFrameWidth(), 8u);
    EXPECT_EQ(replacement->GetFrameHeight(), 4u);
    EXPECT_EQ(replacement->GetNumFrames(), 12u);
    EXPECT_EQ(replacement->GetFramesAcross(), 2u); // the grid is not taken
    EXPECT_EQ(replacement->GetDepthTest(), 1u);
    EXPECT_EQ(replacement->GetDepthWrite(), 1u);
    EXPECT_EQ(replacement->GetAdditiveBlend(), 1u);

    XShape* shape = replacement->GetSpriteSetShape();
    ASSERT_NE(shape, nullptr);
    // The options are not only stored as flags: LoadFrom also puts the matching states on the
    // shader of the replacement's shape.
    auto* shader = XSCast<XPsShaderInstance>(shape->m_shader.Get());
    EXPECT_EQ(AttributeOf<XDepthTest>(shader)->GetCompareFunction(), uint32_t(kCompareFunctionLessEqual));
    EXPECT_TRUE(AttributeOf<XZBufferWriteEnable>(shader)->GetEnable());
    EXPECT_EQ(AttributeOf<XBlendModeGL>(shader)->GetDestFactor(), uint32_t(kBlendFactorOne));
    // Both textures started clamped, and both must now repeat, including the one without an image.
    for (uint32_t i = 0; i < shader->GetTextureCount(); ++i)
    {
        EXPECT_EQ(shader->GetTexture(i)->GetTextureMap()->m_addressModeS, uint32_t(kAddressModeRepeat));
        EXPECT_EQ(shader->GetTexture(i)->GetTextureMap()->m_addressModeT, uint32_t(kAddressModeRepeat));
    }

    // Each option replaces its state on the shader.
    replacement->SetDepthTest(false);
    replacement->SetAdditiveBlend(false);
    // The count stays at three, one state each for depth test, depth write and blending, because a
    // new state takes the old one's place and is not added beside it.
    EXPECT_EQ(shader->m_shaderAttributes.GetCount(), 3u);
    // Switching the depth test off leaves a state in the shader that lets everything pass, rather
    // than removing the state.
    EXPECT_EQ(AttributeOf<XDepthTest>(shader)->GetCompareFunction(), uint32_t(kCompareFunctionAlways));
    EXPECT_EQ(AttributeOf<XBlendModeGL>(shader)->GetDestFactor(), uint32_t(kBlendFactorOneMinusSrcAlpha));
    EXPECT_EQ(replacement->GetFlags(), 0x0081u);
}

TEST(XSpriteSetDescriptor, WithoutTheRepeatBitTheAddressingStays)
{
    HuxPtr<XSpriteSetDescriptor> prototype = MakeSpriteSet("Old");
    HuxPtr<XSpriteSetDescriptor> replacement = MakeSpriteSet("New");
    ASSERT_EQ(replacement->LoadFrom(prototype), S_OK);
    auto* shader = XSCast<XPsShaderInstance>(replacement->GetSpriteSetShape()->m_shader.Get());
    // The clamp set by MakeTexture is still there, since the prototype's flags were left
    // untouched.
    EXPECT_EQ(shader->GetTexture(0)->GetTextureMap()->m_addressModeS, uint32_t(kAddressModeClamp));
    EXPECT_EQ(replacement->GetDepthTest() + replacement->GetDepthWrite() + replacement->GetAdditiveBlend(),
              0u);
    // A descriptor of another class cannot serve as a prototype.
    HuxPtr<XrmTest::TestDescriptor> other = XrmTest::TestDescriptor::Make("Other", 0, 3);
    EXPECT_EQ(replacement->LoadFrom(other), E_FAIL);
}

TEST(XSpriteSetDescriptor, TheLastOneReleasesTheSharedStates)
{
    // Pool records keep their last descriptor until the pool is built again.
    ASSERT_EQ(XSpriteSetInstance::SetPoolCapacity(0), S_OK);
    // The usual size is put back at once, because other tests expect room for 120.
    ASSERT_EQ(XSpriteSetInstance::SetPoolCapacity(120), S_OK);
    HuxPtr<XSpriteSetDescriptor> only = MakeSpriteSet("Only");
    ASSERT_EQ(XSpriteSetDescriptor::GetLiveCount(), 1u);
    HuxClass* writes = XZBufferWriteEnable::GetStaticClass();
    // The checks compare against this count and not against a fixed number, so other live objects
    // of the class do not disturb them.
    const uint32_t with = writes->GetLiveCount();
    only.Reset();
    // Two of the shared states are of this class. They go when the last descriptor goes, and
    // making the next descriptor creates them again.
    EXPECT_EQ(writes->GetLiveCount(), with - 2);
    only = MakeSpriteSet("Again");
    EXPECT_EQ(writes->GetLiveCount(), with);
}

TEST(XSpriteSetDescriptor, WritesItsPartAfterTheBase)
{
    HuxPtr<XSpriteSetDescriptor> sprites = MakeSpriteSet("Smoke");
    sprites->SetFlags(0x0011);
    HuxTest::RecordingObjectOutputStream out;
    ASSERT_EQ(sprites->Write(&out), S_OK);
    // The order is the stored format: four base values, then the sprite set's own version and
    // fields. Read takes them in the same order, so a field moved on one side alone would make it
    // misread the rest.
    const std::vector<std::string> expected = {"WriteUint32(BaseDescVersion)",
                                               "WriteString(ResourceId)",
                                               "WriteUint8(SectionId)",
                                               "WriteUint64(CreationTime)",
                                               "WriteUint32(SpriteSetDescVersion)",
                                               "WriteObject(SpriteSetGroup)",
                                               "WriteObject(SpriteSetShape)",
                                               "WriteInt8(SceneIndex)",
                                               "WriteUint16(Flags)",
                                               "WriteUint16(FramesAcross)",
                                               "WriteUint16(FramesUp)",
                                               "WriteUint16(FrameWidth)",
                                               "WriteUint16(FrameHeight)",
                                               "WriteUint16(NumFrames)"};
    EXPECT_EQ(out.calls, expected);
    HuxTest::RecordingObjectInputStream in(out);
    // Objects are recorded in the order written, so index 0 is the group and index 1 the shape.
    in.objects[1] = nullptr;
    // The copy starts with a group and shape of its own, so the checks below prove that Read
    // replaces both, even with null.
    HuxPtr<XSpriteSetDescriptor> copy = MakeSpriteSet("");
    ASSERT_EQ(copy->Read(&in), S_OK);
    // Read must use up exactly the bytes that Write produced.
    EXPECT_EQ(in.position, in.bytes.size());
    // Read leaves a missing shape null; finding it as the group's first child is done by LoadFrom.
    EXPECT_EQ(copy->GetSpriteSetShape(), nullptr);
    EXPECT_EQ(copy->GetSpriteSetGroup(), out.objects[0]);
    EXPECT_EQ(copy->GetFlags(), 0x0011u);
    EXPECT_EQ(copy->GetFrameHeight(), 16u);
}
} // namespace
