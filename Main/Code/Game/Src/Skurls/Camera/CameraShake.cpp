// The camera's shake: per axis a cosine at the chosen frequency plus one octave of value
// noise, full for the duration and then fading, cut by the view's limits; and the zoom kick.
#include <cmath>

#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Camera/CameraNoise.h"
#include "XMath/XMathFunctions.h"

namespace
{
constexpr float kLogicStep = 1.0f / 60.0f;
// 1.5 / pi as a float: the shake's frequencies are in these units.
constexpr float kFrequencyScale = 0.47746482f;

// The shake's values come from explosion and vehicle files: one that is no number shakes
// nothing rather than carrying the eye off. An endless duration is kept: a shake until stopped.
float Usable(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}
float UsableTime(float value)
{
    return std::isnan(value) ? 0.0f : value;
}
} // namespace

void CameraMan::StartShake(const XVector2f& magnitude, const XVector2f& frequency, float duration,
                           float fadeOffDuration)
{
    m_shake.magnitude = {Usable(magnitude.x), Usable(magnitude.y)};
    m_shake.frequency = {Usable(frequency.x), Usable(frequency.y)};
    m_shake.duration = UsableTime(duration);
    m_shake.fadeOffDuration = UsableTime(fadeOffDuration);
    m_shake.state = 1;
    m_shake.time = 0.0f;
    m_shake.fadeTime = 0.0f;
}

void CameraMan::StartDefaultShake()
{
    StartShake(m_defaultShake.magnitude, m_defaultShake.frequency, m_defaultShake.duration,
               m_defaultShake.fadeOffDuration);
}

void CameraMan::SetZoomKick(float amount)
{
    m_zoomKick = Usable(amount);
}

void CameraMan::StopShake()
{
    if (m_shake.state != 1)
        return;
    m_shake.state = 2;
    m_shake.fadeTime = 0.0f;
}

void CameraMan::UpdateShake()
{
    if (m_shake.state == 0)
        m_shakeOffset = {0.0f, 0.0f, 0.0f};
    else
    {
        m_shake.time += kLogicStep;
        XVector2f m = m_shake.magnitude;
        if (m_shake.state == 2)
        {
            m_shake.fadeTime += kLogicStep;
            if (m_shake.fadeTime >= m_shake.fadeOffDuration)
            {
                m_shake.state = 0;
                m = {0.0f, 0.0f};
            }
            else
            {
                const float left = 1.0f - m_shake.fadeTime / m_shake.fadeOffDuration;
                m = {m.x * left, m.y * left};
            }
        }
        else if (m_shake.time >= m_shake.duration)
        {
            // This frame still shakes in full; the fade starts with the next.
            m_shake.state = 2;
            m_shake.fadeTime = 0.0f;
        }
        const float t = m_shake.time;
        m_shake.cosine = {XMath::Cos(t * kFrequencyScale * m_shake.frequency.x) * m.x,
                          XMath::Cos(t * kFrequencyScale * m_shake.frequency.y) * m.y};
        XVector3f shaken{m_position.x + m_shake.cosine.x + CameraNoise(1, t, m.x, m_shake.frequency.x),
                         m_position.y + m_shake.cosine.y + CameraNoise(1, t, m.y, m_shake.frequency.y),
                         m_position.z};
        // The shake never shows what lies beyond the view's limits.
        ClampToBounds(&shaken);
        m_shakeOffset = {shaken.x - m_position.x, shaken.y - m_position.y, shaken.z - m_position.z};
    }
    if (m_zoomKick > 0.0f)
    {
        m_zoomKick += (0.0f - m_zoomKick) * kLogicStep * 4.0f;
        m_shakeOffset.z = -m_zoomKick;
    }
}
