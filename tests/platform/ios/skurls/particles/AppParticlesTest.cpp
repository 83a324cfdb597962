// The program on its shipped data plays a one-shot effect of the shipped list: the teleport
// arrival, a flash at once and sparks half a second later, made in the front layer of particles
// once the boot has loaded the particle library and the drawn resource, and driven by the
// program's frames as the task tree's render walk drives it. Each emitter gets a drawn instance
// in the layer holding the shipped model its material names; the flash burns alone, the sparks
// alone after it, and the effect is free again once its last spark died, its instances gone from
// the layer. Under a test camera on the layer the main canvas shows the same: the flash, then the
// sparks with the flash gone, flying out of the middle, then the canvas as it was before the
// effect began.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "Skurls/Render/ParticleMan.h"
#include "Skurls/Render/TransientParticleEffect.h"
#include "Skurls/Flow/GameFlow.h"
#include "XApp/Hux3dAppBase.h"
#include "XApp/HuxAppCreate.h"
#include "XBase/Huxmo.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/context/IXMetalRenderContext.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalTexture.h"
#include "XRender/scenescript/SceneLayer.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/actions/camera/XCamera.h"
#include "XS/core/XSClassKind.h"
#include "XS/images/XImage.h"
#include "XS/nodes/XGroup.h"
#include "XS/textures/XTextureMap.h"
#include "XS/nodes/XShape.h"
#include "XSPx/service/ParticleService.h"
#include "XSPx/service/XEmitterEntity.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/instances/XrmNodeSearch.h"
#include "host/DisplayLink.h"
#include "host/NSBundle.h"
#include "metal/MTLTexture.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"

namespace
{
constexpr const char* kEffect = "PFX_TeleportIn";
constexpr const char* kLayer = "FWDP_Transparent:ParticlesFront";
constexpr int32_t kPass = 16; // the layer's place among the render layer names
constexpr int kFrameLimit = 1800;
// Service-clock seconds after the effect's emitters were made: the sparks' delay, a moment by
// which the flash is out, and one by which the last spark is long dead (0.5 + 0.5 + 0.8 s).
constexpr float kSparksDelay = 0.5f;
constexpr float kFlashGone = 0.55f;
constexpr float kFreeBy = 4.0f;
// Until then every flash particle made in its emitter's 0.1 s still lives (each for 0.4 s); until
// this one sparks made from 0.5 s to 1 s, each living 0.8 s, still fly.
constexpr float kFlashWhole = 0.4f;
constexpr float kSparksLive = 1.2f;
// From here the youngest spark has flown a few of its own widths out of the middle.
constexpr float kSparksOut = 1.05f;

// The test camera shows clip space times four: the flash (squares of half-size 1.2) covers the
// middle, the sparks (discs of radius 0.1) are born in the very middle and fly out at 6 units a
// second, slowing, never as far as the outside point while they live; the flash has no speed.
constexpr float kCameraExtent = 4.0f;
constexpr const char* kSurface = "DRS_MainColour";
// Points of the canvas read each frame, in the camera's units: the middle (flash, then
// sparks), inside the flash but off the sparks, and outside both.
struct Point
{
    float x, y;
};
enum PointIndex
{
    kMiddle,
    kFlashOnly,
    kOutside,
};
constexpr Point kPoints[] = {{0.0f, 0.0f}, {0.8f, 0.6f}, {2.5f, -2.5f}};
// The emitters' colours at full opacity, as the canvas holds them.
using Rgba = std::vector<uint8_t>;
const Rgba kFlashColour = {153, 204, 255, 255};
const Rgba kSparkColour = {255, 255, 153, 255};

using SteppedClockKit::DisplayFrames;

SceneLayer* Layer()
{
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    SceneScript* script = renderer != nullptr ? renderer->GetSceneScript() : nullptr;
    return script != nullptr ? script->FindLayer(kLayer) : nullptr;
}

XGroup* LayerGroup()
{
    SceneLayer* layer = Layer();
    return layer != nullptr ? layer->GetGroup() : nullptr;
}

const HMetalTexture* Canvas()
{
    IXMetalRenderContext* context = XMetalRenderManager::GetInstance()->GetRenderContext();
    XTextureMap* map = context != nullptr ? context->FindRenderTexture(kSurface) : nullptr;
    const XImage* image = map != nullptr ? XSCast<XImage>(map->m_texture.Get()) : nullptr;
    const auto* texture = image != nullptr ? static_cast<const HMetalTexture*>(image->m_texture) : nullptr;
    return texture != nullptr && texture->GetMTLTexture() ? texture : nullptr;
}

// The region of a canvas of that size at a point under the test camera (rows run down from the
// top), or the whole canvas.
HMetalRegion RegionAt(uint32_t width, uint32_t height, const Point* point)
{
    if (point == nullptr)
        return {0, 0, width, height};
    const float u = (point->x / kCameraExtent + 1.0f) * 0.5f;
    const float v = (1.0f - point->y / kCameraExtent) * 0.5f;
    return {static_cast<uint32_t>(u * width), static_cast<uint32_t>(v * height), 1, 1};
}

// What the frames before drew at the point (the whole canvas for none); empty without a canvas.
Rgba ReadCanvas(const Point* point)
{
    // The frames before are done on the GPU first.
    HMetalDevice::GetInstance()->WaitUntilQueueIdle(HMetalDevice::kReadBackWaitMs);
    const HMetalTexture* canvas = Canvas();
    if (canvas == nullptr)
        return Rgba();
    const HMetalRegion region = RegionAt(static_cast<uint32_t>(canvas->GetMTLTexture()->width()),
                                         static_cast<uint32_t>(canvas->GetMTLTexture()->height()), point);
    Rgba rgba(size_t(region.width) * region.height * 4, 0);
    canvas->GetBytes(rgba.data(), size_t(region.width) * 4, region, 0);
    return rgba;
}

// The canvas at each point as one frame left it, and how long after the effect's emitters were
// made that frame drew.
struct CanvasSeen
{
    float drawnAt;
    Rgba at[std::size(kPoints)];
    // Pixels of the whole canvas in each emitter's colour.
    uint32_t flashPixels = 0, sparkPixels = 0;
};

uint32_t CountColour(const Rgba& canvas, const Rgba& colour)
{
    uint32_t count = 0;
    for (size_t i = 0; i + 4 <= canvas.size(); i += 4)
        count += std::equal(colour.begin(), colour.end(), canvas.begin() + std::ptrdiff_t(i)) ? 1u : 0u;
    return count;
}

// Compared as pointers only: the child may be gone.
bool InLayer(IXSerializable* node)
{
    XGroup* group = LayerGroup();
    return group != nullptr && node != nullptr && XrmIndexOfChild(group, node) >= 0;
}

// One emitter of the effect as the frames found it.
struct EmitterSeen
{
    bool created = false;
    bool inLayer = false;
    std::string drawnModel;
    IXSerializable* node = nullptr; // compared, never followed
};

// Runs first in every display frame: waits for the particle library and the drawn resource,
// makes the effect, drives it each frame at the service clock, notes what its emitters do at
// each moment and stops the run once the effect is free.
class EffectProbe : public host::FrameSource
{
public:
    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override
    {
        ++DisplayFrames();
        ParticleService* service = ParticleService::GetInstance();
        ParticleMan* library = ParticleMan::GetInstance();
        XGraphicalResourceManager* resources = XGraphicalResourceManager::PeekInstance();
        if (done || service == nullptr || library == nullptr || resources == nullptr)
            return;
        const float clock = service->GetClock();
        if (!m_effect)
        {
            if (library->IsShaderBundleLoaded() && resources->FindResource("ParticleInstance") != nullptr)
                Start();
            return;
        }
        if (madeAt >= 0.0f)
            ReadPoints();
        if (m_effect->IsInUse())
            m_effect->RenderUpdate(clock);
        if (madeAt < 0.0f && m_effect->GetEmitter(0) != nullptr)
        {
            madeAt = m_effect->GetStartTime();
            for (uint32_t i = 0; i < 2; ++i)
                Note(i);
        }
        if (madeAt < 0.0f)
            return;
        // Before the sparks' half second the flash alone; after the flash's last particle died
        // (its emitter ends at 0.1 s, each particle lives 0.4 s) the sparks alone.
        const float since = clock - madeAt;
        m_lastSince = since;
        if (since < kSparksDelay)
        {
            flashParticles = std::max(flashParticles, Particles(0));
            sparkParticlesDuringFlash = std::max(sparkParticlesDuringFlash, Particles(1));
            sparksActiveDuringFlash = sparksActiveDuringFlash || Active(1);
        }
        else if (since > kFlashGone)
        {
            flashParticlesDuringSparks = std::max(flashParticlesDuringSparks, Particles(0));
            sparkParticles = std::max(sparkParticles, Particles(1));
            sparksActive = sparksActive || Active(1);
        }
        if (!m_effect->IsInUse() && freeAt < 0.0f)
        {
            freeAt = clock;
            emittersLetGo = m_effect->GetEmitter(0) == nullptr && m_effect->GetEmitter(1) == nullptr;
        }
        // The service lets released emitters go in its next frame; two frames on they are gone.
        if ((freeAt >= 0.0f && ++m_framesFree == 3) || clock > madeAt + kFreeBy + 1.0f)
            Finish();
    }

    bool done = false;
    bool setUp = false;
    float madeAt = -1.0f;
    float freeAt = -1.0f;
    EmitterSeen emitters[2];
    // The most particles each emitter had in each window, and whether the sparks ran.
    uint32_t flashParticles = 0, sparkParticlesDuringFlash = 0;
    uint32_t flashParticlesDuringSparks = 0, sparkParticles = 0;
    bool sparksActiveDuringFlash = false, sparksActive = false;
    bool emittersLetGo = false;
    bool instancesLeftLayer = false;
    // The whole canvas before the effect began and once it was free; each frame's points.
    Rgba before, after;
    uint32_t canvasWidth = 0, canvasHeight = 0;
    std::vector<CanvasSeen> seen;

private:
    void Start()
    {
        m_effect = HuxCreateObjectOf<TransientParticleEffect>();
        m_effect->Initialise();
        const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        setUp = m_effect->SetUpByName(kEffect, kPass, white);
        if (!setUp)
        {
            Finish();
            return;
        }
        m_effect->SetPosition(0.0f, 0.0f, 0.5f);
        m_effect->ScheduleStart();
        UseTestCamera();
        before = ReadCanvas(nullptr);
        if (const HMetalTexture* canvas = Canvas())
        {
            canvasWidth = static_cast<uint32_t>(canvas->GetMTLTexture()->width());
            canvasHeight = static_cast<uint32_t>(canvas->GetMTLTexture()->height());
        }
    }

    // An orthographic camera on the layer, looking down z; the game's camera goes back at the end.
    void UseTestCamera()
    {
        SceneLayer* layer = Layer();
        m_gameCamera = layer != nullptr ? layer->GetCamera() : nullptr;
        HuxPtr<IXCamera> camera;
        Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XCamera, &IID_IXCamera, camera.ReceiveVoid());
        m_camera = static_cast<XCamera*>(camera.Get());
        if (!m_camera)
            return;
        const float e = kCameraExtent;
        m_camera->SetProjection({-e, e, -e, e, 0.0f, 1.0f, 0, 1});
        m_camera->SetViewMatrix({{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}});
        XMetalRenderManager::GetInstance()->SetLayerCamera(kLayer, m_camera);
    }

    // What the last frame drew, read at the start of the next.
    void ReadPoints()
    {
        CanvasSeen frame{m_lastSince, {}};
        for (size_t i = 0; i < std::size(kPoints); ++i)
            frame.at[i] = ReadCanvas(&kPoints[i]);
        const Rgba whole = ReadCanvas(nullptr);
        frame.flashPixels = CountColour(whole, kFlashColour);
        frame.sparkPixels = CountColour(whole, kSparkColour);
        seen.push_back(frame);
    }

    void Note(uint32_t i)
    {
        XEmitterEntity* emitter = m_effect->GetEmitter(i);
        if (emitter == nullptr)
            return;
        EmitterSeen& seen = emitters[i];
        seen.created = emitter->IsCreated();
        seen.node = static_cast<IXSerializable*>(emitter->GetInstanceNode());
        seen.inLayer = InLayer(seen.node);
        if (const XShape* shape = emitter->GetDrawnShape())
            seen.drawnModel = static_cast<const char*>(shape->m_name);
    }

    uint32_t Particles(uint32_t i) const
    {
        XEmitterEntity* emitter = m_effect->GetEmitter(i);
        return emitter != nullptr ? emitter->GetParticleCount() : 0;
    }
    bool Active(uint32_t i) const
    {
        XEmitterEntity* emitter = m_effect->GetEmitter(i);
        return emitter != nullptr && emitter->IsActive();
    }

    void Finish()
    {
        instancesLeftLayer = !InLayer(emitters[0].node) && !InLayer(emitters[1].node);
        if (freeAt >= 0.0f)
            after = ReadCanvas(nullptr);
        if (m_camera)
            XMetalRenderManager::GetInstance()->SetLayerCamera(kLayer, m_gameCamera);
        m_camera.Reset();
        m_gameCamera.Reset();
        if (m_effect && m_effect->IsInUse())
            m_effect->KillNow();
        m_effect.Reset();
        done = true;
        host::DisplayLink::Main().Stop();
    }

    HuxPtr<TransientParticleEffect> m_effect;
    uint32_t m_framesFree = 0;
    float m_lastSince = -1.0f;
    HuxPtr<XCamera> m_camera;
    HuxPtr<XCamera> m_gameCamera;
};

struct EffectRun : ProgramRunKit::StagedRun
{
    EffectProbe probe;
};

EffectRun& RunOnce()
{
    return SteppedClockKit::RunOnceOnShippedBundle<EffectRun>(kFrameLimit);
}
} // namespace

TEST(AppParticlesTest, TheTeleportArrivalBurnsItsFlashThenItsSparksAndIsFreeOnceTheLastDies)
{
    EffectRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const EffectProbe& probe = run.probe;
    ASSERT_TRUE(probe.done) << "the boot never offered the particle library and its resource";
    ASSERT_TRUE(probe.setUp) << "the shipped list names the effect";
    ASSERT_GE(probe.madeAt, 0.0f) << "the effect made no emitters";

    const char* const models[2] = {"PS_Trans_PFX_White", "PS_Trans_PFX_Spark"};
    for (uint32_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_TRUE(probe.emitters[i].created) << "a drawn instance from the start-up bundle";
        EXPECT_TRUE(probe.emitters[i].inLayer) << "under the front particle layer";
        EXPECT_EQ(probe.emitters[i].drawnModel, models[i]) << "the shipped model its material names";
    }

    EXPECT_GT(probe.flashParticles, 0u) << "the flash burns at once";
    EXPECT_FALSE(probe.sparksActiveDuringFlash) << "the sparks wait their half second";
    EXPECT_EQ(probe.sparkParticlesDuringFlash, 0u);

    EXPECT_TRUE(probe.sparksActive);
    EXPECT_GT(probe.sparkParticles, 0u) << "the sparks fly from half a second on";
    EXPECT_EQ(probe.flashParticlesDuringSparks, 0u) << "the flash has burnt out";

    EXPECT_GE(probe.freeAt, probe.madeAt + 1.3f) << "free once the last spark died, not before";
    EXPECT_LE(probe.freeAt, probe.madeAt + kFreeBy);
    EXPECT_TRUE(probe.emittersLetGo);
    EXPECT_TRUE(probe.instancesLeftLayer);
    EXPECT_EQ(run.log.find("***Error"), std::string::npos) << run.log;
}

namespace
{
// The frames drawn in [from, to) seconds after the emitters were made.
std::vector<const CanvasSeen*> DrawnBetween(const EffectProbe& probe, float from, float to)
{
    std::vector<const CanvasSeen*> frames;
    for (const CanvasSeen& frame : probe.seen)
        if (frame.drawnAt >= from && frame.drawnAt < to)
            frames.push_back(&frame);
    return frames;
}

// The colour the canvas held at the point before the effect began.
Rgba BeforeAt(const EffectProbe& probe, PointIndex point)
{
    const HMetalRegion at = RegionAt(probe.canvasWidth, probe.canvasHeight, &kPoints[point]);
    const size_t offset = (size_t(at.y) * probe.canvasWidth + at.x) * 4;
    if (offset + 4 > probe.before.size())
        return Rgba();
    return Rgba(probe.before.begin() + offset, probe.before.begin() + offset + 4);
}
} // namespace

TEST(AppParticlesTest, TheMainCanvasShowsTheFlashThenTheSparksAloneThenNothing)
{
    EffectRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const EffectProbe& probe = run.probe;
    ASSERT_TRUE(probe.done);
    ASSERT_GE(probe.freeAt, 0.0f) << "the effect was freed";
    ASSERT_FALSE(probe.before.empty()) << "the canvas \"" << kSurface << "\" could be read";
    const Rgba empty = BeforeAt(probe, kOutside);
    ASSERT_EQ(empty.size(), 4u);
    EXPECT_EQ(BeforeAt(probe, kMiddle), empty) << "nothing drawn there before the effect";
    EXPECT_EQ(empty[3], 255) << "the canvas was cleared";

    // The flash alone while the sparks wait (from the frame after the one that made the emitters).
    const std::vector<const CanvasSeen*> flash = DrawnBetween(probe, 1.0f / 60, kFlashWhole);
    ASSERT_FALSE(flash.empty());
    for (const CanvasSeen* frame : flash)
    {
        SCOPED_TRACE(frame->drawnAt);
        EXPECT_EQ(frame->at[kMiddle], kFlashColour);
        EXPECT_EQ(frame->at[kFlashOnly], kFlashColour);
        EXPECT_EQ(frame->at[kOutside], empty);
    }

    // The sparks alone once the flash has burnt out, while they live.
    const std::vector<const CanvasSeen*> sparks = DrawnBetween(probe, kFlashGone + 1.0f / 60, kSparksLive);
    ASSERT_FALSE(sparks.empty());
    for (const CanvasSeen* frame : sparks)
    {
        SCOPED_TRACE(frame->drawnAt);
        EXPECT_GT(frame->sparkPixels, 0u) << "the sparks are drawn";
        EXPECT_EQ(frame->flashPixels, 0u) << "no flash left over from the frames before";
        EXPECT_EQ(frame->at[kOutside], empty);
    }
    // Once the last was born, the sparks have left the middle, drawn where they flew.
    const std::vector<const CanvasSeen*> out = DrawnBetween(probe, kSparksOut, kSparksLive);
    ASSERT_FALSE(out.empty());
    for (const CanvasSeen* frame : out)
    {
        SCOPED_TRACE(frame->drawnAt);
        EXPECT_EQ(frame->at[kMiddle], empty) << "flown out of the middle";
        EXPECT_GT(frame->sparkPixels, 0u);
    }

    // Free: the canvas is as it was before the effect began.
    EXPECT_TRUE(probe.after == probe.before) << "nothing left of the effect on the canvas";
}
