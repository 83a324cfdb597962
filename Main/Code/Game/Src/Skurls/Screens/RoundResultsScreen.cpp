/*
 * Shows the round's outcome, plays its sounds and turns the player's choice or a timeout into
 * leaving or replaying. OnEnter looks up the items and starts music and parade, the first OnUpdate
 * adds crowd and fanfare, and later updates poll the input. The latches m_continuing,
 * m_leftResults and m_restarted keep steps from repeating, and Reset clears them on entry and
 * exit. OnUpdate does nothing while m_scene is null, so entry must come first.
 */
#include "Skurls/Screens/RoundResultsScreen.h"

#include <cstdio>

#include "HuxScript/Token.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Screens/InGameHudScene.h"
#include "Skurls/Screens/RoundResultsPorts.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DHux.h"

namespace
{
constexpr const char* kFailCommanders = "CommanderAndPlayerSkurlFail.xDesc";
constexpr const char* kSuccessCommanders = "CommanderAndPlayerSkurlSuccess.xDesc";
constexpr const char* kLoseFanfare = "Skurls/Fanfares/YouLose";
constexpr const char* kCrowdDraw = "Skurls/RoundResults/SFX/CrowdDraw";
constexpr const char* kCrowdWin = "Skurls/RoundResults/SFX/CrowdWin";
constexpr const char* kCrowdLose = "Skurls/RoundResults/SFX/CrowdLose";

// A missing item, event system or event number makes this do nothing.
void StartEvent(const SceneItemRef& ref, int32_t number)
{
    cIP2_2DP* item = ref.Get();
    cIP2_2DEventSys* events = item != nullptr ? item->GetEventSystem() : nullptr;
    if (events != nullptr && events->GetEvent(number) != nullptr)
        events->ActivateEvent(number, true, 0.0f);
}

// The model of that UI resource on the item, its animation queued and playing; a missing item or
// resource leaves the item as it is.
void ShowModel(const SceneItemRef& ref, const std::string& resource, const char* animation)
{
    auto* model = dynamic_cast<cIP2_2DHux*>(ref.Get());
    const uint32_t id = resource.empty() ? 0 : RoundResultsPorts::Get().FindUiResource(resource.c_str());
    if (model == nullptr || id == 0)
        return;
    model->SetResID(id);
    // Emptied first, so no animation queued for an earlier model plays ahead of this one.
    model->GetAnimQueue().clear();
    QueueHuxAnimation(model, animation);
    model->m_bAnimationEnabled = true;
}

std::string Numbered(const char* format, uint32_t n)
{
    char text[96];
    std::snprintf(text, sizeof(text), format, n);
    return text;
}
} // namespace

RoundResultsScreen& RoundResultsScreen::Get()
{
    static RoundResultsScreen screen;
    return screen;
}

// Leaves m_random alone, so the parade draws carry on from visit to visit instead of starting
// over.
void RoundResultsScreen::Reset()
{
    m_scene = nullptr;
    for (SceneItemRef* ref : {&m_quit, &m_sky, &m_banner, &m_generals, &m_continue, &m_restart})
        ref->Forget();
    m_enteredAt = 0.0f;
    m_crowdDone = false;
    m_lastRewardShown = -1;
    m_continuing = false;
    m_leftResults = false;
    m_restarted = false;
    m_autoContinueAfter = 0.0f;
    m_fanfareSound.clear();
    m_paradeSound.clear();
    m_crowdSound.clear();
}

void RoundResultsScreen::OnEnter(cIP2_2DP* root)
{
    RoundResultsPorts& ports = RoundResultsPorts::Get();
    Reset();
    m_scene = root->GetScene();
    m_quit.Find(m_scene, "MNU_Quit");
    m_sky.Find(m_scene, "HUX_Sky");
    m_banner.Find(m_scene, "HUX_Banner");
    m_generals.Find(m_scene, "HUX_Generals");
    m_continue.Find(m_scene, "BTN_Continue");
    m_restart.Find(m_scene, "BTN_Restart");
    m_enteredAt = ports.Now();

    ports.SetResultsInputLock(true);
    ports.OnResultsShown();
    ShowCommanders();
    ShowBackdrop();

    // The parade is decoration: its draw must not move the simulation's stream, which snapshots
    // carry and peers compare.
    const uint32_t parade = m_random.GetRandU() % 3 + 1;
    // Resource and sound share the number, which is 1 to 3: a draw of 7 gives 7 % 3 + 1 = 2, so
    // "ResultsParade02.xDesc" goes with "Parade_02".
    ports.FindUiResource(Numbered("ResultsParade%02u.xDesc", parade).c_str());

    ports.ReapplyVolumes();
    ports.UnloadThemeResources(kThemeGroupFlags);
    ports.FadeOutMusic();
    ports.StartResultsMusic();
    m_paradeSound = Numbered("Skurls/RoundResults/SFX/Parade_%02u", parade);
    ports.PlaySound(m_paradeSound);

    if (NUI_Cache* cache = ports.Cache())
    {
        cache->RoundOver = 0;
        cache->ResultsShowing = 1;
    }
    ports.DisableUiInputAndReloadBindings();
    ports.SetGamerInvolved(true);
    m_autoContinueAfter = ports.IsNetworkMatch() ? kNetworkAutoContinue : kLocalAutoContinue;
}

// A match type other than 0 is judged by MissionFailed, with a null cache counting as success;
// type 0 shows the failure model for a draw alone.
void RoundResultsScreen::ShowCommanders()
{
    RoundResultsPorts& ports = RoundResultsPorts::Get();
    const NUI_Cache* cache = ports.Cache();
    const bool failed = ports.MatchType() != 0 ? cache != nullptr && cache->MissionFailed != 0 : ports.IsRoundDraw();
    ShowModel(m_generals, failed ? kFailCommanders : kSuccessCommanders, "Go");
}

void RoundResultsScreen::ShowBackdrop()
{
    std::string backdrop, banner;
    RoundResultsPorts::Get().ThemeResultsModels(&backdrop, &banner);
    ShowModel(m_sky, backdrop, "Go");
    ShowModel(m_banner, banner, "Start");
}

void RoundResultsScreen::OnUpdate()
{
    if (m_scene == nullptr)
        return;
    RoundResultsPorts& ports = RoundResultsPorts::Get();
    // A busy flow or an open invite dialog holds back both choices, restart and continue.
    const bool invite = ports.IsFlowBusy() || ports.IsSceneOpen(kInviteDialog);
    if (!m_crowdDone)
    {
        PlayCrowdAndFanfare();
        m_crowdDone = true;
    }
    ports.PostRankedResult();

    bool continueAsked = false;
    if (ports.LastUiInput() == kAcceptInput)
    {
        const cIP2_2DP* focused = ports.FocusedItem();
        if (m_continue.Is(focused))
            continueAsked = true;
        else if (m_restart.Is(focused) && !m_leftResults && !m_restarted && !invite)
            Restart();
    }

    const float elapsed = ports.Now() - m_enteredAt;
    // A press counts only in the update that reads it: one made before kChoiceFloor or during an
    // invite is cleared below and must be repeated. The timeout needs no press but passes the same
    // checks. Once set, m_continuing holds, so the waits below can span many updates.
    if (!m_continuing && elapsed >= kChoiceFloor && (continueAsked || elapsed >= m_autoContinueAfter) && !invite &&
        !ports.IsPlatformPaused())
        m_continuing = true;

    if (m_continuing && !m_leftResults && ports.IsSaveIdle() && ports.IsCurrentScene(m_scene))
    {
        const int32_t reward = ports.NextNewReward();
        // Rewards come one per pass: if the port answers 4, the reward event starts and 4 is
        // remembered; next time another number is shown, while -1 or 4 again leaves the results.
        // Without the memory, a repeated answer would keep the player here.
        if (reward != -1 && reward != m_lastRewardShown)
        {
            StartEvent(m_quit, kRewardEvent);
            m_lastRewardShown = reward;
        }
        else
        {
            ports.ClearDialogSwitch();
            StartEvent(m_quit, kContinueEvent);
            ports.SetGameVar("NUI_CameFromGame", true);
            StopResultsSounds();
            m_leftResults = true;
        }
    }
    ports.ClearLastUiInput();
}

// Starts from the losing fanfare and the draw crowd, then replaces them as the result demands. A
// type 0 round without a winning team plays the crowd alone.
void RoundResultsScreen::PlayCrowdAndFanfare()
{
    RoundResultsPorts& ports = RoundResultsPorts::Get();
    std::string fanfare = kLoseFanfare;
    std::string crowd = kCrowdDraw;
    int32_t winner = -1;
    bool fanfareDue = true;
    const bool draw = ports.IsRoundDraw();
    if (ports.MatchType() != 0)
    {
        const NUI_Cache* cache = ports.Cache();
        if (cache != nullptr && cache->MissionFailed != 0)
            crowd = kCrowdLose;
        else
        {
            crowd = kCrowdWin;
            winner = ports.FirstPlayerTeam();
        }
    }
    else
    {
        const int32_t won = ports.WinningTeam();
        // Outside a network match a human winner counts as the local side, so team 2 winning gives
        // local 2 and the winning crowd. Otherwise the user's index is compared: computer team 1
        // beating user 0 gives the losing crowd.
        const int32_t local =
            ports.IsNetworkMatch() || (won != -1 && ports.IsComputerTeam(won)) ? ports.UserPlayerIndex() : won;
        if (!draw && won != -1)
        {
            crowd = won == local ? kCrowdWin : kCrowdLose;
            winner = won;
        }
        if (won == -1)
            fanfareDue = false;
    }
    if (winner != -1 && !draw)
    {
        const std::string name = ports.TeamFanfare(winner);
        const std::string event = ports.FanfareEventForHash(HuxScript::Hash(name.c_str()));
        if (!event.empty())
            fanfare = event;
    }
    if (fanfareDue && !fanfare.empty())
    {
        ports.PlaySound(fanfare);
        m_fanfareSound = fanfare;
    }
    ports.PlaySound(crowd);
    m_crowdSound = crowd;
}

// m_restarted stays set until Reset, so a second press cannot reset the world again. The world and
// the cache's round flags are put back before the pauses are lifted, so play resumes on the reset
// state.
void RoundResultsScreen::Restart()
{
    RoundResultsPorts& ports = RoundResultsPorts::Get();
    m_restarted = true;
    StartEvent(m_quit, kRestartEvent);
    ports.EndFlowForRestart();
    ports.ClearTransientEffects();
    NUI_Cache* cache = ports.Cache();
    if (cache != nullptr)
        cache->UnlockHudInput(true);
    ports.ResetWorldForReplay();
    if (cache != nullptr)
    {
        // The round is played again: its win, counted when the results were recorded, is
        // counted again at the replay's end.
        cache->TakeBackTheRoundsWin();
        cache->HudResetRequested = 1;
        cache->FirstTurnOpened = 0;
        cache->RoundOver = 0;
        cache->FailTitle = NUI_Cache::kDefaultFailTitle;
    }
    ports.SetWorldPaused(false);
    ports.RefreshHud();
    if (ports.IsGamePaused())
        ports.SetGamePaused(false);
    StopResultsSounds();
    // Brings back the groups that OnEnter unloaded.
    ports.LoadThemeResources(kThemeGroupFlags);
    ports.StopMatchMusic();
    ports.ReportRestartToTally();
}

// An empty name means that sound was not started in this visit, so there is nothing to stop.
void RoundResultsScreen::StopResultsSounds()
{
    RoundResultsPorts& ports = RoundResultsPorts::Get();
    ports.StopResultsMusic();
    for (const std::string* name : {&m_crowdSound, &m_paradeSound, &m_fanfareSound})
        if (!name->empty())
            ports.StopSound(*name);
}

// Reset forgets the sound names without stopping the sounds, so StopResultsSounds can only work
// before this. MissionFailed is cleared here because ShowCommanders and PlayCrowdAndFanfare read
// it during the visit.
void RoundResultsScreen::OnExit()
{
    RoundResultsPorts& ports = RoundResultsPorts::Get();
    Reset();
    ports.SetResultsInputLock(false);
    ports.FadeOutResultsMusic();
    if (NUI_Cache* cache = ports.Cache())
    {
        cache->ResultsShowing = 0;
        cache->MissionFailed = 0;
    }
    ports.SetGamerInvolved(false);
}
