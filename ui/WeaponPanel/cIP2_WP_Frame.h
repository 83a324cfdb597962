// cIP2_WP_Frame: the in-game weapon panel: a grid of weapon cells that slides in from the
// right edge of the screen, a description line, the team's four crafting ingredients and, when
// the match allows crafting, a crafting mode in which the cells choose what to craft or
// dismantle. The HUD scene opens it (state 2) and a choice or the close button closes it
// (state 3); it rests at x 0 open (1) and x 750 off screen (0). Its children and grid settings
// come from the scene that holds it. It asks the game through the weapon-panel link.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/Items/cIP2_2DP.h"

class cIP2_2DButton;
class cIP2_2DTabButton;
class cIP2_2DTxt;
class cIP2_WP_Cell;
class cIP2_WP_Crafting;

class cIP2_WP_Frame : public cIP2_2DP
{
public:
    static constexpr uint32_t kItemType = 7029;
    static constexpr const char* kItemTypeName = "IP2UI_TYPE_GAME_WP_FRAME";
    static constexpr uint32_t kCraftedCells = 78;
    static constexpr float kOffScreenX = 750.0f;
    enum State : uint32_t
    {
        kState_Closed = 0,
        kState_Open = 1,
        kState_Opening = 2,
        kState_Closing = 3,
    };

    // The children by role, as the scene gives them (any may be missing).
    struct Roles
    {
        cIP2_WP_Crafting* crafting = nullptr;
        cIP2_2DTxt* description = nullptr;
        cIP2_2DP* title[3] = {nullptr, nullptr, nullptr}; // left, middle, right
        cIP2_2DP* sides[2] = {nullptr, nullptr};
        cIP2_2DP* footer[3] = {nullptr, nullptr, nullptr};
        cIP2_2DP* secondBar[3] = {nullptr, nullptr, nullptr};
        cIP2_2DP* ingredientIcons[4] = {nullptr, nullptr, nullptr, nullptr};
        cIP2_2DButton* ingredientCounts[4] = {nullptr, nullptr, nullptr, nullptr};
        cIP2_2DTabButton* normalTab = nullptr;
        cIP2_2DTabButton* craftingTab = nullptr;
        cIP2_2DP* overlay = nullptr;
    };
    struct Grid
    {
        uint32_t columns = 0;
        uint32_t pitch = 0;
        uint32_t header = 0;
        uint32_t footerRows = 0;
    };

    // A new item.
    static cIP2_2DP* CreateItem();

    void Reset() override;
    using cIP2_2DP::Update;
    void Update(float delta) override;
    void UpdateLogic() override;
    void Render() override;
    uint16_t GetType() const override { return kItemType; }

    // ---- what the scene gives it ----
    Roles& GetRoles() { return m_roles; }
    void SetGrid(const Grid& grid) { m_grid = grid; }
    const Grid& GetGrid() const { return m_grid; }
    std::vector<cIP2_WP_Cell*>& GetCells() { return m_cells; }
    std::vector<cIP2_2DP*>& GetCraftedCells() { return m_crafted; }

    // ---- its operations ----
    void SetCraftingMode(bool on);
    bool IsCraftingMode() const { return m_craftingMode; }
    // Lays the grid out for the panel team's crafted weapons.
    void Relayout();
    // Only while open or opening: plays its sound and slides out.
    void Close(int32_t team, uint32_t flags);
    // The HUD scene opens it.
    void Open() { m_state = kState_Opening; }
    void ShowCraftingEquipment(int32_t equip);
    void FocusCraftButton();
    // The description item shows the text of the id from its next draw.
    void SetDescription(const char* textId);
    void RequestFocusRefresh() { m_focusRefresh = true; }
    uint32_t GetState() const { return m_state; }
    void SetState(uint32_t state) { m_state = state; }
    const char* GetFontName() const { return "OrnitonsSerial-Regular"; }

private:
    void Slide();
    void DrawIngredientCounts();
    void SetChildImages(const uint32_t footer[3], const uint32_t title[3], const uint32_t sides[2],
                        const uint32_t secondBar[3]);

    Roles m_roles;
    Grid m_grid;
    std::vector<cIP2_WP_Cell*> m_cells;
    std::vector<cIP2_2DP*> m_crafted;
    bool m_craftingMode = false;
    bool m_focusRefresh = false;
    uint32_t m_state = kState_Closed;
};
