/*
 * Runs the stack of menu flow items: Navigate brings one in, Update lets them leave and steps
 * them, Render draws them. An item is found by id, first on the active list, then among those just
 * removed, then among parked scenes, and is cloned from its template only when none of these has
 * it. Leaving items go to m_removed and are deleted at the start of the next Render, so a pointer
 * used during an update outlives the removal. Steps can call back into Navigate, which is why the
 * loops in Update search again by position or address rather than keep iterators.
 */
#include "ui/Flow/cIP2_RFlowNavigation.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "ui/Flow/cIP2_RFlowException.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
typedef std::vector<std::unique_ptr<cIP2_RFlowBase>> List;

// The cast relies on IsScene being true for cIP2_RFlowScene objects alone. Null gives null.
cIP2_RFlowScene* AsScene(cIP2_RFlowBase* item)
{
    return item != nullptr && item->IsScene() ? static_cast<cIP2_RFlowScene*>(item) : nullptr;
}

bool IsNullID(uint32_t id)
{
    return id == 0;
}

// Moves ownership of the entry with this address out of the list, or gives null when it is not
// there. The erase invalidates iterators and references into the list, so callers that are walking
// it must stop or index afresh.
std::unique_ptr<cIP2_RFlowBase> Take(List& list, const cIP2_RFlowBase* item)
{
    for (auto at = list.begin(); at != list.end(); ++at)
        if (at->get() == item)
        {
            std::unique_ptr<cIP2_RFlowBase> taken = std::move(*at);
            list.erase(at);
            return taken;
        }
    return nullptr;
}

void MakeCurrent2D(cIP2_2DScene* scene)
{
    cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
    // A scene the 2D system reports as its own active one is not displaced.
    if (!ui->OwnsActiveScene())
        ui->SetActiveScene(scene);
}

} // namespace

cIP2_RFlowNavigation::~cIP2_RFlowNavigation()
{
    Reset();
}

void cIP2_RFlowNavigation::Reset()
{
    // Each list is emptied before its clones go: a scene going tells the lists to forget it.
    Discard(m_removed);
    Discard(m_active);
    Discard(m_parked);
    // Moved to a local first, so the member is already null while the clone is destroyed and
    // ForgetScene does not reach into it.
    std::unique_ptr<cIP2_RFlowBase> background = std::move(m_background);
    background.reset();
    m_bEnabled = true;
    m_bLoadingScreen = false;
}

void cIP2_RFlowNavigation::Discard(std::vector<std::unique_ptr<cIP2_RFlowBase>>& list)
{
    std::vector<std::unique_ptr<cIP2_RFlowBase>> gone;
    // After the swap the caller's list is empty during the deletions, and whatever they might add
    // to it is kept.
    gone.swap(list);
    gone.clear();
}

void cIP2_RFlowNavigation::ForgetScene(const cIP2_2DScene* scene)
{
    for (List* list : {&m_active, &m_parked, &m_removed})
        for (const std::unique_ptr<cIP2_RFlowBase>& entry : *list)
            if (entry != nullptr)
                entry->ForgetScene(scene);
    if (m_background != nullptr)
        m_background->ForgetScene(scene);
}

cIP2_RFlowScene* cIP2_RFlowNavigation::GetBackgroundSlot() const
{
    return AsScene(m_background.get());
}

void cIP2_RFlowNavigation::Reenter(cIP2_RFlowScene* scene, bool setActivateData)
{
    cIP2_2DScene* scene2D = scene->GetScene();
    // Without a 2D scene nothing is replayed, and the dialog request is not shown either.
    if (scene2D == nullptr)
        return;
    // The scene may still carry the exit request it left with; it is cleared before the scene runs
    // again.
    scene2D->SetFlagBits(cIP2_2DScene::kFlag_ExitRequested, false);
    if (setActivateData)
        scene2D->SetFlagBits(cIP2_2DScene::kFlag_ActivateData, true);
    scene2D->ReplayReentry(1);
    scene2D->GetFocusSystem().SetRefreshPending(true);
    scene2D->ClearSignals();
    scene->ShowDialogRequest();
}

// Returns the entry in play, which is a clone and not the target passed in, or null when there is
// no target or it cannot be cloned. One id gets one entry: navigating to something already on the
// list revives that entry instead of stacking a second.
cIP2_RFlowBase* cIP2_RFlowNavigation::Navigate(cIP2_RFlowBase* target, cIP2_2DP* trigger, uint32_t data)
{
    if (target == nullptr)
        return nullptr;
    data = m_flow.ChooseData(data);
    cIP2_RFlowScene* targetScene = AsScene(target);
    if (targetScene != nullptr && targetScene->AllowsPreviousSceneUpdate() && trigger != nullptr)
        targetScene->SetPreviousScene(trigger->GetScene());

    // In play: on the active list, or left it this update and not deleted yet.
    cIP2_RFlowBase* inPlay = nullptr;
    for (const std::unique_ptr<cIP2_RFlowBase>& entry : m_active)
        if (entry->GetID() == target->GetID())
        {
            inPlay = entry.get();
            break;
        }
    if (inPlay == nullptr)
        for (const std::unique_ptr<cIP2_RFlowBase>& entry : m_removed)
            if (entry->GetID() == target->GetID())
            {
                inPlay = entry.get();
                // Taken back before Render deletes it, so it keeps its state. Taking it changes
                // the list being walked, hence the break that follows.
                Insert(Take(m_removed, inPlay));
                break;
            }
    if (inPlay != nullptr)
    {
        inPlay->SetActive(true);
        // Any pending removal is cancelled, otherwise the leaving pass of the next Update would
        // take the entry straight out again.
        inPlay->SetDeletable(false);
        inPlay->SetRemoveRequested(false);
        inPlay->SetContextID(data);
        if (cIP2_RFlowScene* scene = AsScene(inPlay))
        {
            target->SetDeletable(false);
            Reenter(scene, false);
            ChooseBackground(scene);
        }
        return inPlay;
    }

    // Only full scenes are resumed from the parked list; a dialog that is no longer in play starts
    // as a fresh clone.
    if (targetScene != nullptr && !target->IsDialog())
    {
        for (const std::unique_ptr<cIP2_RFlowBase>& entry : m_parked)
        {
            if (entry->GetID() != target->GetID())
                continue;
            // Take erases from the list this loop walks, so entry must not be used after this
            // line, and the branch returns instead of going on.
            std::unique_ptr<cIP2_RFlowBase> clone = Take(m_parked, entry.get());
            cIP2_RFlowBase* item = clone.get();
            item->SetActive(true);
            item->SetDeletable(false);
            item->SetContextID(data);
            target->SetDeletable(false);
            Reenter(static_cast<cIP2_RFlowScene*>(item), true);
            ChooseBackground(static_cast<cIP2_RFlowScene*>(item));
            Insert(std::move(clone));
            return item;
        }
    }

    std::unique_ptr<cIP2_RFlowBase> clone(target->Clone());
    if (clone == nullptr)
        return nullptr;
    // Only a fresh clone gets the trigger; revived and resumed entries keep the one they had.
    clone->SetTriggerItem(trigger);
    clone->SetContextID(data);
    cIP2_RFlowBase* item = clone.get();
    if (cIP2_RFlowScene* scene = AsScene(item))
    {
        // Comes before Insert, so a dialog without a background of its own looks at the scenes
        // already on the list and not at itself.
        ChooseBackground(scene);
        scene->Load();
    }
    Insert(std::move(clone));
    // Still valid after the move into the list, which transfers the owning pointer and not the
    // object.
    return item;
}

// Keeps system dialogs above ordinary entries. With A and the system dialog S on the list, a new
// scene B gives A, B, S, while a new system menu M goes on top: A, S, M. A system menu that is no
// dialog does not hold its place, so B would land above it. The clone must not be null.
void cIP2_RFlowNavigation::Insert(std::unique_ptr<cIP2_RFlowBase> clone)
{
    if (clone->IsSystemMenu() || m_active.empty())
    {
        m_active.push_back(std::move(clone));
        return;
    }
    for (auto at = m_active.begin(); at != m_active.end(); ++at)
        if ((*at)->IsSystemMenu() && (*at)->IsDialog())
        {
            m_active.insert(at, std::move(clone));
            return;
        }
    m_active.push_back(std::move(clone));
}

// Callers usually ask while the leaving entry is still on the list, which is why the
// second-highest scene is wanted. With scenes A, B and C all active, bottom first, the answer is
// B; with only C active it is C itself, so callers compare the result with the entry that leaves.
cIP2_RFlowBase* cIP2_RFlowNavigation::ReturnSceneForRemoval() const
{
    if (m_active.size() == 1 && m_active.front()->IsScene())
        return m_active.front().get();
    cIP2_RFlowBase* highest = nullptr;
    cIP2_RFlowBase* second = nullptr;
    for (auto at = m_active.rbegin(); at != m_active.rend(); ++at)
    {
        if (!(*at)->IsScene() || !(*at)->IsActive())
            continue;
        if (highest == nullptr)
            highest = at->get();
        else
        {
            second = at->get();
            break;
        }
    }
    return second != nullptr ? second : highest;
}

void cIP2_RFlowNavigation::ChooseBackground(cIP2_RFlowScene* scene)
{
    uint32_t id = scene->m_BGSceneID;
    // A dialog with no background id keeps the one of the scene it opens over; a full scene with
    // none switches the background off.
    if (IsNullID(id) && scene->IsDialog())
        if (cIP2_RFlowScene* back = AsScene(ReturnSceneForRemoval()))
            id = back->m_BGSceneID;
    SetBackgroundScene(id);
}

void cIP2_RFlowNavigation::SetBackgroundScene(uint32_t id)
{
    if (IsNullID(id))
    {
        // The clone stays in the slot, only inactive, so asking for the same id later wakes it
        // without another Load.
        if (m_background != nullptr)
            m_background->SetActive(false);
        return;
    }
    if (m_background != nullptr && m_background->GetID() == id)
    {
        m_background->SetActive(true);
        return;
    }
    // The old one may be stepping now (an exit on it led here): it goes with the next render's
    // removals rather than from under its own frame.
    if (m_background != nullptr)
        m_removed.push_back(std::move(m_background));
    cIP2_RFlowScene* templ = AsScene(m_flow.FindFlowItem(id));
    // An id that names no scene template leaves the slot empty.
    if (templ == nullptr)
        return;
    std::unique_ptr<cIP2_RFlowBase> clone(templ->Clone());
    cIP2_RFlowScene* scene = static_cast<cIP2_RFlowScene*>(clone.get());
    scene->SetBackground(true);
    // The slot is filled before Load runs, so a background lookup made during loading finds the
    // new scene.
    m_background = std::move(clone);
    scene->Load();
}

void cIP2_RFlowNavigation::MakeCurrent(cIP2_RFlowBase* back)
{
    cIP2_2DScene* scene2D = back->GetScene();
    if (scene2D == nullptr)
        return;
    MakeCurrent2D(scene2D);
    scene2D->SetFlagBits(cIP2_2DScene::kFlag_ExitRequested, false);
    // Focus is restored only where the entry accepts it; becoming the current scene does not
    // depend on that.
    if (!back->IsFocusDisabled())
        scene2D->GetFocusSystem().Refocus();
}

bool cIP2_RFlowNavigation::Update(bool suspend, float frameStep, double time)
{
    if (!m_bEnabled)
        return true;
    // Leaving pass.
    for (size_t i = 0; i < m_active.size();)
    {
        cIP2_RFlowBase* entry = m_active[i].get();
        const bool top = i + 1 == m_active.size();
        // A returnable scene that went inactive on top of the stack is parked instead of removed,
        // so that Navigate can resume it later with its state.
        if (top && entry->IsScene() && !entry->IsDialog() && !entry->IsActive() && entry->IsReturnable())
        {
            m_parked.push_back(Take(m_active, entry));
            // The topmost active scene that takes focus, system menus included, now decides the
            // background.
            if (cIP2_RFlowScene* current = FindCurrentScene(true, true, true, false))
                SetBackgroundScene(current->m_BGSceneID);
            continue;
        }
        // A system dialog scene that asked to go waits on the list while system dialogs are not
        // allowed; its request stays set and is tested again on the next update.
        if (entry->IsRemoveRequested() && (m_flow.IsSystemDialogAllowed() || !entry->IsScene() ||
                                           !entry->IsSystemMenu() || !entry->IsDialog()))
        {
            cIP2_RFlowBase* back = ReturnSceneForRemoval();
            // The return rule can name the leaving entry itself, which must not be made current
            // again.
            if (back != nullptr && back != entry && back->GetScene() != nullptr)
            {
                back->GetScene()->SetFlagBits(cIP2_2DScene::kFlag_ActivateData, true);
                if (entry->IsAllowReentry())
                    back->GetScene()->ReplayReentry(1);
                MakeCurrent(back);
                if (cIP2_RFlowScene* scene = AsScene(back))
                    SetBackgroundScene(scene->m_BGSceneID);
            }
            m_removed.push_back(Take(m_active, entry));
            continue;
        }
        // Advances only past an entry that stays. When one is taken out, the next has already
        // shifted into position i.
        ++i;
    }
    // Worked out before the steps, so a loading screen opened by a step is counted from the next
    // update on, unless SetLoadingScreenShown is called.
    m_bLoadingScreen = false;
    for (const std::unique_ptr<cIP2_RFlowBase>& entry : m_active)
        if (const cIP2_RFlowScene* scene = AsScene(entry.get()); scene != nullptr && scene->m_bIsLoadingScreen != 0 &&
                                                                 scene->IsActive())
            m_bLoadingScreen = true;

    // Its step may replace it: only the scene that asked to go goes.
    if (cIP2_RFlowBase* background = m_background.get())
        if (background->Step(suspend, frameStep, time) == cIP2_RFlowBase::kStep_Remove && m_background.get() == background)
            m_removed.push_back(std::move(m_background));

    // Step pass, bottom to top. A step may navigate (entries inserted anywhere in the list, one
    // taken back from the removal list) or leave, so positions shift under the walk: each turn
    // steps the lowest entry of those present at the start not stepped yet, so each of them is
    // stepped exactly once and in list order. One that arrives meanwhile steps from the next
    // frame on, so a cycle of questions turns once a frame rather than for ever.
    // Never 0, which no entry waits in.
    const uint32_t pass = m_stepPass = m_stepPass == UINT32_MAX ? 1u : m_stepPass + 1u;
    for (const std::unique_ptr<cIP2_RFlowBase>& entry : m_active)
        entry->SetStepPass(pass);
    for (;;)
    {
        // The search restarts from the bottom each turn because the last step may have inserted or
        // removed entries, making an old position meaningless.
        size_t i = 0;
        while (i < m_active.size() && m_active[i]->GetStepPass() != pass)
            ++i;
        if (i == m_active.size())
            break;
        cIP2_RFlowBase* entry = m_active[i].get();
        // Cleared before the step, since an entry still carrying the pass number would be found
        // again and the loop would not end.
        entry->SetStepPass(0);
        const int32_t code = entry->Step(suspend, frameStep, time);
        // Render skips a scene while this mark is set, so a new scene is drawn only after its
        // first step.
        if (entry->IsActive() && entry->WasJustActivated())
            entry->ClearJustActivated();
        else if (!entry->IsActive() && entry->WasJustDeactivated())
        {
            // Clearing the mark makes one deactivation send at most one leave message; under
            // suspend none is sent.
            entry->ClearJustDeactivated();
            if (!suspend)
                if (cIP2_RFlowScene* scene = AsScene(entry))
                {
                    scene->SendMessage(cIP2_RFlowScene::kMsg_Leave);
                    if (scene->GetScene() != nullptr)
                        scene->GetScene()->SetFlagBits(cIP2_2DScene::kFlag_LeaveSent, true);
                }
        }
        if (code != cIP2_RFlowBase::kStep_Remove && code != cIP2_RFlowBase::kStep_DeleteNow)
            continue;
        // The step or the leave message may have moved the entry.
        const auto at = std::find_if(m_active.begin(), m_active.end(),
                                     [entry](const std::unique_ptr<cIP2_RFlowBase>& e) { return e.get() == entry; });
        if (at == m_active.end())
            continue;
        if (code == cIP2_RFlowBase::kStep_DeleteNow)
        {
            // Out of the list before it is destroyed, which happens at the end of this block.
            // Unlike kStep_Remove, this path prepares no return scene and ignores dialogs above.
            const std::unique_ptr<cIP2_RFlowBase> gone = std::move(*at);
            m_active.erase(at);
            continue;
        }
        const bool dialogAbove = std::any_of(at + 1, m_active.end(), [](const std::unique_ptr<cIP2_RFlowBase>& e)
                                             { return e->IsActive() && e->IsDialog(); });
        // The entry stays on the list and is stepped again next frame. A returnable scene leaves
        // through parking instead, once it is inactive and on top.
        if (dialogAbove || entry->IsReturnable())
            continue;
        cIP2_RFlowBase* back = ReturnSceneForRemoval();
        if (back != nullptr && back != entry)
        {
            if (back->GetScene() != nullptr)
                back->GetScene()->SetFlagBits(cIP2_2DScene::kFlag_ActivateData, true);
            // Closing a dialog hands control back to the scene under it, which may have been made
            // inactive or marked for deletion meanwhile.
            if (entry->IsDialog())
            {
                back->SetDeletable(false);
                back->SetActive(true);
            }
            MakeCurrent(back);
        }
        m_removed.push_back(Take(m_active, entry));
    }
    return true;
}

bool cIP2_RFlowNavigation::Render(bool suspend, float timeStep)
{
    // Runs even when navigation is disabled, so removed clones do not pile up. From here on
    // Navigate can no longer take them back.
    Discard(m_removed);
    if (!m_bEnabled)
        return true;
    cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
    uint32_t slot = 0;
    if (cIP2_RFlowScene* back = GetBackgroundSlot(); back != nullptr && back->GetScene() != nullptr)
    {
        // The background shares pass 0 with the lowest drawn scene and is rendered before it; it
        // does not advance slot.
        back->GetScene()->SetDrawPassBase(static_cast<uint32_t>(ui->GetDrawPasses()[0]));
        back->Render(suspend);
    }
    for (const std::unique_ptr<cIP2_RFlowBase>& entry : m_active)
    {
        cIP2_RFlowScene* scene = AsScene(entry.get());
        // A system dialog that is not allowed now is neither drawn nor given a slot.
        if (scene == nullptr || (scene->IsSystemMenu() && scene->IsDialog() && !m_flow.IsSystemDialogAllowed()))
            continue;
        if (scene->IsActive() || scene->IsRestartedWhileHidden())
        {
            // Hidden and just-activated scenes are skipped before slot advances, so they leave no
            // gap in the draw passes.
            if (!scene->IsActive() || scene->WasJustActivated())
                continue;
            if (scene->GetScene() != nullptr && slot < cIP2_2DSystem::kDrawPassCount)
                scene->GetScene()->SetDrawPassBase(static_cast<uint32_t>(ui->GetDrawPasses()[slot]));
            // Each drawn scene takes two passes: the first gets entry 0, the next entry 2, then 4.
            // Once slot reaches kDrawPassCount a scene is still rendered, with the pass base it
            // already had.
            slot += 2;
            // A failed scene ends the frame's drawing, including the scenes above it and the
            // pointer cursor.
            if (!scene->Render(suspend))
                return false;
        }
        else
        {
            if (scene->GetScene() != nullptr)
                scene->GetScene()->ReleaseAllPrimitives();
            // Makes the release happen once: later renders see the mark and take the branch above,
            // which skips the inactive scene.
            scene->SetRestartedWhileHidden(true);
        }
    }
    // The pointer cursor goes over every scene.
    return ui->GetPointerCursor().Update(*ui, timeStep);
}

cIP2_RFlowScene* cIP2_RFlowNavigation::FindCurrentScene(bool activeOnly, bool searchList, bool systemMenus,
                                                         bool focusDisabled) const
{
    // Without searchList the answer is null whatever the other arguments say.
    if (!searchList)
        return nullptr;
    for (auto at = m_active.rbegin(); at != m_active.rend(); ++at)
    {
        cIP2_RFlowScene* scene = AsScene(at->get());
        // activeOnly narrows the search, while systemMenus and focusDisabled widen it by letting
        // those scenes through.
        if (scene == nullptr || (!focusDisabled && scene->IsFocusDisabled()) || (activeOnly && !scene->IsActive()) ||
            (!systemMenus && scene->IsSystemMenu()))
            continue;
        return scene;
    }
    return nullptr;
}

// Gives the same answer as FindCurrentScene with activeOnly, searchList and systemMenus all true.
cIP2_RFlowScene* cIP2_RFlowNavigation::GetTopActiveScene(bool focusDisabled) const
{
    for (auto at = m_active.rbegin(); at != m_active.rend(); ++at)
    {
        cIP2_RFlowScene* scene = AsScene(at->get());
        if (scene != nullptr && scene->IsActive() && (focusDisabled || !scene->IsFocusDisabled()))
            return scene;
    }
    return nullptr;
}

cIP2_RFlowScene* cIP2_RFlowNavigation::GetBackgroundScene(bool activeOnly, bool focusDisabled) const
{
    cIP2_RFlowScene* scene = GetBackgroundSlot();
    // The slot can hold an inactive scene after SetBackgroundScene(0), so activeOnly makes a real
    // difference.
    if (scene == nullptr || (activeOnly && !scene->IsActive()) || (!focusDisabled && scene->IsFocusDisabled()))
        return nullptr;
    return scene;
}

cIP2_RFlowBase* cIP2_RFlowNavigation::FindReturnScene(bool flag) const
{
    if (m_active.size() == 1 && m_active.front()->IsScene())
        return m_active.front().get();
    if (flag)
        return ReturnSceneForRemoval();
    // Also keeps the size() - 1 below from wrapping round on an empty list.
    if (m_active.size() < 2)
        return nullptr;
    cIP2_RFlowBase* first = nullptr;
    // Starts under the top entry and prefers the second inactive scene found going down. With
    // inactive scenes A, B and C under D the result is B; with C as the only inactive one it is C.
    for (size_t i = m_active.size() - 1; i-- > 0;)
    {
        cIP2_RFlowBase* entry = m_active[i].get();
        if (!entry->IsScene() || entry->IsActive())
            continue;
        if (first == nullptr)
            first = entry;
        else
            return entry;
    }
    return first;
}

bool cIP2_RFlowNavigation::IsSceneShown(const char* name) const
{
    // An empty name matches nothing, not even an entry without a name.
    if (name == nullptr || name[0] == '\0')
        return false;
    for (const std::unique_ptr<cIP2_RFlowBase>& entry : m_active)
        if (entry->IsScene() && entry->IsActive() && entry->GetName() == name)
            return true;
    return false;
}

uint32_t cIP2_RFlowNavigation::CountDrawingSlots() const
{
    uint32_t slots = 0;
    // Uses Render's two passes per entry but can exceed what Render takes, since scenes just
    // activated and system dialogs not allowed now are counted too.
    for (const std::unique_ptr<cIP2_RFlowBase>& entry : m_active)
        if (entry->IsActive() && (entry->IsDialog() || entry->IsScene()))
            slots += 2;
    return slots;
}

bool cIP2_RFlowNavigation::IsTopOfStack(const cIP2_RFlowBase* item, bool skipFocusDisabled) const
{
    if (item == nullptr)
        return false;
    for (auto at = m_active.rbegin(); at != m_active.rend(); ++at)
    {
        const cIP2_RFlowBase* entry = at->get();
        if (!entry->IsActive() || !(entry->IsDialog() || entry->IsScene()))
            continue;
        if (skipFocusDisabled && entry->IsScene() && entry->IsFocusDisabled())
            continue;
        // The first entry that qualifies decides. The comparison is by address, so a template does
        // not match the clone made from it.
        return entry == item;
    }
    return false;
}

void cIP2_RFlowNavigation::DeleteAllNonSystem()
{
    for (const std::unique_ptr<cIP2_RFlowBase>& entry : m_active)
        if (!(entry->IsSystemMenu() && entry->IsDialog()))
            entry->SetDeletable(true);
    Discard(m_parked);
    if (m_background != nullptr)
        m_background->SetDeletable(true);
}

void cIP2_RFlowNavigation::DeleteSystemMenus()
{
    // System dialogs are included, the very entries DeleteAllNonSystem spares.
    for (const std::unique_ptr<cIP2_RFlowBase>& entry : m_active)
        if (entry->IsSystemMenu())
            entry->SetDeletable(true);
}

void cIP2_RFlowNavigation::CloseByID(uint32_t id)
{
    for (const std::unique_ptr<cIP2_RFlowBase>& entry : m_active)
        if (entry->GetID() == id)
        {
            entry->SetDeletable(true);
            // A returnable entry would be parked, or kept when its step asks for removal, instead
            // of going.
            entry->SetReturnable(false);
            entry->SetActive(false);
        }
}

void cIP2_RFlowNavigation::CloseAllButTop()
{
    // Written as i + 1 < size so that an empty list does not underflow.
    for (size_t i = 0; i + 1 < m_active.size(); ++i)
    {
        m_active[i]->SetDeletable(true);
        m_active[i]->SetReturnable(false);
        m_active[i]->SetActive(false);
    }
}

void cIP2_RFlowNavigation::CloseAbove(const cIP2_RFlowBase* item)
{
    if (m_active.size() < 2)
        return;
    bool above = false;
    for (const std::unique_ptr<cIP2_RFlowBase>& entry : m_active)
    {
        // Tested before the match below, so the matching entry itself is spared. Unlike CloseByID,
        // the entries above it stay active here.
        if (above)
        {
            entry->SetDeletable(true);
            entry->SetReturnable(false);
        }
        // Entries are clones: a template names the entry made from it by its id.
        if (entry.get() == item || (item != nullptr && entry->GetID() == item->GetID()))
            above = true;
    }
}
