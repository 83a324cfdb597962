// The CPU side of drawing a particle set: each particle becomes one textured, coloured quad of
// four 40-byte vertices, turned by a rotation quantised to 1,024 steps whose sine and cosine
// come from short polynomials, framed in its texture page, stretched along its velocity and
// pushed sideways by its offset. The particle handler writes these into the effects batch.
#pragma once

#include <cstdint>

class XPsParticleSet;
struct XPsParticleVertex;

// The bytes a particle takes in the batch's vertex buffer.
constexpr uint32_t kParticleVertexBytes = 160;

// Sine and cosine of the rotation as the quads are turned by: k = trunc((rotation + 3.142) x
// 163) in double keeps its low 10 bits; N = k x 0.00614 - 3.142; s and c from polynomials in N.
// A rotation too large for k (or not a number) turns as k = 0 does.
void XParticleSinCos(float rotation, float* sine, float* cosine);

// Writes four vertices per particle of the set (its PositionSize count) to vertices, which
// holds room for them. A per-particle array shorter than the count gives the particles past
// its end what an empty array gives.
void XParticleWriteVertices(const XPsParticleSet& set, XPsParticleVertex* vertices);
