/*
 * Builds the quads of a particle set from its per-particle arrays. XParticleWriteVertices walks
 * the particles in order and for each one gathers colour, rotation, texture frame, velocity and
 * offset, then combines them into four corners. The arrays may be shorter than the particle count,
 * so reads of them go through At, except for the positions, whose array sets the count.
 */
#include "XRender/world/particles/XParticleVertices.h"

#include <cmath>

#include "XMath/XColor.h"
#include "XMath/XCoord.h"
#include "XMath/XMathFunctions.h"
#include "XMath/XVector.h"
#include "XRender/world/XWorldDrawStates.h"
#include "XS/progeometry/XPsParticleSet.h"

namespace
{
// Element i of a per-particle array, or null past its end.
template <class E> const E* At(const HuxArrayRef<HuxArray>& array, uint32_t i)
{
    return i < array.GetCount() ? array.GetElementsAs<E>() + i : nullptr;
}

struct Colour
{
    float r = 0, g = 0, b = 0, a = 0;
};

// Colour and alpha arrays are combined where both reach this particle, and alpha alone gives
// white. Where neither does, the previous particle's colour is carried on; for the first particle
// that is all zeros.
Colour ColourOf(const XPsParticleSet& set, uint32_t i, const Colour& previous)
{
    const XColor4f* colour = At<XColor4f>(set.m_color, i);
    const float* alpha = At<float>(set.m_alpha, i);
    if (colour != nullptr && alpha != nullptr)
        return {colour->r, colour->g, colour->b, *alpha};
    if (colour != nullptr)
        return {colour->r, colour->g, colour->b, colour->a};
    if (alpha != nullptr)
        return {1, 1, 1, *alpha};
    return previous;
}

// The frame's texture rectangle: u from column to column + 1, v from row r down to r - 1.
void FrameOf(const XPsParticleSet& set, uint32_t i, float* u0, float* u1, float* vTop, float* vBottom)
{
    const float* frame = At<float>(set.m_frame, i);
    const int64_t f = frame != nullptr ? XWorldWhole(*frame) : 0;
    const int64_t across = set.m_pageFrameWidth;
    // With 4 frames across, frame 6 lies in column 2 and row 4 - 1 = 3. Frames 0.25 wide and high
    // then give u from 0.5 to 0.75 and v from 0.75 down to 0.5. The row count is taken to equal
    // the column count. A width of 0 puts all frames in one row.
    const int64_t column = across != 0 ? f % across : f;
    const int64_t row = across != 0 ? across - f / across : 0;
    *u0 = set.m_frameWidth * float(column);
    *u1 = set.m_frameWidth * float(column + 1);
    *vTop = set.m_frameHeight * float(row);
    *vBottom = set.m_frameHeight * float(row - 1);
}

void Put(XPsParticleVertex* v, float x, float y, float z, float u, float tv, const Colour& colour)
{
    *v = {x, y, z, 1.0f, u, tv, colour.r, colour.g, colour.b, colour.a};
}
} // namespace

void XParticleSinCos(float rotation, float* sine, float* cosine)
{
    // The conversion truncates toward zero.
    const double scaled = (double(rotation) + 3.142) * 163.0;
    // The limit lies just below the largest 64-bit integer, so the conversion is defined, and
    // not-a-number fails the comparison. 1,024 steps at 163 per radian make about 6.282, one full
    // turn, so masking wraps the angle, negative values included. Rotation 0 gives k = 512 and n =
    // 0.00168, while k = 0 is about half a turn, with sine near 0.035 and cosine near -0.997.
    const int64_t k = std::fabs(scaled) < 9.0e18 ? int64_t(scaled) & 1023 : 0;
    const float n = float(k) * 0.00614f - 3.142f;
    const float n2 = n * n;
    const float n4 = n2 * n2;
    *sine = n - 0.1666f * n2 * n + 0.0065f * n4 * n;
    *cosine = 1.0f - 0.5f * n2 + 0.042f * n4 - 0.0012f * n4 * n2;
}

void XParticleWriteVertices(const XPsParticleSet& set, XPsParticleVertex* vertices)
{
    const uint32_t count = set.GetParticleCount();
    const XCoord4f* particles = set.m_positionSize.GetElementsAs<XCoord4f>();
    const bool stretch = set.m_velocityStretchEnabled;
    const bool followVelocity = set.m_rotationLockMode == RLM_VELOCITY;
    Colour colour;
    for (uint32_t i = 0; i < count; ++i)
    {
        const XCoord4f& p = particles[i];
        colour = ColourOf(set, i, colour);
        float s = 0.0f, c = 1.0f;
        const float* rotation = At<float>(set.m_rotation, i);
        // A stretched set ignores its rotations, so its quads keep the direction chosen below.
        if (!stretch && rotation != nullptr)
            XParticleSinCos(*rotation, &s, &c);
        float u0, u1, vTop, vBottom;
        FrameOf(set, i, &u0, &u1, &vTop, &vBottom);
        const XVector3f* velocity = At<XVector3f>(set.m_velocity, i);
        const float vx = velocity != nullptr ? velocity->x : 0.0f;
        const float vy = velocity != nullptr ? velocity->y : 0.0f;
        // With stretching, the length follows the speed: a multiplier of 2, an initial speed of 10
        // and a current speed of 5 give 1. Without it, the multiplier alone scales the length.
        const float k = stretch ? set.m_stretchMul / set.m_initialSpeed * XMath::Sqrt(vx * vx + vy * vy)
                                : set.m_stretchMul;
        float dp = 0.0f, dq = 1.0f;
        // A particle at rest has no direction, and dividing by its zero length would spoil the
        // corners, so it keeps the default (0, 1).
        if (followVelocity && (vx != 0.0f || vy != 0.0f))
        {
            const float length = XMath::Sqrt(vx * vx + vy * vy);
            dp = vx / length;
            dq = vy / length;
        }
        // Turns the direction clockwise, with y pointing up, by the rotation; (w, y) is the quad's
        // long axis.
        const float w = c * dp + s * dq;
        const float y = c * dq - s * dp;
        const XVector3f* offsets = At<XVector3f>(set.m_offsets, i);
        const float sideways = offsets != nullptr ? offsets->x : 0.0f;
        // The offset moves the centre at right angles to that axis, to its right, so it turns with
        // the quad.
        const float cx = p.x + sideways * y;
        const float cy = p.y - sideways * w;
        // p.w is half the quad's width. A particle at (10, 20) with p.w 2, k 1 and no turn gets
        // the corners (8, 22), (8, 18), (12, 18) and (12, 22), in the order written below.
        const float fx = p.w * k * w, fy = p.w * k * y;
        const float sx = p.w * -y, sy = p.w * w;
        XPsParticleVertex* v = vertices + 4 * i;
        Put(v + 0, cx + fx + sx, cy + fy + sy, p.z, u0, vTop, colour);
        Put(v + 1, cx - fx + sx, cy - fy + sy, p.z, u0, vBottom, colour);
        Put(v + 2, cx - fx - sx, cy - fy - sy, p.z, u1, vBottom, colour);
        Put(v + 3, cx + fx - sx, cy + fy - sy, p.z, u1, vTop, colour);
    }
}
