// The creature's damage, death and turn events where a second read found them short: what a
// match leaves behind for the next one in the same process, and the paths the first tests did
// not walk.
#include <gtest/gtest.h>

#include "../Physics/Collision/MaskTestKit.h"
#include "HuxScript/DatumError.h"
#include "SkurlTestKit.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Explosion/ExplosionMan.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Rewards/TallyMan.h"
#include "Skurls/Snapshot/GameSnapshot.h"

using namespace SkurlTestKit;

namespace
{
// The two teams of the creature world as two alliances.
void SplitIntoAlliances()
{
    MatchSpec::BeginEdit();
    MatchSpec::SetNumAlliances(2);
    for (uint32_t t = 0; t < 2; ++t)
    {
        MatchSpec::SetAllianceTeam(t, 0, t);
        MatchSpec::SetAllianceTeamCount(t, 1);
    }
    MatchSpec::Validate();
    MatchSpec::EndEdit();
}

class CountedExplosions : public ExplosionMan
{
public:
    void TriggerExplosion(const ExplosionDesc& description) override
    {
        ++count;
        last = description;
    }
    int count = 0;
    ExplosionDesc last;
};
} // namespace

// The same match twice in one process (the determinism runs, a second round): the second's
// explosion speaks as the first's did. Nothing of the first match decides whether an explosion
// of the second has already spoken.
TEST(SkurlEventsReviewProbeTest, AnExplosionSpeaksInEveryMatchAlike)
{
    for (int run = 0; run < 2; ++run)
    {
        CreatureWorld w;
        HuxPtr<Skurl> s = w.Creature(1, {FixtureLand::kFloorX + 30.0f, 100.0f});
        w.Frame();
        s->ApplyExplosion(BlastOn(*s, 100.0f, 10.0f));
        EXPECT_EQ(s->GetState(), kSkurlState_Blasted) << "run " << run;
        EXPECT_NE(s->GetSkurlBlock().speech[2] & Skurl::kSpeechC_BeHit, 0) << "run " << run;
    }
}

// A snapshot loaded into the running match takes it back to a frame it has already played: the
// explosion of that frame speaks again as it did the first time.
TEST(SkurlEventsReviewProbeTest, AnExplosionSpeaksAgainAfterALoad)
{
    CreatureWorld w;
    HuxPtr<Skurl> s = w.Creature(1, {FixtureLand::kFloorX + 30.0f, 100.0f});
    w.Frame();
    GameSnapshot save;
    ASSERT_EQ(GameSnapshot::RequestSave(&save, kSnapshot_ReplayFileCheck), S_OK);
    w.Frame();
    const uint32_t frame = w.world.round.harness.tasks->GetFrameCount();
    s->ApplyExplosion(BlastOn(*s, 100.0f, 10.0f));
    ASSERT_NE(s->GetSkurlBlock().speech[2] & Skurl::kSpeechC_BeHit, 0);
    ASSERT_EQ(GameSnapshot::RequestRestore(&save), S_OK);
    w.Frame();
    ASSERT_EQ(w.world.round.harness.tasks->GetFrameCount(), frame) << "back at the explosion's frame";
    ASSERT_EQ(s->GetState(), kSkurlState_Standing);
    s->ApplyExplosion(BlastOn(*s, 100.0f, 10.0f));
    EXPECT_NE(s->GetSkurlBlock().speech[2] & Skurl::kSpeechC_BeHit, 0);
}

// A turn's own creature whose death on land has begun (its fall after the rope, say, left it
// at 0 before the turn ended) explodes once and lies dead: its used weapon keeps it from being
// killed by anything else, not from the death it is already dying.
TEST(SkurlEventsReviewProbeTest, TheCurrentCreatureDiesOnLandOnce)
{
    CreatureWorld w;
    HuxPtr<CountedExplosions> explosions(new CountedExplosions);
    HuxPtr<Skurl> s = w.Creature(1, {FixtureLand::kFloorX + 30.0f, 100.0f});
    w.Frame();
    s->SetIsCurrent(true);
    w.world.round.turn->SetUsedWeapon(true);
    s->SetHealth(0);
    ASSERT_TRUE(s->ScheduleExplosion());
    for (int i = 0; i < 180; ++i)
        w.Frame();
    EXPECT_EQ(explosions->count, 1);
    EXPECT_EQ(s->GetState(), kSkurlState_Dead);
    EXPECT_TRUE(s->IsDead());
    EXPECT_FALSE(s->IsExplosionScheduled());
}

// The revenge minimum is read when the damage is applied, so a change during the match counts
// from the next hit on.
TEST(SkurlEventsReviewProbeTest, TheRevengeMinimumIsReadWhenDamageIsApplied)
{
    CreatureWorld w(false, "SkurlRevengeMinimum = 0;");
    SplitIntoAlliances();
    HuxPtr<Skurl> red = w.Creature(1, {FixtureLand::kFloorX, 100.0f});
    HuxPtr<Skurl> blue = w.Creature(5, {FixtureLand::kFloorX + 40.0f, 100.0f});
    ASSERT_NE(red->GetAllianceIndex(), blue->GetAllianceIndex());
    w.world.round.turn->SetCurrentSkurl(1);
    w.world.round.turn->SetAttacker(0, 1);
    ASSERT_EQ(GameVars::SetInt("SkurlRevengeMinimum", 20), S_OK);
    struct Row
    {
        int32_t amount;
        int32_t target;
    } const rows[] = {{20, -1}, {21, 1}};
    for (const Row& row : rows)
    {
        blue->AddPendingDamage(row.amount, 0);
        blue->ApplyPendingDamage();
        EXPECT_EQ(blue->GetRevengeTarget(), row.target) << row.amount;
    }
}

namespace
{
// Interests that tell the retreat's, the damage's and the turn's own apart.
constexpr const char* kInterests =
    "Interest = { SkurlRetreatStart = \"Medium\"; VehicleRetreatStart = \"Low\"; SkurlDamageOver = \"VeryLow\"; "
    "SkurlDying = \"VeryHigh\"; } ";
// The interest levels by name.
constexpr int32_t kNone = ActivityMan::kInterest_None, kLowest = 3, kVeryLow = 4, kLow = 5, kMedium = 6, kHigh = 9;
constexpr int32_t kUnchanged = kLowest;
} // namespace

// The retreat's start: the camera's interest in the turn's creature by what it is doing.
TEST(SkurlEventsReviewProbeTest, TheRetreatsStartInterest)
{
    struct Row
    {
        const char* what;
        int32_t state;
        bool pending;
        bool damagePending;
        float retreatTime;
        bool computer;
        bool current;
        int32_t interest;
    } const rows[] = {
        {"on foot", kSkurlState_Standing, false, false, 5.0f, false, true, kMedium},
        {"in a vehicle", kSkurlState_InVehicle, false, false, 5.0f, false, true, kLow},
        {"a computer's", kSkurlState_Standing, false, false, 5.0f, true, true, kNone},
        {"blasted", kSkurlState_Blasted, false, false, 5.0f, false, true, kUnchanged},
        {"blasted by request", kSkurlState_Blasted, true, false, 5.0f, false, true, kUnchanged},
        {"damage pending", kSkurlState_Standing, false, true, 5.0f, false, true, kUnchanged},
        {"no retreat time", kSkurlState_Standing, false, false, 0.0f, false, true, kUnchanged},
        {"not the turn's", kSkurlState_Standing, false, false, 5.0f, false, false, kUnchanged},
    };
    for (const Row& row : rows)
    {
        CreatureWorld w(false, kInterests);
        MatchSpec::BeginEdit();
        MatchSpec::SetTeamAICharacter(0, XString(row.computer ? "Cautious" : ""));
        MatchSpec::EndEdit();
        HuxPtr<Skurl> s = w.Creature(1, {FixtureLand::kFloorX, 100.0f});
        BaseTurnStats& turn = *w.world.round.turn;
        turn.SetDamagePending(row.damagePending);
        turn.SetRetreatTime(row.retreatTime);
        s->SetIsCurrent(row.current);
        if (row.state == kSkurlState_InVehicle)
            s->SkurlBlock().vehicleIndex = 2;
        row.pending ? s->RequestState(row.state) : s->SetState(row.state);
        s->SetActivityInterest(kUnchanged);
        s->OnRetreatStart();
        EXPECT_EQ(s->GetActivityInterest(), row.interest) << row.what;
        EXPECT_EQ((s->GetSkurlBlock().flagsA & Skurl::kA_Retreating) != 0, row.current) << row.what;
    }
}

// The damage shown: a death explosion holds the camera, the turn's creature that had damage to
// show takes the damage-over interest, any other creature whose turn is over drops to none.
TEST(SkurlEventsReviewProbeTest, TheInterestOnceDamageIsShown)
{
    struct Row
    {
        const char* what;
        bool dying;
        bool current;
        int32_t amount;
        bool weaponUsed;
        int32_t interest;
    } const rows[] = {
        {"dying", true, false, 0, true, kHigh},
        {"the turn's, hurt", false, true, 5, true, kVeryLow},
        {"the turn's, unhurt, its weapon unused", false, true, 0, false, kUnchanged},
        {"another, hurt", false, false, 5, true, kNone},
        {"another, unhurt", false, false, 0, false, kNone},
    };
    for (const Row& row : rows)
    {
        CreatureWorld w(false, kInterests);
        HuxPtr<Skurl> s = w.Creature(1, {FixtureLand::kFloorX, 100.0f});
        w.world.round.turn->SetUsedWeapon(row.weaponUsed);
        s->SetIsCurrent(row.current);
        if (row.dying)
        {
            s->SetHealth(0);
            ASSERT_TRUE(s->ScheduleExplosion());
        }
        s->AddPendingDamage(row.amount, 0);
        s->SetActivityInterest(kUnchanged);
        s->ApplyPendingDamage();
        EXPECT_EQ(s->GetActivityInterest(), row.interest) << row.what;
    }
}

namespace
{
class CountedTallies : public TallyMan
{
public:
    CountedTallies() : TallyMan(TallyMan::GetStaticClass()) {}
    void OnGameEvent(const TallyGameEvent&) override { ++count; }
    int count = 0;
};
} // namespace

// A creature of a computer player's simulation (a shot tried, not made) leaves nothing in the
// match's tallies: not when it is poisoned, hurt or killed.
TEST(SkurlEventsReviewProbeTest, ASimulatedCreatureTalliesNothing)
{
    struct Row
    {
        const char* what;
        void (*event)(Skurl&);
    } const rows[] = {
        {"poisoned", [](Skurl& s) { s.Poison(5); }},
        {"hurt",
         [](Skurl& s)
         {
             s.AddPendingDamage(10, 0);
             s.ApplyPendingDamage();
         }},
        {"killed on land",
         [](Skurl& s)
         {
             s.SetHealth(0);
             s.ScheduleExplosion();
         }},
    };
    for (const Row& row : rows)
    {
        CreatureWorld w;
        HuxPtr<CountedTallies> tallies(new CountedTallies);
        HuxPtr<Skurl> s = w.Creature(1, {FixtureLand::kFloorX, 100.0f});
        s->SetSimulationIndex(1);
        ASSERT_NE(s->IsSimulated(), 0);
        row.event(*s);
        EXPECT_EQ(tallies->count, 0) << row.what;
    }
}

// The death explosion is the whole explosion its section describes: the hole it cuts, its
// sound and its camera interest as well as its reach, placed by its offset from the creature.
TEST(SkurlEventsReviewProbeTest, TheDeathExplosionIsTheWholeSection)
{
    CreatureWorld w(false, "SkurlDeathExplosion = { EpicentreOffsetX = 3.0; EpicentreOffsetY = 2.0; "
                           "LandGougeRadius = 40.0; ShockRangeMax = 30.0; ShockDamageMax = 25.0; "
                           "ExplosionSoundName = \"Skurls/Weapons/SkurlDeath\"; ExplosionInterest = \"VeryHigh\"; }");
    HuxPtr<CountedExplosions> explosions(new CountedExplosions);
    HuxPtr<Skurl> s = w.Creature(1, {FixtureLand::kFloorX, 100.0f});
    w.Frame();
    s->SetHealth(0);
    const XVector2f world = s->GetWorldPosition();
    ASSERT_TRUE(s->ScheduleExplosion());
    for (int i = 0; i < 180 && explosions->count == 0; ++i)
        w.Frame();
    ASSERT_EQ(explosions->count, 1);
    const ExplosionDesc& d = explosions->last;
    EXPECT_EQ(Bits(d.landGougeRadius), Bits(40.0f));
    EXPECT_STREQ(d.soundName, "Skurls/Weapons/SkurlDeath");
    EXPECT_EQ(d.interest, 10);
    EXPECT_EQ(Bits(d.radius), Bits(30.0f));
    EXPECT_EQ(Bits(d.epicentre[0]), Bits(world.x + 3.0f));
    EXPECT_EQ(Bits(d.epicentre[1]), Bits(-world.y - 2.0f)) << "landscape y grows down";
    EXPECT_EQ(d.attackerCreature, 1);
    EXPECT_EQ(d.attackerTeam, 0);
}

// The shipped death explosion loads whole, every key given, and cuts its hole.
TEST(SkurlEventsReviewProbeTest, TheShippedDeathExplosionCutsTheLand)
{
    CreatureWorld w;
    HuxPtr<CountedExplosions> explosions(new CountedExplosions);
    {
        MaskTestKit::MountedBundle bundle;
        ASSERT_EQ(GameVars::LoadFile("bootScripts:/Scripts/GameOptions.txt"), S_OK);
    }
    HuxScript::ClearErrors();
    HuxPtr<Skurl> s = w.Creature(1, {FixtureLand::kFloorX, 100.0f});
    std::string reports;
    for (uint32_t i = 0; i < HuxScript::GetErrorCount(); ++i)
        reports += static_cast<const char*>(HuxScript::GetError(i));
    EXPECT_EQ(reports.find("SkurlDeathExplosion"), std::string::npos) << reports;
    w.Frame();
    s->SetHealth(0);
    ASSERT_TRUE(s->ScheduleExplosion());
    for (int i = 0; i < 180 && explosions->count == 0; ++i)
        w.Frame();
    ASSERT_EQ(explosions->count, 1);
    EXPECT_EQ(Bits(explosions->last.landGougeRadius), Bits(40.0f));
    EXPECT_EQ(explosions->last.interest, kHigh);
    EXPECT_EQ(Bits(explosions->last.vehicleDamageMultiplier), Bits(1.0f));
}
