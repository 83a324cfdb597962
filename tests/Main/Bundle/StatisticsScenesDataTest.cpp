// The shipped statistics screens: the player's profile (level, XP, completion, ranked and
// unranked results, vehicle records, crafted weapons, Forts wins, name and picture) and the
// ranked profile (tier, points to the next tier, progress, board position), each item bound to
// its field. The master menu's profile button opens the first, whose ranked button opens the
// second; both lead back. Each file is the text the code below makes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "BootDataKit.h"
#include "OnlineSceneKit.h"
#include "SceneFileKit.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DList.h"
#include "ui/Widgets/cIP2_2DTex.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace
{
using OnlineScene::AddBoundText;
using OnlineScene::AddFieldButton;
using OnlineScene::AddPanel;
using OnlineScene::Field;
using OnlineScene::FlowScene;
using SceneFile::Add;
using SceneFile::LinkId;

constexpr int32_t kBackLink = 1, kProfileLink = 35, kRankedLink = 36;
constexpr uint32_t kMasterMenuScene = FlowScene(6), kBackgroundScene = FlowScene(12);
constexpr uint32_t kProfileScene = FlowScene(125), kRankedScene = FlowScene(126);

// One line of a screen: its label's text id and the field that fills its value.
struct Line
{
    const char* name;
    const char* label;
    uint32_t field;
};

const Line kProfileLines[] = {
    {"TXT_Level", "FE.Profile.Level", 327},
    {"TXT_XP", "FE.Profile.XP", 479},
    {"TXT_LevelProgress", "FE.Profile.LevelProgress", 328},
    {"TXT_Training", "FE.Profile.Training", 329},
    {"TXT_Campaign", "FE.Profile.Campaign", 330},
    {"TXT_Challenges", "FE.Profile.Challenges", 331},
    {"TXT_RankedPlayed", "FE.Profile.RankedPlayed", 335},
    {"TXT_RankedWinRate", "FE.Profile.RankedWinRate", 336},
    {"TXT_RankedDeathsPerKill", "FE.Profile.RankedDeathsPerKill", 337},
    {"TXT_UnrankedPlayed", "FE.Profile.UnrankedPlayed", 338},
    {"TXT_UnrankedWinRate", "FE.Profile.UnrankedWinRate", 339},
    {"TXT_UnrankedDeathsPerKill", "FE.Profile.UnrankedDeathsPerKill", 340},
    {"TXT_HighestTier", "FE.Profile.HighestTier", 332},
    {"TXT_FortsWon", "FE.Profile.FortsWon", 706},
};
// The vehicles' kills and times, a column each.
const Line kVehicleLines[] = {
    {"TXT_TankKills", "FE.Profile.TankKills", 464},     {"TXT_HelicopterKills", "FE.Profile.HelicopterKills", 465},
    {"TXT_MechKills", "FE.Profile.MechKills", 466},     {"TXT_TankTime", "FE.Profile.TankTime", 467},
    {"TXT_HelicopterTime", "FE.Profile.HelicopterTime", 468}, {"TXT_MechTime", "FE.Profile.MechTime", 469},
};
const Line kRankedLines[] = {
    {"TXT_Tier", "FE.RankedProfile.Tier", 406},
    {"TXT_PointsToNext", "FE.RankedProfile.PointsToNext", 407},
    {"TXT_TierProgress", "FE.RankedProfile.Progress", 679},
    {"TXT_WorldRank", "FE.RankedProfile.WorldRank", 678},
};

// The lines down the left from y, a label and its value each; the next free index.
uint32_t AddLines(cIP2_2DScene& scene, uint32_t index, const Line* lines, size_t count, float x, float y)
{
    for (size_t i = 0; i < count; ++i, y -= 62.0f)
    {
        auto* label = static_cast<cIP2_2DTxt*>(Add(scene, cIP2_2DTxt::kType, index++, "TXT_Label", x, y, 480.0f, 50.0f));
        SceneFile::SetTextId(label, lines[i].label);
        AddBoundText(scene, index++, lines[i].name, x + 420.0f, y, 300.0f, lines[i].field);
    }
    return index;
}

cIP2_2DP* AddPicture(cIP2_2DScene& scene, uint32_t index, const char* name, float x, float y, float size, uint32_t field)
{
    cIP2_2DP* picture = Add(scene, cIP2_2DTex::kType, index, name, x, y, size, size);
    picture->GetBinding().m_FieldID = Field(field);
    return picture;
}

std::string MadeProfileScene()
{
    SceneFile::Making made("playerprofile.json");
    cIP2_2DScene& scene = made.scene;
    AddPanel(scene, "FE.Profile.Title", 1900.0f, 1300.0f);
    // The player: picture and name above the numbers.
    AddPicture(scene, 4, "TEX_Avatar", -800.0f, 500.0f, 128.0f, 370);
    AddBoundText(scene, 5, "TXT_PlayerName", -450.0f, 500.0f, 500.0f, 103);
    uint32_t index = AddLines(scene, 6, kProfileLines, std::size(kProfileLines), -800.0f, 380.0f);
    index = AddLines(scene, index, kVehicleLines, std::size(kVehicleLines), 150.0f, 380.0f);
    // The most crafted weapons, a row each with the weapon's icon.
    cIP2_2DP* row = SceneFile::AddRowTemplate(scene, index++, "MNU_CraftedRow", 140.0f, 140.0f);
    cIP2_2DP* icon = Add(scene, cIP2_2DTex::kType, index++, "TEX_CraftedIcon", 0.0f, 0.0f, 120.0f, 120.0f, row->GetFullID());
    icon->GetBinding().m_FieldID = Field(342);
    icon->GetBinding().m_DataParentID = row->GetFullID();
    auto* crafted = static_cast<cIP2_2DList*>(
        Add(scene, cIP2_2DList::kType, index++, "LT_Crafted", 450.0f, -200.0f, 750.0f, 150.0f));
    crafted->GetBinding().m_FieldID = Field(341);
    crafted->GetBinding().m_OffsetIndex = -1;
    crafted->SetTemplateID(row->GetFullID());
    auto* craftedLabel =
        static_cast<cIP2_2DTxt*>(Add(scene, cIP2_2DTxt::kType, index++, "TXT_Label", 450.0f, -90.0f, 750.0f, 50.0f));
    SceneFile::SetTextId(craftedLabel, "FE.Profile.MostCrafted");
    AddFieldButton(scene, index++, "BTN_Ranked", 450.0f, -500.0f, "FE.Profile.Ranked", 0, kRankedLink);
    AddFieldButton(scene, index, "BTN_Back", -450.0f, -500.0f, "FE.Profile.Back", 0, kBackLink);
    return SceneFile::Text(scene);
}

std::string MadeRankedScene()
{
    SceneFile::Making made("rankedprofile.json");
    cIP2_2DScene& scene = made.scene;
    AddPanel(scene, "FE.RankedProfile.Title", 1300.0f, 900.0f);
    AddPicture(scene, 4, "TEX_TierIcon", -450.0f, 250.0f, 160.0f, 404);
    const uint32_t index = AddLines(scene, 5, kRankedLines, std::size(kRankedLines), -250.0f, 280.0f);
    AddFieldButton(scene, index, "BTN_Refresh", 300.0f, -320.0f, "FE.RankedProfile.Refresh", 565);
    AddFieldButton(scene, index + 1, "BTN_Back", -300.0f, -320.0f, "FE.Profile.Back", 0, kBackLink);
    return SceneFile::Text(scene);
}

class ShippedStatisticsFlow : public ShippedScreensFlow
{
};
} // namespace

TEST(StatisticsScenesData, TheScenesShipAsMade)
{
    EXPECT_TRUE(BootData::ShipsAsMade("uidata/menus/playerprofile.json", MadeProfileScene()));
    EXPECT_TRUE(BootData::ShipsAsMade("uidata/menus/rankedprofile.json", MadeRankedScene()));
}

// The master menu's profile button leads to the profile, its ranked button on to the ranked
// profile; each leads back where it came from, over the front end's background.
TEST_F(ShippedStatisticsFlow, TheProfileIsReachedFromTheMasterMenuAndLeadsBack)
{
    const struct
    {
        uint32_t scene;
        const char* name;
        const char* file;
        uint32_t back;
    } screens[] = {
        {kProfileScene, "PlayerProfile", "menus/playerprofile.json", kMasterMenuScene},
        {kRankedScene, "RankedProfile", "menus/rankedprofile.json", kProfileScene},
    };
    for (const auto& s : screens)
    {
        SCOPED_TRACE(s.name);
        cIP2_RFlowScene* screen = Scene(s.scene);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->GetName(), s.name);
        EXPECT_EQ(screen->m_MenuFilename, s.file);
        EXPECT_EQ(screen->m_BGSceneID, kBackgroundScene);
        uint32_t to = 0;
        ASSERT_TRUE(screen->FindLinkByXID(LinkId(kBackLink), &to));
        EXPECT_EQ(to, s.back);
    }
    uint32_t to = 0;
    ASSERT_TRUE(Scene(kMasterMenuScene)->FindLinkByXID(LinkId(kProfileLink), &to));
    EXPECT_EQ(to, kProfileScene);
    ASSERT_TRUE(Scene(kProfileScene)->FindLinkByXID(LinkId(kRankedLink), &to));
    EXPECT_EQ(to, kRankedScene);

    // The master menu's button takes that link.
    cIP2_RFlowScene menu;
    menu.m_MenuFilename = "menus/mastermenu.json";
    ASSERT_TRUE(menu.Load());
    const cIP2_2DP* button = menu.GetScene()->GetItemByName("BTN_Profile");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetBinding().GetExitID(), LinkId(kProfileLink));
}

// The screens show the flow by themselves; the values' items are bound to their fields.
TEST_F(ShippedStatisticsFlow, TheProfileShowsItsItemsBoundToTheirFields)
{
    Show(125, "PlayerProfile", 10);
    ASSERT_EQ(Shown(), "PlayerProfile");
    const cIP2_2DScene* scene = flow.GetCurrentScene2D();
    for (const Line& line : kProfileLines)
    {
        const cIP2_2DP* item = scene->GetItemByName(line.name);
        ASSERT_NE(item, nullptr) << line.name;
        EXPECT_EQ(item->GetBinding().m_FieldID, Field(line.field)) << line.name;
    }
    EXPECT_EQ(scene->GetItemByName("LT_Crafted")->GetBinding().m_FieldID, Field(341));
    EXPECT_EQ(scene->GetItemByName("TEX_Avatar")->GetBinding().m_FieldID, Field(370));
}

TEST(StatisticsScenesData, EveryTextTheScreensNameIsWritten)
{
    const std::set<std::string> ids = BootData::GuiTextIds();
    std::vector<std::string> named = {"FE.Profile.Title",     "FE.Profile.MostCrafted", "FE.Profile.Ranked",
                                      "FE.Profile.Back",      "FE.RankedProfile.Title", "FE.RankedProfile.Refresh",
                                      "FE.MasterMenu.Profile", "FE.Busy.Title"};
    for (const Line& line : kProfileLines)
        named.push_back(line.label);
    for (const Line& line : kVehicleLines)
        named.push_back(line.label);
    for (const Line& line : kRankedLines)
        named.push_back(line.label);
    for (const std::string& id : named)
        EXPECT_EQ(ids.count(id), 1u) << id;
}
