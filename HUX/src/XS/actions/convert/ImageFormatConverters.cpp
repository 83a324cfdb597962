/*
 * Finds the routine for a pair of pixel formats and works out how many bytes it reads and writes,
 * so a caller can size or check its buffers before running it. The output size follows from the
 * target alone, while the input size looks the pair up first.
 */
#include "XS/actions/convert/ImageFormatConverters.h"

#include "XS/images/XImageFormat.h"

// A new row needs a higher kImageFormatConverterCount: one row too many does not compile, while
// one too few leaves a zero-filled entry with a null converter.
const ImageFormatConverterEntry ImageFormatConverters[kImageFormatConverterCount] = {
    {kImageFormat_A8R8G8B8, kImageFormat_R8G8B8, &XSConvertA8R8G8B8ToR8G8B8},
    {kImageFormat_R8G8B8, kImageFormat_A8R8G8B8, &XSConvertR8G8B8ToA8R8G8B8},
    {kImageFormat_A8R8G8B8, kImageFormat_A1R5G5B5, &XSConvertA8R8G8B8ToA1R5G5B5},
    {kImageFormat_A1R5G5B5, kImageFormat_A8R8G8B8, &XSConvertA1R5G5B5ToA8R8G8B8},
    {kImageFormat_R8G8B8, kImageFormat_A1R5G5B5, &XSConvertR8G8B8ToA1R5G5B5},
    {kImageFormat_A1R5G5B5, kImageFormat_R8G8B8, &XSConvertA1R5G5B5ToR8G8B8},
    {kImageFormat_R8G8B8, kImageFormat_NgcRGBA8, &XSConvertR8G8B8ToNgcRGBA8},
    {kImageFormat_A8R8G8B8, kImageFormat_NgcRGBA8, &XSConvertA8R8G8B8ToNgcRGBA8},
    {kImageFormat_A8R8G8B8, kImageFormat_NgcRGB5A3, &XSConvertA8R8G8B8ToNgcRGB5A3},
    {kImageFormat_A1R5G5B5, kImageFormat_NgcRGB5A3, &XSConvertA1R5G5B5ToNgcRGB5A3},
    {kImageFormat_R5G6B5, kImageFormat_NgcR5G6B5, &XSConvertR5G6B5ToNgcR5G6B5},
    {kImageFormat_A8R8G8B8, kImageFormat_NgcR5G6B5, &XSConvertA8R8G8B8ToNgcR5G6B5},
    {kImageFormat_R8G8B8, kImageFormat_NgcR5G6B5, &XSConvertR8G8B8ToNgcR5G6B5},
    {kImageFormat_DXT1, kImageFormat_NgcCMPR, &XSConvertNotImplemented},
    {kImageFormat_P8, kImageFormat_NgcCI12A4, &XSConvertNotImplemented},
    {kImageFormat_P8, kImageFormat_NgcCI8, &XSConvertP8ToNgcCI8},
    {kImageFormat_P8, kImageFormat_NgcIndirect, &XSConvertP8ToNgcIndirect},
    {kImageFormat_P4, kImageFormat_NgcCI12A4, &XSConvertNotImplemented},
    {kImageFormat_P4, kImageFormat_NgcCI8, &XSConvertNotImplemented},
    {kImageFormat_P4, kImageFormat_NgcCI4, &XSConvertNotImplemented},
    {kImageFormat_P8, kImageFormat_P2P8, &XSConvertP8ToP2P8},
};

ImageFormatConverter XSFindImageFormatConverter(uint32_t source, uint32_t target)
{
    for (const ImageFormatConverterEntry& entry : ImageFormatConverters)
    {
        // A routine found here may still be XSConvertNotImplemented, so a caller has to check the
        // HRESULT as well as null.
        if (entry.source == source && entry.target == target)
            return entry.converter;
    }
    return nullptr;
}

uint64_t ImageFormatConverterOutputBytes(uint32_t target, uint32_t width, uint32_t height,
                                         uint32_t destinationStride)
{
    // Widened first so that w + 3 and the products below do not wrap at 32 bits.
    const uint64_t w = width;
    const uint64_t h = height;
    // Partly filled 4 x 4 blocks count whole: 5 x 5 pixels make 2 * 2 = 4 blocks, 256 bytes as
    // NgcRGBA8 or 128 as NgcRGB5A3.
    const uint64_t blocks4 = (w + 3) / 4 * ((h + 3) / 4);
    switch (target)
    {
    case kImageFormat_R8G8B8:
    case kImageFormat_A8R8G8B8:
    case kImageFormat_A1R5G5B5:
    {
        const uint64_t pixelBytes = target == kImageFormat_R8G8B8     ? 3
                                    : target == kImageFormat_A8R8G8B8 ? 4
                                                                      : 2;
        // The last row ends at its last pixel, not at the stride: 4 x 2 in R8G8B8 with a stride of
        // 16 gives 16 + 12 = 28. Zero height is caught because h - 1 would wrap.
        return h == 0 || w == 0 ? 0 : (h - 1) * destinationStride + w * pixelBytes;
    }
    case kImageFormat_NgcRGBA8:
        return blocks4 * 64;
    case kImageFormat_NgcRGB5A3:
    case kImageFormat_NgcR5G6B5:
    case kImageFormat_NgcIndirect:
        return blocks4 * 32;
    case kImageFormat_NgcCI8:
        // Blocks here are 8 wide and 4 high: 9 x 5 pixels give 2 * 2 * 32 = 128.
        return (w + 7) / 8 * ((h + 3) / 4) * 32;
    case kImageFormat_P2P8:
        // Halves round down, so 5 x 5 gives 2 * 2 * 4 = 16.
        return (h / 2) * (w / 2) * 4;
    default:
        return 0; // nothing is written
    }
}

uint64_t ImageFormatConverterInputBytes(uint32_t source, uint32_t target, uint32_t width, uint32_t height,
                                        uint32_t sourceStride)
{
    const ImageFormatConverter converter = XSFindImageFormatConverter(source, target);
    // Leaving on a zero size also keeps h - 1 below from wrapping.
    if (converter == nullptr || converter == &XSConvertNotImplemented || width == 0 || height == 0)
        return 0;
    const uint64_t w = width;
    const uint64_t h = height;
    if (converter == &XSConvertP8ToP2P8)
        return w * h;        // packed rows, whatever the stride
    // Stays 1 for P8 sources. P4 and DXT1 have only unimplemented rows and have already returned
    // 0.
    uint64_t pixelBytes = 1; // the palette indices
    switch (source)
    {
    case kImageFormat_R8G8B8:
        pixelBytes = 3;
        break;
    case kImageFormat_A8R8G8B8:
        pixelBytes = 4;
        break;
    case kImageFormat_A1R5G5B5:
    case kImageFormat_R5G6B5:
        pixelBytes = 2;
        break;
    default:
        break;
    }
    return (h - 1) * sourceStride + w * pixelBytes;
}

HRESULT XSConvertNotImplemented(const uint8_t*, uint32_t, uint32_t, uint32_t, uint32_t, uint8_t*, uint32_t,
                                uint32_t, uint32_t*)
{
    return E_NOTIMPL;
}
