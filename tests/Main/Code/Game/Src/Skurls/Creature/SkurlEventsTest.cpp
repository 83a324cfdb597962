// The creature's damage, death and turn events on the fixture land: pending damage and what it
// reaches (the turn's end, the poser, the HUD, the round statistics, the tallies, the replay
// recorder), the three ways to die in the order their calls reach the neighbours, poison,
// the turn's end out of every weapon state, and the retreat's deferred speech.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../GameTestKit.h"
#include "../Match/Harness/FakeLog.h"
#include "SkurlTestKit.h"
#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Creature/InputSlots.h"
#include "Skurls/Creature/Poser/SkurlPoser.h"
#include "Skurls/Creature/SkurlSpeechMan.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Replay/ReplayMan.h"
#include "Skurls/Rewards/TallyMan.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "XApp/HuxAppCreate.h"

using namespace SkurlTestKit;

namespace
{
// The HUD and the tallies as the events reach them, into the harness's log.
class LoggedHUD : public SkurlHUDMan
{
public:
    LoggedHUD() : SkurlHUDMan(SkurlHUDMan::GetStaticClass()) {}
    // The position is dropped on purpose: the tests count the numbers shown and read their amount,
    // so where a number floats up cannot break them.
    void ShowDamageNumber(float, float, float, uint32_t amount) override
    {
        MatchHarness::Record("HUD.Damage(%u)", amount);
    }
    void HidePanel(int32_t id) override { MatchHarness::Record("HUD.HidePanel(%d)", id); }
};

// Stands in for the tallies and writes each game event as one line of text. As the kind and the
// creature come first, a test can look for "Tally(8, skurl 5" without spelling out the attacker,
// the amount and the equipment.
class LoggedTallies : public TallyMan
{
public:
    LoggedTallies() : TallyMan(TallyMan::GetStaticClass()) {}
    void OnGameEvent(const TallyGameEvent& e) override
    {
        MatchHarness::Record("Tally(%d, skurl %d, attacker %d of team %d, team %d, amount %d, equip %d)", e.m_Kind,
                             e.m_SkurlID, e.m_OtherSkurlID, e.m_OtherTeamIndex, e.m_TeamIndex, e.m_Amount,
                             e.m_EquipIndex);
    }
};

// Two teams of four in alliances 0 and 1, named, walking, facing right.
void DescribeTwoAlliances()
{
    // The match description is reached through static calls and so outlives a single test.
    // Dropping and resetting it first keeps the teams or names of an earlier test out of this one.
    MatchSpec::Invalidate();
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    MatchSpec::SetNumTeams(2);
    MatchSpec::SetNumAlliances(2);
    for (uint32_t t = 0; t < 2; ++t)
    {
        // Team t is the sole member of alliance t, so team and alliance indices agree in these
        // tests, and an ally can only be a team mate.
        MatchSpec::SetAllianceTeam(t, 0, t);
        MatchSpec::SetAllianceTeamCount(t, 1);
        MatchSpec::SetTeamTitle(t, false, XString(t == 0 ? "Reds" : "Blues"));
        MatchSpec::SetTeamSkurlCount(t, 4);
        for (uint32_t c = 0; c < 4; ++c)
        {
            MatchSpec::SetSkurlCanWalk(t, c, true);
            MatchSpec::SetSkurlFacing(t, c, 1);
            // The names follow the creature ids used by the tests: team 1, place 2 gives 1 * 4 + 2
            // = 6, so creature 6 is called Skurl6 in the commentary lines expected further down.
            MatchSpec::SetSkurlTitle(t, c, false, XString(("Skurl" + std::to_string(t * 4 + c)).c_str()));
        }
    }
    MatchSpec::SetFallDamage(true);
    MatchSpec::SetMatchType(1);
    MatchSpec::Validate();
    MatchSpec::EndEdit();
}

// A creature world with the round's statistics, the logged HUD and tallies, and the turn
// statistics' attacker set.
struct EventWorld
{
    // The members are built before this body runs, so the world, the HUD and the tallies already
    // exist here. The description must be in place before a test makes its first creature, and the
    // log is cleared last so that none of this setup shows up in a test's expected calls.
    EventWorld()
    {
        DescribeTwoAlliances();
        stats = w.world.round.harness.Attach<BaseRoundStats>(CLSID_BaseRoundStats);
        // Both placeholders are in the text so that a test can see which of them a death fills in:
        // a land death leaves %TeamName% standing, while a drowning replaces it with the team's
        // title.
        w.world.round.harness.commentary->text = "%SkurlName% of %TeamName%";
        MatchHarness::ClearLog();
    }
    BaseTurnStats& Turn() { return *w.world.round.turn; }
    // Creatures stand 30 units apart by their place in the team, so ids 0 to 3 get offsets 0, 30,
    // 60 and 90. Ids 1 and 5 both get 30 and share a spot, which matters to a test that depends on
    // distance.
    HuxPtr<Skurl> Creature(int32_t id) { return w.Creature(id, {FixtureLand::kFloorX + 30.0f * float(id % 4), 100.0f}); }
    // The harness's log lines that are not the fakes' own bookkeeping.
    static std::vector<std::string> Calls()
    {
        std::vector<std::string> calls;
        for (const std::string& line : MatchHarness::Lines())
        {
            // Searching backwards from position 0 can match at the very start only, so each
            // comparison is a prefix test. A line of any other origin is left out, and a new kind
            // of call must be added here before the ordered comparisons can see it.
            if (line.rfind("HUD.", 0) == 0 || line.rfind("Tally", 0) == 0 || line.rfind("CommentaryMan", 0) == 0 ||
                line.rfind("NetGame", 0) == 0)
                calls.push_back(line);
        }
        return calls;
    }

    // Declared first, so it is built before the HUD and the tallies and destroyed after them.
    // Moving it below them would reverse both orders.
    CreatureWorld w;
    HuxPtr<BaseRoundStats> stats;
    HuxPtr<LoggedHUD> hud{new LoggedHUD};
    HuxPtr<LoggedTallies> tallies{new LoggedTallies};
};

// A creature without a poser reads as not low on health, so a row that expects the flag also fails
// if the poser is absent.
bool LowHealth(Skurl& s)
{
    return s.GetPoser() != nullptr && s.GetPoser()->GetConditionFlag(SkurlPoser::kLowHealth);
}
} // namespace

// One case of the damage table: the fields down to enemyAttacker set the scene, the rest are the
// results expected. The rows fill it by position, so a new field needs a value in every row.
struct DamageRow
{
    const char* what;
    int32_t health;
    int32_t amount;
    uint32_t slot;
    bool surrendered;
    bool current;
    bool enemyAttacker;
    // What follows.
    int32_t pending;
    bool lowHealth;
    bool turnEnds;
    bool hudNumber;
    int32_t healthAfter;
    uint8_t replay; // flag B's replay bits after the damage is applied
    // How far the attacking team's damage dealt goes up. It is the damage asked for, not the
    // health lost: 101 points against 100 health credit 101.
    int32_t credited;
};

// Walks each row through the two halves of a hit. Adding the damage stores it, sets the poser's
// low-health flag and may end the turn, while health stays as it was until the damage is applied.
// The checks between the two calls pin down that split.
TEST(SkurlEventsTest, PendingDamageAndItsApplication)
{
    constexpr uint8_t kDamaged = Skurl::kB_ReplayDamaged;
    constexpr uint8_t kEscaped = Skurl::kB_ReplayEscaped;
    // Low health depends on what would be left: 100 - 71 = 29 sets it, 100 - 70 = 30 does not, 0
    // still does, and 100 - 101 = -1 does not, so the range is 0 to 29. The escape needs a big hit
    // as well as a single point left: 20 - 19 and 6 - 5 both leave 1, but just the hit of 19
    // counts as one.
    const DamageRow rows[] = {
        {"29 left: low health", 100, 71, 0, false, true, true, 71, true, true, true, 29, kDamaged, 71},
        {"30 left: not yet", 100, 70, 0, false, true, true, 70, false, true, true, 30, kDamaged, 70},
        {"exactly to 0", 100, 100, 0, false, false, true, 100, true, false, true, 0, kDamaged, 100},
        {"beyond the health: no low health", 100, 101, 0, false, false, true, 101, false, false, true, 0, kDamaged,
         101},
        {"not the current one: no turn end", 50, 10, 0, false, false, true, 10, false, false, true, 40, kDamaged, 10},
        {"an ally hurt: no credit", 50, 10, 0, false, false, false, 10, false, false, true, 40, kDamaged, 0},
        {"surrendered: nothing", 50, 10, 0, true, false, true, 0, false, false, false, 50, 0, 0},
        {"special health, slot 0: no number, kept", 1000, 30, 0, false, false, true, 30, false, false, false, 1000,
         kDamaged, 30},
        {"special health, slot 1", 1000, 5, 1, false, false, true, 5, false, false, false, 995, kDamaged, 5},
        {"escaped death at 1", 20, 19, 0, false, false, true, 19, true, false, true, 1, kDamaged | kEscaped, 19},
        {"1 left by too little", 6, 5, 0, false, false, true, 5, true, false, true, 1, kDamaged, 5},
    };
    EventWorld e;
    SyncTrace trace;
    // The sync log points at a local object, so it has to be taken away again before the test
    // returns. The loop uses expectations and no assertions, so a failed row still reaches that
    // reset.
    NetGame::SetSyncLog(&trace);
    int32_t n = 0;
    for (const DamageRow& row : rows)
    {
        // Creature 1 of team 0 takes the damage; the attacker is creature 4 (team 1) or 2 (team 0).
        e.w.creatures.clear();
        // A new creature per row: replay flags, speech triggers and pending damage from the row
        // before would otherwise be read as results of this one.
        HuxPtr<Skurl> s = e.Creature(1);
        s->SetHealth(row.health);
        s->SetIsCurrent(row.current);
        if (row.surrendered)
            s->SetSurrendered(true);
        e.Turn().SetAttacker(row.enemyAttacker ? 1 : 0, row.enemyAttacker ? 4 : 2);
        e.Turn().SetAttackMade(true);
        // The ender and the turn statistics are shared by all rows. Without this reset, a row that
        // ended the turn would make the next one seem to end it too.
        e.w.ender->SetResult(kFlowResult_None);
        e.Turn().SetDamagePending(false);
        // The round's statistics keep adding up over the rows, so the check compares the rise
        // since this point, not the total.
        const int32_t creditedBefore = e.stats->GetDamageDealt(row.enemyAttacker ? 1 : 0);
        // Cleared after the scene is set, because setup makes calls of its own: surrendering, for
        // one, hides the creature's panel through the HUD.
        trace.lines.clear();
        MatchHarness::ClearLog();
        s->AddPendingDamage(row.amount, row.slot);
        s->ApplyQueuedServices();
        const std::string what = std::string(row.what) + " (row " + std::to_string(n++) + ")";
        EXPECT_EQ(s->GetPendingDamage(), row.pending) << what;
        EXPECT_EQ(LowHealth(*s), row.lowHealth) << what;
        EXPECT_EQ(e.w.ender->GetResult(), row.turnEnds ? kFlowResult_Over : kFlowResult_None) << what;
        EXPECT_EQ(e.Turn().IsDamagePending(), row.turnEnds) << what;
        s->ApplyPendingDamage();
        EXPECT_EQ(s->GetHealth(), row.healthAfter) << what;
        EXPECT_EQ(s->GetSkurlBlock().flagsB & (kDamaged | kEscaped), row.replay) << what;
        std::vector<std::string> expected;
        // The expected trace is built in the order of the calls: the turn's end is signalled as
        // the damage is added, ahead of the credit to the attacking team. A row with neither
        // expects an empty trace.
        if (row.turnEnds)
            expected.push_back("SignalTurnEnd(Skurl::AddPendingDamage) 1");
        if (row.credited != 0)
            expected.push_back("IncrementTeamDamageDealt(teamIndex) 1");
        EXPECT_EQ(trace.lines, expected) << what;
        EXPECT_EQ(e.stats->GetDamageDealt(row.enemyAttacker ? 1 : 0) - creditedBefore, row.credited) << what;
        EXPECT_EQ(MatchHarness::LinesWith("HUD.Damage").size(), row.hudNumber ? 1u : 0u) << what;
        // The damage tally for any damage applied; the hurt speech for a creature not current.
        EXPECT_EQ(MatchHarness::LinesWith("Tally(3, skurl 1").size(), row.pending >= 1 ? 1u : 0u) << what;
        // Speech is held back for the current creature even when it is hurt: the first row applies
        // 71 points and still raises no hurt trigger.
        const bool hurt = row.pending >= 1 && !row.current;
        EXPECT_EQ((s->GetSkurlBlock().speech[1] & Skurl::kSpeechB_Hurt) != 0, hurt) << what;
        if (hurt)
        {
            EXPECT_EQ(s->GetSkurlBlock().events.hurtAmount, row.pending) << what;
        }
    }
    NetGame::SetSyncLog(nullptr);
}

// A tick asks for the poison's strength but leaves at least one point: 3 health with poison 5
// gives 2 pending, and 1 health gives 0. The row with 40 health left after a kill shows that being
// dead stops the poison too, whatever the health says.
TEST(SkurlEventsTest, PoisonNeverTakesTheLastPointNorHealsTheDead)
{
    struct Row
    {
        int32_t health;
        int32_t poison;
        bool killed;
        int32_t pending;
    } const rows[] = {
        {100, 5, false, 5}, {3, 5, false, 2}, {1, 5, false, 0}, {0, 5, false, 0}, {40, 5, true, 0},
    };
    EventWorld e;
    for (const Row& row : rows)
    {
        HuxPtr<Skurl> s = e.Creature(5);
        s->SetHealth(row.health);
        MatchHarness::ClearLog();
        s->Poison(row.poison);
        // The second call uses a different strength, 12 after 5 for instance, so that an overwrite
        // or a sum would show. The single tally checked below proves that it was not counted
        // either.
        s->Poison(row.poison + 7);
        EXPECT_EQ(s->GetSkurlBlock().poison, row.poison) << "a second poisoning changes nothing";
        EXPECT_EQ(MatchHarness::LinesWith("Tally(8, skurl 5").size(), 1u);
        EXPECT_EQ(s->GetPoser()->GetConditionFlag(SkurlPoser::kPoisoned), true);
        if (row.killed)
            s->Kill();
        s->PoisonTick();
        EXPECT_EQ(s->GetPendingDamage(), row.pending) << row.health << " poisoned " << row.poison;
        s->ApplyPendingDamage();
        // The subtraction also covers the rows without damage: the creature killed at 40 keeps its
        // 40, since a kill does not clear the health.
        EXPECT_EQ(s->GetHealth(), row.health - row.pending) << row.health;
        s->Cure();
        EXPECT_FALSE(s->IsPoisoned());
        EXPECT_FALSE(s->GetPoser()->GetConditionFlag(SkurlPoser::kPoisoned));
    }
}

// Death on land: the calls in order as the death starts, then the explosion when the poser's
// dying time is over, the gravestone, and the died event with reason 0 for the replay.
TEST(SkurlEventsTest, DeathOnLandInOrder)
{
    EventWorld e;
    HuxPtr<Skurl> s = e.Creature(5);
    HuxPtr<Skurl> attacker = e.Creature(1);
    // The tally names the weapon by what the attacker last fired, so this 3 comes back as "equip
    // 3" in the expected line.
    attacker->SetLastFiredEquip(3);
    e.Turn().SetCurrentSkurl(1);
    e.Turn().SetAttacker(0, 1);
    // Place 0 of team 1 is not the dying creature's own, which is place 1. It keeps the team from
    // counting as wiped out, so the team-gone event must stay unset below.
    e.w.world.round.harness.teamLogic.teams[1].alive[0] = true;
    s->SetHealth(0);
    MatchHarness::ClearLog();
    ASSERT_TRUE(s->ScheduleExplosion());
    EXPECT_EQ(EventWorld::Calls(), (std::vector<std::string>{
                                       "HUD.HidePanel(5)",
                                       "Tally(1, skurl 5, attacker 1 of team 0, team 1, amount 0, equip 3)",
                                       "CommentaryMan.GetRandomText(1)",
                                       "CommentaryMan.AddMessage(Skurl5 of %TeamName%, 0)",
                                   }));
    EXPECT_EQ(s->GetState(), kSkurlState_LandDieing);
    EXPECT_TRUE(s->IsExplosionScheduled());
    EXPECT_FALSE(s->ScheduleExplosion()) << "one death at a time";
    EXPECT_EQ(e.stats->GetLosses(1), 1);
    EXPECT_EQ(e.stats->GetKills(0), 1);
    const uint8_t flags = s->GetSkurlBlock().flagsB;
    // Read before any frame runs, since the next update hands the died event on and clears the
    // bit.
    EXPECT_NE(flags & Skurl::kB_ReplayDied, 0);
    EXPECT_EQ(flags & Skurl::kB_ReplayTeamGone, 0) << "a team mate lives";
    EXPECT_EQ(s->GetSkurlBlock().events.deathReason, 0);
    EXPECT_NE(s->GetSkurlBlock().speech[1] & Skurl::kSpeechB_Death, 0);
    EXPECT_TRUE(s->HasActivity());
    // The limit turns a death that never finishes into a failed check after 120 frames instead of
    // an endless loop.
    for (int i = 0; i < 120 && s->GetState() != kSkurlState_Dead; ++i)
        e.w.Frame();
    EXPECT_EQ(s->GetState(), kSkurlState_Dead);
    EXPECT_TRUE(s->IsDead());
    // Dead as a creature, yet alive as an entity: the two are tracked apart. The drowning test
    // shows the reverse, where the entity is dying and the dead flag is not set.
    EXPECT_EQ(s->GetLifeState(), DestructibleEntity::kLife_Alive) << "the gravestone stays";
    EXPECT_FALSE(s->HasActivity());
    EXPECT_EQ(s->GetExplosionFrame(), -1);
    EXPECT_EQ(s->GetSkurlBlock().flagsB & Skurl::kB_ReplayDied, 0) << "consumed by the update";
}

// Drowning: the sinking creature asks for Drowning; entering it tallies the drowning then the
// death, and the kill that follows is the base kill, which gives the activity record back.
TEST(SkurlEventsTest, DrowningTalliesTwiceAndItsKillReleasesTheActivity)
{
    EventWorld e;
    HuxPtr<Skurl> s = e.Creature(6);
    e.Turn().SetCurrentSkurl(1);
    e.Turn().SetAttacker(0, 1);
    // Counted while the creature still holds its own record, so giving that record back must bring
    // the count down by exactly one.
    const uint32_t records = e.w.activity->GetCount();
    ASSERT_TRUE(s->HasActivity());
    // Sinking only requests the state. No frame runs in this test, so the drowning begins when the
    // test itself enters the pending state, which lets the log be cleared right before it.
    s->OnStartSinking();
    EXPECT_EQ(s->GetPendingState(), kSkurlState_Drowning);
    EXPECT_EQ(s->GetSkurlBlock().sinkLatch, 1);
    MatchHarness::ClearLog();
    s->SetState(s->GetPendingState());
    // Two tallies come from one entry, kind 2 ahead of kind 1. The commentary asks for text 2,
    // where a death on land asks for text 1, and this one fills in the team's title as well.
    EXPECT_EQ(EventWorld::Calls(), (std::vector<std::string>{
                                       "HUD.HidePanel(6)",
                                       "Tally(2, skurl 6, attacker 1 of team 0, team 1, amount 0, equip 50)",
                                       "Tally(1, skurl 6, attacker 1 of team 0, team 1, amount 0, equip 50)",
                                       "CommentaryMan.GetRandomText(2)",
                                       "CommentaryMan.AddMessage(Skurl6 of Blues, 0)",
                                   }));
    EXPECT_EQ(s->GetSkurlBlock().events.deathReason, 4);
    EXPECT_NE(s->GetSkurlBlock().flagsB & Skurl::kB_ReplayTeamGone, 0) << "no team mate alive";
    EXPECT_TRUE(s->IsExplosionSuppressed());
    // Compared for equality, not as a mask test: the ocean's bit must be the one group left, so
    // the drowning creature no longer meets land or other objects.
    EXPECT_EQ(s->GetCollideWithGroups(), 1u << kGroup_Ocean);
    s->Kill();
    EXPECT_EQ(s->GetState(), kSkurlState_Dead);
    EXPECT_EQ(s->GetLifeState(), DestructibleEntity::kLife_Dying);
    EXPECT_FALSE(s->HasActivity());
    EXPECT_EQ(e.w.activity->GetCount(), records - 1);
    EXPECT_EQ(s->GetSkurlBlock().flagsA & Skurl::kA_Dead, 0) << "only the base kill";
}

// No attacker is set here, yet the tally names creature 2 of team 0: the credit comes from the
// turn's current creature and team. The used weapon is set because it would make a plain kill of
// the current creature do nothing.
TEST(SkurlEventsTest, KillSelfCreditsTheTurnsCreatureAndKillsItThoughItFired)
{
    EventWorld e;
    HuxPtr<Skurl> s = e.Creature(2);
    s->SetLastFiredEquip(30);
    s->SetIsCurrent(true);
    e.Turn().SetCurrentSkurl(2);
    e.Turn().SetCurrentTeam(0);
    e.Turn().SetUsedWeapon(true);
    MatchHarness::ClearLog();
    EXPECT_TRUE(s->KillSelf());
    EXPECT_EQ(EventWorld::Calls(), (std::vector<std::string>{
                                       "HUD.HidePanel(2)",
                                       "Tally(1, skurl 2, attacker 2 of team 0, team 0, amount 0, equip 30)",
                                       "CommentaryMan.GetRandomText(1)",
                                       "CommentaryMan.AddMessage(Skurl2 of %TeamName%, 0)",
                                   }));
    EXPECT_EQ(s->GetSkurlBlock().events.deathReason, 5);
    EXPECT_EQ(s->GetSkurlBlock().events.diedCurrent, 1);
    // Dead straight after the call, with no frame run and no dying time in between, unlike a death
    // on land.
    EXPECT_EQ(s->GetState(), kSkurlState_Dead);
    EXPECT_EQ(s->GetSkurlBlock().holdStill, 1);
    EXPECT_NE(s->GetSkurlBlock().flagsA & Skurl::kA_Dead, 0) << "its own weapon kills the turn's creature at once";
    EXPECT_FALSE(s->HasActivity());
    EXPECT_EQ(e.stats->GetKills(0), 0) << "no kill for its own alliance";
}

// The same call is made twice with one difference: while the turn's weapon counts as used, killing
// the current creature has no effect, and once that is cleared it works. Being current is not
// enough by itself to protect it.
TEST(SkurlEventsTest, TheCurrentCreatureOutlivesItsUsedWeapon)
{
    EventWorld e;
    HuxPtr<Skurl> s = e.Creature(0);
    s->SetIsCurrent(true);
    e.Turn().SetUsedWeapon(true);
    s->Kill();
    EXPECT_FALSE(s->IsDead());
    EXPECT_EQ(s->GetState(), kSkurlState_Standing);
    e.Turn().SetUsedWeapon(false);
    s->Kill();
    EXPECT_TRUE(s->IsDead());
    EXPECT_EQ(s->GetState(), kSkurlState_Dead);
}

// The turn's end forces every weapon state out: Powerup..InitialFiringNinjaRope and
// GadgetControl at once and silently, Aiming by request with the one log line, Walking by
// request.
TEST(SkurlEventsTest, TheTurnsEndLeavesNoWeaponState)
{
    struct Row
    {
        int32_t state;
        bool pending;
        int32_t after;
        int32_t pendingAfter;
        bool logged;
    } const rows[] = {
        {kSkurlState_Powerup, false, kSkurlState_Standing, kSkurlState_None, false},
        {kSkurlState_PreFiring, false, kSkurlState_Standing, kSkurlState_None, false},
        {kSkurlState_PostFiring, false, kSkurlState_Standing, kSkurlState_None, false},
        {kSkurlState_RepeatFiring, false, kSkurlState_Standing, kSkurlState_None, false},
        {kSkurlState_InitialFiringNinjaRope, false, kSkurlState_Standing, kSkurlState_None, false},
        {kSkurlState_GadgetControl, false, kSkurlState_Standing, kSkurlState_None, false},
        {kSkurlState_GadgetControl, true, kSkurlState_Standing, kSkurlState_None, false},
        {kSkurlState_Aiming, false, kSkurlState_Aiming, kSkurlState_Standing, true},
        {kSkurlState_Walking, false, kSkurlState_Walking, kSkurlState_Standing, false},
        {kSkurlState_Walking, true, kSkurlState_Standing, kSkurlState_Standing, false},
        {kSkurlState_Falling, false, kSkurlState_Falling, kSkurlState_None, false},
    };
    GameTestKit::Log();
    EventWorld e;
    for (const Row& row : rows)
    {
        HuxPtr<Skurl> s = e.Creature(0);
        s->SetIsCurrent(true);
        if (row.pending)
            s->RequestState(row.state);
        else
            s->SetState(row.state);
        // Every field the turn's end should clear is given a non-default value first, so a
        // clearing that goes missing fails the check instead of passing on a fresh creature's
        // zeroes.
        s->SkurlBlock().legacyWeapon = 4;
        s->SkurlBlock().flagsA |= Skurl::kA_AimTracking | Skurl::kA_EquipChanged;
        s->SkurlBlock().thoughtRequests = 3;
        s->SetElasticWalls(true);
        // The log text grows from row to row, so only what follows this mark belongs to the call
        // under test. Searching the whole text would find the aiming row's line again in the rows
        // after it.
        const size_t mark = GameTestKit::Log().text.size();
        s->OnTurnEnd();
        const std::string what = Skurl::GetStateName(row.state) + std::string(row.pending ? " pending" : "");
        EXPECT_EQ(s->GetState(), row.after) << what;
        EXPECT_EQ(s->GetPendingState(), row.pendingAfter) << what;
        const std::string log = GameTestKit::Log().text.substr(mark);
        EXPECT_EQ(log.find("  forcing skurl out of aiming/firing state\n") != std::string::npos, row.logged) << what;
        const Skurl::Block& b = s->GetSkurlBlock();
        EXPECT_EQ(b.legacyWeapon, 0) << what;
        EXPECT_EQ(b.flagsA & (Skurl::kA_AimTracking | Skurl::kA_EquipChanged), 0) << what;
        EXPECT_EQ(b.thoughtRequests, 0u) << what;
        EXPECT_FALSE(s->HasElasticWalls()) << what;
        EXPECT_EQ(s->GetActivityInterest(), ActivityMan::kInterest_None) << what;
        s->SetIsCurrent(false);
    }
}

// The update hands the replay events to the recorder in the order 1, 2, 4, 3, 5, each with the
// creature's world position; the blasted landing's whole seconds count from the blast.
TEST(SkurlEventsTest, ReplayEventsInTheirOrder)
{
    EventWorld e;
    HuxPtr<ReplayMan> replays = HuxCreateObjectOf<ReplayMan>();
    HuxPtr<Skurl> s = e.Creature(3);
    e.w.Frame();
    ASSERT_EQ(replays->StartSegment(0, false), S_OK);
    e.w.Frame();
    GameSnapshot::ProcessRequests();
    Skurl::Block& b = s->SkurlBlock();
    // 2.6 seconds back is expected to be recorded as 3, so the time is not simply cut down to
    // whole seconds, which would give 2.
    b.blastStartTime = e.w.world.round.harness.tasks->GetGameTime() - 2.6f;
    // Each value set here returns in one event: 17 as the damage event's value, and for the kill
    // event diedCurrent as its value and the reason 4 in its extra field.
    b.events.replayDamage = 17;
    b.events.deathReason = 4;
    b.events.diedCurrent = 1;
    b.flagsB |= Skurl::kB_ReplayBlasted | Skurl::kB_ReplayDamaged | Skurl::kB_ReplayEscaped |
                Skurl::kB_ReplayTeamGone | Skurl::kB_ReplayDied;
    // The segment may already hold events from its first frame, so the five new ones are found by
    // counting on from here.
    const size_t before = replays->GetSegment()->events.size();
    e.w.Frame();
    const std::vector<ReplayEvent>& events = replays->GetSegment()->events;
    ASSERT_EQ(events.size(), before + 5);
    const XVector2f at = s->GetWorldPosition();
    uint64_t where = 0;
    // The expected position is packed by bit pattern, x in the low 32 bits and y in the high 32.
    // Copying four bytes to the start of the 64-bit value reaches the low half on a little-endian
    // machine, which this relies on.
    std::memcpy(&where, &at.x, 4);
    uint32_t y = 0;
    std::memcpy(&y, &at.y, 4);
    where |= uint64_t(y) << 32;
    const uint32_t kinds[] = {kReplayEvent_Blast, kReplayEvent_Damage, kReplayEvent_TeamFirst, kReplayEvent_Notable,
                              kReplayEvent_Kill};
    const uint32_t values[] = {3, 17, 0, 0, 1};
    for (size_t i = 0; i < 5; ++i)
    {
        // A copy: the packed record's fields are not aligned for a reference.
        const ReplayEvent event = events[before + i];
        const uint32_t type = event.type, index = event.index, value = event.value;
        const uint64_t data = event.data;
        EXPECT_EQ(type, kinds[i]) << i;
        EXPECT_EQ(index, 3u) << i;
        EXPECT_EQ(value, values[i]) << i;
        EXPECT_EQ(data, where) << i;
    }
    const uint32_t reason = events[before + 4].extra;
    EXPECT_EQ(reason, 4u) << "the death's reason";
    // 0x3E covers bits 1 to 5, so the other bits of flagsB play no part in the check.
    EXPECT_EQ(b.flagsB & 0x3E, 0) << "each event once";
    const float recordedAt = events[before].time;
    // Exact equality with the recorded time shows that the update restarts the blast clock at the
    // moment of the event. The old start, 2.6 seconds earlier, would count into the next landing.
    EXPECT_EQ(Bits(b.blastStartTime), Bits(recordedAt)) << "the next blast counts from now";
    e.w.Frame();
    EXPECT_EQ(replays->GetSegment()->events.size(), before + 5);
    replays->EndSegment();
}

namespace
{
// The speech manager's lines as they are asked for, before its own rules.
class LoggedSpeech : public SkurlSpeechMan
{
public:
    LoggedSpeech() : SkurlSpeechMan(SkurlSpeechMan::GetStaticClass()) {}
    // The base version is not called, so each request is noted as speaker:kind:flag even where the
    // manager would have refused or replaced it.
    void Say(int32_t speaker, int32_t kind, int32_t flag) override
    {
        said.push_back(std::to_string(speaker) + ":" + std::to_string(kind) + ":" + std::to_string(flag));
    }
    std::vector<std::string> said;
};
} // namespace

// The triggers go to the speech manager in table order, byte A first, and are cleared.
TEST(SkurlEventsTest, SpeechTriggersInTableOrder)
{
    EventWorld e;
    HuxPtr<LoggedSpeech> speech(new LoggedSpeech);
    HuxPtr<Skurl> s = e.Creature(6);
    e.w.Frame();
    // Whatever the first frame said is thrown away, leaving the lines of the triggers set below as
    // the sole content.
    speech->said.clear();
    Skurl::Block& b = s->SkurlBlock();
    b.jumpKind = 1;
    b.events.crateKind = 1;
    b.vehicleHadOccupant = 1;
    b.speech[0] = Skurl::kSpeechA_Jump | Skurl::kSpeechA_ExplosionHit | Skurl::kSpeechA_RevengeHit;
    b.speech[1] = Skurl::kSpeechB_VehicleKill | Skurl::kSpeechB_StaticGunKill | Skurl::kSpeechB_Death |
                  Skurl::kSpeechB_EnterVehicle | Skurl::kSpeechB_EnterStaticGun | Skurl::kSpeechB_Bounce |
                  Skurl::kSpeechB_ThrownFar;
    b.speech[2] = Skurl::kSpeechC_Crate | Skurl::kSpeechC_BeHit;
    e.w.Frame();
    // Twelve triggers make twelve lines: three from byte A, seven from byte B, then two from byte
    // C. Kind 11 comes twice, with flag 1 from byte A and flag 0 from byte C, so neither the kind
    // alone nor the number of lines would be enough to check.
    EXPECT_EQ(speech->said, (std::vector<std::string>{"6:0:0", "6:11:1", "6:44:1", "6:56:1", "6:57:1", "6:14:1",
                                                      "6:54:1", "6:55:1", "6:2:1", "6:1:1", "6:15:1", "6:11:0"}));
    EXPECT_EQ(b.speech[0] | b.speech[1] | b.speech[2], 0);
    speech->said.clear();
    e.w.Frame();
    EXPECT_TRUE(speech->said.empty());
}

// A hit above the revenge minimum makes an enemy attacker the revenge target; hitting back the
// creature that took revenge clears the attacker's target and gives the current creature its
// revenge line.
TEST(SkurlEventsTest, RevengeTargets)
{
    EventWorld e;
    HuxPtr<Skurl> red = e.Creature(1);
    HuxPtr<Skurl> blue = e.Creature(5);
    e.Turn().SetCurrentSkurl(1);
    e.Turn().SetAttacker(0, 1);
    blue->AddPendingDamage(10, 0);
    blue->ApplyPendingDamage();
    EXPECT_EQ(blue->GetRevengeTarget(), 1);
    EXPECT_EQ(red->GetSkurlBlock().speech[0] & Skurl::kSpeechA_RevengeHit, 0);
    // The blue takes its revenge.
    e.Turn().SetCurrentSkurl(5);
    e.Turn().SetAttacker(1, 5);
    red->AddPendingDamage(10, 0);
    red->ApplyPendingDamage();
    EXPECT_EQ(red->GetRevengeTarget(), 5);
    EXPECT_EQ(blue->GetRevengeTarget(), -1);
    EXPECT_NE(blue->GetSkurlBlock().speech[0] & Skurl::kSpeechA_RevengeHit, 0);
    // Nothing above the minimum (0): no revenge.
    HuxPtr<Skurl> other = e.Creature(2);
    // Creature 5 of the other team is still the attacker, so all that is lacking is the damage. A
    // hit of 0 is not above a minimum of 0, as the comparison is strict.
    other->ApplyPendingDamage();
    EXPECT_EQ(other->GetRevengeTarget(), -1);
}

// An explosion blasts the creature from where it stands; the speech it raises is raised once
// for the whole explosion; a lethal one fired from a vehicle defers the kill line of the
// vehicle's enemy occupant to the end of its retreat.
TEST(SkurlEventsTest, ExplosionsBlastSpeakOnceAndDeferTheVehicleKill)
{
    EventWorld e;
    HuxPtr<Skurl> a = e.Creature(0);
    HuxPtr<Skurl> b = e.Creature(1);
    HuxPtr<Skurl> rider = e.Creature(4);
    rider->SkurlBlock().vehicleIndex = 3;
    rider->SetState(kSkurlState_UsingStaticGun);
    ExplosionDesc blast;
    blast.epicentre[0] = a->GetPosition().x;
    blast.epicentre[1] = a->GetPosition().y;
    blast.shockRangeMax = blast.pushRangeMax = 200.0f;
    // Equal near and far damage takes distance out of the sum: the second creature stands 30 units
    // off and still gets the full 150.
    blast.shockDamageNear = blast.shockDamageFar = 150.0f;
    // Comes after the ranges, because the radius is worked out from them.
    blast.ComputeRadius();
    blast.sourceVehicle = 3;
    blast.fallingDamage = true;
    a->ApplyExplosion(blast);
    b->ApplyExplosion(blast);
    for (Skurl* s : {a.Get(), b.Get()})
    {
        EXPECT_EQ(s->GetState(), kSkurlState_Blasted);
        EXPECT_EQ(s->GetSkurlBlock().blastArmsFallDamage, 1);
        EXPECT_EQ(s->GetFallDamageLevel(), 50);
        EXPECT_EQ(s->GetPendingDamage(), 150);
    }
    EXPECT_NE(a->GetSkurlBlock().speech[0] & Skurl::kSpeechA_StaticGunHit, 0) << "no vehicle manager: a gun";
    EXPECT_EQ(b->GetSkurlBlock().speech[0], 0) << "the explosion has spoken";
    EXPECT_EQ(blast.silent, 1);
    // A reference into the rider's own block, not a copy, so the checks after the retreat's end
    // see the pending kill being cleared.
    const Skurl::EventFields& deferred = rider->GetSkurlBlock().events;
    EXPECT_EQ(deferred.vehicleKillPending, 1);
    EXPECT_EQ(deferred.vehicleKillBit, Skurl::kTrigger_StaticGunKill);
    // The deferred line belongs to the creature whose retreat ends, so the rider is made the
    // current one before that call.
    rider->SetIsCurrent(true);
    rider->OnRetreatEnd();
    EXPECT_NE(rider->GetSkurlBlock().speech[1] & Skurl::kSpeechB_StaticGunKill, 0);
    EXPECT_EQ(deferred.vehicleKillPending, 0);
    EXPECT_EQ(deferred.vehicleKillBit, Skurl::kTrigger_None);
    // Another explosion speaks again: not fired from a vehicle, the be-hit line; received, the
    // explosion-hit line too.
    ExplosionDesc other = blast;
    other.sourceVehicle = -1;
    // The copy also took over the mark set by the first explosion. Left at 1, this one would blast
    // without a word.
    other.silent = 0;
    HuxPtr<Skurl> c = e.Creature(2);
    other.epicentre[0] = c->GetPosition().x;
    c->ApplyExplosion(other);
    EXPECT_EQ(c->GetState(), kSkurlState_Blasted);
    EXPECT_NE(c->GetSkurlBlock().speech[2] & Skurl::kSpeechC_BeHit, 0);
    EXPECT_EQ(c->GetSkurlBlock().speech[0], 0);
    HuxPtr<Skurl> d = e.Creature(3);
    other.epicentre[0] = d->GetPosition().x;
    // The blast on the previous creature has set the mark again, so it is cleared once more to
    // make this a new explosion.
    other.silent = 0;
    // Receiving goes further than applying: it raises the explosion-hit trigger in byte 0 on top
    // of the be-hit one, where the direct call above left byte 0 empty.
    d->ReceiveExplosion(other);
    EXPECT_NE(d->GetSkurlBlock().speech[0] & Skurl::kSpeechA_ExplosionHit, 0);
    EXPECT_NE(d->GetSkurlBlock().speech[2] & Skurl::kSpeechC_BeHit, 0);
}

TEST(SkurlEventsTest, ASilentExplosionBlastsWithoutSpeechAndTwoAlikeExplosionsEachSpeak)
{
    const auto blastAt = [](Skurl& s, int32_t vehicle) { return BlastOn(s, 200.0f, 10.0f, vehicle); };
    // The line depends on the source: an explosion from a vehicle raises the gun hit, any other
    // the be-hit. Accepting either lets one helper serve both kinds of row.
    const auto spoke = [](const Skurl& s) {
        const Skurl::Block& b = s.GetSkurlBlock();
        return (b.speech[0] & Skurl::kSpeechA_StaticGunHit) != 0 || (b.speech[2] & Skurl::kSpeechC_BeHit) != 0;
    };
    struct Row
    {
        int32_t vehicle;
        uint8_t silent;
    };
    for (const Row& row : {Row{-1, 0}, Row{-1, 1}, Row{3, 0}, Row{3, 1}})
    {
        EventWorld e;
        HuxPtr<Skurl> a = e.Creature(0);
        ExplosionDesc blast = blastAt(*a, row.vehicle);
        blast.silent = row.silent;
        a->ApplyExplosion(blast);
        EXPECT_EQ(a->GetState(), kSkurlState_Blasted) << "silent or not, it blasts";
        EXPECT_EQ(a->GetPendingDamage(), 10);
        EXPECT_EQ(spoke(*a), row.silent == 0) << row.vehicle << " " << int(row.silent);
        // The mark ends at 1 in both cases: set by the blast if it was 0, kept if it was 1.
        EXPECT_EQ(blast.silent, 1);
    }
    // Same frame, place, reach and source, yet two explosions: the mark is each one's own.
    EventWorld e;
    HuxPtr<Skurl> a = e.Creature(0);
    HuxPtr<Skurl> b = e.Creature(1);
    HuxPtr<Skurl> c = e.Creature(2);
    const ExplosionDesc first = blastAt(*a, 3);
    // Copied before the first is applied, so its mark is still clear. Both are const, yet applying
    // them sets the mark, so the mark can change even through a const description.
    const ExplosionDesc second = first;
    a->ApplyExplosion(first);
    b->ApplyExplosion(second);
    c->ApplyExplosion(first);
    EXPECT_TRUE(spoke(*a));
    EXPECT_TRUE(spoke(*b));
    EXPECT_FALSE(spoke(*c)) << "the first has spoken already";
}

// Surrender is a final state with three effects: the panel and reticle go, later damage is
// refused, and a victory no longer changes the state. A scheduled death ranks above both, so
// neither can be entered once the creature is dying.
TEST(SkurlEventsTest, SurrenderAndVictory)
{
    EventWorld e;
    HuxPtr<Skurl> s = e.Creature(1);
    // The reticle does not come with the plain constructor. It is made visible next, as otherwise
    // the check that it goes would pass without anything having been hidden.
    e.hud->Initialise();
    ASSERT_NE(e.hud->GetAimReticle(), nullptr);
    e.hud->GetAimReticle()->SetVisible(true);
    MatchHarness::ClearLog();
    s->SetSurrendered(true);
    EXPECT_EQ(EventWorld::Calls(), (std::vector<std::string>{"HUD.HidePanel(1)"}));
    EXPECT_FALSE(e.hud->GetAimReticle()->IsShown()) << "a surrendered creature's reticle goes";
    EXPECT_EQ(s->GetState(), kSkurlState_Surrendered);
    EXPECT_TRUE(s->IsSurrendered());
    MatchHarness::ClearLog();
    s->SetSurrendered(true);
    EXPECT_TRUE(EventWorld::Calls().empty()) << "only on change";
    s->AddPendingDamage(20, 0);
    EXPECT_EQ(s->GetPendingDamage(), 0);
    s->SetVictorious(true);
    EXPECT_EQ(s->GetState(), kSkurlState_Surrendered) << "final";
    HuxPtr<Skurl> v = e.Creature(2);
    v->SetVictorious(true);
    EXPECT_EQ(v->GetState(), kSkurlState_Victorious);
    EXPECT_TRUE(v->IsVictorious());
    v->SetVictorious(false);
    EXPECT_FALSE(v->IsVictorious());
    // A dying creature neither surrenders nor celebrates.
    HuxPtr<Skurl> dying = e.Creature(3);
    dying->SetHealth(0);
    ASSERT_TRUE(dying->ScheduleExplosion());
    dying->SetSurrendered(true);
    dying->SetVictorious(true);
    EXPECT_FALSE(dying->IsSurrendered());
    EXPECT_FALSE(dying->IsVictorious());
}

// The first half dirties the creature's per-turn fields and expects the start of the turn to reset
// them. The second half changes one condition at a time and asks whether the turn is still active,
// so its steps build on each other and cannot be reordered.
TEST(SkurlEventsTest, TheTurnsStartAndWhetherItIsStillActive)
{
    EventWorld e;
    HuxPtr<Skurl> s = e.Creature(1);
    s->SetIsCurrent(true);
    Skurl::Block& b = s->SkurlBlock();
    b.flagsA |= Skurl::kA_Moved;
    b.stillFrames = 12;
    b.power = 0.5f;
    b.sinkLatch = 1;
    b.pushTimer = 3.0f;
    b.pushFactor = 0.25f;
    s->OnTurnStart();
    EXPECT_EQ(b.flagsA & Skurl::kA_Moved, 0);
    EXPECT_EQ(b.stillFrames, 0);
    EXPECT_EQ(Bits(b.power), Bits(0.0f));
    EXPECT_EQ(b.sinkLatch, 0);
    EXPECT_EQ(Bits(b.pushTimer), Bits(0.0f));
    // Goes back to 1, where the timer, the power and the counters go back to 0.
    EXPECT_EQ(Bits(b.pushFactor), Bits(1.0f));
    EXPECT_NE(b.speech[0] & Skurl::kSpeechA_TurnStart, 0);

    BaseTurnStats& turn = e.Turn();
    EXPECT_TRUE(s->IsTurnActive()) << "no weapon used";
    turn.SetUsedWeapon(true);
    EXPECT_TRUE(s->IsTurnActive()) << "the end not yet signalled, no retreat";
    s->OnRetreatStart();
    EXPECT_NE(b.flagsA & Skurl::kA_Retreating, 0);
    // A used weapon and a running retreat together end the activity. Pending damage or roping
    // brings it back, each by itself, and a requested roping state is enough without being
    // entered.
    EXPECT_FALSE(s->IsTurnActive());
    s->AddPendingDamage(3, 0);
    EXPECT_TRUE(s->IsTurnActive()) << "damage to show";
    s->ApplyPendingDamage();
    s->RequestState(kSkurlState_Roping);
    EXPECT_TRUE(s->IsTurnActive()) << "roping";
    s->RequestState(kSkurlState_None);
    s->OnRetreatEnd();
    // With the retreat over, the used weapon alone would leave the turn active, as seen before the
    // retreat began. The signalled end is what makes it inactive now.
    turn.SetTurnEndSignalled(true);
    EXPECT_FALSE(s->IsTurnActive());
    // For a creature that is not the current one, damage still to be shown is what makes the turn
    // count as active: one point is enough.
    HuxPtr<Skurl> other = e.Creature(5);
    EXPECT_FALSE(other->IsTurnActive());
    other->AddPendingDamage(1, 0);
    EXPECT_TRUE(other->IsTurnActive());
}

// The hot seat's end forgets the jump, fire and vehicle presses of before and enables them;
// only the first turn in match type 0 keeps to the offered equipment.
TEST(SkurlEventsTest, TheTurnBeginsWithFreshPresses)
{
    EventWorld e;
    HuxPtr<Skurl> s = e.Creature(1);
    Skurl::Block& b = s->SkurlBlock();
    // Every slot is filled and every enable bit cleared, so the test catches a press that survives
    // as well as a slot that was reset or enabled by mistake.
    for (uint32_t slot = 0; slot < Skurl::kInputCount; ++slot)
    {
        b.inputValues[slot] = 1.0f;
        b.inputStates[slot] = InputSlots::kLevel_Positive;
    }
    b.inputEnabled = 0;
    s->OnTurnBegins();
    for (uint32_t slot = 0; slot < Skurl::kInputCount; ++slot)
    {
        const bool fresh = slot == Skurl::kInput_JumpPrimary || slot == Skurl::kInput_JumpSecondary ||
                           slot == Skurl::kInput_FireWeapon || slot == Skurl::kInput_EnterExitVehicle;
        EXPECT_EQ(Bits(b.inputValues[slot]), Bits(fresh ? 0.0f : 1.0f)) << slot;
        EXPECT_EQ(b.inputStates[slot], fresh ? 0 : InputSlots::kLevel_Positive) << slot;
        // The shift binds tighter than the mask, so this reads bit number slot of the enabled set:
        // the four fresh inputs must be on and the others still off.
        EXPECT_EQ((b.inputEnabled >> slot & 1u) != 0, fresh) << slot;
    }
    EXPECT_NE(b.flagsB & Skurl::kB_FirstTurnPassed, 0);
}
