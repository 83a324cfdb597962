// The scene's frame: the activators and data items on the UI thread, then the three jobs on
// the 2D system's "UI" pool (animation, item update, scissor), then the draw layer by layer,
// and the scene-wide helpers for events, menus and the context item.
#include <algorithm>

#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "XMath/XMatrix4.h"
#include "XT/XTThreadPoolLocal.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Flow/cIP2_CallbackRecord.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/IP2_2DScene_Animate_Task.h"
#include "ui/Items/IP2_2DScene_Update_Task.h"
#include "ui/Items/IP2_NDS_BuildDPL_Task.h"
#include "ui/Items/IP2_Scissor_Task.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Widgets/cIP2_2DTextEntry.h"

namespace
{
// One scene updates at a time: the update waits for its batch before it fills them again.
IP2_2DScene_Animate_Task s_animateTask;
IP2_2DScene_Update_Task s_updateTask;
IP2_Scissor_Task s_scissorTask;
IP2_NDS_BuildDPL_Task s_buildDataListTask;

// The mode steers three things here: 0 leaves the animation job out, below 2 adds the outlines of
// selected items, and 2 or above keeps invisible items from being rendered.
int32_t PlayMode()
{
    return cIP2_2DSystem::GetInstance()->GetClock().m_PlayMode;
}

// Lets a hidden item keep its timelines and its update running while this dirty bit is set.
bool ForcedToAnimate(const cIP2_2DP* item)
{
    return (item->GetDirty() & cIP2_2DP::kDirty_UpdateInactive) != 0;
}

// (x, y) is the top-left corner, the rectangle spanning y - h to y.
cIP2_Rect Intersect(const cIP2_Rect& a, const cIP2_Rect& b)
{
    // With a = {0.2, 0.8, 0.5, 0.4} and b = {0.4, 1.0, 0.6, 0.5} the left edge is 0.4, the top
    // 0.8, the right 0.7 and the bottom 0.5, which gives {0.4, 0.8, 0.3, 0.3}. Rectangles that do
    // not meet give a size of 0, not a negative one.
    const float left = std::max(a.x, b.x);
    const float top = std::min(a.y, b.y);
    const float right = std::min(a.x + a.w, b.x + b.w);
    const float bottom = std::max(a.y - a.h, b.y - b.h);
    return cIP2_Rect{left, top, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

// Runs a timeline once from time 0 with a step of one tick, active only for that call.
void Poke(cIP2_2DEvent* event)
{
    if (event == nullptr)
        return;
    // An event that was already playing is rewound as well and ends up stopped; its earlier time
    // is not restored.
    event->m_time_offset = event->m_last_time = 0.0f;
    event->m_active = true;
    event->Update(0.0, 1.0f);
    event->m_active = false;
}
} // namespace

template <class Visit> void cIP2_2DScene::WalkList(std::vector<cIP2_2DP*>& list, Visit visit)
{
    ++m_walks;
    // Entries added during the walk wait for the next one; a Clear empties the list at once.
    const size_t count = list.size();
    // The entry is read by index at each step, as a visit may append to the list and move its
    // storage, which would leave an iterator dangling.
    for (size_t i = 0; i < count && i < list.size(); ++i)
        if (cIP2_2DP* item = list[i])
            visit(item);
    // The counter covers all three lists. A walk nested in another's visit must not erase, or the
    // outer index would land on the wrong entry, so the outermost one removes the nulls, from
    // every list, since DropEntry may have left them in any.
    if (--m_walks == 0)
        for (std::vector<cIP2_2DP*>* frame : {&m_dataList, &m_globalActivators, &m_localActivators})
            frame->erase(std::remove(frame->begin(), frame->end(), nullptr), frame->end());
}

void cIP2_2DScene::DropEntry(std::vector<cIP2_2DP*>& list, size_t at)
{
    if (m_walks > 0)
        list[at] = nullptr;
    else
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
}

bool cIP2_2DScene::IsCurrentForUpdate() const
{
    const cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    const cIP2_RFlowBase* current = flow != nullptr ? flow->GetCurrentScene() : nullptr;
    // A scene no flow scene shows is on screen whenever it is updated.
    if (m_pFlowScene == nullptr || current == m_pFlowScene)
        return true;
    // A scene that is not current still updates when the current one allows it and names this
    // scene's flow scene as the one before it.
    return current != nullptr && current->AllowsPreviousSceneUpdate() &&
           current->GetPreviousScene() == m_pFlowScene;
}

void cIP2_2DScene::Update(float step, double time)
{
    // Global activators run even when the scene is not the current one, as one of them may be what
    // brings a menu up; the local ones wait for the test below.
    WalkList(m_globalActivators, [](cIP2_2DP* menu) { menu->CheckActivator(); });
    const bool current = IsCurrentForUpdate();
    XTThreadPoolLocal& pool = cIP2_2DSystem::GetInstance()->GetWorkerPool();
    // The jobs work on the same items and the shared task objects are refilled below, so an
    // earlier batch has to be finished before the rest of the frame touches either.
    pool.Wait();
    if (current)
    {
        WalkList(m_localActivators, [](cIP2_2DP* menu) { menu->CheckActivator(); });
        // Comes after the activators, whose callbacks may add or delete items, so that the
        // activation below works on the list as it stands now.
        if (m_dataListDirty)
            RebuildDataList();
        // A pull holds until the scene's next current frame: then every item looks again at
        // what its data parent sent (a row rebound to another entry, and the texts inside it),
        // also after frames behind another scene and a pull a click made between frames.
        for (uint32_t i = 1; i < ItemIndexEnd(); ++i)
            if (cIP2_2DP* item = GetItemByIndex(i))
                item->m_bDataCurrent = 0;
        ActivateDataItems();
    }
    // Counted from the scene's own start: started at 12.5, a UI time of 15.0 gives 2.5. It is
    // computed for a scene that is not current too, since the jobs below run for it as well.
    m_localTime = time - m_startTime;

    // The item update reads what the animation moved; the scissor job reads the rectangles
    // the item update computes and writes the flag word it writes, so each waits for the one
    // before: the three never run at once.
    s_updateTask.Set(this, m_localTime, step);
    s_scissorTask.Set(this);
    // In play mode 0 the update job gets no prerequisite and is the first of the batch.
    if (PlayMode() != 0)
    {
        s_animateTask.Set(this, m_localTime, step);
        pool.AddTask(&s_animateTask);
        XTTask::AddPrerequisite(&s_updateTask, &s_animateTask);
    }
    pool.AddTask(&s_updateTask);
    XTTask::AddPrerequisite(&s_scissorTask, &s_updateTask);
    pool.AddTask(&s_scissorTask);
    pool.Run();

    // The sent marks and the action groups are valid for one frame. They are cleared after the
    // jobs, so that the item update can still read what this frame's data activation left.
    for (cIP2_2DP* item : m_dataList)
        if (item != nullptr)
            item->SetDataSent(false);
    ClearActionGroups();
    // One request refreshes one frame: the item-update job has read the flag by now.
    m_refreshAll = false;
}

void cIP2_2DScene::RunAnimation(double localTime, float step)
{
    // Tested here as well as in Update, because the body can also be called directly.
    if (PlayMode() == 0)
        return;
    for (uint32_t i = 1; i < ItemIndexEnd(); ++i)
    {
        cIP2_2DP* item = GetItemByIndex(i);
        if (item == nullptr || item->GetEventSystem() == nullptr)
            continue;
        if (item->IsShown() || ForcedToAnimate(item))
            item->GetEventSystem()->Update(localTime, step);
    }
}

void cIP2_2DScene::RunItemUpdate(double localTime, float step)
{
    static const XMatrix4f kIdentity = XMatrix4::Identity();
    const cIP2_ColourQuad white;
    for (uint32_t i = 1; i < ItemIndexEnd(); ++i)
    {
        cIP2_2DP* item = GetItemByIndex(i);
        if (item == nullptr)
            continue;
        if (m_refreshAll)
            item->SetFlag(cIP2_2DP::kDirty_Position | cIP2_2DP::kDirty_Scale | cIP2_2DP::kDirty_Rotation |
                          cIP2_2DP::kDirty_Colour);
        // Only items without a parent start here, with the identity matrix and white as what they
        // inherit; an item inside a tree needs its parent's values instead.
        if (item->GetParent() == nullptr && (item->IsShown() || ForcedToAnimate(item)))
            item->Update(0, true, kIdentity, white, true, localTime, step);
    }
}

void cIP2_2DScene::RunScissor()
{
    // The starting rectangle clips nothing by itself: with parentClips false no item inherits it,
    // and clipping begins at the first scissorable item on the way down.
    if (m_pRoot != nullptr)
        ScissorTree(m_pRoot, cIP2_Rect{0.0f, 0.0f, 1.0f, 1.0f}, false);
}

void cIP2_2DScene::ScissorTree(cIP2_2DP* item, const cIP2_Rect& rect, bool parentClips)
{
    const bool focusing = m_pFlowScene != nullptr && !m_pFlowScene->IsFocusDisabled();
    for (; item != nullptr; item = item->GetNextSibling())
    {
        // The focus system learns its menus from this same walk, and only while a flow scene shows
        // this scene and takes focus.
        if (focusing && item->IsMenu())
            m_focus.UpdateFocusRoot(item);
        const bool scissorable = item->HasFlagBits(cIP2_2DP::kFlag_Scissorable);
        const bool inherits = parentClips && item->HasFlagBits(cIP2_2DP::kFlag_InheritScissor);
        // Written in both directions each frame, so an item that stops clipping loses the flag set
        // by an earlier frame.
        item->SetFlagBits(cIP2_2DP::kFlag_Clipping, scissorable || inherits);
        cIP2_Rect own = rect;
        if (scissorable)
        {
            // A scissorable item that also inherits is cut to the part it shares with its parent's
            // rectangle; one that does not inherit starts afresh with its own, even inside a
            // clipping parent.
            own = inherits ? Intersect(item->GetScissorRect(), rect) : item->GetScissorRect();
            item->SetClipRect(own);
        }
        else if (inherits)
            item->SetClipRect(rect);
        // An item that neither clips nor inherits passes the rectangle on with parentClips false,
        // so the chain ends there: a child with the inherit flag below it is not clipped by the
        // grandparent.
        ScissorTree(item->GetFirstChild(), own, item->HasFlagBits(cIP2_2DP::kFlag_Clipping));
    }
}

// Builds the list so that data flows downwards: providers first, those with the most dependents in
// front, then the other bound items. ActivateDataItems relies on that order, since an item reads
// what its provider holds at that moment.
void cIP2_2DScene::RebuildDataList()
{
    const uint32_t used = m_idPool.GetUsedCount();
    // Leaves before anything is cleared, so the old list and the dirty flag both stay and the next
    // current frame tries again.
    if (used < 2 || used >= kIDCapacity)
        return;
    ClearActionGroups();
    std::vector<uint8_t> marked(kIDCapacity, 0);
    m_dataList.clear();
    m_dataList.reserve(kIDCapacity);
    for (uint32_t i = 1; i < ItemIndexEnd(); ++i)
    {
        cIP2_2DP* item = GetItemByIndex(i);
        if (item == nullptr)
            continue;
        item->SetDependentCount(0);
        cIP2_2DP* provider = item->GetBinding().GetDataParent(this);
        // The low 16 bits of a full ID are the index: 0x1B680005 is type 7016 at index 5. Marking
        // by index enters a provider shared by many items once, and the range test below keeps the
        // access inside the table.
        const uint32_t at = provider != nullptr ? (provider->GetFullID() & 0xFFFFu) : 0u;
        if (provider != nullptr && at < kIDCapacity && marked[at] == 0 &&
            !provider->HasFlagBits(cIP2_2DP::kFlag_IsRoot))
        {
            m_dataList.push_back(provider);
            marked[at] = 1;
        }
    }
    for (uint32_t i = 1; i < ItemIndexEnd(); ++i)
    {
        cIP2_2DP* item = GetItemByIndex(i);
        // A chain of data parents that comes back on itself is walked no further than the scene.
        uint32_t steps = 0;
        // Every ancestor is counted, not just the nearest. If C reads from B and B from A, C adds
        // one to both and B adds one to A, so A has 2 and B has 1, which puts A in front of B in
        // the sort.
        for (cIP2_2DP* up = item != nullptr ? item->GetBinding().GetDataParent(this) : nullptr;
             up != nullptr && steps < kIDCapacity; up = up->GetBinding().GetDataParent(this), ++steps)
            up->SetDependentCount(up->GetDependentCount() + 1);
    }
    // A stable sort keeps providers with equal counts in the order they were found, so the list
    // does not vary between rebuilds of the same scene.
    std::stable_sort(m_dataList.begin(), m_dataList.end(),
                     [](const cIP2_2DP* a, const cIP2_2DP* b)
                     { return a->GetDependentCount() > b->GetDependentCount(); });
    // Appended after the sort, so bound items that provide for nobody stay behind every provider;
    // those already entered as providers are skipped by their mark.
    for (uint32_t i = 1; i < ItemIndexEnd(); ++i)
    {
        cIP2_2DP* item = GetItemByIndex(i);
        if (item != nullptr && cNDS_ID::IsSet(item->GetBinding().m_ID) && marked[i] == 0)
        {
            m_dataList.push_back(item);
            marked[i] = 1;
        }
    }
    m_dataListDirty = false;
}

void cIP2_2DScene::ActivateDataItems()
{
    // A list's data update drops its rows, entries of this same list.
    WalkList(m_dataList,
             [this](cIP2_2DP* item)
             {
                 if (item->GetNoDataUpdate())
                     return;
                 // The scene's request forces a data update on each item even if its own data has
                 // not changed. The flag is lowered only after the walk, so that one request
                 // reaches the whole list.
                 if ((m_flags & kFlag_ActivateData) != 0)
                     item->SetFlag(cIP2_2DP::kDirty_Data);
                 item->UpdateData();
             });
    m_flags &= static_cast<uint8_t>(~kFlag_ActivateData);
}

void cIP2_2DScene::ClearActionGroups()
{
    for (ActionGroup& group : m_actionGroups)
        group = ActionGroup();
}

void cIP2_2DScene::MarkActionGroup(int32_t group, cIP2_2DP* item)
{
    // Groups run from 0 to 99; a mark outside that range is dropped, and a later lookup of it
    // gives null.
    if (group >= 0 && group < kActionGroupCount)
        m_actionGroups[group] = ActionGroup{item, 1};
}

cIP2_2DP* cIP2_2DScene::GetActionGroupItem(int32_t group) const
{
    return group >= 0 && group < kActionGroupCount && m_actionGroups[group].marked != 0
               ? m_actionGroups[group].item
               : nullptr;
}

template <class Visit> void cIP2_2DScene::WalkLayers(Visit visit)
{
    for (int32_t layer = 0; layer < kLayerCount; ++layer)
        for (cIP2_2DP* item = m_layers[layer]; item != nullptr; item = m_drawNext)
        {
            // Read before the visit, because the visit may unlink the item and change its links.
            m_drawNext = item->GetLayerNext();
            visit(item);
        }
    m_drawNext = nullptr;
}

void cIP2_2DScene::SetFocusTarget(uint32_t id)
{
    m_focusTarget = id;
    // 0x1B680005 makes a move pending. An ID with one half 0, such as 5, is stored but starts no
    // move.
    m_focusMovePending = HasFocusTarget();
}

void cIP2_2DScene::Draw()
{
    // Done before the focus system's update, so that the update already works with the new focus.
    if (m_focusMovePending)
    {
        // Made once: an item gone since it was asked for leaves the focus where it is.
        m_focusMovePending = false;
        if (cIP2_2DP* target = FindItem(this, m_focusTarget))
            FocusItemOrHand(target, 0);
    }
    if (m_pFlowScene != nullptr && !m_pFlowScene->IsFocusDisabled())
        m_focus.Update();
    ClearActionGroups();
    // Reset so that the menus drawn now compete afresh. The top menu itself is kept: if no menu
    // reports during this draw, the last one stays and HasTopMenuChanged answers false.
    m_maxPriority = -1;
    m_previousTopMenu = m_topMenu;
    const int32_t mode = PlayMode();
    WalkLayers(
        [mode](cIP2_2DP* item)
        {
            if (!item->IsShown() || (item->IsInvisible() && mode >= 2))
                item->ClearRedraw();
            else
                item->Render();
        });
    // A second pass, so that the outlines lie over the items of every layer and not just over
    // those drawn before them.
    if (mode < 2)
        WalkLayers(
            [](cIP2_2DP* item)
            {
                if (item->IsShown() && item->IsSelectedFlag())
                    item->RenderDebug();
            });
    // Lowered last, so that items changing their own state while they render do not leave the
    // scene marked as changed.
    m_flags &= static_cast<uint8_t>(~kFlag_Changed);
}

void cIP2_2DScene::RegisterMenuActivator(cIP2_2DP* menu)
{
    // A menu without an activator ID, or with one the registry does not know, is left out
    // silently. The record found decides the list: global ones are checked at every update, local
    // ones only while the scene is current.
    if (menu == nullptr || !cNDS_ID::IsSet(menu->GetActivatorID()))
        return;
    const cIP2_CallbackRecord* record =
        cIP2_2DSystem::GetInstance()->GetCallbackRegistry().Find(menu->GetActivatorID());
    if (record == nullptr)
        return;
    (record->m_bIsGlobalActivator ? m_globalActivators : m_localActivators).push_back(menu);
}

void cIP2_2DScene::UnregisterMenuActivator(cIP2_2DP* menu)
{
    if (menu == nullptr || !menu->IsMenu())
        return;
    for (std::vector<cIP2_2DP*>* list : {&m_globalActivators, &m_localActivators})
    {
        // Matched by full ID and not by address; the null test is needed because a running walk
        // leaves nulls in the list.
        const auto found =
            std::find_if(list->begin(), list->end(),
                         [menu](const cIP2_2DP* entry)
                         { return entry != nullptr && entry->GetFullID() == menu->GetFullID(); });
        if (found != list->end())
        {
            DropEntry(*list, static_cast<size_t>(found - list->begin()));
            return;
        }
    }
}

bool cIP2_2DScene::RunDataMonitors()
{
    WalkList(m_globalActivators, [](cIP2_2DP* menu) { menu->CheckActivator(); });
    return true;
}

void cIP2_2DScene::SetTopMenu(int32_t priority, cIP2_2DP* menu)
{
    if (priority < m_maxPriority)
        return;
    m_maxPriority = priority;
    m_topMenu = menu;
}

const char* cIP2_2DScene::GetTopMenuLegend() const
{
    const char* legend = m_topMenu != nullptr ? m_topMenu->GetLegendText() : nullptr;
    return legend != nullptr ? legend : "";
}

void cIP2_2DScene::SetContextItem(cIP2_2DP* item)
{
    // Passing the item already held deactivates it too, and passing null closes the open one
    // without a successor.
    if (m_contextItem != nullptr)
        m_contextItem->SetActive(false);
    m_contextItem = item;
}

cIP2_2DP* cIP2_2DScene::GetListenerMenu()
{
    // The answer is kept until that item goes or the frame state is reset. A failed search is not
    // remembered, so a scene without a listener is searched on every call.
    if (m_listenerMenu != nullptr)
        return m_listenerMenu;
    for (uint32_t i = 1; i < ItemIndexEnd(); ++i)
        if (cIP2_2DP* item = GetItemByIndex(i))
            if (item->IsMenu() && item->IsListener())
                return m_listenerMenu = item;
    return nullptr;
}

void cIP2_2DScene::SendSceneEvent(int32_t start, int32_t event, int32_t mode, uint32_t source,
                                  uint32_t target)
{
    (void)source;
    // The listener is served first and in every mode, whatever the target; mode 6 does nothing
    // beyond this.
    cIP2_2DP* listener = GetListenerMenu();
    if (listener != nullptr && listener->IsShown() && listener->HasEvents())
        Poke(listener->GetEventSystem()->GetEvent(event));
    const float time = static_cast<float>(start);
    if (mode >= 2 && mode <= 5)
    {
        // Only the index half picks the item here; the type half is not compared.
        if (cIP2_2DP* item = GetItemByIndex(target & 0xFFFFu))
            item->PlayEvent(event, mode, 0, target, time);
        return;
    }
    if (mode == 6)
        return;
    if (mode == 1)
    {
        for (uint32_t i = 1; i < ItemIndexEnd(); ++i)
            if (cIP2_2DP* item = GetItemByIndex(i))
                if (item->GetParent() == nullptr && item->IsShown())
                    item->PlayEvent(event, 1, 0, target, time);
        return;
    }
    // A target of the focus message type stands for whichever item holds the global focus at this
    // moment, so its index half is ignored.
    cIP2_2DP* item = (target >> 16) == kType_FocusMessage ? cIP2_FocusSystem::GetGlobalFocus()
                                                          : GetItemByIndex(target & 0xFFFFu);
    cIP2_2DEvent* record = item != nullptr && item->GetEventSystem() != nullptr
                               ? item->GetEventSystem()->GetEvent(event)
                               : nullptr;
    // An event that is already playing is left alone: sending it again neither restarts it nor
    // moves its time.
    if (record == nullptr || record->m_active)
        return;
    // A start of 30 puts both times at 30, so the first update sees no jump from an older time;
    // with -1 or kKeepTime the event resumes where it stood.
    if (start != -1 && start != kKeepTime)
        record->m_time_offset = record->m_last_time = time;
    record->m_active = true;
}

cIP2_2DEvent* cIP2_2DScene::GetItemEvent(uint32_t index, int32_t event) const
{
    const cIP2_2DP* item = GetItemByIndex(index);
    return item != nullptr && item->GetEventSystem() != nullptr ? item->GetEventSystem()->GetEvent(event)
                                                                : nullptr;
}

void cIP2_2DScene::CancelAllEvents()
{
    for (uint32_t i = 1; i < ItemIndexEnd(); ++i)
        if (cIP2_2DP* item = GetItemByIndex(i))
            item->StopEvents();
}

void cIP2_2DScene::FinishEventOnAll(int32_t event)
{
    for (uint32_t i = 1; i < ItemIndexEnd(); ++i)
        if (cIP2_2DP* item = GetItemByIndex(i))
            item->PrimeEvent(event);
}

// The event is sent before it is primed; FinishEventOnAll then reaches every item, also those the
// mode passed over.
void cIP2_2DScene::ReplayReentry(int32_t mode)
{
    const XID_TypeNumbers& types = g_XIDTypeNumbers;
    SendSceneEvent(0, 5, mode, uint32_t(types.IP2UI_TYPE_USER) << 16 | 1u, uint32_t(types.IPE2D_TYPE_GLOBAL) << 16 | 1u);
    FinishEventOnAll(5);
}

void cIP2_2DScene::ActivateAll(float time)
{
    for (uint32_t i = 1; i < ItemIndexEnd(); ++i)
        if (GetItemByIndex(i) != nullptr)
        {
            GetItemByIndex(i)->SetActive(true);
            // What showing runs (a dialog's callback) may have deleted the item.
            cIP2_2DP* item = GetItemByIndex(i);
            if (item == nullptr)
                continue;
            // Set directly rather than through the parent, which may have a higher index and not
            // have been reached yet.
            item->SetFlagBits(cIP2_2DP::kFlag_ParentActive, true);
            if (item->GetEventSystem() != nullptr)
                item->GetEventSystem()->SetAllEventTimes(time);
        }
}

void cIP2_2DScene::SetEventStateOnTree(int32_t event, cIP2_2DP* first, float time)
{
    for (cIP2_2DP* item = first; item != nullptr; item = item->GetNextSibling())
    {
        if (cIP2_2DEventSys* events = item->GetEventSystem())
        {
            // A time of 2.5 starts the event there and exactly -1 stops it with its time kept; 0
            // or -0.5 falls through both tests.
            if (time > 0.0f)
                events->ActivateEvent(event, true, time);
            else if (time == -1.0f)
                events->ActivateEvent(event, false, cIP2_2DEventSys::kKeepTime);
        }
        // Stands outside the test for timelines, so the children of an item that has none are
        // still reached.
        SetEventStateOnTree(event, item->GetFirstChild(), time);
    }
}

void cIP2_2DScene::ReleaseAllPrimitives()
{
    for (uint32_t i = 1; i < ItemIndexEnd(); ++i)
        if (cIP2_2DP* item = GetItemByIndex(i))
            item->ReleasePrimitive();
}

// Clears by address whatever the frame keeps of the item, so it has to run while the item still
// exists; a pointer left behind would be followed by the next frame, draw or press.
void cIP2_2DScene::ForgetFrameReferences(const cIP2_2DP* item)
{
    if (item == nullptr)
        return;
    if (m_pressedItem == item)
        m_pressedItem = nullptr;
    if (m_openDropDown == item)
        m_openDropDown = nullptr;
    // Converted to the base class before comparing, since the address of the base part can differ
    // from that of the derived object.
    if (m_editedTextEntry != nullptr && static_cast<const cIP2_2DP*>(m_editedTextEntry) == item)
        m_editedTextEntry = nullptr;
    // The zone pointer has an interface type that cannot be matched with the item, so the item
    // behind it is kept beside it and both are cleared together.
    if (m_scrollZoneItem == item)
        m_scrollZone = nullptr, m_scrollZoneItem = nullptr;
    // Walked from the end, so that an erase shifts only entries already looked at; this also
    // removes an item entered more than once.
    for (std::vector<cIP2_2DP*>* list : {&m_dataList, &m_globalActivators, &m_localActivators})
        for (size_t i = list->size(); i-- > 0;)
            if ((*list)[i] == item)
                DropEntry(*list, i);
    for (ActionGroup& group : m_actionGroups)
        if (group.item == item)
            group = ActionGroup();
    for (cIP2_2DP** pointer : {&m_topMenu, &m_previousTopMenu, &m_contextItem, &m_listenerMenu})
        if (*pointer == item)
            *pointer = nullptr;
    // A way back hands the focus to the item the scene holds: never to one that is gone.
    m_focus.Forget(item);
    // Raised even if no list held the item: it may have been a dependent, and the counts that
    // order the list change without it.
    m_dataListDirty = true;
}

void cIP2_2DScene::ResetFrameState()
{
    // Emptied outright even while a walk runs, unlike DropEntry: WalkList compares its index with
    // the current size and stops by itself.
    m_dataList.clear();
    // Gives back the room for 1000 entries that a rebuild reserves.
    m_dataList.shrink_to_fit();
    m_dataListDirty = true;
    ClearActionGroups();
    m_globalActivators.clear();
    m_localActivators.clear();
    m_topMenu = m_previousTopMenu = m_contextItem = m_listenerMenu = nullptr;
    m_maxPriority = -1;
    m_refreshAll = false;
    m_startTime = m_localTime = 0.0;
}
