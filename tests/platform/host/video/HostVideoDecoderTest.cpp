// The host decoder: files written by the host format writer open and answer their frames;
// damaged headers and short files are refused instead of trusted.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "video/HostVideoDecoder.h"
#include "video/HostVideoFile.h"

namespace
{
std::string TempPath(const char* name)
{
    return std::string(::testing::TempDir()) + name;
}

// Builds pixels that identify their frame, so a read at a wrong file offset shows up as a wrong
// value. The result is exactly frame size times frame count, the length Write asks for.
std::vector<uint8_t> Frames(const HostVideoHeader& header)
{
    std::vector<uint8_t> pixels(HostVideoFile::FrameBytes(header) * header.frameCount);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i / HostVideoFile::FrameBytes(header) + 1); // frame n holds n+1
    return pixels;
}

TEST(HostVideoDecoder, OpensAWrittenMovieAndAnswersTheFrameDue)
{
    // Ten frames a second and four frames of 2 by 2 pixels: the duration is 4 / 10 = 0.4 s, and
    // time 0.25 falls at 2.5 frames, which is rounded down to frame 2.
    const HostVideoHeader header = {10, 4, 2, 2};
    const std::string path = TempPath("hv_good.hvid");
    ASSERT_TRUE(HostVideoFile::Write(path, header, Frames(header)));
    HostVideoDecoder decoder;
    ASSERT_EQ(decoder.Open(path), HostVideoDecoder::kStatus_Ok);
    EXPECT_FLOAT_EQ(decoder.GetDuration(), 0.4f);
    EXPECT_EQ(decoder.FrameAt(0.0f), 0);
    EXPECT_EQ(decoder.FrameAt(0.25f), 2);
    EXPECT_EQ(decoder.FrameAt(5.0f), 3); // clamped to the last frame
    const uint8_t* frame = decoder.ReadFrame(2);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame[0], 3);
    // Byte 15 is the last of a 2 by 2 frame at four bytes a pixel, so both ends of the frame are
    // checked.
    EXPECT_EQ(frame[15], 3);
    // Asking for a time past the end is clamped, but reading a frame index equal to the count
    // returns null.
    EXPECT_EQ(decoder.ReadFrame(4), nullptr);
    decoder.Close();
    EXPECT_FALSE(decoder.IsOpen());
    EXPECT_EQ(decoder.FrameAt(0.0f), -1);
    std::remove(path.c_str());
}

TEST(HostVideoDecoder, RefusesMissingDamagedAndShortFiles)
{
    HostVideoDecoder decoder;
    EXPECT_EQ(decoder.Open(TempPath("hv_none.hvid")), HostVideoDecoder::kStatus_NotFound);

    const HostVideoHeader header = {30, 3, 4, 4};
    const std::string path = TempPath("hv_bad.hvid");
    std::vector<uint8_t> pixels = Frames(header);
    ASSERT_TRUE(HostVideoFile::Write(path, header, pixels));
    std::vector<uint8_t> bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    struct Case
    {
        const char* what;
        size_t offset; // byte changed; SIZE_MAX cuts the file short instead
        uint8_t value;
        HostVideoDecoder::Status expected;
    };
    // Offsets 4, 8 and 12 start the little-endian frame rate, frame count and width. Byte 15 is
    // therefore the width's top byte, and 0x7F there makes it enormous.
    const Case cases[] = {
        {"magic", 0, 'X', HostVideoDecoder::kStatus_BadHeader},
        {"zero frame rate", 4, 0, HostVideoDecoder::kStatus_BadHeader},
        {"huge width", 15, 0x7F, HostVideoDecoder::kStatus_BadHeader},
        {"more frames than the file holds", 8, 9, HostVideoDecoder::kStatus_Truncated},
        {"short file", SIZE_MAX, 0, HostVideoDecoder::kStatus_Truncated},
    };
    for (const Case& c : cases)
    {
        // Each case starts again from the intact bytes, so damage does not add up from one case to
        // the next.
        std::vector<uint8_t> damaged = bytes;
        if (c.offset == SIZE_MAX)
            damaged.resize(damaged.size() - 1);
        else if (c.offset == 4)
            damaged[4] = damaged[5] = damaged[6] = damaged[7] = 0;
        else
            damaged[c.offset] = c.value;
        {
            // The inner scope closes the stream, which flushes the damaged bytes to disk before
            // the decoder opens the file.
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(damaged.data()),
                      static_cast<std::streamsize>(damaged.size()));
        }
        EXPECT_EQ(decoder.Open(path), c.expected) << c.what;
        EXPECT_FALSE(decoder.IsOpen()) << c.what;
    }
    std::remove(path.c_str());
}

TEST(HostVideoFile, WriteRefusesPixelsThatDoNotMatchTheHeader)
{
    const HostVideoHeader header = {30, 2, 2, 2};
    // Two frames of 2 by 2 pixels need 2 * 16 = 32 bytes, so 31 is one short.
    EXPECT_FALSE(HostVideoFile::Write(TempPath("hv_w.hvid"), header, std::vector<uint8_t>(31)));
    // Four bytes do match one 1 by 1 frame, so here it is the zero frame rate that is refused.
    EXPECT_FALSE(
        HostVideoFile::Write(TempPath("hv_w.hvid"), HostVideoHeader{0, 1, 1, 1}, std::vector<uint8_t>(4)));
}
} // namespace
