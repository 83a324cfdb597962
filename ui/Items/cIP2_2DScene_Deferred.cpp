/*
 * Holds back one input while an interception target is set and replays it once the target
 * confirms. Both queue methods overwrite the same m_deferred record, so the latest press or action
 * is the one kept, and both start the target's event through PlayEvent. RunDeferredActivation then
 * focuses the source item, replays the pointer or the action as pointerPending says, and returns
 * the focus to the item that held it before. The record is reset at the end, so nothing is
 * replayed twice.
 */
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Items/cIP2_InputSystem.h"

namespace
{
bool IsLive(const cIP2_2DP* item)
{
    return item != nullptr && item->HasFlagBits(cIP2_2DP::kFlag_Active) &&
           item->HasFlagBits(cIP2_2DP::kFlag_ParentActive);
}
} // namespace

bool cIP2_2DScene::QueueDeferredPointer(uint32_t target, uint32_t source, bool press, float x, float y)
{
    if (m_deferred.target == 0)
        return false;
    m_deferred.press = press;
    m_deferred.target = target;
    m_deferred.source = source;
    m_deferred.position[0] = x;
    m_deferred.position[1] = y;
    m_deferred.pointerPending = true;
    m_deferred.queued = true;
    if (cIP2_2DP* item = FindItem(this, target))
        item->PlayEvent(kEvent_Intercepted, 0, 0, item->GetFullID(), -1.0f);
    return true;
}

bool cIP2_2DScene::QueueDeferredAction(cIP2_InputUser* user, uint32_t target, uint32_t source, int32_t action,
                                       bool value)
{
    if (m_deferred.target == 0 || user == nullptr)
        return false;
    m_deferred.press = value;
    m_deferred.target = target;
    m_deferred.source = source;
    m_deferred.action = action;
    m_deferred.user = user;
    // An action queued after a pointer replaces it: with this flag down the replay takes the user
    // branch, and the old position left in the record is not read.
    m_deferred.pointerPending = false;
    m_deferred.queued = true;
    if (cIP2_2DP* item = FindItem(this, target))
        item->PlayEvent(kEvent_Intercepted, 0, 0, item->GetFullID(), -1.0f);
    return true;
}

void cIP2_2DScene::RunDeferredActivation()
{
    if (m_pFlowScene != nullptr && m_pFlowScene->IsFocusDisabled())
        return;
    m_deferred.running = true;
    // Nothing was recorded, so the reset also takes back the running flag raised just above.
    if (m_deferred.target == 0 && !m_deferred.pointerPending && m_deferred.user == nullptr)
    {
        m_deferred = Deferred{};
        return;
    }
    // Cleared before the replay: with a target of 0 both queue methods return false, so input set
    // off by the replay is not recorded over the one being replayed.
    m_deferred.target = 0;
    m_deferred.queued = false;
    // What the replay sets off (a confirmation's click closing its dialog) may delete either.
    const cIP2_FocusSystem::Watch source(FindItem(this, m_deferred.source));
    const cIP2_FocusSystem::Watch remembered(cIP2_FocusSystem::GetGlobalFocus());
    m_focus.Reset();
    m_focus.Refresh(nullptr, false);
    if (IsLive(source.Get()))
        FocusItemOrHand(source.Get(), m_deferred.pointerPending ? cIP2_FocusSystem::kFlags_Pointer : cIP2_FocusSystem::kFlags_Move);
    cIP2_2DSystem* ui = cIP2_2DSystem::GetPublished();
    if (m_deferred.pointerPending)
    {
        const float x = m_deferred.position[0], y = m_deferred.position[1];
        HandlePointer(kPointer_Press, x, y, 0.0f, 0.0f, 1.0f);
        HandlePointer(kPointer_Release, x, y, 0.0f, 0.0f, 1.0f);
    }
    else if (m_deferred.user != nullptr && ui != nullptr)
    {
        // The hold set when the input was held back ends here, or the replay would dispatch
        // nothing and the UI would hear no input again.
        cIP2_InputSystem& input = ui->GetInputSystem();
        input.SetInputHeld(false);
        input.ReplayAction(*m_deferred.user, m_deferred.action);
    }
    if (remembered.Get() != nullptr)
        FocusItemOrHand(remembered.Get(), cIP2_FocusSystem::kFlags_Default);
    if (IsLive(source.Get()))
        FocusItemOrHand(source.Get(), cIP2_FocusSystem::kFlags_Default);
    m_deferred = Deferred{};
}
