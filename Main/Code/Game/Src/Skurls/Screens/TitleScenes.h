// The title, lobby set-up and small menu scenes. The title waits for a press, signs the player
// who pressed in and loads that player's save data and settings before it fades out; the lobby
// wait screen hosts a private online lobby; the local set-up screen gathers the hot-seat players
// and starts their match; the small screens show a gamer card, an OK message, the quit menu, the
// landscape preview, the browse listener and two tabs. Each keeps its state in its own statics,
// emptied on exit (the title's remembered login excepted); the flow calls them (1 entry,
// 2 update, 3 exit) and each answers 1.
#pragma once

#include <cstdint>

#include "Skurls/Online/PlatformHandles.h"

class cIP2_2DP;

constexpr const char* kTitleFadeItem = "Fade_Poly";
constexpr const char* kTitlePromptItem = "TXT_ButtonPrompt";
constexpr const char* kTitleSelectSound = "Skurls/Frontend/UI/UI_Select";
// "Fade_Poly"'s timeline that must not be playing, and the one that fades the title out.
constexpr int32_t kTitleBusyFadeEvent = 9;
constexpr int32_t kTitleFadeOutEvent = 11;
// The title's last state: signed in, settings read, faded out.
constexpr int32_t kTitleDone = 6;

// What the title and the press-start question ask of the users, the sound and the flow: the
// users started afresh for a sign-in (whether the pads can be read for a press), the user whose
// press was found since (UserMan's no-user id while none), a sound played, the application's
// language and whether the flow's preload of the scene files is done. A test puts its own in;
// null fields take the game's.
struct TitleScreenHooks
{
    bool (*restartUsers)() = nullptr;
    uint32_t (*takePress)() = nullptr;
    void (*playSound)(const char* event) = nullptr;
    uint32_t (*language)() = nullptr;
    bool (*preloadDone)() = nullptr;
};
void SetTitleScreenHooks(const TitleScreenHooks& hooks);

// The title's state, 0 to 6, and the login it remembers across visits (emptied only by
// ForgetTitleLogin, at program end and by tests).
int32_t GetTitleState();
// Whether a title is shown and waiting for a press that its users, started afresh, can hear.
bool IsTitleWaitingForPress();
HuxPlatform::Login GetTitleLogin();
void ForgetTitleLogin();
// A program's start: no title visit under way (a run that ended on the title left its visit
// unfinished) and no login remembered yet.
void ResetTitleScreen();

// One visit of the flow's press-start question, with its latch and signed-in step kept by the
// caller: through the title's own steps the pressing user is made primary and its gamer handed
// to the save service; the question is asked again until the saves are idle, then the primary
// user's settings are read and it answers 1.
uint32_t PressStartSignIn(bool* latch, uint32_t* step);

// The clock the OK screen measures its hold by, in seconds; null puts the engine's back.
typedef float (*OKScreenClock)();
void SetOKScreenClock(OKScreenClock clock);

uint32_t UICallback_TitleScreen(cIP2_2DP* root, uint32_t message);
uint32_t UICallback_LobbyWait(cIP2_2DP* root, uint32_t message);
uint32_t UICallback_LocalMultiplayerSetup(cIP2_2DP* root, uint32_t message);
uint32_t UICallback_GamerCard(cIP2_2DP* root, uint32_t message);
uint32_t UICallback_OKScreen(cIP2_2DP* root, uint32_t message);
uint32_t UICallback_QuitScreen(cIP2_2DP* root, uint32_t message);
uint32_t UICallback_LandscapePreview(cIP2_2DP* root, uint32_t message);
uint32_t UICallback_ListenerScreen(cIP2_2DP* root, uint32_t message);
uint32_t UICallback_TabsScreen(cIP2_2DP* root, uint32_t message);
