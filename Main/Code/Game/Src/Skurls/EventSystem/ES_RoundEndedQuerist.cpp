/*
 * Reads the round ender for the same result that ES_EndMission sets; with no round ender the
 * condition reads 0.
 */
#include "Skurls/EventSystem/ES_RoundEndedQuerist.h"

#include "Skurls/Match/Flow/BaseRoundEnder.h"

ES_RoundEndedQuerist::ES_RoundEndedQuerist()
{
    SetFunctionName("Has Round Ended");
}

float ES_RoundEndedQuerist::GetValue()
{
    const BaseRoundEnder* ender = BaseRoundEnder::GetInstance();
    return ender != nullptr && ender->HasResult(kFlowResult_Over) ? 1.0f : 0.0f;
}

float ES_RoundEndedQuerist::GetCompareValue()
{
    return 1.0f;
}
