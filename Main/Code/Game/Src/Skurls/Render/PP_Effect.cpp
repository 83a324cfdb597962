#include "Skurls/Render/PP_Effect.h"

#include <algorithm>
#include <cmath>

namespace
{
// From towards to by step, never past to.
float Towards(float from, float to, float step)
{
    return from <= to ? std::min(from + step, to) : std::max(from - step, to);
}

float Between(float value, float a, float b)
{
    return std::clamp(value, std::min(a, b), std::max(a, b));
}
} // namespace

void PP_Effect::Reset()
{
    m_parametersChanged = false;
    m_forceUpdate = true;
    m_flashing = false;
    m_sustainPending = false;
    m_sustainPhase = false;
    m_changed = false;
    m_inRate = m_outRate = m_sustainRate = 0.0f;
    m_sustainStart = m_sustainProgress = m_sustainEnd = 0.0f;
    m_start = m_current = m_target = 0.0f;
}

void PP_Effect::StartFade(float start, float target, float inRate, float outRate)
{
    m_start = m_current = start;
    m_target = target;
    m_inRate = inRate;
    m_outRate = outRate;
    m_sustainPhase = false;
}

void PP_Effect::FadeOut(float rate)
{
    // The intensity is held between the start and the target: a start left where the fade in
    // began would hold it at 0 from the first frame.
    m_start = m_current;
    m_target = 0.0f;
    m_inRate = m_outRate = rate;
    m_sustainPending = m_sustainPhase = false;
}

void PP_Effect::SetSustain(float rate, float end)
{
    m_sustainRate = rate;
    m_sustainPending = rate != 0.0f;
    m_sustainStart = 0.0f;
    m_sustainProgress = 0.0f;
    m_sustainEnd = m_sustainPending ? end : 0.0f;
}

void PP_Effect::Update(float dt)
{
    m_changed = false;
    if (m_current == m_target && !m_forceUpdate)
        return;
    m_changed = true;
    m_forceUpdate = false;
    float rate = m_current <= m_target ? m_inRate : m_outRate;
    if (m_sustainPhase)
        rate = m_sustainRate;
    const float step = (dt / kRateFrame) * rate;
    if (!m_sustainPhase)
    {
        m_current = Between(Towards(m_current, m_target, step), m_start, m_target);
    }
    else
    {
        m_sustainProgress = Between(Towards(m_sustainProgress, m_sustainEnd, step), m_sustainStart, m_sustainEnd);
        if (std::fabs(m_sustainProgress - m_sustainEnd) < kNear)
            m_sustainPending = m_sustainPhase = false;
    }
    if (std::fabs(m_current - m_target) >= kNear || !m_flashing)
        return;
    // The peak (or the floor) is reached: a flash turns round and fades out.
    m_start = m_current = m_target;
    m_target = 0.0f;
    if (m_current == 0.0f)
    {
        m_flashing = false;
        return;
    }
    if (m_sustainPending && !m_sustainPhase)
        m_sustainPhase = true;
}

bool PP_Effect::TakeParameterWrite()
{
    if (!m_changed && !m_parametersChanged)
        return false;
    m_parametersChanged = false;
    return true;
}
