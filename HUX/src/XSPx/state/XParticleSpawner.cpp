// Steps in the order a birth runs them: the base birth (alpha, energy, direction, speed,
// launch turn, linear velocity, attached emitters), then for full births the filled mark, the
// shape's place and size, offset, world translation, the attached emitter moved to the
// particle, birth size, spin, colour and first frame.
#include "XSPx/state/XParticleSpawner.h"

#include <cmath>

#include "XMath/XEulerToMatrix.h"
#include "XMath/XFastMath.h"
#include "XMath/XMathFunctions.h"
#include "XS/progeometry/XPsParticleSet.h"
#include "XSPx/emitters/XBasicEmitter.h"
#include "XSPx/service/XEmitterEntity.h"
#include "XSPx/state/BasicEmitterState.h"
#include "XSPx/step/XParticleStepParts.h"

namespace
{
constexpr float kDegreesToRadians = 0.017453292f;
// A squared length: at or below it a velocity is too short to give the sphere shape a direction.
constexpr float kTiny = 1e-18f;

using XParticleStep::Writable;

float Abs(float x)
{
    return x < 0.0f ? -x : x;
}

// Scales (x, y, z) to length 1; a zero vector stays zero.
void Normalise(float& x, float& y, float& z)
{
    const float length = XMath::Sqrt(x * x + y * y + z * z);
    if (length > 0.0f)
        x /= length, y /= length, z /= length;
}
} // namespace

// With a non-null basic the state must really be a BasicEmitterState, as the cast is unchecked.
// With null, SpawnFull must not be called, since it dereferences m_basic.
XParticleSpawner::XParticleSpawner(XParticleEmitter& emitter, XBasicEmitter* basic, BaseEmitterState& state,
                                   XPsParticleSet& set)
    : m_emitter(emitter), m_basic(basic), m_state(state),
      m_basicState(basic != nullptr ? static_cast<BasicEmitterState*>(&state) : nullptr), m_set(set)
{
    if (emitter.m_emitterRotation != 0.0f)
    {
        XMath::EulerToMatrix({0.0f, 0.0f, emitter.m_emitterRotation * kDegreesToRadians},
                             XMath::kEulerOrderXYZ, m_turn);
        m_turns = true;
    }
}

// Gets the arrays for the full slot count, so that births can write to any slot without growing
// them. Call it before the first birth and give up on false. Arrays for features the emitter does
// not use are not requested; SpawnFull and End read a null pointer as "not in use".
bool XParticleSpawner::Begin()
{
    const uint32_t slots = m_emitter.m_maxParticles;
    m_positions = Writable<XCoord4f>(m_set.m_positionSize, slots);
    m_alpha = Writable<float>(m_set.m_alpha, slots);
    if (m_positions == nullptr || m_alpha == nullptr)
        return false;
    if (m_state.offsetsEnabled && (m_offsets = Writable<XVector3f>(m_set.m_offsets, slots)) == nullptr)
        return false;
    if (m_basic == nullptr)
        return true;
    if (m_basic->m_colourChange != kColourChangeNone &&
        (m_color = Writable<XColor4f>(m_set.m_color, slots)) == nullptr)
        return false;
    if (m_basic->m_numFrames >= 2 && (m_frame = Writable<float>(m_set.m_frame, slots)) == nullptr)
        return false;
    if (m_basic->HasSpin() && (m_rotation = Writable<float>(m_set.m_rotation, slots)) == nullptr)
        return false;
    return true;
}

// Answers -1 when the table is full, which with MaxParticles 0 is at once. Place the particle
// before taking another slot: until its size is written the slot still reads as free, and the next
// search could offer it again.
int32_t XParticleSpawner::TakeSlot()
{
    if (m_state.liveCount >= m_emitter.m_maxParticles)
        return -1;
    const int32_t slot = m_state.ChooseFreeSlot(m_set);
    // The bookkeeping never hands out a slot past the table; a broken one must not write there.
    if (slot < 0 || static_cast<uint32_t>(slot) >= m_emitter.m_maxParticles)
    {
        // Pulls the highest slot back inside the table, so that End does not size the arrays past
        // MaxParticles.
        m_state.highestUsed = static_cast<int32_t>(m_emitter.m_maxParticles) - 1;
        return -1;
    }
    // Raised only now, because ChooseFreeSlot counts on the number of live particles before this
    // birth.
    m_state.liveCount += 1;
    m_spawned = true;
    return slot;
}

// Takes exactly five draws whatever the settings. Adding, dropping or reordering one changes each
// later particle of this emitter, as they all share one random stream.
void XParticleSpawner::SpawnBase(int32_t slot)
{
    XParticleEmitter& e = m_emitter;
    XParticleRandom& random = m_state.random;
    m_alpha[slot] = e.m_initialAlpha;
    m_state.energies[slot] = e.m_initialEnergy + e.m_energyDeviation * random.U11();

    const float low = m_state.minSpread, high = m_state.maxSpread;
    // dy runs from 1 - high to 1 - low, and dx is held to what dy leaves of 1. A maximum spread of
    // 90 degrees gives high 0.5, so with low 0 dy is at least 0.5 and dx at most 0.5 either way:
    // 45 degrees on each side of +y.
    float dy = 1.0f - high + (high - low) * random.U01();
    float dx = random.U11() * (1.0f - Abs(dy));
    random.Next31(); // a third draw the direction does not use
    float dz = 0.0f;
    Normalise(dx, dy, dz);
    const float speed = e.m_initialSpeed + e.m_initialSpeedDeviation * random.U11();
    dx *= speed, dy *= speed;

    XVector4f& v = m_state.velocities[slot];
    if (e.m_emitterUsesWorldSpace)
    {
        // Row vectors times the upper rows of the transform; its translation is left out because
        // this is a velocity. z is set to 0, which keeps the motion in the XY plane.
        const auto& m = e.m_emitterXForm.m;
        v = {m[0][0] * dx + m[1][0] * dy, m[0][1] * dx + m[1][1] * dy, 0.0f, v.w};
    }
    else
    {
        v = {dx, dy, 0.0f, v.w};
    }
    if (m_turns)
    {
        const auto& m = m_turn.m;
        v = {v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0], v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1],
             v.x * m[0][2] + v.y * m[1][2] + v.z * m[2][2], v.w};
    }
    // Added after the turn, so the emitter rotation does not swing the linear velocity round.
    if (!e.m_recurringLinearVelocityUpdate)
        v.x += e.m_linearVelocity.x, v.y += e.m_linearVelocity.y;

    // The children belong to the slot and not to one particle, so a reused slot must have its
    // secondary emitter switched on again and its death emitter switched off.
    if (!m_state.secondaryChildren.empty() && m_state.secondaryChildren[slot])
        m_state.secondaryChildren[slot]->SetActive(true, false);
    if (!m_state.deathChildren.empty() && m_state.deathChildren[slot])
        m_state.deathChildren[slot]->SetActive(false, false);
}

// A first draw that is not above 0 is replaced by one from the upper half of the range. With size
// 1 and deviation 3, a draw of -0.5 gives -0.5, so the size comes from 1 to 2.5 instead. Uses one
// draw or two.
float XParticleSpawner::SizeWithFallback()
{
    const float s0 = m_emitter.m_initialSize, d = m_emitter.m_initialSizeDeviation;
    const float size = s0 + d * m_state.random.U11();
    return size > 0.0f ? size : s0 + 0.5f * d * m_state.random.U01();
}

// Here the minimum radius is the half width and the maximum radius the half height. The edge is
// picked by walking the four bits from a random start to the first one enabled: with edges 5 and k
// 1, bit 2 is off, so bit 4 is taken. With no edge enabled, 8 stands.
void XParticleSpawner::PlaceOnEdge(XCoord4f& p)
{
    static constexpr int32_t kBits[4] = {1, 2, 4, 8};
    XParticleRandom& random = m_state.random;
    const float R = m_emitter.m_maxEmitterRadius, r = m_emitter.m_minEmitterRadius;
    // U11 can be exactly -1, which makes k 4; the mask below wraps that to 0.
    const int32_t k = static_cast<int32_t>(Abs(4.0f * random.U11()));
    int32_t bit = 8;
    for (int32_t step : {0, 1, 2, 3})
    {
        const int32_t candidate = kBits[(k + step) & 3];
        if ((m_emitter.m_edges & candidate) != 0)
        {
            bit = candidate;
            break;
        }
    }
    switch (bit)
    {
    case 1: // the bottom edge
        p.x = r * random.U11();
        p.y = -R;
        break;
    case 2:
        p.x = r - 0.4f * r * Abs(random.U11());
        p.y = R * random.U11();
        break;
    case 4:
        p.x = 0.4f * r * Abs(random.U11()) - r;
        p.y = R * random.U11();
        break;
    default:
        p.x = r * random.U11();
        p.y = R - 0.1f * r * Abs(random.U11());
        break;
    }
}

// Needs SpawnBase to have run for this slot, since the sphere shape reads the new velocity and the
// edge shape overwrites part of it.
void XParticleSpawner::Place(int32_t slot, bool filled)
{
    XParticleEmitter& e = m_emitter;
    XParticleRandom& random = m_state.random;
    const float R = e.m_maxEmitterRadius, r = e.m_minEmitterRadius;
    XCoord4f& p = m_positions[slot];
    // Even along the radius, not over the area, so particles lie denser towards the middle.
    auto radius = [&] { return r > 0.0f ? r + random.U01() * (R - r) : R * random.U01(); };
    switch (e.m_emitterShape)
    {
    case kEmitterShapePoint:
        p = {0.0f, 0.0f, 0.0f, e.m_initialSize + e.m_initialSizeDeviation * random.U11()};
        break;
    case kEmitterShapeDisc:
    case kEmitterShapeCylinder:
    {
        const float rho = radius();
        float sine = 0.0f, cosine = 1.0f;
        XMath::FastSinCos(&sine, &cosine, XMath::kPi * random.U11());
        // Only the cosine of the angle is kept, which flattens the disc to a line along x. The
        // braces also fix the order of draws, left to right: place first, size last.
        p = {rho * cosine, 0.0f, 0.0f, SizeWithFallback()};
        if (e.m_emitterShape == kEmitterShapeCylinder)
        {
            const float H = e.m_cylinderEmitterMaxHeight, low = e.m_cylinderEmitterMinHeight;
            if (low > 0.0f)
            {
                // Leaves a gap around the middle: with H 5 and low 2, L runs from -3 to 3, so L 1
                // gives y 3 and L -1 gives y -3.
                const float L = (H - low) * random.U11();
                p.y = L >= 0.0f ? low + L : L - low;
            }
            else
            {
                p.y = H * random.U11();
            }
        }
        break;
    }
    case kEmitterShapeSphere:
    {
        const XVector4f& v = m_state.velocities[slot];
        float x = v.x, y = v.y, z = v.z;
        if (x * x + y * y + z * z <= kTiny)
        {
            x = random.U11();
            y = random.U11();
            z = random.U11();
        }
        // A negative speed has already reversed the velocity. Turning it back puts the particle on
        // the side it was aimed at, from where it flies in towards the centre.
        if (e.m_initialSpeed < 0.0f)
            x = -x, y = -y, z = -z;
        Normalise(x, y, z);
        const float rho = radius();
        p = {rho * x, rho * y, 0.0f, SizeWithFallback()};
        break;
    }
    case kEmitterShapeXLine:
        p = {R * random.U11(), 0.0f, 0.0f, SizeWithFallback()};
        break;
    case kEmitterShapeXYRect:
    {
        const float x = r * random.U11();
        p = {x, R * random.U11(), 0.0f, SizeWithFallback()};
        break;
    }
    case kEmitterShapeXYRect_Edges:
    {
        // Until the table has filled, births cover the whole rectangle; after that they enter at
        // the edges.
        if (!filled)
        {
            p.y = R * random.U11();
            p.x = r * random.U11();
        }
        else
        {
            PlaceOnEdge(p);
        }
        p.z = 0.0f;
        // Edge particles drift in with the wind, held to the wind limit.
        const float W = e.m_windVector.x;
        // Between 1 and 11 times the wind's x: a wind of 2 gives 2 to 22, and a limit of 15 cuts
        // the rest to 15 with the sign kept. A limit of 0 stops the drift.
        float drift = W + W * Abs(random.U11()) * 10.0f;
        if (Abs(drift) > m_state.windLimit)
            drift = std::copysign(m_state.windLimit, drift);
        XVector4f& v = m_state.velocities[slot];
        v.x = drift;
        v.y = e.m_windVector.y * (0.1f * random.U11() + 1.0f);
        p.w = SizeWithFallback();
        break;
    }
    default:
        p.w = p.w > 0.0f ? p.w : 0.001f;
        break;
    }
    // Negated so that a NaN size is caught too.
    if (!(p.w >= kLeastBirthSize))
        p.w = kLeastBirthSize;
    // Only the translation is added: the shape itself does not turn with the emitter, though the
    // velocity does.
    if (e.m_emitterUsesWorldSpace)
    {
        const XVector3f at = e.GetTranslation();
        p.x += at.x, p.y += at.y, p.z += at.z;
    }
}

void XParticleSpawner::SpawnPlaced(int32_t slot)
{
    SpawnBase(slot);
    Place(slot, false);
}

void XParticleSpawner::SpawnFull(int32_t slot)
{
    SpawnBase(slot);
    XBasicEmitter& e = *m_basic;
    XParticleRandom& random = m_state.random;
    // Marked before Place, so this birth already follows it; no later birth takes the mark back.
    if (static_cast<uint32_t>(m_state.GetUsedSlots()) + 1 == e.m_maxParticles)
        m_basicState->filled = 1;
    Place(slot, m_basicState->filled != 0);
    const XCoord4f& p = m_positions[slot];
    if (m_offsets != nullptr)
    {
        float offset = e.m_offsetPhyToRend.x * random.U01();
        if (m_state.windLimitOn)
            offset *= m_state.WindScale(e.m_windVector);
        m_offsets[slot] = {offset, 0.0f, 0.0f};
    }
    // SpawnBase switched this emitter on before the particle had its place, so it is moved only
    // now.
    if (!m_state.secondaryChildren.empty() && m_state.secondaryChildren[slot])
        m_state.secondaryChildren[slot]->SetPosition({p.x, p.y, p.z});
    // Taken after Place, so it holds the size with the lower bound applied.
    if (!m_basicState->birthSizes.empty())
        m_basicState->birthSizes[slot] = p.w;
    if (m_rotation != nullptr)
    {
        const float low = e.m_minRotationRate, high = e.m_maxRotationRate;
        // Equal rates get a width of 0.001, because a width of 0 would lose the sign that carries
        // the direction.
        float w = (low == high ? high + 0.001f : high) - low;
        switch (e.m_rotationDirection)
        {
        case kRotationDirectionClockwise:
            w = random.U01() * w;
            break;
        case kRotationDirectionCounterClockwise:
            w = -random.U01() * w;
            break;
        default:
            w = random.U11() * w;
            break;
        }
        // The lower rate is added away from 0. With rates 30 and 90 and a draw of -0.5 in both
        // directions, w is -30 and the result -60 degrees, about -1.047 radians.
        const float rate = (w >= 0.0f ? w + low : w - low) * kDegreesToRadians;
        m_basicState->rotationRates[slot] = rate;
        m_rotation[slot] = rate;
    }
    if (m_color != nullptr)
        m_color[slot] = e.m_initialColour;
    if (m_frame != nullptr)
        m_frame[slot] = e.m_randomStartFrame ? random.U01() * static_cast<float>(e.m_numFrames) : 0.0f;
}

// Brings the arrays from the full slot count back to the used slots, the count Validate expects of
// the positions. Call it after the last birth. The set-wide values below are touched only if a
// basic emitter took a slot.
void XParticleSpawner::End()
{
    const uint32_t used = static_cast<uint32_t>(m_state.GetUsedSlots());
    Writable<XCoord4f>(m_set.m_positionSize, used);
    Writable<float>(m_set.m_alpha, used);
    if (m_offsets != nullptr)
        Writable<XVector3f>(m_set.m_offsets, used);
    if (m_color != nullptr)
        Writable<XColor4f>(m_set.m_color, used);
    if (m_frame != nullptr)
        Writable<float>(m_set.m_frame, used);
    if (m_rotation != nullptr)
        Writable<float>(m_set.m_rotation, used);
    if (m_basic == nullptr || !m_spawned)
        return;
    XBasicEmitter& e = *m_basic;
    if (e.VelocitiesReachRenderer())
    {
        XParticleStep::ShowVelocities(m_state, m_set, used);
        m_set.m_velocityStretchEnabled = e.m_velocityStretchEnabled;
        m_set.m_initialSpeed = e.m_initialSpeed != 0.0f ? e.m_initialSpeed : 1.0f;
    }
    m_set.m_pageFrameWidth = e.m_pageFrameWidth;
    // Frames are square cells of the page: 4 across gives 0.25 for both sides. A page width of 0
    // falls back to 1 instead of dividing by it.
    if (e.m_numFrames < 2)
        m_set.m_frameWidth = m_set.m_frameHeight = 1.0f;
    else
        m_set.m_frameWidth = m_set.m_frameHeight =
            e.m_pageFrameWidth != 0 ? 1.0f / static_cast<float>(e.m_pageFrameWidth) : 1.0f;
}
