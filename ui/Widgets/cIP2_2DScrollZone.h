// cIP2_2DScrollZone: an invisible container that scrolls its children vertically. A scroll-zone
// bar drives its offset: drags on the zone, the wheel, page input and focus moves inside it move
// the bar, and the bar moves the zone. When a focused item below it leaves the view, the zone
// eases towards an offset that brings it back. Its bar and the item it last brought into view
// are held by ID, so an item the scene deleted is never reached. Scenes own it; main thread.
#pragma once

#include <cstdint>

#include "ui/Items/cIP2_2DP.h"
#include "ui/Widgets/IP2_ItemRef.h"
#include "ui/Widgets/cIP2_2DScrollZoneBar.h"
#include "ui/Widgets/cIP2_2DScrollZoneInterface.h"

class cIP2_2DScrollZone : public cIP2_2DP, public cIP2_2DScrollZoneInterface, public cIP2_2DScrollZoneBar::ZoneLink
{
public:
    static constexpr uint16_t kType = 7012;
    // The share of the remaining distance an eased offset covers per update, and the distance
    // under which it lands on its target.
    static constexpr float kEase = 0.1f;
    static constexpr float kSnap = 0.5f;

    cIP2_2DScrollZone();

    // The scroll-zone interface.
    void DragScroll(const XPointerDevice* pointer, float amountX, float amountY) override;
    bool BeginDrag(const XPointerDevice* pointer) override;
    bool ContinueDrag(const XPointerDevice* pointer) override;
    bool EndDrag(const XPointerDevice* pointer) override;
    bool IsDragging() const override { return false; }

    cIP2_2DP* Clone() const override;
    uint16_t GetType() const override { return kType; }
    void Reset() override;
    void Update(uint32_t parentDirty, bool parentActive, const XMatrix4f& parentMatrix,
                const cIP2_ColourQuad& parentColours, bool recurse, double time, float step) override;
    using cIP2_2DP::Update;
    void Render() override;
    bool OnChildPageUp(cIP2_2DP* child) override;
    bool OnChildPageDown(cIP2_2DP* child) override;
    bool OnScroll(float amount) override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
    bool AnalyseIDs() override;

    // What the bar reads and calls.
    float GetScrollOffsetY() const override { return m_ScrollOffset[1]; }
    float GetHomeOffsetY() const override { return m_HomeOffsetY; }
    void MoveToBar(const cIP2_2DScrollZoneBar& bar) override;

    uint32_t GetScrollBarID() const { return m_ScrollBarID; }
    void SetScrollBarID(uint32_t id) { m_ScrollBarID = id; }
    // The bar of the ID, cached, given a link back to the zone (null: none).
    cIP2_2DScrollZoneBar* GetBar();
    cIP2_2DP* GetLastFocused() { return m_LastFocused.Get(GetScene()); }
    float GetTargetOffsetY() const { return m_TargetOffsetY; }
    bool IsEasing() const { return m_bIsEasing; }
    bool IsFocusNearestPending() const { return m_bFocusNearestPending; }
    // The pointer's y at the last drag step (screen units, downwards).
    float GetLastPointerY() const { return m_LastPointerY; }
    // The pointer's y now (screen units, downwards): the flow's tracker.
    static float PointerY();

protected:
    // The offset eased towards the focused item below the zone.
    void EaseToFocus();
    // The focusable descendant whose top edge is highest (the first on ties), or null.
    cIP2_2DP* FindTopmostFocusable(cIP2_2DP* first) const;
    cIP2_2DP* FindNearestFocusable(cIP2_2DP* first, const float point[2], float& best) const;
    bool PageStep(bool up, cIP2_2DP* child);

    float m_ScrollOffset[2] = {0.0f, 0.0f};
    uint32_t m_ScrollBarID = 0;
    IP2_ItemRef m_ScrollBar;
    IP2_ItemRef m_LastFocused;
    float m_TargetOffsetY = 0.0f;
    bool m_bIsEasing = false;
    bool m_bOffsetChanged = false;
    bool m_bIsFirstUpdate = true;
    float m_HomeOffsetY = 0.0f;
    float m_FocusPoint[2] = {0.0f, 0.0f};
    bool m_bFocusNearestPending = false;
    float m_LastPointerY = 0.0f;

private:
    void ResetFields();
};
