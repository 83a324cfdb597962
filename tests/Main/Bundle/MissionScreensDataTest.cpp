// The shipped mission screens behind the master menu: the mission list with a list of each kind
// (training, campaign, challenges, bonus missions and the content packs' bonus missions), the
// briefing of the remembered mission with its goals, medal times, best time, world record and
// rank, and the mission results with the medal reached against the targets; after a match, the
// screen that takes a mission on to its results and any other match back to the master menu. Each
// file is the text the code below makes; the flow shows them from the shipped data as the program
// does.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "BootDataKit.h"
#include "SceneFileKit.h"
#include "ShippedFlowKit.h"
#include "Skurls/Screens/FrontEndMarks.h"
#include "Skurls/Screens/MasterMenuScenes.h"
#include "ui/Animation/cIP2_2DAni_Exit.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Flow/cIP2_RFlowLink.h"
#include "ui/Flow/cIP2_RFlowQuestion.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DList.h"
#include "ui/Widgets/cIP2_2DMenu.h"
#include "ui/Widgets/cIP2_2DPoly.h"
#include "ui/Widgets/cIP2_2DTex.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace
{
using SceneFile::Add;
using SceneFile::LinkId;

// The flow's links, as the shipped flow numbers them.
constexpr int32_t kBackLink = 1, kMissionsLink = 19, kBriefingLink = 20, kPlayLink = 21;
constexpr int32_t kResultsContinueLink = 1, kToMissionResultsLink = 44, kToMasterMenuLink = 45;
constexpr uint32_t FlowScene(uint32_t index)
{
    return 10001u << 16 | index;
}
constexpr uint32_t kMasterMenuScreen = FlowScene(6), kLoadingMissionItem = FlowScene(15),
                   kMissionListItem = FlowScene(107), kBriefingItem = FlowScene(108), kResultsItem = FlowScene(109);
constexpr uint32_t kRoundResultsItem = FlowScene(17), kQuitMatchItem = 10002u << 16 | 131u, kMatchOverItem = FlowScene(132);
// The panel the after-match screen plays its leaving events on.
constexpr const char* kPanelItem = "MNU_Master";
constexpr uint32_t Callback(uint32_t global)
{
    return 11006u << 16 | global;
}
constexpr uint32_t Field(uint32_t index)
{
    return 12002u << 16 | index;
}
// The remembered mission: the menu bound to it hands the mission to the items inside it.
constexpr uint32_t kRememberedMissionField = 365;
const float kNavy[4] = {0.1f, 0.15f, 0.35f, 1.0f};

void AddPanel(cIP2_2DScene& scene, const char* title)
{
    cIP2_2DP* panel = Add(scene, cIP2_2DPoly::kType, 2, "MNU_Master", 0.0f, 0.0f, 1800.0f, 900.0f);
    panel->SetColour(kNavy);
    auto* text = static_cast<cIP2_2DTxt*>(Add(scene, cIP2_2DTxt::kType, 3, "TXT_Title", 0.0f, 390.0f, 1200.0f, 80.0f));
    SceneFile::SetTextId(text, title);
}

// An item inside the parent, bound to the field for the parent's mission.
cIP2_2DP* AddBound(cIP2_2DScene& scene, uint16_t type, uint32_t index, const char* name, cIP2_2DP* parent, float x,
                   float y, float w, float h, uint32_t field)
{
    cIP2_2DP* item = Add(scene, type, index, name, x, y, w, h, parent->GetFullID());
    if (type == cIP2_2DTxt::kType)
        static_cast<cIP2_2DTxt*>(item)->SetText(" ", 0);
    item->GetBinding().m_FieldID = Field(field);
    item->GetBinding().m_DataParentID = parent->GetFullID();
    return item;
}

// An item a screen shows: its type, name, centre, size and field.
struct ItemRow
{
    uint16_t type;
    const char* name;
    float x, y, w, h;
    uint32_t field;
};

// The rows' items from the index on, inside the parent and for its mission (the scene's own
// items with no parent); the next free index.
template <size_t N>
uint32_t AddItems(cIP2_2DScene& scene, uint32_t index, const ItemRow (&rows)[N], cIP2_2DP* parent)
{
    for (const ItemRow& row : rows)
    {
        if (parent != nullptr)
        {
            AddBound(scene, row.type, index++, row.name, parent, row.x, row.y, row.w, row.h, row.field);
            continue;
        }
        cIP2_2DP* item = Add(scene, row.type, index++, row.name, row.x, row.y, row.w, row.h);
        if (row.type == cIP2_2DTxt::kType)
            static_cast<cIP2_2DTxt*>(item)->SetText(" ", 0);
        item->GetBinding().m_FieldID = Field(row.field);
    }
    return index;
}

// The menu that holds the remembered mission for the items the screen puts in it.
cIP2_2DP* AddMissionMenu(cIP2_2DScene& scene, uint32_t index)
{
    cIP2_2DP* menu = Add(scene, cIP2_2DMenu::kType, index, "MNU_Mission", 0.0f, 0.0f, 1800.0f, 900.0f);
    menu->GetBinding().m_FieldID = Field(kRememberedMissionField);
    return menu;
}

std::string MadeMissionListScene()
{
    SceneFile::Making made("missions.json");
    cIP2_2DScene& scene = made.scene;
    AddPanel(scene, "FE.Missions.Title");
    // One row shape for every list: the mission's title, its medal and its completion mark.
    cIP2_2DP* row = Add(scene, cIP2_2DMenu::kType, 4, "MNU_MissionRow", 0.0f, 0.0f, 320.0f, 70.0f);
    row->SetInvisible(true);
    AddBound(scene, cIP2_2DTxt::kType, 5, "TXT_MissionTitle", row, -30.0f, 0.0f, 240.0f, 50.0f, 2);
    AddBound(scene, cIP2_2DTex::kType, 6, "TEX_MissionMedal", row, 130.0f, 0.0f, 50.0f, 50.0f, 197);
    AddBound(scene, cIP2_2DTex::kType, 7, "TEX_MissionDone", row, -140.0f, 0.0f, 40.0f, 40.0f, 199);
    const struct
    {
        const char* name;
        const char* heading;
        uint32_t field;
    } lists[] = {{"LT_Training", "FE.Missions.Training", 184},   {"LT_Campaign", "FE.Missions.Campaign", 5},
                 {"LT_Challenges", "FE.Missions.Challenges", 185}, {"LT_Bonus", "FE.Missions.Bonus", 478},
                 {"LT_BonusPacks", "FE.Missions.BonusPacks", 658}};
    uint32_t index = 8;
    float x = -700.0f;
    for (const auto& entry : lists)
    {
        auto* heading = static_cast<cIP2_2DTxt*>(Add(scene, cIP2_2DTxt::kType, index++, "TXT_ListHeading", x, 300.0f, 320.0f, 60.0f));
        SceneFile::SetTextId(heading, entry.heading);
        auto* list = static_cast<cIP2_2DList*>(Add(scene, cIP2_2DList::kType, index++, entry.name, x, -20.0f, 320.0f, 560.0f));
        list->SetFlagBits(cIP2_2DP::kFlag_Clickable | cIP2_2DP::kFlag_Focusable, true);
        list->GetBinding().m_FieldID = Field(entry.field);
        list->GetBinding().m_OffsetIndex = -1;
        // A chosen mission is remembered through the remembered mission's field, whose answer
        // the briefing opens on and shows.
        list->SetNDSLocalFieldID(Field(kRememberedMissionField));
        list->GetBinding().m_ExitID = LinkId(kBriefingLink);
        list->SetTemplateID(row->GetFullID());
        x += 350.0f;
    }
    SceneFile::AddButton(scene, index, "BTN_Back", 0.0f, -380.0f, "FE.Missions.Back", LinkId(kBackLink));
    return SceneFile::Text(scene);
}

std::string MadeBriefingScene()
{
    SceneFile::Making made("missionbriefing.json");
    cIP2_2DScene& scene = made.scene;
    AddPanel(scene, "FE.Missions.BriefingTitle");
    cIP2_2DP* mission = AddMissionMenu(scene, 4);
    const ItemRow items[] = {
        {cIP2_2DTxt::kType, "TXT_MissionTitle", 0.0f, 300.0f, 1200.0f, 70.0f, 2},
        {cIP2_2DTex::kType, "TEX_Thumbnail", -600.0f, 120.0f, 400.0f, 260.0f, 4},
        {cIP2_2DTxt::kType, "TXT_Briefing", 200.0f, 160.0f, 1000.0f, 180.0f, 51},
        {cIP2_2DTxt::kType, "TXT_Goal", 200.0f, 20.0f, 1000.0f, 50.0f, 58},
        {cIP2_2DTxt::kType, "TXT_SubGoal1", 200.0f, -30.0f, 1000.0f, 50.0f, 59},
        {cIP2_2DTxt::kType, "TXT_SubGoal2", 200.0f, -80.0f, 1000.0f, 50.0f, 186},
        {cIP2_2DTxt::kType, "TXT_SubGoal3", 200.0f, -130.0f, 1000.0f, 50.0f, 187},
        {cIP2_2DTxt::kType, "TXT_GoldTime", -700.0f, -120.0f, 240.0f, 50.0f, 54},
        {cIP2_2DTxt::kType, "TXT_SilverTime", -700.0f, -170.0f, 240.0f, 50.0f, 55},
        {cIP2_2DTxt::kType, "TXT_BronzeTime", -700.0f, -220.0f, 240.0f, 50.0f, 56},
        {cIP2_2DTxt::kType, "TXT_BestTime", -400.0f, -120.0f, 240.0f, 50.0f, 52},
        {cIP2_2DTex::kType, "TEX_Medal", -400.0f, -200.0f, 80.0f, 80.0f, 197},
        {cIP2_2DTxt::kType, "TXT_WorldRecord", 200.0f, -220.0f, 400.0f, 50.0f, 53},
        {cIP2_2DTxt::kType, "TXT_Rank", 600.0f, -220.0f, 200.0f, 50.0f, 198},
        {cIP2_2DTex::kType, "TEX_Completed", 700.0f, 300.0f, 80.0f, 80.0f, 199},
    };
    uint32_t index = AddItems(scene, 5, items, mission);
    SceneFile::AddButton(scene, index++, "BTN_Back", -300.0f, -380.0f, "FE.Missions.Back", LinkId(kBackLink));
    SceneFile::AddButton(scene, index, "BTN_Play", 300.0f, -380.0f, "FE.Missions.Play", LinkId(kPlayLink));
    return SceneFile::Text(scene);
}

std::string MadeResultsScene()
{
    SceneFile::Making made("missionresults.json");
    cIP2_2DScene& scene = made.scene;
    AddPanel(scene, "FE.Missions.ResultsTitle");
    cIP2_2DP* mission = AddMissionMenu(scene, 4);
    // The round's own result: its title, the time taken, the medal and the next target.
    const ItemRow round[] = {
        {cIP2_2DTxt::kType, "TXT_ResultTitle", 0.0f, 290.0f, 1200.0f, 70.0f, 193},
        {cIP2_2DTxt::kType, "TXT_FailTitle", 0.0f, 220.0f, 1200.0f, 60.0f, 489},
        {cIP2_2DTxt::kType, "TXT_RoundTime", 0.0f, 120.0f, 400.0f, 60.0f, 97},
        {cIP2_2DTex::kType, "TEX_RoundMedal", -300.0f, 120.0f, 100.0f, 100.0f, 191},
        {cIP2_2DTxt::kType, "TXT_NextTarget", 0.0f, 40.0f, 600.0f, 60.0f, 192},
        {cIP2_2DTxt::kType, "TXT_GoldTarget", -400.0f, -40.0f, 300.0f, 50.0f, 196},
        {cIP2_2DTxt::kType, "TXT_SilverTarget", 0.0f, -40.0f, 300.0f, 50.0f, 195},
        {cIP2_2DTxt::kType, "TXT_BronzeTarget", 400.0f, -40.0f, 300.0f, 50.0f, 194},
    };
    // The mission's records after the round.
    const ItemRow records[] = {
        {cIP2_2DTxt::kType, "TXT_BestTime", -400.0f, -160.0f, 300.0f, 50.0f, 52},
        {cIP2_2DTxt::kType, "TXT_WorldRecord", 0.0f, -160.0f, 300.0f, 50.0f, 53},
        {cIP2_2DTxt::kType, "TXT_Rank", 400.0f, -160.0f, 300.0f, 50.0f, 198},
    };
    const uint32_t index = AddItems(scene, AddItems(scene, 5, round, nullptr), records, mission);
    SceneFile::AddButton(scene, index, "BTN_Continue", 0.0f, -380.0f, "FE.Missions.Continue", LinkId(kBackLink));
    return SceneFile::Text(scene);
}

// Where a match leaves for once it is over: its screen opens as the front end's return target says
// (the quit question sets it from the match type), 1 and 2 (a mission) on event 9, the others on
// event 10; each leaves at once. A match that names no target (0) waits for the player's Continue.
std::string MadeMatchOverScene()
{
    SceneFile::Making made("matchover.json");
    cIP2_2DScene& scene = made.scene;
    cIP2_2DP* panel = Add(scene, cIP2_2DPoly::kType, 2, kPanelItem, 0.0f, 0.0f, 1800.0f, 900.0f);
    panel->SetColour(kNavy);
    SceneFile::AddExit(panel, kAccessPointSinglePlayerEvent, 1.0f, kToMissionResultsLink);
    SceneFile::AddExit(panel, kAccessPointMultiplayerEvent, 1.0f, kToMasterMenuLink);
    SceneFile::AddButton(scene, 3, "BTN_Continue", 0.0f, -380.0f, "FE.Missions.Continue", LinkId(kToMasterMenuLink));
    return SceneFile::Text(scene);
}

cIP2_2DScene* LoadedScene(cIP2_RFlowScene& copy, const char* file)
{
    copy.m_MenuFilename = file;
    return copy.Load() ? copy.GetScene() : nullptr;
}

class ShippedMissionFlow : public ShippedFlowKit
{
protected:
    // Where the item of the screen's scene leads through the screen's links.
    // The item a link of that index out of the flow item leads to.
    cIP2_RFlowBase* Linked(uint32_t from, uint32_t index)
    {
        const cIP2_RFlowBase* item = flow.FindFlowItem(from);
        const cIP2_RFlowLink* link = item != nullptr ? item->FindLinkByIndex(index) : nullptr;
        return link != nullptr ? flow.FindFlowItem(link->m_ConnectedToID) : nullptr;
    }
    std::string NameOf(const cIP2_RFlowBase* item) { return item != nullptr ? item->GetName() : "<none>"; }

    std::string LeadsTo(uint32_t screen, const char* file, const char* itemName)
    {
        cIP2_RFlowScene copy;
        cIP2_2DScene* scene = LoadedScene(copy, file);
        const cIP2_2DP* item = scene != nullptr ? scene->GetItemByName(itemName) : nullptr;
        cIP2_RFlowBase* from = flow.FindFlowItem(screen);
        uint32_t to = 0;
        if (item == nullptr || from == nullptr || !from->FindLinkByXID(item->GetBinding().GetExitID(), &to))
            return "<no link>";
        cIP2_RFlowBase* target = flow.FindFlowItem(to);
        return target != nullptr ? target->GetName() : "<none>";
    }
};
} // namespace

TEST(MissionScreensData, TheScenesShipAsMade)
{
    EXPECT_TRUE(BootData::ShipsAsMade("uidata/menus/missions.json", MadeMissionListScene()));
    EXPECT_TRUE(BootData::ShipsAsMade("uidata/menus/missionbriefing.json", MadeBriefingScene()));
    EXPECT_TRUE(BootData::ShipsAsMade("uidata/menus/missionresults.json", MadeResultsScene()));
    EXPECT_TRUE(BootData::ShipsAsMade("uidata/menus/matchover.json", MadeMatchOverScene()));
}

// The master menu's missions entry leads to the list, a chosen mission to its briefing, whose
// Play loads the mission; each screen's Back (the results' Continue) goes one step back.
TEST_F(ShippedMissionFlow, TheMissionScreensAreReachedFromTheMasterMenuAndLeadBack)
{
    const struct
    {
        uint32_t screen;
        const char* file;
        const char* item;
        const char* leadsTo;
    } links[] = {
        {kMasterMenuScreen, "menus/mastermenu.json", "BTN_Missions", "MissionList"},
        {kMissionListItem, "menus/missions.json", "LT_Training", "MissionBriefing"},
        {kMissionListItem, "menus/missions.json", "LT_BonusPacks", "MissionBriefing"},
        {kMissionListItem, "menus/missions.json", "BTN_Back", "MasterMenu"},
        {kBriefingItem, "menus/missionbriefing.json", "BTN_Play", "LoadingMission"},
        {kBriefingItem, "menus/missionbriefing.json", "BTN_Back", "MissionList"},
        {kResultsItem, "menus/missionresults.json", "BTN_Continue", "MissionList"},
    };
    for (const auto& link : links)
        EXPECT_EQ(LeadsTo(link.screen, link.file, link.item), link.leadsTo) << link.item;
    ASSERT_NE(flow.FindFlowItem(kLoadingMissionItem), nullptr);
    for (uint32_t screen : {kMissionListItem, kBriefingItem, kResultsItem})
    {
        auto* scene = dynamic_cast<cIP2_RFlowScene*>(flow.FindFlowItem(screen));
        ASSERT_NE(scene, nullptr) << screen;
        cIP2_RFlowScene copy;
        EXPECT_NE(LoadedScene(copy, scene->m_MenuFilename.c_str()), nullptr) << scene->m_MenuFilename;
    }
}

// The items the fields fill: each list by its kind, and the briefing's and the results' items
// for the remembered mission inside the menu that holds it.
TEST_F(ShippedMissionFlow, TheScreensItemsAreBoundToTheMissionFields)
{
    const struct
    {
        const char* file;
        const char* item;
        uint32_t field;
        bool forTheMission;
    } bound[] = {
        {"menus/missions.json", "LT_Training", 184, false},
        {"menus/missions.json", "LT_Campaign", 5, false},
        {"menus/missions.json", "LT_Challenges", 185, false},
        {"menus/missions.json", "LT_Bonus", 478, false},
        {"menus/missions.json", "LT_BonusPacks", 658, false},
        {"menus/missionbriefing.json", "MNU_Mission", kRememberedMissionField, false},
        {"menus/missionbriefing.json", "TXT_Briefing", 51, true},
        {"menus/missionbriefing.json", "TXT_SubGoal3", 187, true},
        {"menus/missionbriefing.json", "TXT_WorldRecord", 53, true},
        {"menus/missionbriefing.json", "TXT_Rank", 198, true},
        {"menus/missionbriefing.json", "TEX_Medal", 197, true},
        {"menus/missionresults.json", "TXT_ResultTitle", 193, false},
        {"menus/missionresults.json", "TEX_RoundMedal", 191, false},
        {"menus/missionresults.json", "TXT_NextTarget", 192, false},
        {"menus/missionresults.json", "TXT_BestTime", 52, true},
    };
    // A row chosen in any list is remembered as the mission the briefing shows.
    {
        cIP2_RFlowScene copy;
        cIP2_2DScene* scene = LoadedScene(copy, "menus/missions.json");
        ASSERT_NE(scene, nullptr);
        for (const char* name : {"LT_Training", "LT_Campaign", "LT_Challenges", "LT_Bonus", "LT_BonusPacks"})
        {
            const auto* list = dynamic_cast<const cIP2_2DList*>(scene->GetItemByName(name));
            ASSERT_NE(list, nullptr) << name;
            EXPECT_EQ(list->GetNDSLocalFieldID(), Field(kRememberedMissionField)) << name;
        }
    }
    for (const auto& row : bound)
    {
        SCOPED_TRACE(std::string(row.file) + " " + row.item);
        cIP2_RFlowScene copy;
        cIP2_2DScene* scene = LoadedScene(copy, row.file);
        ASSERT_NE(scene, nullptr);
        cIP2_2DP* item = scene->GetItemByName(row.item);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetBinding().m_FieldID, Field(row.field));
        const cIP2_2DP* menu = scene->GetItemByName("MNU_Mission");
        if (row.forTheMission)
        {
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(item->GetBinding().m_DataParentID, menu->GetFullID());
        }
    }
}

// A round's results lead on (the match is over) to the quit question, which leaves the match's
// session and sets the front end's return target, and then to the screen that opens by it: a
// mission (targets 1 and 2) goes on to its results and from there to the mission list, which takes
// the target back; a multiplayer match (3, 4) goes to the master menu. Driven by the screen's own
// callback on the shipped scene, the exit its event plays followed through the flow's links.
TEST_F(ShippedMissionFlow, AMissionsEndLeadsToItsResultsAndAnyOtherMatchToTheMasterMenu)
{
    cIP2_RFlowBase* over = Linked(kRoundResultsItem, kResultsContinueLink);
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->GetName(), "MatchContinues");
    auto* quit = dynamic_cast<cIP2_RFlowQuestion*>(Linked(over->GetID(), 0));
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->GetID(), kQuitMatchItem);
    // Questions are looked up by their kind and local index.
    EXPECT_EQ(quit->m_QuestionID, 11001u << 16 | 19u);
    auto* screen = dynamic_cast<cIP2_RFlowScene*>(Linked(kQuitMatchItem, 0));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetID(), kMatchOverItem);
    EXPECT_EQ(screen->m_GlobalCallbackID, Callback(260));
    auto* list = dynamic_cast<cIP2_RFlowScene*>(flow.FindFlowItem(kMissionListItem));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_GlobalCallbackID, Callback(265)) << "the mission list takes the return target back";
    EXPECT_EQ(LeadsTo(kMatchOverItem, "menus/matchover.json", "BTN_Continue"), "MasterMenu");

    const struct
    {
        uint32_t target;
        const char* leadsTo;
    } cases[] = {{1, "MissionResults"}, {2, "MissionResults"}, {3, "MasterMenu"}, {4, "MasterMenu"}, {0, "<stays>"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE("return target " + std::to_string(c.target));
        cIP2_RFlowScene copy;
        cIP2_2DScene* scene = LoadedScene(copy, screen->m_MenuFilename.c_str());
        ASSERT_NE(scene, nullptr);
        cIP2_2DP* panel = scene->GetItemByName(kPanelItem);
        ASSERT_NE(panel, nullptr);
        FrontEndMarks::Get().ReturnTarget = c.target;
        UICallback_LeaderboardAccessPoint(scene->GetRoot(), 1);
        std::string reached = "<stays>";
        for (int32_t event : {kAccessPointSinglePlayerEvent, kAccessPointMultiplayerEvent})
        {
            const cIP2_2DEvent* played = panel->GetEventSystem() != nullptr ? panel->GetEventSystem()->GetEvent(event)
                                                                           : nullptr;
            if (played == nullptr || !played->m_active)
                continue;
            for (size_t i = 0; i < played->GetStepCount(); ++i)
            {
                if (const auto* exit = dynamic_cast<const cIP2_2DAni_Exit*>(played->GetStep(i)))
                    reached = NameOf(Linked(kMatchOverItem, uint32_t(exit->m_keys.outputIndex)));
            }
        }
        UICallback_LeaderboardAccessPoint(scene->GetRoot(), 3);
        EXPECT_EQ(reached, c.leadsTo);
    }
    FrontEndMarks::Get().Reset();
}
