// The shipped screens on the way online: the access dialog (reached from the master menu's
// online entry; its failure events lead back there, its success into the match browser), the
// local-switch dialog, the match browser (its found-match rows, sort columns, search
// preferences and send) and the chat (entry line, participant list, read mark). Each file is the
// text the code below makes; the flow shows them from the shipped data with their callbacks,
// bindings and links.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>


#include "BootDataKit.h"
#include "OnlineSceneKit.h"
#include "SceneFileKit.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DList.h"
#include "ui/Widgets/cIP2_2DMenu.h"
#include "ui/Widgets/cIP2_2DPoly.h"
#include "ui/Widgets/cIP2_2DTextEntry.h"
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

// A screen's links are numbered from 1 in their order: the shown copy of a flow item numbers
// them so again, and a button leaves by that number.
constexpr int32_t kBackLink = 1, kBrowserLink = 2, kChatLink = 2, kLocalLink = 3;
// The browser's ways to the news and to a quick match.
constexpr int32_t kNewsLink = 40, kQuickMatchLink = 41;
constexpr int32_t kMasterOnlineLink = 7;
constexpr uint32_t kSceneCallbackType = 11006;
constexpr uint32_t kMasterMenuScene = FlowScene(6), kBackgroundScene = FlowScene(12);
constexpr uint32_t kAccessScene = FlowScene(87), kBrowserScene = FlowScene(88), kSwitchScene = FlowScene(89),
                   kChatScene = FlowScene(90), kQuickMatchScene = FlowScene(85), kNewsScene = FlowScene(130);
// The access dialog's outcomes: cancelled, failed, no permission, and granted.
constexpr int32_t kCancelled = 9, kFailed = 10, kNoPermission = 11, kGranted = 12;
// How long an ending event plays before the screen is left.
constexpr float kLeaveAt = 45.0f;
const float kRed[3] = {0.6f, 0.1f, 0.1f};
const float kGold[3] = {1.0f, 0.85f, 0.3f};

// One dialog over the front end: the panel whose events end it, and the cancel button.
struct DialogSpec
{
    const char* file;
    const char* title;
    // Events that show an error and lead back, and those that lead on to the browser.
    std::vector<int32_t> backEvents;
    std::vector<int32_t> onEvents;
};

const DialogSpec kDialogs[] = {
    {"onlineaccess.json", "FE.Online.Access", {kCancelled, kFailed, kNoPermission}, {kGranted}},
    {"switchtolocal.json", "FE.Online.SwitchToLocal", {kCancelled, kFailed}, {}},
};

std::string MadeDialogScene(const DialogSpec& spec)
{
    SceneFile::Making made(spec.file);
    cIP2_2DScene& scene = made.scene;
    cIP2_2DP* master = AddPanel(scene, spec.title, 1000.0f, 600.0f);
    for (int32_t event : spec.backEvents)
    {
        SceneFile::AddFade(master, event, 0.0f, 10.0f, kRed, 1.0f, 1.0f);
        SceneFile::AddExit(master, event, kLeaveAt, kBackLink);
    }
    for (int32_t event : spec.onEvents)
    {
        SceneFile::AddFade(master, event, 0.0f, 20.0f, kGold, 1.0f, 1.0f);
        SceneFile::AddExit(master, event, 20.0f, kBrowserLink);
    }
    auto* message =
        static_cast<cIP2_2DTxt*>(Add(scene, cIP2_2DTxt::kType, 4, "TXT_NetworkMessage", 0.0f, 40.0f, 900.0f, 70.0f));
    SceneFile::SetTextId(message, "FE.Connecting.Title");
    SceneFile::AddButton(scene, 5, "BTN_Cancel", 0.0f, -200.0f, "FE.Search.Cancel", 0);
    return SceneFile::Text(scene);
}

// The browser's buttons beside the list: name, text, field, flow link.
struct ButtonSpec
{
    const char* name;
    const char* text;
    uint32_t field;
    int32_t link;
};

const ButtonSpec kSortButtons[] = {
    {"BTN_SortSlots", "FE.Browser.Slots", 391, 0},
    {"BTN_SortScheme", "FE.Browser.Scheme", 393, 0},
    {"BTN_SortLandscape", "FE.Browser.Landscape", 392, 0},
    {"BTN_SortNone", "FE.Browser.AsFound", 394, 0},
};

const ButtonSpec kPreferenceButtons[] = {
    {"BTN_TwoPlayers", "FE.Search.TwoPlayers", 509, 0},
    {"BTN_FourPlayers", "FE.Search.FourPlayerGroup", 511, 0},
    {"BTN_SixPlayers", "FE.Search.SixPlayers", 513, 0},
    {"BTN_Beginner", "FE.Search.Beginner", 496, 0},
    {"BTN_Intermediate", "FE.Search.Intermediate", 497, 0},
    {"BTN_Pro", "FE.Search.Pro", 498, 0},
    {"BTN_SchemeFort", "FE.Search.Fort", 743, 0},
    {"BTN_SchemeAny", "FE.Search.Any", 744, 0},
    {"BTN_Search", "FE.Search.Send", 503, 0},
};

const ButtonSpec kBrowserWays[] = {
    {"BTN_Chat", "FE.Browser.Chat", 0, kChatLink},
    {"BTN_PlayLocal", "FE.Browser.PlayLocal", 0, kLocalLink},
    {"BTN_Back", "FE.Browser.Back", 0, kBackLink},
};

// The online services the browser leads to, on the row above its ways out.
const ButtonSpec kBrowserServices[] = {
    {"BTN_QuickMatch", "FE.Browser.QuickMatch", 0, kQuickMatchLink},
    {"BTN_News", "FE.Browser.News", 0, kNewsLink},
};

std::string MadeBrowserScene()
{
    SceneFile::Making made("matchbrowser.json");
    cIP2_2DScene& scene = made.scene;
    AddPanel(scene, "FE.Browser.Title", 1800.0f, 1200.0f);
    // A found match: its slots, host, scheme and landscape, and the press that joins it.
    cIP2_2DP* row = Add(scene, cIP2_2DMenu::kType, 4, "MNU_MatchRow", 0.0f, 0.0f, 1000.0f, 60.0f);
    row->SetInvisible(true);
    const uint32_t rowId = row->GetFullID();
    AddBoundText(scene, 5, "TXT_MatchSlots", -420.0f, 0.0f, 120.0f, 225, rowId);
    AddBoundText(scene, 6, "TXT_MatchHost", -200.0f, 0.0f, 300.0f, 226, rowId);
    AddBoundText(scene, 7, "TXT_MatchScheme", 100.0f, 0.0f, 260.0f, 227, rowId);
    AddBoundText(scene, 8, "TXT_MatchLandscape", 360.0f, 0.0f, 240.0f, 228, rowId);
    cIP2_2DP* join = Add(scene, cIP2_2DMenu::kType, 9, "BTN_Join", 0.0f, 0.0f, 1000.0f, 60.0f, rowId);
    join->SetFlagBits(cIP2_2DP::kFlag_Clickable | cIP2_2DP::kFlag_Focusable, true);
    join->GetBinding().m_FieldID = Field(230);
    join->GetBinding().m_DataParentID = rowId;
    AddList(scene, 10, "LT_Matches", -300.0f, 100.0f, 1000.0f, 600.0f, 224, row);
    uint32_t index = 20;
    float x = -690.0f;
    for (const ButtonSpec& button : kSortButtons)
    {
        // Narrower than a menu button: the four columns side by side.
        AddFieldButton(scene, index++, button.name, x, 460.0f, button.text, button.field, button.link)
            ->SetRectXYWH(x, 460.0f, 240.0f, 80.0f);
        x += 260.0f;
    }
    float y = 400.0f;
    for (const ButtonSpec& button : kPreferenceButtons)
    {
        AddFieldButton(scene, index++, button.name, 650.0f, y, button.text, button.field, button.link)
            ->SetRectXYWH(650.0f, y, 360.0f, 80.0f);
        y -= 90.0f;
    }
    x = -540.0f;
    for (const ButtonSpec& button : kBrowserWays)
    {
        AddFieldButton(scene, index++, button.name, x, -500.0f, button.text, button.field, button.link);
        x += 540.0f;
    }
    x = -540.0f;
    for (const ButtonSpec& button : kBrowserServices)
    {
        AddFieldButton(scene, index++, button.name, x, -400.0f, button.text, button.field, button.link);
        x += 540.0f;
    }
    return SceneFile::Text(scene);
}

std::string MadeChatScene()
{
    SceneFile::Making made("chat.json");
    cIP2_2DScene& scene = made.scene;
    AddPanel(scene, "FE.Chat.Title", 1400.0f, 1000.0f);
    // A participant: the name in its team's colour.
    cIP2_2DP* row = Add(scene, cIP2_2DMenu::kType, 4, "MNU_ChatRow", 0.0f, 0.0f, 400.0f, 50.0f);
    row->SetInvisible(true);
    AddBoundText(scene, 5, "TXT_ChatPlayer", 0.0f, 0.0f, 380.0f, 639, row->GetFullID());
    AddList(scene, 6, "LT_ChatPlayers", 450.0f, 80.0f, 400.0f, 600.0f, 638, row);
    // The line the player types, sent when committed.
    auto* line = Add(scene, cIP2_2DTextEntry::kType, 7, "ENT_ChatLine", -220.0f, -300.0f, 800.0f, 50.0f);
    line->GetBinding().m_FieldID = Field(637);
    line->SetFlagBits(cIP2_2DP::kFlag_Clickable | cIP2_2DP::kFlag_Focusable, true);
    AddFieldButton(scene, 8, "BTN_MarkRead", -300.0f, -420.0f, "FE.Chat.MarkRead", 649);
    AddFieldButton(scene, 9, "BTN_Back", 300.0f, -420.0f, "FE.Browser.Back", 0, kBackLink);
    return SceneFile::Text(scene);
}

// The flow's screens: name, flow index, file, scene callback (0 for none), and where the back
// link leads.
struct FlowSpec
{
    const char* name;
    uint32_t index;
    const char* file;
    uint32_t callback;
    uint32_t back;
};
const FlowSpec kScreens[] = {
    {"OnlineAccess", 87, "menus/onlineaccess.json", 131, kMasterMenuScene},
    {"MatchBrowser", 88, "menus/matchbrowser.json", 0, kMasterMenuScene},
    {"SwitchToLocal", 89, "menus/switchtolocal.json", 246, kMasterMenuScene},
    {"Chat", 90, "menus/chat.json", 0, kBrowserScene},
};

class ShippedOnlineAccessFlow : public ShippedScreensFlow
{
protected:
    uint32_t LinkTarget(uint32_t scene, int32_t link)
    {
        cIP2_RFlowBase* item = flow.FindFlowItem(scene);
        uint32_t to = 0;
        return item != nullptr && item->FindLinkByXID(LinkId(link), &to) ? to : 0;
    }
    // The access dialog shown and left up a while, then its panel's event started.
    void ShowAccessAndStart(int32_t event, const char* leadsTo) { ShowAndStart(87, "OnlineAccess", 60, event, leadsTo); }
};
} // namespace

TEST(OnlineAccessScenesData, TheScenesShipAsMade)
{
    for (const DialogSpec& dialog : kDialogs)
        EXPECT_TRUE(BootData::ShipsAsMade(std::string("uidata/menus/") + dialog.file, MadeDialogScene(dialog)));
    EXPECT_TRUE(BootData::ShipsAsMade("uidata/menus/matchbrowser.json", MadeBrowserScene()));
    EXPECT_TRUE(BootData::ShipsAsMade("uidata/menus/chat.json", MadeChatScene()));
}

// Each screen is a flow scene over the front end's background with its callback, leading back;
// the master menu leads to the access dialog, which leads on to the browser, which leads to the
// chat and to the local switch.
TEST_F(ShippedOnlineAccessFlow, TheScreensCarryTheirCallbacksAndLinks)
{
    for (const FlowSpec& spec : kScreens)
    {
        SCOPED_TRACE(spec.name);
        cIP2_RFlowScene* screen = Scene(FlowScene(spec.index));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->GetName(), spec.name);
        EXPECT_EQ(screen->m_MenuFilename, spec.file);
        EXPECT_EQ(screen->m_GlobalCallbackID, spec.callback != 0 ? kSceneCallbackType << 16 | spec.callback : 0u);
        EXPECT_EQ(screen->m_BGSceneID, kBackgroundScene);
        EXPECT_EQ(LinkTarget(FlowScene(spec.index), kBackLink), spec.back);
    }
    EXPECT_EQ(LinkTarget(kMasterMenuScene, kMasterOnlineLink), kAccessScene);
    EXPECT_EQ(LinkTarget(kAccessScene, kBrowserLink), kBrowserScene);
    EXPECT_EQ(LinkTarget(kBrowserScene, kChatLink), kChatScene);
    EXPECT_EQ(LinkTarget(kBrowserScene, kLocalLink), kSwitchScene);
    EXPECT_EQ(LinkTarget(kBrowserScene, kQuickMatchLink), kQuickMatchScene);
    EXPECT_EQ(LinkTarget(kBrowserScene, kNewsLink), kNewsScene);
}

// The items the callbacks and fields look for are there and bound to their fields; every
// bound field is one the field database lists.
TEST_F(ShippedOnlineAccessFlow, TheScreensHoldTheirItemsBoundToListedFields)
{
    const struct
    {
        const char* file;
        std::vector<std::pair<const char*, uint32_t>> items;
    } screens[] = {
        {"menus/onlineaccess.json", {{"MNU_Master", 0}, {"BTN_Cancel", 0}, {"TXT_NetworkMessage", 0}}},
        {"menus/switchtolocal.json", {{"MNU_Master", 0}, {"BTN_Cancel", 0}}},
        {"menus/matchbrowser.json",
         {{"LT_Matches", 224}, {"TXT_MatchSlots", 225}, {"TXT_MatchHost", 226}, {"TXT_MatchScheme", 227},
          {"TXT_MatchLandscape", 228}, {"BTN_Join", 230}, {"BTN_SortSlots", 391}, {"BTN_SortLandscape", 392},
          {"BTN_SortScheme", 393}, {"BTN_SortNone", 394}, {"BTN_Beginner", 496}, {"BTN_Intermediate", 497},
          {"BTN_Pro", 498}, {"BTN_Search", 503}, {"BTN_TwoPlayers", 509}, {"BTN_FourPlayers", 511},
          {"BTN_SixPlayers", 513}, {"BTN_SchemeFort", 743}, {"BTN_SchemeAny", 744}}},
        {"menus/chat.json", {{"ENT_ChatLine", 637}, {"LT_ChatPlayers", 638}, {"TXT_ChatPlayer", 639},
                             {"BTN_MarkRead", 649}}},
    };
    for (const auto& screen : screens)
        OnlineScene::ExpectBoundToListedFields(screen.file, screen.items);
    cIP2_RFlowScene dialog;
    dialog.m_MenuFilename = "menus/onlineaccess.json";
    ASSERT_TRUE(dialog.Load());
    const cIP2_2DEventSys* events = dialog.GetScene()->GetItemByName("MNU_Master")->GetEventSystem();
    ASSERT_NE(events, nullptr);
    for (int32_t event : {kCancelled, kFailed, kNoPermission, kGranted})
        EXPECT_NE(events->GetEvent(event), nullptr) << event;
}

// Every text id the screens name has a text.
TEST(OnlineAccessScenesData, EveryTextTheScreensNameIsWritten)
{
    const std::set<std::string> ids = BootData::GuiTextIds();
    std::vector<const char*> named = {"FE.Online.Access", "FE.Online.SwitchToLocal", "FE.Browser.Title",
                                      "FE.Chat.Title", "FE.Chat.MarkRead", "FE.MasterMenu.Online",
                                      "FE.Connecting.Title", "FE.Search.Cancel"};
    for (const ButtonSpec& button : kSortButtons)
        named.push_back(button.text);
    for (const ButtonSpec& button : kPreferenceButtons)
        named.push_back(button.text);
    for (const ButtonSpec& button : kBrowserWays)
        named.push_back(button.text);
    for (const ButtonSpec& button : kBrowserServices)
        named.push_back(button.text);
    for (const char* id : named)
        EXPECT_EQ(ids.count(id), 1u) << id;
}

// The dialog shown by the flow with no callback running stays up; its failure leads back to the
// master menu, its success on to the browser.
TEST_F(ShippedOnlineAccessFlow, TheAccessDialogsFailureLeadsBackToTheMasterMenu)
{
    ShowAccessAndStart(kFailed, "MasterMenu");
}

TEST_F(ShippedOnlineAccessFlow, TheAccessDialogsSuccessLeadsOnToTheBrowser)
{
    ShowAccessAndStart(kGranted, "MatchBrowser");
}
// Each of the browser's ways out, pressed, shows its screen.
struct WayOut
{
    const char* button;
    const char* leadsTo;
};

class BrowserWayOut : public ShippedOnlineAccessFlow, public ::testing::WithParamInterface<WayOut>
{
};

TEST_P(BrowserWayOut, PressedShowsItsScreen)
{
    Show(88, "MatchBrowser", 30);
    cIP2_2DP* button = flow.GetCurrentScene2D()->GetItemByName(GetParam().button);
    ASSERT_NE(button, nullptr);
    button->OnPress();
    button->OnRelease();
    EXPECT_TRUE(RunTo(GetParam().leadsTo, 60));
}

INSTANTIATE_TEST_SUITE_P(Ways, BrowserWayOut,
                         ::testing::Values(WayOut{"BTN_Chat", "Chat"}, WayOut{"BTN_PlayLocal", "SwitchToLocal"},
                                           WayOut{"BTN_Back", "MasterMenu"}, WayOut{"BTN_QuickMatch", "QuickMatch"},
                                           WayOut{"BTN_News", "News"}));
