// A slot particle effect in a real turn (RealTurnKit.h): the two-emitter effect played under a
// task of its own beside the round's managers while the shooter walks and jumps, its block in
// the whole-game snapshot. The round's tree checksums and the effect's own, frame by frame, are
// the same on a second run, with the collision step inline and on eight workers, and whether the
// render side runs every frame or every third; a snapshot saved mid-play and loaded into a round
// built afresh finds the effect again by its hash, rebuilds its emitters and runs on through the
// unbroken run's checksums.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Match/Harness/PoolRun.h"
#include "../Render/ParticleEffectKit.h"
#include "RealTurnKit.h"
#include "Skurls/Render/BaseParticleEffect.h"

using namespace WholeTurnKit;

namespace
{
constexpr int kFrames = 320;
constexpr int kPlayFrame = 130;  // in the turn, just before the walk
constexpr int kSaveFrame = 200;  // both emitters going (the second from 0.5 s)
constexpr int kStopFrame = 260;
// Team 0 plays first on this round's logical sequence: it takes the kit's shooter places.
constexpr int32_t kShooter = 0; // team 0's first

const std::vector<Input>& WalkScript()
{
    static const std::vector<Input> script = {
        {132, kPress, kNode_Skurl, "SkurlRight"},
        {152, kPress, kNode_Skurl, "SkurlJumpPrimary"},
        {153, kRelease, kNode_Skurl, "SkurlJumpPrimary"},
    };
    return script;
}

struct Trace
{
    std::vector<uint32_t> round;  // the round's tree checksum, one a frame
    std::vector<uint32_t> effect; // the effect's own, one a frame
    uint32_t saveHash = 0;
    uint32_t loadHash = 0;
    uint32_t endHash = 0;
    bool foundByHash = false;
    bool rebuilt = false;
    bool secondEmitter = false;
};

class ParticleTurnDeterminismTest : public ParticleLibraryTest::ParticleEffects
{
protected:
    // The turn from the round's opening to kFrames, saving at kSaveFrame into save; or, given a
    // snapshot, a round built afresh, loaded at kSaveFrame and run on from there.
    Trace Run(bool threaded, int renderEvery, GameSnapshot* save, GameSnapshot* load = nullptr)
    {
        RealTurnKit::Round r(RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()), threaded);
        EXPECT_EQ(r.harness.physics->IsThreaded(), threaded);
        // Held by the round's root as a manager of the round would hold it.
        HuxPtr<BaseParticleEffect> effect = HuxCreateObjectOf<BaseParticleEffect>();
        r.harness.root->AddChild(effect.Get());
        r.Open();
        r.harness.renderEvery = renderEvery;
        r.harness.renderStep = [this](float t) { StepService(t); };
        int frame = 0;
        Trace trace;
        if (load != nullptr)
        {
            frame = LoadAt(r, *load, kSaveFrame);
            trace.loadHash = HashNow();
            trace.foundByHash = effect->GetDescriptor() == m_library->FindEffect("two");
        }
        r.EndInputFrames([&] {
            SendInputs(frame, WalkScript(), [] {});
            if (frame == kPlayFrame)
            {
                // Idle, it paused itself; taken up, it is resumed first, as the effects' pool does.
                effect->Resume();
                const float colour[4] = {1.0f, 0.5f, 0.25f, 1.0f};
                EXPECT_TRUE(effect->SetUp("two", 16, colour));
                effect->Play(true);
            }
            if (frame == kStopFrame)
                effect->StopEmitting();
        });
        for (; frame < kFrames;)
        {
            r.Frame();
            ++frame;
            trace.round.push_back(r.harness.checksums.back());
            trace.effect.push_back(TaskMan::GetTreeChecksum(effect.Get()));
            if (load != nullptr && frame == kSaveFrame + renderEvery)
                trace.rebuilt = effect->GetEmitter(0) != nullptr && effect->GetEmitter(1) != nullptr;
            if (frame == kSaveFrame)
            {
                trace.secondEmitter = effect->GetEmitter(1) != nullptr && effect->GetEmitter(1)->IsActive();
                if (save != nullptr)
                {
                    EXPECT_EQ(save->Save(kSnapshot_ReplayFileCheck), S_OK);
                    trace.saveHash = save->GetHash();
                }
            }
        }
        trace.endHash = HashNow();
        EXPECT_GT(r.Creature(kShooter)->GetLandscapePosition().x, kStartX + 20.0f) << "the shooter walked";
        return trace;
    }

    void RepeatAndLoad(bool threaded)
    {
        for (int renderEvery : {1, 3})
        {
            SCOPED_TRACE(testing::Message() << "rendered every " << renderEvery << " frames");
            GameSnapshot saved;
            const Trace first = Run(threaded, renderEvery, &saved);
            ASSERT_EQ(first.round.size(), size_t(kFrames));
            EXPECT_TRUE(first.secondEmitter) << "the second emitter is going at the save";
            EXPECT_NE(first.effect[kPlayFrame - 2], first.effect[kPlayFrame]) << "the play shows in the block";
            EXPECT_NE(first.effect[kStopFrame - 2], first.effect[kStopFrame]) << "the stop shows in the block";
            const Trace again = Run(threaded, renderEvery, nullptr);
            EXPECT_EQ(FirstDifferingFrame(first.round, again.round, 0), 0) << "the round's first differing frame";
            EXPECT_EQ(again.effect, first.effect);
            EXPECT_EQ(again.endHash, first.endHash);
            ASSERT_TRUE(saved.HoldsState());
            const Trace loaded = Run(threaded, renderEvery, nullptr, &saved);
            EXPECT_EQ(loaded.loadHash, first.saveHash) << "the loaded round is the saved one";
            EXPECT_TRUE(loaded.foundByHash) << "the effect found again by its hash";
            EXPECT_TRUE(loaded.rebuilt) << "its emitters made again at the first render";
            EXPECT_EQ(FirstDifferingFrame(first.round, loaded.round, kSaveFrame), 0)
                << "the round's first differing frame";
            EXPECT_EQ(FirstDifferingFrame(first.effect, loaded.effect, kSaveFrame), 0)
                << "the effect's first differing frame";
            EXPECT_EQ(loaded.endHash, first.endHash) << "it ends where the unbroken run ended";
        }
    }
};

// Run by the threaded test below in a process of its own, its pool of eight workers started.
TEST_F(ParticleTurnDeterminismTest, DISABLED_PoolRun)
{
    const std::string path = PoolRun::StartChildPool("HUX_PARTICLE_TURN_POOL", "HUX_PARTICLE_TURN_TRACE");
    ASSERT_FALSE(path.empty());
    RepeatAndLoad(true);
    if (!HasFailure())
        PoolRun::WriteTrace(path, {1});
}

TEST_F(ParticleTurnDeterminismTest, InlineRunsRepeatAndAMidPlaySaveLoadsIntoAFreshRound)
{
    RepeatAndLoad(false);
}

TEST_F(ParticleTurnDeterminismTest, ThreadedRunsOnEightWorkersRepeatAndAMidPlaySaveLoadsIntoAFreshRound)
{
    const PoolRun::Trace done = PoolRun::InChild("ParticleTurnDeterminismTest.DISABLED_PoolRun",
                                                 "HUX_PARTICLE_TURN_POOL", "HUX_PARTICLE_TURN_TRACE", 8);
    EXPECT_EQ(done, PoolRun::Trace{1}) << "the child ran the turn to its end";
}
} // namespace
