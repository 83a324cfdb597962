// The in-match HUD scene: the team panels and their health bars, the turn and round clocks, the
// hot-seat banner, the wind indicator, the commentary box, the pause menu, the fades around the
// instant replays, the match quit and which team owns the weapon panel. One HUD at a time: its
// state lives in this screen, and the functions below act on it whether or not it is shown.
// Logic thread only.
#pragma once

#include <cstdint>

class HudWorld;
class cIP2_2DHux;
class cIP2_2DP;
class cIP2_2DWeaponPanel;

uint32_t UICallback_InGameHUD(cIP2_2DP* root, uint32_t message);

// The HUD's steps.
enum HudState : int32_t
{
    kHud_Start = 0,
    kHud_WaitFirstTurn = 1,
    kHud_TurnStart = 2,
    kHud_InTurn = 3,
    kHud_RetreatStart = 4,
    kHud_Retreat = 5,
    kHud_TurnEndStart = 6,
    kHud_TurnEnded = 7,
    kHud_AfterTurn = 8,
    kHud_BetweenTurns = 9,
    kHud_HotSeatStart = 10,
    kHud_HotSeat = 11,
    kHud_RoundOverStart = 12,
    kHud_RoundOver = 13,
};

// The team whose weapon panel is open; else the turn's current team; -1 outside a match.
int32_t GetWeaponPanelTeam();
// The team of the user of the last UI input; else the current team unless a computer plays it.
int32_t GetInputUserTeam();
// Closes the panel when team is -1 or owns it.
void CloseWeaponPanelForTeam(int32_t team);
// No panel, or one closed or closing.
bool IsWeaponPanelClosed();
// Whether the panel's open button was clicked since the last call (the request is taken).
bool TakeWeaponPanelOpenRequest();
// No pause menu, or one not showing.
bool IsPauseMenuHidden();
bool IsHudTurnEnded();
int32_t GetHudState();

// The replay driver's handshake: ask for a fade, then wait while IsHudFadeBusy.
void HudFadeFromBlack();
void HudFadeToBlack();
bool IsHudFadeBusy();
// The fade step: 0 idle, 1 and 2 from black (asked, playing), 3 and 4 to black.
int32_t GetHudFadeState();
void RequestHudFadePoly();
void OpenPauseMenu();
// The pause menu closed as its resume button closes it: the HUD's input let go (applied to the
// shared lock when PauseMenuInputApplies), the world running again and the game unpaused once if
// it was paused.
void ClosePauseMenuFromHud(bool applyNow);
// Whether the menu's input lock reaches the shared lock state: the last input came from the
// turn's team, or from no team.
bool PauseMenuInputApplies();
void QuitMatchFromHud(uint32_t event);
// Appends the name to the item's animations to play; null or empty names are ignored.
void QueueHuxAnimation(cIP2_2DHux* item, const char* name);

// The match the HUD reads (null: the game's own); the caller keeps it alive while installed.
void InstallHudWorld(HudWorld* world);
// Staging for the tests of the HUD's readers: the panel's owner as the toggle sets it, the step,
// and the panel and pause menu a scene would give (null: none).
void StageWeaponPanelOwner(int32_t team);
void StageHudState(int32_t state);
void StageHudItems(cIP2_2DWeaponPanel* panel, cIP2_2DP* pauseMenu);
// Everything back to its start, as on the scene's exit (a test, the end of a UI run).
void ResetInGameHud();
