/*
 * Takes the flow from the owner's screen along one of its output links, then hands the data id to
 * the screen that appears. Apply lets one run of Leave through at a time; Leave finds the link's
 * target, works through a question chain if there is one, settles what becomes of the old screen
 * and then navigates. A question that waits is remembered in the keys and taken up again on a
 * later run. The timeline is stopped and every value still needed is copied before Navigate, after
 * which this step's members are no longer used.
 */
#include "ui/Animation/cIP2_2DAni_Exit.h"

#include <rapidjson/document.h>

#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowException.h"
#include "ui/Flow/cIP2_RFlowLink.h"
#include "ui/Flow/cIP2_RFlowQuestion.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Items/cIP2_InputSystem.h"

namespace
{
void SetExitRequested(cIP2_2DScene* scene, bool on)
{
    if (scene != nullptr)
        scene->SetFlagBits(cIP2_2DScene::kFlag_ExitRequested, on);
}
// Marks a step's run under way until it ends, or until the step hands over to a navigation that
// may delete it.
class RunMark
{
public:
    // Holds the address of the caller's flag, so the flag must outlive this object or Clear must
    // be called first.
    explicit RunMark(bool& mark) : m_mark(&mark) { mark = true; }
    ~RunMark() { Clear(); }
    RunMark(const RunMark&) = delete;
    RunMark& operator=(const RunMark&) = delete;
    void Clear()
    {
        if (m_mark != nullptr)
            *m_mark = false;
        // Forgetting the address makes a second Clear harmless: the destructor then writes nothing
        // into a step that may be gone.
        m_mark = nullptr;
    }

private:
    bool* m_mark;
};
} // namespace

void cIP2_2DAni_Exit::StopTimeline() const
{
    if (cIP2_2DEvent* timeline = GetOwnerEvent())
    {
        // Inactive with both times at 0, it has nothing left of this run to resume from.
        timeline->m_active = false;
        timeline->m_time_offset = timeline->m_last_time = 0.0f;
    }
}

int cIP2_2DAni_Exit::EndSystemMenu() const
{
    const cIP2_2DP* owner = GetOwnerItem();
    const cIP2_2DScene* own = owner != nullptr ? owner->GetScene() : nullptr;
    const cIP2_RFlowBase* shown = own != nullptr ? own->GetFlowScene() : nullptr;
    const cIP2_RFlowScene* scene = shown != nullptr && shown->IsScene() ? static_cast<const cIP2_RFlowScene*>(shown)
                                                                       : nullptr;
    const cIP2_RFlowException* exception = scene != nullptr ? scene->GetExceptionItem() : nullptr;
    // The timeline is stopped only for an exception screen whose m_bAutoExit is 0 while the UI
    // runs. In every other case it goes on past this step.
    if (IsUiRunning() && exception != nullptr && exception->m_bAutoExit == 0)
        StopTimeline();
    return kAniResult_Continue;
}

int cIP2_2DAni_Exit::Apply(float, float)
{
    // Leave can set off other timelines, for instance by replaying re-entry; a call that comes
    // back here meanwhile must not start a second exit.
    if (m_leaving)
        return kAniResult_Continue;
    return Leave();
}

int cIP2_2DAni_Exit::Leave()
{
    RunMark running(m_leaving);
    cIP2_2DP* owner = GetOwnerItem();
    cIP2_2DScene* ownScene = owner != nullptr ? owner->GetScene() : nullptr;
    cIP2_2DScene* scene = ownScene;
    cIP2_RFlowBase* from = scene != nullptr ? scene->GetFlowScene() : nullptr;
    cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    if (from == nullptr || flow == nullptr)
    {
        StopTimeline();
        return kAniResult_Continue;
    }
    // Looked up before the switch below, so the output index is matched against the links of the
    // owner's own flow scene.
    const cIP2_RFlowLink* link = from->FindLinkByIndex(static_cast<uint32_t>(m_keys.outputIndex));
    // The copy behind a match's overlay leaves as the screen it covers would.
    if (from == flow->GetBackgroundScene())
        if (cIP2_RFlowScene* current = flow->GetNavigation().FindCurrentScene(true, true, true, true))
        {
            from = current;
            scene = current->GetScene() != nullptr ? current->GetScene() : scene;
        }
    const bool systemMenu = from->IsSystemMenu();
    // An output without a link leads nowhere: a dialog may then be deleted, while any other screen
    // stays as it is.
    if (link == nullptr)
    {
        if (systemMenu)
            return EndSystemMenu();
        if (from->IsDialog())
            from->SetDeletable(true);
        StopTimeline();
        return kAniResult_Continue;
    }

    if (scene != nullptr)
        scene->SetContextItem(nullptr);
    cIP2_RFlowBase* target = flow->FindFlowItem(link->m_ConnectedToID);
    // The timeline is held here, so the lookup is made again on a later run.
    if (target == nullptr)
        return kAniResult_Hold;
    SetExitRequested(ownScene, true);

    if (target->IsQuestion())
    {
        // The question gets the owner's id if both halves are set. A type alone, such as
        // 0x00050000, is used only when the question has no full id, so 0x00050003 already there
        // is kept. Failing both, the id comes from the screen being left.
        const uint32_t context = owner->GetNDSGlobalContext();
        if (cIP2_AniIsFullIdSet(context))
            target->SetContextID(context);
        else if ((context >> 16) != 0 && !cIP2_AniIsFullIdSet(target->GetContextID()))
            target->SetContextID(context);
        else if (!cIP2_AniIsFullIdSet(target->GetContextID()))
            target->SetContextID(from->GetContextID());
        // A chain that waited goes on from the item it stopped at, not from its first question.
        cIP2_RFlowBase* asked = m_keys.waiting != nullptr ? m_keys.waiting : target;
        int32_t code = 0;
        cIP2_RFlowBase* answer =
            asked->IsQuestion() ? static_cast<cIP2_RFlowQuestion*>(asked)->Evaluate(&code) : asked;
        if (code == cIP2_RFlowBase::kStep_Wait)
        {
            SetExitRequested(scene, false);
            m_keys.waiting = answer;
            if (systemMenu)
                return EndSystemMenu();
            // Back at the start of the window, the timeline reaches this step again and asks once
            // more.
            SetTimelineTime(m_time_start);
            return kAniResult_Hold;
        }
        if (m_keys.waiting != nullptr)
            SetExitRequested(scene, false);
        m_keys.waiting = nullptr;
        target = answer;
        // A chain that ends nowhere leads nowhere: the screen stays and the timeline ends.
        if (target == nullptr)
        {
            StopTimeline();
            return kAniResult_Continue;
        }
    }

    if (systemMenu)
    {
        // A system menu does not navigate: what lies above the target is closed and the menu's own
        // rule decides about the timeline.
        flow->GetNavigation().CloseAbove(target);
        return EndSystemMenu();
    }
    if (target->GetID() == from->GetID())
    {
        // Back into the screen it is on: entered again rather than shown anew.
        if (scene != nullptr)
            scene->ReplayReentry(1);
        StopTimeline();
        return kAniResult_Continue;
    }

    if (target->IsPurge())
        flow->DeleteAllNonSystem();
    // A dialog opens over the screens below it, so they are left active.
    if (!target->IsDialog())
    {
        cIP2_InputSystem::ResetRepeat();
        flow->DeactivateNonSystemScenes();
    }
    // A returnable screen is kept: active under a dialog, otherwise switched off with its focus
    // reset and its data flagged for activation.
    if (from->IsReturnable() && !from->IsDialog())
    {
        if (target->IsDialog())
            from->SetActive(true);
        else
        {
            from->SetActive(false);
            if (scene != nullptr)
            {
                scene->SetFlagBits(cIP2_2DScene::kFlag_ActivateData, true);
                scene->GetFocusSystem().ResetToDefault();
            }
        }
    }
    else if ((from->IsDialog() && target->IsDialog() && target->CanRemoveLowerDialogs()) || !target->IsDialog())
        from->SetDeletable(true);

    // What the data hand-over needs of this step and its item is read before the flow moves.
    const uint32_t context = owner->GetNDSGlobalContext();
    const uint32_t fromData = from->GetContextID();
    // The timeline stops before the flow moves: the navigation may replace this screen.
    StopTimeline();
    running.Clear();
    cIP2_RFlowBase* shown = flow->Navigate(target, owner, target->GetContextID());
    // Without an override, a screen that already has a full id keeps it. Otherwise an owner's id
    // with its type set is enough, even 0x00050000, before the old screen's id is used.
    if (shown != nullptr)
    {
        // The next-data override counts only whole; once used it is gone.
        if (const uint32_t next = flow->ChooseData(0))
        {
            shown->SetContextID(next);
            flow->SetPendingDataID(0);
        }
        else if (!cIP2_AniIsFullIdSet(shown->GetContextID()))
            shown->SetContextID((context >> 16) != 0 ? context : fromData);
    }
    return kAniResult_Continue;
}

bool cIP2_2DAni_Exit::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DAni::SerialiseOut(record))
        return false;
    // Only the output is saved; a waiting question belongs to the current run.
    record["m_output_index"] = static_cast<Json::Int>(m_keys.outputIndex);
    return true;
}

bool cIP2_2DAni_Exit::SerialiseIn(const rapidjson::Value& record)
{
    cIP2_2DAni::SerialiseIn(record);
    m_keys.outputIndex = cIP2_AniReadInt(record, "m_output_index");
    return true;
}
