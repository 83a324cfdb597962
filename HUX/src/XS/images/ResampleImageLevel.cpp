#include "XS/images/ResampleImageLevel.h"

#include <cstring>

#include "XS/images/ResampleChannel.h"
#include "XS/images/XImageFormat.h"
#include "XS/images/XImageLayout.h"
#include "XS/shaders/XShader.h"

namespace
{
struct Level
{
    const uint8_t* pixels;
    uint32_t stride;
    uint32_t width;
    uint32_t height;
};

struct TargetLevel
{
    uint8_t* pixels;
    uint32_t stride;
    uint32_t width;
    uint32_t height;
};

// Bytes of one pixel of the formats handled here; 0 for the others.
uint32_t PixelBytes(uint32_t format)
{
    switch (format)
    {
    case kImageFormat_R8G8B8:
        return 3;
    case kImageFormat_A8R8G8B8:
    case kImageFormat_X8R8G8B8:
        return 4;
    case kImageFormat_X1R5G5B5:
    case kImageFormat_A1R5G5B5:
    case kImageFormat_R5G6B5:
        return 2;
    case kImageFormat_A8:
    case kImageFormat_P8:
        return 1;
    default:
        return 0;
    }
}

uint8_t Threshold(uint8_t value)
{
    return value >= 128 ? 255 : 0;
}

// Each byte of a pixel is a channel of its own; the resampler takes them side by side.
HRESULT ResampleInterleaved(const Level& from, const TargetLevel& to, uint32_t channels, uint32_t filter)
{
    // The resampler only reads through the source view.
    const ImageChannelView source = {from.width, from.height, const_cast<uint8_t*>(from.pixels), from.stride,
                                     channels};
    const ImageChannelView target = {to.width, to.height, to.pixels, to.stride, channels};
    return ResamplePixels(target, source, filter);
}

uint16_t Load16(const uint8_t* at)
{
    uint16_t value;
    std::memcpy(&value, at, sizeof(value));
    return value;
}

void Store16(uint8_t* at, uint16_t value)
{
    std::memcpy(at, &value, sizeof(value));
}

// The box reductions below work on blocks of Across x Down pixels: 2 x 2 where both sides
// halve, 2 x 1 or 1 x 2 where one side is already 1 and stays 1. The shape is fixed per
// instance, so the exact halving runs without a loop or a division of its own.

// The mean of a bit field over the block's N pixels, rounded down.
template <uint32_t N> uint32_t MeanField(const uint16_t (&block)[N], uint32_t shift, uint32_t bits)
{
    const uint32_t mask = (1u << bits) - 1;
    uint32_t sum = 0;
    for (uint16_t pixel : block)
        sum += (pixel >> shift) & mask;
    return (sum / N) << shift;
}

// The reductions of a block of N pixels, as types so that each block shape calls its own.
// The top bit survives where at least three quarters of the block carry it (three of four).
template <uint32_t N> struct Halve1555
{
    uint16_t operator()(const uint16_t (&block)[N]) const
    {
        uint32_t topBits = 0;
        for (uint16_t pixel : block)
            topBits += pixel >> 15;
        const uint32_t top = topBits * 4 >= 3 * N ? 0x8000u : 0u;
        return static_cast<uint16_t>(top | MeanField(block, 10, 5) | MeanField(block, 5, 5) |
                                     MeanField(block, 0, 5));
    }
};

template <uint32_t N> struct Halve565
{
    uint16_t operator()(const uint16_t (&block)[N]) const
    {
        return static_cast<uint16_t>(MeanField(block, 11, 5) | MeanField(block, 5, 6) |
                                     MeanField(block, 0, 5));
    }
};

// Indices are never blended: the block's top-left one stands for it.
template <uint32_t N> struct TopLeftIndex
{
    uint8_t operator()(const uint8_t (&block)[N]) const { return block[0]; }
};

// Each destination pixel from the block at (Across x, Down y), read row by row. The sizes are
// taken into locals: the byte stores could otherwise alias them and force a reload a pixel.
template <uint32_t Across, uint32_t Down, class Pixel, class Reduce>
void HalveRows(const Level& from, const TargetLevel& to, Reduce reduce)
{
    const uint8_t* const source = from.pixels;
    const uint64_t sourceStride = from.stride;
    uint8_t* const target = to.pixels;
    const uint64_t targetStride = to.stride;
    const uint32_t width = to.width;
    const uint32_t height = to.height;
    for (uint32_t y = 0; y < height; ++y)
    {
        const uint8_t* top = source + Down * y * sourceStride;
        uint8_t* row = target + y * targetStride;
        for (uint32_t x = 0; x < width; ++x)
        {
            const uint8_t* at = top + uint64_t(Across * x) * sizeof(Pixel);
            Pixel block[Across * Down];
            for (uint32_t j = 0; j < Down; ++j)
            {
                for (uint32_t i = 0; i < Across; ++i)
                {
                    if constexpr (sizeof(Pixel) == 2)
                        block[j * Across + i] = Load16(at + j * sourceStride + i * 2);
                    else
                        block[j * Across + i] = at[j * sourceStride + i];
                }
            }
            if constexpr (sizeof(Pixel) == 2)
                Store16(row + uint64_t(x) * 2, reduce(block));
            else
                row[x] = reduce(block);
        }
    }
}

// The 16-bit and palette formats, box-reduced over blocks of Across x Down.
template <uint32_t Across, uint32_t Down>
void HalveByBlocks(const Level& from, const TargetLevel& to, uint32_t format)
{
    constexpr uint32_t N = Across * Down;
    if (format == kImageFormat_R5G6B5)
        HalveRows<Across, Down, uint16_t>(from, to, Halve565<N>());
    else if (format == kImageFormat_P8)
        HalveRows<Across, Down, uint8_t>(from, to, TopLeftIndex<N>());
    else
        HalveRows<Across, Down, uint16_t>(from, to, Halve1555<N>());
}

bool ReducesByBlocks(uint32_t format)
{
    return format == kImageFormat_X1R5G5B5 || format == kImageFormat_A1R5G5B5 ||
           format == kImageFormat_R5G6B5 || format == kImageFormat_P8;
}

// What every pair of levels must be before a byte is written: a source with pixels, both
// present, rows that hold their pixels (or the last row would reach past the level).
HRESULT CheckLevels(const Level& from, const TargetLevel& to, uint32_t pixelBytes)
{
    if (from.width == 0 || from.height == 0)
        return E_INVALIDARG;
    if (from.pixels == nullptr || to.pixels == nullptr)
        return E_POINTER;
    if (uint64_t(from.stride) < uint64_t(from.width) * pixelBytes ||
        uint64_t(to.stride) < uint64_t(to.width) * pixelBytes)
        return E_INVALIDARG;
    return S_OK;
}

HRESULT ResampleA8(const Level& from, const TargetLevel& to, uint32_t alphaKind)
{
    const bool cutOut = alphaKind == kXAlphaKind_CutOut;
    if (from.width == 2 * to.width && from.height == 2 * to.height)
    {
        HalveRows<2, 2, uint8_t>(from, to,
                                 [cutOut](const uint8_t(&block)[4])
                                 {
                                     const uint32_t sum = uint32_t(block[0]) + block[1] + block[2] + block[3];
                                     if (cutOut)
                                         return static_cast<uint8_t>(sum >= 512 ? 255 : 0);
                                     return static_cast<uint8_t>(sum / 4);
                                 });
        return S_OK;
    }
    const HRESULT hr = ResampleInterleaved(from, to, 1, kResampleFilter_Hermite);
    if (FAILED(hr) || !cutOut)
        return hr;
    for (uint32_t y = 0; y < to.height; ++y)
    {
        uint8_t* row = to.pixels + uint64_t(y) * to.stride;
        for (uint32_t x = 0; x < to.width; ++x)
            row[x] = Threshold(row[x]);
    }
    return S_OK;
}

HRESULT ResampleRGBA(const Level& from, const TargetLevel& to, uint32_t alphaKind)
{
    const HRESULT hr = ResampleInterleaved(from, to, 4, kResampleFilter_Lanczos3);
    if (FAILED(hr) || alphaKind != kXAlphaKind_CutOut)
        return hr;
    for (uint32_t y = 0; y < to.height; ++y)
    {
        uint8_t* row = to.pixels + uint64_t(y) * to.stride;
        for (uint32_t x = 0; x < to.width; ++x)
            row[uint64_t(x) * 4 + 3] = Threshold(row[uint64_t(x) * 4 + 3]);
    }
    return S_OK;
}
} // namespace

bool CanResampleImageFormat(uint32_t format)
{
    return PixelBytes(format) != 0;
}

HRESULT ResampleImageLevel(const uint8_t* source, uint32_t sourceStride, uint32_t sourceWidth,
                           uint32_t sourceHeight, uint8_t* destination, uint32_t destinationStride,
                           uint32_t destinationWidth, uint32_t destinationHeight, uint32_t format,
                           uint32_t alphaKind)
{
    const uint32_t pixelBytes = PixelBytes(format);
    if (pixelBytes == 0)
        return E_NOTIMPL;
    if (destinationWidth == 0 || destinationHeight == 0)
        return S_OK;
    const Level from = {source, sourceStride, sourceWidth, sourceHeight};
    const TargetLevel to = {destination, destinationStride, destinationWidth, destinationHeight};
    if (const HRESULT hr = CheckLevels(from, to, pixelBytes); FAILED(hr))
        return hr;
    const bool exactHalving =
        sourceHeight == 2 * uint64_t(destinationHeight) && sourceStride == 2 * uint64_t(destinationStride);

    switch (format)
    {
    case kImageFormat_R8G8B8:
        return ResampleInterleaved(from, to, 3, kResampleFilter_Lanczos3);
    case kImageFormat_A8R8G8B8:
    case kImageFormat_X8R8G8B8:
        return ResampleRGBA(from, to, alphaKind);
    case kImageFormat_X1R5G5B5:
    case kImageFormat_A1R5G5B5:
    case kImageFormat_R5G6B5:
    case kImageFormat_P8:
        if (!exactHalving)
            return E_INVALIDARG;
        HalveByBlocks<2, 2>(from, to, format);
        return S_OK;
    case kImageFormat_A8:
        return ResampleA8(from, to, alphaKind);
    default:
        return E_NOTIMPL;
    }
}

HRESULT ResampleMipLevel(const uint8_t* source, uint32_t sourceStride, uint32_t sourceWidth,
                         uint32_t sourceHeight, uint8_t* destination, uint32_t destinationStride,
                         uint32_t format, uint32_t alphaKind)
{
    const uint32_t width = XImageNextLevelSide(sourceWidth);
    const uint32_t height = XImageNextLevelSide(sourceHeight);
    if (!ReducesByBlocks(format))
        return ResampleImageLevel(source, sourceStride, sourceWidth, sourceHeight, destination,
                                  destinationStride, width, height, format, alphaKind);
    if (width == 0 || height == 0)
        return S_OK;
    const Level from = {source, sourceStride, sourceWidth, sourceHeight};
    const TargetLevel to = {destination, destinationStride, width, height};
    if (const HRESULT hr = CheckLevels(from, to, PixelBytes(format)); FAILED(hr))
        return hr;
    // A side of 1 stays 1, so the block runs along the side that halves; an odd side leaves
    // its last row or column out, as halving its size does.
    if (sourceWidth == 1 && sourceHeight == 1)
        HalveByBlocks<1, 1>(from, to, format); // the last level again
    else if (sourceWidth == 1)
        HalveByBlocks<1, 2>(from, to, format);
    else if (sourceHeight == 1)
        HalveByBlocks<2, 1>(from, to, format);
    else
        HalveByBlocks<2, 2>(from, to, format);
    return S_OK;
}
