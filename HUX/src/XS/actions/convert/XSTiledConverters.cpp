// The conversions into the block-tiled formats: blocks W pixels wide and 4 rows tall, block
// rows top to bottom and blocks left to right, each taking the next S bytes of the
// destination. Texels of a partial block outside the image are not written; the block still
// counts whole. 16-bit texels are stored high byte first.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "XS/actions/convert/ImageFormatConverters.h"

namespace
{
// Takes the low 16 bits of the word and drops the rest: 0x8001 is stored as 0x80, then 0x01.
void StoreBig16(uint8_t* p, uint32_t word)
{
    p[0] = static_cast<uint8_t>(word >> 8);
    p[1] = static_cast<uint8_t>(word);
}

// Source words have their low byte first, the opposite of StoreBig16, so a 16-bit conversion has
// to go through both and cannot copy bytes.
uint16_t LoadLittle16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// texel(block, texel number within the block, source pixel, x, y) for every pixel of the image.
template <uint32_t W, uint32_t S, uint32_t PixelBytes, class Texel>
void WalkBlocks(const uint8_t* source, uint32_t sourceStride, uint32_t width, uint32_t height,
                uint8_t* destination, uint32_t* bytesWritten, Texel texel)
{
    // The count is optional. It starts from zero rather than adding to the caller's value, so an
    // image without pixels reports 0.
    if (bytesWritten != nullptr)
        *bytesWritten = 0;
    // Rounds up so that a partial block at the right edge gets its own place: with W = 4, a width
    // of 5 gives (5 + 3) / 4 = 2 blocks.
    const uint32_t across = (width + W - 1) / W;
    const uint32_t down = (height + 3) / 4;
    uint8_t* block = destination;
    for (uint32_t by = 0; by < down; ++by)
    {
        // The block pointer moves on by S even when the block is cut by an edge. Later blocks
        // therefore stay at multiples of S, and the destination must have room for across * down *
        // S bytes.
        for (uint32_t bx = 0; bx < across; ++bx, block += S)
        {
            // The second test stops at the bottom edge. With a height of 6, block row 1 runs k = 0
            // and 1 only, as 4 + 2 is no longer below 6.
            for (uint32_t k = 0; k < 4 && 4 * by + k < height; ++k)
            {
                const uint8_t* row = source + uint64_t(4 * by + k) * sourceStride;
                // The texel number counts with the full W, also in a cut block, so a texel's place
                // does not depend on the image size. With W = 4, pixel (5, 2) is in block 1 of its
                // row as texel 2 * 4 + 1 = 9.
                for (uint32_t x = 0; x < W && W * bx + x < width; ++x)
                    texel(block, k * W + x, row + uint64_t(W * bx + x) * PixelBytes, W * bx + x, 4 * by + k);
            }
            if (bytesWritten != nullptr)
                *bytesWritten += S;
        }
    }
}

// NgcRGBA8: (alpha, c0) pairs in the first half of the block, (c1, c2) in the second.
void StoreRGBA8(uint8_t* block, uint32_t t, uint8_t alpha, const uint8_t* pixel)
{
    // With t from 0 to 15, the pairs fill bytes 0 to 31 and 32 to 63 of the 64-byte block. Texel 5
    // goes to bytes 10, 11, 42 and 43.
    block[t * 2] = alpha;
    block[t * 2 + 1] = pixel[0];
    block[32 + t * 2] = pixel[1];
    block[32 + t * 2 + 1] = pixel[2];
}

// a when pick is set, else b, without a branch: the choice follows the pixels, which no
// predictor guesses.
uint32_t Select(bool pick, uint32_t a, uint32_t b)
{
    // Unsigned subtraction wraps: true gives 0 - 1 = 0xFFFFFFFF, which keeps a whole, and false
    // gives 0, which keeps b.
    const uint32_t mask = 0u - static_cast<uint32_t>(pick);
    return (a & mask) | (b & ~mask);
}

// The first channel ends up in the highest bits, the reverse of the order in the source's 16-bit
// words. Channels 255, 128 and 8 give 31 << 11 | 32 << 5 | 1, which is 0xFC01.
uint32_t Pack565(uint32_t c0, uint32_t c1, uint32_t c2)
{
    return (c0 >> 3) << 11 | (c1 >> 2) << 5 | (c2 >> 3);
}

// The index at (x, y).
int32_t Sample(const uint8_t* source, uint32_t stride, uint32_t x, uint32_t y)
{
    // The index is returned as a signed integer so that Difference can subtract a larger neighbour
    // and get a negative result.
    return source[uint64_t(y) * stride + x];
}

// 128 + floor((p - q) / 4) as a byte.
uint8_t Difference(int32_t p, int32_t q)
{
    // The shift rounds towards minus infinity, so 10 against 13 gives -3 >> 2 = -1 and the byte
    // 127, while equal indexes give 128. Byte inputs differ by -255 to 255, which keeps the result
    // within 64 to 191 and the cast lossless.
    return static_cast<uint8_t>(((p - q) >> 2) + 128);
}
} // namespace

// The three-byte source has no alpha, so 255 is stored for each texel. A block is 4 by 4 texels of
// four bytes, hence 64.
HRESULT XSConvertR8G8B8ToNgcRGBA8(const uint8_t* source, uint32_t, uint32_t sourceStride, uint32_t width,
                                  uint32_t height, uint8_t* destination, uint32_t, uint32_t,
                                  uint32_t* bytesWritten)
{
    WalkBlocks<4, 64, 3>(source, sourceStride, width, height, destination, bytesWritten,
                         [](uint8_t* block, uint32_t t, const uint8_t* pixel, uint32_t, uint32_t)
                         { StoreRGBA8(block, t, 255, pixel); });
    return S_OK;
}

HRESULT XSConvertA8R8G8B8ToNgcRGBA8(const uint8_t* source, uint32_t, uint32_t sourceStride, uint32_t width,
                                    uint32_t height, uint8_t* destination, uint32_t, uint32_t,
                                    uint32_t* bytesWritten)
{
    // Differs from the three-byte conversion in the pixel step of 4 and in taking alpha from the
    // pixel's fourth byte.
    WalkBlocks<4, 64, 4>(source, sourceStride, width, height, destination, bytesWritten,
                         [](uint8_t* block, uint32_t t, const uint8_t* pixel, uint32_t, uint32_t)
                         { StoreRGBA8(block, t, pixel[3], pixel); });
    return S_OK;
}

HRESULT XSConvertA8R8G8B8ToNgcRGB5A3(const uint8_t* source, uint32_t, uint32_t sourceStride, uint32_t width,
                                     uint32_t height, uint8_t* destination, uint32_t, uint32_t,
                                     uint32_t* bytesWritten)
{
    WalkBlocks<4, 32, 4>(source, sourceStride, width, height, destination, bytesWritten,
                         [](uint8_t* block, uint32_t t, const uint8_t* p, uint32_t, uint32_t)
                         {
                             // From alpha 224 up a texel is opaque 5-5-5; below, 3-bit alpha and 4-4-4.
                             const uint32_t opaque =
                                 0x8000u | (p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3);
                             // Three bits of alpha reach bit 14 at most, so bit 15 stays clear and
                             // tells this layout from the opaque one. Alpha 128 with channels 255,
                             // 128 and 16 gives 4 << 12 | 15 << 8 | 8 << 4 | 1, which is 0x4F81.
                             const uint32_t translucent =
                                 (p[3] >> 5) << 12 | (p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4);
                             // 224 is the first alpha whose top three bits are all set (224 >> 5 =
                             // 7). Such texels give up the alpha field for one more bit in each
                             // channel.
                             StoreBig16(block + t * 2, p[3] >= 224 ? opaque : translucent);
                         });
    return S_OK;
}

// The source's single alpha bit picks the layout: set gives opaque 5-5-5, clear gives 4-4-4 with
// an alpha of 0.
HRESULT XSConvertA1R5G5B5ToNgcRGB5A3(const uint8_t* source, uint32_t, uint32_t sourceStride, uint32_t width,
                                     uint32_t height, uint8_t* destination, uint32_t, uint32_t,
                                     uint32_t* bytesWritten)
{
    WalkBlocks<4, 32, 2>(source, sourceStride, width, height, destination, bytesWritten,
                         [](uint8_t* block, uint32_t t, const uint8_t* p, uint32_t, uint32_t)
                         {
                             const uint32_t s = LoadLittle16(p);
                             const uint32_t f0 = s & 0x1F;
                             const uint32_t f1 = (s >> 5) & 0x1F;
                             const uint32_t f2 = (s >> 10) & 0x1F;
                             // The fields change places: the lowest of the source becomes the
                             // highest here. The source word 0x801F has f0 = 31 and the others 0,
                             // and gives 0xFC00.
                             const uint32_t opaque = 0x8000u | f0 << 10 | f1 << 5 | f2;
                             // Each field drops its lowest bit to fit four. Bits 12 to 14 are left
                             // at 0, which is the texel's alpha.
                             const uint32_t translucent = (f0 >> 1) << 8 | (f1 >> 1) << 4 | (f2 >> 1);
                             StoreBig16(block + t * 2, Select((s & 0x8000) != 0, opaque, translucent));
                         });
    return S_OK;
}

HRESULT XSConvertR5G6B5ToNgcR5G6B5(const uint8_t* source, uint32_t, uint32_t sourceStride, uint32_t width,
                                   uint32_t height, uint8_t* destination, uint32_t, uint32_t,
                                   uint32_t* bytesWritten)
{
    WalkBlocks<4, 32, 2>(source, sourceStride, width, height, destination, bytesWritten,
                         [](uint8_t* block, uint32_t t, const uint8_t* p, uint32_t, uint32_t)
                         {
                             const uint32_t s = LoadLittle16(p);
                             // The outer five-bit fields trade places and the six-bit middle one
                             // stays where it is. The source word 0xF801 becomes 1 << 11 | 0 | 31,
                             // which is 0x081F.
                             StoreBig16(block + t * 2, (s & 0x1F) << 11 | ((s >> 5) & 0x3F) << 5 | (s >> 11));
                         });
    return S_OK;
}

// Alpha is dropped, as the target has no bits for it; only the first three bytes of each pixel are
// read.
HRESULT XSConvertA8R8G8B8ToNgcR5G6B5(const uint8_t* source, uint32_t, uint32_t sourceStride, uint32_t width,
                                     uint32_t height, uint8_t* destination, uint32_t, uint32_t,
                                     uint32_t* bytesWritten)
{
    WalkBlocks<4, 32, 4>(source, sourceStride, width, height, destination, bytesWritten,
                         [](uint8_t* block, uint32_t t, const uint8_t* p, uint32_t, uint32_t)
                         { StoreBig16(block + t * 2, Pack565(p[0], p[1], p[2])); });
    return S_OK;
}

HRESULT XSConvertR8G8B8ToNgcR5G6B5(const uint8_t* source, uint32_t, uint32_t sourceStride, uint32_t width,
                                   uint32_t height, uint8_t* destination, uint32_t, uint32_t,
                                   uint32_t* bytesWritten)
{
    // The pixel step of 3 is the only difference from the four-byte conversion, so both give the
    // same texels for the same channels.
    WalkBlocks<4, 32, 3>(source, sourceStride, width, height, destination, bytesWritten,
                         [](uint8_t* block, uint32_t t, const uint8_t* p, uint32_t, uint32_t)
                         { StoreBig16(block + t * 2, Pack565(p[0], p[1], p[2])); });
    return S_OK;
}

HRESULT XSConvertP8ToNgcCI8(const uint8_t* source, uint32_t, uint32_t sourceStride, uint32_t width,
                            uint32_t height, uint8_t* destination, uint32_t, uint32_t, uint32_t* bytesWritten)
{
    if (bytesWritten != nullptr)
        *bytesWritten = 0;
    // Each block row of 8 index bytes is a run of the source row: copied whole.
    const uint32_t across = (width + 7) / 8;
    const uint32_t down = (height + 3) / 4;
    uint8_t* block = destination;
    for (uint32_t by = 0; by < down; ++by)
    {
        for (uint32_t bx = 0; bx < across; ++bx, block += 32)
        {
            // The number of blocks is rounded up from the width, so at least one column is left
            // and the subtraction cannot wrap. A width of 20 has three blocks, the last with
            // min(8, 20 - 16) = 4 columns.
            const uint32_t columns = std::min(8u, width - 8 * bx);
            for (uint32_t k = 0; k < 4 && 4 * by + k < height; ++k)
                std::memcpy(block + k * 8, source + uint64_t(4 * by + k) * sourceStride + 8 * bx, columns);
        }
    }
    // Cut blocks count in full, as in WalkBlocks: 20 by 6 indexes make 3 * 2 blocks of 32 bytes,
    // 192 in all.
    if (bytesWritten != nullptr)
        *bytesWritten = across * down * 32;
    return S_OK;
}

HRESULT XSConvertP8ToNgcIndirect(const uint8_t* source, uint32_t, uint32_t sourceStride, uint32_t width,
                                 uint32_t height, uint8_t* destination, uint32_t, uint32_t,
                                 uint32_t* bytesWritten)
{
    // Each pixel's (horizontal, vertical) differences to its right and lower neighbours,
    // wrapping at the right edge; the last row's vertical one goes to row 0.
    WalkBlocks<4, 32, 1>(source, sourceStride, width, height, destination, bytesWritten,
                         [&](uint8_t* block, uint32_t t, const uint8_t* p, uint32_t x, uint32_t y)
                         {
                             // The function captures the image's start and size because the
                             // neighbours of a pixel may lie in another block or at the opposite
                             // edge, out of reach of p alone.
                             const int32_t v = p[0];
                             const bool lastRow = y + 1 == height;
                             const bool lastColumn = x + 1 == width;
                             uint8_t* pair = block + t * 2;
                             if (!lastRow)
                             {
                                 pair[0] =
                                     Difference(v, Sample(source, sourceStride, lastColumn ? 0 : x + 1, y));
                                 // The pixel straight below is one stride further on. This read
                                 // stays inside the image only because the last row has been ruled
                                 // out.
                                 pair[1] = Difference(v, p[sourceStride]);
                             }
                             else if (!lastColumn)
                             {
                                 pair[0] = 127;
                                 pair[1] = Difference(v, Sample(source, sourceStride, x, 0));
                             }
                             else
                             {
                                 // A level of one row has no row above: row 0 stands for it.
                                 pair[0] = 128;
                                 // The bottom right pixel is compared with the one above it. The
                                 // test on y keeps the unsigned y - 1 from wrapping; in an image
                                 // of one row the pixel meets itself and the result is 128.
                                 pair[1] = Difference(v, Sample(source, sourceStride, x, y > 0 ? y - 1 : 0));
                             }
                         });
    return S_OK;
}
