// An item pressed and released by the pointer, clicked, and activated: a click sends the item's
// data on and then takes the item's way out of its screen.
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Base/cIPB_Log.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Items/cIP2_InputSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
int32_t ClickMode()
{
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    return system != nullptr ? system->m_ClickMode : 0;
}

bool BothHalves(uint32_t id)
{
    return (id >> 16) != 0 && (id & 0xFFFFu) != 0;
}
} // namespace

void cIP2_2DP::OnPress()
{
    // "Accept pressed" and "released" go on from where a run cut short left them.
    if (m_pEventSystem != nullptr)
        m_pEventSystem->ActivateEvent(29, true, cIP2_2DEventSys::kKeepTime);
    SetFlagBits(kFlag_Clicked, true);
}

void cIP2_2DP::OnRelease()
{
    const int32_t mode = ClickMode();
    if (m_pEventSystem != nullptr && (mode == 0 || mode == 2))
        m_pEventSystem->ActivateEvent(30, true, cIP2_2DEventSys::kKeepTime);
    // A click may end the item's page and delete it: then nothing of it is touched after.
    const cIP2_FocusSystem::Watch alive(this);
    OnClick(0);
    if (alive.Get() == nullptr)
        return;
    SetFlag(kDirty_Redraw);
    SetFlagBits(kFlag_Clicked, false);
}

bool cIP2_2DP::OnClick(uint32_t flags)
{
    if ((flags & kClick_Press) != 0)
        return false;
    const int32_t mode = ClickMode();
    if ((mode == 0 || mode == 1) && !m_SoundName_Clicked.IsEmpty())
        PlaySound(m_SoundName_Clicked.GetString());
    // Released away from the item (or any other mode): no click.
    if (mode != 0 && mode != 2)
        return false;
    MarkDirtyActionGroup();
    SetFlag(kDirty_Data);
    m_bDataSent = 1;
    SetDataDirty();
    if (!UpdateData())
        return true; // the field's callback deleted the item
    PushNDSContext(m_NDSID.m_SendToOnAcceptID);
    // A choice the binding answers by moving the focus takes the click: no way out is taken.
    if (m_NDSID.FocusTarget(this))
        return true;
    return Activate();
}

bool cIP2_2DP::Activate()
{
    return m_NDSID.GetNavBack() ? NavigateBack() : Flow_Exit(0);
}

bool cIP2_2DP::Flow_Exit(uint32_t exitId)
{
    if (!BothHalves(exitId))
        exitId = m_NDSID.m_ExitID;
    if (!BothHalves(exitId))
        return false;
    // An input held as the screen is left keeps nothing back after it.
    cIP2_InputSystem::ClearRepeatBlocks();
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    if (system == nullptr || !system->GetClock().IsRunning())
        return false;
    cIP2_RFlowBase* flowItem = m_pScene != nullptr ? m_pScene->GetFlowScene() : nullptr;
    if (flowItem == nullptr)
        return false;
    cIP2_2DScene* scene = m_pScene;
    scene->SetContextItem(nullptr);
    uint32_t connectedTo = 0;
    const bool linked = flowItem->FindLinkByXID(exitId, &connectedTo);
    cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    if (flowItem->IsInGameOverlay())
    {
        flowItem = flow != nullptr ? flow->FindCurrentScene() : nullptr;
        if (flowItem == nullptr)
            return false;
        if (flowItem->GetScene() != nullptr)
            scene = flowItem->GetScene();
    }
    if (!linked)
    {
        if (flowItem->IsDialog())
            flowItem->SetDeletable(true);
        return true;
    }
    cIP2_RFlowBase* target = flow != nullptr ? flow->FindFlowItem(connectedTo) : nullptr;
    if (target == nullptr)
    {
        cIPB_LogWarning("cUI_Base::Flow_Exit Plug links to nothing!!");
        return false;
    }
    const uint32_t context = m_NDSGlobalContext != 0 ? m_NDSGlobalContext : flowItem->GetContextID();
    target->SetContextID(context);
    if (target == flowItem)
    {
        // Back into the screen it is on: the scene is entered again rather than shown anew.
        scene->ReplayReentry(1);
        return true;
    }
    if (flowItem->IsPurge())
        flow->DeleteAllNonSystem();
    const bool overlay = target->IsDialog() || target->IsQuestion();
    if (!overlay)
    {
        cIP2_InputSystem::ResetRepeat();
        flow->DeactivateNonSystemScenes();
    }
    if (flowItem->IsReturnable() && !flowItem->IsDialog())
    {
        if (overlay)
            flowItem->SetActive(true);
        else
        {
            flowItem->SetActive(false);
            if (m_pScene != nullptr)
            {
                m_pScene->SetFlagBits(0x08, true);
                m_pScene->GetFocusSystem().ResetToDefault();
            }
        }
    }
    else if ((flowItem->IsDialog() && target->IsDialog() && target->CanRemoveLowerDialogs()) || !target->IsDialog())
        flowItem->SetDeletable(true);
    cIP2_RFlowBase* shown = flow->Navigate(target, this, flowItem->GetContextID());
    uint32_t pending = 0;
    if (shown != nullptr)
        shown->SetContextID(flow->TakePendingDataID(&pending) ? pending : context);
    flow->ClearTrackerFrameEvents();
    return true;
}

bool cIP2_2DP::NavigateBack()
{
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    if (system == nullptr || !system->GetClock().IsRunning())
        return false;
    cIP2_RFlowBase* flowItem = m_pScene != nullptr ? m_pScene->GetFlowScene() : nullptr;
    if (flowItem == nullptr)
        return false;
    m_pScene->SetContextItem(nullptr);
    cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    cIP2_RFlowBase* back =
        flow != nullptr ? flow->FindReturnScene(flowItem->IsDialog(), flowItem->IsSystemMenu()) : nullptr;
    if (back == nullptr)
        return false;
    back->SetActive(true);
    back->SetDeletable(false);
    if (flowItem->IsReturnable() && !flowItem->IsDialog() && !flowItem->IsSystemMenu())
    {
        flowItem->SetActive(false);
        if (!flowItem->IsActive())
            m_pScene->GetFocusSystem().ResetToDefault();
    }
    else
    {
        flowItem->SetDeletable(true);
        flowItem->SetReturnable(false);
    }
    // The scene callback is game code that may rebuild the screens, this item's among them:
    // what the rest needs of the item is read before it runs, the return scene after it.
    const uint16_t options = m_NDSID.m_Flags;
    const cIP2_SceneCallbackFunc callback = back->GetSceneCallback();
    if (callback != nullptr && (options & cNDS_ID::kSendReentryOnBack) != 0 && back->GetScene() != nullptr)
        callback(back->GetScene()->GetRoot(), 4);
    cIP2_2DScene* returnScene = back->GetScene();
    if (returnScene != nullptr)
    {
        const cIP2_FocusSystem& focus = returnScene->GetFocusSystem();
        cIP2_FocusSystem::SetGlobalFocus(focus.GetCandidate(static_cast<int32_t>(focus.GetCurrentIndex())));
    }
    if ((options & cNDS_ID::kResetMark) != 0 && returnScene != nullptr)
    {
        if ((options & cNDS_ID::kSendReentryOnBack) != 0)
            returnScene->ReplayReentry(0);
        returnScene->GetFocusSystem().Refocus();
    }
    return true;
}
