// The effects helper as the program runs it, on the render side of a real turn (RealTurnKit.h):
// it steps the world (a building fading out) by each display frame's delta and the screen
// effects, while the turn's logic runs in its own frames. The world and the effects belong to
// the display and join local checkpoints only, so the turn's tree checksums, frame by frame, are
// those of the same turn without the helper, rendered every frame or every third, run twice.
#include <gtest/gtest.h>

#include <vector>

#include "RealTurnKit.h"
#include "Skurls/Render/DeferredRenderer.h"
#include "Skurls/Render/EffectsHelper.h"
#include "Skurls/Render/PostProcessor.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XApp/HuxAppCreate.h"

using namespace WholeTurnKit;

namespace
{
constexpr int kFrames = 300;
constexpr int32_t kShooter = 2;

struct Trace
{
    std::vector<uint32_t> checksums; // the turn's tree checksum, one a frame
    float worldTime = 0.0f;
    uint32_t worldSteps = 0; // render frames in which the world's clock moved
    float grey = 0.0f;
};

Trace RunTurn(int renderEvery, bool withHelper = true)
{
    PostProcessor::DestroyInstance();
    DeferredRenderer::DestroyInstance();
    WS_System* world = WS_System::GetInstance();
    EXPECT_TRUE(world->Initialise(3, "data:", 0));
    WS_BuildingManager& buildings = world->GetBuildingManager();
    buildings.Clear();
    EXPECT_EQ(buildings.Add(0), 1u);
    buildings.SetFadingOut(1, 1);

    Trace trace;
    {
        RealTurnKit::Round r;
        r.Open();
        HuxPtr<EffectsHelper> helper = HuxCreateObjectOf<EffectsHelper>();
        EXPECT_TRUE(helper);
        const float startTime = world->GetAccumulatedTime();
        r.harness.renderEvery = renderEvery;
        r.harness.renderStep = [&](float t)
        {
            const float before = world->GetAccumulatedTime();
            if (withHelper)
                helper->UpdateEveryFrame(t);
            trace.worldSteps += world->GetAccumulatedTime() != before ? 1u : 0u;
        };
        int frame = 0;
        r.EndInputFrames([&] {
            SendInputs(frame, RealTurnKit::VolleyScript(),
                       [&] { r.Creature(kShooter)->RequestCurrentEquip(int32_t(r.gun), true); });
            if (frame == 150)
                PostProcessor::GetInstance()->StartGreyScale(0.05f, 1.0f);
        });
        for (; frame < kFrames;)
        {
            r.Frame();
            ++frame;
            trace.checksums.push_back(r.harness.checksums.back());
        }
        trace.worldTime = world->GetAccumulatedTime() - startTime;
        trace.grey = PostProcessor::GetInstance()->GetSepia().GetIntensity();
        helper.Reset();
    }
    buildings.Clear();
    PostProcessor::DestroyInstance();
    DeferredRenderer::DestroyInstance();
    return trace;
}
} // namespace

TEST(EffectsHelperTurnDeterminismTest, TheHelperSteppingTheWorldLeavesTheTurnsChecksumsAsTheyWereAtEitherCadence)
{
    for (int renderEvery : {1, 3})
    {
        SCOPED_TRACE(testing::Message() << "rendered every " << renderEvery << " frames");
        const Trace without = RunTurn(renderEvery, false);
        ASSERT_EQ(without.checksums.size(), size_t(kFrames));
        EXPECT_EQ(without.worldSteps, 0u);
        for (int run = 0; run < 2; ++run)
        {
            const Trace with = RunTurn(renderEvery);
            EXPECT_EQ(FirstDifferingFrame(without.checksums, with.checksums, 0), 0) << "the turn's first differing frame";
            // The helper stepped the world, by the render frames' deltas, and the effects.
            EXPECT_GE(with.worldSteps, uint32_t(kFrames / renderEvery - 2));
            EXPECT_NEAR(with.worldTime, float(kFrames) / 60.0f, float(renderEvery + 1) / 60.0f);
            EXPECT_GT(with.grey, 0.0f);
        }
    }
}

// What the render side pushes to the creatures' meshes is kept out of their saved state: a turn
// rendered every third frame has the bytes of one rendered every frame.
TEST(EffectsHelperTurnDeterminismTest, TheTurnsChecksumsRepeatWhateverTheRenderCadence)
{
    const Trace everyFrame = RunTurn(1);
    const Trace everyThird = RunTurn(3);
    EXPECT_EQ(FirstDifferingFrame(everyFrame.checksums, everyThird.checksums, 0), 0) << "the turn's first differing frame";
}
