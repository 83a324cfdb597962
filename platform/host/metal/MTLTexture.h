// Textures of the host's Metal layer: two-dimensional images with mip levels, sampled by
// fragment functions, drawn into as render targets, filled with replaceRegion and read back with
// getBytes in the layout the phone uses (rows of pixels, or rows of 4 x 4 blocks for ETC2 and
// EAC). Made by a device or by the view for its drawables; shared by reference.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "metal/MTLPixelFormat.h"
#include "metal/MTLTypes.h"
#include "metal/MetalObject.h"

namespace host
{
enum MTLTextureType : uint32_t
{
    MTLTextureType1D = 0,
    MTLTextureType1DArray = 1,
    MTLTextureType2D = 2,
    MTLTextureType2DArray = 3,
    MTLTextureType2DMultisample = 4,
    MTLTextureTypeCube = 5,
    MTLTextureTypeCubeArray = 6,
    MTLTextureType3D = 7,
    MTLTextureType2DMultisampleArray = 8,
    MTLTextureTypeTextureBuffer = 9,
};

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
    MTLTextureType textureType = MTLTextureType2D;
    MTLPixelFormat pixelFormat = MTLPixelFormatRGBA8Unorm;
    uint32_t width = 1;
    uint32_t height = 1;
    uint32_t mipmapLevelCount = 1;
    uint32_t sampleCount = 1;
    uint32_t usage = MTLTextureUsageShaderRead;
    MTLStorageMode storageMode = MTLStorageModeShared;

    static MTLTextureDescriptor texture2DDescriptor(MTLPixelFormat format, uint32_t width, uint32_t height,
                                                    bool mipmapped);
};

class MetalTextureImpl
{
public:
    virtual ~MetalTextureImpl() = default;
    // Region and row pitch are checked by the texture before these run. False when the copy
    // failed; a failed Read has written nothing.
    virtual bool Replace(const MTLRegion& region, uint32_t level, const uint8_t* bytes,
                         size_t bytesPerRow) = 0;
    virtual bool Read(uint8_t* bytes, size_t bytesPerRow, const MTLRegion& region, uint32_t level) = 0;
};

class MTLTexture : public MetalObject
{
public:
    MTLTexture(std::shared_ptr<MetalObjectCounts> counts, const MTLTextureDescriptor& descriptor,
               std::unique_ptr<MetalTextureImpl> impl);
    ~MTLTexture();

    MTLTextureType textureType() const { return m_descriptor.textureType; }
    MTLPixelFormat pixelFormat() const { return m_descriptor.pixelFormat; }
    uint32_t width() const { return m_descriptor.width; }
    uint32_t height() const { return m_descriptor.height; }
    uint32_t mipmapLevelCount() const { return m_descriptor.mipmapLevelCount; }
    uint32_t sampleCount() const { return m_descriptor.sampleCount; }
    uint32_t usage() const { return m_descriptor.usage; }
    MTLStorageMode storageMode() const { return m_descriptor.storageMode; }

    // Copies bytes into the region of a level at once (no command buffer). A region outside the
    // level, a row pitch shorter than a row, or a block-format region off the 4 x 4 grid is an
    // error: logged, nothing copied.
    void replaceRegion(const MTLRegion& region, uint32_t mipmapLevel, const void* bytes, size_t bytesPerRow);
    // Copies the region of a level out, with the checks of replaceRegion. The texture holds what
    // completed command buffers drew into it. A copy the device fails is logged and leaves the
    // bytes as they were.
    void getBytes(void* bytes, size_t bytesPerRow, const MTLRegion& region, uint32_t mipmapLevel) const;

    // Host only: the size of a level in pixels.
    uint32_t GetLevelWidth(uint32_t level) const;
    uint32_t GetLevelHeight(uint32_t level) const;
    MetalTextureImpl* GetImpl() const { return m_impl.get(); }

private:
    bool CheckAccess(const char* call, const MTLRegion& region, uint32_t level, size_t bytesPerRow) const;

    MTLTextureDescriptor m_descriptor;
    std::unique_ptr<MetalTextureImpl> m_impl;
};
} // namespace host
