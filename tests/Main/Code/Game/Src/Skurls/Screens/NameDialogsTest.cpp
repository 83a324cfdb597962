// The team and scheme name dialogs on a scene of their text entries: the name checks shown as
// the dialog's events, what each dialog does with an accepted name to the primary user's teams
// and schemes, the fill on opening, the cancel, and a missing entry.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../Gui/FrontEnd/NUI_CacheKit.h"
#include "../Gui/GuiTableWriter.h"
#include "../Schemes/SchemeTestKit.h"
#include "NameEntryKit.h"
#include "Skurls/Creature/SkurlNameGenerator.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Gui/GuiLanguage.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Schemes/SchemeList.h"
#include "Skurls/Screens/NameDialogs.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DTextEntry.h"
#include "Main/Code/Game/Src/Skurls/Profile/SaveRequestKit.h"

using NameEntryKit::HoldSchemes;
using NameEntryKit::Repeat;
using NameEntryKit::SchemeNames;
using NameEntryKit::TeamNames;

namespace
{
// Drives NameDialogs::DialogCallback with message numbers against one plain dialog item and eight
// text entries, then reads back what changed. Send puts the text in the entry, stops the dialog's
// events and returns the callback's answer, and Events lists which of events 9 to 13 that call
// started. The results land in state that outlives a test: the UserTeamMan singleton, the
// SchemeList statics and g_CurrentScheme. SetUp and TearDown therefore bring that state back to
// two built-in schemes and no teams, and tests that loop over cases reset or reuse it themselves.
class PlainItem : public cIP2_2DP
{
public:
    uint16_t GetType() const override { return 7001; }
};

// Stands for the root menu that a cancel is expected to activate again. The dialog item is a
// PlainItem without this override, so IsMenu tells the two apart.
class MenuItem : public PlainItem
{
public:
    bool IsMenu() const override { return true; }
};

// The order matters: the entry at position i belongs to dialog i + 2, and Entry relies on it.
// Dialog 7, for example, is position 5, "TEXTENTRY_TeamEdit_Rename_Scheme". Positions 0 to 3 are
// the team dialogs and 4 to 7 the scheme dialogs.
const char* const kEntries[] = {
    "TEXTENTRY_TeamEdit_Add",         "TEXTENTRY_TeamEdit_Rename",
    "TEXTENTRY_TeamEdit_Save",        "TEXTENTRY_TeamEdit_Save_Modified_Lock",
    "TEXTENTRY_TeamEdit_Add_Scheme",  "TEXTENTRY_TeamEdit_Rename_Scheme",
    "TEXTENTRY_TeamEdit_Save_Scheme", "TEXTENTRY_TeamEdit_Save_Modified_Lock_Scheme"};

// A lobby that records what the scheme dialogs hand it; option 3 (the scheme's name) of each
// table shows the name given.
class RecordingLobby : public NetSetup
{
public:
    bool IsConfabConnected() const override { return connected; }
    // Key 3 answers with choice 0 and every other key with kNoOption, so in this lobby the
    // scheme's name is the one option that has a value.
    int32_t GetOption(int32_t key) const override { return key == 3 ? 0 : kNoOption; }
    XString GetOptionChoiceName(int32_t key, int32_t) const override
    {
        // The answer depends on the option table in use at the time of the call. A dialog that
        // wants to know what the other table shows has to switch tables first, which is how a test
        // can give the two tables different schemes.
        return key == 3 ? XString(shown[GetOptionTable()].c_str()) : XString(" ");
    }
    void SetOption(int32_t key, int32_t choice) override
    {
        // The table number is written at the moment of the call, so the record shows which table
        // was switched in, as well as the order of the calls.
        calls.push_back(Table() + "option " + std::to_string(key) + " = " + std::to_string(choice));
    }
    void SetOptionsFromScheme(const Scheme& scheme) override
    {
        calls.push_back(Table() + "options of " + static_cast<const char*>(scheme.GetDisplayName()));
    }
    void QueueSchemeName(const char* name) override { calls.push_back(std::string("queued ") + name); }

    bool connected = false;
    // Indexed by GetOptionTable(), so just tables 0 and 1 may be in use. Both start empty and
    // match no scheme's name until a test fills them.
    std::string shown[2];
    std::vector<std::string> calls;

private:
    std::string Table() const { return "table " + std::to_string(GetOptionTable()) + ": "; }
};

class NameDialogsTest : public ::testing::Test
{
protected:
    // The catalogue and the storage are handed over before the built-in schemes load. Afterwards
    // "Classic" is scheme 0 and "Pro" is scheme 1, and the first scheme a user adds gets index 2;
    // several tests select by these numbers.
    void SetUp() override
    {
        SchemeList::SetCatalogue(&catalogue);
        SchemeList::SetStorage(&storage);
        SchemeTestKit::LoadBuiltInSchemes(folder, {"Classic", "Pro"});
        // The team manager is a singleton shared with other tests, so teams they left behind are
        // dropped before this one counts or names its own.
        teams->RemoveUserTeams(0);
        scene.Initialise(0);
        // Counted up before each use: the menu gets 101, the dialog 102 and the entries 103 to
        // 110. An item added by a test needs a number outside that range.
        uint32_t index = 100;
        menu = Enter(new MenuItem, ++index, "MNU_Master");
        scene.GetRoot()->AddChild(menu);
        dialog = Enter(new PlainItem, ++index, "DLG_Name");
        // Events reads m_active straight through GetEvent without a null check, so all five events
        // must exist before the first Send.
        for (int32_t event = 9; event <= 13; ++event)
            dialog->GetOrCreateEventSystem()->GetOrCreateEvent(event);
        for (const char* name : kEntries)
            entries.push_back(Enter(new cIP2_2DTextEntry, ++index, name));
    }
    void TearDown() override
    {
        // A test may load texts of its own, or leave an entry edited.
        Gui::ResetLanguages();
        // Editing also sets the static s_bTyping, which would stay set for the next test if an
        // entry were left in editing. A test that deletes an entry must null its slot, or this
        // loop would touch a deleted item.
        for (cIP2_2DP* entry : entries)
            if (entry != nullptr)
                static_cast<cIP2_2DTextEntry*>(entry)->StopEditing();
        teams->RemoveUserTeams(0);
        // SchemeList was given the addresses of the catalogue and storage members, so it is shut
        // down here, while both still exist.
        SchemeTestKit::ShutdownSchemeList();
    }
    template <class Item> Item* Enter(Item* item, uint32_t index, const char* name)
    {
        // The high half repeats the type 7001 and the low half is the index: index 101 gives
        // 0x1B590065. Two items with the same index would share an ID, and an index above 65535
        // would spill into the type.
        item->SetID(7001u << 16 | index);
        item->SetName(name);
        EXPECT_TRUE(scene.InsertItemTree(item));
        return item;
    }
    cIP2_2DTextEntry* Entry(uint32_t dialogIndex)
    {
        // Valid for dialogs 2 to 9; nothing checks the range. The result is null once a test has
        // cleared the slot.
        return static_cast<cIP2_2DTextEntry*>(entries[dialogIndex - 2]);
    }

    void HoldTeams(uint32_t count) { NameEntryKit::HoldTeams(*cache, count); }

    // The message from the dialog's entry (messages 4 and 6 come from a sender), its text first
    // set when one is given.
    uint32_t Send(uint32_t dialogIndex, uint32_t message, const char* text, cIP2_2DP* sender = nullptr)
    {
        // Without this, an event started by an earlier call would still be active and Events would
        // report it as the work of this one.
        dialog->GetEventSystem()->StopEveryEvent();
        if (text != nullptr)
            Entry(dialogIndex)->SetText(text, 0);
        // A null sender is replaced by the dialog's own entry for these two messages, so a test of
        // a foreign sender must pass one explicitly. Other messages go through with the null
        // sender.
        if (sender == nullptr && (message == 4 || message == 6))
            sender = Entry(dialogIndex);
        return NameDialogs::DialogCallback(*NameDialogs::FindDialog(dialogIndex), dialog, sender, message);
    }
    // The dialog's events started by the last call.
    std::vector<int32_t> Events() const
    {
        std::vector<int32_t> started;
        // Scanned in ascending number, so expected lists such as {9, 13} do not depend on which
        // event the dialog started first.
        for (int32_t event = 9; event <= 13; ++event)
            if (dialog->GetEventSystem()->GetEvent(event)->m_active)
                started.push_back(event);
        return started;
    }
    GameTestKit::ScratchFolder folder;
    // Built from folder.path, so it must be declared after the folder.
    SchemeTestKit::ScriptsMount mount{folder.path};
    SchemeTestKit::ManifestCatalogue catalogue;
    SchemeTestKit::MemoryStorage storage;
    SchemeTestKit::SignedInPlayers players;
    HuxPtr<NUI_Cache> cache = MakeCache();
    UserTeamMan* teams = UserTeamMan::GetInstance();
    cIP2_2DScene scene;
    cIP2_2DP* menu = nullptr;
    cIP2_2DP* dialog = nullptr;
    // In the order of kEntries. A slot is set to null by the test that deletes its entry.
    std::vector<cIP2_2DP*> entries;
};
} // namespace

// The answers are 0 for refused or only checked, 1 for a cancel, 2 for an accepted name and 3 for
// the accepted saves of dialogs 5 and 9. Among the events, 10 goes with a malformed name, 11 with
// a name in use and 12 with a full list; 9 goes with an accepted name or a cancel, and 13 joins it
// for each accepted name except a plain team add.
TEST_F(NameDialogsTest, EachDialogChecksAndActsOnTheTypedName)
{
    // The character takes two bytes in UTF-8, so 17 of them are 34 bytes and 16 are 32. The 16 are
    // accepted and the 17 refused, which shows that the limit counts characters; a limit of 16
    // bytes would refuse both.
    const std::string seventeen = Repeat("\xC3\xA9", 17);
    const std::string sixteen = Repeat("\xC3\xA9", 16);
    const struct Case
    {
        const char* what;
        uint32_t dialog, message;
        std::string text;
        uint32_t teamsHeld, schemesHeld;
        uint32_t answer;
        std::vector<int32_t> events;
        // An empty string means that the list must read as it did before the call, which saves
        // writing out twenty names. An expected empty list therefore cannot be told apart from an
        // unchanged one.
        std::string teamsAfter, schemesAfter;
    } cases[] = {
        {"a team added", 2, 2, "Fresh", 1, 0, 2, {9}, "Team 1,Fresh", "Classic,Pro"},
        {"a team added with 20 held", 2, 2, "Fresh", 20, 0, 0, {12}, "", ""},
        {"a used team name", 2, 2, "Team 2", 3, 0, 0, {11}, "Team 1,Team 2,Team 3", ""},
        {"a team name of 17 characters", 2, 2, seventeen, 1, 0, 0, {10}, "Team 1", ""},
        {"a team name of 16 two-byte characters", 2, 2, sixteen, 1, 0, 2, {9}, "Team 1," + sixteen, ""},
        {"a leading space", 2, 2, " Fresh", 1, 0, 0, {10}, "Team 1", ""},
        {"a per-cent sign", 4, 2, "100%", 1, 0, 0, {10}, "Team 1", ""},
        {"a rename to its own name with 20 held", 3, 2, "Team 1", 20, 0, 2, {9, 13}, "", ""},
        {"a rename to a used name", 3, 2, "Team 2", 2, 0, 0, {11}, "Team 1,Team 2", ""},
        {"a team renamed", 3, 2, "Renamed", 2, 0, 2, {9, 13}, "Renamed,Team 2", ""},
        {"a team saved under a new name", 4, 2, "Fresh", 1, 0, 2, {9, 13}, "Team 1,Fresh", ""},
        {"a team saved under its own name with 20 held", 4, 2, "Team 1", 20, 0, 2, {9, 13}, "", ""},
        {"a team saved under a new name with 20 held", 4, 2, "Fresh", 20, 0, 0, {12}, "", ""},
        {"the leaving save answers 3", 5, 2, "Fresh", 1, 0, 3, {9, 13}, "Team 1,Fresh", ""},
        {"the typed text only checked", 2, 4, "Team 1", 1, 0, 0, {11}, "Team 1", ""},
        {"a cancel", 3, 3, "Whatever", 1, 0, 1, {9}, "Team 1", ""},
        {"a message no dialog takes", 2, 7, "Fresh", 1, 0, 0, {}, "Team 1", ""},
        {"a scheme added", 6, 2, "Mine", 0, 0, 2, {9, 13}, "", "Classic,Pro,Mine"},
        {"a scheme added with 20 held", 6, 2, "Mine", 0, 20, 0, {12}, "", ""},
        {"a built-in scheme's name", 6, 2, "Pro", 0, 0, 0, {11}, "", "Classic,Pro"},
        {"a scheme renamed", 7, 2, "Other", 0, 1, 2, {9, 13}, "", "Classic,Pro,Other"},
        {"a scheme saved under a new name", 8, 2, "Other", 0, 1, 2, {9, 13}, "", "Classic,Pro,Mine 1,Other"},
        {"a scheme saved under its own name", 9, 2, "Mine 1", 0, 1, 3, {9, 13}, "", "Classic,Pro,Mine 1"},
    };
    for (const Case& c : cases)
    {
        teams->RemoveUserTeams(0);
        // HoldTeams leaves the edited team alone when its count is 0, so without this a scheme
        // case would still carry the team edited by the case before.
        cache->EditedTeam = UserTeam();
        // The catalogue is emptied before the two built-in schemes load again, so that each case
        // starts from "Classic,Pro" and not from the schemes the last case added.
        catalogue.schemes.clear();
        SchemeTestKit::LoadBuiltInSchemes(folder, {"Classic", "Pro"});
        HoldTeams(c.teamsHeld);
        HoldSchemes(c.schemesHeld);
        // Read after the teams and schemes are made and before the call, as the comparison value
        // for cases with an empty expected list.
        const std::string teamsBefore = TeamNames();
        const std::string schemesBefore = SchemeNames();
        EXPECT_EQ(Send(c.dialog, c.message, c.text.c_str()), c.answer) << c.what;
        EXPECT_EQ(Events(), c.events) << c.what;
        EXPECT_EQ(TeamNames(), c.teamsAfter.empty() ? teamsBefore : c.teamsAfter) << c.what;
        EXPECT_EQ(SchemeNames(), c.schemesAfter.empty() ? schemesBefore : c.schemesAfter) << c.what;
    }
}

TEST_F(NameDialogsTest, ATextSubmittedByItsEntryIsTakenAndOtherSendersAreNot)
{
    HoldTeams(1);
    cIP2_2DTextEntry* typed = Entry(2);
    typed->SetText("Fresh", 0);
    // The entry already holds an acceptable name, so the refusal can come from nothing but the
    // sender.
    EXPECT_EQ(Send(2, 6, nullptr, dialog), 0u) << "a sender that is no text entry";
    EXPECT_EQ(TeamNames(), "Team 1");
    EXPECT_EQ(Send(2, 4, nullptr, menu), 0u);
    EXPECT_TRUE(Events().empty()) << "nothing to check";
    // Message 6 from the entry itself has the same result as message 2: the name is accepted with
    // answer 2 and the team is added. Send passes no text here, so the "Fresh" set above is what
    // is read.
    EXPECT_EQ(Send(2, 6, nullptr, typed), 2u);
    EXPECT_EQ(TeamNames(), "Team 1,Fresh");
}

TEST_F(NameDialogsTest, OpeningShowsTheDialogAndFillsItsEntry)
{
    HoldTeams(2);
    HoldSchemes(1);
    const struct
    {
        uint32_t dialog;
        const char* filled;
    } cases[] = {{2, ""}, {3, "Team 1"}, {5, "Team 1"}, {6, ""}, {7, "Mine 1"}, {9, "Mine 1"}};
    for (const auto& c : cases)
    {
        // Old text makes the fill visible. The two add dialogs, 2 and 6, must clear it, while the
        // rename and save dialogs must replace it with the name of the edited team or current
        // scheme.
        Entry(c.dialog)->SetText("left over", 0);
        EXPECT_EQ(Send(c.dialog, 1, nullptr), 0u);
        EXPECT_EQ(Events(), std::vector<int32_t>{9});
        EXPECT_STREQ(Entry(c.dialog)->GetText(), c.filled) << c.dialog;
    }
    // HoldSchemes had made "Mine 1" current; index 0 switches to the built-in "Classic".
    SchemeList::SelectScheme(0);
    EXPECT_EQ(Send(8, 1, nullptr), 0u);
    EXPECT_STREQ(Entry(8)->GetText(), "Classic") << "a built-in scheme's name as it is shown";
}

TEST_F(NameDialogsTest, CancellingActivatesTheRootMenuAgain)
{
    // Switched off first, so that the active state checked below can only come from the cancel.
    menu->SetActive(false);
    EXPECT_EQ(Send(7, 3, nullptr), 1u);
    EXPECT_TRUE(menu->IsActive());
    EXPECT_EQ(Events(), std::vector<int32_t>{9});
}

TEST_F(NameDialogsTest, WithoutItsTextEntryOrTheCacheADialogDoesNothing)
{
    HoldTeams(1);
    scene.DeleteItem(Entry(2)->GetFullID());
    // Slot 0 is dialog 2's entry. It is cleared because TearDown walks the slots and would
    // otherwise stop editing on the deleted item.
    entries[0] = nullptr;
    // Even message 3, the cancel, answers 0 here, although it answers 1 when the entry exists. The
    // missing entry is thus noticed before any message is acted on.
    for (uint32_t message : {1u, 2u, 3u, 4u, 6u})
    {
        dialog->GetEventSystem()->StopEveryEvent();
        EXPECT_EQ(NameDialogs::DialogCallback(*NameDialogs::FindDialog(2), dialog, nullptr, message), 0u)
            << message;
        EXPECT_TRUE(Events().empty());
    }
    EXPECT_EQ(TeamAddDialog(nullptr, nullptr, 3), 0u) << "no dialog item";

    // Another kind of item under the entry's name is no text entry.
    Entry(3)->SetName("elsewhere");
    // The real entry has just given up this name, so a lookup by name can find nothing but this
    // plain item. The index 900 keeps clear of those used in SetUp.
    PlainItem* impostor = Enter(new PlainItem, 900, "TEXTENTRY_TeamEdit_Rename");
    (void)impostor;
    EXPECT_EQ(Send(3, 2, nullptr), 0u);
    EXPECT_EQ(TeamNames(), "Team 1");

    // The cancel below would answer 1 with a cache. The scheme rename after it still succeeds,
    // because the schemes live in SchemeList and not in the cache.
    cache.Reset();
    EXPECT_EQ(Send(4, 3, "Fresh"), 0u) << "a team dialog without the cache";
    HoldSchemes(1);
    EXPECT_EQ(Send(7, 2, "Other"), 2u) << "a scheme dialog needs no cache";
}

TEST_F(NameDialogsTest, ANewTeamIsTheEditedOneWithGeneratedCreatureNamesSavedOnce)
{
    HoldTeams(1);
    // A verified name and a creature name are planted in the edited team, so that the checks below
    // can tell whether either was carried into the new one.
    cache->EditedTeam.SetVerifiedTeamName("Verified");
    cache->EditedTeam.SetSkurlName(0, "Old");
    SaveRequestCounter saveRequests;
    // Taken before the call; the count must then rise by exactly one, so adding the team and
    // updating the edited copy may not each ask for a save.
    const uint32_t saves = saveRequests.Count();
    ASSERT_EQ(Send(2, 2, "Verified Two"), 2u);
    EXPECT_EQ(saveRequests.Count(), saves + 1);
    ASSERT_EQ(teams->CountUserTeams(0), 2u);
    const UserTeam& added = *teams->GetTeam(1);
    EXPECT_STREQ(added.GetDisplayTeamName(), "Verified Two") << "the old verified name is not carried over";
    EXPECT_TRUE(added.IsEditable());
    EXPECT_EQ(teams->GetSelectedTeam(0), nullptr);
    for (uint32_t i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(SkurlNameGenerator::IsRandomName(added.GetSkurlName(i))) << i;
        EXPECT_STREQ(added.GetSkurlNoUGCName(i), added.GetSkurlName(i))
            << "a generated name is shown as it is";
    }
    EXPECT_FALSE(added.GetNoUGCTeamName() == "Verified Two")
        << "a typed name is not shown where typed text is not";
    // The edited copy has become the new team, so edits made after the add belong to it and not to
    // "Team 1".
    EXPECT_STREQ(cache->EditedTeam.GetTeamName(), "Verified Two");
}

// The commit stores the edited team under its old name before the rename reaches the edited
// copy: the list takes the new name too, so later edits of the team still find their place.
TEST_F(NameDialogsTest, ARenamedTeamKeepsItsPlaceInTheList)
{
    HoldTeams(2);
    ASSERT_EQ(Send(3, 2, "Renamed"), 2u);
    EXPECT_EQ(TeamNames(), "Renamed,Team 2");
    EXPECT_STREQ(cache->EditedTeam.GetTeamName(), "Renamed");
    EXPECT_FALSE(cache->EditedTeam.HasPendingRename());
    // Edits the copy and saves it again. If the list still held "Team 1" while the copy said
    // "Renamed", this save would not find its place and the creature name would not show up at
    // index 0.
    cache->EditedTeam.SetSkurlName(2, "Later");
    cache->SaveEditedTeam();
    EXPECT_STREQ(teams->GetTeam(0)->GetSkurlName(2), "Later");
}

// A rename remembered by the user's save is written with the schemes or not at all: a busy save
// manager would otherwise leave the save remembering a name its schemes do not hold.
TEST_F(NameDialogsTest, ASchemeRenameWaitsForTheSaveManagerWithTheRememberedName)
{
    HoldSchemes(1);
    // The user's default scheme is remembered by name, so a rename has to change both the scheme
    // and this remembered name.
    SchemeList::SetUserDefaultSchemeByName(0, "Mine 1");
    // A storage that is not idle makes the rename answer 0, and the list, the current scheme and
    // the remembered default must all still say "Mine 1".
    storage.idle = false;
    EXPECT_EQ(Send(7, 2, "Other"), 0u);
    EXPECT_EQ(SchemeNames(), "Classic,Pro,Mine 1");
    EXPECT_EQ(g_CurrentScheme.GetDisplayName(), "Mine 1");
    EXPECT_TRUE(SchemeList::IsUserDefaultSchemeName(0, "Mine 1"));

    storage.idle = true;
    EXPECT_EQ(Send(7, 2, "Other"), 2u);
    EXPECT_EQ(SchemeNames(), "Classic,Pro,Other");
    EXPECT_TRUE(SchemeList::IsUserDefaultSchemeName(0, "Other"));
    const auto& saved = storage.saved[100].schemes;
    // One scheme, although the list shows three: "Classic" and "Pro" are built in and are not
    // written to the user's save.
    ASSERT_EQ(saved.size(), 1u);
    XString savedName;
    HuxScript::ToString(saved[0].Get(), "Name", &savedName);
    EXPECT_EQ(savedName, "Other") << "the save holds the scheme it remembers";
    EXPECT_EQ(g_CurrentScheme.GetDisplayName(), "Other");
    EXPECT_FALSE(g_CurrentScheme.IsModified());
}

TEST_F(NameDialogsTest, ABuiltInSchemeKeepsItsName)
{
    // Index 1 is "Pro". Renaming it is refused, yet saving it under its own name answers 2, with
    // the scheme still built in afterwards.
    SchemeList::SelectScheme(1);
    EXPECT_EQ(Send(7, 2, "Other"), 0u) << "a built-in scheme is not renamed";
    EXPECT_EQ(SchemeNames(), "Classic,Pro");
    EXPECT_EQ(Send(8, 2, "Pro"), 2u) << "saved under its own name";
    EXPECT_TRUE(SchemeList::IsBuiltInScheme(1));
    EXPECT_EQ(SchemeList::GetScheme(1).GetName(), "Pro");
}

// A built-in scheme's name is a text id: the dialogs show its translation, which no new scheme
// may take.
TEST_F(NameDialogsTest, ABuiltInSchemeIsShownAndKeptByItsTranslatedName)
{
    // Maps the id "FE.Scheme.Pro" to "Pro Rules", so the stored name and the shown name of the
    // scheme loaded below differ.
    folder.Write("texts.bin", GuiTableWriter::LanguageFile({{"FE.Scheme.Pro", "Pro Rules"}}));
    Gui::LoadLanguage("scripts:/texts.bin");
    catalogue.schemes.clear();
    SchemeTestKit::LoadBuiltInSchemes(folder, {"Classic", "FE.Scheme.Pro"});
    ASSERT_STREQ(Gui::Translate("FE.Scheme.Pro"), "Pro Rules");
    SchemeList::SelectScheme(1);
    EXPECT_EQ(Send(8, 1, nullptr), 0u);
    EXPECT_STREQ(Entry(8)->GetText(), "Pro Rules");
    // No scheme is stored as "Pro Rules", so event 11 can only come from comparing the typed name
    // with the translated one.
    EXPECT_EQ(Send(6, 2, "Pro Rules"), 0u);
    EXPECT_EQ(Events(), std::vector<int32_t>{11});
    EXPECT_EQ(Send(8, 2, "Pro Rules"), 0u) << "saved under the shown name: the built-in's own";
    EXPECT_EQ(Events(), std::vector<int32_t>{11});
    // SchemeNames reads the list's own name, which is still the text id; the translation is
    // applied by the dialogs when they fill and check the entry.
    EXPECT_EQ(SchemeNames(), "Classic,FE.Scheme.Pro");
}

TEST_F(NameDialogsTest, TheLobbyTakesTheNamedOrSavedScheme)
{
    // Constructing a NetSetup makes it the current instance, as the next line asserts, and the
    // dialogs reach the recorder that way.
    HuxPtr<RecordingLobby> lobby(new RecordingLobby);
    ASSERT_EQ(NetSetup::GetInstance(), lobby.Get());
    using Calls = std::vector<std::string>;
    ASSERT_EQ(Send(6, 2, "Mine"), 2u);
    // The order is part of the check: the scheme's options go in first and option 47 is set after
    // them.
    EXPECT_EQ(lobby->calls, (Calls{"table 0: options of Mine", "table 0: option 47 = 0"}));

    // Over a connection the named scheme shows as the lobby's custom one, its name sent along.
    lobby->calls.clear();
    lobby->connected = true;
    // Over a connection the scheme's listed name becomes "Gui.Custom" and the typed "Renamed"
    // travels separately. The name is queued before the options are set.
    ASSERT_EQ(Send(7, 2, "Renamed"), 2u);
    EXPECT_EQ(lobby->calls,
              (Calls{"queued Renamed", "table 0: options of Gui.Custom", "table 0: option 47 = 0"}));
    EXPECT_EQ(SchemeNames(), "Classic,Pro,Gui.Custom");

    // A save reaches each table that shows the scheme; the table in use stays.
    lobby->calls.clear();
    lobby->connected = false;
    // Table 0 shows some other scheme and must not be touched. Table 1 shows the saved one, so the
    // dialog has to switch to it, write, and switch back to table 0.
    lobby->shown[0] = "Other";
    lobby->shown[1] = "Gui.Custom";
    lobby->SetOptionTable(0);
    ASSERT_EQ(Send(9, 2, "Gui.Custom"), 3u);
    EXPECT_EQ(lobby->calls, (Calls{"table 1: options of Gui.Custom", "table 1: option 47 = 0"}));
    EXPECT_EQ(lobby->GetOptionTable(), 0u);
}

TEST_F(NameDialogsTest, AnAcceptedTeamSaveEndsTheEntrysEditing)
{
    HoldTeams(1);
    const struct
    {
        uint32_t dialog;
        const char* name;
        // Editing ends for the accepted saves of dialogs 4 and 5. It goes on when "100%" is
        // refused, and also for dialog 2, whose add is accepted but is no save. The cases share
        // one team list, so the new names must differ from each other.
        bool editingAfter;
    } cases[] = {{4, "Team 1", false}, {5, "Fresh", false}, {4, "100%", true}, {2, "Other", true}};
    for (const auto& c : cases)
    {
        Entry(c.dialog)->BeginEditing();
        ASSERT_TRUE(cIP2_2DTextEntry::s_bTyping);
        Send(c.dialog, 2, c.name);
        EXPECT_EQ(Entry(c.dialog)->IsEditing(), c.editingAfter) << c.dialog << " " << c.name;
        EXPECT_EQ(cIP2_2DTextEntry::s_bTyping, c.editingAfter) << c.dialog << " " << c.name;
        Entry(c.dialog)->StopEditing();
    }
}

// A built-in scheme cannot be overwritten: saved under its own name it leaves the list as it was,
// with no second scheme of its name that no lookup by name could reach.
TEST_F(NameDialogsTest, ABuiltInSchemeSavedUnderItsOwnNameAddsNoCopy)
{
    for (uint32_t dialogIndex : {8u, 9u})
    {
        // Selected again in each round, so that dialog 9 also starts from the built-in scheme.
        SchemeList::SelectScheme(0);
        EXPECT_EQ(Send(dialogIndex, 2, "Classic"), dialogIndex == 9 ? 3u : 2u) << dialogIndex;
        EXPECT_EQ(SchemeNames(), "Classic,Pro") << dialogIndex;
        EXPECT_EQ(SchemeList::CountUserSchemes(0), 0u) << dialogIndex;
        EXPECT_STREQ(g_CurrentScheme.GetDisplayName(), "Classic");
    }
}

// Only a name that makes a new record asks for room: with 20 user schemes held, a rename and a
// save under the scheme's own name go through, a save under a new name does not.
TEST_F(NameDialogsTest, TwentySchemesLimitOnlyNewRecords)
{
    const struct
    {
        uint32_t dialog;
        const char* text;
        uint32_t answer;
        std::vector<int32_t> events;
        uint32_t userSchemesAfter;
    } cases[] = {
        {7, "Other", 2, {9, 13}, 20},
        {8, "Mine 1", 2, {9, 13}, 20},
        {9, "Other", 0, {12}, 20},
        {6, "Other", 0, {12}, 20},
    };
    for (const auto& c : cases)
    {
        // The shutdown also drops the catalogue and storage, so both are handed over again before
        // anything loads. Otherwise the user schemes of one case would count towards the twenty of
        // the next.
        SchemeList::Shutdown();
        SchemeList::SetCatalogue(&catalogue);
        SchemeList::SetStorage(&storage);
        catalogue.schemes.clear();
        SchemeTestKit::LoadBuiltInSchemes(folder, {"Classic", "Pro"});
        HoldSchemes(20);
        // The list holds 22 schemes here, and index 2 is the first after the two built-in ones.
        // The assertion below guards that numbering.
        SchemeList::SelectScheme(2);
        ASSERT_STREQ(g_CurrentScheme.GetDisplayName(), "Mine 1");
        EXPECT_EQ(Send(c.dialog, 2, c.text), c.answer) << c.dialog << " " << c.text;
        EXPECT_EQ(Events(), c.events) << c.dialog << " " << c.text;
        EXPECT_EQ(SchemeList::CountUserSchemes(0), c.userSchemesAfter) << c.dialog << " " << c.text;
    }
}

// A team the online service verified under another form of its name is found by the name it
// shows: saved under that name, the edits reach the list and no second team is made.
TEST_F(NameDialogsTest, AVerifiedTeamSavedUnderItsShownNameKeepsItsEdits)
{
    HoldTeams(2);
    UserTeam verified = *teams->GetTeam(0);
    // Changes the name the team shows but not the one it was made with: GetTeamName still gives
    // "Team 1". That is why TeamNames reads "Team 1,Team 2" after a save as "Team One".
    verified.SetVerifiedTeamName("Team One");
    teams->SetTeam(0, verified);
    cache->EditedTeam = verified;
    cache->EditedTeam.SetSkurlName(1, "Edited");
    ASSERT_EQ(Send(4, 2, "Team One"), 2u);
    EXPECT_EQ(TeamNames(), "Team 1,Team 2");
    EXPECT_STREQ(teams->GetTeam(0)->GetSkurlName(1), "Edited");
    EXPECT_STREQ(teams->GetTeam(1)->GetSkurlName(1), "") << "the other team untouched";
}

// The edited team is a copy of the selected one; saved under a new name, the new team is not
// selected too.
TEST_F(NameDialogsTest, ATeamSavedUnderANewNameLeavesTheUserOneSelectedTeam)
{
    for (const auto& [dialogIndex, name] : {std::pair{4u, "Copy A"}, std::pair{5u, "Copy B"}})
    {
        SCOPED_TRACE(dialogIndex);
        // Replaces the user's teams, so the second round starts with "Team 1" alone and not with
        // "Copy A" beside it.
        HoldTeams(1);
        teams->SelectTeam(0, "Team 1");
        // Copied after the selection, so the copy carries the selected mark. Storing it unchanged
        // under a new name would leave two teams marked as selected.
        cache->EditedTeam = *teams->GetSelectedTeam(0);
        ASSERT_TRUE(cache->EditedTeam.IsSelected());
        Send(dialogIndex, 2, name);
        ASSERT_EQ(TeamNames(), std::string("Team 1,") + name);
        EXPECT_FALSE(teams->GetTeam(1)->IsSelected());
        ASSERT_NE(teams->GetSelectedTeam(0), nullptr);
        EXPECT_STREQ(teams->GetSelectedTeam(0)->GetTeamName(), "Team 1");
    }
}
