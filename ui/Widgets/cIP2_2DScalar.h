// cIP2_2DScalar: a bar that shows a bound value as a fraction of its maximum by scaling itself
// along the axis of its side lock (the end the lock anchors stays put): a health, progress or
// volume bar. The shown fraction jumps to a new value or eases towards it, at most all the way
// in one draw however long the frame was. Scenes own it.
#pragma once

#include <cstdint>

#include "ui/Items/cIP2_2DP.h"

class cIP2_2DScalar : public cIP2_2DP
{
public:
    static constexpr uint16_t kType = 7021;
    // Closer than this to the target, the bar stands on it.
    static constexpr float kSnap = 0.001f;

    cIP2_2DP* Clone() const override;
    uint16_t GetType() const override { return kType; }
    // The value, maximum and easing switch back to their defaults; the fractions and the
    // speeds stay.
    void Reset() override;
    void Render() override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
    void SetDataValue(int32_t value) override;
    // A percentage of 0 or more is shown at once (and eased back to the value's fraction).
    void SetDataFloat(float percent) override;
    bool IsDataDirty() const override { return m_bDataDirty; }
    void ClearDataDirty() override { m_bDataDirty = false; }
    void SetDataDirty() override { m_bDataDirty = true; }

    int32_t GetValue32() const { return m_nValue; }
    int32_t GetPercent() const { return m_nPercent; }
    int32_t GetMaximum() const { return m_nMaximum; }
    float GetCurrent() const { return m_fCurrent; }
    float GetTarget() const { return m_fTarget; }

    float m_fLerpSpeed = 0.1f;
    // Negative: the bar shrinks at m_fLerpSpeed too.
    float m_fLerpSpeedDown = -1.0f;
    bool m_bLerp = true;

private:
    void ApplyScale();

    bool m_bDataDirty = false;
    int32_t m_nValue = 100;
    int32_t m_nPercent = -1;
    int32_t m_nMaximum = 100;
    float m_fCurrent = 0.0f;
    float m_fTarget = 0.0f;
};
