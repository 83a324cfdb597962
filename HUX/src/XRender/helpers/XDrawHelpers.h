// XDrawHelpers: the render manager's small drawing services for the game: immediate primitives
// (rectangles, textured rectangles, glyphs, lines, circles, silhouettes, effect quads) added to
// a numbered layer of its primitive system for this frame, the screen camera of overlay layers
// and the capture of the screen into an image. The render manager forwards its operations of
// the same names here with its primitive system and window; nothing is kept between calls.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XBase/IXUnknown.h"

class HMetalTexture;
class IXCamera;
class XCullFace;
class XDepthTest;
class XImage;
class XPrimitiveSystem;
class XPsShape;
class XZBufferWriteEnable;

namespace XDrawHelpers
{
// colours: null (magenta), one RGBA, or four with kPrimitiveFlag_CornerColours in flags.
// uv: u left, v top, u right, v bottom. Each does nothing without a system or when the layer
// is full.
void DrawRect(XPrimitiveSystem* system, uint32_t layer, float x, float y, float width, float height, int32_t key,
              float degrees, const float* colours, uint32_t flags);
void DrawRectAtDepth(XPrimitiveSystem* system, uint32_t layer, float x, float y, float depth, float width,
                     float height, float degrees, const float* colours, uint32_t flags);
void DrawTexturedRect(XPrimitiveSystem* system, uint32_t layer, HMetalTexture* texture, float x, float y,
                      float width, float height, int32_t key, float degrees, const float* colours, uint32_t flags);
void DrawTexturedRectAtDepth(XPrimitiveSystem* system, uint32_t layer, HMetalTexture* texture, float x, float y,
                             float depth, float width, float height, float degrees, const float* colours,
                             uint32_t flags);
void DrawTexturedRectUV(XPrimitiveSystem* system, uint32_t layer, HMetalTexture* texture, const float* uv, float x,
                        float y, float width, float height, int32_t key, float degrees, const float* colours,
                        uint32_t flags);
// scissor (x, y, width, height) is copied when flags hold kPrimitiveFlag_Scissor.
void DrawGlyph(XPrimitiveSystem* system, uint32_t layer, HMetalTexture* texture, const float* uv, float x, float y,
               float width, float height, int32_t key, float degrees, const float* colours, uint32_t flags,
               const float* scissor);
// from and to: x, y, z.
void DrawLine(XPrimitiveSystem* system, uint32_t layer, const float* from, const float* to, float width,
              int32_t key, const float* colours, uint32_t flags);
// segments lines of width 2 round the centre (x, y, z), the first point straight above it.
void DrawCircle(XPrimitiveSystem* system, uint32_t layer, const float* centre, uint32_t segments, float radius,
                const float* colours, uint32_t flags);
// effect: four floats; uv may be null (the record keeps 0, 0, 1, 1).
void DrawSilhouette(XPrimitiveSystem* system, uint32_t layer, HMetalTexture* texture, const float* effect, float x,
                    float y, float width, float height, int32_t key, float degrees, uint32_t flags,
                    const float* uv);
void DrawEffectQuad(XPrimitiveSystem* system, uint32_t layer, HMetalTexture* texture, const float* uv,
                    const float* colourA, const float* colourB, int32_t key, const float* colours, uint32_t flags,
                    float x, float y, float width, float height, float degrees, float scalar0, float scalar1);

// The screen camera of a width x height overlay: a screen-mode box round the origin, looking
// down +z. Nothing without a system or a camera.
void SetUpOrthographicCamera(XPrimitiveSystem* system, IXCamera* camera, float width, float height);

// The render states every full-screen quad shares (no culling, no depth test, no depth writes):
// made by the first quad built with the holder, which keeps them as long as it lives (the
// render manager keeps one).
struct XFullScreenQuadStates
{
    XFullScreenQuadStates();
    ~XFullScreenQuadStates();
    XFullScreenQuadStates(const XFullScreenQuadStates&) = delete;
    XFullScreenQuadStates& operator=(const XFullScreenQuadStates&) = delete;

    HuxPtr<XCullFace> cullFace;
    HuxPtr<XDepthTest> depthTest;
    HuxPtr<XZBufferWriteEnable> depthWrite;
};

// A new shape "Full-screen quad" of a full-screen-quad geometry and a shader instance whose
// prototype holds the two programs found by name in the program library (vertex, then fragment;
// a name that finds none is left out, and the quad then draws nothing) and whose states are an
// alpha blend of its own and the shared three. The pointer holds the caller's first reference.
HuxPtr<XPsShape> CreateFullScreenQuad(XFullScreenQuadStates& shared, const char* vertexProgram,
                                      const char* fragmentProgram);

// The window's pixels as a new image, handed over with one reference. The window's failure
// when it cannot say its size or read its pixels (E_NOTIMPL when it offers neither), E_FAIL
// for an empty screen; *out is null on every failure.
HRESULT CaptureScreen(IXUnknown* window, XImage** out);
} // namespace XDrawHelpers
