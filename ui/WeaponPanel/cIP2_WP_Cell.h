// cIP2_WP_Cell: one cell of the in-game weapon panel: a weapon's icon in one of three looks
// (available, delayed, unavailable), its ammunition and its delay; focusing it describes the
// weapon and clicking it takes the weapon (or, in crafting mode, shows it in the crafting
// panel). Its drawing is cached and rebuilt only when what it shows changes. The frame that
// holds it lays it out. It asks the game through the weapon-panel link.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/Items/cIP2_2DP.h"

class cIP2_WP_Frame;

class cIP2_WP_Cell : public cIP2_2DP
{
public:
    static constexpr uint32_t kItemType = 7030;
    static constexpr const char* kItemTypeName = "IP2UI_TYPE_GAME_WP_CELL";
    enum IconState : uint32_t
    {
        kIcon_None = 0,
        kIcon_Available = 1,
        kIcon_Delayed = 2,
        kIcon_Unavailable = 3,
    };

    // A new item.
    static cIP2_2DP* CreateItem();

    void Reset() override;
    void UpdateLogic() override;
    void Render() override;
    void OnFocusGained(uint32_t flags) override;
    void OnFocusLost() override;
    bool OnClick(uint32_t flags) override;
    uint16_t GetType() const override { return kItemType; }

    void SetEquipment(int32_t equip) { m_equip = equip; }
    int32_t GetEquipment() const { return m_equip; }
    void SetFrame(cIP2_WP_Frame* frame) { m_frame = frame; }
    void ForceIconRefresh() { m_forceIcon = true; }
    uint32_t GetWantedState() const { return m_wanted; }
    uint32_t GetShownState() const { return m_shown; }
    uint32_t GetIcon() const { return m_icon; }
    // The counts and delays drawn in the cell's own colour instead of white and grey.
    void SetTintTexts(bool on) { m_tintTexts = on; }

private:
    bool m_tintTexts = false;
    struct Drawn
    {
        uint32_t ammo = 0;
        uint32_t delay = 0;
        int32_t team = -1;
        bool crafting = false;
        int32_t equip = 78;
        uint32_t icon = 0;
    };
    uint32_t NormalState(uint32_t team, uint8_t ammo, uint8_t delay);
    uint32_t CraftingState(uint32_t team, uint8_t ammo, uint8_t delay);
    void RefreshIcon();
    void Rebuild(const Drawn& now);

    uint32_t m_icon = 0;
    uint32_t m_highlight[2] = {4, 170};
    uint32_t m_background[2] = {7570, 7700};
    int32_t m_equip = 50;
    cIP2_WP_Frame* m_frame = nullptr;
    uint32_t m_shown = kIcon_None;
    uint32_t m_wanted = kIcon_None;
    bool m_forceIcon = false;
    bool m_cached = false;
    Drawn m_last;
};
