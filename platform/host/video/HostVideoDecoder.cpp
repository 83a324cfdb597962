#include "video/HostVideoDecoder.h"

#include <cstring>

namespace
{
uint32_t GetU32(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}
} // namespace

HostVideoDecoder::Status HostVideoDecoder::Open(const std::string& path)
{
    Close();
    m_file.open(path, std::ios::binary);
    if (!m_file.is_open())
        return kStatus_NotFound;
    uint8_t head[HostVideoFile::kHeaderSize] = {};
    m_file.read(reinterpret_cast<char*>(head), sizeof(head));
    HostVideoHeader header;
    header.frameRate = GetU32(head + 4);
    header.frameCount = GetU32(head + 8);
    header.width = GetU32(head + 12);
    header.height = GetU32(head + 16);
    Status status = kStatus_Ok;
    if (!m_file || std::memcmp(head, HostVideoFile::kMagic, 4) != 0 || header.frameRate == 0 ||
        header.frameRate > HostVideoFile::kMaxFrameRate || header.width == 0 ||
        header.width > HostVideoFile::kMaxSide || header.height == 0 ||
        header.height > HostVideoFile::kMaxSide || header.frameCount > HostVideoFile::kMaxFrames)
        status = kStatus_BadHeader;
    else
    {
        // The header's length is only believed when the file really holds that many frames.
        m_file.seekg(0, std::ios::end);
        const uint64_t size = static_cast<uint64_t>(m_file.tellg());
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
    if (m_file.is_open())
        m_file.close();
    m_file.clear();
    m_header = HostVideoHeader();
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
    if (!(time > 0.0f))
        return 0;
    const double frame = static_cast<double>(time) * m_header.frameRate;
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
    m_file.clear();
    m_file.seekg(static_cast<std::streamoff>(HostVideoFile::kHeaderSize + bytes * index));
    m_file.read(reinterpret_cast<char*>(m_frame.data()), static_cast<std::streamsize>(bytes));
    return m_file ? m_frame.data() : nullptr;
}
