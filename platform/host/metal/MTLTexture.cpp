#include "metal/MTLTexture.h"

#include <algorithm>

namespace host
{
MTLTextureDescriptor MTLTextureDescriptor::texture2DDescriptor(MTLPixelFormat format, uint32_t width,
                                                               uint32_t height, bool mipmapped)
{
    MTLTextureDescriptor descriptor;
    descriptor.pixelFormat = format;
    descriptor.width = std::max<uint32_t>(width, 1);
    descriptor.height = std::max<uint32_t>(height, 1);
    uint32_t levels = 1;
    if (mipmapped)
    {
        for (uint32_t side = std::max(descriptor.width, descriptor.height); side > 1; side /= 2)
            ++levels;
    }
    descriptor.mipmapLevelCount = levels;
    return descriptor;
}

MTLTexture::MTLTexture(const MTLTextureDescriptor& descriptor) : m_descriptor(descriptor)
{
    const uint64_t bytes = static_cast<uint64_t>(descriptor.width) * descriptor.height *
                           MTLPixelFormatBytesPerPixel(descriptor.pixelFormat);
    // Memoryless targets keep nothing between passes, as on the phone.
    if (descriptor.storageMode != MTLStorageModeMemoryless)
        m_level0.assign(static_cast<size_t>(bytes), 0);
}
} // namespace host
