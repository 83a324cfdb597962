// Pixel formats of the host's Metal layer, with the phone's numbering so that values read from
// settings or data mean the same on both; bytes per pixel for the formats the host can store.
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
    MTLPixelFormatRGBA8Unorm = 70,
    MTLPixelFormatBGRA8Unorm = 80,
    MTLPixelFormatRGBA16Float = 115,
    MTLPixelFormatRGBA32Float = 125,
    MTLPixelFormatDepth32Float = 252,
    MTLPixelFormatStencil8 = 253,
    MTLPixelFormatDepth32Float_Stencil8 = 260,
};

// 0 for a format the host does not store.
uint32_t MTLPixelFormatBytesPerPixel(MTLPixelFormat format);
} // namespace host
