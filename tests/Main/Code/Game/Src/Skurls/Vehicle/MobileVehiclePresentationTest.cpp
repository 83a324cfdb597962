// A driven vehicle's presentation, frame by frame on a tank whose stage mesh carries the
// movement and jump clips: the jump animation states row by row, the impact on the landing
// surface's channel, the move animations with their speed, turn and end, the land-move sound's
// parameter, the definition keys and the landing surface remembered from a part's bottom.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HUX/src/Xrm/XrmTestSupport.h"
#include "HUX/src/Xrm/meshes/MeshFixture.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/Vehicle/VehicleDefinitions.h"
#include "TankWorld.h"
#include "Xrm/XGraphicalResourceManager.h"

using MV = MobileVehicle;

namespace
{
// The name the in-memory bundle is loaded under. TearDown unloads by the same name, so both must
// use this constant.
constexpr const char* kBundle = "bundles:/PresentationMeshes.bdl";
constexpr const char* kAnims =
    "VehicleMeshes = { S = { Mesh = \"DriveBody\"; HealthFactor = 1.0; } } "
    "MoveLeftAnim = \"MoveLeft\"; MoveRightAnim = \"MoveRight\"; MoveStartAnim = \"MoveStart\"; "
    "MoveEndAnim = \"MoveEnd\"; TurnAnim = \"Turn\"; JumpStartAnim = \"JumpStart\"; JumpRightAnim = \"JumpRight\"; "
    "JumpLoopAnim = \"JumpLoop\"; LandImpactAnim = \"LandImpact\"; WaterImpactAnim = \"WaterImpact\"; "
    "MoveAnimSpeedFactor = 2.0; MatchAnimToSpeed = true; LevelLenience = 90.0; DoubleJumpParticleDurtion = 0.25; "
    "LandingShake = { ShakeDuration = 0.5; ShakeMagnitudeX = 3.0; } LandMoveSound = \"Skurls/Vehicles/Treads\"; ";

// The round first (its start makes the resource manager), then the mesh bundle; the vehicle
// after both, so that its stage mesh finds its clips.
class MobileVehiclePresentationTest : public ::testing::Test
{
protected:
    // An ASSERT that fails in here leaves only this function, so any later member may still be
    // null when TearDown runs.
    void Build(const std::string& keys)
    {
        round = std::make_unique<TankWorld::Round>(TankWorld::TankText(keys));
        manager = XGraphicalResourceManager::GetInstance();
        ASSERT_EQ(manager->Initialise(nullptr, nullptr), S_OK);
        script = XrmTest::MakeSceneScript({kVehicleMeshPass});
        manager->SetSceneScript(script);
        std::vector<MeshTest::MeshSpec> meshes(1);
        meshes[0].name = "DriveBody";
        // The lengths matter to the tests: the start, end, turn, jump and impact clips last half a
        // second, so advancing by 1.0 is sure to finish them and advancing by 0.1 is not.
        meshes[0].clipList = {{"Idle", 1.0f},       {"MoveLeft", 1.0f},  {"MoveRight", 1.0f},  {"MoveStart", 0.5f},
                              {"MoveEnd", 0.5f},    {"Turn", 0.5f},      {"JumpStart", 0.5f},  {"JumpRight", 0.5f},
                              {"JumpLoop", 1.0f},   {"LandImpact", 0.5f}, {"WaterImpact", 0.5f}};
        const std::string bytes = MeshTest::BundleOfMeshes(meshes);
        ASSERT_EQ(manager->LoadBundle(kBundle, bytes.data(), uint32_t(bytes.size())), S_OK);
        tank = round->Tank();
        ASSERT_TRUE(tank);
        // Stage 0 is the only entry of VehicleMeshes in the keys. The animation set is checked
        // here because without it no clip name could be resolved and the tests would compare -1
        // with -1.
        mesh = tank->GetStageMesh(0);
        ASSERT_NE(mesh, nullptr);
        ASSERT_TRUE(mesh->HasAnimationSet());
    }
    // Takes things down from user to provider: the tank, the references held in the task tree, the
    // queued instances, the bundle, the scene script and last the round. Each null check covers a
    // Build that stopped early.
    void TearDown() override
    {
        tank.Reset();
        if (round)
            TaskMan::BroadcastReleaseReferences(round->world.round.harness.root);
        if (manager != nullptr)
        {
            manager->ShutdownQueuedInstances();
            manager->UnloadBundle(kBundle);
            manager->SetSceneScript(nullptr);
        }
        script.Reset();
        // Last, because the round's start made the resource manager that the steps above still
        // call.
        round.reset();
    }
    // Gives the clip index on the stage mesh, or -1 if the definition has no key for that look.
    int32_t Anim(uint32_t which) const { return tank->GetLookAnimation(which); }
    // The look animation playing on the channel from its start.
    void Play(uint32_t channel, uint32_t which, bool autoClear = false)
    {
        tank->SetChannel(channel, tank->MakeAnimationRequest(mesh, Anim(which), false, autoClear, 0.0f, 1.0f, 1.0f));
    }

    std::unique_ptr<TankWorld::Round> round;
    XGraphicalResourceManager* manager = nullptr;
    HuxPtr<SceneScript> script;
    HuxPtr<TankVehicle> tank;
    // Borrowed from the tank and not counted, so it must not be used once the tank is released.
    BaseMesh* mesh = nullptr;
};

constexpr int32_t kNone = -1;
// Marks a table cell where no clip is meant. It is tested for before any lookup and never passed
// to Anim.
constexpr uint32_t kNoAnim = 99;
} // namespace

// Clip names become mesh indexes and degrees become radians when the definition is read: 90
// degrees is 1.5707964.
TEST_F(MobileVehiclePresentationTest, TheKeysAreReadOnceWithTheLenienceInRadians)
{
    Build(kAnims);
    const MV::Presentation& p = tank->GetPresentation();
    EXPECT_EQ(Anim(MV::kLook_MoveRight), mesh->GetAnimationIndex("MoveRight"));
    EXPECT_EQ(Anim(MV::kLook_AfterTouch), -1) << "no key, no animation";
    EXPECT_NEAR(p.levelLenience, 1.5707964f, 1e-6f);
    EXPECT_EQ(p.moveAnimSpeedFactor, 2.0f);
    EXPECT_TRUE(p.matchAnimToSpeed);
    EXPECT_EQ(p.shakeDuration, 0.5f);
    EXPECT_EQ(p.shakeMagnitude[0], 3.0f);
    EXPECT_EQ(p.shakeMagnitude[1], 0.0f) << "a missing key reads 0";
    EXPECT_EQ(p.doubleJumpEffectSecs, 0.25f) << "the key as it is spelt";
}

// Checks the state machine one transition at a time, by forcing the state, phase, surface and
// running clips and then asking for a single step.
TEST_F(MobileVehiclePresentationTest, TheJumpAnimationStatesRowByRow)
{
    Build(kAnims);
    // States 1 to 6 each stand for one clip, in the order of byState below. Channel 0 carries the
    // jump clips and channel 4 the impacts, and a state is mostly left when its clip is no longer
    // playing. State 1 also goes on to 2 as soon as the phase is 2, even with its clip still
    // running. When the jump is over, states 2 and 3 go to 6 if the tank floats, and state 2 goes
    // to 5 if it does not.
    struct Row
    {
        int32_t state;
        bool jumping;
        int32_t phase;
        bool floating;
        int32_t landing;
        uint32_t base;   // playing on channel 0
        uint32_t impact; // playing on channel 4
        int32_t next;
        bool loop;
    } rows[] = {
        {0, true, 1, false, 0, kNoAnim, kNoAnim, 1, false},
        {0, false, 0, false, 0, kNoAnim, kNoAnim, 0, false},
        {0, false, 0, false, kGroup_OceanCollidable, kNoAnim, kNoAnim, 6, false},
        {0, false, 0, false, kGroup_Land, kNoAnim, kNoAnim, 5, false},
        {1, true, 1, false, 0, MV::kLook_JumpStart, kNoAnim, 1, false},
        {1, true, 2, false, 0, MV::kLook_JumpStart, kNoAnim, 2, false},
        {1, true, 1, false, 0, kNoAnim, kNoAnim, 2, false},
        {2, true, 2, false, 0, MV::kLook_JumpRight, kNoAnim, 2, false},
        {2, true, 2, false, 0, kNoAnim, kNoAnim, 3, false},
        {2, false, 0, false, 0, kNoAnim, kNoAnim, 5, false},
        {2, false, 0, true, 0, kNoAnim, kNoAnim, 6, false},
        {3, true, 2, false, 0, kNoAnim, kNoAnim, 3, true},
        {3, false, 0, true, 0, kNoAnim, kNoAnim, 6, false},
        {5, false, 0, false, 0, kNoAnim, MV::kLook_LandImpact, 5, false},
        {5, false, 0, false, 0, kNoAnim, kNoAnim, 0, false},
        {6, false, 0, false, 0, kNoAnim, MV::kLook_WaterImpact, 6, false},
        {4, true, 1, false, 0, kNoAnim, kNoAnim, 1, false},
    };
    // State 0 has no clip of its own, so the call must then hand back the fallback it was given,
    // which is the 7 passed below.
    const uint32_t byState[7] = {kNoAnim, MV::kLook_JumpStart, MV::kLook_JumpRight, MV::kLook_JumpLoop,
                                 MV::kLook_AfterTouch, MV::kLook_LandImpact, MV::kLook_WaterImpact};
    int n = 0;
    for (const Row& row : rows)
    {
        MV::MobileBlock& m = tank->MutableMobileBlock();
        m.jumpAnimState = row.state;
        m.jumpPhase = row.phase;
        m.landingSurfaceGroup = row.landing;
        tank->SetStateBit(BaseVehicle::kBit_Floating, row.floating);
        // A clip left over from the row before would read as still playing and hold the state
        // back.
        for (uint32_t channel : {0u, 4u})
            tank->StopChannel(channel);
        if (row.base != kNoAnim)
            Play(0, row.base);
        if (row.impact != kNoAnim)
            Play(4, row.impact);
        // Starts as the opposite of the expected answer, so the row passes only if the call really
        // writes the flag.
        bool loop = !row.loop;
        const int32_t answer = tank->SelectJumpAnimation(row.jumping, 7, &loop);
        EXPECT_EQ(m.jumpAnimState, row.next) << "row " << n;
        EXPECT_EQ(loop, row.loop) << "row " << n;
        EXPECT_EQ(answer, byState[row.next] == kNoAnim ? 7 : Anim(byState[row.next])) << "row " << n;
        EXPECT_EQ(m.landingSurfaceGroup, 0) << "a landing is consumed, row " << n;
        ++n;
    }
}

// Drives the same transitions through UpdateJumpAnimation, which also has to start the clip on its
// channel and not only choose it.
TEST_F(MobileVehiclePresentationTest, TheLandingSurfacePicksTheImpactOnChannelFourWhichClearsItself)
{
    Build(kAnims);
    struct Case
    {
        int32_t group;
        uint32_t impact;
    } cases[] = {{kGroup_OceanCollidable, MV::kLook_WaterImpact}, {kGroup_Land, MV::kLook_LandImpact}};
    for (const Case& c : cases)
    {
        MV::MobileBlock& m = tank->MutableMobileBlock();
        // Back to state 0 with no jump, the condition in which a remembered surface starts an
        // impact: ocean leads to state 6 and land to state 5.
        m.jumpAnimState = 0;
        m.jumpPhase = 0;
        m.landingSurfaceGroup = c.group;
        tank->UpdateJumpAnimation();
        const BaseVehicle::AnimChannel* channel = tank->GetChannel(4);
        EXPECT_EQ(channel->animation, Anim(c.impact)) << c.group;
        EXPECT_EQ(channel->autoClear, 1) << c.group;
        // The impact clips last 0.5 seconds, so one second runs past the end and lets the
        // auto-clear empty the channel.
        tank->AdvanceAnimations(1.0f);
        EXPECT_EQ(tank->GetChannelAnimation(4), -1) << "cleared at its end";
    }
    // A part's bottom contact remembers what it came down on; another side does not.
    VehiclePart* main = tank->GetMainPart();
    tank->MutableMobileBlock().landingSurfaceGroup = 0;
    // Side 1 is not the bottom and must leave the group at 0. The same contact with side 3 stores
    // the group of the part that was hit, here another vehicle part.
    tank->OnPartImpact(main, tank->GetPart(0), 1);
    EXPECT_EQ(tank->GetMobileBlock().landingSurfaceGroup, 0);
    tank->OnPartImpact(main, tank->GetPart(0), 3);
    EXPECT_EQ(tank->GetMobileBlock().landingSurfaceGroup, kGroup_Vehicle);
}

// With no jump clips there is nothing to show, so phase 2 must neither replace the move clip on
// channel 0 nor move the jump state away from 0.
TEST_F(MobileVehiclePresentationTest, AVehicleWithoutJumpAnimationsKeepsItsChannelZeroThroughAJump)
{
    Build("VehicleMeshes = { S = { Mesh = \"DriveBody\"; HealthFactor = 1.0; } } MoveRightAnim = \"MoveRight\";");
    ASSERT_EQ(Anim(MV::kLook_JumpStart), -1);
    Play(0, MV::kLook_MoveRight);
    tank->MutableMobileBlock().jumpPhase = 2;
    tank->UpdateJumpAnimation();
    EXPECT_EQ(tank->GetChannelAnimation(0), Anim(MV::kLook_MoveRight));
    EXPECT_EQ(tank->GetMobileBlock().jumpAnimState, 0);
}

// One pass through a whole drive, where each step depends on what the steps before it left
// playing, so their order cannot be changed.
TEST_F(MobileVehiclePresentationTest, TheMoveAnimationsStartRunAtTheDriveSpeedTurnAndEnd)
{
    Build(kAnims);
    round->Frames(40);
    ASSERT_FALSE(tank->IsFalling());
    ASSERT_FALSE(tank->IsJumping());
    ASSERT_EQ(tank->GetFacing(), 1);
    MV::MobileBlock& m = tank->MutableMobileBlock();
    // The settling frames may have left clips on the base and turn channels, and the first step
    // needs both empty to begin with the start clip.
    for (uint32_t channel : {0u, 5u})
        tank->StopChannel(channel);
    // With the speed matched, the running clip plays at the size of the drive times the factor
    // 2.0: 0.5 gives 1.0 and -0.25 gives 0.5, with the sign choosing left or right. The start and
    // end clips keep speed 1.0. The first step advances a full second to finish the start clip;
    // the others advance 0.1, so the turn begun in the fourth step is still playing in the fifth.
    struct Step
    {
        float drive;
        bool facingChanged;
        float advance; // seconds the channels run after the step
        uint32_t base;
        float speed;
        bool loop;
        bool turn;
    } steps[] = {
        {0.5f, false, 1.0f, MV::kLook_MoveStart, 1.0f, false, false},
        {0.5f, false, 0.1f, MV::kLook_MoveRight, 1.0f, true, false},
        {-0.25f, false, 0.1f, MV::kLook_MoveLeft, 0.5f, true, false},
        {0.5f, true, 0.1f, MV::kLook_MoveRight, 1.0f, true, true},
        {0.0f, false, 0.1f, MV::kLook_MoveEnd, 1.0f, false, true},
    };
    int n = 0;
    for (const Step& s : steps)
    {
        // Set by hand, and no frames are run inside the loop, so the vehicle's own update does not
        // overwrite it.
        m.driveOutput[0] = s.drive;
        tank->SetStateBit(BaseVehicle::kBit_FacingChanged, s.facingChanged);
        tank->UpdateMoveAnimation();
        const BaseVehicle::AnimChannel* base = tank->GetChannel(0);
        EXPECT_EQ(base->animation, Anim(s.base)) << "step " << n;
        EXPECT_EQ(base->speed, s.speed) << "step " << n;
        EXPECT_EQ(base->loop != 0, s.loop) << "step " << n;
        EXPECT_EQ(tank->GetChannelAnimation(5) == Anim(MV::kLook_Turn), s.turn) << "step " << n;
        // The flag follows the drive: it is already cleared in the step that starts the end clip,
        // while the tank stays busy until that clip has finished.
        EXPECT_EQ((m.flags & MV::kMobile_MoveAnim) != 0, s.drive != 0.0f) << "step " << n;
        EXPECT_TRUE(tank->IsBusy()) << "step " << n;
        tank->AdvanceAnimations(s.advance);
        ++n;
    }
    // The end has played: nothing further to play.
    tank->AdvanceAnimations(1.0f);
    tank->UpdateMoveAnimation();
    EXPECT_FALSE(tank->IsBusy());
}

// The parameter is the size of the drive output over the top speed, held to 1: -2.0 at top speed
// 1.0 gives 1.0, not 2.0 or a negative number.
TEST_F(MobileVehiclePresentationTest, TheLandMoveSoundCarriesTheShareOfTopSpeedAndStopsWhenStanding)
{
    Build(kAnims);
    BaseSound* treads = nullptr;
    round->Frames(2);
    MV::MobileBlock& m = tank->MutableMobileBlock();
    // The expected values are written for a top speed of 1, where the share equals the drive
    // output itself.
    ASSERT_EQ(tank->GetCurrentMaxSpeed(), 1.0f);
    struct Step
    {
        float drive;
        float param;
        bool playing;
    } steps[] = {{0.5f, 0.5f, true}, {-2.0f, 1.0f, true}, {0.0f, 0.0f, false}};
    for (const Step& s : steps)
    {
        m.driveOutput[0] = s.drive;
        tank->UpdateSounds(0.0f);
        treads = tank->GetMobileSound(MV::kMobileSound_LandMove);
        ASSERT_NE(treads, nullptr);
        EXPECT_STREQ(treads->GetBlock().parameterName, "param00");
        EXPECT_EQ(treads->GetBlock().parameterValue, s.param) << s.drive;
        EXPECT_EQ(treads->IsPlaying(), s.playing) << s.drive;
    }
}

// Needs no mesh or clips, so it does without the fixture. The first case has a magnitude on Y
// alone, which shows that one axis is enough; the other two take away the duration and then both
// magnitudes.
TEST(MobileVehicleLandingShake, ALandingShakesTheCameraOnlyWithADurationAndAMagnitude)
{
    struct Case
    {
        const char* keys;
        bool shakes;
    } cases[] = {
        {"LandingShake = { ShakeDuration = 0.5; ShakeFadeOffDuration = 0.25; ShakeMagnitudeY = 2.0; "
         "ShakeFrequencyX = 8.0; ShakeFrequencyY = 9.0; }",
         true},
        {"LandingShake = { ShakeDuration = 0.0; ShakeMagnitudeX = 3.0; }", false},
        {"LandingShake = { ShakeDuration = 0.5; ShakeMagnitudeX = 0.0; ShakeMagnitudeY = 0.0; }", false},
    };
    for (const Case& c : cases)
    {
        TankWorld::Round r(TankWorld::TankText(c.keys));
        HuxPtr<CameraMan> camera;
        // The camera is found through its instance pointer, so a second one is attached only if
        // none exists. The local pointer stays empty in the other case, which is why the test goes
        // on with GetInstance.
        if (CameraMan::GetInstance() == nullptr)
            camera = r.world.round.harness.Attach<CameraMan>(CLSID_CameraMan);
        CameraMan* shaken = CameraMan::GetInstance();
        ASSERT_NE(shaken, nullptr);
        HuxPtr<TankVehicle> tank = r.Tank();
        ASSERT_TRUE(tank);
        tank->OnImpactAnimation();
        EXPECT_EQ(shaken->GetShake().state == 1, c.shakes) << c.keys;
        if (c.shakes)
        {
            EXPECT_EQ(shaken->GetShake().duration, 0.5f);
            EXPECT_EQ(shaken->GetShake().fadeOffDuration, 0.25f);
            EXPECT_EQ(shaken->GetShake().magnitude.y, 2.0f);
            EXPECT_EQ(shaken->GetShake().frequency.x, 8.0f);
        }
    }
}
