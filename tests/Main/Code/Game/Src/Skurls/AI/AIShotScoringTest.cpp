/*
 * Builds small matches by hand and checks how the shot scorer turns one simulated shot into score
 * terms, subtotals and a place in its list of found shots. A test sets weights for the computer's
 * level, puts creatures around the shot's rest point, records hits in the simulation data, then
 * calls ScoreShot and reads the results back from the shot, the scorer's list and the simulation's
 * event flags. Since weights start at 0, an expected subtotal is usually just the one term under
 * test. Hits must be recorded and weights set before ScoreShot, because a shot is scored only
 * once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AITestKit.h"
#include "HuxScript/Datum.h"
#include "Skurls/AI/AIShotSimData.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Physics/PhysicsMan.h"

namespace
{
constexpr uint32_t kElectromagnet = 13;
constexpr uint32_t kHomingMissile = 22;

// A tester whose equipment reads the test's own gadget values.
struct Scorer : AIShotMan
{
    // The weights the tests set, all else 0.
    Scorer()
    {
        // Clears all levels and not just one, because the rig asks the computer player for its
        // level only after this scorer has been built.
        for (uint32_t level = 0; level < AIShotCharacter::kLevels; ++level)
            GetCharacterRecord(level) = AIShotCharacter{};
    }
    // The equipment number is ignored: whichever item a shot uses, it reads the same section, the
    // one last given to SetGadget.
    const HuxScript::Datum* GetGadgetSection(uint32_t) const override { return gadget.Get(); }
    void SetGadget(const std::string& body)
    {
        // The body is only the inside of the section, so it must be complete statements such as
        // "TargetSize = 12;". The wrapper makes it one named table for the parser.
        const std::string text = "Gadget = { " + body + " }";
        gadget = HuxScript::Datum::Load("gadget", text.data(), text.data() + text.size());
        // A failed ASSERT leaves only this helper; the calling test is marked failed but runs on.
        // The text is printed so that a bad body can be found from the log.
        ASSERT_TRUE(gadget && gadget->GetChildCount() > 0) << text;
    }
    HuxPtr<HuxScript::Datum> gadget;
};

// The round's creatures as the test lists them.
struct Roster : SkurlMan
{
    uint32_t GetCount() const override { return uint32_t(list.size()); }
    // An index past the end gives null instead of reading outside the list, and the second
    // argument has no effect here.
    BaseEntity* GetSkurl(uint32_t index, int32_t) override { return index < list.size() ? list[index] : nullptr; }
    // Plain pointers that own nothing. The shooter is held by the rig and the others by
    // ScoringRig's creatures.
    std::vector<Skurl*> list;
};

// The computer's team 0 with its shooter (the rig's creature at 100, 100) and a scorer whose
// level weights are all 0 until a test sets them.
struct ScoringRig
{
    ScoringRig() : shots(std::make_unique<Scorer>())
    {
        // The shooter gets the same health and collision set-up as the creatures made by Creature,
        // and goes into the roster first, at index 0.
        rig.skurl->SetHealth(100);
        rig.skurl->SetCollision(kGroup_Skurl, 4);
        roster->list.push_back(rig.skurl.Get());
        // Weights() edits the record of this level, so it has to be read before a test sets any
        // weight.
        level = rig.ai->GetCpuLevel();
        data = std::make_unique<AIShotSimData>();
        data->Reset();
    }
    AIShotCharacter& Weights() { return shots->GetCharacterRecord(level); }
    void Set(AIShotCharacterKey key, float value) { Weights().values[key] = value; }
    // Makes a creature and enters it in two lists: the roster, which the scorer can walk, and
    // creatures, which keeps it alive. A test may therefore drop the returned pointer, as the
    // sentry gun and electromagnet tests do. Team 0 is the shooter's side and team 1 the enemy's.
    HuxPtr<Skurl> Creature(int32_t id, int32_t team, int32_t member, XVector2f at, int32_t health = 100)
    {
        HuxPtr<Skurl> made = MatchHarness::Harness::Make<Skurl>(CLSID_Skurl);
        made->SetUp(id, team, member, &at);
        made->SetHealth(health);
        made->SetCollision(kGroup_Skurl, 4);
        roster->list.push_back(made.Get());
        creatures.push_back(made);
        return made;
    }
    // Writes straight into the next slot and bypasses RecordHit, so the damage is exactly what the
    // test gives. Slots fill in call order, which matters where a test refers to a slot by number,
    // and a test must stay within the record's slots.
    void Record(DestructibleEntity* body, float damage)
    {
        data->entities[recorded] = body;
        data->damage[recorded] = damage;
        ++recorded;
    }
    // Reset comes first, so fields not set below hold their reset values. Launch node 0 makes the
    // shot a valid one to file; a test that wants it refused sets -1 afterwards.
    AIShot Shot(uint32_t equip, XVector2f launch, XVector2f target, XVector2f rest) const
    {
        AIShot shot;
        shot.Reset();
        shot.equip = equip;
        shot.launchNode = 0;
        shot.facing = 1;
        shot.launchPosition = launch;
        shot.targetPosition = target;
        shot.restPosition = rest;
        shot.recordedPoint = rest;
        return shot;
    }

    // Members are built in this order and destroyed in reverse, so the scorer is made after the
    // rig and the roster and is gone before either of them.
    AITestKit::Rig rig;
    HuxPtr<Roster> roster{new Roster};
    std::unique_ptr<Scorer> shots;
    uint32_t level = 0;
    std::unique_ptr<AIShotSimData> data;
    std::vector<HuxPtr<Skurl>> creatures;
    uint32_t recorded = 0;
};
} // namespace

TEST(AIShotScoringTest, LandCarvedCountsTowardTheTargetAndNotAtTheLaunchPoint)
{
    struct Row
    {
        const char* name;
        float volume, most;
        XVector2f rest;
        float term, situation;
        bool bigFlag;
    };
    // With a bonus of 10, the term is 10 × volume / most, doubled for a rest on the target. 100 of
    // 200 gives 5, doubled to 10. 900 is capped at 200, giving 10, doubled to 20. The last row has
    // the full 200 but ends 160 away, so it stays at 10. A shot that comes to rest where it was
    // launched gets -1 whatever it carved.
    const std::vector<Row> rows = {
        {"resting at the launch point", 100.0f, 200.0f, {100.0f, 100.0f}, -1.0f, -1.0f, false},
        {"half the most considered, on the target", 100.0f, 200.0f, {400.0f, 100.0f}, 10.0f, 10.0f, false},
        {"more than the most, on the target", 900.0f, 200.0f, {400.0f, 100.0f}, 20.0f, 20.0f, true},
        {"a most of 0 turns the term off", 900.0f, 0.0f, {400.0f, 100.0f}, 0.0f, 0.0f, false},
        {"160 short of the target: no nearness bonus", 200.0f, 200.0f, {240.0f, 100.0f}, 10.0f, 10.0f, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ScoringRig s;
        s.shots->SetGadget("TargetSize = 12;");
        s.Set(kAIShotChar_LandVolumeBonus, 10.0f);
        s.Set(kAIShotChar_LandVolumeMaxConsidered, row.most);
        s.data->landVolume = row.volume;
        AIShot shot = s.Shot(kEquip_Bazooka, {100.0f, 100.0f}, {400.0f, 100.0f}, row.rest);
        shot.aimAngle = 90.0f; // straight at the target: no bend
        // Empties the events left over from building the rig, so the flag read after scoring can
        // only come from ScoreShot.
        s.rig.simulation.TakeEvents();
        s.shots->ScoreShot(*s.data, shot);
        EXPECT_EQ(shot.scored, 1u);
        EXPECT_FLOAT_EQ(shot.terms.landVolume, row.term);
        EXPECT_FLOAT_EQ(shot.terms.situationSubtotal, row.situation);
        // Matters most for the row with a most of 0, where dividing 900 by it would not give a
        // finite number.
        EXPECT_TRUE(std::isfinite(shot.totalScore));
        EXPECT_EQ((s.rig.simulation.TakeEvents() & 0x100) != 0, row.bigFlag);
    }
}

TEST(AIShotScoringTest, AHomingShotEndingNearItsLaunchIsNeverFiled)
{
    for (float distance : {300.0f, 360.0f})
    {
        SCOPED_TRACE(distance);
        ScoringRig s;
        HuxPtr<Skurl> enemy = s.Creature(20, 1, 0, {100.0f + distance, 100.0f});
        s.Record(enemy.Get(), 30.0f);
        AIShot shot = s.Shot(kHomingMissile, {100.0f, 100.0f}, {100.0f + distance, 100.0f}, {100.0f + distance, 100.0f});
        s.shots->ScoreShot(*s.data, shot);
        EXPECT_EQ(shot.scored, 1u);
        // The two distances stand on either side of the limit. At 300 the 30 damage recorded is
        // not even counted, so the term stays 0; at 360 it counts in full and the shot is filed.
        // Both are marked as scored.
        const bool filed = distance > 350.0f;
        EXPECT_EQ(s.shots->NoShotFound(), !filed);
        EXPECT_EQ(shot.terms.enemyDamage, filed ? 30.0f : 0.0f);
        // Scored once: a second call changes nothing.
        const float score = shot.totalScore;
        s.shots->ScoreShot(*s.data, shot);
        EXPECT_EQ(shot.totalScore, score);
        // Read after the second call, so a shot filed twice would show up here as 2.
        EXPECT_EQ(s.shots->GetShotCount(), filed ? 1u : 0u);
    }
}

TEST(AIShotScoringTest, KillsAndDistantHitsCountByTheTargetListAndTheUnpredictability)
{
    struct Row
    {
        const char* name;
        uint32_t targets;
        float damage, distance, multiplier;
        int32_t health;
        float kills, enemyDamage;
        uint32_t flag;
    };
    // Damage is scaled for distance before it is compared with health. At 200 away, 60 × 0.5 = 30
    // is below the health of 50, so the creature is hurt and not killed. Scaling starts at 150,
    // while 149 still counts in full. A kill pays the weight of 100, or 300 when the target list
    // has one entry, and adds nothing to the enemy damage. Event bit 8 goes with a kill and 0x80
    // with a hit survived.
    const std::vector<Row> rows = {
        {"the only target killed: three times", 1, 60.0f, 0.0f, 1.0f, 50, 300.0f, 0.0f, 8},
        {"one of two targets killed", 2, 60.0f, 0.0f, 1.0f, 50, 100.0f, 0.0f, 8},
        {"far from the rest point with 0.5: half", 2, 40.0f, 150.0f, 0.5f, 100, 0.0f, 20.0f, 0x80},
        {"near the rest point with 0.5: in full", 2, 40.0f, 149.0f, 0.5f, 100, 0.0f, 40.0f, 0x80},
        {"far, halved below the health: no kill", 2, 60.0f, 200.0f, 0.5f, 50, 0.0f, 30.0f, 0x80},
        {"a multiplier of 0 leaves the damage whole", 2, 40.0f, 300.0f, 0.0f, 100, 0.0f, 40.0f, 0x80},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ScoringRig s;
        s.shots->SetGadget("AIUnpredictabilityMultiplier = " + std::to_string(row.multiplier) + ";");
        s.Set(kAIShotChar_SkurlDiedScore, 100.0f);
        // Only the length of the target list matters here, so the entries carry no entity and a
        // dummy position.
        for (uint32_t i = 0; i < row.targets; ++i)
            s.shots->AddTarget(nullptr, {0.0f, 0.0f});
        // On the line y = 0, where the creature's placement and its world position agree.
        const XVector2f rest{500.0f, 0.0f};
        HuxPtr<Skurl> enemy = s.Creature(20, 1, 0, {rest.x + row.distance, rest.y}, row.health);
        s.Record(enemy.Get(), row.damage);
        AIShot shot = s.Shot(kEquip_Grenade, {100.0f, 100.0f}, rest, rest);
        s.rig.simulation.TakeEvents();
        s.shots->ScoreShot(*s.data, shot);
        EXPECT_FLOAT_EQ(shot.terms.kills, row.kills);
        EXPECT_FLOAT_EQ(shot.terms.enemyDamage, row.enemyDamage);
        EXPECT_NE(s.rig.simulation.TakeEvents() & row.flag, 0u);
    }
}

TEST(AIShotScoringTest, FriendsHurtCountOnceEachAndAnEmptyTeamStaysFinite)
{
    for (int32_t teamHealth : {0, 200})
    {
        SCOPED_TRACE(teamHealth);
        ScoringRig s;
        // Both team totals are set directly, because the ratio under test is made from them and
        // not from the creatures' own health of 100.
        s.rig.round->SetTeamHealth(0, teamHealth);
        s.rig.round->SetTeamHealth(1, 100);
        s.Set(kAIShotChar_FriendlySkurlPenalty, -1.0f);
        const XVector2f rest{500.0f, 100.0f};
        HuxPtr<Skurl> first = s.Creature(21, 0, 1, {510.0f, 100.0f});
        HuxPtr<Skurl> second = s.Creature(22, 0, 2, {490.0f, 100.0f});
        s.Record(first.Get(), 10.0f);
        s.Record(second.Get(), 10.0f);
        AIShot shot = s.Shot(kEquip_Grenade, {100.0f, 100.0f}, rest, rest);
        s.shots->ScoreShot(*s.data, shot);
        // Each friend's share: the penalty × the damage × (enemies' health / the team's), the
        // team's ratio 1 when it has no health.
        const float share = teamHealth > 0 ? -10.0f * 100.0f / float(teamHealth) : -10.0f;
        EXPECT_EQ(shot.friendlyHits, 2u);
        // At a team health of 200 each friend costs 1 × 10 × 100 / 200 = 5, so the term is -10. At
        // 0 the ratio falls back to 1, each costs 10 and the term is -20.
        EXPECT_FLOAT_EQ(shot.terms.friendlySkurls, 2.0f * share);
        // Adding the running friend term to the subtotal after each body would give 1 + 2 = 3
        // shares; the right sum is 2.
        EXPECT_FLOAT_EQ(shot.terms.hitsSubtotal, 2.0f * share) << "the first friend is not counted twice";
        EXPECT_TRUE(std::isfinite(shot.totalScore));
    }
}

TEST(AIShotScoringTest, AnElectromagnetPullingOneSideScoresAndBothSidesNothing)
{
    struct Row
    {
        const char* name;
        bool enemy, friendly;
        float term;
        uint32_t pullsFriends;
    };
    // The pull fades with the square of the distance: 50² = 2500 against 200² = 40000 leaves 10 ×
    // 0.9375 = 9.375. Both creatures stand 50 from the rest point, so one value serves either
    // side.
    const float pull = 10.0f * (1.0f - 2500.0f / 40000.0f);
    const std::vector<Row> rows = {
        {"enemies only", true, false, pull, 0},
        {"friends only", false, true, pull, 1},
        {"both sides", true, true, 0.0f, 0},
        {"nobody", false, false, 0.0f, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ScoringRig s;
        s.Set(kAIShotChar_ElectromagnetScore, 10.0f);
        // About 500 from the shooter, well beyond the 200 of the pull. Otherwise the shooter,
        // itself on team 0, could count as a friend and spoil the "enemies only" and "nobody"
        // rows.
        const XVector2f rest{600.0f, 0.0f};
        if (row.enemy)
            s.Creature(20, 1, 0, {rest.x + 50.0f, rest.y});
        if (row.friendly)
            s.Creature(21, 0, 1, {rest.x - 50.0f, rest.y});
        AIShot shot = s.Shot(kElectromagnet, {100.0f, 100.0f}, rest, rest);
        s.shots->ScoreShot(*s.data, shot);
        EXPECT_FLOAT_EQ(shot.terms.electromagnet, row.term);
        EXPECT_FLOAT_EQ(shot.terms.situationSubtotal, row.term);
        // Friends alone score as well as enemies alone, so this mark is what tells the two cases
        // apart.
        EXPECT_EQ(shot.pullsFriendsOnly, row.pullsFriends);
    }
}

TEST(AIShotScoringTest, TheMovementSubtotalCountsForWorthwhileShotsAndAlwaysAgainst)
{
    struct Row
    {
        uint32_t equip;
        float score, movement, total;
    };
    // A movement loss is always added: 5 - 2 = 3. A gain counts only when the score is above 5, so
    // 5 stays 5 while 5.5 becomes 7.5. kEquip_SkipGo takes the gain at any score, as in -4 + 3 =
    // -1. All values are exact in binary, so plain equality is enough.
    const std::vector<Row> rows = {
        {kEquip_Bazooka, 5.0f, -2.0f, 3.0f},  {kEquip_Bazooka, 5.0f, 2.0f, 5.0f},
        {kEquip_Bazooka, 5.5f, 2.0f, 7.5f},   {kEquip_Bazooka, -4.0f, 3.0f, -4.0f},
        {kEquip_SkipGo, -4.0f, 3.0f, -1.0f},  {kEquip_SkipGo, 0.0f, 0.5f, 0.5f},
    };
    for (const Row& row : rows)
        EXPECT_EQ(AIShotMan::CombineScore(row.equip, row.score, row.movement), row.total)
            << row.equip << " " << row.score << " " << row.movement;
}

TEST(AIShotScoringTest, OutcomesThatDoNotCountAreScoredButNeverFiled)
{
    // One rig serves all three shots, so the check at the end proves that none of them was filed.
    ScoringRig s;
    // A Prod that touched nobody.
    AIShot prod = s.Shot(12, {100.0f, 100.0f}, {120.0f, 100.0f}, {120.0f, 100.0f});
    prod.totalScore = 0.0f;
    s.shots->ScoreShot(*s.data, prod);
    EXPECT_EQ(prod.scored, 1u);
    // A shot with no launch node, and one with nothing in hand.
    AIShot nowhere = s.Shot(kEquip_Bazooka, {100.0f, 100.0f}, {400.0f, 100.0f}, {400.0f, 100.0f});
    nowhere.launchNode = -1;
    s.shots->ScoreShot(*s.data, nowhere);
    AIShot empty = s.Shot(kEquip_Nothing, {100.0f, 100.0f}, {400.0f, 100.0f}, {400.0f, 100.0f});
    s.shots->ScoreShot(*s.data, empty);
    EXPECT_EQ(nowhere.scored, 1u);
    EXPECT_EQ(empty.scored, 1u);
    EXPECT_TRUE(s.shots->NoShotFound());
}

TEST(AIShotScoringTest, AStrikeThatMissedItsTargetButHitSomeoneElseIsDropped)
{
    struct Row
    {
        const char* name;
        bool hasTarget, targetHit;
        bool filed;
    };
    const std::vector<Row> rows = {
        {"the target among the hits", true, true, true},
        {"another enemy hit, the target missed", true, false, false},
        {"no target entity", false, false, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ScoringRig s;
        const XVector2f rest{500.0f, 0.0f};
        HuxPtr<Skurl> target = s.Creature(20, 1, 0, {rest.x, rest.y});
        HuxPtr<Skurl> other = s.Creature(23, 1, 1, {rest.x + 20.0f, rest.y});
        // The other enemy is recorded before the target, so in the first row the target sits in
        // slot 1 and the scorer has to look past the first hit to find it.
        s.Record(other.Get(), 30.0f);
        if (row.targetHit)
            s.Record(target.Get(), 30.0f);
        AIShot shot = s.Shot(20, {100.0f, 0.0f}, rest, rest);
        shot.targetEntity = row.hasTarget ? target.Get() : nullptr;
        s.shots->ScoreShot(*s.data, shot);
        EXPECT_EQ(shot.scored, 1u);
        EXPECT_EQ(s.shots->GetShotCount(), row.filed ? 1u : 0u);
    }
}

TEST(AIShotScoringTest, BlastsNearTheShooterAndItsFriendsAndAMagnetWeighTheSituation)
{
    struct Row
    {
        const char* name;
        std::string gadget;
        float toShooter, toFriend;
        bool magnet;
        float current, friendTerm, magnetTerm;
    };
    // The recorded distances are squares: the limit of 50 becomes 2500, so 2000 and 2499 are near
    // and 3000 is not. The danger multiplies both blast penalties, giving -10 × 2 = -20 and -4 × 2
    // = -8, and a danger of 0 removes them even at distance 0. The magnet penalty of -3 applies
    // with no blast recorded.
    const std::vector<Row> rows = {
        {"near the shooter only", "", 2000.0f, 3000.0f, false, -10.0f, 0.0f, 0.0f},
        {"near both, danger doubled", "AICloseRangeDanger = 2.0;", 100.0f, 2499.0f, false, -20.0f, -8.0f, 0.0f},
        {"a danger of 0 weighs no blast", "AICloseRangeDanger = 0.0;", 0.0f, 0.0f, false, 0.0f, 0.0f, 0.0f},
        {"none recorded, the shooter pulled by a magnet", "", AIShotSimData::kNoDistance,
         AIShotSimData::kNoDistance, true, 0.0f, 0.0f, -3.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ScoringRig s;
        // Rows without text leave the scorer with no section, which checks that the danger then
        // counts as 1.
        if (!row.gadget.empty())
            s.shots->SetGadget(row.gadget);
        s.Set(kAIShotChar_CloseExplosionDist, 50.0f);
        s.Set(kAIShotChar_CloseToCurrentPenalty, -10.0f);
        s.Set(kAIShotChar_CloseToFriendPenalty, -4.0f);
        s.Set(kAIShotChar_AffectedByMagnetPenalty, -3.0f);
        s.data->closestToShooter = row.toShooter;
        s.data->closestToFriend = row.toFriend;
        s.data->magnetAffected = row.magnet ? 1 : 0;
        AIShot shot = s.Shot(kEquip_Grenade, {100.0f, 0.0f}, {400.0f, 0.0f}, {400.0f, 0.0f});
        s.shots->ScoreShot(*s.data, shot);
        EXPECT_EQ(shot.terms.closeToCurrent, row.current);
        EXPECT_EQ(shot.terms.closeToFriend, row.friendTerm);
        EXPECT_EQ(shot.terms.magnet, row.magnetTerm);
        EXPECT_FLOAT_EQ(shot.terms.situationSubtotal, row.current + row.friendTerm + row.magnetTerm);
    }
}

TEST(AIShotScoringTest, TheThrownCreatureCountsItsDropUnlessFriendsWereHurt)
{
    struct Row
    {
        const char* name;
        float startY, endY;
        bool friendHurt;
        float drop;
    };
    // Height grows upward, so going from 100 to 0 is a drop. The creature thrown from 0 up to 40
    // gets 0, not a negative bonus.
    const std::vector<Row> rows = {
        {"thrown 100 down", 100.0f, 0.0f, false, 50.0f},
        {"thrown up", 0.0f, 40.0f, false, 0.0f},
        {"thrown down, a friend hurt", 100.0f, 0.0f, true, 0.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ScoringRig s;
        s.Set(kAIShotChar_DropEnemyDownBonus, 50.0f);
        const XVector2f rest{500.0f, 0.0f};
        HuxPtr<Skurl> enemy = s.Creature(20, 1, 0, {rest.x + 10.0f, rest.y});
        // A hit of no damage still takes a slot. The enemy must be recorded first, since
        // followUpSlot below names slot 0 as the thrown creature.
        s.Record(enemy.Get(), 0.0f);
        if (row.friendHurt)
        {
            HuxPtr<Skurl> friendly = s.Creature(21, 0, 1, {rest.x - 10.0f, rest.y});
            s.Record(friendly.Get(), 5.0f);
        }
        s.data->followUpSlot = 0;
        s.data->followUpStart = {rest.x + 10.0f, row.startY};
        s.data->followUpLast = {rest.x + 30.0f, row.endY};
        AIShot shot = s.Shot(kEquip_Grenade, {100.0f, 0.0f}, rest, rest);
        s.shots->ScoreShot(*s.data, shot);
        EXPECT_FLOAT_EQ(shot.terms.dropEnemy, row.drop);
        EXPECT_FLOAT_EQ(shot.terms.followUpSubtotal, row.drop) << "an enemy with no bonus weights: the drop alone";
    }
}

TEST(AIShotScoringTest, ASentryGunEarnsHalfItsScorePlacedAndItsScoreForEachEnemyInReach)
{
    ScoringRig s;
    s.Set(kAIShotChar_SentryGunScore, 8.0f);
    const XVector2f rest{1000.0f, 0.0f};
    s.Creature(20, 1, 0, {rest.x - 300.0f, rest.y});
    s.Creature(23, 1, 1, {rest.x + 750.0f, rest.y}); // just out of reach
    s.Creature(21, 0, 1, {rest.x + 100.0f, rest.y}); // a friend is no target
    // Facing starts at 1 and the enemy within reach stands on the left, so the 0 checked below
    // shows that scoring turned the gun.
    AIShot shot = s.Shot(9, {1000.0f, 0.0f}, rest, rest);
    s.shots->ScoreShot(*s.data, shot);
    // Half of 8 for placing the gun plus 8 for the enemy 300 away makes 12. Counting the enemy at
    // 750 or the friend would add 8 more for each.
    EXPECT_FLOAT_EQ(shot.terms.sentryPlacement, 4.0f + 8.0f);
    EXPECT_FLOAT_EQ(shot.terms.hitsSubtotal, 12.0f);
    EXPECT_EQ(shot.facing, 0) << "turned toward the enemy it reaches";
    EXPECT_EQ(s.shots->GetShotCount(), 1u);
}
