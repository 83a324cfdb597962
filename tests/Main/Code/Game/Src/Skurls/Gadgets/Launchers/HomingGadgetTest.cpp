// The homing launcher with the game's own target helper: a point chosen through node 4, the
// target sound once at it, every bullet's description carrying the helper's target as it is
// at that bullet's launch, a cancel that puts the gadget away, and its 12-byte block.
#include <gtest/gtest.h>

#include <string>

#include "../../Sound/SoundRecord.h"
#include "LauncherRig.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Gadgets/Launchers/HomingGadget.h"
#include "Skurls/Gadgets/TargetHelper.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "WorldSystem/Driver/WS_System.h"

namespace
{
using namespace LauncherTesting;
namespace Events = InputChannelBits;

// The plain creature options with one flag changed: these tests check what the launcher and the
// game's own helper do to each other over several frames, so the helper's real behaviour is
// needed.
MatchHarness::HarnessOptions RealHelper()
{
    MatchHarness::HarnessOptions options = CreatureTesting::Plain();
    options.realTargetHelper = true;
    return options;
}

// Holds a homing launcher, a camera and a target helper, and drives them frame by frame. The sound
// record is declared before the launcher's rig, so it is built first and destroyed last and covers
// the launcher's whole life.
struct HomingRig
{
    // The test's keys end up before the defaults LauncherRig appends, and the first of two same
    // keys is the one read, so "NumBulletsPerShot = 3" wins over the default 1.
    explicit HomingRig(const std::string& keys = "")
        : rig("TargetSound = \"Skurls/Weapons/HomingLock\"; " + keys, CLSID_HomingGadget, "", RealHelper())
    {
        // Names that already have an index are skipped, so building another rig does not register
        // them twice.
        for (const char* name : TargetHelper::kActionNames)
            if (FindInputAction(name) < 0)
                UserMan::RegisterAction(name, true, true);
        // World and camera get the same rectangle, though the world call lists the upper y before
        // the lower one. The points the tests choose, such as (300, 120) and (700, -20), lie
        // inside it.
        WS_System::GetInstance()->SetWorldBounds({-2000.0f, 1000.0f, 2000.0f, -1000.0f}, 0.0f);
        camera = rig.round.harness.Attach<CameraMan>(CLSID_CameraMan);
        camera->SetBounds({-2000.0f, -1000.0f}, {2000.0f, 1000.0f});
        helper = rig.round.harness.Attach<TargetHelper>(CLSID_TargetHelper);
        rig.gadget->SetTargetHelper(helper.Get());
    }
    // Sends one event to the handlers on the gadget node. A null action becomes index -1, which
    // suits an event tied to no action, such as the clear.
    void Send(int32_t kind, const char* action, float value)
    {
        LogicalGuiInput::DeliverToNode(kNode_Gadget, kind, action != nullptr ? FindInputAction(action) : -1, value);
    }
    // One frame: the control step, the task update, the end of the input frame.
    void Frame()
    {
        rig.Frame();
        rig.gadget->Update(rig.control.time);
        // rig.Frame() has already cleared the gadget's own input; this clear goes through the node
        // and so reaches the helper too. It comes last, so that what a test sends before the frame
        // lasts through both steps.
        Send(Events::kEvent_Clear, nullptr, 0.0f);
    }
    // Runs no frame if the state is already there, and gives up without failing after the limit,
    // so a caller that depends on the state must check it. The default 50 frames are about 0.83
    // seconds at 60 a second.
    void FramesUntil(int32_t state, int limit = 50)
    {
        for (int i = 0; i < limit && rig.State() != state; ++i)
            Frame();
    }
    // Into the choice, the pointer at the point.
    void PointAt(float x, float y)
    {
        rig.Equip();
        FramesUntil(AngledGadget::kState_Three);
        Frame(); // the first targeting update drops the equipping input
        Send(Events::kEvent_Value, "MouseMoved", 1.0f);
        Send(Events::kEvent_Value, "TargetWorldX", x);
        Send(Events::kEvent_Value, "TargetWorldY", y);
        Frame();
    }
    // Needs the helper to be targeting already. Only the press is sent; the clear at the end of
    // the frame ends it, so one call makes one choice.
    void Confirm()
    {
        Send(Events::kEvent_PressedPositive, "TargetSelect", 1.0f);
        Frame();
    }

    SoundKit::SoundRecord sounds;
    LauncherRig<HomingGadget> rig;
    HuxPtr<CameraMan> camera;
    HuxPtr<TargetHelper> helper;
};

// The choice takes three frames to pass through: the helper confirms in the first, the gadget
// plays the sound and enters state four in the second, and reaches the triggered state in the
// third. A further frame shows that the sound does not repeat.
TEST(HomingGadgetTest, TheTargetSoundPlaysOnceAtThePointTheFrameAfterTheChoice)
{
    HomingRig h;
    h.PointAt(300.0f, 120.0f);
    ASSERT_EQ(h.rig.State(), AngledGadget::kState_Three);
    ASSERT_TRUE(LogicalGuiInput::IsHandlerOnNode(kNode_Gadget, "TargetHelper", h.helper->GetBlock().handlerId));
    h.Confirm();
    EXPECT_TRUE(h.helper->IsTargetConfirmed());
    EXPECT_TRUE(h.sounds.Named("Skurls/Weapons/HomingLock").empty()) << "the choice frame itself";
    h.Frame();
    const auto played = h.sounds.Named("Skurls/Weapons/HomingLock");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].position.x, 300.0f);
    EXPECT_EQ(played[0].position.y, 120.0f);
    EXPECT_TRUE(h.rig.round.turn->IsTargetChosen());
    EXPECT_EQ(h.rig.State(), AngledGadget::kState_Four);
    h.Frame();
    EXPECT_EQ(h.rig.State(), AngledGadget::kState_Triggered) << "the confirm is the helper's";
    h.Frame();
    EXPECT_EQ(h.sounds.Named("Skurls/Weapons/HomingLock").size(), 1u);
}

TEST(HomingGadgetTest, EachBulletCarriesTheTargetAsItIsAtItsLaunch)
{
    // A delay of 0.1 seconds is 6 frames, so the three bullets span about 12 frames, well within
    // the loop's limit of 120.
    HomingRig h("NumBulletsPerShot = 3; DelayBetweenBullets = 0.1; ");
    h.PointAt(300.0f, 120.0f);
    h.Confirm();
    h.Frame();
    h.Frame();
    ASSERT_EQ(h.rig.State(), AngledGadget::kState_Triggered);
    h.rig.Press();
    h.Frame();
    h.Frame();
    h.rig.Release();
    // The computer players' write moves the target between the bullets.
    const XVector2f targets[] = {{300.0f, 120.0f}, {-50.0f, 10.0f}, {700.0f, -20.0f}};
    size_t seen = 0;
    for (int i = 0; i < 120 && seen < 3; ++i)
    {
        if (h.rig.payloads->created.size() > seen)
        {
            const XVector2f got = h.rig.payloads->created[seen].TargetPosition;
            EXPECT_EQ(got.x, targets[seen].x) << "bullet " << seen;
            EXPECT_EQ(got.y, targets[seen].y) << "bullet " << seen;
            ++seen;
            // The new target is set as soon as a bullet is seen, before the next one is due. Had
            // the launcher copied the target once for the whole shot, bullet 1 would still carry
            // (300, 120) instead of (-50, 10).
            if (seen < 3)
                h.helper->SetTargetPosition(targets[seen]);
        }
        h.Frame();
    }
    EXPECT_EQ(seen, 3u);
}

TEST(HomingGadgetTest, ACancelPutsTheGadgetAwayAndLaunchesNothing)
{
    HomingRig h;
    h.PointAt(300.0f, 120.0f);
    h.Send(Events::kEvent_PressedPositive, "TargetCancel", 1.0f);
    // The helper notes the cancel in this frame and the gadget goes idle in the next, so the two
    // are checked one frame apart.
    h.Frame();
    EXPECT_TRUE(h.helper->WasCancelledByInput());
    h.Frame();
    EXPECT_EQ(h.rig.State(), AngledGadget::kState_Idle);
    h.rig.Press();
    // Sixty frames are one second, the rig's whole PowerUpTime, so a launcher still in use would
    // have had a full power-up and a release to fire on.
    for (int i = 0; i < 60; ++i)
        h.Frame();
    h.rig.Release();
    h.Frame();
    EXPECT_TRUE(h.rig.payloads->created.empty());
    EXPECT_TRUE(h.sounds.Named("Skurls/Weapons/HomingLock").empty());
}

TEST(HomingGadgetTest, ItsBlockLeadsTheLaunchersAndLoadsIntoAFreshGadget)
{
    HomingRig h;
    h.PointAt(300.0f, 120.0f);
    h.Confirm();
    // Only the control step runs here, without the task update that a full Frame() adds. That
    // leaves the sound flag at 1, so the saved block holds something other than its fresh values.
    h.rig.Frame(); // the choice, its sound still pending
    HomingGadget& g = *h.rig.gadget;
    ASSERT_EQ(g.GetHomingBlock().targetSoundPending, 1);
    // 660 is the plain launcher's 648 bytes plus the homing block's 12. The homing block comes
    // first, so byte 0 of the save is the pending flag, and 659 is the last index of the 660.
    EXPECT_EQ(g.GetSnapshotSize(0) - g.TaskObject::GetSnapshotSize(0), 660u);
    std::vector<uint8_t> saved(g.GetSnapshotSize(0));
    ASSERT_EQ(g.SaveSnapshot(saved.data()), saved.size());
    EXPECT_EQ(saved[0], 1);
    const std::string description = static_cast<const char*>(g.DescribeSnapshot());
    EXPECT_EQ(description.substr(0, 1), " ");
    EXPECT_EQ(description.substr(9, 1), " ");
    EXPECT_STREQ(g.GetSnapshotFieldName(659), "HomingGadget");

    HuxPtr<HomingGadget> fresh = h.rig.round.harness.Attach<HomingGadget>(CLSID_HomingGadget);
    fresh->Pause();
    EXPECT_EQ(fresh->LoadSnapshot(saved.data()), saved.size());
    EXPECT_EQ(std::memcmp(&fresh->GetHomingBlock(), &g.GetHomingBlock(), sizeof(HomingGadget::Block)), 0);
    EXPECT_EQ(fresh->GetSnapshotChecksum(), g.GetSnapshotChecksum());
}

// Two uses: drawn, targeting, chosen, confirm, aiming, power-up, launch, reset and round again;
// the last launch shuts down to idle and ends the targeting, never passing an after-launch state.
TEST(HomingGadgetTest, TwoUsesRunTheTargetStatesThenResetThenShutDownToIdle)
{
    HomingRig h("DeploymentLimit = 2; ");
    std::vector<int32_t> seen;
    // Notes a state only when it differs from the last one noted, so a state held for many frames
    // counts once, while a return to it in the second use is listed again.
    const auto note = [&] {
        if (seen.empty() || seen.back() != h.rig.State())
            seen.push_back(h.rig.State());
    };
    const auto use = [&] {
        h.FramesUntil(AngledGadget::kState_Three);
        note();
        h.Frame(); // the first targeting update drops the equipping input
        h.Confirm();
        note();
        for (int i = 0; i < 4; ++i, note())
            h.Frame();
        h.rig.Press();
        for (int i = 0; i < 3; ++i, note())
            h.Frame();
        h.rig.Release();
        // Ninety frames are 1.5 seconds, enough for the rig's shutdown delay of 0.5 seconds.
        // Stopping at ready or idle lets the same steps serve both uses.
        for (int i = 0; i < 90 && h.rig.State() != AngledGadget::kState_Ready && h.rig.State() != AngledGadget::kState_Idle;
             ++i, note())
            h.Frame();
    };
    h.rig.Equip();
    note();
    use();
    EXPECT_TRUE(h.helper->IsTargetConfirmed());
    use();
    // The first use goes from 9 back to 1, because one of the two deployments is left; the second
    // spends the last and goes from 10 to 0.
    const std::vector<int32_t> expected = {1, 3, 4, 5, 6, 7, 9, 1, 3, 4, 5, 6, 7, 10, 0};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(h.rig.payloads->created.size(), 2u);
    EXPECT_FALSE(h.helper->IsTargeting());
    EXPECT_FALSE(LogicalGuiInput::IsHandlerOnNode(kNode_Gadget, "TargetHelper", h.helper->GetBlock().handlerId));
}
} // namespace
