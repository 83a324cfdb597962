// The shells' pools when they run out: a ninth bazooka shell while eight fly takes the earliest
// launched one, deployed again from scratch without a second activity record or a second place
// in its collision group; a launch into a full collision group makes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MissileTestKit.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Physics/PhysicsMan.h"

using MissileTestKit::MissileRound;

namespace
{
// The bazooka and grenade tests share this one definition text. The pieces can simply be joined
// because each kit constant already ends its last entry with a semicolon and a space.
std::string Shell()
{
    return std::string(MissileTestKit::kLevelFlight) + MissileTestKit::kBlast + "PayloadInterest = \"High\";";
}

TEST(MissilePoolProbeTest, ANinthShellTakesTheEarliestLaunchedAndStartsItAfresh)
{
    MissileRound r({{"Bazooka", Shell()}});
    ActivityMan* activity = ActivityMan::GetInstance();
    ASSERT_NE(activity, nullptr);
    // Both counts are taken before the first launch, so every later check is relative to whatever
    // the round already holds.
    const uint32_t records = activity->GetCount();
    PhysicsMan* physics = r.Pooled(kPayload_Bazooka)->GetPhysicsMan();
    ASSERT_NE(physics, nullptr);
    const uint32_t inGroup = physics->GetGroupCount(kGroup_Missile);
    std::vector<MissilePayload*> shells;
    for (uint32_t i = 0; i < 8; ++i)
    {
        PayloadSpawnDesc fired =
            MissileRound::Describe(kPayload_Bazooka, {MissileTestKit::kSky.x + 30.0f * float(i), -300.0f}, {0, -0.5f});
        // Launch times run backwards, from 10 for the first shell to 3 for the eighth. The
        // earliest launch is therefore the last one made, and a choice by slot or by order of
        // creation would return shells[0] instead of shells[7].
        fired.LaunchTime = 10.0f - float(i);
        shells.push_back(r.Launch(fired));
        ASSERT_NE(shells.back(), nullptr) << i;
    }
    r.Frames(2);
    EXPECT_EQ(activity->GetCount(), records + 8);
    EXPECT_EQ(physics->GetGroupCount(kGroup_Missile), inGroup + 8);
    PayloadSpawnDesc ninth = MissileRound::Describe(kPayload_Bazooka, {MissileTestKit::kSky.x, -200.0f}, {1.0f, 0.0f});
    ninth.LaunchTime = 20.0f;
    MissilePayload* again = r.Launch(ninth);
    EXPECT_EQ(again, shells[7]) << "the one launched earliest";
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(MissileTestKit::IsAlive(again));
    EXPECT_EQ(again->GetPosition().x, MissileTestKit::kSky.x);
    EXPECT_EQ(again->GetPosition().y, -200.0f);
    // No frame has run since the launch, so a flag or start position left over from the shell's
    // first flight would still show here.
    EXPECT_EQ(again->GetMissileFlags() & MissilePayload::kFlag_Armed, 0) << "armed anew from its new start";
    EXPECT_EQ(again->GetMissileBlock().launchPosition[1], -200.0f);
    r.Frames(2);
    EXPECT_EQ(activity->GetCount(), records + 8) << "one record a shell";
    EXPECT_EQ(physics->GetGroupCount(kGroup_Missile), inGroup + 8) << "one place a shell";
    // The ninth launch reused shells[7], so these eight pointers cover every shell launched, and
    // both counts must fall back to where they began.
    for (MissilePayload* shell : shells)
        shell->Kill();
    r.Frames(3);
    EXPECT_EQ(activity->GetCount(), records);
    EXPECT_EQ(physics->GetGroupCount(kGroup_Missile), inGroup);
}

TEST(MissilePoolProbeTest, ALaunchIntoAFullCollisionGroupMakesNothing)
{
    MissileRound r({{"Grenade", Shell()}});
    MissilePayload* pooled = r.Pooled(kPayload_Grenade);
    PhysicsMan* physics = pooled->GetPhysicsMan();
    ASSERT_NE(physics, nullptr);
    std::vector<HuxPtr<PhysicsTestKit::TestCrate>> bodies;
    // The size limit ends the loop even if the group never reports itself full; the assertion
    // below then fails instead of the test hanging.
    while (physics->CanAdd(kGroup_Missile) && bodies.size() < PhysicsMan::kGroupCapacity + 1)
        bodies.push_back(r.Body(kGroup_Missile, {MissileTestKit::kSky.x, -600.0f - float(bodies.size())}));
    ASSERT_FALSE(physics->CanAdd(kGroup_Missile));
    EXPECT_EQ(r.Launch(MissileRound::Describe(kPayload_Grenade, MissileTestKit::kSky, {0, 0}, 3.0f)), nullptr);
    // Every slot is checked because a null result alone would not show a pooled grenade left alive
    // by the refused launch.
    for (uint32_t slot = 0; slot < r.payloads().GetPoolSize(kPayload_Grenade); ++slot)
        EXPECT_FALSE(MissileTestKit::IsAlive(r.Pooled(kPayload_Grenade, slot))) << slot;
    // One body leaving is enough, and the frames let its removal take effect before the same
    // launch is tried again.
    bodies.back()->Kill();
    r.Frames(2);
    EXPECT_NE(r.Launch(MissileRound::Describe(kPayload_Grenade, MissileTestKit::kSky, {0, 0}, 3.0f)), nullptr)
        << "room again once one leaves";
}
} // namespace
