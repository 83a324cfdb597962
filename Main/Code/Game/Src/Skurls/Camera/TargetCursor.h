// TargetCursor: the HUD's marker of the point a targeted weapon aims at. The target helper
// styles and moves it while a player picks a point; the HUD owns it (SkurlHUDMan). Until the HUD
// draws it, it only keeps the look it was given, so tests can read it back.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseEntity.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_TargetCursor;

class TargetCursor : public BaseEntity
{
public:
    void SetVisible(bool on) { m_visible = on; }
    bool IsVisible() const { return m_visible; }
    void SetHighlighted(bool on) { m_highlighted = on; }
    bool IsHighlighted() const { return m_highlighted; }
    // 0 the plain cursor, 2 the strike arrow.
    void SetMode(uint32_t mode) { m_mode = mode; }
    uint32_t GetMode() const { return m_mode; }
    // A lock plays the "Go" animation.
    void SetLocked(bool on)
    {
        if (on && !m_locked)
            ++m_goAnimations;
        m_locked = on;
    }
    bool IsLocked() const { return m_locked; }
    // The strike arrow points toward +x when true.
    void SetArrowDirection(bool positive) { m_arrowPositive = positive; }
    bool GetArrowDirection() const { return m_arrowPositive; }
    // This machine's viewer does not see the cursor (an opponent's hidden target online).
    void SetHiddenFromViewer(bool on) { m_hiddenFromViewer = on; }
    bool IsHiddenFromViewer() const { return m_hiddenFromViewer; }
    void PlayGoAnimation() { ++m_goAnimations; }
    uint32_t GetGoAnimationCount() const { return m_goAnimations; }
    void SetPosition(const XVector3f& position) { m_position = position; }
    const XVector3f& GetPosition() const { return m_position; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit TargetCursor(HuxClass* record = GetStaticClass());
    ~TargetCursor() override = default;

private:
    XVector3f m_position{0.0f, 0.0f, 0.0f};
    uint32_t m_mode = 0;
    uint32_t m_goAnimations = 0;
    bool m_visible = false;
    bool m_highlighted = false;
    bool m_locked = false;
    bool m_arrowPositive = false;
    bool m_hiddenFromViewer = false;
};
