// The post-processor's timed effects without a renderer: the explosion queue plays its effects
// one after the other (a parallel one at once), stopping fades out, and the direct controls.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HuxScript/Datum.h"
#include "Skurls/Render/PostProcessor.h"

namespace
{
// The rates are steps per frame at 60 frames a second, so a clock moved by this much makes one
// whole step.
constexpr float kFrame = 1.0f / 60.0f;

class PostProcessorEffects : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The post-processor is one shared instance, so an earlier test's effects would still be
        // in it if it were not destroyed and made again.
        PostProcessor::DestroyInstance();
        post = PostProcessor::GetInstance();
        post->Initialise();
        // The first update only sets the clock and counts no time. With it done here, the first
        // call of Frames already makes a full step.
        post->Update(0.0f);
    }
    void TearDown() override { PostProcessor::DestroyInstance(); }

    // The clock runs on from one call to the next, so Frames(2) and then Frames(1) is the same as
    // Frames(3).
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            now += kFrame;
            post->Update(now);
        }
    }

    HuxPtr<HuxScript::Datum> Section(const std::string& body)
    {
        const std::string text = "PostProcess = { " + body + " }";
        HuxPtr<HuxScript::Datum> root = HuxScript::Datum::Load("effects", text.data(), text.data() + text.size());
        EXPECT_TRUE(root && root->GetChildCount() > 0);
        return root;
    }

    // Points to the shared instance and does not own it; it is stale once DestroyInstance has run,
    // until SetUp fetches the new one.
    PostProcessor* post = nullptr;
    float now = 0.0f;
};

// Flashes of 0.5 that take two frames up and two down.
constexpr const char* kTwoInTurn =
    "NumOfEffects = 2; "
    "ExplosionEffect1 = { EffectIntensity = 0.5; Type = Sepia; Style = Flash; InDuration = 0.0333333; "
    "OutDuration = 0.0333333; } "
    "ExplosionEffect2 = { EffectIntensity = 0.5; Type = Invert; Style = Flash; InDuration = 0.0333333; "
    "OutDuration = 0.0333333; }";

TEST_F(PostProcessorEffects, TwoQueuedEffectsPlayInTurn)
{
    // 0.5 over 0.0333333 s is 0.25 a frame, so the sepia goes 0.25, 0.5, 0.25, 0. It is still
    // visible on the third frame and gone on the fourth, and the invert starts on the fifth.
    HuxPtr<HuxScript::Datum> root = Section(kTwoInTurn);
    post->PlayExplosionEffects(root.Get());
    Frames(1);
    EXPECT_TRUE(post->GetSepia().IsFlashing());
    EXPECT_FALSE(post->GetInvert().IsFlashing());
    // A waiting effect stays loaded in its slot; the slot is emptied when the effect starts, which
    // is how the later check tells that it has left the queue.
    EXPECT_TRUE(post->GetQueued(1).loaded);
    // The sepia rises and falls over four frames; the invert waits until it has faded.
    Frames(2);
    EXPECT_FALSE(post->GetInvert().IsFlashing());
    EXPECT_GT(post->GetSepia().GetIntensity(), PP_Effect::kNear);
    Frames(1);
    EXPECT_FALSE(post->GetSepia().IsFlashing());
    EXPECT_FALSE(post->GetInvert().IsFlashing());
    Frames(1);
    EXPECT_TRUE(post->GetInvert().IsFlashing());
    EXPECT_FALSE(post->GetQueued(1).loaded);
}

TEST_F(PostProcessorEffects, AParallelEffectStartsAtOnce)
{
    // 0.1 s for 0.5 takes six frames up, so on the second frame the sepia is far from done and the
    // vivid can only have started beside it.
    HuxPtr<HuxScript::Datum> root = Section(
        "NumOfEffects = 2; "
        "ExplosionEffect1 = { EffectIntensity = 0.5; Type = Sepia; Style = Flash; InDuration = 0.1; } "
        "ExplosionEffect2 = { EffectIntensity = 0.5; Type = Vivid; Style = Flash; InDuration = 0.1; "
        "PlaysParallel = true; }");
    post->PlayExplosionEffects(root.Get());
    Frames(1);
    EXPECT_TRUE(post->GetSepia().IsFlashing());
    // The next frame the vivid starts while the sepia is still rising.
    Frames(1);
    EXPECT_TRUE(post->GetVivid().IsFlashing());
    EXPECT_GT(post->GetSepia().GetIntensity(), PP_Effect::kNear);
    EXPECT_FALSE(post->GetQueued(1).loaded);
}

TEST_F(PostProcessorEffects, TheFirstDeltaAndABackwardClockCountNothing)
{
    // A new instance without the fixture's Update(0), so that the update at 1000 s is the first
    // one it sees.
    PostProcessor::DestroyInstance();
    post = PostProcessor::GetInstance();
    post->Initialise();
    post->StartGreyScale(0.1f, 1.0f);
    post->Update(1000.0f);
    EXPECT_EQ(post->GetFrameDelta(), 0.0f);
    EXPECT_EQ(post->GetSepia().GetIntensity(), 0.0f);
    post->Update(999.0f);
    EXPECT_EQ(post->GetFrameDelta(), 0.0f);
    EXPECT_EQ(post->GetSepia().GetIntensity(), 0.0f);
    // The step back to 999 counted no time but became the new base: one frame on from it gives one
    // step of 0.1. Were 1000 still the base, nothing would move here. The tolerance is wide
    // because floats near 999 lie about 0.00006 s apart, which shows in a delta of 0.0167 s.
    post->Update(999.0f + kFrame);
    EXPECT_NEAR(post->GetSepia().GetIntensity(), 0.1f, 1e-3f);
}

struct StopCase
{
    int32_t type;
    bool flashingAfterStop;
};

// The parameter comes through WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class PostProcessorStop : public PostProcessorEffects, public ::testing::WithParamInterface<StopCase>
{
};

TEST_P(PostProcessorStop, EndsFlashingForTheFirstFourTypesOnly)
{
    PostProcessEffectDesc desc;
    desc.type = GetParam().type;
    desc.style = kPPStyle_Flash;
    desc.intensity = 0.5f;
    desc.inRate = 0.1f;
    desc.outRate = 0.05f;
    post->PlayEffect(desc);
    // Two frames at 0.1 bring the effect to 0.2 of its 0.5, so the stop finds it on its way up.
    Frames(2);
    post->StopEffect(desc);
    // Indexed by the type's number. Grey scale has no effect of its own and shares the sepia's;
    // the null entry belongs to a type that no case uses.
    PP_Effect* effects[] = {&post->GetSepia(), &post->GetSepia(), &post->GetTint(), &post->GetInvert(),
                            &post->GetVivid(), nullptr, &post->GetVignette()};
    PP_Effect* effect = effects[desc.type];
    EXPECT_EQ(effect->IsFlashing(), GetParam().flashingAfterStop);
    EXPECT_EQ(effect->GetTarget(), 0.0f);
    // The stop puts the description's out rate in both directions, so the 0.1 of the fade in is
    // gone.
    EXPECT_EQ(effect->GetInRate(), 0.05f);
    EXPECT_EQ(effect->GetOutRate(), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Types, PostProcessorStop,
                         ::testing::Values(StopCase{kPPEffect_Sepia, false}, StopCase{kPPEffect_GreyScale, false},
                                           StopCase{kPPEffect_Tint, false}, StopCase{kPPEffect_Invert, false},
                                           StopCase{kPPEffect_Vivid, true}, StopCase{kPPEffect_Vignette, true}));

// Every stop fades from the intensity it finds at the rate it is given, a step a frame, whatever
// started the effect and wherever its fade in had got to.
TEST_F(PostProcessorEffects, EachStopFadesFromThePresentIntensityAtItsRate)
{
    // One frame at 0.25 takes this to 0.25; stopped there, it falls by 0.1 a frame to 0.15 and
    // 0.05, and then to 0 instead of below it.
    PostProcessEffectDesc flash;
    flash.type = kPPEffect_Sepia;
    flash.style = kPPStyle_Flash;
    flash.intensity = 0.5f;
    flash.inRate = 0.25f;
    flash.outRate = 0.1f;
    // Four frames at 0.2 reach 0.8 and the next two hold it; the stop then gives 0.5, 0.2 and 0.
    PostProcessEffectDesc manual;
    manual.type = kPPEffect_Vivid;
    manual.style = kPPStyle_Manual;
    manual.intensity = 0.8f;
    manual.inRate = 0.2f;
    manual.outRate = 0.3f;
    struct Case
    {
        const char* what;
        std::function<void(PostProcessor&)> start;
        int framesIn;
        std::function<void(PostProcessor&)> stop;
        // A plain function pointer is enough since these lambdas capture nothing; start and stop
        // are std::function because some of them capture the descriptions above.
        PP_Effect& (*effect)(PostProcessor&);
        std::vector<float> after; // the intensity on each frame after the stop
    };
    // The return type is written out because a lambda would otherwise return a copy of the effect,
    // and the frames after the stop would not show in it.
    const auto sepia = [](PostProcessor& p) -> PP_Effect& { return p.GetSepia(); };
    const auto vivid = [](PostProcessor& p) -> PP_Effect& { return p.GetVivid(); };
    const auto vignette = [](PostProcessor& p) -> PP_Effect& { return p.GetVignette(); };
    // Grey scale at 0.25 a frame is at 0.5 after two frames, and a stop at 0.1 goes on from there
    // with 0.4, not from the full 1. A stop at rate 0 leaves the intensity where it is, and a
    // vignette stopped before its first frame stays at 0.
    const std::vector<Case> cases = {
        {"grey scale at its peak", [](PostProcessor& p) { p.StartGreyScale(0.5f, 1.0f); }, 2,
         [](PostProcessor& p) { p.StopGreyScale(0.25f); }, sepia, {0.75f, 0.5f, 0.25f, 0.0f, 0.0f}},
        {"grey scale half way in", [](PostProcessor& p) { p.StartGreyScale(0.25f, 1.0f); }, 2,
         [](PostProcessor& p) { p.StopGreyScale(0.1f); }, sepia, {0.4f, 0.3f, 0.2f, 0.1f, 0.0f}},
        {"grey scale stopped slowly", [](PostProcessor& p) { p.StartGreyScale(0.5f, 1.0f); }, 2,
         [](PostProcessor& p) { p.StopGreyScale(0.0f); }, sepia, {1.0f, 1.0f, 1.0f}},
        {"vignette at its alpha", [](PostProcessor& p) { p.StartVignette(0.4f, 0.8f); }, 2,
         [](PostProcessor& p) { p.StopVignette(0.2f); }, vignette, {0.6f, 0.4f, 0.2f, 0.0f}},
        {"vignette before any frame", [](PostProcessor& p) { p.StartVignette(0.4f, 0.8f); }, 0,
         [](PostProcessor& p) { p.StopVignette(0.2f); }, vignette, {0.0f, 0.0f}},
        {"a flash on its way up", [&](PostProcessor& p) { p.PlayEffect(flash); }, 1,
         [&](PostProcessor& p) { p.StopEffect(flash); }, sepia, {0.15f, 0.05f, 0.0f, 0.0f}},
        {"a manual effect held", [&](PostProcessor& p) { p.PlayEffect(manual); }, 6,
         [&](PostProcessor& p) { p.StopEffect(manual); }, vivid, {0.5f, 0.2f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case needs a post-processor with nothing playing, so the fixture's own steps are
        // run again by hand around it.
        SetUp();
        c.start(*post);
        Frames(c.framesIn);
        c.stop(*post);
        PP_Effect& effect = c.effect(*post);
        for (size_t i = 0; i < c.after.size(); ++i)
        {
            Frames(1);
            // The qualified call reads the base class's intensity, which the rates move, even
            // where an effect's own GetIntensity gives something else.
            EXPECT_NEAR(effect.PP_Effect::GetIntensity(), c.after[i], 1e-5f) << "frame " << i + 1;
        }
        TearDown();
        // SetUp starts the new instance's clock at 0. If the time were not put back, the next
        // case's first frame would count all the earlier frames as one large step.
        now = 0.0f;
    }
}

TEST_F(PostProcessorEffects, AManualEffectIsLockedAndHoldsItsTarget)
{
    PostProcessEffectDesc desc;
    desc.type = kPPEffect_Tint;
    desc.style = kPPStyle_Manual;
    desc.intensity = 0.6f;
    desc.inRate = 0.3f;
    desc.colour[0] = 1.0f;
    post->PlayEffect(desc);
    // PlayEffect sets the lock in the caller's own description, so a later Load leaves a manual
    // effect's values alone.
    EXPECT_TRUE(desc.locked);
    // Two frames at 0.3 reach 0.6; the other three show that the effect stays there and does not
    // fade by itself.
    Frames(5);
    EXPECT_FALSE(post->GetTint().IsFlashing());
    EXPECT_FLOAT_EQ(post->GetTint().PP_Effect::GetIntensity(), 0.6f);
    // The alpha range ends at the intensity: the tint's own intensity is its alpha.
    EXPECT_FLOAT_EQ(post->GetTint().GetIntensity(), 0.36f);
    // The description was given no out rate here; the effect has the in rate for both directions.
    EXPECT_EQ(post->GetTint().GetOutRate(), 0.3f);
}

TEST_F(PostProcessorEffects, GreyScaleAndVignetteControls)
{
    post->StartGreyScale(0.5f, 1.0f);
    Frames(2);
    // Grey scale plays on the sepia effect: two steps of 0.5 bring it to the full 1.
    EXPECT_FLOAT_EQ(post->GetSepia().GetIntensity(), 1.0f);
    EXPECT_FLOAT_EQ(post->GetSepia().GetColour()[1], 1.0f);
    // A quarter a frame from full: four frames, and a fifth for what the frames' float deltas
    // leave of the last step.
    post->StopGreyScale(0.25f);
    Frames(5);
    EXPECT_FLOAT_EQ(post->GetSepia().GetIntensity(), 0.0f);

    // Set directly, the alpha reads back at once, without a frame in between.
    post->SetVignetteAlpha(0.4f);
    EXPECT_FLOAT_EQ(post->GetVignetteAlpha(), 0.4f);
    post->StartVignette(0.5f, 0.8f);
    Frames(2);
    EXPECT_FLOAT_EQ(post->GetVignette().GetAlphaRange()[1], 0.8f);
    // A rate of 1 is more than the intensity left, so a single frame ends the vignette at exactly
    // 0.
    post->StopVignette(1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(post->GetVignette().GetIntensity(), 0.0f);
}
} // namespace
