/*
 * Keeps the state of a phase and the time it was entered, and leaves the stepping to derived
 * logics. The owner's calls, SetEnder and Open, and the derived logic's own steps all change state
 * through SetState.
 */
#include "Skurls/Match/Flow/BaseFlowLogic.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_BaseFlowLogic = {
    0x48A9E6BF, 0x325B, 0x43F5, {0xA8, 0xC0, 0x34, 0x12, 0x9A, 0x50, 0xAC, 0x4F}};

HUX_GAME_CLASS_RECORD(BaseFlowLogic, XEntityClass, BaseEntity)

namespace
{
float GameTimeNow()
{
    const TaskMan* tasks = TaskMan::GetInstance();
    return tasks != nullptr ? tasks->GetGameTime() : 0.0f;
}
} // namespace

IXUnknown* BaseFlowLogic::Create()
{
    return static_cast<IXSerializable*>(new BaseFlowLogic);
}

BaseFlowLogic::BaseFlowLogic(HuxClass* record)
    : BaseEntity(record != nullptr ? record : GetStaticClass()), m_flow{kFlowState_New, GameTimeNow()}
{
}

HUX_SNAPSHOT_BLOCK_DEFINE(BaseFlowLogic, BaseEntity, &m_flow)

void BaseFlowLogic::SetEnder(BaseFlowEnder* ender)
{
    // Stored before the state changes, so the ender is in place once state 2 can be seen.
    m_pEnder = ender;
    SetState(kFlowState_EnderSet);
}

void BaseFlowLogic::Open()
{
    SetState(kFlowState_Opened);
}

bool BaseFlowLogic::IsInProgress()
{
    return false;
}

void BaseFlowLogic::SetState(int32_t state)
{
    // A late Open or SetEnder cannot revive a dead logic, though SetEnder still replaces the
    // pointer.
    if (m_flow.state == kFlowState_Dead)
        return;
    m_flow.state = state;
    m_flow.stateTime = GameTimeNow();
}

float BaseFlowLogic::Update(float)
{
    return kLogicStep;
}
