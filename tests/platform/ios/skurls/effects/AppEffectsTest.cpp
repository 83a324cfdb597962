// The program on its shipped data drives an effects manager made by class id and attached to its
// task tree once the boot has loaded the particle library and the drawn resource: the teleport
// arrival spawned by name and its departure by hash burn out and free their one-shots; the skid
// dust in a slot follows an object the frames move and is gone once released; and a tracer's
// streak lands on the game's middle geometry pass each frame. Under a screen camera on both
// layers the main canvas holds the dust where it follows and the tracer's red along its line.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "HuxScript/Datum.h"
#include "Skurls/Flow/GameFlow.h"
#include "Skurls/Payload/TracerSet.h"
#include "Skurls/Render/BaseParticleEffect.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Render/ParticleMan.h"
#include "Skurls/Render/TransientParticleEffect.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/TaskTree/TrackedKeys.h"
#include "XApp/Hux3dAppBase.h"
#include "XApp/HuxAppCreate.h"
#include "XBase/Huxmo.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/context/IXMetalRenderContext.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalTexture.h"
#include "XRender/primitives/XPrimitiveSystem.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/actions/camera/XCamera.h"
#include "XS/core/XSClassKind.h"
#include "XS/images/XImage.h"
#include "XS/textures/XTextureMap.h"
#include "XSPx/service/ParticleService.h"
#include "XSPx/service/XEmitterEntity.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "host/DisplayLink.h"
#include "host/NSBundle.h"
#include "metal/MTLTexture.h"
#include "platform/ios/skurls/CanvasKit.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"

namespace
{
constexpr const char* kParticleLayer = "FWDP_Transparent:ParticlesFront";
constexpr int kFrameLimit = 1800;
// Display frames after the start: the canvas read, the slot's release, the give-up point.
constexpr int kReadAt = 40;
constexpr int kReleaseAt = 60;
constexpr int kGiveUpAt = 400;
constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
// The screen camera shows four world units each way from the middle: the teleport flashes
// (squares of half-size 1.2 about the one-shots) stay in the top corners, clear of the dust at
// y 0 (its particles fly out and slow, never a unit from where they were born) and of the
// tracer at y -1.8.
constexpr float kCameraExtent = 4.0f;
constexpr float kTracerY = -1.8f;
// How far round the followed object the dust is looked for.
constexpr float kDustReach = 1.0f;
const std::vector<uint8_t> kTracerRed = {255, 0, 0, 255};

using SteppedClockKit::DisplayFrames;

// The object the skid dust follows.
class Mover : public BaseEntity
{
public:
    Mover() : BaseEntity(BaseEntity::GetStaticClass()) {}
    float x = -0.5f;
    void GetIndexedValue(uint32_t key, void* out, uint32_t) override
    {
        if (key == kTrackKey_Pos2)
            *static_cast<TrackedVector2*>(out) = {x, 0.0f, 2};
    }
};

class EffectsProbe : public host::FrameSource
{
public:
    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override
    {
        ++DisplayFrames();
        if (done)
            return;
        if (!m_manager)
        {
            ParticleMan* library = ParticleMan::GetInstance();
            XGraphicalResourceManager* resources = XGraphicalResourceManager::PeekInstance();
            TaskMan* tasks = TaskMan::GetInstance();
            if (library != nullptr && library->IsShaderBundleLoaded() && resources != nullptr &&
                resources->FindResource("ParticleInstance") != nullptr && tasks != nullptr &&
                tasks->GetRootTask() != nullptr)
                Start();
            return;
        }
        ++m_frame;
        Watch();
        if (m_frame == kReadAt)
            ReadCanvas();
        if (m_frame == kReleaseAt)
            EffectsMan::ReleaseEffect(slot);
        const bool oneShotsFree = !InUse(0) && !InUse(1);
        if (oneShotsFree && oneShotsFreeAt < 0)
            oneShotsFreeAt = m_frame;
        if ((m_frame > kReleaseAt + 3 && oneShotsFree) || m_frame > kGiveUpAt)
            Finish();
    }

    bool done = false;
    bool started = false;
    int32_t slot = -1;
    bool byName = false, byHash = false;
    int slotEmitters = 0;
    int followedFrames = 0, watchedFrames = 0;
    int tracerFrames = 0;
    int oneShotsFreeAt = -1;
    bool slotFreeAfterRelease = false;
    bool emittersGoneAfterRelease = false;
    std::vector<uint8_t> atTracer, aside;
    uint32_t dustPixels = 0;

private:
    bool InUse(int32_t i) const { return m_manager->GetTransient(i)->IsInUse(); }

    void Start()
    {
        m_manager = HuxPtr<EffectsMan>(static_cast<EffectsMan*>(AttachTaskOfKind(
            TaskMan::GetInstance()->GetRootTask(), CLSID_EffectsMan, EffectsMan::GetStaticClass(), "probe",
            "effects manager")));
        if (!m_manager)
        {
            Finish();
            return;
        }
        m_camera = CanvasKit::ScreenCamera(kCameraExtent);
        XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
        renderer->SetLayerCamera(kParticleLayer, m_camera);
        renderer->SetLayerCamera(TracerSet::kRenderPass, m_camera);
        m_mover = HuxPtr<Mover>(new Mover);
        byName = EffectsMan::SpawnTransientEffect("PFX_TeleportIn", EffectsMan::kFrontPass, {2.5f, 2.5f}, kWhite) ==
                 S_OK;
        byHash = EffectsMan::SpawnTransientEffectById(ParticleMan::HashName("PFX_TeleportOut"), EffectsMan::kFrontPass,
                                                      {-2.5f, 2.5f}, kWhite) == S_OK;
        slot = EffectsMan::CreateEffect("PFX_Skid", EffectsMan::kFrontPass, kWhite);
        EffectsMan::StartEffect(slot, 1);
        EffectsMan::AttachEffect(slot, {m_mover->GetHandle(), 0}, false);
        const std::string text = "Gun = { TracerSpeed = 0; TracerLength = 1; TracerThickness = 6; "
                                 "TracerColour = { x = 1; y = 0; z = 0; w = 1; } }";
        HuxPtr<HuxScript::Datum> look = HuxScript::Datum::Load("look", text.data(), text.data() + text.size());
        m_tracers.Load(look.Get());
        m_tracers.AddTracer({-0.9f, kTracerY}, {0.9f, kTracerY});
        started = true;
    }

    // What the last frame made of the effects, and this frame's moves and streak.
    void Watch()
    {
        BaseParticleEffect* effect = m_manager->GetEffect(slot);
        XEmitterEntity* emitter = effect != nullptr ? effect->GetEmitter(0) : nullptr;
        if (m_frame < kReleaseAt && emitter != nullptr)
        {
            ++watchedFrames;
            // Followed in the logic frame, placed in the render walk.
            // Followed in a logic frame, placed in a render walk: where the object was a frame or
            // two before, once the start has been carried out.
            const float placed = emitter->GetEmitterPosition().x;
            const size_t n = m_moves.size();
            if (n >= 3 && (placed == m_moves[n - 1] || placed == m_moves[n - 2] || placed == m_moves[n - 3]))
                ++followedFrames;
            slotEmitters = int(effect->GetEmitterCount());
        }
        if (m_frame == kReleaseAt + 3)
        {
            slotFreeAfterRelease = effect != nullptr && (effect->GetEffectFlags() & BaseParticleEffect::kFlag_InUse) == 0;
            emittersGoneAfterRelease = effect != nullptr && effect->GetEmitterCount() == 0;
        }
        m_moves.push_back(m_mover->x);
        m_mover->x += 0.01f;
        XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
        XPrimitiveSystem* primitives = renderer->GetPrimitiveSystem();
        const int32_t layer = renderer->GetSceneScript()->GetLayerIndex(TracerSet::kRenderPass);
        const uint32_t before = primitives != nullptr && layer >= 0 ? primitives->GetLayer(uint32_t(layer))->count : 0;
        m_tracers.Update();
        const uint32_t after = primitives != nullptr && layer >= 0 ? primitives->GetLayer(uint32_t(layer))->count : 0;
        tracerFrames += after > before ? 1 : 0;
    }

    static std::vector<uint8_t> Pixel(float x, float y) { return CanvasKit::Pixel(x, y, kCameraExtent); }

    void ReadCanvas()
    {
        // Every frame handed to the queue so far is done, not only the tracked ones.
        HMetalDevice::GetInstance()->WaitUntilQueueIdle(HMetalDevice::kReadBackWaitMs);
        atTracer = Pixel(0.0f, kTracerY);
        aside = Pixel(0.0f, -3.5f);
        const float x = m_mover->x - 0.01f;
        dustPixels = CanvasKit::CountDrawn(x - kDustReach, -kDustReach, x + kDustReach, kDustReach, kCameraExtent, aside);
    }

    void Finish()
    {
        if (m_manager)
        {
            EffectsMan::KillTransientEffects();
            EffectsMan::StopEveryEffect();
            TaskMan::DetachChild(TaskMan::GetInstance()->GetRootTask(), m_manager.Get());
            m_manager.Reset();
        }
        if (XMetalRenderManager* renderer = XMetalRenderManager::GetInstance())
        {
            renderer->SetLayerCamera(kParticleLayer, nullptr);
            renderer->SetLayerCamera(TracerSet::kRenderPass, nullptr);
        }
        m_camera.Reset();
        m_mover.Reset();
        done = true;
        host::DisplayLink::Main().Stop();
    }

    HuxPtr<EffectsMan> m_manager;
    HuxPtr<XCamera> m_camera;
    HuxPtr<Mover> m_mover;
    TracerSet m_tracers;
    int m_frame = 0;
    std::vector<float> m_moves;
};

struct EffectsRun : ProgramRunKit::StagedRun
{
    EffectsProbe probe;
};

EffectsRun& RunOnce()
{
    return SteppedClockKit::RunOnceOnShippedBundle<EffectsRun>(kFrameLimit);
}
} // namespace

TEST(AppEffectsTest, OneShotsBurnOutASlotFollowsItsObjectUntilReleasedAndTheTracerReachesItsPass)
{
    EffectsRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const EffectsProbe& probe = run.probe;
    ASSERT_TRUE(probe.done);
    ASSERT_TRUE(probe.started) << "the boot never offered the particle library and its resource";
    EXPECT_TRUE(probe.byName);
    EXPECT_TRUE(probe.byHash);
    ASSERT_GE(probe.slot, 0) << "the shipped list names the skid dust";
    EXPECT_EQ(probe.slotEmitters, 1);
    EXPECT_GT(probe.watchedFrames, 40);
    EXPECT_GE(probe.followedFrames, probe.watchedFrames - 3) << "placed where the object was, every frame";
    EXPECT_TRUE(probe.slotFreeAfterRelease);
    EXPECT_TRUE(probe.emittersGoneAfterRelease) << "finished by the render side";
    EXPECT_GT(probe.oneShotsFreeAt, 30) << "the teleport sparks live past half a second";
    EXPECT_LT(probe.oneShotsFreeAt, 300) << "and burn out";
    EXPECT_GT(probe.tracerFrames, kReadAt) << "a streak on the pass every frame";
    EXPECT_EQ(run.log.find("***Error"), std::string::npos) << run.log;
}

TEST(AppEffectsTest, TheMainCanvasShowsTheDustAndTheTracerLine)
{
    EffectsRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const EffectsProbe& probe = run.probe;
    ASSERT_EQ(probe.aside.size(), 4u) << "the canvas could be read";
    EXPECT_GT(probe.dustPixels, 0u) << "the dust is drawn round where it follows";
    EXPECT_EQ(probe.atTracer, kTracerRed) << "the red streak along its line";
    EXPECT_NE(probe.aside, kTracerRed) << "and only there";
}
