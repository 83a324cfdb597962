// The runs the HUD's comparisons read: the local match started from the front end as the player
// starts it (the match-start kit), the HUD's frame read back and its weapon-panel input pressed
// in the player's turn, then the match played on for a while. Each run records every frame of
// the match: the task tree's checksum, the snapshot hash at each turn's start, the computer
// player's traces and what the HUD shows (its step, the turn clock's text, each team's panel and
// health bar). Inline: no pool workers, the computer player's worlds on the main thread; on eight
// workers: the computer player's worlds and the bodies' steps on the pool, as shipped. The inline run
// saves the game as the first turn after the HUD's reads begins; the loaded run only watches the
// HUD come up and loads that save as its own first turn begins. Each entry runs one test alone,
// its record written to the folder the entries share (HUX_MATCH_RECORDS).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <list>
#include <string>
#include <vector>

#include "Skurls/AI/AIMan.h"
#include "Skurls/App/GameApp.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "XRender/XMetalRenderManager.h"
#include "XTask/TaskManager.h"
#include "host/NSBundle.h"
#include "platform/ios/TempDir.h"
#include "platform/ios/skurls/StagingKit.h"
#include "platform/ios/skurls/aimatch/determinism/MatchRecord.h"
#include "platform/ios/skurls/matchstart/MatchStartKit.h"

namespace
{
namespace fs = std::filesystem;
using ComputerMatchKit::RunOptions;
using namespace MatchStartKit;

// The front end, the level, the HUD's reads and the turns after them.
constexpr int kFrameLimit = 9000;
// Frames recorded after the save or the load.
constexpr uint32_t kAfterMark = 1500;
constexpr uint32_t kPoolWorkers = 8;
// The placement seed the lobby would draw from the clock, fixed so that every run places alike.
constexpr uint32_t kPlacementSeed = 1234567;
constexpr const char* kSave = "hud-turn.snap";

// The bodies' steps stay on the pool's path in both (without workers the pool runs them after
// the update walk, as the workers do): on this level the steps in the walk leave every creature
// dead at the first turn's end.
RunOptions Inline()
{
    return {{{"AIThreadedSimEnabled = { Traversal = true; Shot = true; }",
              "AIThreadedSimEnabled = { Traversal = false; Shot = false; }"}},
            0};
}
// The shipped options.
RunOptions Pooled()
{
    return {{}, int32_t(kPoolWorkers)};
}

enum class Mode
{
    // Saves as the first turn after the HUD's reads begins.
    Save,
    Plain,
    // Reads nothing of the HUD; loads the save as its first turn under the HUD begins.
    Load,
};

// What the HUD shows: its step, the turn clock's text, the weapon panel's state and owner, and for
// each team its panel (shown, where) and its health bar's length.
std::string HudView()
{
    std::string view = "hud " + std::to_string(GetHudState());
    const auto* clock = ShownItem<cIP2_2DTxt>("TXT_TurnTime_01");
    view += " clock " + std::string(clock != nullptr ? clock->GetText() : "-");
    const auto* weapons = ShownItem<cIP2_2DWeaponPanel>("WeaponPanel");
    view += " weapons " + (weapons != nullptr ? std::to_string(weapons->GetState()) : std::string("-")) + " " +
            std::to_string(GetWeaponPanelTeam());
    for (const char* team : {"01", "02"})
    {
        const cIP2_2DP* panel = ShownItem((std::string("MNU_Player_") + team).c_str());
        const cIP2_2DP* bar = ShownItem((std::string("MNU_HealthBar_") + team).c_str());
        char text[96];
        std::snprintf(text, sizeof(text), " team%s %d %.2f %.2f bar %d %.4f", team, panel != nullptr && panel->IsShown(),
                      panel != nullptr ? double(panel->GetX()) : 0.0, panel != nullptr ? double(panel->GetY()) : 0.0,
                      bar != nullptr && bar->IsShown(), bar != nullptr ? double(bar->GetScale()[0]) : 0.0);
        view += text;
    }
    return view;
}

class HudRecordProbe final : public MatchStartProbe, public ComputerMatchKit::MatchWatch
{
public:
    HudRecordProbe(Mode mode, fs::path load)
        : MatchWatch(ComputerMatchKit::Land::RandomLevel, {}), m_mode(mode), m_load(std::move(load))
    {
        readsHud = mode != Mode::Load;
    }

    // What the HUD showed after each frame of the match, by that frame.
    std::vector<MatchRecord::Entry> hudViews;
    uint32_t mark = 0;
    HRESULT saveResult = E_FAIL, restoreResult = E_FAIL;

    // What the run changed, put back (the run over or stopped).
    void PutBack()
    {
        AIMan::SetTraceSink(nullptr);
        if (XMetalRenderManager* render = XMetalRenderManager::GetInstance())
            render->SetRenderingPaused(0);
    }

protected:
    void OnMatchDescribed() override
    {
        MatchSpec::BeginEdit();
        MatchSpec::SetPlacementSeed(kPlacementSeed);
        MatchSpec::Validate();
        MatchSpec::EndEdit();
        AIMan::SetTraceSink(&traces);
    }

    void OnPlayedFrame(const std::string& name, uint32_t shownFor) override
    {
        (void)shownFor;
        const uint32_t frame = SteppedClockKit::DisplayFrames();
        Report(frame);
        m_hudUp = m_hudUp || name == "HUD";
        const bool left = Follow(frame);
        // Taken before this frame's logic: the view the last frame left.
        if (m_hudUp && std::find(steps.begin(), steps.end(), "RunMatch") != steps.end())
            hudViews.push_back({frame - 1, HudView()});
        if (left || (mark != 0 && frame >= mark + kAfterMark))
        {
            PutBack();
            host::DisplayLink::Main().Stop();
        }
    }

    void OnMatchFrame(bool turnBegan) override
    {
        const bool ready = m_mode == Mode::Load ? m_hudUp : ReadsDone();
        if (!turnBegan || mark != 0 || !ready)
            return;
        mark = SteppedClockKit::DisplayFrames();
        // Nothing after here is read from the screen.
        XMetalRenderManager::GetInstance()->SetRenderingPaused(1);
        if (m_mode == Mode::Save)
        {
            GameSnapshot snapshot;
            saveResult = snapshot.Save(kSnapshot_RoundOpen);
            if (SUCCEEDED(saveResult))
                StagingKit::Write(m_load, std::string(reinterpret_cast<const char*>(snapshot.GetBuffer()),
                                                      snapshot.GetSize()));
        }
        else if (m_mode == Mode::Load)
        {
            const std::string bytes = StagingKit::ReadText(m_load);
            GameSnapshot snapshot;
            GameSnapshot::Resize(&snapshot, uint32_t(bytes.size()));
            if (!bytes.empty())
                std::memcpy(snapshot.GetBuffer(), bytes.data(), bytes.size());
            restoreResult = bytes.empty() ? E_FAIL : snapshot.Restore();
        }
    }

private:
    const Mode m_mode;
    const fs::path m_load;
    bool m_hudUp = false;
};

struct HudRecordRun : ProgramRunKit::StagedRun
{
    HudRecordRun(Mode mode, fs::path load) : probe(mode, std::move(load)) {}
    HudRecordProbe probe;
    std::vector<std::string> uiLog;
};

void Record(const char* name, const RunOptions& options, Mode mode)
{
    // The program runs once a process.
    static bool ran = false;
    if (ran)
        GTEST_SKIP() << "one run a process: each record runs alone, by its own filter";
    ran = true;
    const fs::path path = MatchRecord::FreshPath(name);
    ASSERT_FALSE(path.empty()) << "HUX_MATCH_RECORDS names no folder";
    const fs::path folder = path.parent_path();
    if (mode == Mode::Save)
        fs::remove(folder / kSave);
    // The shipped bundle with the run's game options, in a folder kept to the process's end.
    static TempDir staged;
    const fs::path bundle = staged.Path();
    const fs::path shipped = host::NSBundle::mainBundle().bundlePath();
    ComputerMatchKit::StageOptions(bundle, options);
    StagingKit::LinkEntries(shipped / "CommonData", bundle / "CommonData");
    StagingKit::LinkEntries(shipped, bundle);
    // Kept to the process's end, as the program's statics may still reach the probe.
    static HudRecordRun* run = new HudRecordRun(mode, folder / kSave);
    GameApp::SetGeneralPoolWorkers(options.poolWorkers);
    TaskManager::SetStepsOnUpdatingThread(options.stepsOnUpdatingThread);
    {
        const LocalLobbyKit::SmallerPhoneScreen screen;
        RunWithPad(run, bundle.string(), kFrameLimit);
    }
    TaskManager::SetStepsOnUpdatingThread(false);
    GameApp::SetGeneralPoolWorkers(-1);
    run->probe.PutBack();

    ASSERT_EQ(run->result, 0) << run->nslog;
    const HudRecordProbe& probe = run->probe;
    const std::string pool = ": " + std::to_string(options.poolWorkers) + " workers (start";
    EXPECT_NE(run->log.find(pool), std::string::npos) << "the general pool did not start as asked:\n" << run->log;
    ASSERT_TRUE(probe.loading.hudShown) << "the flow never went on to the HUD\n" << run->log;
    if (mode != Mode::Load)
    {
        EXPECT_NE(probe.loading.hudFile.find("Qyv_HUD"), std::string::npos) << probe.loading.hudFile;
        ASSERT_GE(probe.hands.frames.size(), 2u) << "the HUD's frame was not taken";
        ExpectTurnClockAndBothTeamPanels(probe.hands.frames[1], probe.loading);
        ExpectPanelOpenedForTheFirstTeam(probe.panel);
    }
    ASSERT_NE(probe.mark, 0u) << "no turn began after the HUD's reads: " << testing::PrintToString(probe.panel.trace)
                              << "; health " << probe.healthAtStart[0] << " " << probe.healthAtStart[1] << " -> "
                              << probe.healthAtEnd[0] << " " << probe.healthAtEnd[1] << ", alive " << probe.aliveAtEnd[0]
                              << " " << probe.aliveAtEnd[1] << ", round winner " << probe.roundWinner << ", "
                              << probe.turnHashes.size() << " turns";
    if (mode == Mode::Save)
    {
        ASSERT_EQ(probe.saveResult, S_OK);
    }
    if (mode == Mode::Load)
    {
        ASSERT_EQ(probe.restoreResult, S_OK) << run->log;
    }
    ASSERT_GT(probe.checksums.size(), 100u) << "the match ran for a few frames only";

    MatchRecord::Record record;
    MatchRecord::TakePlay(probe, &record);
    record.traces.insert(record.traces.end(), probe.hudViews.begin(), probe.hudViews.end());
    record.result = " over " + std::to_string(probe.matchOver) + " winner " + std::to_string(probe.winner);
    (mode == Mode::Load ? record.restored : record.savedTurn) = probe.mark;
    MatchRecord::Write(path, record);
}
} // namespace

TEST(HudMatchRecord, Inline)
{
    Record("hud-inline", Inline(), Mode::Save);
}

TEST(HudMatchRecord, EightWorkers)
{
    Record("hud-pooled", Pooled(), Mode::Plain);
}

TEST(HudMatchRecord, LoadedAtTurn)
{
    Record("hud-loaded", Inline(), Mode::Load);
}
