/*
 * Resolves a branch in the UI flow without showing anything: a registered callback picks a link,
 * and the item that link leads to takes over. Ask does the shared work of calling the callback and
 * turning its answer into a target and a step code. Step uses it for a question in play and
 * navigates to the target, while Evaluate repeats it along a chain of questions without
 * navigating.
 */
#include "ui/Flow/cIP2_RFlowQuestion.h"

#include <rapidjson/document.h>

#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/Base/cIPB_JsonRead.h"
#include "ui/Base/cIPB_Log.h"
#include "ui/Flow/cIP2_CallbackRecord.h"
#include "ui/Flow/cIP2_FlowRead.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"

uint32_t cIP2_RFlowQuestion::GetType() const
{
    return g_XIDTypeNumbers.FLOW_TYPE_QUESTION;
}

cIP2_RFlowBase* cIP2_RFlowQuestion::Clone() const
{
    cIP2_RFlowQuestion* copy = new cIP2_RFlowQuestion();
    CopyBaseTo(copy);
    copy->m_QuestionID = m_QuestionID;
    return copy;
}

bool cIP2_RFlowQuestion::GameLoad(const rapidjson::Value& record)
{
    if (!EditorLoad(record))
        cIPB_LogWarning("cIP2_RFlowQuestion::GameLoad --> problem loading base information");
    // A missing or empty member leaves m_QuestionID as it was, which is 0 for a new item.
    const rapidjson::Value* id = cIPB_JsonMember(record, "m_QuestionID");
    if (id != nullptr && !cIPB_JsonIsEmpty(*id))
        m_QuestionID = cIP2_FlowRead::Unsigned(record, "m_QuestionID");
    return true;
}

// Sets *code on each path. A target comes only with kStep_DeleteNow, but that code also goes with
// null when the callback is missing, so callers must test both.
cIP2_RFlowBase* cIP2_RFlowQuestion::Ask(int32_t* code)
{
    const cIP2_CallbackRecord* record = cIP2_2DSystem::GetInstance()->GetCallbackRegistry().Find(m_QuestionID);
    if (record == nullptr)
    {
        cIPB_LogWarning("Problem in realtime Flow System --> Cannot find Question Callback");
        *code = kStep_DeleteNow;
        return nullptr;
    }
    // The cast checks nothing: a function registered under a question ID must have the
    // cIP2_QuestionFunc signature.
    const auto question = reinterpret_cast<cIP2_QuestionFunc>(record->GetCallback());
    if (question == nullptr)
    {
        cIPB_LogWarning("Problem in realtime Flow System --> Cannot find Question Callback --> [%s]",
                        record->m_Name.GetString() != nullptr ? record->m_Name.GetString() : "");
        *code = kStep_DeleteNow;
        return nullptr;
    }
    int32_t slot = 0;
    const uint32_t result = question(&slot, this);
    if (result == static_cast<uint32_t>(kStep_Wait))
    {
        *code = kStep_Wait;
        return nullptr;
    }
    // The answer is a link index, and link 0 is the fallback: an answer of 4 with no link 4
    // follows link 0, and only when that is missing too does the question fail.
    const cIP2_RFlowLink* link = FindLinkByIndex(result);
    if (link == nullptr)
        link = FindLinkByIndex(0);
    if (link == nullptr)
    {
        cIPB_LogWarning("Problem in Cannot find the correct flow Result For Question --> [%s]", m_Name.c_str());
        *code = kStep_Error;
        return nullptr;
    }
    cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    cIP2_RFlowBase* target = flow != nullptr ? flow->FindFlowItem(link->m_ConnectedToID) : nullptr;
    if (target == nullptr)
    {
        cIPB_LogError("Problem --> Cannot Find the location where to go next in the flow system [%s] --> Result [%d]",
                      m_Name.c_str(), static_cast<int>(result));
        *code = kStep_Error;
        return nullptr;
    }
    *code = kStep_DeleteNow;
    return target;
}

int32_t cIP2_RFlowQuestion::Step(bool suspend, float frameStep, double time)
{
    // The callback is asked only while the item is active; otherwise the base answer is passed on.
    const int32_t base = cIP2_RFlowBase::Step(suspend, frameStep, time);
    if (base == kStep_Remove)
        return kStep_DeleteNow;
    if (!IsActive())
        return base;
    int32_t code = kStep_Keep;
    cIP2_RFlowBase* target = Ask(&code);
    if (target == nullptr)
        return code;
    // The question's data goes on to the target; a trigger item's own context, else the data of
    // the screen it sits on, takes its place.
    uint32_t data = GetContextID();
    if (m_pTrigger != nullptr)
    {
        const uint32_t context = m_pTrigger->GetNDSGlobalContext();
        // A context counts only when its high half is set: 0x00050000 is used, while 0x00000007
        // gives way to the screen's data.
        if ((context >> 16) != 0)
            data = context;
        else if (cIP2_2DScene* scene = m_pTrigger->GetScene(); scene != nullptr && scene->GetFlowScene() != nullptr)
            data = scene->GetFlowScene()->GetContextID();
    }
    target->SetContextID(data);
    cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    // Ask finds a target only through this same instance, so flow is not tested again.
    flow->Navigate(target, m_pTrigger, data);
    if (m_pTrigger != nullptr && target->IsDialog())
        if (cIP2_2DScene* scene = m_pTrigger->GetScene(); scene != nullptr && scene->GetFlowScene() != nullptr)
            scene->GetFlowScene()->SetActive(true);
    return kStep_DeleteNow;
}

cIP2_RFlowBase* cIP2_RFlowQuestion::Evaluate(int32_t* code)
{
    if (!cIP2_2DSystem::GetInstance()->GetCallbacks().IsInitialised())
    {
        *code = kStep_Wait;
        return this;
    }
    // Each target comes from the template table, so a chain without repeats cannot be longer than
    // the loop's bound.
    cIP2_RFlowQuestion* question = this;
    // A chain that comes back to a question already asked stops there rather than circling.
    for (uint32_t asked = 0; asked < cIP2_RFlowSystem::kTemplateTable; ++asked)
    {
        cIP2_RFlowBase* target = question->Ask(code);
        // The question handed back is the one that waits, which may be further along than this
        // one.
        if (*code == kStep_Wait)
            return question;
        if (target == nullptr || !target->IsQuestion())
            return target;
        question = static_cast<cIP2_RFlowQuestion*>(target);
    }
    *code = kStep_Error;
    return nullptr;
}
