// The effects manager made by class id under a task tree of its own, over the hand-made particle
// library, stepped by frames of the real task walk (logic, and render when asked).
#pragma once

#include <cstdint>
#include <memory>

#include "../Match/Harness/MatchHarness.h"
#include "ParticleEffectKit.h"
#include "Skurls/Render/BaseParticleEffect.h"
#include "Skurls/Render/EffectsMan.h"

namespace ParticleLibraryTest
{
class EffectsManRig : public ParticleEffects
{
protected:
    void SetUp() override
    {
        ParticleEffects::SetUp();
        harness = std::make_unique<MatchHarness::Harness>();
        harness->renderStep = [this](float t) { StepService(t); };
        manager = harness->Attach<EffectsMan>(CLSID_EffectsMan);
        ASSERT_TRUE(manager);
    }
    void TearDown() override
    {
        manager.Reset();
        harness.reset();
        ParticleEffects::TearDown();
    }
    // One logic frame, and the render walk when render is set.
    void Frame(bool render = true)
    {
        harness->renderEvery = render ? 1 : 1 << 30;
        harness->Frame();
    }
    void Frames(int count, bool render = true)
    {
        for (int i = 0; i < count; ++i)
            Frame(render);
    }
    BaseParticleEffect& Effect(int32_t slot) { return *manager->GetEffect(slot); }

    std::unique_ptr<MatchHarness::Harness> harness;
    HuxPtr<EffectsMan> manager;
};
} // namespace ParticleLibraryTest
