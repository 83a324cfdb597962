// cIP2_FrameClock: the UI's clock. It counts frames of UI time at a base rate of 60 a second
// and holds the play mode the whole UI reads as its running state (2 and above run; 0 and 1
// are the editing state) with the speed factor of that mode. Ticks are given the engine time
// in seconds; the first tick after a mode change, and any gap longer than five frames, counts
// as one frame, so a pause or a mode switch never makes the UI jump. Main thread.
#pragma once

#include <cstdint>

class cIP2_FrameClock
{
public:
    static constexpr double kNoTick = -999.0;

    cIP2_FrameClock() { Reset(); }

    // Every counter and time 0, rates at the base rate, no tick yet, play mode 0.
    void Reset();
    // One logic frame at time t (nothing in play mode 0).
    void Tick(double t);
    // One render frame at time t (nothing in play mode 0).
    void RenderTick(double t);
    // A new mode restarts the frame timing; the same mode changes nothing.
    void SetPlayMode(int32_t mode);
    // The speed factor of a play mode: 0 for modes outside 0 to 7.
    static double SpeedOf(int32_t mode);
    // Whether the UI runs (events, activators, data bindings and media act).
    bool IsRunning() const { return m_PlayMode >= 2; }

    double m_LastTick = kNoTick;
    double m_BaseRate = 60.0;
    double m_MeasuredRate = 60.0;
    double m_TimeScale = 1.0;
    double m_FrameCount = 0.0;
    double m_TotalTime = 0.0;
    int32_t m_PlayMode = 0;
    double m_Speed = 0.0;
    double m_LastRenderTick = 0.0;
    double m_RenderDelta = 1.0;
};
