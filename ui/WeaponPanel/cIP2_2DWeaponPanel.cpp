#include "ui/WeaponPanel/cIP2_2DWeaponPanel.h"

#include <cstring>

namespace
{
cIP2_2DWeaponPanel::Hooks s_hooks;

bool SameCell(const cIP2_2DWeaponPanel::Cell& a, const cIP2_2DWeaponPanel::Cell& b)
{
    return a.id == b.id && a.icon == b.icon && a.ammo == b.ammo && a.unlimited == b.unlimited && a.delay == b.delay &&
           std::memcmp(a.tint, b.tint, sizeof(a.tint)) == 0 && a.brightness == b.brightness &&
           a.fullBright == b.fullBright;
}
} // namespace

void cIP2_2DWeaponPanel::SetHooks(const Hooks& hooks)
{
    s_hooks = hooks;
}

const cIP2_2DWeaponPanel::Hooks& cIP2_2DWeaponPanel::GetHooks()
{
    return s_hooks;
}

void cIP2_2DWeaponPanel::Reset()
{
    cIP2_2DP::Reset();
    ClearCells();
    m_columnsInUse = 0;
    m_selectedRow = m_selectedColumn = kNoCell;
    m_description.clear();
    m_state = kState_Closed;
    m_team = -1;
}

void cIP2_2DWeaponPanel::ClearCells()
{
    for (auto& row : m_cells)
        for (Cell& cell : row)
            cell = Cell();
}

void cIP2_2DWeaponPanel::SetCellId(uint32_t row, uint32_t column, uint32_t id)
{
    if (row < kRows && column < kColumns)
        m_cells[row][column].id = id;
}

bool cIP2_2DWeaponPanel::SetCell(uint32_t row, uint32_t column, const Cell& cell)
{
    if (row >= kRows || column >= kColumns)
        return false;
    if (SameCell(m_cells[row][column], cell))
        return false;
    m_cells[row][column] = cell;
    return true;
}

bool cIP2_2DWeaponPanel::SelectById(uint32_t id, const std::string& description)
{
    for (uint32_t row = 0; row < kRows; ++row)
        for (uint32_t column = 0; column < kColumns; ++column)
        {
            if (m_cells[row][column].id != id)
                continue;
            m_selectedRow = uint8_t(row);
            m_selectedColumn = uint8_t(column);
            m_description = description;
            return true;
        }
    return false;
}

uint32_t cIP2_2DWeaponPanel::GetSelectedId() const
{
    if (m_selectedRow >= kRows || m_selectedColumn >= kColumns)
        return 0;
    return m_cells[m_selectedRow][m_selectedColumn].id;
}

uint32_t cIP2_2DWeaponPanel::GetFirstNonEmptyId() const
{
    for (const auto& row : m_cells)
        for (const Cell& cell : row)
            if (cell.id != 0)
                return cell.id;
    return 0;
}

void cIP2_2DWeaponPanel::Open(int32_t team)
{
    m_state = kState_Open;
    m_team = team;
    // A fresh panel picks its selection again.
    SetFlag(kDirty_Data);
    if (s_hooks.opened != nullptr)
        s_hooks.opened(*this, team);
}

void cIP2_2DWeaponPanel::Close(int32_t team)
{
    if (m_state == kState_Closed)
        return;
    m_state = kState_Closed;
    if (s_hooks.closed != nullptr)
        s_hooks.closed(*this, team);
}

void cIP2_2DWeaponPanel::Tick()
{
    if (m_state != kState_Open)
        return;
    if (s_hooks.populate != nullptr)
        s_hooks.populate(*this);
    if (s_hooks.describe != nullptr)
        s_hooks.describe(*this);
    ClearDirty(kDirty_Data);
}

int32_t cIP2_2DWeaponPanel::Accept()
{
    if (m_state != kState_Open || s_hooks.accept == nullptr)
        return 0;
    const int32_t accepted = s_hooks.accept(*this);
    if (accepted != 0)
        Close(m_team);
    return accepted;
}
