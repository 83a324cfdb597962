// The shipped screens of a local match's set-up: the front end's background (the scene whose
// callback readies the menus, with the item the theme's model goes on), the set-up screen (its
// items bound to the set-up's fields: players added, a list of the players with a row each,
// the scheme and its quick options with lists of their choices, the list of themes and a new
// landscape, the round caption) and the landscape screen (lists of the theme, kind, size and
// buildings of the random landscape, its seed, and the button that makes it). Each file
// is the text the code below makes; the flow then shows them from the shipped data, the
// background under the menus, and every text id they name has a text.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "BootDataKit.h"
#include "SceneFileKit.h"
#include "ShippedFlowKit.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "ui/DataBinding/cNDS_ID.h"
#include "ios/XDefaultIOSStorage.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Widgets/cIP2_2DButton.h"
#include "ui/Widgets/cIP2_2DHux.h"
#include "ui/Widgets/cIP2_2DList.h"
#include "ui/Widgets/cIP2_2DMenu.h"
#include "ui/Widgets/cIP2_2DPoly.h"
#include "ui/Widgets/cIP2_2DTex.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace
{
constexpr uint32_t kFieldType = 12002;
constexpr uint32_t kSceneCallbackType = 0x2AFE;
constexpr uint32_t kBackgroundCallback = 266, kSetUpCallback = 111;
constexpr int32_t kBackLink = 1, kLandscapeLink = 2, kPlayLink = 3, kSchemeEditorLink = 4, kTeamEditorLink = 11;
// The set-up's callback plays this on its play item once a start is allowed.
constexpr int32_t kStartEvent = 10;
constexpr uint32_t kMasterMenuScene = 10001u << 16 | 6u, kSetUpScene = 10001u << 16 | 8u;
constexpr uint32_t kBackgroundScene = 10001u << 16 | 12u, kLandscapeScene = 10001u << 16 | 13u;
const float kNavy[4] = {0.1f, 0.15f, 0.35f, 1.0f};
const float kCurrentChoice[4] = {1.0f, 0.85f, 0.3f, 1.0f};
// The lists' items take the indices after the screens' own.
constexpr uint32_t kFirstListIndex = 40;
constexpr float kChoiceRowHeight = 30.0f;
// The players' list: four rows of two lines under the add buttons, the colour swatch on the
// second line (its centre from the row's left edge).
constexpr float kPlayersY = -110.0f, kPlayerRowWidth = 480.0f, kPlayerRowHeight = 70.0f;
constexpr float kSwatchX = 60.0f, kSwatchSize = 26.0f;
// Shapes of a layer draw in no fixed order: the swatch goes on the layer over the panel's.
constexpr int32_t kOverPanelLayer = 11;

constexpr uint32_t LinkId(int32_t index)
{
    return 10004u << 16 | static_cast<uint32_t>(index);
}
constexpr uint32_t Field(uint32_t index)
{
    return kFieldType << 16 | index;
}

cIP2_2DP* Add(cIP2_2DScene& scene, uint16_t type, uint32_t index, const char* name, float x, float y, float w,
              float h)
{
    cIP2_2DP* item = scene.CreateItem(type, index, 0);
    item->SetName(name);
    item->SetRectXYWH(x, y, w, h);
    return item;
}

cIP2_2DP* AddText(cIP2_2DScene& scene, uint32_t index, const char* name, float x, float y, const char* id,
                  uint32_t field = 0)
{
    auto* text = static_cast<cIP2_2DTxt*>(Add(scene, cIP2_2DTxt::kType, index, name, x, y, 520.0f, 60.0f));
    text->SetText(" ", 0);
    if (id != nullptr)
        text->SetDataText(id);
    if (field != 0)
        text->GetBinding().m_FieldID = Field(field);
    return text;
}

// A button that sets its field when pressed, or leaves by a flow link.
cIP2_2DP* AddButton(cIP2_2DScene& scene, uint32_t index, const char* name, float x, float y, const char* text,
                    uint32_t field, int32_t link = 0)
{
    cIP2_2DP* button = Add(scene, cIP2_2DButton::kType, index, name, x, y, 360.0f, 80.0f);
    button->SetStyle("Normal");
    button->SetDataText(text);
    button->SetFlagBits(cIP2_2DP::kFlag_Clickable | cIP2_2DP::kFlag_Focusable, true);
    if (field != 0)
        button->GetBinding().m_FieldID = Field(field);
    if (link != 0)
        button->GetBinding().SetExitID(LinkId(link));
    return button;
}

void AddPanel(cIP2_2DScene& scene, uint32_t index)
{
    Add(scene, cIP2_2DPoly::kType, index, "MNU_Master", 0.0f, 0.0f, 1500.0f, 860.0f)->SetColour(kNavy);
}

// Every item a choice changes shares this group: a press or a pick makes them all fetch again
// (a player added fills the players' list anew, a picked turn time shows in its text).
constexpr int32_t kRefreshGroup = 0;

// An item of a list's row, shown from the entry its row holds.
cIP2_2DP* InRow(cIP2_2DP* item, const cIP2_2DP& row, uint32_t field)
{
    item->GetBinding().m_DataParentID = row.GetFullID();
    item->GetBinding().m_FieldID = field != 0 ? Field(field) : 0;
    item->GetBinding().m_DirtyActionGroup = kRefreshGroup;
    return item;
}

// A list filled by its table field, its rows (rowHeight high) cloned from a menu template made
// here at indices first and on; clipped to its rectangle. Picking a row runs the pick field
// with that row's entry. The template, to which the caller adds the row's items.
struct MadeList
{
    cIP2_2DList* list;
    cIP2_2DP* row;
};
MadeList AddList(cIP2_2DScene& scene, uint32_t first, const char* name, float x, float y, float w, float h,
                 float rowHeight, uint32_t table, uint32_t pick, uint32_t parent = 0)
{
    cIP2_2DP* row = Add(scene, cIP2_2DMenu::kType, first, (std::string(name) + "Row").c_str(), x, y, w, rowHeight);
    auto* list = static_cast<cIP2_2DList*>(SceneFile::Add(scene, cIP2_2DList::kType, first + 1, name, x, y, w, h, parent));
    list->SetTemplateID(row->GetFullID());
    list->GetBinding().m_FieldID = Field(table);
    list->GetBinding().m_DirtyActionGroup = kRefreshGroup;
    list->SetFlagBits(cIP2_2DP::kFlag_Scissorable, true);
    if (pick != 0)
        list->SetNDSLocalFieldID(Field(pick));
    else
        list->SetFlagBits(cIP2_2DP::kFlag_Clickable | cIP2_2DP::kFlag_Focusable, false);
    return {list, row};
}

// A list of an option's choices, each row the choice's name: picking one sets it. Inside a
// row of another list (parent), it reads that row's entry and tints its current choice.
MadeList AddChoiceList(cIP2_2DScene& scene, uint32_t first, const char* name, float x, float y, float w, float h,
                       float rowHeight, uint32_t table, uint32_t choice, const cIP2_2DP* parent = nullptr)
{
    const MadeList made =
        AddList(scene, first, name, x, y, w, h, rowHeight, table, choice, parent != nullptr ? parent->GetFullID() : 0);
    auto* text = static_cast<cIP2_2DTxt*>(
        SceneFile::Add(scene, cIP2_2DTxt::kType, first + 2, (std::string(name) + "Name").c_str(), 0.0f, 0.0f, w,
                       rowHeight, made.row->GetFullID()));
    text->SetText(" ", 0);
    InRow(text, *made.row, choice);
    if (parent != nullptr)
    {
        InRow(made.list, *parent, table);
        made.list->SetStateColour(cIP2_2DList::kSelected, kCurrentChoice);
    }
    return made;
}

std::string MadeBackgroundScene()
{
    SceneFile::Making made("background.json");
    // The whole screen: the theme's front-end model plays here behind every menu.
    Add(made.scene, cIP2_2DHux::kType, 2, "HUX_Background_01", 0.0f, 0.0f, 2400.0f, 1400.0f);
    return SceneFile::Text(made.scene);
}

std::string MadeSetUpScene()
{
    SceneFile::Making made("localsetup.json");
    cIP2_2DScene& scene = made.scene;
    AddPanel(scene, 2);
    AddText(scene, 3, "TXT_Title", 0.0f, 370.0f, "FE.LocalSetup.Title");
    AddText(scene, 4, "TXT_Round", 0.0f, 310.0f, nullptr, 515);
    // The players: a person or the computer joins at each press, four at most.
    AddButton(scene, 5, "BTN_AddPlayer", -480.0f, 220.0f, "FE.LocalSetup.AddPlayer", 241)
        ->GetBinding()
        .m_DirtyActionGroup = kRefreshGroup;
    AddButton(scene, 6, "BTN_AddComputer", -480.0f, 120.0f, "FE.LocalSetup.AddComputer", 242)
        ->GetBinding()
        .m_DirtyActionGroup = kRefreshGroup;
    // The scheme and its quick options, each showing its current choice, with the list of its
    // choices beside it.
    const struct
    {
        uint32_t index;
        const char* name;
        float y;
        uint32_t value, table;
    } options[] = {
        {7, "TXT_Scheme", 220.0f, 320, 321},   {8, "TXT_TurnTime", 150.0f, 302, 298},
        {9, "TXT_RoundTime", 90.0f, 301, 297}, {10, "TXT_Rounds", 30.0f, 303, 306},
        {11, "TXT_Health", -30.0f, 305, 300},  {12, "TXT_Teleport", -90.0f, 304, 299},
    };
    uint32_t next = kFirstListIndex;
    for (const auto& option : options)
    {
        AddText(scene, option.index, option.name, -110.0f, option.y, nullptr, option.value)->GetBinding().m_DirtyActionGroup =
            kRefreshGroup;
        const std::string list = std::string("LST_") + (option.name + 4);
        AddChoiceList(scene, next, list.c_str(), 130.0f, option.y, 220.0f, kChoiceRowHeight * 2.0f, kChoiceRowHeight,
                      option.table, option.value);
        next += 3;
    }
    // The landscape: its theme (a list of the themes), a new one of it, the screen of its
    // settings, its picture.
    AddChoiceList(scene, next, "LST_Theme", 480.0f, 220.0f, 400.0f, kChoiceRowHeight * 2.0f, kChoiceRowHeight, 317, 316);
    next += 3;
    // A row for each player: its name, its colour and creature count, the lists of its team and
    // computer skill (its current ones tinted), and the button that removes it.
    const MadeList players = AddList(scene, next, "LST_Players", -480.0f, kPlayersY, kPlayerRowWidth,
                                     kPlayerRowHeight * 4.0f, kPlayerRowHeight, 238, 0);
    const uint32_t row = players.row->GetFullID();
    const float left = -kPlayerRowWidth / 2.0f, top = kPlayerRowHeight / 4.0f, bottom = -kPlayerRowHeight / 4.0f;
    const struct
    {
        const char* name;
        float x, y, w;
        uint32_t field;
    } texts[] = {
        {"TXT_PlayerName", left + 100.0f, top, 180.0f, 239},
        {"TXT_PlayerCount", left + 170.0f, bottom, 60.0f, 324},
    };
    uint32_t at = next + 2;
    for (const auto& text : texts)
    {
        auto* item = static_cast<cIP2_2DTxt*>(SceneFile::Add(scene, cIP2_2DTxt::kType, at++, text.name, text.x, text.y,
                                                             text.w, kPlayerRowHeight / 2.0f, row));
        item->SetText(" ", 0);
        InRow(item, *players.row, text.field);
    }
    // The team colour as a swatch the colour tints.
    cIP2_2DP* swatch = InRow(SceneFile::Add(scene, cIP2_2DPoly::kType, at++, "POL_PlayerColour", left + kSwatchX,
                                            bottom, kSwatchSize, kSwatchSize, row),
                             *players.row, 326);
    swatch->GetBinding().m_Flags |= cNDS_ID::kAllowColourCoding;
    swatch->SetLayer(kOverPanelLayer);
    // Two choices show in each list; picking one gives the row's player that team or skill.
    const float listHeight = kChoiceRowHeight * 2.0f;
    AddChoiceList(scene, at, "LST_PlayerTeam", left + 255.0f, 0.0f, 110.0f, listHeight, kChoiceRowHeight, 322, 319,
                  players.row);
    at += 3;
    AddChoiceList(scene, at, "LST_PlayerSkill", left + 357.5f, 0.0f, 85.0f, listHeight, kChoiceRowHeight, 431, 432,
                  players.row);
    at += 3;
    cIP2_2DP* remove = SceneFile::Add(scene, cIP2_2DButton::kType, at++, "BTN_RemovePlayer",
                                      kPlayerRowWidth / 2.0f - 40.0f, 0.0f, 70.0f, kPlayerRowHeight - 10.0f, row);
    remove->SetStyle("Normal");
    remove->SetDataText("FE.LocalSetup.Remove");
    remove->SetFlagBits(cIP2_2DP::kFlag_Clickable | cIP2_2DP::kFlag_Focusable, true);
    InRow(remove, *players.row, 397);
    Add(scene, cIP2_2DTex::kType, 14, "TEX_LandscapeBackground", 480.0f, 60.0f, 400.0f, 225.0f);
    Add(scene, cIP2_2DTex::kType, 15, "TEX_LandscapePreview", 480.0f, 60.0f, 400.0f, 225.0f)
        ->GetBinding()
        .m_FieldID = Field(430);
    AddButton(scene, 16, "BTN_NewLandscape", 480.0f, -120.0f, "FE.LocalSetup.NewLandscape", 308);
    AddButton(scene, 17, "BTN_Landscape", 480.0f, -220.0f, "FE.LocalSetup.Landscape", 0, kLandscapeLink);
    // No link of its own: a tap only asks the callback, which may refuse; an allowed start plays
    // the item's start event, and that leaves for the match's loading screen.
    SceneFile::AddExit(AddButton(scene, 18, "BTN_Play_01", 0.0f, -340.0f, "FE.LocalSetup.Play", 0), kStartEvent,
                       1.0f, kPlayLink);
    AddButton(scene, 19, "BTN_Back", -480.0f, -340.0f, "FE.LocalSetup.Back", 0, kBackLink);
    AddButton(scene, 20, "BTN_EditScheme", 480.0f, -340.0f, "FE.LocalSetup.EditScheme", 0, kSchemeEditorLink);
    // The teams the players bring are edited on a screen of their own.
    AddButton(scene, 21, "BTN_EditTeams", 480.0f, 320.0f, "FE.LocalSetup.EditTeams", 0, kTeamEditorLink);
    return SceneFile::Text(scene);
}

std::string MadeLandscapeScene()
{
    SceneFile::Making made("landscape.json");
    cIP2_2DScene& scene = made.scene;
    AddPanel(scene, 2);
    AddText(scene, 3, "TXT_Title", 0.0f, 370.0f, "FE.Landscape.Title");
    // The theme, kind, size and buildings, each a list of its choices; the seed as it stands.
    const struct
    {
        const char* name;
        float y;
        uint32_t table, row;
    } lists[] = {
        {"LST_Theme", 220.0f, 350, 351},
        {"LST_Type", 140.0f, 352, 353},
        {"LST_Size", 60.0f, 354, 355},
        {"LST_Buildings", -20.0f, 356, 357},
    };
    uint32_t next = kFirstListIndex;
    for (const auto& list : lists)
    {
        AddChoiceList(scene, next, list.name, -300.0f, list.y, 400.0f, kChoiceRowHeight * 2.0f, kChoiceRowHeight,
                      list.table, list.row);
        next += 3;
    }
    AddText(scene, 8, "TXT_Seed", -300.0f, -100.0f, nullptr, 358);
    Add(scene, cIP2_2DTex::kType, 9, "TEX_Preview", 380.0f, 100.0f, 400.0f, 225.0f)->GetBinding().m_FieldID =
        Field(430);
    AddButton(scene, 10, "BTN_Create", 380.0f, -120.0f, "FE.Landscape.Create", 359);
    AddButton(scene, 11, "BTN_Back", -480.0f, -340.0f, "FE.Landscape.Back", 0, kBackLink);
    return SceneFile::Text(scene);
}

// The flow of the shipped data, loaded as the program loads it.
class ShippedLocalMatchFlow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XDefaultIOSStorage::Install();
        XID_TypeIDSystem::GetInstance();
        ASSERT_TRUE(paths.Initialise("paths", HUX_BUNDLE_SOURCE_DIR "/uidata/"));
        ASSERT_TRUE(ui.Initialise({}, {}, false, nullptr, nullptr));
        ASSERT_TRUE(flow.Load(HUX_BUNDLE_SOURCE_DIR "/uidata/system/ui_system_mobile.flw"));
    }
    cIP2_RFlowScene* Scene(uint32_t id)
    {
        cIP2_RFlowBase* item = flow.FindFlowItem(id);
        return item != nullptr && item->IsScene() ? static_cast<cIP2_RFlowScene*>(item) : nullptr;
    }

    cIPB_PathSystem paths;
    cIP2_2DSystem ui;
    cIP2_RFlowSystem flow;
};

} // namespace

TEST(LocalMatchScenesData, TheScenesShipAsMade)
{
    EXPECT_TRUE(BootData::ShipsAsMade("uidata/menus/background.json", MadeBackgroundScene()));
    EXPECT_TRUE(BootData::ShipsAsMade("uidata/menus/localsetup.json", MadeSetUpScene()));
    EXPECT_TRUE(BootData::ShipsAsMade("uidata/menus/landscape.json", MadeLandscapeScene()));
}

// The background carries the scene callback that readies the menus; the set-up and landscape
// screens stand over it, the set-up screen has its own callback and leads to the landscape
// screen and back.
TEST_F(ShippedLocalMatchFlow, TheMenusStandOverTheBackgroundAndTheSetUpLeadsToTheLandscape)
{
    cIP2_RFlowScene* background = Scene(kBackgroundScene);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->GetName(), "Background");
    EXPECT_EQ(background->m_GlobalCallbackID, kSceneCallbackType << 16 | kBackgroundCallback);
    for (uint32_t id : {kMasterMenuScene, kSetUpScene, kLandscapeScene})
    {
        SCOPED_TRACE(id);
        ASSERT_NE(Scene(id), nullptr);
        EXPECT_EQ(Scene(id)->m_BGSceneID, kBackgroundScene);
    }
    cIP2_RFlowScene* setUp = Scene(kSetUpScene);
    EXPECT_EQ(setUp->m_GlobalCallbackID, kSceneCallbackType << 16 | kSetUpCallback);
    uint32_t to = 0;
    ASSERT_TRUE(setUp->FindLinkByXID(LinkId(kLandscapeLink), &to));
    EXPECT_EQ(to, kLandscapeScene);
    ASSERT_TRUE(Scene(kLandscapeScene)->FindLinkByXID(LinkId(kBackLink), &to));
    EXPECT_EQ(to, kSetUpScene);
    ASSERT_TRUE(setUp->FindLinkByXID(LinkId(kBackLink), &to));
    EXPECT_EQ(to, kMasterMenuScene);

    // The background's item the theme's model goes on, and the items the set-up's callback holds.
    cIP2_RFlowScene copy;
    copy.m_MenuFilename = background->m_MenuFilename;
    ASSERT_TRUE(copy.Load());
    const cIP2_2DP* model = copy.GetScene()->GetItemByName("HUX_Background_01");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetType(), cIP2_2DHux::kType);
    cIP2_RFlowScene screen;
    screen.m_MenuFilename = setUp->m_MenuFilename;
    ASSERT_TRUE(screen.Load());
    for (const char* name : {"MNU_Master", "BTN_Play_01", "TEX_LandscapeBackground", "TEX_LandscapePreview"})
        EXPECT_NE(screen.GetScene()->GetItemByName(name), nullptr) << name;
}

// Every field the two screens bind is one the set-up's or the landscape's registrars serve, and
// every text id they and their fields name has a text.
TEST(LocalMatchScenesData, TheScreensBindTheirFieldsAndEveryTextTheyNameIsWritten)
{
    const std::set<std::string> ids = BootData::GuiTextIds();
    const char* const named[] = {
        "FE.LocalSetup.Title",        "FE.LocalSetup.AddPlayer",   "FE.LocalSetup.AddComputer",
        "FE.LocalSetup.NewLandscape", "FE.LocalSetup.Landscape",   "FE.LocalSetup.Play",
        "FE.LocalSetup.Back",         "FE.LocalSetup.Remove",      "FE.LocalSetup.EditScheme",
        "FE.LocalSetup.EditTeams",
        "FE.Landscape.Title",         "FE.Landscape.Create",       "FE.Landscape.Back",
        "FE.AIDifficulty.VeryEasy",   "FE.AIDifficulty.Easy",      "FE.AIDifficulty.Medium",
        "FE.AIDifficulty.Hard",       "FE.AIDifficulty.Legendary", "Gui.Versus.Round",
        "FE.RLG.Size.Setting1",       "FE.RLG.Size.Setting2",      "FE.RLG.Size.Setting3",
        "FE.RLG.Buildings.Setting1",  "FE.RLG.Buildings.Setting2",
    };
    for (const char* id : named)
        EXPECT_EQ(ids.count(id), 1u) << id;

    const std::set<uint32_t> setUpFields = {238, 239, 241, 242, 297, 298, 299, 300, 301, 302, 303, 304, 305, 306,
                                            308, 316, 317, 319, 320, 321, 322, 324, 326, 397, 430, 431, 432, 515};
    const std::set<uint32_t> landscapeFields = {350, 351, 352, 353, 354, 355, 356, 357, 358, 359, 430};
    const struct
    {
        std::string text;
        const std::set<uint32_t>& fields;
    } screens[] = {{MadeSetUpScene(), setUpFields}, {MadeLandscapeScene(), landscapeFields}};
    for (const auto& screen : screens)
    {
        std::set<uint32_t> bound;
        for (size_t at = screen.text.find("\"m_FieldID\""); at != std::string::npos;
             at = screen.text.find("\"m_FieldID\"", at + 1))
        {
            const uint32_t id = static_cast<uint32_t>(std::stoul(screen.text.substr(screen.text.find(':', at) + 1)));
            if (id != 0)
                bound.insert(id & 0xFFFFu);
        }
        EXPECT_EQ(bound, screen.fields);
    }
}

// The set-up screen as the flow shows it, with no screen callback: it stays up however long it
// runs, and its play item's start event takes it to the random landscape's loading screen.
class ShippedSetUpStart : public ShippedFlowKit
{
};

TEST_F(ShippedSetUpStart, ThePlayItemsStartEventLeavesThroughThePlayLink)
{
    for (int frame = 0; frame < 100 && flow.IsBusy(); ++frame)
        Frames(1);
    cIP2_RFlowBase* setUp = flow.FindFlowItem(kSetUpScene);
    ASSERT_NE(setUp, nullptr);
    uint32_t to = 0;
    ASSERT_TRUE(setUp->FindLinkByXID(LinkId(kPlayLink), &to));
    ASSERT_NE(flow.FindFlowItem(to), nullptr);
    EXPECT_EQ(flow.FindFlowItem(to)->GetName(), "LoadingRandomLandscape");

    flow.GetNavigation().Navigate(setUp, nullptr, 0);
    ASSERT_TRUE(RunTo("LocalSetUp", 60));
    Frames(200);
    EXPECT_EQ(Shown(), "LocalSetUp") << "showing the screen plays no start";
    cIP2_2DP* play = flow.GetCurrentScene2D()->GetItemByName("BTN_Play_01");
    ASSERT_NE(play, nullptr);
    ASSERT_NE(play->GetEventSystem(), nullptr);
    ASSERT_NE(play->GetEventSystem()->GetEvent(kStartEvent), nullptr);
    EXPECT_FALSE(play->GetEventSystem()->GetEvent(kStartEvent)->m_active);
    play->GetEventSystem()->SetEventState(kStartEvent, 1, 0.0f);
    EXPECT_TRUE(RunTo("LoadingRandomLandscape", 30));
}
