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

private:
    bool m_selected = false;
    bool m_pressed = false;
};
