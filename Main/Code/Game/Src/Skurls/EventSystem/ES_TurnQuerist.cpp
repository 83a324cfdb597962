/*
 * Supplies the two sides of a comparison, the round's turn count and the script's number, both as
 * floats. Without a round the count reads as 0.
 */
#include "Skurls/EventSystem/ES_TurnQuerist.h"

#include "Skurls/Match/Stats/BaseRoundStats.h"

ES_TurnQuerist::ES_TurnQuerist()
{
    SetFunctionName("Check Turn");
    AddArgument("Turn", "uint32", &m_turn, 4);
}

float ES_TurnQuerist::GetValue()
{
    const BaseRoundStats* round = BaseRoundStats::GetInstance();
    return round != nullptr ? float(round->GetTurnCount()) : 0.0f;
}

float ES_TurnQuerist::GetCompareValue()
{
    return float(m_turn);
}
