// The round's explosion manager on the harness's physics world: pending explosions and their
// activities, the damage two updates after the trigger, the land cuts in key order, and what
// its snapshot keeps (the delay, the serial, the cuts not yet made).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "../Match/Harness/ClassSwap.h"
#include "../Physics/PhysicsTestKit.h"
#include "SeenLandCuts.h"
#include "../AI/AISimulationKit.h"
#include "Skurls/AI/AIInfluenceMap.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Input/PadInteractionMan.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/TaskTree/TrackedKeys.h"

using PhysicsTestKit::TestCrate;

namespace
{
constexpr const char* kVars = "GameVars = { SoilCutOutDamage = 10; AllIndestructableLand = false; "
                              "UseLegacyExplosionYOffsetMode = false; }";

// The round these tests play in: activities, camera, a recording explosion manager and one crate.
// Calling the manager's Update directly counts updates while game time stands still, so an
// explosion stays pending after it has been applied.
struct Round
{
    explicit Round(const char* vars = kVars) : round(vars)
    {
        activities = round.harness.Attach<ActivityMan>(CLSID_ActivityMan);
        camera = round.harness.Attach<CameraMan>(CLSID_CameraMan);
        // The swap has to be alive during the Attach: the manager is asked for under
        // ExplosionMan's own class id and comes back as SeenLandCuts, which records the cuts it
        // passes on. It ends with the constructor.
        MatchHarness::ClassSwap swap(SeenLandCuts::GetStaticClass(), ExplosionMan::GetStaticClass());
        explosions = round.harness.Attach<SeenLandCuts>(CLSID_ExplosionMan);
        body = round.Crate();
    }
    // A blast on the body: damage everywhere in reach, a gouge of 40.
    ExplosionDesc OnBody() const
    {
        ExplosionDesc d(body->GetPreviousLandscapePosition());
        // ComputeRadius comes after the ranges, which it reads. The gouge makes the blast queue a
        // land cut as soon as it is triggered, without waiting for the damage delay.
        d.shockRangeMax = d.pushRangeMax = 50.0f;
        d.shockDamageNear = d.shockDamageFar = 20.0f;
        d.landGougeRadius = 40.0f;
        d.ComputeRadius();
        return d;
    }
    std::vector<uint8_t> Save() const
    {
        std::vector<uint8_t> bytes(explosions->GetSnapshotSize(0));
        EXPECT_EQ(explosions->SaveSnapshot(bytes.data()), bytes.size());
        return bytes;
    }
    void Load(const std::vector<uint8_t>& bytes) const
    {
        // A load has two steps: the bytes are taken over first and PostSnapshotLoad follows, so
        // the tests see the state as it stands after both.
        EXPECT_EQ(explosions->LoadSnapshot(bytes.data()), bytes.size());
        explosions->PostSnapshotLoad();
    }

    PhysicsTestKit::PhysicsRound round;
    HuxPtr<ActivityMan> activities;
    HuxPtr<CameraMan> camera;
    HuxPtr<SeenLandCuts> explosions;
    HuxPtr<TestCrate> body;
};

TEST(ExplosionManTest, TheDamageLandsInTheThirdUpdateAndASnapshotKeepsTheDelay)
{
    Round r;
    r.explosions->TriggerExplosion(r.OnBody());
    ASSERT_EQ(r.explosions->GetPendingCount(), 1u);
    EXPECT_EQ(r.activities->GetCount(), 1u) << "the explosion holds the turn";
    r.explosions->Update(0.0f);
    // An entry starts with a delay of 2; after one update 1 is left, and that is what is saved.
    // After the load one update uses it up and the next applies the damage. The body's own count
    // is not in these bytes, so it goes on from 1 to 2.
    const std::vector<uint8_t> afterOne = r.Save();
    r.explosions->Update(0.0f);
    EXPECT_EQ(r.body->explosions, 0);
    r.explosions->Update(0.0f);
    EXPECT_EQ(r.body->explosions, 1) << "the third update";
    r.Load(afterOne);
    r.explosions->Update(0.0f);
    EXPECT_EQ(r.body->explosions, 1) << "the loaded entry has one frame still to wait";
    r.explosions->Update(0.0f);
    EXPECT_EQ(r.body->explosions, 2);
}

TEST(ExplosionManTest, TheHundredthExplosionRetiresTheFirstAndItsActivity)
{
    Round r;
    for (int i = 0; i < 99; ++i)
    {
        ExplosionDesc d = r.OnBody();
        d.epicentre[0] = float(i);
        r.explosions->TriggerExplosion(d);
    }
    // Read before the next trigger, since that one drops entry 0 and the index then belongs to
    // another explosion.
    const uint32_t firstActivity = uint32_t(r.explosions->GetPending(0).activityId);
    ExplosionDesc last = r.OnBody();
    last.epicentre[0] = 1000.0f;
    r.explosions->TriggerExplosion(last);
    EXPECT_EQ(r.explosions->GetPendingCount(), 99u);
    EXPECT_EQ(r.activities->GetCount(), 99u);
    EXPECT_FALSE(r.activities->IsActive(int32_t(firstActivity))) << "entry 0's activity went with it";
    EXPECT_EQ(r.explosions->GetPending(0).description.epicentre[0], 98.0f) << "the last entry took its place";
    EXPECT_EQ(r.explosions->GetPending(98).description.epicentre[0], 1000.0f);
    // The moved entry answers under its new index.
    const ActivityMan::Block& block = r.activities->GetBlock();
    bool keyed = false;
    // An activity's key holds the manager's handle in the low half and the entry's index in the
    // high half. Equal to the bare handle means index 0; had the move from 98 to 0 not rekeyed the
    // activity, the high half would still be 98.
    for (uint32_t i = 0; i < block.count; ++i)
        keyed = keyed || (int32_t(block.records[i].id) == r.explosions->GetPending(0).activityId &&
                          block.records[i].handle == uint64_t(r.explosions->GetHandle()));
    EXPECT_TRUE(keyed) << "key (handle, 0)";
}

TEST(ExplosionManTest, ASimulatedExplosionGoesStraightToItsWorldAndNothingElseHappens)
{
    // Three worlds; a traversal trial holds them, world 2's table sharing the match's body.
    Round r("GameVars = { AIMaxSimulations = { Traversal = 3; } SoilCutOutDamage = 10; "
            "AllIndestructableLand = false; UseLegacyExplosionYOffsetMode = false; }");
    HuxPtr<AISimulationManager> worlds = AISimulationKit::MakeManager(false);
    worlds->Initialise();
    ASSERT_EQ(worlds->GetWorldCount(), 3u);
    worlds->SelectKind(kSimulationKind_Traversal);
    ExplosionDesc d = r.OnBody();
    d.SetSimulationIndex(2);
    // In the real world these values would start a shake and the gouge from OnBody would queue a
    // cut; the zeros below therefore show that a simulated blast skips both, along with the
    // pending table, the activity and the serial.
    d.shakeMagnitude[0] = d.shakeFrequency[0] = d.shakeDuration = 1.0f;
    r.explosions->TriggerExplosion(d);
    worlds->ReleaseKind(false);
    worlds->Finish();
    EXPECT_EQ(r.body->explosions, 1) << "applied in the same call";
    EXPECT_EQ(r.explosions->GetPendingCount(), 0u);
    EXPECT_EQ(r.explosions->GetLandCutCount(), 0u);
    EXPECT_EQ(r.activities->GetCount(), 0u);
    EXPECT_EQ(r.camera->GetShake().state, 0u);
    EXPECT_EQ(r.explosions->GetSerial(), 0u);
}

TEST(ExplosionManTest, AWantedShakeStartsTheCamerasShake)
{
    Round r;
    ExplosionDesc d = r.OnBody();
    // A shake needs some magnitude, some frequency and some length. The axes need not agree, here
    // y for the one and x for the other, and the fade-off alone is length enough.
    d.shakeMagnitude[1] = 2.0f;
    d.shakeFrequency[0] = 3.0f;
    d.shakeFadeOffDuration = 0.5f;
    r.explosions->TriggerExplosion(d);
    EXPECT_EQ(r.camera->GetShake().state, 1u);
    EXPECT_EQ(r.camera->GetShake().magnitude.y, 2.0f);
    EXPECT_EQ(r.camera->GetShake().fadeOffDuration, 0.5f);
    Round quiet;
    ExplosionDesc still = quiet.OnBody();
    still.shakeMagnitude[0] = 2.0f;
    still.shakeDuration = 1.0f;
    quiet.explosions->TriggerExplosion(still);
    EXPECT_EQ(quiet.camera->GetShake().state, 0u) << "no frequency, no shake";
}

TEST(ExplosionManTest, CutsReachTheLandInKeyOrderAndEqualKeysInArrivalOrder)
{
    Round r;
    // Each x is ten times the number of cuts queued before it, so it records arrival: 0, 10, 20,
    // 30. Sorting by key must be stable to give 10, 30 for key 3 and then 0, 20 for key 5.
    for (int16_t key : {5, 3, 5, 3})
        r.explosions->AddLandCut(key, int16_t(10 * r.explosions->GetLandCutCount()), 0, 8, 65535, 0);
    r.explosions->Update(0.0f);
    ASSERT_EQ(r.explosions->seen.size(), 4u);
    const int16_t keys[] = {3, 3, 5, 5};
    const int16_t xs[] = {10, 30, 0, 20};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(r.explosions->seen[i].cut.key, keys[i]) << i;
        EXPECT_EQ(r.explosions->seen[i].cut.x, xs[i]) << i;
    }
    EXPECT_EQ(r.explosions->GetLandCutCount(), 0u) << "the list is emptied";
}

TEST(ExplosionManTest, TheSoilSetsTheCutsStrength)
{
    struct Row
    {
        const char* what;
        float nearDamage, farDamage, gouge;
        bool cut;
        uint16_t strength;
    };
    // Soil 10; shock 10..30 over 10..30: the damage falls to 10 at 30, so r = 30.
    for (const Row& row : {Row{"fall-off to the soil's damage at 30: 30 / 40", 30.0f, 10.0f, 40.0f, true, 49151},
                           Row{"equal damages below the soil's: strength 0, still queued", 5.0f, 5.0f, 40.0f, true, 0},
                           Row{"equal damages at the soil's: the whole range", 10.0f, 10.0f, 20.0f, true, 65535},
                           Row{"no gouge: nothing", 30.0f, 10.0f, 0.0f, false, 0}})
    {
        SCOPED_TRACE(row.what);
        Round r;
        ExplosionDesc d = r.OnBody();
        d.shockRangeMin = 10.0f;
        d.shockRangeMax = 30.0f;
        d.shockDamageNear = row.nearDamage;
        d.shockDamageFar = row.farDamage;
        d.landGougeRadius = row.gouge;
        // The strength is the distance r up to which the damage reaches the soil's, divided by the
        // gouge radius, held to 1 and scaled by 65535: 30 / 40 gives 49151.25, cut to 49151. In
        // the third row 30 / 20 is held to 65535. In the second the damage is below the soil's
        // everywhere, so r is 0.
        r.explosions->CutLandscape(d, false);
        ASSERT_EQ(r.explosions->GetLandCutCount(), row.cut ? 1u : 0u);
        if (row.cut)
        {
            EXPECT_EQ(r.explosions->GetLandCut(0).strength, row.strength);
            EXPECT_EQ(r.explosions->GetLandCut(0).radius, uint16_t(row.gouge));
        }
    }
}

TEST(ExplosionManTest, ACutRaisesTheComputerPlayersBlastAtItsCell)
{
    Round r;
    if (LandscapeMan::Get() == nullptr)
        r.round.harness.MakeLandscape();
    HuxPtr<AIInfluenceMap> map = r.round.harness.Attach<AIInfluenceMap>(CLSID_AIInfluenceMap);
    ASSERT_TRUE(map);
    map->Update(0.0f);
    ASSERT_TRUE(map->IsReady());
    ExplosionDesc d = r.OnBody();
    // The explosion keeps landscape coordinates and the map is read in world ones, hence
    // GetWorldPosition with its turned y.
    const XVector2f at = d.GetWorldPosition();
    r.explosions->CutLandscape(d, false);
    EXPECT_EQ(map->GetChannelAt(at, 3), 30);
    d.landGougeRadius = 0.0f;
    r.explosions->CutLandscape(d, false);
    EXPECT_EQ(map->GetChannelAt(at, 3), 30) << "no cut, no blast";
    TaskMan::DetachChild(r.round.harness.root.Get(), map.Get());
}

TEST(ExplosionManTest, IndestructibleLandIsCutOnlyWhenForced)
{
    Round r("GameVars = { SoilCutOutDamage = 0; AllIndestructableLand = true; UseLegacyExplosionYOffsetMode = false; }");
    ASSERT_TRUE(r.explosions->IsAllLandIndestructible());
    // The trigger path does not force its cut, so the land setting stops it. The direct call with
    // true gets past the setting, and the force is kept in the cut's flag.
    r.explosions->TriggerExplosion(r.OnBody());
    EXPECT_EQ(r.explosions->GetLandCutCount(), 0u) << "an explosion";
    r.explosions->CutLandscape(r.OnBody(), true);
    ASSERT_EQ(r.explosions->GetLandCutCount(), 1u) << "a creature's spawn hole";
    EXPECT_EQ(r.explosions->GetLandCut(0).flag, 1u);
}

TEST(ExplosionManTest, SerialsRunOnAfterALoad)
{
    Round r;
    ExplosionDesc d;
    d.SetSimulationIndex(-1);
    EXPECT_EQ(d.idSerial, 1u);
    d.SetSimulationIndex(-1);
    EXPECT_EQ(d.idSerial, 2u);
    const std::vector<uint8_t> saved = r.Save();
    // Drawn after the save, so it is not in the saved bytes: the loaded manager goes on from 2 and
    // gives 3. A serial kept for the whole process would give 4, one lost in the load 1.
    d.SetSimulationIndex(-1);
    // Made while the first round still exists; the newer manager becomes the one that
    // SetSimulationIndex draws from, as the owner check shows.
    Round fresh;
    fresh.Load(saved);
    d.SetSimulationIndex(-1);
    EXPECT_EQ(d.idSerial, 3u) << "n + 1 after the load of n";
    EXPECT_EQ(d.idOwner, fresh.explosions->GetHandle());
}

// A cut queued by an explosion and saved before the manager's next update is made by the
// world the snapshot is loaded into.
TEST(ExplosionManTest, AQueuedCutTravelsInTheSnapshot)
{
    std::vector<uint8_t> saved;
    std::vector<SeenLandCuts::Seen> unbroken;
    {
        Round r;
        r.explosions->TriggerExplosion(r.OnBody());
        // Saved before the update that empties the list; the same round then plays on to give the
        // result that the loaded one must match.
        saved = r.Save();
        r.explosions->Update(0.0f);
        unbroken = r.explosions->seen;
    }
    ASSERT_EQ(unbroken.size(), 1u);
    Round fresh;
    fresh.Load(saved);
    fresh.explosions->Update(0.0f);
    ASSERT_EQ(fresh.explosions->seen.size(), 1u);
    EXPECT_EQ(std::memcmp(&fresh.explosions->seen[0].cut, &unbroken[0].cut, sizeof(LandCut)), 0);
}

// A body that blows up when an explosion hits it, as a crate or a creature does: its explosion
// is set off while the manager applies the first.
struct Chain : TestCrate
{
    ExplosionMan* manager = nullptr;
    ExplosionDesc next;
    // Without this the body's own explosion, which hits it too, would set off another each time
    // and the chain would not end.
    bool fired = false;
    // A chain body in the round; its next explosion is one on itself.
    static HuxPtr<Chain> On(Round& r)
    {
        HuxPtr<Chain> chain(new Chain);
        r.round.harness.root->AddChild(chain.Get());
        chain->SetCollision(kGroup_Crate, 3);
        chain->SetCollidable(true);
        chain->AddToCollisionGroup();
        chain->manager = r.explosions.Get();
        chain->next = ExplosionDesc(chain->GetPreviousLandscapePosition());
        // With a range and nothing else the blast carries no damage and no gouge: it reaches the
        // body, which counts it, and leaves the land alone.
        chain->next.shockRangeMax = 50.0f;
        chain->next.ComputeRadius();
        return chain;
    }
    void ApplyExplosion(const ExplosionDesc& d) override
    {
        TestCrate::ApplyExplosion(d);
        if (manager != nullptr && !fired)
        {
            fired = true;
            // Runs inside the manager's loop over the pending entries, so the table grows, or with
            // a full table changes places, while the loop is on it.
            manager->TriggerExplosion(next);
        }
    }
};

TEST(ExplosionManTest, AnExplosionSetOffWhileOthersApplyWaitsItsOwnDelay)
{
    Round r;
    HuxPtr<Chain> chain = Chain::On(r);
    const ExplosionDesc first = chain->next;
    r.explosions->TriggerExplosion(first);
    for (int update = 1; update <= 3; ++update)
        r.explosions->Update(0.0f);
    ASSERT_EQ(chain->explosions, 1);
    // The first is applied but still pending, since its second of game time is not over; the new
    // one stands behind it at index 1.
    ASSERT_EQ(r.explosions->GetPendingCount(), 2u);
    EXPECT_EQ(r.explosions->GetPending(1).frameDelay, 2) << "not counted down by the update that set it off";
    // Updates four and five use up the delay of 2 and the sixth applies it.
    r.explosions->Update(0.0f);
    r.explosions->Update(0.0f);
    EXPECT_EQ(chain->explosions, 1);
    r.explosions->Update(0.0f);
    EXPECT_EQ(chain->explosions, 2) << "its own third update";
}

// The same with the table full: the one set off retires entry 0 and lands at the last index,
// among the entries the update is still counting down, and still waits its own delay.
TEST(ExplosionManTest, AnExplosionSetOffIntoAFullTableWhileOthersApplyWaitsItsOwnDelay)
{
    Round r;
    HuxPtr<Chain> chain = Chain::On(r);
    const ExplosionDesc first = chain->next;
    chain->next.epicentre[0] += 1.0f;
    r.explosions->TriggerExplosion(first);
    // The rest of the table: far from every body.
    ExplosionDesc far({-100000.0f, -100000.0f});
    far.shockRangeMax = 1.0f;
    far.ComputeRadius();
    // Starts at 1 as the first explosion already holds index 0; it is the one the third update
    // applies and the one that gets retired.
    for (uint32_t i = 1; i < ExplosionMan::kMaxPending; ++i)
        r.explosions->TriggerExplosion(far);
    ASSERT_EQ(r.explosions->GetPendingCount(), ExplosionMan::kMaxPending);
    for (int update = 1; update <= 3; ++update)
        r.explosions->Update(0.0f);
    ASSERT_EQ(chain->explosions, 1);
    ASSERT_EQ(r.explosions->GetPendingCount(), ExplosionMan::kMaxPending);
    // The retirement moved entry 98 to 0 and freed this index. The update has not come to it yet
    // when the blast is set off, so it has to leave the entry out of its countdown.
    const ExplosionMan::PendingEntry& setOff = r.explosions->GetPending(ExplosionMan::kMaxPending - 1);
    ASSERT_EQ(setOff.description.epicentre[0], chain->next.epicentre[0]) << "the new one at the last index";
    EXPECT_EQ(setOff.frameDelay, 2) << "not counted down by the update that set it off";
    EXPECT_EQ(setOff.applied, 0u);
    r.explosions->Update(0.0f);
    r.explosions->Update(0.0f);
    EXPECT_EQ(chain->explosions, 1);
    r.explosions->Update(0.0f);
    EXPECT_EQ(chain->explosions, 2) << "its own third update";
}

TEST(ExplosionManTest, ALoadedCountBeyondTheTablesIsCut)
{
    Round r;
    r.explosions->TriggerExplosion(r.OnBody());
    std::vector<uint8_t> bytes = r.Save();
    const uint32_t many = 500;
    // Both offsets are taken from the start of the bytes, which holds only as long as the state
    // comes first in the snapshot, the block first in the state and the count first in the cuts.
    std::memcpy(bytes.data() + offsetof(ExplosionMan::Block, count), &many, sizeof(many));
    const uint32_t cuts = 5000;
    std::memcpy(bytes.data() + offsetof(ExplosionMan::State, cuts), &cuts, sizeof(cuts));
    r.Load(bytes);
    EXPECT_EQ(r.explosions->GetPendingCount(), 99u);
    EXPECT_EQ(r.explosions->GetLandCutCount(), 1024u);
    r.explosions->Update(0.0f);
    EXPECT_EQ(r.explosions->seen.size(), 1024u) << "no record read beyond the table";
}

TEST(ExplosionManTest, AnUpdateTakesAtMost1024Cuts)
{
    Round r;
    // Cuts of equal key stay in arrival order, so a last x of 1023 shows that the first 1024 were
    // kept and the six after them dropped.
    for (uint32_t i = 0; i < 1030; ++i)
        r.explosions->AddLandCut(0, int16_t(i), 0, 4, 0, 0);
    EXPECT_EQ(r.explosions->GetLandCutCount(), 1024u);
    r.explosions->Update(0.0f);
    EXPECT_EQ(r.explosions->seen.size(), 1024u);
    EXPECT_EQ(r.explosions->seen.back().cut.x, 1023);
}

TEST(ExplosionManTest, CutFieldsSaturateAndAPointThatIsNoNumberCutsNothing)
{
    struct Row
    {
        float x, radius, strength;
        int16_t outX;
        uint16_t outRadius, outStrength;
    };
    // Values beyond a field's range are held at its ends, and the rest lose their fraction towards
    // zero: -7.9 becomes -7, 12.7 becomes 12, and half strength is 0.5 * 65535 = 32767.5, so
    // 32767.
    for (const Row& row : {Row{1e9f, 1e9f, 2.0f, 32767, 65535, 65535}, Row{-1e9f, -5.0f, -1.0f, -32768, 0, 0},
                           Row{-7.9f, 12.7f, 0.5f, -7, 12, 32767}})
    {
        LandCut cut{};
        ASSERT_TRUE(LandCut::Make(0, row.x, 0.0f, row.radius, row.strength, 0, &cut));
        EXPECT_EQ(cut.x, row.outX) << row.x;
        EXPECT_EQ(cut.radius, row.outRadius) << row.radius;
        EXPECT_EQ(cut.strength, row.outStrength) << row.strength;
    }
    LandCut cut{};
    EXPECT_FALSE(LandCut::Make(0, std::nanf(""), 0.0f, 4.0f, 1.0f, 0, &cut));
    Round r;
    for (float bad : {std::numeric_limits<float>::infinity(), std::nanf("")})
    {
        ExplosionDesc d = r.OnBody();
        d.epicentre[1] = bad;
        // Forced, so that the land setting cannot be what stops the cut. Infinity is refused here,
        // unlike the finite 1e9 above, which is held at the edge.
        r.explosions->CutLandscape(d, true);
    }
    EXPECT_EQ(r.explosions->GetLandCutCount(), 0u);
}

TEST(ExplosionManTest, APendingExplosionIsTrackedByIndexInWorldCoordinates)
{
    Round r;
    r.explosions->TriggerExplosion(ExplosionDesc({10.0f, 20.0f}));
    TrackedVector2 value{};
    r.explosions->GetIndexedValue(kTrackKey_Pos2, &value, 0);
    EXPECT_EQ(value.x, 10.0f);
    EXPECT_EQ(value.y, -20.0f);
    EXPECT_EQ(value.answered, 1u);
    TrackedVector2 beyond{};
    // Index 1 is one past the only entry: the query still counts as answered, with a zero position
    // instead of whatever the table holds there.
    r.explosions->GetIndexedValue(kTrackKey_Pos2, &beyond, 1);
    EXPECT_EQ(beyond.answered, 1u);
    EXPECT_EQ(beyond.x + beyond.y, 0.0f);
    const TrackedVector2 moved{30.0f, 40.0f, 1};
    // Set and get both turn y: 40 in world coordinates is stored as -40, and comes back as 40.
    r.explosions->SetIndexedValue(kTrackKey_Pos2, &moved, 0);
    EXPECT_EQ(r.explosions->GetPending(0).description.epicentre[1], -40.0f) << "kept in landscape y";
    TrackedVector2 back{};
    r.explosions->GetIndexedValue(kTrackKey_Pos2, &back, 0);
    EXPECT_EQ(back.y, 40.0f) << "and read back as it was set";
}

// As the camera will follow an explosion: from an activity's key to the tracked object (its low
// half) and the pending entry (its high half), also for an entry a retirement moved.
TEST(ExplosionManTest, EachActivitysKeyLeadsToItsExplosionsPosition)
{
    Round r;
    for (float x : {10.0f, 20.0f, 30.0f})
        r.explosions->TriggerExplosion(ExplosionDesc({x, 5.0f}));
    // The last entry, x 30, moves from index 2 to 0 and its activity's key has to follow; x 20
    // stays at 1.
    r.explosions->RemovePending(0);
    ASSERT_EQ(r.explosions->GetPendingCount(), 2u);
    const ActivityMan::Block& block = r.activities->GetBlock();
    ASSERT_EQ(block.count, 2u);
    std::vector<float> followed;
    for (uint32_t i = 0; i < block.count; ++i)
    {
        const uint64_t key = block.records[i].handle;
        Trackable* tracked = Trackable::Find(uint32_t(key & 0xFFFFFFFFu));
        ASSERT_EQ(tracked, static_cast<Trackable*>(r.explosions.Get()));
        TrackedVector2 value{};
        // The high half picks the entry. A key left at the old index 2 would lie past the two
        // entries that remain and read as a zero position, so y would not be -5.
        tracked->GetIndexedValue(kTrackKey_Pos2, &value, uint32_t(key >> 32));
        EXPECT_EQ(value.y, -5.0f);
        followed.push_back(value.x);
    }
    std::sort(followed.begin(), followed.end());
    EXPECT_EQ(followed, (std::vector<float>{20.0f, 30.0f})) << "the retired one is followed no more";
}

// What an explosion asks of the effects and the pads, recorded.
struct SeenEffects : EffectsMan
{
    SeenEffects() : EffectsMan(GetStaticClass()) {}
    // Records the request and does not call the base, so nothing is spawned. The four colour
    // channels are read during the call and kept as their sum: four times 1 gives 4.
    void DoSpawnTransientEffectById(uint32_t hash, int32_t flags, const XVector2f& at, const float colour[4]) override
    {
        spawned.push_back({hash, uint32_t(flags), at.x, at.y, colour[0] + colour[1] + colour[2] + colour[3]});
    }
    struct Spawn
    {
        uint32_t hash, flags;
        float x, y, colourSum;
    };
    std::vector<Spawn> spawned;
};

struct SeenPads : PadInteractionMan
{
    // Records and then hands on to the real manager, so the return value is the base's own answer.
    int32_t PlayRumble(const XVector2f& at, uint8_t small, uint8_t large, int32_t owner, float duration, float start,
                       float end) override
    {
        rumbles.push_back({at.x, at.y, small, large, owner, duration, start, end});
        return PadInteractionMan::PlayRumble(at, small, large, owner, duration, start, end);
    }
    struct Rumble
    {
        float x, y;
        uint8_t small, large;
        int32_t owner;
        float duration, start, end;
    };
    std::vector<Rumble> rumbles;
};

TEST(ExplosionManTest, TheEffectGoesByItsNameHashAndTheRumbleTakesTheLowBytes)
{
    Round r;
    // Neither is attached to the task tree; being made is enough for the manager's trigger to find
    // them.
    HuxPtr<SeenEffects> effects(new SeenEffects);
    HuxPtr<SeenPads> pads(new SeenPads);
    ExplosionDesc d({10.0f, 20.0f});
    d.SetParticleName("Boom");
    // Both are above 255 to show that the low byte is taken and the value not held: 0x280 gives
    // 0x80, where holding would give 0xFF.
    d.rumbleSmall = 0x1FF;
    d.rumbleLarge = 0x280;
    d.rumbleDuration = 0.5f;
    d.rumbleDropoffStart = 100.0f;
    d.rumbleDropoffEnd = 300.0f;
    r.explosions->TriggerExplosion(d);
    ASSERT_EQ(effects->spawned.size(), 1u);
    EXPECT_EQ(effects->spawned[0].hash, ExplosionDesc::HashName("Boom"));
    EXPECT_EQ(effects->spawned[0].flags, 3u);
    EXPECT_EQ(effects->spawned[0].x, 10.0f);
    EXPECT_EQ(effects->spawned[0].y, -20.0f) << "at the world position";
    EXPECT_EQ(effects->spawned[0].colourSum, 4.0f) << "white";
    ASSERT_EQ(pads->rumbles.size(), 1u);
    EXPECT_EQ(pads->rumbles[0].small, 0xFFu);
    EXPECT_EQ(pads->rumbles[0].large, 0x80u);
    EXPECT_EQ(pads->rumbles[0].owner, -1);
    EXPECT_EQ(pads->rumbles[0].end, 300.0f);
    EXPECT_EQ(pads->PlayRumble({0.0f, 0.0f}, 1, 1, -1, 1.0f, 0.0f, 0.0f), -1) << "no pad rumbles here";
    EXPECT_EQ(EffectsMan::SpawnTransientEffectById(0, 3, {0.0f, 0.0f}, nullptr), E_FAIL) << "hash 0 is no effect";
    ExplosionDesc none;
    r.explosions->TriggerExplosion(none);
    EXPECT_EQ(effects->spawned.size(), 1u) << "no particle name, no effect";
}

TEST(ExplosionManTest, TheSnapshotIsThePendingPartThenTheCutsEveryByteNamedForTheManager)
{
    PhysicsTestKit::PhysicsRound round(kVars);
    HuxPtr<ExplosionMan> explosions = round.harness.Attach<ExplosionMan>(CLSID_ExplosionMan);
    // The base manager's part is subtracted, which leaves the pending part, a count of four bytes
    // and 1024 cuts of 12 bytes: 39712 in all.
    EXPECT_EQ(explosions->GetSnapshotSize(0) - explosions->BaseManager::GetSnapshotSize(0), 27420u + 4u + 12u * 1024u);
    for (uint32_t offset : {0u, 27419u, 27420u, 27420u + 4u + 12u * 1024u - 1u})
        EXPECT_STREQ(explosions->GetSnapshotFieldName(offset), "ExplosionMan") << offset;
}

// In the round's own frames: the explosion holds the turn as an active activity of its interest
// for one second of game time, then goes with its activity.
TEST(ExplosionManTest, AnExplosionHoldsItsActivityForOneSecondOfGameTime)
{
    Round r;
    ExplosionDesc d = r.OnBody();
    d.interest = 11;
    const float start = r.round.harness.tasks->GetGameTime();
    r.explosions->TriggerExplosion(d);
    ASSERT_EQ(r.explosions->GetPendingCount(), 1u);
    EXPECT_FLOAT_EQ(r.explosions->GetPending(0).expiry, start + 1.0f);
    const int32_t id = r.explosions->GetPending(0).activityId;
    EXPECT_TRUE(r.activities->IsActive(id));
    EXPECT_EQ(r.activities->GetBlock().records[0].interest, 11);
    int frames = 0;
    // The limit of 200 ends the loop should the entry stay. Here Frame moves game time and runs
    // the round, manager included, and about 60 frames make the second; one either way is left for
    // rounding.
    while (r.explosions->GetPendingCount() != 0 && frames < 200)
    {
        r.round.harness.Frame();
        ++frames;
    }
    EXPECT_GE(frames, 59) << "not before the second is up";
    EXPECT_LE(frames, 61);
    EXPECT_EQ(r.activities->GetCount(), 0u);
    EXPECT_EQ(r.body->explosions, 1) << "applied once on the way";
}

// A block from a peer or a damaged file: every pending byte noise, the counts at their largest,
// cut records of any value. Updates, triggers, retirements, tracking and a new save work over it
// without reading or writing outside the tables.
// A loaded pending explosion's flag bytes other than 0 or 1 and a sound name without its end are
// put back before anything reads them as bools or strings.
TEST(ExplosionManTest, ALoadedPendingExplosionsFlagBytesAndSoundNameAreHeld)
{
    Round r;
    r.explosions->TriggerExplosion(r.OnBody());
    std::vector<uint8_t> bytes = r.Save();
    ExplosionMan::State* state = reinterpret_cast<ExplosionMan::State*>(bytes.data());
    ExplosionDesc& loaded = state->block.pending[0].description;
    const uint8_t seven = 7, zero = 0;
    // Copied in as a byte, since assigning 7 to a bool would store 1.
    std::memcpy(&loaded.mustHit, &seven, 1);
    std::memcpy(&loaded.fallingDamage, &seven, 1);
    std::memcpy(&loaded.limitsDamage, &zero, 1);
    std::memset(loaded.soundName, 'x', sizeof loaded.soundName);
    r.Load(bytes);
    const ExplosionDesc& held = r.explosions->GetPending(0).description;
    // Reads the stored byte itself: testing the bool could take a 7 for true and hide it.
    const auto byteOf = [](const bool& flag) {
        uint8_t byte = 0;
        std::memcpy(&byte, &flag, 1);
        return byte;
    };
    EXPECT_EQ(byteOf(held.mustHit), 1u);
    EXPECT_EQ(byteOf(held.fallingDamage), 1u);
    EXPECT_EQ(byteOf(held.limitsDamage), 0u);
    EXPECT_EQ(std::strlen(held.soundName), sizeof held.soundName - 1);
}

TEST(ExplosionManTest, AHostileBlockIsPlayedWithinItsTables)
{
    Round r;
    r.explosions->TriggerExplosion(r.OnBody());
    std::vector<uint8_t> bytes = r.Save();
    uint32_t seed = 12345;
    for (size_t i = 0; i < sizeof(ExplosionMan::State); ++i)
    {
        // A fixed seed gives the same noise on each run. The top byte is used because the low bits
        // of such a generator repeat after a few steps.
        seed = seed * 1664525u + 1013904223u;
        bytes[i] = uint8_t(seed >> 24);
    }
    ExplosionMan::State* state = reinterpret_cast<ExplosionMan::State*>(bytes.data());
    for (uint32_t i = 0; i < ExplosionMan::kMaxPending; i += 2)
    {
        // Half of them reach the bodies of the real world.
        const int32_t real = -1;
        std::memcpy(&state->block.pending[i].description.simulationIndex, &real, sizeof(real));
    }
    // The largest counts the tables hold, written after the noise, so that every entry and cut is
    // in use and none is dropped for a count out of range.
    const uint32_t full = ExplosionMan::kMaxPending;
    std::memcpy(&state->block.count, &full, sizeof(full));
    const uint32_t cuts = ExplosionMan::kMaxLandCuts;
    std::memcpy(&state->cuts.count, &cuts, sizeof(cuts));
    r.Load(bytes);
    for (uint32_t i = 0; i <= ExplosionMan::kMaxPending; ++i)
    {
        TrackedVector2 value{};
        r.explosions->GetIndexedValue(kTrackKey_Pos2, &value, i);
    }
    r.explosions->AddLandCut(0, 1, 2, 3, 4, 0);
    for (int update = 0; update < 4; ++update)
    {
        // The table starts out full, so the first trigger also has to retire an entry made of
        // noise together with its activity id.
        r.explosions->TriggerExplosion(r.OnBody());
        r.explosions->Update(0.0f);
    }
    r.explosions->RemovePending(0);
    r.explosions->RemovePending(1000);
    EXPECT_LE(r.explosions->GetPendingCount(), ExplosionMan::kMaxPending);
    EXPECT_EQ(r.explosions->seen.size() >= ExplosionMan::kMaxLandCuts, true) << "the loaded cuts are made";
    const std::vector<uint8_t> again = r.Save();
    EXPECT_EQ(again.size(), bytes.size());
}

// The round's manager goes and the next round's is made in the same process: the next one is the
// published one, its serials start again and its push mode is its own game variables'.
TEST(ExplosionManTest, TheNextRoundsManagerStartsAfresh)
{
    // Kept outside the scope, as the manager is gone when the next handle is compared with it.
    uint32_t firstHandle = 0;
    {
        Round first("GameVars = { SoilCutOutDamage = 10; AllIndestructableLand = false; "
                    "UseLegacyExplosionYOffsetMode = true; }");
        ASSERT_TRUE(ExplosionMan::IsLegacyYOffsetMode());
        ExplosionDesc d;
        // Two serials are drawn so that a count carried over would show as 3 in the next round.
        d.SetSimulationIndex(-1);
        d.SetSimulationIndex(-1);
        firstHandle = first.explosions->GetHandle();
    }
    EXPECT_EQ(ExplosionMan::GetInstance(), nullptr);
    EXPECT_FALSE(ExplosionMan::IsLegacyYOffsetMode());
    Round next;
    ExplosionDesc d;
    d.SetSimulationIndex(-1);
    EXPECT_EQ(d.idSerial, 1u);
    EXPECT_EQ(d.idOwner, next.explosions->GetHandle());
    EXPECT_NE(d.idOwner, firstHandle) << "a handle of the process's past is not reused at once";
    EXPECT_FALSE(ExplosionMan::IsLegacyYOffsetMode());
}

} // namespace
