/*
 * Reads the size from attachment 0's current texture on each call, so the answer follows a
 * descriptor that is rewritten between calls.
 */
#include "XRender/metal/HMetalRenderPass.h"

uint32_t HMetalRenderPass::GetTargetWidth() const
{
    const std::shared_ptr<host::MTLTexture>& texture = GetDescriptor().colorAttachments[0].texture;
    return texture ? texture->width() : 0;
}

uint32_t HMetalRenderPass::GetTargetHeight() const
{
    const std::shared_ptr<host::MTLTexture>& texture = GetDescriptor().colorAttachments[0].texture;
    return texture ? texture->height() : 0;
}
