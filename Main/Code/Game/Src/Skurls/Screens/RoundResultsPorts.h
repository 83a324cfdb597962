// RoundResultsPorts: everything outside the screen that the round results scene reads or drives
// (the clock, the round's statistics and the match description, the lobby, the UI flow and its
// input, the sound services, the saves, the rewards and the tally, the world's reset for a
// replayed round). The program's ports call the game's services; a test installs ports of its own
// that record each call, so the screen's logic is the same in both. Logic thread only.
#pragma once

#include <cstdint>
#include <string>

class NUI_Cache;
class cIP2_2DP;
class cIP2_2DScene;

class RoundResultsPorts
{
public:
    virtual ~RoundResultsPorts() = default;

    // The installed ports; the program's own when none is installed.
    static RoundResultsPorts& Get();
    // Installs ports (null: the program's own again); the caller keeps them alive meanwhile.
    static void Install(RoundResultsPorts* ports);

    // Seconds on the engine's clock.
    virtual float Now() = 0;
    // The front end's shared flags; null when there is none.
    virtual NUI_Cache* Cache() = 0;

    // ---- the match and its round ----
    virtual uint32_t MatchType() = 0;
    virtual bool IsNetworkMatch() = 0;
    virtual bool IsRoundDraw() = 0;
    // The round's winning team, -1 none.
    virtual int32_t WinningTeam() = 0;
    virtual bool IsComputerTeam(int32_t team) = 0;
    // The first team a player plays, -1 none.
    virtual int32_t FirstPlayerTeam() = 0;
    // The primary user's player index in the match.
    virtual int32_t UserPlayerIndex() = 0;
    virtual std::string TeamFanfare(int32_t team) = 0;
    // The event of the fanfare list's entry whose name hash is this one; empty when none.
    virtual std::string FanfareEventForHash(uint32_t hash) = 0;

    // ---- the lobby and the platform ----
    // Input-lock reason 2 set or cleared, applied at once.
    virtual void SetResultsInputLock(bool set) = 0;
    virtual void OnResultsShown() = 0;
    virtual void PostRankedResult() = 0;
    virtual bool IsPlatformPaused() = 0;
    // The primary user's gamer involved in activity 6 (or no longer).
    virtual void SetGamerInvolved(bool involved) = 0;

    // ---- the UI, its flow and its input ----
    // A UI resource of that name (its id), 0 when there is none.
    virtual uint32_t FindUiResource(const char* name) = 0;
    // The loaded world's theme: its results backdrop and banner models (empty: none).
    virtual void ThemeResultsModels(std::string* backdrop, std::string* banner) = 0;
    virtual bool IsFlowBusy() = 0;
    virtual bool IsSceneOpen(const char* name) = 0;
    virtual bool IsCurrentScene(const cIP2_2DScene* scene) = 0;
    virtual void ClearDialogSwitch() = 0;
    virtual uint32_t LastUiInput() = 0;
    virtual void ClearLastUiInput() = 0;
    virtual const cIP2_2DP* FocusedItem() = 0;
    // Every UI input group of every user off; the primary user's bindings rebuilt from the saved ones.
    virtual void DisableUiInputAndReloadBindings() = 0;
    virtual void SetGameVar(const char* name, bool value) = 0;

    // ---- sound ----
    virtual void ReapplyVolumes() = 0;
    // Theme resources of the group flags unloaded or loaded.
    virtual void UnloadThemeResources(uint32_t flags) = 0;
    virtual void LoadThemeResources(uint32_t flags) = 0;
    virtual void FadeOutMusic() = 0;
    // The results music on channel 0, layer 1: started, stopped, faded out.
    virtual void StartResultsMusic() = 0;
    virtual void StopResultsMusic() = 0;
    virtual void FadeOutResultsMusic() = 0;
    // Layer 0 of music channels 0, 1 and 2 stopped.
    virtual void StopMatchMusic() = 0;
    virtual void PlaySound(const std::string& name) = 0;
    virtual void StopSound(const std::string& name) = 0;

    // ---- saves, rewards and the tally ----
    virtual bool IsSaveIdle() = 0;
    // The next unseen reward, -1 none.
    virtual int32_t NextNewReward() = 0;
    // A mission result with result 1, the match's mission and the current turn, when the tally
    // service exists and both its current ids are set.
    virtual void ReportRestartToTally() = 0;

    // ---- the round's replay ----
    // The turn ender's and the round ender's results set to 2.
    virtual void EndFlowForRestart() = 0;
    virtual void ClearTransientEffects() = 0;
    // The world's runtime state and the event system's state reset for a replay of the round.
    virtual void ResetWorldForReplay() = 0;
    // The world's and the event system's pause switches.
    virtual void SetWorldPaused(bool paused) = 0;
    // The weapon panel's refresh raised and the HUD's fade requested.
    virtual void RefreshHud() = 0;
    virtual bool IsGamePaused() = 0;
    virtual void SetGamePaused(bool paused) = 0;
};
