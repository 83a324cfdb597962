#include "XS/images/XImageLayout.h"

#include <iterator>

#include "XS/images/XImageFormat.h"

namespace
{
using R = XImageLayoutRule;

// Indexed by ImageFormat. The three Ngc formats the converters write 16-bit texels into are laid
// out at 16 bits, so a converted level fits its place; of the formats no loader, converter or
// renderer touches, NgcIA8 and NgcCI12A4 stay at 4 bits and the rest at 24.
constexpr XImageFormatLayout kLayouts[] = {
    {24, R::Plain},    // R8G8B8
    {32, R::Plain},    // A8R8G8B8
    {32, R::Plain},    // X8R8G8B8
    {16, R::Plain},    // X1R5G5B5
    {16, R::Plain},    // A1R5G5B5
    {16, R::Plain},    // R5G6B5
    {8, R::Plain},     // A8
    {8, R::Plain},     // P8
    {4, R::Plain},     // P4
    {4, R::Blocks8},   // DXT1
    {8, R::Blocks16},  // DXT3
    {8, R::Blocks16},  // DXT5
    {32, R::Tiles4x4}, // NgcRGBA8
    {16, R::Tiles4x4}, // NgcRGB5A3
    {16, R::Tiles4x4}, // NgcR5G6B5
    {4, R::Tiles4x4},  // NgcIA8
    {8, R::Tiles8x4},  // NgcIA4
    {8, R::Tiles8x4},  // NgcI8
    {24, R::Tiles8x8}, // NgcI4
    {4, R::Tiles4x4},  // NgcCI12A4
    {8, R::Tiles8x4},  // NgcCI8
    {24, R::Tiles8x8}, // NgcCI4
    {24, R::Plain},    // NgcCMPR
    {16, R::Tiles4x4}, // NgcIndirect: a pair of difference bytes a texel
    {8, R::Plain},     // P2P8
    {4, R::Plain},     // P2P4
    {24, R::Plain},    // Linear
    {24, R::Plain},    // F16RGB
    {64, R::Plain},    // F16RGBA
    {24, R::Plain},    // F32RGB
    {128, R::Plain},   // F32RGBA
    {32, R::Plain},    // F16RG
    {24, R::Plain},    // D16
    {24, R::Plain},    // D24
    {24, R::Plain},    // D32
    {24, R::Plain},    // FD32
    {32, R::Plain},    // D24S8
    {24, R::Plain},    // A8R8G8B8_SCE
    {24, R::Plain},    // X8R8G8B8_LE
    {8, R::Plain},     // R8
    {16, R::Plain},    // RG8
    {4, R::Etc8},      // ETC2_RGB8
    {4, R::Etc8},      // ETC2_SRGB8
    {8, R::Etc16},     // ETC2_RGBA8_EAC
    {4, R::Etc8},      // ETC2_RGB8_PUNCHTHROUGH_ALPHA1
    {4, R::Etc8},      // ETC2_R11
    {8, R::Etc16},     // ETC2_RG11
};
static_assert(std::size(kLayouts) == kImageFormat_Count, "one layout per format");

constexpr XImageFormatLayout kOutOfRange = {24, R::Plain};

constexpr uint64_t RoundUp(uint64_t x, uint64_t multiple)
{
    return (x + multiple - 1) / multiple * multiple;
}

constexpr uint64_t Blocks(uint64_t x)
{
    return (x + 3) / 4;
}
} // namespace

XImageFormatLayout XImageGetFormatLayout(uint32_t format)
{
    return format < std::size(kLayouts) ? kLayouts[format] : kOutOfRange;
}

XImageLevelLayout XImageComputeLevelLayout(uint32_t format, uint32_t width, uint32_t height)
{
    const XImageFormatLayout layout = XImageGetFormatLayout(format);
    const uint64_t b = layout.bitsPerPixel;
    const uint64_t w = width;
    const uint64_t h = height;
    switch (layout.rule)
    {
    case R::Blocks8:
        return {8 * Blocks(w), 8 * Blocks(w) * Blocks(h)};
    case R::Blocks16:
        return {16 * Blocks(w), 16 * Blocks(w) * Blocks(h)};
    case R::Tiles4x4:
    {
        const uint64_t s = b * RoundUp(w, 4) / 8;
        return {s, s * RoundUp(h, 4)};
    }
    case R::Tiles8x4:
    {
        const uint64_t s = b * RoundUp(w, 8) / 8;
        return {s, s * RoundUp(h, 4)};
    }
    case R::Tiles8x8:
    {
        const uint64_t s = b * RoundUp(w, 8) / 8;
        return {s, s * RoundUp(h, 8)};
    }
    case R::Etc8:
        return {b * w / 8, 8 * Blocks(w) * Blocks(h)};
    case R::Etc16:
        return {b * w / 8, 16 * Blocks(w) * Blocks(h)};
    case R::Plain:
        break;
    }
    const uint64_t s = b * w / 8;
    return {s, s * h};
}
