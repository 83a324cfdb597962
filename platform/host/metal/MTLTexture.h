// A texture of the host's Metal layer: a descriptor and the bytes of its first level, kept in
// memory so that the renderer's uploads and render targets can be read back by tests. Made by
// a device (or a drawable); shared by reference like the phone's objects.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "metal/MTLPixelFormat.h"

namespace host
{
enum MTLTextureUsage : uint32_t
{
    MTLTextureUsageUnknown = 0,
    MTLTextureUsageShaderRead = 1,
    MTLTextureUsageShaderWrite = 2,
    MTLTextureUsageRenderTarget = 4,
};

enum MTLStorageMode : uint32_t
{
    MTLStorageModeShared = 0,
    MTLStorageModeManaged = 1,
    MTLStorageModePrivate = 2,
    MTLStorageModeMemoryless = 3,
};

struct MTLTextureDescriptor
{
    MTLPixelFormat pixelFormat = MTLPixelFormatRGBA8Unorm;
    uint32_t width = 1;
    uint32_t height = 1;
    uint32_t mipmapLevelCount = 1;
    uint32_t usage = MTLTextureUsageShaderRead;
    MTLStorageMode storageMode = MTLStorageModeShared;

    static MTLTextureDescriptor texture2DDescriptor(MTLPixelFormat format, uint32_t width, uint32_t height,
                                                    bool mipmapped);
};

class MTLTexture
{
public:
    // Zero-filled level 0; no bytes for a format the host does not store.
    explicit MTLTexture(const MTLTextureDescriptor& descriptor);

    MTLPixelFormat pixelFormat() const { return m_descriptor.pixelFormat; }
    uint32_t width() const { return m_descriptor.width; }
    uint32_t height() const { return m_descriptor.height; }
    uint32_t mipmapLevelCount() const { return m_descriptor.mipmapLevelCount; }
    uint32_t usage() const { return m_descriptor.usage; }
    MTLStorageMode storageMode() const { return m_descriptor.storageMode; }

    // Level 0's bytes, rows of width × bytes per pixel, tightly packed.
    const std::vector<uint8_t>& GetLevel0() const { return m_level0; }
    std::vector<uint8_t>& GetLevel0() { return m_level0; }

private:
    MTLTextureDescriptor m_descriptor;
    std::vector<uint8_t> m_level0;
};
} // namespace host
