/*
 * Keeps a texture's descriptor beside the back-end object it owns, and guards that object during
 * CPU copies. Both replaceRegion and getBytes send their region, level and row pitch through
 * CheckAccess, which logs the first test that fails; only a request that passes reaches the back
 * end. Failures are logged rather than returned, so a caller gets no status.
 */
#include "metal/MTLTexture.h"

#include <algorithm>

#include "host/NSLog.h"

namespace host
{
MTLTextureDescriptor MTLTextureDescriptor::texture2DDescriptor(MTLPixelFormat format, uint32_t width,
                                                               uint32_t height, bool mipmapped)
{
    MTLTextureDescriptor descriptor;
    descriptor.pixelFormat = format;
    // A side of 0 stays 0, so that the device refuses the texture rather than make another size.
    descriptor.width = width;
    descriptor.height = height;
    uint32_t levels = 1;
    if (mipmapped)
    {
        // Halves the longer side, rounding down, until it reaches 1: 100 x 30 goes 100, 50, 25,
        // 12, 6, 3, 1, which makes 7 levels. A longer side of 0 or 1 keeps the single level.
        for (uint32_t side = std::max(descriptor.width, descriptor.height); side > 1; side /= 2)
            ++levels;
    }
    descriptor.mipmapLevelCount = levels;
    return descriptor;
}

MTLTexture::MTLTexture(std::shared_ptr<MetalObjectCounts> counts, const MTLTextureDescriptor& descriptor,
                       std::unique_ptr<MetalTextureImpl> impl)
    : MetalObject(std::move(counts), MTLObjectKind::Texture), m_descriptor(descriptor), m_impl(std::move(impl))
{
}

MTLTexture::~MTLTexture() = default;

uint32_t MTLTexture::GetLevelWidth(uint32_t level) const
{
    // Shifting a 32-bit value by 32 or more is undefined, hence the guard. The minimum of 1 covers
    // a side that runs out first: width 5 gives 5, 2, 1, 1.
    return level < 32 ? std::max<uint32_t>(m_descriptor.width >> level, 1) : 1;
}

uint32_t MTLTexture::GetLevelHeight(uint32_t level) const
{
    return level < 32 ? std::max<uint32_t>(m_descriptor.height >> level, 1) : 1;
}

bool MTLTexture::CheckAccess(const char* call, const MTLRegion& region, uint32_t level, size_t bytesPerRow) const
{
    const MTLPixelFormatInfo* info = MTLPixelFormatGetInfo(m_descriptor.pixelFormat);
    if (info == nullptr || level >= m_descriptor.mipmapLevelCount)
    {
        NSLog("%s: %s has no mip level %u", call, GetLogName().c_str(), level);
        return false;
    }
    const uint64_t width = GetLevelWidth(level);
    const uint64_t height = GetLevelHeight(level);
    const MTLOrigin& o = region.origin;
    const MTLSize& s = region.size;
    // The origin is compared before the size, so the unsigned subtractions cannot wrap; testing
    // o.x + s.width against the width could overflow and let a huge region through.
    if (o.z != 0 || s.depth != 1 || s.width == 0 || s.height == 0 || o.x > width || o.y > height ||
        s.width > width - o.x || s.height > height - o.y)
    {
        NSLog("%s: region (%llu, %llu, %llu x %llu) lies outside level %u of %s (%llu x %llu)", call,
              static_cast<unsigned long long>(o.x), static_cast<unsigned long long>(o.y),
              static_cast<unsigned long long>(s.width), static_cast<unsigned long long>(s.height), level,
              GetLogName().c_str(), static_cast<unsigned long long>(width), static_cast<unsigned long long>(height));
        return false;
    }
    const uint64_t block = info->blockSize;
    // A size that is not a whole number of blocks is accepted only where the region ends at the
    // level's edge. With 4-pixel blocks and width 10, x 8 with width 2 passes, while x 4 with
    // width 2 fails.
    const bool onGrid = o.x % block == 0 && o.y % block == 0 && (s.width % block == 0 || o.x + s.width == width) &&
                        (s.height % block == 0 || o.y + s.height == height);
    if (!onGrid)
    {
        NSLog("%s: region of %s is not aligned to its %llu x %llu blocks", call, GetLogName().c_str(),
              static_cast<unsigned long long>(block), static_cast<unsigned long long>(block));
        return false;
    }
    // A partial block counts as a whole one: width 10 in 4-pixel blocks needs 3 blocks per row.
    const uint64_t rowBytes = (s.width + block - 1) / block * info->blockBytes;
    if (bytesPerRow < rowBytes)
    {
        NSLog("%s: %zu bytes per row is less than the region's %llu", call, bytesPerRow,
              static_cast<unsigned long long>(rowBytes));
        return false;
    }
    return true;
}

void MTLTexture::replaceRegion(const MTLRegion& region, uint32_t mipmapLevel, const void* bytes, size_t bytesPerRow)
{
    // Null bytes return silently, before any check can log.
    if (bytes == nullptr || !CheckAccess("replaceRegion", region, mipmapLevel, bytesPerRow))
        return;
    if (!m_impl->Replace(region, mipmapLevel, static_cast<const uint8_t*>(bytes), bytesPerRow))
        NSLog("replaceRegion: the device failed to copy the bytes into level %u of %s", mipmapLevel,
              GetLogName().c_str());
}

void MTLTexture::getBytes(void* bytes, size_t bytesPerRow, const MTLRegion& region, uint32_t mipmapLevel) const
{
    if (bytes == nullptr || !CheckAccess("getBytes", region, mipmapLevel, bytesPerRow))
        return;
    if (!m_impl->Read(static_cast<uint8_t*>(bytes), bytesPerRow, region, mipmapLevel))
        NSLog("getBytes: the device failed to copy level %u of %s out; the bytes are left as they were",
              mipmapLevel, GetLogName().c_str());
}
} // namespace host
