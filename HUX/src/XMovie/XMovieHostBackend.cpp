#include "XMovie/XMovieHostBackend.h"

#include <cstring>

#include "XCtr/HuxArray.h"
#include "XMovie/XMoviePlayer.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/images/XImage.h"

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
    const HostVideoDecoder::Status status = m_decoder.Open(path);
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
        while (m_time >= duration)
            m_time -= duration;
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
