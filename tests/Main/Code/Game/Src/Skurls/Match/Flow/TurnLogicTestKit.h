// A round's turn pair as the round logic owns it: the turn ender and the turn logic made by
// class id under the harness's root, the logic given its ender, beside the round and match
// statistics, the match statistics manager, the activity table, the round's judge and the
// team logic, over a description of its own (two teams of two creatures in two alliances,
// every seat signed in) and the turn logic's fake neighbours. Open() plays the machine to its
// first InitTurn; RunTo plays until a main state.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../Harness/FakeTurnServices.h"
#include "../Harness/MatchHarness.h"
#include "HuxScript/Datum.h"
#include "Skurls/Match/Flow/BaseRoundEnder.h"
#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "Skurls/Match/Flow/TurnLogic.h"
#include "Skurls/Match/MatchClassIds.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Match/Stats/BaseMatchStats.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/Stats/StatsMan.h"
#include "Skurls/Match/TeamLogic.h"

namespace TurnKit
{
constexpr const char* kGameVars =
    "GameVars = { NumWindSegments = 10; FarMapWindSegments = 4; WaterRiseAmount_Slow = 10.0; "
    "WaterRiseAmount_Medium = 25.0; WaterRiseAmount_Fast = 50.0; SkurlDeathDelaySecs = 0.5; "
    "EndOfTurnGracePeriod = 1; WarningTime = 3.0; Interest = { SkurlDrowningTimeout = 0.2; } }";

struct Setup
{
    // Per team: its alliance.
    std::vector<uint32_t> teams = {0, 1};
    uint32_t skurls = 2;
    uint32_t matchType = 0;
    uint8_t turnSecs = 30;
    uint8_t hotSeatSecs = 2;
    uint8_t roundMins = 10;
    uint32_t waterRise = 1;
    bool allowReplays = false;
    // Every team played by the computer.
    bool computers = false;
    const char* gameVars = kGameVars;
    // More description, inside the edit.
    std::function<void()> extra;
};

inline void Describe(const Setup& setup)
{
    MatchSpec::Invalidate();
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    const uint32_t teams = uint32_t(setup.teams.size());
    uint32_t alliances = 0;
    for (uint32_t a : setup.teams)
        alliances = a + 1 > alliances ? a + 1 : alliances;
    MatchSpec::SetNumTeams(teams);
    MatchSpec::SetNumAlliances(alliances);
    std::vector<uint32_t> counts(4, 0);
    for (uint32_t t = 0; t < teams; ++t)
    {
        const uint32_t a = setup.teams[t];
        MatchSpec::SetAllianceTeamCount(a, counts[a] + 1);
        MatchSpec::SetAllianceTeam(a, counts[a]++, t);
        MatchSpec::SetTeamSkurlCount(t, setup.skurls);
    }
    MatchSpec::SetMatchType(setup.matchType);
    MatchSpec::SetTurnTimeSecs(setup.turnSecs);
    MatchSpec::SetHotSeatTimeSecs(setup.hotSeatSecs);
    MatchSpec::SetRoundTimeMins(setup.roundMins);
    MatchSpec::SetWaterRiseSetting(setup.waterRise);
    MatchSpec::SetAllowReplays(setup.allowReplays);
    for (uint32_t t = 0; setup.computers && t < teams; ++t)
        MatchSpec::SetTeamAICharacter(t, XString("Bot"));
    if (setup.extra)
        setup.extra();
    MatchSpec::Validate();
    MatchSpec::EndEdit();
}

inline MatchHarness::HarnessOptions Options(const Setup& setup)
{
    MatchHarness::HarnessOptions options;
    options.hud = true;
    options.crates = true;
    options.gameVars = setup.gameVars;
    return options;
}

struct Rig
{
    explicit Rig(const Setup& setup = Setup()) : harness(Options(setup))
    {
        Describe(setup);
        for (uint32_t t = 0; t < 4; ++t)
            harness.users.gamerNames[t] = "Player" + std::to_string(t);
        harness.users.Seat();
        round = harness.Attach<BaseRoundStats>(CLSID_BaseRoundStats);
        match = harness.Attach<BaseMatchStats>(CLSID_BaseMatchStats);
        stats = harness.Attach<StatsMan>(CLSID_StatsMan);
        activities = harness.Attach<ActivityMan>(CLSID_ActivityMan);
        ender = harness.Attach<BaseTurnEnder>(CLSID_BaseTurnEnder);
        logic = harness.Attach<TurnLogic>(CLSID_TurnLogic);
        teams = harness.Attach<TeamLogic>(CLSID_TeamLogic);
        roundEnder = harness.Attach<BaseRoundEnder>(CLSID_BaseRoundEnder);
        if (logic && ender)
            logic->SetEnder(ender.Get());
    }

    BaseTurnStats& turn() { return *BaseTurnStats::GetInstance(); }
    uint32_t state() const { return logic->GetMainState(); }
    uint32_t sub() const { return logic->GetSubState(); }
    void Frame() { harness.Frame(); }
    void Frames(int n) { harness.Frames(n); }
    // Frames until the main state is reached (true), at most limit.
    bool RunTo(uint32_t mainState, int limit = 2000)
    {
        for (int i = 0; i < limit; ++i)
        {
            if (logic->GetMainState() == mainState)
                return true;
            Frame();
        }
        return logic->GetMainState() == mainState;
    }
    // Ready, opened, and played to the first turn's InitTurn.
    void Open()
    {
        Frames(2);
        logic->Open();
        ASSERT_TRUE(RunTo(TurnLogic::kMainState_InitTurn, 10));
    }
    // Opened and played to the first turn's InTurn.
    void PlayToInTurn()
    {
        Open();
        ASSERT_TRUE(RunTo(TurnLogic::kMainState_InTurn));
    }
    // Damage dealt in the turn with a weapon used, so the turn goes on after the round.
    void DealDamage()
    {
        turn().SetUsedWeapon(true);
        turn().SetAttackMade(true);
        turn().SetDamageDealt(true);
    }
    // A busy activity record for as long as it is set.
    void SetBusy(bool busy)
    {
        if (busy && busyId == -1)
        {
            busyId = activities->AddActivity(0x77);
            activities->SetActive(busyId, true, "Test");
        }
        else if (!busy && busyId != -1)
        {
            activities->RemoveActivity(busyId);
            busyId = -1;
        }
    }
    // The state trace since the mark.
    std::vector<std::string> TraceSince(size_t mark) const
    {
        return std::vector<std::string>(services.states.begin() + long(mark), services.states.end());
    }

    MatchHarness::Harness harness;
    MatchHarness::FakeTurnServices services;
    HuxPtr<BaseRoundStats> round;
    HuxPtr<BaseMatchStats> match;
    HuxPtr<StatsMan> stats;
    HuxPtr<ActivityMan> activities;
    HuxPtr<BaseTurnEnder> ender;
    HuxPtr<TurnLogic> logic;
    HuxPtr<TeamLogic> teams;
    HuxPtr<BaseRoundEnder> roundEnder;
    int32_t busyId = -1;
};
} // namespace TurnKit
