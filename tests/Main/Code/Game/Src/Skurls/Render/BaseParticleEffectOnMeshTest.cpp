// The slot particle effect riding a real mesh's locator: the angle it takes with and without
// mirror and the fixed angle, its emitters hung under the locator node and taken down again by a
// detach, an attach asked twice hanging them once, and a reloaded mesh's new instance followed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "HUX/src/Xrm/XrmTestSupport.h"
#include "HUX/src/Xrm/meshes/MeshFixture.h"
#include "ParticleEffectKit.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Render/BaseParticleEffect.h"
#include "XMath/XMatrix43.h"
#include "XS/core/XSClassKind.h"
#include "XS/transforms/XTransform.h"

using namespace ParticleLibraryTest;

namespace
{
constexpr const char* kPass = "World";
constexpr const char* kLocator = "Hand";
constexpr float kPi = 3.14159265358979f;
constexpr float kThirty = 30.0f * kPi / 180.0f;

class BaseParticleEffectOnMeshTest : public ParticleEffects
{
protected:
    void SetUp() override
    {
        ParticleEffects::SetUp();
        m_manager = XGraphicalResourceManager::GetInstance();
        ASSERT_EQ(m_manager->Initialise(nullptr, nullptr), S_OK);
        m_script = XrmTest::MakeSceneScript({kPass});
        m_manager->SetSceneScript(m_script);
        MeshTest::MeshSpec walker;
        const std::string bytes = MeshTest::BundleOfMeshes({walker});
        ASSERT_EQ(m_manager->LoadBundle(MeshTest::kBundle, bytes.data(), uint32_t(bytes.size())), S_OK);
        mesh = Make<BaseMesh>();
        ASSERT_TRUE(mesh);
        mesh->SetMeshName("Walker");
        mesh->SetRenderPass(kPass);
        mesh->RenderUpdate(0.0f);
        ASSERT_NE(mesh->GetSceneNode(), nullptr);
    }
    void TearDown() override
    {
        if (effect)
            effect->ReleaseReferences();
        effect.Reset();
        if (mesh)
            mesh->ReleaseReferences();
        mesh.Reset();
        m_manager->ShutdownQueuedInstances();
        m_manager->UnloadBundle(MeshTest::kBundle);
        m_manager->SetSceneScript(nullptr);
        m_script.Reset();
        Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XGraphicalResourceManager);
        ParticleEffects::TearDown();
    }
    // The one-emitter effect set up, played and attached to the mesh's locator, through the
    // render update that carries the attach out.
    void Attach(bool mirror, bool parent, bool fixed, float degrees = 30.0f)
    {
        effect = Make<BaseParticleEffect>();
        ASSERT_TRUE(effect->SetUp("one", 16, kWhite));
        effect->Play(true);
        effect->AttachToMesh(mesh.Get(), kLocator, mirror, parent, fixed, degrees);
        effect->Update(0.0f);
        Frame(*effect, t);
        ASSERT_NE(effect->GetEmitter(0), nullptr);
    }
    // The mesh's locator node and how many times the emitter's node hangs under it.
    XInteriorNode* LocatorNode() const { return XSCast<XInteriorNode>(mesh->GetMeshInstance()->FindNode(kLocator)); }
    uint32_t Hung() const
    {
        XInteriorNode* node = LocatorNode();
        IXSerializable* emitterNode = static_cast<IXSerializable*>(effect->GetEmitter(0)->GetInstanceNode());
        uint32_t n = 0;
        for (uint32_t i = 0; node != nullptr && i < node->GetChildCount(); ++i)
            n += node->GetChild(i) == emitterNode ? 1 : 0;
        return n;
    }
    XMatrix43f Locator() const
    {
        XMatrix43f m;
        EXPECT_TRUE(mesh->GetLocatorTransform(kLocator, m));
        return m;
    }

    XGraphicalResourceManager* m_manager = nullptr;
    HuxPtr<SceneScript> m_script;
    HuxPtr<BaseMesh> mesh;
    HuxPtr<BaseParticleEffect> effect;
    // The render clock; a start captured at 0 would schedule every emitter as already started.
    float t = 1.0f;
};

uint32_t Bits(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

TEST_F(BaseParticleEffectOnMeshTest, TheLocatorsAngleIsMirroredOrFixedBeforeTheAttachAngle)
{
    // The mesh turned by 0.5 about z turns the locator with it.
    const float turn = 0.5f;
    struct Case
    {
        bool mirror, fixed;
        float z;
    };
    const Case cases[] = {
        {false, false, turn + kThirty + kPi / 2.0f},
        {true, false, -turn + kThirty + kPi / 2.0f},
        {false, true, kThirty + kPi / 2.0f},
        {true, true, kThirty + kPi / 2.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mirror " << c.mirror << " fixed " << c.fixed);
        mesh->SetPosition(3.0f, -1.0f, 0.0f);
        mesh->SetRotation(0.0f, 0.0f, turn);
        mesh->RenderUpdate(t);
        Attach(c.mirror, false, c.fixed);
        Frame(*effect, t += 1.0f / 60.0f);
        XEmitterEntity* emitter = effect->GetEmitter(0);
        // The angle comes back through the game's own arc cosine, good to about 1e-4 here; the
        // cases lie a radian and more apart.
        EXPECT_NEAR(emitter->GetLastRotation().z, c.z, 1e-4f);
        const XMatrix43f at = Locator();
        const XVector3f placed = emitter->GetEmitterPosition();
        EXPECT_EQ(Bits(placed.x), Bits(at.m[3][0]));
        EXPECT_EQ(Bits(placed.y), Bits(at.m[3][1]));
        // Followed, not hung.
        EXPECT_EQ(Hung(), 0u);
        effect->ReleaseReferences();
        effect.Reset();
    }
}

TEST_F(BaseParticleEffectOnMeshTest, ParentedEmittersHangUnderTheLocatorOnceAndComeDownOnDetach)
{
    Attach(false, true, false);
    EXPECT_EQ(Hung(), 1u);

    // Asked again, as a snapshot load asks: still hung once.
    effect->AttachToMesh(mesh.Get(), kLocator, false, true, false, 30.0f);
    Frame(*effect, t += 1.0f / 60.0f);
    EXPECT_EQ(Hung(), 1u);

    const uint32_t before = LocatorNode()->GetChildCount();
    effect->RequestDetach();
    Frame(*effect, t += 1.0f / 60.0f);
    EXPECT_EQ(Hung(), 0u) << "the detached emitter no longer rides the mesh's node";
    EXPECT_EQ(LocatorNode()->GetChildCount(), before - 1);
}

TEST_F(BaseParticleEffectOnMeshTest, MirroredParentedEmittersAreFlippedInX)
{
    Attach(true, true, false);
    auto* transform = XSCast<XTransform>(effect->GetEmitter(0)->GetInstanceNode()->m_core.Get());
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(Hung(), 1u);
    EXPECT_LT(transform->GetScale().x, 0.0f);
}

TEST_F(BaseParticleEffectOnMeshTest, AfterAReloadTheNewInstancesLocatorIsFollowed)
{
    mesh->SetPosition(1.0f, 0.0f, 0.0f);
    mesh->RenderUpdate(t);
    Attach(false, false, false);
    const float first = effect->GetEmitter(0)->GetEmitterPosition().x;
    EXPECT_EQ(Bits(first), Bits(Locator().m[3][0]));

    // The instance goes; the effect keeps its last placement while there is none.
    mesh->RequestReload();
    mesh->RenderUpdate(t);
    ASSERT_EQ(mesh->GetSceneNode(), nullptr);
    Frame(*effect, t += 1.0f / 60.0f);
    EXPECT_EQ(Bits(effect->GetEmitter(0)->GetEmitterPosition().x), Bits(first));

    // A new instance somewhere else: the effect follows it, not the freed chain.
    mesh->SetRenderPass(kPass);
    mesh->SetPosition(-4.0f, 2.0f, 0.0f);
    mesh->RenderUpdate(t);
    ASSERT_NE(mesh->GetSceneNode(), nullptr);
    Frame(*effect, t += 1.0f / 60.0f);
    const XVector3f now = effect->GetEmitter(0)->GetEmitterPosition();
    const XMatrix43f at = Locator();
    EXPECT_EQ(Bits(now.x), Bits(at.m[3][0]));
    EXPECT_EQ(Bits(now.y), Bits(at.m[3][1]));
    EXPECT_NE(Bits(now.x), Bits(first));
}
} // namespace
