// Pixel formats of the host's Metal layer, with the phone's numbering so that values read from
// settings or data mean the same on both, and what the layer knows of each: bytes per pixel (or
// per 4 x 4 block for the ETC2 and EAC formats), depth and stencil aspects, sRGB encoding and
// whether it can be a colour render target.
#pragma once

#include <cstdint>

namespace host
{
enum MTLPixelFormat : uint32_t
{
    MTLPixelFormatInvalid = 0,
    MTLPixelFormatA8Unorm = 1,
    MTLPixelFormatR8Unorm = 10,
    MTLPixelFormatRG8Unorm = 30,
    MTLPixelFormatRG16Float = 65,
    MTLPixelFormatRGBA8Unorm = 70,
    MTLPixelFormatRGBA8Unorm_sRGB = 71,
    MTLPixelFormatBGRA8Unorm = 80,
    MTLPixelFormatBGRA8Unorm_sRGB = 81,
    MTLPixelFormatRGBA16Float = 115,
    MTLPixelFormatRGBA32Float = 125,
    MTLPixelFormatEAC_R11Unorm = 170,
    MTLPixelFormatEAC_R11Snorm = 172,
    MTLPixelFormatEAC_RG11Unorm = 174,
    MTLPixelFormatEAC_RG11Snorm = 176,
    MTLPixelFormatEAC_RGBA8 = 178,
    MTLPixelFormatEAC_RGBA8_sRGB = 179,
    MTLPixelFormatETC2_RGB8 = 180,
    MTLPixelFormatETC2_RGB8_sRGB = 181,
    MTLPixelFormatETC2_RGB8A1 = 182,
    MTLPixelFormatETC2_RGB8A1_sRGB = 183,
    MTLPixelFormatDepth32Float = 252,
    MTLPixelFormatStencil8 = 253,
    MTLPixelFormatDepth32Float_Stencil8 = 260,
};

struct MTLPixelFormatInfo
{
    MTLPixelFormat format;
    const char* name;
    // Bytes of one pixel, or of one block for a block-compressed format.
    uint32_t blockBytes;
    // 1 for pixel formats, 4 for the ETC2 and EAC formats.
    uint32_t blockSize;
    bool depth;
    bool stencil;
    bool srgb;
    // A colour attachment may use it.
    bool colorRenderable;
};

// Null for a format the host does not store.
const MTLPixelFormatInfo* MTLPixelFormatGetInfo(MTLPixelFormat format);
// 0 for a block-compressed format and for one the host does not store.
uint32_t MTLPixelFormatBytesPerPixel(MTLPixelFormat format);
bool MTLPixelFormatIsCompressed(MTLPixelFormat format);
} // namespace host
