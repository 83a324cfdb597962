/*
 * Copies pixels between memory and the held Metal texture and remembers the sampler that goes with
 * it.
 */
#include "XRender/metal/HMetalTexture.h"

#include "metal/MTLTexture.h"

namespace
{
const std::shared_ptr<host::MTLTexture> s_none;

host::MTLRegion ToMetal(const HMetalRegion& region)
{
    return host::MTLRegionMake2D(region.x, region.y, region.width, region.height);
}
} // namespace

// The 0 answered does not tell whether anything was copied; a caller who needs to know has to test
// GetMTLTexture first.
int32_t HMetalTexture::GetBytes(void* destination, size_t bytesPerRow, const HMetalRegion& region,
                                uint32_t level) const
{
    if (const std::shared_ptr<host::MTLTexture>& texture = GetMTLTexture())
        texture->getBytes(destination, bytesPerRow, ToMetal(region), level);
    return 0;
}

int32_t HMetalTexture::ReplaceBytes(const HMetalRegion& region, uint32_t level, const void* source,
                                    size_t bytesPerRow)
{
    if (const std::shared_ptr<host::MTLTexture>& texture = GetMTLTexture())
        texture->replaceRegion(ToMetal(region), level, source, bytesPerRow);
    return 0;
}

void HMetalTexture::SetSamplerState(HMetalSamplerState* sampler)
{
    // Lets the sampler be set before there is a Metal texture. An implementation that already
    // exists is kept, along with its texture. The sampler is only pointed to, not owned.
    CreateImpl();
    GetImpl()->sampler = sampler;
}

HMetalSamplerState* HMetalTexture::GetSamplerState() const
{
    return GetImpl() != nullptr ? GetImpl()->sampler : nullptr;
}

const std::shared_ptr<host::MTLTexture>& HMetalTexture::GetMTLTexture() const
{
    return GetImpl() != nullptr ? GetImpl()->texture : s_none;
}
