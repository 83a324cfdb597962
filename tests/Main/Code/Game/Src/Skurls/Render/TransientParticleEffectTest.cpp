// The one-shot particle effect: its delays counted from the render update that made its
// emitters, an effect without emitters, one freed in the update its last particle dies, a kill
// request while free, an unknown effect, and no part in snapshots.
#include <gtest/gtest.h>

#include "ParticleEffectKit.h"
#include "Skurls/Render/TransientParticleEffect.h"

using namespace ParticleLibraryTest;

namespace
{
class TransientParticleEffectTest : public ParticleEffects
{
protected:
    // The spawn sequence: set up, placed, scheduled.
    HuxPtr<TransientParticleEffect> Spawned(const char* name)
    {
        HuxPtr<TransientParticleEffect> effect = Make<TransientParticleEffect>();
        // A failed set-up is reported but does not stop the helper. Scheduling makes no emitters
        // yet; they appear in the first render update.
        EXPECT_TRUE(effect->SetUpByName(name, 16, kWhite));
        effect->SetPosition(4.0f, 5.0f, 0.0f);
        effect->ScheduleStart();
        return effect;
    }
};

// Made at render time 10: the second emitter waits until 10.5, not until 1.5 (already past).
TEST_F(TransientParticleEffectTest, DelaysCountFromTheUpdateThatMadeTheEmitters)
{
    HuxPtr<TransientParticleEffect> effect = Spawned("two");
    EXPECT_EQ(effect->GetStartTime(), 1.0f);
    Frame(*effect, 10.0f);
    // The first render update uses up the pending requests, and from then on the emitters exist.
    EXPECT_EQ(effect->GetRequests(), 0u);
    ASSERT_TRUE(effect->GetEmitter(0) && effect->GetEmitter(1));
    EXPECT_TRUE(effect->GetEmitter(0)->IsActive());
    EXPECT_FALSE(effect->GetEmitter(1)->IsActive());
    // The position was set before there were emitters, so it has to be kept and handed to them
    // when they are made.
    EXPECT_EQ(effect->GetEmitter(0)->GetInstancePosition().x, 4.0f);
    // The two times bracket the threshold of 10 + 0.5: still waiting at 10.49, active at exactly
    // 10.5.
    Frame(*effect, 10.49f);
    EXPECT_FALSE(effect->GetEmitter(1)->IsActive());
    Frame(*effect, 10.5f);
    EXPECT_TRUE(effect->GetEmitter(1)->IsActive());
    EXPECT_EQ(effect->IsReadyToPause(10.5f), 0) << "busy";
}

TEST_F(TransientParticleEffectTest, AnEffectWithoutEmittersIsFreeAfterItsFirstRenderUpdate)
{
    HuxPtr<TransientParticleEffect> effect = Spawned("none");
    // Scheduling alone puts the effect in use, even if it will turn out to have nothing to play.
    EXPECT_TRUE(effect->IsInUse());
    Frame(*effect, 1.0f);
    EXPECT_FALSE(effect->IsInUse());
}

TEST_F(TransientParticleEffectTest, ItIsFreeInTheUpdateItsLastParticleDies)
{
    HuxPtr<TransientParticleEffect> effect = Spawned("one");
    float t = 1.0f;
    Frame(*effect, t);
    Frames(*effect, t, 5);
    // The test keeps its own reference because the effect drops the emitter when it becomes free,
    // and the emitter is still examined after that.
    HuxPtr<XEmitterEntity> emitter = effect->GetEmitter(0);
    ASSERT_GT(emitter->GetParticleCount(), 0u);
    emitter->SetActive(false, true);
    // The service and the effect are updated separately here, so the particle count can be seen to
    // reach 0 before the effect reacts. The effect must then free itself in that same update, not
    // one later.
    m_service->Update(t);
    ASSERT_EQ(emitter->GetParticleCount(), 0u);
    effect->RenderUpdate(t);
    EXPECT_FALSE(effect->IsInUse());
    EXPECT_TRUE(emitter->IsReleaseRequested());
    EXPECT_EQ(effect->GetEmitter(0), nullptr);
}

TEST_F(TransientParticleEffectTest, AKillRequestWhileFreeOnlyClearsTheRequests)
{
    HuxPtr<TransientParticleEffect> effect = Make<TransientParticleEffect>();
    EXPECT_FALSE(effect->SetUpByHash(0xDEADBEEFu, 16, kWhite)) << "no such effect";
    EXPECT_FALSE(effect->IsInUse());
    effect->SetPosition(1.0f, 1.0f, 1.0f);
    effect->ScheduleStart();
    // Placing and scheduling add no request of their own when the set-up has failed.
    EXPECT_EQ(effect->GetRequests(), TransientParticleEffect::kRequest_Create) << "only the set-up's";
    effect->RequestKill();
    // One update drops the kill together with the leftover create request, and the effect does not
    // come into use through either.
    Frame(*effect, 1.0f);
    EXPECT_EQ(effect->GetRequests(), 0u);
    EXPECT_FALSE(effect->IsInUse());
    EXPECT_EQ(effect->IsReadyToPause(1.0f), 1);

    HuxPtr<TransientParticleEffect> playing = Spawned("two");
    Frame(*playing, 1.0f);
    // With its delay of 0.5 counted from 1.0, this emitter would start at 1.5. The kill at 1.1
    // therefore reaches it while it is still waiting, and it has to be released all the same.
    HuxPtr<XEmitterEntity> emitter = playing->GetEmitter(1);
    playing->RequestKill();
    Frame(*playing, 1.1f);
    EXPECT_FALSE(playing->IsInUse());
    EXPECT_TRUE(emitter->IsReleaseRequested());
}

TEST_F(TransientParticleEffectTest, ItTakesNoPartInSnapshots)
{
    HuxPtr<TransientParticleEffect> effect = Spawned("one");
    Frame(*effect, 1.0f);
    // A fill other than zero makes a stray write visible: the buffer must still read 0xAA after a
    // save that reports 0 bytes.
    uint8_t bytes[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    EXPECT_EQ(effect->IsSnapshotEnabled(), 0);
    EXPECT_EQ(effect->GetSnapshotSize(0), 0u);
    EXPECT_EQ(effect->SaveSnapshot(bytes), 0u);
    EXPECT_EQ(effect->LoadSnapshot(bytes), 0u);
    EXPECT_EQ(effect->CompareSnapshot(bytes, bytes, nullptr, 0), 0u);
    EXPECT_EQ(bytes[0], 0xAA);
}
} // namespace
