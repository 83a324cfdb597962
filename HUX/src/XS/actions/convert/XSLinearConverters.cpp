// The linear conversions among the 24-bit, 32-bit and 1-5-5-5 formats: row by row at both
// strides, pixel by pixel. 16-bit words are little-endian in memory.
#include <cstdint>

#include "XS/actions/convert/ImageFormatConverters.h"

namespace
{
uint16_t Load16(const uint8_t* p)
{
    // Each byte is widened to int before the shift, so the high byte keeps its bits. Reading byte
    // by byte also puts no alignment demand on the source pointer.
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// Keeps only the low 16 bits of the word; the casts drop anything above them.
void Store16(uint8_t* p, uint32_t word)
{
    p[0] = static_cast<uint8_t>(word);
    p[1] = static_cast<uint8_t>(word >> 8);
}

// Expects channels of 0 to 255 and a top of 0 or 1, since nothing is masked here. Each channel
// loses its low three bits. Channels 255, 128 and 8 with top 1 give 31 | 16 << 5 | 1 << 10 | 1 <<
// 15, which is 0x861F.
uint32_t Pack1555(uint32_t c0, uint32_t c1, uint32_t c2, uint32_t top)
{
    return (c0 >> 3) | (c1 >> 3) << 5 | (c2 >> 3) << 10 | top << 15;
}

// Each of the rows through pixel(source pixel, destination pixel).
template <uint32_t SourceBytes, uint32_t TargetBytes, class Pixel>
void EachPixel(const uint8_t* source, uint32_t sourceStride, uint32_t width, uint32_t height,
               uint8_t* destination, uint32_t destinationStride, Pixel pixel)
{
    for (uint32_t y = 0; y < height; ++y)
    {
        // Both row starts are worked out afresh from y, so any padding at the end of a row is
        // skipped. The product is taken in 64 bits because y times a stride can pass 32.
        const uint8_t* from = source + uint64_t(y) * sourceStride;
        uint8_t* to = destination + uint64_t(y) * destinationStride;
        for (uint32_t x = 0; x < width; ++x, from += SourceBytes, to += TargetBytes)
            pixel(from, to);
    }
}

// Writes three bytes and ignores bit 15, so a caller with a fourth byte must fill it itself.
// Fields are only shifted up: 31 becomes 248, and Pack1555 turns that back into 31.
void Unpack1555(const uint8_t* from, uint8_t* to)
{
    const uint32_t word = Load16(from);
    to[0] = static_cast<uint8_t>((word & 0x1F) << 3);
    to[1] = static_cast<uint8_t>(((word >> 5) & 0x1F) << 3);
    to[2] = static_cast<uint8_t>(((word >> 10) & 0x1F) << 3);
}
} // namespace

// The fourth source byte is dropped. The last pointer is not written, here or in the other
// conversions of this file, so a caller's variable keeps its old value.
HRESULT XSConvertA8R8G8B8ToR8G8B8(const uint8_t* source, uint32_t, uint32_t sourceStride, uint32_t width,
                                  uint32_t height, uint8_t* destination, uint32_t, uint32_t destinationStride,
                                  uint32_t*)
{
    EachPixel<4, 3>(source, sourceStride, width, height, destination, destinationStride,
                    [](const uint8_t* from, uint8_t* to)
                    {
                        to[0] = from[0];
                        to[1] = from[1];
                        to[2] = from[2];
                    });
    return S_OK;
}

HRESULT XSConvertR8G8B8ToA8R8G8B8(const uint8_t* source, uint32_t, uint32_t sourceStride, uint32_t width,
                                  uint32_t height, uint8_t* destination, uint32_t, uint32_t destinationStride,
                                  uint32_t*)
{
    EachPixel<3, 4>(source, sourceStride, width, height, destination, destinationStride,
                    [](const uint8_t* from, uint8_t* to)
                    {
                        to[0] = from[0];
                        to[1] = from[1];
                        to[2] = from[2];
                        // The source has no alpha, so each pixel becomes fully opaque.
                        to[3] = 255;
                    });
    return S_OK;
}

// Alpha shrinks to its highest bit: 128 and up set bit 15, 127 and below clear it.
HRESULT XSConvertA8R8G8B8ToA1R5G5B5(const uint8_t* source, uint32_t, uint32_t sourceStride, uint32_t width,
                                    uint32_t height, uint8_t* destination, uint32_t,
                                    uint32_t destinationStride, uint32_t*)
{
    EachPixel<4, 2>(source, sourceStride, width, height, destination, destinationStride,
                    [](const uint8_t* from, uint8_t* to)
                    { Store16(to, Pack1555(from[0], from[1], from[2], from[3] >> 7)); });
    return S_OK;
}

HRESULT XSConvertR8G8B8ToA1R5G5B5(const uint8_t* source, uint32_t, uint32_t sourceStride, uint32_t width,
                                  uint32_t height, uint8_t* destination, uint32_t, uint32_t destinationStride,
                                  uint32_t*)
{
    // With no alpha in the source, the top bit is set for each pixel.
    EachPixel<3, 2>(source, sourceStride, width, height, destination, destinationStride,
                    [](const uint8_t* from, uint8_t* to)
                    { Store16(to, Pack1555(from[0], from[1], from[2], 1)); });
    return S_OK;
}

HRESULT XSConvertA1R5G5B5ToA8R8G8B8(const uint8_t* source, uint32_t, uint32_t sourceStride, uint32_t width,
                                    uint32_t height, uint8_t* destination, uint32_t,
                                    uint32_t destinationStride, uint32_t*)
{
    EachPixel<2, 4>(source, sourceStride, width, height, destination, destinationStride,
                    [](const uint8_t* from, uint8_t* to)
                    {
                        // Unpack1555 fills bytes 0 to 2 and the source word is then read again for
                        // bit 15, so the two buffers must not overlap.
                        Unpack1555(from, to);
                        to[3] = (Load16(from) & 0x8000) != 0 ? 255 : 0;
                    });
    return S_OK;
}

HRESULT XSConvertA1R5G5B5ToR8G8B8(const uint8_t* source, uint32_t, uint32_t sourceStride, uint32_t width,
                                  uint32_t height, uint8_t* destination, uint32_t, uint32_t destinationStride,
                                  uint32_t*)
{
    // Unpack1555 writes exactly the three bytes of a target pixel, so it serves as the pixel
    // function without a wrapper.
    EachPixel<2, 3>(source, sourceStride, width, height, destination, destinationStride, &Unpack1555);
    return S_OK;
}
