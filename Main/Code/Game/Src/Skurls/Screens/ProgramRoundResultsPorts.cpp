/*
 * Serves the round results screen by passing its questions and orders to the match description,
 * the round statistics, the UI flow, the sound, save and reward managers and the world. The object
 * has no fields; everything it answers is read from those services at the time of the call. Match
 * questions first check that a match description is available and otherwise give 0, false, -1 or
 * empty text. For a replay of the round, separate calls give the turn and round enders their
 * result, report the restart to the tally and reset the world, and the caller decides their order.
 */
#include "Skurls/Screens/ProgramRoundResultsPorts.h"

#include "Skurls/App/GameVars.h"
#include "Skurls/Catalogue/CosmeticCatalogue.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/Flow/GamePause.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Landscape/ThemeMan.h"
#include "Skurls/Match/Flow/BaseRoundEnder.h"
#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Online/PlatformHandles.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Rewards/RewardsMan.h"
#include "Skurls/Rewards/TallyMan.h"
#include "Skurls/Screens/InGameHudScene.h"
#include "Skurls/Screens/ScreenClock.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/Sound/SoundResourceMan.h"
#include "WorldSystem/Driver/ES_System.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Runtime/WS_RunTimeSceneGraph.h"
#include "ui/Flow/cIP2_RFlowNavigation.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Items/cIP2_InputGroups.h"
#include "ui/Resources/cRM_Resource.h"
#include "ui/Resources/cRM_System.h"

namespace
{
constexpr uint32_t kResultsInputLock = 2;
constexpr uint32_t kResultsActivity = 6;
constexpr uint32_t kMusicChannel = 0;
// The results music has a layer of its own on channel 0. StopMatchMusic stops layer 0 only, so
// neither can silence the other.
constexpr uint32_t kResultsLayer = 1;
constexpr int32_t kRestartFlowResult = 2;

HuxPlatform::Gamer PrimaryGamer()
{
    return UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser()).GetGamerHandle();
}

// Guards MatchSpec's static getters, which give no null pointer to test. It has to stand first in
// each condition so that the getters after it run only with a match.
bool HasMatch()
{
    return MatchSpec::IsAvailable();
}

class ProgramRoundResultsPorts final : public RoundResultsPorts
{
public:
    float Now() override { return ScreenSeconds(); }
    NUI_Cache* Cache() override { return NUI_Cache::GetInstance(); }

    // ---- the match and its round ----
    uint32_t MatchType() override { return HasMatch() ? MatchSpec::GetMatchType() : 0; }
    bool IsNetworkMatch() override { return HasMatch() && MatchSpec::IsNetworkGame(); }
    // The round's placings mark no survivors when no alliance has anything left.
    bool IsRoundDraw() override
    {
        // Without round statistics the round does not count as a draw, and WinningTeam then
        // answers -1: a caller can meet "no draw" and "no winner" together.
        const BaseRoundStats* round = BaseRoundStats::GetInstance();
        return round != nullptr && round->IsNoSurvivors();
    }
    // The -1 given without statistics may be passed straight on: IsComputerTeam answers false for
    // it and TeamFanfare empty text.
    int32_t WinningTeam() override
    {
        const BaseRoundStats* round = BaseRoundStats::GetInstance();
        return round != nullptr ? round->GetTopTeam() : -1;
    }
    bool IsComputerTeam(int32_t team) override
    {
        // The sign is tested before the cast, as -1 would turn into 4294967295. With four teams 0
        // to 3 pass and 4 is refused.
        return HasMatch() && team >= 0 && team < int32_t(MatchSpec::GetNumTeams()) &&
               MatchSpec::IsTeamComputer(uint32_t(team));
    }
    // Gives the lowest index that belongs to a player: with team 0 a computer and teams 1 and 2
    // players the answer is 1. It is -1 when there is no match or no player team.
    int32_t FirstPlayerTeam() override
    {
        if (!HasMatch())
            return -1;
        for (uint32_t team = 0; team < MatchSpec::GetNumTeams(); ++team)
            if (MatchSpec::IsPlayerTeam(team))
                return int32_t(team);
        return -1;
    }
    int32_t UserPlayerIndex() override { return int32_t(UserMan::GetUserPlayerIndex(UserMan::GetPrimaryUser())); }
    std::string TeamFanfare(int32_t team) override
    {
        if (!HasMatch() || team < 0 || team >= int32_t(MatchSpec::GetNumTeams()))
            return {};
        // The name is held in a local and copied out as a std::string, since a pointer into the
        // local would end with this method.
        const XString name = MatchSpec::GetTeamFanFare(uint32_t(team));
        return std::string(static_cast<const char*>(name));
    }
    std::string FanfareEventForHash(uint32_t hash) override
    {
        const RGFanfare* fanfares = ResourceGroupMan::GetFanfares();
        const FanFareStructDEF* record = fanfares != nullptr ? fanfares->FindRecordByHash(hash) : nullptr;
        // Empty text covers three misses: no fanfare group, no record for the hash, and a record
        // without a sound name. The last needs its own test because a std::string must not be
        // built from a null pointer.
        return record != nullptr && record->SoundName != nullptr ? std::string(record->SoundName) : std::string();
    }

    // ---- the lobby and the platform ----
    void SetResultsInputLock(bool set) override { NetGame::SetInputLockFlag(kResultsInputLock, set, true); }
    void OnResultsShown() override {}
    void PostRankedResult() override
    {
        if (NetSetup* lobby = NetSetup::GetInstance())
            lobby->PostRankedResult();
    }
    bool IsPlatformPaused() override { return false; }
    void SetGamerInvolved(bool involved) override
    {
        // The gamer is looked up at each call, so the clear meets the earlier set only if the
        // primary user has not changed in between.
        HuxPlatform::Gamer gamer = PrimaryGamer();
        if (involved)
            gamer.SetInvolved(kResultsActivity);
        else
            gamer.ClearInvolved(kResultsActivity);
    }

    // ---- the UI, its flow and its input ----
    uint32_t FindUiResource(const char* name) override
    {
        cRM_System* resources = cRM_System::GetInstance();
        const cRM_Resource* resource = resources != nullptr ? resources->GetResourceByName(name, 0) : nullptr;
        // 0 is the answer for "not found", which includes a resource that has no id.
        return resource != nullptr && resource->GetID() != nullptr ? resource->GetID()->GetFull() : 0u;
    }
    void ThemeResultsModels(std::string* backdrop, std::string* banner) override
    {
        // Both texts are emptied before anything can fail, so a caller that reuses its strings
        // does not keep an earlier theme's models.
        backdrop->clear();
        banner->clear();
        WS_System* world = WS_System::GetInstance();
        ThemeInfo info;
        if (world == nullptr || !world->IsInitialised() ||
            FAILED(ThemeMan::GetThemeInfo(world->GetWorldInfo().GetThemeName(), &info)))
            return;
        // Each name is optional and tested alone, so one text can be filled while the other stays
        // empty. Assigning a null pointer to a std::string would be undefined.
        if (info.resultsResource != nullptr)
            *backdrop = info.resultsResource;
        if (info.resultsBanner != nullptr)
            *banner = info.resultsBanner;
    }
    // The flow's transition (an entry leaving, a scene loading, a dialog asked for), not the 2D
    // system's drawing mark, which is never set while the screens update.
    bool IsFlowBusy() override { return cIP2_RFlowSystem::IsRunningFlowBusy(); }
    // Looks through the whole list of active scenes, so a scene lying under another one still
    // counts as open. IsCurrentScene asks for the current one alone.
    bool IsSceneOpen(const char* name) override
    {
        cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
        if (flow == nullptr)
            return false;
        for (const auto& scene : flow->GetNavigation().GetActive())
            if (scene != nullptr && scene->GetName() == name)
                return true;
        return false;
    }
    bool IsCurrentScene(const cIP2_2DScene* scene) override
    {
        // Compares addresses, not names, so another instance of the same scene is not taken for
        // this one.
        const cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
        return flow != nullptr && flow->GetCurrentScene2D() == scene;
    }
    void ClearDialogSwitch() override
    {
        // Clearing means that system dialogs are no longer allowed. No other port here allows them
        // again.
        if (cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance())
            flow->SetSystemDialogAllowed(false);
    }
    uint32_t LastUiInput() override
    {
        // 0 means either no input since the mark was last cleared or no UI system, and the caller
        // cannot tell them apart.
        const cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
        return ui != nullptr ? ui->m_LastInputType : 0u;
    }
    void ClearLastUiInput() override
    {
        if (cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance())
            ui->m_LastInputType = 0;
    }
    const cIP2_2DP* FocusedItem() override { return cIP2_FocusSystem::GetGlobalFocus(); }
    void DisableUiInputAndReloadBindings() override
    {
        // Switches off every input group, then loads bindings for the primary user alone; other
        // users' bindings are not loaded here.
        cIP2_InputGroups::DisableAll();
        UserMan::LoadUserBindings(UserMan::GetPrimaryUser());
    }
    void SetGameVar(const char* name, bool value) override { GameVars::SetBool(name, value); }

    // ---- sound ----
    void ReapplyVolumes() override
    {
        if (SoundResourceMan* sounds = SoundResourceMan::GetInstance())
            sounds->ApplyUserVolumes();
    }
    void UnloadThemeResources(uint32_t flags) override { ThemeMan::UnloadResources(flags); }
    void LoadThemeResources(uint32_t flags) override { ThemeMan::LoadResources(flags); }
    void FadeOutMusic() override
    {
        // Names only the channel, while FadeOutResultsMusic names the results layer too. Use that
        // one when just the results music should fade.
        if (SoundResourceMan* sounds = SoundResourceMan::GetInstance())
            sounds->FadeOutChannel(kMusicChannel);
    }
    void StartResultsMusic() override
    {
        SoundResourceMan* sounds = SoundResourceMan::GetInstance();
        // Music takes two steps, PlayMusic and then StartMusic on the same channel and layer. A 0
        // from the first counts as failure, and the second is then left out.
        if (sounds != nullptr && sounds->PlayMusic(kMusicChannel, "Skurls/Frontend_Music/",
                                                   "Skurls/Frontend_Music/RoundResults", kResultsLayer) != 0)
            sounds->StartMusic(kMusicChannel, kResultsLayer);
    }
    void StopResultsMusic() override
    {
        if (SoundResourceMan* sounds = SoundResourceMan::GetInstance())
            sounds->StopMusic(kMusicChannel, kResultsLayer);
    }
    void FadeOutResultsMusic() override
    {
        if (SoundResourceMan* sounds = SoundResourceMan::GetInstance())
            sounds->FadeOutMusic(kMusicChannel, kResultsLayer);
    }
    void StopMatchMusic() override
    {
        // Covers channels 0, 1 and 2 on layer 0, so results music already playing on layer 1
        // carries on.
        if (SoundResourceMan* sounds = SoundResourceMan::GetInstance())
            for (uint32_t channel = 0; channel < 3; ++channel)
                sounds->StopMusic(channel, 0);
    }
    void PlaySound(const std::string& name) override
    {
        if (SoundMan::Get() != nullptr)
            SoundMan::PlaySound(name.c_str());
    }
    void StopSound(const std::string& name) override
    {
        if (SoundMan::Get() != nullptr)
            SoundMan::StopSoundByName(name.c_str());
    }

    // ---- saves, rewards and the tally ----
    bool IsSaveIdle() override
    {
        const SaveGameMan* saves = SaveGameMan::GetInstance();
        // No save manager counts as idle, unlike the usual false for a missing service, so a
        // screen waiting for saves to end does not wait forever.
        return saves == nullptr || saves->IsIdle();
    }
    int32_t NextNewReward() override
    {
        const RewardsMan* rewards = RewardsMan::GetInstance();
        return rewards != nullptr ? rewards->FindFirstNewReward() : -1;
    }
    void ReportRestartToTally() override
    {
        TallyMan* tally = TallyMan::GetInstance();
        // A restart is reported only if the match's start was tallied, so the tally gets no result
        // for a match it has not counted.
        if (tally == nullptr || !tally->IsMatchStartTallied())
            return;
        TallyMissionResult record;
        record.m_Result = 1;
        // Missing data does not stop the report: the mission becomes -1 without a match and the
        // turn 0 without turn statistics. GetTurnNumber is static, so the instance is tested
        // separately.
        record.m_MissionNumber = HasMatch() ? int32_t(MatchSpec::GetMissionID()) : -1;
        record.m_TurnNumber = BaseTurnStats::GetInstance() != nullptr ? int32_t(BaseTurnStats::GetTurnNumber()) : 0;
        tally->OnMissionResult(record);
    }

    // ---- the round's replay ----
    void EndFlowForRestart() override
    {
        // Turn and round are given the same result, each tested on its own, so a round whose turn
        // ender is already gone still gets its result.
        if (BaseTurnEnder* turn = BaseTurnEnder::GetInstance())
            turn->SetResult(kRestartFlowResult);
        if (BaseRoundEnder* round = BaseRoundEnder::GetInstance())
            round->SetResult(kRestartFlowResult);
    }
    void ClearTransientEffects() override { EffectsMan::ClearTransientEffects(); }
    // Every trigger of the runtime graph back to its start, the land destruction cleared (the
    // round's start snapshot, which the round logic restores, redraws the holes the round began
    // with and the collision map is made again from them), the water's reflections and backdrop
    // refreshed, and the mission script's running sequences stopped (the snapshot gives them
    // their start again); the loaded world itself stays.
    void ResetWorldForReplay() override
    {
        if (WS_System* world = WS_System::GetInstance(); world != nullptr && world->IsInitialised())
        {
            // The runtime graph may be absent; the destruction and the water are reset all the
            // same.
            if (WS_RunTimeSceneGraph* runtime = world->GetRunTimeSceneGraph())
                runtime->Restart();
            world->GetDestructionManager().Clear();
            world->GetWaterManager().MarkWorldStarted();
        }
        // Stands outside the world test, so the script's sequences are stopped even when no world
        // is initialised.
        if (ES_System* events = ES_System::GetInstance())
            events->StopEverySequence();
    }
    // Separate from SetGamePaused: this reaches the world system and that one the game's own
    // pause. Neither touches the other here, so a caller that sets both has to release both.
    void SetWorldPaused(bool paused) override
    {
        if (WS_System* world = WS_System::GetInstance())
            world->SetWorldPaused(paused);
    }
    // The weapon panel's fields read the match afresh on every pass, so only the fade is asked.
    void RefreshHud() override { RequestHudFadePoly(); }
    bool IsGamePaused() override { return Game::IsPaused(); }
    void SetGamePaused(bool paused) override { Game::SetPaused(paused); }
};
} // namespace

// The one object is made on the first call and lasts until the program ends, so callers may keep
// the reference and do not own it.
RoundResultsPorts& GetProgramRoundResultsPorts()
{
    static ProgramRoundResultsPorts ports;
    return ports;
}
