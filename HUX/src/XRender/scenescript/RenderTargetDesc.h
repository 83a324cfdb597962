// RenderTargetDesc: the attachments of a pass's render pass as the render manager fills them
// and turns them into a Metal render-pass descriptor. The pass keeps one, copied in whole;
// the textures are the render manager's and are not owned here. Load and store actions are
// the render manager's engine codes.
#pragma once

#include <cstdint>

class HMetalTexture;

struct RenderTargetDesc
{
    static constexpr uint32_t kMaxColourAttachments = 4;

    uint32_t ColourAttachmentCount = 0;
    HMetalTexture* ColourTextures[kMaxColourAttachments] = {};
    uint32_t ColourStoreActions[kMaxColourAttachments] = {1, 1, 1, 1};
    uint32_t ColourLoadActions[kMaxColourAttachments] = {0, 0, 0, 0};
    double ClearColours[kMaxColourAttachments][4] = {};
    HMetalTexture* DepthTexture = nullptr;
    uint32_t DepthStoreAction = 1; // the stencil attachment's too when the render pass is first made
    uint32_t DepthLoadAction = 0;
    HMetalTexture* StencilTexture = nullptr;
    uint32_t StencilStoreAction = 0; // written to the stencil attachment every frame
    uint32_t StencilLoadAction = 0;
    double ClearDepth = 1.0;
    uint32_t ClearStencil = 0;
    // Attach the display's current drawable and its depth-stencil texture instead.
    uint8_t UseDrawable = 0;
};
