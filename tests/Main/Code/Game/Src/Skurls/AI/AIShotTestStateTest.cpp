// A candidate shot run to rest in a shot world on the whole-turn land with the data set's
// equipment: the tester's driver starts the test, the payload pump carries the shell to the land,
// the explosion's hits and carved land go to the record, a follow-up knocks the hit creature
// back, a HelicopterGun volley spreads inside the helicopter's tolerance, a gun's bullets that did
// not fire explode along the first blast, a volley fired while moving spawns along its path, and
// the same candidates inline and on the trial pool leave the same records and the same AI
// generator state, the match untouched.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "AIShotTestKit.h"
#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/AI/AIMoveSearch.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XApp/LogicalRandom.h"

using namespace AIShotTestKit;

// The plain path from start to finish: one candidate, one shell, one blast, one finished record,
// with no follow-up.
TEST(AIShotTestState, ABazookaShellComesToRestOnTheEnemyAndTheRecordHoldsTheHit)
{
    ShotTestWorld w;
    Skurl* enemy = w.Enemy();
    ASSERT_NE(enemy, nullptr);
    w.shots->candidates.push_back(BazookaOntoEnemy(false));
    const int passes = w.Drive(kEquip_Bazooka);
    // Drive returns 0 when there was nothing to step and limit + 1, here 5001, when the driver
    // never reported done. The two bounds rule out both.
    EXPECT_GT(passes, 0);
    EXPECT_LE(passes, 5000) << "the driver reports the tests done";
    ASSERT_EQ(w.shots->finished.size(), 1u);
    const AIShotSimData& data = w.shots->finished[0].data;
    const AIShot& shot = w.shots->finished[0].shot;
    ASSERT_EQ(w.shots->blasts.size(), 1u) << "one shell, one blast";
    // The shell falls onto the enemy's head, short of the floor.
    EXPECT_NEAR(w.shots->blasts[0].x, EnemyFeet().x, 3.0f);
    // World y grows upwards, so the blast must lie between the enemy's feet and the launch point
    // 60 above them.
    EXPECT_GT(w.shots->blasts[0].y, EnemyFeet().y);
    EXPECT_LT(w.shots->blasts[0].y, EnemyFeet().y + 60.0f);
    EXPECT_NEAR(shot.restPosition.x, EnemyFeet().x, 3.0f) << "the shell's last position";
    // The shell falls straight down, so its flight length is just the launch height minus the
    // blast height.
    EXPECT_NEAR(shot.flightLength, EnemyFeet().y + 60.0f - w.shots->blasts[0].y, 2.0f);
    EXPECT_EQ(data.firstRecorded, 1);
    const int32_t slot = SlotOfSkurl(data, enemy->GetSkurlIndex());
    // SlotOfSkurl gives -1 for a creature that is not in the record, so this has to stop the test
    // before the slot is used as an index.
    ASSERT_GE(slot, 0) << "the enemy under the shell is hit";
    EXPECT_GT(data.damage[slot], 0.0f);
    EXPECT_EQ(data.testState, 4u) << "no follow-up asked";
    EXPECT_EQ(enemy->GetHealth(), 100) << "the match's creature is untouched";
}

TEST(AIShotTestState, AShellOntoTheBareFloorCarvesItAsADiscOfItsDepth)
{
    ShotTestWorld w;
    AIShot shot = BazookaOntoEnemy(false);
    // Moved 45 to the side, the same drop misses the enemy and meets the floor.
    shot.launchPosition.x -= 45.0f;
    w.shots->candidates.push_back(shot);
    w.Drive(kEquip_Bazooka);
    ASSERT_EQ(w.shots->finished.size(), 1u);
    const AIShotSimData& data = w.shots->finished[0].data;
    ASSERT_EQ(w.shots->blasts.size(), 1u);
    EXPECT_NEAR(w.shots->blasts[0].y, EnemyFeet().y, 12.0f) << "on the floor";
    EXPECT_EQ(data.firstCarvedLand, 1);
    EXPECT_GT(data.firstCarve, 0.0f);
    // The gouge radius is the upper limit of a carve; a blast that is not level with the surface
    // may cut less.
    EXPECT_LE(data.firstCarve, data.firstExplosion.landGougeRadius);
    // The volume is three quarters of a full disc: a carve of 10 gives about 235.6 where the whole
    // circle has 314.2. The match is exact, so the factors must be multiplied in the same order as
    // in the code under test.
    EXPECT_EQ(data.landVolume, 0.75f * 3.14159265358979f * data.firstCarve * data.firstCarve);
}

TEST(AIShotTestState, OnIndestructibleLandTheSameShellCarvesNothing)
{
    ShotTestWorld w;
    // This setting belongs to the match and not to w, so it would outlast this test. It is put
    // back before the first ASSERT below, since a failing ASSERT returns at once and would leave
    // it on for the tests that follow.
    MatchSpec::SetLandIndestructible(true);
    AIShot shot = BazookaOntoEnemy(false);
    shot.launchPosition.x -= 45.0f;
    w.shots->candidates.push_back(shot);
    w.Drive(kEquip_Bazooka);
    MatchSpec::SetLandIndestructible(false);
    ASSERT_EQ(w.shots->finished.size(), 1u);
    EXPECT_EQ(w.shots->finished[0].data.landVolume, 0.0f);
    EXPECT_EQ(w.shots->finished[0].data.firstCarvedLand, 0);
    // The blast itself is still recorded; only the carving is left out.
    EXPECT_EQ(w.shots->finished[0].data.firstRecorded, 1);
}

TEST(AIShotTestState, AFollowUpKnocksTheFirstHitCreatureBackInItsWorldCopy)
{
    ShotTestWorld w;
    Skurl* enemy = w.Enemy();
    ASSERT_NE(enemy, nullptr);
    // The knock needs a creature to act on in the shot's world, so the enemy is copied in when the
    // candidate is handed out.
    w.shots->copyIn = {enemy};
    const XVector2f before = enemy->GetWorldPosition();
    w.shots->candidates.push_back(BazookaOntoEnemy(true));
    w.Drive(kEquip_Bazooka);
    ASSERT_EQ(w.shots->finished.size(), 1u);
    const AIShotSimData& data = w.shots->finished[0].data;
    EXPECT_EQ(data.testState, 4u) << "through the follow-up to the finish";
    // Must hold before the slot indexes the entities below.
    ASSERT_GE(data.followUpSlot, 0);
    EXPECT_EQ(data.entities[data.followUpSlot]->GetSkurlIndex(), enemy->GetSkurlIndex());
    EXPECT_GT(data.followUpTime, 0.0f);
    // The sum of both axis distances is above 0 for a move in any direction, and sideways and
    // upward motion cannot cancel out.
    const float moved = std::fabs(data.followUpLast.x - data.followUpStart.x) +
                        std::fabs(data.followUpLast.y - data.followUpStart.y);
    EXPECT_GT(moved, 0.0f) << "the copy was knocked";
    EXPECT_EQ(enemy->GetWorldPosition().x, before.x) << "the match's creature stays";
    EXPECT_EQ(enemy->GetWorldPosition().y, before.y);
}

TEST(AIShotTestState, AHelicopterGunVolleySpreadsInsideTheFlyTolerance)
{
    ShotTestWorld w;
    const XVector2f from{1500.0f, -float(WholeTurnKit::kFloorTop) + 400.0f};
    w.shots->candidates.push_back(Candidate(GetEquipIndex("HelicopterGun"), from, -60.0f, 1.0f));
    // Only the start of the tests is run, with no update after it, so the bullets are still close
    // to where they were spawned.
    w.simulation->BeginAllWorlds();
    ASSERT_FALSE(w.shots->BeginShotTests(GetEquipIndex("HelicopterGun")));
    w.simulation->EndAllWorlds();
    // World 0 is the one that job 0, read at the end, fires into.
    AIPayloadMan* payloads = AISimulationManager::GetPayloadMan(0);
    ASSERT_NE(payloads, nullptr);
    const AIPayloadPool* pool = payloads->GetPool(kPayload_HelicopterGun);
    ASSERT_NE(pool, nullptr);
    uint32_t live = 0;
    for (uint32_t i = 0; i < pool->GetCount(); ++i)
    {
        BasePayload* bullet = pool->Get(i);
        // Paused payloads are idle pool entries with no bullet in flight, so their positions mean
        // nothing here.
        if ((bullet->GetFlags() & kTaskFlag_Paused) != 0)
            continue;
        ++live;
        const XVector2f at = bullet->GetWorldPosition();
        // One pump step of flight past the spread.
        EXPECT_LE(std::fabs(at.x - from.x), 200.0f + 40.0f) << i;
        EXPECT_LE(std::fabs(at.y - from.y), 150.0f + 40.0f) << i;
    }
    // At least two live bullets are needed to speak of a spread at all.
    EXPECT_GE(live, 2u);
    // Every bullet of the ten is accounted for: with 4 in flight, for example, 6 must be left over
    // for the later blasts.
    EXPECT_EQ(w.shots->GetJob(0)->GetSimData().extraBullets, 10u - live) << "the bullets that found no payload";
}

TEST(AIShotTestState, AGunsUnfiredBulletsExplodeAGougeRadiusApartAndAZeroGougeNone)
{
    ShotTestWorld w;
    w.shots->candidates.push_back(BazookaOntoEnemy(false));
    // A real shell is run first only to get a genuine first explosion, which the rows below then
    // alter.
    w.Drive(kEquip_Bazooka);
    ASSERT_EQ(w.shots->finished.size(), 1u);
    ASSERT_EQ(w.shots->blasts.size(), 1u);
    AIShotSimData data = w.shots->finished[0].data;
    const float gouge = data.firstExplosion.landGougeRadius;
    ASSERT_GT(gouge, 0.0f);

    struct Row
    {
        const char* name;
        uint32_t bullets;
        float gouge;
        uint32_t most;
    };
    // The row with four billion bullets checks that the gouge is tested before any loop over the
    // count starts: a step of 0 would put every blast on the same spot and the loop would run
    // nearly for ever. NaN needs a test of its own, because it fails every comparison.
    const Row rows[] = {
        {"a gun of three: two more at most", 2, gouge, 2},
        {"four billion and no gouge: none", 4000000000u, 0.0f, 0},
        {"a gouge that is not a number: none", 5, std::nanf(""), 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Each row works on its own copy, since ApplyExtraBullets changes the record, such as
        // setting the bullet count to 0.
        AIShotSimData extra = data;
        extra.extraBullets = row.bullets;
        extra.firstExplosion.landGougeRadius = row.gouge;
        extra.firstCarvedLand = 0;
        // Drops the blasts heard so far, the real shell's among them, so that only the extra ones
        // are counted.
        w.shots->blasts.clear();
        // The call bypasses Drive, which otherwise opens and closes the worlds around the tests,
        // so the world is opened by hand.
        w.simulation->BeginWorld(0);
        w.shots->ApplyExtraBullets(extra);
        w.simulation->EndWorld(0);
        // An upper limit rather than an exact count, so a volley that ends early also passes.
        EXPECT_LE(w.shots->blasts.size(), size_t(row.most));
        if (row.most > 0)
        {
            EXPECT_EQ(extra.extraBullets, 0u) << "applied";
        }
        // The blasts form a chain: the first lies one gouge radius from the shell's explosion and
        // each later one the same distance from the one before. In rows without blasts the loop
        // does not run.
        XVector2f last = data.firstExplosion.GetWorldPosition();
        for (const XVector2f& at : w.shots->blasts)
        {
            EXPECT_NEAR(std::hypot(at.x - last.x, at.y - last.y), row.gouge, 0.5f);
            last = at;
        }
    }
}

TEST(AIShotTestState, TheFuseComesFromTheHelpersListDrawnFromTheAIGenerator)
{
    ShotTestWorld w;
    // Copied by value, because the pointer leads to the live state, which would change along with
    // any draw and then compare equal to itself.
    const LogicalRandomState match = *LogicalRandom::GetState();
    // The draw depends on the generator, so any of the five listed fuses is accepted.
    const float fuse = w.shots->ChooseFuseTime(kEquip_Grenade);
    EXPECT_TRUE(fuse == 1.0f || fuse == 2.0f || fuse == 3.0f || fuse == 4.0f || fuse == 5.0f) << fuse;
    float own = 3.0f;
    HuxScript::ToNumber(GetEquipDatum(kEquip_Bazooka), "FuseTimeSecs", &own);
    EXPECT_EQ(w.shots->ChooseFuseTime(kEquip_Bazooka), own) << "no list: the definition's own";
    // Checked after both calls, so neither the drawn fuse nor the fixed one may touch the match's
    // state.
    EXPECT_EQ(std::memcmp(&match, LogicalRandom::GetState(), sizeof(match)), 0) << "the match's generator is not drawn";
}

// The same candidates inline and on the trial pool: equal records, equal AI generator state,
// and the match's own snapshot as it was before the tests.
TEST(AIShotTestState, InlineAndThreadedTestsOfTheSameCandidatesRecordTheSame)
{
    // Holds by value all that is compared, since the worlds of a run are gone by the time the two
    // runs meet.
    struct Run
    {
        std::vector<HandedShots::Finished> finished;
        uint32_t next;
        uint32_t before, after;
    };
    // Builds a whole round of its own for each run. The first is torn down before the second
    // starts, so the two share no state and both begin from the same seed.
    auto run = [](const char* vars, bool threaded) {
        ShotTestWorld w(vars, threaded);
        Run r;
        r.before = TaskMan::GetTreeChecksum(w.round.harness.root);
        const XVector2f high{EnemyFeet().x - 120.0f, EnemyFeet().y + 200.0f};
        // Four candidates for two shot worlds, so the worlds have to be used again, and with
        // threads the tests may finish in a different order than they were started. Two of them
        // differ in aim and power, so records that were swapped would not match.
        w.shots->candidates = {BazookaOntoEnemy(true), Candidate(kEquip_Bazooka, high, 20.0f, 0.4f),
                               BazookaOntoEnemy(false), Candidate(kEquip_Bazooka, high, 60.0f, 0.7f)};
        w.Drive(kEquip_Bazooka);
        r.finished = w.shots->finished;
        // Drawing one more number tests the generator's state without looking inside it: one draw
        // too many or too few in either run would shift it.
        r.next = w.map->RandomInt();
        r.after = TaskMan::GetTreeChecksum(w.round.harness.root);
        return r;
    };
    const Run inlineRun = run(kInline, false);
    const Run threadedRun = run(kThreaded, true);
    ASSERT_EQ(inlineRun.finished.size(), 4u);
    ASSERT_EQ(threadedRun.finished.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        const AIShotSimData& a = inlineRun.finished[i].data;
        const AIShotSimData& b = threadedRun.finished[i].data;
        EXPECT_EQ(a.world, b.world);
        // Compares the bytes, which is stricter than ==, as it also tells 0 from -0.
        EXPECT_EQ(std::memcmp(&a.primaryPosition, &b.primaryPosition, sizeof(a.primaryPosition)), 0);
        EXPECT_EQ(a.landVolume, b.landVolume);
        EXPECT_EQ(a.flightLength, b.flightLength);
        EXPECT_EQ(a.elapsed, b.elapsed);
        EXPECT_EQ(a.followUpSlot, b.followUpSlot);
        EXPECT_EQ(a.closestToShooter, b.closestToShooter);
        for (uint32_t s = 0; s < AIShotSimData::kEntitySlots; ++s)
        {
            // Only whether a slot is filled can be compared, since each run creates its own
            // creatures at its own addresses.
            EXPECT_EQ(a.entities[s] == nullptr, b.entities[s] == nullptr) << s;
            EXPECT_EQ(a.damage[s], b.damage[s]) << s;
            EXPECT_EQ(a.push[s].x, b.push[s].x) << s;
            EXPECT_EQ(a.push[s].y, b.push[s].y) << s;
        }
        EXPECT_EQ(inlineRun.finished[i].shot.restPosition.x, threadedRun.finished[i].shot.restPosition.x);
    }
    EXPECT_EQ(inlineRun.next, threadedRun.next) << "the AI generator drew the same";
    // Each run is compared with its own start, which shows that all the shooting took place in the
    // copies.
    EXPECT_EQ(inlineRun.before, inlineRun.after) << "the tests leave the match's snapshot as it was";
    EXPECT_EQ(threadedRun.before, threadedRun.after);
}

// Each candidate starts from the match, not from the world the previous one left: the same
// follow-up shot twice in one world finds the enemy's copy where the match has it both times.
TEST(AIShotTestState, EachCandidateStartsFromAFreshCopyOfTheMatch)
{
    // With a single shot world the second candidate must use the one that the first has just
    // blasted.
    ShotTestWorld w(kOneWorld);
    Skurl* enemy = w.Enemy();
    ASSERT_NE(enemy, nullptr);
    ASSERT_EQ(w.shots->GetJobCount(), 1u);
    w.shots->copyIn = {enemy};
    w.shots->candidates = {BazookaOntoEnemy(true), BazookaOntoEnemy(true)};
    w.Drive(kEquip_Bazooka);
    ASSERT_EQ(w.shots->finished.size(), 2u);
    const AIShotSimData& a = w.shots->finished[0].data;
    const AIShotSimData& b = w.shots->finished[1].data;
    ASSERT_GE(a.followUpSlot, 0);
    // Both runs must use the same slot before the values in it can be compared.
    ASSERT_EQ(a.followUpSlot, b.followUpSlot);
    EXPECT_EQ(a.followUpStart.x, b.followUpStart.x) << "the second test's copy starts where the match has it";
    EXPECT_EQ(a.followUpStart.y, b.followUpStart.y);
    // The end point matches too, so nothing of the first shot, such as its carved land or the
    // knocked copy, changed the course of the second.
    EXPECT_EQ(a.followUpLast.x, b.followUpLast.x);
    EXPECT_EQ(a.followUpLast.y, b.followUpLast.y);
    EXPECT_EQ(a.damage[a.followUpSlot], b.damage[b.followUpSlot]);
    EXPECT_EQ(a.landVolume, b.landVolume);
    EXPECT_EQ(w.shots->finished[0].shot.restPosition.y, w.shots->finished[1].shot.restPosition.y);
}

// A tester made before the round's simulation manager finds it when its tests begin, and a
// second manager (a second round) when that one has gone.
TEST(AIShotTestState, ATesterMadeBeforeItsSimulationManagerFindsItAsItsTestsBegin)
{
    RealTurnKit::Round round(RealTurnKit::DefaultPlacements(), false, std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData",
                             false, kInline);
    round.Open();
    HuxPtr<AIInfluenceMap> map = MatchHarness::Harness::Make<AIInfluenceMap>(CLSID_AIInfluenceMap);
    map->SeedRandom(7);
    ASSERT_EQ(AISimulationManager::GetInstance(), nullptr) << "the fixture has no manager of its own";
    // Made with no manager, so it has no jobs until its tests begin.
    HandedShots early(nullptr);
    EXPECT_EQ(early.GetJobCount(), 0u);
    // The manager lives for one pass of the loop while the tester lives through both. In the
    // second pass, a pointer kept from the first would lead to a destroyed manager.
    for (int roundNo = 0; roundNo < 2; ++roundNo)
    {
        SCOPED_TRACE(roundNo);
        HuxPtr<AISimulationManager> simulation = AISimulationKit::MakeManager();
        simulation->SelectKind(kSimulationKind_Shot);
        // The list grows over the tester's whole life, so it is emptied for the count of one below
        // to hold in both passes.
        early.finished.clear();
        early.candidates = {BazookaOntoEnemy(false)};
        simulation->BeginAllWorlds();
        bool done = early.BeginShotTests(kEquip_Bazooka);
        // When BeginShotTests already reports done, the loop is skipped and nothing is updated.
        for (int pass = 0; pass < 5000 && !done; ++pass)
            done = early.UpdateShotTests(kEquip_Bazooka, !early.candidates.empty());
        simulation->EndAllWorlds();
        // One job for each shot world, and kInline sets two.
        EXPECT_EQ(early.GetJobCount(), 2u);
        ASSERT_EQ(early.finished.size(), 1u);
        EXPECT_EQ(early.finished[0].data.firstRecorded, 1);
        // The worlds are released before the manager finishes, in the same order as in
        // ShotTestWorld's destructor.
        simulation->ReleaseKind(false);
        simulation->Finish();
    }
}


// A volley fired while moving: the movement search's path from the launch node over a corner
// to the path node, each bullet the gadget's spacing further along it than the one before, the
// bullets past its end at the path node. The flame thrower's twenty flames find ten pooled.
TEST(AIShotTestState, AVolleyFiredAlongAPathSpawnsEachBulletASpacingFurtherAlongIt)
{
    ShotTestWorld w;
    const uint32_t equip = GetEquipIndex("StaticFlameThrower");
    const HuxScript::Datum* shipped = GetEquipDatum(equip);
    ASSERT_NE(shipped, nullptr);
    // The change is made on a clone, which leaves the shipped definition as it was, ready to be
    // put back at the end.
    HuxPtr<HuxScript::Datum> spaced = shipped->Clone(true);
    {
        const std::string text = "MaxDistBetweenBullets = 25.0;";
        HuxPtr<HuxScript::Datum> key = HuxScript::Datum::Load("spacing", text.data(), text.data() + text.size());
        ASSERT_TRUE(key);
        HuxScript::Datum* gadget = spaced->Find("Gadget");
        ASSERT_NE(gadget, nullptr);
        // The old key is taken out first, so that the gadget does not hold two of the same name.
        gadget->RemoveChild("MaxDistBetweenBullets");
        gadget->AddChild(key.Get());
    }
    SetEquipDefinition(equip, spaced.Get());
    float spacing = 0.0f;
    // Read back through the table, to be sure that the volley will see 25 and not the shipped
    // spacing.
    ASSERT_TRUE(SUCCEEDED(HuxScript::ToNumber(GetEquipDatum(equip), "Gadget.MaxDistBetweenBullets", &spacing)));
    ASSERT_EQ(spacing, 25.0f);
    // The path runs 100 to the right from a to b, then 100 up from b to c, which gives the length
    // of 200 set on the shot.
    const XVector2f a{1500.0f, -float(WholeTurnKit::kFloorTop) + 300.0f};
    const XVector2f b{a.x + 100.0f, a.y};
    const XVector2f c{b.x, b.y + 100.0f};
    {
        // The search has to be alive while the volley is fired, because the shot carries only the
        // index of its last node, not the path itself.
        AIMoveSearch search(w.simulation.Get());
        // The start becomes node 0, which is why the corner names 0 as its parent and comes back
        // as node 1.
        search.StartUntimed(-1, -1, a.x, a.y, 0.0f);
        AINodeRequest corner;
        corner.parent = 0;
        corner.kind = 0;
        corner.x = b.x;
        corner.y = b.y;
        const int32_t middle = search.AddNode(corner);
        ASSERT_EQ(middle, 1);
        AINodeRequest end = corner;
        end.parent = middle;
        end.x = c.x;
        end.y = c.y;
        const int32_t last = search.AddNode(end);
        ASSERT_EQ(last, 2);
        AIShot shot = Candidate(equip, a, 0.0f, 0.0f);
        // The path is followed from its end: node 2 leads back through its parent, the corner, to
        // the launch node.
        shot.pathNode = last;
        shot.pathLength = 200.0f;
        w.shots->candidates.push_back(shot);
        w.simulation->BeginAllWorlds();
        ASSERT_FALSE(w.shots->BeginShotTests(equip));
        w.simulation->EndAllWorlds();
    }
    SetEquipDefinition(equip, shipped);
    const AIPayloadPool* pool = AISimulationManager::GetPayloadMan(0)->GetPool(kPayload_StaticFlameThrower);
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(pool->GetCount(), 10u);
    // Bullet i lies 25 * i along the path. Bullet 4, at 100, is exactly on the corner; bullet 5,
    // at 125, is 25 above it; bullet 8, at 200, is at the end; and bullet 9, at 225, would be past
    // it and stays at c.
    for (uint32_t i = 0; i < pool->GetCount(); ++i)
    {
        SCOPED_TRACE(i);
        const float along = 25.0f * float(i);
        const XVector2f expected = along <= 100.0f   ? XVector2f{a.x + along, a.y}
                                   : along <= 200.0f ? XVector2f{b.x, b.y + along - 100.0f}
                                                     : c;
        // The launch position is read instead of the current one, so any flight since the spawn
        // does not count.
        const XVector2f at = pool->Get(i)->GetLaunchPosition();
        EXPECT_NEAR(at.x, expected.x, 1e-3f);
        EXPECT_NEAR(at.y, expected.y, 1e-3f);
    }
    // Twenty flames less the ten pooled payloads leave ten over.
    EXPECT_EQ(w.shots->GetJob(0)->GetSimData().extraBullets, 10u);
}
