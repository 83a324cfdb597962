// The host's video backend: plays movie files of the host format through the host decoder and
// copies the frame due into the player's image. Files open through the default storage, so
// mounted paths ("root:/...") play as the bundle's other files read. The caller owns it and
// attaches it with XMovieManager::SetBackend; it holds an open file only between Play and Stop.
#pragma once

#include <cstdint>
#include <string>

#include "XMovie/IXMovieBackend.h"
#include "video/HostVideoDecoder.h"

class XMovieHostBackend final : public IXMovieBackend
{
public:
    ~XMovieHostBackend() override = default;

    int32_t Create(XMoviePlayer* player) override;
    void SetName(const char* name) override { m_name = name != nullptr ? name : ""; }
    void SetVolume(float volume) override { m_volume = volume; }
    int32_t Play(const char* path, uint8_t looped) override;
    bool Update(float* time, float dt) override;
    int32_t Stop() override;

    bool IsOpen() const { return m_decoder.IsOpen(); }
    const std::string& GetPlayedPath() const { return m_path; }
    uint32_t GetPlayCount() const { return m_playCount; }
    int32_t GetShownFrame() const { return m_shownFrame; }
    float GetVolume() const { return m_volume; }

private:
    void ShowFrame(int32_t frame);

    HostVideoDecoder m_decoder;
    XMoviePlayer* m_player = nullptr;
    std::string m_name;
    std::string m_path;
    float m_volume = 1.0f;
    float m_time = 0.0f;
    uint8_t m_looped = 0;
    uint32_t m_playCount = 0;
    int32_t m_shownFrame = -1;
};
