// The steps that change an item's state from a timeline: whether it is shown (Activate,
// ActivatePos), where it sits (Center), whether it takes clicks (Click) or the whole UI takes
// input (GlobalClickable), whether its bound data refreshes (DirtyData), which row a selector
// shows (Index), and its corner colours eased over the window (Colour, ColourSingle).
#pragma once

#include <cstdint>

#include "ui/Animation/cIP2_2DAniStep.h"

struct cIP2_AniActivateKeys
{
    uint32_t receiver = 0;
    int32_t state = 0;
    float position[3] = {0.0f, 0.0f, 0.0f};
};

// Shown and active (state not 0) or hidden with its subtree; the window closes at once. A
// receiver that names the owner item itself stops the timeline too.
class cIP2_2DAni_Activate : public cIP2_2DAniReceiverStep<cIP2_2DAni_Activate, cIP2_AniActivateKeys>
{
public:
    static constexpr uint16_t kType = 8001;
    static constexpr const char* kName = "cIP2_2DAni_Activate";
    static constexpr int kCategory = kCategory_Control;
    static constexpr const char* kWords = "Activate";
    static constexpr uint32_t cIP2_AniActivateKeys::*kReceiver = &cIP2_AniActivateKeys::receiver;
    int Apply(float time, float delta) override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;

protected:
    // The state change (and the placing), the window closed; the step's answer.
    int Activate(bool withPosition);
};

// As Activate, then placed at its position within its parent (z stored, never placed).
class cIP2_2DAni_ActivatePos final : public cIP2_2DAni_Activate
{
public:
    static constexpr uint16_t kType = 8002;
    static constexpr const char* kName = "cIP2_2DAni_ActivatePos";
    static constexpr const char* kWords = "Activate Position";
    cIP2_2DAni* Clone() const override;
    uint16_t GetType() const override { return kType; }
    const char* GetName() const override { return kName; }
    int Apply(float time, float delta) override;
    void ReportReference(uint32_t index) const override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
};

struct cIP2_AniCenterKeys
{
    bool onScreen = false;
};

// The owner item at the screen's centre, or at (5000, 5000), off every screen.
class cIP2_2DAni_Center final : public cIP2_2DAniStep<cIP2_2DAni_Center, cIP2_AniCenterKeys>
{
public:
    static constexpr uint16_t kType = 8027;
    static constexpr const char* kName = "cIP2_2DAni_Center";
    static constexpr int kCategory = kCategory_Position;
    int Apply(float time, float delta) override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
};

struct cIP2_AniStateKeys
{
    uint32_t receiver = 0;
    int32_t state = 0;
};

// The target's clickable bit alone.
class cIP2_2DAni_Click final : public cIP2_2DAniReceiverStep<cIP2_2DAni_Click, cIP2_AniStateKeys>
{
public:
    static constexpr uint16_t kType = 8003;
    static constexpr const char* kName = "cIP2_2DAni_Click";
    static constexpr int kCategory = kCategory_Control;
    static constexpr const char* kWords = "Click";
    static constexpr uint32_t cIP2_AniStateKeys::*kReceiver = &cIP2_AniStateKeys::receiver;
    int Apply(float time, float delta) override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
};

// While the UI runs, whether the whole UI takes input; the window closes.
class cIP2_2DAni_GlobalClickable final : public cIP2_2DAniStep<cIP2_2DAni_GlobalClickable, cIP2_AniStateKeys>
{
public:
    static constexpr uint16_t kType = 8026;
    static constexpr const char* kName = "cIP2_2DAni_GlobalClickable";
    static constexpr int kCategory = kCategory_Control;
    int Apply(float time, float delta) override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
};

struct cIP2_AniDirtyDataKeys
{
    uint32_t id = 0;
    bool setGet = false;
};

// The scene item of that full id refreshes its bound data (and with setGet applies it).
class cIP2_2DAni_DirtyData final : public cIP2_2DAniStep<cIP2_2DAni_DirtyData, cIP2_AniDirtyDataKeys>
{
public:
    static constexpr uint16_t kType = 8046;
    static constexpr const char* kName = "cIP2_2DAni_DirtyData";
    static constexpr int kCategory = kCategory_Control;
    int Apply(float time, float delta) override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
};

struct cIP2_AniIndexKeys
{
    uint32_t receiverId = 0;
    int32_t index = 0;
    bool specialReset = false;
};

// While the UI runs, moves a selector's data row: 999 to the first row, else by the step,
// staying (or with the wrap going round) at either end.
class cIP2_2DAni_Index final : public cIP2_2DAniStep<cIP2_2DAni_Index, cIP2_AniIndexKeys>
{
public:
    static constexpr uint16_t kType = 8044;
    static constexpr const char* kName = "cIP2_2DAni_Index";
    static constexpr int kCategory = kCategory_Control;
    // The row a step of k from row r of n rows lands on.
    static int32_t NextRow(int32_t r, int32_t n, int32_t k, bool wrap);
    int Apply(float time, float delta) override;
    // The receiver is a full id: compared whole, and renumbered by its index.
    void RemapIDs() override;
    void ReplaceID(uint32_t oldId, uint32_t newId) override;
    void ReportReference(uint32_t id) const override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
};

struct cIP2_AniCornerEaseKeys
{
    float velocityIn = 0.0f;
    float velocityOut = 1.0f;
    float start[4][4] = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
    float target[4][4] = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
};

// Each corner colour eased from its start to its target.
class cIP2_2DAni_Colour final : public cIP2_2DAniStep<cIP2_2DAni_Colour, cIP2_AniCornerEaseKeys>
{
public:
    static constexpr uint16_t kType = 8004;
    static constexpr const char* kName = "cIP2_2DAni_Colour";
    static constexpr int kCategory = kCategory_Colour;
    int Apply(float time, float delta) override;
    float GetVelocityIn() const override { return m_keys.velocityIn; }
    void SetVelocityIn(float fraction) override { m_keys.velocityIn = fraction; }
    float GetVelocityOut() const override { return m_keys.velocityOut; }
    void SetVelocityOut(float fraction) override { m_keys.velocityOut = fraction; }
    const float* GetStartCorner(int corner) const override;
    void SetStartCorner(int corner, const float* rgba) override;
    void SetStartCornerRGBA(int corner, float r, float g, float b, float a) override;
    const float* GetTargetCorner(int corner) const override;
    void SetTargetCorner(int corner, const float* rgba) override;
    void SetTargetCornerRGBA(int corner, float r, float g, float b, float a) override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
};

struct cIP2_AniColourEaseKeys
{
    float velocityIn = 0.0f;
    float velocityOut = 1.0f;
    float start[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float target[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};

// One colour for all four corners, eased.
class cIP2_2DAni_ColourSingle final : public cIP2_2DAniStep<cIP2_2DAni_ColourSingle, cIP2_AniColourEaseKeys>
{
public:
    static constexpr uint16_t kType = 8005;
    static constexpr const char* kName = "cIP2_2DAni_ColourSingle";
    static constexpr int kCategory = kCategory_Colour;
    int Apply(float time, float delta) override;
    float GetVelocityIn() const override { return m_keys.velocityIn; }
    void SetVelocityIn(float fraction) override { m_keys.velocityIn = fraction; }
    float GetVelocityOut() const override { return m_keys.velocityOut; }
    void SetVelocityOut(float fraction) override { m_keys.velocityOut = fraction; }
    const float* GetStart4() const override { return m_keys.start; }
    void SetStart4(const float* rgba) override { SetStart4RGBA(rgba[0], rgba[1], rgba[2], rgba[3]); }
    void SetStart4RGBA(float r, float g, float b, float a) override;
    const float* GetTarget4() const override { return m_keys.target; }
    void SetTarget4(const float* rgba) override { SetTarget4RGBA(rgba[0], rgba[1], rgba[2], rgba[3]); }
    void SetTarget4RGBA(float r, float g, float b, float a) override;
    // Every corner is the one colour.
    const float* GetStartCorner(int) const override { return m_keys.start; }
    void SetStartCorner(int, const float* rgba) override { SetStart4(rgba); }
    const float* GetTargetCorner(int) const override { return m_keys.target; }
    void SetTargetCorner(int, const float* rgba) override { SetTarget4(rgba); }
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
};
