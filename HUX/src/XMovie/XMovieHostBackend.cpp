#include "XMovie/XMovieHostBackend.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "XBase/HuxPtr.h"
#include "XBase/IXStorage.h"
#include "XBase/IXStream.h"
#include "XBase/XStreamReadAt.h"
#include "XBase/XDefaultStorage.h"
#include "XCtr/HuxArray.h"
#include "XMovie/XMoviePlayer.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/images/XImage.h"

namespace
{
// A movie's bytes read through a stream of the engine's storage (mounts, archives, the bundle).
// A stream read front to back only (an archive's entry) still plays forward: a read where the
// last one ended needs no seek.
class StreamSource final : public HostVideoSource
{
public:
    explicit StreamSource(HuxPtr<IXStream> stream) : m_stream(std::move(stream)) {}

    uint64_t GetSize() override
    {
        XStreamStat stat;
        return SUCCEEDED(m_stream->Stat(&stat)) ? stat.size : 0;
    }
    bool ReadAt(uint64_t offset, void* to, uint64_t bytes) override
    {
        if (offset > kXStreamLargestSeek || bytes > std::numeric_limits<uint32_t>::max())
            return false;
        if (offset != m_position)
        {
            m_position = kUnknown;
            if (FAILED(m_stream->Seek(static_cast<int32_t>(offset), kXSeek_Start, nullptr)))
                return false;
            m_position = offset;
        }
        // A short read leaves the stream somewhere unknown: the next read seeks.
        if (FAILED(XStreamReadExactly(m_stream.Get(), to, static_cast<uint32_t>(bytes))))
        {
            m_position = kUnknown;
            return false;
        }
        m_position += bytes;
        return true;
    }

private:
    static constexpr uint64_t kUnknown = ~uint64_t{0};
    HuxPtr<IXStream> m_stream;
    uint64_t m_position = 0;
};

// The movie at path through the default storage; straight from the disk when the process has
// no storage at all.
HostVideoDecoder::Status OpenMovie(HostVideoDecoder& decoder, const char* path)
{
    IXStorage* storage = GetDefaultStorage();
    if (storage == nullptr)
        return decoder.Open(std::string(path));
    HuxPtr<IXStream> stream;
    if (FAILED(storage->OpenStream(path, kXStorage_Read, stream.Receive())) || !stream)
    {
        decoder.Close();
        return HostVideoDecoder::kStatus_NotFound;
    }
    return decoder.Open(std::make_unique<StreamSource>(std::move(stream)));
}
} // namespace

int32_t XMovieHostBackend::Create(XMoviePlayer* player)
{
    if (player == nullptr || player->GetImage() == nullptr)
        return 1;
    m_player = player;
    return 0;
}

int32_t XMovieHostBackend::Play(const char* path, uint8_t looped)
{
    if (m_player == nullptr || path == nullptr)
        return HostVideoDecoder::kStatus_NotOpen;
    const HostVideoDecoder::Status status = OpenMovie(m_decoder, path);
    if (status != HostVideoDecoder::kStatus_Ok)
        return status;
    m_path = path;
    m_looped = looped;
    m_time = 0.0f;
    m_shownFrame = -1;
    ++m_playCount;
    ShowFrame(0);
    return 0;
}

bool XMovieHostBackend::Update(float* time, float dt)
{
    if (!m_decoder.IsOpen())
        return false;
    // An undefined or endless step is no time: added, it would leave the movie without a time.
    if (std::isfinite(dt))
        m_time += dt;
    const float duration = m_decoder.GetDuration();
    if (m_time >= duration)
    {
        if (m_looped == 0 || !(duration > 0.0f))
        {
            if (time != nullptr)
                *time = duration;
            return false;
        }
        // At once, however many loops the step spans: taking one loop off a large time at a
        // time may not even change it.
        m_time = std::fmod(m_time, duration);
    }
    if (time != nullptr)
        *time = m_time;
    ShowFrame(m_decoder.FrameAt(m_time));
    return true;
}

int32_t XMovieHostBackend::Stop()
{
    m_decoder.Close();
    m_shownFrame = -1;
    return 0;
}

void XMovieHostBackend::ShowFrame(int32_t frame)
{
    XImage* image = m_player != nullptr ? m_player->GetImage() : nullptr;
    if (frame < 0 || frame == m_shownFrame || image == nullptr)
        return;
    const HostVideoHeader& header = m_decoder.GetHeader();
    // A movie of another size than the image is not copied: the image keeps its own size.
    if (header.width != image->m_width || header.height != image->m_height)
        return;
    const uint8_t* pixels = m_decoder.ReadFrame(static_cast<uint32_t>(frame));
    if (pixels == nullptr)
        return;
    const uint32_t bytes = static_cast<uint32_t>(HostVideoFile::FrameBytes(header));
    void* to = HuxArray::Resize(image->m_data.GetField(), bytes, 1, HuxArray::kResize_Discard);
    if (to == nullptr)
        return;
    std::memcpy(to, pixels, bytes);
    XSMarkChanged(image);
    m_shownFrame = frame;
}
