/*
 * Implements a clipped raster whose fills and blits work through the virtual GetPixel and
 * SetPixel, so a derived format need only supply those two. The base pixel calls store nothing.
 * BitmapImage1 packs eight pixels to a byte, lowest bit first, and adds a byte-wise fill. The clip
 * rectangle set by the constructor bounds all writes, which keeps the row padding at 0.
 */
#include "Skurls/Physics/Collision/BitmapImage.h"

#include <algorithm>
#include <bit>
#include <cstring>

// Pixel 20 is written as bit 4 of byte 2, and only in little-endian order is that bit 20 of word
// 0.
static_assert(std::endian::native == std::endian::little, "rows are read as little-endian words");

namespace
{
int32_t NonNegative(int32_t value)
{
    return value > 0 ? value : 0;
}
} // namespace

int32_t BitmapImage::StrideFor(int32_t width, int32_t bits)
{
    // Computed in 64 bits so that width times bits cannot overflow. At one bit a pixel, width 32
    // gives 4 bytes and width 33 gives 5, rounded up to 8.
    const int64_t bytes = (int64_t(NonNegative(width)) * NonNegative(bits) + 7) / 8;
    return static_cast<int32_t>((bytes + 3) & ~int64_t(3));
}

// The initialisers rely on the members' declaration order: the stride and height must be set
// before the storage is sized from them. The trailing () zeroes the words, padding included.
BitmapImage::BitmapImage(int32_t width, int32_t height, int32_t bits)
    : m_bits(bits), m_stride(StrideFor(width, bits)), m_width(NonNegative(width)),
      m_height(NonNegative(height)), m_clip{0, 0, m_width, m_height},
      m_storage(new uint32_t[size_t(m_stride / 4) * size_t(m_height)]())
{
}

BitmapImage::~BitmapImage() = default;

// SetPixel writes nothing outside the clip rectangle, so the walks skip what lies beyond it.
void BitmapImage::FillRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t value)
{
    for (int32_t y = std::max(y0, m_clip[1]); y < std::min(y1, m_clip[3]); ++y)
        FillRow(x0, x1, y, value);
}

void BitmapImage::FillRow(int32_t x0, int32_t x1, int32_t y, uint32_t value)
{
    for (int32_t x = std::max(x0, m_clip[0]); x < std::min(x1, m_clip[2]); ++x)
        SetPixel(x, y, value);
}

uint32_t BitmapImage::GetPixel(int32_t, int32_t, int32_t) const
{
    return 0;
}

void BitmapImage::SetPixel(int32_t, int32_t, uint32_t) {}

int32_t BitmapImage::GetKind() const
{
    return 1;
}

bool BitmapImage::FillRectClipped(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t value)
{
    if (x0 >= x1 || y0 >= y1)
        return false;
    const int32_t cx0 = std::max(x0, m_clip[0]);
    const int32_t cy0 = std::max(y0, m_clip[1]);
    const int32_t cx1 = std::min(x1, m_clip[2]);
    const int32_t cy1 = std::min(y1, m_clip[3]);
    if (cx0 >= cx1 || cy0 >= cy1)
        return false;
    // Passing the trimmed rectangle lets a one-bit image use its byte fill: columns -8..16 become
    // 0..16, which are whole bytes.
    FillRect(cx0, cy0, cx1, cy1, value);
    return true;
}

int32_t BitmapImage::Blit(int32_t x, int32_t y, int32_t w, int32_t h, const BitmapImage* source, int32_t sx,
                          int32_t sy, uint32_t mode)
{
    const uint32_t kind = mode & 0xFFFFu;
    if (source == nullptr || (mode >> 16) != 0 || kind > kBlit_Test || w <= 0 || h <= 0)
        return 0;
    // The destination rectangle within the clip rectangle; wide enough not to wrap.
    const int64_t dx0 = std::max<int64_t>(x, m_clip[0]);
    const int64_t dy0 = std::max<int64_t>(y, m_clip[1]);
    const int64_t dx1 = std::min<int64_t>(int64_t(x) + w, m_clip[2]);
    const int64_t dy1 = std::min<int64_t>(int64_t(y) + h, m_clip[3]);
    if (dx0 >= dx1 || dy0 >= dy1)
        return 0;
    for (int64_t i = dy0; i < dy1; ++i)
    {
        for (int64_t j = dx0; j < dx1; ++j)
        {
            // The source moves with the unclipped corner, so clipping does not shift the picture:
            // with x = -3 and sx = 0, the first visited column 0 reads source column 3.
            const int64_t srcX = int64_t(sx) + j - x;
            const int64_t srcY = int64_t(sy) + i - y;
            // A source pixel beyond the integers lies outside any source image.
            const uint32_t from =
                srcX >= INT32_MIN && srcX <= INT32_MAX && srcY >= INT32_MIN && srcY <= INT32_MAX
                    ? source->GetPixel(int32_t(srcX), int32_t(srcY), 0)
                    : 0u;
            const int32_t px = int32_t(j);
            const int32_t py = int32_t(i);
            switch (kind)
            {
            case kBlit_Copy:
                // Copy also writes zeros, erasing what was there; the other writing modes skip
                // clear source pixels.
                SetPixel(px, py, from);
                break;
            case kBlit_Set:
                if (from != 0)
                    SetPixel(px, py, from);
                break;
            case kBlit_SetWhereSet:
                if (from != 0 && GetPixel(px, py, 0) != 0)
                    SetPixel(px, py, from);
                break;
            case kBlit_SetWhereClear:
                if (from != 0 && GetPixel(px, py, 0) == 0)
                    SetPixel(px, py, from);
                break;
            case kBlit_Clear:
                if (from != 0)
                    SetPixel(px, py, 0);
                break;
            // Only kBlit_Test gets here, as larger kinds were refused above. It writes nothing and
            // stops at the first pixel set in both.
            default:
                if (from != 0 && GetPixel(px, py, 0) != 0)
                    return 1;
                break;
            }
        }
    }
    return kind == kBlit_Test ? 0 : 1;
}

void BitmapImage1::FillRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t value)
{
    // Whole bytes only where every byte lies inside: past the width they would set the padding
    // bits the word test reads, past the storage they would write beyond it.
    const bool wholeBytes = (x0 & 7) == 0 && (x1 & 7) == 0 && x0 >= m_clip[0] && y0 >= m_clip[1] &&
                            x1 <= m_clip[2] && y1 <= m_clip[3];
    if (!wholeBytes)
    {
        BitmapImage::FillRect(x0, y0, x1, y1, value);
        return;
    }
    // A reversed span would make the byte count negative, and memset would take it as a huge size.
    if (x0 >= x1)
        return;
    const uint8_t fill = value != 0 ? 0xFF : 0x00;
    for (int32_t y = y0; y < y1; ++y)
        std::memset(GetBytes() + size_t(y) * size_t(m_stride) + size_t(x0 / 8), fill, size_t((x1 - x0) / 8));
}

uint32_t BitmapImage1::GetPixel(int32_t x, int32_t y, int32_t) const
{
    if (!InClip(x, y))
        return 0;
    // The clip test has ruled out negative x, so / and % pick the right bit: x = 10 is bit 2 of
    // byte 1.
    return (GetBytes()[size_t(y) * size_t(m_stride) + size_t(x / 8)] >> (x % 8)) & 1u;
}

void BitmapImage1::SetPixel(int32_t x, int32_t y, uint32_t value)
{
    if (!InClip(x, y))
        return;
    uint8_t& byte = GetBytes()[size_t(y) * size_t(m_stride) + size_t(x / 8)];
    const uint8_t bit = uint8_t(1u << (x % 8));
    byte = value != 0 ? uint8_t(byte | bit) : uint8_t(byte & ~bit);
}
