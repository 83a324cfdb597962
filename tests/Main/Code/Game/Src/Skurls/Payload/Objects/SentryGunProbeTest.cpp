// Sentry guns from the data set's row in the real turn round, probed where the plain runs do not
// go: the debug lines of its sight, a bullet that meets nothing, blocks loaded from a replay or a
// peer that hold what the gun never writes, the group sets it casts its rays over, and the foot
// pose it takes from the ground under it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "ObjectsTestKit.h"
#include "../../Physics/FixtureLand.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlTracker.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/TeamColourTable.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XMath/XMathFunctions.h"

using namespace ObjectsTestKit;

namespace
{
using Gun = SentryGunPayload;
constexpr float kPi = 3.14159265358979f;
// The shipped row's reach and tracer start.
constexpr float kArmedRadius = 300.0f;
constexpr float kTracerOrigin = 14.0f;
const XVector2f kGunAt = {kTargetX + 150.0f, float(kLowerTop) - 10.0f};

Gun* PlaceGun(ObjectRound& r, XVector2f at = kGunAt, uint32_t facing = 0)
{
    PayloadSpawnDesc description = ObjectRound::Describe(kPayload_SentryGun, at);
    description.Facing = facing;
    Gun* gun = r.Place<Gun>(description);
    if (gun != nullptr)
        Hold(gun);
    return gun;
}

Skurl* Target()
{
    SkurlTracker* tracker = SkurlTracker::Get();
    for (uint32_t i = 0; tracker != nullptr && i < tracker->GetCount(); ++i)
        if (std::fabs(tracker->GetPosition(i).x - kTargetX) < 20.0f)
            return static_cast<Skurl*>(tracker->GetEntity(i));
    return nullptr;
}

void Nudge(Skurl* creature, float dx)
{
    XVector2f at = creature->GetPosition();
    at.x += dx;
    creature->SetPosition(at);
}

// A triggered gun of the round brought to Firing on the creature at the target's place.
Gun* FiringGun(ObjectRound& r)
{
    r.Frames(30);
    Gun* gun = PlaceGun(r);
    if (gun == nullptr)
        return nullptr;
    gun->Trigger();
    Skurl* target = Target();
    if (target == nullptr)
        return nullptr;
    for (int frame = 0; frame < 300 && gun->GetState() != Gun::kState_Firing; ++frame)
    {
        Nudge(target, frame % 2 == 0 ? 1.0f : -1.0f);
        r.Frames(1);
    }
    return gun->GetState() == Gun::kState_Firing ? gun : nullptr;
}

// The gun's block written over its saved bytes and loaded as a whole-game load loads it.
void LoadBlock(Gun* gun, const Gun::Block& block)
{
    std::vector<uint8_t> bytes(gun->GetSnapshotSize(0));
    ASSERT_EQ(gun->SaveSnapshot(bytes.data()), bytes.size());
    std::memcpy(bytes.data(), &block, sizeof(block));
    gun->LoadSnapshot(bytes.data());
    gun->PostSnapshotLoad();
}

// The tracers whose direction is straight up.
std::vector<TracerSet::Slot> UpwardTracers(const Gun* gun)
{
    std::vector<TracerSet::Slot> found;
    for (uint32_t i = 0; i < TracerSet::kSlots; ++i)
    {
        const TracerSet::Slot& slot = gun->GetTracers().GetSlot(i);
        if (slot.active && slot.direction.x == 0.0f && slot.direction.y == 1.0f)
            found.push_back(slot);
    }
    return found;
}

TEST(SentryGunProbeTest, WithObjectDebugOnTheRenderWalkDrawsTheAimAndTheSightInTheTeamsColour)
{
    struct Row
    {
        bool debug;
        const char* cone;
        size_t lines;
    };
    // The aim line, then the two cone edges, or the full circle of sight.
    const Row rows[] = {{true, "90.0", 3}, {true, "360.0", size_t(1 + ObjectDebugLines::kRingSegments)}, {false, "90.0", 0}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << (row.debug ? "debug" : "plain") << " cone " << row.cone);
        ObjectRound r({{"SentryGun", {{"ConeOfSightDegrees", row.cone}}}}, false, RealTurnKit::DefaultPlacements(),
                      row.debug ? "LandscapeObjectDebug = true;" : "");
        ASSERT_EQ(XMetalRenderManager::GetInstance(), nullptr) << "a manager of another test is still alive";
        HuxPtr<DebugLineRecorder> renderer(new DebugLineRecorder);
        Gun* gun = PlaceGun(r);
        ASSERT_NE(gun, nullptr);
        r.Frames(2);
        renderer->lines.clear();
        TaskMan::GetInstance()->Render(1.0f);
        ASSERT_EQ(renderer->lines.size(), row.lines);
        if (row.lines == 0)
        {
            renderer.Reset();
            continue;
        }
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(TeamColourTable::Get(MatchSpec::GetTeamColourIndex(1)));
        const XVector2f pivot = gun->GetPivot();
        const float angle = gun->GetSentryBlock().currentAngle;
        for (size_t i = 0; i < renderer->lines.size(); ++i)
        {
            const DebugLineRecorder::Drawn& line = renderer->lines[i];
            EXPECT_EQ(line.layer, "PostProcessA:PPL_Debug");
            EXPECT_EQ(line.from[2], 10.0f);
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(line.colour[c], float(bytes[c]) / 255.0f) << i;
        }
        // Facing left: the aim line runs the debug radius (the reach) out of the pivot at 180 degrees.
        const DebugLineRecorder::Drawn& aim = renderer->lines[0];
        EXPECT_EQ(aim.from[0], pivot.x);
        EXPECT_EQ(aim.from[1], pivot.y);
        EXPECT_NEAR(aim.to[0], pivot.x - kArmedRadius, 1e-3f);
        EXPECT_NEAR(aim.to[1], pivot.y, 1e-3f);
        if (row.lines == 3)
        {
            for (size_t i = 1; i < 3; ++i)
            {
                const DebugLineRecorder::Drawn& edge = renderer->lines[i];
                const float a = std::atan2(edge.to[1] - pivot.y, edge.to[0] - pivot.x) * 180.0f / kPi;
                const float wanted = angle + (i == 1 ? -45.0f : 45.0f);
                EXPECT_NEAR(std::remainder(a - wanted, 360.0f), 0.0f, 1e-3f) << "edge " << i;
                EXPECT_NEAR(std::hypot(edge.to[0] - pivot.x, edge.to[1] - pivot.y), kArmedRadius, 1e-3f);
            }
        }
        else
        {
            for (size_t i = 1; i < renderer->lines.size(); ++i)
                EXPECT_NEAR(std::hypot(renderer->lines[i].from[0] - pivot.x, renderer->lines[i].from[1] - pivot.y),
                            kArmedRadius, 1e-2f)
                    << i;
        }
        // A dead gun draws nothing.
        gun->Kill();
        renderer->lines.clear();
        TaskMan::GetInstance()->Render(1.0f);
        EXPECT_TRUE(renderer->lines.empty());
        renderer.Reset();
    }
}

TEST(SentryGunProbeTest, ABulletThatMeetsNothingDrawsAFullLengthTracerAndMakesNoBlast)
{
    ObjectRound r({{"SentryGun", {{"ConeOfSightDegrees", "360.0"}}}});
    Gun* gun = FiringGun(r);
    ASSERT_NE(gun, nullptr);
    // On the target still, but the barrel turned straight up into the open sky as the shot goes.
    Gun::Block block = gun->GetSentryBlock();
    block.currentAngle = 90.0f;
    block.aim[0] = 0.0f;
    block.aim[1] = 1.0f;
    block.shotTimer = 0.0f;
    LoadBlock(gun, block);
    ASSERT_TRUE(UpwardTracers(gun).empty());
    const int before = r.explosions();
    const uint32_t bullets = gun->GetSentryBlock().bulletsLeft;
    r.Frames(1);
    ASSERT_EQ(gun->GetSentryBlock().bulletsLeft, bullets - 1) << "it fired";
    EXPECT_EQ(r.explosions(), before) << "nothing hit, nothing bursts";
    const std::vector<TracerSet::Slot> up = UpwardTracers(gun);
    ASSERT_EQ(up.size(), 1u);
    const XVector2f pivot = gun->GetPivot();
    EXPECT_EQ(up[0].start.x, pivot.x);
    EXPECT_EQ(up[0].start.y, pivot.y + kTracerOrigin);
    EXPECT_NEAR(up[0].range, 2.0f * kArmedRadius - kTracerOrigin, 1e-3f) << "out to twice the reach";
}

TEST(SentryGunProbeTest, ALoadedAimThatIsNoUnitVectorIsTakenAgainFromTheAngle)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Row
    {
        const char* what;
        float aim[2];
    };
    // The long ones would send the next bullet's entity ray that many times its range, a
    // pixel a step.
    const Row rows[] = {
        {"a huge aim", {1e30f, 0.0f}},
        {"an endless aim", {-inf, 0.0f}},
        {"no number", {nan, nan}},
        {"twice the length", {-2.0f, 0.0f}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        ObjectRound r({{"SentryGun", {{"ConeOfSightDegrees", "360.0"}}}});
        Gun* gun = FiringGun(r);
        ASSERT_NE(gun, nullptr);
        Gun::Block block = gun->GetSentryBlock();
        const float angle = block.currentAngle;
        block.aim[0] = row.aim[0];
        block.aim[1] = row.aim[1];
        block.shotTimer = 0.0f;
        LoadBlock(gun, block);
        const Gun::Block& loaded = gun->GetSentryBlock();
        EXPECT_EQ(loaded.aim[0], XMath::Cos(angle * kPi / 180.0f));
        EXPECT_EQ(loaded.aim[1], XMath::Sin(angle * kPi / 180.0f));
        const int before = r.explosions();
        r.Frames(1);
        EXPECT_LE(r.explosions(), before + 1) << "one bullet at most";
        for (uint32_t i = 0; i < TracerSet::kSlots; ++i)
        {
            if (gun->GetTracers().GetSlot(i).active)
            {
                EXPECT_LE(gun->GetTracers().GetSlot(i).range, 2.0f * kArmedRadius) << i;
            }
        }
    }
}

TEST(SentryGunProbeTest, ALoadedShotTimerThatIsNoNumberRunsOut)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ObjectRound r({{"SentryGun", {{"ConeOfSightDegrees", "360.0"}}}});
    Gun* gun = FiringGun(r);
    ASSERT_NE(gun, nullptr);
    // Empty, waiting for its first click: with a timer of no number it would wait for ever.
    Gun::Block block = gun->GetSentryBlock();
    block.state = Gun::kState_Empty;
    block.bulletsLeft = 0;
    block.emptyClicks = 0;
    block.shotTimer = nan;
    LoadBlock(gun, block);
    r.Frames(1);
    EXPECT_EQ(gun->GetSentryBlock().emptyClicks, 1u) << "it clicks at once";
    // A saved timer, run down or not, comes back as it was.
    for (const float timer : {-1.0f, 0.0f, 0.05f})
    {
        block.shotTimer = timer;
        LoadBlock(gun, block);
        EXPECT_EQ(gun->GetSentryBlock().shotTimer, timer);
    }
}

TEST(SentryGunProbeTest, TheGroupSetsItsRaysGoOverAreTheNamedGroups)
{
    const auto bits = [](std::initializer_list<int32_t> groups) {
        uint32_t mask = 0;
        for (const int32_t g : groups)
            mask |= 1u << g;
        return mask;
    };
    struct Row
    {
        const char* what;
        uint32_t mask;
        uint32_t named;
    };
    const Row rows[] = {
        {"what it stands on and bumps", Gun::kCollideGroups,
         bits({kGroup_Land, kGroup_Skurl, kGroup_Crate, kGroup_Electromagnet, kGroup_OilDrum, kGroup_Ocean,
               kGroup_Vehicle, kGroup_StaticGun})},
        {"what a bullet hits", Gun::kBulletGroups,
         bits({kGroup_Skurl, kGroup_SkurlMoving, kGroup_SkurlJumping, kGroup_SkurlRoping, kGroup_Mine, kGroup_Crate,
               kGroup_Electromagnet, kGroup_OilDrum, kGroup_Ocean, kGroup_Vehicle, kGroup_StaticGun, 22,
               kGroup_Stinger})},
        {"what hides a target", Gun::kCoverGroups, bits({kGroup_Crate, kGroup_Electromagnet, kGroup_OilDrum})},
        {"what stands in a line of fire", Gun::kLineOfFireGroups,
         bits({kGroup_Skurl, kGroup_SkurlMoving, kGroup_SkurlJumping, kGroup_SkurlRoping, kGroup_SkurlInVehicle,
               kGroup_Crate, kGroup_Electromagnet, kGroup_OilDrum, kGroup_Vehicle, kGroup_StaticGun})},
        {"a sunk gun", Gun::kOceanOnly, bits({kGroup_Ocean})},
        {"what the present bumps", TimeBombPayload::kCollideGroups,
         bits({kGroup_Land, kGroup_Skurl, kGroup_SkurlMoving, kGroup_SkurlJumping, kGroup_Crate, kGroup_SentryGun,
               kGroup_Electromagnet, kGroup_OilDrum, kGroup_Ocean, kGroup_Vehicle, kGroup_StaticGun})},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.mask, row.named) << row.what;
    EXPECT_EQ(Gun::kLineOfFireRangeSquared, 750.0f * 750.0f);
}

TEST(SentryGunProbeTest, TheFootTakesTheGroundUnderTheGun)
{
    struct Row
    {
        const char* what;
        bool ground;
        float foot;
    };
    // Without ground under it nor under its right side the foot hangs straight down; on the flat
    // floor it is level.
    const Row rows[] = {{"nothing under it", false, kPi / 2.0f}, {"the floor under it", true, 0.0f}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        ObjectRound r;
        // The round's land manager answers one ground height for every probe.
        auto* land = dynamic_cast<MatchHarness::FakeLandscapeMan*>(LandscapeMan::Get());
        ASSERT_NE(land, nullptr);
        r.Frames(2);
        Gun* gun = PlaceGun(r);
        ASSERT_NE(gun, nullptr);
        float bounds[4];
        land->GetWorldBounds(bounds);
        land->groundHeight = row.ground ? gun->GetWorldPosition().y - 2.0f : bounds[3];
        r.Frames(2);
        ASSERT_EQ(gun->GetState(), Gun::kState_Booting) << "it poses its foot while it boots";
        EXPECT_NEAR(gun->GetSentryBlock().footAngle, row.foot, 1e-6f);
    }
}

TEST(SentryGunProbeTest, ABulletIntoTheFloorCutsTheLandWhereItStruck)
{
    ObjectRound r({{"SentryGun", {{"ConeOfSightDegrees", "360.0"}}}});
    Gun* gun = FiringGun(r);
    ASSERT_NE(gun, nullptr);
    // Still on the target, but the barrel turned down and left into the floor as the shot goes.
    Gun::Block block = gun->GetSentryBlock();
    block.currentAngle = 225.0f;
    block.aim[0] = XMath::Cos(225.0f * kPi / 180.0f);
    block.aim[1] = XMath::Sin(225.0f * kPi / 180.0f);
    block.shotTimer = 0.0f;
    LoadBlock(gun, block);
    const XVector2f pivot = gun->GetPivot();
    const size_t cuts = r.round.explosions->seen.size();
    const uint32_t bullets = gun->GetSentryBlock().bulletsLeft;
    r.Frames(1);
    ASSERT_EQ(gun->GetSentryBlock().bulletsLeft, bullets - 1) << "it fired";
    r.FramesUntil([&] { return r.round.explosions->seen.size() > cuts; }, 10);
    ASSERT_GT(r.round.explosions->seen.size(), cuts);
    // The floor's top, in world coordinates (y up); the bullet meets it down and left of the pivot.
    const float floor = -float(kLowerTop);
    const LandCut& cut = r.round.explosions->seen[cuts].cut;
    EXPECT_NEAR(float(cut.y), floor, 3.0f);
    EXPECT_NEAR(float(cut.x), pivot.x - (pivot.y - floor), 3.0f);
}

// Frames of the target jiggling in the gun's sight; whether the gun took it.
bool AcquiresTarget(ObjectRound& r, Gun* gun, Skurl* target, int frames = 90)
{
    for (int frame = 0; frame < frames; ++frame)
    {
        Nudge(target, frame % 2 == 0 ? 2.0f : -2.0f);
        r.Frames(1);
        if (gun->GetSentryBlock().targetCreature >= 0)
            return true;
    }
    return false;
}

TEST(SentryGunProbeTest, WhatHidesAMovingEnemyAndWhatDoesNot)
{
    enum Setting
    {
        kNothing,
        kOwnAlliance,
        kDead,
        kLand,
        kCover,
    };
    struct Row
    {
        const char* what;
        Setting setting;
        int32_t group;
        bool acquires;
    };
    const Row rows[] = {
        {"in plain sight", kNothing, 0, true},
        {"of the gun's own alliance", kOwnAlliance, 0, false},
        {"dead", kDead, 0, false},
        {"behind land", kLand, 0, false},
        {"behind a crate", kCover, kGroup_Crate, false},
        {"behind an electromagnet", kCover, kGroup_Electromagnet, false},
        {"behind an oil drum", kCover, kGroup_OilDrum, false},
        {"behind another creature", kCover, kGroup_Skurl, true},
        {"behind a mine", kCover, kGroup_Mine, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        ObjectRound r({{"SentryGun", {{"ConeOfSightDegrees", "360.0"}}}});
        r.Frames(30);
        PayloadSpawnDesc description = ObjectRound::Describe(kPayload_SentryGun, kGunAt);
        description.Facing = 0;
        // The target's own team owns the gun.
        if (row.setting == kOwnAlliance)
            description.OwnerTeam = 0;
        Gun* gun = r.Place<Gun>(description);
        ASSERT_NE(gun, nullptr);
        Hold(gun);
        gun->Trigger();
        r.FramesUntil([&] { return gun->GetState() == Gun::kState_Scanning; }, 600);
        Skurl* target = Target();
        ASSERT_NE(target, nullptr);
        HuxPtr<PhysicsTestKit::TestCrate> cover;
        if (row.setting == kDead)
            target->SetHealth(0);
        else if (row.setting == kLand)
            FixtureLand::Fill(int32_t(kGunAt.x) - 62, 0, int32_t(kGunAt.x) - 58, kLowerTop);
        else if (row.setting == kCover)
        {
            // Halfway along the line from the pivot to the target's centre (world y up).
            SkurlTracker* tracker = SkurlTracker::Get();
            uint32_t slot = 0;
            while (slot < tracker->GetCount() && tracker->GetEntity(slot) != target)
                ++slot;
            const XVector2f pivot = gun->GetPivot();
            const XVector2f at = tracker->GetPosition(slot);
            const XVector2f centre = {at.x, at.y + tracker->GetCollisionExtents(slot).y / 2.0f};
            cover = r.Body(row.group, {(pivot.x + centre.x) / 2.0f, -(pivot.y + centre.y) / 2.0f});
            ASSERT_TRUE(cover);
        }
        EXPECT_EQ(AcquiresTarget(r, gun, target), row.acquires);
    }
}

TEST(SentryGunProbeTest, OfTwoMovingEnemiesTheSmallerTurnWinsAndOnATieTheLowerIndex)
{
    struct Row
    {
        const char* what;
        uint32_t facing;
        bool together;
        bool wantsTarget;
    };
    // The target stands 150 px left of the gun and a little below its pivot (atan2 gives about
    // -175 degrees), its team-mate 90 px right of it (about -5): a gun sweeping 30 degrees either
    // side of 0 always has the smaller turn to the team-mate.
    const Row rows[] = {
        {"facing right", 1, false, false},
        {"both in one place, facing right", 1, true, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        ObjectRound r({{"SentryGun", {{"ConeOfSightDegrees", "360.0"}}}});
        r.Frames(30);
        SkurlTracker* tracker = SkurlTracker::Get();
        Skurl* target = Target();
        ASSERT_NE(target, nullptr);
        uint32_t targetSlot = SkurlTracker::kSlots;
        uint32_t mateSlot = SkurlTracker::kSlots;
        for (uint32_t i = 0; i < tracker->GetCount(); ++i)
        {
            if (tracker->GetEntity(i) == target)
                targetSlot = i;
            else if (std::fabs(tracker->GetPosition(i).x - 1860.0f) < 20.0f)
                mateSlot = i;
        }
        ASSERT_LT(targetSlot, SkurlTracker::kSlots);
        ASSERT_LT(mateSlot, SkurlTracker::kSlots);
        ASSERT_LT(targetSlot, mateSlot) << "the target is the earlier creature";
        Skurl* mate = static_cast<Skurl*>(tracker->GetEntity(mateSlot));
        Gun* gun = PlaceGun(r, kGunAt, row.facing);
        ASSERT_NE(gun, nullptr);
        gun->Trigger();
        r.FramesUntil([&] { return gun->GetState() == Gun::kState_Scanning; }, 600);
        int32_t taken = -1;
        for (int frame = 0; frame < 90 && taken < 0; ++frame)
        {
            const float dx = frame % 2 == 0 ? 2.0f : -2.0f;
            Nudge(target, dx);
            if (row.together)
                mate->SetPosition(target->GetPosition());
            else
                Nudge(mate, dx);
            r.Frames(1);
            taken = gun->GetSentryBlock().targetCreature;
        }
        EXPECT_EQ(taken, int32_t(row.wantsTarget ? targetSlot : mateSlot));
    }
}

TEST(SentryGunProbeTest, AGunAimingAt190DegreesDoesNotSeeAPointAt170)
{
    struct Row
    {
        float aim;
        bool sees;
    };
    // 170 and 190 (which atan2 gives as -170) are 340 degrees apart as the gun measures them;
    // a gun facing straight left measures its own aim as 180, not -180.
    const Row rows[] = {{190.0f, false}, {180.0f, true}, {170.0f, true}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.aim);
        ObjectRound r;
        r.Frames(30);
        Gun* gun = PlaceGun(r);
        ASSERT_NE(gun, nullptr);
        gun->Trigger();
        r.FramesUntil([&] { return gun->GetState() == Gun::kState_Scanning; }, 600);
        // Held at the aim: a sweep between equal limits stays there.
        Gun::Block block = gun->GetSentryBlock();
        block.currentAngle = row.aim;
        block.targetAngle = row.aim;
        block.scanMin = row.aim;
        block.scanMax = row.aim;
        block.aim[0] = XMath::Cos(row.aim * kPi / 180.0f);
        block.aim[1] = XMath::Sin(row.aim * kPi / 180.0f);
        LoadBlock(gun, block);
        Skurl* target = Target();
        ASSERT_NE(target, nullptr);
        const XVector2f pivot = gun->GetPivot();
        const float half = target->GetCollisionExtents().y / 2.0f;
        // The target's centre 150 px from the pivot at 170 degrees; its landscape place below it.
        const float rad = 170.0f * kPi / 180.0f;
        const XVector2f centre = {pivot.x + 150.0f * XMath::Cos(rad), pivot.y + 150.0f * XMath::Sin(rad)};
        bool seen = false;
        for (int frame = 0; frame < 30 && !seen; ++frame)
        {
            const float dx = frame % 2 == 0 ? 0.5f : -0.5f;
            target->SetVelocity({0.0f, 0.0f});
            target->SetPosition({centre.x + dx, -(centre.y - half)});
            r.Frames(1);
            seen = gun->GetSentryBlock().targetCreature >= 0;
        }
        EXPECT_EQ(seen, row.sees);
    }
}
} // namespace
