// Metal render passes of scene passes: each frame a pass that draws is begun (its Metal render
// pass, made once from the pass's render-target description and rewritten every frame, a new
// command buffer and render encoder, the viewport and scissor) and ended (the encoder ended,
// the command buffer committed). The pass keeps the per-frame objects until it is begun again,
// and its render pass for its life; it owns none of them: when the pass goes away, whoever drops
// it has the device let go of them. The render manager calls these on the render thread.
#pragma once

#include "XBase/HuxTypes.h"

class ScenePass;

// Needs an initialised Metal device. 0; E_FAIL without a command buffer or an encoder (the pass
// then holds none and must not be drawn into or ended).
HRESULT XBeginMetalPass(bool enqueue, ScenePass* pass);
// Clears the depth of a pass begun this frame between two of its layers: its encoder ends and
// a new one goes on over the same targets, colour and stencil as drawn, depth cleared. 0;
// S_FALSE (nothing done) for a pass without a depth target; E_FAIL when it holds no encoder or
// none could be begun (the pass is then not to be drawn into).
HRESULT XClearMetalPassDepth(ScenePass* pass);
// Ends what XBeginMetalPass made this frame; 0.
HRESULT XEndMetalPass(ScenePass* pass);
// The device lets go of the pass's render pass and of its last command buffer and encoder; the
// pass holds none afterwards (a later XBeginMetalPass makes them again).
void XReleaseMetalPass(ScenePass* pass);
