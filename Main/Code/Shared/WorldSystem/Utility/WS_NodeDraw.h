// WS_NodeDraw: how world nodes put their primitives on the screen: through the render manager's
// primitive system, into the render layer their tier maps to, and only while the render
// manager's scene script has that layer enabled. Without a render manager, a script or a
// primitive system nothing is drawn; nothing is kept between calls.
#pragma once

#include <cstdint>

class HMetalTexture;
class WS_SGNodeBase;
struct XPrimitive;

namespace WS_NodeDraw
{
// Kinds and flags of the records nodes fill.
constexpr uint32_t kKind_NodeColour = 2;
constexpr uint32_t kKind_GivenColour = 4;
constexpr uint32_t kFlags_Matrix = 4;
constexpr uint32_t kFlags_MaxAlphaMatrix = 2 | 4;

// Bit 0 of the world system's editor render modes: the editor's markers (branch, decal,
// building area and the other layout nodes) draw only while it is set.
bool EditorMarkersShown();
// The script's layer of that id exists and is enabled, and there is a primitive system.
bool IsLayerActive(uint32_t layer);
// A fresh record of an active layer; null when the layer is not active or is full.
XPrimitive* NewPrimitive(uint32_t layer);
// A textured quad with its top-left corner at (x, y), turned by degrees, in one colour (RGBA).
void AddTexturedRect(uint32_t layer, HMetalTexture* texture, int32_t key, const float* colour, uint32_t flags,
                     float x, float y, float width, float height, float degrees);
// The same with texture coordinates (u left, v top, u right, v bottom).
void AddTexturedRectUV(uint32_t layer, HMetalTexture* texture, const float* colour, int32_t key,
                       uint32_t flags, const float* uv, float x, float y, float width, float height,
                       float degrees);
// An untextured quad with its top-left corner at (x, y), turned by degrees, in one colour.
void AddRect(uint32_t layer, int32_t key, const float* colour, uint32_t flags, float x, float y, float width,
             float height, float degrees);
// One line from (x, y, z) to (x, y, z).
void AddLine(uint32_t layer, const float* from, const float* to, int32_t key, const float* colour,
             uint32_t flags, float width);
// One quad of the node's bounds under its global matrix, the colour on all four corners, the
// node's render priority as its key; texture and uv may be null. False when no record was free.
bool AddBoundsQuad(uint32_t layer, const WS_SGNodeBase& node, HMetalTexture* texture, const float* uv,
                   uint32_t kind, uint32_t flags, const float* colour, float depth);
// The same, answering the record for the caller to add to; null when none was free.
XPrimitive* NewBoundsQuad(uint32_t layer, const WS_SGNodeBase& node, HMetalTexture* texture, const float* uv,
                          uint32_t kind, uint32_t flags, const float* colour, float depth);
} // namespace WS_NodeDraw
