/*
 * Registers the turn ender's class, creates it by that record and, frame by frame, turns the
 * game's wish to leave the match into a final result.
 */
#include "Skurls/Match/Flow/BaseTurnEnder.h"

#include "Skurls/Flow/GameState.h"
#include "Skurls/Match/MatchClassIds.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/XEntityClass.h"

HUX_GAME_CLASS_RECORD(BaseTurnEnder, XEntityClass, BaseFlowEnder)

IXUnknown* BaseTurnEnder::Create()
{
    return static_cast<IXSerializable*>(new BaseTurnEnder);
}

BaseTurnEnder::BaseTurnEnder(HuxClass* record) : BaseFlowEnder(record != nullptr ? record : GetStaticClass()) {}

HUX_SNAPSHOT_BLOCK_DEFINE(BaseTurnEnder, BaseFlowEnder, &m_reserved)

float BaseTurnEnder::Update(float)
{
    // Without a game-state record there is no game to leave.
    const GameState* state = GameState::Get();
    // An end that is already set stays: a turn ended with 3 is not overwritten by 4.
    if (!HasResult(kFlowResult_Over) && state != nullptr && !state->IsRequested(kGameState_InMatch))
        SetResult(kFlowResult_Ended);
    return kLogicStep;
}
