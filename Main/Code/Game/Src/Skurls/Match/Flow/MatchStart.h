// MatchStart: how a match's flow pair comes into the game task tree, shared by the game flow's
// start of a match and anything that stands in its place: the clocks and the entity handles
// started afresh, the match ender and the match logic made by the class ids the match
// description names (only of their kinds), attached under the owner (the ender first, so that
// it decides before its logic acts in the same frame) and the logic given its ender.
#pragma once

#include "Skurls/Match/Flow/BaseFlowLogic.h"
#include "XBase/HuxPtr.h"

struct MatchPair
{
    HuxPtr<TaskObject> ender;
    HuxPtr<BaseFlowLogic> logic;
};

// The pair attached under owner; an empty pair, with nothing attached and the error line
// logged for who, when the description's class ids do not make both.
MatchPair StartMatchPair(TaskObject* owner, const char* who);
