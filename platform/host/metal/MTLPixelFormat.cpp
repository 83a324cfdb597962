/*
 * Answers questions about pixel formats from one constant table, which is scanned row by row. The
 * size and compression queries both go through the same lookup, so a format without a row counts
 * as unknown in all of them.
 */
#include "metal/MTLPixelFormat.h"

namespace host
{
namespace
{
// Columns follow MTLPixelFormatInfo: format, name, block bytes, block size, depth, stencil, sRGB,
// colour renderable. MTLPixelFormatInvalid and MTLPixelFormatStencil8 have no row, so looking them
// up gives null.
constexpr MTLPixelFormatInfo kFormats[] = {
    {MTLPixelFormatA8Unorm, "A8Unorm", 1, 1, false, false, false, false},
    {MTLPixelFormatR8Unorm, "R8Unorm", 1, 1, false, false, false, true},
    {MTLPixelFormatRG8Unorm, "RG8Unorm", 2, 1, false, false, false, true},
    {MTLPixelFormatRG16Float, "RG16Float", 4, 1, false, false, false, true},
    {MTLPixelFormatRGBA8Unorm, "RGBA8Unorm", 4, 1, false, false, false, true},
    {MTLPixelFormatRGBA8Unorm_sRGB, "RGBA8Unorm_sRGB", 4, 1, false, false, true, true},
    {MTLPixelFormatBGRA8Unorm, "BGRA8Unorm", 4, 1, false, false, false, true},
    {MTLPixelFormatBGRA8Unorm_sRGB, "BGRA8Unorm_sRGB", 4, 1, false, false, true, true},
    {MTLPixelFormatRGBA16Float, "RGBA16Float", 8, 1, false, false, false, true},
    {MTLPixelFormatRGBA32Float, "RGBA32Float", 16, 1, false, false, false, true},
    {MTLPixelFormatEAC_R11Unorm, "EAC_R11Unorm", 8, 4, false, false, false, false},
    {MTLPixelFormatEAC_R11Snorm, "EAC_R11Snorm", 8, 4, false, false, false, false},
    {MTLPixelFormatEAC_RG11Unorm, "EAC_RG11Unorm", 16, 4, false, false, false, false},
    {MTLPixelFormatEAC_RG11Snorm, "EAC_RG11Snorm", 16, 4, false, false, false, false},
    {MTLPixelFormatEAC_RGBA8, "EAC_RGBA8", 16, 4, false, false, false, false},
    {MTLPixelFormatEAC_RGBA8_sRGB, "EAC_RGBA8_sRGB", 16, 4, false, false, true, false},
    {MTLPixelFormatETC2_RGB8, "ETC2_RGB8", 8, 4, false, false, false, false},
    {MTLPixelFormatETC2_RGB8_sRGB, "ETC2_RGB8_sRGB", 8, 4, false, false, true, false},
    {MTLPixelFormatETC2_RGB8A1, "ETC2_RGB8A1", 8, 4, false, false, false, false},
    {MTLPixelFormatETC2_RGB8A1_sRGB, "ETC2_RGB8A1_sRGB", 8, 4, false, false, true, false},
    {MTLPixelFormatDepth32Float, "Depth32Float", 4, 1, true, false, false, false},
    {MTLPixelFormatDepth32Float_Stencil8, "Depth32Float_Stencil8", 8, 1, true, true, false, false},
};
} // namespace

// The result points into the static table and stays valid for the whole run. With one row per
// format, equal pointers mean equal formats, which the pipeline's depth and stencil check relies
// on.
const MTLPixelFormatInfo* MTLPixelFormatGetInfo(MTLPixelFormat format)
{
    for (const MTLPixelFormatInfo& info : kFormats)
    {
        if (info.format == format)
            return &info;
    }
    return nullptr;
}

uint32_t MTLPixelFormatBytesPerPixel(MTLPixelFormat format)
{
    const MTLPixelFormatInfo* info = MTLPixelFormatGetInfo(format);
    // RGBA16Float gives 8; ETC2_RGB8 also has 8 block bytes, but they cover 4 x 4 pixels, so it
    // gives 0.
    return info != nullptr && info->blockSize == 1 ? info->blockBytes : 0;
}

// False also for a format without a row, so false alone does not promise a non-zero size per
// pixel.
bool MTLPixelFormatIsCompressed(MTLPixelFormat format)
{
    const MTLPixelFormatInfo* info = MTLPixelFormatGetInfo(format);
    return info != nullptr && info->blockSize > 1;
}
} // namespace host
