// A reviewer's probes of the direct-fire gun: where a hit's explosion goes and how "AlwaysPushUp"
// raises it, what a simulated gun leaves out, the cancelling press, the owner's move modes, the
// completion of an unequip in the shutdown, and the snapshot's field names.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "../Sound/SoundRecord.h"
#include "DirectFireRig.h"
#include "Skurls/Gadgets/GadgetWatcher.h"
#include "Skurls/Gadgets/TimedDirectFireGadget.h"
#include "Skurls/Render/BaseMesh.h"

namespace
{
using namespace DirectFireTesting;

// Counts notices for a test to compare. The gun is given only its address, so a test must detach
// it before the watcher goes out of scope.
struct CountingWatcher : GadgetWatcher
{
    void OnDeployed() override { ++deployed; }
    void OnFinished() override { ++finished; }
    void OnThirdNotice() override {}
    int deployed = 0;
    int finished = 0;
};

uint32_t Bits(float value)
{
    return std::bit_cast<uint32_t>(value);
}

// A box that answers for a creature and lists the other parts of its compound, as creatures and
// vehicles do.
class PartBox : public TestCrate
{
public:
    int32_t GetSkurlIndex() override { return skurl; }
    // Index 0 is the box itself and the listed parts follow, shifted by one. With parts {7} the
    // count is 2 and index 1 gives 7.
    int32_t GetPhysicsIndexCount() override { return 1 + int32_t(parts.size()); }
    int32_t GetPhysicsIndex(int32_t i) override
    {
        return i == 0 ? TestCrate::GetPhysicsIndex(0) : parts[size_t(i - 1)];
    }
    int32_t skurl = -1;
    std::vector<int32_t> parts;
};

// The y here points up, unlike the landscape y that the rig's own helpers take: landscape y 500 is
// -500 here. The previous state is stored last so that it holds the final position, which is what
// a hit test reads.
HuxPtr<PartBox> Box(GunRig& rig, float x, float y, int32_t group)
{
    HuxPtr<PartBox> box(new PartBox);
    rig.round.harness.root->AddChild(box.Get());
    box->Initialise();
    box->SetCollision(group, 3);
    box->SetCollidable(true);
    box->AddToCollisionGroup();
    box->SetPosition({x, y});
    box->StorePreviousState();
    return box;
}

// Two teams of two, so the gun knows creature 0 of team 0 as its owner.
struct Teams
{
    explicit Teams(GunRig& rig)
    {
        // The teams must exist before their creature counts are edited, and the team logic is
        // initialised only after the edit is closed, so that it starts from the finished counts.
        CreatureTesting::BuildTeams({0, 1});
        MatchSpec::BeginEdit();
        MatchSpec::SetTeamSkurlCount(0, 2);
        MatchSpec::SetTeamSkurlCount(1, 2);
        MatchSpec::Validate();
        MatchSpec::EndEdit();
        rig.round.harness.teamLogic.Initialise();
    }
    // The teams are shared state outside the rig, so they are cleared at the end of each row to
    // keep them from reaching the next one.
    ~Teams() { CreatureTesting::ClearTeams(); }
};

TEST(DirectFireGadgetProbeTest, TheBlastGoesToTheHitPlusTheBodysLastMoveAndPushUpRaisesOnlyABodyBelowIt)
{
    struct Row
    {
        const char* name;
        // Positive is further down the landscape. Only the row with 4 here expects a push offset;
        // the body 4 pixels above the line and the level ones expect 0.
        float bodyBelow; // landscape pixels the body's centre lies below the aim line
        float velocityX; // the body's previous velocity
        bool land;       // a wall instead of a body
        float pushYOffset;
    };
    const Row rows[] = {
        {"level body", 0.0f, 0.0f, false, 0.0f},
        {"moving body", 0.0f, 3.0f, false, 0.0f},
        {"body below the line", 4.0f, 0.0f, false, 8.0f},
        {"body above the line", -4.0f, 0.0f, false, 0.0f},
        {"the land", 0.0f, 0.0f, true, 0.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        GunRig rig("NumBullets = 2; ManualFireOfBullets = true; AlwaysPushUp = true;");
        // Level to the right; the wall stands at x 250..259 from y 0 down.
        const float y = row.land ? 50.0f : 500.0f;
        rig.At(row.land ? 200.0f : 2000.0f, y);
        rig.Aim(90.0f);
        rig.Equip();
        HuxPtr<TestCrate> body;
        if (!row.land)
        {
            // The velocity is set before the state is stored because the expected blast is shifted
            // by the previous velocity, not the current one.
            body = rig.Body(2060.0f, y + row.bodyBelow);
            body->SetVelocity({row.velocityX, 0.0f});
            body->StorePreviousState();
        }
        DirectFireGadget::HitResult hit{};
        XVector2f direction{};
        rig.aim->GetAimAngle(1, &direction);
        // Asks the gun for the distance before it fires, from the point the bullet will start at,
        // with the landscape y negated. The expected blast is built from this distance.
        const float distance = rig.gun->HitTest(0, -1, {rig.control.position[0], -y}, direction, &hit);
        ASSERT_GE(distance, 0.0f);
        // The manual gun reaches its first bullet on a count of 3, where the automatic guns in the
        // other tests take 4.
        ASSERT_EQ(FramesToFirstBullet(rig), 3);
        const ExplosionDesc& blast = rig.explosions->heard[0];
        // The epicentre is the start plus the direction times the distance plus one step of the
        // body's velocity: the moving body's 3 puts the blast 3 pixels further on. As the bits are
        // compared, the order of the additions matters.
        EXPECT_EQ(Bits(blast.epicentre[0]),
                  Bits(rig.control.position[0] + direction.x * distance + row.velocityX));
        EXPECT_EQ(blast.pushYOffset, row.pushYOffset);
        EXPECT_EQ(rig.gun->GetFireBlock().pushedUp, 1) << "every hit of the volley counts, the land's too";
    }
}

TEST(DirectFireGadgetProbeTest, ASimulatedGunFiresTheSameBlastIntoItsWorldAndShowsPlaysAndRecordsNothing)
{
    GunRig rig(
        "NumBullets = 2; DelayBetweenBullets = 0; ScatterAngle = 40; HasTracer = true; TracerSpeed = 1;");
    // Set before the gun is equipped, so the whole use runs as a simulation.
    rig.gun->SetSimulationIndex(2);
    rig.At(2000.0f, 500.0f);
    rig.Aim(90.0f);
    rig.Equip();
    rig.Body(2060.0f, 500.0f);
    // Cleared beforehand so that the check at the end shows whether the gun itself set the flag
    // during deployment.
    rig.turn().SetFiring(false);
    XVector2f before{};
    rig.aim->GetAimAngle(1, &before);
    ASSERT_EQ(FramesToFirstBullet(rig), 4);
    ASSERT_EQ(rig.explosions->heard.size(), 1u);
    EXPECT_EQ(rig.explosions->heard[0].GetSimulationIndex(), 2);
    XVector2f after{};
    rig.aim->GetAimAngle(1, &after);
    // The definition asks for a scatter of 40, so an aim that keeps its exact bits shows that the
    // scatter was skipped, not that it was merely small.
    EXPECT_EQ(Bits(after.x), Bits(before.x)) << "no scatter in a simulation";
    EXPECT_EQ(rig.gun->GetTracer().GetActiveCount(), 0u);
    EXPECT_EQ(rig.gun->GetFireBlock().landscapeImpactPending, 0);
    EXPECT_FALSE(rig.turn().IsFiring()) << "the deployment is not recorded";
}

TEST(DirectFireGadgetProbeTest, ACancellingPressEndsAnAutomaticVolleyOnlyWhereTheDefinitionAllowsIt)
{
    for (const bool allowed : {false, true})
    {
        SCOPED_TRACE(allowed);
        GunRig rig(std::string("NumBullets = 5; DelayBetweenBullets = 10; AllowCancellingFire = ") +
                   (allowed ? "true;" : "false;"));
        rig.At(200.0f, 50.0f);
        rig.Aim(90.0f);
        rig.Equip();
        ASSERT_EQ(FramesToFirstBullet(rig), 4);
        // The press comes straight after the first of five bullets, while the gun is still waiting
        // for the second.
        rig.Press();
        rig.Frame();
        EXPECT_EQ(rig.gun->GetAngleState(),
                  allowed ? AngledGadget::kState_Shutdown : AngledGadget::kState_Firing);
        // Four shots remain in both cases: cancelling neither fires another bullet nor clears the
        // count.
        EXPECT_EQ(rig.gun->GetShotsRemaining(), 4u);
    }
}

TEST(DirectFireGadgetProbeTest, TheOwnerMovesBetweenShotsOnlyWhereAllowedAndAgainOnceTheShutdownIsOver)
{
    for (const bool allowed : {false, true})
    {
        SCOPED_TRACE(allowed);
        GunRig rig(std::string("NumBullets = 1; AllowMoveBetweenShots = ") + (allowed ? "true;" : "false;"));
        rig.At(200.0f, 50.0f);
        rig.Aim(90.0f);
        rig.Equip();
        for (uint32_t bit = 1; bit <= 3; ++bit)
            rig.control.SetMode(bit, !allowed);
        ASSERT_EQ(FramesToFirstBullet(rig), 4);
        for (uint32_t bit = 1; bit <= 3; ++bit)
            EXPECT_EQ(rig.control.TestMode(bit), allowed) << bit;
        // Allows up to three frames for the gun to become idle. The assertion after the loop tells
        // a gun that is still busy apart from one that restored the modes wrongly.
        for (int frame = 0; frame < 3 && rig.gun->GetAngleState() != AngledGadget::kState_Idle; ++frame)
            rig.Frame();
        ASSERT_EQ(rig.gun->GetAngleState(), AngledGadget::kState_Idle);
        for (uint32_t bit = 1; bit <= 3; ++bit)
            EXPECT_TRUE(rig.control.TestMode(bit)) << bit;
    }
}

TEST(DirectFireGadgetProbeTest, AnUnequipInTheShutdownCompletesTheUseOnce)
{
    GunRig rig("NumBullets = 1; WeaponShutdownDelay = 5;");
    CountingWatcher watcher;
    rig.gun->SetWatcher(&watcher);
    rig.At(200.0f, 50.0f);
    rig.Aim(90.0f);
    rig.Equip();
    ASSERT_EQ(FramesToFirstBullet(rig), 4);
    // One frame after the only bullet the gun is in its shutdown, and the delay of 5 holds it
    // there, so the unequip arrives partway through.
    rig.Frame();
    ASSERT_EQ(rig.gun->GetAngleState(), AngledGadget::kState_Shutdown);
    // Counting from here leaves out any earlier notices, so the difference is what the unequip
    // alone reported.
    const int before = watcher.finished;
    rig.gun->Unequip(&rig.control);
    EXPECT_EQ(watcher.finished - before, 1);
    EXPECT_EQ(rig.gun->GetAngleState(), AngledGadget::kState_Idle);
    // The watcher is declared after the rig and is therefore destroyed first; detaching it leaves
    // the gun no pointer to a dead object.
    rig.gun->SetWatcher(nullptr);
}

TEST(DirectFireGadgetProbeTest, EveryByteOfTheGunsBlocksIsNamedForTheGunAndTheTaskPartComesAfter)
{
    struct Row
    {
        const CLSID* id;
        const char* name;
        // For the plain gun this is 676 bytes, and the timed gun's further 72 make 748. The last
        // byte named for the plain gun is therefore 675.
        uint32_t own; // bytes named for the class: its block and its bases'
    };
    for (const Row& row :
         {Row{&CLSID_DirectFireGadget, "DirectFireGadget", 80u + 20u + 576u},
          Row{&CLSID_TimedDirectFireGadget, "TimedDirectFireGadget", 72u + 80u + 20u + 576u}})
    {
        GunRig rig("NumBullets = 1;", *row.id);
        HuxPtr<BaseGadget> plain = rig.round.harness.Attach<BaseGadget>(CLSID_BaseGadget);
        EXPECT_STREQ(rig.gun->GetSnapshotFieldName(0), row.name);
        EXPECT_STREQ(rig.gun->GetSnapshotFieldName(row.own - 1), row.name);
        // The first byte after the gun's own blocks must carry the name the base gadget gives its
        // byte 576, so the part that follows is the same in both. The sizes then differ by own
        // less 576, which is 100 for the plain gun and 172 for the timed one.
        EXPECT_STREQ(rig.gun->GetSnapshotFieldName(row.own), plain->GetSnapshotFieldName(576)) << row.name;
        EXPECT_EQ(rig.gun->GetSnapshotSize(0), plain->GetSnapshotSize(0) + row.own - 576u);
    }
}
TEST(DirectFireGadgetProbeTest, ABulletPassesItsOwnerCreatureAndAnyBodyWhosePartHoldsTheMuzzle)
{
    struct Row
    {
        const char* name;
        int32_t skurl;   // of the creature body 60 pixels ahead
        bool muzzlePart; // that body lists the box round the muzzle as a part of it
        bool hit;
    };
    const Row rows[] = {
        {"another creature", 1, false, true},
        {"the owner", 0, false, false},
        {"a compound round the muzzle", 1, true, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        GunRig rig("NumBullets = 1;");
        Teams teams(rig);
        // The owner's team and member are set before the gun is equipped; the assertion below
        // confirms that the gun then knows its owner as creature 0.
        rig.control.teamIndex = 0;
        rig.control.teamMemberIndex = 0;
        rig.Equip();
        ASSERT_EQ(rig.gun->GetSkurlId(), 0);
        // This box surrounds the muzzle, so the bullet starts inside it and passes it in every
        // row. In the last row it also shields the box ahead, which lists it as a part.
        HuxPtr<PartBox> round = Box(rig, 2000.0f, -500.0f, kGroup_Crate);
        HuxPtr<PartBox> ahead = Box(rig, 2060.0f, -500.0f, kGroup_Skurl);
        ahead->skurl = row.skurl;
        if (row.muzzlePart)
            ahead->parts.push_back(round->GetPhysicsIndex(0));
        DirectFireGadget::HitResult hit{};
        const float distance = rig.Shoot(2000.0f, 500.0f, &hit);
        EXPECT_EQ(hit.kind == kGroup_Skurl, row.hit);
        // The limit of 100 separates the box 60 pixels ahead from anything further along the line,
        // so a distant hit still counts as having passed the box.
        EXPECT_EQ(distance >= 0.0f && distance < 100.0f, row.hit) << distance;
    }
}
// The one-shot sounds the gun's update played, as "name x y" to the nearest pixel.
std::vector<std::string> Heard(const SoundKit::SoundRecord& sounds)
{
    std::vector<std::string> heard;
    for (const SoundKit::PlayedSound& play : sounds.plays)
        heard.push_back(play.name + " " + std::to_string(std::lround(play.position.x)) + " " +
                        std::to_string(std::lround(play.position.y)));
    return heard;
}

TEST(DirectFireGadgetProbeTest, TheUpdateAfterABulletPlaysItsImpactOrReleaseSoundOnce)
{
    struct Row
    {
        const char* name;
        const char* keys;
        float degrees;
        bool damagePending;
        const char* heard;
    };
    const Row rows[] = {
        // The wall stands at x 250..259 from y 0 down: a level bullet from (200, 50) meets it at 250.
        {"land", "ManualFireOfBullets = true;", 90.0f, false, "Thud 250 -50"},
        // Straight down, past the land's right edge, to the water at 300.
        {"water", "ManualFireOfBullets = true;", 180.0f, false, "Splash 3000 -300"},
        // Pending damage ends an automatic volley with the release sound at the owner.
        {"release", "", 90.0f, true, "Done 0 0"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Declared before the rig, so the record exists before the gun does and outlives it.
        SoundKit::SoundRecord sounds;
        GunRig rig(
            std::string("NumBullets = 3; ImpactSoundLandscape = \"Thud\"; ImpactSoundWater = \"Splash\"; "
                        "ReleaseSound = \"Done\"; ") +
            row.keys);
        BaseTurnStats::SetWaterLevel(true, 300.0f);
        // The water row fires from x 3000, clear of the land, so that the bullet falling straight
        // down meets only the water. The landscape depth of 300 appears as y -300 in the sound's
        // position.
        rig.At(row.degrees == 180.0f ? 3000.0f : 200.0f, 50.0f);
        rig.Aim(row.degrees);
        rig.Equip();
        rig.turn().SetDamagePending(row.damagePending);
        rig.Press();
        // Five frames are enough for the manual rows to fire and for the automatic one to end its
        // volley, before the gun is updated by hand.
        for (int frame = 0; frame < 5; ++frame)
            rig.Frame();
        rig.gun->Update(0.0f);
        // The second update must add nothing. The whole list is compared, so a repeated sound or
        // an unexpected extra one fails the row.
        rig.gun->Update(0.0f);
        EXPECT_EQ(Heard(sounds), std::vector<std::string>{row.heard});
    }
}
TEST(DirectFireGadgetProbeTest, TheTimedGunsTimetableZeroZeroOneFiresTwoBulletsAtOnceAndTheThirdASecondLater)
{
    GunRig rig("BulletTimes = { A = 0; B = 0; C = 1; }", CLSID_TimedDirectFireGadget);
    rig.At(200.0f, 50.0f);
    rig.Aim(90.0f);
    rig.Equip();
    ASSERT_EQ(FramesToFirstBullet(rig), 4);
    rig.Frame();
    EXPECT_EQ(rig.explosions->heard.size(), 2u) << "the second bullet a frame after the first";
    const float second = rig.control.time;
    // Runs frames for as long as the next one would still end within a second of the second
    // bullet. The loop stops with the gun just short of the mark: the count is still 2 there, and
    // the single frame after it must bring the third bullet.
    while (rig.control.time + 1.0f / 60.0f <= second + 1.0f)
        rig.Frame();
    EXPECT_EQ(rig.explosions->heard.size(), 2u);
    rig.Frame();
    EXPECT_EQ(rig.explosions->heard.size(), 3u);
    EXPECT_EQ(rig.gun->GetAngleState(), AngledGadget::kState_ResetDelay);
}
TEST(DirectFireGadgetProbeTest, AOneBulletGunFiresOneBulletManualOrAutomatic)
{
    for (const char* keys : {"NumBullets = 1; ResetDelaySecs = 5;",
                             "NumBullets = 1; ResetDelaySecs = 5; ManualFireOfBullets = true;"})
    {
        SCOPED_TRACE(keys);
        GunRig rig(keys);
        rig.At(200.0f, 50.0f);
        rig.Aim(90.0f);
        rig.Equip();
        // The frame count differs between manual and automatic guns, so only the fact that a
        // bullet was fired is checked.
        ASSERT_NE(FramesToFirstBullet(rig), -1);
        for (int press = 0; press < 3; ++press)
        {
            // The three presses take three frames, far less than the reset delay of 5 seconds, so
            // the gun is still in that delay at the end and any second bullet would belong to the
            // same use.
            rig.Press();
            rig.Frame();
        }
        EXPECT_EQ(rig.explosions->heard.size(), 1u);
        EXPECT_EQ(rig.gun->GetShotsRemaining(), 0u);
        EXPECT_EQ(rig.gun->GetAngleState(), AngledGadget::kState_ResetDelay);
    }
}
TEST(DirectFireGadgetProbeTest, TheBeamStartsAtTheBarrelAndStopsWhereTheBulletFromTheMuzzleWouldHit)
{
    // The muzzle 10 pixels above the owner, the barrel at the owner; the wall stands at x 250..259.
    GunRig rig(
        "NumBullets = 1; LaserSightMesh = \"Beam\"; LaserFlareMesh = \"Flare\"; LaserSightLength = 10; "
        "DropOriginOffset = { x = 0; y = 10; }");
    rig.At(200.0f, 50.0f);
    rig.Aim(90.0f);
    rig.Equip();
    rig.control.SetStatus(12, true);
    rig.Frame();
    const XVector2f muzzle = rig.gun->GetMuzzlePoint();
    const XVector2f barrel = rig.gun->GetBarrelPoint();
    // The y points up here, so the muzzle's 10 pixels above the owner show as a larger y than the
    // barrel's.
    ASSERT_EQ(muzzle.y - barrel.y, 10.0f);
    XVector2f direction{};
    rig.aim->GetAimAngle(1, &direction);
    DirectFireGadget::HitResult hit{};
    const float reach = rig.gun->HitTest(0, -1, muzzle, direction, &hit);
    // Keeps the expected beam length, which is the reach less 10, above zero. With the wall 50
    // pixels away the beam comes to about 40.
    ASSERT_GT(reach, 10.0f);
    EXPECT_EQ(Bits(rig.gun->GetLaserLength()), Bits(reach - 10.0f));
    const float* target = rig.gun->GetFlareAtTarget()->GetPosition();
    // The far flare is placed from the barrel, not from the muzzle: the distance comes from the
    // muzzle's line, while the beam is drawn along a parallel one 10 pixels lower.
    EXPECT_EQ(Bits(target[0]), Bits(barrel.x + direction.x * rig.gun->GetLaserLength()));
    EXPECT_EQ(Bits(target[1]), Bits(barrel.y + direction.y * rig.gun->GetLaserLength()));
    EXPECT_EQ(rig.gun->GetLaserSightMesh()->GetPosition()[0], barrel.x);
}
} // namespace
