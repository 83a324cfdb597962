/*
 * Runs the in-match HUD: a state machine steps through hot seat, turn, retreat, turn end and round
 * end, while panels, clocks, wind, commentary, fades and the pause menu are updated beside it.
 * UICallback_InGameHUD is the way in: entering finds the scene's items by name, and each update
 * runs one frame. The state sits in one Hud record reached through H(), apart from the weapon
 * panel's owner and the installed world. The match is read and changed through the HudWorld from
 * W() and the flags in its NUI_Cache. Updates are ignored until an entry has set the root.
 */
#include "Skurls/Screens/InGameHudScene.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Gui/FrontEnd/TimeSpan.h"
#include "Skurls/Screens/HudWorld.h"
#include "Skurls/Screens/TurnClock.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_InputGroups.h"
#include "ui/WeaponPanel/cIP2_2DWeaponPanel.h"
#include "ui/Widgets/cIP2_2DDynamicScrollZone.h"
#include "ui/Widgets/cIP2_2DHux.h"

namespace
{
constexpr uint32_t kMsg_Enter = 1;
constexpr uint32_t kMsg_Update = 2;
constexpr uint32_t kMsg_Exit = 3;
constexpr uint32_t kMsg_Leave = 9;

constexpr uint32_t kInput_Back = 12;
constexpr uint32_t kInput_Pause = 22;
constexpr uint32_t kInput_WeaponPanel = 25;
constexpr uint32_t kInput_PlayersPanel = 33;
constexpr int32_t kGroup_Pause = 15;
constexpr int32_t kGroup_Hud = 24;
constexpr int32_t kGroup_FrontEnd = 11;

constexpr uint32_t kTeams = 4;
// Subtracted from the players panel's home x to get its place when out: a home of 40 gives -610.
constexpr float kSlideOut = 650.0f;
// The share of the remaining distance covered per update, not per second, so the speed follows the
// update rate. A gap of 80 shrinks to 70, then 61.25.
constexpr float kSlideRate = 0.125f;
constexpr float kBarRate = 0.25f;
// Seconds without gadget use after which the players panel comes in by itself.
constexpr float kIdleShow = 5.0f;
// Outside the -10 to 10 that a shown wind can take, so the first update sees a change and starts
// the animation.
constexpr float kNoWind = 1000.0f;
// The event time from which the commentary box's entry and exit animations count as finished.
constexpr float kEventDone = 20.0f;
constexpr float kFadeLength = 50.0f;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kSchemeTimeColour = 0x9D9D7DFFu;
constexpr uint32_t kTextLineFlag = 0x4000000u;
constexpr uint32_t kQuitLeaveReason = 8;
constexpr uint32_t kNetLossLeaveReason = 13;

// The items found by name on entry.
enum Item : int32_t
{
    kFadePoly,
    kFullscreenFade,
    kCampaignIntro,
    kTrainingIntro,
    kHotseat,
    kCommentary,
    kCommentaryText,
    kPlayers,
    kTurnTime,
    kRoundTime,
    kHotseatTime,
    kWind,
    kHud,
    kPause,
    kSettings,
    kMaster,
    kQuit,
    kExitDialog,
    kSurrenderDialog,
    kRestartDialog,
    kResume,
    kDescription,
    kWeaponPanel,
    kItemCount,
};

// Indexed by Item, so the order must match the enum entry for entry: kHotseat is 4 and the fifth
// name is "MNU_Hotseat". A name left out would shift the later ones and leave a null at the end.
constexpr const char* kItemNames[kItemCount] = {
    "Fade_Poly",         "FullscreenFade",      "MNU_CampaignIntro",
    "MNU_TrainingIntro", "MNU_Hotseat",         "MNU_Commentary_01",
    "TXT_Commentary_01", "MNU_Players",         "TXT_TurnTime_01",
    "TXT_RoundTime_01",  "TXT_HotseatTime_01",  "HUX_Wind",
    "MNU_HUD",           "MNU_Pause",           "MNU_Settings_Master",
    "MNU_Master",        "MNU_Quit",            "MNU_ExitGameDialog",
    "MNU_SurrenderDialog", "MNU_RestartGameDialog", "BTN_Resume",
    "DSZ_DescriptionZone", "WeaponPanel",
};

// The initial values are the state at scene entry, since ResetState assigns a fresh record. The
// item pointers belong to the scene and are dropped with the record on exit.
struct Hud
{
    cIP2_2DP* root = nullptr;
    cIP2_2DScene* scene = nullptr;
    cIP2_2DP* items[kItemCount] = {};
    cIP2_2DP* player[kTeams] = {};
    cIP2_2DP* bar[kTeams] = {};
    cIP2_2DP* cover[kTeams] = {};

    int32_t state = kHud_Start;
    // 0 idle, 1 a fade from black asked for, 2 that fade running, 3 a fade to black asked for, 4
    // that fade running.
    int32_t fadeState = 0;
    bool fadePolyRequested = false;

    // 0 out and switched off, 1 in place, 2 sliding in, 3 sliding out. It starts in place, where
    // the scene puts it.
    int32_t playersSlide = 1;
    float playersHomeX = 0.0f;
    float playersTargetX = 0.0f;
    // Set when the player called the panel in; the idle and gadget rules then leave it alone until
    // the next press.
    bool playersHeld = false;

    bool panelsInitialised = false;
    // slotPos is indexed by rank and panelTarget by team; Ranking joins the two.
    float slotPos[kTeams][2] = {};
    float panelTarget[kTeams][2] = {};
    bool panelsMoving = false;

    float barTarget[kTeams] = {};
    // The highest team health seen since entry. It only grows, so the bars shrink against a fixed
    // length.
    float maxTeamHealth = 0.0f;
    bool barsMoving = false;

    // 0 no line, 1 shown, 2 coming in, 3 going out.
    int32_t commentState = 0;
    float commentShownAt = 0.0f;
    float commentDuration = 0.0f;

    // True from the start, so the first update outside the last seconds puts the clock's scale and
    // colour to normal once.
    bool pulseActive = true;
    bool pulseStarted = false;
    float lastLowTick = 0.0f;
    bool hotSeatTicking = false;
    float lastHotSeatTick = 0.0f;

    float windShown = kNoWind;
    // Keeps the quit's event and its replay record to one per entry, although QuitMatchFromHud may
    // be called on many updates.
    bool quitStarted = false;
    bool resultsShown = false;
    bool netQuitShown = false;
    bool descriptionWasShown = false;
    uint32_t numTeams = 0;
};

Hud& H()
{
    static Hud hud;
    return hud;
}

// Kept with the program's data rather than the scene's: read between scenes too.
int32_t s_weaponPanelTeam = -1;
// Null means the running game's adapter. The installed world is not owned, so it must outlive its
// use here.
HudWorld* s_world = nullptr;

HudWorld& W()
{
    return s_world != nullptr ? *s_world : GameHudWorld();
}

cIP2_2DP* It(Item item)
{
    return H().items[item];
}

cIP2_2DWeaponPanel* Panel()
{
    // Null both when the scene lacks the item and when the item of that name is of another type.
    return dynamic_cast<cIP2_2DWeaponPanel*>(It(kWeaponPanel));
}

void SetActive(cIP2_2DP* item, bool active)
{
    if (item != nullptr)
        item->SetActive(active);
}

bool IsShowing(const cIP2_2DP* item)
{
    return item != nullptr && item->IsShown();
}

cIP2_2DEvent* Event(const cIP2_2DP* item, int32_t number)
{
    // A missing item, event system or event all end as null, which lets the helpers below skip
    // what a scene does not have.
    const cIP2_2DEventSys* events = item != nullptr ? item->GetEventSystem() : nullptr;
    return events != nullptr ? events->GetEvent(number) : nullptr;
}

bool IsPlaying(const cIP2_2DP* item, int32_t number)
{
    const cIP2_2DEvent* event = Event(item, number);
    return event != nullptr && event->m_active;
}

void StartEvent(cIP2_2DP* item, int32_t number)
{
    // Event has already proved that the item and its event system exist, so the next call needs no
    // test of its own.
    if (Event(item, number) != nullptr)
        item->GetEventSystem()->ActivateEvent(number, true, 0.0f);
}

void StopEvent(cIP2_2DP* item, int32_t number)
{
    if (cIP2_2DEvent* event = Event(item, number))
    {
        event->m_time_offset = 0.0f;
        event->m_active = false;
    }
}

void SetText(cIP2_2DP* item, const char* text, uint32_t colour)
{
    if (item == nullptr)
        return;
    item->SetText(text, 0);
    item->SetColourPacked(colour);
}

void SetTextScale(cIP2_2DP* item, float scale)
{
    if (item != nullptr)
        item->SetScale(scale, scale, item->GetScale()[2]);
}

uint32_t LastInput()
{
    // Update clears this at its end, so the steps within one update can all see the same press.
    return cIP2_2DSystem::GetInstance()->m_LastInputType;
}

void ClosePanel(int32_t team)
{
    if (cIP2_2DWeaponPanel* panel = Panel())
        panel->Close(team);
}

// ---- the players panel ----

void SlidePlayersIn()
{
    Hud& h = H();
    cIP2_2DP* players = It(kPlayers);
    // The panel is switched on only from fully out. When it is still sliding out it turns round
    // from where it stands.
    if (h.playersSlide == 0)
        SetActive(players, true);
    if (h.playersSlide == 0 || h.playersSlide == 3)
    {
        h.playersTargetX = h.playersHomeX;
        h.playersSlide = 2;
    }
}

void SlidePlayersOut()
{
    Hud& h = H();
    // Acts only on a panel in place or coming in, so repeated calls during a slide out change
    // nothing.
    if (h.playersSlide == 1 || h.playersSlide == 2)
    {
        h.playersTargetX = h.playersHomeX - kSlideOut;
        h.playersSlide = 3;
    }
}

void StepPlayersSlide(bool testEnd)
{
    Hud& h = H();
    cIP2_2DP* players = It(kPlayers);
    if (players == nullptr || (h.playersSlide != 2 && h.playersSlide != 3))
        return;
    const float x = players->GetX() + (h.playersTargetX - players->GetX()) * kSlideRate;
    players->SetPosition(x, players->GetY());
    // At the round's end the caller passes false: the panel goes on easing, but its slide state
    // stays and it is not switched off.
    if (!testEnd)
        return;
    // Easing covers a fraction of the gap each time, so the end is tested on truncated values.
    // Sliding out to -610, x of -609.3 truncates to -609, less 1 is -610, and the slide is over.
    const float target = std::trunc(h.playersTargetX);
    if (h.playersSlide == 2 && x + 1.0f >= target && std::trunc(x) >= target)
        h.playersSlide = 1;
    else if (h.playersSlide == 3 && std::trunc(x) - 1.0f <= target)
    {
        h.playersSlide = 0;
        players->SetActive(false);
    }
}

// ---- team panels, bars and ranking ----

void BarTargets()
{
    Hud& h = H();
    HudWorld& w = W();
    // Set before the tests and left on until the state is reset, so the bars keep easing towards
    // the targets they have.
    h.barsMoving = true;
    if (!w.HasRoundStats() || !w.HasTeamLogic())
        return;
    // The maximum must be complete before the second loop divides by it. With 100 and 80 at first
    // the bars aim at 1.0 and 0.8; when the leader drops to 60 the maximum stays 100 and its bar
    // aims at 0.6.
    for (uint32_t team = 0; team < kTeams; ++team)
        if (w.IsTeamInPlay(team))
            h.maxTeamHealth = std::fmax(h.maxTeamHealth, float(w.TeamHealth(team)));
    for (uint32_t team = 0; team < kTeams; ++team)
    {
        const int32_t health = w.TeamHealth(team);
        if (w.IsTeamInPlay(team) && health > 0 && h.maxTeamHealth > 0.0f)
            h.barTarget[team] = float(health) / h.maxTeamHealth;
    }
}

void Ranking()
{
    Hud& h = H();
    HudWorld& w = W();
    // With no team in play the panels are left as they are, and order[count - 1] below would have
    // no entry to read.
    if (!w.HasRoundStats() || !w.HasTeamLogic() || w.NumTeamsInPlay() == 0)
        return;
    uint32_t order[kTeams];
    int32_t health[kTeams];
    uint32_t count = 0;
    for (uint32_t team = 0; team < kTeams; ++team)
    {
        const bool inPlay = w.IsTeamInPlay(team);
        if (cIP2_2DP* panel = h.player[team])
        {
            panel->SetVisible(inPlay);
            panel->SetActive(inPlay);
        }
        if (inPlay)
        {
            order[count] = team;
            health[count++] = w.TeamHealth(team);
        }
    }
    // Neighbours swap only on strictly less health, so equal teams keep their index order.
    for (uint32_t pass = 0; pass + 1 < count; ++pass)
        for (uint32_t i = 0; i + 1 < count - pass; ++i)
            if (health[i] < health[i + 1])
            {
                // Both arrays swap together so that a health stays with its team. Healths 50, 80,
                // 80 of teams 0, 1, 2 end as the order 1, 2, 0.
                std::swap(health[i], health[i + 1]);
                std::swap(order[i], order[i + 1]);
            }
    if (count == 0)
        return;
    w.SetTrailingTeam(int32_t(order[count - 1]));
    // Rank k takes the place panel k had at the start: for the order 1, 2, 0, team 1 goes to the
    // first slot and team 0 to the third.
    for (uint32_t k = 0; k < count; ++k)
    {
        h.panelTarget[order[k]][0] = h.slotPos[k][0];
        h.panelTarget[order[k]][1] = h.slotPos[k][1];
    }
    h.panelsMoving = true;
}

void RefreshPanels()
{
    // A held panel has already been called in, so only the others are brought in to show the new
    // standings.
    if (!H().playersHeld)
        SlidePlayersIn();
    BarTargets();
    Ranking();
}

void UpdatePanels()
{
    Hud& h = H();
    HudWorld& w = W();
    if (!h.panelsInitialised)
    {
        // The slot positions are read once, before anything moves a panel: Ranking copies its
        // targets from them, and a later reading would take a moved place for a slot.
        h.panelsInitialised = true;
        const uint32_t teams = w.NumTeams();
        for (uint32_t slot = 0; slot < kTeams; ++slot)
        {
            cIP2_2DP* panel = h.player[slot];
            if (panel == nullptr)
                continue;
            if (teams < slot + 1)
                panel->SetActive(false);
            h.slotPos[slot][0] = panel->GetX();
            h.slotPos[slot][1] = panel->GetY();
        }
        BarTargets();
        Ranking();
    }
    StepPlayersSlide(true);
    // Only y is eased, as panels change rank up and down. The team count was read on entry, so it
    // must be known by then.
    if (h.panelsMoving)
        for (uint32_t team = 0; team < h.numTeams && team < kTeams; ++team)
            if (cIP2_2DP* panel = h.player[team])
                panel->SetPosition(panel->GetX(), panel->GetY() + (h.panelTarget[team][1] - panel->GetY()) * kSlideRate);
    if (h.barsMoving)
        for (uint32_t team = 0; team < kTeams; ++team)
            if (cIP2_2DP* bar = h.bar[team]; bar != nullptr && w.HasTeamLogic() && w.IsTeamInPlay(team))
            {
                // Only the x scale changes. From 1.0 towards 0.6 a bar goes to 0.9 and then 0.825.
                const float* scale = bar->GetScale();
                bar->SetScale(scale[0] + (h.barTarget[team] - scale[0]) * kBarRate, scale[1], scale[2]);
            }
    // The health question comes first so that a change is taken even while waiting for the first
    // turn; the other way round it would stay pending and cause one more refresh later.
    if (w.TakeHealthChanged() || h.state == kHud_WaitFirstTurn)
        RefreshPanels();
}

void HighlightCurrentTeam()
{
    HudWorld& w = W();
    if (!w.HasTeamLogic())
        return;
    const int32_t current = w.CurrentTeam();
    for (uint32_t team = 0; team < kTeams; ++team)
    {
        cIP2_2DP* cover = H().cover[team];
        if (cover == nullptr || !w.IsTeamInPlay(team))
            continue;
        const bool isCurrent = int32_t(team) == current;
        // The opposite event is stopped before the wanted one starts, so the two do not run on the
        // same cover together. A current team of -1 matches no slot and leaves each team in play
        // unmarked.
        StopEvent(cover, isCurrent ? 10 : 9);
        StartEvent(cover, isCurrent ? 9 : 10);
    }
}

void PlayersPanelInTurn()
{
    Hud& h = H();
    HudWorld& w = W();
    const float idle = w.IdleTime();
    if (LastInput() == kInput_PlayersPanel)
    {
        if (h.playersHeld)
        {
            // Letting go of a held panel hides it only within the first five idle seconds; after
            // that the idle rule below wants it in anyway.
            h.playersHeld = false;
            if (idle < kIdleShow)
                SlidePlayersOut();
        }
        else
        {
            SlidePlayersIn();
            h.playersHeld = true;
        }
    }
    // Below five seconds with no busy gadget neither branch applies, so the panel stays where it
    // is.
    if (idle >= kIdleShow && !h.playersHeld)
        SlidePlayersIn();
    else if (idle < kIdleShow && w.IsGadgetBusy() && !h.playersHeld)
        SlidePlayersOut();
}

// ---- the weapon panel's owner ----

void UpdatePanelTeam()
{
    Hud& h = H();
    HudWorld& w = W();
    // Depends on the order of the kHud_ values: the states below kHud_TurnStart ignore the panel's
    // input.
    if (h.state < kHud_TurnStart)
        return;
    cIP2_2DWeaponPanel* panel = Panel();
    bool wanted = LastInput() == kInput_WeaponPanel;
    if (!wanted && panel != nullptr && panel->TakeOpenRequest())
        wanted = true;
    const NUI_Cache* cache = w.Cache();
    if (wanted && !w.IsFlowBusy() && (cache == nullptr || cache->InviteInputLock == 0))
    {
        // The press is taken here: read again by a later update (one where this scene is not
        // the top one, so the input outlives the update) it would close the panel it opened.
        if (LastInput() == kInput_WeaponPanel)
            cIP2_2DSystem::GetInstance()->m_LastInputType = 0;
        const int32_t team = w.LastInputUserTeam();
        const int32_t current = w.CurrentTeam();
        // The sign is tested before the cast, so -1 does not become a huge team number. Without
        // team logic, being the current team is enough.
        const bool mayOwn = team == current && (!w.HasTeamLogic() || (team >= 0 && w.IsTeamInPlay(uint32_t(team))));
        // A user of no team owns no panel, and with no owner -1 would match it.
        if (team >= 0 && (s_weaponPanelTeam == team || (s_weaponPanelTeam == -1 && mayOwn)))
        {
            // The owner is recorded before the panel is toggled; while it stays open, a press from
            // another team fails the test above.
            s_weaponPanelTeam = team;
            if (panel != nullptr)
            {
                if (panel->GetState() == cIP2_2DWeaponPanel::kState_Open)
                    panel->Close(team);
                else
                    panel->Open(team);
            }
        }
    }
    // Ownership lasts only while the panel reports itself open, so the next press may come from
    // another team.
    if (panel == nullptr || panel->GetState() != cIP2_2DWeaponPanel::kState_Open)
        s_weaponPanelTeam = -1;
}

// ---- clocks ----

void UpdateClocks()
{
    Hud& h = H();
    HudWorld& w = W();
    const float t = w.TurnTimeLeft();
    const bool placing = w.IsPlacingCreatures();
    const bool hotSeat = w.IsInHotSeat();
    char text[32];
    // In the remaining states the clock shows the scheme's full turn time in its own colour, not a
    // running countdown.
    if (h.state == kHud_InTurn || h.state == kHud_Retreat || placing)
    {
        // Placing during the hot seat shows "00" even with time left.
        if (t > 0.0f && !(placing && hotSeat))
            std::snprintf(text, sizeof(text), "%02i", TurnClockSeconds(t));
        else
            std::snprintf(text, sizeof(text), "00");
        SetText(It(kTurnTime), text, kWhite);
    }
    else
    {
        std::snprintf(text, sizeof(text), "%u", w.TurnTimeSecs());
        SetText(It(kTurnTime), text, kSchemeTimeColour);
    }

    const uint32_t type = w.MatchType();
    // Type 1 counts the round up and the others count it down. That is why the test below lets
    // type 1 through at 0, which for the others means the round time is up.
    const float r = type == 1 ? w.RoundTimePlayed() : w.RoundTimeLeft();
    XString round;
    if (r > 0.0f || type == 1)
    {
        // The formatter takes milliseconds, hence the factor of 1000 on the seconds.
        if (type == 1)
            FormatTimeSpanMs(round, kTimeSpan_MinutesToHundredths, r * 1000.0f);
        else if (w.IsRoundClockHidden())
            round = " ";
        else
            FormatTimeSpanMs(round, kTimeSpan_MinutesToSeconds, r * 1000.0f);
    }
    else
        round = "00:00";
    SetText(It(kRoundTime), static_cast<const char*>(round), kWhite);

    const float now = w.Now();
    if (t <= 5.0f && t >= 0.1f && (h.state == kHud_InTurn || (placing && !hotSeat)))
    {
        // The pulse's first update starts the tick's second, so the first tick sounds a second in.
        if (!h.pulseStarted)
        {
            h.pulseStarted = true;
            h.lastLowTick = now;
        }
        if (now - h.lastLowTick >= 1.0f)
        {
            // The timer moves on even when the turn clock stands still, so only the sound is held
            // back and no ticks pile up for later.
            if (w.IsTurnClockRunning())
                w.PlaySound("Skurls/HUD/TurnTimeLowTick");
            h.lastLowTick = now;
        }
        // The first half of each second swells the digits and drains their red and green. At 4.75
        // left, f is 0.75, s 0.5, the scale 1.25 and c 127, giving 0x7F7FFFFF; at 4.25, s is 0 and
        // the clock is plain white.
        const float f = t - std::floor(t);
        const float s = 2.0f * std::fmax(f - 0.5f, 0.0f);
        cIP2_2DP* clock = It(kTurnTime);
        SetTextScale(clock, 1.0f + s * 0.5f);
        const uint32_t c = uint32_t(int32_t(std::trunc(255.0f - 255.0f * s))) & 0xFFu;
        if (clock != nullptr)
            clock->SetColourPacked(c << 24 | c << 16 | 0xFFFFu);
        h.pulseActive = true;
    }
    else if (h.pulseActive)
    {
        cIP2_2DP* clock = It(kTurnTime);
        SetTextScale(clock, 1.0f);
        if (clock != nullptr)
            clock->SetColourPacked(kWhite);
        // Cleared together: the reset runs once, and the next low time waits a full second again
        // before its first tick.
        h.pulseActive = h.pulseStarted = false;
    }

    if (h.hotSeatTicking)
    {
        if (now - h.lastHotSeatTick >= 1.0f)
        {
            w.PlaySound("Skurls/HUD/HotseatTick");
            h.lastHotSeatTick = now;
        }
        if (cIP2_2DP* hotSeatTime = It(kHotseatTime))
            hotSeatTime->SetFlag(cIP2_2DP::kDirty_Data);
    }
}

// ---- wind ----

void UpdateWind()
{
    Hud& h = H();
    HudWorld& w = W();
    float wind = w.WindStrength() * 10.0f;
    // Compared in whole steps, so a small drift within a step does not restart the animation.
    if (std::floor(wind) == h.windShown)
        return;
    wind = wind >= 0.0f ? std::fmin(wind, 10.0f) : std::fmax(wind, -10.0f);
    h.windShown = std::floor(wind);
    // The name uses the rounded-down size, while windShown keeps the signed floor. A strength of
    // -0.35 gives -3.5: windShown is -4 and the animation is "WindSpeedl03". Below one step the
    // direction letter is dropped, giving "WindSpeed00".
    const uint32_t n = uint32_t(std::floor(std::fabs(wind)));
    const char* direction = n == 0 ? "" : (wind < 0.0f ? "l" : "r");
    char name[32];
    std::snprintf(name, sizeof(name), "WindSpeed%s%02u", direction, n);
    const uint32_t resource = w.FindUiResource("HU_WindIndicator_01.xDesc");
    auto* hux = dynamic_cast<cIP2_2DHux*>(It(kWind));
    // windShown is already set, so a failed lookup is not tried again until the wind reaches
    // another step.
    if (resource == 0 || hux == nullptr)
        return;
    hux->SetResID(resource);
    // The queue is emptied before the new name goes in; otherwise the new speed would wait behind
    // the old ones.
    hux->GetAnimQueue().clear();
    hux->ResetAnimationState();
    QueueHuxAnimation(hux, name);
    hux->m_bAnimationEnabled = true;
    hux->m_bLooping = true;
}

// ---- commentary ----

bool TakeLine(bool priority)
{
    HudWorld& w = W();
    XString text;
    float seconds = 0.0f;
    // This path ends in true without a test of its own, so callers must first know that a priority
    // line is waiting.
    if (priority)
        w.TakePriorityLine(text, seconds);
    else if (!w.TakeQueuedLine(text, seconds))
        return false;
    if (cIP2_2DP* item = It(kCommentaryText))
    {
        item->SetText(static_cast<const char*>(text), 0);
        item->SetFlagBits(kTextLineFlag, true);
    }
    H().commentDuration = seconds;
    return true;
}

void UpdateCommentary()
{
    Hud& h = H();
    HudWorld& w = W();
    cIP2_2DP* box = It(kCommentary);
    const float now = w.Now();
    switch (h.commentState)
    {
    case 0:
        // A waiting priority line goes ahead of the queue; with neither, the box stays closed.
        if (!TakeLine(w.HasPriorityLine()))
            break;
        SetActive(box, true);
        StartEvent(box, 10);
        h.commentState = 2;
        break;
    case 2:
    case 1:
        if (w.HasPriorityLine())
        {
            if (w.PriorityLineInterrupts())
            {
                // An interrupting line replaces the text in the box that is already open, and its
                // time counts from now.
                TakeLine(true);
                h.commentShownAt = now;
            }
            else
                h.commentState = 3;
        }
        if (h.commentState == 2)
        {
            // The showing time starts only once the entry animation is done, so coming in does not
            // use up a line's seconds. A line of 3 seconds fully in at 10 starts to leave at 13.
            const cIP2_2DEvent* in = Event(box, 10);
            if (in != nullptr && in->m_last_time >= kEventDone)
            {
                h.commentState = 1;
                h.commentShownAt = now;
            }
        }
        else if (h.commentState == 1 && now - h.commentShownAt >= h.commentDuration)
        {
            StartEvent(box, 9);
            h.commentState = 3;
        }
        break;
    case 3:
        // Only an interrupting line turns the leaving box round; others wait until it has closed
        // and state 0 takes them.
        if (w.HasPriorityLine() && w.PriorityLineInterrupts())
        {
            TakeLine(true);
            h.commentShownAt = now;
            StartEvent(box, 10);
            h.commentState = 2;
        }
        else
        {
            const cIP2_2DEvent* out = Event(box, 9);
            // A box without the exit event counts as gone at once, so commentary cannot wait on an
            // animation that does not exist.
            if (out == nullptr || out->m_last_time >= kEventDone)
            {
                h.commentState = 0;
                SetActive(box, false);
            }
        }
        break;
    default:
        break;
    }
}

// ---- fades ----

void UpdateFades()
{
    Hud& h = H();
    cIP2_2DP* cover = It(kFullscreenFade);
    if (h.fadeState == 1 || h.fadeState == 3)
    {
        const int32_t number = h.fadeState == 1 ? 9 : 10;
        // Moves from asked for to running, 1 to 2 or 3 to 4, so the event is started once per
        // request.
        h.fadeState += 1;
        SetActive(cover, true);
        cIP2_2DEvent* event = Event(cover, number);
        if (event != nullptr)
        {
            event->m_time_offset = 0.0f;
            event->m_active = true;
            cover->PlayEvent(number, 1, 0, 0, 0.0f);
        }
        else
        {
            // Without the event the fade ends here, which frees callers that wait on
            // IsHudFadeBusy.
            SetActive(cover, false);
            h.fadeState = 0;
        }
    }
    else if (h.fadeState == 2 || h.fadeState == 4)
    {
        const cIP2_2DEvent* event = Event(cover, h.fadeState == 2 ? 9 : 10);
        // A fade is over when its event has stopped or has passed kFadeLength.
        if (event != nullptr && event->m_active && event->m_time_offset <= kFadeLength)
            return;
        // After a fade from black the cover is switched off; after a fade to black it stays on and
        // keeps the screen covered.
        if (h.fadeState == 2)
            SetActive(cover, false);
        h.fadeState = 0;
    }
}

// ---- pause menu ----

bool DialogShowing()
{
    // The settings count as a dialog too. While one of the four shows, UpdatePauseMenu neither
    // opens nor closes the menu.
    return IsShowing(It(kExitDialog)) || IsShowing(It(kRestartDialog)) || IsShowing(It(kSurrenderDialog)) ||
           IsShowing(It(kSettings));
}

bool FocusPending()
{
    // The scene keeps no focus target of its own yet: nothing is ever pending.
    return false;
}

void CloseMenuItems()
{
    HudWorld& w = W();
    // Touches the UI alone. The input lock and the pause are left to ClosePauseMenu, because
    // UpdatePauseMenu also calls this when the lock has already gone.
    SetActive(It(kHud), true);
    SetActive(It(kPause), false);
    w.SetScreenEffect(0.02f, 0.0f);
    cIP2_InputGroups::Disable(kGroup_Pause);
    SetActive(It(kExitDialog), false);
    SetActive(It(kSurrenderDialog), false);
    SetActive(It(kRestartDialog), false);
    w.RefreshCreatureHud();
}

void ClosePauseMenu(bool applyNow)
{
    HudWorld& w = W();
    if (NUI_Cache* cache = w.Cache())
        cache->UnlockHudInput(applyNow);
    w.SetWorldPaused(false);
    CloseMenuItems();
    // The menu pauses only a match that is not a network game, so only there does closing it lift
    // the pause.
    if (!w.IsNetworkGame() && w.IsGamePaused())
        w.SetGamePaused(false);
}

void OpenPause(bool applyNow)
{
    HudWorld& w = W();
    // ClosePauseMenu undoes these steps, so a change to one of the two needs its counterpart in
    // the other.
    if (NUI_Cache* cache = w.Cache())
        cache->LockHudInput(applyNow);
    w.SetWorldPaused(true);
    SetActive(It(kHud), false);
    if (cIP2_2DP* pause = It(kPause))
    {
        pause->SetPosition(0.0f, 0.0f);
        pause->SetActive(true);
    }
    w.SetScreenEffect(0.1f, 1.0f);
    w.ReapplyVolumes();
    // The focus list still holds the HUD's items: rebuilt from the menu, pad input reaches its buttons.
    cIP2_2DP* resume = It(kResume);
    // The order matters: the focus list is rebuilt first and only then can the resume button be
    // found in it. If any part fails, the button is given the focus directly below.
    const bool focused = H().scene != nullptr && It(kPause) != nullptr &&
                         H().scene->GetFocusSystem().Refresh(It(kPause), false) &&
                         resume != nullptr && H().scene->GetFocusSystem().FocusItem(resume, 0);
    if (!focused && resume != nullptr)
        resume->SetFocus(0);
    cIP2_InputGroups::Enable(kGroup_Pause);
    if (!w.IsNetworkGame() && !w.IsGamePaused())
        w.SetGamePaused(true);
}

bool ApplyNow()
{
    const int32_t team = GetInputUserTeam();
    // True when the input came from the team whose turn it is or belongs to no team. With team 1
    // playing, a press by team 0 gives false.
    return team == -1 || team == W().CurrentTeam();
}

void UpdatePauseMenu()
{
    Hud& h = H();
    HudWorld& w = W();
    NUI_Cache* cache = w.Cache();
    if (cache == nullptr)
        return;
    // The cache's lock is what says the menu is open; the menu item's own visibility only follows
    // it.
    const bool open = cache->HudInputLocked != 0;
    // The lock can be lifted elsewhere, as Step does when the round ends; the items left on screen
    // are then closed here.
    if (!open && IsShowing(It(kPause)))
        CloseMenuItems();
    if (LastInput() == kInput_Back && !DialogShowing() && !FocusPending() && open && cache->InviteInputLock == 0)
    {
        ClosePauseMenu(ApplyNow());
        // Leaves at once, so the same update cannot go on to open the menu again.
        return;
    }
    // An open menu asks for a resume request and a closed one for a pause request. The pause input
    // below also needs the HUD enabled, which a platform request does not.
    const bool request = w.TakePauseRequest(open);
    const bool wanted = request || (LastInput() == kInput_Pause && cache->HudEnabled != 0);
    if (!wanted || DialogShowing() || FocusPending() || cache->InviteInputLock != 0)
        return;
    const bool applyNow = ApplyNow();
    if (open)
        ClosePauseMenu(applyNow);
    else if (h.state != kHud_RoundOverStart && h.state != kHud_RoundOver)
        OpenPause(applyNow);
}

// ---- the HUD's steps ----

void SetHotSeatBanner(bool shown)
{
    SetActive(It(kHotseat), shown);
}

void Step()
{
    Hud& h = H();
    HudWorld& w = W();
    NUI_Cache* cache = w.Cache();
    switch (h.state)
    {
    case kHud_Start:
        SetHotSeatBanner(false);
        ClosePanel(-1);
        h.state = kHud_WaitFirstTurn;
        break;
    case kHud_WaitFirstTurn:
        w.AllowSystemDialogs();
        // Holds the HUD until the first turn has been opened, then goes straight on to the choice
        // below in the same update.
        if (cache == nullptr || cache->FirstTurnOpened == 0)
            break;
        [[fallthrough]];
    case kHud_BetweenTurns:
        // The hot seat is tested before the running turn, so its banner and ticking are not
        // skipped when both are reported.
        if (w.IsInHotSeat())
            h.state = kHud_HotSeatStart;
        else if (w.IsTurnInProgress())
            h.state = kHud_TurnStart;
        else if (w.IsRoundEnded())
            h.state = kHud_RoundOverStart;
        break;
    case kHud_TurnStart:
        h.hotSeatTicking = false;
        SetHotSeatBanner(false);
        h.state = kHud_InTurn;
        break;
    case kHud_InTurn:
        PlayersPanelInTurn();
        UpdateWind();
        if (w.IsInHotSeat())
            h.state = kHud_HotSeatStart;
        else if (w.IsRetreatRequested())
            h.state = kHud_RetreatStart;
        else if (w.IsTurnEnded())
            h.state = kHud_TurnEndStart;
        else if (w.IsRoundEnded())
            h.state = kHud_RoundOverStart;
        break;
    case kHud_RetreatStart:
    case kHud_TurnEndStart:
        ClosePanel(-1);
        // Steps from a start state to the steady one after it, so kHud_Retreat and kHud_TurnEnded
        // must directly follow their start values.
        h.state += 1;
        break;
    case kHud_Retreat:
    case kHud_TurnEnded:
        // Both are needed: a turn that ends with 3 seconds on the clock stays here until they are
        // gone, unless a hot seat or the round's end comes first.
        if (w.IsTurnEnding() && w.TurnTimeLeft() <= 0.0f)
            h.state = kHud_AfterTurn;
        else if (w.IsInHotSeat())
            h.state = kHud_HotSeatStart;
        else if (w.IsRoundEnded())
            h.state = kHud_RoundOverStart;
        break;
    case kHud_AfterTurn:
        RefreshPanels();
        ClosePanel(-1);
        h.state = kHud_BetweenTurns;
        break;
    case kHud_HotSeatStart:
        SetActive(It(kCampaignIntro), false);
        SetActive(It(kTrainingIntro), false);
        h.hotSeatTicking = true;
        // Set back by a second, so the first tick sounds at the next clock update and not a second
        // later.
        h.lastHotSeatTick = w.Now() - 1.0f;
        ClosePanel(-1);
        s_weaponPanelTeam = -1;
        if (!w.IsEndOfHotSeatRequested())
            SetHotSeatBanner(true);
        // Set before UpdatePanelTeam is called, since that reads the state to decide whether the
        // panel may be used.
        h.state = kHud_HotSeat;
        HighlightCurrentTeam();
        UpdatePanelTeam();
        RefreshPanels();
        break;
    case kHud_HotSeat:
        UpdateWind();
        if (w.IsEndOfHotSeatRequested())
            SetHotSeatBanner(false);
        if (w.IsTurnInProgress())
            h.state = kHud_TurnStart;
        else if (w.IsRoundEnded())
            h.state = kHud_RoundOverStart;
        break;
    case kHud_RoundOverStart:
        StepPlayersSlide(false);
        if (cache != nullptr)
            cache->UnlockHudInput(true);
        h.state = kHud_RoundOver;
        break;
    case kHud_RoundOver:
    {
        // UpdatePanels does not run in this state, so a slide still under way is carried on from
        // here.
        StepPlayersSlide(false);
        const bool roundOver = cache != nullptr && cache->RoundOver != 0;
        const bool signedOut = cache != nullptr && cache->SignedOut != 0;
        // Lifts a pause left over from play, but not while results, a sign-out or a replay have
        // the screen.
        if (!roundOver && !h.resultsShown && !signedOut && !w.IsReplaySequenceRunning() && !w.IsReplayPlaying() &&
            w.IsGamePaused())
            w.SetGamePaused(false);
        if (roundOver && !h.resultsShown && !signedOut && It(kQuit) != nullptr)
        {
            SetActive(It(kMaster), false);
            // The results wait until the fade's event 9 has stopped playing; the flag then keeps
            // the quit item's event from starting again on later updates.
            if (!IsPlaying(It(kFadePoly), 9))
            {
                h.resultsShown = true;
                SetActive(It(kQuit), true);
                StartEvent(It(kQuit), 9);
            }
        }
        break;
    }
    default:
        break;
    }
}

void NetworkQuitCheck()
{
    Hud& h = H();
    HudWorld& w = W();
    if (!w.IsNetworkGame())
        return;
    bool lost = false;
    if (w.TakeMessagesOverflowed())
    {
        w.DebugPrint(" *********** MESSAGES OVERFLOWED QUITTING \n");
        lost = true;
    }
    if (!w.IsSessionActive())
        lost = true;
    // The flag makes leaving a one-time act, although the loss is found again on each later
    // update.
    if (lost && !h.netQuitShown && !w.IsLobbyInMatch())
    {
        w.LeaveSession(kNetLossLeaveReason);
        StartEvent(It(kQuit), 13);
        h.netQuitShown = true;
    }
}

void ResetState()
{
    // Also drops the item pointers and the root, after which update messages do nothing. The
    // panel's owner lives outside the record and needs its own reset.
    H() = Hud();
    s_weaponPanelTeam = -1;
}

// Which of the table's items the scene lacks, told once per entry: the HUD skips each of them.
void ReportMissing()
{
    std::string missing;
    for (int32_t i = 0; i < kItemCount; ++i)
        if (H().items[i] == nullptr)
            missing += missing.empty() ? kItemNames[i] : std::string(", ") + kItemNames[i];
    if (!missing.empty())
        W().DebugPrint(("HUD scene lacks: " + missing + "\n").c_str());
}

void Enter(cIP2_2DP* root)
{
    // Comes first, so nothing of the previous scene's items or state is carried into this one.
    ResetState();
    Hud& h = H();
    HudWorld& w = W();
    h.root = root;
    h.scene = root->GetScene();
    if (h.scene != nullptr)
        for (int32_t i = 0; i < kItemCount; ++i)
            h.items[i] = h.scene->GetItemByName(kItemNames[i]);
    SetActive(It(kFullscreenFade), false);
    if (cIP2_2DP* players = It(kPlayers))
        h.playersHomeX = players->GetX();
    h.playersTargetX = h.playersHomeX - kSlideOut;
    for (uint32_t slot = 0; slot < kTeams && h.scene != nullptr; ++slot)
    {
        char name[32];
        // The scene's names count from 1 and the arrays from 0: slot 0 is "MNU_Player_01".
        std::snprintf(name, sizeof(name), "MNU_Player_%02u", slot + 1);
        h.player[slot] = h.scene->GetItemByName(name);
        std::snprintf(name, sizeof(name), "MNU_HealthBar_%02u", slot + 1);
        h.bar[slot] = h.scene->GetItemByName(name);
        std::snprintf(name, sizeof(name), "PLY_HealthBarCover_%02u", slot + 1);
        h.cover[slot] = h.scene->GetItemByName(name);
    }
    if (cIP2_2DWeaponPanel* panel = Panel())
        panel->ResetForMatch();
    h.numTeams = w.NumTeams();
    if (cIP2_2DP* box = It(kCommentary))
    {
        StartEvent(box, 9);
        // Set to 18, close to the kEventDone of 20, so the box is near the end of its exit and
        // does not play it in full at the match's start.
        if (cIP2_2DEvent* out = Event(box, 9))
            out->m_time_offset = out->m_last_time = 18.0f;
    }
    cIP2_InputGroups::Enable(kGroup_Hud);
    cIP2_InputGroups::Disable(kGroup_FrontEnd);
    // Stays false until QuitMatchFromHud sets it, so a match left in another way does not count as
    // a clean exit.
    w.SetGameVar("NUI_CleanExitFromGame", false);
    if (NUI_Cache* cache = w.Cache())
    {
        cache->ScorePostPending = 0;
        cache->ScorePost1State = 0;
        cache->ScorePost2State = 0;
    }
    w.SetGameVar("NUI_CameFromGame", true);
    // The HUD's inputs (back, pause, the two panels) and whose they were come from the releases
    // the 2D system records.
    cIP2_2DSystem::GetInstance()->SetLastInputRecording(true);
    ReportMissing();
}

void Update()
{
    Hud& h = H();
    HudWorld& w = W();
    // The fades and the network check come before the early returns below, so they also run during
    // a replay or without a cache.
    UpdateFades();
    if (h.fadePolyRequested)
    {
        StartEvent(It(kFadePoly), 9);
        h.fadePolyRequested = false;
    }
    NetworkQuitCheck();
    NUI_Cache* cache = w.Cache();
    if (cache == nullptr)
        return;
    if (cache->QuitRequested != 0)
    {
        // Asked again on each update while the request stands, since QuitMatchFromHud returns
        // early until its animations are over and clears the request at its end.
        QuitMatchFromHud(12);
        return;
    }
    if (cache->ReplayPlaying != 0)
    {
        SetActive(It(kMaster), false);
        return;
    }
    SetActive(It(kMaster), true);
    if (w.IsNetworkGame())
    {
        // In a network game surrender is offered only to the local side during its turn or hot
        // seat; a dialog left open past that is closed.
        if (!w.IsLocalTurn() || (!w.IsTurnInProgress() && !w.IsInHotSeat()))
            SetActive(It(kSurrenderDialog), false);
    }
    else if (w.IsPlacingCreatures())
        SetActive(It(kSurrenderDialog), false);
    if (!w.HasTurnStats())
        return;
    // With the pause menu open or the round over, panels, clocks and commentary stand still.
    if (cache->HudInputLocked == 0 && h.state != kHud_RoundOver)
    {
        UpdatePanelTeam();
        UpdatePanels();
        UpdateClocks();
        UpdateCommentary();
    }
    // A reset request wins over the round's end: the restart paths raise it with the round over.
    if (cache->RoundOver != 0 && h.state != kHud_RoundOverStart && h.state != kHud_RoundOver &&
        cache->HudResetRequested == 0)
        h.state = kHud_RoundOverStart;
    else if (cache->HudResetRequested != 0)
    {
        w.ResetCameraTracking();
        ClosePanel(-1);
        h.state = kHud_Start;
        cache->HudResetRequested = 0;
        h.resultsShown = false;
    }
    if (!w.IsFlowBusy())
        UpdatePauseMenu();
    Step();
    cIP2_2DP* description = It(kDescription);
    const bool shows = IsShowing(description);
    // Acts once, when the description goes from shown to hidden, so its scrolling is reset for the
    // next showing.
    if (h.descriptionWasShown && !shows)
        if (auto* zone = dynamic_cast<cIP2_2DDynamicScrollZone*>(description))
            zone->ResetScroll();
    h.descriptionWasShown = shows;
    // Comes last, after all the steps that read the press. With another scene on top the input is
    // left for that scene.
    if (h.scene != nullptr && w.IsTopScene(h.scene))
        cIP2_2DSystem::GetInstance()->m_LastInputType = 0;
}

void Exit()
{
    ResetState();
    cIP2_InputGroups::DisableAll();
}
} // namespace

uint32_t UICallback_InGameHUD(cIP2_2DP* root, uint32_t message)
{
    if (message == kMsg_Enter && root != nullptr)
        Enter(root);
    else if (message == kMsg_Update && H().root != nullptr)
        Update();
    else if (message == kMsg_Exit)
        Exit();
    else if (message == kMsg_Leave)
    {
        W().SetInputLockFlag(3, false, false);
        W().SetInputLockFlag(1, false, true);
        // No updates are due once the scene is left, so a running fade would otherwise read as
        // busy for good.
        H().fadeState = 0;
    }
    return 1;
}

int32_t GetWeaponPanelTeam()
{
    // The panel's owner goes first; without one the team whose turn it is stands in.
    if (s_weaponPanelTeam != -1)
        return s_weaponPanelTeam;
    HudWorld& w = W();
    return w.HasTurnStats() ? w.CurrentTeam() : -1;
}

int32_t GetInputUserTeam()
{
    HudWorld& w = W();
    const int32_t team = w.LastInputUserTeam();
    if (team != -1)
        return team;
    // An input without a user counts as the current team's, but not in a computer's turn, where -1
    // makes ApplyNow true.
    if (!w.HasTurnStats() || w.IsCurrentTeamComputer())
        return -1;
    return w.CurrentTeam();
}

void CloseWeaponPanelForTeam(int32_t team)
{
    // -1 closes the panel whoever owns it; a team number closes it only for its owner.
    if (team == -1 || team == s_weaponPanelTeam)
        ClosePanel(team);
}

bool IsWeaponPanelClosed()
{
    const cIP2_2DWeaponPanel* panel = Panel();
    if (panel == nullptr)
        return true;
    const uint8_t state = panel->GetState();
    // A panel on its way shut already counts as closed, and so does a missing one.
    return state == cIP2_2DWeaponPanel::kState_Closed || state == cIP2_2DWeaponPanel::kState_Closing;
}

bool TakeWeaponPanelOpenRequest()
{
    cIP2_2DWeaponPanel* panel = Panel();
    return panel != nullptr && panel->TakeOpenRequest();
}

bool IsPauseMenuHidden()
{
    return !IsShowing(It(kPause));
}

bool IsHudTurnEnded()
{
    return H().state == kHud_TurnEnded;
}

int32_t GetHudState()
{
    return H().state;
}

void HudFadeFromBlack()
{
    Hud& h = H();
    // Without a HUD on screen there is no cover to wait for: the fade is over at once.
    if (h.root == nullptr)
        return;
    // A fade already going the same way is left to finish and not started over.
    if (h.fadeState == 1 || h.fadeState == 2)
        return;
    // Only a fade to black already running has an event to stop; one merely asked for, state 3, is
    // simply overwritten.
    if (h.fadeState == 4)
        StopEvent(It(kFullscreenFade), 10);
    h.fadeState = 1;
}

void HudFadeToBlack()
{
    Hud& h = H();
    if (h.root == nullptr)
        return;
    if (h.fadeState == 3 || h.fadeState == 4)
        return;
    if (h.fadeState == 2)
        StopEvent(It(kFullscreenFade), 9);
    h.fadeState = 3;
}

bool IsHudFadeBusy()
{
    return H().fadeState != 0;
}

int32_t GetHudFadeState()
{
    return H().fadeState;
}

void RequestHudFadePoly()
{
    // Only noted here: the next Update starts the event, so this may be called before the scene is
    // entered only to be lost, as entry resets the state.
    H().fadePolyRequested = true;
}

void OpenPauseMenu()
{
    Hud& h = H();
    NUI_Cache* cache = W().Cache();
    // Opens and never toggles: a menu already open is left alone. The other tests match those of
    // the pause input in UpdatePauseMenu.
    if (cache == nullptr || cache->HudInputLocked != 0 || cache->HudEnabled == 0 || DialogShowing() ||
        FocusPending() || cache->InviteInputLock != 0 || h.state == kHud_RoundOverStart || h.state == kHud_RoundOver)
        return;
    OpenPause(ApplyNow());
}

void ClosePauseMenuFromHud(bool applyNow)
{
    ClosePauseMenu(applyNow);
}

bool PauseMenuInputApplies()
{
    return ApplyNow();
}

void QuitMatchFromHud(uint32_t event)
{
    Hud& h = H();
    HudWorld& w = W();
    // Nothing has been changed yet at this point, so the caller can simply ask again once the flow
    // is free.
    if (w.IsFlowBusy())
        return;
    if (!h.quitStarted)
    {
        w.DebugPrint(" *********** QUIT GAME - QUITTING \n");
        StartEvent(It(kQuit), int32_t(event));
        h.quitStarted = true;
        w.RecordReplayQuit();
    }
    cIP2_2DP* fade = It(kFadePoly);
    cIP2_2DP* quit = It(kQuit);
    // Event 12 alone waits for its animations, and only if the scene has all three events. Other
    // events go on to leave the match in the same call.
    if (event == 12 && Event(fade, 13) != nullptr && Event(fade, 14) != nullptr && Event(quit, 12) != nullptr &&
        (IsPlaying(fade, 13) || IsPlaying(quit, 12)))
        return;
    NUI_Cache* cache = w.Cache();
    if (cache != nullptr)
        cache->LeavingMatch = 1;
    SetActive(It(kMaster), false);
    if (cache != nullptr)
        cache->UnlockHudInput(true);
    if (!w.IsNetworkGame() && w.IsGamePaused())
        w.SetGamePaused(false);
    if (w.IsNetworkGame() && w.HasLobby())
        w.LeaveSession(kQuitLeaveReason);
    // Comes after the session is left and the pause lifted, so the turn is ended last among the
    // steps that touch the match.
    w.EndTurnForQuit();
    w.SetGameVar("NUI_CameFromGame", true);
    w.SetGameVar("NUI_CleanExitFromGame", true);
    // Cleared at the end, so that the early returns above leave the request standing and Update
    // calls here again.
    if (cache != nullptr)
        cache->QuitRequested = 0;
}

void QueueHuxAnimation(cIP2_2DHux* item, const char* name)
{
    if (item != nullptr && name != nullptr && name[0] != '\0')
        item->GetAnimQueue().emplace_back(name);
}

void InstallHudWorld(HudWorld* world)
{
    // Null brings back the running game's adapter.
    s_world = world;
}

void ResetInGameHud()
{
    ResetState();
}

void StageWeaponPanelOwner(int32_t team)
{
    s_weaponPanelTeam = team;
}

void StageHudState(int32_t state)
{
    H().state = state;
}

void StageHudItems(cIP2_2DWeaponPanel* panel, cIP2_2DP* pauseMenu)
{
    // Puts items in place without a scene entry. The root stays as it was, so without an entry
    // update messages are still ignored, and the pointers are not owned here.
    H().items[kWeaponPanel] = panel;
    H().items[kPause] = pauseMenu;
}
