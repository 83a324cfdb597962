// BitmapCollisionMask: a mask of one bit a pixel cut from a rectangle of a source image, with
// exact pixel overlap against other bitmap and box masks. It keeps 32 copies of its pixels,
// copy s shifted right by s pixels, so that a test against another mask ANDs whole words at
// any placement, and a byte a pixel for the land's mask test. Built once by the masks service.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "Skurls/Physics/Collision/BitmapImage.h"
#include "Skurls/Physics/Collision/CollisionMask.h"

class BitmapCollisionMask : public CollisionMask
{
public:
    static constexpr int32_t kCopies = 32;

    // The mask of source pixels [left, right) x [top, bottom) (a pixel is set where the
    // source's GetPixel is not 0; pixels off the source are clear) with its hot spot at the
    // source pixel (centreX, centreY). The caller keeps right >= left and bottom >= top.
    BitmapCollisionMask(const BitmapImage& source, int32_t left, int32_t top, int32_t right, int32_t bottom,
                        int32_t centreX, int32_t centreY);
    ~BitmapCollisionMask() override;

    int32_t GetWidth() const override { return m_width; }
    int32_t GetHeight() const override { return m_height; }
    // Exact pixels against a bitmap or a box (after the rectangle pre-test when this is a pure
    // bitmap); handed to the land or the water, which are wider.
    bool OverlapsAt(int32_t ax, int32_t ay, const CollisionMask* b, int32_t bx, int32_t by) const override;
    bool OverlapsByteMask(int32_t, int32_t, const uint8_t*, int32_t, int32_t, int32_t, int32_t) const override
    {
        return false;
    }
    const uint8_t* GetByteMask() const override { return m_bytes.get(); }
    bool IsPointSolid(int32_t, int32_t) const override { return false; }

    // Copy s (0..31): width + s pixels, pixel (c + s, r) = mask pixel (c, r).
    const BitmapImage1& GetCopy(int32_t s) const { return *m_copies[size_t(s)]; }

protected:
    // The word test against another bitmap or box's copy 0.
    bool PixelsOverlap(int32_t ax, int32_t ay, const BitmapCollisionMask* b, int32_t bx, int32_t by) const;

private:
    int32_t m_width;
    int32_t m_height;
    std::array<std::unique_ptr<BitmapImage1>, kCopies> m_copies;
    std::unique_ptr<uint8_t[]> m_bytes;
};
