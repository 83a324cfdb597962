// FrontEndMarks: the marks the front end's questions set and the screens read: where the front
// end returns after a match, whether the match behind the loading screen may run, whether the
// title is ready for a sign-in, the online screens' marks, the request to open the platform's
// dialogs again and the switch of a lost session, and the steps and latches the screens' callbacks keep
// between calls. One record for the process; each UI start (the screens' registration) and every test that
// reads it start it afresh with Reset, so a second game meets what the first one met. Main thread.
#pragma once

#include <cstdint>
#include <memory>

#include "ui/Items/cIP2_FocusSystem.h"

class cIP2_2DP;
class cIP2_2DScene;

struct FrontEndMarks
{
    // 0 none, 1 and 2 the single-player tabs, 3 the local-multiplayer menu, 4 the online menu.
    uint32_t ReturnTarget = 0;
    uint8_t MatchMayRun = 0;
    uint8_t TitleReady = 0;
    uint8_t OnlineReady = 0;
    uint8_t LeaderboardAccess = 0;
    // An accepted invite waits for the online access dialog: it moves the acceptance on when
    // access is given (cancels it otherwise), then waits for the invite's request.
    uint8_t InviteAcceptance = 0;
    uint8_t WaitForInviteRequest = 0;
    uint8_t NetworkDialog = 0;
    // Asks the front-end background scene to open the platform's dialogs again (the flow's
    // platform-dialog switch).
    uint8_t DialogsAgain = 0;
    // Set when the match session was lost; the session-lost exception takes it.
    uint8_t SessionLost = 0;
    // Cleared by the pause menu's quit.
    uint8_t QuitFlag = 0;
    // 3 asks the master menu to play its entry animation when its scene is next entered.
    uint32_t PendingEntryMode = 0;

    // The menu scene entered last: its root, scene and context, and its master item. The items
    // are watched: once deleted (with their scene) they read null.
    struct MenuScreen
    {
        std::unique_ptr<cIP2_FocusSystem::Watch> Root;
        std::unique_ptr<cIP2_FocusSystem::Watch> Master;
        uint32_t Context = 0;

        void Keep(cIP2_2DP* root, uint32_t context, cIP2_2DP* master);
        cIP2_2DP* GetRoot() const { return Root != nullptr ? Root->Get() : nullptr; }
        cIP2_2DScene* GetScene() const;
        cIP2_2DP* GetMaster() const { return Master != nullptr ? Master->Get() : nullptr; }
    } Menu;

    // What the callbacks keep between calls.
    struct Steps
    {
        bool ExtraContentLoaded = false;
        bool RestartUserInputLatch = false;
        bool PressStartLatch = false;
        uint32_t PressStartStep = 0;
        uint32_t PlayAccessStep = 0;
        uint32_t OnlineAccessStep = 0;
        bool PortalSeenRunning = false;
        bool JoinFailedTaken = false;
        bool SessionFullTaken = false;
        bool SessionNotFoundTaken = false;
        bool FrontEndVisited = false;
        // The save data's answer to the first-visit query, asked on that visit.
        bool FirstVisitAnswer = false;
        uint8_t TextEntryLastMark = 0;
    } Kept;

    void Reset() { *this = FrontEndMarks(); }
    // The one record.
    static FrontEndMarks& Get();
};
