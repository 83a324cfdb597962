// The host's movie file: a small uncompressed format standing in for the device's media
// framework. A header ("HVID", frame rate, frame count, width, height) is followed by the
// frames, each width x height pixels of four bytes. Tools and tests write it; the decoder reads it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct HostVideoHeader
{
    uint32_t frameRate = 0;  // frames per second
    uint32_t frameCount = 0; // the movie's length in frames
    uint32_t width = 0;
    uint32_t height = 0;
};

namespace HostVideoFile
{
constexpr char kMagic[4] = {'H', 'V', 'I', 'D'};
constexpr uint32_t kHeaderSize = 20;
// Limits a header must keep, so a damaged file cannot ask for absurd buffers.
constexpr uint32_t kMaxSide = 4096;
constexpr uint32_t kMaxFrames = 1u << 20;
constexpr uint32_t kMaxFrameRate = 1000;

// The bytes of one frame.
inline uint64_t FrameBytes(const HostVideoHeader& header)
{
    return static_cast<uint64_t>(header.width) * header.height * 4u;
}
// Writes header and frames (frameCount frames of FrameBytes each, in order); false on a bad
// header, a pixel count that does not match, or a write failure.
bool Write(const std::string& path, const HostVideoHeader& header, const std::vector<uint8_t>& pixels);
} // namespace HostVideoFile
