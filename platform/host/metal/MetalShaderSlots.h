// How the library's GLSL functions meet Metal's argument tables. A Metal function reads buffer
// [[buffer(i)]], texture [[texture(t)]] and sampler [[sampler(t)]] of its stage; our GLSL
// functions declare the same slots as bindings of descriptor set 0:
//   vertex stage uniform block at buffer index i (0 to 7)    -> binding i
//   fragment stage uniform block at buffer index i (0 to 7)  -> binding 8 + i
//   fragment texture t with the sampler of slot t (0 to 7)   -> binding 16 + t (sampler2D)
//   vertex attribute n of the vertex descriptor              -> layout(location = n) in
// Uniform blocks use std140 layout; a float4x4 is column-major as in Metal, so the engine's
// matrices (rows of a row-vector transform) are used as `matrix * position`.
#pragma once

#include <cstdint>

namespace host
{
constexpr uint32_t kMetalSlotsPerStage = 8;
constexpr uint32_t kMetalVertexUniformBinding = 0;
constexpr uint32_t kMetalFragmentUniformBinding = 8;
constexpr uint32_t kMetalFragmentTextureBinding = 16;
constexpr uint32_t kMetalBindingCount = 24;
} // namespace host
