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

void SetVertex(const RopeStrip::Output& out, uint32_t v, Vec at, float z, float u, float t)
{
    out.positions[v * 3 + 0] = at.x;
    out.positions[v * 3 + 1] = at.y;
    out.positions[v * 3 + 2] = z;
    out.texCoords[v * 2 + 0] = u;
    out.texCoords[v * 2 + 1] = t;
}

// Both vertices of one edge of the strip: a + o and a - o.
void SetEdge(const RopeStrip::Output& out, uint32_t first, Vec a, Vec o, float z, float v)
{
    SetVertex(out, first, {a.x + o.x, a.y + o.y}, z, 1.0f, v);
    SetVertex(out, first + 1, {a.x - o.x, a.y - o.y}, z, 0.0f, v);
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

    uint32_t j = 0;
    uint32_t f = 0;
    Vec previous{0.0f, 0.0f};
    Vec b{0.0f, 0.0f};
    Vec o{0.0f, 0.0f};
    float v = 0.0f;
    uint32_t i = 0;
    while (i < e && j < kMaxQuads)
    {
        // The next point that is not on top of point i; the last point ends the search.
        uint32_t l = i + 1;
        while (l < e)
        {
            const float dx = points[l][0] - points[i][0];
            const float dy = points[l][1] - points[i][1];
            if (dx * dx + dy * dy > kSameSquared)
                break;
            ++l;
        }
        const Vec a = World(points, i);
        const Vec to = World(points, l);
        const Vec d{to.x - a.x, to.y - a.y};
        const float length = XMath::Sqrt(d.x * d.x + d.y * d.y);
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
        const bool noPrevious = previous.x * previous.x + previous.y * previous.y < kSameSquared;
        const Vec before = noPrevious ? along : previous;
        Vec m{(along.x + before.x) * 0.5f, (along.y + before.y) * 0.5f};
        const float mLength = XMath::Sqrt(m.x * m.x + m.y * m.y);
        if (mLength > kShortest)
            m = {m.x / mLength, m.y / mLength};
        else
            m = along;
        o = {kHalfWidth * m.y, -kHalfWidth * m.x};
        const float z = depth(f);
        if (j > 0)
            SetEdge(out, 4 * j - 2, a, o, z, v);
        SetEdge(out, 4 * j, a, o, z, v);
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
        SetEdge(out, 4 * j - 2, b, o, endDepth, v);
    result.quads = j;
    return result;
}
