// The bat's and the prod's swing driven as the owner drives it, one control step a frame, with
// bodies about the owner on the fixture land: the wind-up, the punches, the recovery and one
// completion, which bodies a swing hits, and the fanfare for a creature knocked out of play.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MeleeFixture.h"
#include "Skurls/Gadgets/GadgetWatcher.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/TaskTree/TaskMan.h"

namespace
{
using namespace MeleeTesting;
using P = PunchGadget;

// The box reaches from 5 to 15 pixels ahead of the owner (offset 10, half size 5). At 60 frames a
// second the wind-up of 0.1 s is 6 frames and the recovery of 0.2 s is 12.
constexpr const char* kSwing = "PrePunchLength = 0.1; BackFlipLength = 0.2; NumOfPunches = 1; "
                               "TargetSize = { x = 5; y = 5; } TargetOffset = { x = 10; y = 0; } FixedOffset = true; "
                               "ObjectHeightOffset_Punch = 30; CanPunchSelf = false; CanPunchMoving = false; "
                               "ExplosionParticleName = \"Pow\"; ExplosionParticleOffset = { x = 4; y = 2; } "
                               "PunchImpactSound = \"Thwack\"; SwingSound = \"Swish\"; "
                               "ShockRangeMax = 20; ShockDamageMin = 10; ShockDamageMax = 10; "
                               "PushRangeMax = 20; PushForceMin = 3; PushForceMax = 3; OnCompletion = \"Nothing\";";

// Counts the notices instead of just noting them, so that a test can tell a repeated completion
// from a single one.
struct Watch : GadgetWatcher
{
    void OnDeployed() override { ++deployed; }
    void OnFinished() override { ++finished; }
    void OnThirdNotice() override {}
    int deployed = 0;
    int finished = 0;
};

// The owner standing on the floor at kFloorX (bodies of mask 3 rest there too), facing right,
// aiming level.
constexpr float kStandY = FixtureLand::kFloorTop - 5.0f;

struct SwingRig
{
    explicit SwingRig(const std::string& keys = "")
    {
        HuxPtr<PunchGadget> made = round.Make(CLSID_PunchGadget, keys + " " + kSwing); // a key given twice: the first holds
        gadget = made;
        control = GadgetTesting::GadgetRound::Standing();
        control.facingRight = 1;
        control.position[0] = FixtureLand::kFloorX;
        control.position[1] = kStandY;
        control.SetStatus(8, true);
        gadget->Equip(&control);
        round.aim->SetAimAngle(1, 90.0f);
        // Set after Equip, so the counts start with what the press brings about.
        gadget->SetWatcher(&watch);
        // A swing in a world of no active body is over before it counts.
        bystander = round.Body(kGroup_OilDrum, {control.position[0] + 300.0f, control.position[1]});
    }
    // The watch is declared after the gadget and so destroyed before it; the gadget must let go of
    // it first or it would be left with a pointer to a dead object.
    ~SwingRig() { gadget->SetWatcher(nullptr); }
    void Frame()
    {
        round.harness.Frame();
        // The owner stamps its record with the frame's game time before its gadget runs.
        control.time = TaskMan::GetInstance()->GetGameTime();
        gadget->UpdateControl(control);
    }
    uint32_t State() const { return gadget->GetPunchBlock().state; }
    // The bodies' frame positions where they were put, without a step of the world that would
    // let them fall.
    void Sync()
    {
        PhysicsMan* physics = round.harness.physics.Get();
        // A slot may hold no entity, hence the check. The qualified call runs the base class's
        // update whatever the body overrides, and a step of zero time moves nothing.
        for (uint32_t slot = 0; slot < physics->GetActiveCount(); ++slot)
            if (PhysicsEntity* body = physics->GetActiveEntity(slot))
                body->PhysicsEntity::Update(0.0f);
    }
    // Frames until the state is reached (at most limit); -1 never.
    int FramesTo(uint32_t state, int limit = 120)
    {
        // A frame is run before each look, so the count includes the frame in which the state is
        // reached.
        for (int frame = 1; frame <= limit; ++frame)
        {
            Frame();
            if (State() == state)
                return frame;
        }
        return -1;
    }
    // A body whose mask's left edge lies at the box's right edge plus gap (world x).
    HuxPtr<MeleeBody> BodyAtBoxEdge(float gap, int32_t group = kGroup_OilDrum)
    {
        // The body is first put down roughly, then its mask is measured and the body shifted by
        // what is missing. With the owner at x = 0 the box ends at 15; a mask starting at 13 and a
        // gap of 0 give a shift of 2. A gap of -4 puts the body 4 pixels into the box.
        HuxPtr<MeleeBody> body = round.Body(group, {control.position[0] + 20.0f, control.position[1]});
        float box[4];
        const XVector2f at = body->GetPosition();
        body->GetMaskBoundsAt(at, box);
        // The 10 and 5 repeat the offset and half size in kSwing. A case that overrides either key
        // must not place its body with this helper.
        const float boxRight = control.position[0] + 10.0f + 5.0f;
        body->SetPosition({at.x + (boxRight + gap - box[0]), at.y});
        // The previous state is brought to the new place as well, so the shift does not look like
        // movement.
        body->StorePreviousState();
        return body;
    }

    MeleeRound round;
    HuxPtr<PunchGadget> gadget;
    ControlState control;
    Watch watch;
    HuxPtr<MeleeBody> bystander;
};

// Follows one use from press to rest. NumOfPunches is 1, yet a press in the frame that moves on to
// the recovery gives a second strike, with its own deployed and finished notices.
TEST(PunchGadgetUseTest, OnePunchAfterTheWindUpAndAPressInTheFrameItIsCountedStillSwings)
{
    SwingRig rig;
    MeleeRound::Press(*rig.gadget);
    rig.Frame();
    ASSERT_EQ(rig.State(), P::kPunch_WindUp);
    EXPECT_TRUE(rig.control.TestGadgetFlag(6)) << "busy from the wind-up";
    const int windUp = rig.FramesTo(P::kPunch_Punching);
    EXPECT_NEAR(windUp, 6, 1) << "0.1 s";
    // The punch is made in the frame that enters the state, so the count is 1 before a frame of
    // punching has been run.
    EXPECT_EQ(rig.gadget->GetPunchBlock().punchCount, 1u) << "the first punch on entering state 2";
    EXPECT_EQ(rig.gadget->GetUseCount(), 1u);
    // NumOfPunches 1: the next frame moves on, and its press still swings.
    MeleeRound::Press(*rig.gadget);
    rig.Frame();
    EXPECT_EQ(rig.State(), P::kPunch_Recovering);
    EXPECT_EQ(rig.gadget->GetPunchBlock().punchCount, 2u);
    // One for the deployment and one for each of the two punches.
    EXPECT_EQ(rig.watch.deployed, 3) << "the watcher hears the deployment and each punch";
    EXPECT_EQ(rig.watch.finished, 1) << "the strike again, heard on its own";
    // 0.2 s is 12 frames, and the finishing frame makes 13.
    EXPECT_NEAR(rig.FramesTo(P::kPunch_Finished), 13, 1) << "0.2 s of recovery, then one frame finishing";
    EXPECT_EQ(rig.watch.finished, 2) << "and the completion once";
    EXPECT_FALSE(rig.gadget->IsInUse());
    EXPECT_FALSE(rig.control.TestGadgetFlag(6));
    EXPECT_TRUE(rig.control.TestMode(21)) << "not moved since the swing";
    // Status 7 marks the owner as moving. It clears mode 21, and taking the status away again does
    // not bring the mode back: it waits for another swing.
    rig.control.SetStatus(7, true);
    rig.Frame();
    EXPECT_FALSE(rig.control.TestMode(21));
    rig.control.SetStatus(7, false);
    rig.Frame();
    EXPECT_FALSE(rig.control.TestMode(21)) << "the latch holds";
}

// A use of one punch and no press after it tells the watcher of its completion once: the
// recovery is not a second completion.
TEST(PunchGadgetUseTest, ASingleSwingTellsTheWatcherOfOneCompletion)
{
    SwingRig rig;
    MeleeRound::Press(*rig.gadget);
    rig.Frame();
    // Goes through the punch itself on the way without pressing again, so unlike the test above
    // there is no extra strike to be reported.
    ASSERT_NE(rig.FramesTo(P::kPunch_Recovering), -1);
    EXPECT_EQ(rig.watch.finished, 0) << "no strike again, nothing completed yet";
    ASSERT_NE(rig.FramesTo(P::kPunch_Finished), -1);
    EXPECT_EQ(rig.watch.deployed, 2) << "the deployment and the one punch";
    EXPECT_EQ(rig.watch.finished, 1);
}

TEST(PunchGadgetUseTest, AFinishedSwingIsNotCompletedAgainWhileItsOwnerSinks)
{
    SwingRig rig;
    MeleeRound::Press(*rig.gadget);
    rig.Frame();
    ASSERT_NE(rig.FramesTo(P::kPunch_Finished), -1);
    // The count is kept from before the sinking, so the check is on what ten sinking frames add
    // and not on the total.
    const int finished = rig.watch.finished;
    rig.control.SetStatus(9, true);
    for (int frame = 0; frame < 10; ++frame)
        rig.Frame();
    EXPECT_EQ(rig.watch.finished, finished) << "no second completion";
    EXPECT_EQ(rig.State(), P::kPunch_Finished);
}

TEST(PunchGadgetUseTest, SinkingDuringTheWindUpCompletesTheUseOnce)
{
    SwingRig rig;
    MeleeRound::Press(*rig.gadget);
    rig.Frame();
    ASSERT_EQ(rig.State(), P::kPunch_WindUp);
    const int finished = rig.watch.finished;
    // Sinking cuts the use short before the punch. The first frame completes it and the second
    // shows that a finished use is left alone.
    rig.control.SetStatus(9, true);
    rig.Frame();
    EXPECT_EQ(rig.State(), P::kPunch_Finished);
    EXPECT_EQ(rig.watch.finished, finished + 1);
    rig.Frame();
    EXPECT_EQ(rig.watch.finished, finished + 1);
}

TEST(PunchGadgetUseTest, APressTheOwnerMayNotDeployIsDroppedAndTheGadgetStaysReady)
{
    SwingRig rig;
    rig.control.SetStatus(3, true); // jumping
    MeleeRound::Press(*rig.gadget);
    rig.Frame();
    EXPECT_EQ(rig.State(), P::kPunch_Ready);
    rig.control.SetStatus(3, false);
    // The jump is over and nothing is pressed anew. Had the refused press been kept, this frame
    // would start the wind-up.
    rig.Frame();
    EXPECT_EQ(rig.State(), P::kPunch_Ready) << "the press was used up";
}

TEST(PunchGadgetUseTest, WhatOneSwingHits)
{
    struct Case
    {
        const char* what;
        std::string keys;
        // Places the bodies; answers the one expected hit (or null) and the one expected spared.
        std::function<void(SwingRig&, HuxPtr<MeleeBody>* hit, HuxPtr<MeleeBody>* spared)> place;
    };
    // A wide box isolates the rule under test. With half size 40 and offset 10 it spans -30 to 50
    // about the owner, so the bodies at -20 and 30 are both inside and just the rule about behind
    // separates them. Likewise a half height of 60 takes in the body 30 lower, leaving the
    // allowance of 5 to spare it.
    const Case cases[] = {
        {"a body exactly touching the box edge", "",
         [](SwingRig& r, HuxPtr<MeleeBody>* hit, HuxPtr<MeleeBody>*) { *hit = r.BodyAtBoxEdge(0.0f); }},
        {"a body a hair past the box edge", "",
         [](SwingRig& r, HuxPtr<MeleeBody>*, HuxPtr<MeleeBody>* spared) { *spared = r.BodyAtBoxEdge(0.01f); }},
        {"the owner spared, another creature in the box hit", "TargetOffset = { x = 0; y = 0; }",
         [](SwingRig& r, HuxPtr<MeleeBody>* hit, HuxPtr<MeleeBody>* spared)
         {
             // Both bodies lie in a box centred on the owner, so place cannot tell them apart. The
             // creature index does: 0 is the owner's, 1 another's, and a body left at -1 is no
             // creature.
             const XVector2f at{r.control.position[0], r.control.position[1]};
             *spared = r.round.Body(kGroup_Skurl, at);
             (*spared)->skurl = 0;
             *hit = r.round.Body(kGroup_Skurl, {at.x + 2.0f, at.y});
             (*hit)->skurl = 1;
         }},
        {"a moving body spared", "",
         [](SwingRig& r, HuxPtr<MeleeBody>*, HuxPtr<MeleeBody>* spared)
         {
             *spared = r.BodyAtBoxEdge(-4.0f);
             (*spared)->SetVelocityXY(3.0f, 0.0f);
         }},
        {"a moving body hit when moving ones may be", "CanPunchMoving = true;",
         [](SwingRig& r, HuxPtr<MeleeBody>* hit, HuxPtr<MeleeBody>*)
         {
             *hit = r.BodyAtBoxEdge(-4.0f);
             (*hit)->SetVelocityXY(3.0f, 0.0f);
         }},
        {"a body behind the owner spared", "TargetSize = { x = 40; y = 5; } PreventHittingTargetsBehind = true;",
         [](SwingRig& r, HuxPtr<MeleeBody>* hit, HuxPtr<MeleeBody>* spared)
         {
             *spared = r.round.Body(kGroup_OilDrum, {r.control.position[0] - 20.0f, r.control.position[1]});
             *hit = r.round.Body(kGroup_OilDrum, {r.control.position[0] + 30.0f, r.control.position[1]});
         }},
        {"a body behind the owner hit without the rule", "TargetSize = { x = 40; y = 5; }",
         [](SwingRig& r, HuxPtr<MeleeBody>* hit, HuxPtr<MeleeBody>*)
         { *hit = r.round.Body(kGroup_OilDrum, {r.control.position[0] - 20.0f, r.control.position[1]}); }},
        {"a body whose top lies below the height allowance spared",
         "TargetSize = { x = 5; y = 60; } ObjectHeightOffset_Punch = 5;",
         [](SwingRig& r, HuxPtr<MeleeBody>*, HuxPtr<MeleeBody>* spared)
         { *spared = r.round.Body(kGroup_OilDrum, {r.control.position[0] + 10.0f, r.control.position[1] + 30.0f}); }},
        {"a body of no melee group spared", "",
         [](SwingRig& r, HuxPtr<MeleeBody>*, HuxPtr<MeleeBody>* spared)
         { *spared = r.BodyAtBoxEdge(-4.0f, kGroup_SkurlInVehicle); }},
    };
    for (const Case& c : cases)
    {
        // Each case gets a world of its own, so no body of an earlier case can be hit and the
        // counts start at zero.
        SwingRig rig(c.keys);
        HuxPtr<MeleeBody> hit;
        HuxPtr<MeleeBody> spared;
        c.place(rig, &hit, &spared);
        // Punch is called directly, with no frame before it, so the bodies' frame positions have
        // to be brought up to date here. A harness frame would do that too but would let them
        // fall, spoiling the gap of a hair.
        rig.Sync();
        rig.gadget->Punch(rig.control, false);
        // A case that leaves the pointer null expects nothing of that kind, so there is nothing to
        // check.
        if (hit)
        {
            EXPECT_EQ(hit->explosions, 1) << c.what;
        }
        if (spared)
        {
            EXPECT_EQ(spared->explosions, 0) << c.what;
        }
        EXPECT_EQ(rig.round.explosions->rumbles, hit ? 1 : 0) << c.what << ": the rumble only on a hit";
        // The punch leaves its sounds pending and no frame follows it, so the marks can still be
        // read here.
        EXPECT_EQ(rig.gadget->GetPunchBlock().impactSoundPending, hit ? 1 : 0) << c.what;
        EXPECT_EQ(rig.gadget->GetPunchBlock().swingSoundPending, 1) << c.what << ": the swing is always heard";
        // The expectation on the hit count does not stop the test, so the list is checked before
        // its first entry is read.
        if (hit && !hit->blasts.empty())
        {
            // Pushed from its own position less the level aim (1, 0), owned by the control's owner.
            const XVector2f world = hit->GetWorldPosition();
            // The epicentre is one pixel back along the aim, so a body at world x 500 is blasted
            // from 499 and pushed away from the owner.
            EXPECT_NEAR(hit->blasts[0].x, world.x - 1.0f, 1e-3f) << c.what;
            // The epicentre is in landscape coordinates with y downwards and the body's position
            // in world ones with y upwards, hence the sign.
            EXPECT_NEAR(hit->blasts[0].y, -world.y, 1e-3f) << c.what;
            EXPECT_NEAR(rig.gadget->GetPunchBlock().soundPosition[0], world.x, 1e-3f)
                << c.what << ": the impact where the body was";
        }
    }
}

TEST(PunchGadgetUseTest, AForcedPunchThatHitsNothingPlaysItsImpactAtTheOwner)
{
    SwingRig rig;
    // Something in the world, nothing in the box.
    HuxPtr<MeleeBody> far = rig.round.Body(kGroup_OilDrum, {rig.control.position[0] + 200.0f, rig.control.position[1]});
    for (const int32_t facing : {1, 0})
    {
        rig.control.facingRight = facing;
        // Taken anew for each facing, as the count goes on rising through the test.
        const int rumbles = rig.round.explosions->rumbles;
        // True forces the impact: the rumble and the sound come even though no body was struck.
        rig.gadget->Punch(rig.control, true);
        EXPECT_EQ(far->explosions, 0);
        EXPECT_EQ(rig.round.explosions->rumbles, rumbles + 1) << "facing " << facing;
        const PunchGadget::PunchBlock& b = rig.gadget->GetPunchBlock();
        EXPECT_EQ(b.impactSoundPending, 1);
        // ExplosionParticleOffset is { 4, 2 }, and the facing turns the 4 into -4 for an owner
        // looking left.
        EXPECT_NEAR(b.soundPosition[0], rig.control.position[0] + (facing == 1 ? 4.0f : -4.0f), 1e-3f)
            << "the particle offset mirrored, facing " << facing;
        // The owner's landscape y is negated to give the world's, then the offset's 2 is added; it
        // points up for both facings.
        EXPECT_NEAR(b.soundPosition[1], -rig.control.position[1] + 2.0f, 1e-3f);
    }
    rig.control.facingRight = 1;
    const int rumbles = rig.round.explosions->rumbles;
    // The same miss without the force, from the same place, so the difference lies in the flag
    // alone.
    rig.gadget->Punch(rig.control, false);
    EXPECT_EQ(rig.round.explosions->rumbles, rumbles) << "unforced, a miss is silent";
}

TEST(PunchGadgetUseTest, TheFanfarePlaysOnceForACreatureKnockedOutOfPlayAndAnotherPunchReArmsIt)
{
    // A half width of 30 about the offset of 10 covers -20 to 40, which takes in a creature
    // standing 10 pixels ahead.
    SwingRig rig("PlaysFanfare = true; FanfareSound = \"Cheer\"; TargetSize = { x = 30; y = 5; }");
    HuxPtr<MeleeBody> first = rig.round.Body(kGroup_Skurl, {rig.control.position[0] + 10.0f, rig.control.position[1]});
    first->skurl = 1;
    // The list is indexed by creature, so each body must go in the slot that equals its skurl
    // value: 1 for the first, 2 for the second. Slot 0, the owner's, stays empty.
    rig.round.harness.skurls->bodies.assign(3, HuxPtr<BaseEntity>());
    rig.round.harness.skurls->bodies[1] = HuxPtr<BaseEntity>(first.Get());
    rig.Sync();
    rig.gadget->Punch(rig.control, false);
    ASSERT_EQ(rig.gadget->GetPunchBlock().fanfareTarget, 1);
    // The watch is called by hand, without running frames, so the creature stays where the test
    // puts it.
    rig.gadget->WatchFanfareTarget(rig.control);
    EXPECT_EQ(rig.gadget->GetPunchBlock().fanfarePending, 0) << "still in play";
    // Knocked far below the world.
    first->SetPosition({first->GetPosition().x, 1.0e6f});
    int pending = 0;
    // The pending mark is added up before PlayPendingFanfare deals with it. A watch that raised it
    // again each time, or a mark that was not taken down, would give up to 5 in place of 1.
    for (int frame = 0; frame < 5; ++frame)
    {
        rig.gadget->WatchFanfareTarget(rig.control);
        pending += rig.gadget->GetPunchBlock().fanfarePending;
        rig.gadget->PlayPendingFanfare();
    }
    EXPECT_EQ(pending, 1) << "once per punched creature";
    // Another creature punched: the watch is armed again.
    HuxPtr<MeleeBody> second = rig.round.Body(kGroup_Skurl, {rig.control.position[0] + 10.0f, rig.control.position[1]});
    // The first creature is still far below, outside the box, so this second one is the sole
    // creature the next punch can reach.
    second->skurl = 2;
    rig.round.harness.skurls->bodies[2] = HuxPtr<BaseEntity>(second.Get());
    rig.Sync();
    // A hit on a creature sets a new target and arms the watch again, though the fanfare has
    // already played in this rig.
    rig.gadget->Punch(rig.control, false);
    EXPECT_EQ(rig.gadget->GetPunchBlock().fanfareTarget, 2);
    second->SetPosition({second->GetPosition().x, 1.0e6f});
    rig.gadget->WatchFanfareTarget(rig.control);
    EXPECT_EQ(rig.gadget->GetPunchBlock().fanfarePending, 1);
}
} // namespace
