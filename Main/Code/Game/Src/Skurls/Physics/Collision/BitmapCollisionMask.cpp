#include "Skurls/Physics/Collision/BitmapCollisionMask.h"

#include "Skurls/Physics/Collision/BitmapWordsOverlap.h"

namespace
{
// Copy s from copy 0: each row's words moved up by s bits, the bits leaving one word entering
// the next. Pixel (c + s, r) of the result is pixel (c, r) of copy 0, as a pixel-by-pixel copy
// would set it, and the padding past width + s stays clear.
void ShiftCopy(const BitmapImage1& from, BitmapImage1& to, int32_t s)
{
    const int32_t fromWords = from.GetStride() / 4;
    const int32_t toWords = to.GetStride() / 4;
    for (int32_t r = 0; r < from.GetHeight(); ++r)
    {
        const uint32_t* in = from.GetRowWords(r);
        uint32_t* out = to.GetRowWords(r);
        for (int32_t k = 0; k < toWords; ++k)
        {
            const uint32_t low = k < fromWords ? in[k] << s : 0u;
            const uint32_t carried = k > 0 && k - 1 < fromWords ? in[k - 1] >> (32 - s) : 0u;
            out[k] = low | carried;
        }
    }
}
} // namespace

BitmapCollisionMask::BitmapCollisionMask(const BitmapImage& source, int32_t left, int32_t top, int32_t right,
                                         int32_t bottom, int32_t centreX, int32_t centreY)
    : m_width(right - left), m_height(bottom - top)
{
    m_kind = kCollisionMask_Bitmap;
    m_hotX = centreX - left;
    m_hotY = centreY - top;
    m_centreOffset = {static_cast<float>(m_hotX) - static_cast<float>(m_width) * 0.5f,
                      static_cast<float>(m_hotY) - static_cast<float>(m_height) * 0.5f};
    m_bound = static_cast<float>(int64_t(m_width) * m_height);

    auto first = std::make_unique<BitmapImage1>(m_width, m_height);
    for (int32_t r = 0; r < m_height; ++r)
        for (int32_t c = 0; c < m_width; ++c)
            if (source.GetPixel(left + c, top + r, 0) != 0)
                first->SetPixel(c, r, 1);
    for (int32_t s = 1; s < kCopies; ++s)
    {
        m_copies[size_t(s)] = std::make_unique<BitmapImage1>(m_width + s, m_height);
        ShiftCopy(*first, *m_copies[size_t(s)], s);
    }
    m_copies[0] = std::move(first);

    // Column by column, from copy 0.
    m_bytes.reset(new uint8_t[size_t(m_width) * size_t(m_height)]());
    for (int32_t c = 0; c < m_width; ++c)
        for (int32_t r = 0; r < m_height; ++r)
            m_bytes[size_t(c) + size_t(r) * size_t(m_width)] = uint8_t(m_copies[0]->GetPixel(c, r, 0));
}

BitmapCollisionMask::~BitmapCollisionMask() = default;

bool BitmapCollisionMask::OverlapsAt(int32_t ax, int32_t ay, const CollisionMask* b, int32_t bx,
                                     int32_t by) const
{
    if (b == nullptr)
        return false;
    if (m_kind == kCollisionMask_Bitmap && !BoundsMayOverlap(this, ax, ay, b, bx, by))
        return false;
    switch (b->GetKind())
    {
    case kCollisionMask_Landscape:
    case kCollisionMask_Ocean:
        return CollisionMask::OverlapsAt(ax, ay, b, bx, by);
    case kCollisionMask_Bitmap:
    case kCollisionMask_Box:
        return PixelsOverlap(ax, ay, static_cast<const BitmapCollisionMask*>(b), bx, by);
    default:
        return false;
    }
}

bool BitmapCollisionMask::PixelsOverlap(int32_t ax, int32_t ay, const BitmapCollisionMask* b, int32_t bx,
                                        int32_t by) const
{
    // This mask's top-left pixel from b's top-left pixel.
    const int64_t ox = (int64_t(ax) - m_hotX) - (int64_t(bx) - b->m_hotX);
    const int64_t oy = (int64_t(ay) - m_hotY) - (int64_t(by) - b->m_hotY);
    // Masks are at most 8192 + 31 pixels wide: offsets this far apart never meet, and the
    // word test's column arithmetic stays within the integers.
    constexpr int64_t kFar = int64_t(1) << 30;
    if (ox <= -kFar || ox >= kFar || oy <= -kFar || oy >= kFar)
        return false;
    // The copy whose columns line up with b's words, placed at the word-aligned column below.
    const int32_t s = int32_t(ox & 31);
    return BitmapWordsOverlap(*b->m_copies[0], int32_t(ox - s), int32_t(oy), *m_copies[size_t(s)]);
}
