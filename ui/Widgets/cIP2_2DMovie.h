// cIP2_2DMovie: the item that plays a video in its rectangle, in step with its timeline, and
// shows the video's timed subtitles through a linked text item. The engine's movie player, one
// shared by every movie item of the process, decodes the video; the PlayVideo and StopVideo
// steps name the subtitles, set the video and feed the timeline's time, and HasVideoFinished
// waits for the finished state. Scenes own it; the subtitle text is another item of its scene.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/Base/cIPB_String.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Widgets/IP2_ItemRef.h"

class XMoviePlayer;
class cIP2_2DTxt;

class cIP2_2DMovie : public cIP2_2DP
{
public:
    static constexpr uint16_t kType = 7006;
    // m_nVideoState: idle, playing, finished (a waiting timeline puts it back to idle).
    static constexpr uint32_t kVideo_Idle = 0;
    static constexpr uint32_t kVideo_Playing = 1;
    static constexpr uint32_t kVideo_Finished = 2;
    // The audio bus the videos take their volume from.
    static constexpr uint32_t kVolumeBus = 1;

    struct Subtitle
    {
        float time = 0.0f; // seconds into the video
        std::string text;  // a text id
    };

    cIP2_2DMovie();
    ~cIP2_2DMovie() override;

    cIP2_2DP* Clone() const override;
    uint16_t GetType() const override { return kType; }
    // The defaults (the subtitles marked not loaded), the base's, and the shared player stopped.
    void Reset() override;
    // A video resource plays from the video folder under its bare name at the next update;
    // anything else stops the player and clears the subtitles.
    void SetResID(uint32_t id) override;
    void Render() override;
    bool SetDataBitmap(uint32_t id, const float rect[4], const cNDS_CallbackData& record) override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
    bool AnalyseIDs() override;

    // Starts a video set since the last update, advances the player by the timeline's time
    // and shows the subtitle due; whether the video plays.
    virtual bool UpdateVideo();
    // The subtitles of that file in the video folder (only while subtitles are shown); none
    // (null or empty) hides the subtitle item.
    void SetSubtitleFile(const char* name);
    void LoadSubtitles();
    void ClearSubtitles();
    // The next entry once the player's time has reached it: one entry an update.
    void ShowNextSubtitle();

    // The shared player (made when make is set and there is none); null when there is none.
    static XMoviePlayer* GetSharedPlayer(bool make);

    const cIPB_String& GetVideoPath() const { return m_VideoPath; }
    const cIPB_String& GetSubtitlePath() const { return m_SubtitlePath; }
    const std::vector<Subtitle>& GetSubtitles() const { return m_Subtitles; }
    bool AreSubtitlesLoaded() const { return m_bSubtitlesLoaded; }
    uint32_t GetNextSubtitle() const { return m_nNextSubtitle; }
    cIP2_2DTxt* GetSubtitleItem();
    const float* GetUVRect() const { return m_UVRect; }

    float m_fVideoTime = 0.0f; // UI ticks, written by the PlayVideo step
    uint32_t m_SubtitleID = 0;
    uint32_t m_nVideoState = kVideo_Idle;

private:
    void ResetFields();
    // The subtitle item from its ID while none is held (a text item only, hidden at once).
    void ResolveSubtitleItem();
    void ShowSubtitleItem(bool shown);
    void DrawFrame();

    float m_UVRect[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    float m_fLastVideoTime = -1.0f;
    cIPB_String m_VideoPath;
    bool m_bPlaying = false;
    bool m_bWasPlaying = false;
    bool m_bStarted = false;
    bool m_bStopRequested = false;
    bool m_bSubtitlesLoaded = false;
    std::vector<Subtitle> m_Subtitles;
    uint32_t m_nNextSubtitle = 0;
    cIPB_String m_SubtitlePath;
    IP2_ItemRef m_SubtitleItem;
};
