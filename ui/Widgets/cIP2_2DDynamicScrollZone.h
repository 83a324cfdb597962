// cIP2_2DDynamicScrollZone: a container that scrolls its children both ways by touch drag with
// inertia, takes its scroll limits from the extent of its content and draws thin fading scroll
// indicators. It needs no bar; either axis can be locked. The scene feeds it pointer presses,
// moves and releases through the scroll-zone interface. Scenes own it; main thread.
#pragma once

#include <cstdint>

#include "ui/Items/cIP2_2DP.h"
#include "ui/Widgets/cIP2_2DScrollZoneInterface.h"

class cIP2_2DDynamicScrollZone : public cIP2_2DP, public cIP2_2DScrollZoneInterface
{
public:
    static constexpr uint16_t kType = 7027;
    // Each coasting update keeps this share of the velocity, until its square is this small.
    static constexpr float kFriction = 0.8f;
    static constexpr float kStopSquared = 0.1f;
    // Indicators fade out over this many time units after the last motion.
    static constexpr float kFadeTime = 15.0f;
    // A page input moves the content this far.
    static constexpr float kPageStep = 10.0f;

    cIP2_2DDynamicScrollZone();

    void DragScroll(const XPointerDevice* pointer, float amountX, float amountY) override;
    bool BeginDrag(const XPointerDevice* pointer) override;
    bool ContinueDrag(const XPointerDevice* pointer) override;
    bool EndDrag(const XPointerDevice* pointer) override;
    bool IsDragging() const override { return m_bDragging; }

    cIP2_2DP* Clone() const override;
    uint16_t GetType() const override { return kType; }
    void Reset() override;
    void Update(uint32_t parentDirty, bool parentActive, const XMatrix4f& parentMatrix,
                const cIP2_ColourQuad& parentColours, bool recurse, double time, float step) override;
    using cIP2_2DP::Update;
    void Render() override;
    bool KillFocus() override;
    bool OnChildInputLeft(cIP2_2DP* child) override;
    bool OnChildInputRight(cIP2_2DP* child) override;
    bool OnChildInputUp(cIP2_2DP* child) override;
    bool OnChildInputDown(cIP2_2DP* child) override;
    bool OnChildPageUp(cIP2_2DP* child) override;
    bool OnChildPageDown(cIP2_2DP* child) override;
    bool OnClick(uint32_t flags) override;
    bool OnScrollDrag(float direction, float speed) override { return (void)direction, (void)speed, false; }
    bool OnScrollFling(float x, float y) override { return (void)x, (void)y, false; }
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;

    // Back to no offset and no motion.
    void ResetScroll();
    // The limits and fractions from the extent of the content.
    void MeasureContent();
    // The pointer (the flow's tracker) pressed at, moved to, released at: the operations the
    // scene runs, with the position given.
    void PressAt(float x, float y);
    bool MoveTo(float x, float y);

    bool m_bLockX = false;
    bool m_bLockY = false;
    float m_ScrollViewPadding = 0.0f;
    float m_ScrollBarWidth = 0.0f;
    float m_ScrollBarSpacing = 0.0f;
    float m_ScrollBarColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};

    float GetLimitMinX() const { return m_LimitMinX; }
    float GetLimitMaxX() const { return m_LimitMaxX; }
    float GetLimitMinY() const { return m_LimitMinY; }
    float GetLimitMaxY() const { return m_LimitMaxY; }
    const float* GetScrollOffset() const { return m_ScrollOffset; }
    const float* GetVelocity() const { return m_Velocity; }
    void SetVelocity(float x, float y) { m_Velocity[0] = x, m_Velocity[1] = y; }
    bool IsCoasting() const { return m_bIsCoasting; }
    float GetVerticalFraction() const { return m_VerticalFraction; }
    float GetHorizontalFraction() const { return m_HorizontalFraction; }
    float GetVerticalAlpha() const { return m_VerticalAlpha; }
    float GetHorizontalAlpha() const { return m_HorizontalAlpha; }

private:
    void ResetFields();
    void Fade(bool moving, float dt, float& timer, float& alpha) const;
    void DrawIndicators();
    void ScrollBy(float x, float y);

    bool m_bMeasurePending = true;
    float m_LimitMaxX = 0.0f, m_LimitMinY = 0.0f, m_LimitMinX = 0.0f, m_LimitMaxY = 0.0f;
    float m_ScrollOffset[2] = {0.0f, 0.0f};
    float m_FrameDelta[2] = {0.0f, 0.0f};
    bool m_bIsPointerDown = false;
    bool m_bIsCoasting = false;
    bool m_bDragging = false;
    float m_PressPoint[2] = {0.0f, 0.0f};
    float m_LastPoint[2] = {0.0f, 0.0f};
    float m_Velocity[2] = {0.0f, 0.0f};
    float m_VerticalFadeTimer = 0.0f, m_HorizontalFadeTimer = 0.0f;
    float m_VerticalAlpha = 0.0f, m_HorizontalAlpha = 0.0f;
    float m_VerticalFraction = 0.0f, m_HorizontalFraction = 0.0f;
};
