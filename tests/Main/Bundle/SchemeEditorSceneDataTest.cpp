// The shipped scheme editor: the list of schemes (the user's default starred), every game option
// of the current scheme with the list of its values, the scheme's name with the ways to save,
// rename, create, delete, revert and make it the default, and the way back to the set-up that
// leads here. The file is the text the code below makes; the flow shows it over the front end's
// background, and every text id it names has a text.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "BootDataKit.h"
#include "SceneFileKit.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "ios/XDefaultIOSStorage.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Widgets/cIP2_2DButton.h"
#include "ui/Widgets/cIP2_2DDropDown.h"
#include "ui/Widgets/cIP2_2DList.h"
#include "ui/Widgets/cIP2_2DMenu.h"
#include "ui/Widgets/cIP2_2DPoly.h"
#include "ui/Widgets/cIP2_2DTextEntry.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace
{
constexpr uint32_t kFieldType = 12002;
constexpr int32_t kBackLink = 1, kEditorLink = 4;
constexpr uint32_t kSetUpScene = 10001u << 16 | 8u, kEditorScene = 10001u << 16 | 86u;
constexpr uint32_t kBackgroundScene = 10001u << 16 | 12u;
const float kNavy[4] = {0.1f, 0.15f, 0.35f, 1.0f};
const float kCurrentChoice[4] = {1.0f, 0.85f, 0.3f, 1.0f};
// Every item a pick or a save changes shares this group, so all of them fetch again.
constexpr int32_t kRefreshGroup = 0;
constexpr float kRowHeight = 26.0f;
// The values an option's drop-down shows at once below its line.
constexpr float kOpenRows = 5.0f;

constexpr uint32_t Field(uint32_t index)
{
    return kFieldType << 16 | index;
}

// The options in the editor's order: the label's text id, the list of values, the value picked.
struct Option
{
    const char* label;
    uint32_t list, choice;
};
constexpr Option kOptions[] = {
    {"FE.SchemeEditor.TurnTime", 253, 9},
    {"FE.SchemeEditor.RoundTimer", 254, 10},
    {"FE.SchemeEditor.NumberOfRounds", 255, 15},
    {"FE.SchemeEditor.RetreatTime", 256, 11},
    {"FE.SchemeEditor.HotseatTime", 257, 13},
    {"FE.SchemeEditor.RopeRetreatTime", 258, 12},
    {"FE.SchemeEditor.SkurlHealth", 259, 14},
    {"FE.SchemeEditor.SkurlSelect", 260, 16},
    {"FE.SchemeEditor.TeleportIn", 261, 17},
    {"FE.SchemeEditor.ArtilleryMode", 262, 18},
    {"FE.SchemeEditor.FallDamage", 263, 19},
    {"FE.SchemeEditor.GirderRestriction", 264, 20},
    {"FE.SchemeEditor.JetpackFuel", 265, 21},
    {"FE.SchemeEditor.RopeSwings", 266, 22},
    {"FE.SchemeEditor.IndestructibleLand", 267, 23},
    {"FE.SchemeEditor.Replays", 268, 24},
    {"FE.SchemeEditor.Mines", 269, 25},
    {"FE.SchemeEditor.DudMines", 270, 26},
    {"FE.SchemeEditor.MineFuse", 271, 27},
    {"FE.SchemeEditor.OilDrums", 272, 28},
    {"FE.SchemeEditor.Electromagnets", 273, 311},
    {"FE.SchemeEditor.SentryGuns", 274, 30},
    {"FE.SchemeEditor.Vehicles", 275, 31},
    {"FE.SchemeEditor.StaticGuns", 276, 32},
    {"FE.SchemeEditor.AntiTankMines", 277, 34},
    {"FE.SchemeEditor.WeaponCrates", 279, 36},
    {"FE.SchemeEditor.UtilityCrates", 280, 37},
    {"FE.SchemeEditor.HealthCrates", 281, 38},
    {"FE.SchemeEditor.HealthValue", 284, 41},
    {"FE.SchemeEditor.CraftCrates", 282, 39},
    {"FE.SchemeEditor.CraftValue", 285, 42},
    {"FE.SchemeEditor.VehicleCrates", 283, 40},
    {"FE.SchemeEditor.Crafting", 412, 417},
    {"FE.SchemeEditor.SpecialSauce", 413, 418},
    {"FE.SchemeEditor.DonkeyPaste", 414, 419},
    {"FE.SchemeEditor.BananaBombSeeds", 415, 420},
    {"FE.SchemeEditor.TearsOfASkurl", 416, 421},
    {"FE.SchemeEditor.FortCrateDrops", 700, 702},
    {"FE.SchemeEditor.FortVehicles", 699, 701},
    {"FE.SchemeEditor.FortExtras", 707, 708},
};
constexpr size_t kOptionsPerColumn = 20;

// The buttons under the lists: the text id, the field a press sets.
struct Action
{
    const char* name;
    const char* text;
    uint32_t field;
};
constexpr Action kActions[] = {
    {"BTN_Save", "FE.SchemeEditor.Save", 289},     {"BTN_Revert", "FE.SchemeEditor.Revert", 529},
    {"BTN_Delete", "FE.SchemeEditor.Delete", 290}, {"BTN_MakeDefault", "FE.SchemeEditor.MakeDefault", 677},
    {"BTN_Rename", "FE.SchemeEditor.Rename", 440}, {"BTN_New", "FE.SchemeEditor.New", 449},
};

cIP2_2DP* Add(cIP2_2DScene& scene, uint16_t type, uint32_t index, const char* name, float x, float y, float w,
              float h, uint32_t parent = 0)
{
    return SceneFile::Add(scene, type, index, name, x, y, w, h, parent);
}

cIP2_2DTxt* AddLabel(cIP2_2DScene& scene, uint32_t index, const char* name, float x, float y, float w,
                     float h, const char* id)
{
    auto* text = static_cast<cIP2_2DTxt*>(Add(scene, cIP2_2DTxt::kType, index, name, x, y, w, h));
    SceneFile::SetTextId(text, id);
    return text;
}

cIP2_2DP* AddPress(cIP2_2DScene& scene, uint32_t index, const char* name, float x, float y, float w,
                   const char* text, uint32_t field)
{
    cIP2_2DP* button = Add(scene, cIP2_2DButton::kType, index, name, x, y, w, 60.0f);
    button->SetStyle("Normal");
    button->SetDataText(text);
    button->SetFlagBits(cIP2_2DP::kFlag_Clickable | cIP2_2DP::kFlag_Focusable, true);
    if (field != 0)
    {
        button->GetBinding().m_FieldID = Field(field);
        button->GetBinding().m_DirtyActionGroup = kRefreshGroup;
    }
    return button;
}

// A text inside a row template (its parent), showing the field's text for the entry its data
// parent names.
cIP2_2DTxt* AddRowText(cIP2_2DScene& scene, uint32_t index, const std::string& name, float w, uint32_t parent,
                       uint32_t dataParent, uint32_t field)
{
    auto* text = static_cast<cIP2_2DTxt*>(
        Add(scene, cIP2_2DTxt::kType, index, name.c_str(), 0.0f, 0.0f, w, kRowHeight, parent));
    text->SetText(" ", 0);
    text->GetBinding().m_DataParentID = dataParent;
    text->GetBinding().m_FieldID = Field(field);
    text->GetBinding().m_DirtyActionGroup = kRefreshGroup;
    return text;
}

// A list filled by its table field, one row (a menu template at index first) per entry and the
// row's text from the text field; picking a row sets the pick field with its entry. The
// current entry is tinted.
void AddList(cIP2_2DScene& scene, uint32_t first, const std::string& name, float x, float y, float w, float h,
             uint32_t table, uint32_t pick, uint32_t text)
{
    cIP2_2DP* row = Add(scene, cIP2_2DMenu::kType, first, (name + "Row").c_str(), x, y, w, kRowHeight);
    auto* list =
        static_cast<cIP2_2DList*>(Add(scene, cIP2_2DList::kType, first + 1, name.c_str(), x, y, w, h));
    list->SetTemplateID(row->GetFullID());
    list->GetBinding().m_FieldID = Field(table);
    list->GetBinding().m_DirtyActionGroup = kRefreshGroup;
    list->SetFlagBits(cIP2_2DP::kFlag_Scissorable, true);
    list->SetNDSLocalFieldID(Field(pick));
    list->SetStateColour(cIP2_2DList::kSelected, kCurrentChoice);
    AddRowText(scene, first + 2, name + "Name", w, row->GetFullID(), row->GetFullID(), text);
}

// An option's values as a drop-down on the option's line: folded it shows the current value, a tap
// opens the values below the line (over what lies there) and a tap on one picks it. Five indices
// from first: the row, the drop-down, the row's text, the line and the line's text.
void AddOptionValues(cIP2_2DScene& scene, uint32_t first, const std::string& name, float x, float y, float w,
                     uint32_t table, uint32_t pick)
{
    cIP2_2DP* row = Add(scene, cIP2_2DMenu::kType, first, (name + "Row").c_str(), x, y, w, kRowHeight);
    cIP2_2DP* line = Add(scene, cIP2_2DMenu::kType, first + 3, (name + "Line").c_str(), x, y, w, kRowHeight);
    // The drop-down's rectangle is its open size; its line is the rectangle's top.
    const float h = kRowHeight * (1.0f + kOpenRows);
    auto* values = static_cast<cIP2_2DDropDown*>(
        Add(scene, cIP2_2DDropDown::kType, first + 1, name.c_str(), x, y - (h - kRowHeight) / 2.0f, w, h));
    values->SetFlagBits(cIP2_2DP::kFlag_Clickable | cIP2_2DP::kFlag_Focusable, true);
    values->SetTemplateID(row->GetFullID());
    values->SetCurrentTemplateID(line->GetFullID());
    values->GetBinding().m_FieldID = Field(table);
    values->GetBinding().m_DirtyActionGroup = kRefreshGroup;
    values->SetNDSLocalFieldID(Field(pick));
    values->SetStateColour(cIP2_2DList::kSelected, kCurrentChoice);
    AddRowText(scene, first + 2, name + "Name", w, row->GetFullID(), row->GetFullID(), pick);
    // The line's copy stands outside the rows: its text names the drop-down's current entry.
    cIP2_2DTxt* value = AddRowText(scene, first + 4, name + "Value", w, line->GetFullID(), values->GetFullID(), pick);
    value->GetBinding().m_OffsetIndex = -1;
    value->GetBinding().m_ParentSelection = 0;
}

std::string MadeSchemeEditorScene()
{
    SceneFile::Making made("schemeeditor.json");
    cIP2_2DScene& scene = made.scene;
    Add(scene, cIP2_2DPoly::kType, 2, "MNU_Master", 0.0f, 0.0f, 1500.0f, 860.0f)->SetColour(kNavy);
    AddLabel(scene, 3, "TXT_Title", 0.0f, 380.0f, 520.0f, 50.0f, "FE.SchemeEditor.Title");
    // The schemes, the picked one becoming the current scheme.
    AddLabel(scene, 4, "TXT_Schemes", -560.0f, 320.0f, 300.0f, 40.0f, "FE.SchemeEditor.Schemes");
    AddList(scene, 10, "LST_Schemes", -560.0f, 60.0f, 300.0f, kRowHeight * 18.0f, 6, 8, 551);
    // The name: typed and saved under, or given to the scheme through the keyboard's button.
    auto* name = Add(scene, cIP2_2DTextEntry::kType, 5, "ENT_SchemeName", -560.0f, -220.0f, 300.0f, 44.0f);
    name->GetBinding().m_FieldID = Field(644);
    name->GetBinding().m_DirtyActionGroup = kRefreshGroup;
    name->SetFlagBits(cIP2_2DP::kFlag_Clickable | cIP2_2DP::kFlag_Focusable, true);
    SceneFile::AddNamingOutcomes(name, 9);
    cIP2_2DP* saveAs =
        AddPress(scene, 6, "BTN_SaveAs", -560.0f, -280.0f, 300.0f, "FE.SchemeEditor.SaveAs", 528);
    SceneFile::AddNamingOutcomes(saveAs, 11);
    // The options in two columns, each a label and the drop-down of its values.
    uint32_t next = 100;
    for (size_t i = 0; i < std::size(kOptions); ++i)
    {
        const Option& option = kOptions[i];
        const float x = i < kOptionsPerColumn ? -280.0f : 250.0f;
        const float y = 320.0f - 30.0f * static_cast<float>(i % kOptionsPerColumn);
        const std::string key = std::to_string(option.list);
        AddLabel(scene, next, ("TXT_Option" + key).c_str(), x, y, 260.0f, kRowHeight, option.label);
        AddOptionValues(scene, next + 1, "LST_Option" + key, x + 230.0f, y, 180.0f, option.list, option.choice);
        next += 6;
    }
    float x = -450.0f;
    uint32_t index = 20;
    for (const Action& action : kActions)
    {
        AddPress(scene, index++, action.name, x, -340.0f, 170.0f, action.text, action.field);
        x += 180.0f;
    }
    SceneFile::AddButton(scene, index, "BTN_Back", 600.0f, -340.0f, "FE.SchemeEditor.Back",
                         SceneFile::LinkId(kBackLink));
    return SceneFile::Text(scene);
}

} // namespace

TEST(SchemeEditorSceneData, TheSceneShipsAsMade)
{
    EXPECT_TRUE(BootData::ShipsAsMade("uidata/menus/schemeeditor.json", MadeSchemeEditorScene()));
}

// Each option is on show with its list and its value, each scheme operation has its item, and
// every text the screen names is written.
TEST(SchemeEditorSceneData, EveryOptionAndOperationIsBoundAndEveryTextIsWritten)
{
    const std::string text = MadeSchemeEditorScene();
    // Items fetch through their binding's field, lists set their pick field with the row picked.
    std::set<uint32_t> bound;
    for (const std::string key : {"\"m_FieldID\"", "\"m_NDSLocalFieldID\""})
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1))
        {
            const uint32_t id = static_cast<uint32_t>(std::stoul(text.substr(text.find(':', at) + 1)));
            if (id != 0)
                bound.insert(id & 0xFFFFu);
        }
    std::set<uint32_t> expected = {6, 8, 551, 289, 290, 440, 449, 528, 529, 644, 677};
    for (const Option& option : kOptions)
        expected.insert({option.list, option.choice});
    EXPECT_EQ(bound, expected);
    EXPECT_EQ(expected.size(), 11u + 80u);

    const std::set<std::string> ids = BootData::GuiTextIds();
    for (const Option& option : kOptions)
        EXPECT_EQ(ids.count(option.label), 1u) << option.label;
    for (const Action& action : kActions)
        EXPECT_EQ(ids.count(action.text), 1u) << action.text;
    for (const char* id : {"FE.SchemeEditor.Title", "FE.SchemeEditor.Schemes", "FE.SchemeEditor.SaveAs",
                           "FE.SchemeEditor.Back", "FE.LocalSetup.EditScheme"})
        EXPECT_EQ(ids.count(id), 1u) << id;
}

// The set-up leads to the editor, which stands over the background and leads back.
TEST(SchemeEditorSceneData, TheSetUpLeadsToTheEditorAndBack)
{
    XDefaultIOSStorage::Install();
    XID_TypeIDSystem::GetInstance();
    cIPB_PathSystem paths;
    cIP2_2DSystem ui;
    cIP2_RFlowSystem flow;
    ASSERT_TRUE(paths.Initialise("paths", HUX_BUNDLE_SOURCE_DIR "/uidata/"));
    ASSERT_TRUE(ui.Initialise({}, {}, false, nullptr, nullptr));
    ASSERT_TRUE(flow.Load(HUX_BUNDLE_SOURCE_DIR "/uidata/system/ui_system_mobile.flw"));
    cIP2_RFlowBase* setUp = flow.FindFlowItem(kSetUpScene);
    cIP2_RFlowBase* editor = flow.FindFlowItem(kEditorScene);
    ASSERT_NE(setUp, nullptr);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->IsScene());
    auto* scene = static_cast<cIP2_RFlowScene*>(editor);
    EXPECT_EQ(scene->GetName(), "SchemeEditor");
    EXPECT_EQ(scene->m_BGSceneID, kBackgroundScene);
    uint32_t to = 0;
    ASSERT_TRUE(setUp->FindLinkByXID(SceneFile::LinkId(kEditorLink), &to));
    EXPECT_EQ(to, kEditorScene);
    ASSERT_TRUE(editor->FindLinkByXID(SceneFile::LinkId(kBackLink), &to));
    EXPECT_EQ(to, kSetUpScene);

    cIP2_RFlowScene copy;
    copy.m_MenuFilename = scene->m_MenuFilename;
    ASSERT_TRUE(copy.Load());
    for (const char* name : {"LST_Schemes", "ENT_SchemeName", "BTN_SaveAs", "LST_Option253", "LST_Option707",
                             "BTN_MakeDefault", "BTN_Back"})
        EXPECT_NE(copy.GetScene()->GetItemByName(name), nullptr) << name;
}
