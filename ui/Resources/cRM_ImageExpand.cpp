/*
 * Decodes one image level to RGBA on the CPU. 24-bit rows are copied pixel by pixel; DXT levels
 * are walked block by block, each decoded into 16 pixels and then copied to its place, clipped at
 * the image's edge. The format test, the size and the decoder must agree on the formats: one added
 * only to the test would be decoded as DXT5.
 */
#include "ui/Resources/cRM_ImageExpand.h"

#include <cstring>

#include "XS/images/XImageFormat.h"

namespace
{
uint64_t Blocks(uint32_t side)
{
    // Rounds up, as a partly filled block is stored whole: side 5 gives 2, side 1 gives 1. The
    // 64-bit sum cannot wrap for a large side.
    return (uint64_t(side) + 3) / 4;
}

void Colour565(uint16_t packed, uint8_t* rgb)
{
    const uint32_t r = (packed >> 11) & 31;
    const uint32_t g = (packed >> 5) & 63;
    const uint32_t b = packed & 31;
    // Repeating the top bits in the low ones stretches the range to its full end: 31 becomes 248 |
    // 7 = 255, where a plain shift would stop at 248.
    rgb[0] = static_cast<uint8_t>((r << 3) | (r >> 2));
    rgb[1] = static_cast<uint8_t>((g << 2) | (g >> 4));
    rgb[2] = static_cast<uint8_t>((b << 3) | (b >> 2));
}

// The 16 RGBA pixels of a colour block; threeColour lets c0 <= c1 give the transparent mode.
void ColourBlock(const uint8_t* block, bool threeColour, uint8_t (*out)[4])
{
    const uint16_t c0 = static_cast<uint16_t>(block[0] | block[1] << 8);
    const uint16_t c1 = static_cast<uint16_t>(block[2] | block[3] << 8);
    uint8_t palette[4][4] = {};
    Colour565(c0, palette[0]);
    Colour565(c1, palette[1]);
    palette[0][3] = palette[1][3] = palette[2][3] = palette[3][3] = 255;
    for (int c = 0; c < 3; ++c)
    {
        // Four-colour mode places two colours at thirds between the end points. The other mode has
        // one halfway colour and leaves entry 3 black, made transparent below.
        if (!threeColour || c0 > c1)
        {
            palette[2][c] = static_cast<uint8_t>((2 * palette[0][c] + palette[1][c]) / 3);
            palette[3][c] = static_cast<uint8_t>((palette[0][c] + 2 * palette[1][c]) / 3);
        }
        else
        {
            palette[2][c] = static_cast<uint8_t>((palette[0][c] + palette[1][c]) / 2);
            palette[3][c] = 0;
        }
    }
    if (threeColour && c0 <= c1)
        palette[3][3] = 0;
    const uint32_t indices =
        uint32_t(block[4]) | uint32_t(block[5]) << 8 | uint32_t(block[6]) << 16 | uint32_t(block[7]) << 24;
    // Two bits a pixel, lowest bits first, row by row from the top left.
    for (int i = 0; i < 16; ++i)
        std::memcpy(out[i], palette[(indices >> (2 * i)) & 3], 4);
}

void ExplicitAlpha(const uint8_t* block, uint8_t (*out)[4])
{
    for (int i = 0; i < 16; ++i)
    {
        // Even pixels use the low half of the byte. Times 17 maps 0 to 15 onto 0 to 255, so 8
        // gives 136.
        const uint32_t nibble = (block[i / 2] >> (4 * (i & 1))) & 15;
        out[i][3] = static_cast<uint8_t>(nibble * 17);
    }
}

void InterpolatedAlpha(const uint8_t* block, uint8_t (*out)[4])
{
    uint32_t alpha[8] = {block[0], block[1]};
    // Six steps between the end points when the first is larger: 210 and 70 give (6 * 210 + 70) /
    // 7 = 190 for entry 2. Otherwise the zeros are replaced below by four steps plus fixed 0 and
    // 255.
    for (uint32_t i = 1; i < 7; ++i)
        alpha[i + 1] = alpha[0] > alpha[1] ? ((7 - i) * alpha[0] + i * alpha[1]) / 7 : 0;
    if (alpha[0] <= alpha[1])
    {
        for (uint32_t i = 1; i < 5; ++i)
            alpha[i + 1] = ((5 - i) * alpha[0] + i * alpha[1]) / 5;
        alpha[6] = 0;
        alpha[7] = 255;
    }
    // The 3-bit indices cross byte borders, so all 48 bits are gathered first.
    uint64_t bits = 0;
    for (int i = 0; i < 6; ++i)
        bits |= uint64_t(block[2 + i]) << (8 * i);
    for (int i = 0; i < 16; ++i)
        out[i][3] = static_cast<uint8_t>(alpha[(bits >> (3 * i)) & 7]);
}
} // namespace

bool XImageExpandsToRgba(uint32_t imageFormat)
{
    return imageFormat == kImageFormat_R8G8B8 || imageFormat == kImageFormat_DXT1 ||
           imageFormat == kImageFormat_DXT3 || imageFormat == kImageFormat_DXT5;
}

uint64_t XImageExpandedSourceBytes(uint32_t imageFormat, uint32_t width, uint32_t height)
{
    switch (imageFormat)
    {
    case kImageFormat_R8G8B8:
        return uint64_t(width) * height * 3;
    case kImageFormat_DXT1:
        // A 5 x 5 level takes 2 x 2 blocks, 32 bytes.
        return Blocks(width) * Blocks(height) * 8;
    case kImageFormat_DXT3:
    case kImageFormat_DXT5:
        return Blocks(width) * Blocks(height) * 16;
    default:
        return 0;
    }
}

bool XImageExpandToRgba(uint32_t imageFormat, const uint8_t* source, uint32_t width, uint32_t height,
                        uint8_t* rgba)
{
    if (!XImageExpandsToRgba(imageFormat))
        return false;
    if (imageFormat == kImageFormat_R8G8B8)
    {
        for (uint64_t i = 0; i < uint64_t(width) * height; ++i)
        {
            std::memcpy(rgba + 4 * i, source + 3 * i, 3);
            rgba[4 * i + 3] = 255;
        }
        return true;
    }
    const uint32_t blockBytes = imageFormat == kImageFormat_DXT1 ? 8 : 16;
    const uint8_t* block = source;
    for (uint64_t by = 0; by < Blocks(height); ++by)
    {
        for (uint64_t bx = 0; bx < Blocks(width); ++bx, block += blockBytes)
        {
            uint8_t pixels[16][4];
            if (imageFormat == kImageFormat_DXT1)
            {
                ColourBlock(block, true, pixels);
            }
            else
            {
                // The alpha half comes first in the block, the colour half 8 bytes later. Colour
                // is decoded first because it sets every alpha to 255, which the alpha step then
                // overwrites.
                ColourBlock(block + 8, false, pixels);
                if (imageFormat == kImageFormat_DXT3)
                    ExplicitAlpha(block, pixels);
                else
                    InterpolatedAlpha(block, pixels);
            }
            for (uint32_t i = 0; i < 16; ++i)
            {
                const uint64_t x = bx * 4 + i % 4;
                const uint64_t y = by * 4 + i / 4;
                // Blocks can reach past the edge: a width of 6 has two blocks across, and their
                // columns 6 and 7 are dropped.
                if (x < width && y < height)
                    std::memcpy(rgba + 4 * (y * width + x), pixels[i], 4);
            }
        }
    }
    return true;
}
