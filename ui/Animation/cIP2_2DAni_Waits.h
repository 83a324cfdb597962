// The steps that steer a timeline rather than an item's look: closing tab groups (CloseTab,
// CloseTabOrContinue), a stop on chosen platforms (BlockPlatform), jumps of their own or another
// item's timeline (GotoTime, ExtSetTime), and holds until a video ends, a model animation ends
// or the user has been idle long enough (HasVideoFinished, HasHuxFinished, Inactivity).
#pragma once

#include <cstdint>

#include "ui/Animation/cIP2_2DAniStep.h"

// The sound a tab group closed by a step makes.
constexpr const char* kIP2_TabCloseSound = "Skurls/Frontend/UI/UI_Reject";

struct cIP2_AniCloseTabKeys
{
    uint32_t group = 0;
};

class cIP2_2DAni_CloseTab final : public cIP2_2DAniStep<cIP2_2DAni_CloseTab, cIP2_AniCloseTabKeys>
{
public:
    static constexpr uint16_t kType = 8045;
    static constexpr const char* kName = "cIP2_2DAni_CloseTab";
    static constexpr int kCategory = kCategory_Control;
    int Apply(float time, float delta) override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
};

struct cIP2_AniCloseTabOrContinueKeys
{
    uint32_t close = 0;
    uint32_t proceed = 0;
};

// Closes one group; the timeline rewinds when the scene's focus stays in a root or the other
// group is open, else it goes on.
class cIP2_2DAni_CloseTabOrContinue final
    : public cIP2_2DAniStep<cIP2_2DAni_CloseTabOrContinue, cIP2_AniCloseTabOrContinueKeys>
{
public:
    static constexpr uint16_t kType = 8048;
    static constexpr const char* kName = "cIP2_2DAni_CloseTabOrContinue";
    static constexpr int kCategory = kCategory_Control;
    int Apply(float time, float delta) override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
};

struct cIP2_AniBlockPlatformKeys
{
    // Other platforms', only kept; no key blocks the platform this runs on.
    bool platforms[7] = {};
    bool blockHere = false;
};

class cIP2_2DAni_BlockPlatform final : public cIP2_2DAniStep<cIP2_2DAni_BlockPlatform, cIP2_AniBlockPlatformKeys>
{
public:
    static constexpr uint16_t kType = 8049;
    static constexpr const char* kName = "cIP2_2DAni_BlockPlatform";
    static constexpr int kCategory = kCategory_Control;
    int Apply(float, float) override { return m_keys.blockHere ? kAniResult_Rewind : kAniResult_Continue; }
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
};

struct cIP2_AniGotoTimeKeys
{
    int32_t time = 0;
};

// Its own timeline goes on from that time (one at its end back to 0 loops it).
class cIP2_2DAni_GotoTime final : public cIP2_2DAniStep<cIP2_2DAni_GotoTime, cIP2_AniGotoTimeKeys>
{
public:
    static constexpr uint16_t kType = 8008;
    static constexpr const char* kName = "cIP2_2DAni_GotoTime";
    static constexpr int kCategory = kCategory_Control;
    int Apply(float time, float delta) override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
};

struct cIP2_AniExtSetTimeKeys
{
    int32_t time = 0;
    int32_t message = 0;
    uint32_t receiver = 0;
    int32_t direction = 0;
};

// Another item's timeline of that number jumps to the time.
class cIP2_2DAni_ExtSetTime final : public cIP2_2DAniReceiverStep<cIP2_2DAni_ExtSetTime, cIP2_AniExtSetTimeKeys>
{
public:
    static constexpr uint16_t kType = 8007;
    static constexpr const char* kName = "cIP2_2DAni_ExtSetTime";
    static constexpr int kCategory = kCategory_Control;
    static constexpr const char* kWords = "Ext Set Time";
    static constexpr uint32_t cIP2_AniExtSetTimeKeys::*kReceiver = &cIP2_AniExtSetTimeKeys::receiver;
    int Apply(float time, float delta) override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
};

struct cIP2_AniNoWaitKeys
{
};

// While the UI runs, a movie item's timeline holds until its video has finished.
class cIP2_2DAni_HasVideoFinished final : public cIP2_2DAniStep<cIP2_2DAni_HasVideoFinished, cIP2_AniNoWaitKeys>
{
public:
    static constexpr uint16_t kType = 8040;
    static constexpr const char* kName = "cIP2_2DAni_HasVideoFinished";
    static constexpr int kCategory = kCategory_Media;
    int Apply(float time, float delta) override;
};

// While the UI runs, a model item's timeline holds until its animation has finished.
class cIP2_2DAni_HasHuxFinished final : public cIP2_2DAniStep<cIP2_2DAni_HasHuxFinished, cIP2_AniNoWaitKeys>
{
public:
    static constexpr uint16_t kType = 8047;
    static constexpr const char* kName = "cIP2_2DAni_HasHuxFinished";
    static constexpr int kCategory = kCategory_Media;
    int Apply(float time, float delta) override;
};

struct cIP2_AniInactivityKeys
{
    float seconds = 0.0f;
    // Run-time: a wait has begun (the idle count started).
    bool waiting = false;
};

// While the UI runs, holds until no input has come for that many seconds of real time.
class cIP2_2DAni_Inactivity final : public cIP2_2DAniStep<cIP2_2DAni_Inactivity, cIP2_AniInactivityKeys>
{
public:
    static constexpr uint16_t kType = 8041;
    static constexpr const char* kName = "cIP2_2DAni_Inactivity";
    static constexpr int kCategory = kCategory_Control;
    int Apply(float time, float delta) override;
    void Stop() override { m_keys.waiting = false; }
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
};
