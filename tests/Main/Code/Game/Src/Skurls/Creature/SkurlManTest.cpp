// The creature manager as the round makes it (by class id, with the creatures made by class id
// from the match description on the fixture land): the table team by team, the 16-creature cap,
// team health and surrender, the turn hooks, the death schedule and its kill counter, the
// last-damaged mark, who is hidden from the local user, indices outside the table, and its
// snapshot block.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../../../../../../HUX/src/XBase/ErrorLogCapture.h"
#include "CreatureFixture.h"
#include "SkurlTestKit.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Creature/SkurlSelectHelper.h"
#include "Skurls/Creature/SkurlSpeechMan.h"
#include "Skurls/Creature/SkurlTracker.h"
#include "WorldSystem/ES_EntityManager.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/Flow/RoundServices.h"
#include "Skurls/Match/PlacerCreatures.h"
#include "Skurls/Match/Flow/TurnServices.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Snapshot/Snapshot.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"

namespace
{
using namespace CreatureTesting;
using MatchHarness::ClassSwap;

// Team sizes; team t in alliance t; creature (t, m) has id 100 + 10 t + m and health 10 + m
// unless listed in zeroHealth.
struct Description
{
    std::vector<uint32_t> sizes;
    uint32_t matchType = 1;
    bool network = false;
};

void Describe(const Description& d, const std::vector<std::pair<uint32_t, uint32_t>>& zeroHealth = {})
{
    MatchSpec::Invalidate();
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    const uint32_t teams = uint32_t(d.sizes.size());
    MatchSpec::SetNumTeams(teams);
    MatchSpec::SetNumAlliances(teams);
    for (uint32_t t = 0; t < teams; ++t)
    {
        MatchSpec::SetAllianceTeam(t, 0, t);
        MatchSpec::SetAllianceTeamCount(t, 1);
        MatchSpec::SetTeamSkurlCount(t, d.sizes[t]);
        for (uint32_t m = 0; m < d.sizes[t] && m < 16; ++m)
        {
            MatchSpec::SetSkurlCanWalk(t, m, true);
            MatchSpec::SetSkurlFacing(t, m, 1);
            MatchSpec::SetSkurlPosition(t, m, {FixtureLand::kFloorX + 20.0f * float(m), 100.0f});
            MatchSpec::SetSkurlHealth(t, m, 10 + m);
            MatchSpec::SetSkurlId(t, m, int32_t(100 + 10 * t + m));
        }
    }
    for (const auto& [t, m] : zeroHealth)
        MatchSpec::SetSkurlHealth(t, m, 0);
    MatchSpec::SetMatchType(d.matchType);
    MatchSpec::SetNetworkGame(d.network);
    MatchSpec::Validate();
    MatchSpec::EndEdit();
}

class SkurlManTest : public ::testing::Test
{
protected:
    // The bodies' steps inline, or queued on the pool after the walk.
    explicit SkurlManTest(bool threaded = false) : world(threaded, "", true) {}
    void TearDown() override
    {
        if (skurls)
            TaskMan::DetachChild(harness().root.Get(), skurls.Get());
        ES_EntityManager::Clear();
        ClearTeams();
    }
    MatchHarness::Harness& harness() { return world.world.round.harness; }
    BaseTurnStats& Turn() { return *world.world.round.turn; }
    // The game's own manager behind its class id, made and initialised as the round makes it.
    void Make(const Description& d, const std::vector<std::pair<uint32_t, uint32_t>>& zeroHealth = {})
    {
        Describe(d, zeroHealth);
        TeamLogic::Block& teams = harness().teamLogic.GetBlockForTest();
        uint32_t id = 0;
        for (uint32_t t = 0; t < d.sizes.size(); ++t)
        {
            teams.teams[t].count = d.sizes[t];
            for (uint32_t m = 0; m < d.sizes[t] && id < 16; ++m)
                teams.teams[t].ids[m] = int32_t(id++);
        }
        if (!stats)
            stats = harness().Attach<BaseRoundStats>(CLSID_BaseRoundStats);
        ClassSwap game(SkurlMan::GetStaticClass(), SkurlMan::GetStaticClass());
        skurls = harness().Attach<SkurlMan>(CLSID_SkurlMan);
        ASSERT_TRUE(skurls);
    }
    // The manager made again from the description as it stands now (after a test's edits).
    void Remake()
    {
        TaskMan::DetachChild(harness().root.Get(), skurls.Get());
        ES_EntityManager::Clear();
        ClassSwap game(SkurlMan::GetStaticClass(), SkurlMan::GetStaticClass());
        skurls = harness().Attach<SkurlMan>(CLSID_SkurlMan);
    }
    Skurl* At(int32_t i) { return skurls->GetCreature(i); }

    SkurlTestKit::CreatureWorld world;
    HuxPtr<BaseRoundStats> stats;
    HuxPtr<SkurlMan> skurls;
};

TEST_F(SkurlManTest, CreaturesAreMadeTeamByTeamFromTheDescription)
{
    Make({{3, 2}}, {{1, 1}});
    ASSERT_EQ(skurls->GetCount(), 5u);
    EXPECT_EQ(skurls->GetFirstChild(), skurls->GetTracker());
    ASSERT_EQ(skurls->GetTracker()->GetCount(), 5u);
    struct Row
    {
        int32_t team, member, health;
    };
    const Row rows[] = {{0, 0, 10}, {0, 1, 11}, {0, 2, 12}, {1, 0, 10}, {1, 1, 0}};
    for (int32_t i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        Skurl* creature = At(i);
        ASSERT_NE(creature, nullptr);
        EXPECT_EQ(skurls->GetSkurl(uint32_t(i)), creature);
        EXPECT_EQ(creature->GetSkurlIndex(), i);
        EXPECT_EQ(creature->GetTeamIndex(), rows[i].team);
        EXPECT_EQ(creature->GetTeamMemberIndex(), rows[i].member);
        EXPECT_EQ(creature->GetHealth(), rows[i].health);
        EXPECT_EQ(creature->GetMaxHealth(), 999);
        EXPECT_EQ(skurls->GetTracker()->GetEntity(uint32_t(i)), creature) << "tracker order";
        const uint16_t id = uint16_t(100 + 10 * rows[i].team + rows[i].member);
        EXPECT_EQ(ES_EntityManager::Find(XID(g_XIDTypeNumbers.GAME_SKURL, id)), static_cast<void*>(creature));
    }
    // Health 0 is not alive from the start; the others are, and the team sums hold.
    const TeamLogic::Block& teams = harness().teamLogic.GetBlock();
    EXPECT_EQ(teams.teams[1].alive[1], 0);
    EXPECT_EQ(teams.teams[1].alive[0], 1);
    EXPECT_EQ(stats->GetSkurlHealth(1, 1), 0);
    EXPECT_EQ(stats->GetTeamHealth(0), 33);
    EXPECT_EQ(stats->GetTeamHealth(1), 10);
    EXPECT_EQ(stats->GetTeamMaxHealth(0), 33);
}

// The description's positions are landscape points (y down): a creature described on the floor
// stands on it, one described in the air is placed there, never at the mirror image above.
TEST_F(SkurlManTest, EachCreatureIsPlacedAtItsDescribedLandscapePoint)
{
    Make({{2}});
    struct Row
    {
        float describedY, lowestY, highestY;
    };
    // Member 0 on the floor's top: walked up out of the land until free. Member 1 in the air.
    const Row rows[] = {{FixtureLand::kFloorTop, FixtureLand::kFloorTop - 30.0f, FixtureLand::kFloorTop},
                        {40.0f, 40.0f, 40.0f}};
    MatchSpec::BeginEdit();
    MatchSpec::SetSkurlPosition(0, 1, {FixtureLand::kFloorX + 20.0f, rows[1].describedY});
    MatchSpec::EndEdit();
    Remake();
    ASSERT_TRUE(skurls);
    for (int32_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_NE(At(i), nullptr);
        const XVector2f at = At(i)->GetPosition();
        EXPECT_EQ(at.x, FixtureLand::kFloorX + 20.0f * float(i));
        EXPECT_GE(at.y, rows[i].lowestY);
        EXPECT_LE(at.y, rows[i].highestY);
        EXPECT_EQ(At(i)->GetWorldPosition().y, -at.y) << "the world mirrors the landscape";
    }
}

// A lobby's creatures wait for the round's placement far below the world, under the drowning
// line: they live through the frames before it, and once the placement has put one on the land
// the water drowns it as any other.
TEST_F(SkurlManTest, ACreatureWaitingBelowTheWorldForItsPlacementDoesNotDrownUntilPlaced)
{
    constexpr float kWaitingY = 50000.0f;
    Make({{2}});
    MatchSpec::BeginEdit();
    for (uint32_t m = 0; m < 2; ++m)
        MatchSpec::SetSkurlPosition(0, m, {FixtureLand::kFloorX + 20.0f * float(m), kWaitingY});
    MatchSpec::EndEdit();
    Remake();
    ASSERT_TRUE(skurls);
    ASSERT_NE(At(0), nullptr);
    ASSERT_NE(At(1), nullptr);
    ASSERT_GE(At(0)->GetPosition().y, kWaitingY) << "the creature waits where it was described";
    harness().Frames(3);
    for (int32_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_FALSE(At(i)->IsDead());
        EXPECT_EQ(At(i)->GetHealth(), 10 + i);
    }
    // Member 0 placed on the floor and then sunk below the drowning line again; member 1 still waits.
    PlacerCreatures::MoveTo(At(0), {FixtureLand::kFloorX, -FixtureLand::kFloorTop});
    At(0)->SetPosition({FixtureLand::kFloorX, kWaitingY});
    harness().Frames(3);
    EXPECT_TRUE(At(0)->IsDead()) << "a placed creature below the drowning line drowns";
    EXPECT_FALSE(At(1)->IsDead());
}

// However the bodies' steps run (inline at the physics manager's place in the walk, or on the
// pool after it), a creature waiting below the world for its placement steps through the water
// there: the water must not start its drowning, or it would sink through the land it is placed
// on and drown after all.
class SkurlManWaitTest : public SkurlManTest, public ::testing::WithParamInterface<bool>
{
protected:
    SkurlManWaitTest() : SkurlManTest(GetParam()) {}
};

TEST_P(SkurlManWaitTest, AWaitingCreatureSinksThroughTheWaterWithoutDrowningAndStandsWherePlaced)
{
    constexpr float kWaitingY = 50000.0f;
    // Longer than the drowning timeout (2 s): a drowning begun in the wait would have ended.
    constexpr int kWaitFrames = 150;
    Make({{1}});
    MatchSpec::BeginEdit();
    MatchSpec::SetSkurlPosition(0, 0, {FixtureLand::kFloorX, kWaitingY});
    MatchSpec::EndEdit();
    Remake();
    ASSERT_TRUE(skurls);
    Skurl* waiting = At(0);
    ASSERT_NE(waiting, nullptr);
    harness().Frames(kWaitFrames);
    EXPECT_GE(waiting->GetPosition().y, kWaitingY) << "the creature is under the water, waiting";
    EXPECT_NE(waiting->GetState(), kSkurlState_Drowning);
    EXPECT_FALSE(waiting->IsDead());
    EXPECT_EQ(waiting->GetHealth(), 10);
    PlacerCreatures::MoveTo(waiting, {FixtureLand::kFloorX, -FixtureLand::kFloorTop + 30.0f});
    waiting->StorePreviousState();
    harness().Frames(120);
    EXPECT_NE(waiting->GetState(), kSkurlState_Drowning);
    EXPECT_FALSE(waiting->IsDead());
    EXPECT_EQ(waiting->GetHealth(), 10);
    EXPECT_NEAR(waiting->GetPosition().y, FixtureLand::kFloorTop, 40.0f) << "it stands on the floor it was put on";
}

// A wait that ends with the creature still sinking, above the drowning line (no placement put it
// anywhere): the water drowns it from there, as it drowns any creature that sinks, rather than
// letting it reach the drowning line alive and die there without the drowning's tally and event.
TEST_F(SkurlManTest, AWaitThatEndsInTheWaterStartsTheDrowningThere)
{
    Make({{1}});
    const float water = BaseTurnStats::GetWaterLevel(true);
    const float line = LandscapeMan::GetDrowningLine(true);
    ASSERT_GT(line, water + 100.0f) << "the fixture's ocean has depth";
    const float waitingY = water + 20.0f;
    MatchSpec::BeginEdit();
    MatchSpec::SetSkurlPosition(0, 0, {FixtureLand::kFloorX, waitingY});
    MatchSpec::EndEdit();
    Remake();
    ASSERT_TRUE(skurls);
    Skurl* left = At(0);
    ASSERT_NE(left, nullptr);
    harness().Frames(3);
    ASSERT_TRUE(left->IsSinking()) << "the wait is spent sinking";
    ASSERT_LT(left->GetPosition().y, line);
    ASSERT_NE(left->GetPendingState(), kSkurlState_Drowning);
    PlacerCreatures::EndWait(left);
    harness().Frame();
    EXPECT_EQ(left->GetState(), kSkurlState_Drowning);
    EXPECT_EQ(left->GetSkurlBlock().events.deathReason, 4) << "it dies drowning";
}

INSTANTIATE_TEST_SUITE_P(Steps, SkurlManWaitTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Pooled" : "Inline"; });

TEST_F(SkurlManTest, AGoneTeamSurrendersEveryMemberWithHealthLeftAndSumsZero)
{
    Make({{3, 2}});
    harness().teamLogic.teams[1].out = true;
    ErrorLogCapture log(g_GameUnitContext, "Skurls");
    world.Frame();
    const std::string logged = log.Logged();
    EXPECT_NE(logged.find("creature 3 (team 1 member 0) surrenders"), std::string::npos) << logged;
    EXPECT_NE(logged.find("creature 4 (team 1 member 1) surrenders"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("team 0 member"), std::string::npos) << logged;
    EXPECT_EQ(stats->GetTeamHealth(1), 0);
    EXPECT_EQ(stats->GetSkurlHealth(1, 0), 0);
    EXPECT_EQ(harness().teamLogic.GetBlock().teams[1].alive[0], 0);
    EXPECT_EQ(stats->GetTeamHealth(0), 33);
    EXPECT_EQ(stats->GetTeamMaxHealth(1), 21) << "the maximum is never lowered";
    // The creatures themselves surrender; the other team's stay as they were.
    for (int32_t i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(At(i)->IsSurrendered(), i >= 3);
        EXPECT_EQ(At(i)->GetState() == kSkurlState_Surrendered, i >= 3);
    }
    // Once surrendered, later updates leave them be: no second surrender line.
    ErrorLogCapture again(g_GameUnitContext, "Skurls");
    world.Frame();
    EXPECT_EQ(again.Logged().find("surrenders"), std::string::npos) << again.Logged();
}

// Health comes from the match description, which a peer may send: a team's sum must not wrap
// into a negative (dead-looking) team.
TEST_F(SkurlManTest, ATeamsHealthSumHoldsAtTheLargestHealth)
{
    Make({{3, 2}});
    for (int32_t i = 0; i < 3; ++i)
        At(i)->SetHealth(INT32_MAX);
    skurls->UpdateTeamHealth();
    EXPECT_EQ(stats->GetTeamHealth(0), INT32_MAX);
    EXPECT_EQ(stats->GetTeamMaxHealth(0), INT32_MAX);
    EXPECT_EQ(stats->GetSkurlHealth(0, 2), INT32_MAX);
    EXPECT_EQ(stats->GetTeamHealth(1), 21);
}

TEST_F(SkurlManTest, SixteenCreaturesAtMostAndEachOneLeftOutIsNamed)
{
    ErrorLogCapture errors(g_GameUnitContext, "Skurls");
    Make({{5, 5, 5, 2}});
    EXPECT_EQ(skurls->GetCount(), 16u);
    EXPECT_EQ(skurls->GetTracker()->GetCount(), 16u);
    EXPECT_EQ(At(15)->GetTeamIndex(), 3);
    EXPECT_EQ(At(15)->GetTeamMemberIndex(), 0);
    const std::string logged = errors.Errors();
    EXPECT_NE(logged.find("team 3 member 1 is left out"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("team 3 member 0"), std::string::npos) << logged;
}

TEST_F(SkurlManTest, BeginTurnMakesTheTurnsCreatureCurrentAndAnnouncesOneNewWeapon)
{
    Make({{3, 2}});
    SpeechLines lines;
    HuxPtr<SkurlSpeechMan> speech = harness().Attach<SkurlSpeechMan>(CLSID_SkurlSpeechMan);
    ASSERT_TRUE(speech);
    // Team 1 plays its first turn (count 0): two weapons come off delay 0, one is never due.
    MatchSpec::BeginEdit();
    MatchSpec::SetTeamEquip(1, 3, 1, 0);
    MatchSpec::SetTeamEquip(1, 4, 2, 0);
    MatchSpec::SetTeamEquip(1, 5, 1, 255);
    MatchSpec::EndEdit();
    Turn().SetCurrentSkurl(4);
    skurls->BeginTurn();
    EXPECT_EQ(skurls->GetCurrentIndex(), 4);
    EXPECT_EQ(skurls->GetCurrentSkurl(), At(4));
    EXPECT_TRUE(At(4)->IsActiveSkurl());
    int announced = 0;
    for (const std::string& line : SpeechLines::Take())
        announced += line.find("WeaponAvailable") != std::string::npos ? 1 : 0;
    EXPECT_EQ(announced, 1);

    // The next turn's creature takes the mark; one past the table changes nothing.
    Turn().SetCurrentSkurl(0);
    skurls->BeginTurn();
    EXPECT_FALSE(At(4)->IsActiveSkurl());
    EXPECT_TRUE(At(0)->IsActiveSkurl());
    Turn().SetCurrentSkurl(5);
    skurls->BeginTurn();
    EXPECT_EQ(skurls->GetCurrentIndex(), 0);
    skurls->EndTurn();
    EXPECT_FALSE(At(0)->IsActiveSkurl());
    TaskMan::DetachChild(harness().root.Get(), speech.Get());
}

TEST_F(SkurlManTest, NextToDieCountsOnlyOtherAlliancesAndTheCountStartsOverEachTurn)
{
    Make({{3, 2}});
    Turn().SetCurrentSkurl(0);
    Turn().SetAttacker(0, 0);
    At(1)->SetHealth(0);
    At(3)->SetHealth(0);
    At(4)->SetHealth(0);
    At(4)->SkurlBlock().state = kSkurlState_Drowning;
    EXPECT_EQ(skurls->FindNextToDie(), 1);
    EXPECT_EQ(skurls->GetKillCount(), 0u) << "the attacker's own alliance";
    At(1)->SkurlBlock().state = kSkurlState_LandDieing;
    EXPECT_EQ(skurls->FindNextToDie(), 3);
    EXPECT_EQ(skurls->GetKillCount(), 1u);
    At(3)->SkurlBlock().state = kSkurlState_LandDieingTeleport;
    EXPECT_EQ(skurls->FindNextToDie(), -1) << "drowning creatures are not scheduled";
    EXPECT_EQ(skurls->GetKillCount(), 1u);
    EXPECT_TRUE(skurls->AnyDying(false));
    skurls->BeginTurn();
    EXPECT_EQ(skurls->GetKillCount(), 0u);
}

TEST_F(SkurlManTest, TheLastDamagedMarkGoesToTheLatestAndOnTiesToTheLowerIndex)
{
    Make({{3, 2}});
    // A creature's own update stamps its damage time with the game time it is given.
    const auto damage = [&](int32_t i, float time) {
        At(i)->AddPendingDamage(5, 0);
        At(i)->Update(time);
    };
    damage(3, 1.0f);
    damage(2, 1.0f);
    skurls->Update(1.0f);
    EXPECT_TRUE(At(2)->IsLatestDamaged()) << "equal times: the lower index";
    EXPECT_FALSE(At(3)->IsLatestDamaged());
    damage(4, 2.0f);
    skurls->Update(2.0f);
    EXPECT_TRUE(At(4)->IsLatestDamaged());
    EXPECT_FALSE(At(2)->IsLatestDamaged());
    EXPECT_TRUE(skurls->AnyPendingDamage());
    // Damage never stamped (time -1) does not count; drowning creatures do not either.
    for (int32_t i = 2; i < 5; ++i)
        At(i)->ClearPendingDamage();
    At(0)->AddPendingDamage(5, 0);
    damage(1, 3.0f);
    At(1)->SkurlBlock().state = kSkurlState_Drowning;
    skurls->Update(3.0f);
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_FALSE(At(i)->IsLatestDamaged()) << i;
}

TEST_F(SkurlManTest, HiddenFromTheLocalUserByMatchTypeNetworkShownUserAndComputer)
{
    struct Row
    {
        const char* name;
        uint32_t type;
        bool network;
        int32_t index;
        bool shown;
        bool teamZeroComputer;
        bool userOneActive;
        bool hidden;
    };
    // Team t is played by user t; user 0 is the primary one.
    const Row rows[] = {
        {"type 1 offline", 1, false, 1, false, false, true, false},
        {"type 0 online", 0, true, 1, false, false, true, true},
        {"type 2, another user", 2, false, 1, false, false, true, true},
        {"type 2, the primary user", 2, false, 0, false, false, true, false},
        {"type 3, shown", 3, false, 1, true, false, true, false},
        {"online, shown", 1, true, 1, true, false, true, false},
        {"type 4, the primary user's computer team", 4, false, 0, false, true, true, true},
        {"type 2, the team's user not active", 2, false, 1, false, false, false, false},
        {"type 2, no current creature", 2, false, -1, false, false, true, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        if (skurls)
            TaskMan::DetachChild(harness().root.Get(), skurls.Get());
        Make({{1, 1}, row.type, row.network});
        if (row.teamZeroComputer)
        {
            MatchSpec::BeginEdit();
            MatchSpec::SetTeamAICharacter(0, "Cautious");
            MatchSpec::EndEdit();
        }
        harness().users.gamerNames[0] = "Ann";
        harness().users.gamerNames[1] = row.userOneActive ? "Bob" : "";
        harness().users.Seat();
        if (row.index >= 0)
            At(row.index)->SetShown(row.shown);
        EXPECT_EQ(skurls->IsHiddenFromLocalUser(row.index), row.hidden);
    }
}

TEST_F(SkurlManTest, IndicesOutsideTheTableAnswerEmptyAndChangeNothing)
{
    Make({{2, 1}});
    const std::vector<uint8_t> before = [&] {
        std::vector<uint8_t> bytes(skurls->GetSnapshotSize(0));
        skurls->SaveSnapshot(bytes.data());
        return bytes;
    }();
    for (int32_t index : {-1, 3, 16, 1000})
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(skurls->GetCreature(index), nullptr);
        EXPECT_EQ(skurls->GetSkurl(uint32_t(index)), nullptr);
        EXPECT_EQ(skurls->GetRevengeTarget(index), -1);
        skurls->ClearRevengeTarget(index);
        skurls->StartDeath(index);
        EXPECT_FALSE(skurls->IsHiddenFromLocalUser(index));
    }
    // No current creature: every hook does nothing.
    EXPECT_EQ(skurls->GetCurrentSkurl(), nullptr);
    skurls->EndAttack();
    skurls->BeginRetreat();
    skurls->EndRetreat();
    skurls->EndTurn();
    std::vector<uint8_t> after(skurls->GetSnapshotSize(0));
    skurls->SaveSnapshot(after.data());
    EXPECT_EQ(after, before);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(At(i)->GetExplosionFrame(), -1) << i;
}

TEST_F(SkurlManTest, TheBlockIsTwelveBytesAtItsOffsetsAndRoundTrips)
{
    Make({{3, 2}});
    Turn().SetCurrentSkurl(3);
    Turn().SetAttacker(0, 3);
    skurls->BeginTurn();
    At(4)->SetHealth(0);
    ASSERT_EQ(skurls->FindNextToDie(), 4);
    std::vector<uint8_t> bytes(skurls->GetSnapshotSize(0));
    ASSERT_GT(bytes.size(), 12u);
    skurls->SaveSnapshot(bytes.data());
    EXPECT_EQ(ReadAt<uint32_t>(bytes, 0), 5u);
    EXPECT_EQ(ReadAt<int32_t>(bytes, 4), 3);
    EXPECT_EQ(ReadAt<uint32_t>(bytes, 8), 1u);
    EXPECT_STREQ(skurls->GetSnapshotFieldName(11), "SkurlMan");
    XString described = skurls->DescribeSnapshot();
    char expected[16];
    std::snprintf(expected, sizeof(expected), " %08x ", Snapshot::Checksum(bytes.data(), 12));
    EXPECT_EQ(std::string(static_cast<const char*>(described)).substr(0, 10), expected);

    skurls->BeginTurn();
    EXPECT_EQ(skurls->GetKillCount(), 0u);
    skurls->LoadSnapshot(bytes.data());
    EXPECT_EQ(skurls->GetKillCount(), 1u);
    EXPECT_EQ(skurls->GetCurrentIndex(), 3);
}
// A snapshot comes from a file or a peer; the creatures are not in it, so a count that differs
// from the table made at start-up must not reach past the creatures that exist.
TEST_F(SkurlManTest, ALoadedCountBeyondTheCreaturesMadeReachesNoEmptySlot)
{
    Make({{2, 1}});
    for (const uint32_t count : {5u, 20u, 0xFFFFFFFFu})
    {
        SCOPED_TRACE(count);
        std::vector<uint8_t> bytes(skurls->GetSnapshotSize(0));
        skurls->SaveSnapshot(bytes.data());
        std::memcpy(bytes.data(), &count, sizeof(count));
        const int32_t current = 17;
        std::memcpy(bytes.data() + 4, &current, sizeof(current));
        skurls->LoadSnapshot(bytes.data());
        ASSERT_EQ(skurls->GetCount(), count);
        EXPECT_EQ(skurls->GetCurrentSkurl(), nullptr) << "current 17";
        skurls->Update(1.0f);
        skurls->ResetActivityInterest();
        skurls->ApplyPendingDamage();
        skurls->ApplyPoison();
        EXPECT_EQ(skurls->FindNextToDie(), -1);
        EXPECT_FALSE(skurls->AnyPendingDamage());
        EXPECT_FALSE(skurls->AnyDying(false));
        EXPECT_FALSE(skurls->AnySurrenderPending());
        EXPECT_FALSE(skurls->IsAnySkurlBusy(true));
        EXPECT_FALSE(skurls->IsAnySkurlSettling());
        skurls->ReleaseAttachments();
        skurls->CelebrateVictory(-1);
        skurls->BeginTurn();
        skurls->EndTurn();
        for (int32_t index : {3, 15, 16, 17})
        {
            EXPECT_EQ(skurls->GetCreature(index), nullptr) << index;
            EXPECT_EQ(skurls->GetSkurl(uint32_t(index)), nullptr) << index;
        }
        EXPECT_EQ(At(2)->GetTeamIndex(), 1) << "the creatures made stay reachable";
    }
}

TEST_F(SkurlManTest, TheFlowsDefaultServicesReachTheManager)
{
    Make({{3, 2}});
    // The program's own sets, not the harness's logging fakes.
    TurnServices turnServices;
    RoundServices roundServices;
    Turn().SetCurrentSkurl(2);
    Turn().SetAttacker(0, 2);
    turnServices.Tell(TurnServices::kNotice_SkurlActivateTurnSkurl, 0);
    EXPECT_EQ(skurls->GetCurrentIndex(), 2);
    EXPECT_TRUE(At(2)->IsActiveSkurl());
    EXPECT_EQ(turnServices.GetSkurlAlliance(3), 1);
    EXPECT_EQ(turnServices.GetSkurlAlliance(-1), -1);
    EXPECT_EQ(turnServices.FindDyingSkurl(), -1);
    EXPECT_FALSE(roundServices.IsAnySkurlDying());
    At(3)->SetHealth(0);
    EXPECT_TRUE(roundServices.IsAnySkurlDying());
    EXPECT_EQ(turnServices.FindDyingSkurl(), 3);
    EXPECT_EQ(turnServices.GetEnemyKillCount(), 1u);
    turnServices.Tell(TurnServices::kNotice_SkurlStartDeath, -1);
    EXPECT_FALSE(turnServices.IsAnySkurlDamagePending());
    At(0)->AddPendingDamage(3, 0);
    EXPECT_TRUE(turnServices.IsAnySkurlDamagePending());
    turnServices.Tell(TurnServices::kNotice_SkurlTurnEnds, 0);
    EXPECT_FALSE(At(2)->IsActiveSkurl());
    turnServices.Tell(TurnServices::kNotice_SkurlActivateTurnSkurl, 0);
    EXPECT_EQ(turnServices.GetEnemyKillCount(), 0u) << "a new turn counts again";
}

TEST_F(SkurlManTest, VictoryIsAnnouncedOnceForTheFirstLivingTeamOfTheAlliance)
{
    Make({{3, 2}});
    SpeechLines lines;
    HuxPtr<SkurlSpeechMan> speech = harness().Attach<SkurlSpeechMan>(CLSID_SkurlSpeechMan);
    ASSERT_TRUE(speech);
    Turn().SetCurrentSkurl(3);
    skurls->BeginTurn();
    SpeechLines::Take();
    auto& fake = harness().teamLogic;
    fake.teams[1].alive[0] = true;
    fake.teams[1].alive[1] = true;
    skurls->CelebrateVictory(1);
    std::vector<std::string> said = SpeechLines::Take();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].rfind("3 ", 0), 0u) << said[0];
    // Every living member of the winning alliance celebrates, nobody else.
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(At(i)->IsVictorious(), i >= 3) << i;
    // No living team of the alliance: nothing.
    fake.teams[1].alive[0] = false;
    fake.teams[1].alive[1] = false;
    skurls->CelebrateVictory(1);
    EXPECT_TRUE(SpeechLines::Take().empty());
    TaskMan::DetachChild(harness().root.Get(), speech.Get());
}
TEST_F(SkurlManTest, TheActorIsTheSelectionsMarkWhileItChoosesElseTheCurrentCreature)
{
    Make({{2, 1}});
    Turn().SetCurrentSkurl(1);
    skurls->BeginTurn();
    EXPECT_EQ(skurls->GetCurrentActor(), nullptr) << "no gadget manager";
    HuxPtr<GadgetMan> gadgets = harness().Attach<GadgetMan>(CLSID_GadgetMan);
    ASSERT_TRUE(gadgets);
    EXPECT_EQ(skurls->GetCurrentActor(), At(1));
    EXPECT_EQ(skurls->GetCurrentActor(0), nullptr) << "no simulation keeps a gadget manager";
    // While the selection chooses, the creature it marks acts, not the turn's creature.
    SkurlSelectHelper* select = gadgets->GetSelectHelper();
    ASSERT_NE(select, nullptr);
    select->SetModeFlags(SkurlSelectHelper::kMode_Immediate, true);
    select->Begin(0, 0);
    ASSERT_TRUE(gadgets->IsSelectingSkurl());
    EXPECT_EQ(skurls->GetCurrentActor(), At(0));
    EXPECT_EQ(skurls->GetCurrentSkurl(), At(1));
    select->End();
    EXPECT_EQ(skurls->GetCurrentActor(), At(1)) << "the choice is over";
    TaskMan::DetachChild(harness().root.Get(), gadgets.Get());
}

// The selection's confirmation moves the manager's current mark, so the turn's end reaches the
// chosen creature, not the one the turn began with.
TEST_F(SkurlManTest, AConfirmedSelectionIsTheCurrentCreatureTheTurnEnds)
{
    Make({{2, 1}});
    Turn().SetCurrentSkurl(1);
    skurls->BeginTurn();
    HuxPtr<GadgetMan> gadgets = harness().Attach<GadgetMan>(CLSID_GadgetMan);
    ASSERT_TRUE(gadgets);
    SkurlSelectHelper* select = gadgets->GetSelectHelper();
    select->SetModeFlags(SkurlSelectHelper::kMode_Immediate, true);
    select->Begin(0, 0);
    ASSERT_TRUE(select->Confirm());
    EXPECT_EQ(Turn().GetCurrentSkurl(), 0);
    EXPECT_EQ(skurls->GetCurrentIndex(), 0);
    EXPECT_EQ(skurls->GetCurrentSkurl(), At(0));
    EXPECT_TRUE(At(0)->IsActiveSkurl());
    EXPECT_FALSE(At(1)->IsActiveSkurl());
    skurls->EndTurn();
    EXPECT_FALSE(At(0)->IsActiveSkurl()) << "the chosen creature's turn ends";
    TaskMan::DetachChild(harness().root.Get(), gadgets.Get());
}
} // namespace
