/*
 * Polls the match statistics each update and turns the rounds won by each alliance into a match
 * result. BaseMatchLogic reads that result to choose between another round and the end.
 */
#include "Skurls/Match/Flow/BaseMatchEnder.h"

#include "Skurls/Match/MatchClassIds.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseMatchStats.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/XEntityClass.h"

HUX_GAME_CLASS_RECORD(BaseMatchEnder, XEntityClass, BaseFlowEnder)

IXUnknown* BaseMatchEnder::Create()
{
    return static_cast<IXSerializable*>(new BaseMatchEnder);
}

BaseMatchEnder::BaseMatchEnder(HuxClass* record)
    : BaseFlowEnder(record != nullptr ? record : GetStaticClass())
{
}

HUX_SNAPSHOT_BLOCK_DEFINE(BaseMatchEnder, BaseFlowEnder, &m_reserved)

float BaseMatchEnder::Update(float)
{
    BaseMatchStats* stats = BaseMatchStats::GetInstance();
    // Once a result stands the count is not repeated, so one set from outside, such as an abort,
    // is kept.
    if (HasResult(kFlowResult_None) && stats != nullptr)
    {
        const uint32_t alliances = MatchSpec::GetNumAlliances();
        uint32_t reached = 0;
        // Holds the last alliance that reached the target, which is the sole one when reached is
        // 1. With 2 rounds to win, wins of 2, 1, 0 make alliance 0 the winner; 2, 1, 2 make a
        // draw.
        int32_t highest = -1;
        for (uint32_t a = 0; a < alliances; ++a)
        {
            if (stats->GetRoundsWon(a) >= int32_t(MatchSpec::GetRoundsToWin()))
            {
                ++reached;
                highest = int32_t(a);
            }
        }
        if (reached >= 2)
            SetResult(kFlowResult_Draw);
        else if (reached == 1)
        {
            // The winner is stored before the result, so whoever sees the match over finds it
            // there.
            stats->SetWinner(highest);
            SetResult(kFlowResult_Over);
        }
        else if (stats->IsMatchOver())
            SetResult(kFlowResult_Over);
    }
    return kLogicStep;
}
