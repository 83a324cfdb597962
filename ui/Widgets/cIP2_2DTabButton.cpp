#include "ui/Widgets/cIP2_2DTabButton.h"

void cIP2_2DTabButton::Reset()
{
    cIP2_2DButton::Reset();
    m_selected = false;
    m_pressed = false;
}

bool cIP2_2DTabButton::OnClick(uint32_t flags)
{
    (void)flags;
    m_pressed = true;
    return true;
}

bool cIP2_2DTabButton::TakePressed()
{
    const bool pressed = m_pressed;
    m_pressed = false;
    return pressed;
}
