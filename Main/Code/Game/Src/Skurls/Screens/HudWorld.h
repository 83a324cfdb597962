// HudWorld: what the in-match HUD reads of the match and what it tells it, in one place. The
// HUD asks only through it, so that a test drives the HUD over a stand-in match on its own clock
// while the game installs its adapter over the real statistics, team logic and services.
// Logic thread only.
#pragma once

#include <cstdint>

#include "XBase/XString.h"

class NUI_Cache;
class cIP2_2DScene;

class HudWorld
{
public:
    virtual ~HudWorld() = default;

    // Seconds on the HUD's clock.
    virtual float Now() = 0;
    // The front end's shared flags; null when there is none (then the HUD does nothing).
    virtual NUI_Cache* Cache() = 0;

    // ---- the turn ----
    virtual bool HasTurnStats() = 0;
    virtual int32_t CurrentTeam() = 0;
    virtual bool IsCurrentTeamComputer() = 0;
    virtual float TurnTimeLeft() = 0;
    // −1..1, without the world's wind scale.
    virtual float WindStrength() = 0;
    // Seconds since the turn's gadget was last busy.
    virtual float IdleTime() = 0;
    virtual bool IsGadgetBusy() = 0;
    virtual bool IsInHotSeat() = 0;
    virtual bool IsEndOfHotSeatRequested() = 0;
    virtual bool IsRetreatRequested() = 0;
    virtual bool IsTurnEnding() = 0;
    virtual bool IsTurnInProgress() = 0;
    virtual bool IsPlacingCreatures() = 0;
    virtual bool IsTurnClockRunning() = 0;
    // Whether a team's health changed since the last call (the change is taken).
    virtual bool TakeHealthChanged() = 0;
    virtual bool IsTurnEnded() = 0;
    virtual bool IsRoundEnded() = 0;
    // The turn ender's result set to the quit result.
    virtual void EndTurnForQuit() = 0;

    // ---- the round and the teams ----
    virtual bool HasRoundStats() = 0;
    virtual bool HasTeamLogic() = 0;
    virtual int32_t TeamHealth(uint32_t team) = 0;
    virtual bool IsTeamInPlay(uint32_t team) = 0;
    virtual uint32_t NumTeamsInPlay() = 0;
    virtual void SetTrailingTeam(int32_t team) = 0;
    virtual float RoundTimeLeft() = 0;
    virtual float RoundTimePlayed() = 0;
    virtual bool IsRoundClockHidden() = 0;

    // ---- the match ----
    virtual bool IsNetworkGame() = 0;
    virtual uint32_t NumTeams() = 0;
    virtual uint32_t TurnTimeSecs() = 0;
    virtual uint32_t MatchType() = 0;

    // ---- the UI and its flow ----
    virtual bool IsFlowBusy() = 0;
    // Whether the scene is the flow's current top scene.
    virtual bool IsTopScene(const cIP2_2DScene* scene) = 0;
    virtual void AllowSystemDialogs() = 0;
    // The team of the user who gave the last UI input, -1 when none.
    virtual int32_t LastInputUserTeam() = 0;
    // A UI resource of that name (its id), 0 when there is none.
    virtual uint32_t FindUiResource(const char* name) = 0;

    // ---- commentary ----
    virtual bool HasPriorityLine() = 0;
    virtual bool PriorityLineInterrupts() = 0;
    virtual void TakePriorityLine(XString& text, float& seconds) = 0;
    virtual bool TakeQueuedLine(XString& text, float& seconds) = 0;

    // ---- the network ----
    virtual bool TakeMessagesOverflowed() = 0;
    virtual bool IsSessionActive() = 0;
    virtual bool IsLobbyInMatch() = 0;
    virtual bool HasLobby() = 0;
    virtual void LeaveSession(uint32_t reason) = 0;
    virtual bool IsLocalTurn() = 0;
    virtual void SetInputLockFlag(uint32_t reason, bool set, bool applyNow) = 0;

    // ---- pausing, sound and the rest of the game ----
    // The platform's pause (resume false) or resume (true) request, and both cleared.
    virtual bool TakePauseRequest(bool resume) = 0;
    virtual bool IsGamePaused() = 0;
    virtual void SetGamePaused(bool paused) = 0;
    // The world's and the event system's pause switches.
    virtual void SetWorldPaused(bool paused) = 0;
    virtual void SetScreenEffect(float amount, float seconds) = 0;
    virtual void ReapplyVolumes() = 0;
    virtual void RefreshCreatureHud() = 0;
    virtual void ResetCameraTracking() = 0;
    virtual bool IsReplaySequenceRunning() = 0;
    virtual bool IsReplayPlaying() = 0;
    virtual void RecordReplayQuit() = 0;
    virtual void PlaySound(const char* name) = 0;
    virtual void SetGameVar(const char* name, bool value) = 0;
    virtual void DebugPrint(const char* text) = 0;
};

// The game's adapter over the real match (made on first use, lives for the process).
HudWorld& GameHudWorld();
