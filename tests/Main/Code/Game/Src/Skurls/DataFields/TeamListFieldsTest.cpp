// The team editor's whole-team fields for user 0 with the tallies the boot makes and a counted
// save manager: the one name rule and the twenty-team limit through every naming field, the
// list's outcomes (another user's name, save as, delete, revert), the rows and the team that
// plays, and the text entries the fields ask for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Gui/FrontEnd/NUI_CacheKit.h"
#include "../Rewards/TallyTestKit.h"
#include "../Screens/NameEntryKit.h"
#include "Main/Code/Game/Src/Skurls/DataFields/FieldCallbackKit.h"
#include "Main/Code/Game/Src/Skurls/Profile/SaveRequestKit.h"
#include "Skurls/Creature/SkurlNameGenerator.h"
#include "Skurls/DataFields/TeamEditorFields.h"
#include "Skurls/DataFields/TeamNameKeyboard.h"
#include "Skurls/DataFields/TextEntryFields.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_Store.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DButton.h"
#include "ui/Widgets/cIP2_2DTextEntry.h"

using NameEntryKit::Repeat;

namespace
{
// Calls the fields that RegisterTeamEditorFields registers, through CallField and ListField, and
// reads the outcome from the request, the team list, the cache's edited team, the items' events
// and the save count. HoldTeams sets up the list, Name types into an item and sets a naming field,
// Value calls a field with a context id, and Listed prints the list for comparison. The team list
// and the text entry request are shared instances that outlive a test, so the fixture clears both
// before and after. A row id holds the type number in its upper half and a row counted from one
// below, so TeamRow(2) is list team 1.
uint32_t TeamRow(uint32_t n)
{
    // Called for its effect alone, as the result is dropped: the type system has to exist before
    // its type number is read.
    XID_TypeIDSystem::GetInstance();
    return uint32_t(g_XIDTypeNumbers.GAME_USER_TEAM) << 16 | n;
}

// The fixture owns the whole stage a field acts on. The entry and the button are raw pointers, set
// anew in SetUp and handed to the scene.
class TeamListFieldsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TextEntryFields::GetRequest().Clear();
        teams->ClearTeams();
        // The scene must be initialised before Enter inserts the two items into it.
        scene.Initialise(0);
        entry = Enter(new cIP2_2DTextEntry, 102);
        button = Enter(new cIP2_2DButton, 103);
    }
    void TearDown() override
    {
        // Done here because the members are destroyed only after TearDown, so the entry and its
        // scene are still there.
        entry->StopEditing();
        TextEntryFields::GetRequest().Clear();
        teams->ClearTeams();
    }
    // Gives the item an id, puts it in the scene and returns the same pointer in its own type, so
    // SetUp can create and keep an item in one step.
    template <class Item> Item* Enter(Item* made, uint32_t index)
    {
        made->SetID(7001u << 16 | index);
        EXPECT_TRUE(scene.InsertItemTree(made));
        // Events reads these five through GetEvent without a null test, so each must exist before
        // a field is called. A field that plays another number also needs this range and the one
        // in Events widened.
        for (int32_t event = 9; event <= 13; ++event)
            made->GetOrCreateEventSystem()->GetOrCreateEvent(event);
        return made;
    }
    void HoldTeams(uint32_t count) { NameEntryKit::HoldTeams(*cache, count); }
    // Answers which of events 9 to 13 are active, in number order and not in the order they
    // started. Reading also uses them up, so a second call without a new field call finds none.
    static std::vector<int32_t> Events(cIP2_2DP* on)
    {
        std::vector<int32_t> started;
        for (int32_t event = 9; event <= 13; ++event)
            if (on->GetEventSystem()->GetEvent(event)->m_active)
                started.push_back(event);
        // Stops them all, so that the next case on the same item does not count an event of this
        // one.
        on->GetEventSystem()->StopEveryEvent();
        return started;
    }
    static uint32_t Call(uint32_t index, cNDS_FieldRequest& request)
    {
        return CallField(&RegisterTeamEditorFields, index, &request);
    }
    // Returns the request itself after the call, so a test can read the texts and ids the field
    // wrote. The field's answer is passed out only when a pointer for it is given.
    static cNDS_FieldRequest Value(uint32_t index, uint32_t context, bool set, uint32_t* answer = nullptr)
    {
        cNDS_FieldRequest request;
        request.m_InID = context;
        request.m_bSet = set;
        const uint32_t answered = Call(index, request);
        if (answer != nullptr)
            *answer = answered;
        return request;
    }
    // A naming field's set with the name typed into its item (the keyboard button for 450 and
    // 522, the text entry for the others); the events it played.
    std::vector<int32_t> Name(uint32_t field, const std::string& name, cNDS_FieldRequest* out = nullptr)
    {
        cIP2_2DP* bound = field == 450 || field == 522 ? static_cast<cIP2_2DP*>(button) : entry;
        // Both items get the name, whichever one is bound, so a case does not have to say where
        // its field reads the text.
        button->SetKeyboardText(name);
        entry->SetText(name.c_str(), 0);
        cNDS_FieldRequest request;
        request.m_pItem = bound;
        request.m_bSet = true;
        Call(field, request);
        if (out != nullptr)
            *out = request;
        // Only the bound item is read, and its events are stopped with the reading, which leaves
        // it ready for the next name.
        return Events(bound);
    }
    static uint32_t List(uint32_t index, std::vector<uint32_t>* rows, int32_t* selected)
    {
        return ListField(&RegisterTeamEditorFields, index, rows, selected);
    }
    // Every listed team as "name" or "name@owner" for another user's, in list order.
    std::string Listed() const
    {
        std::string names;
        for (uint32_t i = 0; i < teams->GetNumTeams(); ++i)
        {
            const UserTeam& team = *teams->GetTeam(i);
            // A comma goes before each name but the first, and user 0's own teams carry no owner:
            // one own team and one of user 1 give "Team 1,Rival@1".
            names += std::string(i > 0 ? "," : "") + static_cast<const char*>(team.GetTeamName()) +
                     (team.GetOwner() != 0 ? "@" + std::to_string(team.GetOwner()) : "");
        }
        return names;
    }

    // Members are built in this order and destroyed in reverse, so the save counter and the
    // tallies are there for the whole life of the cache.
    SaveRequestCounter saveRequests;
    TallyTestKit::Tallies tallies;
    HuxPtr<NUI_Cache> cache = MakeCache();
    UserTeamMan* teams = UserTeamMan::GetInstance();
    cIP2_2DScene scene;
    cIP2_2DTextEntry* entry = nullptr;
    cIP2_2DButton* button = nullptr;
};

} // namespace

TEST_F(TeamListFieldsTest, RegistersItsThirtyNineFieldsInOrder)
{
    // The vectors are compared whole, so a field added, dropped, doubled or moved in the
    // registration fails here and this list has to change with it.
    const std::vector<uint32_t> expected = {80,  81,  82,  83,  84,  85,  86,  87,  88,  89,  90,  91,  92,
                                            93,  94,  291, 312, 313, 314, 318, 363, 390, 439, 446, 448, 450,
                                            495, 522, 641, 642, 643, 648, 689, 690, 691, 692, 698, 724, 729};
    EXPECT_EQ(RegisteredFields(&RegisterTeamEditorFields), expected);
}

// Every naming field under the one name rule, and with twenty teams for a new name: nothing the
// rule keeps out reaches the list, and no field stores a twenty-first team.
TEST_F(TeamListFieldsTest, EveryNamingFieldKeepsTheNameRuleAndTheLimit)
{
    // The longest name the rule lets in: the cases store these 16 letters and refuse the same name
    // with one more.
    const std::string sixteen = Repeat("a", 16);
    const struct
    {
        uint32_t field;
        // How many teams user 0 has before the call; 20 is the full list.
        uint32_t held;
        std::string name;
        // The numbers have no common meaning across fields. Event 9 is success for 80, 641, 642
        // and 643 but a refused name for 450, which plays 11 on success and 10 on a full list; 522
        // plays 11 for a refused name and a full list alike.
        std::vector<int32_t> events;
        bool stored; // one team more, or the edited team renamed
    } cases[] = {
        {80, 1, "", {10}, false},          {80, 1, sixteen, {9}, true},
        {80, 1, sixteen + "a", {10}, false}, {80, 1, " Lead", {10}, false},
        {80, 1, "50%", {10}, false},       {80, 1, "Say \"hi\"", {10}, false},
        {80, 1, "[x]", {10}, false},       {80, 20, "Fresh", {12}, false},
        {450, 1, "", {}, false}, // no text back: the keyboard was canceled
        {450, 1, sixteen, {11}, true},     {450, 1, sixteen + "a", {9}, false},
        {450, 1, "50%", {9}, false},       {450, 1, "Say \"hi\"", {9}, false},
        {450, 20, "Fresh", {10}, false},
        {522, 1, "", {11}, false},         {522, 1, sixteen, {10}, true},
        {522, 1, sixteen + "a", {11}, false}, {522, 1, " Lead", {11}, false},
        {522, 1, "Say \"hi\"", {11}, false}, {522, 1, "[x]", {11}, false},
        {522, 20, "Fresh", {11}, false},
        {641, 1, "", {10}, false},         {641, 1, sixteen, {9}, true},
        {641, 1, "50%", {10}, false},      {641, 1, "Say \"hi\"", {10}, false},
        {641, 20, "Fresh", {13}, false},
        {642, 1, "", {10}, false},         {642, 1, sixteen, {9}, true},
        {642, 1, "[x]", {10}, false},      {642, 20, "Fresh", {9}, true}, // a rename adds nothing
        {643, 1, sixteen + "a", {10}, false}, {643, 1, "Say \"hi\"", {10}, false},
        {643, 1, sixteen, {9}, true},      {643, 20, "Fresh", {13}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.field) + " with " + std::to_string(c.held) + " '" + c.name + "'");
        // Has to start the list over, as the case before may have stored a team and the count
        // below is compared with held + 1.
        HoldTeams(c.held);
        // Cleared for each case, so that a target left by the one before has no part in its
        // outcome.
        scene.SetInterceptionTarget(0);
        EXPECT_EQ(Name(c.field, c.name), c.events);
        // A rename leaves the count alone, so it is told by the new name being in user 0's list.
        // Field 642 with 20 teams and "Fresh" still counts 20, not 21, and is stored because
        // HasTeam finds the name.
        const bool renamed = teams->HasTeam(0, c.name.c_str()) && c.field == 642;
        EXPECT_EQ(teams->CountUserTeams(0) == c.held + 1 || renamed, c.stored);
        EXPECT_LE(teams->CountUserTeams(0), 20u);
        // Goes over the whole list and not just the new team, so a bad name fails wherever it was
        // put.
        for (uint32_t i = 0; i < teams->GetNumTeams(); ++i)
            EXPECT_TRUE(UserTeamMan::IsValidTeamName(teams->GetTeam(i)->GetTeamName())) << i;
    }
}

// Each case starts with the held teams and another user's "Rival" after them, makes one edit, and
// compares the list, the edited team, the saves asked for and the progress events heard.
TEST_F(TeamListFieldsTest, SavingAsCreatingAndDeletingChangeTheListSo)
{
    enum Edit
    {
        kFirst,  // the edited team is list team 0
        kSecond, // list team 1
    };
    const struct
    {
        const char* what;
        uint32_t held;
        Edit edit;
        uint32_t field;
        const char* text;
        std::vector<int32_t> events;
        const char* listed;
        const char* edited;
        uint32_t saves;
        // The number after the "i" is the list index of the team concerned. Saving as "Ours"
        // behind Team 1, Team 2 and Rival puts it at index 3, so event 28 carries i3; the rename
        // and the delete both act on index 1.
        std::vector<std::string> progress;
    } cases[] = {
        {"another user owning the name", 1, kFirst, 80, "Rival", {9}, "Team 1,Rival@1,Rival", "Rival", 1,
         {"event 28: i2"}},
        {"owned already", 2, kFirst, 80, "Team 2", {12}, "Team 1,Team 2,Rival@1", "Team 1", 0, {}},
        {"save as under its own name", 2, kFirst, 641, "Team 1", {9}, "Team 1,Team 2,Rival@1", "Team 1", 1,
         {"event 27: i0"}}, // the save's own event for the team stored
        {"save as under a new name", 2, kFirst, 641, "Ours", {9}, "Team 1,Team 2,Rival@1,Ours", "Ours", 1,
         {"event 28: i3"}},
        {"save as under another team's name", 2, kFirst, 643, "Team 2", {12}, "Team 1,Team 2,Rival@1", "Team 1", 0,
         {}},
        {"a rename", 2, kSecond, 642, "Ours", {9}, "Team 1,Ours,Rival@1", "Ours", 1, {"event 27: i1"}},
        {"a delete", 3, kSecond, 291, "", {}, "Team 1,Rival@1,Team 3", "Team 1", 1, {"event 29: i1"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        HoldTeams(c.held);
        UserTeam rival;
        rival.SetTeamName("Rival");
        rival.SetOwner(1);
        // Added last, so Rival stands at index held, behind user 0's teams and ahead of any team
        // the field creates.
        teams->AddTeam(rival);
        // The copy comes before the creature name is set below, or it would overwrite that change.
        if (c.edit == kSecond)
            cache->EditedTeam = *teams->GetTeam(1);
        // Gives the edited team a change that is not stored yet, so the refused names also show
        // that a refusal saves nothing on the way.
        cache->EditedTeam.SetSkurlName(0, "Edited");
        const uint32_t saves = saveRequests.Count();
        // Read and dropped, to clear what the setup itself caused; the later reading then holds
        // the field's own events only.
        tallies.Heard();
        if (c.field == 291)
        {
            // The delete needs no name and no item: it acts on the edited team, so a bare set is
            // enough, and the entry must stay silent.
            cNDS_FieldRequest request;
            request.m_bSet = true;
            Call(291, request);
            EXPECT_TRUE(Events(entry).empty());
        }
        else
            EXPECT_EQ(Name(c.field, c.text), c.events);
        EXPECT_EQ(Listed(), c.listed);
        EXPECT_STREQ(cache->EditedTeam.GetDisplayTeamName(), c.edited);
        // The counter keeps running over all cases, so only the difference from the count taken
        // before the edit belongs to this one.
        EXPECT_EQ(saveRequests.Count() - saves, c.saves);
        EXPECT_EQ(tallies.Heard(), c.progress);
        teams->ClearTeams();
    }
}

// Tells two ways to a new team apart. Field 641 stores the edited team with its waiting changes
// under the new name, while field 80 carries over the look but gives the creatures random names.
TEST_F(TeamListFieldsTest, ANewTeamTakesTheLooksAndFreshNamesAndANewNameLeavesTheOldTeam)
{
    HoldTeams(1);
    // Both changes are made to the cache's copy only, so list team 0 does not have them when the
    // save as begins.
    cache->EditedTeam.SetHeadAttachmentGID("Crown");
    cache->EditedTeam.SetSkurlName(2, "Edited");
    EXPECT_EQ(Name(641, "Ours"), std::vector<int32_t>{9});
    EXPECT_STREQ(teams->GetTeam(0)->GetSkurlName(2), "") << "the first team is stored as it was";
    EXPECT_STREQ(teams->GetTeam(1)->GetSkurlName(2), "Edited");
    EXPECT_FALSE(teams->GetTeam(1)->IsSelected());

    EXPECT_EQ(Name(80, "Fresh"), std::vector<int32_t>{9});
    // The list is now Team 1, Ours, Fresh, so the created team is at index 2.
    const UserTeam& fresh = *teams->GetTeam(2);
    EXPECT_STREQ(fresh.GetCosmeticKey(UserTeam::kHeadAttachment), "Crown");
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_TRUE(SkurlNameGenerator::IsRandomName(fresh.GetSkurlName(i))) << i;
    EXPECT_STREQ(cache->EditedTeam.GetTeamName(), "Fresh");
    EXPECT_FALSE(cache->EditedTeam.IsChanged());
    cNDS_FieldRequest shown = Value(80, 0, false);
    EXPECT_STREQ(shown.m_Text.GetBuffer(), "") << "the buffer is emptied after a creation";
}

TEST_F(TeamListFieldsTest, TheBufferFieldWaitsForABusySaveAndSelectingDoesNotSaveThen)
{
    HoldTeams(2);
    // While the save manager is held, field 80 does nothing at all: it plays no event, not even a
    // refusal, and stores no team.
    saveRequests.Hold();
    EXPECT_TRUE(Name(80, "Fresh").empty());
    EXPECT_EQ(teams->CountUserTeams(0), 2u);
    Value(390, TeamRow(2), true);
    EXPECT_STREQ(teams->GetSelectedTeam(0)->GetTeamName(), "Team 2") << "selected without a save";
    saveRequests.Release();
    // Counted after the release, so the difference below is the one request of the second
    // selection.
    const uint32_t saves = saveRequests.Count();
    Value(390, TeamRow(1), true);
    EXPECT_EQ(saveRequests.Count(), saves + 1);
    EXPECT_STREQ(teams->GetSelectedTeam(0)->GetTeamName(), "Team 1");
}

TEST_F(TeamListFieldsTest, RevertReleasesTheLockAndDropsTheChanges)
{
    HoldTeams(2);
    cache->EditedTeam = *teams->GetTeam(1);
    cache->EditedTeam.SetSkurlName(1, "Changed");
    // The target is an item id other than the entry's 102 and the button's 103, and it has to be 0
    // again after the revert.
    scene.SetInterceptionTarget(7001u << 16 | 5);
    cNDS_FieldRequest request;
    request.m_pItem = entry;
    request.m_bSet = true;
    Call(495, request);
    EXPECT_STREQ(cache->EditedTeam.GetTeamName(), "Team 2");
    // The stored Team 2 has no name for this creature, so an empty text proves the stored team was
    // read back.
    EXPECT_STREQ(cache->EditedTeam.GetSkurlName(1), "");
    EXPECT_FALSE(cache->EditedTeam.IsChanged());
    EXPECT_EQ(scene.GetInterceptionTarget(), 0u);
}

TEST_F(TeamListFieldsTest, TheRowsPutTheCursorOnTheEditedAndOnThePlayingTeam)
{
    HoldTeams(3);
    UserTeam rival;
    rival.SetTeamName("Rival");
    rival.SetOwner(1);
    teams->AddTeam(rival);
    cache->EditedTeam = *teams->GetTeam(1);
    // The rows cover every team in the list, the other user's included, while the cursor answers a
    // position counted from zero: Team 2 is row id 2 and selected 1.
    const std::vector<uint32_t> all = {TeamRow(1), TeamRow(2), TeamRow(3), TeamRow(4)};
    std::vector<uint32_t> rows;
    int32_t selected = 0;
    EXPECT_EQ(List(81, &rows, &selected), 4u);
    EXPECT_EQ(rows, all);
    EXPECT_EQ(selected, 1);
    // The waiting name counts only while the rename flag is set; with both set the cursor leaves
    // Team 2 for the row of Team 3.
    cache->EditedTeam.SetPendingName("Team 3");
    cache->EditedTeam.SetPendingRename(true);
    List(81, &rows, &selected);
    EXPECT_EQ(selected, 2) << "a waiting rename's name";
    cache->EditedTeam.SetPendingRename(false);
    cache->EditedTeam.SetTeamName("Rival");
    List(81, &rows, &selected);
    EXPECT_EQ(selected, -1) << "another user's name is no row of this user";

    teams->SelectTeam(0, "Team 3");
    EXPECT_EQ(List(729, &rows, &selected), 4u);
    EXPECT_EQ(selected, 2);
    // With no team of that name the cursor goes to row 0, unlike field 81, which answers -1 for an
    // edited team it can't find.
    teams->SelectTeam(0, "None of them");
    List(729, &rows, &selected);
    EXPECT_EQ(selected, 0);
}

TEST_F(TeamListFieldsTest, ShowingARowSelectsItsTeamAndActivatingItEditsIt)
{
    HoldTeams(3);
    // A known selection to start from, so that the change made by the get below can be seen.
    teams->SelectTeam(0, "Team 1");
    const cNDS_FieldRequest shown = Value(82, TeamRow(3), false);
    EXPECT_STREQ(shown.m_Text.GetBuffer(), "Team 3");
    EXPECT_STREQ(teams->GetSelectedTeam(0)->GetTeamName(), "Team 3") << "a get alone selects";
    EXPECT_STREQ(cache->EditedTeam.GetTeamName(), "Team 1");

    cache->EditedTeam.SetSkurlName(0, "Kept");
    // The set does two things in order: it writes the edited team back to its list entry, then
    // takes the row's team for editing. The other way round, "Kept" would be lost.
    Value(82, TeamRow(2), true);
    EXPECT_STREQ(teams->GetTeam(0)->GetSkurlName(0), "Kept") << "the edited team committed first";
    EXPECT_STREQ(cache->EditedTeam.GetTeamName(), "Team 2");
    EXPECT_FALSE(cache->EditedTeam.IsChanged());

    // The low half 2 would be a good row, so it is the type in the upper half alone that turns the
    // id away.
    const cNDS_FieldRequest other = Value(82, 7001u << 16 | 2, false);
    EXPECT_STREQ(other.m_Text.GetBuffer(), " ") << "another id type keeps the placeholder";
    // Starts at 1, so the 0 expected for the empty row has to come from the field.
    uint32_t answer = 1;
    Value(390, TeamRow(9), false, &answer);
    EXPECT_EQ(answer, 0u) << "no team at the row";
    EXPECT_STREQ(Value(390, TeamRow(1), false, &answer).m_Text.GetBuffer(), "Team 1");
    EXPECT_EQ(answer, 1u);
}

TEST_F(TeamListFieldsTest, TheEntryFieldsFillTheSharedRequest)
{
    HoldTeams(1);
    // A reference to the shared request, so it shows what each field call fills in and what each
    // Clear empties.
    const TextEntryRequest& dialog = TextEntryFields::GetRequest();
    const struct
    {
        uint32_t field;
        const char* initial;
        TextEntryAction ok;
        TextEntryCheck check;
    } cases[] = {
        {439, "Team 1", &TeamNameRename_Confirm, &TeamNameRename_Check},
        {724, "", &TeamNameNew_Confirm, &TeamNameNew_Check},
    };
    for (const auto& c : cases)
    {
        // Without this the second field could pass on texts the first one left.
        TextEntryFields::GetRequest().Clear();
        uint32_t answer = 1;
        // 77 is no team row, so "Team 1" as the initial text comes from the edited team and not
        // from the context. The answer is 0 even though the request is filled.
        const cNDS_FieldRequest request = Value(c.field, 77, true, &answer);
        EXPECT_EQ(answer, 0u) << c.field;
        EXPECT_EQ(request.m_OutID, 0u) << c.field;
        EXPECT_EQ(std::string(dialog.Title), "FE.TeamName.Title") << c.field;
        EXPECT_EQ(std::string(dialog.Body), "") << c.field;
        EXPECT_EQ(std::string(dialog.InitialText), c.initial) << c.field;
        EXPECT_EQ(std::string(dialog.OkText), "Gui.Common.Okay") << c.field;
        EXPECT_EQ(std::string(dialog.CancelText), "Gui.Common.Cancel") << c.field;
        EXPECT_EQ(dialog.OkAction, c.ok) << c.field;
        EXPECT_EQ(dialog.ValidateAction, c.check) << c.field;
        EXPECT_EQ(dialog.MaxLength, 15u) << c.field;
        EXPECT_EQ(dialog.Requested, 1) << c.field;
    }
    TextEntryFields::GetRequest().Clear();
    Value(439, 77, false);
    EXPECT_EQ(dialog.Requested, 0) << "a get asks for nothing";
}
