// TouchTracker: the game GUI's follower of up to five fingers, owned by the raw input
// translator, which feeds it the touch messages and steps it once per fixed logic step. Each
// step turns the fingers' raw presses into states (began, held, ended, tapped), keeps the
// fingers that are down in landing order and measures a two- or three-finger pinch. Its clock
// is the count of its own steps (1/60 s each), so a tap is told from a hold the same way at
// any frame rate and after any uptime.
#pragma once

#include <cstdint>

class TouchTracker
{
public:
    static constexpr uint32_t kMaxTouches = 5;
    // Steps of 1/60 s: a release more than 0.1 s (six steps) after the press ends a hold.
    static constexpr uint32_t kStepsPerSecond = 60;
    static constexpr uint32_t kTapSteps = 6;

    enum State : int32_t
    {
        kState_None = 0,
        kState_Began = 2,
        kState_Held = 8,
        kState_Ended = 16,
        kState_Tapped = 32,
    };
    enum Phase : uint32_t
    {
        kPhase_Up = 0,
        kPhase_Down = 1,
        kPhase_Moved = 2,
        kPhase_Cancelled = 3,
    };

    // One finger as the step left it: position in render pixels.
    struct Touch
    {
        int32_t id = -1;
        float x = 0.0f;
        float y = 0.0f;
        float previousX = 0.0f;
        float previousY = 0.0f;
        int32_t state = kState_None;
        // Set by a touch control that took this finger for itself.
        uint8_t taken = 0;
    };

    // Loaded by the touch controls from the game variables; min and max 0 leave the wheel
    // value unbounded.
    struct PinchSettings
    {
        float scale = 1.0f;
        float minDistance = 0.0f;
        float minSpeed = 0.0f;
        float maxSpeed = 0.0f;
    };

    TouchTracker();

    // A touch message (phase 1 down, 2 moved, 0 or 3 up) of finger index; indices past the
    // five slots are ignored.
    void HandleTouch(uint32_t index, uint32_t phase, float x, float y);
    // One fixed step: states, the active list and, while analysing, the pinch.
    void Update();
    // The pinch measurement of the current active list.
    void Analyse();
    void SetAutoAnalyse(bool on) { m_autoAnalyse = on; }

    uint32_t GetTouchCount() const { return m_activeCount; }
    // The oldest finger down, or null.
    const Touch* GetFirstTouch() const { return GetTouch(0); }
    // The n-th finger down in landing order, or null past the count.
    const Touch* GetTouch(uint32_t n) const;
    Touch* GetTouch(uint32_t n);
    // The finger down with that id, or null.
    const Touch* FindTouch(int32_t id) const;
    // The finger's position in the 2D UI's frame: the raw input translator's scaling from
    // render pixels to the UI's layout size, then the origin moved to the screen's centre with y
    // up. Render pixels as they are while there is no translator or UI to scale by.
    void GetUiPosition(const Touch& touch, float* x, float* y) const;
    // The active list changed in the last step.
    bool HasChanged() const { return m_changed; }
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool AreGesturesAllowed() const { return m_gesturesAllowed; }
    void SetGesturesAllowed(bool allowed) { m_gesturesAllowed = allowed; }
    // The squared spread ratio of the pinch (4: twice as far apart as at the start), 0 with
    // fewer than two fingers; and its value before the last change.
    float GetPinch() const { return m_scale; }
    float GetPreviousPinch() const { return m_previousScale; }
    PinchSettings& GetPinchSettings() { return m_pinch; }
    // Forgets the pinch measured so far: the next step with two fingers starts a new one.
    void ResetPinch();
    const PinchSettings& GetPinchSettings() const { return m_pinch; }
    uint64_t GetStepCount() const { return m_steps; }

private:
    struct Slot
    {
        Touch touch;
        bool down = false;
        bool wasDown = false;
        // Lifted before its press was stepped: the lift waits one step, so the press is seen.
        bool liftAfterPress = false;
        uint64_t pressStep = 0;
    };

    void RemoveEnded();
    void StartGesture();
    float CurrentSpread() const;

    Slot m_slots[kMaxTouches];
    // Slot numbers of the fingers down, in landing order.
    uint32_t m_active[kMaxTouches] = {};
    uint32_t m_activeCount = 0;
    // The gesture: up to three fingers and their spread when the active list last changed.
    uint32_t m_gestureCount = 0;
    uint32_t m_gestureSlots[3] = {};
    float m_startSpread = 0.0f;
    float m_scale = 0.0f;
    float m_previousScale = 0.0f;
    PinchSettings m_pinch;
    uint64_t m_steps = 0;
    bool m_changed = false;
    bool m_autoAnalyse = true;
    bool m_enabled = true;
    bool m_gesturesAllowed = true;
};
