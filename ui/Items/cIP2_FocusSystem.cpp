#include "ui/Items/cIP2_FocusSystem.h"

#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"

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

bool cIP2_FocusSystem::MoveFocus(Move move)
{
    cIP2_2DP* from = GetInstance().GetFocused();
    if (from == nullptr)
        return false;
    const uint32_t link = from->GetFocusLinkID(static_cast<int>(move));
    cIP2_2DP* to = link != 0 ? cIP2_2DScene::FindItem(from->GetScene(), link) : nullptr;
    if (to == nullptr || to == from || !to->HasFlagBits(cIP2_2DP::kFlag_Focusable))
        return false;
    GetInstance().Focus(to, 2u);
    return GetInstance().GetFocused() == to;
}
