// Pass canvases: the render target a scene pass draws into, made from its canvas's surfaces the
// first time a frame needs it. The surfaces become render textures of the render context (with
// the Metal texture of each colour and depth surface), the canvas a render target of the
// context, and the pass holds it. The render manager runs it for a pass whose target is missing.
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"

class IXMetalRenderContext;
class SceneScript;
class ScenePass;
class XRenderCanvas;

// The Metal pixel-format index of an engine image format, for the textures of canvas surfaces:
// RGBA8Unorm (29) for every format the table does not name.
uint32_t XPassPixelFormatOf(uint32_t imageFormat);

// Finds or makes the pass's render target and stores it in the pass; *made (may be null) gets
// the context's canvas. E_INVALIDARG for a pass without a canvas of the script; the context's
// failure, at once, when a render texture or the render target cannot be made.
HRESULT XCreatePassCanvas(IXMetalRenderContext* context, const SceneScript& script, ScenePass* pass,
                          XRenderCanvas** made);
