/*
 * Keeps the encoder's recorded state and the Metal encoder in step. ApplyStates asks the device
 * for the states the current keys describe, and only when a mark or a missing state calls for it.
 * The scissor and viewport setters store their values first and forward them if there is an
 * encoder, so the record is kept even without one.
 */
#include "XRender/metal/HMetalRenderEncoder.h"

#include <algorithm>

#include "XRender/metal/HMetalDepthStencilState.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalRenderPass.h"
#include "XRender/metal/HMetalRenderPipelineState.h"
#include "metal/MTLRenderCommandEncoder.h"

void HMetalRenderEncoder::ApplyStates()
{
    HMetalRenderEncoderImpl& state = GetState();
    HMetalDevice* device = HMetalDevice::GetInstance();
    // A failed key leaves pipelineState null with pipelineFailed set, so later calls skip the
    // device until pipelineChanged is set again.
    const bool pipelineWanted =
        state.pipelineChanged != 0 || (state.pipelineState == nullptr && state.pipelineFailed == 0);
    if (pipelineWanted)
    {
        state.pipelineState = device->CreateRenderPipelineState(state.pipelineKey);
        state.pipelineFailed = state.pipelineState == nullptr ? 1 : 0;
        // Null is passed on as well, so a failed key does not go on drawing with the pipeline
        // bound before it.
        if (state.encoder)
            state.encoder->setRenderPipelineState(
                state.pipelineState != nullptr ? state.pipelineState->GetMTLRenderPipelineState() : nullptr);
        state.pipelineChanged = 0;
    }
    // There is no failed mark here: while the state is null, each call asks the device again.
    if (state.depthStencilState == nullptr || state.depthStencilChanged != 0)
    {
        state.depthStencilState = device->CreateDepthStencilState(state.depthStencilKey);
        // A null result is not forwarded, so the encoder keeps the depth-stencil state it had.
        if (state.encoder && state.depthStencilState != nullptr)
            state.encoder->setDepthStencilState(state.depthStencilState->GetMTLDepthStencilState());
        state.depthStencilChanged = 0;
    }
}

void HMetalRenderEncoder::SetScissorRect(const HMetalScissorRect& rect)
{
    HMetalRenderEncoderImpl& state = GetState();
    // Without a pass both sizes are 0, and the clipping below then yields an empty rectangle.
    const uint64_t width = state.renderPass != nullptr ? state.renderPass->GetTargetWidth() : 0;
    const uint64_t height = state.renderPass != nullptr ? state.renderPass->GetTargetHeight() : 0;
    // A rectangle that starts beyond the target keeps nothing of it, rather than a width that
    // wraps round.
    HMetalScissorRect clipped;
    // The origin is clipped first because the sizes depend on it. For a target 100 wide, x 80 with
    // width 50 becomes 80 and 20, while x 150 becomes 100 and 0.
    clipped.x = std::min(rect.x, width);
    clipped.y = std::min(rect.y, height);
    clipped.width = std::min(rect.width, width - clipped.x);
    clipped.height = std::min(rect.height, height - clipped.y);
    state.scissor = clipped;
    if (state.encoder)
        state.encoder->setScissorRect(
            host::MTLScissorRect{clipped.x, clipped.y, clipped.width, clipped.height});
}

void HMetalRenderEncoder::SetViewport(double x, double y, double width, double height, double znear,
                                      double zfar)
{
    HMetalRenderEncoderImpl& state = GetState();
    // Unlike the scissor, the viewport is neither clipped nor checked against the target.
    const double values[6] = {x, y, width, height, znear, zfar};
    std::copy(values, values + 6, state.viewport);
    if (state.encoder)
        state.encoder->setViewport(host::MTLViewport{x, y, width, height, znear, zfar});
}
