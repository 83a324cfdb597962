// The program on its shipped data plays a one-shot effect of the shipped list: the teleport
// arrival, a flash at once and sparks half a second later, made in the front layer of particles
// once the boot has loaded the particle library and the drawn resource, and driven by the
// program's frames as the task tree's render walk drives it. Each emitter gets a drawn instance
// in the layer holding the shipped model its material names; the flash burns alone, the sparks
// alone after it, and the effect is free again once its last spark died, its instances gone from
// the layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Skurls/Render/ParticleMan.h"
#include "Skurls/Render/TransientParticleEffect.h"
#include "Skurls/Flow/GameFlow.h"
#include "XApp/Hux3dAppBase.h"
#include "XApp/HuxAppCreate.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/scenescript/SceneLayer.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/nodes/XGroup.h"
#include "XS/nodes/XShape.h"
#include "XSPx/service/ParticleService.h"
#include "XSPx/service/XEmitterEntity.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/instances/XrmNodeSearch.h"
#include "host/DisplayLink.h"
#include "host/NSBundle.h"
#include "platform/ios/skurls/ProgramRunKit.h"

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

// The run's clocks step a sixtieth of a second a display frame, whatever the machine's load: a
// slow frame (a pipeline built on first draw) would otherwise carry the clock past the flash.
uint64_t& DisplayFrames()
{
    static uint64_t frames = 0;
    return frames;
}

double SteppedEngineClock()
{
    return 100.0 + static_cast<double>(DisplayFrames()) / 60.0;
}

uint32_t SteppedTickCount()
{
    return static_cast<uint32_t>(1000 + DisplayFrames() * 1000 / 60);
}

XGroup* LayerGroup()
{
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    SceneScript* script = renderer != nullptr ? renderer->GetSceneScript() : nullptr;
    SceneLayer* layer = script != nullptr ? script->FindLayer(kLayer) : nullptr;
    return layer != nullptr ? layer->GetGroup() : nullptr;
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
        if (m_effect && m_effect->IsInUse())
            m_effect->KillNow();
        m_effect.Reset();
        done = true;
        host::DisplayLink::Main().Stop();
    }

    HuxPtr<TransientParticleEffect> m_effect;
    uint32_t m_framesFree = 0;
};

struct EffectRun : ProgramRunKit::StagedRun
{
    EffectProbe probe;
};

EffectRun& RunOnce()
{
    static EffectRun* run = []
    {
        auto* made = new EffectRun;
        const std::string shipped = host::NSBundle::mainBundle().bundlePath();
        HuxHelp::SetEngineClock(&SteppedEngineClock);
        GameFlow::SetTickSource(&SteppedTickCount);
        ProgramRunKit::RunOnStagedBundle(shipped, &made->probe, kFrameLimit, made);
        GameFlow::SetTickSource(nullptr);
        HuxHelp::SetEngineClock(nullptr);
        return made;
    }();
    return *run;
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
