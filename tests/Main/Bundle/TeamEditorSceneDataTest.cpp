// The shipped team editor: the primary user's teams with the one being edited, its name with the
// ways to save, rename, create, revert and delete it, its four creatures' names, its hat, speech
// bank, dance, fanfare and gravestone, its fort with the fort's extra and picture, and the way
// back to the set-up that leads here. The file is the text the code below makes; the flow shows
// it over the front end's background, every text id it names has a text, and drawing the team
// list leaves the team that plays as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "BootDataKit.h"
#include "SceneFileKit.h"
#include "ShippedFlowKit.h"
#include "Skurls/DataFields/TeamEditorFields.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "Main/Code/Game/Src/Skurls/DataFields/FieldCallbackKit.h"
#include "Main/Code/Game/Src/Skurls/Gui/FrontEnd/NUI_CacheKit.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_ID.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_Store.h"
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
#include "ui/Widgets/cIP2_2DTextEntry.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace
{
constexpr uint32_t kFieldType = 12002;
constexpr int32_t kBackLink = 10, kEditorLink = 11;
constexpr uint32_t kSetUpScene = 10001u << 16 | 8u, kEditorScene = 10001u << 16 | 92u;
constexpr uint32_t kBackgroundScene = 10001u << 16 | 12u;
const float kNavy[4] = {0.1f, 0.15f, 0.35f, 1.0f};
const float kCurrentChoice[4] = {1.0f, 0.85f, 0.3f, 1.0f};
constexpr int32_t kRefreshGroup = 0;
constexpr float kRowHeight = 26.0f;
// The hinges the lists publish their picked row on, for the items that show that row.
constexpr uint8_t kTeamHinge = 40, kFortHinge = 41, kHatHinge = 42;
// The hat model's camera: on the hat's axis, half way up the tallest hat, far enough back that
// the widest fits the square (the capture's view is 20.9 degrees across).
constexpr float kHatCameraY = 7.0f, kHatCameraZ = 50.0f;

constexpr uint32_t Field(uint32_t index)
{
    return kFieldType << 16 | index;
}

// The lists: name, label, table field, the field a pick sets, the field each row shows.
struct Choice
{
    const char* name;
    const char* label;
    uint32_t table, pick, row;
};
constexpr Choice kLooks[] = {
    {"LST_Creatures", "FE.TeamEditor.Creatures", 313, 446, 314},
    {"LST_Hats", "FE.TeamEditor.Hat", 83, 88, 88},
    {"LST_Speech", "FE.TeamEditor.Speech", 84, 89, 89},
    {"LST_Dances", "FE.TeamEditor.Dance", 85, 92, 92},
    {"LST_Fanfares", "FE.TeamEditor.Fanfare", 86, 93, 93},
    {"LST_Gravestones", "FE.TeamEditor.Gravestone", 87, 94, 94},
    {"LST_Forts", "FE.TeamEditor.Fort", 689, 691, 691},
    {"LST_FortExtras", "FE.TeamEditor.FortExtra", 690, 692, 692},
};

struct Action
{
    const char* name;
    const char* text;
    uint32_t field;
};
constexpr Action kActions[] = {
    {"BTN_Save", "FE.TeamEditor.Save", 312},     {"BTN_Revert", "FE.TeamEditor.Revert", 495},
    {"BTN_Delete", "FE.TeamEditor.Delete", 291}, {"BTN_Rename", "FE.TeamEditor.Rename", 439},
    {"BTN_New", "FE.TeamEditor.New", 724},
};

cIP2_2DP* Add(cIP2_2DScene& scene, uint16_t type, uint32_t index, const char* name, float x, float y, float w,
              float h, uint32_t parent = 0)
{
    return SceneFile::Add(scene, type, index, name, x, y, w, h, parent);
}

void Bind(cIP2_2DP* item, uint32_t field)
{
    item->GetBinding().m_FieldID = Field(field);
    item->GetBinding().m_DirtyActionGroup = kRefreshGroup;
}

cIP2_2DTxt* AddLabel(cIP2_2DScene& scene, uint32_t index, const char* name, float x, float y, float w, float h,
                     const char* id)
{
    auto* text = static_cast<cIP2_2DTxt*>(Add(scene, cIP2_2DTxt::kType, index, name, x, y, w, h));
    SceneFile::SetTextId(text, id);
    return text;
}

void AddPress(cIP2_2DScene& scene, uint32_t index, const Action& action, float x, float y)
{
    cIP2_2DP* button = Add(scene, cIP2_2DButton::kType, index, action.name, x, y, 150.0f, 60.0f);
    button->SetStyle("Normal");
    button->SetDataText(action.text);
    button->SetFlagBits(cIP2_2DP::kFlag_Clickable | cIP2_2DP::kFlag_Focusable, true);
    Bind(button, action.field);
}

// A list of its table's rows (a menu template at index first, the row's text from the row
// field); picking a row sets the pick field with it and publishes it on the hinge.
cIP2_2DList* AddList(cIP2_2DScene& scene, uint32_t first, const std::string& name, float x, float y, float w,
                     float h, uint32_t table, uint32_t pick, uint32_t text, uint8_t hinge = cNDS_ID::kNoHinge)
{
    cIP2_2DP* row = Add(scene, cIP2_2DMenu::kType, first, (name + "Row").c_str(), x, y, w, kRowHeight);
    auto* list = static_cast<cIP2_2DList*>(Add(scene, cIP2_2DList::kType, first + 1, name.c_str(), x, y, w, h));
    list->SetTemplateID(row->GetFullID());
    Bind(list, table);
    list->GetBinding().m_HingeSet = hinge;
    list->SetFlagBits(cIP2_2DP::kFlag_Scissorable, true);
    list->SetNDSLocalFieldID(Field(pick));
    list->SetStateColour(cIP2_2DList::kSelected, kCurrentChoice);
    auto* rowText = static_cast<cIP2_2DTxt*>(
        Add(scene, cIP2_2DTxt::kType, first + 2, (name + "Name").c_str(), 0.0f, 0.0f, w, kRowHeight, row->GetFullID()));
    rowText->SetText(" ", 0);
    rowText->GetBinding().m_DataParentID = row->GetFullID();
    Bind(rowText, text);
    return list;
}

std::string MadeTeamEditorScene()
{
    SceneFile::Making made("teameditor.json");
    cIP2_2DScene& scene = made.scene;
    Add(scene, cIP2_2DPoly::kType, 2, "MNU_Master", 0.0f, 0.0f, 1500.0f, 860.0f)->SetColour(kNavy);
    AddLabel(scene, 3, "TXT_Title", 0.0f, 380.0f, 520.0f, 50.0f, "FE.TeamEditor.Title");
    // The teams; each row shows its name only, and the picked one becomes the edited team. Only
    // the item showing the picked row names it as the team that plays.
    AddLabel(scene, 4, "TXT_Teams", -560.0f, 320.0f, 300.0f, 40.0f, "FE.TeamEditor.Teams");
    AddList(scene, 10, "LST_Teams", -560.0f, 60.0f, 300.0f, kRowHeight * 16.0f, 81, 82, 390, kTeamHinge);
    cIP2_2DP* current = Add(scene, cIP2_2DTxt::kType, 5, "TXT_CurrentTeam", -560.0f, -180.0f, 300.0f, 40.0f);
    static_cast<cIP2_2DTxt*>(current)->SetText(" ", 0);
    Bind(current, 82);
    current->GetBinding().m_HingeGet = kTeamHinge;
    // The edited team's name: typed and saved under.
    cIP2_2DP* name = Add(scene, cIP2_2DTextEntry::kType, 6, "ENT_TeamName", -560.0f, -230.0f, 300.0f, 44.0f);
    Bind(name, 641);
    name->SetFlagBits(cIP2_2DP::kFlag_Clickable | cIP2_2DP::kFlag_Focusable, true);
    SceneFile::AddNamingOutcomes(name, 9);
    // The looks in two columns, each a label and its list.
    uint32_t next = 100;
    for (size_t i = 0; i < std::size(kLooks); ++i)
    {
        const Choice& look = kLooks[i];
        const float x = i < 4 ? -200.0f : 300.0f;
        const float y = 300.0f - 150.0f * static_cast<float>(i % 4);
        AddLabel(scene, next, ("TXT_" + std::string(look.name + 4)).c_str(), x, y + 30.0f, 260.0f, kRowHeight,
                 look.label);
        AddList(scene, next + 1, look.name, x, y - 40.0f, 260.0f, kRowHeight * 4.0f, look.table, look.pick, look.row,
                look.table == 689 ? kFortHinge : look.table == 83 ? kHatHinge : cNDS_ID::kNoHinge);
        next += 4;
    }
    cIP2_2DP* picture = Add(scene, cIP2_2DTex::kType, 7, "TEX_FortPreview", 600.0f, 250.0f, 200.0f, 120.0f);
    Bind(picture, 698);
    picture->GetBinding().m_HingeGet = kFortHinge;
    // The picked hat's model, beside the hats.
    auto* hat = static_cast<cIP2_2DHux*>(Add(scene, cIP2_2DHux::kType, 8, "HUX_HatPreview", 100.0f, 240.0f, 160.0f, 160.0f));
    Bind(hat, 318);
    hat->GetBinding().m_HingeGet = kHatHinge;
    hat->m_bAutoZ = false;
    hat->m_CameraPositionY = kHatCameraY;
    hat->m_CameraPositionZ = kHatCameraZ;
    float x = -600.0f;
    uint32_t index = 20;
    for (const Action& action : kActions)
    {
        AddPress(scene, index++, action, x, -340.0f);
        x += 160.0f;
    }
    SceneFile::AddButton(scene, index, "BTN_Back", 450.0f, -340.0f, "FE.TeamEditor.Back", SceneFile::LinkId(kBackLink));
    return SceneFile::Text(scene);
}

// How many items of the scene text bind the field under the key.
size_t CountBound(const std::string& text, const char* key, uint32_t field)
{
    size_t count = 0;
    const std::string quoted = std::string("\"") + key + "\"";
    for (size_t at = text.find(quoted); at != std::string::npos; at = text.find(quoted, at + 1))
        count += std::stoul(text.substr(text.find(':', at) + 1)) == Field(field) ? 1 : 0;
    return count;
}
} // namespace

TEST(TeamEditorSceneData, TheScenesShipAsMade)
{
    EXPECT_TRUE(BootData::ShipsAsMade("uidata/menus/teameditor.json", MadeTeamEditorScene()));
}

// Every field the screen binds is the team editor's, and every text it names is written.
TEST(TeamEditorSceneData, EveryFieldIsTheEditorsAndEveryTextIsWritten)
{
    const std::string text = MadeTeamEditorScene();
    std::set<uint32_t> bound;
    for (const std::string key : {"\"m_FieldID\"", "\"m_NDSLocalFieldID\""})
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1))
        {
            const uint32_t id = static_cast<uint32_t>(std::stoul(text.substr(text.find(':', at) + 1)));
            if (id != 0)
                bound.insert(id & 0xFFFFu);
        }
    const std::vector<uint32_t> registered = RegisteredFields(&RegisterTeamEditorFields);
    for (uint32_t field : bound)
        EXPECT_NE(std::find(registered.begin(), registered.end(), field), registered.end()) << field;
    std::set<uint32_t> expected = {81, 82, 318, 390, 641, 698};
    for (const Choice& look : kLooks)
        expected.insert({look.table, look.pick, look.row});
    for (const Action& action : kActions)
        expected.insert(action.field);
    EXPECT_EQ(bound, expected);

    const std::set<std::string> ids = BootData::GuiTextIds();
    for (const Choice& look : kLooks)
        EXPECT_EQ(ids.count(look.label), 1u) << look.label;
    for (const Action& action : kActions)
        EXPECT_EQ(ids.count(action.text), 1u) << action.text;
    for (const char* id : {"FE.TeamEditor.Title", "FE.TeamEditor.Teams", "FE.TeamEditor.Back", "FE.TeamName.Title",
                           "FE.SkurlNames.Title", "FE.LocalSetup.EditTeams", "FE.FortExtraType.None",
                           "FE.FortExtraType.Vehicle", "FE.FortExtraType.SentryGun", "FE.FortExtraType.Magnet",
                           "FE.FortExtraType.HealthCrate", "Gui.MyTeams.InvalidSkurlName"})
        EXPECT_EQ(ids.count(id), 1u) << id;
}

// The list draws a row through each item of its row template with the row's id: none of them may
// make the row drawn the team that plays. Only the item showing the picked row names it.
TEST(TeamEditorSceneData, DrawingTheTeamListKeepsTheSelectedTeam)
{
    const std::string text = MadeTeamEditorScene();
    EXPECT_EQ(CountBound(text, "m_FieldID", 82), 1u) << "the current-team item alone";
    EXPECT_EQ(CountBound(text, "m_NDSLocalFieldID", 82), 1u) << "and the list's pick";
    EXPECT_EQ(CountBound(text, "m_FieldID", 390), 1u) << "the rows' names";

    XID_TypeIDSystem::GetInstance();
    HuxPtr<NUI_Cache> cache = MakeCache();
    ASSERT_TRUE(cache);
    UserTeamMan* teams = UserTeamMan::GetInstance();
    teams->ClearTeams();
    const uint32_t user = UserMan::GetPrimaryUser();
    for (const char* name : {"Reds", "Greens", "Blues"})
    {
        UserTeam team;
        team.SetTeamName(name);
        team.SetOwner(user);
        teams->AddTeam(team);
    }
    teams->SelectTeam(user, "Greens");
    cache->EditedTeam = *teams->GetTeam(0);

    cNDS_Store store;
    cNDS_FieldRequest list;
    list.m_pStore = &store;
    ASSERT_EQ(CallField(&RegisterTeamEditorFields, 81, &list), 3u);
    auto* ids = static_cast<cNDS_ID_Store*>(store.GetTyped());
    ASSERT_NE(ids, nullptr);
    std::vector<std::string> shown;
    for (int32_t i = 0; i < ids->GetRowCount(); ++i)
    {
        cNDS_FieldRequest row;
        row.m_InID = ids->GetValues()[i];
        CallField(&RegisterTeamEditorFields, 390, &row);
        shown.emplace_back(row.m_Text.GetBuffer());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Reds", "Greens", "Blues"}));
    ASSERT_NE(teams->GetSelectedTeam(user), nullptr);
    EXPECT_STREQ(teams->GetSelectedTeam(user)->GetTeamName(), "Greens");

    // Before a pick the current-team item reads an empty hinge: it selects nothing either.
    cNDS_FieldRequest current;
    CallField(&RegisterTeamEditorFields, 82, &current);
    EXPECT_STREQ(teams->GetSelectedTeam(user)->GetTeamName(), "Greens");
    teams->ClearTeams();
}

// The set-up leads to the editor, which stands over the background and leads back.
class ShippedTeamEditorFlow : public ShippedFlowKit
{
};

TEST_F(ShippedTeamEditorFlow, TheSetUpLeadsToTheEditorAndBack)
{
    cIP2_RFlowBase* setUp = flow.FindFlowItem(kSetUpScene);
    cIP2_RFlowBase* editor = flow.FindFlowItem(kEditorScene);
    ASSERT_NE(setUp, nullptr);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->IsScene());
    auto* scene = static_cast<cIP2_RFlowScene*>(editor);
    EXPECT_EQ(scene->GetName(), "TeamEditor");
    EXPECT_EQ(scene->m_BGSceneID, kBackgroundScene);
    uint32_t to = 0;
    ASSERT_TRUE(setUp->FindLinkByXID(SceneFile::LinkId(kEditorLink), &to));
    EXPECT_EQ(to, kEditorScene);
    ASSERT_TRUE(editor->FindLinkByXID(SceneFile::LinkId(kBackLink), &to));
    EXPECT_EQ(to, kSetUpScene);

    cIP2_RFlowScene copy;
    copy.m_MenuFilename = scene->m_MenuFilename;
    ASSERT_TRUE(copy.Load());
    for (const char* name : {"LST_Teams", "TXT_CurrentTeam", "ENT_TeamName", "LST_Hats", "LST_Forts",
                             "TEX_FortPreview", "BTN_New", "BTN_Back"})
        EXPECT_NE(copy.GetScene()->GetItemByName(name), nullptr) << name;
    // Rows show names through their own field; the team that plays is named by the one item
    // showing the picked row, through the list's hinge.
    const cIP2_2DP* rowName = copy.GetScene()->GetItemByName("LST_TeamsName");
    const cIP2_2DP* current = copy.GetScene()->GetItemByName("TXT_CurrentTeam");
    const cIP2_2DP* list = copy.GetScene()->GetItemByName("LST_Teams");
    ASSERT_NE(rowName, nullptr);
    ASSERT_NE(current, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(rowName->GetBinding().m_FieldID, Field(390));
    EXPECT_EQ(current->GetBinding().m_FieldID, Field(82));
    EXPECT_EQ(current->GetBinding().m_HingeGet, list->GetBinding().m_HingeSet);
    EXPECT_NE(list->GetBinding().m_HingeSet, cNDS_ID::kNoHinge);
    // The hat model shows the picked hat, through the hats list's hinge.
    const auto* hatModel = dynamic_cast<const cIP2_2DHux*>(copy.GetScene()->GetItemByName("HUX_HatPreview"));
    const cIP2_2DP* hats = copy.GetScene()->GetItemByName("LST_Hats");
    ASSERT_NE(hatModel, nullptr);
    ASSERT_NE(hats, nullptr);
    EXPECT_EQ(hatModel->GetBinding().m_FieldID, Field(318));
    EXPECT_EQ(hatModel->GetBinding().m_HingeGet, hats->GetBinding().m_HingeSet);
    EXPECT_NE(hats->GetBinding().m_HingeSet, cNDS_ID::kNoHinge);
    EXPECT_NE(hats->GetBinding().m_HingeSet, list->GetBinding().m_HingeSet);
    EXPECT_FALSE(hatModel->m_bAutoZ) << "its camera is placed for the hats";
    EXPECT_GT(hatModel->m_CameraPositionZ, 0.0f);
}
