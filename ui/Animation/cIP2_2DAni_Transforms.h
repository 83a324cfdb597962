// The steps that change their owner item's geometry or colouring: three eased transforms that
// carry the position, angle or scale from a start to a target over the window (Move, Rotate,
// Scale), three setters of those (SetPos, SetRot, SetScale), two setters of the corner colours
// (SetColour, SetColourSingle) and the toning ramp (Saturate). A setter of at most one tick
// closes its window as it writes, so it acts once; a longer one writes on every frame of it.
#pragma once

#include <cstdint>

#include "ui/Animation/cIP2_2DAniStep.h"

// Start and target triples and the velocity fractions of an eased transform.
struct cIP2_AniEased3Keys
{
    float start[3] = {0.0f, 0.0f, 0.0f};
    float target[3] = {0.0f, 0.0f, 0.0f};
    float velocityIn = 0.0f;
    float velocityOut = 1.0f;
};

void cIP2_AniWriteEased3(Json::Value& record, const cIP2_AniEased3Keys& keys);
void cIP2_AniReadEased3(const rapidjson::Value& record, cIP2_AniEased3Keys& keys);

// The value slots Move, Rotate and Scale share over their keys.
template <class Self, class Keys>
class cIP2_2DAniEased3 : public cIP2_2DAniStep<Self, Keys>
{
public:
    float GetVelocityIn() const override { return this->m_keys.velocityIn; }
    void SetVelocityIn(float fraction) override { this->m_keys.velocityIn = fraction; }
    float GetVelocityOut() const override { return this->m_keys.velocityOut; }
    void SetVelocityOut(float fraction) override { this->m_keys.velocityOut = fraction; }
    const float* GetStart3() const override { return this->m_keys.start; }
    void SetStart3(const float* v) override { SetStart3XYZ(v[0], v[1], v[2]); }
    void SetStart3XYZ(float x, float y, float z) override
    {
        this->m_keys.start[0] = x, this->m_keys.start[1] = y, this->m_keys.start[2] = z;
    }
    const float* GetTarget3() const override { return this->m_keys.target; }
    void SetTarget3(const float* v) override { SetTarget3XYZ(v[0], v[1], v[2]); }
    void SetTarget3XYZ(float x, float y, float z) override
    {
        this->m_keys.target[0] = x, this->m_keys.target[1] = y, this->m_keys.target[2] = z;
    }
    bool SerialiseOut(Json::Value& record) const override
    {
        if (!cIP2_2DAni::SerialiseOut(record))
            return false;
        cIP2_AniWriteEased3(record, this->m_keys);
        return true;
    }
    bool SerialiseIn(const rapidjson::Value& record) override
    {
        cIP2_2DAni::SerialiseIn(record);
        cIP2_AniReadEased3(record, this->m_keys);
        return true;
    }
};

class cIP2_2DAni_Move final : public cIP2_2DAniEased3<cIP2_2DAni_Move, cIP2_AniEased3Keys>
{
public:
    static constexpr uint16_t kType = 8009;
    static constexpr const char* kName = "cIP2_2DAni_Move";
    static constexpr int kCategory = kCategory_Position;
    // x and y of the eased value; z is carried but never placed.
    int Apply(float time, float delta) override;
};

class cIP2_2DAni_Rotate final : public cIP2_2DAniEased3<cIP2_2DAni_Rotate, cIP2_AniEased3Keys>
{
public:
    static constexpr uint16_t kType = 8011;
    static constexpr const char* kName = "cIP2_2DAni_Rotate";
    static constexpr int kCategory = kCategory_Rotation;
    // The angle (degrees) from the z component; x and y change nothing.
    int Apply(float time, float delta) override;
};

struct cIP2_AniScaleKeys : cIP2_AniEased3Keys
{
    cIP2_AniScaleKeys()
    {
        for (int i = 0; i < 3; ++i)
            start[i] = target[i] = 1.0f;
    }
};

class cIP2_2DAni_Scale final : public cIP2_2DAniEased3<cIP2_2DAni_Scale, cIP2_AniScaleKeys>
{
public:
    static constexpr uint16_t kType = 8012;
    static constexpr const char* kName = "cIP2_2DAni_Scale";
    static constexpr int kCategory = kCategory_Scale;
    int Apply(float time, float delta) override;
};

struct cIP2_AniTripleKeys
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

class cIP2_2DAni_SetPos final : public cIP2_2DAniStep<cIP2_2DAni_SetPos, cIP2_AniTripleKeys>
{
public:
    static constexpr uint16_t kType = 8018;
    static constexpr const char* kName = "cIP2_2DAni_SetPos";
    static constexpr int kCategory = kCategory_Position;
    int Apply(float time, float delta) override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
};

class cIP2_2DAni_SetRot final : public cIP2_2DAniStep<cIP2_2DAni_SetRot, cIP2_AniTripleKeys>
{
public:
    static constexpr uint16_t kType = 8019;
    static constexpr const char* kName = "cIP2_2DAni_SetRot";
    static constexpr int kCategory = kCategory_Rotation;
    int Apply(float time, float delta) override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
};

struct cIP2_AniUnitTripleKeys
{
    float x = 1.0f;
    float y = 1.0f;
    float z = 1.0f;
};

class cIP2_2DAni_SetScale final : public cIP2_2DAniStep<cIP2_2DAni_SetScale, cIP2_AniUnitTripleKeys>
{
public:
    static constexpr uint16_t kType = 8020;
    static constexpr const char* kName = "cIP2_2DAni_SetScale";
    static constexpr int kCategory = kCategory_Scale;
    int Apply(float time, float delta) override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
};

// Four corner colours, white opaque.
struct cIP2_AniCornerKeys
{
    float colour[4][4] = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
};

class cIP2_2DAni_SetColour final : public cIP2_2DAniStep<cIP2_2DAni_SetColour, cIP2_AniCornerKeys>
{
public:
    static constexpr uint16_t kType = 8015;
    static constexpr const char* kName = "cIP2_2DAni_SetColour";
    static constexpr int kCategory = kCategory_Colour;
    int Apply(float time, float delta) override;
    const float* GetStartCorner(int corner) const override;
    void SetStartCorner(int corner, const float* rgba) override;
    void SetStartCornerRGBA(int corner, float r, float g, float b, float a) override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
};

struct cIP2_AniColourKeys
{
    float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};

class cIP2_2DAni_SetColourSingle final : public cIP2_2DAniStep<cIP2_2DAni_SetColourSingle, cIP2_AniColourKeys>
{
public:
    static constexpr uint16_t kType = 8016;
    static constexpr const char* kName = "cIP2_2DAni_SetColourSingle";
    static constexpr int kCategory = kCategory_Colour;
    int Apply(float time, float delta) override;
    const float* GetStart4() const override { return m_keys.colour; }
    void SetStart4(const float* rgba) override { SetStart4RGBA(rgba[0], rgba[1], rgba[2], rgba[3]); }
    void SetStart4RGBA(float r, float g, float b, float a) override;
    // Every corner is the one colour.
    const float* GetStartCorner(int) const override { return m_keys.colour; }
    void SetStartCorner(int, const float* rgba) override { SetStart4(rgba); }
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
};

struct cIP2_AniSaturateKeys
{
    float desatStart = 0.0f;
    float desatEnd = 0.5f;
    float toneStart = 0.0f;
    float toneEnd = 1.0f;
    float paper[4] = {1.0f, 1.0f, 0.9f, 0.5f};
    float stain[4] = {1.0f, 0.2f, 0.05f, 0.0f};
};

class cIP2_2DAni_Saturate final : public cIP2_2DAniStep<cIP2_2DAni_Saturate, cIP2_AniSaturateKeys>
{
public:
    static constexpr uint16_t kType = 8029;
    static constexpr const char* kName = "cIP2_2DAni_Saturate";
    static constexpr int kCategory = kCategory_Colour;
    // Desaturation and tone ramp linearly over the window (no easing); before it toning is off,
    // after it (and for a window of no length) the end amounts hold.
    int Apply(float time, float delta) override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
};
