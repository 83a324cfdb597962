// HMetalTexture: the wrapper of a Metal texture and the sampler state it is drawn with. Made (and
// remade in place) by the Metal device's CreateTexture for an image or a render surface; pixels
// go in and out through ReplaceBytes and GetBytes. Freed by the device's ReleaseTexture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "XRender/metal/HMetalRes.h"

namespace host
{
class MTLTexture;
}

class HMetalSamplerState;

// A rectangle of one mip level, in pixels.
struct HMetalRegion
{
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t width = 0;
    uint32_t height = 0;
};

class HMetalTextureImpl : public HMetalResImpl
{
public:
    std::shared_ptr<host::MTLTexture> texture;
    // Owned by the device's sampler cache.
    HMetalSamplerState* sampler = nullptr;
};

class HMetalTexture final : public HMetalResOf<HMetalTextureImpl, kHMetalRes_Texture>
{
public:
    // Copies the region of the mip level into destination (rows bytesPerRow apart); answers 0.
    // A texture without a Metal texture copies nothing.
    int32_t GetBytes(void* destination, size_t bytesPerRow, const HMetalRegion& region, uint32_t level) const;
    // Copies source (rows bytesPerRow apart) into the region of the mip level; answers 0.
    int32_t ReplaceBytes(const HMetalRegion& region, uint32_t level, const void* source, size_t bytesPerRow);
    void SetSamplerState(HMetalSamplerState* sampler);
    HMetalSamplerState* GetSamplerState() const;
    const std::shared_ptr<host::MTLTexture>& GetMTLTexture() const;
};
