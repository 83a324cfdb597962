// Render pass descriptors of the host's Metal layer: the textures a render pass draws into and
// what happens to each at the start (load, clear, don't care) and at the end (store, don't care)
// of the pass. A plain value that the encoder copies; the command buffer keeps its textures
// alive until it completes.
#pragma once

#include <cstdint>
#include <memory>

#include "metal/MTLTexture.h"
#include "metal/MTLTypes.h"

namespace host
{
struct MTLRenderPassAttachmentDescriptor
{
    std::shared_ptr<MTLTexture> texture;
    uint32_t level = 0;
    MTLLoadAction loadAction = MTLLoadActionDontCare;
    // Textures are single-sampled here, so a resolve stores.
    MTLStoreAction storeAction = MTLStoreActionStore;
};

struct MTLRenderPassColorAttachmentDescriptor : MTLRenderPassAttachmentDescriptor
{
    MTLClearColor clearColor;
};

struct MTLRenderPassDepthAttachmentDescriptor : MTLRenderPassAttachmentDescriptor
{
    double clearDepth = 1.0;
};

struct MTLRenderPassStencilAttachmentDescriptor : MTLRenderPassAttachmentDescriptor
{
    uint32_t clearStencil = 0;
};

struct MTLRenderPassDescriptor
{
    static constexpr uint32_t kMaxColorAttachments = 8;
    MTLRenderPassColorAttachmentDescriptor colorAttachments[kMaxColorAttachments];
    MTLRenderPassDepthAttachmentDescriptor depthAttachment;
    MTLRenderPassStencilAttachmentDescriptor stencilAttachment;

    static MTLRenderPassDescriptor renderPassDescriptor() { return MTLRenderPassDescriptor{}; }
};
} // namespace host
