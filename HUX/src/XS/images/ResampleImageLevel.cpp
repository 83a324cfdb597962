#include "XS/images/ResampleImageLevel.h"

#include <cstring>

#include "XS/images/ResampleChannel.h"
#include "XS/images/XImageFormat.h"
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

// The four pixels of the 2 x 2 block at twice (x, y).
template <class Pixel> void LoadBlock(const Level& from, uint32_t x, uint32_t y, Pixel (&block)[4])
{
    const uint8_t* top = from.pixels + uint64_t(2 * y) * from.stride + uint64_t(2 * x) * sizeof(Pixel);
    const uint8_t* bottom = top + from.stride;
    if constexpr (sizeof(Pixel) == 2)
    {
        block[0] = Load16(top);
        block[1] = Load16(top + 2);
        block[2] = Load16(bottom);
        block[3] = Load16(bottom + 2);
    }
    else
    {
        block[0] = top[0];
        block[1] = top[1];
        block[2] = bottom[0];
        block[3] = bottom[1];
    }
}

// The mean of a bit field over the block, rounded down.
uint32_t MeanField(const uint16_t (&block)[4], uint32_t shift, uint32_t bits)
{
    const uint32_t mask = (1u << bits) - 1;
    uint32_t sum = 0;
    for (uint16_t pixel : block)
        sum += (pixel >> shift) & mask;
    return (sum / 4) << shift;
}

uint16_t Halve1555(const uint16_t (&block)[4])
{
    uint32_t topBits = 0;
    for (uint16_t pixel : block)
        topBits += pixel >> 15;
    const uint32_t top = topBits >= 3 ? 0x8000u : 0u;
    return static_cast<uint16_t>(top | MeanField(block, 10, 5) | MeanField(block, 5, 5) |
                                 MeanField(block, 0, 5));
}

uint16_t Halve565(const uint16_t (&block)[4])
{
    return static_cast<uint16_t>(MeanField(block, 11, 5) | MeanField(block, 5, 6) | MeanField(block, 0, 5));
}

template <class Reduce> void Halve16(const Level& from, const TargetLevel& to, Reduce reduce)
{
    for (uint32_t y = 0; y < to.height; ++y)
    {
        uint8_t* row = to.pixels + uint64_t(y) * to.stride;
        for (uint32_t x = 0; x < to.width; ++x)
        {
            uint16_t block[4];
            LoadBlock(from, x, y, block);
            Store16(row + uint64_t(x) * 2, reduce(block));
        }
    }
}

template <class Reduce> void Halve8(const Level& from, const TargetLevel& to, Reduce reduce)
{
    for (uint32_t y = 0; y < to.height; ++y)
    {
        uint8_t* row = to.pixels + uint64_t(y) * to.stride;
        for (uint32_t x = 0; x < to.width; ++x)
        {
            uint8_t block[4];
            LoadBlock(from, x, y, block);
            row[x] = reduce(block);
        }
    }
}

HRESULT ResampleA8(const Level& from, const TargetLevel& to, uint32_t alphaKind)
{
    const bool cutOut = alphaKind == kXAlphaKind_CutOut;
    if (from.width == 2 * to.width && from.height == 2 * to.height)
    {
        Halve8(from, to,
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
    if (sourceWidth == 0 || sourceHeight == 0)
        return E_INVALIDARG;
    if (source == nullptr || destination == nullptr)
        return E_POINTER;
    // Rows must hold their pixels, or the last row would reach past the level.
    if (uint64_t(sourceStride) < uint64_t(sourceWidth) * pixelBytes ||
        uint64_t(destinationStride) < uint64_t(destinationWidth) * pixelBytes)
        return E_INVALIDARG;

    const Level from = {source, sourceStride, sourceWidth, sourceHeight};
    const TargetLevel to = {destination, destinationStride, destinationWidth, destinationHeight};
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
        if (!exactHalving)
            return E_INVALIDARG;
        Halve16(from, to, Halve1555);
        return S_OK;
    case kImageFormat_R5G6B5:
        if (!exactHalving)
            return E_INVALIDARG;
        Halve16(from, to, Halve565);
        return S_OK;
    case kImageFormat_A8:
        return ResampleA8(from, to, alphaKind);
    case kImageFormat_P8:
        if (!exactHalving)
            return E_INVALIDARG;
        // Indices are never blended: the block's top-left one stands for it.
        Halve8(from, to, [](const uint8_t(&block)[4]) { return block[0]; });
        return S_OK;
    default:
        return E_NOTIMPL;
    }
}
