// PP_Effect: one full-screen effect's intensity, fading from a start towards a target at a rate
// per 1/60 s, optionally flashing (fade in, hold for a sustain, fade out). The post-processor
// owns one per effect and steps each once a frame; subclasses write their shader parameters
// when the intensity changed, so a still effect costs no uniform upload.
#pragma once

#include <cstdint>

class PP_Effect
{
public:
    // Within this of its target an intensity counts as there.
    static constexpr float kNear = 1.0f / 255.0f;
    // The frame the rates are given for.
    static constexpr float kRateFrame = 0.016666668f;

    PP_Effect() { Reset(); }
    virtual ~PP_Effect() = default;

    // One frame of dt seconds.
    virtual void Update(float dt);
    virtual float GetStartIntensity() const { return m_start; }
    // The current intensity.
    virtual float GetIntensity() const { return m_current; }
    virtual float GetSustainStart() const { return m_sustainStart; }
    // The next update writes the parameters even if the intensity stays.
    virtual void MarkParametersChanged() { m_parametersChanged = true; }

    // Back to rest: intensity 0, no rates, not flashing; the next update runs once.
    void Reset();

    // A fade from start (current too) towards target.
    void StartFade(float start, float target, float inRate, float outRate);
    // A fade out from the present intensity at rate (both ways): a stop. Any sustain is over.
    void FadeOut(float rate);
    void SetRates(float inRate, float outRate)
    {
        m_inRate = inRate;
        m_outRate = outRate;
    }
    void SetTarget(float target) { m_target = target; }
    void SetFlashing(bool flashing) { m_flashing = flashing; }
    // A flash holds at its peak for a sustain run at rate from 0 to end (rate 0: no sustain).
    void SetSustain(float rate, float end);

    float GetTarget() const { return m_target; }
    float GetInRate() const { return m_inRate; }
    float GetOutRate() const { return m_outRate; }
    float GetSustainRate() const { return m_sustainRate; }
    float GetSustainProgress() const { return m_sustainProgress; }
    bool IsFlashing() const { return m_flashing; }
    bool IsSustaining() const { return m_sustainPhase; }
    bool ChangedThisFrame() const { return m_changed; }

protected:
    // For subclasses: whether this frame's parameters must be written; clears the request.
    bool TakeParameterWrite();

private:
    bool m_parametersChanged = false;
    bool m_forceUpdate = true;
    bool m_flashing = false;
    bool m_sustainPending = false;
    bool m_sustainPhase = false;
    bool m_changed = false;
    float m_inRate = 0.0f;
    float m_outRate = 0.0f;
    float m_sustainRate = 0.0f;
    float m_sustainStart = 0.0f;
    float m_sustainProgress = 0.0f;
    float m_sustainEnd = 0.0f;
    float m_start = 0.0f;
    float m_current = 0.0f;
    float m_target = 0.0f;
};
