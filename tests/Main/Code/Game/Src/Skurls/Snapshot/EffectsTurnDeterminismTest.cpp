// The effects manager in a real turn (RealTurnKit.h), made by class id under the round beside its
// managers, its block and its 256 slot effects' blocks in the whole-game snapshot, used as its
// callers use it while the shooter walks and jumps: a trail that follows the shooter, effects
// stopped and released after the delay, slots released and taken again in one frame and the
// next, one-shots. The handles handed out and the checksums, frame by frame, are the same on a
// second run and whether the render side runs every frame or every third; a snapshot saved with
// the trail live and a delayed release waiting, loaded into a round built afresh, hands out the
// same next handles, releases the trail's slot in the same frame and runs on through the unbroken
// run's checksums.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Render/ParticleEffectKit.h"
#include "RealTurnKit.h"
#include "Skurls/Render/BaseParticleEffect.h"
#include "Skurls/Render/EffectsMan.h"

using namespace WholeTurnKit;

namespace
{
constexpr int kFrames = 480;
constexpr int kSaveFrame = 200;
// Team 0 plays first on this round's logical sequence: it takes the kit's shooter places.
constexpr int32_t kShooter = 0; // team 0's first
constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

const std::vector<Input>& WalkScript()
{
    static const std::vector<Input> script = {
        {132, kPress, kNode_Skurl, "SkurlRight"},
        {152, kPress, kNode_Skurl, "SkurlJumpPrimary"},
        {153, kRelease, kNode_Skurl, "SkurlJumpPrimary"},
    };
    return script;
}

// The handles a caller keeps, as its own saved block would give them back after a load.
struct Held
{
    int32_t trail = -1;
    int32_t smoke = -1;
};

struct Trace
{
    std::vector<uint32_t> round;   // the round's tree checksum, one a frame
    std::vector<uint32_t> effects; // the effects manager's tree checksum, one a frame
    std::vector<int32_t> handles;  // every handle handed out, in order, with the frame before it
    int smokeFreeAt = -1;          // the frame the delayed release let the smoke's slot go
    uint32_t saveHash = 0;
    uint32_t loadHash = 0;
    Held held;
};

class EffectsTurnDeterminismTest : public ParticleLibraryTest::ParticleEffects
{
protected:
    // The effects' callers in frame f of the turn.
    static void Script(int f, Held& held, Trace& trace, RealTurnKit::Round& r)
    {
        const auto made = [&](int32_t handle) {
            trace.handles.push_back(f);
            trace.handles.push_back(handle);
            return handle;
        };
        if (f == 130)
        {
            held.trail = made(EffectsMan::CreateEffect("two", EffectsMan::kFrontPass, kWhite));
            EffectsMan::StartEffectAt(held.trail, {0.0f, 0.0f}, 1);
            EffectsMan::AttachEffect(held.trail, {r.Creature(kShooter)->GetHandle(), 0}, true);
        }
        if (f == 140)
        {
            held.smoke = made(EffectsMan::CreateEffect("one", EffectsMan::kFrontPass, kWhite));
            EffectsMan::StartEffect(held.smoke, 1);
        }
        if (f == 150)
        {
            EffectsMan::StopEffect(held.smoke, 0);
            EffectsMan::ReleaseEffectDelayed(held.smoke);
        }
        // From here every fifth frame one slot is released and taken again in one frame, then
        // taken once more in the next: the frame decides, never the render side.
        if (f >= 160 && f % 5 == 0)
        {
            const int32_t spark = made(EffectsMan::CreateEffect("one", EffectsMan::kFrontPass, kWhite));
            EffectsMan::StartEffect(spark, 1);
            EffectsMan::ReleaseEffect(spark);
            made(EffectsMan::CreateEffect("one", EffectsMan::kFrontPass, kWhite));
            EffectsMan::SpawnTransientEffect("two", EffectsMan::kFrontPass, {float(f), 0.0f}, kWhite);
        }
        if (f >= 160 && f % 5 == 1)
            EffectsMan::ReleaseEffect(trace.handles.back());
        if (f == 400)
        {
            EffectsMan::StopEffect(held.trail, 1);
            EffectsMan::ReleaseEffect(held.trail);
        }
    }

    // The turn to kFrames, saving at kSaveFrame into save; or, given a snapshot and the handles
    // held at the save, a round built afresh, loaded at kSaveFrame and run on from there.
    Trace Run(int renderEvery, GameSnapshot* save, GameSnapshot* load = nullptr, Held held = Held())
    {
        RealTurnKit::Round r(RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()), false);
        HuxPtr<EffectsMan> manager = r.harness.Attach<EffectsMan>(CLSID_EffectsMan);
        EXPECT_TRUE(manager);
        r.Open();
        r.harness.renderEvery = renderEvery;
        r.harness.renderStep = [this](float t) { StepService(t); };
        int frame = 0;
        Trace trace;
        if (load != nullptr)
        {
            frame = LoadAt(r, *load, kSaveFrame);
            trace.loadHash = HashNow();
        }
        r.EndInputFrames([&] {
            SendInputs(frame, WalkScript(), [] {});
            Script(frame, held, trace, r);
        });
        for (; frame < kFrames;)
        {
            r.Frame();
            ++frame;
            trace.round.push_back(r.harness.checksums.back());
            trace.effects.push_back(TaskMan::GetTreeChecksum(manager.Get()));
            const BaseParticleEffect* smoke = manager->GetEffect(held.smoke);
            if (trace.smokeFreeAt < 0 && smoke != nullptr &&
                (smoke->GetEffectFlags() & BaseParticleEffect::kFlag_InUse) == 0)
                trace.smokeFreeAt = frame;
            if (frame == kSaveFrame)
            {
                trace.held = held;
                EXPECT_EQ(manager->GetBlock().delayedCount, 1u) << "the smoke's release waits";
                EXPECT_EQ(manager->GetBlock().attachedCount, 1u) << "the trail follows";
                if (save != nullptr)
                {
                    EXPECT_EQ(save->Save(kSnapshot_ReplayFileCheck), S_OK);
                    trace.saveHash = save->GetHash();
                }
            }
        }
        EXPECT_GT(r.Creature(kShooter)->GetLandscapePosition().x, kStartX + 20.0f) << "the shooter walked";
        return trace;
    }

    static std::vector<int32_t> HandlesFrom(const Trace& trace, int frame)
    {
        std::vector<int32_t> after;
        for (size_t i = 0; i + 1 < trace.handles.size(); i += 2)
            if (trace.handles[i] >= frame)
                after.insert(after.end(), {trace.handles[i], trace.handles[i + 1]});
        return after;
    }
};

TEST_F(EffectsTurnDeterminismTest, HandlesAndChecksumsRepeatWhateverTheRenderCadenceAndASaveLoadsIntoAFreshRound)
{
    Trace everyFrame;
    for (int renderEvery : {1, 3})
    {
        SCOPED_TRACE(testing::Message() << "rendered every " << renderEvery << " frames");
        GameSnapshot saved;
        const Trace first = Run(renderEvery, &saved);
        ASSERT_EQ(first.round.size(), size_t(kFrames));
        ASSERT_GE(first.held.trail, 0);
        EXPECT_GE(first.smokeFreeAt, 150 + 300) << "released 5 s after its stop";
        const Trace again = Run(renderEvery, nullptr);
        EXPECT_EQ(again.handles, first.handles);
        EXPECT_EQ(FirstDifferingFrame(first.round, again.round, 0), 0) << "the round's first differing frame";
        EXPECT_EQ(again.effects, first.effects);
        if (renderEvery == 1)
            everyFrame = first;
        else
        {
            EXPECT_EQ(first.handles, everyFrame.handles) << "the render cadence hands out the same slots";
            EXPECT_EQ(first.effects, everyFrame.effects);
            EXPECT_EQ(first.smokeFreeAt, everyFrame.smokeFreeAt);
        }
        ASSERT_TRUE(saved.HoldsState());
        const Trace loaded = Run(renderEvery, nullptr, &saved, first.held);
        EXPECT_EQ(loaded.loadHash, first.saveHash) << "the loaded round is the saved one";
        EXPECT_EQ(loaded.handles, HandlesFrom(first, kSaveFrame)) << "the next handles";
        EXPECT_EQ(loaded.smokeFreeAt, first.smokeFreeAt) << "the delayed release in the same frame";
        EXPECT_EQ(FirstDifferingFrame(first.round, loaded.round, kSaveFrame), 0)
            << "the round's first differing frame";
        EXPECT_EQ(FirstDifferingFrame(first.effects, loaded.effects, kSaveFrame), 0)
            << "the effects' first differing frame";
    }
}
} // namespace
