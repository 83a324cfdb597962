// HMetalRenderPass: the wrapper of a Metal render-pass descriptor (the textures a pass draws into
// and what happens to them at its start and end) and its colour-attachment count. A scene pass
// makes one through the Metal device the first time it is opened and rewrites it every frame;
// render encoders record into it. Freed by the device's ReleaseTexture.
#pragma once

#include <cstdint>
#include <string>

#include "XRender/metal/HMetalRes.h"
#include "metal/MTLRenderPassDescriptor.h"

class HMetalRenderPassImpl : public HMetalResImpl
{
public:
    host::MTLRenderPassDescriptor descriptor;
    uint32_t colourAttachmentCount = 0;
    std::string label;
};

class HMetalRenderPass final : public HMetalResOf<HMetalRenderPassImpl, kHMetalRes_RenderPass>
{
public:
    host::MTLRenderPassDescriptor& GetDescriptor() { return GetImpl()->descriptor; }
    const host::MTLRenderPassDescriptor& GetDescriptor() const { return GetImpl()->descriptor; }
    uint32_t GetColourAttachmentCount() const { return GetImpl()->colourAttachmentCount; }
    void SetColourAttachmentCount(uint32_t count) { GetImpl()->colourAttachmentCount = count; }
    // The width and height of colour attachment 0's texture; 0 when it has none.
    uint32_t GetTargetWidth() const;
    uint32_t GetTargetHeight() const;
};
