// cIP2_2DTabButton: a tab of a UI tab bar: selected or not, and whether it was pressed since
// it was last asked. Scenes own it.
#pragma once

#include "ui/Widgets/cIP2_2DButton.h"

class cIP2_2DTabButton : public cIP2_2DButton
{
public:
    void Reset() override;
    void Select() { m_selected = true; }
    void Deselect() { m_selected = false; }
    bool IsSelected() const override { return m_selected; }
    bool OnClick(uint32_t flags) override;
    // Whether it was pressed since the last call; the press is taken.
    bool TakePressed();

    // The tab bar it belongs to, the menu it opens (an item ID, 0 none), whether the bar starts
    // on it and whether the shoulder inputs move the bar's selection.
    uint32_t GetTabButtonGroup() const { return m_group; }
    void SetTabButtonGroup(uint32_t group) { m_group = group; }
    uint32_t GetTabMenuID() const { return m_menuId; }
    void SetTabMenuID(uint32_t id) { m_menuId = id; }
    bool IsFirstTab() const { return m_firstTab; }
    void SetFirstTab(bool on) { m_firstTab = on; }
    bool UsesShoulderButtons() const { return m_shoulder; }
    void SetUsesShoulderButtons(bool on) { m_shoulder = on; }

private:
    bool m_selected = false;
    bool m_pressed = false;
    uint32_t m_group = 0;
    uint32_t m_menuId = 0;
    bool m_firstTab = false;
    bool m_shoulder = false;
};
