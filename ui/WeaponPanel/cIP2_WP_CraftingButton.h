// cIP2_WP_CraftingButton: one of the crafting panel's four buttons: it crafts its equipment,
// dismantles it, or cancels the team's running task. Its title turns grey or red when the
// crafting manager would refuse it; a refused click plays the reject sound and, where one
// applies, a commentary line saying why. The crafting panel lays it out.
#pragma once

#include <cstdint>

#include "ui/Widgets/cIP2_2DButton.h"

class cIP2_WP_Crafting;

class cIP2_WP_CraftingButton : public cIP2_2DButton
{
public:
    static constexpr uint32_t kItemType = 7032;
    static constexpr const char* kItemTypeName = "IP2UI_TYPE_GAME_WP_CRAFTING_BUTTON";
    // The commentary kinds of refused clicks.
    enum : uint32_t
    {
        kCommentary_NotEnoughAmmo = 30,
        kCommentary_MissingIngredients = 31,
        kCommentary_CraftingInProgress = 32,
        kCommentary_DismantleInProgress = 33,
        kCommentary_WeaponDelayed = 34,
    };

    // A new item.
    static cIP2_2DP* CreateItem();
    // The commentary for a refusal's status bits; 0 for none.
    static uint32_t CommentaryFor(uint16_t status);

    void Reset() override;
    void UpdateLogic() override;
    void OnFocusGained(uint32_t flags) override;
    void OnFocusLost() override;
    bool OnClick(uint32_t flags) override;
    uint16_t GetType() const override { return kItemType; }

    void SetPanel(cIP2_WP_Crafting* panel) { m_panel = panel; }
    void SetEquipment(int32_t equip);
    int32_t GetEquipment() const { return m_equip; }
    // Dismantle mode clears cancel mode and the other way round.
    void SetDismantleMode(bool on);
    void SetCancelMode(bool on);
    bool IsDismantleMode() const { return m_dismantle; }
    bool IsCancelMode() const { return m_cancel; }
    void UpdateTitle();
    // Whether focus moves in the crafting panel stop at this button going up (first) or down
    // (last).
    void SetFocusEnds(bool first, bool last)
    {
        m_focusFirst = first;
        m_focusLast = last;
    }
    bool IsFocusFirst() const { return m_focusFirst; }
    bool IsFocusLast() const { return m_focusLast; }

private:
    uint16_t Status(uint32_t team);

    int32_t m_equip = 50;
    bool m_dismantle = false;
    bool m_cancel = false;
    bool m_focusFirst = false;
    bool m_focusLast = false;
    cIP2_WP_Crafting* m_panel = nullptr;
};
