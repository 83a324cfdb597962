// The shipped options screen and the control screens behind it: the options (reached from the
// master menu) lead to the touch layout editor, the pad pairing screen and the controls screen,
// and each comes back; a row of the controls screen's list of actions opens the press-a-control
// prompt for its action, which closes back to that list by its master item's event. The
// editor's scene holds what its screen looks for: the weapon panel, the eight placeholders its
// entry deletes, the exclusion zone and the save and reset buttons inside it. Each file is the
// text the code below makes; the flow shows them from the shipped data as the program does.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BootDataKit.h"
#include "SceneFileKit.h"
#include "ShippedFlowKit.h"
#include "Skurls/DataFields/LayoutEditorFields.h"
#include "Skurls/Input/VirtualDPadSettings.h"
#include "Skurls/Screens/ControlBindingEditor.h"
#include "Skurls/Screens/ControlLayoutEditor.h"
#include "Skurls/Screens/PadPairingState.h"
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
#include "ui/Widgets/cIP2_2DList.h"
#include "ui/Widgets/cIP2_2DMenu.h"
#include "ui/Widgets/cIP2_2DPoly.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace
{
using SceneFile::Add;
using SceneFile::LinkId;

// The flow's links, as the shipped flow numbers them.
constexpr int32_t kBackLink = 1, kLayoutLink = 2, kPairingLink = 3, kControlsLink = 4;
// The controls screen's way to the prompt.
constexpr int32_t kPromptLink = 2;
// The flow items by their place in the flow file.
constexpr uint32_t FlowItem(uint32_t index)
{
    return 10001u << 16 | index;
}
constexpr uint32_t kOptionsItem = FlowItem(4), kLayoutItem = FlowItem(9), kPairingItem = FlowItem(10),
                   kPromptItem = FlowItem(11), kRemapItem = FlowItem(32);
// The layout editor's fields.
constexpr uint32_t kAcceptField = 12002u << 16 | 735u, kResetField = 12002u << 16 | 736u;
// The controls screen's fields.
constexpr uint32_t Field(uint32_t index)
{
    return 12002u << 16 | index;
}
constexpr uint32_t kDeviceList = Field(604), kDeviceRow = Field(605), kActionList = Field(606),
                   kActionBinding = Field(607), kActionName = Field(608), kResetDefaults = Field(610),
                   kApply = Field(611), kCancelAndLeave = Field(634);
constexpr float kCloseTicks = 10.0f;
const float kNavy[4] = {0.1f, 0.15f, 0.35f, 1.0f};
const float kGrey[4] = {0.3f, 0.3f, 0.3f, 1.0f};

// Where the editor's own items sit (centres and sizes, in the scenes' units).
constexpr float kButtonsY = 440.0f;
constexpr float kPanelX = 760.0f, kPanelY = 420.0f, kPanelW = 400.0f, kPanelH = 200.0f;

cIP2_2DTxt* AddText(cIP2_2DScene& scene, uint32_t index, const char* name, float y, const char* id,
                    uint32_t parent = 0)
{
    auto* text = static_cast<cIP2_2DTxt*>(Add(scene, cIP2_2DTxt::kType, index, name, 0.0f, y, 900.0f, 80.0f, parent));
    SceneFile::SetTextId(text, id);
    return text;
}

std::string MadeOptionsScene()
{
    SceneFile::Making made("options.json");
    cIP2_2DScene& scene = made.scene;
    Add(scene, cIP2_2DPoly::kType, 2, "MNU_Master", 0.0f, 0.0f, 900.0f, 680.0f)->SetColour(kNavy);
    AddText(scene, 3, "TXT_Options", 250.0f, "FE.Options.Title");
    SceneFile::AddButton(scene, 4, "BTN_ControlLayout", 0.0f, 30.0f, "FE.Options.ControlLayout", LinkId(kLayoutLink));
    SceneFile::AddButton(scene, 5, "BTN_PadPairing", 0.0f, -90.0f, "FE.Options.PadPairing", LinkId(kPairingLink));
    SceneFile::AddButton(scene, 6, "BTN_Back", 0.0f, -210.0f, "FE.Options.Back", LinkId(kBackLink));
    // The controls screen edits a working copy of the saved bindings: this field starts a
    // fresh one (edits an earlier visit left unapplied are dropped) on the way there.
    SceneFile::AddButton(scene, 7, "BTN_Controls", 0.0f, 150.0f, "FE.Options.Controls", LinkId(kControlsLink))
        ->GetBinding()
        .m_FieldID = kCancelAndLeave;
    return SceneFile::Text(scene);
}

std::string MadeLayoutEditorScene()
{
    SceneFile::Making made("controllayout.json");
    cIP2_2DScene& scene = made.scene;
    // Where the match's weapon panel opens, top right: the editor moves it with a wide screen.
    Add(scene, cIP2_2DPoly::kType, 2, "TEX_WeaponPanel", kPanelX, kPanelY, kPanelW, kPanelH)->SetColour(kGrey);
    // The eight places of the pad's buttons as an editor of the file sees them; the screen
    // deletes them and draws the buttons itself.
    const char* const placeholders[] = {"TEX_Left", "TEX_Right", "TEX_Up", "TEX_Down",
                                        "TEX_X",    "TEX_Y",     "TEX_RB", "TEX_A"};
    const float places[][2] = {{-840.0f, -300.0f}, {-520.0f, -300.0f}, {-680.0f, -140.0f}, {-680.0f, -460.0f},
                               {520.0f, -300.0f},  {680.0f, -140.0f},  {680.0f, 20.0f},    {840.0f, -300.0f}};
    uint32_t index = 3;
    for (size_t i = 0; i < std::size(placeholders); ++i)
        Add(scene, cIP2_2DPoly::kType, index++, placeholders[i], places[i][0], places[i][1], 160.0f, 160.0f);
    // No button may be put where the panel opens or over the screen's own buttons.
    cIP2_2DP* zone = Add(scene, cIP2_2DPoly::kType, index++, "MNU_ExclusionZone", 0.0f, 0.0f, 1.0f, 1.0f);
    zone->SetInvisible(true);
    Add(scene, cIP2_2DPoly::kType, index++, "ZONE_WeaponPanel", kPanelX, kPanelY, kPanelW, kPanelH, zone->GetFullID())
        ->SetInvisible(true);
    Add(scene, cIP2_2DPoly::kType, index++, "ZONE_Buttons", 0.0f, kButtonsY, 1100.0f, 120.0f, zone->GetFullID())
        ->SetInvisible(true);
    // Save goes back to the options with the layout stored, reset stays, back leaves unsaved.
    SceneFile::AddButton(scene, index++, "BTN_Accept", -260.0f, kButtonsY, "FE.ControlLayout.Accept", LinkId(kBackLink))
        ->GetBinding()
        .m_FieldID = kAcceptField;
    SceneFile::AddButton(scene, index++, "BTN_Reset", 260.0f, kButtonsY, "FE.ControlLayout.Reset", 0)->GetBinding().m_FieldID =
        kResetField;
    return SceneFile::Text(scene);
}

// A panel whose event 9 (the screen's way out) leaves by the back link after a short close.
cIP2_2DP* AddClosingPanel(cIP2_2DScene& scene, const char* name, int32_t event)
{
    cIP2_2DP* panel = Add(scene, cIP2_2DPoly::kType, 2, name, 0.0f, 0.0f, 900.0f, 400.0f);
    panel->SetColour(kNavy);
    SceneFile::AddExit(panel, event, kCloseTicks, kBackLink);
    return panel;
}

std::string MadePadPairingScene()
{
    SceneFile::Making made("padpairing.json");
    cIP2_2DScene& scene = made.scene;
    cIP2_2DP* panel = AddClosingPanel(scene, "MNU_NavBack", PadPairingState::kBackEvent);
    AddText(scene, 3, "MNU_PairingPad", 60.0f, "FE.PadPairing.Prompt", panel->GetFullID());
    SceneFile::AddButton(scene, 4, "BTN_Back", 0.0f, -110.0f, "FE.PadPairing.Back", LinkId(kBackLink));
    return SceneFile::Text(scene);
}

std::string MadeBindingPromptScene()
{
    SceneFile::Making made("controlbinding.json");
    cIP2_2DScene& scene = made.scene;
    cIP2_2DP* panel = AddClosingPanel(scene, "MNU_Master", ControlBindingEditor::kCloseEvent);
    // The prompt's body names the action: its field writes the text.
    AddText(scene, 3, "TXT_Body", 0.0f, "FE.ControlBinding.Body", panel->GetFullID())->GetBinding().m_FieldID =
        12002u << 16 | 609u;
    return SceneFile::Text(scene);
}

// A list of the field's rows, each a clone of a template row whose texts are bound through it
// to the row fields (x offsets within the row), choosing through the choice field.
cIP2_2DList* AddList(cIP2_2DScene& scene, uint32_t index, const char* name, float y, float h, uint32_t listField,
                     uint32_t choiceField, std::initializer_list<std::pair<uint32_t, float>> rowTexts)
{
    constexpr float kRowW = 1100.0f, kRowH = 64.0f;
    cIP2_2DP* row = Add(scene, cIP2_2DMenu::kType, index, (std::string("TPL_") + name).c_str(), 0.0f, 0.0f, kRowW, kRowH);
    row->GetBinding().m_FieldID = choiceField;
    uint32_t at = index + 1;
    for (const auto& [field, x] : rowTexts)
    {
        const std::string textName = std::string("TXT_") + name + std::to_string(at - index);
        auto* text = static_cast<cIP2_2DTxt*>(Add(scene, cIP2_2DTxt::kType, at++, textName.c_str(), x, 0.0f,
                                                  kRowW / 2.0f - 20.0f, kRowH, row->GetFullID()));
        text->SetText(" ", 0);
        text->GetBinding().m_FieldID = field;
        text->GetBinding().m_DataParentID = row->GetFullID();
    }
    auto* list = static_cast<cIP2_2DList*>(Add(scene, cIP2_2DList::kType, at, (std::string("LST_") + name).c_str(),
                                                0.0f, y, kRowW, h));
    list->SetFlagBits(cIP2_2DP::kFlag_Clickable | cIP2_2DP::kFlag_Focusable, true);
    list->GetBinding().m_FieldID = listField;
    list->GetBinding().m_OffsetIndex = -1;
    list->SetTemplateID(row->GetFullID());
    list->SetNDSLocalFieldID(choiceField);
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (auto state : {cIP2_2DList::kDefault, cIP2_2DList::kSelected, cIP2_2DList::kFocused})
        list->SetStateColour(state, white);
    return list;
}

// The controls screen: the device whose controls are edited, the list of actions with their
// controls (a row opens the prompt for its action), the reset to the defaults, apply, and back
// (the edits not applied are dropped).
std::string MadeRemapScene()
{
    SceneFile::Making made("controlremap.json");
    cIP2_2DScene& scene = made.scene;
    Add(scene, cIP2_2DPoly::kType, 2, "MNU_Master", 0.0f, 0.0f, 1300.0f, 1000.0f)->SetColour(kNavy);
    AddText(scene, 3, "TXT_Title", 450.0f, "FE.ControlRemap.Title");
    AddList(scene, 4, "Devices", 330.0f, 128.0f, kDeviceList, kDeviceRow, {{kDeviceRow, 0.0f}});
    // The name of the action on the left of its row, its controls on the right.
    AddList(scene, 10, "Actions", -20.0f, 512.0f, kActionList, kActionName, {{kActionName, -280.0f}, {kActionBinding, 280.0f}})
        ->GetBinding()
        .SetExitID(LinkId(kPromptLink));
    SceneFile::AddButton(scene, 20, "BTN_Reset", -400.0f, -410.0f, "FE.ControlRemap.Reset", 0)->GetBinding().m_FieldID =
        kResetDefaults;
    SceneFile::AddButton(scene, 21, "BTN_Apply", 100.0f, -410.0f, "FE.ControlRemap.Apply", 0)->GetBinding().m_FieldID =
        kApply;
    SceneFile::AddButton(scene, 22, "BTN_Back", 420.0f, -410.0f, "FE.ControlRemap.Back", LinkId(kBackLink))
        ->GetBinding()
        .m_FieldID = kCancelAndLeave;
    return SceneFile::Text(scene);
}

// The UI of the shipped data with the layout editor's fields, its flow on the legal screen.
class ShippedControlScreens : public ShippedFlowKit
{
protected:
    ShippedControlScreens() : ShippedFlowKit({&RegisterLayoutEditorFields}) {}
    void TearDown() override { ControlLayoutEditor::Get().Clear(); }
    // A copy of a screen's scene as its file ships.
    static std::unique_ptr<cIP2_RFlowScene> Loaded(const char* file)
    {
        auto copy = std::make_unique<cIP2_RFlowScene>();
        copy->m_MenuFilename = std::string("menus/") + file;
        return copy->Load() ? std::move(copy) : nullptr;
    }
    // The screen the item's exit leads to from the flow item, or "".
    std::string LeadsTo(uint32_t from, const cIP2_2DP* item) const
    {
        const cIP2_RFlowBase* screen = flow.FindFlowItem(from);
        uint32_t to = 0;
        if (screen == nullptr || item == nullptr || !screen->FindLinkByXID(item->GetBinding().GetExitID(), &to))
            return "";
        const cIP2_RFlowBase* target = flow.FindFlowItem(to);
        return target != nullptr ? target->GetName() : "";
    }
    // The screen the flow item's link of that index leads to, or "".
    std::string LinkLeadsTo(uint32_t from, int32_t link) const
    {
        const cIP2_RFlowBase* screen = flow.FindFlowItem(from);
        uint32_t to = 0;
        if (screen == nullptr || !screen->FindLinkByXID(LinkId(link), &to))
            return "";
        const cIP2_RFlowBase* target = flow.FindFlowItem(to);
        return target != nullptr ? target->GetName() : "";
    }
};
} // namespace

TEST(ControlScreensData, TheScenesShipAsMade)
{
    EXPECT_TRUE(BootData::ShipsAsMade("uidata/menus/options.json", MadeOptionsScene()));
    EXPECT_TRUE(BootData::ShipsAsMade("uidata/menus/controllayout.json", MadeLayoutEditorScene()));
    EXPECT_TRUE(BootData::ShipsAsMade("uidata/menus/padpairing.json", MadePadPairingScene()));
    EXPECT_TRUE(BootData::ShipsAsMade("uidata/menus/controlbinding.json", MadeBindingPromptScene()));
    EXPECT_TRUE(BootData::ShipsAsMade("uidata/menus/controlremap.json", MadeRemapScene()));
}

// Each screen by name, its file and the scene callback the flow sends its messages to.
TEST_F(ShippedControlScreens, EachScreenShowsItsFileWithItsSceneCallback)
{
    const struct
    {
        uint32_t item;
        const char* name;
        const char* file;
        uint32_t callback; // the screen-callback index of the database, 0 for none
    } screens[] = {{kOptionsItem, "Options", "menus/options.json", 0},
                   {kLayoutItem, "ControlLayout", "menus/controllayout.json", 267},
                   {kPairingItem, "PadPairing", "menus/padpairing.json", 114},
                   {kPromptItem, "ControlBinding", "menus/controlbinding.json", 201},
                   {kRemapItem, "ControlRemap", "menus/controlremap.json", 0}};
    for (const auto& screen : screens)
    {
        SCOPED_TRACE(screen.name);
        auto* item = static_cast<cIP2_RFlowScene*>(flow.FindFlowItem(screen.item));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->IsScene());
        EXPECT_EQ(item->GetName(), screen.name);
        EXPECT_EQ(item->m_MenuFilename, screen.file);
        EXPECT_EQ(item->m_GlobalCallbackID & 0xFFFFu, screen.callback);
    }
}

// The master menu's options lead to the editor and the pairing, and every way back comes back.
TEST_F(ShippedControlScreens, TheOptionsLeadToEachControlScreenAndEachComesBack)
{
    EXPECT_EQ(LinkLeadsTo(FlowItem(6), 3), "Options") << "the master menu's options entry";
    auto options = Loaded("options.json");
    ASSERT_NE(options, nullptr);
    const struct
    {
        const char* button;
        const char* leadsTo;
    } entries[] = {{"BTN_ControlLayout", "ControlLayout"},
                   {"BTN_PadPairing", "PadPairing"},
                   {"BTN_Controls", "ControlRemap"},
                   {"BTN_Back", "MasterMenu"}};
    for (const auto& entry : entries)
        EXPECT_EQ(LeadsTo(kOptionsItem, options->GetScene()->GetItemByName(entry.button)), entry.leadsTo)
            << entry.button;
    for (uint32_t screen : {kLayoutItem, kPairingItem, kRemapItem})
        EXPECT_EQ(LinkLeadsTo(screen, kBackLink), "Options") << std::hex << screen;
    EXPECT_EQ(LinkLeadsTo(kPromptItem, kBackLink), "ControlRemap") << "the prompt closes back to the list";
    // The prompt is entered (its scene callback's entry run) each time a row opens it: left, it
    // goes rather than waiting to be shown again.
    EXPECT_FALSE(flow.FindFlowItem(kPromptItem)->IsReturnable());
    // So are the editor, which starts each visit from the stored layout, and the pairing, which
    // pairs one pad a visit.
    for (uint32_t screen : {kLayoutItem, kPairingItem})
        EXPECT_FALSE(flow.FindFlowItem(screen)->IsReturnable()) << std::hex << screen;
}

// The controls screen: its lists read the device and action fields, a row of actions leads to
// the prompt (carrying the row's action as the context the prompt reads), and its buttons
// commit the reset, apply and cancel fields; the options' entry starts a fresh working copy.
TEST_F(ShippedControlScreens, TheControlsScreensListsReadTheirFieldsAndAnActionRowLeadsToThePrompt)
{
    auto remap = Loaded("controlremap.json");
    ASSERT_NE(remap, nullptr);
    cIP2_2DScene* scene = remap->GetScene();
    const struct
    {
        const char* list;
        uint32_t listField, choiceField;
        std::vector<uint32_t> rowFields;
        const char* leadsTo;
    } lists[] = {{"LST_Devices", kDeviceList, kDeviceRow, {kDeviceRow}, ""},
                 {"LST_Actions", kActionList, kActionName, {kActionName, kActionBinding}, "ControlBinding"}};
    for (const auto& c : lists)
    {
        SCOPED_TRACE(c.list);
        const auto* list = dynamic_cast<const cIP2_2DList*>(scene->GetItemByName(c.list));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetBinding().m_FieldID, c.listField);
        EXPECT_EQ(list->GetNDSLocalFieldID(), c.choiceField);
        EXPECT_NE(list->GetFlags() & cIP2_2DP::kFlag_Clickable, 0u);
        EXPECT_EQ(LeadsTo(kRemapItem, list), c.leadsTo);
        const cIP2_2DP* row = scene->GetItemByXID(list->GetTemplateID());
        ASSERT_NE(row, nullptr);
        std::vector<uint32_t> fields;
        for (const cIP2_2DP* text = row->GetFirstChild(); text != nullptr; text = text->GetNextSibling())
        {
            EXPECT_EQ(text->GetBinding().m_DataParentID, row->GetFullID()) << text->GetName();
            fields.push_back(text->GetBinding().m_FieldID);
        }
        EXPECT_EQ(fields, c.rowFields);
    }
    const struct
    {
        const char* file;
        uint32_t screen;
        const char* button;
        uint32_t field;
        const char* leadsTo;
    } buttons[] = {{"controlremap.json", kRemapItem, "BTN_Reset", kResetDefaults, ""},
                   {"controlremap.json", kRemapItem, "BTN_Apply", kApply, ""},
                   {"controlremap.json", kRemapItem, "BTN_Back", kCancelAndLeave, "Options"},
                   {"options.json", kOptionsItem, "BTN_Controls", kCancelAndLeave, "ControlRemap"}};
    for (const auto& c : buttons)
    {
        SCOPED_TRACE(c.button);
        auto copy = Loaded(c.file);
        ASSERT_NE(copy, nullptr);
        const cIP2_2DP* button = copy->GetScene()->GetItemByName(c.button);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetBinding().m_FieldID, c.field);
        EXPECT_EQ(LeadsTo(c.screen, button), c.leadsTo);
    }
}

// What the editor's screen looks for is there; the exclusion zone keeps the buttons off the
// weapon panel and the screen's own buttons, and save commits the layout on its way back.
TEST_F(ShippedControlScreens, TheEditorsSceneHoldsWhatItsScreenFindsAndItsButtonsCommitTheFields)
{
    auto editor = Loaded("controllayout.json");
    ASSERT_NE(editor, nullptr);
    cIP2_2DScene* scene = editor->GetScene();
    for (const char* name : {"TEX_WeaponPanel", "TEX_Up", "TEX_Down", "TEX_Left", "TEX_Right", "TEX_X", "TEX_Y",
                             "TEX_RB", "TEX_A", "MNU_ExclusionZone"})
        EXPECT_NE(scene->GetItemByName(name), nullptr) << name;
    const cIP2_2DP* zone = scene->GetItemByName("MNU_ExclusionZone");
    ASSERT_NE(zone, nullptr);
    uint32_t children = 0;
    for (const cIP2_2DP* child = zone->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        ++children;
    ASSERT_EQ(children, 2u);
    const cIP2_2DP* accept = scene->GetItemByName("BTN_Accept");
    const cIP2_2DP* reset = scene->GetItemByName("BTN_Reset");
    ASSERT_NE(accept, nullptr);
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(accept->GetBinding().m_FieldID, kAcceptField);
    EXPECT_EQ(reset->GetBinding().m_FieldID, kResetField);
    EXPECT_EQ(LeadsTo(kLayoutItem, accept), "Options");
    EXPECT_EQ(LeadsTo(kLayoutItem, reset), "") << "reset stays on the screen";
    // The screen's buttons and the panel lie inside the zone's children, so a pad button
    // dragged over them is refused.
    for (const cIP2_2DP* item : {accept, reset, static_cast<const cIP2_2DP*>(scene->GetItemByName("TEX_WeaponPanel"))})
    {
        bool inside = false;
        for (const cIP2_2DP* child = zone->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
            inside = inside ||
                     (std::fabs(item->GetX() - child->GetX()) * 2.0f <= child->GetWidth() - item->GetWidth() &&
                      std::fabs(item->GetY() - child->GetY()) * 2.0f <= child->GetHeight() - item->GetHeight());
        EXPECT_TRUE(inside) << item->GetName();
    }
}

// The pairing's way back and the prompt's close are the event their screens start.
TEST_F(ShippedControlScreens, ThePairingAndThePromptLeaveByTheEventTheirScreensStart)
{
    const struct
    {
        const char* file;
        const char* item;
        int32_t event;
    } cases[] = {{"padpairing.json", "MNU_NavBack", PadPairingState::kBackEvent},
                 {"controlbinding.json", "MNU_Master", ControlBindingEditor::kCloseEvent}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        auto copy = Loaded(c.file);
        ASSERT_NE(copy, nullptr);
        const cIP2_2DP* item = copy->GetScene()->GetItemByName(c.item);
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->GetEventSystem(), nullptr);
        EXPECT_NE(item->GetEventSystem()->GetEvent(c.event), nullptr);
    }
    auto pairing = Loaded("padpairing.json");
    ASSERT_NE(pairing, nullptr);
    EXPECT_NE(pairing->GetScene()->GetItemByName("MNU_PairingPad"), nullptr);
    EXPECT_EQ(LeadsTo(kPairingItem, pairing->GetScene()->GetItemByName("BTN_Back")), "Options");
}
