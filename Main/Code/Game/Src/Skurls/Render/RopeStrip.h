// RopeStrip: turns one rope's polyline (landscape coordinates, first point at the grapple) into
// the textured strip of quads the rope graphics draw, written in place into fixed vertex arrays
// so a frame allocates nothing. A joint where the rope doubles back makes a fold: a turn on the
// spot with no texture advance, at most five a rope. Used by NinjaRopeGraphicsMan every render
// frame; pure arithmetic, so tests and benchmarks call it without a renderer.
#pragma once

#include <cstdint>

namespace RopeStrip
{
constexpr uint32_t kMaxPoints = 129;
constexpr uint32_t kMaxQuads = 257;
constexpr uint32_t kVertices = kMaxQuads * 4;
constexpr uint32_t kIndices = kMaxQuads * 6;
constexpr uint32_t kMaxFolds = 5;
constexpr float kHalfWidth = 5.0f;
// The texture advances 0.5 / (2 x texture length 10) per world unit.
constexpr float kTextureStep = 0.025f;
constexpr float kNearDepth = -10.0f;
constexpr float kDepthSpan = 1.44f;

struct Output
{
    // 3 floats a vertex, 2 floats a vertex; kVertices each.
    float* positions;
    float* texCoords;
};

struct Result
{
    uint32_t quads = 0;
    uint32_t folds = 0;
    // Where the grapple sits and its turn about z; set with the first quad.
    bool grapple = false;
    float grappleX = 0.0f;
    float grappleY = 0.0f;
    float grappleAngle = 0.0f;
};

// The index set every strip shares: quad q uses vertices 4q .. 4q + 3 as the triangles
// (v, v+1, v+2) and (v+1, v+3, v+2).
void FillIndices(uint16_t* indices);
// Every quad's texture coordinates at their start: (1, 1), (0, 1), (1, 0), (0, 0).
void FillTexCoords(float* texCoords);
// The strip of count points (held to kMaxPoints); nothing is written below two points.
Result Write(const float (*points)[2], uint64_t count, const Output& out);
} // namespace RopeStrip
