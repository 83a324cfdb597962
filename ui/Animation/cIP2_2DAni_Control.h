// The steps that steer timelines, send events, post signals, rebuild the item tree and go back
// a screen: NOP holds its own timeline; Pause and TimeStop pause or stop another item's (or stop
// their own); Send starts timelines through the scene's event delivery; SetFlag posts a named
// signal of the scene; SetParent and SetChild re-parent items; NavBack returns the flow to the
// screen below. Those that act once close their window as they act.
#pragma once

#include <cstdint>

#include "ui/Animation/cIP2_2DAniStep.h"

struct cIP2_AniNoKeys
{
};

// Holds its timeline at its start.
class cIP2_2DAni_NOP final : public cIP2_2DAniStep<cIP2_2DAni_NOP, cIP2_AniNoKeys>
{
public:
    static constexpr uint16_t kType = 8010;
    static constexpr const char* kName = "cIP2_2DAni_NOP";
    static constexpr int kCategory = kCategory_Control;
    int Apply(float, float) override { return kAniResult_Hold; }
};

struct cIP2_AniPauseKeys
{
    int32_t message = 0;
    uint32_t receiver = 0;
    bool state = false;
};

// The receiver's timeline of that number paused (or resumed), its times kept.
class cIP2_2DAni_Pause final : public cIP2_2DAniReceiverStep<cIP2_2DAni_Pause, cIP2_AniPauseKeys>
{
public:
    static constexpr uint16_t kType = 8025;
    static constexpr const char* kName = "cIP2_2DAni_Pause";
    static constexpr int kCategory = kCategory_Flow;
    static constexpr const char* kWords = "Pause";
    static constexpr uint32_t cIP2_AniPauseKeys::*kReceiver = &cIP2_AniPauseKeys::receiver;
    int Apply(float time, float delta) override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
};

struct cIP2_AniSendKeys
{
    int32_t time = -1;
    int32_t message = 0;
    uint32_t receiver = 0;
    int32_t direction = 0;
};

// Starts timeline "message" on the items the delivery mode names, from the receiver.
class cIP2_2DAni_Send final : public cIP2_2DAniReceiverStep<cIP2_2DAni_Send, cIP2_AniSendKeys>
{
public:
    static constexpr uint16_t kType = 8013;
    static constexpr const char* kName = "cIP2_2DAni_Send";
    static constexpr int kCategory = kCategory_Message;
    static constexpr const char* kWords = "Send";
    static constexpr uint32_t cIP2_AniSendKeys::*kReceiver = &cIP2_AniSendKeys::receiver;
    int Apply(float time, float delta) override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
};

struct cIP2_AniTimeStopKeys
{
    uint32_t receiver = 0;
    int32_t message = 0;
};

// Stops another item's timeline at time 0, or (receiver 0) its own.
class cIP2_2DAni_TimeStop final : public cIP2_2DAniReceiverStep<cIP2_2DAni_TimeStop, cIP2_AniTimeStopKeys>
{
public:
    static constexpr uint16_t kType = 8021;
    static constexpr const char* kName = "cIP2_2DAni_TimeStop";
    static constexpr int kCategory = kCategory_Control;
    static constexpr const char* kWords = "Time Stop";
    static constexpr uint32_t cIP2_AniTimeStopKeys::*kReceiver = &cIP2_AniTimeStopKeys::receiver;
    int Apply(float time, float delta) override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
};

struct cIP2_AniSetFlagKeys
{
    cIPB_String name;
    int32_t value = 0;
};

// Posts the scene's named signal for the screen code.
class cIP2_2DAni_SetFlag final : public cIP2_2DAniStep<cIP2_2DAni_SetFlag, cIP2_AniSetFlagKeys>
{
public:
    static constexpr uint16_t kType = 8050;
    static constexpr const char* kName = "cIP2_2DAni_SetFlag";
    static constexpr int kCategory = kCategory_Control;
    int Apply(float time, float delta) override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
};

struct cIP2_AniSetParentKeys
{
    uint32_t parent = 0;
};

// The owner item hung under another, keeping its place on screen. A parent below the owner
// (a loop) is refused by the item and the window closes all the same.
class cIP2_2DAni_SetParent final : public cIP2_2DAniReceiverStep<cIP2_2DAni_SetParent, cIP2_AniSetParentKeys>
{
public:
    static constexpr uint16_t kType = 8017;
    static constexpr const char* kName = "cIP2_2DAni_SetParent";
    static constexpr int kCategory = kCategory_Control;
    static constexpr const char* kWords = "Set Parent";
    static constexpr uint32_t cIP2_AniSetParentKeys::*kReceiver = &cIP2_AniSetParentKeys::parent;
    int Apply(float time, float delta) override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
};

struct cIP2_AniSetChildKeys
{
    uint32_t child = 0;
    float position[3] = {0.0f, 0.0f, 0.0f};
};

// Another item hung under the owner and placed in it; as SetParent, a loop changes nothing.
class cIP2_2DAni_SetChild final : public cIP2_2DAniReceiverStep<cIP2_2DAni_SetChild, cIP2_AniSetChildKeys>
{
public:
    static constexpr uint16_t kType = 8014;
    static constexpr const char* kName = "cIP2_2DAni_SetChild";
    static constexpr int kCategory = kCategory_Control;
    static constexpr const char* kWords = "Set Child";
    static constexpr uint32_t cIP2_AniSetChildKeys::*kReceiver = &cIP2_AniSetChildKeys::child;
    int Apply(float time, float delta) override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
};

struct cIP2_AniNavBackKeys
{
    bool allowReentry = true;
    bool sendReentryOnBack = true;
};

// While the UI runs, the flow goes back to the screen below the owner's.
class cIP2_2DAni_NavBack final : public cIP2_2DAniStep<cIP2_2DAni_NavBack, cIP2_AniNavBackKeys>
{
public:
    static constexpr uint16_t kType = 8028;
    static constexpr const char* kName = "cIP2_2DAni_NavBack";
    static constexpr int kCategory = kCategory_Flow;
    int Apply(float time, float delta) override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
};
