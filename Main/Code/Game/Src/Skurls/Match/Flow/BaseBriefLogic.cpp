/*
 * A flow logic that needs its owner just for the ender and the opening, and steps itself through
 * the remaining states.
 */
#include "Skurls/Match/Flow/BaseBriefLogic.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_BaseBriefLogic = {
    0x1B896E90, 0xDD3D, 0x457A, {0x81, 0xCE, 0x46, 0x62, 0xB3, 0x34, 0x06, 0x08}};

HUX_GAME_CLASS_RECORD(BaseBriefLogic, XEntityClass, BaseFlowLogic)

IXUnknown* BaseBriefLogic::Create()
{
    return static_cast<IXSerializable*>(new BaseBriefLogic);
}

BaseBriefLogic::BaseBriefLogic(HuxClass* record) : BaseFlowLogic(record != nullptr ? record : GetStaticClass()) {}

HUX_SNAPSHOT_BLOCK_DEFINE(BaseBriefLogic, BaseFlowLogic, &m_reserved)

float BaseBriefLogic::Update(float gameTime)
{
    // The else chain allows one change per call. Separate tests would run from opened to dead in a
    // single frame, and an owner that waits to see the running state, as BaseMatchLogic does,
    // would miss it.
    if (IsState(kFlowState_EnderSet))
        SetState(kFlowState_Ready);
    else if (IsState(kFlowState_Opened))
        SetState(kFlowState_Running);
    else if (IsState(kFlowState_Running))
        SetState(kFlowState_Ended);
    else if (IsState(kFlowState_Ended))
        SetState(kFlowState_Dead);
    return BaseFlowLogic::Update(gameTime);
}
