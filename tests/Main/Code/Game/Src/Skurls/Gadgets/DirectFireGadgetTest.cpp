// The direct-fire gun over the physics tests' bodies and fixture land: the volley's timing from
// the trigger press, the hit test's choices (skipped groups, the muzzle inside a body, ties, the
// reported distance), the bullet's ends (water line, range), scatter, vehicle pushes, the early
// ends of a volley, the snapshot block and the timed gun's timetable; what the laser, the shell
// casings and the dancing hand to the camera, the meshes, the effects and the vehicles.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "Main/Code/Game/Src/Skurls/Camera/CameraTestKit.h"
#include "../Match/Harness/FakeLog.h"
#include "../Match/Harness/Fakes.h"
#include "../Sound/SoundKit.h"
#include "../Vehicle/VehicleTestKit.h"
#include "DirectFireRig.h"
#include "HUX/src/Xrm/XrmTestSupport.h"
#include "HUX/src/Xrm/meshes/MeshFixture.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Gadgets/TimedDirectFireGadget.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "XMath/XFastMath.h"
#include "XMath/XMathFunctions.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/meshes/XMeshInstance.h"

namespace
{
using namespace DirectFireTesting;

// The first volley's bytes are checked by size and by content. The direct-fire block adds 80 bytes
// in front of what an angled gadget saves, and the timed gun adds 72 more, so a change to the
// saved fields has to be matched here.
TEST(DirectFireGadgetTest, ItIsMadeByClassIdAndItsVolleyBlockGoesAheadOfTheAngledGadgets)
{
    GunRig rig("NumBullets = 3;");
    EXPECT_STREQ(rig.gun->GetClass()->GetDescriptor()->name, "DirectFireGadget");
    EXPECT_TRUE(rig.gun->ManagesOwnShots());
    HuxPtr<AngledGadget> angled = rig.round.harness.Attach<AngledGadget>(CLSID_AngledGadget);
    HuxPtr<TimedDirectFireGadget> timed = rig.round.harness.Attach<TimedDirectFireGadget>(CLSID_TimedDirectFireGadget);
    ASSERT_TRUE(angled && timed);
    EXPECT_EQ(rig.gun->GetSnapshotSize(0), angled->GetSnapshotSize(0) + 80u);
    EXPECT_EQ(timed->GetSnapshotSize(0), rig.gun->GetSnapshotSize(0) + 72u);
    // The volley block leads: a field of it changes the first 80 bytes only.
    std::vector<uint8_t> a(rig.gun->GetSnapshotSize(0)), b(a.size());
    // Taken before the gun is equipped, so the volley block still holds its resting values. The
    // later save is made from the same gun, so a difference in the first 80 bytes comes from the
    // volley.
    rig.gun->SaveSnapshot(a.data());
    rig.At(200.0f, 50.0f);
    rig.Aim(90.0f);
    rig.Equip();
    rig.Press();
    // Five frames are just enough for the first bullet of an automatic gun: FramesToFirstBullet
    // runs one frame it does not count and then counts 4.
    for (int i = 0; i < 5; ++i)
        rig.Frame();
    rig.gun->SaveSnapshot(b.data());
    EXPECT_NE(std::memcmp(a.data(), b.data(), 80), 0);
    std::vector<uint8_t> c(b.size());
    HuxPtr<DirectFireGadget> copy = rig.round.harness.Attach<DirectFireGadget>(CLSID_DirectFireGadget);
    copy->LoadSnapshot(b.data());
    copy->SaveSnapshot(c.data());
    // The comparison covers the 80-byte volley block and the first 20 bytes of the block behind
    // it. What lies beyond those 100 bytes is not compared, since the copy was attached without
    // being set up.
    EXPECT_EQ(std::memcmp(b.data(), c.data(), 80 + 20), 0) << "a load gives the volley and sequence back";
    EXPECT_EQ(copy->GetShotsRemaining(), rig.gun->GetShotsRemaining());
}

// A volley saved between its bullets and loaded into a gun no one set up (a world built afresh)
// goes on at the definition's pace: the delay and scatter travel in no snapshot.
TEST(DirectFireGadgetTest, AVolleyLoadedIntoAGunNeverSetUpKeepsTheDefinitionsPace)
{
    GunRig rig("NumBullets = 3; DelayBetweenBullets = 0.5; ScatterAngle = 4;");
    rig.At(200.0f, 50.0f);
    rig.Aim(90.0f);
    rig.Equip();
    // Stops right after the first of three bullets, so the save holds a volley in progress: two
    // shots left, the gun still firing and half a second to wait.
    ASSERT_EQ(FramesToFirstBullet(rig), 4);
    std::vector<uint8_t> saved(rig.gun->GetSnapshotSize(0));
    rig.gun->SaveSnapshot(saved.data());
    HuxPtr<DirectFireGadget> copy = rig.round.harness.Attach<DirectFireGadget>(CLSID_DirectFireGadget);
    // Shows that the copy starts without a delay, so the 0.5 found after the load can't be left
    // over from a setup.
    ASSERT_EQ(copy->GetBulletDelay(), 0.0f) << "never set up";
    copy->LoadSnapshot(saved.data());
    // The delay is checked after both steps: LoadSnapshot takes the bytes, and PostSnapshotLoad
    // must follow before the gun is asked for its pace. A bit compare is fair here because 0.5 has
    // an exact float form.
    copy->PostSnapshotLoad();
    EXPECT_EQ(std::bit_cast<uint32_t>(copy->GetBulletDelay()), std::bit_cast<uint32_t>(0.5f));
    EXPECT_EQ(copy->GetShotsRemaining(), 2u);
    EXPECT_EQ(copy->GetAngleState(), AngledGadget::kState_Firing);
}

TEST(DirectFireGadgetTest, TheFirstBulletLeavesInTheThirdFrameAfterThePressManualOrAFrameLaterAutomatic)
{
    // The frame is FramesToFirstBullet's count, which leaves out the frame run together with the
    // press. A count of 3 is thus the fourth call of Frame, and 4 is the fifth.
    struct Case
    {
        const char* keys;
        int frame;
    };
    for (const Case& c : {Case{"NumBullets = 3; ManualFireOfBullets = true;", 3}, Case{"NumBullets = 3;", 4}})
    {
        GunRig rig(c.keys);
        // The muzzle stands 50 pixels left of the fixture wall at x 250, so a level bullet meets
        // land and sets off an explosion. FramesToFirstBullet counts explosions, so a shot that
        // met nothing would go unnoticed.
        rig.At(200.0f, 50.0f);
        rig.Aim(90.0f);
        rig.Equip();
        EXPECT_EQ(FramesToFirstBullet(rig), c.frame) << c.keys;
        ASSERT_EQ(rig.explosions->heard.size(), 1u);
        EXPECT_EQ(rig.gun->GetShotsRemaining(), 2u);
        EXPECT_EQ(rig.gun->GetAngleState(), AngledGadget::kState_Firing);
    }
}

TEST(DirectFireGadgetTest, OneBulletGoesFromFiringToTheResetDelayAndPendingDamageEndsAnAutomaticVolley)
{
    {
        GunRig rig("NumBullets = 1;");
        rig.At(200.0f, 50.0f);
        rig.Aim(90.0f);
        rig.Equip();
        ASSERT_EQ(FramesToFirstBullet(rig), 4);
        // The last bullet and the change of state share a frame: the gun is already in the reset
        // delay when the explosion is first seen.
        EXPECT_EQ(rig.gun->GetAngleState(), AngledGadget::kState_ResetDelay);
    }
    {
        // With no delay the second bullet would be due in the very next frame, so the missing
        // explosion below can be put down to the pending damage and not to a wait.
        GunRig rig("NumBullets = 5; DelayBetweenBullets = 0;");
        rig.At(200.0f, 50.0f);
        rig.Aim(90.0f);
        rig.Equip();
        ASSERT_EQ(FramesToFirstBullet(rig), 4);
        // The check for pending damage comes before the next shot. One explosion has been heard
        // and 4 of the 5 shots are left when the gun shuts down.
        rig.turn().SetDamagePending(true);
        rig.Frame();
        EXPECT_EQ(rig.gun->GetAngleState(), AngledGadget::kState_Shutdown);
        EXPECT_EQ(rig.explosions->heard.size(), 1u);
        EXPECT_EQ(rig.gun->GetShotsRemaining(), 4u);
    }
}

TEST(DirectFireGadgetTest, TheTurnClockRunningOutEndsTheVolleyOutsideMatchTypeOne)
{
    // The ten-second delay keeps a second bullet from falling due, which leaves the clock as the
    // one reason for the volley to end.
    GunRig rig("NumBullets = 5; DelayBetweenBullets = 10;");
    rig.At(200.0f, 50.0f);
    rig.Aim(90.0f);
    rig.Equip();
    ASSERT_EQ(FramesToFirstBullet(rig), 4);
    // The clock is left a little above zero, at 0.01 s against a frame of about 0.017 s, and the
    // gun still shuts down in the next frame.
    rig.turn().SetTurnTime(0.01f);
    rig.Frame();
    EXPECT_EQ(rig.gun->GetAngleState(), AngledGadget::kState_Shutdown);
}

// An untimed turn's clock stays at -1 (no turn time in the match description): the gun must
// not read it as run out. A timed clock at 0 ends the volley after the bullet of that frame.
TEST(DirectFireGadgetTest, AnUntimedTurnFiresTheWholeVolleyAndATimedOneStopsAtZero)
{
    // The bullet count includes the first one, which leaves while the clock still stands at the
    // rig's 30 seconds. At clock 0 one more follows before the gun stops, so 2 are heard and 3 - 2
    // = 1 is left.
    struct Case
    {
        float clock;
        size_t bullets;
    };
    for (const Case& c : {Case{-1.0f, 3u}, Case{0.0f, 2u}, Case{30.0f, 3u}})
    {
        SCOPED_TRACE(c.clock);
        GunRig rig("NumBullets = 3; DelayBetweenBullets = 0;");
        rig.At(200.0f, 50.0f);
        rig.Aim(90.0f);
        rig.Equip();
        ASSERT_EQ(FramesToFirstBullet(rig), 4);
        // Set after the first bullet, so each case starts from the same volley and differs just in
        // the clock the second frame reads.
        rig.turn().SetTurnTime(c.clock);
        // Without a delay the two remaining bullets need far fewer than ten frames. The spare ones
        // show that a stopped volley does not start again.
        for (int frame = 0; frame < 10; ++frame)
            rig.Frame();
        EXPECT_EQ(rig.explosions->heard.size(), c.bullets);
        EXPECT_EQ(rig.gun->GetShotsRemaining(), 3u - c.bullets);
    }
}

TEST(DirectFireGadgetTest, ScatterTurnsTheAimForTheNextBulletOnly)
{
    // No delay lets a single frame bring the second bullet, and the wide angle makes the turn
    // large enough to show in the direction's bits.
    GunRig rig("NumBullets = 2; DelayBetweenBullets = 0; ScatterAngle = 40;");
    rig.At(200.0f, 50.0f);
    rig.Aim(90.0f);
    rig.Equip();
    XVector2f before{};
    rig.aim->GetAimAngle(1, &before);
    ASSERT_EQ(FramesToFirstBullet(rig), 4);
    // Read between the two bullets. This is the aim the second bullet must use, and it has to be
    // taken before that bullet leaves, as a shot may turn the aim again.
    XVector2f after{};
    rig.aim->GetAimAngle(1, &after);
    rig.Frame();
    ASSERT_EQ(rig.explosions->heard.size(), 2u);
    // The first bullet goes exactly where the player aimed. Scatter is applied after a shot, so
    // the volley's first direction stays untouched.
    EXPECT_EQ(std::bit_cast<uint32_t>(rig.explosions->heard[0].direction[0]), std::bit_cast<uint32_t>(before.x));
    EXPECT_EQ(std::bit_cast<uint32_t>(rig.explosions->heard[0].direction[1]), std::bit_cast<uint32_t>(before.y));
    EXPECT_EQ(std::bit_cast<uint32_t>(rig.explosions->heard[1].direction[0]), std::bit_cast<uint32_t>(after.x));
    EXPECT_NE(std::bit_cast<uint32_t>(after.x), std::bit_cast<uint32_t>(before.x)) << "the scatter moved the aim";
}

TEST(DirectFireGadgetTest, TheHitReportsItsDistanceLessHalfAPixelButNeverLessThanHalf)
{
    // The entry is the distance from the muzzle to the body's near edge. The result is the larger
    // of the entry less 0.5 and half the entry: 10 gives 9.5, but 0.6 gives 0.3 because 0.1 would
    // be less than half. At 1.0 both rules give 0.5.
    struct Case
    {
        float entry;
        float reported;
    };
    for (const Case& c : {Case{10.0f, 9.5f}, Case{0.6f, 0.3f}, Case{1.0f, 0.5f}, Case{40.0f, 39.5f}})
    {
        GunRig rig("NumBullets = 1;");
        rig.Equip();
        // Made far away first, because its left reach must be known before it can be placed. The
        // reach is measured with the mask at the origin, so this spot has no effect on it.
        HuxPtr<TestCrate> probe = rig.Body(3000.0f, 0.0f);
        const float reach = GunRig::LeftReach(*probe);
        // Puts the left edge exactly at the entry distance from a muzzle at x 0. Bodies take y
        // downward while HitTest takes it upward, so -500 here and 500 in Shoot are the same
        // height.
        probe->SetPosition({c.entry + reach, -500.0f});
        probe->StorePreviousState();
        DirectFireGadget::HitResult hit{};
        EXPECT_FLOAT_EQ(rig.Shoot(0.0f, 500.0f, &hit), c.reported) << c.entry;
        EXPECT_EQ(hit.kind, kGroup_Crate);
    }
}

TEST(DirectFireGadgetTest, TheHitTestSkipsItsGroupsAndAMuzzleInsideAndTiesGoToTheEarlierBody)
{
    // Groups a bullet passes through.
    for (int32_t group : {kGroup_SkurlInVehicle, kGroup_Gravestone, kGroup_Giblet, kGroup_Ocean})
    {
        // A fresh rig for each group, so a body of an earlier pass can't stand in the line of
        // fire.
        GunRig rig("NumBullets = 1;");
        rig.Equip();
        rig.Body(2050.0f, -500.0f, group);
        DirectFireGadget::HitResult hit{};
        // A negative distance means that nothing was met. The kind alone can't tell this, as it
        // reads as land in both cases, so callers have to look at the distance first.
        EXPECT_LT(rig.Shoot(2000.0f, 500.0f, &hit), 0.0f) << group;
        EXPECT_EQ(hit.kind, DirectFireGadget::kHit_Land) << "nothing met reads as the land";
    }
    {
        GunRig rig("NumBullets = 1;");
        rig.Equip();
        // This body is centred on the muzzle, so the bullet starts inside it. The crate behind it,
        // 60 pixels on, must be the one reported, hence a distance above 40.
        rig.Body(2000.0f, -500.0f, kGroup_OilDrum);
        rig.Body(2060.0f, -500.0f, kGroup_Crate);
        DirectFireGadget::HitResult hit{};
        EXPECT_GT(rig.Shoot(2000.0f, 500.0f, &hit), 40.0f);
        EXPECT_EQ(hit.kind, kGroup_Crate) << "the body round the muzzle is passed over";
    }
    // Both orders are tried with the two bodies on the same spot. If the group decided the tie,
    // one of the two passes would fail; the body made first wins in each.
    for (int32_t first : {kGroup_Crate, kGroup_OilDrum})
    {
        GunRig rig("NumBullets = 1;");
        rig.Equip();
        rig.Body(2060.0f, -500.0f, first);
        rig.Body(2060.0f, -500.0f, first == kGroup_Crate ? kGroup_OilDrum : kGroup_Crate);
        DirectFireGadget::HitResult hit{};
        rig.Shoot(2000.0f, 500.0f, &hit);
        EXPECT_EQ(hit.kind, first);
    }
}

TEST(DirectFireGadgetTest, LandInFrontOfABodyWinsAndABodyInFrontOfLandWins)
{
    // The wall stands at x 250..259 from y 0 down.
    GunRig rig("NumBullets = 1;");
    rig.Equip();
    HuxPtr<TestCrate> body = rig.Body(300.0f, 50.0f);
    DirectFireGadget::HitResult hit{};
    // The muzzle at 200 and the wall at 250 give exactly 50. The half pixel taken off a body's
    // distance is not taken off the land's.
    EXPECT_EQ(rig.gun->HitTest(0, -1, {200.0f, -50.0f}, {1.0f, 0.0f}, &hit), 50.0f);
    EXPECT_EQ(hit.kind, DirectFireGadget::kHit_Land);
    // Moves the same body from behind the wall to in front of it. Its centre is 30 pixels from the
    // muzzle and its near edge closer still, so the distance must come out under 30.
    body->SetPosition({230.0f, 50.0f});
    body->StorePreviousState();
    EXPECT_LT(rig.gun->HitTest(0, -1, {200.0f, -50.0f}, {1.0f, 0.0f}, &hit), 30.0f);
    EXPECT_EQ(hit.kind, kGroup_Crate);
}

TEST(DirectFireGadgetTest, AMissEndsOnTheWaterLineGoingDownAndAtTheRangeOtherwise)
{
    // The impact x is the muzzle's x, to which the slanted path is added, and is read for the
    // water case alone. The level and rising shots never come down to the water and end with the
    // land kind.
    struct Case
    {
        float degrees;
        int32_t kind;
        float impactX;
    };
    for (const Case& c : {Case{135.0f, DirectFireGadget::kHit_Water, 3000.0f}, Case{90.0f, DirectFireGadget::kHit_Land, 0.0f},
                          Case{45.0f, DirectFireGadget::kHit_Land, 0.0f}})
    {
        GunRig rig("NumBullets = 1; ManualFireOfBullets = true;");
        BaseTurnStats::SetWaterLevel(true, 300.0f);
        // Far to the right of the fixture land, so neither wall nor ground can stop the bullet
        // before the water or the range does.
        rig.At(3000.0f, 0.0f);
        rig.Aim(c.degrees);
        rig.Equip();
        XVector2f direction{};
        rig.aim->GetAimAngle(1, &direction);
        // No explosion is heard, so the helper gives -1 after its ten frames. The empty shot count
        // below is what proves that the bullet did leave.
        EXPECT_EQ(FramesToFirstBullet(rig), -1) << "no explosion at " << c.degrees;
        EXPECT_EQ(rig.gun->GetShotsRemaining(), 0u);
        EXPECT_EQ(rig.gun->GetHitKind(), c.kind) << c.degrees;
        // The path goes down 300 pixels from y 0. At 135 degrees the direction is about (0.707,
        // -0.707), so the bullet covers 300 pixels sideways as well and lands near x 3300.
        if (c.kind == DirectFireGadget::kHit_Water)
        {
            // From the muzzle at landscape y 0 down to the water at 300.
            EXPECT_FLOAT_EQ(rig.gun->GetFireBlock().impactPoint[0], c.impactX + 300.0f * direction.x / -direction.y);
            // The fire block keeps y upward, so the water at landscape y 300 is stored as -300.
            EXPECT_EQ(rig.gun->GetFireBlock().impactPoint[1], -300.0f);
        }
    }
}

TEST(DirectFireGadgetTest, OnlyVehiclesHaveTheirPushScaled)
{
    // The static gun is pushed like a vehicle. The rig's push forces of 6 near and 2 far become 18
    // and 6 for those two groups and stay as they are for the crate and the mine.
    struct Case
    {
        int32_t group;
        float scale;
    };
    for (const Case& c : {Case{kGroup_Crate, 1.0f}, Case{kGroup_Vehicle, 3.0f}, Case{kGroup_StaticGun, 3.0f},
                          Case{kGroup_Mine, 1.0f}})
    {
        GunRig rig("NumBullets = 1; ManualFireOfBullets = true; VehiclePushScalar = 3;");
        rig.At(2000.0f, 500.0f);
        rig.Aim(90.0f);
        rig.Equip();
        rig.Body(2060.0f, 500.0f, c.group);
        ASSERT_EQ(FramesToFirstBullet(rig), 3) << c.group;
        const ExplosionDesc& blast = rig.explosions->heard[0];
        EXPECT_EQ(blast.pushForceNear, 6.0f * c.scale) << c.group;
        EXPECT_EQ(blast.pushForceFar, 2.0f * c.scale) << c.group;
        EXPECT_EQ(rig.gun->GetHitKind(), c.group);
    }
}

TEST(DirectFireGadgetTest, TheLaserSightReachesTheFirstHitAndShowsOnlyWhileTheOwnerAllowsIt)
{
    // The wall stands at x 250..259 from y 0 down: 50 pixels right of the muzzle.
    GunRig rig("NumBullets = 1; LaserSightMesh = \"Beam\"; LaserFlareMesh = \"Flare\"; LaserSightLength = 10;");
    rig.At(200.0f, 50.0f);
    rig.Aim(90.0f);
    rig.Equip();
    ASSERT_TRUE(rig.gun->HasLaserSight());
    BaseMesh* beam = rig.gun->GetLaserSightMesh();
    ASSERT_NE(beam, nullptr);
    XVector2f direction{};
    rig.aim->GetAimAngle(1, &direction);
    // Status 12 on the owner is what lets the sight show: the beam and flares appear in a frame
    // with it raised and are hidden in the first frame after it is cleared.
    rig.control.SetStatus(12, true);
    rig.Frame();
    ASSERT_TRUE(beam->IsVisible());
    // The wall is 50 pixels away along x, so a beam at a slight slope is longer by 1 /
    // direction.x. The tolerance of 1.5 leaves room for the ray's steps and for where the beam
    // begins.
    const float expected = 50.0f / direction.x;
    EXPECT_NEAR(rig.gun->GetLaserLength(), expected, 1.5f);
    // The mesh is stretched by length over LaserSightLength, with the sign turned: a beam of 50
    // pixels over a mesh length of 10 gives an x scale of -5.
    EXPECT_EQ(std::bit_cast<uint32_t>(beam->GetScale()[0]), std::bit_cast<uint32_t>(-rig.gun->GetLaserLength() / 10.0f));
    EXPECT_EQ(beam->GetPosition()[2], rig.gun->GetLaserZ());
    EXPECT_TRUE(rig.gun->GetFlareAtTarget()->IsVisible());
    EXPECT_EQ(rig.gun->GetFlareAtTarget()->GetScale()[0], 0.25f);
    EXPECT_EQ(rig.gun->GetHitKind(), DirectFireGadget::kHit_Land);

    rig.control.SetStatus(12, false);
    rig.Frame();
    EXPECT_FALSE(beam->IsVisible());
    EXPECT_FALSE(rig.gun->GetFlareAtGun()->IsVisible());
}

// Compares floats without tolerance. Unlike ==, it also tells 0.0 from -0.0, so a changed order of
// arithmetic or a lost sign shows up.
uint32_t Bits(float value)
{
    return std::bit_cast<uint32_t>(value);
}

// Radians the other way round from degrees, as the meshes and effects take the aim.
float TurnedBack(float degrees)
{
    // An aim of 90 degrees gives about -1.571. The order of the operations matters, because the
    // results are compared bit by bit with the gun's own.
    return -(degrees * XMath::kPi / 180.0f);
}

// How far the muzzle lies from the barrel, which the laser does not cover.
float MuzzleGap(const DirectFireGadget& gun)
{
    const XVector2f muzzle = gun.GetMuzzlePoint();
    const XVector2f barrel = gun.GetBarrelPoint();
    const float gx = muzzle.x - barrel.x;
    const float gy = muzzle.y - barrel.y;
    return XMath::Sqrt(gx * gx + gy * gy);
}

TEST(DirectFireGadgetTest, ALaserThatMeetsNothingReachesAcrossTheCamerasBounds)
{
    // Aimed up from far right of the land: nothing within the range.
    GunRig rig("NumBullets = 1; LaserSightMesh = \"Beam\"; LaserFlareMesh = \"Flare\"; LaserSightLength = 10;");
    // The camera manager is attached for this test so that the gun has bounds to measure. The
    // length of a sight that meets nothing is taken from their width and not from the gun's range
    // of 1000.
    HuxPtr<CameraMan> camera = rig.round.harness.Attach<CameraMan>(CLSID_CameraMan);
    ASSERT_TRUE(camera);
    CameraTestKit::TestView view;
    camera->AttachSceneCamera();
    XVector2f minimum{};
    XVector2f maximum{};
    camera->GetBounds(&minimum, &maximum);
    rig.At(3000.0f, 0.0f);
    rig.Aim(45.0f);
    rig.Equip();
    rig.control.SetStatus(12, true);
    rig.Frame();
    // The full width of the bounds less the gap between barrel and muzzle, in this order of
    // subtraction, as the bits must agree.
    EXPECT_EQ(Bits(rig.gun->GetLaserLength()), Bits(maximum.x - minimum.x - MuzzleGap(*rig.gun)));
    // Narrower bounds: the next aim measures them again.
    camera->SetBounds(minimum, {minimum.x + 500.0f, maximum.y});
    // The aim has to change along with the bounds, since a new aim is what makes the gun measure
    // again. The expected width is then simply 500.
    rig.Aim(40.0f);
    rig.Frame();
    EXPECT_EQ(Bits(rig.gun->GetLaserLength()), Bits(500.0f - MuzzleGap(*rig.gun)));
    EXPECT_EQ(rig.gun->GetHitKind(), DirectFireGadget::kHit_Land) << "nothing met reads as the land";
}

// The laser's two meshes in a small bundle, so that what the gun sets reaches real instances. It
// borrows the graphical resource manager the fixture land set up and leaves it to the land.
struct LaserMeshes
{
    static constexpr const char* kBundle = "bundles:/DirectFireLaser.bdl";
    // The script comes first so that the manager knows the laser's render pass before the bundle
    // is loaded. The mesh names are the ones the gun's definition asks for, and each mesh gets one
    // clip of its own.
    LaserMeshes()
    {
        manager = XGraphicalResourceManager::GetInstance();
        script = XrmTest::MakeSceneScript({DirectFireGadget::kLaserRenderPass});
        manager->SetSceneScript(script);
        std::vector<MeshTest::MeshSpec> meshes(2);
        meshes[0].name = "Beam";
        meshes[0].clipList = {{"Idle", 1.0f}};
        meshes[1].name = "Flare";
        meshes[1].clipList = {{"Go", 1.0f}};
        const std::string bytes = MeshTest::BundleOfMeshes(meshes);
        EXPECT_EQ(manager->LoadBundle(kBundle, bytes.data(), uint32_t(bytes.size())), S_OK);
    }
    // Undoes the setup from the instances outward: queued instances are shut down before the
    // bundle their meshes came from is unloaded, and the script is taken off the manager before
    // this object lets go of it.
    ~LaserMeshes()
    {
        manager->ShutdownQueuedInstances();
        manager->UnloadBundle(kBundle);
        manager->SetSceneScript(nullptr);
        script.Reset();
    }
    XGraphicalResourceManager* manager = nullptr;
    HuxPtr<SceneScript> script;
};

TEST(DirectFireGadgetTest, TheBeamIsTurnedAQuarterTurnBackFromTheAimAndItsInstanceShowsIt)
{
    GunRig rig("NumBullets = 1; LaserSightMesh = \"Beam\"; LaserFlareMesh = \"Flare\"; LaserSightLength = 10;");
    {
        // Lives in an inner scope because it borrows the manager from the rig's land: it has to be
        // made after the rig and be gone before it.
        LaserMeshes meshes;
        rig.At(200.0f, 50.0f);
        rig.Equip();
        rig.control.SetStatus(12, true);
        BaseMesh* beam = rig.gun->GetLaserSightMesh();
        float renderTime = 0.0f;
        for (float aim : {30.0f, 90.0f, 150.0f})
        {
            rig.Aim(aim);
            rig.Frame();
            renderTime += 1.0f / 60.0f;
            // The gun sets values on the BaseMesh; this render step carries them to the mesh
            // instance. Without it there would be no up-to-date instance to look at.
            beam->RenderUpdate(renderTime);
            ASSERT_NE(beam->GetMeshInstance(), nullptr);
            // The beam gets the extra 90 degrees before the sign is turned, so an aim of 90
            // becomes -180 degrees, or -pi.
            const float z = TurnedBack(rig.aim->GetAimAngle(1, nullptr) + 90.0f);
            const XVector3f* turned = beam->GetMeshInstance()->GetRotation();
            EXPECT_EQ(Bits(turned->x), Bits(0.0f)) << aim;
            EXPECT_EQ(Bits(turned->y), Bits(0.0f)) << aim;
            EXPECT_EQ(Bits(turned->z), Bits(z)) << aim;
            EXPECT_EQ(Bits(beam->GetMeshInstance()->GetScale()->x), Bits(beam->GetScale()[0])) << aim;
        }
        // The three meshes belong to the gun, which outlives the bundle here. They must drop their
        // references now, while the bundle is still loaded.
        for (BaseMesh* mesh : {beam, rig.gun->GetFlareAtGun(), rig.gun->GetFlareAtTarget()})
            mesh->ReleaseReferences();
    }
}

// The effects as the gun asks for them: what, which handle, and the vector handed over.
class HeardEffects : public EffectsMan
{
public:
    struct Call
    {
        std::string what;
        int32_t handle;
        XVector3f value;
    };
    HeardEffects() : EffectsMan(GetStaticClass()) {}
    std::vector<Call> calls;
    // Leaves the vectors out, so the order of the calls can be compared as plain text such as
    // "turn 0". The vectors are checked on their own with exact bits.
    std::vector<std::string> Kinds() const
    {
        std::vector<std::string> kinds;
        for (const Call& call : calls)
            kinds.push_back(call.what + " " + std::to_string(call.handle));
        return kinds;
    }

protected:
    // Handles count up from 0 in order of creation. The flags go into the text ahead of the
    // handle, so "create Casings 3 0" means flags 3 and handle 0.
    int32_t DoCreateEffect(const char* name, int32_t flags, const float*) override
    {
        calls.push_back({std::string("create ") + name + " " + std::to_string(flags), made, {}});
        return made++;
    }
    void DoSetEffectRotation(int32_t handle, const XVector3f& radians) override
    {
        calls.push_back({"turn", handle, radians});
    }
    void DoStartEffectAt(int32_t handle, const XVector2f& at, uint32_t) override
    {
        calls.push_back({"start", handle, {at.x, at.y, 0.0f}});
    }
    void DoStopEffect(int32_t handle, uint32_t) override { calls.push_back({"stop", handle, {}}); }
    void DoReleaseEffect(int32_t handle) override { calls.push_back({"release", handle, {}}); }

private:
    int32_t made = 0;
};

TEST(DirectFireGadgetTest, TheCasingsTurnAgainstTheAimAtTheBarrelOneEffectAVolleyOrOneAManualShot)
{
    struct Case
    {
        const char* keys;
        std::vector<std::string> calls;
    };
    // An automatic volley creates its effect once and starts it again for the second bullet. A
    // manual gun stops and releases the old effect before each new shot's one, so its second
    // bullet works with handle 1.
    const Case cases[] = {
        {"NumBullets = 2; DelayBetweenBullets = 0;",
         {"create Casings 3 0", "turn 0", "start 0", "turn 0", "start 0"}},
        {"NumBullets = 2; ManualFireOfBullets = true;",
         {"create Casings 3 0", "turn 0", "start 0", "stop 0", "release 0", "create Casings 3 1", "turn 1",
          "start 1"}},
    };
    for (const Case& c : cases)
    {
        GunRig rig(std::string(c.keys) + " ShellEffect = \"Casings\";");
        HuxPtr<HeardEffects> effects(new HeardEffects);
        rig.At(2000.0f, 500.0f);
        rig.Aim(60.0f);
        rig.Equip();
        // Aimed up into the air: the bullets meet nothing, so count them by what is left.
        rig.Press();
        rig.Frame();
        for (int frame = 0; frame < 10 && rig.gun->GetShotsRemaining() != 1; ++frame)
            rig.Frame();
        ASSERT_EQ(rig.gun->GetShotsRemaining(), 1u) << c.keys;
        // The manual gun needs this second press to fire again. The automatic one has no delay
        // between bullets and sends its second in this frame anyway.
        rig.Press();
        rig.Frame();
        ASSERT_EQ(rig.gun->GetShotsRemaining(), 0u) << c.keys;
        std::vector<std::string> kinds = effects->Kinds();
        // Cuts off calls made after the expected ones, such as those that end the volley. A list
        // that is too short stays short and still fails the comparison.
        kinds.resize(std::min(kinds.size(), c.calls.size()));
        EXPECT_EQ(kinds, c.calls) << c.keys;
        // The casings take the aim without the beam's extra quarter turn: at 60 degrees this is
        // about -1.047.
        const float z = TurnedBack(rig.aim->GetAimAngle(1, nullptr));
        const XVector2f barrel = rig.gun->GetBarrelPoint();
        for (const HeardEffects::Call& call : effects->calls)
        {
            if (call.what == "turn")
            {
                EXPECT_EQ(Bits(call.value.z), Bits(z)) << c.keys;
            }
            if (call.what == "start")
            {
                EXPECT_EQ(Bits(call.value.x), Bits(barrel.x)) << c.keys;
                EXPECT_EQ(Bits(call.value.y), Bits(barrel.y)) << c.keys;
            }
        }
    }
}

// A pooled vehicle that notes every dance it is asked to take or leave.
class DancingVehicle : public VehicleTesting::PartsVehicle
{
public:
    explicit DancingVehicle(bool alive)
    {
        // Marked as dying from the start, so the vehicle sits in its slot like the other one but
        // must be passed over.
        if (!alive)
            MarkDying();
    }
    // Notes the request without passing it on, so repeated requests would show as extra entries in
    // the list.
    void SetDubstep(bool on) override { dances.push_back(on); }
    std::vector<bool> dances;
};

TEST(DirectFireGadgetTest, AGunThatCausesDancingSetsTheLivingVehiclesDancingForItsVolley)
{
    for (bool causes : {true, false})
    {
        GunRig rig(causes ? "NumBullets = 1; WeaponCausesDancing = true;" : "NumBullets = 1;");
        HuxPtr<VehicleMan> vehicles = rig.round.harness.Attach<VehicleMan>(CLSID_VehicleMan);
        ASSERT_TRUE(vehicles);
        HuxPtr<DancingVehicle> alive = VehicleTesting::PartsVehicle::Make<DancingVehicle>(true);
        HuxPtr<DancingVehicle> dead = VehicleTesting::PartsVehicle::Make<DancingVehicle>(false);
        // The living vehicle and the dying one sit in slots 0 and 5 with empty slots between them,
        // so the gun has to cope with gaps in the pool.
        vehicles->SetVehicle(0, alive.Get());
        vehicles->SetVehicle(5, dead.Get());
        rig.At(200.0f, 50.0f);
        rig.Aim(90.0f);
        rig.Equip();
        rig.Press();
        rig.Frame();
        rig.Frame();
        rig.Frame();
        EXPECT_TRUE(alive->dances.empty()) << "not before the volley starts";
        // This is the fourth frame counted from the press. The first bullet of an automatic gun
        // leaves in the fifth, so the dancing starts a frame ahead of it.
        rig.Frame();
        EXPECT_EQ(alive->dances, causes ? std::vector<bool>{true} : std::vector<bool>{});
        for (int frame = 0; frame < 30 && rig.gun->GetAngleState() != AngledGadget::kState_Idle; ++frame)
            rig.Frame();
        EXPECT_EQ(rig.gun->GetAngleState(), AngledGadget::kState_Idle);
        // One call to start and one to stop over the whole volley. Reaching idle without the
        // second entry would leave the vehicle dancing.
        EXPECT_EQ(alive->dances, causes ? (std::vector<bool>{true, false}) : std::vector<bool>{});
        EXPECT_TRUE(dead->dances.empty());
        // The slots are emptied while both vehicles are still held. The pointers to them were
        // declared after the manager and so are released before it.
        vehicles->SetVehicle(0, nullptr);
        vehicles->SetVehicle(5, nullptr);
    }
}

// A manual gun that pushes up, its first bullet just fired into a body level with it.
constexpr const char* kPushUpGun = "NumBullets = 3; ManualFireOfBullets = true; AlwaysPushUp = true;";
// The ASSERTs here end this helper and not the test that calls it, so callers wrap it in
// ASSERT_NO_FATAL_FAILURE. On return one bullet is spent and the pushed-up mark, which starts the
// waiting, is set.
void FireAPushingUpBullet(GunRig& rig)
{
    rig.At(2000.0f, 500.0f);
    rig.Aim(90.0f);
    rig.Equip();
    rig.Body(2060.0f, 500.0f);
    ASSERT_EQ(FramesToFirstBullet(rig), 3);
    ASSERT_EQ(rig.gun->GetFireBlock().pushedUp, 1);
}

TEST(DirectFireGadgetTest, AManualGunWaitingOnDealtDamageShutsDownOnceItsOwnerHasDamagePending)
{
    GunRig rig(kPushUpGun);
    ASSERT_NO_FATAL_FAILURE(FireAPushingUpBullet(rig));
    rig.turn().SetDamageDealt(true);
    rig.Frame();
    rig.Frame();
    EXPECT_EQ(rig.gun->GetAngleState(), AngledGadget::kState_Firing) << "two frames only counted";
    rig.Frame();
    EXPECT_EQ(rig.gun->GetAngleState(), AngledGadget::kState_Firing) << "waiting";
    // Dealt damage alone keeps the gun waiting in its firing state. Status 16 on its owner turns
    // the wait into a shutdown in the next frame, and the two bullets left are not fired.
    rig.control.SetStatus(16, true);
    rig.Frame();
    EXPECT_EQ(rig.gun->GetAngleState(), AngledGadget::kState_Shutdown);
    EXPECT_EQ(rig.explosions->heard.size(), 1u);
}

TEST(DirectFireGadgetTest, AManualGunThatPushedUpWaitsTwoFramesThenUntilTheDealtDamageIsApplied)
{
    GunRig rig(kPushUpGun);
    ASSERT_NO_FATAL_FAILURE(FireAPushingUpBullet(rig));
    rig.turn().SetDamageDealt(true);
    // Two frames only counted, then held while the damage stands: presses are not taken.
    for (int frame = 0; frame < 4; ++frame)
    {
        rig.Press();
        rig.Frame();
    }
    EXPECT_EQ(rig.explosions->heard.size(), 1u);
    EXPECT_FALSE(rig.control.TestMode(1)) << "the owner may not move while the gun waits";
    EXPECT_FALSE(rig.turn().IsTurnClockRunning());
    // Ends the wait: the next frame clears the pushed-up mark and sets the turn clock going again,
    // and after that a press is taken.
    rig.turn().SetDamageDealt(false);
    rig.Frame();
    EXPECT_EQ(rig.gun->GetFireBlock().pushedUp, 0);
    EXPECT_TRUE(rig.turn().IsTurnClockRunning());
    rig.Press();
    rig.Frame();
    EXPECT_EQ(rig.explosions->heard.size(), 2u) << "the next press fires";
}

TEST(TimedDirectFireGadgetTest, TheTimetableGivesTheDelaysBetweenTheTimesAndZeroPastTheEnd)
{
    // The definition lists times from the start of the volley, and the gun turns them into gaps:
    // 0.2, 0.5 and 1.5 become 0.2, 0.3 and 1.0. Equal times give a gap of zero, and no list gives
    // no bullets.
    struct Case
    {
        const char* times;
        std::vector<float> delays;
    };
    const Case cases[] = {
        {"BulletTimes = { A = 0.2; B = 0.5; C = 1.5; }", {0.2f, 0.3f, 1.0f}},
        {"BulletTimes = { A = 0; B = 0; C = 1; }", {0.0f, 0.0f, 1.0f}},
        {"", {}},
    };
    for (const Case& c : cases)
    {
        GunRig rig(c.times, CLSID_TimedDirectFireGadget);
        ASSERT_TRUE(rig.gun);
        auto* timed = static_cast<TimedDirectFireGadget*>(rig.gun.Get());
        EXPECT_EQ(timed->GetNumBullets(), int32_t(c.delays.size())) << c.times;
        EXPECT_EQ(timed->GetFirstBulletDelay(), c.delays.empty() ? 0.0f : c.delays[0]);
        // Each call of GetBulletDelay moves on to the next gap, so it must be called once a bullet
        // and in order. The tolerance is there because 0.5 - 0.2 is not exactly 0.3 in floats.
        for (size_t i = 1; i < c.delays.size(); ++i)
            EXPECT_NEAR(timed->GetBulletDelay(), c.delays[i], 1e-6f) << c.times << " " << i;
        EXPECT_EQ(timed->GetBulletDelay(), 0.0f) << "past the end";
    }
}
} // namespace

// Putting the gun away stops its fire sound only when that sound loops: a one-shot volley plays out.
TEST(DirectFireGadgetSoundTest, UnequipStopsALoopingFireSoundAndKeepsAOneShot)
{
    struct Case
    {
        const char* event;
        bool stopped;
    };
    for (const Case& c : {Case{"Skurls/Weapons/Shot", false}, Case{"Skurls/Weapons/Loop", true}})
    {
        // Declared ahead of the gun's rig, so the sound setup is in place when the gun is made and
        // is taken down after it.
        SoundKit::Rig sounds;
        DirectFireTesting::GunRig rig(std::string("NumBullets = 1; FireSound = \"") + c.event + "\";");
        rig.At(200.0f, 50.0f);
        rig.Aim(90.0f);
        rig.Equip();
        ASSERT_GT(DirectFireTesting::FramesToFirstBullet(rig), 0) << c.event;
        MatchHarness::FakeSound* fire = nullptr;
        // The fire sound is found among the gun's child tasks by type and event name, as the gun
        // may have other children.
        for (TaskObject* child = rig.gun->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
            if (auto* sound = dynamic_cast<MatchHarness::FakeSound*>(child); sound != nullptr && sound->GetEventName() == c.event)
                fire = sound;
        ASSERT_NE(fire, nullptr) << c.event;
        fire->Update(0.0f);
        ASSERT_NE(fire->GetInstance(), nullptr) << c.event;
        // Drops what was logged while firing, so a Stop line found afterwards can come from
        // Unequip alone.
        MatchHarness::ClearLog();
        rig.gun->Unequip(&rig.control);
        EXPECT_EQ(MatchHarness::LinesWith(std::string("Sound(") + c.event + ").Stop(1)").size(), c.stopped ? 1u : 0u)
            << c.event;
    }
}
