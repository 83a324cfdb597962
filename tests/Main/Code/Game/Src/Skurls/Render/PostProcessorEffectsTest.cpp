// The post-processor's timed effects without a renderer: the explosion queue plays its effects
// one after the other (a parallel one at once), stopping fades out, and the direct controls.
#include <gtest/gtest.h>

#include <string>

#include "HuxScript/Datum.h"
#include "Skurls/Render/PostProcessor.h"

namespace
{
constexpr float kFrame = 1.0f / 60.0f;

class PostProcessorEffects : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PostProcessor::DestroyInstance();
        post = PostProcessor::GetInstance();
        post->Initialise();
        post->Update(0.0f);
    }
    void TearDown() override { PostProcessor::DestroyInstance(); }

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
    HuxPtr<HuxScript::Datum> root = Section(kTwoInTurn);
    post->PlayExplosionEffects(root.Get());
    Frames(1);
    EXPECT_TRUE(post->GetSepia().IsFlashing());
    EXPECT_FALSE(post->GetInvert().IsFlashing());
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
    post->Update(999.0f + kFrame);
    EXPECT_NEAR(post->GetSepia().GetIntensity(), 0.1f, 1e-3f);
}

struct StopCase
{
    int32_t type;
    bool flashingAfterStop;
};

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
    Frames(2);
    post->StopEffect(desc);
    PP_Effect* effects[] = {&post->GetSepia(), &post->GetSepia(), &post->GetTint(), &post->GetInvert(),
                            &post->GetVivid(), nullptr, &post->GetVignette()};
    PP_Effect* effect = effects[desc.type];
    EXPECT_EQ(effect->IsFlashing(), GetParam().flashingAfterStop);
    EXPECT_EQ(effect->GetTarget(), 0.0f);
    EXPECT_EQ(effect->GetInRate(), 0.05f);
    EXPECT_EQ(effect->GetOutRate(), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Types, PostProcessorStop,
                         ::testing::Values(StopCase{kPPEffect_Sepia, false}, StopCase{kPPEffect_GreyScale, false},
                                           StopCase{kPPEffect_Tint, false}, StopCase{kPPEffect_Invert, false},
                                           StopCase{kPPEffect_Vivid, true}, StopCase{kPPEffect_Vignette, true}));

TEST_F(PostProcessorEffects, AManualEffectIsLockedAndHoldsItsTarget)
{
    PostProcessEffectDesc desc;
    desc.type = kPPEffect_Tint;
    desc.style = kPPStyle_Manual;
    desc.intensity = 0.6f;
    desc.inRate = 0.3f;
    desc.colour[0] = 1.0f;
    post->PlayEffect(desc);
    EXPECT_TRUE(desc.locked);
    Frames(5);
    EXPECT_FALSE(post->GetTint().IsFlashing());
    EXPECT_FLOAT_EQ(post->GetTint().PP_Effect::GetIntensity(), 0.6f);
    // The alpha range ends at the intensity: the tint's own intensity is its alpha.
    EXPECT_FLOAT_EQ(post->GetTint().GetIntensity(), 0.36f);
    EXPECT_EQ(post->GetTint().GetOutRate(), 0.3f);
}

TEST_F(PostProcessorEffects, GreyScaleAndVignetteControls)
{
    post->StartGreyScale(0.5f, 1.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(post->GetSepia().GetIntensity(), 1.0f);
    EXPECT_FLOAT_EQ(post->GetSepia().GetColour()[1], 1.0f);
    post->StopGreyScale(0.25f);
    Frames(4);
    EXPECT_FLOAT_EQ(post->GetSepia().GetIntensity(), 0.0f);

    post->SetVignetteAlpha(0.4f);
    EXPECT_FLOAT_EQ(post->GetVignetteAlpha(), 0.4f);
    post->StartVignette(0.5f, 0.8f);
    Frames(2);
    EXPECT_FLOAT_EQ(post->GetVignette().GetAlphaRange()[1], 0.8f);
    post->StopVignette(1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(post->GetVignette().GetIntensity(), 0.0f);
}
} // namespace
