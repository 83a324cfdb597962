// How particles look over their life, each rule a function of the particle's energy (its life
// left): size, alpha, colour, animation frame and spin. A particle's age is InitialEnergy less
// its energy; an emitter whose particles are born without energy shows their end-of-life look.
#include <cstdint>
#include <limits>

#include "XMath/XColor.h"
#include "XMath/XCoord.h"
#include "XS/progeometry/XPsParticleSet.h"
#include "XSPx/emitters/XBasicEmitter.h"
#include "XSPx/state/BasicEmitterState.h"
#include "XSPx/step/XParticleStepParts.h"

namespace XParticleStep
{
namespace
{
// A size of 0 marks a free slot, so the size rules below hold a particle's size at or above this.
constexpr float kLeastSize = 0.0001f;
constexpr float kLiveSize = 1e-9f;
constexpr float kLeastSpan = 1e-9f;

// 1 - e / InitialEnergy: 1 for particles born without energy, which are spent at birth.
float SpentFraction(float initialEnergy, float energy)
{
    // Energy runs down from initialEnergy, so energy 1 of 4 gives 1 - 0.25 = 0.75.
    return initialEnergy != 0.0f ? 1.0f - energy / initialEnergy : 1.0f;
}

float AtLeast(float x, float least)
{
    // A NaN fails the comparison and comes out as the bound, here and in the two helpers below.
    return x > least ? x : least;
}

float AtMost1(float x)
{
    return x < 1.0f ? x : 1.0f;
}

float AtLeast0(float x)
{
    return x > 0.0f ? x : 0.0f;
}

// The integer part (toward zero) of x, held to the 32-bit range.
int32_t WholePart(float x)
{
    // Written as a negated test so that NaN also stops here: casting NaN or an out-of-range float
    // to an integer is undefined.
    if (!(x > -2147483648.0f))
        return std::numeric_limits<int32_t>::min();
    if (!(x < 2147483648.0f))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(x);
}
} // namespace

// Each size is worked out afresh from the particle's energy, never from its last size, so errors
// don't build up over frames. Age has to run first in the step. The single stage starts from the
// emitter's initial size and ignores birthSizes.
void ChangeSize(XParticleEmitter& e, BaseEmitterState& state, XPsParticleSet& set, const float* birthSizes,
                uint32_t sizeChange)
{
    if (sizeChange != kSizeChangeSingleStage && sizeChange != kSizeChangeTwoStage)
        return;
    const uint32_t used = static_cast<uint32_t>(state.GetUsedSlots());
    XCoord4f* p = Writable<XCoord4f>(set.m_positionSize, used);
    if (p == nullptr)
        return;
    const float* energy = state.energies.data();
    const float s0 = e.m_initialSize;
    if (sizeChange == kSizeChangeSingleStage)
    {
        // Initial size 2 with final factor 3 gives grow 4: at half the energy the size is 2 + 4 *
        // 0.5 = 4, at the end 6.
        const float grow = s0 * (e.m_finalSizeFactor - 1.0f);
        const float ie = e.m_initialEnergy;
        for (uint32_t i = 0; i < used; ++i)
        {
            // Free slots can lie among the used ones. The floor below would lift their 0 to a live
            // size, and the kill pass would then count them as particles.
            if (!(p[i].w > 0.0f))
                continue;
            // Without energy at birth a particle has its final size.
            const float size = ie != 0.0f ? s0 + grow * (ie - energy[i]) / ie : s0 + grow;
            // With a final factor of 0 the size would reach 0; the kill pass would skip the slot
            // as free and liveCount would never drop for it.
            p[i].w = AtLeast(size, kLeastSize);
        }
        return;
    }
    // Two stages; only a basic emitter has them.
    const XBasicEmitter& b = static_cast<const XBasicEmitter&>(e);
    // Starts and ends are energies, which fall with age, so a stage's start lies above its end:
    // from 3 to 1, energy 2 is halfway.
    const float firstStart = b.m_firstSizeChangeStart, secondStart = b.m_secondSizeChangeStart;
    const float firstSpan = firstStart - b.m_firstSizeChangeEnd;
    const float secondSpan = secondStart - b.m_secondSizeChangeEnd;
    const float toTarget = b.m_targetSizeFactor - 1.0f, toFinal = e.m_finalSizeFactor - b.m_targetSizeFactor;
    for (uint32_t i = 0; i < used; ++i)
    {
        if (!(p[i].w > kLiveSize))
            continue;
        // Starting from the slot's own birth size keeps particles born at different sizes
        // different through both stages.
        const float base = birthSizes != nullptr ? birthSizes[i] : s0;
        const float c1 = Clamp01((firstStart - energy[i]) / firstSpan);
        const float c2 = Clamp01((secondStart - energy[i]) / secondSpan);
        // Base 2, target factor 3 and final factor 1 give 2 + 4 = 6 after the first stage and 6 -
        // 4 = 2 after the second.
        p[i].w = AtLeast(base + toTarget * base * c1 + toFinal * base * c2, kLeastSize);
    }
}

void Fade(XParticleEmitter& e, BaseEmitterState& state, XPsParticleSet& set, uint32_t fadeMode)
{
    // Modes past the fade in and out stop here, so the default case below doesn't take them.
    if (fadeMode == kFadeModeNone || fadeMode > kFadeModeFadeInOut)
        return;
    const uint32_t used = static_cast<uint32_t>(state.GetUsedSlots());
    float* alpha = Writable<float>(set.m_alpha, used);
    if (alpha == nullptr)
        return;
    const float* energy = state.energies.data();
    const float ia = e.m_initialAlpha, ta = e.m_targetAlpha, fa = e.m_finalAlpha, ie = e.m_initialEnergy;
    switch (fadeMode)
    {
    // A fade over no span (or a negative one) is complete at once: as for the fade in and out,
    // the span is held above 0, so no alpha is a quotient of nothing.
    case kFadeModeFadeIn:
    {
        // The fade in ends when the energy has dropped to m_fadeInEnergy: born with 5 and set to
        // 4, a particle is halfway at 4.5.
        const float span = AtLeast(ie - e.m_fadeInEnergy, kLeastSpan);
        for (uint32_t i = 0; i < used; ++i)
            alpha[i] = ia + (fa - ia) * AtMost1((ie - energy[i]) / span);
        break;
    }
    case kFadeModeFadeOut:
    {
        // Above m_fadeOutEnergy the fraction is negative and held at 0, so alpha stays initial;
        // with 2 set, energy 0.5 is 0.75 of the way.
        const float out = AtLeast(e.m_fadeOutEnergy, kLeastSpan);
        for (uint32_t i = 0; i < used; ++i)
            alpha[i] = ia + (fa - ia) * AtLeast0(1.0f - energy[i] / out);
        break;
    }
    default:
    {
        // The two fades are summed: the first goes from initial to target alpha, the second adds
        // final less target, so both complete give the final alpha. They may overlap.
        const float F = AtLeast(e.m_fadeOutEnergy, kLeastSpan);
        const float G = AtLeast(ie - e.m_fadeInEnergy, kLeastSpan);
        for (uint32_t i = 0; i < used; ++i)
            alpha[i] =
                (fa - ta) * AtLeast0(1.0f - energy[i] / F) + ia + (ta - ia) * AtMost1((ie - energy[i]) / G);
        break;
    }
    }
}

// Colour, frame and spin are independent: an array that can't be made writable skips only its own
// part. Colour and frame follow from energy, while spin adds up over the steps and so needs dt.
void ColourFramesAndSpin(XBasicEmitter& e, BasicEmitterState& state, XPsParticleSet& set, float dt)
{
    const uint32_t used = static_cast<uint32_t>(state.GetUsedSlots());
    const float* energy = state.energies.data();
    if (e.m_colourChange == kColourChangeTwoStage || e.m_colourChange == kColourChangeSingleStage)
    {
        if (XColor4f* c = Writable<XColor4f>(set.m_color, used))
        {
            // Copies: the colours written could otherwise be the emitter's own, for the compiler.
            const XColor4f from = e.m_initialColour;
            if (e.m_colourChange == kColourChangeTwoStage)
            {
                const XColor4f mid = e.m_targetColour;
                const XColor4f to = e.m_finalColour;
                const float firstStart = e.m_firstColourChangeStart,
                            secondStart = e.m_secondColourChangeStart;
                const float firstSpan = firstStart - e.m_firstColourChangeEnd;
                const float secondSpan = secondStart - e.m_secondColourChangeEnd;
                for (uint32_t i = 0; i < used; ++i)
                {
                    const float c1 = Clamp01((firstStart - energy[i]) / firstSpan);
                    const float c2 = Clamp01((secondStart - energy[i]) / secondSpan);
                    // The second stage adds its change to the first: red 0, middle 1 and final 0.5
                    // give 0.75 with the second stage half done. The colour's own alpha is left as
                    // it was, unlike in the single stage.
                    c[i].r = from.r + (mid.r - from.r) * c1 + (to.r - mid.r) * c2;
                    c[i].g = from.g + (mid.g - from.g) * c1 + (to.g - mid.g) * c2;
                    c[i].b = from.b + (mid.b - from.b) * c1 + (to.b - mid.b) * c2;
                }
            }
            else
            {
                const XColor4f to = e.m_finalColour;
                const float ie = e.m_initialEnergy, alpha = e.m_initialAlpha;
                for (uint32_t i = 0; i < used; ++i)
                {
                    const float t = SpentFraction(ie, energy[i]);
                    c[i].r = from.r + (to.r - from.r) * t;
                    c[i].g = from.g + (to.g - from.g) * t;
                    c[i].b = from.b + (to.b - from.b) * t;
                    c[i].a = alpha;
                }
            }
        }
    }
    if (e.m_numFrames > 1 && e.m_animationFrameRate >= 1.0f)
    {
        if (float* frame = Writable<float>(set.m_frame, used))
        {
            // The mask wraps the frame number only for a power-of-two frame count: 8 frames give
            // mask 7.
            const int32_t mask = static_cast<int32_t>(e.m_numFrames) - 1;
            const float rate = e.m_animationFrameRate, ie = e.m_initialEnergy;
            // At rate 10 and age 1.25 the whole part is 12, and 12 & 7 shows frame 4.
            for (uint32_t i = 0; i < used; ++i)
                frame[i] = static_cast<float>(mask & WholePart(rate * (ie - energy[i])));
        }
    }
    const uint32_t spin = e.m_rotationDirection;
    if (spin == kRotationDirectionClockwise || spin == kRotationDirectionCounterClockwise ||
        spin == kRotationDirectionAny)
    {
        if (float* rotation = Writable<float>(set.m_rotation, used))
        {
            const float* rates = state.rotationRates.data();
            // All three directions add the rate alike, so the sense of the turn has to be in the
            // sign of the slot's rate.
            for (uint32_t i = 0; i < used; ++i)
                rotation[i] += dt * rates[i];
        }
    }
}
} // namespace XParticleStep
