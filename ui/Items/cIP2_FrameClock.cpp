#include "ui/Items/cIP2_FrameClock.h"

void cIP2_FrameClock::Reset()
{
    m_LastTick = kNoTick;
    m_BaseRate = 60.0;
    m_MeasuredRate = 60.0;
    m_TimeScale = 1.0;
    m_FrameCount = 0.0;
    m_TotalTime = 0.0;
    m_PlayMode = 0;
    m_Speed = 0.0;
    m_LastRenderTick = 0.0;
    m_RenderDelta = 1.0;
}

void cIP2_FrameClock::Tick(double t)
{
    if (m_PlayMode == 0)
        return;
    double dt = m_LastTick == kNoTick ? 1.0 / m_BaseRate : t - m_LastTick;
    m_LastTick = t;
    // A stall (a load, a breakpoint, the app in the background) counts as one frame, not a leap;
    // so does a time before the last (the clock it is given started again), which would run the UI backwards.
    if (dt > 5.0 / m_BaseRate || !(dt >= 0.0))
        dt = 1.0 / m_BaseRate;
    m_MeasuredRate = 1.0 / dt;
    m_TimeScale = m_BaseRate / m_MeasuredRate;
    m_FrameCount += 1.0;
    m_TotalTime += dt;
}

void cIP2_FrameClock::RenderTick(double t)
{
    if (m_PlayMode == 0)
        return;
    m_RenderDelta = (t - m_LastRenderTick) * 60.0;
    m_LastRenderTick = t;
}

void cIP2_FrameClock::SetPlayMode(int32_t mode)
{
    if (mode == m_PlayMode)
        return;
    m_LastTick = kNoTick;
    m_Speed = SpeedOf(mode);
    m_TimeScale = 1.0;
    m_MeasuredRate = m_BaseRate;
    m_PlayMode = mode;
}

double cIP2_FrameClock::SpeedOf(int32_t mode)
{
    static constexpr double kSpeeds[8] = {0.0, 0.0, 1.0, -1.0, 4.0, -4.0, 0.5, -0.5};
    return mode >= 0 && mode < 8 ? kSpeeds[mode] : 0.0;
}
