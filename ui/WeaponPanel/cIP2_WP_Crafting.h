// cIP2_WP_Crafting: the crafting panel beside the weapon panel's grid in crafting mode: for the
// weapon chosen it shows the weapon, the upgrades that can be crafted from it and a dismantle
// button, or only Cancel while the team's task runs; focusing a button previews what it costs
// or yields against the team's ingredients. The frame activates it with crafting mode; its
// four buttons and owning frame come from the scene. It asks the game through the link.
#pragma once

#include <cstdint>

#include "ui/Items/cIP2_2DP.h"

class cIP2_WP_CraftingButton;
class cIP2_WP_Frame;

class cIP2_WP_Crafting : public cIP2_2DP
{
public:
    static constexpr uint32_t kItemType = 7031;
    static constexpr const char* kItemTypeName = "IP2UI_TYPE_GAME_WP_CRAFTING";
    // The ingredients' display names, in ingredient order.
    static const char* const kIngredientNames[4];
    enum Button : uint32_t
    {
        kButton_Main,
        kButton_Upgrade1,
        kButton_Upgrade2,
        kButton_Last,
        kButtonCount,
    };

    // A new item.
    static cIP2_2DP* CreateItem();

    void Reset() override;
    void SetActive(bool active) override;
    void UpdateLogic() override;
    void Render() override;
    uint16_t GetType() const override { return kItemType; }

    void SetFrame(cIP2_WP_Frame* frame) { m_frame = frame; }
    cIP2_WP_Frame* GetFrame() const { return m_frame; }
    void SetButton(Button which, cIP2_WP_CraftingButton* button) { m_buttons[which] = button; }
    cIP2_WP_CraftingButton* GetButton(Button which) const { return m_buttons[which]; }
    // Ignored while a task runs.
    void SetEquipment(int32_t equip);
    int32_t GetShownEquipment() const { return m_shown; }
    void SetPreview(int32_t equip, bool dismantle)
    {
        m_preview = equip;
        m_previewDismantle = dismantle;
    }
    void FocusCraftButton();
    bool OwnsFocus() const;
    void Layout();
    uint32_t GetLayoutTexture() const { return m_current; }
    bool IsTaskRunning() const { return m_taskRunning; }

private:
    void DrawPreview(uint32_t team, float top);
    void HideButtons();

    uint32_t m_textures[4] = {320, 325, 326, 327};
    uint32_t m_current = 0;
    bool m_texturesLoaded = false;
    cIP2_WP_Frame* m_frame = nullptr;
    int32_t m_shown = 50;
    int32_t m_selected = 50;
    int32_t m_preview = 50;
    bool m_previewDismantle = false;
    cIP2_WP_CraftingButton* m_buttons[kButtonCount] = {nullptr, nullptr, nullptr, nullptr};
    bool m_taskRunning = false;
};
