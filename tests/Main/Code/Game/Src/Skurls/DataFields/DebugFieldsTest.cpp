// The debug menu's fields over a match of two teams: the game-variable switches written back as
// "true"/"false", the end-round cheat shown for the rest of the run, the all-weapons cheat arming
// the teams once, and every cheat refused in a network match with one line.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../Match/Flow/TurnLogicTestKit.h"
#include "Main/Code/Game/Src/Skurls/DataFields/FieldCallbackKit.h"
#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/DataFields/DebugFields.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Match/Flow/BaseMatchEnder.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Render/GibletMan.h"
#include "WorldSystem/Driver/ES_System.h"
#include "WorldSystem/Driver/WS_System.h"
#include "ui/DataBinding/cNDS_CallbackData.h"

namespace
{
// Takes a pointer, not a reference, so that a test can also hand a field a null request.
uint32_t Call(uint32_t index, cNDS_FieldRequest* request)
{
    return CallField(&RegisterDebugFields, index, request);
}

// With commit false a field is asked to show its state; with true it is asked to act or to flip
// its switch.
cNDS_FieldRequest Request(bool commit)
{
    cNDS_FieldRequest request;
    request.m_bSet = commit;
    return request;
}

std::string Variable(const char* key)
{
    const char* text = nullptr;
    return SUCCEEDED(GameVars::AsText(key, &text)) && text != nullptr ? text : "<none>";
}

// Sets up a described match with round and team logic attached to it. The debug fields, the log
// and the overrides hold state outside the fixture, so they are reset around each test.
class DebugFieldsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fields remember things beyond one match, such as the end-round cheat having been
        // used, so a test must not start with what an earlier one left.
        ResetDebugFields();
        // The network test searches the whole log for its refusal line, so text from earlier tests
        // has to go.
        GameTestKit::Log().text.clear();
        round = harness.Attach<BaseRoundStats>(CLSID_BaseRoundStats);
        teams = harness.Attach<TeamLogic>(CLSID_TeamLogic);
        ASSERT_TRUE(round && teams);
        // A known starting time: the end-round cheat must bring it down to 5, and a refused cheat
        // must leave it at 300.
        round->SetRoundTime(300.0f);
    }
    void TearDown() override
    {
        // Both overrides are set through shared state that outlives the fixture; left on, they
        // would make the next test's match count as a network one.
        NetSetup::GetLobby().SetNetworkOverride(false);
        MatchSpec::SetNetworkGameOverride(false);
        ResetDebugFields();
    }
    // Members are built in the order they are declared, so the harness exists before the match is
    // described, and both come before SetUp attaches the logic objects. They are destroyed in
    // reverse, which lets go of teams and round before the harness.
    MatchHarness::Harness harness{TurnKit::Options(TurnKit::Setup())};
    // The comma operator is used to run Describe while the fixture is being built; the bool itself
    // is always true and carries no result.
    bool described = (TurnKit::Describe(TurnKit::Setup()), true);
    HuxPtr<BaseRoundStats> round;
    HuxPtr<TeamLogic> teams;
};

// Takes each switch through missing, on and off, and reads the game variable behind it after each
// step.
TEST_F(DebugFieldsTest, GameVariableSwitchesAreWrittenBack)
{
    struct Case
    {
        uint32_t field;
        const char* key;
    };
    // 441 reads its key as optional and writes it plain: turned on, it is given even when it
    // never was.
    const Case cases[] = {{152, "CameraDisplayInfo"}, {183, "LandscapeObjectDebug"}, {441, "UnlockLevels"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.field);
        cNDS_FieldRequest shown = Request(false);
        EXPECT_EQ(Call(c.field, &shown), 1u);
        EXPECT_EQ(shown.m_Value, 0) << "off when missing";
        EXPECT_EQ(Variable(c.key), "<none>") << "shown, not written";
        // The commits for on and off are identical fresh requests, so the new state must come from
        // flipping the stored variable and not from a value in the request.
        cNDS_FieldRequest on = Request(true);
        Call(c.field, &on);
        EXPECT_EQ(on.m_Value, 1);
        EXPECT_EQ(Variable(c.key), "true");
        cNDS_FieldRequest off = Request(true);
        Call(c.field, &off);
        EXPECT_EQ(off.m_Value, 0);
        EXPECT_EQ(Variable(c.key), "false");
    }
}

// Using field 153 cuts the round time and is remembered, so later requests show 1 although they do
// nothing.
TEST_F(DebugFieldsTest, EndRoundShowsForTheRestOfTheRun)
{
    cNDS_FieldRequest before = Request(false);
    Call(153, &before);
    EXPECT_EQ(before.m_Value, 0);
    cNDS_FieldRequest used = Request(true);
    EXPECT_EQ(Call(153, &used), 1u);
    EXPECT_FLOAT_EQ(round->GetRoundTime(), 5.0f);
    EXPECT_EQ(used.m_Value, 1);
    // The time is moved away from 5 so that a cheat applied again by the show request would be
    // seen. It must stay at 120 while the field still reports 1.
    round->SetRoundTime(120.0f);
    cNDS_FieldRequest later = Request(false);
    Call(153, &later);
    EXPECT_EQ(later.m_Value, 1);
    EXPECT_FLOAT_EQ(round->GetRoundTime(), 120.0f);
}

// Each flag lives in its holder, flipped there on commit and shown from there; without the
// holder the field shows off and a commit changes nothing.
TEST_F(DebugFieldsTest, HolderFlagsFlipWhereTheyLive)
{
    WS_System& world = *WS_System::GetInstance();
    ES_System& events = *ES_System::GetInstance();
    // These two holders exist before the test and live on after it, so their flags are noted here
    // and put back at the end.
    const bool worldBefore = world.GetShowBakeableOnly();
    const bool eventsBefore = events.IsDebugOn();
    world.SetShowBakeableOnly(false);
    events.SetDebugOn(false);
    // The check without a holder needs that no giblet manager exists yet, so this has to come
    // before one is made.
    ASSERT_EQ(GibletMan::GetInstance(), nullptr);
    cNDS_FieldRequest none = Request(true);
    EXPECT_EQ(Call(160, &none), 1u);
    EXPECT_EQ(none.m_Value, 0) << "no manager: off";
    // Making the manager also makes it the current instance, which the next line confirms. The
    // handle has to stay alive through the loop, as the reader for 160 uses it.
    HuxPtr<GibletMan> giblets = MatchHarness::Harness::Make<GibletMan>(CLSID_GibletMan);
    ASSERT_TRUE(giblets && GibletMan::GetInstance() == giblets.Get());
    struct Case
    {
        uint32_t field;
        // Reads the flag straight from its holder, so the field's shown value and the real state
        // are checked apart from each other.
        std::function<bool()> read;
    };
    const Case cases[] = {{155, [&] { return world.GetShowBakeableOnly(); }},
                          {160, [&] { return giblets->IsDebugOn(); }},
                          {182, [&] { return events.IsDebugOn(); }}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.field);
        cNDS_FieldRequest shown = Request(false);
        EXPECT_EQ(Call(c.field, &shown), 1u);
        EXPECT_EQ(shown.m_Value, 0);
        EXPECT_FALSE(c.read()) << "shown, not flipped";
        cNDS_FieldRequest on = Request(true);
        Call(c.field, &on);
        EXPECT_EQ(on.m_Value, 1);
        EXPECT_TRUE(c.read());
        cNDS_FieldRequest off = Request(true);
        Call(c.field, &off);
        EXPECT_EQ(off.m_Value, 0);
        EXPECT_FALSE(c.read());
    }
    world.SetShowBakeableOnly(worldBefore);
    events.SetDebugOn(eventsBefore);
}

// In the team types the first team of a player stays and the others go out; with no team of
// a player nothing changes; a mission ends as won.
TEST_F(DebugFieldsTest, CompleteLevelByMatchType)
{
    struct Case
    {
        uint32_t type;
        int32_t playerTeam; // -1: none
        bool out[3];
    };
    // For type 2 with player team 1, teams 0 and 2 go out and team 1 stays. Types 0 and 5 put no
    // team out even with a player team, and type 2 without one changes nothing either.
    const Case cases[] = {{2, 1, {true, false, true}}, {3, 0, {false, true, true}}, {4, 2, {true, true, false}},
                          {2, -1, {false, false, false}}, {0, 1, {false, false, false}},
                          {5, 1, {false, false, false}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " player " << c.playerTeam);
        TurnKit::Setup setup;
        setup.teams = {0, 1, 2};
        setup.matchType = c.type;
        setup.extra = [&] {
            // The -1 case must not reach the cast, where it would become a huge team number.
            if (c.playerTeam >= 0)
                MatchSpec::SetTeamIsPlayerTeam(uint32_t(c.playerTeam), true);
        };
        TurnKit::Describe(setup);
        // New team logic is attached for each case after the match is described, so teams put out
        // in one case do not count as out in the next.
        teams = harness.Attach<TeamLogic>(CLSID_TeamLogic);
        ASSERT_TRUE(teams);
        cNDS_FieldRequest request = Request(true);
        // The field answers 1 in the cases where it changes nothing too, so the teams' state is
        // what tells them apart.
        EXPECT_EQ(Call(476, &request), 1u);
        for (uint32_t team = 0; team < 3; ++team)
            EXPECT_EQ(teams->IsTeamOut(team), c.out[team]) << team;
    }

    TurnKit::Setup mission;
    mission.matchType = 1;
    TurnKit::Describe(mission);
    HuxPtr<NUI_Cache> cache = MatchHarness::Harness::Make<NUI_Cache>(CLSID_NUI_Cache);
    HuxPtr<BaseMatchEnder> ender = MatchHarness::Harness::Make<BaseMatchEnder>(CLSID_BaseMatchEnder);
    ASSERT_TRUE(cache && ender && NUI_Cache::GetInstance() == cache.Get());
    // Starts as failed, so that the 0 after the commit shows the mission being turned into a win.
    cache->MissionFailed = 1;
    cNDS_FieldRequest shown = Request(false);
    Call(476, &shown);
    EXPECT_EQ(cache->MissionFailed, 1) << "shown, not done";
    cNDS_FieldRequest done = Request(true);
    Call(476, &done);
    EXPECT_EQ(cache->MissionFailed, 0);
    EXPECT_EQ(ender->GetResult(), kFlowResult_Over);
    EXPECT_FALSE(teams->IsTeamOut(0));
}

// Switched on it arms every team in play; switched off again only the variable changes.
TEST_F(DebugFieldsTest, AllWeaponsArmsOnceAndSwitchingOffKeepsTheArms)
{
    // The first and the last equipment index are checked, so an arming loop that stops one short
    // is noticed.
    const uint32_t last = kEquipCount - 1;
    // Gives team 1 a limited count of 2, so the cheat has to replace an amount already there and
    // not just fill empty places.
    teams->SetAmmo(1, last, 2);
    cNDS_FieldRequest on = Request(true);
    EXPECT_EQ(Call(154, &on), 1u);
    EXPECT_EQ(on.m_Value, 1);
    EXPECT_EQ(Variable("AllWeaponsEnabled"), "true");
    for (uint32_t team : {0u, 1u})
    {
        EXPECT_EQ(teams->GetAmmo(team, 0), TeamLogic::kAmmo_Infinite) << team;
        EXPECT_EQ(teams->GetAmmo(team, last), TeamLogic::kAmmo_Infinite) << team;
        EXPECT_EQ(teams->GetDelay(team, last), 0u) << team;
        for (uint32_t i = 0; i < CraftingIngredients::kCount; ++i)
            EXPECT_EQ(teams->GetIngredients(team).Get(i), 100u) << team << " " << i;
    }
    // Lowered after the arming: if switching off armed the teams again or emptied them, this would
    // no longer be 3.
    teams->SetAmmo(0, 0, 3);
    cNDS_FieldRequest off = Request(true);
    Call(154, &off);
    EXPECT_EQ(off.m_Value, 0);
    EXPECT_EQ(Variable("AllWeaponsEnabled"), "false");
    EXPECT_EQ(teams->GetAmmo(0, 0), 3u) << "nothing taken back";
    EXPECT_EQ(teams->GetIngredients(1).Get(0), 100u);
}

// In a network match no cheat changes the match, and the refusal is said once.
TEST_F(DebugFieldsTest, EveryCheatIsRefusedInANetworkMatch)
{
    MatchSpec::SetNetworkGameOverride(true);
    // The rest of the test means nothing unless the override really makes this a network match.
    ASSERT_TRUE(MatchSpec::IsNetworkGame());
    teams->SetAmmo(0, 0, 3);
    // Type 2 with team 1 as the player's is a set-up in which field 476 puts team 0 out in a local
    // match, so team 0 staying in shows the refusal at work.
    MatchSpec::SetMatchType(2);
    MatchSpec::SetTeamIsPlayerTeam(1, true);
    for (uint32_t field : {153u, 154u, 444u, 476u})
    {
        cNDS_FieldRequest request = Request(true);
        EXPECT_EQ(Call(field, &request), 1u) << field;
        // A refused cheat still answers 1; the refusal shows in the value, which stays 0.
        EXPECT_EQ(request.m_Value, 0) << field;
    }
    EXPECT_FLOAT_EQ(round->GetRoundTime(), 300.0f);
    EXPECT_EQ(teams->GetAmmo(0, 0), 3u);
    EXPECT_EQ(Variable("AllWeaponsEnabled"), "false");
    EXPECT_FALSE(teams->IsTeamOut(0)) << "no team put out";
    const std::string& log = GameTestKit::Log().text;
    EXPECT_NE(log.find("network match"), std::string::npos) << log;
    // The first and the last match are at the same place only if the words occur once, though four
    // cheats were refused in the loop.
    EXPECT_EQ(log.find("network match"), log.rfind("network match")) << "said once";

    // The lobby's override cannot be switched on in a network match, but always off.
    cNDS_FieldRequest override = Request(true);
    Call(177, &override);
    EXPECT_FALSE(NetSetup::GetLobby().GetNetworkOverride());
    // Back in a local match, field 179 can turn the override on, and 177 then turns the same
    // override off.
    MatchSpec::SetNetworkGameOverride(false);
    Call(179, &override);
    EXPECT_TRUE(NetSetup::GetLobby().GetNetworkOverride());
    Call(177, &override);
    EXPECT_FALSE(NetSetup::GetLobby().GetNetworkOverride());
}

// The table holds the answers the fields give to a null request, so none of these callbacks may
// read the request before checking it.
TEST_F(DebugFieldsTest, FieldsAnswerAsTabledAndANullRequestChangesNothing)
{
    struct Case
    {
        uint32_t field;
        uint32_t answer;
    };
    const Case cases[] = {{147, 1}, {151, 1}, {176, 1}, {374, 0}, {437, 0}, {445, 1}, {518, 0}, {520, 0},
                          {519, 0}, {521, 1}, {560, 1}, {694, 1}, {732, 1}, {739, 0}, {152, 1}, {153, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(Call(c.field, nullptr), c.answer) << c.field;
    // Field 152 is in the table, and without a request there is nothing that asks it to commit, so
    // its variable must stay unwritten.
    EXPECT_EQ(Variable("CameraDisplayInfo"), "<none>");

    cNDS_FieldRequest command = Request(true);
    Call(176, &command);
    EXPECT_EQ(command.m_Value, 1);
    cNDS_FieldRequest blank = Request(false);
    // Field 442 passes the id it is given through to m_OutID unchanged and shows a single space as
    // its text.
    blank.m_InID = 0x00070003u;
    EXPECT_EQ(Call(442, &blank), 1u);
    EXPECT_EQ(blank.m_OutID, 0x00070003u);
    EXPECT_STREQ(blank.m_Text.GetBuffer(), " ");
}
} // namespace
