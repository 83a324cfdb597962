// The launcher: aiming, power-up, bursts paced by time or distance, chained drops, the spawn
// description, the checks before a use, and one completion per use.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "LauncherRig.h"
#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Gadgets/GadgetWatcher.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Payload/PayloadKinds.h"

using namespace LauncherTesting;

namespace
{
// One frame of the 60-a-second game clock. The pacing checks below allow lateness in multiples of
// it, because a bullet can only leave on a frame.
constexpr float kFrame = 1.0f / 60.0f;

// Takes the length of the launch velocity in the plane and leaves z out, so a case can check how
// power turns into speed without knowing where the aim points.
float Speed(const PayloadSpawnDesc& spawn)
{
    return std::sqrt(spawn.LaunchVelocity.x * spawn.LaunchVelocity.x +
                     spawn.LaunchVelocity.y * spawn.LaunchVelocity.y);
}

// Counts the notices a gadget sends to the watcher it was given. A count, not a flag, is kept so
// that a second finish of the same use would show.
struct CountingWatcher : GadgetWatcher
{
    void OnDeployed() override { ++deployed; }
    void OnFinished() override { ++finished; }
    void OnThirdNotice() override {}
    int deployed = 0;
    int finished = 0;
};

// Counts the turn-end sync points that a gadget's completion logs. Other sync points pass through
// uncounted.
struct CompletionLog : NetGame::SyncLog
{
    void LogSyncPoint(const char* text, uint32_t, const void*) override
    {
        // Wrapping the text in a std::string compares the characters; a bare == would compare two
        // pointers.
        if (std::string(text) == "SignalTurnEnd(BaseGadget::OnCompletion)")
            ++completions;
    }
    int completions = 0;
};

// One row of the table below: the keys are laid over the launcher's data before the rig is built,
// and the check then drives that rig through its own use.
struct EdgeCase
{
    const char* name;
    const char* keys;
    std::function<void(LauncherRig<>&)> check;
};
} // namespace

TEST(ProjectileGadgetTest, TheLaunchersEdgeCases)
{
    const EdgeCase cases[] = {
        {"no power-up time: one frame gives full power, no power bar and no power for the pose", "PowerUpTime = 0;",
         [](LauncherRig<>& rig) {
             // The HUD has to exist before the use, since the check further down reads the power
             // bar through its instance.
             rig.round.harness.MakeHUD();
             rig.ReadyToAim();
             rig.Press();
             rig.Frame(); // the use starts
             rig.Frame(); // one frame of power-up
             EXPECT_EQ(rig.gadget->GetLaunchBlock().power, 1.0f);
             EXPECT_EQ(rig.State(), AngledGadget::kState_Firing);
             EXPECT_TRUE(rig.control.TestGadgetFlag(14));
             // The pose value stays 0 although the power is 1: a launcher without a power-up has
             // no charge to show.
             EXPECT_EQ(rig.control.poseValue, 0.0f);
             EXPECT_FALSE(SkurlHUDMan::GetInstance()->GetPowerBar()->IsVisible());
             rig.Frame();
             ASSERT_EQ(rig.payloads->created.size(), 1u);
             // Speed runs from 2 at no power to 20 at full power, so a power of 1 gives 2 + 18 * 1
             // = 20.
             EXPECT_FLOAT_EQ(Speed(rig.payloads->created[0]), 20.0f);
         }},
        {"two frames of power at one second", "PowerUpTime = 1;",
         [](LauncherRig<>& rig) {
             rig.round.harness.MakeHUD();
             rig.Shoot(2);
             ASSERT_EQ(rig.payloads->created.size(), 1u);
             EXPECT_FLOAT_EQ(rig.gadget->GetLaunchBlock().power, 2.0f / 60.0f);
             // On the same scale, two frames out of sixty give 2 + 18 * 2 / 60 = 2.6.
             EXPECT_NEAR(Speed(rig.payloads->created[0]), 2.0f + 18.0f * 2.0f / 60.0f, 1e-4f);
         }},
        {"three bullets with alternating delays", "NumBulletsPerShot = 3; DelayBetweenBullets = 0.5; "
                                                   "DelayBetweenBulletsAlt = 0.1; WeaponShutdownDelay = 0;",
         [](LauncherRig<>& rig) {
             rig.ReadyToAim();
             rig.Press();
             rig.Frames(2);
             rig.Release();
             rig.Frame(); // into the launch, launch time now
             const float launch = rig.control.time;
             // A negative value means the firing state has not been left yet. The loop gives up
             // after 90 frames, 1.5 seconds, well beyond the 0.7 expected, so a launcher that
             // never ends fails the checks and does not hang the test.
             float ended = -1.0f;
             for (int i = 0; i < 90 && ended < 0.0f; ++i)
             {
                 rig.Frame();
                 if (rig.State() != AngledGadget::kState_Firing)
                     ended = rig.control.time;
             }
             const std::vector<float>& at = rig.payloads->createdAt;
             ASSERT_EQ(at.size(), 3u);
             // The alternate delay comes first: bullets at 0, at 0 + 0.1 = 0.1 and at 0.1 + 0.5 =
             // 0.6.
             const float expected[] = {0.0f, 0.1f, 0.6f};
             for (size_t i = 0; i < 3; ++i)
             {
                 // A bullet may not come early, beyond rounding, but may come up to two frames
                 // late.
                 EXPECT_GE(at[i] - launch, expected[i] - 1e-4f) << i;
                 EXPECT_LT(at[i] - launch, expected[i] + 2.0f * kFrame) << i;
             }
             // The delay after the last bullet is waited out too, and it is the alternate's turn
             // again: 0.6 + 0.1 = 0.7. With the shutdown delay at 0, nothing else is added.
             EXPECT_GE(ended - launch, 0.7f - 1e-4f);
             EXPECT_LT(ended - launch, 0.7f + 3.0f * kFrame);
         }},
        {"a bullet as soon as the last payload has flown 50 pixels",
         "NumBulletsPerShot = 2; DelayBetweenBullets = 100; MaxDistBetweenBullets = 50;",
         [](LauncherRig<>& rig) {
             rig.Shoot(1);
             ASSERT_EQ(rig.payloads->created.size(), 1u);
             const PayloadSpawnDesc& first = rig.payloads->created[0];
             // The spawn position has y down while the payload manager reports world positions
             // with y up, hence the sign change before the two are compared.
             const XVector2f from{first.Position.x, -first.Position.y};
             // The delay of 100 seconds keeps time from releasing the second bullet, so distance
             // alone decides. An offset of (30, 39.9) is about 49.92 pixels, just short of 50.
             rig.payloads->at = {from.x + 30.0f, from.y + 39.9f};
             rig.Frame();
             EXPECT_EQ(rig.payloads->created.size(), 1u);
             // (30, 40) is exactly 50 pixels, which is enough: the limit is inclusive.
             rig.payloads->at = {from.x + 30.0f, from.y + 40.0f};
             rig.Frame();
             EXPECT_EQ(rig.payloads->created.size(), 2u);
         }},
        {"a chained launcher drops straight down with the owner's velocity",
         "ChainedDropOffset = -15; ChainedInheritingVelocityX = 0.5; ChainedInheritingVelocityY = 0.25; "
         "MinShotPower = 3;",
         [](LauncherRig<>& rig) {
             rig.control.velocity[0] = 4.0f;
             rig.control.velocity[1] = -8.0f; // rising, landscape y down
             // Has to come before the press: once under a parent the launcher listens to the
             // alternate fire input, as the next checks show, so that is the input pressed below.
             ChainedUnder parent(rig);
             ASSERT_TRUE(rig.gadget->IsChainedChild());
             EXPECT_EQ(rig.gadget->GetLaunchBlock().fireInput, uint32_t(BaseGadget::kInput_AltFire));
             rig.Frame();
             rig.Press(BaseGadget::kInput_AltFire);
             // No release is sent. The drop is made while the input is still held.
             rig.Frames(3);
             ASSERT_EQ(rig.payloads->created.size(), 1u);
             const PayloadSpawnDesc& drop = rig.payloads->created[0];
             EXPECT_FLOAT_EQ(drop.Position.x, 100.0f);
             // The owner stands at (100, 200) with y down, so an offset of -15 puts the drop below
             // it: 200 + 15 = 215.
             EXPECT_FLOAT_EQ(drop.Position.y, 215.0f);
             // World: (4 * 0.5, 8 * 0.25) inherited, then 3 straight down.
             EXPECT_FLOAT_EQ(drop.LaunchVelocity.x, 2.0f);
             EXPECT_FLOAT_EQ(drop.LaunchVelocity.y, 2.0f - 3.0f);
             EXPECT_EQ(drop.SecondaryGadget, 1);
         }},
        {"an override that names no kind is none", "FirstPayloadOverride = \"NoSuchThing\";",
         [](LauncherRig<>& rig) {
             // The unknown name is read as no override, so the shot below falls back to the
             // equipment's own payload kind.
             EXPECT_EQ(rig.gadget->GetLaunchSettings().firstPayloadOverride, kPayload_None);
             rig.Shoot(1);
             ASSERT_EQ(rig.payloads->created.size(), 1u);
             EXPECT_EQ(rig.payloads->created[0].PayloadKind, kPayload_Bazooka);
         }},
        {"waiting for the payload keeps the owner still until it lets go", "WaitForPayloadToExpire = true;",
         [](LauncherRig<>& rig) {
             rig.payloads->holds = true;
             rig.Shoot(1);
             ASSERT_EQ(rig.payloads->created.size(), 1u);
             for (int i = 0; i < 10; ++i)
             {
                 rig.Frame();
                 // All three modes must be off on each waiting frame; a single one left on fails
                 // the check.
                 EXPECT_FALSE(rig.control.TestMode(1) || rig.control.TestMode(2) || rig.control.TestMode(3));
             }
             EXPECT_TRUE(rig.gadget->IsInUse());
             rig.payloads->holds = false;
             rig.Frame();
             // One frame after the payload lets go, all three modes are back and the use is over.
             EXPECT_TRUE(rig.control.TestMode(1) && rig.control.TestMode(2) && rig.control.TestMode(3));
             EXPECT_FALSE(rig.gadget->IsInUse());
         }},
    };
    for (const EdgeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        LauncherRig<> rig(c.keys);
        c.check(rig);
    }
}

TEST(ProjectileGadgetTest, ABulletsDescriptionCarriesTheLaunchAndTheOwner)
{
    LauncherRig<> rig("DropRadialOffset = { x = 0; y = 10; } FuseTimeHelper = { a = 3; b = 5; }");
    // The index counts from 0, so 1 picks the second choice, b, and the fuse checked below is 5.
    rig.fuse->SetIndex(1);
    // A value unlike the other ids here, so that finding 77 in the description shows it came from
    // the owner's entity.
    rig.control.ownerEntityId = 77;
    rig.Shoot(30);
    ASSERT_EQ(rig.payloads->created.size(), 1u);
    const PayloadSpawnDesc& d = rig.payloads->created[0];
    EXPECT_EQ(d.PayloadKind, GetEquipPayloadKind(GetEquipIndex("Bazooka")));
    // The radial offset turned by the aim: the shell leaves 10 pixels from the owner.
    const float dx = d.Position.x - 100.0f;
    const float dy = d.Position.y - 200.0f;
    EXPECT_NEAR(dx * dx + dy * dy, 100.0f, 1e-2f);
    // Thirty frames of a sixty-frame power-up are half power: 2 + 18 * 0.5 = 11.
    const float speed = 2.0f + 18.0f * 30.0f / 60.0f;
    EXPECT_NEAR(d.LaunchVelocity.x, speed, 1e-3f);
    EXPECT_NEAR(d.LaunchVelocity.y, 0.0f, 1e-3f);
    EXPECT_EQ(d.LaunchVelocity.z, 0.0f);
    EXPECT_NEAR(d.Direction.x, speed, 1e-3f);
    // The direction is kept with y down and the launch velocity with y up, so their y parts are
    // opposite in sign.
    EXPECT_NEAR(d.Direction.y, -d.LaunchVelocity.y, 1e-6f);
    EXPECT_NEAR(d.AimDirection.x, 1.0f, 1e-4f);
    // -1 stands for a shot in the real game; a rehearsed use carries an index from 0 up.
    EXPECT_EQ(d.SimulationIndex, -1);
    EXPECT_EQ(d.LauncherPhysicsIndex, 77);
    EXPECT_EQ(d.ShotIndex, 0u);
    EXPECT_EQ(d.DeploymentId, int32_t(rig.gadget->GetEquipSerial()));
    EXPECT_EQ(d.OwnerSkurlId, rig.gadget->GetSkurlId());
    EXPECT_EQ(d.OwnerTeam, 0);
    EXPECT_EQ(d.OwnerVehicle, -1);
    EXPECT_EQ(d.EquipDatum, rig.definition.Get());
    EXPECT_FLOAT_EQ(d.LaunchTime, rig.payloads->createdAt[0]);
    EXPECT_EQ(d.Facing, 1u);
    EXPECT_FLOAT_EQ(d.FuseTime, 5.0f);
    EXPECT_EQ(d.SecondaryGadget, 0);
    EXPECT_EQ(rig.gadget->GetLaunchBlock().lastPayload, rig.payloads->made[0]->GetHandle());
    // Kept in world coordinates.
    EXPECT_FLOAT_EQ(rig.gadget->GetLaunchBlock().lastLaunchPosition[0], d.Position.x);
    EXPECT_FLOAT_EQ(rig.gadget->GetLaunchBlock().lastLaunchPosition[1], -d.Position.y);
}

// A launcher whose row offers no fuse choice gives its shell no fuse (-1): the helper's cleared
// value is 0, which a shell takes as a fuse already run out, bursting at the muzzle.
TEST(ProjectileGadgetTest, TheShellsFuseIsTheChosenOneOrNoneWithoutChoices)
{
    struct Row
    {
        const char* keys;
        uint32_t index;
        float fuse;
    };
    // The last row keeps a chosen 0 apart from no choice at all: a row that offers 0 gives 0,
    // while the empty row gives -1.
    const Row rows[] = {
        {"", 0, -1.0f},
        {"FuseTimeHelper = { a = 3; b = 5; }", 0, 3.0f},
        {"FuseTimeHelper = { a = 3; b = 5; }", 1, 5.0f},
        {"FuseTimeHelper = { a = 0; }", 0, 0.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.keys) + " index " + std::to_string(row.index));
        LauncherRig<> rig(row.keys);
        rig.fuse->SetIndex(row.index);
        rig.Shoot(10);
        ASSERT_EQ(rig.payloads->created.size(), 1u);
        EXPECT_EQ(rig.payloads->created[0].FuseTime, row.fuse);
    }
}

TEST(ProjectileGadgetTest, AUseThatCannotLaunchIsRefusedOncePerPress)
{
    struct Row
    {
        const char* name;
        const char* keys;
        bool fits;
        uint32_t bazookas;  // available of the equipment's kind
        uint32_t grenades;  // available of the override's kind
        bool starts;
    };
    // With an override of another kind, the first bullet draws on the override's supply and the
    // other two on the equipment's, so 1 grenade and 2 bazookas are enough for three bullets. With
    // an override equal to the equipment's kind, all three draw on one supply, and 2 are too few.
    const Row rows[] = {
        {"inside land", "", false, 100, 100, false},
        {"supply short, no override", "NumBulletsPerShot = 3;", true, 2, 100, false},
        {"supply enough, no override", "NumBulletsPerShot = 3;", true, 3, 0, true},
        {"supply short, override equal", "NumBulletsPerShot = 3; FirstPayloadOverride = \"kPayload_Bazooka\";", true, 2,
         100, false},
        {"override different, its kind absent", "NumBulletsPerShot = 3; FirstPayloadOverride = \"kPayload_Grenade\";",
         true, 100, 0, false},
        {"override different, the rest short", "NumBulletsPerShot = 3; FirstPayloadOverride = \"kPayload_Grenade\";",
         true, 1, 5, false},
        {"override different, enough", "NumBulletsPerShot = 3; FirstPayloadOverride = \"kPayload_Grenade\";", true, 2, 1,
         true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        LauncherRig<> rig(std::string("CheckDeploymentPosAndLimit = true; ") + row.keys);
        rig.payloads->fits = row.fits;
        rig.payloads->available[kPayload_Bazooka] = row.bazookas;
        rig.payloads->available[FindPayloadKind("kPayload_Grenade")] = row.grenades;
        rig.ReadyToAim();
        rig.Press();
        rig.Frame();
        // An accepted press moves on to state Six; a refused one stays in Triggered.
        EXPECT_EQ(rig.State() == AngledGadget::kState_Six, row.starts);
        if (row.starts)
            continue;
        EXPECT_EQ(rig.gadget->GetLaunchBlock().rejectPlayed, 1);
        // The press is still held over these frames. The mark must stay at 1, which keeps the
        // refusal from being repeated each frame.
        rig.Frames(5);
        EXPECT_EQ(rig.State(), AngledGadget::kState_Triggered);
        EXPECT_EQ(rig.gadget->GetLaunchBlock().rejectPlayed, 1);
        // Only letting go clears the mark, so that the next press can be refused anew.
        rig.Release();
        rig.Frame();
        EXPECT_EQ(rig.gadget->GetLaunchBlock().rejectPlayed, 0);
        EXPECT_TRUE(rig.payloads->created.empty());
    }
}

// Every road through a use ends it once: the turn hears one completion, one retreat request and
// the watcher one notice, however long the gadget then stays where it ended.
TEST(ProjectileGadgetTest, AUseCompletesOnce)
{
    struct Row
    {
        const char* name;
        const char* keys;
        bool simulated;
    };
    const Row rows[] = {
        {"waiting for the payload", "WaitForPayloadToExpire = true;", false},
        {"through the shutdown", "", false},
        {"rehearsed by a computer player", "", true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        LauncherRig<> rig(std::string("OnCompletion = \"RetreatTime\"; ") + row.keys);
        // Set before the press, so the whole use runs as a rehearsal.
        if (row.simulated)
            rig.gadget->SetSimulationIndex(0);
        CountingWatcher watcher;
        rig.gadget->SetWatcher(&watcher);
        CompletionLog log;
        // The log is a local reached through a static setter, so it must be taken out again before
        // this pass of the loop ends. An ASSERT between here and there would return early and
        // leave the pointer dangling.
        NetGame::SetSyncLog(&log);
        rig.payloads->holds = true;
        rig.ReadyToAim();
        rig.Press();
        int retreats = 0;
        // Fire is let go at frame 10 and the payload at frame 40. The 80 frames that remain give a
        // second completion time to show itself.
        for (int i = 0; i < 120; ++i)
        {
            if (i == 10)
                rig.Release();
            if (i == 40)
                rig.payloads->holds = false;
            rig.Frame();
            // The request is a flag that stays up until cleared. Lowering it here makes each raise
            // count once; left up, a single request would be counted on every later frame.
            if (rig.round.turn->IsRetreatRequested())
            {
                ++retreats;
                rig.round.turn->SetRetreatRequested(false);
            }
        }
        NetGame::SetSyncLog(nullptr);
        rig.gadget->SetWatcher(nullptr);
        EXPECT_EQ(log.completions, 1);
        EXPECT_EQ(watcher.finished, 1);
        // A rehearsed use still completes and still notifies its watcher, but it must not ask the
        // real turn for a retreat.
        EXPECT_EQ(retreats, row.simulated ? 0 : 1);
    }
}
