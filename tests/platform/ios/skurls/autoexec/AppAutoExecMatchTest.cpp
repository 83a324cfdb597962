// A computer match by auto-execution on a stored world, as the program plays one with nothing but
// its game options: "?AutoExec", the shipped "?Level" and "?AutoLoadLevel" naming the data set's
// two-player world. The level carries what no match builder adds (two computer teams, their
// equipment and the scheme's rules, one round, 15 s turns, health 1, fixed seeds, placement on the
// land); the world is read and baked in the front end, the match is asked for when the bake has
// finished and plays to its winner, and the program exits by itself. Nothing is tapped, nobody
// signs in, and the probe only reads: it steps no snapshot and pauses no drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Skurls/AI/AIMan.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Flow/GameFlow.h"
#include "Skurls/Flow/GameState.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "host/DisplayLink.h"
#include "host/NSBundle.h"
#include "platform/ios/TempDir.h"
#include "platform/ios/skurls/LocalLobbyKit.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/StagingKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/aimatch/ComputerMatchKit.h"

namespace
{
namespace fs = std::filesystem;
using namespace StagingKit;

constexpr const char* kLevelPath = "common:/Missions/AutoExecMatch/Level.txt";
constexpr const char* kWorld = "Demo2Player";
// The boot, the bake and a match of 15 s turns between two teams of two whose every hit kills;
// the program exits well before (at about 6,000 frames when it was written).
constexpr int kFrameLimit = 20000;

// The program's bundle with the game options asking for the automatic start of the shipped level
// on the world; everything else is the shipped data.
void StageBundle(const fs::path& bundle)
{
    const fs::path shipped = host::NSBundle::mainBundle().bundlePath();
    std::string options = ReadText(shipped / "CommonData/Scripts/GameOptions.txt");
    const size_t last = options.rfind('}');
    ASSERT_NE(last, std::string::npos);
    options.insert(last, std::string("    AutoExec = true;\n    Level = \"") + kLevelPath +
                             "\";\n    AutoLoadLevel = \"" + kWorld + "\";\n");
    Write(bundle / "CommonData/Scripts/GameOptions.txt", options);
    LinkEntries(shipped / "CommonData/Scripts", bundle / "CommonData/Scripts");
    LinkEntries(shipped / "CommonData", bundle / "CommonData");
    LinkEntries(shipped, bundle);
}

// The frame the match is asked for and what stood then, and the match's course as the flow and
// the round statistics show it, read each display frame before the frame's logic.
class AutoExecProbe : public host::FrameSource
{
public:
    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override
    {
        ++frames;
        ++SteppedClockKit::DisplayFrames();
        traces.frame = frames;
        GameFlow* flow = GameFlow::GetInstance();
        const char* step = flow != nullptr ? flow->GetStep().name : nullptr;
        const std::string name = step != nullptr ? step : "-";
        if (steps.empty() || steps.back() != name)
            steps.push_back(name);
        // The request and the flow's answer to it come in one logic frame: the step it was made in
        // is the one the probe saw the frame before.
        const GameState* state = GameState::Get();
        if (askFrame == 0 && state != nullptr && state->IsRequested(kGameState_InMatch))
            NoteTheAsk(m_stepBefore, *state);
        m_stepBefore = name;
        if (name == "RunMatch")
            WatchTheMatch();
    }

    uint32_t frames = 0;
    std::vector<std::string> steps;
    ComputerMatchKit::TraceLog traces;
    // When the match was asked for: the frame, the flow's step, whether the front end was current
    // and the UI had been let on, the baked land's solid pixels, and the description to be played.
    uint32_t askFrame = 0;
    std::string askStep;
    bool frontEndAtAsk = false;
    bool bootedAtAsk = false;
    uint32_t solidAtAsk = 0;
    uint32_t teams = 0;
    uint32_t creatures[2] = {0, 0};
    uint32_t placementMode = ~0u;
    uint32_t turnSecs = 0;
    bool computerTeams = false;
    uint32_t equipped = 0;
    // The round's winner as the round statistics last held it (-1 a draw, -2 none yet), and each
    // team's creatures alive as the team logic last counted them.
    int32_t roundWinner = -2;
    int32_t alive[2] = {-1, -1};

private:
    std::string m_stepBefore;

    void NoteTheAsk(const std::string& step, const GameState& state)
    {
        askFrame = frames;
        askStep = step;
        frontEndAtAsk = state.IsCurrent(kGameState_FrontEnd);
        bool booted = false;
        bootedAtAsk = SUCCEEDED(GameVars::ToBool("GameBooted", &booted)) && booted;
        if (WS_System* world = WS_System::GetInstance())
            solidAtAsk = world->GetCollisionManager()->GetSolidPixelCount();
        teams = MatchSpec::GetNumTeams();
        for (uint32_t t = 0; t < 2 && t < teams; ++t)
            creatures[t] = MatchSpec::GetTeamSkurlCount(t);
        placementMode = MatchSpec::GetSkurlPlacementMode(0, 0);
        turnSecs = MatchSpec::GetTurnTimeSecs();
        computerTeams = teams == 2 && MatchSpec::IsTeamComputer(0) && MatchSpec::IsTeamComputer(1);
        for (uint32_t e = 0; e < kEquipCount; ++e)
            equipped += MatchSpec::GetTeamEquipAmmo(0, e) > 0 ? 1u : 0u;
    }

    void WatchTheMatch()
    {
        if (const BaseRoundStats* round = BaseRoundStats::GetInstance())
            roundWinner = round->GetRoundWinner();
        if (TeamLogic* teamLogic = TeamLogic::Get())
            for (uint32_t t = 0; t < 2; ++t)
                alive[t] = int32_t(teamLogic->GetNumSkurlsAlive(t));
    }
};

struct AutoExecRun : ProgramRunKit::StagedRun
{
    AutoExecProbe probe;
};

// The one run of the process, on a smaller phone's screen (the match plays the same on any).
const AutoExecRun& RunOnce()
{
    static AutoExecRun* run = []
    {
        static TempDir bundle;
        StageBundle(bundle.Path());
        auto* made = new AutoExecRun;
        const LocalLobbyKit::SmallerPhoneScreen screen;
        AIMan::SetTraceSink(&made->probe.traces);
        SteppedClockKit::RunOnBundle(bundle.Path(), &made->probe, kFrameLimit, made);
        AIMan::SetTraceSink(nullptr);
        return made;
    }();
    return *run;
}

bool Took(const std::vector<std::string>& steps, const char* step)
{
    return std::find(steps.begin(), steps.end(), step) != steps.end();
}
} // namespace

// The world is baked while the front end stands, the UI let on, and only then is the match asked
// for, by the bake's finish: the level's description to be played (its two computer teams of two,
// equipped, 15 s turns, placed on the land), not the world's own (four creatures a side).
TEST(AppAutoExecMatchTest, TheWorldBakesInTheFrontEndAndItsBakeAsksForTheLevelsMatch)
{
    const AutoExecRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const AutoExecProbe& probe = run.probe;
    ASSERT_NE(probe.askFrame, 0u) << "the match was never asked for: " << testing::PrintToString(probe.steps)
                                  << "\n"
                                  << run.log;
    EXPECT_EQ(probe.askStep, "WaitForRequest");
    EXPECT_TRUE(probe.frontEndAtAsk);
    EXPECT_TRUE(probe.bootedAtAsk) << "the match was asked for before the UI was let on";
    EXPECT_GT(probe.solidAtAsk, 0u) << "asked for before the land was baked";
    EXPECT_EQ(probe.teams, 2u);
    EXPECT_EQ(probe.creatures[0], 2u) << "the world's description replaced the level's";
    EXPECT_EQ(probe.creatures[1], 2u);
    EXPECT_TRUE(probe.computerTeams);
    EXPECT_GT(probe.equipped, 2u) << "the teams carry no more than the vehicle and static-gun weapons";
    EXPECT_EQ(probe.turnSecs, 15u);
    EXPECT_EQ(probe.placementMode, 1u);
    EXPECT_EQ(run.log.find("it is not played"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("cannot be"), std::string::npos) << run.log;
}

// The match runs through the flow's own steps to a winner, with no fault line in the log or the
// computer players' traces, and the automatic start then exits the program with 0.
TEST(AppAutoExecMatchTest, TheMatchPlaysToAWinnerAndTheProgramExitsWithZero)
{
    const AutoExecRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const AutoExecProbe& probe = run.probe;
    const std::string steps = testing::PrintToString(probe.steps);
    for (const char* step : {"StartMatch", "WaitMatchReady", "RunMatch", "EndMatch", "Exit", "ExitStop"})
        EXPECT_TRUE(Took(probe.steps, step)) << step << ": " << steps;
    EXPECT_LT(probe.frames, uint32_t(kFrameLimit)) << "the program did not exit by itself: " << steps;
    std::printf("the match was asked for at frame %u; the program ran %u frames, round winner %d\n",
                probe.askFrame, probe.frames, probe.roundWinner);
    ASSERT_GE(probe.roundWinner, 0) << "no winner; alive at the end " << probe.alive[0] << " "
                                    << probe.alive[1] << "\n"
                                    << run.log;
    EXPECT_EQ(probe.alive[1 - probe.roundWinner], 0) << "the loser has creatures standing";
    EXPECT_GT(probe.alive[probe.roundWinner], 0) << "the winner has none standing";
    ComputerMatchKit::ExpectNoFaultLines(run.log, probe.traces);
}
