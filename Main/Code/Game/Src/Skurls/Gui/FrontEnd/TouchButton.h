// TouchButton: one on-screen button of the touch controls: where it sits, its size, picture,
// tint and alphas, which touch holds it and the callbacks that hear its presses. The touch
// controls hit-test touches against their buttons, tell the hit one it is touched or released,
// and call Update once per logic frame, which turns those notices into pressed, held and
// released phases for the callbacks. Buttons come from TouchButtonPool so that a control set
// can be rebuilt without allocating. Logic thread only.
#pragma once

#include <cstdint>

class cRM_Resource;
class TouchButton;

// (button, phase 0 pressed / 1 held / 2 released, released normally, user data, current alpha).
typedef void (*TouchButtonCallback)(TouchButton* button, int32_t phase, uint8_t releasedNormally, void* userData,
                                    float alpha);

class TouchButton
{
public:
    enum Phase : int32_t
    {
        kPhase_Pressed = 0,
        kPhase_Held = 1,
        kPhase_Released = 2,
    };
    static constexpr float kUnplaced = 3.40282347e+38f;

    // Where the sprite sits against the centre, and the button's size.
    struct Placement
    {
        float offsetX = 0.0f;
        float offsetY = 0.0f;
        float width = 1.0f;
        float height = 1.0f;
    };
    // Screen edges around the centre: top is the larger y.
    struct Edges
    {
        float left, top, right, bottom;
    };

    // Back to the state a fresh button has (tint and current alpha kept).
    void Reset();
    // Centre, sprite offset and size, tint, texture (null: an invisible touch area), draw scale
    // and alphas; the touch state, callbacks and flags start over, priority 1, enabled, alpha =
    // idle alpha.
    void Initialise(float x, float y, const Placement& placement, const float tint[3], cRM_Resource* texture,
                    float drawScale, float idleAlpha, float pressedAlpha);

    // The touch of id is on the button at (x, y) this frame.
    void TouchedBy(int32_t touchId, float x, float y);
    // The same for a source without ids.
    void TouchedAt(float x, float y);
    // The finger lifted at (x, y).
    void TouchEnded(float x, float y);
    // Once per frame: the phase the notices since the last update make, to the callbacks.
    void Update();
    // Lets go without an end event: a touched or pressed button's primary callback hears phase 2,
    // released normally 0; an idle button stays silent.
    void EndTouch();
    // Disabling ends the touch as EndTouch does and puts the alphas back to idle.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return m_enabled != 0; }

    // The secondary callback takes the events of the next update (set again each frame).
    void UseSecondary() { m_useSecondary = 1; }
    void SetPrimaryCallback(TouchButtonCallback callback, void* userData)
    {
        m_primary = callback;
        m_primaryData = userData;
    }
    void SetSecondaryCallback(TouchButtonCallback callback, void* userData)
    {
        m_secondary = callback;
        m_secondaryData = userData;
    }
    TouchButtonCallback GetPrimaryCallback() const { return m_primary; }
    TouchButtonCallback GetSecondaryCallback() const { return m_secondary; }

    // ---- placement and look ----
    void SetCentre(float x, float y)
    {
        m_centre[0] = x;
        m_centre[1] = y;
    }
    float GetX() const { return m_centre[0]; }
    float GetY() const { return m_centre[1]; }
    float GetOffsetX() const { return m_offset[0]; }
    float GetOffsetY() const { return m_offset[1]; }
    float GetWidth() const { return m_size[0]; }
    float GetHeight() const { return m_size[1]; }
    void SetDepth(float depth) { m_depth = depth; }
    float GetDepth() const { return m_depth; }
    void SetDrawScale(float scale) { m_drawScale = scale; }
    float GetDrawScale() const { return m_drawScale; }
    void SetPriority(int32_t priority) { m_priority = priority; }
    int32_t GetPriority() const { return m_priority; }
    void SetTexture(cRM_Resource* texture) { m_texture = texture; }
    cRM_Resource* GetTexture() const { return m_texture; }
    const float* GetTint() const { return m_tint; }
    float GetAlpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = alpha; }
    float GetTargetAlpha() const { return m_targetAlpha; }
    float GetIdleAlpha() const { return m_idleAlpha; }
    float GetPressedAlpha() const { return m_pressedAlpha; }
    void SetKeepsTouch(bool keeps) { m_keepsTouch = keeps ? 1 : 0; }
    bool KeepsTouch() const { return m_keepsTouch != 0; }

    // ---- touch state ----
    int32_t GetTouchId() const { return m_touchId; }
    bool IsTouched() const { return m_touched != 0; }
    bool IsPressed() const { return m_pressed != 0; }
    float GetTouchX() const { return m_touchPosition[0]; }
    float GetTouchY() const { return m_touchPosition[1]; }
    // Where the last notice saw the touch: x then y, alive as long as the button.
    const float* GetTouchPosition() const { return m_touchPosition; }
    // The unscaled rectangle around the centre; the draw scale is the drawing's alone.
    Edges GetRect() const;

private:
    // The phase to the primary, or to the secondary while it is asked for, closing the other's
    // open press first.
    void Deliver(int32_t phase);
    // The tracker no longer shows the kept touch as began or held.
    bool IsKeptTouchGone() const;

    float m_centre[2] = {kUnplaced, kUnplaced};
    float m_depth = kUnplaced;
    float m_offset[2] = {0.0f, 0.0f};
    float m_size[2] = {1.0f, 1.0f};
    float m_tint[3] = {1.0f, 1.0f, 1.0f};
    float m_alpha = 1.0f;
    float m_drawScale = 1.0f;
    int32_t m_priority = 1;
    cRM_Resource* m_texture = nullptr;
    float m_idleAlpha = 1.0f;
    float m_pressedAlpha = 1.0f;
    float m_targetAlpha = 0.0f;
    int32_t m_pressed = 0;
    int32_t m_touched = 0;
    float m_touchPosition[2] = {0.0f, 0.0f};
    int32_t m_touchId = -1;
    uint8_t m_keepsTouch = 0;
    uint8_t m_enabled = 1;
    uint8_t m_touchedThisFrame = 0;
    uint8_t m_releasedNormally = 1;
    uint8_t m_useSecondary = 0;
    TouchButtonCallback m_primary = nullptr;
    void* m_primaryData = nullptr;
    uint8_t m_primaryActive = 0;
    TouchButtonCallback m_secondary = nullptr;
    void* m_secondaryData = nullptr;
    uint8_t m_secondaryActive = 0;
};

// The process-wide store of idle buttons: the touch controls fill it when they start, take
// buttons as they build a set and give them back when it is released.
namespace TouchButtonPool
{
// Makes buttons until the pool holds n; nothing when it holds n or more.
void Reserve(uint32_t n);
// The last pooled button, reset; a new one when the pool is empty (never null).
TouchButton* Take();
// Resets the button and keeps it; null is ignored.
void Return(TouchButton* button);
// Destroys every pooled button.
void Clear();
uint32_t GetCount();
} // namespace TouchButtonPool
