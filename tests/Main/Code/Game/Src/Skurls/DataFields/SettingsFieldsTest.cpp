// The settings screens' fields: the switches and choices kept in the front-end cache, the rows'
// labels and focus, the language switch reloading the main table and the content packs'
// tables for the new language, and the window mode applied only when it changes.
#include <gtest/gtest.h>

#include <string>

#include "../Gui/FrontEnd/NUI_CacheKit.h"
#include "../Gui/GuiTableWriter.h"
#include "../Schemes/SchemeTestKit.h"
#include "../Screens/ScreenInputKit.h"
#include "Main/Code/Game/Src/Skurls/DataFields/FieldCallbackKit.h"
#include "ListedRowsKit.h"
#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "Skurls/App/GameApp.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/DataFields/SettingsFields.h"
#include "Skurls/Gui/GuiLanguage.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_Store.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Widgets/cIP2_2DPoly.h"

namespace
{
uint32_t Settings(uint32_t index)
{
    XID_TypeIDSystem::GetInstance();
    return static_cast<uint32_t>(g_XIDTypeNumbers.GAME_SETTINGS) << 16 | index;
}

uint32_t Call(uint32_t index, cNDS_FieldRequest* request)
{
    const cNDS_FieldCallback field = FieldCallback(&RegisterSettingsFields, index);
    EXPECT_NE(field, nullptr) << index;
    return field != nullptr ? field(request) : 0u;
}

std::string Label(const cNDS_FieldRequest& request)
{
    return request.m_TextID.GetBuffer();
}

// A scene with one item the rows are asked from, and the front-end cache.
class SettingsScreen
{
public:
    SettingsScreen()
    {
        cache = MakeCache();
        scene.Initialise(0);
        item = MakeFocusableItem(scene, cIP2_2DPoly::kType, 2, "BTN_Setting");
        scene.GetFocusSystem().Rebuild(nullptr);
        changed = item->GetOrCreateEventSystem()->GetOrCreateEvent(9);
    }
    ~SettingsScreen()
    {
        cIP2_FocusSystem::SetGlobalFocus(nullptr);
        cache.Reset();
    }
    cNDS_FieldRequest Request(uint32_t context, bool commit)
    {
        cNDS_FieldRequest request;
        request.m_InID = context;
        request.m_bSet = commit;
        request.m_pItem = item;
        return request;
    }
    // The list's rows and its selected position.
    using Listed = ListedRows;
    Listed List(uint32_t index)
    {
        return ListRows(Request(0, false), [index](cNDS_FieldRequest* request) { return Call(index, request); });
    }

    HuxPtr<NUI_Cache> cache;
    // The scene on show, so that its items take the focus.
    ScreenInputKit::ShownScene shown;
    cIP2_2DScene& scene = shown.scene;
    cIP2_2DP* item = nullptr;
    cIP2_2DEvent* changed = nullptr;
};

class SettingsFieldsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(screen.cache); }
    SettingsScreen screen;
};

// Each switch row stores its choice on commit and takes the focus; its list then selects the
// row that shows it. The reward lists put On first, the render option Off first.
TEST_F(SettingsFieldsTest, SwitchRowsStoreTheChoiceAndTheirListsFollow)
{
    struct Case
    {
        uint32_t row;
        uint32_t list;
        uint8_t NUI_Cache::*flag;
        std::vector<uint32_t> rows;
        int32_t selectedWhenOn;
    };
    const Case cases[] = {
        {433, 435, &NUI_Cache::ShowRank5, {Settings(2), Settings(1)}, 0},
        {434, 436, &NUI_Cache::ShowRank1, {Settings(2), Settings(1)}, 0},
        {632, 631, &NUI_Cache::RenderOption, {Settings(1), Settings(2)}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.row);
        screen.cache.Get()->*c.flag = 0;
        cNDS_FieldRequest shown = screen.Request(Settings(2), false);
        EXPECT_EQ(Call(c.row, &shown), 1u);
        EXPECT_EQ(Label(shown), "Gui.Common.On");
        EXPECT_EQ(shown.m_OutID, Settings(2));
        EXPECT_EQ(screen.cache.Get()->*c.flag, 0) << "shown, not chosen";

        cNDS_FieldRequest chosen = screen.Request(Settings(2), true);
        EXPECT_EQ(Call(c.row, &chosen), 1u);
        EXPECT_EQ(screen.cache.Get()->*c.flag, 1);
        EXPECT_EQ(cIP2_FocusSystem::GetGlobalFocus(), screen.item);
        const SettingsScreen::Listed on = screen.List(c.list);
        EXPECT_EQ(on.answer, 1u);
        EXPECT_EQ(on.rows, c.rows);
        EXPECT_EQ(on.selected, c.selectedWhenOn);

        cNDS_FieldRequest off = screen.Request(Settings(1), true);
        Call(c.row, &off);
        EXPECT_EQ(Label(off), "Gui.Common.Off");
        EXPECT_EQ(screen.cache.Get()->*c.flag, 0);
        EXPECT_EQ(screen.List(c.list).selected, 1 - c.selectedWhenOn);
        cIP2_FocusSystem::SetGlobalFocus(nullptr);
    }
}

// Rows of another type, row 0 and rows past the two change nothing; a null request answers 0.
TEST_F(SettingsFieldsTest, RowsOutsideTheChoicesChangeNothing)
{
    const uint32_t contexts[] = {Settings(0), Settings(3), 0x00010002u};
    for (uint32_t field : {433u, 434u, 632u, 617u})
        for (uint32_t context : contexts)
        {
            SCOPED_TRACE(testing::Message() << field << " " << std::hex << context);
            cNDS_FieldRequest request = screen.Request(context, true);
            EXPECT_EQ(Call(field, &request), 1u);
            EXPECT_EQ(request.m_OutID, context);
            EXPECT_EQ(Label(request), "");
            EXPECT_EQ(screen.cache->ShowRank5 + screen.cache->ShowRank1 + screen.cache->RenderOption, 0);
            EXPECT_EQ(cIP2_FocusSystem::GetGlobalFocus(), nullptr);
        }
    for (uint32_t field : {162u, 163u, 433u, 435u, 617u, 628u, 629u, 737u, 738u, 613u, 623u})
        EXPECT_EQ(Call(field, nullptr), 0u) << field;
}

// The texture filter is shown, never kept: a commit moves the focus and changes no setting.
TEST_F(SettingsFieldsTest, TheTextureFilterRowNeverChangesASetting)
{
    const SettingsScreen::Listed listed = screen.List(616);
    EXPECT_EQ(listed.rows, (std::vector<uint32_t>{Settings(1), Settings(2)}));
    screen.cache->RenderOption = 1;
    screen.cache->GraphicsLevel = 2;
    for (uint32_t row : {1u, 2u})
    {
        cNDS_FieldRequest request = screen.Request(Settings(row), true);
        EXPECT_EQ(Call(617, &request), 1u);
        EXPECT_EQ(Label(request), row == 1 ? "Gui.VideoSettings.NotFiltered" : "Gui.VideoSettings.Filtered");
    }
    EXPECT_EQ(cIP2_FocusSystem::GetGlobalFocus(), screen.item);
    EXPECT_EQ(screen.cache->RenderOption, 1);
    EXPECT_EQ(screen.cache->GraphicsLevel, 2u);
    EXPECT_FALSE(screen.changed->m_active);
}

// The control scheme row takes its row's index whatever the row's type; rows past the two
// schemes name none and leave it. It does not move the focus.
TEST_F(SettingsFieldsTest, TheControlSchemeRowStoresItsIndexOfAnyType)
{
    struct Case
    {
        uint32_t context;
        int32_t scheme;
        const char* label;
    };
    const Case cases[] = {
        {Settings(2), 1, "FE.ControlScheme.PureTouch"},
        {Settings(1), 0, "FE.ControlScheme.VirtualPad"},
        {0x00070002u, 1, "FE.ControlScheme.PureTouch"},
        {0x00070003u, 1, ""},
        {0x00070000u, 1, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.context);
        cNDS_FieldRequest request = screen.Request(c.context, true);
        EXPECT_EQ(Call(738, &request), 1u);
        EXPECT_EQ(screen.cache->ControlScheme, c.scheme);
        EXPECT_EQ(Label(request), c.label);
        EXPECT_EQ(screen.List(737).selected, c.scheme);
    }
    EXPECT_EQ(cIP2_FocusSystem::GetGlobalFocus(), nullptr);
}

TEST_F(SettingsFieldsTest, TheUnusedFieldsAnswerAsTheyAre)
{
    struct Case
    {
        uint32_t field;
        uint32_t answer;
        bool echoes;
    };
    const Case cases[] = {{612, 0, false}, {614, 0, false}, {618, 0, false}, {620, 0, false},
                          {624, 0, false}, {613, 1, true},  {615, 1, true},  {619, 1, true},
                          {621, 1, true},  {625, 1, true},  {622, 0, true},  {623, 1, true}};
    for (const Case& c : cases)
    {
        cNDS_FieldRequest request = screen.Request(Settings(1), false);
        EXPECT_EQ(Call(c.field, &request), c.answer) << c.field;
        EXPECT_EQ(request.m_OutID, c.echoes ? Settings(1) : 0u) << c.field;
        EXPECT_EQ(std::string(request.m_Text.GetBuffer()) == " ", c.field == 623) << c.field;
    }
}

// The language switch over a content pack's translation table: the main table and the pack's
// both follow the language chosen, and the game variable keeps its number.
class LanguageSwitchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mount.vfs->SetMount("bootScripts", (dir.path + "/").c_str(), nullptr);
        mount.vfs->SetMount("bootData", (dir.path + "/").c_str(), nullptr);
        ASSERT_EQ(GameVars::Create(), S_OK);
        Table("Language/AllTextEng64.bin", {{"FE.Title", "Options"}});
        Table("Language/AllTextGer64.bin", {{"FE.Title", "Optionen"}});
        Table("language/Pack_AllTextEng.bin", {{"Pack.Hat", "Hat"}});
        Table("language/Pack_AllTextGer.bin", {{"Pack.Hat", "Hut"}});
        dir.Write("Pack.txt", "M = { Header = { Translations = \"Pack\"; Version = 1; } }");
        groups->CreateControllers();
        Gui::LoadLanguage("bootData:/Language/AllTextEng64.bin");
        groups->LoadManifest("bootScripts:/", "Pack.txt");
        ASSERT_EQ(Shown(), "Options Hat");
    }
    void TearDown() override
    {
        Gui::ResetLanguages();
        GameVars::Destroy();
    }
    void Table(const std::string& name, const GuiTableWriter::Texts& texts)
    {
        dir.Write(name, GuiTableWriter::LanguageFile(texts));
    }
    static std::string Shown()
    {
        return std::string(Gui::Translate("FE.Title")) + " " + Gui::Translate("Pack.Hat");
    }
    static int32_t GameLanguage()
    {
        int32_t language = -1;
        GameVars::ToInt("GameLanguage", &language);
        return language;
    }

    GameTestKit::ScratchFolder dir;
    SchemeTestKit::ScriptsMount mount{dir.path};
    HuxPtr<ResourceGroupMan> groups{new ResourceGroupMan};
};

TEST_F(LanguageSwitchTest, TheNewLanguageKeepsThePacksTables)
{
    cNDS_FieldRequest shown;
    EXPECT_EQ(Call(163, &shown), 1u);
    EXPECT_EQ(Shown(), "Options Hat") << "shown only";

    cNDS_FieldRequest german;
    german.m_bSet = true;
    EXPECT_EQ(Call(163, &german), 1u);
    EXPECT_EQ(Shown(), "Optionen Hut");
    EXPECT_EQ(GameLanguage(), 4);

    cNDS_FieldRequest english;
    english.m_bSet = true;
    EXPECT_EQ(Call(162, &english), 1u);
    EXPECT_EQ(Shown(), "Options Hat");
    EXPECT_EQ(GameLanguage(), 0);
}

// With the application the choice is its language, marked changed, and its region picks the
// English table.
TEST(LanguageSwitchAppTest, TheApplicationTakesTheLanguageAndItsRegionsTable)
{
    GameTestKit::StartedGame game("/LOCALE:US");
    ASSERT_TRUE(game.Started());
    ASSERT_FALSE(game.app->IsLanguageChanged());
    cNDS_FieldRequest german;
    german.m_bSet = true;
    Call(163, &german);
    EXPECT_EQ(game.app->GetLanguageIndex(), 4u);
    EXPECT_TRUE(game.app->IsLanguageChanged());
    cNDS_FieldRequest english;
    english.m_bSet = true;
    Call(162, &english);
    EXPECT_EQ(game.app->GetLanguageIndex(), 0u);
    EXPECT_TRUE(Gui::IsLanguageLoaded()) << "the shipped US table";
    Gui::ResetLanguages();
}

// The window mode changes only when another is chosen: the mode left is kept for the countdown
// to put back, and the item plays its change.
TEST(WindowModeFieldsTest, OnlyAnotherModeIsAppliedAndTheOldOneKept)
{
    GameTestKit::StartedGame game;
    ASSERT_TRUE(game.Started());
    SettingsScreen screen;
    ASSERT_TRUE(screen.cache);
    // The start-up display is full screen (mode 2): neither row is selected.
    const uint32_t start = game.app->GetWindowMode();
    ASSERT_EQ(start, 2u);
    EXPECT_EQ(screen.List(628).selected, -1);

    cNDS_FieldRequest windowed = screen.Request(Settings(1), true);
    EXPECT_EQ(Call(629, &windowed), 1u);
    EXPECT_EQ(Label(windowed), "FE.VideoSettings.Windowed");
    EXPECT_EQ(game.app->GetWindowMode(), 0u);
    EXPECT_TRUE(game.app->IsModeChangeRequested());
    EXPECT_TRUE(screen.changed->m_active);
    EXPECT_EQ(screen.cache->SavedVideoMode.WindowMode, start) << "kept for the countdown";
    EXPECT_EQ(cIP2_FocusSystem::GetGlobalFocus(), screen.item);
    EXPECT_EQ(screen.List(628).selected, 0);

    // The active mode again: nothing applied, no event, the kept mode stays.
    screen.changed->m_active = false;
    cNDS_FieldRequest same = screen.Request(Settings(1), true);
    EXPECT_EQ(Call(629, &same), 1u);
    EXPECT_FALSE(screen.changed->m_active);
    EXPECT_EQ(screen.cache->SavedVideoMode.WindowMode, start);

    cNDS_FieldRequest borderless = screen.Request(Settings(2), true);
    Call(629, &borderless);
    EXPECT_EQ(game.app->GetWindowMode(), 1u);
    EXPECT_EQ(screen.cache->SavedVideoMode.WindowMode, 0u);
    EXPECT_EQ(screen.List(628).selected, 1);
}
} // namespace
