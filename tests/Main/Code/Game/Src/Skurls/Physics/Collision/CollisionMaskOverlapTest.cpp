// Two placed masks against a pixel-by-pixel reference: random small bitmap and box masks cut
// from random images, at offsets around each other (negative ones, touching edges, one mask
// outside the other), and the shifted copies and the word-aligned placement they rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "MaskTestKit.h"
#include "Skurls/Physics/Collision/BitmapCollisionMask.h"
#include "Skurls/Physics/Collision/BitmapWordsOverlap.h"
#include "Skurls/Physics/Collision/BoxCollisionMask.h"

namespace
{
struct Placed
{
    const BitmapCollisionMask* mask;
    int32_t x, y;
};

// Whether the pixel at landscape (px, py) is set in the placed mask.
bool PixelAt(const Placed& p, int64_t px, int64_t py)
{
    const int64_t c = px - (p.x - p.mask->GetHotSpotX());
    const int64_t r = py - (p.y - p.mask->GetHotSpotY());
    if (c < 0 || r < 0 || c >= p.mask->GetWidth() || r >= p.mask->GetHeight())
        return false;
    return p.mask->GetCopy(0).GetPixel(int32_t(c), int32_t(r)) != 0;
}

bool ReferenceOverlap(const Placed& a, const Placed& b)
{
    for (int32_t r = 0; r < a.mask->GetHeight(); ++r)
        for (int32_t c = 0; c < a.mask->GetWidth(); ++c)
            if (a.mask->GetCopy(0).GetPixel(c, r) != 0 && PixelAt(b, int64_t(a.x) - a.mask->GetHotSpotX() + c,
                                                                  int64_t(a.y) - a.mask->GetHotSpotY() + r))
                return true;
    return false;
}

// A random source image and a mask cut from it whose hot spot lies at or past its middle (the
// rectangle pre-test then covers every pixel the mask has).
template <class Mask>
std::unique_ptr<Mask> RandomMask(std::mt19937& random, std::unique_ptr<BitmapImage1>* source)
{
    const int32_t w = int32_t(random() % 40) + 1;
    const int32_t h = int32_t(random() % 12) + 1;
    *source = std::make_unique<BitmapImage1>(w + 6, h + 6);
    const uint32_t density = random() % 4;
    for (int32_t y = 0; y < h + 6; ++y)
        for (int32_t x = 0; x < w + 6; ++x)
            if (random() % 4 <= density)
                (*source)->SetPixel(x, y, 1);
    const int32_t left = 3;
    const int32_t top = 3;
    // A centre offset of at least 0, so that it truncates downwards.
    const int32_t hx = (w + 1) / 2 + int32_t(random() % uint32_t(w));
    const int32_t hy = (h + 1) / 2 + int32_t(random() % uint32_t(h));
    return std::make_unique<Mask>(**source, left, top, left + w, top + h, left + hx, top + hy);
}

// The rectangle pre-test worked out apart from the masks: a mask's middle column and row (y up)
// from its hot spot less half its size, that offset truncated, and half the size either side.
struct Span
{
    int64_t left, right, lower, upper;
};

Span SpanOf(const BitmapCollisionMask& mask, int64_t x, int64_t y)
{
    const double offsetX = double(mask.GetHotSpotX()) - double(mask.GetWidth()) * 0.5;
    const double offsetY = double(mask.GetHotSpotY()) - double(mask.GetHeight()) * 0.5;
    const int64_t cx = x - int64_t(std::trunc(offsetX));
    const int64_t cy = int64_t(std::trunc(offsetY)) - y;
    const int64_t hw = mask.GetWidth() / 2;
    const int64_t hh = mask.GetHeight() / 2;
    return {cx - hw, cx + hw, cy - hh, cy + hh};
}

// Two boxes meet by their rectangles; any pair with a bitmap in it needs a pixel in common too.
bool ReferenceContact(const BitmapCollisionMask& a, int64_t ax, int64_t ay, const BitmapCollisionMask& b,
                      int64_t bx, int64_t by)
{
    const Span sa = SpanOf(a, ax, ay);
    const Span sb = SpanOf(b, bx, by);
    if (sa.right < sb.left || sa.left > sb.right || sa.lower > sb.upper || sa.upper < sb.lower)
        return false;
    if (a.GetKind() == kCollisionMask_Box && b.GetKind() == kCollisionMask_Box)
        return true;
    for (int32_t r = 0; r < a.GetHeight(); ++r)
        for (int32_t c = 0; c < a.GetWidth(); ++c)
        {
            if (a.GetCopy(0).GetPixel(c, r) == 0)
                continue;
            const int64_t bc = ax - a.GetHotSpotX() + c - (bx - b.GetHotSpotX());
            const int64_t br = ay - a.GetHotSpotY() + r - (by - b.GetHotSpotY());
            if (bc >= 0 && br >= 0 && bc < b.GetWidth() && br < b.GetHeight() &&
                b.GetCopy(0).GetPixel(int32_t(bc), int32_t(br)) != 0)
                return true;
        }
    return false;
}

// A random mask of one of the widths at and around the word boundaries, its hot spot anywhere
// from ten pixels before it to ten past it.
std::unique_ptr<BitmapCollisionMask> RandomEdgeMask(std::mt19937& random, std::unique_ptr<BitmapImage1>* source)
{
    static constexpr int32_t kWidths[] = {0, 1, 2, 7, 8, 31, 32, 33, 63, 64, 65, 97};
    const int32_t w = kWidths[random() % std::size(kWidths)];
    const int32_t h = int32_t(random() % 6);
    *source = std::make_unique<BitmapImage1>(w + 4, h + 4);
    const uint32_t density = random() % 8;
    for (int32_t y = 0; y < h + 4; ++y)
        for (int32_t x = 0; x < w + 4; ++x)
            if (random() % 8 <= density)
                (*source)->SetPixel(x, y, 1);
    const int32_t hx = int32_t(random() % uint32_t(w + 20)) - 10;
    const int32_t hy = int32_t(random() % uint32_t(h + 20)) - 10;
    if (random() % 2 != 0)
        return std::make_unique<BoxCollisionMask>(**source, 2, 2, 2 + w, 2 + h, 2 + hx, 2 + hy);
    return std::make_unique<BitmapCollisionMask>(**source, 2, 2, 2 + w, 2 + h, 2 + hx, 2 + hy);
}
} // namespace

TEST(CollisionMaskOverlapTest, BitmapAndBoxMasksAgreeWithThePixelsAtEveryOffset)
{
    std::mt19937 random(20240611);
    int tested = 0;
    int overlapping = 0;
    for (int pair = 0; pair < 60; ++pair)
    {
        std::unique_ptr<BitmapImage1> sourceA, sourceB;
        std::unique_ptr<BitmapCollisionMask> a =
            pair % 3 == 2
                ? std::unique_ptr<BitmapCollisionMask>(RandomMask<BoxCollisionMask>(random, &sourceA))
                : RandomMask<BitmapCollisionMask>(random, &sourceA);
        std::unique_ptr<BitmapCollisionMask> b = RandomMask<BitmapCollisionMask>(random, &sourceB);
        // Every offset of a's top-left from b's top-left in which they can meet, and one beyond
        // each side.
        for (int32_t ox = -a->GetWidth() - 1; ox <= b->GetWidth() + 1; ++ox)
        {
            for (int32_t oy = -a->GetHeight() - 1; oy <= b->GetHeight() + 1; ++oy)
            {
                const Placed pb{b.get(), 500 + int32_t(random() % 7), -300 + int32_t(random() % 5)};
                const Placed pa{a.get(), pb.x - b->GetHotSpotX() + ox + a->GetHotSpotX(),
                                pb.y - b->GetHotSpotY() + oy + a->GetHotSpotY()};
                const bool expected = ReferenceOverlap(pa, pb);
                EXPECT_EQ(a->OverlapsAt(pa.x, pa.y, b.get(), pb.x, pb.y), expected)
                    << "pair " << pair << " offset " << ox << "," << oy;
                EXPECT_EQ(b->OverlapsAt(pb.x, pb.y, a.get(), pa.x, pa.y), expected)
                    << "pair " << pair << " offset " << ox << "," << oy << ", roles exchanged";
                ++tested;
                overlapping += expected;
            }
        }
    }
    // The table covers both answers in quantity.
    EXPECT_GT(overlapping, tested / 10);
    EXPECT_LT(overlapping, tested - tested / 10);
}

TEST(CollisionMaskOverlapTest, ShiftedCopiesHoldTheMaskMovedRight)
{
    const auto source = MaskTestKit::ImageFrom({
        "#..#####.#",
        ".#......##",
        "##########",
    });
    BitmapCollisionMask mask(*source, 0, 0, 10, 3, 5, 1);
    EXPECT_EQ(mask.GetHotSpotX(), 5);
    EXPECT_EQ(mask.GetHotSpotY(), 1);
    EXPECT_EQ(mask.GetBoundValue(), 30.0f);
    EXPECT_EQ(mask.GetCentreOffset().x, 0.0f);
    EXPECT_EQ(mask.GetCentreOffset().y, -0.5f);
    for (int32_t s = 0; s < BitmapCollisionMask::kCopies; ++s)
    {
        const BitmapImage1& copy = mask.GetCopy(s);
        ASSERT_EQ(copy.GetWidth(), 10 + s);
        ASSERT_EQ(copy.GetHeight(), 3);
        for (int32_t r = 0; r < 3; ++r)
        {
            for (int32_t c = -s; c < 10 + 2; ++c)
                EXPECT_EQ(copy.GetPixel(c + s, r), source->GetPixel(c, r)) << s << ": " << c << "," << r;
            // Padding past the copy's width stays clear.
            const uint32_t lastWord = copy.GetRowWords(r)[(10 + s - 1) / 32];
            const int32_t used = (10 + s - 1) % 32 + 1;
            EXPECT_EQ(used == 32 ? 0u : lastWord >> used, 0u) << s;
        }
    }
    for (int32_t r = 0; r < 3; ++r)
        for (int32_t c = 0; c < 10; ++c)
            EXPECT_EQ(mask.GetByteMask()[c + r * 10], source->GetPixel(c, r)) << c << "," << r;
}

TEST(CollisionMaskOverlapTest, ANegativeOffsetUsesCopyThirtyOneOneWordToTheLeft)
{
    // b is a single column of pixels at its column 0; a has its last pixel at column 31 of its
    // copy 31, which at ox = -1 lands on b's column 0.
    const auto column = MaskTestKit::ImageFrom({"#...", "#...", "#..."});
    const auto dot = MaskTestKit::ImageFrom({"..#"});
    BitmapCollisionMask b(*column, 0, 0, 4, 3, 2, 1);
    BitmapCollisionMask a(*dot, 0, 0, 3, 1, 1, 0);
    // a's top-left at b's top-left - 2 puts a's pixel (2) on b's column 0; ox = -2: copy 30.
    // At -1 the pixel is on b's column 1 (clear); at -3 it lies left of b.
    const int32_t bx = 100, by = 50;
    const auto at = [&](int32_t ox, int32_t oy)
    { return a.OverlapsAt(bx - 2 + ox + 1, by - 1 + oy, &b, bx, by); };
    EXPECT_TRUE(at(-2, 1));
    EXPECT_FALSE(at(-1, 1));
    EXPECT_FALSE(at(-3, 1));
    EXPECT_TRUE(at(-2, 0));
    EXPECT_FALSE(at(-2, 3)) << "below b";
    EXPECT_FALSE(at(-2, -1)) << "above b";

    // At ox = -1 a two-pixel mask's second pixel lies on the base's column 0: copy 31, placed
    // at column -32, holds it as bit 0 of its second word.
    BitmapImage1 base(4, 1);
    base.SetPixel(0, 0, 1);
    const auto pair = MaskTestKit::ImageFrom({"##"});
    BitmapCollisionMask two(*pair, 0, 0, 2, 1, 1, 0);
    EXPECT_EQ(two.GetCopy(31).GetRowWords(0)[1], 1u);
    EXPECT_TRUE(BitmapWordsOverlap(base, -32, 0, two.GetCopy(31)));
    const auto first = MaskTestKit::ImageFrom({"#."});
    BitmapCollisionMask left(*first, 0, 0, 2, 1, 1, 0);
    EXPECT_FALSE(BitmapWordsOverlap(base, -32, 0, left.GetCopy(31)));
    BitmapCollisionMask baseMask(*MaskTestKit::ImageFrom({"#..."}), 0, 0, 4, 1, 2, 0);
    EXPECT_TRUE(two.OverlapsAt(10 - 2 - 1 + 1, 0, &baseMask, 10, 0)) << "ox = -1";
    EXPECT_FALSE(left.OverlapsAt(10 - 2 - 1 + 1, 0, &baseMask, 10, 0)) << "ox = -1";
}

TEST(CollisionMaskOverlapTest, MasksOutsideEachOtherAreNotRead)
{
    BitmapImage1 full(40, 8);
    full.FillRect(0, 0, 40, 8, 1);
    BitmapCollisionMask mask(full, 0, 0, 40, 8, 20, 4);
    const BitmapImage1& base = mask.GetCopy(0);
    struct Case
    {
        int32_t x, y;
        bool expected;
    };
    for (const Case& c : {Case{0, 8, false}, Case{0, -8, false}, Case{0, -7, true}, Case{0, 7, true},
                          Case{40, 0, false}, Case{32, 0, true}, Case{-64, 0, false}, Case{-32, 0, true},
                          Case{INT32_MAX & ~31, 0, false}, Case{0, INT32_MIN, false}})
        EXPECT_EQ(BitmapWordsOverlap(base, c.x, c.y, mask.GetCopy(0)), c.expected) << c.x << "," << c.y;
}

TEST(CollisionMaskOverlapTest, TheRectangleRuleAndThePixelsHoldAtWordEdgesOddHotSpotsAndTheIntegersEnds)
{
    std::mt19937 random(99);
    constexpr int64_t kPlaces[] = {0, -777, INT32_MAX - 150, INT32_MIN + 150};
    int failures = 0;
    for (int pair = 0; pair < 80 && failures < 10; ++pair)
    {
        std::unique_ptr<BitmapImage1> sourceA, sourceB;
        const auto a = RandomEdgeMask(random, &sourceA);
        const auto b = RandomEdgeMask(random, &sourceB);
        const int64_t bx = kPlaces[random() % std::size(kPlaces)];
        const int64_t by = kPlaces[random() % std::size(kPlaces)];
        for (int64_t dx = -120; dx <= 120; ++dx)
            for (int64_t dy = -16; dy <= 16; ++dy)
            {
                const int64_t ax = bx + dx, ay = by + dy;
                if (ax < INT32_MIN || ax > INT32_MAX || ay < INT32_MIN || ay > INT32_MAX)
                    continue;
                const bool there = a->OverlapsAt(int32_t(ax), int32_t(ay), b.get(), int32_t(bx), int32_t(by));
                const bool back = b->OverlapsAt(int32_t(bx), int32_t(by), a.get(), int32_t(ax), int32_t(ay));
                if (there != ReferenceContact(*a, ax, ay, *b, bx, by) ||
                    back != ReferenceContact(*b, bx, by, *a, ax, ay))
                {
                    ++failures;
                    ADD_FAILURE() << "pair " << pair << ": kinds " << a->GetKind() << "/" << b->GetKind() << ", "
                                  << a->GetWidth() << "x" << a->GetHeight() << " hot " << a->GetHotSpotX() << ","
                                  << a->GetHotSpotY() << " at " << ax << "," << ay << " against " << b->GetWidth()
                                  << "x" << b->GetHeight() << " hot " << b->GetHotSpotX() << ","
                                  << b->GetHotSpotY() << " at " << bx << "," << by;
                }
            }
    }
}
