/*
 * Validates a render pass, and then a pipeline against that pass, returning an empty string on
 * success or the first problem found as text. CheckRenderPass walks the colour, depth and stencil
 * attachments and lets CheckAttachment build up the common size through the width and height
 * pointers. CheckPipelineForPass compares formats alone and does not repeat those checks.
 */
#include "metal/MetalPassCheck.h"

namespace host
{
namespace
{
MTLPixelFormat FormatOf(const MTLRenderPassAttachmentDescriptor& attachment)
{
    // A missing attachment counts as the invalid format, so a pipeline matches an empty slot just
    // when it declares that format there.
    return attachment.texture ? attachment.texture->pixelFormat() : MTLPixelFormatInvalid;
}

std::string CheckAttachment(const char* what, const MTLRenderPassAttachmentDescriptor& attachment,
                            uint32_t* width, uint32_t* height)
{
    // The caller must have checked that the texture is not null.
    const MTLTexture& texture = *attachment.texture;
    if ((texture.usage() & MTLTextureUsageRenderTarget) == 0)
        return std::string(what) + " " + texture.GetLogName() + " was not made for rendering";
    // This has to come before the size queries below, which take the level as an existing one.
    if (attachment.level >= texture.mipmapLevelCount())
        return std::string(what) + " " + texture.GetLogName() + " has no mip level " + std::to_string(attachment.level);
    const uint32_t w = texture.GetLevelWidth(attachment.level);
    const uint32_t h = texture.GetLevelHeight(attachment.level);
    // Width 0 means that no attachment has been measured yet. The first one sets the size and the
    // later ones must equal it: after a 640 by 480 colour attachment, a 640 by 360 depth
    // attachment is refused. The sizes are those of the attached level.
    if (*width == 0)
    {
        *width = w;
        *height = h;
    }
    else if (*width != w || *height != h)
        return std::string(what) + " " + texture.GetLogName() + " differs in size from the pass's other attachments";
    return "";
}
} // namespace

std::string CheckRenderPass(const MTLRenderPassDescriptor& descriptor, uint32_t* width, uint32_t* height)
{
    *width = 0;
    *height = 0;
    for (uint32_t i = 0; i < MTLRenderPassDescriptor::kMaxColorAttachments; ++i)
    {
        const MTLRenderPassColorAttachmentDescriptor& colour = descriptor.colorAttachments[i];
        // Slots may be left empty in any position; slot 1 can be used without slot 0.
        if (!colour.texture)
            continue;
        const MTLPixelFormatInfo* info = MTLPixelFormatGetInfo(colour.texture->pixelFormat());
        if (info == nullptr || !info->colorRenderable)
            return "colour attachment " + std::to_string(i) + " cannot be drawn into";
        std::string error = CheckAttachment("colour attachment", colour, width, height);
        if (!error.empty())
            return error;
    }
    const auto& depth = descriptor.depthAttachment;
    const auto& stencil = descriptor.stencilAttachment;
    if (depth.texture)
    {
        const MTLPixelFormatInfo* info = MTLPixelFormatGetInfo(depth.texture->pixelFormat());
        if (info == nullptr || !info->depth)
            return "depth attachment " + depth.texture->GetLogName() + " has no depth";
        std::string error = CheckAttachment("depth attachment", depth, width, height);
        if (!error.empty())
            return error;
    }
    if (stencil.texture)
    {
        const MTLPixelFormatInfo* info = MTLPixelFormatGetInfo(stencil.texture->pixelFormat());
        if (info == nullptr || !info->stencil)
            return "stencil attachment " + stencil.texture->GetLogName() + " has no stencil";
        // This applies when both are present; either may also stand alone. The mip level counts
        // too, so one texture attached at levels 0 and 1 is refused.
        if (depth.texture && (depth.texture != stencil.texture || depth.level != stencil.level))
            return "depth and stencil attachments must be the same texture";
        std::string error = CheckAttachment("stencil attachment", stencil, width, height);
        if (!error.empty())
            return error;
    }
    // The size is still 0 when no attachment went through CheckAttachment. On an error return, by
    // contrast, width and height may already hold the size of an earlier attachment.
    if (*width == 0)
        return "the pass has no attachment";
    return "";
}

std::string CheckPipelineForPass(const MTLRenderPipelineState& pipeline, const MTLRenderPassDescriptor& pass)
{
    const MTLRenderPipelineDescriptor& descriptor = pipeline.GetDescriptor();
    for (uint32_t i = 0; i < MTLRenderPassDescriptor::kMaxColorAttachments; ++i)
    {
        // Formats must be equal in both directions: a pipeline that declares a format for a slot
        // the pass leaves empty fails just as one that lacks a format the pass has.
        if (descriptor.colorAttachments[i].pixelFormat != FormatOf(pass.colorAttachments[i]))
            return "colour attachment " + std::to_string(i) + " of " + pipeline.GetLogName() +
                   " has pixel format " + std::to_string(descriptor.colorAttachments[i].pixelFormat) +
                   ", the pass's has " + std::to_string(FormatOf(pass.colorAttachments[i]));
    }
    if (descriptor.depthAttachmentPixelFormat != FormatOf(pass.depthAttachment))
        return "the depth format of " + pipeline.GetLogName() + " is " +
               std::to_string(descriptor.depthAttachmentPixelFormat) + ", the pass's is " +
               std::to_string(FormatOf(pass.depthAttachment));
    // Depth and stencil are compared separately, so for a pass that attaches one combined texture
    // to both, the pipeline must name its format in both fields.
    if (descriptor.stencilAttachmentPixelFormat != FormatOf(pass.stencilAttachment))
        return "the stencil format of " + pipeline.GetLogName() + " is " +
               std::to_string(descriptor.stencilAttachmentPixelFormat) + ", the pass's is " +
               std::to_string(FormatOf(pass.stencilAttachment));
    return "";
}
} // namespace host
