// The focus system's directional moves, tab bars, focus root and history.
#include <algorithm>
#include <cmath>
#include <limits>

#include "XMath/XMathFunctions.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Widgets/cIP2_2DTabButton.h"

namespace
{
// The ray's far end sits at this coordinate, not this far from its start: a move left from x 100
// casts from 100 to -5000.
constexpr float kRayLength = 5000.0f;
constexpr float kNoBest = 1e8f;

struct Point
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// Where the ray A to B crosses the segment C to D (z 0); false when it misses or runs along it.
bool Intersect(const Point& a, const Point& b, const cIP2_Segment& side, Point* hit)
{
    // Solves A + r * t = C + s * u, where t is the share of the ray and u the share of the side. A
    // ray from (0, 0) to (5000, 0) and a side from (100, -10) to (100, 30) give den 200000, t 0.02
    // and u 0.25, so the hit is (100, 0).
    const float rx = b.x - a.x, ry = b.y - a.y;
    const float sx = side.x1 - side.x0, sy = side.y1 - side.y0;
    const float wx = a.x - side.x0, wy = a.y - side.y0;
    const float den = rx * sy - ry * sx;
    // Zero means the two are parallel or the side has no length; dividing by it would give no
    // usable point.
    if (den == 0.0f || !std::isfinite(den))
        return false;
    const float t = (sx * wy - sy * wx) / den;
    const float u = (rx * wy - ry * wx) / den;
    // Both ends count, so a ray that just touches a corner hits. The test is written negated so
    // that a NaN in t or u is a miss too.
    if (!(t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f))
        return false;
    *hit = Point{a.x + rx * t, a.y + ry * t, 0.0f};
    return true;
}
} // namespace

bool cIP2_FocusSystem::MoveFocusLeft()
{
    return Move(kLeft);
}

bool cIP2_FocusSystem::MoveFocusRight()
{
    return Move(kRight);
}

bool cIP2_FocusSystem::MoveFocusUp()
{
    return Move(kUp);
}

bool cIP2_FocusSystem::MoveFocusDown()
{
    return Move(kDown);
}

// The four public moves differ only in the direction they pass on; links, ray and choice are all
// in Move.
bool cIP2_FocusSystem::Move(Direction direction)
{
    if (!TakesInput(false))
        return false;
    cIP2_2DP* from = GetFocusedItem();
    if (from == nullptr || from->IsFocusLinkBlocked(direction))
        return false;
    // A link outranks the ray. When the linked item is shown but is no candidate, the focus stays
    // where it is and the move still counts as honoured, so no search replaces the link.
    if (cIP2_2DP* linked = FindShownItem(from->GetFocusLinkID(direction)))
    {
        const int32_t index = FindCandidate(linked);
        if (index >= 0)
        {
            m_current = static_cast<uint32_t>(index);
            FocusCurrent(kFlags_Move);
        }
        return true;
    }
    float anchor[3];
    from->GetFocusAnchor(anchor);
    const bool horizontal = direction == kLeft || direction == kRight;
    // Both ends start at the anchor and only the coordinate along the move is replaced, which
    // keeps the ray level or upright. It leaves from the item's edge on the side of the move; y
    // grows upwards.
    Point a{anchor[0], anchor[1], anchor[2]}, b = a;
    switch (direction)
    {
    case kLeft:
        a.x = from->GetLeftEdge(), b.x = -kRayLength;
        break;
    case kRight:
        a.x = from->GetRightEdge(), b.x = kRayLength;
        break;
    case kUp:
        a.y = from->GetTopEdge(), b.y = kRayLength;
        break;
    case kDown:
        a.y = from->GetBottomEdge(), b.y = -kRayLength;
        break;
    }
    const bool casting = from->GetFocusCasting();
    // The focused item's edge the candidates must lie beyond, read once for the whole search.
    float fromEdge = 0.0f;
    // Left and right compare the leading edges, up compares bottom edges and down compares top
    // edges. The comparison is strict: moving left from a left edge of 100, an item at 90
    // qualifies even if it overlaps, one at 100 does not.
    switch (direction)
    {
    case kLeft:
        fromEdge = from->GetLeftEdge();
        break;
    case kRight:
        fromEdge = from->GetRightEdge();
        break;
    case kUp:
        fromEdge = from->GetBottomEdge();
        break;
    case kDown:
        fromEdge = from->GetTopEdge();
        break;
    }
    int32_t best = -1;
    // With focus casting, the first pass accepts only items the ray crosses, and a second pass
    // runs if there were none. Without casting one pass does it all, since an item the ray misses
    // is measured by its anchor at once.
    for (int pass = 0; pass < 2 && best < 0; ++pass)
    {
        const bool strict = pass == 0;
        if (!strict && !casting)
            break;
        float bestDistance = kNoBest;
        // The square of the best distance: a candidate whose square is not smaller cannot have
        // a strictly smaller root (the root is monotonic), so only the others take one.
        float bestSquare = std::numeric_limits<float>::infinity();
        for (int32_t i = 0; i < GetCandidateCount(); ++i)
        {
            cIP2_2DP* item = m_candidates[static_cast<size_t>(i)];
            if (static_cast<uint32_t>(i) == m_current || item == nullptr)
                continue;
            // The side of the move first: most candidates lie behind it and need nothing more.
            bool beyond = false;
            switch (direction)
            {
            case kLeft:
                beyond = item->GetLeftEdge() < fromEdge;
                break;
            case kRight:
                beyond = item->GetRightEdge() > fromEdge;
                break;
            case kUp:
                beyond = item->GetBottomEdge() > fromEdge;
                break;
            case kDown:
                beyond = item->GetTopEdge() < fromEdge;
                break;
            }
            if (!beyond || item->GetClickOffOnly() || !item->CanTakeFocus())
                continue;
            cIP2_Segment side;
            // The ray is tested against the side that faces the focused item: a move left meets
            // the right side of its target.
            switch (direction)
            {
            case kLeft:
                side = item->GetRightSide();
                break;
            case kRight:
                side = item->GetLeftSide();
                break;
            case kUp:
                side = item->GetBottomSide();
                break;
            case kDown:
                side = item->GetTopSide();
                break;
            }
            Point p;
            if (!Intersect(a, b, side, &p))
            {
                if (casting && strict)
                    continue;
                float other[3];
                item->GetFocusAnchor(other);
                p = Point{other[0], other[1], other[2]};
            }
            // In the second pass the distance along the move is dropped, so the item best in line
            // wins, however far away. Moving right from (100, 50), an anchor at (900, 60) counts
            // 10 and one at (200, 90) counts 40 (all z 0): the first is taken.
            if (casting && !strict)
                (horizontal ? p.x : p.y) = horizontal ? a.x : a.y;
            const float dx = a.x - p.x, dy = a.y - p.y, dz = a.z - p.z;
            const float square = dx * dx + dy * dy + dz * dz;
            if (square >= bestSquare)
                continue;
            const float distance = XMath::Sqrt(square);
            // Strictly smaller, so of two equally near candidates the earlier in the sorted list
            // is kept.
            if (distance < bestDistance)
            {
                bestDistance = distance;
                bestSquare = square;
                best = i;
            }
        }
    }
    if (best < 0)
        return false;
    // FocusCurrent is given only flags, so the index must be set before the call.
    m_current = static_cast<uint32_t>(best);
    FocusCurrent(kFlags_Move);
    return true;
}

void cIP2_FocusSystem::SelectNextTab()
{
    SelectNeighbourTab(true);
}

void cIP2_FocusSystem::SelectPreviousTab()
{
    SelectNeighbourTab(false);
}

void cIP2_FocusSystem::SelectNeighbourTab(bool next)
{
    // While the open drop-down itself has the focus, the shoulder inputs leave the tabs alone.
    cIP2_2DP* top = GetFocusedItem();
    if (top != nullptr && top->GetType() == cIP2_2DScene::kType_DropDown && m_pOwner != nullptr &&
        m_pOwner->GetOpenDropDown() == top)
        return;
    // A lookup with find, since the index operator would add an empty bar for an unknown group.
    const auto group = m_tabGroups.find(m_shoulderGroup);
    if (group == m_tabGroups.end())
        return;
    cIP2_2DTabButton* selected = nullptr;
    for (cIP2_2DTabButton* tab : group->second)
        if (tab != nullptr && tab->IsShown() && tab->IsSelected())
        {
            selected = tab;
            break;
        }
    if (selected == nullptr)
        return;
    // A link ID carries the item type in its upper 16 bits and a number in the lower 16, and
    // counts only if both are non-zero. The sideways link is tried first and the vertical one
    // second, so bars laid out in a row or a column both work.
    const uint32_t first = selected->GetFocusLinkID(next ? kRight : kLeft);
    uint32_t link = (first >> 16) != 0 && (first & 0xFFFFu) != 0 ? first : selected->GetFocusLinkID(next ? kDown : kUp);
    const uint32_t tabType = cIP2_2DScene::kType_TabButton;
    if ((link >> 16) != tabType || (link & 0xFFFFu) == 0)
        return;
    cIP2_2DTabButton* target = dynamic_cast<cIP2_2DTabButton*>(cIP2_2DScene::FindItem(m_pOwner, link));
    if (target == nullptr || !target->IsShown())
        return;
    // The focus needs a candidate and a scene that takes input; the selection below happens
    // without either.
    const int32_t index = FindCandidate(target);
    if (TakesInput(false) && index >= 0)
    {
        m_current = static_cast<uint32_t>(index);
        FocusCurrent(kFlags_Move);
    }
    target->Select();
}

bool cIP2_FocusSystem::IsTabOfGroup(const cIP2_2DP* item, uint32_t group) const
{
    const auto tabs = m_tabGroups.find(group);
    return item != nullptr && tabs != m_tabGroups.end() &&
           std::find(tabs->second.begin(), tabs->second.end(), item) != tabs->second.end();
}

// A bar has no open flag of its own: it is open while the menu of one of its tabs is shown.
bool cIP2_FocusSystem::IsTabGroupOpen(uint32_t group) const
{
    const auto tabs = m_tabGroups.find(group);
    if (tabs == m_tabGroups.end())
        return false;
    for (const cIP2_2DTabButton* tab : tabs->second)
    {
        const cIP2_2DP* menu = tab != nullptr ? cIP2_2DScene::FindItem(m_pOwner, tab->GetTabMenuID()) : nullptr;
        if (menu != nullptr && menu->IsShown())
            return true;
    }
    return false;
}

bool cIP2_FocusSystem::CloseTabGroup(uint32_t group)
{
    // Read before the tabs are deselected and the candidates rebuilt, as both can change what is
    // focused.
    cIP2_2DP* focused = GetFocusedItem();
    bool menuOpen = false;
    cIP2_2DP* menu = nullptr;
    const auto found = m_tabGroups.find(group);
    // The deselection may rebuild the tab bars: a copy is walked.
    const std::vector<cIP2_2DTabButton*> tabs = found != m_tabGroups.end() ? found->second : std::vector<cIP2_2DTabButton*>();
    for (cIP2_2DTabButton* tab : tabs)
    {
        if (tab == nullptr)
            continue;
        cIP2_2DP* shown = cIP2_2DScene::FindItem(m_pOwner, tab->GetTabMenuID());
        // If several menus are shown, the last one in the bar's order is kept for the walk at the
        // end.
        if (shown != nullptr && shown->IsShown())
            menuOpen = true, menu = shown;
        tab->KillFocus();
        tab->Deselect();
    }
    Refresh(m_pOwner != nullptr ? m_pOwner->GetRoot() : nullptr, false);
    if (focused == nullptr)
        return menuOpen;
    // The index is looked up anew because the rebuild may have moved the item to another place in
    // the list.
    auto focusAgain = [this](cIP2_2DP* item) {
        const int32_t index = FindCandidate(item);
        if (TakesInput(false) && index >= 0)
        {
            m_current = static_cast<uint32_t>(index);
            FocusCurrent(kFlags_Move);
        }
    };
    if (IsTabOfGroup(focused, group))
    {
        focusAgain(focused);
        return menuOpen;
    }
    // Focus on a tab of the bar was handled above. Here the parents tell whether it lies below one
    // of the tabs; if not, closing the bar does not concern it and it is focused again.
    bool inside = false;
    for (const cIP2_2DP* item = focused->GetParent(); item != nullptr && !inside; item = item->GetParent())
        inside = IsTabOfGroup(item, group);
    if (!inside)
    {
        focusAgain(focused);
        return menuOpen;
    }
    // The focus was inside a tab's content, so it climbs from the shown menu to the tab button
    // above it. With no menu shown the loop does not run and nothing is focused here.
    for (cIP2_2DP* item = menu; item != nullptr; item = item->GetParent())
        if (dynamic_cast<cIP2_2DTabButton*>(item) != nullptr)
        {
            focused->KillFocus();
            if (IsTabOfGroup(item, group))
                focusAgain(item);
        }
    return menuOpen;
}

void cIP2_FocusSystem::ResetTabs(cIP2_2DP* root)
{
    // The root and the last focused item are cleared before the rebuild, so that it covers the
    // whole scene and not just one menu.
    m_refreshPending = false;
    m_pFocusRoot = nullptr;
    m_pLastFocused = nullptr;
    Refresh(nullptr, false);
    // Every bar is deselected. Counting keys up from 0 while below the number of bars (each
    // missing key looked up adds an empty bar) reaches the same bars, but a bar numbered in the
    // billions by its file would add that many.
    for (auto& group : m_tabGroups)
        for (cIP2_2DTabButton* tab : group.second)
            if (tab != nullptr)
                tab->Deselect();
    struct Walk
    {
        static void Tree(cIP2_2DP* item)
        {
            // Siblings are looped over and children recursed into, so the later siblings of the
            // starting item are visited as well.
            for (; item != nullptr; item = item->GetNextSibling())
            {
                if (cIP2_2DTabButton* tab = dynamic_cast<cIP2_2DTabButton*>(item))
                    if (tab->IsFirstTab())
                        tab->Select();
                if (item->IsFocused())
                    item->KillFocus();
                Tree(item->GetFirstChild());
            }
        }
    };
    Walk::Tree(root);
    // Set only now, so the next Update rebuilds and chooses a focus from the tabs as they stand
    // after the walk.
    m_refreshPending = true;
}

bool cIP2_FocusSystem::UpdateFocusRoot(cIP2_2DP* menu)
{
    if (menu == nullptr)
        return false;
    // A hidden menu or one of order -1 cannot be the root. If it was, the focus is set free and a
    // rebuild is due.
    if (!menu->IsShown() || menu->GetFocusOrder() == -1)
    {
        if (menu == m_pFocusRoot)
        {
            m_pFocusRoot = nullptr;
            m_refreshPending = true;
        }
        return false;
    }
    if (menu == m_pFocusRoot)
        return false;
    // Only a strictly higher order takes over: against a root of order 5, a menu of order 5 is
    // refused and one of 6 accepted.
    if (m_pFocusRoot != nullptr && menu->GetFocusOrder() <= m_pFocusRoot->GetFocusOrder())
        return false;
    m_pFocusRoot = menu;
    m_refreshPending = true;
    return true;
}

void cIP2_FocusSystem::ClearFocusRoot()
{
    m_current = 0;
    m_pFocusRoot = nullptr;
    m_refreshPending = true;
}

void cIP2_FocusSystem::RemoveFromHistory(cIP2_2DP* item, uint32_t start)
{
    if (item == nullptr)
    {
        if (start < m_stack.size())
        {
            if (m_stack[start] != nullptr)
                m_stack[start]->SetInFocusHistory(false);
            m_stack.erase(m_stack.begin() + start);
        }
        return;
    }
    // Removes the first match at or after start and stops there.
    for (size_t i = start; i < m_stack.size(); ++i)
        if (m_stack[i] == item)
        {
            m_stack.erase(m_stack.begin() + static_cast<std::ptrdiff_t>(i));
            item->SetInFocusHistory(false);
            return;
        }
}

// A null result has two meanings, told apart by outside: no entry is usable, or the newest usable
// one lies outside the drop-down. The second ends the search, so older entries inside the
// drop-down are not considered.
cIP2_2DP* cIP2_FocusSystem::FirstUsableHistoryEntry(const cIP2_2DP* dropDown, bool skipCurrent, bool* outside) const
{
    *outside = false;
    const cIP2_2DP* current = GetCandidate(static_cast<int32_t>(m_current));
    // Counts down from the newest entry; the test comes before the decrement, so an empty history
    // ends at once without wrapping below zero.
    for (size_t i = m_stack.size(); i-- > 0;)
    {
        cIP2_2DP* entry = m_stack[i];
        if (entry == nullptr || !entry->HasFlagBits(cIP2_2DP::kFlag_Focusable) || !entry->IsShown() ||
            entry->IsInvisible())
            continue;
        if (skipCurrent && entry == current)
            continue;
        if (dropDown != nullptr && !entry->IsDescendantOf(dropDown))
        {
            *outside = true;
            return nullptr;
        }
        return entry;
    }
    return nullptr;
}

cIP2_2DP* cIP2_FocusSystem::RestoreFocus()
{
    cIP2_2DP* dropDown = m_pOwner != nullptr ? m_pOwner->GetOpenDropDown() : nullptr;
    bool outside = false;
    cIP2_2DP* chosen = FirstUsableHistoryEntry(dropDown, false, &outside);
    if (outside)
        return nullptr;
    // With no usable history the open drop-down itself is the choice, or null if none is open.
    if (chosen == nullptr)
        chosen = dropDown;
    const int32_t index = FindCandidate(chosen);
    if (chosen != nullptr && TakesInput(false) && index >= 0)
    {
        m_current = static_cast<uint32_t>(index);
        FocusCurrent(kFlags_Refocus);
    }
    // Returned even when it was not focused, because it is no candidate or the scene takes no
    // input.
    return chosen;
}

cIP2_2DP* cIP2_FocusSystem::GetNavigationSource(bool skipCurrent) const
{
    cIP2_2DP* dropDown = m_pOwner != nullptr ? m_pOwner->GetOpenDropDown() : nullptr;
    bool outside = false;
    cIP2_2DP* entry = FirstUsableHistoryEntry(dropDown, skipCurrent, &outside);
    if (outside)
        return nullptr;
    return entry != nullptr ? entry : dropDown;
}

void cIP2_FocusSystem::Forget(const cIP2_2DP* item)
{
    if (item == nullptr)
        return;
    m_stack.erase(std::remove(m_stack.begin(), m_stack.end(), item), m_stack.end());
    const int32_t index = FindCandidate(item);
    if (index >= 0)
    {
        m_candidates.erase(m_candidates.begin() + index);
        // Keeps the index on the same item: with current 5, erasing entry 2 makes it 4. Erasing
        // the current entry itself leaves the index on its successor, or on 0 if it was the last.
        if (static_cast<uint32_t>(index) < m_current)
            --m_current;
        if (m_current >= m_candidates.size())
            m_current = 0;
    }
    for (auto& group : m_tabGroups)
        group.second.erase(std::remove(group.second.begin(), group.second.end(), item), group.second.end());
    if (m_pFocusRoot == item)
        m_pFocusRoot = nullptr, m_refreshPending = true;
    if (m_pLastFocused == item)
        m_pLastFocused = nullptr;
    // The remembered result of the last sort holds item pointers too.
    ForgetSortedOrder();
}

void cIP2_FocusSystem::ForgetEverywhere(const cIP2_2DP* item)
{
    ForgetGlobal(item);
    for (cIP2_FocusSystem* system : Systems())
        system->Forget(item);
    for (Watch* watch : Watches())
        if (watch->m_item == item)
            watch->m_item = nullptr;
}

cIP2_FocusSystem::Watch::Watch(cIP2_2DP* item) : m_item(item)
{
    // The list stores this object's own address, which is why a Watch cannot be copied.
    Watches().push_back(this);
}

cIP2_FocusSystem::Watch::~Watch()
{
    std::vector<Watch*>& watches = Watches();
    watches.erase(std::remove(watches.begin(), watches.end(), this), watches.end());
}

std::vector<cIP2_FocusSystem::Watch*>& cIP2_FocusSystem::Watches()
{
    // Built on first use, so it is ready even for a caller that runs during static initialization.
    static std::vector<Watch*> watches;
    return watches;
}

std::vector<cIP2_FocusSystem*>& cIP2_FocusSystem::Systems()
{
    static std::vector<cIP2_FocusSystem*> systems;
    return systems;
}
