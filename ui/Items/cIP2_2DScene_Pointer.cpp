#include <cmath>
#include <vector>

#include "XMath/XMathFunctions.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Items/cIP2_InputSystem.h"

namespace
{
bool Contains(const cIP2_Rect& r, float x, float y)
{
    return x >= r.x && x <= r.x + r.w && y <= r.y && y >= r.y - r.h;
}

// Runs a release with the click mode of a release away from the pressed item.
void ReleaseAway(cIP2_2DP* item)
{
    cIP2_2DSystem* ui = cIP2_2DSystem::GetPublished();
    const int32_t kept = ui != nullptr ? ui->m_ClickMode : 0;
    if (ui != nullptr)
        ui->m_ClickMode = 1;
    item->OnRelease();
    if (ui != nullptr)
        ui->m_ClickMode = kept;
}
} // namespace

cIP2_2DP* cIP2_2DScene::PickItem(float x, float y, float offsetX, float offsetY, float zoom) const
{
    if (m_pFlowScene != nullptr && m_pFlowScene->IsFocusDisabled())
        return nullptr;
    if (zoom == 0.0f || !std::isfinite(zoom))
        zoom = 1.0f;
    const float qx = (x - offsetX) / zoom, qy = (y - offsetY) / zoom;
    cIP2_2DP* best = nullptr;
    float bestDistance = 1e9f;
    // The scene's own items in index order, then those lent to it.
    std::vector<cIP2_2DP*> items;
    for (uint32_t i = 1; i < kIDCapacity; ++i)
        if (cIP2_2DP* item = GetItemByIndex(i))
            items.push_back(item);
    items.insert(items.end(), m_lent.begin(), m_lent.end());
    for (cIP2_2DP* item : items)
    {
        if (item == nullptr || item->HasFlagBits(cIP2_2DP::kFlag_Invisible | cIP2_2DP::kFlag_IsRoot))
            continue;
        if (!item->HasFlagBits(cIP2_2DP::kFlag_Active) || !item->HasFlagBits(cIP2_2DP::kFlag_ParentActive) ||
            !item->HasFlagBits(cIP2_2DP::kFlag_Clickable))
            continue;
        const cIP2_Rect rect = item->GetWorldRect();
        if (!Contains(rect, qx, qy))
            continue;
        const float dx = rect.x + rect.w / 2.0f - x, dy = rect.y - rect.h / 2.0f - y;
        const float distance = XMath::Sqrt(dx * dx + dy * dy);
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = item;
        }
    }
    return best;
}

void cIP2_2DScene::FocusItemOrHand(cIP2_2DP* item, uint32_t flags)
{
    if (item == nullptr)
    {
        m_focus.FocusItem(nullptr, 0);
        cIP2_FocusSystem::HandGlobalFocus(nullptr);
        return;
    }
    // An item under the pointer that is not among the candidates (clickable but not focusable,
    // or shown after they were collected) still takes the focus, directly.
    if (!m_focus.FocusItem(item, flags) || cIP2_FocusSystem::GetGlobalFocus() != item)
        cIP2_FocusSystem::HandGlobalFocus(item, flags);
}

void cIP2_2DScene::HandlePointer(int32_t kind, float x, float y, float offsetX, float offsetY, float zoom)
{
    if (!cIP2_InputSystem::IsInputEnabled() || (m_pFlowScene != nullptr && m_pFlowScene->IsFocusDisabled()))
        return;
    const uint32_t target = m_deferred.target;
    if (target != 0 && FindItem(this, target) != nullptr)
    {
        if (kind == kPointer_Press || kind == kPointer_Release)
        {
            cIP2_2DP* focused = cIP2_FocusSystem::GetGlobalFocus();
            if (focused != nullptr && focused->GetModifiedLockGroup() != target)
            {
                QueueDeferredPointer(target, focused->GetFullID(), kind == kPointer_Press, x, y);
                return;
            }
        }
        else if (kind == kPointer_PressVariant || kind == kPointer_SecondaryVariant)
            return;
    }
    switch (kind)
    {
    case kPointer_Press:
    {
        cIP2_2DP* picked = PickItem(x, y, offsetX, offsetY, zoom);
        if (picked != cIP2_FocusSystem::GetGlobalFocus())
            FocusItemOrHand(picked, cIP2_FocusSystem::kFlags_Pointer);
        m_pressedItem = cIP2_FocusSystem::GetGlobalFocus();
        if (m_pressedItem != nullptr)
            m_pressedItem->OnPress();
        break;
    }
    case kPointer_Move:
    {
        cIP2_2DP* picked = PickItem(x, y, offsetX, offsetY, zoom);
        if (picked != nullptr && picked == m_pressedItem)
        {
            if (cIP2_FocusSystem::GetGlobalFocus() != picked)
                FocusItemOrHand(picked, cIP2_FocusSystem::kFlags_Pointer);
        }
        else
            FocusItemOrHand(nullptr, 0);
        cIP2_2DP* focused = cIP2_FocusSystem::GetGlobalFocus();
        if (focused != nullptr && focused == m_pressedItem)
            focused->OnDrag(x, y);
        else if (m_pressedItem != nullptr && focused != nullptr)
            ReleaseAway(m_pressedItem);
        break;
    }
    case kPointer_Release:
    {
        cIP2_2DP* focused = cIP2_FocusSystem::GetGlobalFocus();
        if (focused != m_pressedItem)
        {
            if (m_pressedItem != nullptr)
                ReleaseAway(m_pressedItem);
        }
        else if (focused != nullptr)
            focused->OnRelease();
        break;
    }
    case kPointer_AltPress:
    case kPointer_SecondaryPress:
    case kPointer_SecondaryRelease:
    {
        cIP2_2DP* focused = cIP2_FocusSystem::GetGlobalFocus();
        if (focused == nullptr || !Contains(focused->GetWorldRect(), x, y))
            break;
        if (kind == kPointer_AltPress)
            focused->OnDropDownPointerAlt(x, y);
        else if (!focused->OnDropDownPointer(x, y))
            kind == kPointer_SecondaryPress ? focused->OnPointerAltPress(x, y) : focused->OnPointerAltRelease(x, y);
        break;
    }
    default:
        break;
    }
}
