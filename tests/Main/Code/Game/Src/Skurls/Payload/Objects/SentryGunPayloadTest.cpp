// Sentry guns from the data set's row in the real turn round: what they see and when they
// acquire it, the burst, the empty clicks and the wait for the reload, the queries the computer
// players ask, and the 128-byte block in front of the payload's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ObjectsTestKit.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlTracker.h"
#include "Skurls/Payload/Objects/SentryMiniGunPayload.h"
#include "Skurls/Snapshot/SnapshotBlock.h"

using namespace ObjectsTestKit;

namespace
{
using Gun = SentryGunPayload;
// On the lower floor, this far right of the target, facing left toward it.
constexpr float kGunOffset = 150.0f;
// Landscape coordinates, where y grows downward, so subtracting 10 lifts the gun above the floor's
// top. Points handed to CouldHit and HasLineOfFire are in world coordinates instead and need y
// negated.
const XVector2f kGunAt = {kTargetX + kGunOffset, float(kLowerTop) - 10.0f};

// The tracker slot of the creature the round's description put at the target's place.
uint32_t TargetSlot()
{
    // With no tracker the loop is skipped and the answer is the same as for nobody found.
    SkurlTracker* tracker = SkurlTracker::Get();
    for (uint32_t i = 0; tracker != nullptr && i < tracker->GetCount(); ++i)
        if (std::fabs(tracker->GetPosition(i).x - kTargetX) < 20.0f)
            return i;
    // kSlots is one past the last valid slot and means nobody stands within 20 px of the target's
    // x.
    return SkurlTracker::kSlots;
}

// A gun of team 1 placed facing the given way, held where it was put.
Gun* PlaceGun(ObjectRound& r, uint32_t facing = 0, XVector2f at = kGunAt)
{
    PayloadSpawnDesc description = ObjectRound::Describe(kPayload_SentryGun, at);
    description.Facing = facing;
    Gun* gun = r.Place<Gun>(description);
    if (gun != nullptr)
        Hold(gun);
    return gun;
}

// Steps the creature a few pixels sideways so the tracker marks it as moved.
void Nudge(Skurl* creature, float dx)
{
    // One call moves the creature for good, so long loops alternate the sign of dx: +2 on even
    // frames and -2 on odd ones bring it back every second frame instead of walking it out of
    // sight.
    XVector2f at = creature->GetPosition();
    at.x += dx;
    creature->SetPosition(at);
}

// Frames until the gun leaves Booting for Scanning.
void Boot(ObjectRound& r, Gun* gun)
{
    // The 600 frames bound the wait, so a gun that never finishes booting fails a later check
    // instead of hanging the test.
    r.FramesUntil([&] { return gun->GetState() != Gun::kState_Booting; }, 600);
}

TEST(SentryGunPayloadTest, AStillCreatureIsNeverAcquiredAMovingOneIsAndIsThenTrackedStill)
{
    // With a full circle of sight the facing and the sweep play no part, which leaves movement as
    // the thing under test.
    ObjectRound r({{"SentryGun", {{"ConeOfSightDegrees", "360.0"}}}});
    r.Frames(30);
    Gun* gun = PlaceGun(r);
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->GetState(), Gun::kState_Booting);
    Boot(r, gun);
    ASSERT_EQ(gun->GetState(), Gun::kState_Scanning);
    // An untriggered gun acquires nobody, so without this call the 120 quiet frames below would
    // prove nothing about standing still.
    gun->Trigger();
    const uint32_t slot = TargetSlot();
    ASSERT_LT(slot, SkurlTracker::kSlots);
    Skurl* target = static_cast<Skurl*>(SkurlTracker::Get()->GetEntity(slot));
    ASSERT_NE(target, nullptr);
    for (int frame = 0; frame < 120; ++frame)
    {
        r.Frames(1);
        ASSERT_EQ(gun->GetState(), Gun::kState_Scanning) << "acquired a still creature at frame " << frame;
        ASSERT_EQ(gun->GetSentryBlock().targetCreature, -1);
    }
    // Zero stands for not yet acquired, which is why the frames of this loop count from 1.
    int acquired = 0;
    for (int frame = 1; frame <= 10 && acquired == 0; ++frame)
    {
        Nudge(target, 2.0f);
        r.Frames(1);
        if (gun->GetSentryBlock().targetCreature == int32_t(slot))
            acquired = frame;
    }
    ASSERT_GT(acquired, 0) << "a moving enemy in sight is acquired";
    EXPECT_LE(acquired, 2);
    EXPECT_EQ(gun->GetState(), Gun::kState_Acquiring);
    // Standing still again, it stays the target while the gun turns and fires on it.
    int fired = 0;
    // No nudges in this loop: the creature stands still throughout. Searching ends it early, as
    // the gun has then given up its target.
    for (int frame = 0; frame < 60; ++frame)
    {
        r.Frames(1);
        if (gun->GetState() == Gun::kState_Firing && fired == 0)
            fired = frame + 1;
        if (gun->GetState() == Gun::kState_Searching)
            break;
    }
    EXPECT_GT(fired, 0) << "the still target is tracked into firing";
}

// Both rows move the creature on every frame, so only the call to Trigger separates them. The
// triggered gun is triggered while still booting, which lets the test see that booting alone holds
// it back.
TEST(SentryGunPayloadTest, AGunUntriggeredSweepsBlindAndATriggeredOneAcquiresAfterBooting)
{
    struct Row
    {
        const char* what;
        bool triggered;
        bool acquires;
    };
    const Row rows[] = {
        {"before the round opens", false, false},
        {"after the round opens", true, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        ObjectRound r({{"SentryGun", {{"ConeOfSightDegrees", "360.0"}}}});
        r.Frames(30);
        Gun* gun = PlaceGun(r);
        ASSERT_NE(gun, nullptr);
        if (row.triggered)
            gun->Trigger();
        const uint32_t slot = TargetSlot();
        Skurl* target = static_cast<Skurl*>(SkurlTracker::Get()->GetEntity(slot));
        ASSERT_NE(target, nullptr);
        bool acquiredWhileBooting = false;
        bool acquired = false;
        // Start values outside any angle: if the gun never reached Scanning, the sweep checks
        // would fail on them rather than pass by chance.
        float low = 1e9f;
        float high = -1e9f;
        for (int frame = 0; frame < 300; ++frame)
        {
            Nudge(target, frame % 2 == 0 ? 2.0f : -2.0f);
            // Read before the frame, because the step that takes a target may change the state
            // too; read afterwards, an acquisition made while booting would go unnoticed.
            const uint32_t before = gun->GetState();
            r.Frames(1);
            if (gun->GetSentryBlock().targetCreature >= 0)
            {
                acquired = true;
                acquiredWhileBooting = acquiredWhileBooting || before == Gun::kState_Booting;
            }
            if (gun->GetState() == Gun::kState_Scanning)
            {
                low = std::min(low, gun->GetSentryBlock().currentAngle);
                high = std::max(high, gun->GetSentryBlock().currentAngle);
            }
        }
        EXPECT_EQ(acquired, row.acquires);
        EXPECT_FALSE(acquiredWhileBooting);
        // Only the untriggered gun sweeps undisturbed, since the other turns away to aim. Facing
        // left is 180 degrees, so the limits are 180 - 30 = 150 and 180 + 30 = 210.
        if (!row.triggered)
        {
            // It sweeps 30 degrees either side of its centre, facing left.
            EXPECT_NEAR(low, 150.0f, 0.5f);
            EXPECT_NEAR(high, 210.0f, 0.5f);
        }
    }
}

TEST(SentryGunPayloadTest, WhatTheGunSeesInItsCone)
{
    // The gun at 150 px right of the target: facing left it sees it; facing right it does not,
    // unless its cone is the full circle.
    struct Row
    {
        const char* cone;
        uint32_t facing;
        bool acquires;
    };
    // A 90 degree cone reaches 45 either side of the barrel. Facing right, the barrel sweeps from
    // -30 to 30, so the sight covers -75 to 75 at the widest and never the target on the left,
    // near 180.
    const Row rows[] = {
        {"90.0", 0, true},
        {"90.0", 1, false},
        {"360.0", 1, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "cone " << row.cone << " facing " << row.facing);
        ObjectRound r({{"SentryGun", {{"ConeOfSightDegrees", row.cone}}}});
        r.Frames(30);
        Gun* gun = PlaceGun(r, row.facing);
        ASSERT_NE(gun, nullptr);
        gun->Trigger();
        Boot(r, gun);
        Skurl* target = static_cast<Skurl*>(SkurlTracker::Get()->GetEntity(TargetSlot()));
        ASSERT_NE(target, nullptr);
        bool acquired = false;
        for (int frame = 0; frame < 120 && !acquired; ++frame)
        {
            Nudge(target, frame % 2 == 0 ? 2.0f : -2.0f);
            r.Frames(1);
            acquired = gun->GetSentryBlock().targetCreature >= 0;
        }
        EXPECT_EQ(acquired, row.acquires);
    }
}

// What one burst did, frame by frame.
struct Burst
{
    // One entry for each change of state, not for each frame, as read after the frame has run.
    std::vector<uint32_t> states;
    int shots = 0;
    std::vector<int> shotFrames;
    std::vector<int> clickFrames;
    // Zero until the gun first reaches Empty; frames count from 1, so zero can't be a real frame.
    int emptyFrom = 0;
    int explosions = 0;
};

// Runs the gun on a creature jiggling in its sight until it is back to Scanning, empty.
Burst RunBurst(ObjectRound& r, Gun* gun, Skurl* target)
{
    Burst b;
    const int before = r.explosions();
    // Taken before the first frame, so a bullet fired in that frame is counted too.
    uint32_t bullets = gun->GetSentryBlock().bulletsLeft;
    uint32_t clicks = 0;
    for (int frame = 1; frame <= 900; ++frame)
    {
        Nudge(target, frame % 2 == 0 ? 1.0f : -1.0f);
        r.Frames(1);
        const Gun::Block& block = gun->GetSentryBlock();
        if (b.states.empty() || b.states.back() != block.state)
        {
            b.states.push_back(block.state);
            if (block.state == Gun::kState_Empty)
                b.emptyFrom = frame;
        }
        if (block.bulletsLeft < bullets)
            b.shotFrames.push_back(frame);
        b.shots += int(bullets - block.bulletsLeft > 0 ? bullets - block.bulletsLeft : 0);
        bullets = block.bulletsLeft;
        // The last click can appear in the very frame the gun leaves Empty, so a risen counter is
        // also accepted afterwards. Requiring emptyFrom to be set keeps out anything counted
        // before the gun ran dry.
        if (block.state == Gun::kState_Empty || (block.emptyClicks > clicks && b.emptyFrom != 0))
        {
            if (block.emptyClicks > clicks)
                b.clickFrames.push_back(frame);
            clicks = block.emptyClicks;
        }
        // Scanning with no bullets marks the end, but only after at least four recorded states;
        // otherwise a gun handed over empty and still scanning would end the run on its first
        // frame.
        if (block.state == Gun::kState_Scanning && block.bulletsLeft == 0 && b.states.size() > 3)
            break;
    }
    // A difference, so explosions from before the burst don't count.
    b.explosions = r.explosions() - before;
    return b;
}

TEST(SentryGunPayloadTest, ItFiresItsBulletsThenClicksEmptyThenWaitsForTheReload)
{
    struct Row
    {
        const char* emptyShots;
        size_t clicks;
    };
    // With no empty shots it still clicks once before it gives up.
    const Row rows[] = {{"2", 2}, {"0", 1}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "empty shots " << row.emptyShots);
        ObjectRound r({{"SentryGun", {{"ConeOfSightDegrees", "360.0"}, {"NumEmptyShots", row.emptyShots}}}});
        r.Frames(30);
        Gun* gun = PlaceGun(r);
        ASSERT_NE(gun, nullptr);
        gun->Trigger();
        Boot(r, gun);
        Skurl* target = static_cast<Skurl*>(SkurlTracker::Get()->GetEntity(TargetSlot()));
        ASSERT_NE(target, nullptr);
        const Burst b = RunBurst(r, gun, target);
        EXPECT_EQ(b.shots, 10);
        EXPECT_EQ(gun->GetSentryBlock().bulletsLeft, 0u);
        // The delay between bullets (0.1 s) as the shot timer counts it down, a logic step a frame.
        int delayFrames = 0;
        // Counted by running the timer down rather than multiplying 0.1 s by the frame rate, so
        // float rounding, which can cost an extra frame, falls here as it does in the step being
        // mimicked.
        for (float t = 0.1f; t > 0.0f; ++delayFrames)
            TickTimer(t);
        for (size_t i = 1; i < b.shotFrames.size(); ++i)
            EXPECT_EQ(b.shotFrames[i] - b.shotFrames[i - 1], delayFrames) << "shot " << i;
        // Asserted, not just expected: the first click and the last shot are indexed below and
        // must exist.
        ASSERT_EQ(b.clickFrames.size(), row.clicks);
        ASSERT_FALSE(b.shotFrames.empty());
        EXPECT_EQ(b.emptyFrom, b.shotFrames.back() + 1) << "empty the frame after the last bullet";
        // If the last bullet goes at frame F, the gun is Empty at F + 1 and first clicks at F + 1
        // + delayFrames.
        EXPECT_EQ(b.clickFrames[0], b.emptyFrom + delayFrames) << "the first click a delay later";
        EXPECT_GT(b.explosions, 0) << "bullets that hit make their small blasts";
        // The list opens with Acquiring, not Scanning, because states are recorded after each
        // frame: the gun must take the target in the first frame of the burst.
        const std::vector<uint32_t> expected = {Gun::kState_Acquiring, Gun::kState_Firing, Gun::kState_Empty,
                                                Gun::kState_Searching, Gun::kState_Scanning};
        EXPECT_EQ(b.states, expected);
        // Empty, it sweeps on without acquiring until the turn reloads it.
        for (int frame = 0; frame < 120; ++frame)
        {
            // The creature keeps moving in sight, so the missing bullets are what stops the gun
            // from taking it.
            Nudge(target, frame % 2 == 0 ? 1.0f : -1.0f);
            r.Frames(1);
            ASSERT_EQ(gun->GetSentryBlock().targetCreature, -1);
        }
        // The reload alone must bring the gun back; Trigger isn't called a second time.
        gun->OnNextTurn();
        EXPECT_EQ(gun->GetSentryBlock().bulletsLeft, 10u);
        bool acquired = false;
        for (int frame = 0; frame < 120 && !acquired; ++frame)
        {
            Nudge(target, frame % 2 == 0 ? 1.0f : -1.0f);
            r.Frames(1);
            acquired = gun->GetSentryBlock().targetCreature >= 0;
        }
        EXPECT_TRUE(acquired);
    }
}

// The gun sights and casts in world coordinates (y up); each bullet's blast must burst at the
// landscape point it hit, on the creature, not mirrored about the top row where nothing stands.
TEST(SentryGunPayloadTest, ItsBulletsBurstWhereTheyHitAndHurtTheCreatureShot)
{
    ObjectRound r({{"SentryGun", {{"ConeOfSightDegrees", "360.0"}}}});
    r.Frames(30);
    Gun* gun = PlaceGun(r);
    ASSERT_NE(gun, nullptr);
    gun->Trigger();
    Boot(r, gun);
    Skurl* target = static_cast<Skurl*>(SkurlTracker::Get()->GetEntity(TargetSlot()));
    ASSERT_NE(target, nullptr);
    const size_t cutsBefore = r.round.explosions->seen.size();
    const Burst b = RunBurst(r, gun, target);
    ASSERT_EQ(b.shots, 10);
    EXPECT_GT(target->GetPendingDamage(), 0) << "the bullets' blasts reached it";
    // Without a new cut the loop below would have nothing to check and would pass.
    ASSERT_GT(r.round.explosions->seen.size(), cutsBefore);
    // Creature positions are in landscape coordinates, the cuts in world ones. A mirrored cut
    // would lie off by about twice the creature's depth, far beyond the 40 px allowed.
    const float targetWorldY = -target->GetPosition().y;
    for (size_t i = cutsBefore; i < r.round.explosions->seen.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_LT(std::fabs(float(r.round.explosions->seen[i].cut.y) - targetWorldY), 40.0f)
            << "a gouge by the creature shot";
    }
}

TEST(SentryGunPayloadTest, HealthZeroExplodesInTheNextUpdateAndTheGunIsGone)
{
    ObjectRound r;
    Gun* gun = PlaceGun(r);
    ASSERT_NE(gun, nullptr);
    r.Frames(2);
    const int before = r.explosions();
    // The explosion is looked for one frame later, and the exact count also catches a gun that
    // bursts twice.
    gun->SetHealth(0);
    r.Frames(1);
    EXPECT_FALSE(IsAlive(gun));
    EXPECT_EQ(r.explosions(), before + 1);
}

TEST(SentryGunPayloadTest, TheComputerPlayersQueries)
{
    ObjectRound r;
    r.Frames(30);
    Gun* gun = PlaceGun(r);
    ASSERT_NE(gun, nullptr);
    r.Frames(2);
    const XVector2f pivot = gun->GetPivot();
    const int32_t ownAlliance = MatchSpec::GetTeamAlliance(1);
    const int32_t otherAlliance = MatchSpec::GetTeamAlliance(0);
    struct CouldHitRow
    {
        const char* what;
        XVector2f point;
        int32_t alliance;
        bool hits;
    };
    // The reach is 300 px, so 100 is inside and 400 outside. The first point lies to the right of
    // a gun facing left, which shows that CouldHit ignores the facing. Here y points up, so minus
    // 80 is below the floor.
    const CouldHitRow could[] = {
        {"an enemy point in range, behind it too", {pivot.x + 100.0f, pivot.y}, otherAlliance, true},
        {"its own alliance", {pivot.x - 100.0f, pivot.y}, ownAlliance, false},
        {"out of range", {pivot.x - 400.0f, pivot.y}, otherAlliance, false},
        {"under the land", {pivot.x, pivot.y - 80.0f}, otherAlliance, false},
    };
    for (const CouldHitRow& row : could)
        EXPECT_EQ(gun->CouldHit(row.point, row.alliance, -1), row.hits) << row.what;

    // Placed only after the table has run: standing 60 px to the left, it could block the point
    // 100 px to the left and make the own-alliance row pass for the wrong reason.
    HuxPtr<PhysicsTestKit::TestCrate> crate = r.Body(kGroup_Crate, {kGunAt.x - 60.0f, kGunAt.y - 10.0f});
    ASSERT_TRUE(crate);
    // Both ends lie at the height of the crate's centre, negated into world coordinates, so the
    // line runs level through the crate.
    const XVector2f across = {pivot.x - 120.0f, -(kGunAt.y - 10.0f)};
    const XVector2f from = {pivot.x, -(kGunAt.y - 10.0f)};
    EXPECT_FALSE(gun->CouldHit(across, otherAlliance, -1)) << "a crate in the way";
    struct LineRow
    {
        const char* what;
        XVector2f target;
        XVector2f gunPoint;
        bool clear;
    };
    // The limit itself is out: 749 px is clear and 750 is not. Both lines go straight up, where
    // nothing else can block them.
    const LineRow lines[] = {
        {"749 px of open air", {from.x, from.y + 749.0f}, from, true},
        {"750 px is too far", {from.x, from.y + 750.0f}, from, false},
        {"through the land", {from.x, from.y - 80.0f}, from, false},
        {"a crate in the way", across, from, false},
    };
    for (const LineRow& row : lines)
        EXPECT_EQ(Gun::HasLineOfFire(2, row.target, row.gunPoint), row.clear) << row.what;
}

TEST(SentryGunPayloadTest, TheBlockIs128BytesInFrontOfThePayloadsAndComesBackAsSaved)
{
    ObjectRound r({{"SentryGun", {{"ConeOfSightDegrees", "360.0"}}}});
    r.Frames(30);
    Gun* gun = PlaceGun(r);
    ASSERT_NE(gun, nullptr);
    gun->Trigger();
    Boot(r, gun);
    Skurl* target = static_cast<Skurl*>(SkurlTracker::Get()->GetEntity(TargetSlot()));
    for (int frame = 0; frame < 300 && gun->GetState() != Gun::kState_Firing; ++frame)
    {
        Nudge(target, 1.0f);
        r.Frames(1);
    }
    ASSERT_EQ(gun->GetState(), Gun::kState_Firing);
    // Runs a little into the burst, so the saved block holds values from the middle of firing.
    r.Frames(8);
    std::vector<uint8_t> bytes(gun->GetSnapshotSize(0));
    ASSERT_EQ(gun->SaveSnapshot(bytes.data()), bytes.size());
    // The qualified call bypasses the override and gives the size of the base part alone.
    EXPECT_EQ(bytes.size() - 128, static_cast<BasePayload*>(gun)->BasePayload::GetSnapshotSize(0));
    // A copy, since the gun runs on before the comparison.
    const Gun::Block block = gun->GetSentryBlock();
    uint32_t state = 0;
    // The offsets pin the saved layout: the state at byte 20 and the bullets at byte 68. Moving a
    // field breaks saves that hold the old order.
    std::memcpy(&state, bytes.data() + 20, 4);
    EXPECT_EQ(state, block.state);
    uint32_t bullets = 0;
    std::memcpy(&bullets, bytes.data() + 68, 4);
    EXPECT_EQ(bullets, block.bulletsLeft);
    char text[16];
    std::snprintf(text, sizeof(text), " %08x ", Snapshot::Checksum(&block, 128));
    // Searching backwards from position 0 can match only there, so this tests that the description
    // starts with the block's checksum.
    EXPECT_EQ(std::string(gun->DescribeSnapshot()).rfind(text, 0), 0u);
    const uint32_t checksum = gun->GetSnapshotChecksum();
    r.Frames(20);
    // Shows the gun has really moved on, so that the load has something to bring back.
    EXPECT_NE(gun->GetSentryBlock().bulletsLeft, block.bulletsLeft);
    gun->LoadSnapshot(bytes.data());
    EXPECT_EQ(std::memcmp(&gun->GetSentryBlock(), &block, sizeof(block)), 0);
    EXPECT_EQ(gun->GetSnapshotChecksum(), checksum);
}

TEST(SentryGunPayloadTest, ALoadedTargetPastTheTrackersSlotsOrAStateFromNowhereDoesNothing)
{
    ObjectRound r;
    r.Frames(30);
    Gun* gun = PlaceGun(r);
    ASSERT_NE(gun, nullptr);
    // The gun is never triggered, so it can't take a target by itself and what follows comes from
    // the loaded bytes.
    Boot(r, gun);
    struct Row
    {
        const char* what;
        uint32_t state;
        int32_t creature;
    };
    const Row rows[] = {
        {"firing at creature 40", Gun::kState_Firing, 40},
        {"acquiring creature 16", Gun::kState_Acquiring, 16},
        {"state 9", 9, -1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        std::vector<uint8_t> bytes(gun->GetSnapshotSize(0));
        ASSERT_EQ(gun->SaveSnapshot(bytes.data()), bytes.size());
        // Only the state and the target's index, at byte 88, are overwritten; the rest stays as
        // the gun saved it.
        std::memcpy(bytes.data() + 20, &row.state, 4);
        std::memcpy(bytes.data() + 88, &row.creature, 4);
        gun->LoadSnapshot(bytes.data());
        const float target = gun->GetSentryBlock().targetAngle;
        r.Frames(1);
        if (row.state == Gun::kState_Acquiring)
        {
            // On its aim already, it goes on to fire without re-checking: the index aims it nowhere.
            EXPECT_EQ(gun->GetState(), Gun::kState_Firing);
            EXPECT_EQ(gun->GetSentryBlock().targetAngle, target);
        }
        r.Frames(1);
        // Parts the two known states from state 9: those end up Searching within two frames, while
        // the unknown one stays put and leaves the aim untouched.
        if (row.state <= Gun::kState_Empty)
        {
            EXPECT_EQ(gun->GetState(), Gun::kState_Searching) << "nobody to aim at";
        }
        else
        {
            EXPECT_EQ(gun->GetState(), row.state);
            EXPECT_EQ(gun->GetSentryBlock().targetAngle, target);
        }
        // Back to a normal state, so the next row saves its bytes from a scanning gun and not from
        // what this row left.
        gun->SetState(Gun::kState_Scanning, 0.0f);
    }
}

TEST(SentryGunPayloadTest, ThePoolHoldsEightGunsThatAreNotRecycledAndTheMiniGunIsASentryGun)
{
    ObjectRound r;
    EXPECT_EQ(r.payloads().GetPoolSize(kPayload_SentryGun), 8u);
    EXPECT_FALSE(r.payloads().IsPoolRecyclable(kPayload_SentryGun));
    // Taken from the pool without being placed, so it shows the state a gun rests in before use.
    Gun* prototype = r.Pooled<Gun>(kPayload_SentryGun, 0);
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(prototype->GetState(), Gun::kState_Disabled);
    EXPECT_EQ(prototype->GetCollisionGroup(), kGroup_SentryGun);
    EXPECT_EQ(r.payloads().GetEquipTriggerRadius(9), 300.0f);
    EXPECT_EQ(SentryMiniGunPayload::GetStaticClass()->GetParent(), Gun::GetStaticClass());
}
} // namespace
