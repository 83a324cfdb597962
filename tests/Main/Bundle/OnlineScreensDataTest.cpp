// The shipped online screens: the full lobby and the ready lobby (the items their screen code
// looks for: the fade that leads into the match, the two theme pictures at their fixed scene
// indices, the listener whose closing event leaves, the ready, invite and quit buttons, the quit
// dialog and the two thumbnails, the lobby's rows and options bound to the lobby fields) and the
// four search dialogs (the master panel whose start event leads into the match and whose error
// events lead back, the cancel button, the network message). Each file is the text the code below
// makes; the flow shows them from the shipped data with their callbacks and links.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "BootDataKit.h"
#include "OnlineSceneKit.h"
#include "SceneFileKit.h"
#include "ui/Animation/cIP2_2DAni_ItemState.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DList.h"
#include "ui/Widgets/cIP2_2DMenu.h"
#include "ui/Widgets/cIP2_2DPoly.h"
#include "ui/Widgets/cIP2_2DTex.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace
{
using OnlineScene::AddBoundText;
using OnlineScene::AddFieldButton;
using OnlineScene::AddList;
using OnlineScene::AddPanel;
using OnlineScene::Field;
using OnlineScene::FlowScene;
using SceneFile::Add;
using SceneFile::LinkId;

constexpr int32_t kBackLink = 1, kMatchLink = 2;
constexpr uint32_t kSceneCallbackType = 11006;
constexpr uint32_t kMasterMenuScene = FlowScene(6), kMatchLoadingScene = FlowScene(14);
constexpr uint32_t kBackgroundScene = FlowScene(12);
// The lobby's fade and closing events, and the theme pictures' scene indices.
constexpr int32_t kFadeEvent = 10, kCloseEvent = 25;
constexpr uint32_t kThemePictureA = 52, kThemePictureB = 14;
// How long an ending event plays before the screen is left.
constexpr float kLeaveAt = 45.0f;
const float kNavy[4] = {0.1f, 0.15f, 0.35f, 1.0f};
const float kClear[4] = {0.0f, 0.0f, 0.0f, 0.0f};
const float kBlack[3] = {0.0f, 0.0f, 0.0f};
const float kRed[3] = {0.6f, 0.1f, 0.1f};
const float kGold[3] = {1.0f, 0.85f, 0.3f};

// Showing a screen makes every item active: what starts hidden is hidden again by the panel's
// first timeline, which the flow plays when the screen shows.
void HideOnShow(cIP2_2DP* panel, const cIP2_2DP* item)
{
    auto* hide = new cIP2_2DAni_Activate();
    hide->SetStart(0.0f);
    hide->SetLength(1.0f);
    hide->SetEditorActive(false);
    hide->m_keys.receiver = item->GetFullID() & 0xFFFFu;
    hide->m_keys.state = 0;
    panel->GetOrCreateEventSystem()->GetOrCreateEvent(SceneFile::kOnCreate)->AddStep(hide);
}

// A full-screen cover, hidden, that the screen starts when everybody is ready: it darkens and
// the screen goes on to the match.
void AddMatchFade(cIP2_2DScene& scene, uint32_t index, cIP2_2DP* panel)
{
    cIP2_2DP* fade = Add(scene, cIP2_2DPoly::kType, index, "Fade_Poly", 0.0f, 0.0f, 2048.0f, 1536.0f);
    fade->SetColour(kClear);
    fade->SetActive(false);
    HideOnShow(panel, fade);
    SceneFile::AddFade(fade, kFadeEvent, 0.0f, 30.0f, kBlack, 0.0f, 1.0f);
    SceneFile::AddExit(fade, kFadeEvent, 30.0f, kMatchLink);
}

// The two pictures of the landscape's theme, at the scene indices the screen looks them up by.
void AddThemePictures(cIP2_2DScene& scene, float x, float y)
{
    Add(scene, cIP2_2DTex::kType, kThemePictureA, "TEX_ThemePicture_01", x, y, 400.0f, 225.0f);
    Add(scene, cIP2_2DTex::kType, kThemePictureB, "TEX_ThemePicture_02", x, y, 400.0f, 225.0f);
}

// A clickable row part bound to the field, under the row and reading the row's member.
cIP2_2DP* AddRowButton(cIP2_2DScene& scene, uint32_t index, const char* name, float x, float w, uint32_t field,
                       uint32_t row)
{
    cIP2_2DP* button = Add(scene, cIP2_2DMenu::kType, index, name, x, 0.0f, w, 50.0f, row);
    button->SetFlagBits(cIP2_2DP::kFlag_Clickable | cIP2_2DP::kFlag_Focusable, true);
    button->GetBinding().m_FieldID = Field(field);
    button->GetBinding().m_DataParentID = row;
    return button;
}

// The members whose voice is heard: a row each with the member's picture, name and ready state,
// and the presses that mute the member or ask it to leave.
void AddMemberList(cIP2_2DScene& scene, uint32_t lobby)
{
    cIP2_2DP* row = Add(scene, cIP2_2DMenu::kType, 60, "MNU_MemberRow", 0.0f, 0.0f, 800.0f, 60.0f, lobby);
    row->SetInvisible(true);
    const uint32_t rowId = row->GetFullID();
    cIP2_2DP* avatar = Add(scene, cIP2_2DTex::kType, 61, "TEX_MemberAvatar", -370.0f, 0.0f, 50.0f, 50.0f, rowId);
    avatar->GetBinding().m_FieldID = Field(214);
    avatar->GetBinding().m_DataParentID = rowId;
    AddBoundText(scene, 62, "TXT_MemberName", -170.0f, 0.0f, 320.0f, 210, rowId);
    AddBoundText(scene, 63, "TXT_MemberReady", 80.0f, 0.0f, 160.0f, 223, rowId);
    AddRowButton(scene, 64, "BTN_MemberMute", 230.0f, 120.0f, 527, rowId);
    AddRowButton(scene, 65, "BTN_MemberKick", 340.0f, 80.0f, 526, rowId);
    AddList(scene, 66, "LT_Members", -420.0f, 400.0f, 800.0f, 180.0f, 307, row, lobby);
}

std::string MadeLobbyScene()
{
    SceneFile::Making made("onlinelobby.json");
    cIP2_2DScene& scene = made.scene;
    cIP2_2DP* panel = AddPanel(scene, "FE.Multiplayer.Lobby", 1800.0f, 1200.0f);
    // The lobby's input listener: the screen starts its closing event when the lobby closes.
    cIP2_2DP* listener = Add(scene, cIP2_2DMenu::kType, 4, "MNU_Listener", 0.0f, 0.0f, 1800.0f, 1200.0f);
    SceneFile::AddExit(listener, kCloseEvent, 1.0f, kBackLink);
    const uint32_t lobby = Add(scene, cIP2_2DMenu::kType, 5, "MNU_OnlineLobby", 0.0f, 0.0f, 1800.0f, 1200.0f)->GetFullID();
    // The players: a row each, with its team, alliance and colour.
    cIP2_2DP* row = Add(scene, cIP2_2DMenu::kType, 6, "MNU_PlayerRow", 0.0f, 0.0f, 800.0f, 60.0f, lobby);
    row->SetInvisible(true);
    AddBoundText(scene, 7, "TXT_PlayerTeam", -200.0f, 0.0f, 380.0f, 347, row->GetFullID());
    AddBoundText(scene, 8, "TXT_PlayerAlliance", 120.0f, 0.0f, 200.0f, 116, row->GetFullID());
    AddBoundText(scene, 9, "TXT_PlayerColour", 320.0f, 0.0f, 120.0f, 117, row->GetFullID());
    auto* players =
        static_cast<cIP2_2DList*>(Add(scene, cIP2_2DList::kType, 10, "LT_Players", -420.0f, 120.0f, 800.0f, 300.0f, lobby));
    players->SetFlagBits(cIP2_2DP::kFlag_Clickable | cIP2_2DP::kFlag_Focusable, true);
    players->GetBinding().m_FieldID = Field(173);
    players->GetBinding().m_OffsetIndex = -1;
    players->SetTemplateID(row->GetFullID());
    // The match's options as the host set them.
    const struct
    {
        const char* name;
        uint32_t field;
    } options[] = {{"TXT_SchemeName", 112}, {"TXT_TurnTime", 203}, {"TXT_Rounds", 206},
                   {"TXT_Health", 556},     {"TXT_Theme", 345},    {"TXT_PlayerCount", 120}};
    // After the indices of the theme pictures' row (14 is the second picture's).
    uint32_t index = 30;
    for (size_t i = 0; i < sizeof(options) / sizeof(options[0]); ++i)
        AddBoundText(scene, index++, options[i].name, 480.0f, 300.0f - 70.0f * static_cast<float>(i), 500.0f,
                     options[i].field, lobby);
    AddThemePictures(scene, 480.0f, -220.0f);
    index = 17;
    // The channel's picture of the land, one for the host and one for a guest, shown while the
    // land is ready.
    for (const char* name : {"TEX_ChannelThumbnail_01_Host", "TEX_ChannelThumbnail_01_Guest"})
    {
        cIP2_2DP* thumbnail = Add(scene, cIP2_2DTex::kType, index++, name, -420.0f, -220.0f, 400.0f, 225.0f);
        thumbnail->SetActive(false);
        HideOnShow(panel, thumbnail);
    }
    AddFieldButton(scene, index++, "BTN_Panel_01", -540.0f, -500.0f, "FE.Multiplayer.Ready", 128);
    AddFieldButton(scene, index++, "BTN_Panel_02", 0.0f, -500.0f, "FE.Multiplayer.Private", 123);
    AddFieldButton(scene, index++, "BTN_Panel_03", 540.0f, -500.0f, "FE.Multiplayer.Invite", 124);
    AddFieldButton(scene, index++, "BTN_Leave", 540.0f, 500.0f, "FE.Multiplayer.Leave", 252, kBackLink);
    // Shown over the lobby while a player thinks of leaving; a ready player is made not ready.
    cIP2_2DP* quit = Add(scene, cIP2_2DPoly::kType, index++, "MNU_QuitDialog", 0.0f, 0.0f, 900.0f, 400.0f);
    quit->SetColour(kNavy);
    quit->SetActive(false);
    HideOnShow(panel, quit);
    SceneFile::SetTextId(
        static_cast<cIP2_2DTxt*>(Add(scene, cIP2_2DTxt::kType, index++, "TXT_QuitQuestion", 0.0f, 60.0f, 800.0f, 70.0f,
                                     quit->GetFullID())),
        "FE.Multiplayer.QuitQuestion");
    // A player's context menu, one of the overlays that keep the listener off while shown.
    cIP2_2DP* context = Add(scene, cIP2_2DMenu::kType, index++, "MNU_ContextMenu_PLAYERS_01", -420.0f, 120.0f,
                            400.0f, 200.0f);
    context->SetActive(false);
    HideOnShow(panel, context);
    AddMatchFade(scene, kThemePictureA + 1, panel);
    AddMemberList(scene, lobby);
    return SceneFile::Text(scene);
}

std::string MadeReadyLobbyScene()
{
    SceneFile::Making made("onlinelobbyready.json");
    cIP2_2DScene& scene = made.scene;
    cIP2_2DP* master = AddPanel(scene, "FE.Multiplayer.Lobby", 1100.0f, 860.0f);
    SceneFile::AddExit(master, kCloseEvent, 1.0f, kBackLink);
    AddBoundText(scene, 4, "TXT_PlayerCount", 0.0f, 260.0f, 600.0f, 120);
    AddFieldButton(scene, 5, "BTN_Panel_01", -270.0f, -320.0f, "FE.Multiplayer.Ready", 128);
    AddFieldButton(scene, 6, "BTN_Quit", 270.0f, -320.0f, "FE.Multiplayer.Leave", 252, kBackLink);
    AddThemePictures(scene, 0.0f, 20.0f);
    AddMatchFade(scene, kThemePictureA + 1, master);
    return SceneFile::Text(scene);
}

// One search dialog: its title, the events that lead into the match, the events that report an
// error and lead back, and others that only show (a search that found its players).
struct DialogSpec
{
    const char* file;
    const char* title;
    std::vector<int32_t> startEvents;
    std::vector<int32_t> errorEvents;
    std::vector<int32_t> shownEvents;
    bool panelTexture;
    // The matchmaking service's status: the players found, the search time, the searched
    // scheme level and player count, and the player-count choices.
    bool searchStatus;
};

const DialogSpec kDialogs[] = {
    {"search1v1.json", "FE.Search.Ranked", {12}, {9, 10, 11, 13, 14}, {}, false, false},
    {"matchmaking.json", "FE.Search.Matchmaking", {13}, {9, 10, 11, 14}, {}, false, false},
    {"searchfourplayers.json", "FE.Search.FourPlayers", {12}, {9, 10, 11}, {13}, false, false},
    {"quickmatch.json", "FE.Search.QuickMatch", {12}, {10, 11, 13}, {}, true, true},
};

// The player-count choices of a quick match: name, text, field.
const struct
{
    const char* name;
    const char* text;
    uint32_t field;
} kPlayerCounts[] = {{"BTN_SearchTwoPlayers", "FE.Search.TwoPlayers", 540},
                     {"BTN_SearchFourPlayers", "FE.Search.FourPlayerGroup", 541},
                     {"BTN_SearchSixPlayers", "FE.Search.SixPlayers", 542}};

void AddSearchStatus(cIP2_2DScene& scene, uint32_t index)
{
    // A seat of the searched match: the player's picture and name (searching until found).
    cIP2_2DP* row = Add(scene, cIP2_2DMenu::kType, index++, "MNU_SearchPlayerRow", 0.0f, 0.0f, 420.0f, 50.0f);
    row->SetInvisible(true);
    const uint32_t rowId = row->GetFullID();
    cIP2_2DP* avatar = Add(scene, cIP2_2DTex::kType, index++, "TEX_SearchPlayerAvatar", -185.0f, 0.0f, 40.0f, 40.0f, rowId);
    avatar->GetBinding().m_FieldID = Field(536);
    avatar->GetBinding().m_DataParentID = rowId;
    AddBoundText(scene, index++, "TXT_SearchPlayerName", 30.0f, 0.0f, 360.0f, 535, rowId);
    AddList(scene, index++, "LT_SearchPlayers", -260.0f, 150.0f, 420.0f, 200.0f, 534, row);
    AddBoundText(scene, index++, "TXT_SearchTime", 260.0f, 200.0f, 400.0f, 537);
    AddBoundText(scene, index++, "TXT_SearchScheme", 260.0f, 140.0f, 400.0f, 538);
    AddBoundText(scene, index++, "TXT_SearchPlayers", 260.0f, 80.0f, 400.0f, 539);
    float x = -310.0f;
    for (const auto& choice : kPlayerCounts)
    {
        cIP2_2DP* button = AddFieldButton(scene, index++, choice.name, x, -110.0f, choice.text, choice.field);
        button->SetRectXYWH(x, -110.0f, 300.0f, 60.0f);
        x += 310.0f;
    }
}

std::string MadeDialogScene(const DialogSpec& spec)
{
    SceneFile::Making made(spec.file);
    cIP2_2DScene& scene = made.scene;
    cIP2_2DP* master = AddPanel(scene, spec.title, 1000.0f, 600.0f);
    for (int32_t event : spec.startEvents)
    {
        SceneFile::AddFade(master, event, 0.0f, 20.0f, kGold, 1.0f, 1.0f);
        SceneFile::AddExit(master, event, 20.0f, kMatchLink);
    }
    for (int32_t event : spec.errorEvents)
    {
        SceneFile::AddFade(master, event, 0.0f, 10.0f, kRed, 1.0f, 1.0f);
        SceneFile::AddExit(master, event, kLeaveAt, kBackLink);
    }
    for (int32_t event : spec.shownEvents)
        SceneFile::AddFade(master, event, 0.0f, 10.0f, kGold, 1.0f, 1.0f);
    uint32_t index = 4;
    if (spec.panelTexture)
        Add(scene, cIP2_2DTex::kType, index++, "TEX_DialogPanel", 0.0f, 40.0f, 900.0f, 300.0f);
    // The search's progress: searching, a smaller search, the match gathered.
    auto* message =
        static_cast<cIP2_2DTxt*>(Add(scene, cIP2_2DTxt::kType, index++, "TXT_NetworkMessage", 0.0f, 40.0f, 900.0f, 70.0f));
    SceneFile::SetTextId(message, "Gui.Common.Searching");
    for (int32_t event = 9; event <= 11; ++event)
        SceneFile::AddHold(message, event, 1.0f);
    SceneFile::AddButton(scene, index++, "BTN_Cancel", 0.0f, -200.0f, "FE.Search.Cancel", 0);
    if (spec.searchStatus)
        AddSearchStatus(scene, index);
    return SceneFile::Text(scene);
}


// The flow's online screens: name, flow index, file and scene callback.
struct FlowSpec
{
    const char* name;
    uint32_t index;
    const char* file;
    uint32_t callback;
};
const FlowSpec kScreens[] = {
    {"OnlineLobby", 80, "menus/onlinelobby.json", 78},
    {"OnlineLobbyReady", 81, "menus/onlinelobbyready.json", 197},
    {"SearchRanked", 82, "menus/search1v1.json", 84},
    {"Matchmaking", 83, "menus/matchmaking.json", 149},
    {"SearchFourPlayers", 84, "menus/searchfourplayers.json", 91},
    {"QuickMatch", 85, "menus/quickmatch.json", 92},
};

class ShippedOnlineFlow : public ShippedScreensFlow
{
protected:
    // The ranked search's dialog shown, left up a while, then its panel's event started.
    void ShowDialogAndStart(int32_t event, const char* leadsTo) { ShowAndStart(82, "SearchRanked", 100, event, leadsTo); }
};
} // namespace

TEST(OnlineScreensData, TheScenesShipAsMade)
{
    EXPECT_TRUE(BootData::ShipsAsMade("uidata/menus/onlinelobby.json", MadeLobbyScene()));
    EXPECT_TRUE(BootData::ShipsAsMade("uidata/menus/onlinelobbyready.json", MadeReadyLobbyScene()));
    for (const DialogSpec& dialog : kDialogs)
        EXPECT_TRUE(BootData::ShipsAsMade(std::string("uidata/menus/") + dialog.file, MadeDialogScene(dialog)));
}

// Each screen is a flow scene over the front end's background with its own callback; it leads
// back to the master menu and into the match's loading.
TEST_F(ShippedOnlineFlow, EachScreenCarriesItsCallbackAndLeadsBackAndIntoTheMatch)
{
    for (const FlowSpec& spec : kScreens)
    {
        SCOPED_TRACE(spec.name);
        cIP2_RFlowScene* screen = Scene(FlowScene(spec.index));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->GetName(), spec.name);
        EXPECT_EQ(screen->m_MenuFilename, spec.file);
        EXPECT_EQ(screen->m_GlobalCallbackID, kSceneCallbackType << 16 | spec.callback);
        EXPECT_EQ(screen->m_BGSceneID, kBackgroundScene);
        uint32_t to = 0;
        ASSERT_TRUE(screen->FindLinkByXID(LinkId(kBackLink), &to));
        EXPECT_EQ(to, kMasterMenuScene);
        ASSERT_TRUE(screen->FindLinkByXID(LinkId(kMatchLink), &to));
        EXPECT_EQ(to, kMatchLoadingScene);
    }
}

// The items each screen's code looks for are there, of the kinds it uses them as; the pictures
// sit at their scene indices.
TEST_F(ShippedOnlineFlow, TheScreensHoldTheItemsTheirCodeLooksFor)
{
    const struct
    {
        const char* file;
        std::vector<const char*> names;
    } screens[] = {
        {"menus/onlinelobby.json",
         {"Fade_Poly", "MNU_Listener", "MNU_Master", "BTN_Panel_01", "MNU_OnlineLobby", "BTN_Panel_03",
          "MNU_QuitDialog", "TEX_ChannelThumbnail_01_Host", "TEX_ChannelThumbnail_01_Guest",
          "MNU_ContextMenu_PLAYERS_01", "LT_Players", "LT_Members", "TXT_MemberName", "TXT_MemberReady",
          "TEX_MemberAvatar", "BTN_MemberMute", "BTN_MemberKick"}},
        {"menus/onlinelobbyready.json", {"Fade_Poly", "MNU_Master", "BTN_Panel_01", "BTN_Quit"}},
        {"menus/search1v1.json", {"MNU_Master", "BTN_Cancel", "TXT_NetworkMessage"}},
        {"menus/matchmaking.json", {"MNU_Master", "BTN_Cancel", "TXT_NetworkMessage"}},
        {"menus/searchfourplayers.json", {"MNU_Master", "BTN_Cancel"}},
        {"menus/quickmatch.json",
         {"MNU_Master", "BTN_Cancel", "TEX_DialogPanel", "TXT_NetworkMessage", "LT_SearchPlayers",
          "TXT_SearchPlayerName", "TEX_SearchPlayerAvatar", "TXT_SearchTime", "TXT_SearchScheme", "TXT_SearchPlayers",
          "BTN_SearchTwoPlayers", "BTN_SearchFourPlayers", "BTN_SearchSixPlayers"}},
    };
    for (const auto& screen : screens)
    {
        SCOPED_TRACE(screen.file);
        cIP2_RFlowScene copy;
        copy.m_MenuFilename = screen.file;
        ASSERT_TRUE(copy.Load());
        cIP2_2DScene* scene = copy.GetScene();
        for (const char* name : screen.names)
            EXPECT_NE(scene->GetItemByName(name), nullptr) << name;
        const bool lobby = std::string(screen.file).find("lobby") != std::string::npos;
        if (!lobby)
            continue;
        for (uint32_t index : {kThemePictureA, kThemePictureB})
        {
            const cIP2_2DP* picture = scene->GetItemByIndex(index);
            ASSERT_NE(picture, nullptr) << index;
            EXPECT_EQ(picture->GetType(), cIP2_2DTex::kType) << index;
        }
        const cIP2_2DP* fade = scene->GetItemByName("Fade_Poly");
        ASSERT_NE(fade->GetEventSystem(), nullptr);
        EXPECT_NE(fade->GetEventSystem()->GetEvent(kFadeEvent), nullptr);
        EXPECT_EQ(scene->GetItemByName("BTN_Panel_01")->GetBinding().m_FieldID, Field(128));
    }
}

// The lobby's member list and the quick match's search status are bound to their fields, and
// each of those is one the field database lists.
TEST_F(ShippedOnlineFlow, TheMemberListAndTheSearchStatusAreBoundToListedFields)
{
    const struct
    {
        const char* file;
        std::vector<std::pair<const char*, uint32_t>> items;
    } screens[] = {
        {"menus/onlinelobby.json",
         {{"LT_Members", 307}, {"TXT_MemberName", 210}, {"TXT_MemberReady", 223}, {"TEX_MemberAvatar", 214},
          {"BTN_MemberMute", 527}, {"BTN_MemberKick", 526}}},
        {"menus/quickmatch.json",
         {{"LT_SearchPlayers", 534}, {"TXT_SearchPlayerName", 535}, {"TEX_SearchPlayerAvatar", 536},
          {"TXT_SearchTime", 537}, {"TXT_SearchScheme", 538}, {"TXT_SearchPlayers", 539},
          {"BTN_SearchTwoPlayers", 540}, {"BTN_SearchFourPlayers", 541}, {"BTN_SearchSixPlayers", 542}}},
    };
    for (const auto& screen : screens)
        OnlineScene::ExpectBoundToListedFields(screen.file, screen.items);
}

// Every text id the screens name has a text.
TEST(OnlineScreensData, EveryTextTheScreensNameIsWritten)
{
    const std::set<std::string> ids = BootData::GuiTextIds();
    for (const char* id :
         {"FE.Multiplayer.Lobby", "FE.Multiplayer.Ready", "FE.Multiplayer.NotReady", "FE.Multiplayer.Private",
          "FE.Multiplayer.Public", "FE.Multiplayer.Invite", "FE.Multiplayer.Leave", "FE.Multiplayer.QuitQuestion",
          "FE.Search.Ranked", "FE.Search.Matchmaking", "FE.Search.FourPlayers", "FE.Search.QuickMatch",
          "FE.Search.Cancel", "Gui.Common.Searching", "FE.Connecting.Title", "Gui.Custom", "FE.Search.TwoPlayers",
          "FE.Search.FourPlayerGroup", "FE.Search.SixPlayers", "FE.Multiplayer.2Players", "FE.Multiplayer.4Players",
          "FE.Multiplayer.6Players", "FE.Scheme.Beginner", "FE.Scheme.Intermediate", "FE.Scheme.Pro",
          "Scheme.Deathmatch.Beginner"})
        EXPECT_EQ(ids.count(id), 1u) << id;
}

// A search dialog shown by the flow with no callback running stays up; its start event leads
// into the match's loading and an error event back to the master menu.
TEST_F(ShippedOnlineFlow, ADialogsStartEventLeadsIntoTheMatch)
{
    ShowDialogAndStart(12, "LoadingRandomLandscape");
}

TEST_F(ShippedOnlineFlow, ADialogsErrorEventLeadsBackToTheMasterMenu)
{
    ShowDialogAndStart(11, "MasterMenu");
}

// The lobby as the flow shows it: the fade, the quit dialog, the context menu and the two
// thumbnails are hidden (the screen's code shows them), the rest is on show.
TEST_F(ShippedOnlineFlow, TheLobbyShowsWithItsDialogsAndCoversHidden)
{
    Show(80, "OnlineLobby", 30);
    ASSERT_EQ(Shown(), "OnlineLobby");
    cIP2_2DScene* scene = flow.GetCurrentScene2D();
    for (const char* hidden : {"Fade_Poly", "MNU_QuitDialog", "MNU_ContextMenu_PLAYERS_01",
                               "TEX_ChannelThumbnail_01_Host", "TEX_ChannelThumbnail_01_Guest"})
        EXPECT_FALSE(scene->GetItemByName(hidden)->IsShown()) << hidden;
    for (const char* shown : {"MNU_Listener", "BTN_Panel_01", "BTN_Panel_03", "LT_Players"})
        EXPECT_TRUE(scene->GetItemByName(shown)->IsShown()) << shown;
}
