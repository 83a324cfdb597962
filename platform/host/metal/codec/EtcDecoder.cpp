/*
 * Decodes one 4x4 block of the ETC2 and EAC formats into plain pixels, stored row by row.
 * DecodeEtcBlock chooses the decoders by format, and each reads 8 bytes as one big-endian word and
 * takes its fields out by bit number. Colour goes through DecodeEtc2, which works out the block's
 * mode and hands over to the T, H, planar or half-block decoder, each writing RGBA8. Alpha and the
 * 11-bit channels share the EAC indices and modifier table. Nothing is kept between calls.
 */
#include "metal/codec/EtcDecoder.h"

#include <algorithm>
#include <cstring>

namespace host
{
namespace
{
// The row is a half block's 3-bit table number and the column the low bit of the pixel index; the
// high bit of the index negates the value.
constexpr int kModifiers[8][2] = {{2, 8}, {5, 17}, {9, 29}, {13, 42}, {18, 60}, {24, 80}, {33, 106}, {47, 183}};
constexpr int kDistances[8] = {3, 6, 11, 16, 23, 32, 41, 64};
// The row comes from bits 51 to 48 of the block, the column from the pixel's 3-bit index. Signs
// are part of the table here.
constexpr int kEacModifiers[16][8] = {
    {-3, -6, -9, -15, 2, 5, 8, 14}, {-3, -7, -10, -13, 2, 6, 9, 12}, {-2, -5, -8, -13, 1, 4, 7, 12},
    {-2, -4, -6, -13, 1, 3, 5, 12}, {-3, -6, -8, -12, 2, 5, 7, 11},  {-3, -7, -9, -11, 2, 6, 8, 10},
    {-4, -7, -8, -11, 3, 6, 7, 10}, {-3, -5, -8, -11, 2, 4, 7, 10},  {-2, -6, -8, -10, 1, 5, 7, 9},
    {-2, -5, -8, -10, 1, 4, 7, 9},  {-2, -4, -8, -10, 1, 3, 7, 9},   {-2, -5, -7, -10, 1, 4, 6, 9},
    {-3, -4, -7, -10, 2, 3, 6, 9},  {-1, -2, -3, -10, 0, 1, 2, 9},   {-4, -6, -8, -9, 3, 5, 7, 8},
    {-3, -5, -7, -9, 2, 4, 6, 8}};

// Byte 0 lands in bits 63 to 56 whatever the host's byte order, which the bit numbers below rely
// on.
uint64_t BigEndian64(const uint8_t* bytes)
{
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

// Both ends are inclusive: Bits(word, 39, 37) shifts down by 37 and masks with 7. The range must
// be narrower than 64 bits, or the mask's shift would be undefined.
uint32_t Bits(uint64_t word, int high, int low)
{
    return static_cast<uint32_t>((word >> low) & ((uint64_t{1} << (high - low + 1)) - 1));
}

int Clamp255(int value)
{
    return std::clamp(value, 0, 255);
}

// Repeating the top bits in the freed low ones makes the range reach both ends: 15 becomes 255,
// where a bare shift would give 240. The wider versions work alike; 5-bit 16 becomes 128 + 4 =
// 132.
int Extend4(uint32_t c)
{
    return static_cast<int>((c << 4) | c);
}

int Extend5(uint32_t c)
{
    return static_cast<int>((c << 3) | (c >> 2));
}

int Extend6(uint32_t c)
{
    return static_cast<int>((c << 2) | (c >> 4));
}

int Extend7(uint32_t c)
{
    return static_cast<int>((c << 1) | (c >> 6));
}

// The channels are int so that sums can leave 0 to 255 before they are clamped.
struct Rgb
{
    int r, g, b;
};

Rgb Offset(Rgb c, int d)
{
    return Rgb{Clamp255(c.r + d), Clamp255(c.g + d), Clamp255(c.b + d)};
}

// The 2-bit index of pixel (x, y): pixels are numbered down the columns.
uint32_t PixelIndex(uint64_t word, int x, int y)
{
    const int i = x * 4 + y;
    // The high bits of the indices lie in bits 31 to 16 and the low bits in 15 to 0. Pixel (1, 2)
    // has i = 6 and takes bits 22 and 6.
    return (Bits(word, 16 + i, 16 + i) << 1) | Bits(word, i, i);
}

void Store(uint8_t* pixels, int x, int y, Rgb c, int alpha)
{
    // The output runs along rows although indices run down columns: pixel (1, 2) goes to byte (2 *
    // 4 + 1) * 4 = 36.
    uint8_t* p = pixels + (y * 4 + x) * 4;
    p[0] = static_cast<uint8_t>(c.r);
    p[1] = static_cast<uint8_t>(c.g);
    p[2] = static_cast<uint8_t>(c.b);
    p[3] = static_cast<uint8_t>(alpha);
}

// Four paint colours chosen by the pixel index (T and H modes).
void DecodePaint(uint64_t word, const Rgb paint[4], bool punchThrough, uint8_t* pixels)
{
    for (int y = 0; y < 4; ++y)
    {
        for (int x = 0; x < 4; ++x)
        {
            const uint32_t index = PixelIndex(word, x, y);
            // With punch-through, index 2 means transparent black, and paint[2] is not used.
            if (punchThrough && index == 2)
                Store(pixels, x, y, Rgb{0, 0, 0}, 0);
            else
                Store(pixels, x, y, paint[index], 255);
        }
    }
}

void DecodeT(uint64_t word, bool punchThrough, uint8_t* pixels)
{
    // Red is split around bit 58. That bit and bits 63 to 61 carry no colour; they serve to push
    // DecodeEtc2's red sum out of range, which selects this mode.
    const Rgb c1{Extend4((Bits(word, 60, 59) << 2) | Bits(word, 57, 56)), Extend4(Bits(word, 55, 52)),
                 Extend4(Bits(word, 51, 48))};
    const Rgb c2{Extend4(Bits(word, 47, 44)), Extend4(Bits(word, 43, 40)), Extend4(Bits(word, 39, 36))};
    const int d = kDistances[(Bits(word, 35, 34) << 1) | Bits(word, 32, 32)];
    const Rgb paint[4] = {c1, Offset(c2, d), c2, Offset(c2, -d)};
    DecodePaint(word, paint, punchThrough, pixels);
}

void DecodeH(uint64_t word, bool punchThrough, uint8_t* pixels)
{
    const uint32_t r1 = Bits(word, 62, 59);
    const uint32_t g1 = (Bits(word, 58, 56) << 1) | Bits(word, 52, 52);
    const uint32_t b1 = (Bits(word, 51, 51) << 3) | Bits(word, 49, 47);
    const uint32_t r2 = Bits(word, 46, 43);
    const uint32_t g2 = Bits(word, 42, 39);
    const uint32_t b2 = Bits(word, 38, 35);
    // The last bit of the distance index is not stored but implied by the order of the two
    // colours. With colours 0x800 and 0x7FF it is 1; if bits 34 and 32 are 1 and 0, the index is 4
    // + 0 + 1 = 5 and the distance 32.
    const uint32_t order = ((r1 << 8) | (g1 << 4) | b1) >= ((r2 << 8) | (g2 << 4) | b2) ? 1 : 0;
    const int d = kDistances[(Bits(word, 34, 34) << 2) | (Bits(word, 32, 32) << 1) | order];
    const Rgb c1{Extend4(r1), Extend4(g1), Extend4(b1)};
    const Rgb c2{Extend4(r2), Extend4(g2), Extend4(b2)};
    const Rgb paint[4] = {Offset(c1, d), Offset(c1, -d), Offset(c2, d), Offset(c2, -d)};
    DecodePaint(word, paint, punchThrough, pixels);
}

void DecodePlanar(uint64_t word, uint8_t* pixels)
{
    // The gaps between the fields are the bits that steer DecodeEtc2 to this mode.
    const Rgb o{Extend6(Bits(word, 62, 57)), Extend7((Bits(word, 56, 56) << 6) | Bits(word, 54, 49)),
                Extend6((Bits(word, 48, 48) << 5) | (Bits(word, 44, 43) << 3) | Bits(word, 41, 39))};
    const Rgb h{Extend6((Bits(word, 38, 34) << 1) | Bits(word, 32, 32)), Extend7(Bits(word, 31, 25)),
                Extend6(Bits(word, 24, 19))};
    const Rgb v{Extend6(Bits(word, 18, 13)), Extend7(Bits(word, 12, 6)), Extend6(Bits(word, 5, 0))};
    for (int y = 0; y < 4; ++y)
    {
        for (int x = 0; x < 4; ++x)
        {
            // The colours o, h and v belong to (0, 0), (4, 0) and (0, 4), the last two just
            // outside the block. The + 2 rounds the division by 4: from 0 to 255 across, x = 3
            // gives (765 + 2) >> 2 = 191. Far corners can overshoot, hence the clamp.
            auto at = [&](int oc, int hc, int vc) { return Clamp255((x * (hc - oc) + y * (vc - oc) + 4 * oc + 2) >> 2); };
            Store(pixels, x, y, Rgb{at(o.r, h.r, v.r), at(o.g, h.g, v.g), at(o.b, h.b, v.b)}, 255);
        }
    }
}

// Individual and differential modes: two half blocks with a base colour and a modifier table.
void DecodeHalves(uint64_t word, Rgb base1, Rgb base2, bool punchThrough, bool opaque, uint8_t* pixels)
{
    const bool flip = Bits(word, 32, 32) != 0;
    const uint32_t table1 = Bits(word, 39, 37);
    const uint32_t table2 = Bits(word, 36, 34);
    for (int y = 0; y < 4; ++y)
    {
        for (int x = 0; x < 4; ++x)
        {
            // With flip the halves are the top and bottom two rows, without it the left and right
            // two columns.
            const bool second = flip ? y >= 2 : x >= 2;
            const Rgb base = second ? base2 : base1;
            const int* modifiers = kModifiers[second ? table2 : table1];
            const uint32_t index = PixelIndex(word, x, y);
            if (punchThrough && !opaque && index == 2)
            {
                Store(pixels, x, y, Rgb{0, 0, 0}, 0);
                continue;
            }
            // In table 1, index 1 gives +17 and index 3 gives -17.
            int modifier = (index & 1) != 0 ? modifiers[1] : modifiers[0];
            if ((index & 2) != 0)
                modifier = -modifier;
            // In a block that is not opaque, index 0 stands for the plain base colour; indices 1
            // and 3 keep their usual offsets.
            if (punchThrough && !opaque && index == 0)
                modifier = 0;
            Store(pixels, x, y, Offset(base, modifier), 255);
        }
    }
}

// ETC2 RGB, with punch-through alpha when punchThrough (bit 33 then says opaque).
void DecodeEtc2(const uint8_t* block, bool punchThrough, uint8_t* pixels)
{
    const uint64_t word = BigEndian64(block);
    // Punch-through formats use bit 33 for opacity, so their blocks have no individual mode.
    const bool differential = punchThrough || Bits(word, 33, 33) != 0;
    const bool opaque = Bits(word, 33, 33) != 0;
    if (!differential)
    {
        const Rgb base1{Extend4(Bits(word, 63, 60)), Extend4(Bits(word, 55, 52)), Extend4(Bits(word, 47, 44))};
        const Rgb base2{Extend4(Bits(word, 59, 56)), Extend4(Bits(word, 51, 48)), Extend4(Bits(word, 43, 40))};
        DecodeHalves(word, base1, base2, false, true, pixels);
        return;
    }
    // Reads three bits as two's complement, -4 to 3: 6 becomes 6 - 8 = -2.
    auto delta = [](uint32_t bits) { return static_cast<int>(bits) - ((bits & 4) != 0 ? 8 : 0); };
    const int r = static_cast<int>(Bits(word, 63, 59));
    const int g = static_cast<int>(Bits(word, 55, 51));
    const int b = static_cast<int>(Bits(word, 47, 43));
    const int r2 = r + delta(Bits(word, 58, 56));
    const int g2 = g + delta(Bits(word, 50, 48));
    const int b2 = b + delta(Bits(word, 42, 40));
    const bool transparentPaint = punchThrough && !opaque;
    // A sum outside 5 bits marks another mode: red 30 with delta 3 gives 33, so T. The order of
    // the tests matters, because in T mode the green and blue bits hold other data and their sums
    // may be out of range too.
    if (r2 < 0 || r2 > 31)
        DecodeT(word, transparentPaint, pixels);
    else if (g2 < 0 || g2 > 31)
        DecodeH(word, transparentPaint, pixels);
    else if (b2 < 0 || b2 > 31)
        DecodePlanar(word, pixels);
    else
        DecodeHalves(word, Rgb{Extend5(r), Extend5(g), Extend5(b)},
                     Rgb{Extend5(static_cast<uint32_t>(r2)), Extend5(static_cast<uint32_t>(g2)),
                         Extend5(static_cast<uint32_t>(b2))},
                     punchThrough, opaque, pixels);
}

// The 3-bit index of pixel (x, y) of an EAC block.
uint32_t EacIndex(uint64_t word, int x, int y)
{
    const int i = x * 4 + y;
    // Indices fill the low 48 bits from the top down: pixel 0 has bits 47 to 45, pixel 15 has bits
    // 2 to 0.
    return Bits(word, 47 - 3 * i, 45 - 3 * i);
}

// 8-bit EAC alpha into byte 3 of each RGBA8 pixel.
void DecodeEacAlpha(const uint8_t* block, uint8_t* pixels)
{
    const uint64_t word = BigEndian64(block);
    const int base = static_cast<int>(Bits(word, 63, 56));
    const int multiplier = static_cast<int>(Bits(word, 55, 52));
    const int* table = kEacModifiers[Bits(word, 51, 48)];
    for (int y = 0; y < 4; ++y)
    {
        // Bytes 0 to 2 are left as they are. Base 100, multiplier 2 and a modifier of -3 give 94;
        // a multiplier of 0 gives the base for every pixel.
        for (int x = 0; x < 4; ++x)
            pixels[(y * 4 + x) * 4 + 3] = static_cast<uint8_t>(Clamp255(base + table[EacIndex(word, x, y)] * multiplier));
    }
}

// 11-bit EAC channel, widened to 16 bits, every stride bytes from out.
void DecodeEac11(const uint8_t* block, bool isSigned, uint8_t* out, int stride)
{
    const uint64_t word = BigEndian64(block);
    const int multiplier = static_cast<int>(Bits(word, 55, 52));
    const int* table = kEacModifiers[Bits(word, 51, 48)];
    int base = static_cast<int>(Bits(word, 63, 56));
    // The byte is read as two's complement, so 200 means -56. -128 is raised to -127 to keep the
    // range symmetric.
    if (isSigned)
        base = std::max(base >= 128 ? base - 256 : base, -127);
    for (int y = 0; y < 4; ++y)
    {
        for (int x = 0; x < 4; ++x)
        {
            const int modifier = table[EacIndex(word, x, y)];
            // Unlike in the 8-bit alpha, a multiplier of 0 still applies the modifier, at an
            // eighth of the step that a multiplier of 1 gives.
            const int step = multiplier != 0 ? modifier * multiplier * 8 : modifier;
            uint16_t value = 0;
            if (isSigned)
            {
                const int v = std::clamp(base * 8 + step, -1023, 1023);
                const int magnitude = v < 0 ? -v : v;
                // The magnitude is widened apart from its sign, so both ends are reached evenly:
                // 1023 becomes 32736 + 31 = 32767, and -1023 becomes -32767.
                const int wide = (magnitude << 5) | (magnitude >> 5);
                value = static_cast<uint16_t>(static_cast<int16_t>(v < 0 ? -wide : wide));
            }
            else
            {
                // The + 4 puts the base in the middle of its step of 8. Widening repeats the top
                // bits, so 2047 becomes 65535.
                const int v = std::clamp(base * 8 + 4 + step, 0, 2047);
                value = static_cast<uint16_t>((v << 5) | (v >> 6));
            }
            // memcpy because out need not be aligned for 16-bit values, which are stored in the
            // host's byte order.
            std::memcpy(out + (y * 4 + x) * stride, &value, 2);
        }
    }
}
} // namespace

// Two bytes are one 16-bit channel; four are two such channels or RGBA8. Zero marks a format that
// DecodeEtcBlock does not handle.
uint32_t EtcDecodedPixelBytes(MTLPixelFormat format)
{
    switch (format)
    {
    case MTLPixelFormatEAC_R11Unorm:
    case MTLPixelFormatEAC_R11Snorm:
        return 2;
    case MTLPixelFormatEAC_RG11Unorm:
    case MTLPixelFormatEAC_RG11Snorm:
    case MTLPixelFormatEAC_RGBA8:
    case MTLPixelFormatEAC_RGBA8_sRGB:
    case MTLPixelFormatETC2_RGB8:
    case MTLPixelFormatETC2_RGB8_sRGB:
    case MTLPixelFormatETC2_RGB8A1:
    case MTLPixelFormatETC2_RGB8A1_sRGB:
        return 4;
    default:
        return 0;
    }
}

// The output must have room for 16 pixels of EtcDecodedPixelBytes each. The input is 8 bytes, or
// 16 for the RGBA8 and RG11 formats. sRGB formats decode like their linear twins, so the values
// stay sRGB-encoded.
void DecodeEtcBlock(MTLPixelFormat format, const uint8_t* block, uint8_t* pixels)
{
    switch (format)
    {
    case MTLPixelFormatETC2_RGB8:
    case MTLPixelFormatETC2_RGB8_sRGB:
        DecodeEtc2(block, false, pixels);
        break;
    case MTLPixelFormatETC2_RGB8A1:
    case MTLPixelFormatETC2_RGB8A1_sRGB:
        DecodeEtc2(block, true, pixels);
        break;
    case MTLPixelFormatEAC_RGBA8:
    case MTLPixelFormatEAC_RGBA8_sRGB:
        // Colour is the second half of the block but must be decoded first: it writes alpha 255 to
        // each pixel, which would overwrite the decoded alpha.
        DecodeEtc2(block + 8, false, pixels);
        DecodeEacAlpha(block, pixels);
        break;
    case MTLPixelFormatEAC_R11Unorm:
    case MTLPixelFormatEAC_R11Snorm:
        DecodeEac11(block, format == MTLPixelFormatEAC_R11Snorm, pixels, 2);
        break;
    case MTLPixelFormatEAC_RG11Unorm:
    case MTLPixelFormatEAC_RG11Snorm:
        DecodeEac11(block, format == MTLPixelFormatEAC_RG11Snorm, pixels, 4);
        // With a stride of 4, red takes bytes 0 and 1 of each pixel and green bytes 2 and 3.
        DecodeEac11(block + 8, format == MTLPixelFormatEAC_RG11Snorm, pixels + 2, 4);
        break;
    default:
        // For other formats the output is left untouched.
        break;
    }
}
} // namespace host
