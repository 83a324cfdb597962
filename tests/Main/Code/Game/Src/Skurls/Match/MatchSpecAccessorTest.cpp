/*
 * Checks what the match description answers when asked for team and creature names, speech banks,
 * ranks, alliances, equipment and network state. A test fills the static description through Build
 * and then questions it, sometimes after changing the users, the lobby or the user teams that the
 * answers also depend on. The fixture seats user 0 before each test, and BuildNetworkMatch
 * replaces that with a full online set-up, which must exist before a test uses the lobby pointer.
 * Users, user teams and the description are shared by the whole process, so the fixture clears
 * them on the way in and out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "Harness/SeatedUsersKit.h"
#include "MatchSpecFixture.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Rewards/RewardSlots.h"
#include "XBase/HuxPtr.h"
#include "XBase/StreamReader.h"
#include "XBase/StreamWriter.h"
#include "XBase/XMemoryStream.h"

namespace
{
using MatchSpecTesting::Build;

using MatchSpecTesting::M;

// The lobby: players by rival code, and which of them play on this machine.
class FakeLobby : public NetSetup
{
public:
    // A code that is not listed gives -1, the same as for a player who has left: with {100, 0} and
    // {200, 1}, code 200 gives 1 and code 300 gives -1.
    int32_t FindPlayerByCode(uint64_t code) const override
    {
        const auto found = players.find(code);
        return found != players.end() ? found->second : -1;
    }
    bool IsPlayerLocal(int32_t player) const override { return local.count(player) != 0; }

    // Maps a rival code to a player index; the indices in the set below are of the same kind.
    std::map<uint64_t, int32_t> players;
    std::set<int32_t> local;
};

// Bit 7 of the gamer's flags, value 128. The "flag 7 clear" case sets bit 6 instead, to show that
// another set bit does not count.
constexpr uint32_t kLobbyNamesFlag = 1u << 7;

// Gives the plain and the verified names different texts, such as "Reds skurl 1" and "Verified
// Reds skurl 1", so that an expectation shows which of the two was answered.
UserTeam MakeUserTeam(const char* name, const char* verified)
{
    UserTeam team;
    team.SetTeamName(name);
    team.SetVerifiedTeamName(verified);
    for (uint32_t i = 0; i < UserTeam::kSkurlNameCount; ++i)
    {
        team.SetSkurlName(i, XString((std::string(name) + " skurl " + std::to_string(i)).c_str()));
        team.SetVerifiedSkurlName(i,
                                  XString((std::string(verified) + " skurl " + std::to_string(i)).c_str()));
    }
    // The same bank for each user team, and different from the banks the tests store in the
    // description, so the source of an answer can be told apart.
    team.SetSpeechBankGID("UserSpeech");
    return team;
}

class MatchSpecAccessorTest : public MatchSpecTesting::MatchSpecTest
{
protected:
    void SetUp() override
    {
        MatchSpecTest::SetUp();
        // User 0 signed in with no gamer, primary and playing nobody until a test seats it.
        users = std::make_unique<MatchHarness::SeatedUsers>();
        MatchHarness::SeatedUsers::Seat(0, GamerSibling(), UserMan::kNoPlayer);
        UserMan::SetPrimaryUser(0);
        // User teams live in a singleton and outlast a test; one left selected would give user 0 a
        // team name that the test did not ask for.
        UserTeamMan::GetInstance()->RemoveUserTeams(0);
    }
    void TearDown() override
    {
        users.reset();
        UserTeamMan::GetInstance()->RemoveUserTeams(0);
        // The last test in this file switches the override on and leaves it on; without this line
        // later tests would see a network game whatever their description says.
        MatchSpec::SetNetworkGameOverride(false);
        MatchSpecTest::TearDown();
    }

    // Two teams in a network game: "Reds" played here by the primary user 0 (rival 100), "Blues"
    // by a remote player, whom no local user plays.
    void BuildNetworkMatch()
    {
        Build(
            []
            {
                MatchSpec::SetNetworkGame(true);
                MatchSpec::SetNumTeams(2);
                MatchSpec::SetTeamTitle(0, false, XString("Reds"));
                MatchSpec::SetTeamTitle(1, false, XString("Blues"));
                MatchSpec::SetTeamIsPlayerTeam(0, true);
                // Six creatures, more than the four names a user team answers with, so that
                // creature 5 is in use but has no name of its own.
                MatchSpec::SetTeamSkurlCount(0, 6);
            });
        // Starts from empty seats, because this method is also called in a loop whose cases change
        // the gamer of user 0 or the primary user.
        for (uint32_t user = 0; user < UserMan::kMaxUsers; ++user)
            UserMan::RemoveUser(user);
        // The gamer's own code, 0xA11CE, is not in the lobby below, but rival code 100 is. Player
        // 0 can therefore be found only through the rival.
        MatchHarness::SeatedUsers::Seat(0, GamerSibling(HuxPlatform::Gamer(0xA11CE, kLobbyNamesFlag), 0), 0,
                                        HuxPlatform::Rival(100));
        UserMan::SetPrimaryUser(0);
        // On a repeated call the new lobby is constructed before the assignment releases the old
        // one, so for a moment two of them exist.
        lobby = HuxPtr<FakeLobby>(new FakeLobby);
        // Code 200 belongs to player 1, who is missing from the local set: that makes team 1 a
        // remote player's team.
        lobby->players = {{100, 0}, {200, 1}};
        lobby->local = {0};
        UserTeamMan* teams = UserTeamMan::GetInstance();
        // One user team matches the title of team 0 and the other one is selected. A lookup by
        // title answers "Reds" and a lookup by selection answers "Verified Other", so the tests
        // can see which path was taken.
        teams->AddTeam(MakeUserTeam("Reds", "Verified Reds"));
        teams->AddTeam(MakeUserTeam("Other", "Verified Other"));
        teams->SelectTeam(0, "Verified Other");
    }

    // Released in TearDown before the base fixture is torn down, and not left to the destructor,
    // which would run later.
    std::unique_ptr<MatchHarness::SeatedUsers> users;
    // A counted service: it goes with its last reference.
    HuxPtr<FakeLobby> lobby;
};

TEST_F(MatchSpecAccessorTest, TeamNamesComeFromTheLobbyTheUserTeamsOrTheTitle)
{
    BuildNetworkMatch();
    EXPECT_STREQ(MatchSpec::GetTeamName(1), "UGC_TEAM") << "a remote player's team: its restricted name";
    EXPECT_STREQ(MatchSpec::GetSkurlName(1, 0), "UGC_SKURL");
    EXPECT_STREQ(MatchSpec::GetTeamName(0), "Reds") << "a local player's team: the user team of that name";
    EXPECT_STREQ(MatchSpec::GetSkurlName(0, 1), "Reds skurl 1") << "its creature name as stored";
    EXPECT_STREQ(MatchSpec::GetSkurlName(0, 5), "Reds skurl 3") << "above 3 reads the fourth";

    // No user team of that name: the player's selected team.
    MatchSpec::SetTeamTitle(0, false, XString("Greens"));
    // The fallback answers with the verified name of the selected team, while the match by title
    // above answered with the plain name.
    EXPECT_STREQ(MatchSpec::GetTeamName(0), "Verified Other");
    EXPECT_STREQ(MatchSpec::GetSkurlName(0, 2), "Verified Other skurl 2");

    // By the player's gamer when its user has no rival: the lobby's remote player 1.
    MatchHarness::SeatedUsers::Seat(7, GamerSibling(HuxPlatform::Gamer(200, 0), 0), 1);
    EXPECT_STREQ(MatchSpec::GetTeamName(1), "UGC_TEAM");
    UserMan::SetUserGamerSibling(7, GamerSibling());
    EXPECT_STREQ(MatchSpec::GetTeamName(1), "UGC_TEAM") << "no player found: not on this machine";
}

// Each case takes away one condition for lobby names. Team 1 then falls back to its title, and
// team 0 answers with the selected team although a user team called "Reds" exists, so the lookup
// by title goes away together with the lobby names.
TEST_F(MatchSpecAccessorTest, WithoutTheLobbyNamesTeamsAreNamedByTheirTitles)
{
    struct Case
    {
        const char* name;
        // Receives the fixture's pointer by reference, because the "no lobby" case has to drop the
        // reference itself and not a copy of it.
        std::function<void(HuxPtr<FakeLobby>&)> change;
    };
    const Case cases[] = {
        {"flag 7 clear",
         [](auto&) { UserMan::SetUserGamerSibling(0, GamerSibling(HuxPlatform::Gamer(0xA11CE, 1u << 6), 0)); }},
        {"no gamer", [](auto&) { UserMan::SetUserGamerSibling(0, GamerSibling()); }},
        {"primary on a free slot", [](auto&) { UserMan::SetPrimaryUser(5); }},
        {"no lobby", [](auto& l) { l.Reset(); }},
        {"no network game", [](auto&) { MatchSpec::SetNetworkGame(false); }},
        {"an invalid description", [](auto&) { MatchSpec::Invalidate(); }},
    };
    for (const Case& entry : cases)
    {
        // BuildNetworkMatch adds two user teams on each call; without this they would pile up from
        // case to case.
        UserTeamMan::GetInstance()->RemoveUserTeams(0);
        BuildNetworkMatch();
        entry.change(lobby);
        EXPECT_STREQ(MatchSpec::GetTeamName(1), "Blues") << entry.name;
        EXPECT_STREQ(MatchSpec::GetTeamName(0), "Verified Other") << entry.name << ": the player's own team";
    }
}

TEST_F(MatchSpecAccessorTest, ANetworkOverrideNamesTeamsAsOnline)
{
    BuildNetworkMatch();
    MatchSpec::SetNetworkGame(false);
    EXPECT_STREQ(MatchSpec::GetTeamName(1), "Blues");
    // This override belongs to the lobby, not to the description, whose own network flag stays
    // false throughout. Clearing it must bring the old answer back, so the override is not
    // remembered.
    lobby->SetNetworkOverride(true);
    EXPECT_TRUE(MatchSpec::IsNetworkGame());
    EXPECT_STREQ(MatchSpec::GetTeamName(1), "UGC_TEAM");
    lobby->SetNetworkOverride(false);
    EXPECT_FALSE(MatchSpec::IsNetworkGame());
}

TEST_F(MatchSpecAccessorTest, ThePlayersOwnTeamWearsItsUserTeamsChoices)
{
    BuildNetworkMatch();
    // The user team's choices do not depend on being online: user 0 still controls player 0, and
    // that alone makes team 0 the player's own.
    MatchSpec::SetNetworkGame(false);
    MatchSpec::SetTeamSpeechBank(0, XString("TeamSpeech"));
    MatchSpec::SetTeamSpeechBank(1, XString("OtherSpeech"));
    MatchSpec::SetTeamEyesAttachment(0, XString("OwnEyes"));
    EXPECT_STREQ(MatchSpec::GetTeamSpeechBank(0), "UserSpeech");
    EXPECT_STREQ(MatchSpec::GetTeamSpeechBank(1), "OtherSpeech") << "not the player's team";
    EXPECT_STREQ(MatchSpec::GetTeamEyesAttachment(0), "OwnEyes") << "the eyes are always the team's own";
    UserMan::SetUserPlayerIndex(0, UserMan::kNoPlayer);
    // The bank stored in the description was only covered by the user's choice, not overwritten,
    // so it shows again once the user plays nobody.
    EXPECT_STREQ(MatchSpec::GetTeamSpeechBank(0), "TeamSpeech") << "nobody controls the player";
}

TEST_F(MatchSpecAccessorTest, ATitleThatIsALanguageIdIsTranslated)
{
    Build(
        []
        {
            MatchSpec::SetNumTeams(1);
            // The flag true marks the text as a language id to be looked up; the creature's title
            // below has false and is taken literally.
            MatchSpec::SetTeamTitle(0, true, XString("Team.Default"));
            MatchSpec::SetSkurlTitle(0, 0, false, XString("Boggy"));
        });
    EXPECT_STREQ(MatchSpec::GetTeamName(0), "Team.Default") << "no language tables: the id itself";
    EXPECT_STREQ(MatchSpec::GetSkurlName(0, 0), "Boggy");
}

// What a rank cache answers at each step after "Rank1" left the user team.
TEST_F(MatchSpecAccessorTest, RankAnswersAreKeptUntilTheirFourClearings)
{
    // Replaces the user's only team with one that has or lacks "Rank1" in slot 3 and selects it
    // again. It calls nothing on the description, so a kept rank answer stays in place.
    auto selectRewards = [](bool rank)
    {
        UserTeamMan* teams = UserTeamMan::GetInstance();
        teams->RemoveUserTeams(0);
        UserTeam team = MakeUserTeam("Mine", "Mine");
        if (rank)
            team.GetRewards().Set(3, "Rank1");
        teams->AddTeam(team);
        teams->SelectTeam(0, team.GetDisplayTeamName());
    };
    // The four calls that drop kept rank answers. The reward slot call names team 9, past the last
    // of four teams, so the clearing must not depend on the team being a real one. The binary load
    // reads back what was just saved, so only the load itself can change the answer.
    const struct
    {
        const char* clearing;
        std::function<void()> clear;
    } clearings[] = {
        {"reset", [] { MatchSpec::Reset(); }},
        {"edit", [] { MatchSpec::BeginEdit(); }},
        {"reward slots", [] { MatchSpec::SetTeamRewardSlots(9, RewardSlots()); }},
        {"binary load",
         [] { EXPECT_EQ(MatchSpecTesting::LoadBinary(MatchSpecTesting::SaveBinary()), S_OK); }},
    };
    for (const auto& entry : clearings)
    {
        // The last round ended with a kept false, so the true expected after Build also shows that
        // building a description drops old answers.
        selectRewards(true);
        Build(
            []
            {
                MatchSpec::SetMatchType(3); // a campaign mission: the human team wears the user's rewards
                MatchSpec::SetNumTeams(2);
                MatchSpec::SetTeamAICharacter(1, XString("Bot"));
            });
        EXPECT_TRUE(MatchSpec::HasRank1(0)) << entry.clearing;
        EXPECT_FALSE(MatchSpec::HasRank5(0)) << entry.clearing;
        EXPECT_FALSE(MatchSpec::HasRank1(1)) << "a computer team wears its own slots";
        // The reward is gone from the user team now, but the first answer was kept, which the next
        // line proves by still expecting true.
        selectRewards(false);
        EXPECT_TRUE(MatchSpec::HasRank1(0)) << entry.clearing << ": still the first answer";
        entry.clear();
        EXPECT_FALSE(MatchSpec::HasRank1(0)) << entry.clearing << ": asked afresh";
    }
    EXPECT_FALSE(MatchSpec::HasRank1(7)) << "a team index beyond the caches is answered, not stored";
}

// One description serves the whole table. Team 0 is a computer, alliance 0 lists nobody, alliance
// 1 lists team 2, and alliance 2 lists team 2 and the index 7, which is past the last team.
TEST_F(MatchSpecAccessorTest, TheStatedOutOfRangeAnswers)
{
    Build(
        []
        {
            MatchSpec::SetNumTeams(4);
            MatchSpec::SetTeamAICharacter(0, XString("Bot"));
            MatchSpec::SetTeamColourIndex(1, 1);
            MatchSpec::SetTeamColourIndex(2, 9);
            MatchSpec::SetTeamSkurlCount(3, 3);
            // Healths of 10, 20 and 30 add up to the 60 expected below.
            for (uint32_t c = 0; c < 3; ++c)
                MatchSpec::SetSkurlHealth(3, c, 10 * (c + 1));
            MatchSpec::SetNumAlliances(3);
            MatchSpec::SetAllianceTeamCount(1, 1);
            MatchSpec::SetAllianceTeam(1, 0, 2);
            MatchSpec::SetAllianceTeamCount(2, 2);
            MatchSpec::SetAllianceTeam(2, 0, 2);
            MatchSpec::SetAllianceTeam(2, 1, 7);
            MatchSpec::SetRoundTimeMins(3);
            // Asks for more than fit; the count is expected to stop at 78, which makes 77 the last
            // valid slot and 78 the first one past the end.
            MatchSpec::SetCraftedSlotCount(100);
            MatchSpec::SetCraftedSlotEquip(2, 20);
        });
    // Written straight into the record, past the setters. The value is not zero, so the zero
    // bonuses expected below cannot simply come from an empty field.
    M().SpecialSauce = 9;
    // The odd letter case shows that equipment 0 is found by a comparison that ignores case; the
    // ammunition of 4 set next must come back through it.
    M().Teams.Slots[0].Equip.Slots[0].Name = "bAzOoKa";
    MatchSpec::SetTeamEquip(0, 0, 4, 1);
    // Equipment 60 has no entry in the team's list, so this write has nowhere to go and both its
    // numbers read back as 0.
    MatchSpec::SetTeamEquip(0, 60, 4, 1);

    // Several answers follow from one another. Two teams without an alliance both give -1 and so
    // compare as allied, and an alliance with no teams is both all computer and all human because
    // no member contradicts either.
    const struct
    {
        const char* name;
        std::function<bool()> holds;
    } answers[] = {
        {"IsTeamComputer(7) answers for team 0", [] { return MatchSpec::IsTeamComputer(7); }},
        {"GetTeamAICharacter(7) reads team 0",
         [] { return MatchSpec::GetTeamAICharacter(7) == XString("Bot"); }},
        {"a team in no alliance", [] { return MatchSpec::GetTeamAlliance(0) == -1; }},
        {"two teams in no alliance are allied", [] { return MatchSpec::AreTeamsAllied(0, 1); }},
        {"listed by alliances 1 and 2: alliance 1", [] { return MatchSpec::GetTeamAlliance(2) == 1; }},
        {"an index above 3 is allied with nobody", [] { return !MatchSpec::AreTeamsAllied(5, 5); }},
        {"an empty alliance is all computer", [] { return MatchSpec::IsAllianceAllComputer(0); }},
        {"and all human", [] { return MatchSpec::IsAllianceAllHuman(0); }},
        {"and has no human", [] { return !MatchSpec::AllianceHasHuman(0); }},
        {"a listed 7 reads team 0, a computer", [] { return !MatchSpec::IsAllianceAllHuman(2); }},
        {"alliance 2 has a human (team 2)", [] { return MatchSpec::AllianceHasHuman(2); }},
        {"a name in another letter case matches", [] { return MatchSpec::GetTeamEquipAmmo(0, 0) == 4; }},
        {"an equipment the list lacks answers 0", [] { return MatchSpec::GetTeamEquipAmmo(0, 60) == 0; }},
        {"and its delay 0", [] { return MatchSpec::GetTeamEquipDelay(0, 60) == 0; }},
        {"crafted slots are held to 78", [] { return M().CraftedSlots.Count == 78; }},
        {"slot 78 answers Nothing", [] { return MatchSpec::GetCraftedSlotEquip(78) == 50; }},
        {"slot 78 answers no ammo", [] { return MatchSpec::GetCraftedSlotAmmo(78) == 0; }},
        {"a crafted slot names its equipment", [] { return MatchSpec::GetCraftedSlotEquip(2) == 20; }},
        {"and is found by it",
         [] { return MatchSpec::HasCraftedSlotEquip(20) && !MatchSpec::HasCraftedSlotEquip(21); }},
        {"colour 1 is blue", [] { return MatchSpec::GetTeamColour(1) == 0xFFE09A3Eu; }},
        {"colour 9 is white", [] { return MatchSpec::GetTeamColour(2) == 0xFFFFFFFFu; }},
        {"the health of the creatures in use", [] { return MatchSpec::GetTeamTotalHealth(3) == 60; }},
        {"the round time in seconds", [] { return MatchSpec::GetRoundTimeSecs() == 180; }},
        {"crafting is off", [] { return !MatchSpec::IsCraftingEnabled(); }},
        {"the match bonuses are zeros",
         []
         {
             // Starting from 1 proves that the call writes each of the four outputs.
             uint8_t sauce = 1, paste = 1, seeds = 1, tears = 1;
             MatchSpec::GetMatchBonuses(&sauce, &paste, &seeds, &tears);
             return sauce == 0 && paste == 0 && seeds == 0 && tears == 0;
         }},
        {"no scheme weapons: no crate spawn", [] { return !MatchSpec::GetSchemeEquipCrateSpawn(0); }},
        {"a team not in use has no reward slots",
         []
         {
             // Filled beforehand, so that an empty slot afterwards shows the call cleared the
             // caller's object and did not just leave it alone.
             RewardSlots rewards;
             rewards.Set(0, "x");
             // Shrinks the shared description to one team, which puts team 2 out of use. Entries
             // that need the other teams must stand before this one.
             MatchSpec::SetNumTeams(1);
             MatchSpec::GetTeamRewardSlots(2, &rewards);
             return rewards.At(0).IsEmpty();
         }},
    };
    // The closures run here in the order listed, each on the description as the ones before it
    // left it.
    for (const auto& answer : answers)
        EXPECT_TRUE(answer.holds()) << answer.name;
}

TEST_F(MatchSpecAccessorTest, AnInvalidDescriptionIsNoNetworkGameUnlessOverridden)
{
    Build([] { MatchSpec::SetNetworkGame(true); });
    EXPECT_TRUE(MatchSpec::IsAvailable());
    EXPECT_TRUE(MatchSpec::IsNetworkGame());
    MatchSpec::Invalidate();
    EXPECT_FALSE(MatchSpec::IsAvailable());
    EXPECT_FALSE(MatchSpec::IsNetworkGame());
    // The override counts even while the description is invalid; the network flag stored in the
    // description does not.
    MatchSpec::SetNetworkGameOverride(true);
    EXPECT_TRUE(MatchSpec::IsNetworkGame());
    // The end of a match closes the result and leaves the description complete.
    MatchSpec::CloseFinal();
    EXPECT_EQ(MatchSpec::GetState(), MatchSpec::kState_Complete);
}
} // namespace
