// cIP2_2DWeaponPanel: the grid weapon panel of the in-game HUD: 5 rows of 10 cells, each with
// an id (the UI id type high, the game's item + 1 low; 0 empty), an icon, a count and how it
// looks. It knows nothing of weapons: while it is open it asks the game's hooks to fill the
// cells and to describe the selected one, a choice asks the accept hook, and it tells the game
// when it opens and closes. The hooks are process-wide, installed once by the game. Main thread.
#pragma once

#include <cstdint>
#include <string>

#include "ui/Items/cIP2_2DP.h"

class cIP2_2DWeaponPanel : public cIP2_2DP
{
public:
    // Its look is its own, not the base item's plain quad: it draws nothing of the base's.
    void Render() override {}
    static constexpr uint32_t kRows = 5;
    static constexpr uint32_t kColumns = 10;
    static constexpr uint8_t kNoCell = 255;
    // The state while it is open for a choice.
    static constexpr uint32_t kState_Closed = 0;
    static constexpr uint32_t kState_Open = 2;

    struct Cell
    {
        uint32_t id = 0;
        uint32_t icon = 0;
        uint32_t ammo = 0;
        bool unlimited = false;
        uint32_t delay = 0;
        float tint[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        float brightness = 0.0f;
        bool fullBright = false;
    };

    // The game's hooks; a null one is skipped.
    struct Hooks
    {
        int32_t (*populate)(cIP2_2DWeaponPanel& panel) = nullptr;
        void (*describe)(cIP2_2DWeaponPanel& panel) = nullptr;
        int32_t (*accept)(cIP2_2DWeaponPanel& panel) = nullptr;
        void (*opened)(cIP2_2DWeaponPanel& panel, int32_t team) = nullptr;
        void (*closed)(cIP2_2DWeaponPanel& panel, int32_t team) = nullptr;
    };
    static void SetHooks(const Hooks& hooks);
    static const Hooks& GetHooks();

    void Reset() override;

    // ---- the cells ----
    void ClearCells();
    void SetCellId(uint32_t row, uint32_t column, uint32_t id);
    // Whether the cell changed; outside the grid nothing is written.
    bool SetCell(uint32_t row, uint32_t column, const Cell& cell);
    const Cell& GetCell(uint32_t row, uint32_t column) const { return m_cells[row][column]; }
    // Selects the first cell holding the id and shows the description; false when none does.
    bool SelectById(uint32_t id, const std::string& description);
    void SetDescription(const std::string& description) { m_description = description; }
    const std::string& GetDescription() const { return m_description; }
    // The selected cell's id; 0 with none selected.
    uint32_t GetSelectedId() const;
    uint8_t GetSelectedRow() const { return m_selectedRow; }
    uint8_t GetSelectedColumn() const { return m_selectedColumn; }
    // The first non-empty cell's id in grid order; 0 when all are empty.
    uint32_t GetFirstNonEmptyId() const;
    void SetColumnsInUse(uint32_t columns) { m_columnsInUse = columns; }
    uint32_t GetColumnsInUse() const { return m_columnsInUse; }

    // ---- open and close, as the HUD scene drives them ----
    void Open(int32_t team);
    void Close(int32_t team);
    uint32_t GetState() const { return m_state; }
    // The frame while open: fill, then describe; the changed mark is taken afterwards.
    void Tick();
    // The player's choice of the selected cell: the accept hook's answer (0 refused); an
    // accepted choice closes the panel.
    int32_t Accept();

private:
    Cell m_cells[kRows][kColumns];
    uint32_t m_columnsInUse = 0;
    uint8_t m_selectedRow = kNoCell;
    uint8_t m_selectedColumn = kNoCell;
    std::string m_description;
    uint32_t m_state = kState_Closed;
    int32_t m_team = -1;
};
