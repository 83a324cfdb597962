#include "Skurls/Match/Flow/MatchStart.h"

#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Match/Flow/BaseMatchEnder.h"
#include "Skurls/Match/Flow/BaseMatchLogic.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/TaskTree/Trackable.h"

MatchPair StartMatchPair(TaskObject* owner, const char* who)
{
    if (TaskMan* tasks = TaskMan::GetInstance())
        tasks->ResetMatchTime();
    // The last match's tree is gone: the match's objects take the handles they would take in a
    // process that played no match before, so that its snapshots do not tell its past.
    Trackable::RestartNumbering();
    // A lock the last match left (a panel open when it ended) would hold this one's camera still.
    NetGame::ClearInputLocks();
    // Only the match's own kinds: a round or turn logic in the match's place never finishes, and
    // another ender never judges the match.
    HuxPtr<TaskObject> ender =
        CreateTaskOfKind(MatchSpec::GetMatchEnderGuid(), BaseMatchEnder::GetStaticClass(), who, "match ender");
    HuxPtr<TaskObject> logic =
        CreateTaskOfKind(MatchSpec::GetMatchLogicGuid(), BaseMatchLogic::GetStaticClass(), who, "match logic");
    if (!ender || !logic || owner == nullptr)
    {
        // Neither is attached: whichever was made goes with its reference here.
        GameLogError("%s: the match cannot start without its ender and its logic; it ends", who);
        return {};
    }
    MatchPair pair;
    pair.ender = ender;
    pair.logic = static_cast<BaseFlowLogic*>(logic.Get());
    owner->AddChild(pair.ender);
    owner->AddChild(pair.logic);
    pair.logic->SetEnder(static_cast<BaseFlowEnder*>(pair.ender.Get()));
    return pair;
}
