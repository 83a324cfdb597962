// The legacy landscape as the round and the render scripts use it: the coordinate flips, the
// singleton made on first use, the render geometry looked up only while a legacy texture
// exists, the geometry builder registered under its name, and the landscape lights made by
// class id.
#include <gtest/gtest.h>

#include <bit>

#include "Main/Code/Game/Src/Skurls/Physics/Collision/MaskTestKit.h"
#include "Skurls/Landscape/LandscapeLights.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/App/ResourceCallbacks.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XApp/HuxAppCreate.h"
#include "XBase/HuxObject.h"
#include "XBase/Huxmo.h"
#include "XS/core/XSNew.h"
#include "XS/nodes/XGroup.h"
#include "XS/textures/XOglTextureMap.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/bitmaps/XBitmapDescriptor.h"
#include "Xrm/instances/IXResourceInstance.h"
#include "Xrm/custom/XCustomInstance.h"

namespace
{
// Compares floats by their bits, because 0.0f == -0.0f holds while their patterns differ (0
// against 0x80000000), so a plain comparison would miss the sign of a flipped zero.
uint32_t Bits(float value)
{
    return std::bit_cast<uint32_t>(value);
}

// A held reference that notes, as it goes, what the landscape lights' publication answers.
class GoneProbe final : public HuxObject<IXUnknown, HUX::OnHeap>
{
public:
    // Kept apart from the probe, which is gone by the time the test reads these values, so it must
    // outlive the probe.
    struct Seen
    {
        bool gone = false;
        LandscapeLights* lights = nullptr;
    };
    explicit GoneProbe(Seen* seen) : m_seen(seen) {}
    // Runs when the last reference goes, so Get is asked at exactly that moment, in the middle of
    // whatever released it.
    ~GoneProbe() override
    {
        m_seen->gone = true;
        m_seen->lights = LandscapeLights::Get();
    }
    HUX_BEGIN_INTERFACE_TABLE(GoneProbe)
    HUX_INTERFACE_ENTRY(IXUnknown)
    HUX_END_INTERFACE_TABLE()

private:
    Seen* m_seen;
};
} // namespace

TEST(LegacyLandscapeTest, BothConversionsFlipYInTheResultAndTheArgument)
{
    using Convert = XVector2f (*)(XVector2f&);
    for (Convert convert : {&LegacyLandscape::WorldToLandscape, &LegacyLandscape::LandscapeToWorld})
    {
        XVector2f v = {3.0f, 5.0f};
        const XVector2f result = convert(v);
        EXPECT_EQ(Bits(result.x), Bits(3.0f));
        EXPECT_EQ(Bits(result.y), Bits(-5.0f));
        EXPECT_EQ(Bits(v.y), Bits(-5.0f)) << "the argument holds the converted vector";
        // The first call left v at (3, -5), so this one starts from there and ends at (3, 5).
        convert(v);
        EXPECT_EQ(Bits(v.x), Bits(3.0f));
        EXPECT_EQ(Bits(v.y), Bits(5.0f)) << "twice gives the start back";
        // Zero tells a negation from a subtraction: 0.0f - 0.0f is +0 with no bit set, while the
        // negated zero has the sign bit set.
        XVector2f zero = {0.0f, 0.0f};
        EXPECT_EQ(Bits(convert(zero).y), Bits(-0.0f));
        EXPECT_EQ(Bits(zero.y), 0x80000000u);
    }
    // No entity is needed, and none is made.
    EXPECT_EQ(LegacyLandscape::Peek(), nullptr);
}

TEST(LegacyLandscapeTest, GetMakesTheSingletonOnceAndItsEndClearsIt)
{
    ASSERT_EQ(LegacyLandscape::Peek(), nullptr);
    // Get hands out a plain pointer to an object with no reference yet. The HuxPtr takes the first
    // one, so its Reset below drops the last and ends the singleton.
    HuxPtr<LegacyLandscape> first = LegacyLandscape::Get();
    ASSERT_TRUE(first);
    EXPECT_EQ(LegacyLandscape::Get(), first.Get());
    first->Initialise();
    EXPECT_EQ(first->GetScale()[0], 1.0f);
    EXPECT_EQ(first->GetScale()[1], 1.0f);
    EXPECT_EQ(first->Update(0.0f), kLogicStep);
    first.Reset();
    EXPECT_EQ(LegacyLandscape::Peek(), nullptr);
    // Made without Get, yet Peek must find it. The pointer drops it at the end of the test, so the
    // next test starts with none.
    HuxPtr<LegacyLandscape> second = HuxCreateObjectOf<LegacyLandscape>();
    EXPECT_EQ(LegacyLandscape::Peek(), second.Get()) << "the factory publishes too";
}

TEST(LegacyLandscapeTest, TheGeometryBuilderLeavesASingletonNobodyHoldsYetAlive)
{
    // Get makes it with count 0 for whoever keeps it; the builder only uses it.
    ASSERT_EQ(LegacyLandscape::Peek(), nullptr);
    // A plain pointer keeps the count at 0. If the builder took a reference and let it go, the
    // count would run 0, 1, 0 and the object would be destroyed, leaving Peek with null.
    LegacyLandscape* made = LegacyLandscape::Get();
    EXPECT_EQ(LegacyLandscape::CreateGeometry(nullptr), S_OK);
    ASSERT_EQ(LegacyLandscape::Peek(), made);
    // The first reference is taken only now; dropping it ends the singleton, which would otherwise
    // stay for the tests that follow.
    HuxPtr<LegacyLandscape> kept(made);
    kept.Reset();
    EXPECT_EQ(LegacyLandscape::Peek(), nullptr);
}

class LegacyLandscapeResourcesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MaskTestKit::StartClasses();
        manager = XGraphicalResourceManager::GetInstance();
        // Held in a member so that it lives until TearDown has taken it away from the manager.
        script = MaskTestKit::SheetLayerScript();
        manager->SetSceneScript(script);
        const std::string bytes =
            MaskTestKit::BitmapBundle(LegacyLandscape::kGeometryResource, 2, 2, std::vector<uint32_t>(4, 1));
        ASSERT_EQ(manager->LoadBundle("bundles:/Legacy.bdl", bytes.data(), uint32_t(bytes.size())), S_OK);
    }
    // The order matters: landscape can hold an instance of the bundle's bitmap, so it goes before
    // the bundle is unloaded, and the manager is let go last because the lines before still use
    // it.
    void TearDown() override
    {
        // The legacy texture belongs to the class, not to one landscape, so one left set would
        // reach the next test.
        LegacyLandscape::SetLegacyTexture(nullptr, 0, 0);
        landscape.Reset();
        manager->ShutdownQueuedInstances();
        manager->UnloadBundle("bundles:/Legacy.bdl");
        manager->SetSceneScript(nullptr);
        script.Reset();
        Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XGraphicalResourceManager);
    }

    XGraphicalResourceManager* manager = nullptr;
    HuxPtr<SceneScript> script;
    HuxPtr<LegacyLandscape> landscape;
};

TEST_F(LegacyLandscapeResourcesTest, TheRenderGeometryIsLookedUpOnlyWhileALegacyTextureExists)
{
    landscape = LegacyLandscape::Get();
    // An instance of the bitmap takes a layer of its descriptor.
    auto* bitmap = static_cast<XBitmapDescriptor*>(manager->FindResource(LegacyLandscape::kGeometryResource));
    ASSERT_NE(bitmap, nullptr);
    const auto looked = [&] { return !bitmap->GetLayersInUse().empty(); };
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(landscape->RenderUpdate(0.0f), 0.0f);
    EXPECT_EQ(landscape->GetRenderGeometry(), nullptr);
    EXPECT_FALSE(looked()) << "no look-up was made";

    HuxPtr<XOglTextureMap> texture;
    texture.Attach(XSNew<XOglTextureMap>());
    LegacyLandscape::SetLegacyTexture(texture, 64, 32);
    ASSERT_TRUE(LegacyLandscape::HasLegacyTexture());
    EXPECT_EQ(landscape->RenderUpdate(0.0f), 0.0f);
    IXResourceInstance* held = landscape->GetRenderGeometry();
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(looked());
    EXPECT_EQ(held->GetDescriptor(), bitmap);
    // The texture is still set, so this frame could look the geometry up again; the unchanged
    // pointer shows that it does not.
    landscape->RenderUpdate(0.0f);
    EXPECT_EQ(landscape->GetRenderGeometry(), held) << "held, not looked up again";
}

TEST_F(LegacyLandscapeResourcesTest, TheGeometryBuilderKeepsTheSingletonAndItsOwnerNode)
{
    // The table lists a single name, so registration counts 1 and the builder is found at index 0.
    const std::string strings = MaskTestKit::StringTablesBundle({LegacyLandscape::kGeometryBuilderName});
    ASSERT_EQ(manager->LoadStringTablesFrom("bootBundles:/BundleStrings.hux", strings.data(),
                                            uint32_t(strings.size())),
              S_OK);
    EXPECT_EQ(RegisterResourceCallbacks(manager), 1u) << "only the builder's name is listed";
    XGrmCallback stored = nullptr;
    ASSERT_EQ(manager->GetCallback(0, &stored), S_OK);
    // Callbacks are stored under one general type, so the pointer is turned back into the
    // builder's own type before it is compared and called.
    const auto builder = XGrmCallbackAs<XGrmInstanceCallback>(stored);
    ASSERT_EQ(builder, &LegacyLandscape::CreateGeometry);

    // A tree to keep the singleton the builder makes.
    HuxPtr<TaskMan> tasks = HuxCreateObjectOf<TaskMan>();
    HuxPtr<TaskObject> root = HuxCreateObjectOf<BaseManager>();
    tasks->SetRootTask(root);
    ASSERT_EQ(LegacyLandscape::Peek(), nullptr);
    XCustomInstance context;
    EXPECT_EQ(builder(&context), S_OK);
    landscape = LegacyLandscape::Peek();
    ASSERT_TRUE(landscape) << "made and kept in the tree";
    EXPECT_EQ(root->GetFirstChild(), static_cast<TaskObject*>(landscape.Get()));
    EXPECT_EQ(landscape->GetOwnerNode(), context.GetRootGroup());
    EXPECT_EQ(landscape->GetRenderGeometry(), nullptr) << "no texture, no geometry";
    // With one already there, that one keeps the node.
    EXPECT_EQ(builder(nullptr), S_OK);
    EXPECT_EQ(LegacyLandscape::Peek(), landscape.Get());
    // A null context has no root group to give, so the owner node is cleared rather than left at
    // the first context's group.
    EXPECT_EQ(landscape->GetOwnerNode(), nullptr);
    // landscape still holds a reference here, so the singleton ends in TearDown and not with the
    // tree.
    TaskMan::RemoveAllChildren(root);
    tasks->SetRootTask(nullptr);
}

TEST(LandscapeLightsTest, MadeByClassIdItHoldsAPlaceAndNothingElse)
{
    MaskTestKit::StartClasses();
    ASSERT_NE(Huxmo::GetInstance()->FindCreatableClass(&CLSID_LandscapeLights), nullptr);
    HuxPtr<IXUnknown> made = Huxmo::GetInstance()->CreateInstance(&CLSID_LandscapeLights);
    ASSERT_TRUE(made);
    // A plain pointer that holds no reference: made alone keeps the object alive, so after
    // made.Reset only Get may be asked, not lights.
    LandscapeLights* lights = LandscapeLights::Get();
    ASSERT_NE(lights, nullptr);
    EXPECT_EQ(lights->GetLightSet(), nullptr);
    lights->Initialise();
    EXPECT_EQ(lights->GetRunState(), 1);
    made.Reset();
    EXPECT_EQ(LandscapeLights::Get(), nullptr);
}

TEST(LandscapeLightsTest, ItsLightSetGoesOnlyAfterItHasLeftThePublication)
{
    MaskTestKit::StartClasses();
    HuxPtr<IXUnknown> made = Huxmo::GetInstance()->CreateInstance(&CLSID_LandscapeLights);
    ASSERT_TRUE(made);
    LandscapeLights* lights = LandscapeLights::Get();
    ASSERT_NE(lights, nullptr);
    GoneProbe::Seen seen;
    {
        // The probe's own reference ends with this block, which leaves the lights as its only
        // holder.
        HuxPtr<IXUnknown> probe(new GoneProbe(&seen));
        lights->SetLightSet(probe);
    }
    ASSERT_FALSE(seen.gone) << "the lights hold the only reference";
    // Starts out non-null, so that a null afterwards can only have been written by the probe's
    // destructor.
    seen.lights = lights;
    // Ends the lights, which release their light set, which runs the probe's destructor; by then
    // Get must already answer null.
    made.Reset();
    ASSERT_TRUE(seen.gone);
    EXPECT_EQ(seen.lights, nullptr) << "nothing the light set's release runs reaches the dying lights";
}
