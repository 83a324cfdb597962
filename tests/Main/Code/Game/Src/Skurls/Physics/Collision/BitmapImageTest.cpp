// One-bit images as the masks keep them: the row stride, the pixel layout read as words, the
// clip rectangle, both fill paths, the clipped fill and the blit modes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "MaskTestKit.h"
#include "Skurls/Physics/Collision/BitmapImage.h"

namespace
{
// Copies the whole storage, stride times height, so comparisons also see the padding bits that
// GetPixel cannot reach. An image of width 0 has stride 0 and gives an empty vector.
std::vector<uint8_t> BytesOf(const BitmapImage& image)
{
    const uint8_t* bytes = image.GetBytes();
    return std::vector<uint8_t>(bytes, bytes + size_t(image.GetStride()) * size_t(image.GetHeight()));
}

// The image's pixels as text rows ('#' set).
std::vector<std::string> RowsOf(const BitmapImage& image)
{
    std::vector<std::string> rows;
    for (int32_t y = 0; y < image.GetHeight(); ++y)
    {
        std::string row;
        // Stops at the width, so stray padding bits do not show in the text. Tests that care about
        // those use BytesOf or the row words.
        for (int32_t x = 0; x < image.GetWidth(); ++x)
            row += image.GetPixel(x, y, 0) != 0 ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// A source whose pixel reads are counted.
class CountingImage : public BitmapImage1
{
public:
    using BitmapImage1::BitmapImage1;
    // Counts a read before handing it on, so reads outside the image are counted too.
    uint32_t GetPixel(int32_t x, int32_t y, int32_t ignored) const override
    {
        ++reads;
        return BitmapImage1::GetPixel(x, y, ignored);
    }
    // Mutable because GetPixel is const and still has to count.
    mutable int reads = 0;
};
} // namespace

TEST(BitmapImageTest, RowsArePaddedToWholeWords)
{
    struct Case
    {
        int32_t width;
        int32_t stride;
    };
    // Widths are rounded up to 32-bit words of 4 bytes: 33 pixels need two words and so 8 bytes,
    // 65 need three and so 12, and width 0 needs none.
    for (const Case& c : {Case{1, 4}, Case{32, 4}, Case{33, 8}, Case{64, 8}, Case{65, 12}, Case{0, 0}})
    {
        BitmapImage1 image(c.width, 3);
        EXPECT_EQ(image.GetStride(), c.stride) << c.width;
        // The static calculation and the image's own stride must agree, or code that sizes rows by
        // one and walks them by the other would drift.
        EXPECT_EQ(BitmapImage::StrideFor(c.width, 1), c.stride) << c.width;
        for (uint8_t byte : BytesOf(image))
            EXPECT_EQ(byte, 0u) << "storage starts cleared";
    }
}

TEST(BitmapImageTest, PixelThirtyTwoIsTheFirstBitOfTheSecondWord)
{
    BitmapImage1 image(33, 2);
    image.SetPixel(32, 1, 1);
    // Any value other than 0 sets the single bit. The 7 must not spill into pixels 4 and 5.
    image.SetPixel(3, 1, 7);
    EXPECT_EQ(image.GetRowWords(1)[1], 1u);
    EXPECT_EQ(image.GetRowWords(1)[0], 1u << 3);
    // Row 1 starts at byte 8 and pixel 32 is 4 bytes into it, which makes byte 12. The word and
    // byte views agree because the low byte of a word comes first.
    EXPECT_EQ(image.GetBytes()[8 + 4], 1u) << "bit 0 of byte y x stride + x / 8";
    EXPECT_EQ(image.GetRowWords(0)[0] | image.GetRowWords(0)[1], 0u);
    // Writing 0 clears the bit again, so SetPixel works both ways.
    image.SetPixel(32, 1, 0);
    EXPECT_EQ(image.GetPixel(32, 1), 0u);
}

TEST(BitmapImageTest, OutsideTheClipRectangleReadsZeroAndWritesNothing)
{
    BitmapImage1 image(10, 4);
    // Every pixel is set first, so that a stray write of 0 below would change the bytes.
    image.FillRect(0, 0, 10, 4, 1);
    const std::vector<uint8_t> before = BytesOf(image);
    // The first four points lie one step outside each edge, 10 and 4 being the first column and
    // row past the end. The integer extremes check that the bounds are tested before any index is
    // worked out from them.
    for (auto [x, y] : {std::pair{-1, 0}, {10, 0}, {0, -1}, {0, 4}, {INT32_MIN, INT32_MAX}})
    {
        EXPECT_EQ(image.GetPixel(x, y), 0u) << x << "," << y;
        image.SetPixel(x, y, 0);
    }
    EXPECT_EQ(BytesOf(image), before);
    // The base image holds no pixels of its own.
    BitmapImage plain(8, 8, 1);
    plain.SetPixel(1, 1, 1);
    EXPECT_EQ(plain.GetPixel(1, 1), 0u);
    EXPECT_EQ(plain.GetKind(), 1);
}

TEST(BitmapImageTest, FillRectOfWholeBytesSetsTheSameBitsAsPixelByPixel)
{
    // FillRect (8, 0, 16, 1) sets pixels 8..15 of row 0.
    BitmapImage1 eight(33, 2);
    // The right and bottom edges are exclusive, so 8 to 16 is eight pixels, exactly byte 1 of the
    // row.
    eight.FillRect(8, 0, 16, 1, 1);
    EXPECT_EQ(RowsOf(eight)[0], "........########.................");
    EXPECT_EQ(eight.GetBytes()[1], 0xFFu);

    struct Case
    {
        int32_t x0, y0, x1, y1;
    };
    // Whole-byte rectangles inside, across the right edge of a 33-pixel row, before the left
    // edge, below the last row, and empty.
    for (const Case& c : {Case{8, 0, 16, 1}, Case{0, 0, 32, 3}, Case{0, 0, 40, 3}, Case{-8, -8, 16, 16},
                          Case{24, 1, 48, 2}, Case{16, 0, 8, 3}})
    {
        BitmapImage1 whole(33, 3);
        BitmapImage1 pixels(33, 3);
        whole.FillRect(c.x0, c.y0, c.x1, c.y1, 1);
        // The qualified name skips the override and runs the base class's fill on the same image
        // type, which gives the reference the faster path is measured against.
        pixels.BitmapImage::FillRect(c.x0, c.y0, c.x1, c.y1, 1);
        EXPECT_EQ(BytesOf(whole), BytesOf(pixels)) << c.x0 << "," << c.y0 << "-" << c.x1 << "," << c.y1;
        // The padding after pixel 32 stays clear for the word test.
        for (int32_t y = 0; y < 3; ++y)
            EXPECT_EQ(whole.GetRowWords(y)[1] & ~1u, 0u) << y;
        // Clearing the same rectangle must bring back an empty image, since nothing outside it was
        // ever set.
        whole.FillRect(c.x0, c.y0, c.x1, c.y1, 0);
        for (uint8_t byte : BytesOf(whole))
            EXPECT_EQ(byte, 0u);
    }
}

TEST(BitmapImageTest, FillRectClippedFillsTheIntersectionOnly)
{
    BitmapImage1 image(6, 3);
    // These four rectangles share no pixel with the image. The call answers false for them, and
    // the row check below shows that it wrote nothing either.
    EXPECT_FALSE(image.FillRectClipped(2, 0, 2, 3, 1)) << "empty";
    EXPECT_FALSE(image.FillRectClipped(3, 2, 1, 3, 1)) << "inverted";
    EXPECT_FALSE(image.FillRectClipped(6, 0, 9, 3, 1)) << "beside the image";
    EXPECT_FALSE(image.FillRectClipped(-4, -4, 0, 3, 1)) << "before it";
    EXPECT_EQ(RowsOf(image), (std::vector<std::string>{"......", "......", "......"}));
    // Clipped to the 6 by 3 image, the rectangle (4, -1) to (100, 2) becomes (4, 0) to (6, 2): two
    // columns in the first two rows.
    EXPECT_TRUE(image.FillRectClipped(4, -1, 100, 2, 1));
    EXPECT_EQ(RowsOf(image), (std::vector<std::string>{"....##", "....##", "......"}));
}

TEST(BitmapImageTest, BlitModes)
{
    // Destination and source rows; the source is placed one column right of its own origin.
    const std::vector<std::string> destination = {"##..##.."};
    // Read from column 1 the source becomes #.#.#.#. under the destination. Its last column would
    // be source column 8, which is outside and reads as clear.
    const std::vector<std::string> source = {".#.#.#.#"};
    struct Case
    {
        uint32_t mode;
        const char* expected;
        int32_t answer;
    };
    // Mode 0 copies the source, 1 and 3 set the pixels set in either, and 4 clears the destination
    // where the source is set. Mode 2 leaves this destination as it was and answers 1. Mode 5 only
    // tests, and 6 and 0x10000 do nothing and answer 0.
    for (const Case& c : {Case{0, "#.#.#.#.", 1}, Case{1, "###.###.", 1}, Case{2, "##..##..", 1},
                          Case{3, "###.###.", 1}, Case{4, ".#...#..", 1}, Case{5, "##..##..", 1},
                          Case{6, "##..##..", 0}, Case{0x10000, "##..##..", 0}})
    {
        // A new target for each mode, since several of them change it.
        auto target = MaskTestKit::ImageFrom(destination);
        auto from = MaskTestKit::ImageFrom(source);
        EXPECT_EQ(target->Blit(0, 0, 8, 1, from.get(), 1, 0, c.mode), c.answer) << c.mode;
        EXPECT_EQ(RowsOf(*target)[0], c.expected) << c.mode;
    }
    // Mode 5 finds no pixel set in both.
    auto target = MaskTestKit::ImageFrom({"#.#.#.#."});
    auto from = MaskTestKit::ImageFrom({"#.#.#.#."});
    // Shifted by one column, the source's set pixels fall on the target's clear ones, so nothing
    // meets. With no shift, in the next check, they coincide.
    EXPECT_EQ(target->Blit(0, 0, 8, 1, from.get(), 1, 0, BitmapImage::kBlit_Test), 0);
    EXPECT_EQ(target->Blit(0, 0, 8, 1, from.get(), 0, 0, BitmapImage::kBlit_Test), 1);
}

TEST(BitmapImageTest, BlitOverRectanglesThatDoNotMeetReadsNoPixel)
{
    BitmapImage1 target(16, 16);
    // Both images are completely set, so an answer of 0 can only come from the rectangles and not
    // from clear pixels.
    target.FillRect(0, 0, 16, 16, 1);
    CountingImage source(16, 16);
    source.FillRect(0, 0, 16, 16, 1);
    // The first four only touch an edge of the target from outside, for example x -4 with width 4
    // ending at 0. The next two are empty. In the last, x plus width would overflow 32 bits, and a
    // wrapped sum could pass for a rectangle that meets the target.
    for (auto [x, y, w, h] : {std::tuple{16, 0, 4, 4},
                              {-4, 0, 4, 4},
                              {0, 16, 4, 4},
                              {0, -5, 4, 5},
                              {3, 3, 0, 4},
                              {3, 3, 4, 0},
                              {INT32_MAX, 0, INT32_MAX, 1}})
        EXPECT_EQ(target.Blit(x, y, w, h, &source, 0, 0, BitmapImage::kBlit_Test), 0) << x << "," << y;
    EXPECT_EQ(source.reads, 0);
    // Only one pixel of this 4 by 4 rectangle, (15, 15), lies in the target, so the blit reads
    // source pixel (0, 0) and no other.
    EXPECT_EQ(target.Blit(15, 15, 4, 4, &source, 0, 0, BitmapImage::kBlit_Test), 1);
    EXPECT_EQ(source.reads, 1);
}
