#include "Skurls/Render/RopeStrip.h"

#include <cmath>

#include "XMath/XMathFunctions.h"

namespace
{
constexpr float kSameSquared = 1e-18f;
constexpr float kShortest = 1e-9f;

struct Vec
{
    float x;
    float y;
};

// Landscape y runs down, the world's up.
Vec World(const float (*points)[2], uint32_t i)
{
    return {points[i][0], -points[i][1]};
}

// Where one edge of the strip goes: both vertices' positions and texture coordinates, written
// through pointers that alias nothing else the walk reads (points, the edge's values), so the
// compiler keeps everything in registers and stores each value once per copy.
struct Sink
{
    float* __restrict positions;
    float* __restrict texCoords;

    // Vertices first and first + 1 become a + o and a - o at depth z, texture (1, v) and (0, v).
    [[gnu::always_inline]] inline void Edge(uint32_t first, const float edge[6], float v) const
    {
        float* p = positions + first * 3;
        float* t = texCoords + first * 2;
        p[0] = edge[0];
        p[1] = edge[1];
        p[2] = edge[2];
        p[3] = edge[3];
        p[4] = edge[4];
        p[5] = edge[5];
        t[0] = 1.0f;
        t[1] = v;
        t[2] = 0.0f;
        t[3] = v;
    }
};

// The six position floats of the edge through a with offset o at depth z.
[[gnu::always_inline]] inline void MakeEdge(float edge[6], Vec a, Vec o, float z)
{
    edge[0] = a.x + o.x;
    edge[1] = a.y + o.y;
    edge[2] = z;
    edge[3] = a.x - o.x;
    edge[4] = a.y - o.y;
    edge[5] = z;
}
} // namespace

void RopeStrip::FillIndices(uint16_t* indices)
{
    for (uint32_t q = 0; q < kMaxQuads; ++q)
    {
        const uint16_t v = uint16_t(q * 4);
        const uint16_t quad[6] = {v, uint16_t(v + 1), uint16_t(v + 2), uint16_t(v + 1), uint16_t(v + 3),
                                  uint16_t(v + 2)};
        for (uint32_t k = 0; k < 6; ++k)
            indices[q * 6 + k] = quad[k];
    }
}

void RopeStrip::FillTexCoords(float* texCoords)
{
    static constexpr float kCorners[8] = {1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f};
    for (uint32_t q = 0; q < kMaxQuads; ++q)
        for (uint32_t k = 0; k < 8; ++k)
            texCoords[q * 8 + k] = kCorners[k];
}

RopeStrip::Result RopeStrip::Write(const float (*points)[2], uint64_t count, const Output& out)
{
    Result result;
    // The owner writes the count: it never reads past the slot's points.
    const uint32_t n = count < kMaxPoints ? uint32_t(count) : kMaxPoints;
    if (n < 2)
        return result;
    const uint32_t e = n - 1;
    const float endDepth = kDepthSpan + kNearDepth;
    auto depth = [e](uint32_t i) { return kDepthSpan * (float(i) / float(e)) + kNearDepth; };

    const Sink sink{out.positions, out.texCoords};
    uint32_t j = 0;
    uint32_t f = 0;
    Vec previous{0.0f, 0.0f};
    Vec b{0.0f, 0.0f};
    Vec o{0.0f, 0.0f};
    float v = 0.0f;
    uint32_t i = 0;
    while (i < e && j < kMaxQuads)
    {
        // The next point that is not on top of point i; the last point ends the search. Its
        // difference is the segment's too: landscape to world flips y, and (-b) - (-a) is
        // -(b - a) to the bit, its square the same.
        const Vec a = World(points, i);
        uint32_t l = i + 1;
        float dx = points[l][0] - points[i][0];
        float dy = points[l][1] - points[i][1];
        float squared = dx * dx + dy * dy;
        while (l < e && !(squared > kSameSquared))
        {
            ++l;
            dx = points[l][0] - points[i][0];
            dy = points[l][1] - points[i][1];
            squared = dx * dx + dy * dy;
        }
        const Vec to = World(points, l);
        const Vec d{dx, -dy};
        const float length = XMath::Sqrt(squared);
        if (length <= kShortest)
        {
            i = l;
            continue;
        }
        const Vec u{d.x / length, d.y / length};
        const bool fold = u.x * previous.x + u.y * previous.y < 0.0f && result.folds < kMaxFolds;
        Vec along = u;
        if (fold)
        {
            ++result.folds;
            along = previous;
        }
        else
        {
            f = i;
        }
        // Before the first quad there is no direction yet; after it the last one is a unit.
        const Vec before = j == 0 ? along : previous;
        Vec m{(along.x + before.x) * 0.5f, (along.y + before.y) * 0.5f};
        const float mLength = XMath::Sqrt(m.x * m.x + m.y * m.y);
        if (mLength > kShortest)
            m = {m.x / mLength, m.y / mLength};
        else
            m = along;
        o = {kHalfWidth * m.y, -kHalfWidth * m.x};
        float edge[6];
        MakeEdge(edge, a, o, depth(f));
        if (j > 0)
            sink.Edge(4 * j - 2, edge, v);
        sink.Edge(4 * j, edge, v);
        if (j == 0)
        {
            result.grapple = true;
            result.grappleX = a.x;
            result.grappleY = a.y;
            result.grappleAngle = XMath::Atan2(m.x, -m.y);
        }
        if (!fold)
            v += kTextureStep * length;
        ++j;
        previous = u;
        b = to;
        // A fold turns on the spot: the walk takes the same point again in the new direction.
        if (!fold)
            i = l;
    }
    if (j > 0)
    {
        float edge[6];
        MakeEdge(edge, b, o, endDepth);
        sink.Edge(4 * j - 2, edge, v);
    }
    result.quads = j;
    return result;
}
