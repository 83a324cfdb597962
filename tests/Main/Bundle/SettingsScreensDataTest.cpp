// The shipped settings, leaderboard and debug menu screens behind the master menu. The settings
// screen chooses the touch control scheme by two rows of the settings choice and switches the
// language; the leaderboard screen holds the items its screen looks for (the filter choice, the
// rows, the error listener) with its rows bound to the leaderboard fields; the debug menu's
// switches and cheats are reached only through the UI-mode question, in the developer and
// designer modes. Each file is the text the code below makes; the flow shows them from the
// shipped data as the program does.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "BootDataKit.h"
#include "HuxScript/Datum.h"
#include "SceneFileKit.h"
#include "ShippedFlowKit.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Screens/ScreenCallbacks.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowQuestion.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DDropDown.h"
#include "ui/Widgets/cIP2_2DList.h"
#include "ui/Widgets/cIP2_2DMenu.h"
#include "ui/Widgets/cIP2_2DPoly.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace
{
using SceneFile::Add;
using SceneFile::AddRowTemplate;
using SceneFile::LinkId;

// The flow's links, as the shipped flow numbers them.
constexpr int32_t kBackLink = 1;
constexpr int32_t kSettingsLink = 4, kLeaderboardsLink = 5, kDebugMenuLink = 6;
// The settings screen's way to the audio screen: its second link (a shown screen's links are
// numbered by their place).
constexpr int32_t kAudioLink = 2;
constexpr uint32_t FlowScene(uint32_t index)
{
    return 10001u << 16 | index;
}
constexpr uint32_t kMasterMenuItem = FlowScene(6), kSettingsItem = FlowScene(64), kLeaderboardsItem = FlowScene(65),
                   kDebugMenuItem = FlowScene(66), kDebugGateItem = 10002u << 16 | 67u, kAudioItem = FlowScene(102);
constexpr uint32_t Field(uint32_t index)
{
    return 12002u << 16 | index;
}
// A row of the settings choices.
constexpr uint32_t SettingsRow(uint32_t row)
{
    return 13005u << 16 | row;
}
// The options' confirm: stores the settings in the save and saves.
constexpr uint32_t kConfirmSettingsField = 530;
// The game options the settings screen edits, and the volumes of the audio screen.
constexpr uint32_t kSensitivityField = 480, kRumbleRowField = 487, kSubtitlesRowField = 544,
                   kGraphicsRowField = 734, kRevertField = 531, kApplyField = 474;
constexpr uint32_t kMusicField = 371, kSoundField = 372, kNarrationSampleField = 488;
// The leaderboard screen's callback, by its global slot.
constexpr uint32_t kLeaderboardsCallback = 11006u << 16 | 64u;
const float kNavy[4] = {0.1f, 0.15f, 0.35f, 1.0f};
const float kClear[4] = {0.6f, 0.1f, 0.1f, 0.0f};
const float kRed[3] = {0.6f, 0.1f, 0.1f};
// The leaderboard service's error display: the listener shows while its event runs.
constexpr int32_t kListenerErrorEvent = 42;

cIP2_2DP* AddPanel(cIP2_2DScene& scene, const char* title)
{
    cIP2_2DP* panel = Add(scene, cIP2_2DPoly::kType, 2, "MNU_Master", 0.0f, 0.0f, 1100.0f, 860.0f);
    panel->SetColour(kNavy);
    auto* text = static_cast<cIP2_2DTxt*>(Add(scene, cIP2_2DTxt::kType, 3, "TXT_Title", 0.0f, 370.0f, 900.0f, 80.0f));
    SceneFile::SetTextId(text, title);
    return panel;
}

// A button whose tap commits its field for the data id (none: the field's own), or leaves by a
// link.
cIP2_2DP* AddFieldButton(cIP2_2DScene& scene, uint32_t index, const char* name, float x, float y, const char* text,
                         uint32_t field, uint32_t dataId = 0)
{
    cIP2_2DP* button = SceneFile::AddButton(scene, index, name, x, y, text, 0);
    button->GetBinding().m_FieldID = Field(field);
    button->GetBinding().m_ID = dataId;
    return button;
}

// Smaller than a screen's main buttons: up to four share a row.
void Narrow(cIP2_2DP* button)
{
    button->SetWidth(200.0f);
    button->SetHeight(70.0f);
}

std::string MadeSettingsScene()
{
    SceneFile::Making made("settings.json");
    cIP2_2DScene& scene = made.scene;
    AddPanel(scene, "FE.Settings.Title");
    // The two touch schemes: each row's field writes its label and, tapped, stores the scheme.
    AddFieldButton(scene, 4, "BTN_VirtualPad", -270.0f, 180.0f, "FE.ControlScheme.VirtualPad", 738, SettingsRow(1));
    AddFieldButton(scene, 5, "BTN_PureTouch", 270.0f, 180.0f, "FE.ControlScheme.PureTouch", 738, SettingsRow(2));
    AddFieldButton(scene, 6, "BTN_LanguageDefault", -270.0f, 20.0f, "FE.Settings.LanguageDefault", 162);
    AddFieldButton(scene, 7, "BTN_LanguageGerman", 270.0f, 20.0f, "FE.Settings.LanguageGerman", 163);
    // Leaving confirms: the chosen settings go into the player's save and are written out.
    cIP2_2DP* back = SceneFile::AddButton(scene, 8, "BTN_Back", 0.0f, -340.0f, "FE.Settings.Back", LinkId(kBackLink));
    back->GetBinding().m_FieldID = Field(kConfirmSettingsField);
    // The game options: each row's field writes its label (Low, On...) and, tapped, stores its
    // choice in the working copy; the steppers' names give their direction.
    const struct
    {
        const char* name;
        float x, y;
        const char* text;
        uint32_t field, data;
    } options[] = {
        {"BTN_GraphicsLow", -240.0f, 280.0f, "Gui.Common.Low", kGraphicsRowField, SettingsRow(1)},
        {"BTN_GraphicsMedium", 0.0f, 280.0f, "Gui.Common.Medium", kGraphicsRowField, SettingsRow(2)},
        {"BTN_GraphicsHigh", 240.0f, 280.0f, "Gui.Common.High", kGraphicsRowField, SettingsRow(3)},
        {"BTN_RumbleOn", -420.0f, -100.0f, "Gui.Common.On", kRumbleRowField, SettingsRow(1)},
        {"BTN_RumbleOff", -200.0f, -100.0f, "Gui.Common.Off", kRumbleRowField, SettingsRow(2)},
        {"BTN_SubtitlesOn", 200.0f, -100.0f, "Gui.Common.On", kSubtitlesRowField, SettingsRow(2)},
        {"BTN_SubtitlesOff", 420.0f, -100.0f, "Gui.Common.Off", kSubtitlesRowField, SettingsRow(1)},
        {"BTN_SensitivityDown", -420.0f, -220.0f, "FE.Settings.SensitivityDown", kSensitivityField, 0},
        {"BTN_SensitivityUp", -200.0f, -220.0f, "FE.Settings.SensitivityUp", kSensitivityField, 0},
        {"BTN_Revert", -400.0f, -340.0f, "FE.Settings.Revert", kRevertField, 0},
        {"BTN_Apply", 400.0f, -340.0f, "FE.Settings.Apply", kApplyField, 0},
    };
    uint32_t index = 9;
    for (const auto& option : options)
        Narrow(AddFieldButton(scene, index++, option.name, option.x, option.y, option.text, option.field, option.data));
    Narrow(SceneFile::AddButton(scene, index, "BTN_Audio", 310.0f, -220.0f, "FE.Settings.Audio", LinkId(kAudioLink)));
    return SceneFile::Text(scene);
}

// Each volume's two arrows share its field: the name says the direction. Every press is saved.
std::string MadeAudioScene()
{
    SceneFile::Making made("audio.json");
    cIP2_2DScene& scene = made.scene;
    AddPanel(scene, "FE.Audio.Title");
    const struct
    {
        const char* down;
        const char* up;
        const char* label;
        uint32_t field;
    } volumes[] = {
        {"BTN_MusicDown", "BTN_MusicUp", "FE.Audio.Music", kMusicField},
        {"BTN_SoundDown", "BTN_SoundUp", "FE.Audio.Sound", kSoundField},
        {"BTN_NarrationDown", "BTN_NarrationUp", "FE.Audio.Narration", kNarrationSampleField},
    };
    uint32_t index = 4;
    float y = 200.0f;
    for (const auto& volume : volumes)
    {
        auto* label = static_cast<cIP2_2DTxt*>(Add(scene, cIP2_2DTxt::kType, index++, volume.label, 0.0f, y, 400.0f, 60.0f));
        SceneFile::SetTextId(label, volume.label);
        Narrow(AddFieldButton(scene, index++, volume.down, -330.0f, y, "FE.Audio.Down", volume.field));
        Narrow(AddFieldButton(scene, index++, volume.up, 330.0f, y, "FE.Audio.Up", volume.field));
        y -= 160.0f;
    }
    SceneFile::AddButton(scene, index, "BTN_Back", 0.0f, -340.0f, "FE.Audio.Back", LinkId(kBackLink));
    return SceneFile::Text(scene);
}

cIP2_2DP* AddRowText(cIP2_2DScene& scene, uint32_t index, const char* name, cIP2_2DP* row, float x, float w,
                     uint32_t field)
{
    auto* text = static_cast<cIP2_2DTxt*>(Add(scene, cIP2_2DTxt::kType, index, name, x, 0.0f, w, 50.0f, row->GetFullID()));
    text->SetText(" ", 0);
    text->GetBinding().m_FieldID = Field(field);
    text->GetBinding().m_DataParentID = row->GetFullID();
    return text;
}

std::string MadeLeaderboardScene()
{
    SceneFile::Making made("leaderboards.json");
    cIP2_2DScene& scene = made.scene;
    AddPanel(scene, "FE.Leaderboards.Title");
    // Clear until the screen starts its error event.
    cIP2_2DP* listener = Add(scene, cIP2_2DPoly::kType, 4, "MNU_Listener", 0.0f, 0.0f, 1100.0f, 860.0f);
    listener->SetColour(kClear);
    SceneFile::AddFade(listener, kListenerErrorEvent, 0.0f, 10.0f, kRed, 0.0f, 0.5f);
    // The filter choice: its rows name the six filters; the chosen one is the screen's filter.
    cIP2_2DP* filterRow = AddRowTemplate(scene, 5, "MNU_FilterRow", 480.0f, 60.0f);
    AddRowText(scene, 6, "TXT_FilterName", filterRow, 0.0f, 460.0f, 245);
    auto* filters = static_cast<cIP2_2DDropDown*>(
        Add(scene, cIP2_2DDropDown::kType, 7, "DD_Leaderboard", -280.0f, 280.0f, 480.0f, 60.0f));
    filters->SetFlagBits(cIP2_2DP::kFlag_Clickable | cIP2_2DP::kFlag_Focusable, true);
    filters->GetBinding().m_FieldID = Field(244);
    filters->SetTemplateID(filterRow->GetFullID());
    filters->SetCurrentTemplateID(filterRow->GetFullID());
    filters->SetNDSLocalFieldID(Field(245));
    // The rows read: rank, name and score of each.
    cIP2_2DP* entryRow = AddRowTemplate(scene, 8, "MNU_EntryRow", 900.0f, 60.0f);
    AddRowText(scene, 9, "TXT_Rank", entryRow, -380.0f, 120.0f, 234);
    AddRowText(scene, 10, "TXT_Name", entryRow, -40.0f, 520.0f, 233);
    AddRowText(scene, 11, "TXT_Score", entryRow, 340.0f, 200.0f, 236);
    auto* entries = static_cast<cIP2_2DList*>(
        Add(scene, cIP2_2DList::kType, 12, "LT_LeaderboardEntries", 0.0f, -20.0f, 900.0f, 480.0f));
    entries->SetFlagBits(cIP2_2DP::kFlag_Clickable | cIP2_2DP::kFlag_Focusable, true);
    entries->GetBinding().m_FieldID = Field(237);
    entries->GetBinding().m_OffsetIndex = -1;
    entries->SetTemplateID(entryRow->GetFullID());
    // What the board shows while it has no rows.
    cIP2_2DP* none = Add(scene, cIP2_2DTxt::kType, 13, "TXT_NoEntries", 0.0f, -20.0f, 900.0f, 80.0f);
    static_cast<cIP2_2DTxt*>(none)->SetText(" ", 0);
    none->GetBinding().m_FieldID = Field(712);
    SceneFile::AddButton(scene, 14, "BTN_Back", 0.0f, -360.0f, "FE.Leaderboards.Back", LinkId(kBackLink));
    return SceneFile::Text(scene);
}

std::string MadeDebugMenuScene()
{
    SceneFile::Making made("debugmenu.json");
    cIP2_2DScene& scene = made.scene;
    AddPanel(scene, "FE.DebugMenu.Title");
    const struct
    {
        const char* name;
        const char* text;
        uint32_t field;
    } entries[] = {
        {"BTN_CameraInfo", "FE.DebugMenu.CameraInfo", 152},
        {"BTN_EndRound", "FE.DebugMenu.EndRound", 153},
        {"BTN_AllWeapons", "FE.DebugMenu.AllWeapons", 154},
        {"BTN_LandscapeObjects", "FE.DebugMenu.LandscapeObjects", 183},
        {"BTN_UnlockLevels", "FE.DebugMenu.UnlockLevels", 441},
        {"BTN_WeakenComputer", "FE.DebugMenu.WeakenComputer", 444},
        {"BTN_CompleteLevel", "FE.DebugMenu.CompleteLevel", 476},
        {"BTN_AIDraw", "FE.DebugMenu.AIDraw", 519},
    };
    uint32_t index = 4;
    for (size_t i = 0; i < std::size(entries); ++i)
    {
        const float x = i % 2 == 0 ? -270.0f : 270.0f;
        const float y = 240.0f - 120.0f * static_cast<float>(i / 2);
        AddFieldButton(scene, index++, entries[i].name, x, y, entries[i].text, entries[i].field);
    }
    SceneFile::AddButton(scene, index, "BTN_Back", 0.0f, -340.0f, "FE.DebugMenu.Back", LinkId(kBackLink));
    return SceneFile::Text(scene);
}

cIP2_2DScene* LoadedScene(cIP2_RFlowScene& copy, const char* file)
{
    copy.m_MenuFilename = file;
    return copy.Load() ? copy.GetScene() : nullptr;
}

// The shipped flow with the screen questions registered, as the program registers them.
class ShippedSettingsFlow : public ShippedFlowKit
{
protected:
    std::vector<cIP2_RegisterFunc> Registrars() const override { return {&RegisterFlowQuestions}; }
    // The process starts with no game variables.
    void TearDown() override { GameVars::Set(nullptr); }
    static void SetGameVars(const char* text)
    {
        GameVars::Set(HuxScript::Datum::Load("vars", text, text + std::strlen(text)));
    }

    // Where the master menu's entry leads, questions asked.
    std::string LeadsTo(const char* button)
    {
        cIP2_RFlowScene copy;
        cIP2_2DScene* menu = LoadedScene(copy, "menus/mastermenu.json");
        const cIP2_2DP* item = menu != nullptr ? menu->GetItemByName(button) : nullptr;
        cIP2_RFlowBase* master = flow.FindFlowItem(kMasterMenuItem);
        uint32_t to = 0;
        if (item == nullptr || master == nullptr || !master->FindLinkByXID(item->GetBinding().GetExitID(), &to))
            return "<no link>";
        cIP2_RFlowBase* target = flow.FindFlowItem(to);
        if (target != nullptr && target->IsQuestion())
        {
            int32_t code = 0;
            target = static_cast<cIP2_RFlowQuestion*>(target)->Evaluate(&code);
        }
        return target != nullptr ? target->GetName() : "<none>";
    }
};
} // namespace

TEST(SettingsScreensData, TheScenesShipAsMade)
{
    EXPECT_TRUE(BootData::ShipsAsMade("uidata/menus/settings.json", MadeSettingsScene()));
    EXPECT_TRUE(BootData::ShipsAsMade("uidata/menus/audio.json", MadeAudioScene()));
    EXPECT_TRUE(BootData::ShipsAsMade("uidata/menus/leaderboards.json", MadeLeaderboardScene()));
    EXPECT_TRUE(BootData::ShipsAsMade("uidata/menus/debugmenu.json", MadeDebugMenuScene()));
}

// The settings and the leaderboards are reached from the master menu in any mode; the debug
// menu only in the developer and designer modes, else the entry stays on the master menu.
TEST_F(ShippedSettingsFlow, TheMasterMenuLeadsToTheSettingsTheLeaderboardsAndByModeTheDebugMenu)
{
    struct Case
    {
        const char* gameVars;
        const char* debugLeadsTo;
    };
    const Case cases[] = {
        {"GameVars = { }", "MasterMenu"},
        {"GameVars = { UIMode = \"NORMAL\"; }", "MasterMenu"},
        {"GameVars = { UIMode = \"developer\"; }", "DebugMenu"},
        {"GameVars = { UIMode = \"DESIGNER\"; }", "DebugMenu"},
        {"GameVars = { DesignerMode = true; UIMode = \"NORMAL\"; }", "DebugMenu"},
        {"GameVars = { UIMode = \"NETWORK\"; }", "MasterMenu"},
        {"GameVars = { UIMode = \"REPLAY_FILE\"; }", "MasterMenu"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.gameVars);
        SetGameVars(c.gameVars);
        EXPECT_EQ(LeadsTo("BTN_Settings"), "Settings");
        EXPECT_EQ(LeadsTo("BTN_Leaderboards"), "Leaderboards");
        EXPECT_EQ(LeadsTo("BTN_DebugMenu"), c.debugLeadsTo);
    }
    for (uint32_t screen : {kSettingsItem, kLeaderboardsItem, kDebugMenuItem})
    {
        cIP2_RFlowBase* item = flow.FindFlowItem(screen);
        ASSERT_NE(item, nullptr) << screen;
        uint32_t back = 0;
        ASSERT_TRUE(item->FindLinkByXID(LinkId(kBackLink), &back)) << item->GetName();
        EXPECT_EQ(back, kMasterMenuItem) << item->GetName();
    }
    ASSERT_NE(flow.FindFlowItem(kDebugGateItem), nullptr);
    EXPECT_TRUE(flow.FindFlowItem(kDebugGateItem)->IsQuestion());
}

// Each screen holds the items its code and its fields look for, bound as they need.
TEST_F(ShippedSettingsFlow, TheScreensHoldWhatTheirCodeLooksFor)
{
    cIP2_RFlowScene settingsCopy;
    cIP2_2DScene* settings = LoadedScene(settingsCopy, "menus/settings.json");
    ASSERT_NE(settings, nullptr);
    const struct
    {
        const char* name;
        uint32_t field;
        uint32_t data;
    } rows[] = {{"BTN_VirtualPad", 738, SettingsRow(1)},
                {"BTN_PureTouch", 738, SettingsRow(2)},
                {"BTN_LanguageDefault", 162, 0},
                {"BTN_LanguageGerman", 163, 0},
                {"BTN_Back", kConfirmSettingsField, 0},
                {"BTN_GraphicsLow", kGraphicsRowField, SettingsRow(1)},
                {"BTN_RumbleOff", kRumbleRowField, SettingsRow(2)},
                {"BTN_SubtitlesOn", kSubtitlesRowField, SettingsRow(2)},
                {"BTN_SensitivityUp", kSensitivityField, 0},
                {"BTN_Revert", kRevertField, 0},
                {"BTN_Apply", kApplyField, 0}};
    for (const auto& row : rows)
    {
        const cIP2_2DP* item = settings->GetItemByName(row.name);
        ASSERT_NE(item, nullptr) << row.name;
        EXPECT_EQ(item->GetBinding().m_FieldID, Field(row.field)) << row.name;
        EXPECT_EQ(item->GetBinding().m_ID, row.data) << row.name;
    }

    // The audio screen is reached from the settings and leads back to them.
    cIP2_RFlowBase* settingsItem = flow.FindFlowItem(kSettingsItem);
    ASSERT_NE(settingsItem, nullptr);
    uint32_t audioTarget = 0;
    ASSERT_TRUE(settingsItem->FindLinkByXID(settings->GetItemByName("BTN_Audio")->GetBinding().GetExitID(), &audioTarget));
    EXPECT_EQ(audioTarget, kAudioItem);
    cIP2_RFlowBase* audioItem = flow.FindFlowItem(kAudioItem);
    ASSERT_NE(audioItem, nullptr);
    uint32_t audioBack = 0;
    ASSERT_TRUE(audioItem->FindLinkByXID(LinkId(kBackLink), &audioBack));
    EXPECT_EQ(audioBack, kSettingsItem);
    cIP2_RFlowScene audioCopy;
    cIP2_2DScene* audio = LoadedScene(audioCopy, "menus/audio.json");
    ASSERT_NE(audio, nullptr);
    for (const auto& [name, field] : {std::pair{"BTN_MusicDown", kMusicField}, {"BTN_SoundUp", kSoundField},
                                      {"BTN_NarrationDown", kNarrationSampleField}})
    {
        ASSERT_NE(audio->GetItemByName(name), nullptr) << name;
        EXPECT_EQ(audio->GetItemByName(name)->GetBinding().m_FieldID, Field(field)) << name;
    }

    const cIP2_RFlowBase* boards = flow.FindFlowItem(kLeaderboardsItem);
    ASSERT_NE(boards, nullptr);
    EXPECT_EQ(static_cast<const cIP2_RFlowScene*>(boards)->m_GlobalCallbackID, kLeaderboardsCallback);
    cIP2_RFlowScene boardsCopy;
    cIP2_2DScene* board = LoadedScene(boardsCopy, "menus/leaderboards.json");
    ASSERT_NE(board, nullptr);
    for (const char* name : {"MNU_Master", "MNU_Listener", "DD_Leaderboard", "LT_LeaderboardEntries"})
        EXPECT_NE(board->GetItemByName(name), nullptr) << name;
    EXPECT_EQ(board->GetItemByName("DD_Level"), nullptr) << "the service's default board";
    EXPECT_EQ(board->GetItemByName("DD_Leaderboard")->GetType(), cIP2_2DDropDown::kType);
    EXPECT_EQ(board->GetItemByName("LT_LeaderboardEntries")->GetBinding().m_FieldID, Field(237));
    ASSERT_NE(board->GetItemByName("MNU_Listener")->GetEventSystem(), nullptr);
    EXPECT_NE(board->GetItemByName("MNU_Listener")->GetEventSystem()->GetEvent(kListenerErrorEvent), nullptr);

    cIP2_RFlowScene debugCopy;
    cIP2_2DScene* debug = LoadedScene(debugCopy, "menus/debugmenu.json");
    ASSERT_NE(debug, nullptr);
    for (const auto& [name, field] : {std::pair{"BTN_EndRound", 153u}, {"BTN_CompleteLevel", 476u}, {"BTN_AIDraw", 519u}})
    {
        ASSERT_NE(debug->GetItemByName(name), nullptr) << name;
        EXPECT_EQ(debug->GetItemByName(name)->GetBinding().m_FieldID, Field(field)) << name;
    }
}
