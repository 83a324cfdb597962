// cIP2_2DMovie: the item that shows a video with its subtitles. For now it is the least of it
// that timelines use: the video resource (its resource id), the subtitle file name, the video
// time a timeline keeps in step and the playing state a timeline waits on. It decodes nothing
// yet: a video counts as playing while the item holds one.
#pragma once

#include <cstdint>

#include "ui/Base/cIPB_String.h"
#include "ui/Items/cIP2_2DP.h"

class cIP2_2DMovie : public cIP2_2DP
{
public:
    static constexpr uint16_t kType = 7006;
    // m_nVideoState: idle, playing, finished (a waiting timeline puts it back to idle).
    static constexpr int32_t kVideo_Idle = 0;
    static constexpr int32_t kVideo_Playing = 1;
    static constexpr int32_t kVideo_Finished = 2;

    cIP2_2DP* Clone() const override;
    uint16_t GetType() const override { return kType; }
    void Reset() override;
    // A new video starts playing from its start; none (0) clears the one shown.
    void SetResID(uint32_t id) override;
    virtual void SetSubtitleFile(const char* name) { m_SubtitleFile.Set(name); }
    const cIPB_String& GetSubtitleFile() const { return m_SubtitleFile; }
    // Advances the video shown; whether one still plays.
    virtual bool UpdateVideo();

    int32_t m_nVideoState = kVideo_Idle;
    float m_fVideoTime = 0.0f;

private:
    cIPB_String m_SubtitleFile;
};
