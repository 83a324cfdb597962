// The pixel formats of images and palettes and the compression request an exporting tool
// reads. Values are the positions of the names in their item tables, so archives store the
// number; loaders, the image operations and the renderer's upload switch on them.
#pragma once

#include <cstdint>

#include "XCtr/XFieldRecord.h"

enum ImageFormat : uint32_t
{
    kImageFormat_R8G8B8 = 0,
    kImageFormat_A8R8G8B8 = 1,
    kImageFormat_X8R8G8B8 = 2,
    kImageFormat_X1R5G5B5 = 3,
    kImageFormat_A1R5G5B5 = 4,
    kImageFormat_R5G6B5 = 5,
    kImageFormat_A8 = 6,
    kImageFormat_P8 = 7,
    kImageFormat_P4 = 8,
    kImageFormat_DXT1 = 9,
    kImageFormat_DXT3 = 10,
    kImageFormat_DXT5 = 11,
    kImageFormat_NgcRGBA8 = 12,
    kImageFormat_NgcRGB5A3 = 13,
    kImageFormat_NgcR5G6B5 = 14,
    kImageFormat_NgcIA8 = 15,
    kImageFormat_NgcIA4 = 16,
    kImageFormat_NgcI8 = 17,
    kImageFormat_NgcI4 = 18,
    kImageFormat_NgcCI12A4 = 19,
    kImageFormat_NgcCI8 = 20,
    kImageFormat_NgcCI4 = 21,
    kImageFormat_NgcCMPR = 22,
    kImageFormat_NgcIndirect = 23,
    kImageFormat_P2P8 = 24,
    kImageFormat_P2P4 = 25,
    kImageFormat_Linear = 26,
    kImageFormat_F16RGB = 27,
    kImageFormat_F16RGBA = 28,
    kImageFormat_F32RGB = 29,
    kImageFormat_F32RGBA = 30,
    kImageFormat_F16RG = 31,
    kImageFormat_D16 = 32,
    kImageFormat_D24 = 33,
    kImageFormat_D32 = 34,
    kImageFormat_FD32 = 35,
    kImageFormat_D24S8 = 36,
    kImageFormat_A8R8G8B8_SCE = 37,
    kImageFormat_X8R8G8B8_LE = 38,
    kImageFormat_R8 = 39,
    kImageFormat_RG8 = 40,
    kImageFormat_ETC2_RGB8 = 41,
    kImageFormat_ETC2_SRGB8 = 42,
    kImageFormat_ETC2_RGBA8_EAC = 43,
    kImageFormat_ETC2_RGB8_PUNCHTHROUGH_ALPHA1 = 44,
    kImageFormat_ETC2_R11 = 45,
    kImageFormat_ETC2_RG11 = 46,
    kImageFormat_Count = 47
};
extern const char* const g_ImageFormat_Items[];
extern const XSubTypeRecord g_SubType_ImageFormat;

// DXT1, DXT3, DXT5 and the ETC2 family: their levels come compressed with them and are never
// resampled, resized or converted.
constexpr bool IsBlockCompressed(uint32_t format)
{
    return (format >= kImageFormat_DXT1 && format <= kImageFormat_DXT5) ||
           (format >= kImageFormat_ETC2_RGB8 && format <= kImageFormat_ETC2_RG11);
}

enum CompressionOp : uint32_t
{
    kCompressionOpNone = 0,
    kCompressionOpUseBest = 1,
    kCompressionOpForceDXT1 = 2,
    kCompressionOpForceDXT3 = 3,
    kCompressionOpForceDXT5 = 4
};
extern const char* const g_CompressionOp_Items[];
extern const XSubTypeRecord g_SubType_CompressionOp;

// With kPaletteFormat_R8G8B8A8 an entry is 4 bytes and byte 3 is its alpha.
enum PaletteFormat : uint32_t
{
    kPaletteFormat_R8G8B8X8 = 0,
    kPaletteFormat_R8G8B8A8 = 1,
    kPaletteFormat_R5G5B5 = 2,
    kPaletteFormat_R5G6B5 = 3,
    kPaletteFormat_NgcRGB5A3 = 4,
    kPaletteFormat_Count = 5
};
extern const char* const g_PaletteFormat_Items[];
extern const XSubTypeRecord g_SubType_PaletteFormat;
