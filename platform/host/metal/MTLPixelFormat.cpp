#include "metal/MTLPixelFormat.h"

namespace host
{
uint32_t MTLPixelFormatBytesPerPixel(MTLPixelFormat format)
{
    switch (format)
    {
    case MTLPixelFormatA8Unorm:
    case MTLPixelFormatR8Unorm:
    case MTLPixelFormatStencil8:
        return 1;
    case MTLPixelFormatRG8Unorm:
        return 2;
    case MTLPixelFormatRGBA8Unorm:
    case MTLPixelFormatBGRA8Unorm:
    case MTLPixelFormatDepth32Float:
        return 4;
    case MTLPixelFormatRGBA16Float:
    case MTLPixelFormatDepth32Float_Stencil8:
        return 8;
    case MTLPixelFormatRGBA32Float:
        return 16;
    default:
        return 0;
    }
}
} // namespace host
