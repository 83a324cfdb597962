// cIP2_2DScrollZoneBar: the vertical bar of a scroll zone. Its slider stands for the zone's
// vertical offset: the bar reads how far the zone's content reaches below it at each draw, and
// every slider move (drag, page, wheel, inputs) moves the zone. The zone names the bar and
// hands it a link to itself. Scenes own it; main thread.
#pragma once

#include <cstdint>

#include "ui/Items/cIP2_2DP.h"
#include "ui/Widgets/IP2_ItemRef.h"

class cIP2_2DScrollZoneBar : public cIP2_2DP
{
public:
    static constexpr uint16_t kType = 7024;
    static constexpr float kDefaultSliderLength = 20.0f;

    // What the bar reads of its zone and how it moves it; the scroll zone implements it.
    class ZoneLink
    {
    public:
        virtual ~ZoneLink() = default;
        virtual float GetScrollOffsetY() const = 0;
        virtual float GetHomeOffsetY() const = 0;
        // The zone's offset follows the bar's slider.
        virtual void MoveToBar(const cIP2_2DScrollZoneBar& bar) = 0;
    };

    cIP2_2DScrollZoneBar();

    cIP2_2DP* Clone() const override;
    uint16_t GetType() const override { return kType; }
    void Reset() override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;

    // The zone (an item of the bar's scene that is a ZoneLink; null: none).
    void SetZone(cIP2_2DP* zone) { m_Zone.Set(zone); }
    cIP2_2DP* GetZone() { return m_Zone.Get(GetScene()); }
    // The slider from the zone's offset (0 without a zone or content below it).
    void SyncFromZone();

    void OnPress() override;
    void OnDrag(float x, float y) override;
    void OnRelease() override;
    bool KillFocus() override;
    bool OnInputTop(bool pressed) override;
    bool OnInputBottom(bool pressed) override;
    bool OnInputPageUp(bool pressed) override;
    bool OnInputPageDown(bool pressed) override;
    bool OnInputUp(bool pressed, float x) override;
    bool OnInputDown(bool pressed, float x) override;
    bool OnScroll(float amount) override;
    void Render() override;
    virtual bool DrawEditorFrame();

    // The slider's travel on the track, and one view height in track units (0 when the zone's
    // sizes are not known).
    float GetTravel() const { return GetHeight() - (m_SliderLength + 8.0f); }
    float GetPage() const;
    bool IsDragging() const { return m_bDragging; }
    float GetSliderPos() const { return m_SliderPos; }
    void SetSliderPos(float pos) { m_SliderPos = pos; }
    float GetSliderLength() const { return m_SliderLength; }
    float GetContentRange() const { return m_ContentRange; }
    float GetViewHeight() const { return m_ViewHeight; }
    const float* GetSliderColour() const { return m_SliderColour; }
    // What a draw measures (the view and content heights, then the slider length).
    void SetSizes(float view, float range);

private:
    void ResetFields();
    ZoneLink* Link();
    // The slider clamped to its travel, then the zone moved.
    void Moved();

    bool m_bDragging = false;
    float m_SliderColour[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    float m_SliderPos = 0.0f;
    float m_SliderLength = kDefaultSliderLength;
    float m_ContentRange = 0.0f;
    float m_ViewHeight = 0.0f;
    IP2_ItemRef m_Zone;
};
