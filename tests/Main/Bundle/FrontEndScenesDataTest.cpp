// The shipped front-end scenes after the legal screen: the fade scene (a black cover that fades
// away once its screen starts event 10, and then goes on to the title), the title (a prompt to
// press near the bottom, and a clear cover its screen darkens by event 11 once someone signed in,
// leaving for the master menu), the master menu (its
// panel shown by event 9, a local-match entry and the credits, each leaving by its own flow
// link) and the credits (lines rising between two letterbox bars while event 2 runs, and a way
// back). Each file is the text the code below makes; the flow then shows them from the shipped
// data as the program does.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "BootDataKit.h"
#include "Skurls/App/BuildInfo.h"
#include "Skurls/DataFields/VersionFields.h"
#include "SceneFileKit.h"
#include "ShippedFlowKit.h"
#include "Skurls/Screens/BootScenes.h"
#include "Skurls/Screens/FadeScene.h"
#include "Skurls/Screens/MasterMenuScenes.h"
#include "Skurls/Screens/TitleScenes.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "ios/XDefaultIOSStorage.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Widgets/cIP2_2DButton.h"
#include "ui/Widgets/cIP2_2DPoly.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace
{
using SceneFile::SetTextId;

// The flow's links out of each screen, as the shipped flow numbers them, and their ids.
constexpr int32_t kFadeContinueLink = 1;
constexpr int32_t kTitleMasterMenuLink = 2;
constexpr int32_t kLocalMatchLink = 1, kCreditsLink = 2, kOptionsLink = 3, kCreditsBackLink = 1;
constexpr int32_t kSettingsLink = 4, kLeaderboardsLink = 5, kDebugMenuLink = 6, kOnlineLink = 7;
constexpr int32_t kCustomisationLink = 13, kCraftingLink = 14, kMissionsLink = 19, kProfileLink = 35;
using SceneFile::LinkId;
constexpr float kFadeTicks = 30.0f;
// The credits rise from below the bottom bar to above the top one.
constexpr float kRollFromY = -700.0f, kRollToY = 1500.0f, kRollTicks = 1800.0f;
constexpr float kBarY = 310.0f, kBarH = 100.0f;
constexpr float kLineSpacing = 90.0f;
const char* const kCreditLines[] = {"FE.Credits.Heading", "FE.Credits.Design", "FE.Credits.Code",
                                    "FE.Credits.Art",     "FE.Credits.Sound",  "FE.Credits.Thanks"};
const float kBlack[3] = {0.0f, 0.0f, 0.0f};
const float kNavy[3] = {0.1f, 0.15f, 0.35f};

using SceneFile::Add;
using SceneFile::SetTextId;

cIP2_2DP* AddButton(cIP2_2DScene& scene, uint32_t index, const char* name, float y, const char* text, int32_t link)
{
    return SceneFile::AddButton(scene, index, name, 0.0f, y, text, LinkId(link));
}

// A black cover over the whole screen whose event fades it between the two opacities and then
// leaves by the link.
void AddCover(cIP2_2DScene& scene, uint32_t index, const char* name, int32_t event, float from, float to,
              int32_t link)
{
    cIP2_2DP* cover = Add(scene, cIP2_2DPoly::kType, index, name, 0.0f, 0.0f, 2400.0f, 1400.0f);
    const float colour[4] = {kBlack[0], kBlack[1], kBlack[2], from};
    cover->SetColour(colour);
    SceneFile::AddFade(cover, event, 0.0f, kFadeTicks, kBlack, from, to);
    SceneFile::AddExit(cover, event, kFadeTicks + 1.0f, link);
}

std::string MadeFadeScene()
{
    SceneFile::Making made("fade.json");
    cIP2_2DScene& scene = made.scene;
    // Black over the whole screen until its screen fades it away.
    AddCover(scene, 2, kFadeSceneItem, kFadeSceneEvent, 1.0f, 0.0f, kFadeContinueLink);
    return SceneFile::Text(scene);
}

std::string MadeTitleScene()
{
    SceneFile::Making made("frontend.json");
    cIP2_2DScene& scene = made.scene;
    // No backdrop: the front end's screens underneath it show through. The prompt sits in the
    // lower part of the screen, within the half height of the widest phone screen (about 440).
    auto* prompt = static_cast<cIP2_2DTxt*>(Add(scene, cIP2_2DTxt::kType, 2, kTitlePromptItem, 0.0f, -320.0f, 900.0f, 90.0f));
    SetTextId(prompt, "FE.Title.Prompt");
    // Last, so it covers the rest: clear until its screen darkens it on the way to the menu.
    AddCover(scene, 3, kTitleFadeItem, kTitleFadeOutEvent, 0.0f, 1.0f, kTitleMasterMenuLink);
    return SceneFile::Text(scene);
}

std::string MadeMasterMenuScene()
{
    SceneFile::Making made("mastermenu.json");
    cIP2_2DScene& scene = made.scene;
    cIP2_2DP* panel = Add(scene, cIP2_2DPoly::kType, 2, kMasterMenuItem, 0.0f, 0.0f, 900.0f, 560.0f);
    // Clear until its screen shows it.
    const float clear[4] = {kNavy[0], kNavy[1], kNavy[2], 0.0f};
    panel->SetColour(clear);
    SceneFile::AddFade(panel, kMasterMenuShowEvent, 0.0f, 20.0f, kNavy, 0.0f, 1.0f);
    auto* title = static_cast<cIP2_2DTxt*>(Add(scene, cIP2_2DTxt::kType, 3, "TXT_MasterMenu", 0.0f, 190.0f, 800.0f, 100.0f));
    SetTextId(title, "FE.MasterMenu.Title");
    AddButton(scene, 4, "BTN_LocalMatch", 30.0f, "FE.MasterMenu.LocalMatch", kLocalMatchLink);
    AddButton(scene, 5, "BTN_Credits", -110.0f, "FE.MasterMenu.Credits", kCreditsLink);
    // Left of the version's corner, clear of it.
    SceneFile::AddButton(scene, 7, "BTN_Options", -130.0f, -220.0f, "FE.MasterMenu.Options", LinkId(kOptionsLink));
    // The build's version, low in the corner: its field writes the text at every refresh.
    cIP2_2DP* version = Add(scene, cIP2_2DTxt::kType, 6, "TXT_Version", 330.0f, -240.0f, 200.0f, 50.0f);
    version->GetBinding().m_FieldID = 12002u << 16 | 146u;
    // Beside the panel, smaller: the settings, the leaderboards, the debug menu (which the flow
    // opens only in the developer and designer modes) and the way online.
    struct Entry
    {
        const char* name;
        const char* text;
        int32_t link;
    };
    const Entry side[] = {{"BTN_Settings", "FE.MasterMenu.Settings", kSettingsLink},
                          {"BTN_Leaderboards", "FE.MasterMenu.Leaderboards", kLeaderboardsLink},
                          {"BTN_DebugMenu", "FE.MasterMenu.DebugMenu", kDebugMenuLink},
                          {"BTN_Online", "FE.MasterMenu.Online", kOnlineLink}};
    // Across the panel from them, the same size: dressing the team, crafting and the player's
    // profile.
    const Entry looks[] = {{"BTN_Customisation", "FE.MasterMenu.Customisation", kCustomisationLink},
                           {"BTN_Crafting", "FE.MasterMenu.Crafting", kCraftingLink},
                           {"BTN_Profile", "FE.MasterMenu.Profile", kProfileLink}};
    uint32_t index = 8;
    const auto column = [&](const auto& entries, float x)
    {
        float y = 30.0f;
        for (const Entry& entry : entries)
        {
            SceneFile::AddButton(scene, index++, entry.name, x, y, entry.text, LinkId(entry.link))
                ->SetRectXYWH(x, y, 360.0f, 80.0f);
            y -= 120.0f;
        }
    };
    column(side, 680.0f);
    column(looks, -680.0f);
    // Above them, the single-player missions.
    SceneFile::AddButton(scene, index, "BTN_Missions", 680.0f, 150.0f, "FE.MasterMenu.Missions", LinkId(kMissionsLink))
        ->SetRectXYWH(680.0f, 150.0f, 360.0f, 80.0f);
    return SceneFile::Text(scene);
}

std::string MadeCreditsScene()
{
    SceneFile::Making made("credits.json");
    cIP2_2DScene& scene = made.scene;
    const float backdrop[4] = {kNavy[0], kNavy[1], kNavy[2], 1.0f};
    Add(scene, cIP2_2DPoly::kType, 2, kCreditsMasterItem, 0.0f, 0.0f, 2400.0f, 1400.0f)->SetColour(backdrop);
    cIP2_2DP* roll = Add(scene, cIP2_2DPoly::kType, 3, kCreditsRollItem, 0.0f, kRollFromY, 10.0f, 10.0f);
    // Its screen runs the roll while the flow is idle.
    SceneFile::AddRise(roll, kCreditsRollEvent, 0.0f, kRollTicks, kRollFromY, kRollToY);
    uint32_t index = 4;
    float y = 0.0f;
    for (const char* line : kCreditLines)
    {
        auto* text = static_cast<cIP2_2DTxt*>(
            Add(scene, cIP2_2DTxt::kType, index++, "TXT_CreditLine", 0.0f, y, 900.0f, 70.0f, roll->GetFullID()));
        SetTextId(text, line);
        y -= kLineSpacing;
    }
    for (const auto& bar : {std::make_pair(kCreditsTopBar, kBarY), std::make_pair(kCreditsBottomBar, -kBarY)})
    {
        const float black[4] = {kBlack[0], kBlack[1], kBlack[2], 1.0f};
        Add(scene, cIP2_2DPoly::kType, index++, bar.first, 0.0f, bar.second, 2400.0f, kBarH)->SetColour(black);
    }
    AddButton(scene, index, "BTN_Back", -410.0f, "FE.Credits.Back", kCreditsBackLink);
    return SceneFile::Text(scene);
}

// The UI of the shipped data, its flow on the legal screen.
class ShippedFlow : public ShippedFlowKit
{
protected:
    // Leaves the legal screen as its screen does once the boot went on.
    void PastLegal()
    {
        Frames(2);
        cIP2_2DP* backdrop = flow.GetCurrentScene2D()->GetItemByName(kLegalFadeItem);
        ASSERT_NE(backdrop, nullptr);
        backdrop->GetEventSystem()->SetEventState(kLegalFadeEvent, 1, 0.0f);
        ASSERT_TRUE(RunTo("Fade"));
    }
};
} // namespace

TEST(FrontEndScenesData, TheScenesShipAsMade)
{
    EXPECT_TRUE(BootData::ShipsAsMade("uidata/menus/fade.json", MadeFadeScene()));
    EXPECT_TRUE(BootData::ShipsAsMade("uidata/menus/frontend.json", MadeTitleScene()));
    EXPECT_TRUE(BootData::ShipsAsMade("uidata/menus/mastermenu.json", MadeMasterMenuScene()));
    EXPECT_TRUE(BootData::ShipsAsMade("uidata/menus/credits.json", MadeCreditsScene()));
}

TEST_F(ShippedFlow, TheFadeSceneFadesItsCoverAwayAndGoesOnToTheTitle)
{
    PastLegal();
    cIP2_2DP* cover = flow.GetCurrentScene2D()->GetItemByName(kFadeSceneItem);
    ASSERT_NE(cover, nullptr);
    Frames(5);
    EXPECT_EQ(cover->GetColours().c[0][3], 1.0f) << "black until its screen fades it";
    EXPECT_EQ(Shown(), "Fade") << "it waits for its screen";
    cover->SetActive(true);
    cover->GetEventSystem()->SetEventState(kFadeSceneEvent, 1, 0.0f);
    Frames(15);
    const float halfway = cover->GetColours().c[0][3];
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 0.8f);
    ASSERT_TRUE(RunTo("FrontEnd", 40));
}

// The title as the flow shows it after the fade: its prompt on show with its own text, the
// cover clear over it until the title's screen darkens it, and then the master menu.
TEST_F(ShippedFlow, TheTitleShowsItsPromptAndItsFadeOutLeadsToTheMasterMenu)
{
    PastLegal();
    cIP2_2DP* fadeCover = flow.GetCurrentScene2D()->GetItemByName(kFadeSceneItem);
    ASSERT_NE(fadeCover, nullptr);
    fadeCover->SetActive(true);
    fadeCover->GetEventSystem()->SetEventState(kFadeSceneEvent, 1, 0.0f);
    ASSERT_TRUE(RunTo("FrontEnd", 60));
    Frames(2);
    cIP2_2DScene* title = flow.GetCurrentScene2D();
    ASSERT_NE(title, nullptr);
    cIP2_2DP* prompt = title->GetItemByName(kTitlePromptItem);
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->IsActive());
    EXPECT_EQ(prompt->GetType(), cIP2_2DTxt::kType);
    EXPECT_STREQ(static_cast<cIP2_2DTxt*>(prompt)->GetLocaliseToken(), "FE.Title.Prompt");
    cIP2_2DP* cover = title->GetItemByName(kTitleFadeItem);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->GetColours().c[0][3], 0.0f) << "the title is not covered while it waits";
    Frames(30);
    EXPECT_EQ(Shown(), "FrontEnd") << "the title waits for its screen";
    cover->GetEventSystem()->SetEventState(kTitleFadeOutEvent, 1, 0.0f);
    Frames(15);
    const float halfway = cover->GetColours().c[0][3];
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 0.8f);
    EXPECT_TRUE(RunTo("MasterMenu", 40));
}

TEST_F(ShippedFlow, TheMasterMenusEntriesLeadToTheLocalMatchTheCreditsAndTheOptionsAndBack)
{
    cIP2_RFlowBase* menu = flow.FindFlowItem(10001u << 16 | 6u);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetName(), "MasterMenu");
    const struct
    {
        const char* button;
        const char* leadsTo;
    } entries[] = {{"BTN_LocalMatch", "LocalSetUp"}, {"BTN_Credits", "Credits"}, {"BTN_Options", "Options"}};
    for (const auto& entry : entries)
    {
        SCOPED_TRACE(entry.button);
        uint32_t to = 0;
        const cIP2_2DP* button = nullptr;
        // The button's exit names the link it takes; the link, the screen it leads to.
        cIP2_RFlowScene copy;
        copy.m_MenuFilename = "menus/mastermenu.json";
        ASSERT_TRUE(copy.Load());
        button = copy.GetScene()->GetItemByName(entry.button);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(menu->FindLinkByXID(button->GetBinding().GetExitID(), &to));
        ASSERT_NE(flow.FindFlowItem(to), nullptr);
        EXPECT_EQ(flow.FindFlowItem(to)->GetName(), entry.leadsTo);
    }
    cIP2_RFlowBase* credits = flow.FindFlowItem(10001u << 16 | 7u);
    ASSERT_NE(credits, nullptr);
    uint32_t back = 0;
    ASSERT_TRUE(credits->FindLinkByXID(LinkId(kCreditsBackLink), &back));
    EXPECT_EQ(back, menu->GetID());
}

TEST_F(ShippedFlow, TheCreditsRiseBetweenTheBarsWhileTheirEventRuns)
{
    cIP2_RFlowScene copy;
    copy.m_MenuFilename = "menus/credits.json";
    ASSERT_TRUE(copy.Load());
    cIP2_2DScene* scene = copy.GetScene();
    ASSERT_NE(scene, nullptr);
    cIP2_2DP* roll = scene->GetItemByName(kCreditsRollItem);
    ASSERT_NE(roll, nullptr);
    for (const char* name : {kCreditsMasterItem, kCreditsTopBar, kCreditsBottomBar, "BTN_Back"})
        EXPECT_NE(scene->GetItemByName(name), nullptr) << name;
    ASSERT_NE(roll->GetEventSystem(), nullptr);
    EXPECT_NE(roll->GetEventSystem()->GetEvent(kCreditsRollEvent), nullptr);
    uint32_t lines = 0;
    for (uint32_t index = 1; index < scene->ItemIndexEnd(); ++index)
        if (const cIP2_2DP* item = scene->GetItemByIndex(index);
            item != nullptr && item->GetType() == cIP2_2DTxt::kType && item->GetParent() == roll)
            ++lines;
    EXPECT_EQ(lines, std::size(kCreditLines));
}

// The shipped roll under its screen: every line starts below the bottom bar and off, comes on
// while it passes between the bars (the bars' own extent included) and is off again once the
// roll has carried it above the top one.
TEST_F(ShippedFlow, TheCreditsScreenShowsEachShippedLineOnlyBetweenTheBars)
{
    for (int frame = 0; frame < 100 && flow.IsBusy(); ++frame)
        Frames(1);
    ASSERT_FALSE(flow.IsBusy());
    cIP2_RFlowScene copy;
    copy.m_MenuFilename = "menus/credits.json";
    ASSERT_TRUE(copy.Load());
    cIP2_2DScene* scene = copy.GetScene();
    ASSERT_NE(scene, nullptr);
    const cIP2_2DP* roll = scene->GetItemByName(kCreditsRollItem);
    ASSERT_NE(roll, nullptr);
    std::vector<const cIP2_2DP*> lines;
    for (uint32_t index = 1; index < scene->ItemIndexEnd(); ++index)
        if (const cIP2_2DP* item = scene->GetItemByIndex(index); item != nullptr && item->GetParent() == roll)
            lines.push_back(item);
    ASSERT_EQ(lines.size(), std::size(kCreditLines));

    ASSERT_EQ(UICallback_Credits(scene->GetRoot(), 1), 1u);
    EXPECT_EQ(CreditsLineCount(), lines.size());
    const float top = kBarY + kBarH / 2.0f, bottom = -kBarY - kBarH / 2.0f;
    std::vector<int> shownFrames(lines.size(), 0);
    // As the flow runs a screen: entry and the first update come before the scene's first
    // layout, then each frame the screen's update and the scene's. From the second frame on the
    // update reads where the scene's last one put the bars and the lines.
    double time = 0.0;
    for (int frame = 0; frame < static_cast<int>(kRollTicks) + 60; ++frame)
    {
        UICallback_Credits(scene->GetRoot(), 2);
        for (size_t i = 0; i < lines.size() && frame > 0; ++i)
        {
            float left = 0.0f, lower = 0.0f, right = 0.0f, upper = 0.0f;
            lines[i]->GetScreenBounds(&left, &lower, &right, &upper);
            ASSERT_EQ(lines[i]->IsActive(), lower < top && upper > bottom) << "line " << i << " at frame " << frame;
            if (frame == 1)
            {
                EXPECT_FALSE(lines[i]->IsActive()) << "line " << i << " starts below the bottom bar";
            }
            shownFrames[i] += lines[i]->IsActive() ? 1 : 0;
        }
        time += 1.0;
        scene->Update(1.0f, time);
    }
    for (size_t i = 0; i < lines.size(); ++i)
    {
        EXPECT_GT(shownFrames[i], 0) << "line " << i << " never came on";
        EXPECT_FALSE(lines[i]->IsActive()) << "line " << i << " ends above the top bar";
    }
    UICallback_Credits(scene->GetRoot(), 3);
}

TEST(FrontEndScenesData, TheMasterMenuShowsTheBuildsVersion)
{
    XDefaultIOSStorage::Install();
    XID_TypeIDSystem::GetInstance();
    cIPB_PathSystem paths;
    ASSERT_TRUE(paths.Initialise("paths", HUX_BUNDLE_SOURCE_DIR "/uidata/"));
    cIP2_2DSystem ui;
    ASSERT_TRUE(ui.Initialise({}, {&RegisterVersionFields}, false, nullptr, nullptr));
    cIP2_RFlowScene menu;
    menu.m_MenuFilename = "menus/mastermenu.json";
    ASSERT_TRUE(menu.Load());
    auto* version = static_cast<cIP2_2DTxt*>(menu.GetScene()->GetItemByName("TXT_Version"));
    ASSERT_NE(version, nullptr);
    ASSERT_EQ(version->GetType(), cIP2_2DTxt::kType);
    version->SetFlag(cIP2_2DP::kDirty_Data);
    version->UpdateData();
    EXPECT_EQ(version->GetText(), std::to_string(GetBuildNumber()) + "." + std::to_string(GetBuildRevision()));
}
