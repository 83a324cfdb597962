/*
 * Drives one scene pass through Metal for each frame: begin, optionally clear the depth midway,
 * end, and finally release. The ScenePass carries the state between these calls: a render pass
 * kept across frames, and a command buffer and encoder replaced at each begin. XBeginMetalPass
 * lays out the render pass once, refreshes it every frame and then opens the encoder.
 * XEndMetalPass closes the encoder and commits, but leaves both objects on the pass until the next
 * begin or XReleaseMetalPass.
 */
#include "XRender/passes/XMetalRenderPasses.h"

#include <algorithm>

#include "XRender/metal/HMetalCommandBuffer.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalRenderEncoder.h"
#include "XRender/metal/HMetalRenderPass.h"
#include "XRender/metal/HMetalTexture.h"
#include "XRender/scenescript/ScenePass.h"
#include "metal/MTLCommandBuffer.h"
#include "metal/MTLRenderCommandEncoder.h"

namespace
{
// Attachments the per-frame loop writes at most.
constexpr uint32_t kMaxFrameAttachments = 5;

// The description's codes are cast as they are, without a check, so they must hold Metal's own
// values; RewriteForFrame relies on 1 meaning load and 2 meaning clear.
host::MTLLoadAction LoadOf(uint32_t code)
{
    return static_cast<host::MTLLoadAction>(code);
}

host::MTLStoreAction StoreOf(uint32_t code)
{
    return static_cast<host::MTLStoreAction>(code);
}

// Gives null both for a missing wrapper and for a wrapper without a Metal texture, so
// MakeRenderPass needs only one test.
std::shared_ptr<host::MTLTexture> TextureOf(const HMetalTexture* texture)
{
    return texture != nullptr ? texture->GetMTLTexture() : nullptr;
}

// The render pass a pass keeps for its life, laid out from its description once.
HMetalRenderPass* MakeRenderPass(HMetalDevice* device, ScenePass* pass, const RenderTargetDesc& desc)
{
    HMetalRenderPass* renderPass = device->CreateRenderPass(pass->GetName());
    if (renderPass == nullptr)
        return nullptr;
    host::MTLRenderPassDescriptor& d = renderPass->GetDescriptor();
    // Cut to the size of the description's arrays, which the loops below index.
    const uint32_t count = desc.ColourAttachmentCount < RenderTargetDesc::kMaxColourAttachments
                               ? desc.ColourAttachmentCount
                               : RenderTargetDesc::kMaxColourAttachments;
    // Attachments after the first keep what is set here, since RewriteForFrame rewrites attachment
    // 0 only.
    for (uint32_t i = 0; i < count; ++i)
    {
        d.colorAttachments[i].storeAction = StoreOf(desc.ColourStoreActions[i]);
        d.colorAttachments[i].loadAction = LoadOf(desc.ColourLoadActions[i]);
        d.colorAttachments[i].clearColor =
            host::MTLClearColorMake(desc.ClearColours[i][0], desc.ClearColours[i][1], desc.ClearColours[i][2],
                                    desc.ClearColours[i][3]);
    }
    d.depthAttachment.storeAction = StoreOf(desc.DepthStoreAction);
    d.depthAttachment.loadAction = LoadOf(desc.DepthLoadAction);
    d.depthAttachment.clearDepth = desc.ClearDepth;
    d.stencilAttachment.storeAction = StoreOf(desc.DepthStoreAction);
    d.stencilAttachment.loadAction = LoadOf(desc.DepthLoadAction);
    d.stencilAttachment.clearStencil = desc.ClearStencil;
    if (desc.UseDrawable == 0)
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            d.colorAttachments[i].texture = TextureOf(desc.ColourTextures[i]);
            // With no texture there is nothing to load or store.
            if (!d.colorAttachments[i].texture)
            {
                d.colorAttachments[i].storeAction = host::MTLStoreActionDontCare;
                d.colorAttachments[i].loadAction = host::MTLLoadActionDontCare;
            }
        }
        d.depthAttachment.texture = TextureOf(desc.DepthTexture);
        if (!d.depthAttachment.texture)
        {
            d.depthAttachment.storeAction = host::MTLStoreActionDontCare;
            d.depthAttachment.loadAction = host::MTLLoadActionDontCare;
        }
        d.stencilAttachment.texture = TextureOf(desc.StencilTexture);
        if (!d.stencilAttachment.texture)
        {
            d.stencilAttachment.storeAction = host::MTLStoreActionDontCare;
            d.stencilAttachment.loadAction = host::MTLLoadActionDontCare;
        }
    }
    else
    {
        device->BindDrawable(renderPass);
    }
    renderPass->SetColourAttachmentCount(desc.ColourAttachmentCount);
    return renderPass;
}

// What changes every frame: attachment 0 follows the pass's clear-colour flag, depth its
// clear-depth flag; a pass on the display draws into this frame's drawable.
void RewriteForFrame(HMetalDevice* device, ScenePass* pass, RenderTargetDesc* desc,
                     HMetalRenderPass* renderPass)
{
    // Written into the pass's own description, so MakeRenderPass has to read the full count before
    // this runs.
    desc->ColourAttachmentCount = 1;
    if (pass->GetClearColourFlag() != 0)
    {
        const SceneColour* colour = pass->GetClearColour();
        desc->ColourLoadActions[0] = 2;
        desc->ClearColours[0][0] = colour->r;
        desc->ClearColours[0][1] = colour->g;
        desc->ClearColours[0][2] = colour->b;
        desc->ClearColours[0][3] = colour->a;
    }
    else
    {
        desc->ColourLoadActions[0] = 1;
    }
    host::MTLRenderPassDescriptor& d = renderPass->GetDescriptor();
    for (uint32_t i = 0; i < desc->ColourAttachmentCount && i < kMaxFrameAttachments; ++i)
    {
        d.colorAttachments[i].loadAction = LoadOf(desc->ColourLoadActions[i]);
        d.colorAttachments[i].storeAction = StoreOf(desc->ColourStoreActions[i]);
        d.colorAttachments[i].clearColor =
            host::MTLClearColorMake(desc->ClearColours[i][0], desc->ClearColours[i][1],
                                    desc->ClearColours[i][2], desc->ClearColours[i][3]);
    }
    // Only the action changes per frame; the depth value cleared to stays the one MakeRenderPass
    // set.
    desc->DepthLoadAction = pass->GetClearDepthFlag() != 0 ? 2 : 1;
    d.depthAttachment.loadAction = LoadOf(desc->DepthLoadAction);
    d.depthAttachment.storeAction = StoreOf(desc->DepthStoreAction);
    d.stencilAttachment.loadAction = LoadOf(desc->StencilLoadAction);
    d.stencilAttachment.storeAction = StoreOf(desc->StencilStoreAction);
    if (desc->UseDrawable != 0 && device->IsInitialised())
        device->BindDrawable(renderPass);
}

// Last frame's command buffer and encoder go before new ones are made.
// The states a new encoder of the pass starts with: the winding and culling of a scene pass,
// the pass's viewport and its scissor cut to the viewport.
void SetUpEncoder(ScenePass* pass, HMetalRenderEncoder* encoder)
{
    const std::shared_ptr<host::MTLRenderCommandEncoder>& mtl = encoder->GetMTLEncoder();
    // A new Metal encoder starts from Metal's defaults and inherits nothing from the one before,
    // so this has to run for each encoder. Both callers have already checked that the Metal
    // encoder exists.
    mtl->setFrontFacingWinding(host::MTLWindingCounterClockwise);
    mtl->setCullMode(host::MTLCullModeBack);
    const SceneViewport viewport = pass->GetViewport();
    encoder->SetViewport(viewport.x, viewport.y, viewport.width, viewport.height, 0.0, 1.0);
    HMetalScissorRect scissor;
    // Negative values become 0 first, because converting a negative float to an unsigned type is
    // undefined. Fractions are dropped: 12.7 becomes 12.
    scissor.x = static_cast<uint64_t>(viewport.x > 0.0f ? viewport.x : 0.0f);
    scissor.y = static_cast<uint64_t>(viewport.y > 0.0f ? viewport.y : 0.0f);
    scissor.width = static_cast<uint64_t>(viewport.width > 0.0f ? viewport.width : 0.0f);
    scissor.height = static_cast<uint64_t>(viewport.height > 0.0f ? viewport.height : 0.0f);
    if (pass->HasScissor())
    {
        // The pass's own rectangle, cut to the viewport.
        const SceneScissor own = pass->GetScissor();
        // Intersects the two rectangles by their edges. With a viewport from 0 to 100 and an own
        // scissor at 80 of width 50, x0 is 80 and x1 is min(100, 130) = 100, leaving a width of
        // 20.
        const uint64_t x0 = std::max<uint64_t>(scissor.x, own.x);
        const uint64_t y0 = std::max<uint64_t>(scissor.y, own.y);
        const uint64_t x1 = std::min<uint64_t>(scissor.x + scissor.width, uint64_t(own.x) + own.width);
        const uint64_t y1 = std::min<uint64_t>(scissor.y + scissor.height, uint64_t(own.y) + own.height);
        scissor.x = x0;
        scissor.y = y0;
        // Rectangles that do not meet give x1 below x0, and the unsigned subtraction would wrap to
        // a huge width; they get 0 instead.
        scissor.width = x1 > x0 ? x1 - x0 : 0;
        scissor.height = y1 > y0 ? y1 - y0 : 0;
    }
    encoder->SetScissorRect(scissor);
}

// ReleaseTexture takes these wrappers as well as textures. Clearing the pointers keeps the pass
// from using released objects: if the begin fails later on, XEndMetalPass finds neither and does
// nothing.
void ReleaseFrameObjects(HMetalDevice* device, ScenePass* pass)
{
    device->ReleaseTexture(pass->GetCommandBuffer());
    device->ReleaseTexture(pass->GetRenderEncoder());
    pass->SetCommandBuffer(nullptr);
    pass->SetRenderEncoder(nullptr);
}
} // namespace

HRESULT XBeginMetalPass(bool enqueue, ScenePass* pass)
{
    HMetalDevice* device = HMetalDevice::GetInstance();
    if (pass == nullptr || !device->IsInitialised())
        return E_FAIL;
    ReleaseFrameObjects(device, pass);
    RenderTargetDesc* desc = pass->GetRenderTargetDesc();
    HMetalRenderPass* renderPass = pass->GetMetalRenderPass();
    if (renderPass == nullptr)
    {
        renderPass = MakeRenderPass(device, pass, *desc);
        if (renderPass == nullptr)
            return E_FAIL;
        pass->SetMetalRenderPass(renderPass);
    }
    RewriteForFrame(device, pass, desc, renderPass);

    HMetalCommandBuffer* commandBuffer = device->CreateCommandBuffer(pass->GetCommandBufferFlag() != 0);
    // The wrapper can exist without its Metal object, so both are tested. It is not on the pass
    // yet and must be released here.
    if (commandBuffer == nullptr || !commandBuffer->GetMTLCommandBuffer())
    {
        device->ReleaseTexture(commandBuffer);
        return E_FAIL;
    }
    HMetalRenderEncoder* encoder = device->CreateRenderEncoder(commandBuffer, renderPass);
    if (encoder == nullptr || !encoder->GetMTLEncoder())
    {
        device->ReleaseTexture(encoder);
        device->ReleaseTexture(commandBuffer);
        return E_FAIL;
    }
    // Enqueuing reserves the buffer's place in the queue's execution order ahead of its commit. It
    // waits until the encoder exists, so a failed begin reserves no place.
    if (enqueue)
        commandBuffer->GetMTLCommandBuffer()->enqueue();
    pass->SetCommandBuffer(commandBuffer);
    pass->SetRenderEncoder(encoder);

    SetUpEncoder(pass, encoder);
    return S_OK;
}

// For use between XBeginMetalPass and XEndMetalPass. Answers E_FAIL when the pass has no open
// encoder, and S_FALSE, which SUCCEEDED counts as success, when there is no depth texture to
// clear.
HRESULT XClearMetalPassDepth(ScenePass* pass)
{
    HMetalRenderEncoder* encoder = pass != nullptr ? pass->GetRenderEncoder() : nullptr;
    HMetalCommandBuffer* buffer = pass != nullptr ? pass->GetCommandBuffer() : nullptr;
    HMetalRenderPass* renderPass = pass != nullptr ? pass->GetMetalRenderPass() : nullptr;
    if (encoder == nullptr || !encoder->GetMTLEncoder() || buffer == nullptr || !buffer->GetMTLCommandBuffer() ||
        renderPass == nullptr)
        return E_FAIL;
    // Metal clears only as an encoder begins: this one ends, and the pass goes on in a new one
    // over the same targets, its colours and stencil loaded as drawn, its depth cleared.
    host::MTLRenderPassDescriptor descriptor = renderPass->GetDescriptor();
    // The descriptor is a copy, so the changes below apply to this one encoder and not to the next
    // frame.
    if (!descriptor.depthAttachment.texture)
        return S_FALSE;
    // If the pass began with a colour clear, repeating that action would wipe what has been drawn
    // so far.
    for (host::MTLRenderPassColorAttachmentDescriptor& colour : descriptor.colorAttachments)
        if (colour.texture)
            colour.loadAction = host::MTLLoadActionLoad;
    descriptor.depthAttachment.loadAction = host::MTLLoadActionClear;
    // Always the far value 1.0, whatever ClearDepth the description holds.
    descriptor.depthAttachment.clearDepth = 1.0;
    if (descriptor.stencilAttachment.texture)
        descriptor.stencilAttachment.loadAction = host::MTLLoadActionLoad;
    // A command buffer can have only one encoder open at a time, so the old one ends before the
    // next is asked for.
    encoder->GetMTLEncoder()->endEncoding();
    std::shared_ptr<host::MTLRenderCommandEncoder> next =
        buffer->GetMTLCommandBuffer()->renderCommandEncoderWithDescriptor(descriptor);
    if (!next)
        return E_FAIL;
    // The wrapper stays the pass's (every draw reaches the encoder through it); the states the
    // old encoder had bound are bound again on the new one before its next draw.
    HMetalRenderEncoderImpl& state = encoder->GetState();
    state.encoder = next;
    state.pipelineState = nullptr;
    state.depthStencilState = nullptr;
    state.pipelineChanged = 1;
    state.depthStencilChanged = 1;
    state.pipelineFailed = 0;
    // Winding, culling, viewport and scissor do not carry over from the ended encoder.
    SetUpEncoder(pass, encoder);
    return S_OK;
}

HRESULT XEndMetalPass(ScenePass* pass)
{
    if (pass == nullptr)
        return S_OK;
    // Encoding has to end before the commit, as Metal does not accept a command buffer with an
    // open encoder.
    if (HMetalRenderEncoder* encoder = pass->GetRenderEncoder();
        encoder != nullptr && encoder->GetMTLEncoder())
        encoder->GetMTLEncoder()->endEncoding();
    if (HMetalCommandBuffer* buffer = pass->GetCommandBuffer(); buffer != nullptr)
        buffer->Commit();
    return S_OK;
}

// Lets go of everything Metal that the pass holds. With the render pass pointer null, a later
// XBeginMetalPass lays out a new one.
void XReleaseMetalPass(ScenePass* pass)
{
    if (pass == nullptr)
        return;
    HMetalDevice* device = HMetalDevice::GetInstance();
    ReleaseFrameObjects(device, pass);
    device->ReleaseTexture(pass->GetMetalRenderPass());
    pass->SetMetalRenderPass(nullptr);
}
