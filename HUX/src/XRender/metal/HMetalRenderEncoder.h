// HMetalRenderEncoder: the wrapper of one render command encoder and the state the renderer keeps
// beside it: the viewport and scissor, the render pass it records, and the pipeline and
// depth-stencil descriptions the draw handlers build up (with their changed marks) together with
// the states last bound. ApplyStates, before each draw, binds the states the descriptions ask
// for. Made by each scene pass per frame through the Metal device; freed by ReleaseTexture.
#pragma once

#include <cstdint>
#include <memory>

#include "XRender/metal/HMetalKeys.h"
#include "XRender/metal/HMetalRes.h"

namespace host
{
class MTLRenderCommandEncoder;
}

class HMetalDepthStencilState;
class HMetalRenderPass;
class HMetalRenderPipelineState;

struct HMetalScissorRect
{
    uint64_t x = 0;
    uint64_t y = 0;
    uint64_t width = 0;
    uint64_t height = 0;
};

class HMetalRenderEncoderImpl : public HMetalResImpl
{
public:
    std::shared_ptr<host::MTLRenderCommandEncoder> encoder;
    // Origin x, origin y, width, height, near, far.
    double viewport[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 1.0};
    HMetalScissorRect scissor;
    HMetalRenderPass* renderPass = nullptr;
    HMetalRenderPipelineState* pipelineState = nullptr;
    PipelineKey pipelineKey;
    HMetalDepthStencilState* depthStencilState = nullptr;
    DepthStencilKey depthStencilKey;
    uint8_t depthStencilChanged = 1;
    uint8_t pipelineChanged = 1;
    // The key last applied has no pipeline: it is not looked up again until the key changes.
    uint8_t pipelineFailed = 0;
};

class HMetalRenderEncoder final : public HMetalResOf<HMetalRenderEncoderImpl, kHMetalRes_RenderEncoder>
{
public:
    HMetalRenderEncoderImpl& GetState() { return *GetImpl(); }
    const std::shared_ptr<host::MTLRenderCommandEncoder>& GetMTLEncoder() const { return GetImpl()->encoder; }

    // Binds the pipeline state of the pipeline description when none is bound or the description
    // changed, and likewise the depth-stencil state; each is remembered as current and its mark
    // cleared. A description without a pipeline leaves the encoder refusing draws.
    void ApplyStates();
    // Keeps the rectangle clipped to colour attachment 0 of the encoder's render pass (to
    // nothing when the pass has no colour texture) and sets it on the encoder.
    void SetScissorRect(const HMetalScissorRect& rect);
    // Records the viewport and sets it on the encoder.
    void SetViewport(double x, double y, double width, double height, double znear, double zfar);
};
