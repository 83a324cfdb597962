#include "ui/Widgets/cIP2_2DScalar.h"

#include <cmath>

#include <json/value.h>
#include <rapidjson/document.h>

#include "ui/Base/cIPB_JsonRead.h"
#include "ui/Base/cIPB_Log.h"
#include "ui/Items/cIP2_2DSystem.h"

cIP2_2DP* cIP2_2DScalar::Clone() const
{
    auto* copy = new cIP2_2DScalar();
    if (!copy->Assign(*this))
    {
        delete copy;
        return nullptr;
    }
    copy->m_bDataDirty = m_bDataDirty;
    copy->m_nValue = m_nValue;
    copy->m_nPercent = m_nPercent;
    copy->m_nMaximum = m_nMaximum;
    copy->m_fCurrent = m_fCurrent;
    copy->m_fTarget = m_fTarget;
    copy->m_fLerpSpeed = m_fLerpSpeed;
    copy->m_fLerpSpeedDown = m_fLerpSpeedDown;
    copy->m_bLerp = m_bLerp;
    return copy;
}

void cIP2_2DScalar::Reset()
{
    m_bDataDirty = false;
    m_nMaximum = 100;
    m_nValue = 100;
    m_nPercent = -1;
    m_bLerp = true;
    cIP2_2DP::Reset();
}

void cIP2_2DScalar::SetDataValue(int32_t value)
{
    m_nValue = value;
    m_fTarget = static_cast<float>(value) / static_cast<float>(m_nMaximum);
    if (!m_bLerp)
    {
        m_fCurrent = m_fTarget;
        ApplyScale();
    }
}

void cIP2_2DScalar::SetDataFloat(float percent)
{
    // A bound number no 32-bit integer holds (not a number, infinite, out of range) is no
    // percentage: converting it would be undefined.
    const bool representable = percent >= -2147483648.0f && percent < 2147483648.0f;
    m_nPercent = representable ? static_cast<int32_t>(percent) : -1;
    if (m_nPercent >= 0)
        m_fCurrent = static_cast<float>(m_nPercent) * 0.01f;
}

void cIP2_2DScalar::ApplyScale()
{
    const float* scale = GetScale();
    if (GetSideLockX() != 0)
        SetScale(m_fCurrent, scale[1], scale[2]);
    else if (GetSideLockY() != 0)
        SetScale(scale[0], m_fCurrent, scale[2]);
    else
        cIPB_LogWarning("You need to set a Side Lock for this scalar");
}

void cIP2_2DScalar::Render()
{
    if (!IsShown())
        return;
    if (!m_bLerp)
    {
        m_fCurrent = m_fTarget;
    }
    else if (m_fCurrent != m_fTarget)
    {
        const bool shrinking = m_fTarget < m_fCurrent;
        const float speed = m_fLerpSpeedDown >= 0.0f && shrinking ? m_fLerpSpeedDown : m_fLerpSpeed;
        const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
        const float frames = system != nullptr ? static_cast<float>(system->GetClock().m_RenderDelta) : 1.0f;
        // A long frame (a stall, the first frame after the clock restarts) covers at most the
        // whole distance: beyond it the bar would overshoot, and soon swing without bound. A
        // negative share (a negative speed in a scene file) would drive it away from the target
        // without bound, so it stands still instead.
        float step = speed * frames;
        if (!(step <= 1.0f))
            step = 1.0f;
        else if (step < 0.0f)
            step = 0.0f;
        m_fCurrent += (m_fTarget - m_fCurrent) * step;
        if (std::fabs(m_fTarget - m_fCurrent) < kSnap)
            m_fCurrent = m_fTarget;
    }
    ApplyScale();
    cIP2_2DP::Render();
}

bool cIP2_2DScalar::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DP::SerialiseOut(record))
        return false;
    Json::Value& scl = record["scl"];
    scl["m_bLerp"] = m_bLerp;
    scl["m_fLerpSpeed"] = static_cast<double>(m_fLerpSpeed);
    scl["m_fLerpSpeedDown"] = static_cast<double>(m_fLerpSpeedDown);
    return true;
}

bool cIP2_2DScalar::SerialiseIn(const rapidjson::Value& record)
{
    if (!cIP2_2DP::SerialiseIn(record))
        return false;
    const rapidjson::Value* scl = cIPB_JsonMember(&record, "scl");
    const rapidjson::Value* lerp = cIPB_JsonMember(scl, "m_bLerp");
    m_bLerp = lerp != nullptr && lerp->IsTrue();
    m_fLerpSpeed = cIPB_JsonFloat(scl, "m_fLerpSpeed");
    const rapidjson::Value* down = cIPB_JsonMember(scl, "m_fLerpSpeedDown");
    if (down == nullptr || down->IsNull())
        m_fLerpSpeedDown = -1.0f;
    else
        m_fLerpSpeedDown = cIPB_JsonFloat(scl, "m_fLerpSpeedDown");
    return true;
}
