// The scheme editor's fields over the shipped option maps and a scheme list of two built-in
// schemes: the registration, each option's list and choice with what they change in the current
// scheme and the lobby, the weapon settings, the scheme list and the naming of schemes with the
// events they play, and a save asked while the save manager is busy.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../Gui/GuiTableWriter.h"
#include "../Schemes/SchemeTestKit.h"
#include "../Screens/NameEntryKit.h"
#include "HuxScript/DatumConvert.h"
#include "Main/Code/Game/Src/Skurls/DataFields/FieldCallbackKit.h"
#include "Skurls/DataFields/SchemeEditorFields.h"
#include "Skurls/DataFields/SchemeOptionFields.h"
#include "Skurls/DataFields/TextEntryFields.h"
#include "Skurls/DataFields/WeaponOptionFields.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gui/GuiLanguage.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Schemes/SchemeList.h"
#include "Skurls/Screens/SchemeNameKeyboard.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_Store.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DButton.h"
#include "ui/Widgets/cIP2_2DTextEntry.h"

using NameEntryKit::HoldSchemes;
using NameEntryKit::Repeat;
using NameEntryKit::SchemeNames;

namespace
{
// The least an item needs to be created and put into a scene. Its type is the number that Enter
// puts in the upper half of the item ids.
class PlainItem : public cIP2_2DP
{
public:
    uint16_t GetType() const override { return 7001; }
};

// A lobby that records what the fields set, by table.
class RecordingLobby final : public NetSetup
{
public:
    bool IsOnline() const override { return online; }
    bool IsConfabConnected() const override { return connected; }
    void QueueSchemeName(const char* name) override { calls.push_back(std::string("queued ") + name); }
    // Records the call and then passes it on, so the option really changes in the lobby. The table
    // prefix is taken before the base class runs.
    void SetOption(int32_t key, int32_t choice) override
    {
        calls.push_back(Table() + std::to_string(key) + "=" + std::to_string(choice));
        NetSetup::SetOption(key, choice);
    }
    // Only records the call: the base class is not run, so the scheme's options are not copied
    // into this lobby.
    void SetOptionsFromScheme(const Scheme& scheme) override
    {
        calls.push_back(Table() + "scheme " + static_cast<const char*>(scheme.GetDisplayName()));
    }
    // Joins the calls with commas, so one string comparison checks which calls came, with what
    // values, to which table and in what order.
    std::string Calls() const
    {
        std::string text;
        for (const std::string& call : calls)
            text += (text.empty() ? "" : ",") + call;
        return text;
    }

    bool online = false;
    bool connected = false;
    std::vector<std::string> calls;

private:
    // The table selected at the moment of the call, written as a prefix: "t1:10=5" is key 10 set
    // to choice 5 in table 1.
    std::string Table() const { return "t" + std::to_string(GetOptionTable()) + ":"; }
};

// Asks for the type registry before handing out the numbers, so a caller cannot read them before
// the registry has been created.
const XID_TypeNumbers& Types()
{
    XID_TypeIDSystem::GetInstance();
    return g_XIDTypeNumbers;
}
// Rows count from 1 and index 0 stands for no row. Lists report their selection, and the lobby its
// choices, counted from 0, so row 6 matches selection 5.
uint32_t ValueRow(uint32_t n)
{
    return uint32_t(Types().GAME_SCHEME) << 16 | n;
}
// Row n stands for equipment n - 1: WeaponRow(1) is the weapon that GetEquipName(0) names.
uint32_t WeaponRow(uint32_t n)
{
    return uint32_t(Types().GAME_EQUIP) << 16 | n;
}

// If the file cannot be opened this returns an empty string without an error; the check on the
// turn time map in SetUp comes after it.
std::string ShippedOptions()
{
    std::ifstream file(SchemeTestKit::BundleScripts() + "/Scripts/SchemeOptions_NX.txt");
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class SchemeEditorFieldsTest : public ::testing::Test
{
protected:
    // The options file, catalogue and storage are put in place before the built-in schemes are
    // loaded. The dialog request and the weapon labels are static state, so they are cleared first
    // to keep tests independent.
    void SetUp() override
    {
        TextEntryFields::GetRequest().Clear();
        WeaponOptionFields::ResetLabels();
        folder.Write("Scripts/SchemeOptions_NX.txt", ShippedOptions());
        SchemeList::SetCatalogue(&catalogue);
        SchemeList::SetStorage(&storage);
        SchemeTestKit::LoadBuiltInSchemes(folder, {"Classic", "Pro"});
        ASSERT_NE(SchemeOptions::GetTurnTimeMap(), nullptr);
        scene.Initialise(0);
        item = Enter(new PlainItem, 101);
        entry = Enter(new cIP2_2DTextEntry, 102);
        button = Enter(new cIP2_2DButton, 103);
        // Created last, so nothing that happens while the schemes load ends up among the recorded
        // calls.
        lobby = new RecordingLobby;
    }
    // The scheme list was given pointers to the fixture's catalogue and storage, so it is shut
    // down here, while both still exist. Languages and labels are reset as well because a test may
    // have loaded its own texts.
    void TearDown() override
    {
        lobby.Reset();
        entry->StopEditing();
        Gui::ResetLanguages();
        WeaponOptionFields::ResetLabels();
        TextEntryFields::GetRequest().Clear();
        SchemeTestKit::ShutdownSchemeList();
    }
    // Creates events 9 to 13 on the item, the range in which the naming fields report their
    // outcome. Events reads exactly these and dereferences each one, so an item must pass through
    // here first.
    template <class Item> Item* Enter(Item* made, uint32_t index)
    {
        made->SetID(7001u << 16 | index);
        EXPECT_TRUE(scene.InsertItemTree(made));
        for (int32_t event = 9; event <= 13; ++event)
            made->GetOrCreateEventSystem()->GetOrCreateEvent(event);
        return made;
    }
    // Returns the active events in rising order and then stops them all, so a second call reports
    // only what was started since the first.
    static std::vector<int32_t> Events(cIP2_2DP* on)
    {
        std::vector<int32_t> started;
        for (int32_t event = 9; event <= 13; ++event)
            if (on->GetEventSystem()->GetEvent(event)->m_active)
                started.push_back(event);
        on->GetEventSystem()->StopEveryEvent();
        return started;
    }
    // An index that is not registered fails the test and answers 0, so the null callback is not
    // called and the remaining checks still run.
    static uint32_t Call(uint32_t index, cNDS_FieldRequest& request)
    {
        const cNDS_FieldCallback field = FieldCallback(&RegisterSchemeEditorFields, index);
        EXPECT_NE(field, nullptr) << index;
        return field != nullptr ? field(&request) : 0u;
    }
    // A value field bound to the context, asked to take it when set.
    static cNDS_FieldRequest Value(uint32_t index, uint32_t context, bool set, uint32_t* answer = nullptr)
    {
        // No item is bound to this request. Tests of revert, delete and scene locking need one, so
        // they build their request by hand and go through Call.
        cNDS_FieldRequest request;
        request.m_InID = context;
        request.m_bSet = set;
        const uint32_t answered = Call(index, request);
        if (answer != nullptr)
            *answer = answered;
        return request;
    }
    // A naming field's set request with the name typed into its bound item (the button's keyboard
    // for 528, the text entry for the others); the events it played.
    std::vector<int32_t> Name(uint32_t field, const std::string& name, uint32_t* answer = nullptr)
    {
        cIP2_2DP* bound = field == 528 ? static_cast<cIP2_2DP*>(button) : entry;
        // Both widgets get the name, whichever of them the field is bound to, so the field must
        // read its own kind of item to find it.
        button->SetKeyboardText(name);
        entry->SetText(name.c_str(), 0);
        cNDS_FieldRequest request;
        request.m_pItem = bound;
        request.m_bSet = true;
        const uint32_t answered = Call(field, request);
        if (answer != nullptr)
            *answer = answered;
        return Events(bound);
    }
    // A list field's rows and selected row; the answer.
    static uint32_t List(uint32_t index, uint32_t context, std::vector<uint32_t>* rows, int32_t* selected)
    {
        // The store lives only as long as this function, so the rows are copied out of it before
        // returning.
        cNDS_Store store;
        cNDS_FieldRequest request;
        request.m_pStore = &store;
        request.m_InID = context;
        const uint32_t answer = Call(index, request);
        auto* ids = static_cast<cNDS_ID_Store*>(store.GetTyped());
        rows->clear();
        *selected = -2;
        // A selection of -2 means the field made no id store at all, while -1 comes from a store
        // in which no row is selected.
        if (ids != nullptr)
        {
            for (int32_t i = 0; i < ids->GetRowCount(); ++i)
                rows->push_back(ids->GetValues()[i]);
            *selected = ids->m_SelectedRow;
        }
        return answer;
    }
    // User 0's own scheme "Mine 1" is the current one.
    void EditOwnScheme()
    {
        // Holding one scheme also makes it the current one, which the next line checks, because
        // the keys are added to whatever scheme is current.
        HoldSchemes(1);
        ASSERT_EQ(std::string(g_CurrentScheme.GetName()), "Mine 1");
        AddShippedKeys();
    }
    // The keys the fixture's schemes lack but the shipped ones hold, on the current scheme.
    static void AddShippedKeys()
    {
        // Written straight into the scheme's datum and not through SetOption, so no lobby call is
        // recorded for them.
        for (const char* key : {"SkurlHealth", "FallDamage", "CraftingEnabled", "StartingSpecialSauce",
                                "StartingTearsOfASkurl"})
            HuxScript::AddText(g_CurrentScheme.GetDatum(), key, "1");
    }
    // Takes the equipment number counted from 0 and gives null when the current scheme has no
    // entry for that weapon.
    HuxScript::Datum* Weapon(uint32_t equip) const { return g_CurrentScheme.FindEquipment(GetEquipName(equip)); }

    GameTestKit::ScratchFolder folder;
    // Must be declared after folder: members are initialised in order of declaration, and this one
    // reads the folder's path.
    SchemeTestKit::ScriptsMount mount{folder.path};
    SchemeTestKit::ManifestCatalogue catalogue;
    SchemeTestKit::MemoryStorage storage;
    SchemeTestKit::SignedInPlayers players;
    cIP2_2DScene scene;
    PlainItem* item = nullptr;
    cIP2_2DTextEntry* entry = nullptr;
    cIP2_2DButton* button = nullptr;
    HuxPtr<RecordingLobby> lobby;
};
} // namespace

TEST_F(SchemeEditorFieldsTest, RegistersEveryFieldOnceInTheBindingsOrder)
{
    std::vector<uint32_t> expected;
    // Each pair is a first and a last index, both included, so {6, 28} adds 23 fields.
    const uint32_t ranges[][2] = {{6, 28},    {30, 47},   {253, 290}, {311, 311}, {412, 421},
                                  {440, 440}, {447, 447}, {449, 449}, {528, 529}, {551, 551},
                                  {644, 647}, {677, 677}, {699, 702}, {707, 708}, {727, 727}};
    for (const auto& range : ranges)
        for (uint32_t i = range[0]; i <= range[1]; ++i)
            expected.push_back(i);
    // Checks the table above before it is used: the ranges add up to 108 indices, and a slip in
    // one of them would show here first.
    ASSERT_EQ(expected.size(), 108u);
    EXPECT_EQ(RegisteredFields(&RegisterSchemeEditorFields), expected);
    for (uint32_t index : expected)
        EXPECT_NE(FieldCallback(&RegisterSchemeEditorFields, index), nullptr) << index;

    // Every option's two fields are among them, and no field serves two options.
    std::vector<uint32_t> seen;
    for (size_t i = 0; i < SchemeOptionFields::GetRowCount(); ++i)
    {
        const SchemeOptionRow& row = SchemeOptionFields::GetRow(i);
        for (uint32_t index : {uint32_t(row.list), uint32_t(row.choice)})
        {
            EXPECT_NE(std::find(expected.begin(), expected.end(), index), expected.end()) << index;
            EXPECT_EQ(std::find(seen.begin(), seen.end(), index), seen.end()) << index;
            seen.push_back(index);
        }
    }
    // Two fields for each of 40 options.
    EXPECT_EQ(seen.size(), 80u);
}

TEST_F(SchemeEditorFieldsTest, AChoiceWritesTheSchemeAndTheLobbyAndTheListFollows)
{
    EditOwnScheme();
    // The row is counted from 1, while the lobby gets it counted from 0. Picking row 6 of the turn
    // times stores 90 in the scheme and records "t1:10=5,t1:47=1". In these tests key 47 goes to 1
    // after an edit and to 0 once a scheme has been loaded.
    const struct
    {
        uint32_t list, choice, row;
        SchemeOptionMapping option;
        uint32_t value;
        const char* text;
        int32_t lobbyKey;
    } cases[] = {
        {253, 9, 6, kMapping_TurnTime, 90, "90", 10},
        {259, 14, 5, kMapping_SkurlHealth, 300, "300", 16},
        {263, 19, 2, kMapping_FallDamage, 0, "Gui.Common.Off", 20},
        // Picking the row already chosen writes it again.
        {263, 19, 2, kMapping_FallDamage, 0, "Gui.Common.Off", 20},
    };
    for (const auto& c : cases)
    {
        lobby->calls.clear();
        uint32_t answer = 0;
        const cNDS_FieldRequest request = Value(c.choice, ValueRow(c.row), true, &answer);
        EXPECT_EQ(answer, 1u) << c.choice;
        EXPECT_EQ(g_CurrentScheme.GetOption(c.option), c.value) << c.choice;
        EXPECT_STREQ(request.m_TextID.GetBuffer(), c.text) << c.choice;
        EXPECT_EQ(request.m_ColourCode[0], 255) << c.choice;
        EXPECT_EQ(lobby->Calls(), "t1:" + std::to_string(c.lobbyKey) + "=" + std::to_string(c.row - 1) + ",t1:47=1");
        std::vector<uint32_t> rows;
        int32_t selected = 0;
        // Read after the choice, so the selection must come from the scheme as just changed.
        const uint32_t count = List(c.list, 0, &rows, &selected);
        EXPECT_EQ(count, rows.size()) << c.list;
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.front(), ValueRow(1));
        EXPECT_EQ(selected, int32_t(c.row - 1)) << c.list;
    }
    EXPECT_TRUE(g_CurrentScheme.IsModified());
    // The round timer also shows its text itself.
    EXPECT_STREQ(Value(10, ValueRow(3), false).m_Text.GetBuffer(), "10");
}

TEST_F(SchemeEditorFieldsTest, ABuiltInSchemeRefusesAllButTheCraftingChoices)
{
    ASSERT_EQ(std::string(g_CurrentScheme.GetName()), "Classic");
    AddShippedKeys();
    const uint32_t turnTime = g_CurrentScheme.GetTurnTime();
    // A refusal shows in three places: the first colour value falls from 255 to 32, the set flag
    // is cleared in the request, and neither the scheme nor the lobby changes.
    cNDS_FieldRequest refused = Value(9, ValueRow(1), true);
    EXPECT_EQ(refused.m_ColourCode[0], 32);
    EXPECT_FALSE(refused.m_bSet);
    EXPECT_EQ(g_CurrentScheme.GetTurnTime(), turnTime);
    EXPECT_EQ(lobby->Calls(), "");

    // These options may be changed on a built-in scheme. The lobby still gets the row less one, so
    // row 5 of field 418 is recorded as 43=4 while the scheme stores the value 5.
    Value(417, ValueRow(2), true);
    EXPECT_FALSE(g_CurrentScheme.GetCraftingEnabled());
    Value(418, ValueRow(5), true);
    EXPECT_EQ(g_CurrentScheme.GetStartingSpecialSauce(), 5u);
    EXPECT_EQ(lobby->Calls(), "t1:42=1,t1:47=1,t1:43=4,t1:47=1");

    lobby->calls.clear();
    // Once the lobby is online the same kind of choice goes to option table 0 instead of table 1.
    lobby->online = true;
    Value(421, ValueRow(1), true);
    EXPECT_EQ(lobby->Calls(), "t0:46=0,t0:47=1");
}

TEST_F(SchemeEditorFieldsTest, OnlyAWholeLockGroupLocksTheScene)
{
    EditOwnScheme();
    // A lock group needs both a type and an index. The first case has no type and the second no
    // index, so neither locks; the third has both, and the scene's target becomes that group.
    const struct
    {
        uint32_t group;
        uint32_t locked;
    } cases[] = {{0u << 16 | 5, 0}, {7001u << 16 | 0, 0}, {7001u << 16 | 5, 7001u << 16 | 5}};
    for (const auto& c : cases)
    {
        // Cleared for each case, so a lock left by an earlier one cannot be taken for this one's
        // result.
        scene.SetInterceptionTarget(0);
        item->SetModifiedLockGroup(c.group);
        cNDS_FieldRequest request;
        request.m_pItem = item;
        request.m_InID = ValueRow(2);
        request.m_bSet = true;
        Call(9, request);
        EXPECT_EQ(scene.GetInterceptionTarget(), c.locked) << c.group;
    }
}

TEST_F(SchemeEditorFieldsTest, IndicesWithoutAnOptionAndMapsWithoutEntries)
{
    uint32_t answer = 1;
    // Index 33 is registered but has no option behind it, so it answers 0. Index 35 answers 1
    // instead, with a blank text and its context passed on as the out id.
    Value(33, ValueRow(1), true, &answer);
    EXPECT_EQ(answer, 0u);
    Value(278, 0, false, &answer);
    EXPECT_EQ(answer, 0u);
    const cNDS_FieldRequest blank = Value(35, ValueRow(4), false, &answer);
    EXPECT_EQ(answer, 1u);
    EXPECT_STREQ(blank.m_Text.GetBuffer(), " ");
    EXPECT_EQ(blank.m_OutID, ValueRow(4));
    // A set request for no row is not handled.
    Value(417, ValueRow(0), true, &answer);
    EXPECT_EQ(answer, 0u);

    // Takes the option maps away while the fields are still in use. The turn time list then
    // answers 0 and list 700 answers 1, both without rows, and a choice writes an empty text id.
    SchemeOptions::Unload();
    std::vector<uint32_t> rows;
    int32_t selected = 0;
    EXPECT_EQ(List(253, 0, &rows, &selected), 0u);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(List(700, 0, &rows, &selected), 1u);
    EXPECT_TRUE(rows.empty());
    const cNDS_FieldRequest empty = Value(417, ValueRow(1), true, &answer);
    EXPECT_EQ(answer, 1u);
    EXPECT_STREQ(empty.m_TextID.GetBuffer(), "");
}

TEST_F(SchemeEditorFieldsTest, WeaponSettingsStepWithWrapping)
{
    EditOwnScheme();
    // The text is that of the value before the step, the last column the value after it. Ammo 9
    // shows "9" and becomes 255, the next entry of the map; delay 9 is the last entry and goes
    // round to 0.
    const struct
    {
        uint32_t field;
        const char* key;
        uint32_t stored;
        const char* shown;
        uint32_t stepped;
    } cases[] = {
        {43, "ammo", 9, "9", 255},
        {43, "ammo", 255, "Gui.Common.Infinite", 0}, // the last entry wraps to the first
        {43, "ammo", 77, "", 1},                     // a value the map lacks steps to entry 1
        {44, "delay", 9, "9", 0},
        {44, "delay", 3, "3", 4},
    };
    for (const auto& c : cases)
    {
        g_CurrentScheme.AddEquipment(GetEquipName(0), 0, 0, false);
        // Puts the starting value in directly, so a case does not depend on where the previous
        // step ended.
        HuxScript::SetNumber(Weapon(0), c.key, c.stored);
        const cNDS_FieldRequest request = Value(c.field, WeaponRow(1), true);
        EXPECT_STREQ(request.m_TextID.GetBuffer(), c.shown) << c.key << c.stored;
        EXPECT_EQ(HuxScript::GetUint(Weapon(0), c.key), c.stepped) << c.key << c.stored;
    }

    // The crate-drop mark shrinks away while off and is full size while on.
    HuxScript::SetBool(Weapon(0), "candrop", false);
    // The request shows the state from before its own change: the text is Off and the scale 0,
    // although the weapon's flag is already on when the call returns.
    cNDS_FieldRequest drop = Value(46, WeaponRow(1), true);
    EXPECT_EQ(drop.m_Scale[0], 0.0f);
    EXPECT_EQ(drop.m_bApplyResource, 0);
    EXPECT_STREQ(drop.m_TextID.GetBuffer(), "Gui.Common.Off");
    EXPECT_TRUE(HuxScript::GetBool(Weapon(0), "candrop"));
    drop = Value(46, WeaponRow(1), false);
    EXPECT_EQ(drop.m_Scale[2], 1.0f);
}

TEST_F(SchemeEditorFieldsTest, WeaponFieldsAddMissingWeaponsButNoPlaceholder)
{
    // A built-in scheme shows the weapon, adds its entry and refuses the step, undimmed.
    ASSERT_EQ(Weapon(1), nullptr);
    // Row 2 is equipment 1. The missing entry is added with ammo 0, and a step taken on it would
    // have stored 1, so the 0 below shows that only the entry was added.
    const cNDS_FieldRequest shown = Value(43, WeaponRow(2), true);
    ASSERT_NE(Weapon(1), nullptr);
    EXPECT_EQ(HuxScript::GetUint(Weapon(1), "ammo"), 0u);
    EXPECT_STREQ(shown.m_TextID.GetBuffer(), "0");
    EXPECT_EQ(shown.m_ColourCode[0], 255);

    // A row past the equipment table names no weapon: nothing goes into the scheme.
    for (uint32_t field : {43u, 44u, 46u, 727u})
    {
        // Starts at 0 so that the 1 must come from the field: a row past the table is handled and
        // shown blank, not refused.
        uint32_t answer = 0;
        const cNDS_FieldRequest past = Value(field, WeaponRow(80), true, &answer);
        EXPECT_EQ(answer, 1u) << field;
        EXPECT_STREQ(past.m_Text.GetBuffer(), " ") << field;
    }
    EXPECT_EQ(g_CurrentScheme.FindEquipment(GetEquipName(79)), nullptr);

    // The lists read a missing weapon as 0 without adding it; another row type too.
    std::vector<uint32_t> rows;
    int32_t selected = -2;
    EXPECT_EQ(List(286, WeaponRow(3), &rows, &selected), 1u);
    EXPECT_EQ(rows.size(), 11u);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(Weapon(2), nullptr);
    EXPECT_EQ(List(287, ValueRow(3), &rows, &selected), 1u);
    EXPECT_EQ(rows.size(), 10u);
    // Context 0 names no weapon, so the list has no selected row. That differs from a weapon the
    // scheme lacks, which is read as 0 and selects the first row.
    EXPECT_EQ(List(288, 0, &rows, &selected), 1u);
    EXPECT_EQ(selected, -1);
    EXPECT_EQ(List(288, WeaponRow(2), &rows, &selected), 1u);
    EXPECT_EQ(selected, 1);
}

TEST_F(SchemeEditorFieldsTest, TheSummaryTakesItsLabelsOnceTheTextsAreIn)
{
    EditOwnScheme();
    // Ammo 255 is shown as the infinite text and delay 2 as the number. With no texts loaded, the
    // text id itself appears and the two labels are empty, which leaves the odd spaces in the
    // expected string.
    g_CurrentScheme.AddEquipment(GetEquipName(0), 255, 2, true);
    EXPECT_STREQ(Value(727, WeaponRow(1), false).m_Text.GetBuffer(),
                 (std::string(GetEquipName(0)) + " ( Gui.Common.Infinite /  2)").c_str());

    folder.Write("texts.bin", GuiTableWriter::LanguageFile({{"Gui.WeaponOptions.Ammo", "Ammo"},
                                                            {"Gui.WeaponOptions.Delay", "Delay"},
                                                            {"Gui.WeaponPanel.Bazooka.Prompt", "Rocket"},
                                                            {"Gui.Common.Infinite", "Lots"}}));
    Gui::LoadLanguage("scripts:/texts.bin");
    EXPECT_STREQ(Value(727, WeaponRow(1), false).m_Text.GetBuffer(), "Rocket (Ammo Lots / Delay 2)");

    // Labels once taken stay; the weapon's name follows the texts.
    folder.Write("texts2.bin", GuiTableWriter::LanguageFile({{"Gui.WeaponOptions.Ammo", "Shots"},
                                                             {"Gui.WeaponPanel.Bazooka.Prompt", "Tube"}}));
    Gui::LoadLanguage("scripts:/texts2.bin");
    // "Ammo" and "Delay" were taken while the first file was loaded and are kept, although the
    // second has "Shots". The infinite text is looked up each time and is missing from the second
    // file, so its id shows again.
    EXPECT_STREQ(Value(727, WeaponRow(1), false).m_Text.GetBuffer(),
                 "Tube (Ammo Gui.Common.Infinite / Delay 2)");
}

TEST_F(SchemeEditorFieldsTest, TheListShowsBuiltInAndOwnSchemesWithTheCurrentOneMarked)
{
    const std::string theirs = "Scheme = { Name = \"Theirs\"; TurnTime = \"60\"; }";
    // Belongs to user 1 and is added before user 0's schemes, so it lies between the built-in ones
    // and "Mine 1" in the whole list.
    SchemeList::AddUserScheme(1, HuxScript::Datum::Load("t", theirs.data(), theirs.data() + theirs.size()));
    HoldSchemes(2);
    ASSERT_EQ(SchemeNames(), "Classic,Pro,Theirs,Mine 1,Mine 2");
    std::vector<uint32_t> rows;
    int32_t selected = -2;
    EXPECT_EQ(List(6, 0, &rows, &selected), 4u);
    // A row's id comes from the place in the whole list, not in the rows shown. Leaving out
    // "Theirs", which is third, therefore leaves a gap between 2 and 4.
    EXPECT_EQ(rows, (std::vector<uint32_t>{ValueRow(1), ValueRow(2), ValueRow(4), ValueRow(5)}));
    // "Mine 1", fourth in the whole list, is the third row shown.
    EXPECT_EQ(selected, 2);
    // Index 2 is "Theirs", which is not among the rows shown, so nothing can be marked as
    // selected.
    SchemeList::SelectScheme(2);
    List(6, 0, &rows, &selected);
    EXPECT_EQ(selected, -1);

    // Built-in names are put in brackets and own names are not; row 0 gives a single space.
    const struct
    {
        uint32_t field, row;
        const char* text;
    } names[] = {{8, 1, "[Classic]"}, {8, 4, "Mine 1"}, {551, 2, "[Pro]"}, {551, 5, "Mine 2"}, {8, 0, " "}};
    for (const auto& c : names)
        EXPECT_STREQ(Value(c.field, ValueRow(c.row), false).m_Text.GetBuffer(), c.text) << c.field << c.row;
    // The star goes to the scheme set as the user's default, not to the current one, which is
    // still "Theirs".
    SchemeList::SetUserDefaultSchemeByName(0, "Mine 2");
    EXPECT_STREQ(Value(551, ValueRow(5), false).m_Text.GetBuffer(), "Gui.Common.Star Mine 2");
    EXPECT_STREQ(Value(551, ValueRow(1), false).m_Text.GetBuffer(), "[Classic]");
}

TEST_F(SchemeEditorFieldsTest, SwitchingSchemesKeepsOwnEditsAndDropsBuiltInOnes)
{
    HoldSchemes(1);
    Value(9, ValueRow(1), true); // turn time 15 on "Mine 1"
    // Drops the calls made by the edit, so only those of the switch are compared.
    lobby->calls.clear();
    Value(8, ValueRow(1), true); // to "Classic"
    EXPECT_EQ(std::string(g_CurrentScheme.GetName()), "Classic");
    EXPECT_FALSE(g_CurrentScheme.IsModified());
    EXPECT_EQ(lobby->Calls(), "t1:scheme Classic,t1:47=0");
    // The edit was made on the current scheme; leaving "Mine 1" copied it into the list entry and
    // also wrote it to the storage.
    EXPECT_EQ(SchemeList::GetScheme(2).GetTurnTime(), 15u);
    ASSERT_EQ(storage.saved[100].schemes.size(), 1u);

    g_CurrentScheme.SetOption(kMapping_TurnTime, 20); // a built-in scheme's edit is dropped
    Value(8, ValueRow(2), true);
    // The list entry of "Classic" still holds 60, because the edit lived only in the current
    // scheme and was not copied back on the switch.
    EXPECT_EQ(SchemeList::GetScheme(0).GetTurnTime(), 60u);

    // Save and revert work on the own scheme only.
    Value(8, ValueRow(3), true);
    g_CurrentScheme.SetOption(kMapping_TurnTime, 90);
    // Reverting takes the list entry's value again, so 90 goes back to 15. The save further down
    // works the other way round and copies 45 from the current scheme into the list.
    cNDS_FieldRequest revert;
    revert.m_pItem = item;
    revert.m_bSet = true;
    Call(529, revert);
    EXPECT_EQ(g_CurrentScheme.GetTurnTime(), 15u);
    g_CurrentScheme.SetOption(kMapping_TurnTime, 45);
    Value(289, 0, true);
    EXPECT_EQ(SchemeList::GetScheme(2).GetTurnTime(), 45u);
    EXPECT_FALSE(g_CurrentScheme.IsModified());
}

TEST_F(SchemeEditorFieldsTest, DeletingTheDefaultSchemeMakesTheFirstTheDefault)
{
    HoldSchemes(2);
    // Makes the current scheme, "Mine 1", the default, so the delete below has to replace both the
    // default and the current scheme.
    Value(677, 0, true);
    EXPECT_TRUE(SchemeList::IsUserDefaultSchemeName(0, "Mine 1"));
    // Locks the scene beforehand, so the check after the delete can tell that the field released
    // it.
    scene.SetInterceptionTarget(7001u << 16 | 5);
    cNDS_FieldRequest request;
    request.m_pItem = item;
    request.m_bSet = true;
    Call(290, request);
    EXPECT_EQ(SchemeNames(), "Classic,Pro,Mine 2");
    EXPECT_TRUE(SchemeList::IsUserDefaultScheme(0, 0));
    EXPECT_EQ(std::string(g_CurrentScheme.GetName()), "Classic");
    EXPECT_EQ(scene.GetInterceptionTarget(), 0u);
    EXPECT_EQ(lobby->Calls(), "t1:scheme Classic,t1:47=0");
    EXPECT_EQ(storage.saved[100].schemes.size(), 1u);
}

TEST_F(SchemeEditorFieldsTest, NamingTellsEachOutcomeByItsEvent)
{
    const std::string seventeen = Repeat("a", 17);
    // The event numbers depend on the field. Fields 644 to 647 play 9 for success, 10 for a name
    // that cannot be used and 12 for one already taken. Field 528 plays 11 when an own scheme is
    // overwritten, 13 for an unusable name and 10 for a taken one.
    const struct
    {
        uint32_t held;     // own schemes; the current one is "Mine 1" when held, else "Classic"
        uint32_t field;
        std::string name;
        std::vector<int32_t> events;
        const char* names; // the scheme list after
        const char* current;
    } cases[] = {
        {1, 644, "Mine 1", {9}, "Classic,Pro,Mine 1", "Mine 1"}, // own name overwrites
        {1, 646, "Mine 1", {9}, "Classic,Pro,Mine 1", "Mine 1"},
        {1, 528, "Mine 1", {11}, "Classic,Pro,Mine 1", "Mine 1"},
        {0, 644, "Classic", {10}, "Classic,Pro", "Classic"}, // a built-in under its own name
        {0, 528, "Classic", {13}, "Classic,Pro", "Classic"},
        {0, 644, "Ours", {9}, "Classic,Pro,Ours", "Ours"},
        {1, 644, "Pro", {12}, "Classic,Pro,Mine 1", "Mine 1"},
        {1, 528, "Pro", {10}, "Classic,Pro,Mine 1", "Mine 1"},
        {1, 644, "", {10}, "Classic,Pro,Mine 1", "Mine 1"},
        {1, 528, "", {13}, "Classic,Pro,Mine 1", "Mine 1"},
        {1, 647, seventeen, {10}, "Classic,Pro,Mine 1", "Mine 1"},
        {1, 647, " Lead", {10}, "Classic,Pro,Mine 1", "Mine 1"},
        {1, 647, "50%", {10}, "Classic,Pro,Mine 1", "Mine 1"},
        {1, 647, "Pro", {12}, "Classic,Pro,Mine 1", "Mine 1"},
        {1, 647, "Fresh", {9}, "Classic,Pro,Mine 1,Fresh", "Fresh"},
        {0, 645, "Other", {10}, "Classic,Pro", "Classic"}, // a built-in keeps its name
        {1, 645, "Pro", {12}, "Classic,Pro,Mine 1", "Mine 1"},
        {1, 645, "Ours", {9}, "Classic,Pro,Ours", "Ours"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.field) + " '" + c.name + "'");
        // Successful cases change the list, so each one starts over: own schemes are removed,
        // "Classic" is selected, and then the case's own schemes are added.
        SchemeList::RemoveUserSchemes();
        SchemeList::SelectScheme(0);
        HoldSchemes(c.held);
        scene.SetInterceptionTarget(0);
        uint32_t answer = 0;
        EXPECT_EQ(Name(c.field, c.name, &answer), c.events);
        EXPECT_EQ(answer, 1u);
        EXPECT_EQ(SchemeNames(), c.names);
        EXPECT_EQ(std::string(g_CurrentScheme.GetName()), c.current);
        EXPECT_FALSE(g_CurrentScheme.IsModified());
    }
}

TEST_F(SchemeEditorFieldsTest, TwentySchemesLeaveNoRoomForANewName)
{
    HoldSchemes(20);
    // With the list full, field 528 plays 12 and the others play 13, the opposite of what the two
    // numbers stand for when a name is taken or unusable. The cases need no reset because a
    // refused name leaves all twenty schemes in place.
    const struct
    {
        uint32_t field;
        int32_t event;
    } cases[] = {{528, 12}, {644, 13}, {646, 13}, {647, 13}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(Name(c.field, "Fresh"), std::vector<int32_t>{c.event}) << c.field;
        EXPECT_EQ(SchemeList::CountUserSchemes(0), 20u);
    }
}

TEST_F(SchemeEditorFieldsTest, RenamingKeepsTheDefaultAndAnUnchangedNameStoresNothing)
{
    HoldSchemes(1);
    SchemeList::SetUserDefaultSchemeByName(0, "Mine 1");
    // Counted after the scheme and the default are set, so only saves caused by the renaming are
    // compared.
    const uint32_t saves = storage.saves;
    EXPECT_EQ(Name(645, "Mine 1"), std::vector<int32_t>{9});
    EXPECT_EQ(storage.saves, saves);

    EXPECT_EQ(Name(645, "Ours"), std::vector<int32_t>{9});
    EXPECT_TRUE(SchemeList::IsUserDefaultSchemeName(0, "Ours"));
    // Renaming sends the scheme to the table already selected, here table 0, whereas switching and
    // deleting record table 1 in the tests above.
    EXPECT_EQ(lobby->Calls(), "t0:scheme Ours,t0:47=0");
    ASSERT_EQ(storage.saved[100].schemes.size(), 1u);
    const char* stored = nullptr;
    // Reads the datum held by the storage and not the list entry, to show that the new name was
    // really saved.
    HuxScript::AsText(storage.saved[100].schemes[0], "Name", &stored);
    EXPECT_STREQ(stored, "Ours");
}

TEST_F(SchemeEditorFieldsTest, TheDialogFieldsFillTheSharedRequest)
{
    HoldSchemes(1);
    uint32_t answer = 0;
    Value(440, 0, true, &answer);
    EXPECT_EQ(answer, 1u);
    // This is a reference to the one shared request, so the checks after the second field was
    // called see its new contents through the same variable.
    const TextEntryRequest& dialog = TextEntryFields::GetRequest();
    EXPECT_EQ(std::string(dialog.Title), "Text.OSK.RenameScheme.Title");
    EXPECT_EQ(std::string(dialog.InitialText), "Mine 1");
    EXPECT_EQ(dialog.MaxLength, 15u);
    EXPECT_EQ(dialog.Requested, 1);
    EXPECT_EQ(dialog.OkAction, &SchemeNameRename_Confirm);

    // The request is filled in although the field answers 0, and the context 77 is not passed on:
    // the out id becomes 0.
    const cNDS_FieldRequest created = Value(449, 77, true, &answer);
    EXPECT_EQ(answer, 0u);
    EXPECT_EQ(created.m_OutID, 0u);
    EXPECT_EQ(std::string(dialog.Title), "FE.SchemeName.Title");
    EXPECT_EQ(std::string(dialog.InitialText), "");
    EXPECT_EQ(dialog.ValidateAction, &SchemeNameNew_Check);

    // The get side: the entries and the button start from the current name.
    EXPECT_STREQ(Value(644, 0, false).m_Text.GetBuffer(), "Mine 1");
    EXPECT_STREQ(Value(528, 0, false).m_KeyboardText.GetBuffer(), "Mine 1");
    // A new scheme's entry starts empty instead of taking the current name, and the empty text
    // comes with the force flag set.
    const cNDS_FieldRequest fresh = Value(647, 0, false);
    EXPECT_STREQ(fresh.m_Text.GetBuffer(), "");
    EXPECT_EQ(fresh.m_bForceText, 1);
}

TEST_F(SchemeEditorFieldsTest, ASaveWhileTheSaveManagerIsBusyIsWrittenWhenItIsIdle)
{
    HoldSchemes(1);
    // Made busy only after the scheme is in place. The naming must still report success with event
    // 9, while its save stays pending.
    storage.idle = false;
    const uint32_t saves = storage.saves;
    EXPECT_EQ(Name(647, "Fresh"), std::vector<int32_t>{9});
    EXPECT_TRUE(storage.saved[100].schemes.empty());
    EXPECT_TRUE(SchemeList::IsSavePending(0));

    SchemeList::WritePendingSaves(); // still busy
    EXPECT_EQ(storage.saves, saves);
    storage.idle = true;
    SchemeList::WritePendingSaves();
    // One write covers everything that was pending: it holds both schemes, with the new one
    // second.
    EXPECT_EQ(storage.saves, saves + 1);
    ASSERT_EQ(storage.saved[100].schemes.size(), 2u);
    const char* stored = nullptr;
    HuxScript::AsText(storage.saved[100].schemes[1], "Name", &stored);
    EXPECT_STREQ(stored, "Fresh");
    EXPECT_FALSE(SchemeList::IsSavePending(0));
}

TEST_F(SchemeEditorFieldsTest, WhileConnectedANewNameShowsTheCustomTextUntilChecked)
{
    HoldSchemes(1);
    lobby->connected = true;
    // Naming uses the table that is selected, so choosing 1 here is what gives the t1 prefix
    // expected below.
    lobby->SetOptionTable(1);
    // The order matters: 647 first creates "Fresh" and makes it current, and 645 then renames that
    // same scheme to "Ours".
    for (uint32_t field : {647u, 645u})
    {
        const std::string name = field == 647 ? "Fresh" : "Ours";
        lobby->calls.clear();
        EXPECT_EQ(Name(field, name), std::vector<int32_t>{9}) << field;
        EXPECT_EQ(std::string(g_CurrentScheme.GetName()), name);
        EXPECT_EQ(std::string(g_CurrentScheme.GetDisplayName()), "Gui.Custom");
        // The real name is queued before the scheme is sent, and the scheme goes out under the
        // placeholder text. The scheme's own name is already the new one at this point; only its
        // display name is replaced.
        EXPECT_EQ(lobby->Calls(), "queued " + name + ",t1:scheme Gui.Custom,t1:47=0");
    }
}

// A list item keeps its rows until its next update: a row whose scheme was deleted since names
// an index past the list, and picking it leaves the current scheme and the lobby as they were.
TEST_F(SchemeEditorFieldsTest, PickingTheRowOfADeletedSchemeChangesNothing)
{
    HoldSchemes(2);
    std::vector<uint32_t> rows;
    int32_t selected = -2;
    List(6, 0, &rows, &selected);
    // Guards the uses of rows[2] and rows[3] below.
    ASSERT_EQ(rows.size(), 4u);
    cNDS_FieldRequest remove;
    remove.m_pItem = item;
    remove.m_bSet = true;
    // Deleting acts on the current scheme, so "Mine 2" has to be picked first. After that the list
    // has three entries, and rows[3] still names index 3.
    Value(8, rows[3], true); // "Mine 2"
    Call(290, remove);
    Value(8, rows[2], true); // "Mine 1"
    // An edit that has not been saved: had the stale row caused any switch, the current scheme
    // would no longer be "Mine 1" with 45.
    g_CurrentScheme.SetOption(kMapping_TurnTime, 45);
    lobby->calls.clear();

    const cNDS_FieldRequest stale = Value(8, rows[3], true);
    EXPECT_EQ(std::string(g_CurrentScheme.GetName()), "Mine 1");
    EXPECT_EQ(g_CurrentScheme.GetTurnTime(), 45u) << "the edits stay on show";
    EXPECT_EQ(lobby->Calls(), "");
    EXPECT_STREQ(stale.m_Text.GetBuffer(), " ");
    // The second name field gives the same blank for the stale row when it is only read.
    EXPECT_STREQ(Value(551, rows[3], false).m_Text.GetBuffer(), " ");
}
