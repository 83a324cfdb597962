/*
 * Turns pointer events into focus, presses, drags and releases on the items of a 2D scene.
 * HandlePointer is the entry: it drops or queues events the scene must not act on yet, then has
 * PickItem find the item under the point. Picking also records the scroll zone there, so one press
 * can start both a zone's drag and an item's press. The pressed item, the open drop-down and the
 * edited text entry are remembered between events, and later events are judged against them.
 * Callbacks run along the way may delete items, so a press checks its item again before using it.
 */
#include <cmath>
#include <vector>

#include "XMath/XMathFunctions.h"
#include "XRender/display/XDisplayBase.h"
#include "XRender/display/XDisplayManager.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Items/cIP2_InputSystem.h"
#include "ui/Widgets/cIP2_2DDropDown.h"
#include "ui/Widgets/cIP2_2DScrollZoneInterface.h"
#include "ui/Widgets/cIP2_2DTextEntry.h"

namespace
{
// y is the top edge and the rectangle extends towards smaller y, with all four edges included. For
// x 10, y 50, w 20, h 30 the point (30, 20) is inside and (30, 19) is not.
bool Contains(const cIP2_Rect& r, float x, float y)
{
    return x >= r.x && x <= r.x + r.w && y <= r.y && y >= r.y - r.h;
}

// The display's pointer device, as the scroll zones read it (null: no display).
const XPointerDevice* CurrentPointer()
{
    const XDisplayBase* display = XDisplayManager::GetInstance()->GetCurrent();
    return display != nullptr ? &display->GetPointerDevice() : nullptr;
}

// The UI point as the items' rectangles are tested: less the offset, over the zoom (0 or not
// finite: unzoomed).
void ToPickPoint(float* x, float* y, float offsetX, float offsetY, float zoom)
{
    // A zoom of 0 would divide by zero, so it counts as 1. With zoom 2 and offset 10, an x of 110
    // becomes (110 - 10) / 2 = 50.
    if (zoom == 0.0f || !std::isfinite(zoom))
        zoom = 1.0f;
    *x = (*x - offsetX) / zoom;
    *y = (*y - offsetY) / zoom;
}

// The world rectangle an item takes the pointer in: a folded drop-down only on its line.
cIP2_Rect PickRect(const cIP2_2DP* item)
{
    const cIP2_2DDropDown* dropDown = dynamic_cast<const cIP2_2DDropDown*>(item);
    return dropDown != nullptr ? dropDown->GetPickRect() : item->GetWorldRect();
}

// Runs a release with the click mode of a release away from the pressed item.
void ReleaseAway(cIP2_2DP* item)
{
    cIP2_2DSystem* ui = cIP2_2DSystem::GetPublished();
    // The mode is changed only for the length of OnRelease and then put back, or the next ordinary
    // release would also run as one away from its item. Without a published system the release
    // still runs.
    const int32_t kept = ui != nullptr ? ui->m_ClickMode : 0;
    if (ui != nullptr)
        ui->m_ClickMode = 1;
    item->OnRelease();
    if (ui != nullptr)
        ui->m_ClickMode = kept;
}
} // namespace

// Returns the item with the smallest centre distance among those that hold the point, or null.
// Although const, the scan rewrites m_scrollZone and m_scrollZoneItem, and HandlePointer reads the
// zone after a press.
cIP2_2DP* cIP2_2DScene::PickItem(float x, float y, float offsetX, float offsetY, float zoom) const
{
    if (m_pFlowScene != nullptr && m_pFlowScene->IsFocusDisabled())
        return nullptr;
    float qx = x, qy = y;
    ToPickPoint(&qx, &qy, offsetX, offsetY, zoom);
    // An open drop-down keeps the pointer while it is under it, and only while it is clickable and
    // shown: one closing (gone inactive) lets the pointer reach what lies beneath.
    constexpr uint32_t kTakesPointer = cIP2_2DP::kFlag_Clickable | cIP2_2DP::kFlag_Active | cIP2_2DP::kFlag_ParentActive;
    if (m_openDropDown != nullptr && (m_openDropDown->GetFlags() & kTakesPointer) == kTakesPointer &&
        !m_openDropDown->IsInvisible() && Contains(PickRect(m_openDropDown), qx, qy))
        return m_openDropDown;
    // Cleared before the scan, or a zone from an earlier pick would stay in use with the pointer
    // no longer over it.
    m_scrollZone = nullptr;
    m_scrollZoneItem = nullptr;
    // The scene's own items in index order, then those lent to it, then the items of the scene
    // shown behind it.
    std::vector<cIP2_2DP*> items;
    auto take = [&items](const cIP2_2DScene* scene) {
        for (uint32_t i = 1; i < kIDCapacity; ++i)
            if (cIP2_2DP* item = scene->GetItemByIndex(i))
                items.push_back(item);
        items.insert(items.end(), scene->m_lent.begin(), scene->m_lent.end());
    };
    take(this);
    if (const cIP2_2DScene* behind = FindBackgroundScene())
        take(behind);
    // A focus root limits picking to its descendants. The scene's own root counts as no limit, so
    // lent items and those of the scene behind are not tested against it.
    const cIP2_2DP* root = m_focus.GetFocusRoot();
    if (root != nullptr && root->HasFlagBits(cIP2_2DP::kFlag_IsRoot))
        root = nullptr;
    const bool running = cIP2_2DSystem::GetInstance() != nullptr && cIP2_2DSystem::GetInstance()->GetClock().IsRunning();
    cIP2_2DP* best = nullptr;
    float bestDistance = 1e9f;
    for (cIP2_2DP* item : items)
    {
        // Invisible items are passed over here only while the clock runs.
        if (item == nullptr || item->HasFlagBits(cIP2_2DP::kFlag_IsRoot) || (running && item->IsInvisible()))
            continue;
        cIP2_2DScrollZoneInterface* zone = dynamic_cast<cIP2_2DScrollZoneInterface*>(item);
        if (!item->IsShown() || (!item->HasFlagBits(cIP2_2DP::kFlag_Clickable) && zone == nullptr))
            continue;
        if (root != nullptr && !item->IsDescendantOf(root))
            continue;
        const cIP2_Rect rect = PickRect(item);
        if (!Contains(rect, qx, qy))
            continue;
        if (zone != nullptr)
        {
            // A zone is noted but not returned, so an item lying on it can still be picked. Where
            // zones overlap, the last in list order is kept.
            m_scrollZone = zone, m_scrollZoneItem = item;
            continue;
        }
        const float dx = rect.x + rect.w / 2.0f - x, dy = rect.y - rect.h / 2.0f - y;
        const float distance = XMath::Sqrt(dx * dx + dy * dy);
        // The comparison is strict, so at equal distance the earlier item stays: an own item
        // before a lent one, and both before one from the scene behind.
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = item;
        }
    }
    return best;
}

const cIP2_2DScene* cIP2_2DScene::FindBackgroundScene() const
{
    const cIP2_RFlowScene* mine = dynamic_cast<const cIP2_RFlowScene*>(m_pFlowScene);
    const cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    if (mine == nullptr || flow == nullptr || mine->m_BGSceneID == 0)
        return nullptr;
    const cIP2_RFlowScene* behind = flow->GetNavigation().GetBackgroundScene(true, true);
    const cIP2_2DScene* scene = behind != nullptr ? behind->GetScene() : nullptr;
    // Returning this scene as its own background would list its items twice in PickItem.
    return scene != this ? scene : nullptr;
}

// Returns the pressed item, or null if a callback deleted it, so the caller must go on with the
// result and not with the pointer it passed in.
cIP2_2DP* cIP2_2DScene::NotePressed(cIP2_2DP* pressed)
{
    {
        // Closing a list or ending an edit runs callbacks, which may delete the pressed item (of
        // this scene or of the one shown behind it).
        cIP2_2DScene* pressedScene = pressed != nullptr ? pressed->GetScene() : nullptr;
        const ItemWalk walk(this);
        const ItemWalk behindWalk(pressedScene != this ? pressedScene : nullptr);
        if (m_openDropDown != nullptr && m_openDropDown != pressed)
        {
            if (cIP2_2DDropDown* open = dynamic_cast<cIP2_2DDropDown*>(m_openDropDown))
                open->CloseList();
            m_openDropDown = nullptr;
        }
        else if (m_editedTextEntry != nullptr && m_editedTextEntry != pressed)
        {
            m_editedTextEntry->EndEditing();
            m_editedTextEntry = nullptr;
        }
        // This test has to come before the casts below, which would otherwise read a deleted item.
        if (walk.Gone(pressed) || behindWalk.Gone(pressed))
            return nullptr;
    }
    if (cIP2_2DDropDown* dropDown = dynamic_cast<cIP2_2DDropDown*>(pressed))
        m_openDropDown = dropDown;
    if (cIP2_2DTextEntry* entry = dynamic_cast<cIP2_2DTextEntry*>(pressed))
        m_editedTextEntry = entry;
    return pressed;
}

// Null takes the focus away both in this scene's focus system and globally. For an item, success
// is judged by the global focus really being on it afterwards.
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
    if (cIP2_2DSystem* ui = cIP2_2DSystem::GetPublished())
    {
        // The raw point is stored first and then converted in place, so readers of m_RoutedPoint
        // get item coordinates.
        ui->m_RoutedPoint[0] = x, ui->m_RoutedPoint[1] = y;
        ToPickPoint(&ui->m_RoutedPoint[0], &ui->m_RoutedPoint[1], offsetX, offsetY, zoom);
        ui->m_bHasRoutedPoint = true;
    }
    // While the deferred target exists, a press or release is queued if the focused item belongs
    // to another lock group, and the two variant kinds are dropped. Moves still go through, and
    // once the target is gone everything runs as usual.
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
        // Read back from the global focus instead of using the picked item, because the press must
        // go to whichever item holds the focus after the change.
        m_pressedItem = cIP2_FocusSystem::GetGlobalFocus();
        m_pressedItem = NotePressed(m_pressedItem);
        if (m_scrollZone != nullptr)
            m_scrollZone->BeginDrag(CurrentPointer());
        if (m_pressedItem != nullptr)
            m_pressedItem->OnPress();
        break;
    }
    case kPointer_Move:
    {
        // While a zone is being dragged, the move stops here: no item is picked and the focus
        // stays as it is.
        if (m_scrollZone != nullptr && (m_scrollZone->ContinueDrag(CurrentPointer()) || m_scrollZone->IsDragging()))
            break;
        cIP2_2DP* picked = PickItem(x, y, offsetX, offsetY, zoom);
        // During a move only the pressed item may hold the focus. Over anything else, or over
        // nothing, the focus is cleared, and sliding back onto the pressed item restores it.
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
        // A release that the zone takes as the end of its drag does not reach the pressed item, so
        // scrolling does not click it.
        if (m_scrollZone != nullptr && m_scrollZone->EndDrag(CurrentPointer()))
            break;
        cIP2_2DP* focused = cIP2_FocusSystem::GetGlobalFocus();
        // Press an item, slide off it and let go: the move cleared the focus, so the two differ
        // and the item gets its release as one away from it.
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
        // These kinds pick nothing; they go to the item already focused, and only if the point
        // lies in its world rectangle.
        if (focused == nullptr || !Contains(focused->GetWorldRect(), x, y))
            break;
        // The drop-down handler is asked first for secondary events, and the general handlers run
        // only if it returns false.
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
