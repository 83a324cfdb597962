#include "ui/Widgets/cIP2_2DDropDown.h"

void cIP2_2DDropDown::Reset()
{
    cIP2_2DP::Reset();
    m_bIsOpen = false;
}

bool cIP2_2DDropDown::OnBack(bool pressed)
{
    if (!m_bIsOpen)
        return cIP2_2DP::OnBack(pressed);
    if (pressed)
        return true;
    CloseList();
    return true;
}
