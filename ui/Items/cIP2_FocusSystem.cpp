/*
 * Keeps the keyboard or pad focus of a 2D scene: it walks the item tree for shown, focusable
 * items, sorts them by their focus keys and moves the focus among the result. Update drives it: a
 * pending refresh collects and sorts, picks a starting candidate, and FocusCurrent hands the focus
 * over. Each system has its own candidates, current index and history, while one static pointer
 * names the focused item for them all. Items are held as raw pointers, so they must outlive their
 * place in these tables.
 */
#include "ui/Items/cIP2_FocusSystem.h"

#include <algorithm>
#include <cmath>

#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/IP2_FocusOrder.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_InputSystem.h"
#include "ui/Widgets/cIP2_2DTabButton.h"

cIP2_2DP* cIP2_FocusSystem::s_pFocusedItem = nullptr;

namespace
{
bool IsUsable(const cIP2_2DP* item)
{
    return item != nullptr && item->HasFlagBits(cIP2_2DP::kFlag_Focusable) && item->IsShown();
}
} // namespace

void cIP2_FocusSystem::ForgetGlobal(const cIP2_2DP* item)
{
    if (s_pFocusedItem == item)
        s_pFocusedItem = nullptr;
}

// Moves the shared pointer alone; the candidates, index and history stay as they are. The pointer
// changes before KillFocus, so a reaction that reads it already finds the new item.
void cIP2_FocusSystem::HandGlobalFocus(cIP2_2DP* item, uint32_t flags)
{
    if (item == s_pFocusedItem)
        return;
    cIP2_2DP* lost = s_pFocusedItem;
    s_pFocusedItem = item;
    if (lost != nullptr)
        lost->KillFocus();
    // A refused focus clears the pointer only if it still names this item, since SetFocus may
    // itself have passed the focus on.
    if (item != nullptr && !item->SetFocus(flags) && s_pFocusedItem == item)
        s_pFocusedItem = nullptr;
}

// A scene without a flow scene is never the input scene.
bool cIP2_FocusSystem::IsInputScene(const cIP2_2DScene* scene, bool exceptionForm)
{
    cIP2_RFlowBase* mine = scene != nullptr ? scene->GetFlowScene() : nullptr;
    const cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    if (mine == nullptr || flow == nullptr)
        return false;
    // While an exception is raised this answer is final: a system menu passes whichever scene is
    // the flow's input scene, and others fail even if they are it.
    if (exceptionForm && flow->IsExceptionRaised())
        return mine->IsSystemMenu();
    const cIP2_RFlowScene* flowScene = dynamic_cast<const cIP2_RFlowScene*>(mine);
    // Overlays and background scenes are measured against the flow's background scene, so one of
    // them can pass at the same time as the ordinary input scene.
    if (mine->IsInGameOverlay() || (flowScene != nullptr && flowScene->IsBackground()))
        return mine == flow->GetBackgroundScene();
    return mine == flow->GetInputScene();
}

cIP2_FocusSystem::cIP2_FocusSystem()
{
    Systems().push_back(this);
}

cIP2_FocusSystem::~cIP2_FocusSystem()
{
    // Runs while the history is still filled, because it has to unmark those items; they must be
    // alive at this point.
    cIP2_FocusSystem::Reset();
    m_tabGroups.clear();
    std::vector<cIP2_FocusSystem*>& systems = Systems();
    systems.erase(std::remove(systems.begin(), systems.end(), this), systems.end());
}

// Forgets the candidates, history and focus root and asks for a rebuild. The shared focused item
// and the tab groups are left alone; the next Rebuild empties the groups.
void cIP2_FocusSystem::Reset()
{
    for (cIP2_2DP* item : m_stack)
        if (item != nullptr)
            item->SetInFocusHistory(false);
    m_stack.clear();
    m_candidates.clear();
    ForgetSortedOrder();
    m_pFocusRoot = nullptr;
    m_pLastFocused = nullptr;
    m_current = 0;
    m_refreshPending = true;
    m_shoulderGroup = 0;
    m_enabled = true;
}

cIP2_2DP* cIP2_FocusSystem::GetCandidate(int32_t index) const
{
    // The index is signed so that the -1 of a failed FindCandidate comes back as null.
    return index >= 0 && index < GetCandidateCount() ? m_candidates[static_cast<size_t>(index)] : nullptr;
}

int32_t cIP2_FocusSystem::FindCandidate(const cIP2_2DP* item) const
{
    if (item == nullptr)
        return -1;
    const auto at = std::find(m_candidates.begin(), m_candidates.end(), item);
    return at == m_candidates.end() ? -1 : static_cast<int32_t>(at - m_candidates.begin());
}

// Walks depth first over the given item, its later siblings and all their children. Null collects
// nothing.
void cIP2_FocusSystem::Collect(cIP2_2DP* first)
{
    for (cIP2_2DP* item = first; item != nullptr; item = item->GetNextSibling())
    {
        // A hidden item takes its whole subtree out with it, though the walk goes on to its
        // siblings.
        if (!item->IsShown())
            continue;
        // A candidate is taken as its key, read while the walk is at the item.
        if (item->HasFlagBits(cIP2_2DP::kFlag_Focusable) && m_sortKeys.size() < size_t(kCandidateCapacity))
            IP2_ReadFocusKey(item, m_pKeyScene, &m_sortKeys.emplace_back());
        // The type half of the ID tells a tab button; the cast only guards against an ID that lies.
        cIP2_2DTabButton* tab = (item->GetFullID() >> 16) == cIP2_2DScene::kType_TabButton
                                    ? dynamic_cast<cIP2_2DTabButton*>(item)
                                    : nullptr;
        // Tab buttons are grouped whether or not they are focusable, and still are once the
        // candidate table is full. If several groups use the shoulder buttons, the one met last
        // wins.
        if (tab != nullptr)
        {
            m_tabGroups[tab->GetTabButtonGroup()].push_back(tab);
            if (tab->UsesShoulderButtons())
                m_shoulderGroup = tab->GetTabButtonGroup();
        }
        if (cIP2_2DP* child = item->GetFirstChild())
            Collect(child);
    }
}

void cIP2_FocusSystem::Sort()
{
    // Taken before the swap below, after which m_sortKeys holds the previous rebuild's keys.
    const size_t count = m_sortKeys.size();
    // A scene is rebuilt far more often than its items move: when every key reads as it did at
    // the last rebuild, in the same order, the order found then holds (it depends on the keys
    // alone, the order being total).
    if (count == m_keysBefore.size() &&
        std::equal(m_sortKeys.begin(), m_sortKeys.end(), m_keysBefore.begin(), IP2_SameFocusKey))
    {
        // The two default indices are not searched again: they point into this same order and
        // still hold. Two empty tables also end here, with no candidates.
        m_candidates = m_sortedBefore;
        return;
    }
    // This rebuild's keys in the order collected are kept for the next; the sort writes its
    // order into the other table.
    m_keysBefore.swap(m_sortKeys);
    const auto before = [](const IP2_FocusKey& a, const IP2_FocusKey& b) { return IP2_FocusKeyBefore(a, b); };
    // Scene files mostly list their items top to bottom: a walk already in order needs no sort.
    const bool inOrder = std::is_sorted(m_keysBefore.begin(), m_keysBefore.end(), before);
    if (!inOrder)
        IP2_SortFocusKeys(m_keysBefore, &m_sortKeys, &m_packedKeys);
    const std::vector<IP2_FocusKey>& sorted = inOrder ? m_keysBefore : m_sortKeys;
    // Notes the first position of each default kind, -1 for none. Sorted orders of plain, second
    // default, default, default give m_firstSecondDefault 1 and m_firstDefault 2.
    m_firstDefault = m_firstSecondDefault = -1;
    m_candidates.resize(count);
    for (size_t i = 0; i < count; ++i)
    {
        m_candidates[i] = const_cast<cIP2_2DP*>(sorted[i].item);
        const int16_t order = sorted[i].focusOrder;
        if (order == kOrder_Default && m_firstDefault < 0)
            m_firstDefault = static_cast<int32_t>(i);
        if (order == kOrder_SecondDefault && m_firstSecondDefault < 0)
            m_firstSecondDefault = static_cast<int32_t>(i);
    }
    m_sortedBefore = m_candidates;
}

void cIP2_FocusSystem::ForgetSortedOrder()
{
    m_keysBefore.clear();
    m_sortedBefore.clear();
    m_firstDefault = m_firstSecondDefault = -1;
}

// Null when the flow scene names no background. Despite being const it can change the navigation:
// a background not yet there is set, then looked up again.
cIP2_2DP* cIP2_FocusSystem::FindBackgroundRoot() const
{
    const cIP2_RFlowScene* mine = m_pOwner != nullptr ? dynamic_cast<const cIP2_RFlowScene*>(m_pOwner->GetFlowScene()) : nullptr;
    cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    if (mine == nullptr || flow == nullptr || mine->m_BGSceneID == 0)
        return nullptr;
    cIP2_RFlowScene* background = flow->GetNavigation().GetBackgroundScene(true, true);
    if (background == nullptr)
    {
        flow->GetNavigation().SetBackgroundScene(mine->m_BGSceneID);
        background = flow->GetNavigation().GetBackgroundScene(true, true);
    }
    cIP2_2DScene* scene = background != nullptr ? background->GetScene() : nullptr;
    // The owner's own root must not be returned: linked as its own sibling, it would keep Collect
    // walking for ever.
    if (scene == nullptr || scene == m_pOwner)
        return nullptr;
    return scene->GetRoot();
}

// Collects from the given root, else from the focus root's children, else from the whole scene
// with its background. The first two fall back to the whole scene when they yield no candidate.
void cIP2_FocusSystem::Rebuild(cIP2_2DP* root)
{
    m_candidates.clear();
    m_sortKeys.clear();
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    m_pKeyScene = system != nullptr ? system->GetActiveScene() : nullptr;
    // Only Update clears this, so a rebuild made from elsewhere is followed by another at the next
    // Update that gets through.
    m_refreshPending = true;
    cIP2_InputSystem::ResetRepeat();
    m_tabGroups.clear();
    m_shoulderGroup = 0;
    cIP2_2DP* sceneRoot = m_pOwner != nullptr ? m_pOwner->GetRoot() : nullptr;
    if (root != nullptr)
    {
        Collect(root);
        if (root != sceneRoot && m_sortKeys.empty())
            Collect(sceneRoot);
    }
    else if (m_pFocusRoot != nullptr)
    {
        Collect(m_pFocusRoot->GetFirstChild());
        if (m_sortKeys.empty())
            Collect(sceneRoot);
    }
    else
    {
        // The scene behind is collected as the root's sibling, and let go again at once: the
        // trees are drawn and clipped from their roots, and that scene may go first.
        cIP2_2DP* background = sceneRoot != nullptr ? FindBackgroundRoot() : nullptr;
        if (background != nullptr)
            sceneRoot->SetNextSiblingLink(background);
        Collect(sceneRoot);
        // The link is set to null, not restored, so a scene root must have no sibling of its own.
        if (background != nullptr)
            sceneRoot->SetNextSiblingLink(nullptr);
    }
    Sort();
}

bool cIP2_FocusSystem::Refresh(cIP2_2DP* root, bool autoFocus)
{
    Rebuild(root);
    cIP2_2DP* preferred = nullptr;
    if (autoFocus)
    {
        if (m_pFocusRoot != nullptr)
        {
            cIP2_2DScene* rootScene = m_pFocusRoot->GetScene();
            // With a focus root, the item preferred is the one focused in that root's scene, which
            // may belong to another focus system.
            preferred = rootScene != nullptr ? rootScene->GetFocusSystem().GetFocusedItem() : nullptr;
        }
        else if (m_pLastFocused != nullptr && m_pLastFocused->IsShown())
            preferred = m_pLastFocused;
    }
    ChooseInitialFocus(preferred);
    return true;
}

// Tries the preferred item or, without one, the noted defaults; then the history, newest first;
// then candidate 0. A preferred item that is no candidate skips the defaults and goes straight to
// the history.
void cIP2_FocusSystem::ChooseInitialFocus(cIP2_2DP* preferred)
{
    cIP2_InputSystem::ResetRepeat();
    if (!TakesInput(true))
        return;
    if (m_candidates.empty())
    {
        m_current = 0;
        return;
    }
    int32_t chosen = -1;
    if (preferred != nullptr)
        chosen = FindCandidate(preferred);
    else
    {
        // The first of order 999, else the first of 998: the sort noted both.
        chosen = m_firstDefault >= 0 ? m_firstDefault : m_firstSecondDefault;
    }
    if (chosen < 0)
    {
        chosen = 0;
        for (size_t i = m_stack.size(); i-- > 0;)
            if (IsUsable(m_stack[i]))
            {
                // The first usable entry ends the search even if it is no candidate. With history
                // A, B, C, where C is hidden and B usable but not collected, candidate 0 is chosen
                // and A is not tried.
                chosen = std::max(FindCandidate(m_stack[i]), 0);
                break;
            }
    }
    m_current = static_cast<uint32_t>(chosen);
    FocusCurrent(kFlags_Default);
    // A click-off-only item does not keep the starting focus: it passes to the first candidate
    // without that mark, or to candidate 0 if all have it.
    if (m_candidates[m_current]->GetClickOffOnly())
    {
        int32_t other = 0;
        for (int32_t i = 0; i < GetCandidateCount(); ++i)
            if (!m_candidates[static_cast<size_t>(i)]->GetClickOffOnly())
            {
                other = i;
                break;
            }
        m_current = static_cast<uint32_t>(other);
        FocusCurrent(kFlags_Default);
    }
}

// The newest item is at the back and an item appears once: pushing A onto A, B, C gives B, C, A.
// Only a new item on a full stack drops the oldest, whose mark is cleared. The item must not be
// null.
void cIP2_FocusSystem::PushHistory(cIP2_2DP* item)
{
    const auto at = std::find(m_stack.begin(), m_stack.end(), item);
    if (at != m_stack.end())
        m_stack.erase(at);
    else if (m_stack.size() >= kStackCapacity)
    {
        if (m_stack.front() != nullptr)
            m_stack.front()->SetInFocusHistory(false);
        m_stack.erase(m_stack.begin());
    }
    m_stack.push_back(item);
    item->SetInFocusHistory(true);
}

void cIP2_FocusSystem::FocusCurrent(uint32_t flags)
{
    cIP2_2DP* candidate = GetCandidate(static_cast<int32_t>(m_current));
    if (candidate == nullptr)
        return;
    // Null if the top has lost its focus meanwhile, so the same item then gets SetFocus again
    // instead of being passed over as already focused.
    cIP2_2DP* top = GetFocusedItem();
    if (candidate != top)
    {
        if (top != nullptr)
            top->KillFocus();
        s_pFocusedItem = nullptr;
        candidate->SetFocus(flags);
        // What SetFocus ran (the item's own reaction) may have taken the item off the
        // candidates; the history still takes the item.
        PushHistory(candidate);
        // Not recorded under a focus root, so that Refresh can return to the item focused before
        // once that root is gone.
        if (m_pFocusRoot == nullptr)
            m_pLastFocused = candidate;
    }
    s_pFocusedItem = candidate;
}

// Only the newest history entry counts; older ones are not searched when it is no longer focused.
cIP2_2DP* cIP2_FocusSystem::GetFocusedItem() const
{
    cIP2_2DP* top = m_stack.empty() ? nullptr : m_stack.back();
    return top != nullptr && top->IsFocused() ? top : nullptr;
}

bool cIP2_FocusSystem::Update()
{
    if (!TakesInput(true) || !m_enabled)
        return false;
    if (m_refreshPending)
    {
        cIP2_2DP* kept = s_pFocusedItem;
        cIP2_InputSystem::ResetRepeat();
        s_pFocusedItem = kept;
        cIP2_2DP* sceneRoot = m_pOwner != nullptr ? m_pOwner->GetRoot() : nullptr;
        // A focus root without children passes null here, and Rebuild then falls back to the whole
        // scene.
        if (m_pFocusRoot != nullptr)
            Refresh(m_pFocusRoot->GetFirstChild(), true);
        else if (cIP2_2DP* background = sceneRoot != nullptr ? FindBackgroundRoot() : nullptr)
        {
            // Refresh gets an explicit root, for which Rebuild links no background, so the link is
            // made here and lasts through the choice of focus.
            sceneRoot->SetNextSiblingLink(background);
            Refresh(sceneRoot, true);
            sceneRoot->SetNextSiblingLink(nullptr);
        }
        else
            Refresh(sceneRoot, true);
    }
    if (cIP2_2DP* top = GetFocusedItem())
        s_pFocusedItem = top;
    // Must follow the refresh, since Rebuild sets the flag again; cleared earlier, it would cause
    // a rebuild at every update.
    m_refreshPending = false;
    return true;
}

bool cIP2_FocusSystem::FocusItem(cIP2_2DP* item, uint32_t flags)
{
    if (!TakesInput(false))
        return false;
    // Null drops the focus and answers false. m_current and the history stay, so Refocus can give
    // the focus back to the same candidate.
    if (item == nullptr)
    {
        if (cIP2_2DP* top = GetFocusedItem())
            top->KillFocus();
        s_pFocusedItem = nullptr;
        return false;
    }
    const int32_t index = FindCandidate(item);
    if (index < 0)
        return false;
    m_current = static_cast<uint32_t>(index);
    FocusCurrent(flags);
    return true;
}

// An item that is no candidate counts as candidate 0. True means that input was taken, even with
// no candidate to focus.
bool cIP2_FocusSystem::FocusDefault(cIP2_2DP* item)
{
    if (!TakesInput(false))
        return false;
    int32_t index = 0;
    if (item != nullptr)
        index = std::max(FindCandidate(item), 0);
    else
        for (int32_t i = 0; i < GetCandidateCount(); ++i)
        {
            const int16_t order = m_candidates[static_cast<size_t>(i)]->GetFocusOrder();
            // Either default kind will do, whichever sorts first: for second default, default this
            // gives index 0, where ChooseInitialFocus takes 1.
            if (order == kOrder_Default || order == kOrder_SecondDefault)
            {
                index = i;
                break;
            }
        }
    m_current = m_candidates.empty() ? 0u : static_cast<uint32_t>(index);
    if (!m_candidates.empty())
        FocusCurrent(kFlags_Default);
    return true;
}

void cIP2_FocusSystem::ResetToDefault()
{
    m_refreshPending = true;
    // Without auto focus the last focused item is not preferred, so the choice starts from the
    // defaults.
    Refresh(nullptr, false);
    FocusDefault(nullptr);
}

bool cIP2_FocusSystem::Refocus()
{
    if (!TakesInput(false) || GetCandidate(static_cast<int32_t>(m_current)) == nullptr)
        return false;
    FocusCurrent(kFlags_Refocus);
    return true;
}

bool cIP2_FocusSystem::FocusFirst()
{
    if (!TakesInput(false) || m_candidates.empty())
        return false;
    m_current = 0;
    FocusCurrent(kFlags_Move);
    return true;
}

bool cIP2_FocusSystem::FocusLast()
{
    if (!TakesInput(false) || m_candidates.empty())
        return false;
    m_current = static_cast<uint32_t>(m_candidates.size() - 1);
    FocusCurrent(kFlags_Move);
    return true;
}

cIP2_2DP* cIP2_FocusSystem::FindShownItem(uint32_t id) const
{
    // Both halves of the id must be non-zero: 0x00120000 and 0x00000003 give null at once,
    // 0x00120003 is looked up.
    if ((id >> 16) == 0 || (id & 0xFFFFu) == 0)
        return nullptr;
    cIP2_2DP* item = cIP2_2DScene::FindItem(m_pOwner, id);
    return item != nullptr && item->IsShown() ? item : nullptr;
}
