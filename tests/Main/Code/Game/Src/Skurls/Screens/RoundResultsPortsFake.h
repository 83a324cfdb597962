// Ports of the round results scene that record every call that changes something (one line of a
// trace) and answer what the case sets, on a clock the case steps.
#pragma once

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "Skurls/Screens/RoundResultsPorts.h"

// Stands in for the game behind the screen. Queries answer from the public fields a case sets,
// commands append one line to `trace`, and a few do both. Lines from all kinds of calls share that
// one vector, so a test can check the order of steps across music, world and cache work.
class RoundResultsPortsFake : public RoundResultsPorts
{
public:
    // Construction installs the object as the ports in use and destruction installs null, so a
    // fake has to outlive every screen call made through it.
    RoundResultsPortsFake() { Install(this); }
    ~RoundResultsPortsFake() override { Install(nullptr); }

    std::vector<std::string> trace;
    void Log(const std::string& line) { trace.push_back(line); }
    // Compares whole lines, so "Play X" does not count "Play XY"; use `Starting` when the tail of
    // a line varies.
    size_t Count(const std::string& line) const { return size_t(std::count(trace.begin(), trace.end(), line)); }
    bool Has(const std::string& line) const { return Count(line) != 0; }
    // The calls that start with the prefix, in order.
    std::vector<std::string> Starting(const std::string& prefix) const
    {
        // `rfind` with position 0 can match at the start of the line alone, which makes it a
        // prefix test: "Stop Skurls/" picks up stopped sounds but not "StopResultsMusic".
        std::vector<std::string> out;
        for (const std::string& line : trace)
            if (line.rfind(prefix, 0) == 0)
                out.push_back(line);
        return out;
    }

    // ---- answers the case sets ----
    float now = 100.0f;
    // Borrowed: the fixture's `HuxPtr` keeps the cache alive.
    NUI_Cache* cache = nullptr;
    uint32_t matchType = 0;
    bool network = false, draw = false;
    // A `winningTeam` of -1 means no team won.
    int32_t winningTeam = -1, firstPlayerTeam = 0, userIndex = 0;
    std::vector<int32_t> computerTeams;
    // A fanfare takes two lookups: the team gives a name here, and the hash of that name gives the
    // event in `fanfareEvents`. A gap in either map comes back as an empty string.
    std::map<int32_t, std::string> teamFanfares;
    std::map<uint32_t, std::string> fanfareEvents;
    std::map<std::string, uint32_t> uiResources;
    std::string backdrop, banner;
    // The defaults hold nothing back: the flow is free, the scene is current and no save is
    // running. A case changes just the condition it is about.
    bool flowBusy = false, platformPaused = false, currentScene = true, saveIdle = true, gamePaused = false;
    std::vector<std::string> openScenes;
    // Stays set until the screen calls `ClearLastUiInput`, so an accept can be placed before the
    // update that is to read it.
    uint32_t lastInput = 0;
    const cIP2_2DP* focused = nullptr;
    // The unseen rewards, first first; the case takes one off when the screen shows it.
    std::deque<int32_t> rewards;

    float Now() override { return now; }
    NUI_Cache* Cache() override { return cache; }

    uint32_t MatchType() override { return matchType; }
    bool IsNetworkMatch() override { return network; }
    bool IsRoundDraw() override { return draw; }
    int32_t WinningTeam() override { return winningTeam; }
    bool IsComputerTeam(int32_t team) override
    {
        return std::find(computerTeams.begin(), computerTeams.end(), team) != computerTeams.end();
    }
    int32_t FirstPlayerTeam() override { return firstPlayerTeam; }
    int32_t UserPlayerIndex() override { return userIndex; }
    std::string TeamFanfare(int32_t team) override
    {
        // Logged before the search, so the trace shows that a fanfare was asked for even when the
        // team has none.
        Log("TeamFanfare " + std::to_string(team));
        const auto found = teamFanfares.find(team);
        return found != teamFanfares.end() ? found->second : std::string();
    }
    std::string FanfareEventForHash(uint32_t hash) override
    {
        const auto found = fanfareEvents.find(hash);
        return found != fanfareEvents.end() ? found->second : std::string();
    }

    void SetResultsInputLock(bool set) override { Log(set ? "Lock" : "Unlock"); }
    void OnResultsShown() override { Log("ResultsShown"); }
    // Leaves no trace line, so no test here can tell whether it was called.
    void PostRankedResult() override {}
    bool IsPlatformPaused() override { return platformPaused; }
    void SetGamerInvolved(bool involved) override { Log(involved ? "Involved" : "NotInvolved"); }

    uint32_t FindUiResource(const char* name) override
    {
        // Names that resolve to nothing are logged too; the result for them is 0.
        Log(std::string("Resource ") + name);
        const auto found = uiResources.find(name);
        return found != uiResources.end() ? found->second : 0u;
    }
    void ThemeResultsModels(std::string* sky, std::string* flag) override
    {
        *sky = backdrop;
        *flag = banner;
    }
    bool IsFlowBusy() override { return flowBusy; }
    bool IsSceneOpen(const char* name) override
    {
        return std::find(openScenes.begin(), openScenes.end(), name) != openScenes.end();
    }
    // Ignores the scene it is given: `currentScene` answers for whichever one is asked about.
    bool IsCurrentScene(const cIP2_2DScene*) override { return currentScene; }
    void ClearDialogSwitch() override { Log("ClearDialogSwitch"); }
    uint32_t LastUiInput() override { return lastInput; }
    void ClearLastUiInput() override { lastInput = 0; }
    const cIP2_2DP* FocusedItem() override { return focused; }
    void DisableUiInputAndReloadBindings() override { Log("InputOffBindingsReloaded"); }
    void SetGameVar(const char* name, bool value) override
    {
        // The value becomes the last character, as in "Var NUI_CameFromGame 1", so one string
        // comparison checks both name and value.
        Log(std::string("Var ") + name + (value ? " 1" : " 0"));
    }

    void ReapplyVolumes() override { Log("Volumes"); }
    // The flags are written in decimal, which is why tests look for "UnloadTheme 12" and
    // "LoadTheme 12".
    void UnloadThemeResources(uint32_t flags) override { Log("UnloadTheme " + std::to_string(flags)); }
    void LoadThemeResources(uint32_t flags) override { Log("LoadTheme " + std::to_string(flags)); }
    void FadeOutMusic() override { Log("FadeOutMusic"); }
    void StartResultsMusic() override { Log("StartResultsMusic"); }
    void StopResultsMusic() override { Log("StopResultsMusic"); }
    void FadeOutResultsMusic() override { Log("FadeOutResultsMusic"); }
    void StopMatchMusic() override { Log("StopMatchMusic"); }
    void PlaySound(const std::string& name) override { Log("Play " + name); }
    void StopSound(const std::string& name) override { Log("Stop " + name); }

    bool IsSaveIdle() override { return saveIdle; }
    // Looks at the front without removing it. Asking again gives the same reward until the case
    // pops it, and -1 means none is left.
    int32_t NextNewReward() override { return rewards.empty() ? -1 : rewards.front(); }
    void ReportRestartToTally() override { Log("TallyRestart"); }

    void EndFlowForRestart() override { Log("EndFlow"); }
    void ClearTransientEffects() override { Log("ClearEffects"); }
    void ResetWorldForReplay() override { Log("ResetWorld"); }
    void SetWorldPaused(bool paused) override { Log(paused ? "WorldPaused" : "WorldRunning"); }
    void RefreshHud() override { Log("RefreshHud"); }
    bool IsGamePaused() override { return gamePaused; }
    void SetGamePaused(bool paused) override
    {
        // Unlike `SetWorldPaused`, which just logs, this also keeps the state, so a later
        // `IsGamePaused` agrees with the last call.
        gamePaused = paused;
        Log(paused ? "GamePaused" : "GameRunning");
    }
};
