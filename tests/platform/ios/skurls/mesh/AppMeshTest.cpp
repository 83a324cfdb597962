// The program on its shipped data with a bundle of the test's own in the place of the boot's
// super bundle: one mesh with two clips and a locator. Once the boot has loaded it, a game mesh
// made by class id and attached to the program's task tree gets its instance in the frames,
// plays a clip the frames advance, and a slot effect of the effects manager rides its locator:
// every emitter placement is the locator's world position, and under a screen camera the main
// canvas holds the effect there and not where an unattached effect would stand.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HUX/src/Xrm/meshes/MeshFixture.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Render/BaseParticleEffect.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Render/ParticleMan.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/Huxmo.h"
#include "XMath/XMatrix43.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/context/IXMetalRenderContext.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalTexture.h"
#include "XS/actions/camera/XCamera.h"
#include "XS/core/XSClassKind.h"
#include "XS/images/XImage.h"
#include "XS/textures/XTextureMap.h"
#include "XSPx/service/XEmitterEntity.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "host/DisplayLink.h"
#include "host/NSBundle.h"
#include "metal/MTLTexture.h"
#include "platform/ios/TempDir.h"
#include "platform/ios/skurls/CanvasKit.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/StagingKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"

namespace fs = std::filesystem;
using namespace StagingKit;

namespace
{
constexpr const char* kMesh = "ProbeMesh";
constexpr const char* kLocator = "Hand";
constexpr const char* kClip = "Wave";
constexpr const char* kMeshPass = "FWDP_Transparent:WS_RenderGeometry_GameMID";
constexpr const char* kParticleLayer = "FWDP_Transparent:ParticlesFront";
constexpr int kFrameLimit = 1800;
// Frames after the mesh was made: the clip's start, the canvas read, the give-up point.
constexpr int kClipAt = 5;
constexpr int kReadAt = 40;
constexpr int kGiveUpAt = 400;
constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kCameraExtent = 4.0f;
// The mesh stands here; its locator lies (2, 1) from it (the mesh's body and hand), so the
// effect rides at (2.5, 0.5), well away from the origin where an unattached effect stands.
constexpr float kMeshX = 0.5f;
constexpr float kMeshY = -0.5f;

using SteppedClockKit::DisplayFrames;

// The boot's super bundle (empty as shipped) in the staged bundle: a copy of its own, which the
// probe overwrites with the test's mesh once the program's class passes have run.
fs::path SuperBundle(const fs::path& bundle)
{
    return bundle / "DataIOS/Bundles/SuperBundle.bdl";
}

// The shipped bundle linked entry by entry, but for the super bundle, copied.
void StageBundle(const fs::path& bundle)
{
    const fs::path shipped = host::NSBundle::mainBundle().bundlePath();
    fs::create_directories(SuperBundle(bundle).parent_path());
    fs::copy_file(SuperBundle(shipped), SuperBundle(bundle));
    LinkEntries(shipped / "DataIOS/Bundles", bundle / "DataIOS/Bundles");
    LinkEntries(shipped / "DataIOS", bundle / "DataIOS");
    LinkEntries(shipped, bundle);
}

// The test's mesh: one mesh, two clips and the locator of the resource tests' mesh graph.
void WriteMeshBundle(const fs::path& bundle)
{
    MeshTest::MeshSpec mesh;
    mesh.name = kMesh;
    mesh.clipList = {{"Walk", 1.0f}, {kClip, 0.5f}};
    Write(SuperBundle(bundle), MeshTest::BundleOfMeshes({mesh}));
}

class MeshProbe : public host::FrameSource
{
public:
    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override
    {
        ++DisplayFrames();
        if (done)
            return;
        if (!written)
        {
            // Before the boot queues its super bundle, a few frames in.
            WriteMeshBundle(host::NSBundle::mainBundle().bundlePath());
            written = true;
        }
        if (!m_mesh)
        {
            ParticleMan* library = ParticleMan::GetInstance();
            XGraphicalResourceManager* resources = XGraphicalResourceManager::PeekInstance();
            TaskMan* tasks = TaskMan::GetInstance();
            if (library != nullptr && library->IsShaderBundleLoaded() && resources != nullptr &&
                resources->FindResource("ParticleInstance") != nullptr && resources->FindResource(kMesh) != nullptr &&
                tasks != nullptr && tasks->GetRootTask() != nullptr)
                Start();
            return;
        }
        ++m_frame;
        Watch();
        if (m_frame == kClipAt)
            m_mesh->StartAnimation(m_mesh->SetAnimationByName(kClip, true, false, BaseMesh::kPlayLoop, 0, 1.0f, 0.0f));
        if (m_frame == kReadAt)
            ReadCanvas();
        if (m_frame > kReadAt || m_frame > kGiveUpAt)
            Finish();
    }

    bool done = false;
    bool written = false;
    bool started = false;
    int32_t slot = -1;
    int loadedAt = -1;         // the frame whose render walk made the instance
    int clipFrames = 0;        // frames the clip's time moved on the playing channel
    bool clipPlaying = false;  // the channel played the clip at the read
    int riddenFrames = 0;      // frames whose emitter placement was the locator's position
    int watchedFrames = 0;     // frames with an instance and an emitter
    std::vector<uint8_t> atOrigin, aside;
    // Pixels drawn round the locator, as far as the dust's particles fly (under a unit).
    uint32_t nearLocator = 0;

private:
    void Start()
    {
        TaskObject* root = TaskMan::GetInstance()->GetRootTask();
        m_mesh = HuxPtr<BaseMesh>(static_cast<BaseMesh*>(
            AttachTaskOfKind(root, CLSID_BaseMesh, BaseMesh::GetStaticClass(), "probe", "mesh")));
        m_manager = HuxPtr<EffectsMan>(static_cast<EffectsMan*>(
            AttachTaskOfKind(root, CLSID_EffectsMan, EffectsMan::GetStaticClass(), "probe", "effects manager")));
        if (!m_mesh || !m_manager)
        {
            Finish();
            return;
        }
        m_mesh->SetMeshName(kMesh);
        m_mesh->SetRenderPass(kMeshPass);
        m_mesh->SetPosition(kMeshX, kMeshY, 0.0f);
        m_camera = CanvasKit::ScreenCamera(kCameraExtent);
        XMetalRenderManager::GetInstance()->SetLayerCamera(kParticleLayer, m_camera);
        slot = EffectsMan::CreateEffect("PFX_Skid", EffectsMan::kFrontPass, kWhite);
        EffectsMan::StartEffect(slot, 1);
        EffectsMan::AttachEffectToMesh(slot, m_mesh.Get(), kLocator, false, false, false, 0.0f);
        started = true;
    }

    void Watch()
    {
        if (m_mesh->GetMeshInstance() != nullptr && loadedAt < 0)
            loadedAt = m_frame;
        const float time = m_mesh->GetChannelTime(m_mesh->FindAnimation(kClip));
        if (m_frame > kClipAt && time != m_lastClipTime)
            ++clipFrames;
        m_lastClipTime = time;
        clipPlaying = m_mesh->IsAnimationPlaying(m_mesh->FindAnimation(kClip));
        BaseParticleEffect* effect = m_manager->GetEffect(slot);
        XEmitterEntity* emitter = effect != nullptr ? effect->GetEmitter(0) : nullptr;
        XMatrix43f at;
        if (emitter == nullptr || !m_mesh->GetLocatorTransform(kLocator, at))
            return;
        ++watchedFrames;
        const XVector3f placed = emitter->GetEmitterPosition();
        if (placed.x == at.m[3][0] && placed.y == at.m[3][1])
            ++riddenFrames;
        m_locatorX = at.m[3][0];
        m_locatorY = at.m[3][1];
    }

    static std::vector<uint8_t> Pixel(float x, float y) { return CanvasKit::Pixel(x, y, kCameraExtent); }

    void ReadCanvas()
    {
        HMetalDevice::GetInstance()->WaitUntilQueueIdle(HMetalDevice::kReadBackWaitMs);
        atOrigin = Pixel(0.0f, 0.0f);
        aside = Pixel(-3.0f, -3.0f);
        nearLocator = CanvasKit::CountDrawn(m_locatorX - 1.0f, m_locatorY - 1.0f, m_locatorX + 1.0f, m_locatorY + 1.0f,
                                            kCameraExtent, aside);
    }

    void Finish()
    {
        TaskObject* root = TaskMan::GetInstance() != nullptr ? TaskMan::GetInstance()->GetRootTask() : nullptr;
        if (m_manager)
        {
            EffectsMan::ReleaseEffect(slot);
            EffectsMan::StopEveryEffect();
            if (root != nullptr)
                TaskMan::DetachChild(root, m_manager.Get());
            m_manager.Reset();
        }
        if (m_mesh)
        {
            if (root != nullptr)
                TaskMan::DetachChild(root, m_mesh.Get());
            m_mesh.Reset();
        }
        if (XMetalRenderManager* renderer = XMetalRenderManager::GetInstance())
            renderer->SetLayerCamera(kParticleLayer, nullptr);
        m_camera.Reset();
        done = true;
        host::DisplayLink::Main().Stop();
    }

    HuxPtr<BaseMesh> m_mesh;
    HuxPtr<EffectsMan> m_manager;
    HuxPtr<XCamera> m_camera;
    int m_frame = 0;
    float m_lastClipTime = 0.0f;
    float m_locatorX = 0.0f;
    float m_locatorY = 0.0f;
};

struct MeshRun : ProgramRunKit::StagedRun
{
    MeshProbe probe;
};

MeshRun& RunOnce()
{
    return SteppedClockKit::RunOnceOnBundle<MeshRun>(
        []
        {
            static TempDir bundle;
            StageBundle(bundle.Path());
            return bundle.Path();
        },
        kFrameLimit);
}
} // namespace

TEST(AppMeshTest, AMeshOfTheTestsBundleLoadsInTheFramesPlaysAClipAndCarriesASlotEffectOnItsLocator)
{
    MeshRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const MeshProbe& probe = run.probe;
    ASSERT_TRUE(probe.done);
    ASSERT_TRUE(probe.started) << "the boot never offered the test's bundle, the particle library and its resource";
    ASSERT_GE(probe.loadedAt, 1) << "the mesh got its instance in a frame's render walk";
    EXPECT_LE(probe.loadedAt, 2);
    EXPECT_TRUE(probe.clipPlaying);
    EXPECT_GE(probe.clipFrames, kReadAt - kClipAt - 2) << "the frames advance the clip";
    ASSERT_GE(probe.slot, 0) << "the shipped list names the skid dust";
    EXPECT_GT(probe.watchedFrames, kReadAt - 5);
    EXPECT_GE(probe.riddenFrames, probe.watchedFrames - 2) << "placed at the locator every frame";
    EXPECT_EQ(run.log.find("***Error"), std::string::npos) << run.log;
}

TEST(AppMeshTest, TheMainCanvasHoldsTheEffectAtTheLocator)
{
    MeshRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const MeshProbe& probe = run.probe;
    ASSERT_EQ(probe.aside.size(), 4u) << "the canvas \"" << CanvasKit::kSurface << "\" could be read";
    EXPECT_GT(probe.nearLocator, 0u) << "the dust is drawn round where the locator is";
    EXPECT_EQ(probe.atOrigin, probe.aside) << "and not where an unattached effect stands";
}
