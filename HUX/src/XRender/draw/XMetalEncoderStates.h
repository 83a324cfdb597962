// How the render-state attributes reach a Metal render encoder: the depth-stencil and pipeline
// descriptions the encoder keeps (marked changed, bound by ApplyStates before the next draw) and
// the calls that go to the encoder at once (stencil reference, viewport, depth bias, culling and
// fill mode). The Metal draw actions' attribute handlers are built on these, and the engine's
// blend-factor and cull-mode maps live here.
#pragma once

#include <cstdint>

#include "XRender/metal/HMetalKeys.h"

class HMetalRenderEncoder;
class XBlendModeGL;
class XDepthTest;
class XPolygonOffset;
class XStencilTest;
class XZBufferWriteEnable;

// The Metal blend factor of an engine BlendFactor; MinusOne, which works through the blend
// operation instead, and codes past it give Zero.
uint32_t XMetalBlendFactor(uint32_t engineFactor);
// A colour attachment blending as the engine's source and destination factors ask: MinusOne
// as the source reverse-subtracts, as the destination subtracts; One and Zero turn blending off.
HMetalColourAttachmentKey XMetalBlendAttachment(uint32_t sourceFactor, uint32_t destFactor);
// The Metal cull mode of an engine CullMode; auxSwap exchanges front and back.
uint32_t XMetalCullMode(uint32_t engineMode, bool auxSwap);
// The Metal triangle fill mode of an engine FillMode: lines for everything but solid.
uint32_t XMetalFillMode(uint32_t engineMode);

void XMetalApplyStencilTest(HMetalRenderEncoder* encoder, const XStencilTest& test);
// The compare function, and the depth range (NearZ to FarZ) as the viewport's.
void XMetalApplyDepthTest(HMetalRenderEncoder* encoder, const XDepthTest& test);
void XMetalApplyDepthWrite(HMetalRenderEncoder* encoder, const XZBufferWriteEnable& write);
// Written to every colour attachment of the encoder's pass, at most four.
void XMetalApplyBlendMode(HMetalRenderEncoder* encoder, const XBlendModeGL& blend);
// A constant offset other than 0 sends the bias; 0 sends nothing, unless a bias is in place
// (biased: whether one is; the caller keeps it per encoder), which is then taken back.
void XMetalApplyPolygonOffset(HMetalRenderEncoder* encoder, const XPolygonOffset& offset, bool* biased);
void XMetalApplyCullMode(HMetalRenderEncoder* encoder, uint32_t engineMode, bool auxSwap, bool cullDisabled);
void XMetalApplyFillMode(HMetalRenderEncoder* encoder, uint32_t engineMode, bool wireframe);
