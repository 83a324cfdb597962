/*
 * Polls a registered callback and, on the change from quiet to firing, opens the scene the first
 * link leads to through the flow system. Monitor does this work; m_bRaised remembers that the
 * condition was already answered, so one long condition opens the scene once. GameLoad supplies
 * the callback id that Monitor needs, and ClearException and Reset drop the raised state.
 */
#include "ui/Flow/cIP2_RFlowException.h"

#include <cstdint>

#include <rapidjson/document.h>

#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/Base/cIPB_JsonRead.h"
#include "ui/Base/cIPB_Log.h"
#include "ui/Flow/cIP2_FlowRead.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
// An id counts as set only when both 16-bit halves are non-zero: 0x00050003 passes, 0x00050000 and
// 0x00000003 do not.
bool BothHalves(uint32_t id)
{
    return (id >> 16) != 0 && (id & 0xFFFFu) != 0;
}
} // namespace

uint32_t cIP2_RFlowException::GetType() const
{
    return g_XIDTypeNumbers.FLOW_TYPE_EXCEPTION;
}

cIP2_RFlowBase* cIP2_RFlowException::Clone() const
{
    // The caller owns the result. CopyBaseTo fills the base part only, so a field added to this
    // class needs its own line here.
    cIP2_RFlowException* copy = new cIP2_RFlowException();
    CopyBaseTo(copy);
    copy->m_GlobalExceptionCallbackID = m_GlobalExceptionCallbackID;
    copy->m_bAutoExit = m_bAutoExit;
    copy->m_DialogIndex = m_DialogIndex;
    copy->m_bRaised = m_bRaised;
    return copy;
}

void cIP2_RFlowException::Reset()
{
    cIP2_RFlowBase::Reset();
    m_bRaised = 0;
}

bool cIP2_RFlowException::GameLoad(const rapidjson::Value& record)
{
    // A base load that fails is only logged; this item's own fields are still read and the result
    // stays true.
    if (!EditorLoad(record))
        cIPB_LogWarning("cIP2_RFlowException::GameLoad --> problem loading base information");
    m_GlobalExceptionCallbackID = cIP2_FlowRead::Unsigned(record, "m_GlobalExceptionCallbackID");
    m_bAutoExit = cIP2_FlowRead::Bool(record, "m_bAutoExit");
    const rapidjson::Value* index = cIPB_JsonMember(record, "m_DialogIndex");
    // An absent or null member keeps the current index (-1 by default), while a value that is no
    // number gives 0.
    if (index != nullptr && !index->IsNull())
    {
        // The whole number decides: one past 32 bits names no request (not its low bits).
        const uint64_t number = index->IsNumber() ? cIP2_FlowRead::Count(index) : 0;
        m_DialogIndex = index->IsInt() ? index->GetInt() : number <= INT32_MAX ? static_cast<int32_t>(number) : 0;
    }
    return true;
}

void cIP2_RFlowException::ClearException()
{
    // If the callback still fires at the next Monitor, the item is raised again, since m_bRaised
    // is what holds it back.
    SetActive(false);
    m_bRaised = 0;
}

cIP2_RFlowScene* cIP2_RFlowException::GetTargetScene() const
{
    const cIP2_RFlowLink* link = GetFirstLink();
    if (link == nullptr || !BothHalves(link->m_ConnectedToID))
        return nullptr;
    cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    cIP2_RFlowBase* target = flow != nullptr ? flow->FindFlowItem(link->m_ConnectedToID) : nullptr;
    return target != nullptr && target->IsScene() ? static_cast<cIP2_RFlowScene*>(target) : nullptr;
}

bool cIP2_RFlowException::Monitor()
{
    if (!BothHalves(m_GlobalExceptionCallbackID))
        return false;
    const auto callback = reinterpret_cast<cIP2_ExceptionFunc>(
        cIP2_2DSystem::GetInstance()->GetCallbacks().GetCallback(m_GlobalExceptionCallbackID & 0xFFFFu));
    cIP2_RFlowScene* scene = GetTargetScene();
    if (callback == nullptr || scene == nullptr)
        return false;
    // Not null here: GetTargetScene finds a scene only through this instance.
    cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    const uint32_t fired = callback(nullptr, this);
    // With m_bAutoExit set, the callback still runs but its answer neither raises nor clears the
    // item.
    if (m_bAutoExit == 0)
    {
        if (fired != 0 && m_bRaised == 0)
        {
            m_bRaised = 1;
            SetActive(true);
            cIP2_RFlowBase* shown = flow->Navigate(scene, nullptr, 0);
            if (shown != nullptr && shown->IsScene())
                if (cIP2_2DScene* scene2D = shown->GetScene())
                {
                    scene2D->SetFlagBits(cIP2_2DScene::kFlag_ActivateData, true);
                    scene2D->ActivateDataItems();
                }
        }
        else if (fired == 0 && m_bRaised != 0)
        {
            SetActive(false);
            m_bRaised = 0;
        }
    }
    if (IsActive())
        flow->SetExceptionRaised(true);
    return true;
}

bool cIP2_RFlowException::Render(bool suspend)
{
    cIP2_RFlowScene* scene = GetTargetScene();
    return scene != nullptr ? scene->Render(suspend) : false;
}
