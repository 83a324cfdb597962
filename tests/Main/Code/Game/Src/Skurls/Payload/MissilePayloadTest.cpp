// The missile base through the grenade and the bazooka shell in the real world: the fuse with
// its per-shot addition, expire delay, resting rule and absolute timer; arming clear of the
// launcher; what each class detonates on and bounces off; blasts that leave a missile alone;
// sinking, with the activity held and the splash sound's size.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MissileTestKit.h"
#include "Skurls/Explosion/ExplosionMan.h"
#include "Skurls/Payload/BazookaPayload.h"
#include "Skurls/Payload/GrenadePayload.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Sound/BaseSound.h"

using MissileTestKit::MissileRound;

namespace
{
// Seconds in one frame: the tests count frames and multiply by this to compare with times in a
// definition. The usual tolerance of 2.5 frames is about 0.042 s.
constexpr float kStep = 1.0f / 60.0f;

// Builds the definition text for every missile class tested here, not just the grenade. The text
// is simply joined, so extra has to be whole "Key = value;" entries.
std::string Grenade(const std::string& extra)
{
    return std::string(MissileTestKit::kLevelFlight) + MissileTestKit::kBlast + extra;
}

// The expected fuse is the base plus the shot's index times 0.5: shot 2 on a definition fuse of 1
// gives 1 + 2 * 0.5 = 2. Halves are exact in a float, so the values can be compared with
// EXPECT_EQ.
TEST(MissilePayloadTest, TheFuseAddsItsTimePerShotToTheSpawnFuse)
{
    struct Row
    {
        uint32_t shot;
        float definitionFuse;
        float fuse;
    };
    // "FuseTimeSecs" 0 takes the spawn fuse of 3 s; a fuse of its own replaces it.
    const Row rows[] = {{0, 0.0f, 3.0f}, {1, 0.0f, 3.5f}, {2, 0.0f, 4.0f}, {2, 1.0f, 2.0f}};
    for (const Row& row : rows)
    {
        // The definitions go in when the round is built, so each row needs a round of its own.
        MissileRound r({{"Grenade", Grenade("AddFuseTimePerBullet = 0.5; FuseTimeSecs = " +
                                            std::to_string(row.definitionFuse) + ";")}});
        PayloadSpawnDesc description = MissileRound::Describe(kPayload_Grenade, MissileTestKit::kSky, {0, 0}, 3.0f);
        // The index counts from 0, so the first shot of a turn adds nothing to its fuse.
        description.ShotIndex = row.shot;
        MissilePayload* grenade = r.Launch(description);
        ASSERT_NE(grenade, nullptr);
        EXPECT_EQ(grenade->GetFuseTime(), row.fuse) << "shot " << row.shot;
        // The starting value includes the addition too; it is not the bare spawn fuse.
        EXPECT_EQ(grenade->GetMissileBlock().fuseStart, row.fuse);
    }
}

// Three timers start from a spawn fuse of 1 s: the fuse itself, the delay timer at 1 + 2 = 3 s and
// the absolute timer at 1 + 7 = 8 s. The grenade has to outlive the first and go off by the
// second.
TEST(MissilePayloadTest, AnExpireDelayHoldsTheDetonationWhileTheFuseReadsZero)
{
    MissileRound r({{"Grenade", Grenade("FuseExpireDelaySecs = 2; AbsoluteFuseTime = 7;")}});
    MissilePayload* grenade = r.Launch(MissileRound::Describe(kPayload_Grenade, MissileTestKit::kSky, {0, 0}, 1.0f));
    ASSERT_NE(grenade, nullptr);
    EXPECT_EQ(grenade->GetMissileBlock().delayTimer, 3.0f);
    EXPECT_EQ(grenade->GetMissileBlock().absoluteTimer, 8.0f) << "the absolute time behind the fuse";
    const int before = r.explosions();
    int frames = 0;
    // A 1 s fuse needs about 60 frames; the cap of 200 merely keeps a fuse that fails to run down
    // from hanging the test.
    while (grenade->GetFuseTime() > 0.0f && frames < 200)
        r.round.Frame(), ++frames;
    ASSERT_EQ(grenade->GetFuseTime(), 0.0f);
    const int fuseFrames = frames;
    // The expiry is marked at once, while the detonation is still two seconds away.
    EXPECT_NE(grenade->GetMissileFlags() & MissilePayload::kFlag_FuseExpired, 0);
    EXPECT_LT(grenade->GetMissileBlock().absoluteTimer, 8.0f) << "the absolute timer runs beside the fuse";
    // frames goes on from the launch, so the end is due near frame 180. The absolute timer would
    // need about 480 frames, past the cap of 400, so a detonation seen here comes from the delay.
    while (MissileTestKit::IsAlive(grenade) && frames < 400)
    {
        EXPECT_EQ(grenade->GetFuseTime(), 0.0f) << "frame " << frames;
        EXPECT_EQ(r.explosions(), before);
        r.round.Frame(), ++frames;
    }
    EXPECT_EQ(r.explosions(), before + 1);
    EXPECT_NEAR(float(frames - fuseFrames) * kStep, 2.0f, 2.5f * kStep) << "two seconds after the fuse ran out";
}

// Both grenades have the same 0.5 s fuse and differ in their speed alone, so whichever way a row
// ends is down to the resting rule.
TEST(MissilePayloadTest, AFuseThatWaitsForRestRunsOnlyOnceTheGrenadeRests)
{
    struct Row
    {
        XVector2f velocity;
        bool explodes;
    };
    // Level flight never slows: the rolling grenade's fuse restarts every frame.
    const Row rows[] = {{{0.5f, 0.0f}, false}, {{0.0f, 0.0f}, true}};
    for (const Row& row : rows)
    {
        MissileRound r({{"Grenade", Grenade("FuseExpireWhenResting = true;")}});
        MissilePayload* grenade =
            r.Launch(MissileRound::Describe(kPayload_Grenade, MissileTestKit::kSky, row.velocity, 0.5f));
        ASSERT_NE(grenade, nullptr);
        // 90 frames are 1.5 s, three times the fuse: ample for the resting grenade to go off, and
        // long enough to show that the moving one does not.
        const int frames = r.FramesUntilGone(grenade, 90);
        EXPECT_EQ(!MissileTestKit::IsAlive(grenade), row.explodes) << row.velocity.x;
        if (row.explodes)
        {
            EXPECT_NEAR(float(frames) * kStep, 0.5f, 2.5f * kStep);
        }
        else
        {
            // Exact equality matters: a fuse that had merely been slowed or started late would
            // read a little under 0.5.
            EXPECT_EQ(grenade->GetFuseTime(), 0.5f) << "restarted";
        }
    }
}

// The launcher is a vehicle: a shell inside it passes through until it has gone 20 pixels, and
// bursts on it when it turns back.
TEST(MissilePayloadTest, AShellPassesThroughItsLauncherUntilItIsArmed)
{
    MissileRound r({{"Bazooka", Grenade("MinDetonateDist = 20;")}});
    const XVector2f at = MissileTestKit::kSky;
    // The vehicle is centred on the spawn point, so the two bodies overlap from the first frame
    // and an armed shell would burst at once.
    auto launcher = r.Body(kGroup_Vehicle, at);
    ASSERT_TRUE(launcher);
    PayloadSpawnDesc description = MissileRound::Describe(kPayload_Bazooka, at, {1.0f, 0.0f});
    // The shell knows its launcher by this physics index, so the launcher has to exist before the
    // description is filled in.
    description.LauncherPhysicsIndex = launcher->GetPhysicsBlock().physicsIndex;
    MissilePayload* shell = r.Launch(description);
    ASSERT_NE(shell, nullptr);
    const int before = r.explosions();
    // At 1 pixel a frame, 24 frames take the shell 24 pixels, just past the arming distance of 20.
    r.Frames(24);
    ASSERT_TRUE(MissileTestKit::IsAlive(shell)) << "through its own launcher";
    EXPECT_GT(shell->GetPosition().x, at.x + 20.0f);
    EXPECT_TRUE(shell->IsArmed());
    // Reversing the same shell brings it back to the same body, so arming is the one thing that
    // has changed between passing through and bursting.
    shell->SetVelocityXY(-1.0f, 0.0f);
    r.FramesUntilGone(shell, 30);
    EXPECT_FALSE(MissileTestKit::IsAlive(shell)) << "armed, it bursts on the launcher";
    EXPECT_EQ(r.explosions(), before + 1);
}

// What each class detonates on and what it bounces off, hit head on at 2 pixels a frame.
TEST(MissilePayloadTest, EachClassDetonatesOnItsGroupsAndBouncesOffTheRest)
{
    struct Row
    {
        const char* row;
        uint32_t kind;
        int32_t group;
        bool detonates;
    };
    const Row rows[] = {
        {"Bazooka", kPayload_Bazooka, kGroup_OilDrum, true},
        {"Bazooka", kPayload_Bazooka, kGroup_Vehicle, true},
        {"Bazooka", kPayload_Bazooka, kGroup_Skurl, true},
        {"Bazooka", kPayload_Bazooka, kGroup_Ocean, false},
        {"TankGun", kPayload_TankGun, kGroup_OilDrum, true},
        {"HelicopterGun", kPayload_HelicopterGun, kGroup_Crate, true},
        {"Grenade", kPayload_Grenade, kGroup_Skurl, false},
        {"Grenade", kPayload_Grenade, kGroup_Vehicle, false},
        {"Dynamite", kPayload_Dynamite, kGroup_OilDrum, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.row << " on group " << row.group);
        // The row's name picks the definition and kind picks the class launched, so the two have
        // to agree in the table.
        MissileRound r({{row.row, Grenade("BounceLevel_X = 1;")}});
        const XVector2f at = MissileTestKit::kSky;
        // The centres are 40 pixels apart, 20 frames at this speed. The 30 frames run below leave
        // time for the contact and what follows it.
        auto target = r.Body(row.group, {at.x + 40.0f, at.y});
        MissilePayload* missile = r.Launch(MissileRound::Describe(row.kind, at, {2.0f, 0.0f}));
        ASSERT_NE(missile, nullptr);
        const int before = r.explosions();
        r.Frames(30);
        EXPECT_EQ(!MissileTestKit::IsAlive(missile), row.detonates);
        EXPECT_EQ(r.explosions(), before + (row.detonates ? 1 : 0));
        // Surviving is not enough, as a missile that missed or passed through would survive too.
        // Level flight keeps its speed, so a changed x velocity shows that the bodies met.
        if (!row.detonates)
        {
            EXPECT_NE(missile->GetVelocity().x, 2.0f) << "the contact took its speed";
        }
    }
}

// Blasts reach every missile class, and none is harmed or moved by one.
TEST(MissilePayloadTest, ABlastNextToAMissileNeitherDamagesNorPushesIt)
{
    const std::pair<const char*, uint32_t> classes[] = {
        {"Bazooka", kPayload_Bazooka},   {"Grenade", kPayload_Grenade},           {"Dynamite", kPayload_Dynamite},
        {"Donkey", kPayload_Donkey},     {"TankGun", kPayload_TankGun},           {"BazookaPie", kPayload_BazookaPie},
        {"GasGrenade", kPayload_GasGrenade}, {"HelicopterGun", kPayload_HelicopterGun}};
    for (const auto& [row, kind] : classes)
    {
        SCOPED_TRACE(row);
        MissileRound r({{row, Grenade("")}});
        // Launched at rest in level flight, the missile has no motion of its own, so any push
        // would show as a velocity other than 0.
        MissilePayload* missile = r.Launch(MissileRound::Describe(kind, MissileTestKit::kSky, {0, 0}));
        ASSERT_NE(missile, nullptr);
        r.Frames(2);
        ExplosionDesc blast({MissileTestKit::kSky.x + 10.0f, MissileTestKit::kSky.y});
        blast.shockRangeMax = 60.0f;
        // Near and far are equal, so the result does not hang on how strength falls off over the
        // 10 pixels between blast and missile. The same goes for the push below.
        blast.shockDamageNear = blast.shockDamageFar = 50.0f;
        blast.pushRangeMax = 60.0f;
        blast.pushForceNear = blast.pushForceFar = 8.0f;
        // It takes no arguments and works from the description's own fields, so it comes after the
        // ranges are set and before the blast is triggered.
        blast.ComputeRadius();
        ExplosionMan::GetInstance()->TriggerExplosion(blast);
        r.Frames(5);
        ASSERT_TRUE(MissileTestKit::IsAlive(missile));
        EXPECT_EQ(missile->GetPendingDamage(), 0);
        EXPECT_EQ(missile->GetVelocity().x, 0.0f);
        EXPECT_EQ(missile->GetVelocity().y, 0.0f);
    }
}

// Dropped into the water: the fuse goes out, the trail stops, and the activity is held at a very
// low interest for the drown time before it lets the turn go.
TEST(MissilePayloadTest, ADrowningMissileHoldsItsActivityForTheDrownTime)
{
    MissileRound r({{"Grenade", std::string("Mass = 1; LaunchForce = 1; GravityResponse = 1; AirFriction = 1; "
                                "AllowDrowning = true; DrownActivityTimeout = 1; PayloadInterest = \"High\"; "
                                "SplashSound = \"Splash\"; SplashImpact = 4;")}});
    MissileTestKit::Ears ears;
    // The 20 s fuse outlasts the whole test, so it cannot set the grenade off before or during the
    // sinking.
    MissilePayload* grenade =
        r.Launch(MissileRound::Describe(kPayload_Grenade, {MissileTestKit::kGapX, 300.0f}, {0, 2.0f}, 20.0f));
    ASSERT_NE(grenade, nullptr);
    ASSERT_TRUE(grenade->IsActivityBusy());
    int frames = 0;
    while ((grenade->GetMissileFlags() & MissilePayload::kFlag_Sinking) == 0 && frames < 200)
        r.round.Frame(), ++frames;
    ASSERT_NE(grenade->GetMissileFlags() & MissilePayload::kFlag_Sinking, 0) << "it sinks";
    // -1 is the mark of a fuse that is off, unlike 0, which a fuse reads once it has run out.
    EXPECT_EQ(grenade->GetFuseTime(), -1.0f) << "the fuse is out";
    EXPECT_EQ(grenade->GetActivityInterest(), 4);
    EXPECT_TRUE(grenade->IsExplosionSuppressed());
    const std::vector<MissileTestKit::Heard> splashes = ears.Named("Splash");
    // The count is asserted before splashes[0] is read: an empty list ends the test here instead
    // of being indexed.
    ASSERT_EQ(splashes.size(), 1u);
    EXPECT_TRUE(splashes[0].valued);
    EXPECT_GT(splashes[0].value, 0.0f);
    const int sank = frames;
    // The cap counts from the moment of sinking, so a long fall does not eat into the time allowed
    // for the hold.
    while (grenade->IsActivityBusy() && frames < sank + 200)
        r.round.Frame(), ++frames;
    EXPECT_NEAR(float(frames - sank) * kStep, 1.0f, 2.5f * kStep) << "held for the drown time";
    // The interest drops from 4 to 2 once the record is released.
    EXPECT_EQ(grenade->GetActivityInterest(), 2);
}

// Without a speed for a full splash the size is 1, not a division by zero.
TEST(MissilePayloadTest, ASplashWithoutASplashSpeedHasSizeOne)
{
    // The definition leaves out SplashImpact, which the drowning test sets to 4; that is the speed
    // the size would be divided by.
    MissileRound r({{"Grenade", std::string("Mass = 1; LaunchForce = 1; GravityResponse = 1; AirFriction = 1; "
                                "AllowDrowning = true; SplashSound = \"Splash\";")}});
    MissileTestKit::Ears ears;
    MissilePayload* grenade =
        r.Launch(MissileRound::Describe(kPayload_Grenade, {MissileTestKit::kGapX, 300.0f}, {0, 2.0f}, 20.0f));
    ASSERT_NE(grenade, nullptr);
    r.Frames(120);
    const std::vector<MissileTestKit::Heard> splashes = ears.Named("Splash");
    ASSERT_FALSE(splashes.empty());
    EXPECT_TRUE(splashes[0].valued);
    EXPECT_EQ(splashes[0].parameter, "size") << "the splash's size is the event's parameter";
    EXPECT_EQ(splashes[0].value, 1.0f);
}

// A fall onto the floor sounds with its speed over the normaliser, never above 1.
TEST(MissilePayloadTest, AnImpactSoundCarriesItsSpeedOverTheNormaliserAtMostOne)
{
    // Both rows make the same fall. Over 1000, the bounds accept impact speeds from 0.1 to 50;
    // over 0.01, a speed of 0.01 already reaches 1, so the second row tests the cap.
    struct Row
    {
        const char* normaliser;
        float lowest;
        float highest;
    };
    const Row rows[] = {{"1000", 1e-4f, 0.05f}, {"0.01", 1.0f, 1.0f}};
    for (const Row& row : rows)
    {
        MissileRound r({{"Grenade", std::string("Mass = 1; LaunchForce = 1; GravityResponse = 1; AirFriction = 1; "
                                                "BounceLevel_Y = 0.8; ImpactSoundLandscape = \"Clonk\"; "
                                                "ImpactSoundVehicle = \"Clank\"; ImpactNormalizer = ") +
                                        row.normaliser + ";"}});
        MissileTestKit::Ears ears;
        MissilePayload* grenade = r.Launch(
            MissileRound::Describe(kPayload_Grenade, {MissileTestKit::kFloorX, 40.0f}, {0.0f, 3.0f}, 20.0f));
        ASSERT_NE(grenade, nullptr);
        r.Frames(40);
        // The first entry is the first landing; later bounces may add more, so the size of the
        // list is not checked.
        const std::vector<MissileTestKit::Heard> clonks = ears.Named("Clonk");
        ASSERT_FALSE(clonks.empty()) << row.normaliser;
        EXPECT_TRUE(clonks[0].valued);
        EXPECT_EQ(clonks[0].parameter, "Velocity") << "the impact's speed is the event's parameter";
        EXPECT_GE(clonks[0].value, row.lowest) << row.normaliser;
        EXPECT_LE(clonks[0].value, row.highest) << row.normaliser;
        // The floor is landscape, so the vehicle's sound must stay silent.
        EXPECT_TRUE(ears.Named("Clank").empty());
    }
}

// A one-off impact sound plays once a deployment whatever the speed; a vehicle gets its own.
TEST(MissilePayloadTest, AOneOffImpactSoundOnAVehiclePlaysOnceWithoutAValue)
{
    MissileRound r({{"Grenade", Grenade("OneOffImpactSound = true; ImpactSoundLandscape = \"Clonk\"; "
                                        "ImpactSoundVehicle = \"Clank\";")}});
    MissileTestKit::Ears ears;
    // One vehicle stands 30 pixels to each side, so the grenade can strike two different bodies
    // within one deployment.
    auto car = r.Body(kGroup_Vehicle, {MissileTestKit::kSky.x + 30.0f, MissileTestKit::kSky.y});
    auto other = r.Body(kGroup_Vehicle, {MissileTestKit::kSky.x - 30.0f, MissileTestKit::kSky.y});
    MissilePayload* grenade =
        r.Launch(MissileRound::Describe(kPayload_Grenade, MissileTestKit::kSky, {2.0f, 0.0f}, 20.0f));
    ASSERT_NE(grenade, nullptr);
    r.Frames(20);
    // The first contact is due within 15 frames, so by now it has happened. Sent back at 2 pixels
    // a frame, the grenade covers up to 80 pixels in the next 40 frames, enough to reach the other
    // vehicle.
    grenade->SetVelocityXY(-2.0f, 0.0f);
    r.Frames(40);
    const std::vector<MissileTestKit::Heard> clanks = ears.Named("Clank");
    // Two hits but a single sound: the second vehicle does not earn one of its own.
    ASSERT_EQ(clanks.size(), 1u);
    EXPECT_FALSE(clanks[0].valued);
    EXPECT_TRUE(ears.Named("Clonk").empty());
}
// The bazooka's flight sound plays from its deployment, follows the shell and stops in the water.
TEST(MissilePayloadTest, TheShellsFlightSoundFollowsItAndStopsInTheWater)
{
    MissileRound r({{"Bazooka", std::string("Mass = 1; LaunchForce = 1; GravityResponse = 1; AirFriction = 1; "
                                            "AllowDrowning = true; TrailSound = \"Whoosh\";")}});
    // Taken from the pool before the launch, so that its sound object can be examined first.
    BazookaPayload* shell = r.Pooled<BazookaPayload>(kPayload_Bazooka);
    ASSERT_NE(shell->GetTrailSound(), nullptr);
    // The launch has to hand out this very shell; otherwise the checks below would be watching one
    // that was not fired.
    ASSERT_EQ(r.Launch(MissileRound::Describe(kPayload_Bazooka, {MissileTestKit::kGapX, 200.0f}, {0, 1.0f})), shell);
    EXPECT_TRUE(shell->GetTrailSound()->IsPlaying());
    r.Frames(5);
    ASSERT_TRUE(MissileTestKit::IsAlive(shell));
    EXPECT_TRUE(shell->GetTrailSound()->IsPlaying());
    // The sound's y axis points up while the world's points down, so the sign flips: a shell that
    // has fallen below 200 has its sound under -200.
    EXPECT_LT(shell->GetTrailSound()->GetBlock().position[1], -200.0f) << "it went down with the shell";
    int frames = 0;
    while (!shell->IsInWater() && frames < 200)
        r.round.Frame(), ++frames;
    ASSERT_TRUE(shell->IsInWater());
    // The sound is given two frames after the shell enters the water to stop.
    r.Frames(2);
    EXPECT_FALSE(shell->GetTrailSound()->IsPlaying()) << "stopped in the water";
}
// A lit fuse in its last three seconds alarms the creatures within its blast, not before.
TEST(MissilePayloadTest, AFuseInItsLastSecondsAlarmsTheCreaturesInItsBlast)
{
    // The ranges are written out here instead of taking kBlast through Grenade(), because the test
    // depends on a reach of 100 pixels.
    MissileRound r({{"Grenade", std::string(MissileTestKit::kLevelFlight) +
                                    "AlarmsSkurls = true; ShockRangeMax = 100; PushRangeMax = 20;"}});
    Skurl* near = r.round.Creature(0);
    Skurl* far = r.round.Creature(1);
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);
    // y grows downwards, so subtracting 60 puts the grenade above the creature, well within that
    // reach.
    const XVector2f above = {near->GetPosition().x, near->GetPosition().y - 60.0f};
    MissilePayload* grenade = r.Launch(MissileRound::Describe(kPayload_Grenade, above, {0, 0}, 3.5f));
    ASSERT_NE(grenade, nullptr);
    // 20 frames are a third of a second, leaving about 3.17 s on the fuse. The next 20 bring it to
    // about 2.83 s, so the three-second mark falls between the two checks.
    r.Frames(20);
    EXPECT_EQ(near->GetReaction(), 0) << "more than three seconds left";
    r.Frames(20);
    EXPECT_EQ(near->GetReaction(), 7) << "alarmed";
    EXPECT_EQ(far->GetReaction(), 0) << "out of the blast's reach";
}
} // namespace
