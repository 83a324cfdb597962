// A stand-in match for the HUD's tests: every answer is a field the case sets, the clock is
// stepped by hand, and what the HUD tells the match is counted or kept.
#pragma once

#include <string>
#include <vector>

#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Screens/HudWorld.h"

// Answers the HUD's questions about the match from plain public fields, so a test sets a field,
// runs an update and reads back what the HUD did. Calls that report something to the match bump a
// counter, overwrite a field or append to a list. The Take calls hand over their answer and clear
// it, so a second read in the same update finds nothing. Time moves only when the test changes the
// clock field, and the defaults describe a local two-team match with 30 seconds left in the turn.
class FakeHudWorld : public HudWorld
{
public:
    float Now() override { return now; }
    NUI_Cache* Cache() override { return cache; }

    bool HasTurnStats() override { return turnStats; }
    int32_t CurrentTeam() override { return currentTeam; }
    bool IsCurrentTeamComputer() override { return computerTeam; }
    float TurnTimeLeft() override { return turnTime; }
    float WindStrength() override { return wind; }
    float IdleTime() override { return idle; }
    bool IsGadgetBusy() override { return gadgetBusy; }
    bool IsInHotSeat() override { return hotSeat; }
    bool IsEndOfHotSeatRequested() override { return endOfHotSeat; }
    bool IsRetreatRequested() override { return retreat; }
    bool IsTurnEnding() override { return turnEnding; }
    bool IsTurnInProgress() override { return turnInProgress; }
    bool IsPlacingCreatures() override { return placing; }
    bool IsTurnClockRunning() override { return clockRunning; }
    // Read and clear: one raised flag gives one true answer, so a test must raise it again for
    // every health change it wants noticed.
    bool TakeHealthChanged() override
    {
        const bool changed = healthChanged;
        healthChanged = false;
        return changed;
    }
    bool IsTurnEnded() override { return turnEnded; }
    bool IsRoundEnded() override { return roundEnded; }
    void EndTurnForQuit() override { ++turnsEndedForQuit; }

    bool HasRoundStats() override { return roundStats; }
    bool HasTeamLogic() override { return teamLogic; }
    // The fake holds four teams; a higher index gets 0 here and false from IsTeamInPlay instead of
    // reading past the arrays.
    int32_t TeamHealth(uint32_t team) override { return team < 4 ? health[team] : 0; }
    bool IsTeamInPlay(uint32_t team) override { return team < 4 && inPlay[team]; }
    // Counts the in-play flags and is independent of numTeams, so a test that wants a four-team
    // match has to set both.
    uint32_t NumTeamsInPlay() override
    {
        uint32_t n = 0;
        for (bool p : inPlay)
            n += p ? 1u : 0u;
        return n;
    }
    void SetTrailingTeam(int32_t team) override { trailingTeam = team; }
    float RoundTimeLeft() override { return roundLeft; }
    float RoundTimePlayed() override { return roundPlayed; }
    bool IsRoundClockHidden() override { return roundClockHidden; }

    bool IsNetworkGame() override { return network; }
    uint32_t NumTeams() override { return numTeams; }
    uint32_t TurnTimeSecs() override { return turnTimeSecs; }
    uint32_t MatchType() override { return matchType; }

    bool IsFlowBusy() override { return flowBusy; }
    bool IsTopScene(const cIP2_2DScene*) override { return topScene; }
    void AllowSystemDialogs() override {}
    int32_t LastInputUserTeam() override { return inputTeam; }
    // One name resolves, to the arbitrary id 77 that the wind test looks for; any other name gives
    // 0, which is how a test makes the resource missing.
    uint32_t FindUiResource(const char* name) override { return std::string(name) == windResource ? 77u : 0u; }

    bool HasPriorityLine() override { return priorityPending; }
    bool PriorityLineInterrupts() override { return priorityInterrupts; }
    // Hands over the text with a fixed 3 seconds and drops both flags, so the line is offered
    // once. The commentary test counts its updates against these 3 seconds.
    void TakePriorityLine(XString& text, float& seconds) override
    {
        text = priorityText.c_str();
        seconds = 3.0f;
        priorityPending = priorityInterrupts = false;
    }
    bool TakeQueuedLine(XString& text, float& seconds) override
    {
        if (lines.empty())
            return false;
        text = lines.front().c_str();
        seconds = 2.0f;
        // The front line is read before it is erased; the lines come out in the order the test
        // listed them, 2 seconds each.
        lines.erase(lines.begin());
        return true;
    }

    bool TakeMessagesOverflowed() override
    {
        const bool o = overflowed;
        overflowed = false;
        return o;
    }
    bool IsSessionActive() override { return sessionActive; }
    bool IsLobbyInMatch() override { return lobbyInMatch; }
    bool HasLobby() override { return true; }
    void LeaveSession(uint32_t reason) override { leaveReasons.push_back(reason); }
    bool IsLocalTurn() override { return localTurn; }
    // Keeps each call as a short string: the reason, + for set or - for clear, and ! when it is to
    // be applied now. Clearing reason 1 with applyNow gives "1-!", so one comparison checks order
    // and arguments together.
    void SetInputLockFlag(uint32_t reason, bool set, bool applyNow) override
    {
        locks.push_back(std::to_string(reason) + (set ? "+" : "-") + (applyNow ? "!" : ""));
    }

    // Taken by the read whatever the HUD then decides, so a refused request does not come back on
    // the next update.
    bool TakePauseRequest(bool) override
    {
        const bool r = pauseRequest;
        pauseRequest = false;
        return r;
    }
    bool IsGamePaused() override { return paused; }
    void SetGamePaused(bool on) override { paused = on; }
    void SetWorldPaused(bool on) override { worldPaused = on; }
    void SetScreenEffect(float amount, float) override { screenEffect = amount; }
    void ReapplyVolumes() override {}
    void RefreshCreatureHud() override {}
    void ResetCameraTracking() override { ++cameraResets; }
    bool IsReplaySequenceRunning() override { return false; }
    bool IsReplayPlaying() override { return false; }
    void RecordReplayQuit() override {}
    void PlaySound(const char* name) override { sounds.emplace_back(name); }
    void SetGameVar(const char* name, bool value) override { vars.emplace_back(std::string(name) + (value ? "=1" : "=0")); }
    void DebugPrint(const char* text) override { prints.emplace_back(text); }

    float now = 100.0f;
    // Not owned: the fixture holds the object and has to keep it alive while this world is
    // installed.
    NUI_Cache* cache = nullptr;
    bool turnStats = true, computerTeam = false, gadgetBusy = false, hotSeat = false, endOfHotSeat = false;
    bool retreat = false, turnEnding = false, turnInProgress = false, placing = false, clockRunning = true;
    bool healthChanged = false, turnEnded = false, roundEnded = false;
    int32_t currentTeam = 0;
    float turnTime = 30.0f, wind = 0.0f, idle = 0.0f;
    int turnsEndedForQuit = 0;
    bool roundStats = true, teamLogic = true, roundClockHidden = false;
    // Teams 2 and 3 start with no health and out of play, matching numTeams below.
    int32_t health[4] = {100, 100, 0, 0};
    bool inPlay[4] = {true, true, false, false};
    int32_t trailingTeam = -1;
    float roundLeft = 600.0f, roundPlayed = 0.0f;
    bool network = false;
    uint32_t numTeams = 2, turnTimeSecs = 45, matchType = 0;
    bool flowBusy = false, topScene = true;
    int32_t inputTeam = -1;
    // Compared by exact name in FindUiResource; changing it makes the lookup fail.
    std::string windResource = "HU_WindIndicator_01.xDesc";
    bool priorityPending = false, priorityInterrupts = false;
    std::string priorityText;
    std::vector<std::string> lines;
    bool overflowed = false, sessionActive = true, lobbyInMatch = false, localTurn = true;
    std::vector<uint32_t> leaveReasons;
    bool pauseRequest = false, paused = false, worldPaused = false;
    float screenEffect = 0.0f;
    int cameraResets = 0;
    std::vector<std::string> sounds, vars, prints, locks;
};
