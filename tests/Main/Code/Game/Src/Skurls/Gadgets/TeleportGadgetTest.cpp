// The teleport with the game's own target helper, its creature played by the test through the
// control record: the placement test asked every targeting frame, the timed way out and in,
// the point under water, the rope let go first, the refusals, the stops, and its 36-byte block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "../Sound/SoundRecord.h"
#include "GadgetFixture.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gadgets/InputChannelBits.h"
#include "Skurls/Gadgets/TargetHelper.h"
#include "Skurls/Gadgets/TeleportGadget.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "WorldSystem/Driver/WS_System.h"

namespace
{
using namespace GadgetTesting;
namespace Events = InputChannelBits;
using T = TeleportGadget;

// Five delays of one second each, so a confirmed teleport ends five seconds later. The suspension
// must be written as 0, since a delay key left out keeps the value 1.0.
constexpr const char* kFiveSeconds =
    "DeploymentLimit = 1; PreTeleportOutDelay = 1.0; FireAnimDelay = 1.0; TeleportOutDelay = 1.0; "
    "PreTeleportInDelay = 1.0; TeleportInDelay = 1.0; SuspendedSkurlDuration = 0; "
    "TeleportOutPFX = \"PFX_Out\"; TeleportInPFX = \"PFX_In\"; TeleportOutSound = \"Out\"; "
    "TeleportInSound = \"In\";";

// The rig attaches a real TargetHelper, and the water test reads the activity arrows from the HUD
// instance, so both options are on.
MatchHarness::HarnessOptions RealHelper()
{
    MatchHarness::HarnessOptions options = CreatureTesting::Plain();
    options.realTargetHelper = true;
    options.hud = true;
    return options;
}

// Plays the creature's side of the control record. A test sets statuses as the creature's answers
// (10 it fits, 14 it hangs on a rope, 0 it has landed) and reads the gadget's requests and flags
// after a Frame.
struct TeleportRig
{
    explicit TeleportRig(const std::string& keys = kFiveSeconds) : round(RealHelper())
    {
        // Names already known are skipped, so building several rigs in one process does not
        // register an action twice.
        for (const char* name : TargetHelper::kActionNames)
            if (FindInputAction(name) < 0)
                UserMan::RegisterAction(name, true, true);
        WS_System::GetInstance()->SetWorldBounds({-2000.0f, 1000.0f, 2000.0f, -1000.0f}, 0.0f);
        // The water stands inside the world bounds: a confirm at y 200 is far above it, one at y
        // -950 is 50 units under.
        BaseTurnStats::SetWaterLevel(false, -900.0f);
        camera = round.harness.Attach<CameraMan>(CLSID_CameraMan);
        camera->SetBounds({-2000.0f, -1000.0f}, {2000.0f, 1000.0f});
        activities = round.harness.Attach<ActivityMan>(CLSID_ActivityMan);
        helper = round.harness.Attach<TargetHelper>(CLSID_TargetHelper);
        gadget = round.harness.Attach<TeleportGadget>(CLSID_TeleportGadget);
        gadget->Pause();
        gadget->SetTargetHelper(helper.Get());
        // SetUp is handed a raw pointer, so the member keeps a reference to the definition for the
        // rig's lifetime.
        definition = Numbered(Definition(keys));
        gadget->SetUp(GetEquipIndex("Teleport"), definition.Get());
        control = GadgetRound::Standing();
        control.SetStatus(10, true); // the creature fits wherever the test does not say
        gadget->Equip(&control);
    }
    void Send(int32_t kind, const char* action, float value)
    {
        // A null action is sent as index -1, which the clear event uses because it concerns no
        // single action.
        LogicalGuiInput::DeliverToNode(kNode_Gadget, kind, action != nullptr ? FindInputAction(action) : -1, value);
    }
    // One frame: the creature has served last frame's requests, the control step, the task
    // update, the end of the input frame.
    void Frame()
    {
        // Requests are cleared at the start, not the end, so that a test can still read what the
        // latest frame asked for once Frame returns.
        control.requests = 0;
        // The time comes from the frame count rather than from a running sum, so no rounding error
        // builds up: the first frame is at 1/60 s and frame 180 at 3.0 s.
        control.time = float(++frame) / 60.0f;
        gadget->UpdateControl(control);
        gadget->Update(control.time);
        // The clear comes last, so events a test sends between two frames reach the second frame's
        // control step and update first.
        Send(Events::kEvent_Clear, nullptr, 0.0f);
    }
    uint32_t Phase() const { return gadget->GetTeleportBlock().phase; }
    // Targeting, the pointer on the point, confirmed; the frames up to the departure frame.
    void ConfirmAt(float x, float y)
    {
        Frame(); // phase 0 starts the targeting
        Frame(); // the first update drops the equipping input
        Send(Events::kEvent_Value, "MouseMoved", 1.0f);
        Send(Events::kEvent_Value, "TargetWorldX", x);
        Send(Events::kEvent_Value, "TargetWorldY", y);
        // The pointer gets a frame of its own before the press, so that the confirm finds the
        // cursor already on the point.
        Frame();
        Send(Events::kEvent_PressedPositive, "TargetSelect", 1.0f);
        Frame(); // the helper takes the point
        Frame(); // the gadget sees the choice ended
    }
    // True for a placement asked for in the latest frame. It takes landscape coordinates, whose y
    // has the opposite sign to the one given to ConfirmAt: a confirm at (300, 200) is placed at
    // (300, -200).
    bool Placed(float x, float y) const
    {
        return control.TestRequest(8) && control.TestRequest(10) && !control.TestRequest(9) &&
               control.targetPosition[0] == x && control.targetPosition[1] == y;
    }

    // Members are destroyed in reverse order, so the task pointers below let go before the round
    // does, and the sound record outlives the round whose sounds it collects.
    SoundKit::SoundRecord sounds;
    GadgetRound round;
    HuxPtr<CameraMan> camera;
    HuxPtr<ActivityMan> activities;
    HuxPtr<TargetHelper> helper;
    HuxPtr<TeleportGadget> gadget;
    HuxPtr<HuxScript::Datum> definition;
    ControlState control;
    int frame = 0;
};

TEST(TeleportGadgetTest, EachTargetingFrameAsksTheCreatureWhetherItFitsAtTheCursor)
{
    TeleportRig r;
    r.Frame();
    EXPECT_EQ(r.Phase(), uint32_t(T::kPhase_Targeting));
    r.Frame(); // the first update drops the equipping input
    r.Send(Events::kEvent_Value, "MouseMoved", 1.0f);
    r.Send(Events::kEvent_Value, "TargetWorldX", 250.0f);
    r.Send(Events::kEvent_Value, "TargetWorldY", 75.0f);
    r.Frame();
    // Frame wiped the earlier requests, so the probe seen below was asked again in a frame without
    // new input.
    r.Frame();
    EXPECT_TRUE(r.control.TestRequest(24));
    EXPECT_EQ(r.control.probePosition[0], 250.0f);
    EXPECT_EQ(r.control.probePosition[1], -75.0f) << "landscape coordinates";
    EXPECT_FALSE(r.control.TestMode(1) || r.control.TestMode(2) || r.control.TestMode(3)) << "no walking";
}

TEST(TeleportGadgetTest, WithOneSecondDelaysTheCreatureArrivesFiveSecondsAfterTheConfirm)
{
    TeleportRig r;
    r.ConfirmAt(300.0f, 200.0f);
    ASSERT_EQ(r.Phase(), uint32_t(T::kPhase_WindUp));
    const float confirmed = r.control.time;
    EXPECT_TRUE(r.gadget->HasActivity());
    float parkedAt = -1.0f, placedAt = -1.0f;
    // The cap of 400 frames is about 6.7 s, more than the five expected. If the creature is never
    // placed, placedAt stays -1 and the timing check fails instead of the loop hanging.
    for (int i = 0; i < 400 && placedAt < 0.0f; ++i)
    {
        r.Frame();
        if (parkedAt < 0.0f && r.Placed(T::kParkedX, T::kParkedY))
            parkedAt = r.control.time;
        if (r.Placed(300.0f, -200.0f))
            placedAt = r.control.time;
    }
    // Three of the five delays have run when the creature is parked and all five when it is
    // placed. The tolerance is one and a half frames, 0.025 s, because a delay can end only on a
    // frame.
    EXPECT_NEAR(parkedAt - confirmed, 3.0f, 1.5f / 60.0f);
    EXPECT_NEAR(placedAt - confirmed, 5.0f, 1.5f / 60.0f);
    EXPECT_FALSE(r.control.TestGadgetFlag(7)) << "held in the air";
    r.Frame();
    EXPECT_EQ(r.Phase(), uint32_t(T::kPhase_Falling));
    EXPECT_TRUE(r.control.TestGadgetFlag(7)) << "a suspension of 0 lets it fall at once";
    EXPECT_EQ(r.sounds.Named("Out").size(), 1u);
    EXPECT_EQ(r.sounds.Named("In").size(), 1u);
    EXPECT_TRUE(r.gadget->IsInUse());
    r.control.SetStatus(0, true);
    r.Frame();
    EXPECT_EQ(r.Phase(), uint32_t(T::kPhase_Done));
    EXPECT_FALSE(r.gadget->IsInUse()) << "completed on the ground";
    EXPECT_FALSE(r.gadget->HasActivity());
}

TEST(TeleportGadgetTest, APointUnderWaterCompletesAsSoonAsTheCreatureIsPlaced)
{
    TeleportRig r;
    r.ConfirmAt(100.0f, -950.0f);
    // Placed is tested before a frame is run, so the loop stops right on the placing frame and the
    // checks below see that frame's state.
    for (int i = 0; i < 400 && !r.Placed(100.0f, 950.0f); ++i)
        r.Frame();
    ASSERT_TRUE(r.Placed(100.0f, 950.0f));
    // Status 0 was never set, so the use ended without a landing, unlike a teleport above the
    // water.
    EXPECT_FALSE(r.gadget->IsInUse());
    EXPECT_TRUE(SkurlHUDMan::GetInstance()->AreActivityArrowsEnabled());
}

TEST(TeleportGadgetTest, OnARopeTheConfirmLetsGoFirstAndTeleportsOnALaterFrame)
{
    TeleportRig r;
    r.control.SetStatus(14, true);
    r.ConfirmAt(300.0f, 200.0f);
    EXPECT_TRUE(r.control.TestStatus(13)) << "let go of the rope";
    EXPECT_EQ(r.Phase(), uint32_t(T::kPhase_Targeting));
    r.Frame();
    EXPECT_EQ(r.Phase(), uint32_t(T::kPhase_Targeting)) << "still hanging";
    r.control.SetStatus(14, false);
    // No second press is sent: the point confirmed on the rope is still held, and clearing status
    // 14 is enough to start the wind-up.
    r.Frame();
    EXPECT_EQ(r.Phase(), uint32_t(T::kPhase_WindUp));
}

TEST(TeleportGadgetTest, AnUnfitPointIsRefusedAndAConfirmThatBecameUnfitRestarts)
{
    TeleportRig r;
    r.control.SetStatus(10, false);
    r.ConfirmAt(300.0f, 200.0f);
    EXPECT_EQ(r.Phase(), uint32_t(T::kPhase_Targeting));
    EXPECT_EQ(r.sounds.Named(T::kRejectSound).size(), 1u) << "the refused confirm";

    r.control.SetStatus(10, true);
    r.Frame();
    // The pointer is not moved again, so this press confirms the same point that was refused
    // before.
    r.Send(Events::kEvent_PressedPositive, "TargetSelect", 1.0f);
    r.Frame();
    // The helper has the choice, but the gadget acts on it a frame later. The status is changed
    // within that gap, so the point has to be tested again at the moment of acting.
    ASSERT_TRUE(r.helper->IsTargetConfirmed());
    r.control.SetStatus(10, false); // the test answered one frame late
    r.Frame();
    EXPECT_EQ(r.Phase(), uint32_t(T::kPhase_Targeting));
    EXPECT_EQ(r.helper->GetBlock().state, TargetHelper::kState_Starting) << "restarted";
    // The record counts from the start of the test: one refusal by the helper's confirm and one by
    // the restart.
    EXPECT_EQ(r.sounds.Named(T::kRejectSound).size(), 2u);
}

TEST(TeleportGadgetTest, TheTurnEndAndDamageStopTheTargeting)
{
    for (int which = 0; which < 2; ++which)
    {
        TeleportRig r;
        r.Frame();
        // The targeting is under way before the signal is given, so the stop has a started helper
        // and a registered handler to end.
        r.Frame();
        if (which == 0)
            r.round.turn->SetTurnEndSignalled(true);
        else
            r.round.turn->SetDamagePending(true);
        r.Frame();
        EXPECT_EQ(r.Phase(), uint32_t(T::kPhase_Done)) << which;
        EXPECT_EQ(r.helper->GetBlock().state, TargetHelper::kState_Ended) << which;
        EXPECT_FALSE(LogicalGuiInput::IsHandlerOnNode(kNode_Gadget, "TargetHelper", r.helper->GetBlock().handlerId));
    }
}

TEST(TeleportGadgetTest, AMissingDelayKeyKeepsItsValue)
{
    TeleportRig r("PreTeleportOutDelay = 2.5;");
    EXPECT_EQ(r.gadget->GetDelays().preOut, 2.5f);
    EXPECT_EQ(r.gadget->GetDelays().fireAnim, 1.0f) << "as Initialise left it";
    EXPECT_EQ(r.gadget->GetDelays().suspended, 1.0f);
}

TEST(TeleportGadgetTest, ItsBlockLeadsTheGadgetsAndRoundTrips)
{
    TeleportRig r;
    r.ConfirmAt(300.0f, 200.0f);
    T& g = *r.gadget;
    EXPECT_EQ(g.GetSnapshotSize(0) - g.TaskObject::GetSnapshotSize(0), 612u);
    std::vector<uint8_t> saved(g.GetSnapshotSize(0));
    ASSERT_EQ(g.SaveSnapshot(saved.data()), saved.size());
    // The teleport's own block must come first in the snapshot, ahead of its base classes' data;
    // the test of loaded phases patches the saved bytes on that basis.
    EXPECT_EQ(std::memcmp(saved.data(), &g.GetTeleportBlock(), sizeof(T::Block)), 0);
    EXPECT_STREQ(g.GetSnapshotFieldName(35), "TeleportGadget");
    const std::string description = static_cast<const char*>(g.DescribeSnapshot());
    EXPECT_EQ(description.substr(0, 1), " ");
    EXPECT_EQ(description.substr(9, 1), " ");
    HuxPtr<TeleportGadget> fresh = r.round.harness.Attach<TeleportGadget>(CLSID_TeleportGadget);
    fresh->Pause();
    EXPECT_EQ(fresh->LoadSnapshot(saved.data()), saved.size());
    EXPECT_EQ(std::memcmp(&fresh->GetTeleportBlock(), &g.GetTeleportBlock(), sizeof(T::Block)), 0);
    EXPECT_EQ(fresh->GetSnapshotChecksum(), g.GetSnapshotChecksum());
}

// A loaded phase past the last would take the timed branch for ever, the creature held
// weightless and never placed; it reads as done, and the creature is left to fall.
TEST(TeleportGadgetTest, ALoadedPhasePastTheLastReadsAsDone)
{
    // The last phase is 9, so 10 is the first value past it. 0xFFFFFFFF would be -1 if read as
    // signed and would slip under an upper bound compared that way.
    for (uint32_t phase : {10u, 1000u, 0xFFFFFFFFu})
    {
        TeleportRig r;
        r.ConfirmAt(300.0f, 200.0f);
        std::vector<uint8_t> saved(r.gadget->GetSnapshotSize(0));
        ASSERT_EQ(r.gadget->SaveSnapshot(saved.data()), saved.size());
        // Patches the saved image and leaves the running gadget alone. The block's offset serves
        // as the snapshot's offset because the block leads it.
        std::memcpy(saved.data() + offsetof(T::Block, phase), &phase, sizeof(phase));
        HuxPtr<TeleportGadget> fresh = r.round.harness.Attach<TeleportGadget>(CLSID_TeleportGadget);
        fresh->Pause();
        fresh->SetTargetHelper(r.helper.Get());
        ASSERT_EQ(fresh->LoadSnapshot(saved.data()), saved.size());
        // The phase is checked after this call, which follows LoadSnapshot as the second step of a
        // load.
        fresh->PostSnapshotLoad();
        EXPECT_EQ(fresh->GetTeleportBlock().phase, 9u) << phase;
        // Frame drives whatever this member points to, so the swap makes the following frames run
        // the loaded gadget.
        r.gadget = fresh;
        // The flag is raised by hand first: a gadget still holding the creature in the air would
        // clear it within the three frames.
        r.control.SetGadgetFlag(7, true);
        for (int i = 0; i < 3; ++i)
            r.Frame();
        EXPECT_TRUE(r.control.TestGadgetFlag(7)) << "gravity left on, phase " << phase;
        EXPECT_FALSE(r.control.TestRequest(8)) << "never placed, phase " << phase;
    }
}

// A point is fit when the creature's last placement test passed and, in a cavern, it lies in the
// landscape's rectangle, its edges included; above an open landscape any point the creature fits.
TEST(TeleportGadgetTest, InACavernOnlyPointsInsideTheRectangleWithItsEdgesAreFit)
{
    struct Row
    {
        bool cavern;
        bool fits;
        XVector2f point;
        bool valid;
    };
    // The corners (800, 400) and (-800, -400) count as inside, while half a unit beyond an edge is
    // out. In the open (5000, 5000) is accepted, yet a creature that does not fit is refused in
    // both cases.
    const Row rows[] = {
        {true, true, {800.0f, 400.0f}, true},    {true, true, {-800.0f, -400.0f}, true},
        {true, true, {800.5f, 0.0f}, false},     {true, true, {0.0f, -400.5f}, false},
        {true, true, {0.0f, 401.0f}, false},     {true, false, {0.0f, 0.0f}, false},
        {false, true, {5000.0f, 5000.0f}, true}, {false, false, {0.0f, 0.0f}, false},
    };
    for (const Row& row : rows)
    {
        WS_System::GetInstance()->GetWorldInfo().SetCavern(row.cavern, true);
        TeleportRig r;
        HuxPtr<LandscapeMan> land = r.round.harness.Attach<LandscapeMan>(CLSID_LandscapeMan);
        // Left, top, right, bottom, with y growing upwards, so the top of 400 comes before the
        // bottom of -400.
        const float rectangle[4] = {-800.0f, 400.0f, 800.0f, -400.0f};
        std::copy(std::begin(rectangle), std::end(rectangle),
                  static_cast<MatchHarness::FakeLandscapeMan*>(land.Get())->bounds);
        // Set before the frames run, because IsValidTarget is given just the point and must rely
        // on the answer the gadget took from the control record.
        r.control.SetStatus(10, row.fits);
        r.Frame();
        r.Frame();
        ASSERT_EQ(r.Phase(), 1u);
        EXPECT_EQ(r.gadget->IsValidTarget(row.point), row.valid)
            << row.cavern << " " << row.fits << " " << row.point.x << "," << row.point.y;
    }
    WS_System::GetInstance()->GetWorldInfo().SetCavern(false, false);
}
} // namespace
