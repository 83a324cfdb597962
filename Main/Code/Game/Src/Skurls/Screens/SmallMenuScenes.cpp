// The small screens of the front end: the gamer card, the OK message, the quit menu, the
// landscape preview, the browse listener and the tabs.
#include <vector>

#include "Skurls/Input/UserMan.h"
#include "Skurls/Online/NetLeaderboards.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Screens/FrontEndMarks.h"
#include "Skurls/Screens/SceneItemRef.h"
#include "Skurls/Screens/TitleSceneSupport.h"
#include "Skurls/Screens/TitleScenes.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "XBase/HuxClock.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Widgets/cIP2_2DMenu.h"
#include "ui/Widgets/cIP2_2DTabButton.h"

using namespace TitleSceneSupport;

namespace
{
// ---- gamer card ----

SceneItemRef s_gamerCardMaster;

// Asks the lobby for the details of the gamer that the scene's context ID points at. The type in
// the ID decides where the gamer is looked up: the leaderboard rows, the rivals list or the
// lobby's players. An index with no entry behind it sends no request.
void GamerCardEnter(cIP2_2DP* root)
{
    cIP2_2DScene* scene = root->GetScene();
    // Looked up ahead of the early returns, because GamerCardUpdate starts this item's timeline
    // even when there is no lobby to ask.
    s_gamerCardMaster.Find(scene, "MNU_Master");
    NetSetup* lobby = NetSetup::GetInstance();
    if (scene == nullptr || lobby == nullptr)
        return;
    const uint32_t context = scene->GetContextID();
    const uint16_t type = static_cast<uint16_t>(context >> 16);
    // The upper 16 bits hold the type and the lower 16 a position counted from one: 0x00050003
    // gives type 5 and index 2. A lower half of 0 gives -1, which means no entry and ends the
    // call.
    const int32_t index = static_cast<int32_t>(context & 0xFFFFu) - 1;
    if (index < 0)
        return;
    const uint64_t requester = UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser()).GetGamer();
    if (type == g_XIDTypeNumbers.GAME_LEADERBOARD_ENTRY)
    {
        const NetLeaderboards* boards = NetLeaderboards::GetInstance();
        const NetLeaderboards::Entry* row = boards != nullptr ? boards->GetEntry(uint32_t(index)) : nullptr;
        if (row != nullptr)
            lobby->RequestGamerDetails(requester, row->gamerCode, true, row->boardId);
    }
    else if (type == g_XIDTypeNumbers.GAME_USER || type == g_XIDTypeNumbers.GAME_RIVAL)
    {
        const HuxPlatform::Confab confab = Platform::GetConfab();
        // Held in a local list, so the size tested and the element read belong to the same answer.
        // With 3 rivals, index 2 is the last accepted and 3 is refused.
        const std::vector<HuxPlatform::Rival> rivals = confab.GetRivals();
        if (confab.IsActive() && static_cast<size_t>(index) < rivals.size())
            lobby->RequestGamerDetails(requester, rivals[size_t(index)].GetRivalCode(), false, -1);
    }
    else if (type == g_XIDTypeNumbers.GAME_GAMER_ID)
    {
        const HuxPlatform::Gamer* gamer = lobby->GetPlayerGamer(index);
        if (Platform::GetConfab().IsActive() && gamer != nullptr && gamer->IsValid())
            lobby->RequestGamerDetails(requester, gamer->GetGamerCode(), false, -1);
    }
}

// With no lobby there is nothing to wait for, so the timeline starts at once. No flag records the
// start, so event 9 is set again on each update that finds the details done.
void GamerCardUpdate()
{
    const NetSetup* lobby = NetSetup::GetInstance();
    if (lobby == nullptr || lobby->IsGamerDetailsDone())
        StartEvent(s_gamerCardMaster.Get(), 9);
}

// ---- OK screen ----

constexpr float kOKHoldSeconds = 2.0f;
OKScreenClock s_okClock = &HuxGetTimeSeconds;

struct OKState
{
    cIP2_2DScene* scene = nullptr;
    SceneItemRef master, ok;
    float enteredAt = 0.0f;
};
OKState s_ok;

void OKUpdate()
{
    FrontEndMarks::Get().TitleReady = 0;
    cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
    // The comparison includes the limit: entered at 10.0, an accept seen at 12.0 is still ignored
    // and one at 12.5 counts. This return leaves the input code alone, so an accept made during
    // the hold can still be taken once it has passed.
    if (ui->m_LastInputType != kAcceptInput || s_okClock() - s_ok.enteredAt <= kOKHoldSeconds)
        return;
    if (IsFocused(s_ok.scene, s_ok.ok))
    {
        // The session-lost exception takes it and sends the front end back.
        FrontEndMarks::Get().SessionLost = 1;
        if (cIP2_2DP* ok = s_ok.ok.Get())
            ok->PlayEvent(9, 0, 0, ok->GetFullID(), 0.0f);
    }
    // Clears the accept even when the OK item was not focused, so the next update does not handle
    // the same press again.
    ClearLastInput();
}

// ---- quit, preview, listener and tabs ----

struct QuitState
{
    cIP2_2DScene* scene = nullptr;
    SceneItemRef menu;
};
QuitState s_quit;

void QuitUpdate()
{
    cIP2_2DP* menu = s_quit.menu.Get();
    if (menu == nullptr || s_quit.scene == nullptr)
        return;
    // Handed over on each update rather than once on entry, so the menu follows a changed context
    // ID.
    menu->SetNDSGlobalContext(s_quit.scene->GetContextID());
    // The menu's opening timeline stands at its start while the screen shows.
    StartEvent(menu, 11);
}

struct PreviewState
{
    cIP2_2DScene* scene = nullptr;
    SceneItemRef preview;
};
PreviewState s_preview;

struct ListenerState
{
    cIP2_2DScene* scene = nullptr;
    SceneItemRef listener, master, backing;
};
ListenerState s_listener;

// Withdraws from the lobby only when the scene carries the cancel signal; otherwise the exit just
// empties the state. The involved bit is cleared with or without an active lobby, while the cancel
// request needs one.
void ListenerExit()
{
    if (s_listener.scene != nullptr && s_listener.scene->TakeSignal("Browse_Cancelled"))
    {
        ClearPrimaryInvolved();
        NetSetup* lobby = NetSetup::GetInstance();
        if (lobby != nullptr && lobby->IsActive())
            lobby->RequestCancel();
    }
    s_listener = ListenerState{};
}

void TabsEnter(cIP2_2DP* root)
{
    cIP2_2DScene* scene = root->GetScene();
    if (scene == nullptr)
        return;
    const uint32_t target = FrontEndMarks::Get().ReturnTarget;
    // Target 2 picks TAB_02 and 1 picks TAB_01. Any other value returns below with ReturnTarget
    // unchanged.
    const char* tab = target == 2 ? "TAB_02" : target == 1 ? "TAB_01" : nullptr;
    if (tab == nullptr)
        return;
    cIP2_2DP* item = scene->GetItemByName(tab);
    if (item != nullptr && item->GetType() == cIP2_2DTabButton::kType)
        static_cast<cIP2_2DTabButton*>(item)->Select();
    // Reset even when the tab was not found, so a target serves one entry and does not pick a tab
    // on the next.
    FrontEndMarks::Get().ReturnTarget = 0;
}
} // namespace

void SetOKScreenClock(OKScreenClock clock)
{
    s_okClock = clock != nullptr ? clock : &HuxGetTimeSeconds;
}

uint32_t UICallback_GamerCard(cIP2_2DP* root, uint32_t message)
{
    if (root == nullptr)
        return 1;
    if (message == kMsg_Enter)
        GamerCardEnter(root);
    else if (message == kMsg_Update)
        GamerCardUpdate();
    else if (message == kMsg_Exit)
        s_gamerCardMaster.Forget();
    return 1;
}

uint32_t UICallback_OKScreen(cIP2_2DP* root, uint32_t message)
{
    if (root == nullptr)
        return 1;
    if (message == kMsg_Enter)
    {
        s_ok = OKState{};
        s_ok.scene = root->GetScene();
        s_ok.master.Find(s_ok.scene, "MNU_Master");
        s_ok.ok.Find(s_ok.scene, "BTN_OK");
        s_ok.enteredAt = s_okClock();
        // Drops an accept left from the previous screen, which would otherwise be taken as the
        // answer once the hold ends.
        ClearLastInput();
    }
    else if (message == kMsg_Update)
        OKUpdate();
    else if (message == kMsg_Exit)
    {
        s_ok = OKState{};
        ClearLastInput();
    }
    return 1;
}

uint32_t UICallback_QuitScreen(cIP2_2DP* root, uint32_t message)
{
    if (root == nullptr)
        return 1;
    if (message == kMsg_Enter)
    {
        s_quit.scene = root->GetScene();
        s_quit.menu.Find(s_quit.scene, "MNU_Quit");
    }
    else if (message == kMsg_Update)
        QuitUpdate();
    else if (message == kMsg_Exit)
        s_quit = QuitState{};
    return 1;
}

uint32_t UICallback_LandscapePreview(cIP2_2DP* root, uint32_t message)
{
    if (root == nullptr)
        return 1;
    if (message == kMsg_Enter)
    {
        s_preview.scene = root->GetScene();
        s_preview.preview.Find(s_preview.scene, "TEX_LandscapePreview");
    }
    else if (message == kMsg_Update)
    {
        // Input is dropped only while this scene is on top; under another scene the code is left
        // for that one to read.
        if (IsTop(s_preview.scene))
            ClearLastInput();
        // Hidden while a landscape is being made, and also when no generator exists, since
        // IsLandscapeBusy answers true for both.
        if (cIP2_2DP* preview = s_preview.preview.Get())
            preview->SetActive(!IsLandscapeBusy());
    }
    else if (message == kMsg_Exit)
        s_preview = PreviewState{};
    return 1;
}

uint32_t UICallback_ListenerScreen(cIP2_2DP* root, uint32_t message)
{
    if (root == nullptr)
        return 1;
    if (message == kMsg_Enter)
    {
        s_listener = ListenerState{};
        s_listener.scene = root->GetScene();
        const cIP2_2DP* listener = s_listener.scene != nullptr ? s_listener.scene->GetItemByName("MNU_Listener") : nullptr;
        // Only a menu item counts as the listener's menu.
        if (listener != nullptr && listener->GetType() == cIP2_2DMenu::kType)
            s_listener.listener.Find(s_listener.scene, "MNU_Listener");
        s_listener.master.Find(s_listener.scene, "MNU_Master");
        s_listener.backing.Find(s_listener.scene, "TEX_BackingPanel");
        if (cIP2_2DP* backing = s_listener.backing.Get())
            backing->SetPosition(0.0f, 0.0f);
    }
    else if (message == kMsg_Update)
    {
        if (IsTop(s_listener.scene))
            ClearLastInput();
    }
    else if (message == kMsg_Exit)
        ListenerExit();
    return 1;
}

// Acts on the entry message alone: the tab is chosen once from ReturnTarget and no state is kept
// between messages.
uint32_t UICallback_TabsScreen(cIP2_2DP* root, uint32_t message)
{
    if (root != nullptr && message == kMsg_Enter)
        TabsEnter(root);
    return 1;
}
