// The HUD's adapter over the running game. Where the game keeps no record of something the HUD
// asks about (the platform's pause requests, the message queue's overflow, the round clock's
// hiding, the lobby's in-match states) it answers what a quiet, healthy match would, and where
// it has no switch to throw (the event system's pause, the screen effect, the creature panel's
// refresh) it does nothing.
#include "Skurls/Screens/HudWorld.h"

#include <cstdio>

#include "Skurls/App/GameVars.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Flow/GamePause.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/Flow/BaseRoundEnder.h"
#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Render/CommentaryMan.h"
#include "Skurls/Replay/InstantReplay.h"
#include "Skurls/Replay/ReplayFileMan.h"
#include "Skurls/Replay/ReplayMan.h"
#include "Skurls/Screens/ScreenClock.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/Sound/SoundResourceMan.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XBase/HuxStringHelpers.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Resources/cRM_Resource.h"
#include "ui/Resources/cRM_System.h"

namespace
{
// The statistics, enders and services are looked up afresh on each call and not kept, so the HUD
// may ask before a turn or round exists. Where a tested one is absent the answer falls back to
// false, 0 or -1. The health readings are the state that answers depend on from call to call.
class GameWorld final : public HudWorld
{
public:
    float Now() override { return ScreenSeconds(); }
    NUI_Cache* Cache() override { return NUI_Cache::GetInstance(); }

    bool HasTurnStats() override { return Turn() != nullptr; }
    // The instance is tested although the getter is static, so that no turn reads as -1, the same
    // "no team" that LastInputUserTeam gives. Callers must rule out -1 before they compare the two
    // or index by them.
    int32_t CurrentTeam() override { return Turn() != nullptr ? BaseTurnStats::GetCurrentTeam() : -1; }
    bool IsCurrentTeamComputer() override { return Turn() != nullptr && Turn()->IsCurrentTeamComputer(); }
    // Without a turn this is 0, which the HUD reads as a clock that has run out.
    float TurnTimeLeft() override { return Turn() != nullptr ? Turn()->GetTurnTimeLeft() : 0.0f; }
    // UpdateWind multiplies this by ten, so 0.72 here is shown as step 7.
    float WindStrength() override { return Turn() != nullptr ? Turn()->GetWindStrength(false) : 0.0f; }
    float IdleTime() override { return Turn() != nullptr ? Turn()->GetIdleTime() : 0.0f; }
    bool IsGadgetBusy() override { return Turn() != nullptr && Turn()->IsGadgetBusy(); }
    bool IsInHotSeat() override { return Turn() != nullptr && Turn()->IsInHotSeat(); }
    bool IsEndOfHotSeatRequested() override { return Turn() != nullptr && Turn()->IsEndOfHotSeatRequested(); }
    bool IsRetreatRequested() override { return Turn() != nullptr && Turn()->IsRetreatRequested(); }
    // The turn is ending once its ender has the result that ends it, until the next turn
    // initialises; the turn-end signal alone is raised only when the clock runs out in play, so a
    // retreat that runs out would leave the HUD waiting in its retreat for the next hot seat.
    bool IsTurnEnding() override
    {
        if (Turn() == nullptr)
            return false;
        // Either sign is enough here, while the HUD's retreat and turn-ended states also wait for
        // the time left to reach 0 before they move on.
        const BaseTurnEnder* ender = BaseTurnEnder::GetInstance();
        return Turn()->IsTurnEndSignalled() || (ender != nullptr && ender->HasResult(kFlowResult_Over));
    }
    bool IsTurnInProgress() override { return Turn() != nullptr && Turn()->IsTurnInProgress(); }
    bool IsPlacingCreatures() override { return Turn() != nullptr && Turn()->IsPlacingSkurls(); }
    bool IsTurnClockRunning() override { return Turn() != nullptr && Turn()->IsTurnClockRunning(); }
    // The creatures raise no flag of their own: a change is seen against the healths read last.
    bool TakeHealthChanged() override
    {
        const BaseRoundStats* round = BaseRoundStats::GetInstance();
        // The healths read last stay as they are without a round, so the next round is compared
        // with the previous one's.
        if (round == nullptr)
            return false;
        // The loop must visit all four teams: stopping at the first difference would leave the
        // others unread and report them again on the next call. With 100, 100, 0, 0 seen and 80,
        // 90, 0, 0 now, this call returns true and the next one false.
        bool changed = false;
        for (uint32_t team = 0; team < 4; ++team)
        {
            const int32_t health = round->GetTeamHealth(team);
            changed = changed || health != m_seenHealth[team];
            m_seenHealth[team] = health;
        }
        return changed;
    }
    bool IsTurnEnded() override
    {
        // Narrower than IsTurnEnding: the turn-end signal is not looked at, only the ender's
        // result.
        const BaseTurnEnder* ender = BaseTurnEnder::GetInstance();
        return ender != nullptr && ender->HasResult(kFlowResult_Over);
    }
    bool IsRoundEnded() override
    {
        const BaseRoundEnder* ender = BaseRoundEnder::GetInstance();
        return ender != nullptr && ender->HasResult(kFlowResult_Over);
    }
    void EndTurnForQuit() override
    {
        // Sets the quit's own result, which is a different value from the kFlowResult_Over that
        // the two tests above look for.
        if (BaseTurnEnder* ender = BaseTurnEnder::GetInstance())
            ender->SetResult(kFlowResult_Ended);
    }

    bool HasRoundStats() override { return BaseRoundStats::GetInstance() != nullptr; }
    bool HasTeamLogic() override { return TeamLogic::Get() != nullptr; }
    int32_t TeamHealth(uint32_t team) override
    {
        const BaseRoundStats* round = BaseRoundStats::GetInstance();
        // The index is handed on as it is, so callers keep it within the round's four teams; 0
        // also stands for no round.
        return round != nullptr ? round->GetTeamHealth(team) : 0;
    }
    bool IsTeamInPlay(uint32_t team) override
    {
        TeamLogic* logic = TeamLogic::Get();
        // The range test comes before IsTeamOut, so a slot past the match's teams is not handed to
        // it. Without team logic no team is in play.
        return logic != nullptr && team < logic->NumTeams() && !logic->IsTeamOut(team);
    }
    uint32_t NumTeamsInPlay() override
    {
        uint32_t count = 0;
        // Walks the four slots whatever the match's size; with two teams, slots 2 and 3 fail the
        // range test in IsTeamInPlay and add nothing.
        for (uint32_t team = 0; team < 4; ++team)
            count += IsTeamInPlay(team) ? 1u : 0u;
        return count;
    }
    void SetTrailingTeam(int32_t team) override { m_trailingTeam = team; }
    float RoundTimeLeft() override
    {
        const BaseRoundStats* round = BaseRoundStats::GetInstance();
        return round != nullptr ? round->GetRoundTimeLeft() : 0.0f;
    }
    float RoundTimePlayed() override
    {
        const BaseRoundStats* round = BaseRoundStats::GetInstance();
        return round != nullptr ? round->GetElapsedTime() : 0.0f;
    }
    bool IsRoundClockHidden() override { return false; }

    bool IsNetworkGame() override { return MatchSpec::IsNetworkGame(); }
    // Without a match spec this is 0, and the HUD's first panel update then switches the panel of
    // each slot off.
    uint32_t NumTeams() override { return MatchSpec::IsAvailable() ? MatchSpec::GetNumTeams() : 0; }
    uint32_t TurnTimeSecs() override { return MatchSpec::IsAvailable() ? MatchSpec::GetTurnTimeSecs() : 0; }
    // The fallback 0 makes the HUD's round clock count down, since type 1 alone shows the time
    // played.
    uint32_t MatchType() override { return MatchSpec::IsAvailable() ? MatchSpec::GetMatchType() : 0; }

    // A transition, a loading scene or a dialog asked for; the 2D system's own busy mark only
    // guards its draw and is never up while the HUD updates.
    bool IsFlowBusy() override { return cIP2_RFlowSystem::IsRunningFlowBusy(); }
    bool IsTopScene(const cIP2_2DScene* scene) override
    {
        // Without a running flow no scene is on top, and the HUD then leaves the last input
        // unconsumed. The HUD tests its own scene for null first, as null would equal a flow with
        // no current scene.
        const cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
        return flow != nullptr && flow->GetCurrentScene2D() == scene;
    }
    void AllowSystemDialogs() override
    {
        if (cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance())
            flow->SetSystemDialogAllowed(true);
    }
    int32_t LastInputUserTeam() override
    {
        const uint32_t player = UserMan::GetInputUserPlayerIndex();
        // The player index serves as the team number: 2 gives team 2, while kNoPlayer and anything
        // from 4 up give -1. The test must precede the cast to a signed number.
        return player == UserMan::kNoPlayer || player >= 4 ? -1 : int32_t(player);
    }
    uint32_t FindUiResource(const char* name) override
    {
        cRM_Resource* resource = cRM_System::GetInstance()->GetResourceByName(name, 0);
        // A resource without an id counts as not found, because 0 is the answer callers test for.
        return resource != nullptr && resource->GetID() != nullptr ? resource->GetID()->GetFull() : 0u;
    }

    bool HasPriorityLine() override { return Commentary() != nullptr && Commentary()->HasPriorityMessage(); }
    bool PriorityLineInterrupts() override
    {
        return Commentary() != nullptr && Commentary()->GetPriorityInterrupts() != 0;
    }
    void TakePriorityLine(XString& text, float& seconds) override
    {
        // With no commentary the outputs stay untouched, so the caller must start them at usable
        // values. TakeLine asks for a priority line only after HasPriorityLine has said yes.
        if (CommentaryMan* commentary = Commentary())
        {
            // Taken once into a local, so that the text and its time belong to the same message.
            const CommentaryMan::Message line = commentary->TakePriorityMessage();
            text = line.text;
            seconds = line.time;
        }
    }
    bool TakeQueuedLine(XString& text, float& seconds) override
    {
        CommentaryMan* commentary = Commentary();
        // HasMessages is asked before anything is taken; on false both outputs keep what the
        // caller put in them.
        if (commentary == nullptr || !commentary->HasMessages())
            return false;
        const CommentaryMan::Message line = commentary->TakeMessage();
        text = line.text;
        seconds = line.time;
        return true;
    }

    // With this answer the HUD's check for a lost network match rests on IsSessionActive alone.
    bool TakeMessagesOverflowed() override { return false; }
    bool IsSessionActive() override { return Platform::GetConfab().IsActive(); }
    bool IsLobbyInMatch() override { return false; }
    bool HasLobby() override { return NetSetup::GetInstance() != nullptr; }
    void LeaveSession(uint32_t reason) override
    {
        if (NetSetup* lobby = NetSetup::GetInstance())
            lobby->LeaveSession(reason);
    }
    bool IsLocalTurn() override { return NetGame::IsLocalTurn(); }
    void SetInputLockFlag(uint32_t reason, bool set, bool applyNow) override
    {
        NetGame::SetInputLockFlag(reason, set, applyNow);
    }

    // The HUD's own pause input and OpenPauseMenu are therefore what open the menu in the running
    // game.
    bool TakePauseRequest(bool) override { return false; }
    bool IsGamePaused() override { return Game::IsPaused(); }
    void SetGamePaused(bool paused) override { Game::SetPaused(paused); }
    // The world's triggers hold while it is paused.
    void SetWorldPaused(bool paused) override
    {
        if (WS_System* world = WS_System::GetInstance())
            world->SetWorldPaused(paused);
    }
    void SetScreenEffect(float, float) override {}
    void ReapplyVolumes() override
    {
        if (SoundResourceMan* sounds = SoundResourceMan::GetInstance())
            sounds->ApplyUserVolumes();
    }
    void RefreshCreatureHud() override {}
    void ResetCameraTracking() override
    {
        if (CameraMan* camera = CameraMan::GetInstance())
            camera->ResetTracking();
    }
    bool IsReplaySequenceRunning() override { return InstantReplay::IsRunning(); }
    bool IsReplayPlaying() override
    {
        const ReplayMan* replay = ReplayMan::GetInstance();
        return replay != nullptr && replay->IsPlaying();
    }
    void RecordReplayQuit() override
    {
        ReplayFileMan* files = ReplayFileMan::GetInstance();
        // The quit is written only while a replay is being recorded; in another mode the call does
        // nothing.
        if (files != nullptr && files->GetMode() == ReplayFileMan::kMode_Recording)
            files->RecordQuit();
    }
    void PlaySound(const char* name) override
    {
        if (SoundMan::Get() != nullptr)
            SoundMan::PlaySound(name);
    }
    void SetGameVar(const char* name, bool value) override { GameVars::SetBool(name, value); }
    // The text goes through "%s", so a percent sign in it is printed and not read as a format.
    void DebugPrint(const char* text) override { HuxDebugPrintf("%s", text); }

private:
    // Callers test this for null on each use, as the turn's statistics may come and go between
    // calls.
    static BaseTurnStats* Turn() { return BaseTurnStats::GetInstance(); }
    static CommentaryMan* Commentary() { return CommentaryMan::GetInstance(); }

    // Zeros at the start make the first reading of a team with health count as a change, which
    // brings the panels up to date.
    int32_t m_seenHealth[4] = {};
    int32_t m_trailingTeam = -1;
};
} // namespace

HudWorld& GameHudWorld()
{
    // One object serves the whole process, so the healths it read last carry over from one match
    // to the next.
    static GameWorld world;
    return world;
}
