// The team-name keyboards through the shared text-entry dialog, for the primary user with the
// tallies the boot makes: the checks' answers and bodies, a new team (its generated names, its
// progress event and its one save), a rename, a creature's name, and the twenty-team limit.
#include <gtest/gtest.h>

#include <string>

#include "../Gui/FrontEnd/NUI_CacheKit.h"
#include "../Rewards/TallyTestKit.h"
#include "../Screens/NameEntryKit.h"
#include "Skurls/Creature/SkurlNameGenerator.h"
#include "Skurls/DataFields/TeamNameKeyboard.h"
#include "Skurls/DataFields/TextEntryFields.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "Main/Code/Game/Src/Skurls/Profile/SaveRequestKit.h"

using NameEntryKit::Check;
using NameEntryKit::Repeat;
using NameEntryKit::TeamNames;

namespace
{
// Each test starts and ends with the shared text-entry request cleared and user 0's teams removed,
// because both outlive the fixture object and would otherwise reach the next test.
class TeamNameKeyboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TextEntryFields::GetRequest().Clear();
        teams->RemoveUserTeams(0);
    }
    void TearDown() override
    {
        TextEntryFields::GetRequest().Clear();
        teams->RemoveUserTeams(0);
    }
    void HoldTeams(uint32_t count) { NameEntryKit::HoldTeams(*cache, count); }
    // Runs the installed OK action on the text with a request of its own, and checks on every call
    // that the id given in m_InID comes back in m_OutID. The check is an EXPECT because gtest's
    // fatal ASSERT macros need a function returning void.
    static uint32_t Confirm(const char* text)
    {
        cNDS_FieldRequest request;
        request.m_InID = 0x12340005;
        const uint32_t answer = NameEntryKit::Confirm(text, &request);
        EXPECT_EQ(request.m_OutID, 0x12340005u) << "the request answers with its context";
        return answer;
    }

    // Members are built in this order before SetUp and destroyed in reverse after TearDown, so the
    // tallies exist for the cache's whole life.
    TallyTestKit::Tallies tallies;
    HuxPtr<NUI_Cache> cache = MakeCache();
    UserTeamMan* teams = UserTeamMan::GetInstance();
};

} // namespace

TEST_F(TeamNameKeyboardTest, TheChecksAnswerAndSetTheBody)
{
    enum Set
    {
        kNew,
        kRename,
        kSkurl
    };
    // The body "before" goes with each accepted row: the check leaves the text alone unless it
    // refuses. The length limit counts characters, not bytes: sixteen two-byte letters (32 bytes)
    // pass while seventeen x's fail, and a lone \xC3 is an incomplete UTF-8 sequence. Twenty held
    // teams block a new team but not a rename, a team may keep its own name, and a creature may
    // share a team's name.
    const struct
    {
        Set set;
        uint32_t held;
        std::string text;
        uint32_t answer;
        const char* body;
    } cases[] = {
        {kNew, 1, "", 0, "Gui.EditScheme.InvalidName"},
        {kNew, 1, Repeat("x", 17), 0, "Gui.EditScheme.InvalidName"},
        {kNew, 1, "\xC3", 0, "Gui.EditScheme.InvalidName"},
        {kNew, 1, Repeat("\xC3\xA9", 16), 1, "before"},
        {kNew, 2, "Team 2", 0, "FE.UsedName.Body"},
        {kNew, 20, "Fresh", 0, "FE.MaxName.Body"},
        {kNew, 1, "Fresh", 1, "before"},
        {kRename, 20, "Team 1", 1, "before"},
        {kRename, 2, "Team 2", 0, "FE.UsedName.Body"},
        {kRename, 2, "Tab\t", 0, "Gui.EditScheme.InvalidName"},
        {kRename, 2, "Fresh", 1, "before"},
        {kSkurl, 1, "", 0, "Gui.MyTeams.InvalidSkurlName"},
        {kSkurl, 1, "[x]", 0, "Gui.MyTeams.InvalidSkurlName"},
        {kSkurl, 1, "Team 1", 1, "before"},
    };
    for (const auto& c : cases)
    {
        HoldTeams(c.held);
        // The install has to come before Check, which is given no keyboard and so depends on the
        // one in the shared request.
        if (c.set == kNew)
            TeamNameKeyboard::InstallNewTeam();
        else if (c.set == kRename)
            TeamNameKeyboard::InstallRenameTeam();
        else
            TeamNameKeyboard::InstallSkurlName();
        std::string body;
        EXPECT_EQ(Check(c.text.c_str(), &body), c.answer)
            << c.set << " " << c.held << " \"" << c.text << "\"";
        EXPECT_EQ(body, c.body) << c.set << " " << c.held << " \"" << c.text << "\"";
    }
}

TEST_F(TeamNameKeyboardTest, ANewTeamGetsFourGeneratedNamesIsTalliedAndSavedOnce)
{
    HoldTeams(1);
    // Changed only in the cache's edited copy, so finding it in the list after the confirm proves
    // the copy was written back.
    cache->EditedTeam.SetSkurlName(0, "Edited");
    // Drops whatever was tallied so far, since the comparison further down expects exactly one
    // event.
    tallies.Heard();
    TeamNameKeyboard::InstallNewTeam();
    EXPECT_EQ(TextEntryFields::GetRequest().Title, "FE.TeamName.Title");
    SaveRequestCounter saveRequests;
    const uint32_t saves = saveRequests.Count();
    EXPECT_EQ(Confirm("Fresh"), 1u);
    EXPECT_EQ(saveRequests.Count(), saves + 1);
    EXPECT_EQ(TeamNames(), "Team 1,Fresh");
    EXPECT_STREQ(teams->GetTeam(0)->GetSkurlName(0), "Edited") << "the edited team committed first";
    const UserTeam& added = *teams->GetTeam(1);
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_TRUE(SkurlNameGenerator::IsRandomName(added.GetSkurlName(i))) << i;
    EXPECT_TRUE(added.IsEditable());
    EXPECT_STREQ(cache->EditedTeam.GetTeamName(), "Fresh");
    EXPECT_STREQ(cache->PendingName, "");
    // Two teams are held after the add, so the event carries 2 - 1 = 1.
    EXPECT_EQ(tallies.Heard(), std::vector<std::string>{"event 28: i1"}) << "the team count less one";
    EXPECT_EQ(TextEntryFields::GetRequest().OkAction, nullptr) << "the answer closed the dialog";
    EXPECT_EQ(TextEntryFields::CallConfirm(nullptr), 0u);

    TeamNameKeyboard::InstallNewTeam();
    // The new-team action needs a request object, unlike the creature action, which accepts null.
    EXPECT_EQ(TextEntryFields::CallConfirm(nullptr), 0u) << "a null request";
    EXPECT_NE(TextEntryFields::GetRequest().OkAction, nullptr) << "keeps the dialog open";
}

// The team list takes any number of teams: the keyboard asks the limit itself.
TEST_F(TeamNameKeyboardTest, TheTwentyFirstTeamIsRefusedAndTheDialogCloses)
{
    HoldTeams(20);
    SaveRequestCounter saveRequests;
    const uint32_t saves = saveRequests.Count();
    // A usable name, a used one, an empty one and one with a bad character: at the limit they all
    // answer 1, which here means the dialog is finished, not that a team was added.
    for (const char* name : {"Fresh", "Team 3", "", "Bad%"})
    {
        // Installed again on each turn because an accepted confirm clears the shared request, its
        // OK action included.
        TeamNameKeyboard::InstallNewTeam();
        EXPECT_EQ(Confirm(name), 1u) << name;
    }
    // Back below the limit, so only the used name can keep the list unchanged here; the confirm
    // still answers 1.
    HoldTeams(2);
    TeamNameKeyboard::InstallNewTeam();
    EXPECT_EQ(Confirm("Team 2"), 1u);
    EXPECT_EQ(TeamNames(), "Team 1,Team 2");
    EXPECT_EQ(saveRequests.Count(), saves);
    EXPECT_TRUE(tallies.Heard().empty());
}

TEST_F(TeamNameKeyboardTest, ARenameReachesTheListAndAnotherTeamsNameIsRefused)
{
    HoldTeams(2);
    TeamNameKeyboard::InstallRenameTeam();
    // As with a new team, another team's name closes the dialog with 1 and changes nothing, so the
    // keyboard has to be installed again for the real rename.
    EXPECT_EQ(Confirm("Team 2"), 1u);
    EXPECT_EQ(TeamNames(), "Team 1,Team 2");
    TeamNameKeyboard::InstallRenameTeam();
    EXPECT_EQ(Confirm("Renamed"), 1u);
    EXPECT_EQ(TeamNames(), "Renamed,Team 2");
    EXPECT_STREQ(cache->EditedTeam.GetTeamName(), "Renamed");
    EXPECT_FALSE(cache->EditedTeam.IsChanged());
}

TEST_F(TeamNameKeyboardTest, ACreatureIsNamedOnlyInsideTheTeam)
{
    HoldTeams(1);
    // Valid creature slots are 0 to 3. Index 4 is the first one past the end, and 256 would turn
    // into slot 0 if the index were cut to a byte.
    const struct
    {
        int32_t index;
        const char* name;
        uint32_t answer;
    } cases[] = {{2, "Bob", 1}, {2, "", 0}, {1, " Bob", 0}, {4, "Bob", 0}, {-1, "Bob", 0}, {256, "Bob", 0}};
    for (const auto& c : cases)
    {
        // Restores unnamed creatures for each row; without it the "Bob" accepted in the first row
        // would still be in slot 2 when the second row expects it empty.
        cache->EditedTeam = *teams->GetTeam(0);
        cache->EditedSkurlIndex = c.index;
        TeamNameKeyboard::InstallSkurlName();
        TextEntryFields::GetRequest().EnteredText = c.name;
        EXPECT_EQ(TextEntryFields::CallConfirm(nullptr), c.answer) << c.index << " " << c.name;
        // Only the chosen slot may change: the first row expects "", "", "Bob", "", and a refused
        // row expects four empty names.
        for (uint32_t i = 0; i < 4; ++i)
            EXPECT_STREQ(cache->EditedTeam.GetSkurlName(i),
                         c.answer != 0 && int32_t(i) == c.index ? c.name : "")
                << c.index << " creature " << i;
        EXPECT_EQ(TextEntryFields::GetRequest().OkAction == nullptr, c.answer != 0)
            << "a refusal keeps it open";
    }
    EXPECT_EQ(TeamNames(), "Team 1") << "nothing saved here";
}
