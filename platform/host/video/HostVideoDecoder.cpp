/*
 * Opens a movie by checking its header before any frame is served, then maps times to frame
 * indices and reads frames by offset. Both Open calls end in the same state: either a checked
 * header with its source, or everything closed. FrameAt and ReadFrame rely on that header, and
 * each ReadFrame overwrites the one frame buffer.
 */
#include "video/HostVideoDecoder.h"

#include <cstring>
#include <fstream>

namespace
{
uint32_t GetU32(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

class FileSource final : public HostVideoSource
{
public:
    explicit FileSource(const std::string& path) : m_file(path, std::ios::binary) {}
    bool IsOpen() const { return m_file.is_open(); }
    uint64_t GetSize() override
    {
        // An earlier short read leaves the stream failed, and seeking would then fail too, so the
        // state is cleared first.
        m_file.clear();
        m_file.seekg(0, std::ios::end);
        const std::streamoff size = m_file.tellg();
        // A failed tellg gives -1, which is answered as 0 rather than wrapping to a huge length.
        return size > 0 ? static_cast<uint64_t>(size) : 0;
    }
    bool ReadAt(uint64_t offset, void* to, uint64_t bytes) override
    {
        m_file.clear();
        m_file.seekg(static_cast<std::streamoff>(offset));
        m_file.read(static_cast<char*>(to), static_cast<std::streamsize>(bytes));
        // A read that ends early sets the fail bit, so a partial read answers false.
        return static_cast<bool>(m_file);
    }

private:
    std::ifstream m_file;
};
} // namespace

HostVideoDecoder::Status HostVideoDecoder::Open(const std::string& path)
{
    auto file = std::make_unique<FileSource>(path);
    if (!file->IsOpen())
    {
        // A path that cannot be opened still closes the previous movie.
        Close();
        return kStatus_NotFound;
    }
    return Open(std::move(file));
}

HostVideoDecoder::Status HostVideoDecoder::Open(std::unique_ptr<HostVideoSource> source)
{
    Close();
    if (source == nullptr)
        return kStatus_NotFound;
    m_source = std::move(source);
    uint8_t head[HostVideoFile::kHeaderSize] = {};
    const bool read = m_source->ReadAt(0, head, sizeof(head));
    HostVideoHeader header;
    header.frameRate = GetU32(head + 4);
    header.frameCount = GetU32(head + 8);
    header.width = GetU32(head + 12);
    header.height = GetU32(head + 16);
    Status status = kStatus_Ok;
    if (!read || std::memcmp(head, HostVideoFile::kMagic, 4) != 0 || header.frameRate == 0 ||
        header.frameRate > HostVideoFile::kMaxFrameRate || header.width == 0 ||
        header.width > HostVideoFile::kMaxSide || header.height == 0 ||
        header.height > HostVideoFile::kMaxSide || header.frameCount > HostVideoFile::kMaxFrames)
        status = kStatus_BadHeader;
    else
    {
        // The header's length is only believed when the file really holds that many frames.
        const uint64_t size = m_source->GetSize();
        // Bytes beyond the last frame are accepted; only a shortfall is refused.
        if (size < HostVideoFile::kHeaderSize + HostVideoFile::FrameBytes(header) * header.frameCount)
            status = kStatus_Truncated;
    }
    if (status != kStatus_Ok)
    {
        Close();
        return status;
    }
    m_header = header;
    return kStatus_Ok;
}

void HostVideoDecoder::Close()
{
    m_source.reset();
    m_header = HostVideoHeader();
    // Swapping with an empty vector gives the frame's memory back, which clear would not do.
    std::vector<uint8_t>().swap(m_frame);
}

float HostVideoDecoder::GetDuration() const
{
    if (m_header.frameRate == 0)
        return 0.0f;
    return static_cast<float>(m_header.frameCount) / static_cast<float>(m_header.frameRate);
}

int32_t HostVideoDecoder::FrameAt(float time) const
{
    if (!IsOpen() || m_header.frameCount == 0)
        return -1;
    // Written as a negation so that NaN, like zero and negative times, gives frame 0.
    if (!(time > 0.0f))
        return 0;
    const double frame = static_cast<double>(time) * m_header.frameRate;
    // At 30 frames a second with 90 frames, 1.5 s gives frame 45 and 3 s gives 89. Clamping before
    // the cast also keeps huge times out of the integer conversion.
    if (frame >= m_header.frameCount - 1)
        return static_cast<int32_t>(m_header.frameCount - 1);
    return static_cast<int32_t>(frame);
}

const uint8_t* HostVideoDecoder::ReadFrame(uint32_t index)
{
    if (!IsOpen() || index >= m_header.frameCount)
        return nullptr;
    const uint64_t bytes = HostVideoFile::FrameBytes(m_header);
    m_frame.resize(bytes);
    // The pointer answered lasts until the next ReadFrame or Close.
    return m_source->ReadAt(HostVideoFile::kHeaderSize + bytes * index, m_frame.data(), bytes) ? m_frame.data()
                                                                                            : nullptr;
}
