// The steps that play media and change content: a sound event for the length of the window
// (PlaySound), a movie item's video started and cleared (PlayVideo, StopVideo), a model item's
// animation requested and stopped (PlayHuxAni, StopHuxAni), a bitmap put on a texture item
// (SetBMP) and a text item's string and text id (SetText). The sound, video and model steps act
// only while the UI runs, so editing a scene plays nothing.
#pragma once

#include <cstdint>

#include "ui/Animation/cIP2_2DAniStep.h"

struct cIP2_AniPlaySoundKeys
{
    cIPB_String eventName;
    // Kept and written back; playback does not read it.
    bool loop = false;
};

// Starts its event once per pass of the window and cuts it at the window's end.
class cIP2_2DAni_PlaySound final : public cIP2_2DAniStep<cIP2_2DAni_PlaySound, cIP2_AniPlaySoundKeys>
{
public:
    static constexpr uint16_t kType = 8024;
    static constexpr const char* kName = "cIP2_2DAni_PlaySound";
    static constexpr int kCategory = kCategory_Sound;
    // A copy shares the sound the step holds.
    cIP2_2DAni* Clone() const override;
    int Apply(float time, float delta) override;
    bool IsRunning(float time) override;
    // The sound stopped at once and handed to the audio manager to let go of once it is quiet.
    void Stop() override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
};

struct cIP2_AniPlayVideoKeys
{
    uint32_t resId = 0;
    cIPB_String subtitleFile;
    // Its file name without folders, what the movie is given: worked out as the key is read.
    cIPB_String subtitleName;
};

// Starts a movie item's video and keeps its time in step with the timeline.
class cIP2_2DAni_PlayVideo final : public cIP2_2DAniStep<cIP2_2DAni_PlayVideo, cIP2_AniPlayVideoKeys>
{
public:
    static constexpr uint16_t kType = 8030;
    static constexpr const char* kName = "cIP2_2DAni_PlayVideo";
    static constexpr int kCategory = kCategory_Media;
    int Apply(float time, float delta) override;
    // The video cleared when one still plays; a movie that goes on playing is left after one
    // more update rather than waited on.
    void Stop() override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
};

struct cIP2_AniNoMediaKeys
{
};

class cIP2_2DAni_StopVideo final : public cIP2_2DAniStep<cIP2_2DAni_StopVideo, cIP2_AniNoMediaKeys>
{
public:
    static constexpr uint16_t kType = 8039;
    static constexpr const char* kName = "cIP2_2DAni_StopVideo";
    static constexpr int kCategory = kCategory_Media;
    int Apply(float time, float delta) override;
};

struct cIP2_AniPlayHuxKeys
{
    uint32_t aniId = 0;
    bool looping = true;
};

// Requests a model item's animation on every frame of the window.
class cIP2_2DAni_PlayHuxAni final : public cIP2_2DAniStep<cIP2_2DAni_PlayHuxAni, cIP2_AniPlayHuxKeys>
{
public:
    static constexpr uint16_t kType = 8042;
    static constexpr const char* kName = "cIP2_2DAni_PlayHuxAni";
    static constexpr int kCategory = kCategory_Media;
    int Apply(float time, float delta) override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
};

class cIP2_2DAni_StopHuxAni final : public cIP2_2DAniStep<cIP2_2DAni_StopHuxAni, cIP2_AniNoMediaKeys>
{
public:
    static constexpr uint16_t kType = 8043;
    static constexpr const char* kName = "cIP2_2DAni_StopHuxAni";
    static constexpr int kCategory = kCategory_Media;
    int Apply(float time, float delta) override;
};

struct cIP2_AniSetBMPKeys
{
    uint32_t resId = 0;
    uint32_t receiver = 0;
};

// Puts a UI bitmap on a texture item (a resource that is not found clears its texture); other
// kinds of item are left alone.
class cIP2_2DAni_SetBMP final : public cIP2_2DAniReceiverStep<cIP2_2DAni_SetBMP, cIP2_AniSetBMPKeys>
{
public:
    static constexpr uint16_t kType = 8023;
    static constexpr const char* kName = "cIP2_2DAni_SetBMP";
    static constexpr int kCategory = kCategory_Media;
    static constexpr const char* kWords = "Set Bitmap";
    static constexpr uint32_t cIP2_AniSetBMPKeys::*kReceiver = &cIP2_AniSetBMPKeys::receiver;
    int Apply(float time, float delta) override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
};

struct cIP2_AniSetTextKeys
{
    uint32_t receiver = 0;
    cIPB_String text;
    cIPB_String token;
};

// A text item shows the string at once and its next draw resolves the text id.
class cIP2_2DAni_SetText final : public cIP2_2DAniReceiverStep<cIP2_2DAni_SetText, cIP2_AniSetTextKeys>
{
public:
    static constexpr uint16_t kType = 8022;
    static constexpr const char* kName = "cIP2_2DAni_SetText";
    static constexpr int kCategory = kCategory_Text;
    static constexpr const char* kWords = "Set Text";
    static constexpr uint32_t cIP2_AniSetTextKeys::*kReceiver = &cIP2_AniSetTextKeys::receiver;
    int Apply(float time, float delta) override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
};
