// A whole match as the game flow owns it: the match ender and the match logic made by the class
// ids the description names, attached under the harness's root (the ender first), the logic
// given its ender, opened the frame after it reports ready and removed once it is dead. The
// round logic then makes every round's managers by class id, the harness's fakes among them,
// over the turn logic's and the round logic's fake neighbours and users that can be seated and
// added. The scripted world: in each turn a gadget deals damage, listed creatures die in the
// damage round of their turn, and the turn is ended.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../Harness/FakeRoundServices.h"
#include "../Harness/FakeTurnServices.h"
#include "../Harness/MatchHarness.h"
#include "Skurls/Match/Flow/BaseFlowEnder.h"
#include "Skurls/Match/Flow/BaseMatchEnder.h"
#include "Skurls/Match/Flow/BaseMatchLogic.h"
#include "Skurls/Match/Flow/BaseRoundLogic.h"
#include "Skurls/Match/Flow/MatchStart.h"
#include "Skurls/Match/Flow/TurnLogic.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "TurnLogicTestKit.h"

namespace MatchKit
{
inline MatchHarness::HarnessOptions MatchOptions(const TurnKit::Setup& setup)
{
    MatchHarness::HarnessOptions options;
    options.physics = false;
    options.skurls = false;
    options.commentary = false;
    options.gameVars = setup.gameVars;
    return options;
}

// The class names of a task's children, in order.
inline std::vector<std::string> ChildNames(TaskObject* task)
{
    std::vector<std::string> names;
    for (TaskObject* child = task != nullptr ? task->GetFirstChild() : nullptr; child != nullptr;
         child = child->GetNextSibling())
        names.push_back(SnapshotClassName(child->GetClass()));
    return names;
}

struct Rig
{
    explicit Rig(const TurnKit::Setup& setup = TurnKit::Setup(), uint32_t users = 1)
        : Rig(MatchOptions(setup), setup, users)
    {
    }
    Rig(const MatchHarness::HarnessOptions& options, const TurnKit::Setup& setup, uint32_t users = 1)
        : harness(options)
    {
        TurnKit::Describe(setup);
        for (uint32_t t = 0; t < users && t < 4; ++t)
            harness.users.gamerNames[t] = "Player" + std::to_string(t);
        harness.users.Seat();
        seatHistory.push_back(SeatsNow());
        // No team logic before the round makes its own, as in the game.
        TeamLogic::Install(nullptr);
        cache = MatchHarness::Harness::Make<NUI_Cache>(CLSID_NUI_Cache);
    }

    // The pair made by the game flow's own start of a match; false when either is not made.
    bool Start()
    {
        opened = false;
        MatchPair pair = StartMatchPair(Owner(), "test");
        ender = pair.ender;
        logic = pair.logic;
        return bool(logic);
    }

    BaseMatchLogic* Match() const { return dynamic_cast<BaseMatchLogic*>(logic.Get()); }
    BaseMatchEnder* MatchEnder() const { return dynamic_cast<BaseMatchEnder*>(ender.Get()); }
    BaseRoundLogic* Round() const
    {
        BaseMatchLogic* match = Match();
        return match != nullptr ? dynamic_cast<BaseRoundLogic*>(match->GetRoundLogic()) : nullptr;
    }
    TurnLogic* Turns() const
    {
        BaseRoundLogic* round = Round();
        return round != nullptr ? dynamic_cast<TurnLogic*>(round->GetTurnLogic()) : nullptr;
    }

    // Frames through the round's set-up until its first turn is under way (at most the count
    // given); true when it is.
    bool FramesToFirstTurn(int most = 2000)
    {
        for (int frame = 0; frame < most; ++frame)
        {
            Frame();
            if (TurnLogic* turns = Turns(); turns != nullptr && turns->GetMainState() == TurnLogic::kMainState_InTurn)
                return true;
        }
        return false;
    }

    // One frame: the owner first (it is updated before its children), then the tree, then the
    // scripted world.
    void Frame()
    {
        if (logic)
        {
            if (!opened && logic->IsState(kFlowState_Ready))
            {
                logic->Open();
                opened = true;
            }
            if (logic->IsState(kFlowState_Dead))
            {
                TaskMan::DetachChild(Owner(), logic);
                TaskMan::DetachChild(Owner(), ender);
                finishedResult = static_cast<BaseFlowEnder*>(ender.Get())->GetResult();
                logic.Reset();
                ender.Reset();
                ++matchesEnded;
            }
        }
        harness.Frame();
        Watch();
        Script();
        if (onFrame)
            onFrame(*this);
        if (const std::string seats = SeatsNow(); seatHistory.back() != seats)
            seatHistory.push_back(seats);
    }
    // The active users as "user@player" ("-": no player), a guest's with "<owner".
    static std::string SeatsNow()
    {
        uint32_t users[UserMan::kMaxUsers];
        const uint32_t count = UserMan::GetActiveUsers(users, UserMan::kMaxUsers);
        std::string seats;
        for (uint32_t i = 0; i < count; ++i)
        {
            const uint32_t player = UserMan::GetUserPlayerIndex(users[i]);
            seats += (i == 0 ? "" : " ") + std::to_string(users[i]) + "@" +
                     (player == UserMan::kNoPlayer ? "-" : std::to_string(player));
            if (UserMan::IsGuestUser(users[i]))
                seats += "<" + std::to_string(UserMan::GetOwnerUser(users[i]));
        }
        return seats;
    }
    // What a round shows on its way: its children once ready, its start's snapshot once
    // written, its placings and winner once its results are recorded.
    void Watch()
    {
        BaseRoundLogic* round = Round();
        if (round == nullptr)
            return;
        const uint32_t step = round->GetStep();
        if (step == 5 && managers.empty())
        {
            managers = ChildNames(round);
            if (const BaseRoundStats* stats = BaseRoundStats::GetInstance())
                placementSeed = stats->GetPlacementSeed();
        }
        ++framesInStep[step];
        const GameSnapshot* start = round->GetRoundStartSnapshot();
        if (step >= 11 && step <= 12 && startBytes.empty() && start != nullptr && start->HoldsState())
            startBytes.assign(start->GetBuffer(), start->GetBuffer() + start->GetSize());
        if (step == 16 && placings.empty())
        {
            if (const BaseRoundStats* stats = BaseRoundStats::GetInstance())
            {
                for (uint32_t t = 0; t < MatchSpec::GetNumTeams(); ++t)
                    placings.push_back(stats->GetTeamPlacing(t));
                roundWinner = stats->GetRoundWinner();
            }
        }
    }
    // Frames until the match is over (true), at most limit.
    bool RunMatch(int limit = 20000)
    {
        for (int i = 0; i < limit && logic; ++i)
            Frame();
        return !logic;
    }
    // Frames until the round logic is at the step (true), at most limit.
    bool RunToRoundStep(uint32_t step, int limit = 5000)
    {
        for (int i = 0; i < limit; ++i)
        {
            if (Round() != nullptr && Round()->GetStep() == step)
                return true;
            Frame();
        }
        return false;
    }

    void Script()
    {
        TurnLogic* turns = Turns();
        if (turns == nullptr || !scripted)
            return;
        const uint32_t state = turns->GetMainState();
        BaseTurnStats* turn = BaseTurnStats::GetInstance();
        switch (phase)
        {
        case 0:
            if (state == TurnLogic::kMainState_InTurn && turn != nullptr)
            {
                ++turnsPlayed;
                turn->SetUsedWeapon(true);
                turn->SetAttackMade(true);
                turn->SetDamageDealt(true);
                MatchHarness::Record("World.Damage(turn %d, team %d)", turnsPlayed, turn->GetCurrentTeam());
                phase = 1;
            }
            break;
        case 1:
            if (state == TurnLogic::kMainState_ApplyingDamage1)
            {
                for (const auto& death : deaths[turnsPlayed])
                {
                    TeamLogic* teams = TeamLogic::Get();
                    if (teams != nullptr)
                        teams->SetSkurlAlive(death.first, death.second, false);
                    // The creatures' code keeps the team's health in the round statistics.
                    if (BaseRoundStats* stats = BaseRoundStats::GetInstance();
                        stats != nullptr && teams != nullptr)
                        stats->SetTeamHealth(death.first,
                                             int32_t(teams->GetNumSkurlsAlive(death.first)) * 100);
                    MatchHarness::Record("World.Dies(team %u, creature %u)", death.first, death.second);
                }
                phase = 2;
            }
            break;
        case 2:
            if (state == TurnLogic::kMainState_InTurn)
            {
                if (BaseFlowEnder* ender = Round()->GetTurnEnder())
                    ender->SetResult(kFlowResult_Over);
                phase = 3;
            }
            else if (state != TurnLogic::kMainState_ApplyingDamage1)
                phase = 3;
            break;
        default:
            if (state == TurnLogic::kMainState_InitTurn)
                phase = 0;
            break;
        }
    }

    MatchHarness::Harness harness;
    MatchHarness::FakeTurnServices turnServices;
    MatchHarness::FakeRoundServices roundServices;
    HuxPtr<NUI_Cache> cache;
    std::vector<std::string> managers;
    // The users' seats at the start and after every frame that changed them.
    std::vector<std::string> seatHistory;
    std::vector<uint8_t> startBytes;
    std::vector<int32_t> placings;
    int32_t roundWinner = -2;
    uint32_t placementSeed = 0;
    std::map<uint32_t, int> framesInStep;
    // Run after every frame.
    std::function<void(Rig&)> onFrame;
    HuxPtr<TaskObject> ender;
    // The task the pair is attached under, as the game flow's own task holds it; the root
    // when none is given.
    TaskObject* owner = nullptr;
    TaskObject* Owner() const { return owner != nullptr ? owner : harness.root.Get(); }
    HuxPtr<BaseFlowLogic> logic;
    bool opened = false;
    bool scripted = true;
    int phase = 0;
    int turnsPlayed = 0;
    int matchesEnded = 0;
    int32_t finishedResult = -1;
    // By turn: the creatures (team, slot) that die in its damage round.
    std::map<int, std::vector<std::pair<uint32_t, uint32_t>>> deaths;
};
} // namespace MatchKit
