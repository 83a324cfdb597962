// The fading of a screen effect: the step per frame, the flash that rises, holds and falls, and
// the uniform a subclass writes only when something changed.
#include <gtest/gtest.h>

#include <vector>

#include "Skurls/Render/PP_Sepia.h"
#include "Skurls/Render/PP_Tint.h"
#include "Skurls/Render/PP_Vignette.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSNew.h"
#include "XS/uniforms/XUniformFloat.h"
#include "XS/uniforms/XUniformVector4f.h"

namespace
{
constexpr float kFrame = 1.0f / 60.0f;

struct FadeCase
{
    const char* name;
    float target, inRate, outRate, sustainRate;
    bool flash;
    // The intensity after each frame; then whether it still flashes.
    std::vector<float> intensities;
    bool flashingAtEnd;
};

class PP_EffectFade : public ::testing::TestWithParam<FadeCase>
{
};

TEST_P(PP_EffectFade, MovesFrameByFrame)
{
    const FadeCase& c = GetParam();
    PP_Effect effect;
    effect.StartFade(0.0f, c.target, c.inRate, c.outRate);
    effect.SetFlashing(c.flash);
    effect.SetSustain(c.sustainRate, 1.0f);
    for (size_t i = 0; i < c.intensities.size(); ++i)
    {
        effect.Update(kFrame);
        EXPECT_NEAR(effect.GetIntensity(), c.intensities[i], 1e-6f) << "frame " << i;
    }
    EXPECT_EQ(effect.IsFlashing(), c.flashingAtEnd);
    // At its target an effect is at rest: the next frame changes nothing.
    if (effect.GetIntensity() == effect.GetTarget())
    {
        effect.Update(kFrame);
        EXPECT_FALSE(effect.ChangedThisFrame());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PP_EffectFade,
    ::testing::Values(FadeCase{"RateZeroStays", 0.5f, 0.0f, 0.0f, 0.0f, false, {0.0f, 0.0f, 0.0f}, false},
                      FadeCase{"ManualRisesToItsTarget", 0.5f, 0.2f, 0.0f, 0.0f, false, {0.2f, 0.4f, 0.5f, 0.5f},
                               false},
                      FadeCase{"FlashRisesFallsAndStops", 0.5f, 0.25f, 0.25f, 0.0f, true,
                               {0.25f, 0.5f, 0.25f, 0.0f}, false},
                      // Two frames of sustain at the peak (0.5 a frame up to 1), then the fall.
                      FadeCase{"FlashWithSustainHoldsAtItsPeak", 0.5f, 0.25f, 0.25f, 0.5f, true,
                               {0.25f, 0.5f, 0.5f, 0.5f, 0.25f, 0.0f}, false},
                      FadeCase{"FlashStillRising", 0.5f, 0.1f, 0.1f, 0.0f, true, {0.1f, 0.2f}, true}),
    [](const ::testing::TestParamInfo<FadeCase>& info) { return std::string(info.param.name); });

TEST(PP_Effect, ThirtyFramesASecondStepTwiceTheRate)
{
    PP_Effect sixty, thirty;
    sixty.StartFade(0.0f, 1.0f, 0.1f, 0.1f);
    thirty.StartFade(0.0f, 1.0f, 0.1f, 0.1f);
    sixty.Update(1.0f / 60.0f);
    sixty.Update(1.0f / 60.0f);
    thirty.Update(1.0f / 30.0f);
    EXPECT_NEAR(thirty.GetIntensity(), 0.2f, 1e-6f);
    EXPECT_NEAR(thirty.GetIntensity(), sixty.GetIntensity(), 1e-6f);
}

TEST(PP_Effect, SustainTracksItsProgressAndEnds)
{
    PP_Effect effect;
    effect.StartFade(0.0f, 0.5f, 0.5f, 0.5f);
    effect.SetFlashing(true);
    effect.SetSustain(0.25f, 1.0f);
    effect.Update(kFrame);
    EXPECT_TRUE(effect.IsSustaining());
    EXPECT_EQ(effect.GetTarget(), 0.0f);
    for (int i = 0; i < 4; ++i)
        effect.Update(kFrame);
    EXPECT_FALSE(effect.IsSustaining());
    EXPECT_FLOAT_EQ(effect.GetSustainProgress(), 1.0f);
    EXPECT_FLOAT_EQ(effect.GetIntensity(), 0.5f);
}

// A uniform's changed mark shows a write.
bool TakeWritten(XContainer* uniform)
{
    const bool written = XSIsChanged(uniform);
    XSClearChanged(uniform);
    return written;
}

TEST(PP_Effect, SubclassesWriteTheirUniformOnlyWhenSomethingChanged)
{
    HuxPtr<XUniformVector4f> colour = XSMakeByRecord<XUniformVector4f>();
    HuxPtr<XUniformFloat> alpha = XSMakeByRecord<XUniformFloat>();
    ASSERT_TRUE(colour && alpha);
    PP_Sepia sepia;
    PP_Vignette vignette;
    sepia.SetUniform(colour.Get());
    vignette.SetUniform(alpha.Get());
    TakeWritten(colour.Get());
    TakeWritten(alpha.Get());

    // The first update after the uniform is handed over writes it.
    sepia.Update(kFrame);
    vignette.Update(kFrame);
    EXPECT_TRUE(TakeWritten(colour.Get()));
    EXPECT_FLOAT_EQ(colour->GetValue().y, 0.7f);
    EXPECT_TRUE(TakeWritten(alpha.Get()));
    EXPECT_FLOAT_EQ(alpha->GetValue(), 0.1f);
    // At rest: nothing.
    sepia.Update(kFrame);
    vignette.Update(kFrame);
    EXPECT_FALSE(TakeWritten(colour.Get()));
    EXPECT_FALSE(TakeWritten(alpha.Get()));
    // A fade writes every frame it moves, then stops.
    vignette.SetAlphaRange(0.0f, 1.0f);
    vignette.StartFade(0.0f, 0.5f, 0.25f, 0.25f);
    vignette.Update(kFrame);
    EXPECT_TRUE(TakeWritten(alpha.Get()));
    EXPECT_FLOAT_EQ(alpha->GetValue(), 0.25f);
    vignette.Update(kFrame);
    EXPECT_TRUE(TakeWritten(alpha.Get()));
    vignette.Update(kFrame);
    EXPECT_FALSE(TakeWritten(alpha.Get()));
    // A changed parameter is written once though the intensity stays.
    sepia.SetColour(1.0f, 1.0f, 1.0f, 0.0f);
    sepia.MarkParametersChanged();
    sepia.Update(kFrame);
    EXPECT_TRUE(TakeWritten(colour.Get()));
    EXPECT_FLOAT_EQ(colour->GetValue().y, 1.0f);
    sepia.Update(kFrame);
    EXPECT_FALSE(TakeWritten(colour.Get()));
}

TEST(PP_Effect, TintBlendsItsColoursAndAnswersItsAlpha)
{
    HuxPtr<XUniformVector4f> colour = XSMakeByRecord<XUniformVector4f>();
    ASSERT_TRUE(colour);
    PP_Tint tint;
    tint.SetUniform(colour.Get());
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    tint.SetEndColour(red);
    tint.SetAlphaRange(0.0f, 0.8f);
    tint.StartFade(0.0f, 1.0f, 0.5f, 0.5f);
    tint.Update(kFrame);
    EXPECT_FLOAT_EQ(tint.GetIntensity(), 0.4f);
    EXPECT_FLOAT_EQ(colour->GetValue().x, 0.5f);
    EXPECT_FLOAT_EQ(colour->GetValue().w, 0.4f);
}
} // namespace
