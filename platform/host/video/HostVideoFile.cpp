/*
 * Writes a movie as a header of magic and four 32-bit numbers, followed by the raw frames. It
 * applies the same limits as the decoder's Open, and the field order must match what is read
 * there.
 */
#include "video/HostVideoFile.h"

#include <fstream>

namespace
{
void PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    // Lowest byte first, whatever the host's byte order: 30 becomes 1E 00 00 00.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
} // namespace

bool HostVideoFile::Write(const std::string& path, const HostVideoHeader& header,
                          const std::vector<uint8_t>& pixels)
{
    if (header.frameRate == 0 || header.frameRate > kMaxFrameRate || header.width == 0 ||
        header.width > kMaxSide || header.height == 0 || header.height > kMaxSide ||
        header.frameCount > kMaxFrames)
        return false;
    // Checked before the file is opened, since opening truncates: a refused call leaves an
    // existing file as it was.
    if (pixels.size() != FrameBytes(header) * header.frameCount)
        return false;
    std::vector<uint8_t> head(kMagic, kMagic + 4);
    PutU32(head, header.frameRate);
    PutU32(head, header.frameCount);
    PutU32(head, header.width);
    PutU32(head, header.height);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        return false;
    file.write(reinterpret_cast<const char*>(head.data()), static_cast<std::streamsize>(head.size()));
    file.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    return static_cast<bool>(file);
}
