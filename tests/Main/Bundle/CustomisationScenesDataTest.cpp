// The shipped customisation and crafting screens. The customisation screen shows the reward
// groups as tabs, the hats with their pictures, names and a way to wear each, the badges and
// health-bar looks to switch on and off with the look they give, and saves the worn rewards; the
// crafting screen lists what can be crafted with its icon, name, description, the four
// ingredients it takes and how many the player has crafted. Each file is the text the code
// below makes; the flow shows them over the front end's background and leads back to the master
// menu, and every text id they name has a text.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "BootDataKit.h"
#include "SceneFileKit.h"
#include "ShippedFlowKit.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DButton.h"
#include "ui/Widgets/cIP2_2DList.h"
#include "ui/Widgets/cIP2_2DMenu.h"
#include "ui/Widgets/cIP2_2DPoly.h"
#include "ui/Widgets/cIP2_2DTex.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace
{
using SceneFile::Add;
using SceneFile::AddRowTemplate;
using SceneFile::LinkId;

constexpr int32_t kBackLink = 1;
constexpr uint32_t FlowScene(uint32_t index)
{
    return 10001u << 16 | index;
}
constexpr uint32_t kMasterMenuScene = FlowScene(6), kBackgroundScene = FlowScene(12);
constexpr uint32_t kCustomisationScene = FlowScene(97), kCraftingScene = FlowScene(98);
constexpr uint32_t Field(uint32_t index)
{
    return 12002u << 16 | index;
}
const float kNavy[4] = {0.1f, 0.15f, 0.35f, 1.0f};

void AddPanel(cIP2_2DScene& scene, const char* title)
{
    cIP2_2DP* panel = Add(scene, cIP2_2DPoly::kType, 2, "MNU_Master", 0.0f, 0.0f, 1400.0f, 900.0f);
    panel->SetColour(kNavy);
    auto* text = static_cast<cIP2_2DTxt*>(Add(scene, cIP2_2DTxt::kType, 3, "TXT_Title", 0.0f, 400.0f, 900.0f, 70.0f));
    SceneFile::SetTextId(text, title);
}

// An item of a row template showing the field for the row it is cloned for.
cIP2_2DP* AddRowItem(cIP2_2DScene& scene, uint16_t type, uint32_t index, const char* name, cIP2_2DP* row, float x,
                     float w, uint32_t field)
{
    cIP2_2DP* item = Add(scene, type, index, name, x, 0.0f, w, 50.0f, row->GetFullID());
    if (type == cIP2_2DTxt::kType)
        static_cast<cIP2_2DTxt*>(item)->SetText(" ", 0);
    item->GetBinding().m_FieldID = Field(field);
    item->GetBinding().m_DataParentID = row->GetFullID();
    return item;
}

// A row button: tapped, it commits its field for the row it is cloned for.
cIP2_2DP* AddRowButton(cIP2_2DScene& scene, uint32_t index, const char* name, cIP2_2DP* row, float x,
                       const char* text, uint32_t field)
{
    cIP2_2DP* button = Add(scene, cIP2_2DButton::kType, index, name, x, 0.0f, 220.0f, 50.0f, row->GetFullID());
    button->SetStyle("Normal");
    button->SetDataText(text);
    button->SetFlagBits(cIP2_2DP::kFlag_Clickable | cIP2_2DP::kFlag_Focusable, true);
    button->GetBinding().m_FieldID = Field(field);
    button->GetBinding().m_DataParentID = row->GetFullID();
    return button;
}

cIP2_2DList* AddList(cIP2_2DScene& scene, uint32_t index, const char* name, float x, float y, float w, float h,
                     uint32_t field, const cIP2_2DP* row)
{
    auto* list = static_cast<cIP2_2DList*>(Add(scene, cIP2_2DList::kType, index, name, x, y, w, h));
    list->SetFlagBits(cIP2_2DP::kFlag_Clickable | cIP2_2DP::kFlag_Focusable, true);
    list->GetBinding().m_FieldID = Field(field);
    list->GetBinding().m_OffsetIndex = -1;
    list->SetTemplateID(row->GetFullID());
    return list;
}

std::string MadeCustomisationScene()
{
    SceneFile::Making made("customisation.json");
    cIP2_2DScene& scene = made.scene;
    AddPanel(scene, "FE.Customisation.Title");
    // The twelve groups as tabs, by name.
    cIP2_2DP* groupRow = AddRowTemplate(scene, 4, "LST_GroupRow", 200.0f, 50.0f);
    AddRowItem(scene, cIP2_2DTxt::kType, 5, "TXT_GroupName", groupRow, 0.0f, 190.0f, 410);
    AddList(scene, 6, "LST_Groups", -560.0f, 20.0f, 220.0f, 700.0f, 411, groupRow);
    // The hats: picture, name and a button that puts the hat on the team and saves.
    cIP2_2DP* hatRow = AddRowTemplate(scene, 7, "LST_HatRow", 620.0f, 60.0f);
    AddRowItem(scene, cIP2_2DTex::kType, 8, "TEX_HatPreview", hatRow, -250.0f, 60.0f, 375);
    AddRowItem(scene, cIP2_2DTxt::kType, 9, "TXT_HatName", hatRow, -40.0f, 300.0f, 376);
    AddRowButton(scene, 10, "BTN_HatEquip", hatRow, 200.0f, "FE.Customisation.Equip", 377);
    AddList(scene, 11, "LST_Hats", -100.0f, 80.0f, 640.0f, 560.0f, 398, hatRow);
    // The badges and health-bar looks: each row switches its reward on or off.
    cIP2_2DP* badgeRow = AddRowTemplate(scene, 12, "LST_BadgeRow", 400.0f, 60.0f);
    AddRowItem(scene, cIP2_2DTxt::kType, 13, "TXT_BadgeToggle", badgeRow, 0.0f, 380.0f, 684);
    AddList(scene, 14, "LST_Badges", 460.0f, 120.0f, 420.0f, 420.0f, 681, badgeRow);
    cIP2_2DP* frame = Add(scene, cIP2_2DTex::kType, 15, "TEX_HealthBar", 460.0f, -160.0f, 300.0f, 60.0f);
    frame->GetBinding().m_FieldID = Field(687);
    cIP2_2DP* save = SceneFile::AddButton(scene, 16, "BTN_Save", -260.0f, -370.0f, "FE.Customisation.Save", 0);
    save->GetBinding().m_FieldID = Field(685);
    SceneFile::AddButton(scene, 17, "BTN_Back", 260.0f, -370.0f, "FE.Customisation.Back", LinkId(kBackLink));
    return SceneFile::Text(scene);
}

std::string MadeCraftingScene()
{
    SceneFile::Making made("crafting.json");
    cIP2_2DScene& scene = made.scene;
    AddPanel(scene, "FE.CraftingScreen.Title");
    cIP2_2DP* row = AddRowTemplate(scene, 4, "LST_CraftRow", 1300.0f, 70.0f);
    AddRowItem(scene, cIP2_2DTex::kType, 5, "TEX_CraftBackground", row, -610.0f, 64.0f, 546);
    AddRowItem(scene, cIP2_2DTex::kType, 6, "TEX_CraftIcon", row, -610.0f, 56.0f, 545);
    AddRowItem(scene, cIP2_2DTxt::kType, 7, "TXT_CraftName", row, -440.0f, 260.0f, 380);
    AddRowItem(scene, cIP2_2DTxt::kType, 8, "TXT_CraftDescription", row, -60.0f, 480.0f, 382);
    const struct
    {
        const char* name;
        uint32_t field;
    } ingredients[] = {
        {"TXT_Tears", 383}, {"TXT_Sauce", 384}, {"TXT_Seeds", 385}, {"TXT_Paste", 386}, {"TXT_Crafted", 389},
    };
    uint32_t index = 9;
    float x = 250.0f;
    for (const auto& ingredient : ingredients)
    {
        AddRowItem(scene, cIP2_2DTxt::kType, index++, ingredient.name, row, x, 70.0f, ingredient.field);
        x += 80.0f;
    }
    AddList(scene, index++, "LST_Craftable", 0.0f, 0.0f, 1320.0f, 680.0f, 379, row);
    SceneFile::AddButton(scene, index, "BTN_Back", 0.0f, -380.0f, "FE.CraftingScreen.Back", LinkId(kBackLink));
    return SceneFile::Text(scene);
}

std::set<uint32_t> BoundFields(const std::string& text)
{
    std::set<uint32_t> bound;
    const std::string key = "\"m_FieldID\"";
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1))
        if (const uint32_t id = static_cast<uint32_t>(std::stoul(text.substr(text.find(':', at) + 1))); id != 0)
            bound.insert(id & 0xFFFFu);
    return bound;
}
} // namespace

TEST(CustomisationScenesData, TheScenesShipAsMade)
{
    EXPECT_TRUE(BootData::ShipsAsMade("uidata/menus/customisation.json", MadeCustomisationScene()));
    EXPECT_TRUE(BootData::ShipsAsMade("uidata/menus/crafting.json", MadeCraftingScene()));
}

TEST(CustomisationScenesData, EachScreenBindsItsFieldsAndEveryTextIsWritten)
{
    EXPECT_EQ(BoundFields(MadeCustomisationScene()),
              (std::set<uint32_t>{375, 376, 377, 398, 410, 411, 681, 684, 685, 687}));
    EXPECT_EQ(BoundFields(MadeCraftingScene()),
              (std::set<uint32_t>{379, 380, 382, 383, 384, 385, 386, 389, 545, 546}));
    const std::set<std::string> ids = BootData::GuiTextIds();
    for (const char* id : {"FE.Customisation.Title", "FE.Customisation.Equip", "FE.Customisation.Save",
                           "FE.Customisation.Back", "FE.CraftingScreen.Title", "FE.CraftingScreen.Back"})
        EXPECT_EQ(ids.count(id), 1u) << id;
    // The group tabs' names and the catalogue's reward names.
    for (const char* group : {"Hat", "Mouth", "Eyes", "Gravestone", "VictoryDance", "Fanfare", "SpeechBank", "Ranked",
                              "XP", "HealthBarBG", "HealthBarEffect", "Forts"})
        EXPECT_EQ(ids.count(std::string("reward.name.") + group), 1u) << group;
    for (const char* reward : {"TrainingCap", "PartyHat", "Moustache", "GooglyEyes", "TrophyStone", "Jig", "Trumpets",
                               "Pirate", "Rank1", "Rank5", "TrainingXP", "VeteranXP", "GoldFrame", "Sparkle",
                               "CastleFort"})
        EXPECT_EQ(ids.count(std::string("Gui.Rewards.") + reward), 1u) << reward;
}

// Both screens stand over the background and lead back to the master menu.
using CustomisationFlow = ShippedFlowKit;

TEST_F(CustomisationFlow, TheFlowShowsBothScreensAndLeadsBack)
{
    const struct
    {
        uint32_t id;
        const char* name;
        const char* list;
    } screens[] = {{kCustomisationScene, "Customisation", "LST_Hats"}, {kCraftingScene, "Crafting", "LST_Craftable"}};
    for (const auto& screen : screens)
    {
        SCOPED_TRACE(screen.name);
        cIP2_RFlowBase* item = flow.FindFlowItem(screen.id);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->IsScene());
        auto* scene = static_cast<cIP2_RFlowScene*>(item);
        EXPECT_EQ(scene->GetName(), screen.name);
        EXPECT_EQ(scene->m_BGSceneID, kBackgroundScene);
        uint32_t to = 0;
        ASSERT_TRUE(item->FindLinkByXID(LinkId(kBackLink), &to));
        EXPECT_EQ(to, kMasterMenuScene);
        cIP2_RFlowScene copy;
        copy.m_MenuFilename = scene->m_MenuFilename;
        ASSERT_TRUE(copy.Load());
        EXPECT_NE(copy.GetScene()->GetItemByName(screen.list), nullptr);
        EXPECT_NE(copy.GetScene()->GetItemByName("BTN_Back"), nullptr);
    }
}

// The master menu offers both screens: each button's exit is a link of the menu's flow item to
// its screen, and its text is written.
TEST_F(CustomisationFlow, TheMasterMenuOffersBothScreens)
{
    cIP2_RFlowBase* master = flow.FindFlowItem(kMasterMenuScene);
    ASSERT_NE(master, nullptr);
    ASSERT_TRUE(master->IsScene());
    cIP2_RFlowScene copy;
    copy.m_MenuFilename = static_cast<cIP2_RFlowScene*>(master)->m_MenuFilename;
    ASSERT_TRUE(copy.Load());
    const std::set<std::string> ids = BootData::GuiTextIds();
    const struct
    {
        const char* button;
        const char* text;
        uint32_t screen;
    } entries[] = {{"BTN_Customisation", "FE.MasterMenu.Customisation", kCustomisationScene},
                   {"BTN_Crafting", "FE.MasterMenu.Crafting", kCraftingScene}};
    for (const auto& entry : entries)
    {
        SCOPED_TRACE(entry.button);
        const cIP2_2DP* button = copy.GetScene()->GetItemByName(entry.button);
        ASSERT_NE(button, nullptr);
        uint32_t to = 0;
        ASSERT_TRUE(master->FindLinkByXID(button->GetBinding().GetExitID(), &to));
        EXPECT_EQ(to, entry.screen);
        EXPECT_EQ(ids.count(entry.text), 1u);
    }
}
