/*
 * Registers the turn logic's class, hangs the turn statistics under it at initialisation and
 * drives the computer player ahead of the base logic's own update.
 */
#include "Skurls/Match/Flow/BaseTurnLogic.h"

#include "Skurls/AI/AIMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_BaseTurnLogic = {
    0xA27F418E, 0xF52F, 0x452E, {0x97, 0xAB, 0x4B, 0x5B, 0x6E, 0x6F, 0x51, 0xAB}};

HUX_GAME_CLASS_RECORD(BaseTurnLogic, XEntityClass, BaseFlowLogic)

IXUnknown* BaseTurnLogic::Create()
{
    return static_cast<IXSerializable*>(new BaseTurnLogic);
}

BaseTurnLogic::BaseTurnLogic(HuxClass* record) : BaseFlowLogic(record != nullptr ? record : GetStaticClass()) {}

HUX_SNAPSHOT_BLOCK_DEFINE(BaseTurnLogic, BaseFlowLogic, &m_reserved)

void BaseTurnLogic::Initialise()
{
    BaseFlowLogic::Initialise();
    // Made by id, as every object of the match flow is.
    HuxPtr<TaskObject> stats =
        CreateTaskOfKind(CLSID_BaseTurnStats, BaseTurnStats::GetStaticClass(), "turn logic", "turn statistics");
    // The local reference goes when this method returns, so it is the place among the children
    // that keeps the statistics alive.
    AddChild(stats.Get());
}

float BaseTurnLogic::Update(float gameTime)
{
    // Looked up afresh each frame and not stored, so no stale pointer is left here once the round
    // drops the computer player.
    if (AIMan* ai = AIMan::GetInstance())
        ai->FrameUpdate();
    return BaseFlowLogic::Update(gameTime);
}
