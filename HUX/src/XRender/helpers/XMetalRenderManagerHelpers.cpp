// The render manager's drawing helpers: each forwards to XDrawHelpers with the manager's
// primitive system (none before the device is made), its window, and the quad states it keeps
// for as long as it lives.
#include "XRender/XMetalRenderManager.h"

#include "XRender/helpers/XDrawHelpers.h"
#include "XS/images/XImage.h"
#include "XS/progeometry/XPsShape.h"

// A null primitive system is passed on unchecked, here and in the other drawing calls, because the
// helpers treat it as nothing to draw.
void XMetalRenderManager::DrawRect(uint32_t layer, float x, float y, float width, float height, int32_t key,
                                   float degrees, const float* colours, uint32_t flags)
{
    XDrawHelpers::DrawRect(GetPrimitiveSystem(), layer, x, y, width, height, key, degrees, colours, flags);
}

// Takes the same number of arguments as DrawRect, but a depth stands fourth and there is no key.
// Numbers convert silently, so swapping one call for the other without reordering compiles and
// shifts depth, width, height and key into each other's places.
void XMetalRenderManager::DrawRectAtDepth(uint32_t layer, float x, float y, float depth, float width,
                                          float height, float degrees, const float* colours, uint32_t flags)
{
    XDrawHelpers::DrawRectAtDepth(GetPrimitiveSystem(), layer, x, y, depth, width, height, degrees, colours,
                                  flags);
}

void XMetalRenderManager::DrawTexturedRect(uint32_t layer, HMetalTexture* texture, float x, float y, float width,
                                           float height, int32_t key, float degrees, const float* colours,
                                           uint32_t flags)
{
    XDrawHelpers::DrawTexturedRect(GetPrimitiveSystem(), layer, texture, x, y, width, height, key, degrees,
                                   colours, flags);
}

// The same trap as with the plain rectangles: DrawTexturedRect takes ten arguments too, with the
// width where this one has the depth.
void XMetalRenderManager::DrawTexturedRectAtDepth(uint32_t layer, HMetalTexture* texture, float x, float y,
                                                  float depth, float width, float height, float degrees,
                                                  const float* colours, uint32_t flags)
{
    XDrawHelpers::DrawTexturedRectAtDepth(GetPrimitiveSystem(), layer, texture, x, y, depth, width, height,
                                          degrees, colours, flags);
}

void XMetalRenderManager::DrawTexturedRectUV(uint32_t layer, HMetalTexture* texture, const float* uv, float x,
                                             float y, float width, float height, int32_t key, float degrees,
                                             const float* colours, uint32_t flags)
{
    XDrawHelpers::DrawTexturedRectUV(GetPrimitiveSystem(), layer, texture, uv, x, y, width, height, key, degrees,
                                     colours, flags);
}

// The scissor pointer is handed on whatever the flags say; without kPrimitiveFlag_Scissor it has
// no effect, so a caller with no scissor can leave both out.
void XMetalRenderManager::DrawGlyph(uint32_t layer, HMetalTexture* texture, const float* uv, float x, float y,
                                    float width, float height, int32_t key, float degrees, const float* colours,
                                    uint32_t flags, const float* scissor)
{
    XDrawHelpers::DrawGlyph(GetPrimitiveSystem(), layer, texture, uv, x, y, width, height, key, degrees, colours,
                            flags, scissor);
}

void XMetalRenderManager::DrawLine(uint32_t layer, const float* from, const float* to, float width, int32_t key,
                                   const float* colours, uint32_t flags)
{
    XDrawHelpers::DrawLine(GetPrimitiveSystem(), layer, from, to, width, key, colours, flags);
}

// Finds the layer by name in the current scene script on each call, so the same name may give
// another layer, or none, once the script changes.
void XMetalRenderManager::DrawDebugLine(const char* layerName, const float* from, const float* to,
                                        const float* colour, float width)
{
    const SceneScript* script = GetSceneScript();
    // No script and a null name both give -1, the same path as a negative index from the script.
    const int32_t layer = script != nullptr && layerName != nullptr ? script->GetLayerIndex(layerName) : -1;
    // Must come before the cast below, which would turn -1 into layer 4294967295.
    if (layer < 0)
        return;
    // The key is 0, and so are the flags: without kPrimitiveFlag_CornerColours the colour is read
    // as one RGBA, and a null one draws magenta.
    XDrawHelpers::DrawLine(GetPrimitiveSystem(), static_cast<uint32_t>(layer), from, to, width, 0, colour, 0);
}

void XMetalRenderManager::DrawCircle(uint32_t layer, const float* centre, uint32_t segments, float radius,
                                     const float* colours, uint32_t flags)
{
    XDrawHelpers::DrawCircle(GetPrimitiveSystem(), layer, centre, segments, radius, colours, flags);
}

void XMetalRenderManager::DrawSilhouette(uint32_t layer, HMetalTexture* texture, const float* effect, float x,
                                         float y, float width, float height, int32_t key, float degrees,
                                         uint32_t flags, const float* uv)
{
    XDrawHelpers::DrawSilhouette(GetPrimitiveSystem(), layer, texture, effect, x, y, width, height, key, degrees,
                                 flags, uv);
}

// Unlike the other quads, the colours and flags come before the position and size here, so
// arguments cannot be copied across from DrawTexturedRectUV in order.
void XMetalRenderManager::DrawEffectQuad(uint32_t layer, HMetalTexture* texture, const float* uv,
                                         const float* colourA, const float* colourB, int32_t key,
                                         const float* colours, uint32_t flags, float x, float y, float width,
                                         float height, float degrees, float scalar0, float scalar1)
{
    XDrawHelpers::DrawEffectQuad(GetPrimitiveSystem(), layer, texture, uv, colourA, colourB, key, colours, flags,
                                 x, y, width, height, degrees, scalar0, scalar1);
}

void XMetalRenderManager::SetUpOrthographicCamera(IXCamera* camera, float width, float height)
{
    XDrawHelpers::SetUpOrthographicCamera(GetPrimitiveSystem(), camera, width, height);
}

// Needs no primitive system, unlike the drawing calls. The states go in by reference: the first
// quad fills them and later quads from this manager share them, so changing one of those states
// changes every such quad.
HuxPtr<XPsShape> XMetalRenderManager::CreateFullScreenQuad(const char* vertexProgram, const char* fragmentProgram)
{
    return XDrawHelpers::CreateFullScreenQuad(m_quadStates, vertexProgram, fragmentProgram);
}

// The helper's result code is dropped, so a null image is the only sign of failure and the cause
// is lost. A non-null image carries one reference, which the caller must release.
XImage* XMetalRenderManager::CaptureScreen()
{
    XImage* image = nullptr;
    XDrawHelpers::CaptureScreen(m_pWindow.Get(), &image);
    return image;
}
