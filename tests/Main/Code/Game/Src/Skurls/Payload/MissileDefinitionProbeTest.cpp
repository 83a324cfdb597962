// What a shell's definition gives its body, and what it refuses: the frictions held to [0, 1],
// the restitutions and the wind and gravity responses at least 0; and a shell that escapes its
// owner, which bursts at once only when it is made inside something else it detonates on.
#include <gtest/gtest.h>

#include <string>

#include "MissileTestKit.h"

using MissileTestKit::MissileRound;

namespace
{
constexpr const char* kBase = "Mass = 1; LaunchForce = 1; ";

PhysicsEntity::Block Deployed(const std::string& keys)
{
    MissileRound r({{"Bazooka", std::string(kBase) + MissileTestKit::kBlast + keys}});
    MissilePayload* shell = r.Launch(MissileRound::Describe(kPayload_Bazooka, MissileTestKit::kSky, {1.0f, 0}));
    EXPECT_NE(shell, nullptr) << keys;
    return shell != nullptr ? shell->GetPhysicsBlock() : PhysicsEntity::Block{};
}

TEST(MissileDefinitionProbeTest, TheDefinitionsTuningIsHeldToItsRanges)
{
    const float fullFriction = Deployed("BounceFriction = 1;").friction;
    ASSERT_GT(fullFriction, 0.0f) << "the round's surface friction";
    struct Row
    {
        const char* keys;
        float PhysicsEntity::Block::*field;
        float expected;
    };
    const Row rows[] = {
        {"AirFriction = 2;", &PhysicsEntity::Block::airDrag, 1.0f},
        {"AirFriction = -1;", &PhysicsEntity::Block::airDrag, 0.0f},
        {"AirFriction = 0.5;", &PhysicsEntity::Block::airDrag, 0.5f},
        {"BounceFriction = 2;", &PhysicsEntity::Block::friction, fullFriction},
        {"BounceFriction = -1;", &PhysicsEntity::Block::friction, 0.0f},
        {"BounceLevel_X = -3;", &PhysicsEntity::Block::bounce, 0.0f},
        {"BounceLevel_X = 0.25;", &PhysicsEntity::Block::bounce, 0.25f},
        {"BounceLevel_Y = -3;", &PhysicsEntity::Block::verticalBounce, 0.0f},
        {"BounceLevel_Y = 1.5;", &PhysicsEntity::Block::verticalBounce, 1.5f},
        {"WindResponse = -2;", &PhysicsEntity::Block::windFactor, 0.0f},
        {"GravityResponse = -1;", &PhysicsEntity::Block::gravityScale, 0.0f},
        {"GravityResponse = 3;", &PhysicsEntity::Block::gravityScale, 3.0f},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Deployed(row.keys).*row.field, row.expected) << row.keys;
}

// The launcher (a creature's box) stands at the spawn point's left; a drum, a crate of the
// land's group or nothing lies under the spawn point. Only a body other than the launcher and
// what the launcher itself touches, of a group the shell detonates on, sets it off at once.
TEST(MissileDefinitionProbeTest, AShellEscapingItsOwnerBurstsOnlyInsideAnotherBodyItDetonatesOn)
{
    constexpr XVector2f kLauncher = {-800.0f, -300.0f};
    constexpr XVector2f kSpawn = {-770.0f, -300.0f};
    struct Row
    {
        const char* what;
        bool escapes;
        int32_t group;
        XVector2f bodyAt;
        XVector2f spawnAt;
        bool bursts;
    };
    const Row rows[] = {
        {"inside a drum", true, kGroup_OilDrum, kSpawn, kSpawn, true},
        {"inside a drum, no escape asked", false, kGroup_OilDrum, kSpawn, kSpawn, false},
        {"inside a body it does not detonate on", true, kGroup_Ocean, kSpawn, kSpawn, false},
        {"in the air", true, kGroup_OilDrum, {-500.0f, -600.0f}, kSpawn, false},
        {"inside a drum the launcher touches", true, kGroup_OilDrum, {-790.0f, -300.0f}, {-784.0f, -300.0f}, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        MissileRound r({{"Bazooka", std::string(MissileTestKit::kLevelFlight) + MissileTestKit::kBlast +
                                        "EscapeFromOwnerPos = " + (row.escapes ? "true" : "false") + ";"}});
        HuxPtr<PhysicsTestKit::TestCrate> launcher = r.Body(kGroup_Skurl, kLauncher);
        HuxPtr<PhysicsTestKit::TestCrate> body = r.Body(row.group, row.bodyAt);
        ASSERT_TRUE(launcher && body);
        launcher->SetCollideWithGroups(0xFFFFFFu);
        PayloadSpawnDesc fired = MissileRound::Describe(kPayload_Bazooka, row.spawnAt, {1.0f, 0.0f});
        fired.LauncherPhysicsIndex = launcher->GetPhysicsBlock().physicsIndex;
        const int before = r.explosions();
        MissilePayload* shell = r.Launch(fired);
        ASSERT_NE(shell, nullptr);
        EXPECT_EQ(r.explosions() - before, row.bursts ? 1 : 0);
        EXPECT_EQ(MissileTestKit::IsAlive(shell), !row.bursts);
        if (row.escapes && !row.bursts)
        {
            EXPECT_EQ(shell->GetMissileBlock().launchPosition[0], kLauncher.x) << "armed from the launcher";
        }
    }
}
} // namespace
