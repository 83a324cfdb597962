// The campaign's first battle as the player meets it on the shipped bundle, with nothing but host
// input: start pressed on the title, the master menu's missions entry, a tap on the campaign
// list's first row and the briefing's Play load the battle's world behind the mission loading
// screen. The player's first turn is left to run out on its clock; the computer's team then takes
// its own turn, seated for the mission by the match's description alone, and the run watches it
// play for a while. What the match says of the two sides is read once the round opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Screens/InGameHudScene.h"
#include "host/DisplayLink.h"
#include "platform/ios/skurls/LocalLobbyKit.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/TapProbeKit.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Widgets/cIP2_2DList.h"

namespace
{
constexpr int kFrameLimit = 9000;
// Frames a screen has shown before it is read or tapped: its panel has faded in.
constexpr uint32_t kSettle = 40;
// Frames the HUD has shown over the match before its frame is taken.
constexpr uint32_t kHudSettle = 60;
// Frames the computer's turn is watched once it has begun.
constexpr uint32_t kComputerWatch = 10 * 60;
// Frames a screen may stand before the run stops waiting for the next.
constexpr uint32_t kGiveUp = 90 * 60;

// What the run read.
struct Battle
{
    std::vector<std::string> screens, tapped;
    // The match the battle's world made, read once its round opened.
    bool roundOpened = false;
    uint32_t matchType = ~0u, teams = 0, alliances = 0;
    std::string missionName;
    bool playerTeam = false, computerTeam = false;
    int32_t computerAlliance = -1;
    // The names the match gives the computer's team and its creatures, and whether the two sides
    // wear colours of their own.
    std::vector<std::string> computerNames;
    bool ownColours = false;
    // The HUD in the player's first turn.
    bool hudInTurn = false;
    // The computer's turn: it began, and after a while its team was still in the match.
    bool computerTurn = false, watched = false, computerOut = true;
    uint32_t computerAlive = 0;
};

class MissionBattleProbe : public ItemTapProbe
{
public:
    void OnScreenFrame(const cIP2_RFlowSystem* flow, const std::string& name, uint32_t shownFor) override
    {
        Note(name);
        WatchRound();
        if (step != kDone && shownFor >= kGiveUp)
            step = kDone;
        switch (step)
        {
        case kTitle:
            if (name == "MasterMenu" && shownFor >= kSettle)
            {
                Tap(flow, "BTN_Missions");
                step = kList;
            }
            break;
        case kList:
            if (name == "MissionList" && shownFor >= kSettle)
            {
                PickFirstRow(flow, "LT_Campaign");
                step = kBriefing;
            }
            break;
        case kBriefing:
            if (name == "MissionBriefing" && shownFor >= kSettle)
            {
                Tap(flow, "BTN_Play");
                step = kHud;
            }
            break;
        case kHud:
            if (name == "HUD" && shownFor >= kHudSettle && GetHudState() == kHud_InTurn)
            {
                battle.hudInTurn = true;
                step = kComputerTurn;
            }
            break;
        case kComputerTurn:
            if (BaseTurnStats::GetCurrentTeam() == 1)
            {
                battle.computerTurn = true;
                at = SteppedClockKit::DisplayFrames();
                step = kWatch;
            }
            break;
        case kWatch:
            if (SteppedClockKit::DisplayFrames() >= at + kComputerWatch)
            {
                battle.watched = true;
                if (TeamLogic* teams = TeamLogic::Get())
                {
                    battle.computerOut = teams->IsTeamOut(1);
                    battle.computerAlive = teams->GetNumSkurlsAlive(1);
                }
                step = kDone;
            }
            break;
        case kDone:
            if (!hands.IsGrabbing())
                host::DisplayLink::Main().Stop();
            break;
        }
    }

    Battle battle;

private:
    enum Step
    {
        kTitle,
        kList,
        kBriefing,
        kHud,
        kComputerTurn,
        kWatch,
        kDone
    };

    void Tap(const cIP2_RFlowSystem* flow, const char* item)
    {
        if (hands.Tap(flow, item))
            battle.tapped.push_back(item);
    }

    void PickFirstRow(const cIP2_RFlowSystem* flow, const char* name)
    {
        if (PickRow(flow, name, 0))
            battle.tapped.push_back(name);
    }

    void WatchRound()
    {
        const NUI_Cache* cache = NUI_Cache::GetInstance();
        if (battle.roundOpened || cache == nullptr || cache->RoundOpened == 0 || !MatchSpec::IsAvailable())
            return;
        battle.roundOpened = true;
        battle.matchType = MatchSpec::GetMatchType();
        battle.teams = MatchSpec::GetNumTeams();
        battle.alliances = MatchSpec::GetNumAlliances();
        battle.missionName = static_cast<const char*>(cache->MissionName);
        battle.playerTeam = battle.teams > 0 && MatchSpec::IsPlayerTeam(0) && !MatchSpec::IsTeamComputer(0);
        battle.computerTeam = battle.teams > 1 && MatchSpec::IsTeamComputer(1);
        battle.computerAlliance = battle.teams > 1 ? MatchSpec::GetTeamAlliance(1) : -1;
        if (battle.teams < 2)
            return;
        battle.ownColours = MatchSpec::GetTeamColour(0) != MatchSpec::GetTeamColour(1);
        battle.computerNames.push_back(static_cast<const char*>(MatchSpec::GetTeamName(1)));
        for (uint32_t c = 0; c < MatchSpec::GetTeamSkurlCount(1); ++c)
            battle.computerNames.push_back(static_cast<const char*>(MatchSpec::GetSkurlName(1, c)));
    }

    void Note(const std::string& name) { NoteScreen(battle.screens, name); }

    Step step = kTitle;
    uint64_t at = 0;
};

struct MissionBattleRun : ProgramRunKit::StagedRun
{
    MissionBattleProbe probe;
    std::vector<std::string> uiLog;
};

MissionBattleRun& RunOnce()
{
    const LocalLobbyKit::SmallerPhoneScreen screen;
    return SteppedClockKit::RunOnceOnShippedBundleLogged<MissionBattleRun>(kFrameLimit);
}

std::string Describe(const Battle& b)
{
    return "screens " + testing::PrintToString(b.screens) + "\ntapped " + testing::PrintToString(b.tapped);
}
} // namespace

// The campaign list's first row and the briefing's Play load the campaign's first battle: a
// campaign match under the mission's name, the player's own team against a computer team of the
// other alliance, on the HUD in the player's first turn.
TEST(AppMissionBattleTest, TheCampaignsFirstBattleLoadsWithItsComputerTeamSeated)
{
    const MissionBattleRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const Battle& b = run.probe.battle;
    for (const char* screen : {"MissionList", "MissionBriefing", "LoadingMission", "HUD"})
        ASSERT_NE(std::find(b.screens.begin(), b.screens.end(), screen), b.screens.end())
            << screen << "\n"
            << Describe(b) << "\n"
            << run.log;
    ASSERT_TRUE(b.roundOpened) << Describe(b);
    EXPECT_EQ(b.matchType, 3u);
    EXPECT_EQ(b.missionName, "Campaign01");
    EXPECT_EQ(b.teams, 2u);
    EXPECT_EQ(b.alliances, 2u);
    EXPECT_TRUE(b.playerTeam);
    EXPECT_TRUE(b.computerTeam);
    EXPECT_EQ(b.computerAlliance, 1);
    EXPECT_TRUE(b.hudInTurn) << Describe(b);
}

// The computer's side is told apart from the player's on the HUD: its own colour, and the names
// its world gives the team and each creature rather than the record's placeholder.
TEST(AppMissionBattleTest, TheComputersTeamIsNamedAndWearsItsOwnColour)
{
    const MissionBattleRun& run = RunOnce();
    const Battle& b = run.probe.battle;
    ASSERT_TRUE(b.roundOpened) << Describe(b);
    EXPECT_TRUE(b.ownColours) << "both sides wear the first team colour";
    ASSERT_EQ(b.computerNames.size(), 3u) << testing::PrintToString(b.computerNames);
    for (const std::string& name : b.computerNames)
    {
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(name.find("blankkkkk"), std::string::npos) << name;
    }
}

// Once the player's turn runs out the computer's team takes its turn and plays it: it is not
// given up for want of a player at the controls.
TEST(AppMissionBattleTest, TheComputersTeamPlaysItsTurn)
{
    const MissionBattleRun& run = RunOnce();
    const Battle& b = run.probe.battle;
    ASSERT_TRUE(b.computerTurn) << Describe(b) << "\n" << run.nslog;
    ASSERT_TRUE(b.watched) << Describe(b);
    EXPECT_FALSE(b.computerOut) << "the computer's team was given up in its turn";
    EXPECT_EQ(b.computerAlive, 2u);
}
