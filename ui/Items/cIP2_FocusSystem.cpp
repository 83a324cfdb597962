#include "ui/Items/cIP2_FocusSystem.h"

#include "ui/Items/cIP2_2DP.h"

cIP2_FocusSystem& cIP2_FocusSystem::GetInstance()
{
    static cIP2_FocusSystem system;
    return system;
}

void cIP2_FocusSystem::Focus(cIP2_2DP* item, uint32_t flags)
{
    if (item == m_focused)
        return;
    cIP2_2DP* lost = m_focused;
    m_focused = item;
    if (lost != nullptr)
        lost->KillFocus();
    if (item != nullptr && !item->SetFocus(flags) && m_focused == item)
        m_focused = nullptr;
}

void cIP2_FocusSystem::Forget(const cIP2_2DP* item)
{
    if (m_focused == item)
        m_focused = nullptr;
}
