#include "Skurls/Screens/LeaderboardScenes.h"

#include <cstdio>
#include <cstring>

#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Online/NetLeaderboards.h"
#include "Skurls/Online/NetRank.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Schemes/SchemeList.h"
#include "Skurls/Screens/SceneItemRef.h"
#include "XBase/HuxClock.h"
#include "XBase/XString.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/DataBinding/cNDS_Base_Store.h"
#include "ui/DataBinding/cNDS_Store.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DTabButton.h"

namespace
{
constexpr uint32_t kMsg_Enter = 1;
constexpr uint32_t kMsg_Update = 2;
constexpr uint32_t kMsg_Exit = 3;
constexpr uint32_t kMsg_Leave = 9;
constexpr uint32_t kLeaderboardActivity = 1;
constexpr int32_t kErrorEvent = 42;
constexpr const char* kRatingBoard = "RankedElo";

constexpr uint32_t kWeaponSlots = 50;
constexpr uint32_t kFlag_Highlighted = 1u << 9;
constexpr uint32_t kSlotColour = 0x979060FFu;
constexpr uint32_t kLitSlotColour = 0xDECC9DFFu;

struct BoardScreen
{
    SceneItemRef master;
    SceneItemRef listener;
    SceneItemRef filter;
    SceneItemRef level;
    SceneItemRef entries;
    uint32_t state = LeaderboardScreen::kState_Send;
    uint32_t lastFilterId = 0;
    uint32_t lastLevelId = 0;
    float readRequestedAt = 0.0f;
    uint32_t lastError = 0;
    bool errorShown = false;
};
BoardScreen s_board;
// Outlives the screen: set when it is left, so that the next read of the rating board asks for
// the player's rank first.
bool s_rankRefreshPending = false;
LeaderboardScreen::Clock s_clock = &HuxGetTimeSeconds;

struct WeaponsPage
{
    SceneItemRef page;
    SceneItemRef slots[kWeaponSlots];
};
WeaponsPage s_weapons;

HuxPlatform::Gamer PrimaryGamer()
{
    const uint32_t primary = UserMan::GetPrimaryUser();
    if (primary == UserMan::kNoUser)
        return HuxPlatform::Gamer();
    return UserMan::GetUserGamerSibling(primary).GetGamerHandle();
}

// The id of the row a choice list has selected; 0 without the item or a selection.
uint32_t SelectedId(const SceneItemRef& choice)
{
    cIP2_2DP* item = choice.Get();
    cNDS_Store* store = item != nullptr ? item->GetDataStore() : nullptr;
    const cNDS_Base_Store* rows = store != nullptr ? store->GetTyped() : nullptr;
    if (rows == nullptr || rows->m_SelectedRow < 0)
        return 0;
    return rows->GetID(rows->m_SelectedRow);
}

// A row id's index less one: the list position it names, or past any list for row 0.
uint32_t PositionOf(uint32_t id)
{
    return (id & 0xFFFFu) - 1u;
}

void ClearPostWhileReading()
{
    NUI_Cache* cache = NUI_Cache::GetInstance();
    if (cache != nullptr && s_board.state == LeaderboardScreen::kState_Reading)
        cache->ScorePostPending = 0;
}

// The error parks the screen until a choice changes.
bool TakeError(NetLeaderboards& boards)
{
    s_board.lastError = boards.GetLastError();
    if (s_board.lastError == 0)
        return false;
    boards.ClearLastError();
    s_board.state = LeaderboardScreen::kState_Error;
    return true;
}

void BoardsEnter(cIP2_2DP* root)
{
    s_board = BoardScreen{};
    cIP2_2DScene* scene = root->GetScene();
    s_board.master.Find(scene, "MNU_Master");
    s_board.listener.Find(scene, "MNU_Listener");
    s_board.filter.Find(scene, "DD_Leaderboard");
    s_board.level.Find(scene, "DD_Level");
    s_board.entries.Find(scene, "LT_LeaderboardEntries");
    if (UserMan::GetPrimaryUser() != UserMan::kNoUser && !SaveData::HasSeenRankInfo())
    {
        cIP2_2DP* tab = scene != nullptr ? scene->GetItemByName("BTN_RankInfo") : nullptr;
        if (tab != nullptr && tab->GetType() == cIP2_2DTabButton::kType)
            static_cast<cIP2_2DTabButton*>(tab)->Select();
        if (SUCCEEDED(SaveData::SetSeenRankInfo(true)))
            SaveGameMan::RequestSave();
    }
    PrimaryGamer().SetInvolved(kLeaderboardActivity);
    if (NUI_Cache* cache = NUI_Cache::GetInstance())
    {
        cache->ScorePostPending = 0;
        cache->ScorePost1State = 0;
        cache->ScorePost2State = 0;
    }
}

void SendRead(NetLeaderboards& boards)
{
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    if (!boards.IsIdle() || (cache != nullptr && cache->ScorePostPending != 0))
        return;
    const bool levelChoice = s_board.level.Get() != nullptr;
    const char* board = levelChoice ? boards.GetBoardName(PositionOf(SelectedId(s_board.level)))
                                    : boards.GetDefaultBoardName();
    const NetLeaderboards::Filter* filter =
        NetLeaderboards::GetFilter(PositionOf(SelectedId(s_board.filter)));
    if (board == nullptr || board[0] == '\0' || filter == nullptr)
        return;
    if (std::strcmp(board, kRatingBoard) == 0)
        if (NetRank* rank = NetRank::GetInstance())
        {
            if (s_rankRefreshPending && !rank->IsBusy() && !rank->IsReady())
                rank->RequestRank();
            s_rankRefreshPending = false;
            if (rank->IsBusy())
                return;
        }
    XString name(board);
    if (filter->monthly)
        name += "Monthly";
    boards.ReadBoard(name, filter->scope, 1, 0, 1);
    if (TakeError(boards))
        return;
    s_board.readRequestedAt = s_clock();
    if (boards.IsRequestPending())
        s_board.state = LeaderboardScreen::kState_Pending;
    else
    {
        // Running, or answered before the send returned: either way its rows are awaited, and
        // the read is not sent again.
        s_board.state = LeaderboardScreen::kState_Reading;
        if (NUI_Cache* posting = NUI_Cache::GetInstance())
            posting->ScorePostPending = 1;
    }
}

void BoardsUpdate()
{
    const bool levelChoice = s_board.level.Get() != nullptr;
    const uint32_t levelId = SelectedId(s_board.level);
    const uint32_t filterId = SelectedId(s_board.filter);
    if ((levelChoice && levelId != s_board.lastLevelId) || filterId != s_board.lastFilterId)
    {
        ClearPostWhileReading();
        s_board.state = LeaderboardScreen::kState_Send;
        s_board.errorShown = false;
    }
    s_board.lastLevelId = levelId;
    s_board.lastFilterId = filterId;

    NetLeaderboards& boards = *NetLeaderboards::GetInstance();
    switch (s_board.state)
    {
    case LeaderboardScreen::kState_Send:
        SendRead(boards);
        break;
    case LeaderboardScreen::kState_Pending:
        // Taken up and answered: its rows are awaited as those of a read that was running.
        if (boards.IsIdle() && !TakeError(boards))
            s_board.state = LeaderboardScreen::kState_Reading;
        break;
    case LeaderboardScreen::kState_Reading:
        if (!boards.IsIdle())
            break;
        if (NUI_Cache* cache = NUI_Cache::GetInstance())
            cache->ScorePostPending = 0;
        if (TakeError(boards))
            break;
        if (boards.AreResultsReady() && boards.GetResultsTime() >= s_board.readRequestedAt)
        {
            if (cIP2_2DP* list = s_board.entries.Get())
                list->SetFlag(cIP2_2DP::kDirty_Data);
            s_board.state = LeaderboardScreen::kState_Shown;
        }
        break;
    case LeaderboardScreen::kState_Error:
        // Shown once: the display stays until a choice changes.
        if (!s_board.errorShown)
            if (cIP2_2DP* listener = s_board.listener.Get())
                listener->GetOrCreateEventSystem()->SetEventState(kErrorEvent, 1, 0.0f);
        s_board.errorShown = true;
        break;
    case LeaderboardScreen::kState_Shown:
        if (boards.GetLastError() != 0)
            TakeError(boards);
        break;
    default:
        break;
    }
}

void BoardsExit()
{
    ClearPostWhileReading();
    s_board = BoardScreen{};
    s_rankRefreshPending = true;
    PrimaryGamer().ClearInvolved(kLeaderboardActivity);
}

void WeaponsEnter(cIP2_2DP* root)
{
    s_weapons = WeaponsPage{};
    cIP2_2DScene* scene = root->GetScene();
    s_weapons.page.Find(scene, "MNU_Page05_Weapons");
    for (uint32_t i = 0; i < kWeaponSlots; ++i)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "PLY_WeaponSlot_%02u", i + 1);
        s_weapons.slots[i].Find(scene, name);
    }
}

void StoreEditedScheme()
{
    if (!g_CurrentScheme.IsModified() || !g_CurrentScheme.IsEditable())
        return;
    const int32_t entry = SchemeList::FindScheme(g_CurrentScheme.GetDisplayName());
    if (entry < 0 || !SchemeList::IsUserScheme(static_cast<uint32_t>(entry)))
        return;
    const uint32_t user = UserMan::GetPrimaryUser();
    SchemeList::StoreUserScheme(user, g_CurrentScheme);
    SchemeList::SaveUserSchemes(user);
    SchemeList::SelectScheme(static_cast<uint32_t>(entry));
    g_CurrentScheme.SetModified(false);
}

void WeaponsUpdate()
{
    const cIP2_2DP* page = s_weapons.page.Get();
    if (page != nullptr && page->IsActive() && page->IsVisible())
        for (const SceneItemRef& ref : s_weapons.slots)
            if (cIP2_2DP* slot = ref.Get())
                slot->SetColour(slot->HasFlagBits(cIP2_2DP::kFlag_Focused | kFlag_Highlighted)
                                    ? kLitSlotColour
                                    : kSlotColour);
    StoreEditedScheme();
}
} // namespace

uint32_t UICallback_Leaderboards(cIP2_2DP* root, uint32_t message)
{
    if (root == nullptr)
        return 1;
    if (message == kMsg_Enter)
        BoardsEnter(root);
    else if (message == kMsg_Update)
        BoardsUpdate();
    else if (message == kMsg_Leave)
        ClearPostWhileReading();
    else if (message == kMsg_Exit)
        BoardsExit();
    return 1;
}

uint32_t UICallback_WeaponsPage(cIP2_2DP* root, uint32_t message)
{
    if (root == nullptr)
        return 1;
    if (message == kMsg_Enter)
        WeaponsEnter(root);
    else if (message == kMsg_Update)
        WeaponsUpdate();
    else if (message == kMsg_Exit)
        s_weapons = WeaponsPage{};
    return 1;
}

namespace LeaderboardScreen
{
uint32_t GetBoardState()
{
    return s_board.state;
}

void SetClock(Clock clock)
{
    s_clock = clock != nullptr ? clock : &HuxGetTimeSeconds;
}

float Now()
{
    return s_clock();
}

void Reset()
{
    s_board = BoardScreen{};
    s_weapons = WeaponsPage{};
    s_rankRefreshPending = false;
}
} // namespace LeaderboardScreen
