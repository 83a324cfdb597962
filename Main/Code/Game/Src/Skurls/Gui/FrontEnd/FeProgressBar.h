// FeProgressBarImpl: the front end's progress bar, a list item whose fill slides to each new
// value (overshooting past full once when it fills up) and whose text child shows the value and
// the maximum. The fill is stepped by the GUI blob's "Pump" item, one step for each tick the bar
// asks the Gui for, until it settles. Built from records of its own type by the factory the Gui
// registers with the ten of the framework; the overlay dialog drives the one in its panel.
#pragma once

#include <cstdint>

#include "Skurls/Gui/Items/GuiListItem.h"

class FeProgressBarImpl : public Gui::ListItemImpl
{
public:
    static constexpr Gui::Hash kTypeHash{"FeProgressBarImpl"};
    static constexpr const char* kPumpRecord = "Pump";
    // The logic step the pump advances by, in milliseconds.
    static constexpr float kPumpStepMs = 1000.0f / 60.0f;
    static constexpr float kOvershoot = 1.5f;

    // From a record: the list part, then f32 PumpTime and i32 TextChild.
    explicit FeProgressBarImpl(Gui::BlobReader* reader = nullptr);
    ~FeProgressBarImpl() override;
    bool IsKindOf(Gui::Hash type) const override;
    Gui::Hash GetTypeHash() const override;

    // Kept until the next SetValue.
    void SetRange(float min, float max);
    // The text rewritten and, when the fraction moved, the fill sent on its way; with immediate
    // the fill is there at once.
    void SetValue(bool immediate, float value);
    // The pump item's callback: one step of the fill for each tick; always handled.
    static bool Pump(Gui::BaseItemImpl* item, Gui::BaseEventImpl* event);

    void SetPumpTime(float seconds) { m_pumpTime = seconds; }
    void SetTextChild(int32_t index) { m_textChild = index; }
    float GetPumpTime() const { return m_pumpTime; }
    int32_t GetTextChild() const { return m_textChild; }
    float GetMin() const { return m_min; }
    float GetMax() const { return m_max; }
    float GetValue() const { return m_value; }
    float GetShownFraction() const { return m_shownFraction; }
    float GetTargetFraction() const { return m_targetFraction; }
    float GetAnimFraction() const { return m_animFraction; }
    float GetAnimTarget() const { return m_animTarget; }
    const Gui::Handle& GetPumpItem() const { return m_pumpItem; }

    static Gui::BaseItemImpl* Create(Gui::BlobReader* reader);

private:
    // The value's place in the range, 0..1; a range of no width is full from its maximum on.
    float FractionOf(float value) const;
    void WriteText();
    // One pump step; false once the fill has settled.
    bool Step();
    void AskForTick();

    float m_pumpTime = 0.0f;
    float m_min = 0.0f;
    float m_max = 1.0f;
    float m_value = 0.0f;
    float m_shownFraction = 0.0f;
    float m_targetFraction = 0.0f;
    float m_animFraction = 0.0f;
    float m_animTarget = 0.0f;
    Gui::Handle m_pumpItem;
    int32_t m_textChild = -1;
};
