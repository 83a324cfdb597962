// Authored settings that break a formula (a negative base, a division by zero, a span of
// nothing, a clock that cannot cycle, counts at the limits of their types), each run through the
// service's frames with attached emitters: every live particle stays finite in everything the
// renderer and the step read, so do the transforms of the emitters attached to it, and the slot
// bookkeeping stays true to the geometry after every frame.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "HUX/src/XSPx/ParticleTestSupport.h"
#include "XMath/XColor.h"
#include "XS/core/XSClassKind.h"
#include "XSPx/emitters/XMissileTrailEmitter.h"
#include "XSPx/emitters/XSnowEmitter.h"

namespace
{
using namespace ParticleTest;

constexpr float kStep = 1.0f / 60.0f;
// 90 steps of 1/60 make 1.5 seconds, three times the life span of 0.5 given to the attached
// emitters, so their end falls within the run as well as their start.
constexpr int kFrames = 90;
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// False for NaN and for both infinities, which is why one test per component is enough for every
// kind of broken result.
bool Finite(const XVector3f& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A busy emitter every rule of the step runs on: spread and speed, gravity and wind, damping,
// spin, both changes of size and colour, a fade, an animated page, a disc and per-particle
// offsets.
template <class T> HuxPtr<T> Busy()
{
    HuxPtr<T> e = Running<T>(40, 120.0f, 0.5f, 0.5f);
    e->m_energyDeviation = 0.2f;
    e->m_initialSpeed = 3.0f;
    e->m_maxSpreadAngle = 90.0f;
    e->m_gravity = 2.0f;
    e->m_windVector = {0.5f, 0.1f, 0.0f};
    e->m_emitterShape = kEmitterShapeDisc;
    e->m_maxEmitterRadius = 2.0f;
    e->m_fadeMode = kFadeModeFadeInOut;
    // Start and target alpha differ, as do the other start and end settings here, so each change
    // has real arithmetic to do. With equal ends a broken share of the way could go unnoticed.
    e->m_initialAlpha = 0.0f;
    e->m_targetAlpha = 1.0f;
    e->m_fadeInEnergy = 0.4f;
    e->m_fadeOutEnergy = 0.2f;
    e->m_sizeChange = kSizeChangeSingleStage;
    e->m_finalSizeFactor = 2.0f;
    e->m_offsetPhyToRend = {0.3f, 0.0f, 0.0f};
    return e;
}

// Adds the settings that the basic cases use on top of Busy. The trail and snow cases start from
// Busy directly and do without these.
HuxPtr<XBasicEmitter> BusyBasic()
{
    HuxPtr<XBasicEmitter> e = Busy<XBasicEmitter>();
    e->m_finalSpeedFactor = 0.5f;
    e->m_rotationDirection = kRotationDirectionAny;
    e->m_maxRotationRate = 90.0f;
    e->m_colourChange = kColourChangeSingleStage;
    e->m_finalColour = {1.0f, 0.5f, 0.0f, 1.0f};
    e->m_numFrames = 4;
    e->m_pageFrameWidth = 2;
    e->m_animationFrameRate = 10.0f;
    e->m_randomStartFrame = true;
    e->m_velocityStretchEnabled = true;
    return e;
}

struct Case
{
    const char* name;
    // A factory and not a ready emitter: the table can be built once, while each run still gets a
    // fresh emitter that no earlier case has changed.
    std::function<HuxPtr<XParticleEmitter>()> make;
};

HuxPtr<XParticleEmitter> Basic(const std::function<void(XBasicEmitter&)>& edit)
{
    HuxPtr<XBasicEmitter> e = BusyBasic();
    // The edit comes last so that it overrides the busy values. A case names only the settings it
    // breaks, and the rest of the step's rules stay switched on around them.
    edit(*e);
    // The returned pointer takes its own reference before the local one is released, so the
    // emitter outlives this function under its base type.
    return HuxPtr<XParticleEmitter>(e.Get());
}

const std::vector<Case>& Cases()
{
    // Built on the first call and shared afterwards. Its lambdas capture nothing and only create
    // emitters when called.
    static const std::vector<Case> cases = {
        {"a negative final speed factor (to a power that is no integer)",
         [] { return Basic([](XBasicEmitter& e) { e.m_finalSpeedFactor = -0.5f, e.m_initialEnergy = 0.3f; }); }},
        {"a final speed factor of NaN", [] { return Basic([](XBasicEmitter& e) { e.m_finalSpeedFactor = kNaN; }); }},
        {"a huge speed factor over a tiny life",
         [] { return Basic([](XBasicEmitter& e) { e.m_finalSpeedFactor = 1e30f, e.m_initialEnergy = 1e-3f; }); }},
        {"particles born without energy",
         [] { return Basic([](XBasicEmitter& e) { e.m_initialEnergy = 0.0f; }); }},
        {"a negative life with a deviation that gives some life",
         [] { return Basic([](XBasicEmitter& e) { e.m_initialEnergy = -0.1f, e.m_energyDeviation = 0.5f; }); }},
        {"fades whose spans are nothing",
         [] { return Basic([](XBasicEmitter& e) { e.m_fadeInEnergy = e.m_initialEnergy, e.m_fadeOutEnergy = 0.0f; }); }},
        {"a fade-in over no span",
         [] { return Basic([](XBasicEmitter& e) { e.m_fadeMode = kFadeModeFadeIn, e.m_fadeInEnergy = e.m_initialEnergy; }); }},
        {"a fade-out over no span",
         [] { return Basic([](XBasicEmitter& e) { e.m_fadeMode = kFadeModeFadeOut, e.m_fadeOutEnergy = 0.0f; }); }},
        {"two-stage changes whose stages have no span",
         [] {
             return Basic(
                 [](XBasicEmitter& e)
                 {
                     e.m_sizeChange = kSizeChangeTwoStage;
                     e.m_colourChange = kColourChangeTwoStage;
                     // A stage that starts and ends at 0.3 has a length of 0.3 - 0.3 = 0, so the
                     // share of it that has passed cannot be found by plain division. The same
                     // holds for the other three stages.
                     e.m_firstSizeChangeStart = e.m_firstSizeChangeEnd = 0.3f;
                     e.m_secondSizeChangeStart = e.m_secondSizeChangeEnd = 0.1f;
                     e.m_firstColourChangeStart = e.m_firstColourChangeEnd = 0.3f;
                     e.m_secondColourChangeStart = e.m_secondColourChangeEnd = 0.1f;
                 });
         }},
        {"a rectangle whose page has no frame rate",
         [] {
             return Basic(
                 [](XBasicEmitter& e)
                 {
                     e.m_emitterShape = kEmitterShapeXYRect_Edges;
                     e.m_edges = 0xF;
                     // Both radii are equal, so nothing lies between the inner and outer
                     // rectangle, and a frame rate of 0 leaves a page frame without a finite
                     // duration of 1 / rate.
                     e.m_minEmitterRadius = 3.0f;
                     e.m_maxEmitterRadius = 3.0f;
                     e.m_animationFrameRate = 0.0f;
                 });
         }},
        {"the largest page and a page width of 0",
         [] { return Basic([](XBasicEmitter& e) { e.m_numFrames = 0xFFFF, e.m_pageFrameWidth = 0; }); }},
        {"an alternate rate whose cycle takes no time",
         [] {
             // The flat span is set to 0 while the alternate rate is on, so that a clock that
             // steps through whole cycles gets no further by stepping.
             return Basic([](XBasicEmitter& e) { e.m_useAltRate = true, e.m_altRate = 60.0f, e.m_flatAltTimeSpan = 0.0f; });
         }},
        {"an endless rate", [] { return Basic([](XBasicEmitter& e) { e.m_rate = kInf; }); }},
        {"a rate of NaN", [] { return Basic([](XBasicEmitter& e) { e.m_rate = kNaN; }); }},
        {"a sphere launched at no speed",
         [] {
             // A velocity of length 0 has no direction, and normalising it would divide by zero.
             // The minimum radius of 1 still asks for a place away from the centre.
             return Basic([](XBasicEmitter& e)
                          { e.m_emitterShape = kEmitterShapeSphere, e.m_initialSpeed = 0.0f, e.m_minEmitterRadius = 1.0f; });
         }},
        {"equal spin rates", [] { return Basic([](XBasicEmitter& e) { e.m_minRotationRate = e.m_maxRotationRate = 45.0f; }); }},
        {"a trail with a negative gap",
         [] {
             HuxPtr<XMissileTrailEmitter> e = Busy<XMissileTrailEmitter>();
             e->m_emitterUsesWorldSpace = true;
             // A negative gap turns the sign of any count worked out as distance over gap, which
             // matters here because the run moves the emitter in every frame.
             e->m_maxParticleGap = -1.0f;
             return HuxPtr<XParticleEmitter>(e.Get());
         }},
        {"a trail with a gap of almost nothing",
         [] {
             HuxPtr<XMissileTrailEmitter> e = Busy<XMissileTrailEmitter>();
             e->m_emitterUsesWorldSpace = true;
             // The run moves the emitter by 0.25 per frame, and 0.25 / 1e-30 is 2.5e29, far beyond
             // what a 32-bit count can hold. Filling the trail by that quotient alone would never
             // finish.
             e->m_maxParticleGap = 1e-30f;
             e->m_randomParticleOffset = 0.1f;
             return HuxPtr<XParticleEmitter>(e.Get());
         }},
        {"a snow field in a rectangle without a fade-out energy",
         [] {
             HuxPtr<XSnowEmitter> e = Busy<XSnowEmitter>();
             e->m_emitterShape = kEmitterShapeXYRect;
             e->m_minEmitterRadius = 20.0f;
             e->m_maxEmitterRadius = 20.0f;
             e->m_fadeOutEnergy = 0.0f;
             // The disturbance is given an amount of 1 so that it has an effect, while its
             // interval is 0. Together with the fade-out energy of 0 this puts two empty spans
             // into one case.
             e->m_disturbIntervalEnergy = 0.0f;
             e->m_maxDisturbAmount = 1.0f;
             return HuxPtr<XParticleEmitter>(e.Get());
         }},
    };
    return cases;
}

// The attached emitters each particle of a case carries: small and plain.
HuxPtr<XBasicEmitter> Attached()
{
    HuxPtr<XBasicEmitter> e = Running<XBasicEmitter>(4, 30.0f, 0.1f, 0.2f);
    // Inactive in the template; the life span keeps whatever is started from it short, so attached
    // emitters come to an end during the run.
    e->m_active = false;
    e->m_lifeSpan = 0.5f;
    return e;
}

// What is wrong with the emitter's live particles and attached emitters, or empty.
std::string Fault(XEmitterEntity& entity)
{
    const BaseEmitterState* state = entity.GetState();
    const XPsParticleSet* set = entity.GetEmitter()->GetParticleSet();
    if (state == nullptr || set == nullptr)
        return "no state";
    // Checked before any value is read, because the loop runs over the used slots and indexes the
    // state's arrays directly with them.
    if (!state->Validate(*set))
        return "slot bookkeeping";
    for (int32_t i = 0; i < state->GetUsedSlots(); ++i)
    {
        const XCoord4f p = At<XCoord4f>(set->m_positionSize, static_cast<uint32_t>(i));
        // The w component serves as both size and live mark. Used slots may include free ones
        // below the highest live particle, and what those hold is of no interest.
        if (!(p.w > 0.0f))
            continue;
        const std::string slot = " of slot " + std::to_string(i);
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || !std::isfinite(p.w))
            return "position or size" + slot;
        const XVector4f& v = state->velocities[i];
        if (!Finite({v.x, v.y, v.z}) || !std::isfinite(state->energies[i]))
            return "velocity or energy" + slot;
        const XColor4f c = At<XColor4f>(set->m_color, static_cast<uint32_t>(i));
        if (!std::isfinite(At<float>(set->m_alpha, static_cast<uint32_t>(i))) || !std::isfinite(c.r) ||
            !std::isfinite(c.a))
            return "alpha or colour" + slot;
        if (!std::isfinite(At<float>(set->m_rotation, static_cast<uint32_t>(i))) ||
            !std::isfinite(At<float>(set->m_frame, static_cast<uint32_t>(i))) ||
            !Finite(At<XVector3f>(set->m_velocity, static_cast<uint32_t>(i))) ||
            !Finite(At<XVector3f>(set->m_offsets, static_cast<uint32_t>(i))))
            return "what the renderer reads" + slot;
        // Finite is not enough for a frame number: it must also stay below 65536, just above the
        // 65535 frames of the largest page case. An emitter without frame data has an empty array
        // and skips this check.
        if (static_cast<uint32_t>(i) < set->m_frame.GetCount() &&
            !(At<float>(set->m_frame, static_cast<uint32_t>(i)) < static_cast<float>(0x10000)))
            return "frame past the page" + slot;
        // Children are matched to particles by slot. A list may be shorter than the slots or hold
        // an empty entry, and both simply mean that this particle carries nothing.
        for (const auto* children : {&state->secondaryChildren, &state->deathChildren})
            if (static_cast<size_t>(i) < children->size() && (*children)[i] &&
                !Finite((*children)[i]->GetEmitterPosition()))
                return "attached emitter's place" + slot;
    }
    return std::string();
}
} // namespace

TEST(XParticleHostileSettings, EveryLiveParticleStaysFiniteAndItsSlotsTrue)
{
    for (const Case& c : Cases())
    {
        SCOPED_TRACE(c.name);
        // A service per case, with the clock below starting again at 0, so nothing left by one
        // case can affect the next.
        HuxPtr<ParticleService> service = MakeService();
        HuxPtr<XParticleEmitter> templ = c.make();
        HuxPtr<XBasicEmitter> attached = Attached();
        // Only basic emitters get attached ones, and the same small template then fills both
        // attached places. Trail and snow emitters run without any.
        const bool basic = XSCast<XBasicEmitter>(templ.Get()) != nullptr;
        HuxPtr<XEmitterEntity> entity =
            Adopt(service->CreateEmitter(templ, "Layer", 1, basic ? attached.Get() : nullptr,
                                         basic ? attached.Get() : nullptr));
        // This ends the whole test and not only this case, since the entity is dereferenced in
        // each frame.
        ASSERT_TRUE(entity);
        float time = 0.0f;
        std::string fault;
        // Stops at the first fault, so the report names the frame in which a value went wrong and
        // not a later one that inherited it.
        for (int frame = 0; frame < kFrames && fault.empty(); ++frame)
        {
            time += kStep;
            // Moves 0.25 along x per frame, up to 22.25 in frame 89. Without this motion the trail
            // cases would have no gap to fill.
            entity->SetPosition({0.25f * static_cast<float>(frame), 1.0f, 0.0f});
            // Both updates get the same time, and the check waits for the two of them, so it sees
            // a finished frame.
            service->UpdateScheduled(time);
            service->UpdateEveryFrame(time);
            fault = Fault(*entity);
            if (!fault.empty())
                fault += " in frame " + std::to_string(frame);
        }
        // Comparing with the empty string makes a failure print the fault itself, such as
        // "velocity or energy of slot 3 in frame 12".
        EXPECT_EQ(fault, "");
    }
}
