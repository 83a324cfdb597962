/*
 * Runs a match as a step machine, one step per update, over a pair of child entities for the
 * current round. After the statistics are made it loops: start a round, wait until it is ready,
 * open it, watch it run and take it down. The round's ender tells that a round is over, but its
 * logic must be dead before either is detached. The match's own ender then helps decide between
 * another round and the end. Failures set result 4 on that ender and go to the round's end step,
 * so they share the normal way out.
 */
#include "Skurls/Match/Flow/BaseMatchLogic.h"

#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/Flow/BaseBriefLogic.h"
#include "Skurls/Match/Flow/BaseFlowEnder.h"
#include "Skurls/Match/Flow/BaseRoundEnder.h"
#include "Skurls/Match/Flow/BaseRoundLogic.h"
#include "Skurls/Match/Flow/RoundServices.h"
#include "Skurls/Match/MatchClassIds.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseMatchStats.h"
#include "Skurls/Rewards/TallyMan.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/TaskTree/Trackable.h"
#include "XBase/Huxmo.h"
#include "XBase/XEntityClass.h"
#include "XTask/BaseTask.h"

HUX_GAME_CLASS_RECORD(BaseMatchLogic, XEntityClass, BaseFlowLogic)

namespace
{
// The step is part of the snapshot block and is what GetStep returns, so renumbering changes both.
enum : int32_t
{
    kStep_WaitEnder = 0,
    kStep_CreateStats = 1,
    kStep_Pass = 2,
    kStep_StartRound = 3,
    kStep_WaitReady = 4,
    kStep_OpenRound = 7,
    kStep_WaitRunning = 9,
    kStep_Running = 10,
    kStep_EndRound = 11,
    kStep_EndMatch = 12,
    kStep_Done = 13,
};

// The kind a round's logic must be of: a brief logic when the id names one, else a round logic.
// A match logic or a turn logic in the round's place would nest matches or never end the round.
HuxClass* RoundLogicKind(const GUID& classId)
{
    // Looks the class up without making an object. An id with no creatable class falls through to
    // the round logic kind.
    const HuxClass* record = Huxmo::GetInstance()->FindCreatableClass(&classId);
    if (record != nullptr && BaseTask::ClassDerivesFrom(record, BaseBriefLogic::GetStaticClass()))
        return BaseBriefLogic::GetStaticClass();
    return BaseRoundLogic::GetStaticClass();
}

void ResetClocks()
{
    if (TaskMan* tasks = TaskMan::GetInstance())
        tasks->ResetMatchTime();
}
} // namespace

IXUnknown* BaseMatchLogic::Create()
{
    return static_cast<IXSerializable*>(new BaseMatchLogic);
}

BaseMatchLogic::BaseMatchLogic(HuxClass* record)
    : BaseFlowLogic(record != nullptr ? record : GetStaticClass())
{
    for (uint32_t& user : m_users)
        user = UserMan::kNoUser;
    SetRestoreFlagsFromSnapshot(false);
}

HUX_SNAPSHOT_BLOCK_DEFINE(BaseMatchLogic, BaseFlowLogic, &m_step)

void BaseMatchLogic::Initialise()
{
    m_step = kStep_WaitEnder;
    for (uint32_t& user : m_users)
        user = UserMan::kNoUser;
    BaseFlowLogic::Initialise();
}

bool BaseMatchLogic::IsInProgress()
{
    // False between rounds too, since EndRound clears the pointer before the next round starts.
    return m_pRoundLogic != nullptr;
}

uint32_t BaseMatchLogic::GetUserSlot(uint32_t slot) const
{
    return slot < kUserSlots ? m_users[slot] : UserMan::kNoUser;
}

void BaseMatchLogic::AbortMatch()
{
    // Result 4 is final on an ender, so the match cannot be decided otherwise afterwards.
    if (BaseFlowEnder* ender = GetEnder())
        ender->SetResult(kFlowResult_Ended);
}

float BaseMatchLogic::Update(float gameTime)
{
    // A step set here takes effect at the next update.
    switch (m_step)
    {
    case kStep_WaitEnder:
        if (IsState(kFlowState_EnderSet))
            m_step = kStep_CreateStats;
        break;
    case kStep_CreateStats:
        CreateStatistics();
        m_step = kStep_Pass;
        break;
    case kStep_Pass:
        m_step = kStep_StartRound;
        break;
    case kStep_StartRound:
        StartRound();
        break;
    case kStep_WaitReady:
        // A round that dies or is ended before it is ready takes the whole match with it.
        if ((m_pRoundEnder != nullptr && m_pRoundEnder->HasResult(kFlowResult_Ended)) ||
            (m_pRoundLogic != nullptr && m_pRoundLogic->IsState(kFlowState_Dead)))
        {
            AbortMatch();
            m_step = kStep_EndRound;
        }
        else if (m_pRoundLogic != nullptr && m_pRoundLogic->IsState(kFlowState_Ready))
        {
            // Set again for each later round, so the match goes from running back to ready between
            // rounds. The next step does not wait for this logic's own Open.
            SetState(kFlowState_Ready);
            m_step = kStep_OpenRound;
        }
        break;
    case kStep_OpenRound:
    case kStep_OpenRound + 1:
        if (m_pRoundLogic != nullptr)
            m_pRoundLogic->Open();
        m_step = kStep_WaitRunning;
        break;
    case kStep_WaitRunning:
        if (m_pRoundEnder != nullptr && m_pRoundEnder->HasResult(kFlowResult_Ended))
        {
            AbortMatch();
            m_step = kStep_EndRound;
        }
        // A round already running goes on to step 10 in the same frame, over the abort's 11.
        if (m_pRoundLogic != nullptr && m_pRoundLogic->IsState(kFlowState_Running))
        {
            SetState(kFlowState_Running);
            m_step = kStep_Running;
        }
        break;
    case kStep_Running:
    {
        const BaseFlowEnder* ender = GetEnder();
        // Also catches an abort from the waiting step that the running state overtook: the round
        // ender still holds 4.
        if (m_pRoundEnder != nullptr && m_pRoundEnder->HasResult(kFlowResult_Ended))
            AbortMatch();
        // Either ender's result is enough, so a match decided on its own ends the round as well.
        if ((m_pRoundEnder != nullptr && !m_pRoundEnder->HasResult(kFlowResult_None)) ||
            (ender != nullptr && !ender->HasResult(kFlowResult_None)))
            m_step = kStep_EndRound;
        break;
    }
    case kStep_EndRound:
        EndRound();
        break;
    case kStep_EndMatch:
        EndMatch();
        break;
    default:
        break;
    }
    return BaseFlowLogic::Update(gameTime);
}

void BaseMatchLogic::CreateStatistics()
{
    // Attached as children, so EndMatch drops them with the rest. A tally manager that already
    // exists is left alone and is not this match's child.
    AttachTaskOfKind(this, CLSID_BaseMatchStats, BaseMatchStats::GetStaticClass(), "match logic",
                     "match statistics");
    if (TallyMan::GetInstance() == nullptr)
        AttachTaskOfKind(this, CLSID_TallyMan, TallyMan::GetStaticClass(), "match logic", "tally manager");
}

void BaseMatchLogic::StartRound()
{
    // A round needs both the description, which names its classes and teams, and the collision.
    if (!MatchSpec::IsAvailable() || !RoundServices::Get().IsCollisionReady())
    {
        AbortMatch();
        m_step = kStep_EndRound;
        return;
    }
    // Users are seated and clocks reset before the round's ender and logic are made, so both find
    // them settled.
    SeatUsers();
    ResetClocks();
    // The last round's tree is gone and the match's own objects hold no handle of it: every round
    // numbers its objects from the same start, whichever round of the match it is.
    Trackable::RestartNumbering();
    // A description (from a replay, a world file or a peer) picks the classes: only a class of
    // the round ender's and the round logic's kinds is made; any other ends the match.
    HuxPtr<TaskObject> ender = CreateTaskOfKind(
        MatchSpec::GetRoundEnderGuid(), BaseRoundEnder::GetStaticClass(), "match logic", "round ender");
    if (!ender)
    {
        AbortMatch();
        m_step = kStep_EndRound;
        return;
    }
    // A plain pointer; the child link made next is what holds the ender after this function
    // returns.
    m_pRoundEnder = static_cast<BaseFlowEnder*>(ender.Get());
    AddChild(ender);
    const GUID roundLogic = MatchSpec::GetRoundLogicGuid();
    HuxPtr<TaskObject> logic =
        CreateTaskOfKind(roundLogic, RoundLogicKind(roundLogic), "match logic", "round logic");
    // The ender is already attached here. EndRound finds no logic to wait for, detaches the ender
    // and ends the match, because the abort has decided it.
    if (!logic)
    {
        AbortMatch();
        m_step = kStep_EndRound;
        return;
    }
    m_pRoundLogic = static_cast<BaseFlowLogic*>(logic.Get());
    AddChild(logic);
    // Moves the round logic to state 2, from which it can make itself ready.
    m_pRoundLogic->SetEnder(m_pRoundEnder);
    m_step = kStep_WaitReady;
}

// Gives every team a player index, first from the active users, then from added ones. With 4 teams
// and 2 unseated users, those users become players 0 and 1 in slots 4 and 5, and the users added
// for teams 2 and 3 go to slots 2 and 3.
void BaseMatchLogic::SeatUsers()
{
    uint32_t active[UserMan::kMaxUsers];
    const uint32_t count = UserMan::GetActiveUsers(active, UserMan::kMaxUsers);
    uint32_t players = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        if (UserMan::GetUserPlayerIndex(active[i]) != UserMan::kNoPlayer)
            ++players;
    }
    const uint32_t teams = MatchSpec::GetNumTeams();
    // Holds in later rounds once every team has its user, so users are not added a second time.
    if (players == teams)
        return;
    const uint32_t seated = count < teams ? count : teams;
    for (uint32_t i = 0; i < seated; ++i)
    {
        UserMan::SetUserPlayerIndex(active[i], i);
        // The bound keeps the index inside the array: slots 4 to 7 serve players 0 to 3.
        if (kSeatedSlots + i < kUserSlots)
            m_users[kSeatedSlots + i] = active[i];
    }
    for (uint32_t j = seated; j < teams; ++j)
    {
        uint32_t user = UserMan::kNoUser;
        if (MatchSpec::IsTeamComputer(j))
            user = UserMan::AddLocalUser();
        else
            // A guest sharing the primary user's gamer.
            user = UserMan::AddGuestUser(UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser()));
        // A user that cannot be added leaves its team without one; the other teams are still
        // served.
        if (user == UserMan::kNoUser)
            continue;
        UserMan::SetUserPlayerIndex(user, j);
        if (j < kSeatedSlots)
            m_users[j] = user;
    }
}

// Called each update until the round logic is dead, then detaches the pair and picks the next
// step.
void BaseMatchLogic::EndRound()
{
    if (m_pRoundLogic != nullptr && !m_pRoundLogic->IsState(kFlowState_Dead))
    {
        // A round ended for good before it was opened is opened, so that it can run to its end.
        if ((m_pRoundLogic->IsState(kFlowState_EnderSet) || m_pRoundLogic->IsState(kFlowState_Ready)) &&
            m_pRoundEnder != nullptr && m_pRoundEnder->HasResult(kFlowResult_Ended))
            m_pRoundLogic->Open();
        return;
    }
    // The results are read before detaching, after which the ender may no longer exist.
    const bool roundDraw = m_pRoundEnder != nullptr && m_pRoundEnder->HasResult(kFlowResult_Draw);
    const bool roundNotEnded = m_pRoundEnder != nullptr && !m_pRoundEnder->HasResult(kFlowResult_Ended);
    const BaseFlowEnder* ender = GetEnder();
    const bool matchUndecided = ender != nullptr && ender->HasResult(kFlowResult_None);
    if (m_pRoundLogic != nullptr)
        TaskMan::DetachChild(this, m_pRoundLogic);
    if (m_pRoundEnder != nullptr)
        TaskMan::DetachChild(this, m_pRoundEnder);
    m_pRoundLogic = nullptr;
    m_pRoundEnder = nullptr;
    // A round over (3) or drawn (1) with the match at 0 leads to another round. A round ended for
    // good (4), or one whose ender was never made, ends the match whatever the match ender says.
    if ((roundDraw || matchUndecided) && roundNotEnded)
        m_step = kStep_StartRound;
    else
    {
        SetState(kFlowState_Ended);
        m_step = kStep_EndMatch;
    }
}

// Undoes SeatUsers and leaves the logic dead. The children go first, while the users and the
// description are still there.
void BaseMatchLogic::EndMatch()
{
    TaskMan::RemoveAllChildren(this);
    // Users who were there before the match lose just their player index; they are not removed.
    for (uint32_t slot = kSeatedSlots; slot < kUserSlots; ++slot)
    {
        if (m_users[slot] != UserMan::kNoUser &&
            UserMan::GetUserPlayerIndex(m_users[slot]) != UserMan::kNoPlayer)
            UserMan::SetUserPlayerIndex(m_users[slot], UserMan::kNoPlayer);
    }
    // Users added for teams without one are removed altogether.
    for (uint32_t slot = 0; slot < kSeatedSlots; ++slot)
    {
        if (m_users[slot] != UserMan::kNoUser)
            UserMan::RemoveUser(m_users[slot]);
    }
    for (uint32_t& user : m_users)
        user = UserMan::kNoUser;
    MatchSpec::Invalidate();
    // Set after the cleanup, because an owner removes a logic once it reports itself dead.
    SetState(kFlowState_Dead);
    m_step = kStep_Done;
}
