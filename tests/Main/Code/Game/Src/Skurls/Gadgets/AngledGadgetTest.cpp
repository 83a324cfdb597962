// The aimed gadgets' use sequence: the state dispatch, the reset and shutdown delays against the
// control's time, completion on unequip, the chained child, the shot's turn statistics, and the
// 20-byte sequence block in snapshots.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "GadgetFixture.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Gadgets/AngledGadget.h"
#include "Skurls/Gadgets/GadgetWatcher.h"
#include "Skurls/Match/Stats/StatsMan.h"

namespace
{
using namespace GadgetTesting;

// An aimed gadget with the direct-fire guns' sequence (ready, triggered, firing, reset delay,
// shutdown) and a switch for managing its own shots; it logs the handlers a subclass overrides.
class StepGadget : public AngledGadget
{
public:
    explicit StepGadget(bool ownShots) : m_ownShots(ownShots) {}
    bool ManagesOwnShots() override { return m_ownShots; }
    // The state is logged before it changes, so "advance 9" names the state being left. The chain
    // runs from ready through triggered, firing and reset delay to shutdown, then idle.
    void AdvanceState(ControlState* control) override
    {
        log.push_back("advance " + std::to_string(GetAngleState()));
        switch (GetAngleState())
        {
        case kState_Ready:
            SetState(control, kState_Triggered);
            break;
        case kState_Triggered:
            SetState(control, kState_Firing);
            break;
        case kState_Firing:
            SetState(control, kState_ResetDelay);
            break;
        case kState_Activated:
        case kState_ResetDelay:
            SetState(control, kState_Shutdown);
            break;
        // This takes in the shutdown itself, which is how a use ends, and also states 4 and 6,
        // which have no successor of their own here.
        default:
            SetState(control, kState_Idle);
            break;
        }
    }
    // The base's handler still runs after the logging, so the test sees its real effect on the
    // control.
    void OnState6(ControlState& control) override
    {
        log.push_back("state 6");
        AngledGadget::OnState6(control);
    }
    void OnResetDelayOver() override { log.push_back("delay over"); }

    // Oldest entry first; the tests read the end of it to see which hook or advance came last.
    std::vector<std::string> log;

private:
    bool m_ownShots;
};

// Notes what the gadget's owner was when the use was reported finished.
struct OwnerAtFinish : GadgetWatcher
{
    explicit OwnerAtFinish(const BaseGadget& watched) : gadget(watched) {}
    void OnDeployed() override {}
    // The team is read at the moment of the notice. Reading it after the unequip would give -1
    // whatever the order inside the unequip had been.
    void OnFinished() override { teams.push_back(gadget.GetTeamIndex()); }
    void OnThirdNotice() override {}
    const BaseGadget& gadget;
    std::vector<int32_t> teams;
};

// StepGadget exists only in these tests and is therefore built with new and hung under the
// harness's root by hand, while MakeAngled goes through the class id.
HuxPtr<StepGadget> MakeStep(GadgetRound& round, bool ownShots)
{
    HuxPtr<StepGadget> gadget(new StepGadget(ownShots));
    round.harness.root->AddChild(gadget.Get());
    gadget->Pause();
    return gadget;
}

HuxPtr<AngledGadget> MakeAngled(GadgetRound& round)
{
    HuxPtr<AngledGadget> gadget = round.harness.Attach<AngledGadget>(CLSID_AngledGadget);
    if (gadget)
        gadget->Pause();
    return gadget;
}

// Each call returns a fresh control, so gadget flags set in one frame do not carry over into the
// next unless the gadget sets them again.
ControlState At(float time)
{
    ControlState control = GadgetRound::Standing();
    control.time = time;
    return control;
}

TEST(AngledGadgetTest, ItIsMadeByClassIdReadsItsKeysAndKeepsAMissingKeysLastValue)
{
    GadgetRound round;
    HuxPtr<AngledGadget> gadget = MakeAngled(round);
    ASSERT_NE(gadget, nullptr);
    EXPECT_EQ(gadget->GetMuzzleVehicle(), -1);
    gadget->SetUp(0, Definition("AllowAimBetweenShots = true; ResetDelaySecs = 0.75; HideOnCompletion = true; "
                                "WeaponShutdownDelay = 1.5; MuzzleHux = { Mesh = \"Flash\"; Locator = \"Barrel\"; } "
                                "CartridgeHux = { Mesh = \"Shell\"; Locator = \"Ejector\"; }")
                         .Get());
    // The second definition has a CartridgeHux table with just a Locator. The mesh name "Shell"
    // must survive it, so values are kept key by key and not table by table.
    gadget->SetUp(0, Definition("ResetDelaySecs = 0.25; CartridgeHux = { Locator = \"Side\"; }").Get());
    const AngledGadget::AngledSettings& s = gadget->GetAngledSettings();
    EXPECT_TRUE(s.allowAimBetweenShots);
    EXPECT_EQ(s.resetDelay, 0.25f);
    EXPECT_TRUE(s.hideOnCompletion);
    EXPECT_EQ(s.shutdownDelay, 1.5f);
    EXPECT_STREQ(s.muzzleMeshName, "Flash");
    EXPECT_STREQ(s.muzzleLocator, "Barrel");
    EXPECT_STREQ(s.cartridgeMeshName, "Shell");
    EXPECT_STREQ(s.cartridgeLocator, "Side");

    ControlState control = At(2.0f);
    gadget->Equip(&control);
    EXPECT_EQ(gadget->GetAngleState(), AngledGadget::kState_Ready);
    EXPECT_EQ(gadget->GetPresentation(), AngledGadget::kPresent_Load);
}

// The reset delay is over once the time reaches the shot's time plus the delay; the shutdown only
// once the time is past its end, so a delay of 0 completes on the first later frame.
TEST(AngledGadgetTest, TheResetDelayEndsAtItsTimeAndTheShutdownStrictlyAfter)
{
    // Each case walks one gadget through a shot, a frame in the reset delay and, if the delay was
    // over, one frame in the shutdown.
    struct Case
    {
        const char* keys;
        float shotAt;
        float resetFrame;   // first frame of state 9
        bool resetOver;     // at that frame
        float shutdownFrame; // a frame of state 10, entered at resetFrame when the delay was over
        bool completed;
    };
    // In the first two cases the shot at 1.0 plus 0.25 gives 1.25, and the frame at 1.25 already
    // ends the delay. The shutdown entered there also ends at 1.25: a frame at exactly 1.25 keeps
    // it going, one at 1.2666667 completes it. The third and fifth cases sit one float step from
    // their limit, just below 1.25 and just above 1.5.
    const Case cases[] = {
        {"ResetDelaySecs = 0.25; WeaponShutdownDelay = 0;", 1.0f, 1.25f, true, 1.25f, false},
        {"ResetDelaySecs = 0.25; WeaponShutdownDelay = 0;", 1.0f, 1.25f, true, 1.2666667f, true},
        {"ResetDelaySecs = 0.25; WeaponShutdownDelay = 0;", 1.0f, 1.2499999f, false, 0.0f, false},
        {"ResetDelaySecs = 0; WeaponShutdownDelay = 0.5;", 1.0f, 1.0f, true, 1.5f, false},
        {"ResetDelaySecs = 0; WeaponShutdownDelay = 0.5;", 1.0f, 1.0f, true, 1.5000001f, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.keys) + " at " + std::to_string(c.shutdownFrame));
        GadgetRound round;
        HuxPtr<StepGadget> gadget = MakeStep(round, false);
        gadget->SetUp(0, Definition(c.keys).Get());
        ControlState control = At(c.shotAt);
        gadget->Equip(&control);
        // The state is set directly to skip the ready and triggered steps. OnShot then stores the
        // next shot time and advances the gadget into the reset delay.
        gadget->SetState(&control, AngledGadget::kState_Firing);
        gadget->OnShot(control);
        ASSERT_EQ(gadget->GetAngleState(), AngledGadget::kState_ResetDelay);

        control = At(c.resetFrame);
        gadget->UpdateControl(control);
        // An unfinished delay must leave both the state and the stored time alone. The case's
        // shutdown frame is unused, so the loop goes on to the next case.
        if (!c.resetOver)
        {
            EXPECT_EQ(gadget->GetAngleState(), AngledGadget::kState_ResetDelay);
            EXPECT_NE(gadget->GetNextShotTime(), 0.0f);
            continue;
        }
        // One update has to clear the stored time, call the hook and advance, in that order as far
        // as the log can show it.
        ASSERT_EQ(gadget->GetAngleState(), AngledGadget::kState_Shutdown);
        EXPECT_EQ(gadget->GetNextShotTime(), 0.0f);
        EXPECT_EQ(gadget->log.back(), "advance 9");
        EXPECT_EQ(gadget->log[gadget->log.size() - 2], "delay over") << "the hook runs before the advance";
        control = At(c.shutdownFrame);
        gadget->UpdateControl(control);
        // Completion shows in three places at once: the gadget is no longer in use, its state is
        // idle and its shutdown time is back to 0.
        EXPECT_EQ(gadget->IsInUse(), !c.completed);
        EXPECT_EQ(gadget->GetAngleState(), c.completed ? AngledGadget::kState_Idle : AngledGadget::kState_Shutdown);
        EXPECT_EQ(gadget->GetShutdownTime() == 0.0f, c.completed);
    }
}

// Both states end in idle with no owner, but only an unequip out of firing reports the use as
// finished. The reset delay stands for the case where the watcher hears nothing.
TEST(AngledGadgetTest, UnequipWhileFiringCompletesTheUseBeforeTheBaseLetsTheOwnerGo)
{
    for (const int32_t state : {AngledGadget::kState_Firing, AngledGadget::kState_ResetDelay})
    {
        SCOPED_TRACE(state);
        GadgetRound round;
        HuxPtr<StepGadget> gadget = MakeStep(round, false);
        OwnerAtFinish watcher(*gadget);
        gadget->SetWatcher(&watcher);
        gadget->SetUp(0, Definition("DeploymentLimit = 1;").Get());
        ControlState control = At(1.0f);
        gadget->Equip(&control);
        gadget->SetState(&control, state);
        gadget->Unequip(&control);
        EXPECT_EQ(gadget->GetAngleState(), AngledGadget::kState_Idle);
        EXPECT_EQ(gadget->GetTeamIndex(), -1);
        if (state == AngledGadget::kState_Firing)
            EXPECT_EQ(watcher.teams, std::vector<int32_t>{0}) << "completed while the owner was still known";
        else
            EXPECT_TRUE(watcher.teams.empty());
        // Only the one bit is tested, because no render update has run and the equip's load
        // request may still be pending beside it. After the second equip the whole value is
        // compared.
        EXPECT_NE(gadget->GetPresentation() & AngledGadget::kPresent_HideUnequipped, 0);
        // An equip in the same frame drops the pending hide, which would hide the new meshes.
        gadget->Equip(&control);
        EXPECT_EQ(gadget->GetPresentation(), AngledGadget::kPresent_Load);
    }
}

TEST(AngledGadgetTest, TheDispatchRunsTheStatesHandlersAndReportsFiringInGadgetFlagSix)
{
    GadgetRound round;
    HuxPtr<StepGadget> gadget = MakeStep(round, false);
    gadget->SetUp(0, Definition("DeploymentLimit = 2;").Get());
    ControlState control = At(1.0f);
    gadget->Equip(&control);

    // State 4 moves on at a fire edge only while fire is enabled.
    gadget->SetState(&control, AngledGadget::kState_Four);
    gadget->HandleInputEvent(17, FindInputAction("SkurlFireWeapon"), 1.0f);
    gadget->HandleInputEvent(-2, -1, 0.0f);
    gadget->UpdateControl(control);
    EXPECT_EQ(gadget->GetAngleState(), AngledGadget::kState_Four);
    // The same press is made twice. With the extra event after it the state stays at 4; after this
    // reset, and without that event, the press moves the gadget on.
    gadget->ResetInput();
    gadget->HandleInputEvent(17, FindInputAction("SkurlFireWeapon"), 1.0f);
    // The press is checked before the update because the update zeroes this input word, after
    // which a press that never arrived would look the same.
    ASSERT_NE(gadget->GetInput().states[BaseGadget::kInput_Fire] & 0x18, 0);
    gadget->UpdateControl(control);
    EXPECT_EQ(gadget->log.back(), "advance 4");
    EXPECT_EQ(gadget->GetInput().states[BaseGadget::kInput_Fire], 0) << "the input is reset";

    gadget->SetState(&control, AngledGadget::kState_Firing);
    // A fresh control begins without the firing flag, so finding it set after the update proves
    // that this frame's handler set it.
    control = At(1.1f);
    gadget->UpdateControl(control);
    EXPECT_TRUE(control.TestGadgetFlag(AngledGadget::kGadgetFlag_Firing));
    // The shot takes the gadget from firing to the reset delay, so the frame at 1.2 must not
    // report firing any more.
    gadget->OnShot(control);
    control = At(1.2f);
    gadget->UpdateControl(control);
    EXPECT_FALSE(control.TestGadgetFlag(AngledGadget::kGadgetFlag_Firing));

    // A sinking owner sends the gadget to 8, whose handler advances in the same frame.
    gadget->SetState(&control, AngledGadget::kState_Ready);
    control = At(1.3f);
    control.SetStatus(AngledGadget::kStatus_OwnerSinking, true);
    gadget->UpdateControl(control);
    // One update does two steps: it enters state 8 and runs that state's handler, which advances
    // to the shutdown. With no shutdown delay in the definition, the end time equals the frame's
    // own time, 1.3, and the strict comparison keeps the shutdown going for this frame.
    EXPECT_EQ(gadget->log.back(), "advance 8");
    EXPECT_EQ(gadget->GetAngleState(), AngledGadget::kState_Shutdown);
    EXPECT_EQ(gadget->GetShutdownTime(), 1.3f);

    // The turn's end drops only states 1, 2 and 5.
    struct TurnEnd
    {
        int32_t state;
        int32_t after;
    };
    // The state is set anew for each pair, so no pair depends on the one before. States 4, 7 and 9
    // stand for those that must outlive the turn's end.
    for (const TurnEnd& t : {TurnEnd{1, 0}, TurnEnd{2, 0}, TurnEnd{5, 0}, TurnEnd{4, 4}, TurnEnd{7, 7}, TurnEnd{9, 9}})
    {
        gadget->SetState(&control, t.state);
        gadget->OnTurnEndSignalled();
        EXPECT_EQ(gadget->GetAngleState(), t.after) << t.state;
    }
}

TEST(AngledGadgetTest, AChainedChildGoesFromStateSixStraightToFiring)
{
    constexpr uint32_t kChildEquip = 10;
    constexpr uint32_t kChildKind = 9;
    GadgetRound round;
    HuxPtr<BaseGadget> parent = round.MakeGadget();
    HuxPtr<StepGadget> child = MakeStep(round, false);
    // The entries start out null and only the child's kind is filled in. Both gadgets get the same
    // table, through which the parent finds the child it chains to.
    BaseGadget* table[BaseGadget::kGadgetKinds] = {};
    table[kChildKind] = child.Get();
    parent->SetGadgetTable(table);
    child->SetGadgetTable(table);
    // The child's definition is registered under its equip id before the chain starts, since
    // StartChainedGadget is given nothing but that id.
    SetEquipDefinition(kChildEquip, Definition("DeploymentLimit = 1;").Get());
    parent->SetUp(0, Definition("DeploymentLimit = 1; Chaining = { Grenade = 1; }").Get());
    ControlState control = At(1.0f);
    parent->Equip(&control);
    // Chaining is allowed before the start is asked for, and the assert on IsChainedChild makes
    // sure the rest does not run on an unlinked child.
    parent->SetChainingAllowed(true);
    parent->StartChainedGadget(kChildEquip);
    ASSERT_TRUE(child->IsChainedChild());
    child->SetState(&control, AngledGadget::kState_Six);
    // Only the parent is updated, yet the child's state changes and the firing flag lands in the
    // parent's control: the parent drives its child with the same control in the same frame.
    parent->UpdateControl(control);
    EXPECT_EQ(child->GetAngleState(), AngledGadget::kState_Firing);
    EXPECT_TRUE(control.TestGadgetFlag(AngledGadget::kGadgetFlag_Firing));

    // On its own the gadget runs the state-6 handler, which takes the movement away.
    HuxPtr<StepGadget> alone = MakeStep(round, false);
    alone->SetUp(0, Definition("DeploymentLimit = 1;").Get());
    alone->Equip(&control);
    alone->SetState(&control, AngledGadget::kState_Six);
    // A separate control keeps the firing flag and modes of the chained pair's frame out of this
    // check.
    ControlState own = At(1.0f);
    alone->UpdateControl(own);
    EXPECT_EQ(alone->GetAngleState(), AngledGadget::kState_Six);
    EXPECT_FALSE(own.TestMode(1) || own.TestMode(2) || own.TestMode(3));
    EXPECT_EQ(alone->log, std::vector<std::string>{"state 6"});
    // The child passed through state 6 without running its handler, so the entry the lone gadget
    // logs must be absent here.
    for (const std::string& line : child->log)
        EXPECT_NE(line, "state 6");
    // The definition is registered outside the round, so it is taken out here to keep it from
    // reaching later tests.
    SetEquipDefinition(kChildEquip, nullptr);
}

// A gun that manages its own shots keeps the turn's flags and counters itself and never
// advances out of the shutdown from a shot.
TEST(AngledGadgetTest, AGadgetManagingItsOwnShotsLeavesTheTurnStatisticsAlone)
{
    struct Case
    {
        bool ownShots;
        int32_t state;
        uint32_t limit;
        bool firing;
        bool clockRunning;
        uint32_t shots;
        int32_t after;
    };
    // The first two cases differ only in the limit: with one deployment recorded, a limit of 1 is
    // used up and the turn is marked as firing, while a limit of 3 leaves two and it is not. The
    // clock and the shot counter change in both. The last two cases show a gadget that manages its
    // own shots touching none of them.
    const Case cases[] = {
        {false, AngledGadget::kState_Firing, 1, true, true, 1, AngledGadget::kState_ResetDelay},
        {false, AngledGadget::kState_Firing, 3, false, true, 1, AngledGadget::kState_ResetDelay},
        {true, AngledGadget::kState_Firing, 1, false, false, 0, AngledGadget::kState_ResetDelay},
        {true, AngledGadget::kState_Shutdown, 1, false, false, 0, AngledGadget::kState_Shutdown},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.ownShots) + " " + std::to_string(c.state) + " " + std::to_string(c.limit));
        GadgetRound round;
        HuxPtr<StatsMan> stats = round.harness.Attach<StatsMan>(CLSID_StatsMan);
        // The shot is expected to count in the instance the test holds; with a different one the
        // difference below would stay 0 for the wrong reason.
        ASSERT_EQ(StatsMan::GetInstance(), stats.Get());
        HuxPtr<StepGadget> gadget = MakeStep(round, c.ownShots);
        gadget->SetUp(0, Definition("DeploymentLimit = " + std::to_string(c.limit) + "; ResetDelaySecs = 0.5;").Get());
        ControlState control = At(3.0f);
        gadget->Equip(&control);
        gadget->RecordDeployment();
        // Both flags are cleared after the equip and the recorded deployment, so a true value
        // afterwards can only come from OnShot.
        round.turn->SetFiring(false);
        round.turn->SetTurnClockRunning(false);
        // The counter is compared as a difference, so whatever the set-up left in it does not
        // matter.
        const uint32_t shotsBefore = stats->GetBlock().turn[20];
        gadget->SetState(&control, c.state);
        gadget->OnShot(control);
        // 3.0 plus the delay of 0.5; this holds in each case, including those where the gadget
        // manages its own shots.
        EXPECT_EQ(gadget->GetNextShotTime(), 3.5f);
        EXPECT_EQ(round.turn->IsFiring(), c.firing);
        EXPECT_EQ(round.turn->IsTurnClockRunning(), c.clockRunning);
        EXPECT_EQ(stats->GetBlock().turn[20] - shotsBefore, c.shots);
        // In the last case an advance would have shown as idle, because StepGadget leaves the
        // shutdown for idle. Staying in the shutdown proves that none happened.
        EXPECT_EQ(gadget->GetAngleState(), c.after);
    }
}

TEST(AngledGadgetTest, TheSequenceBlockIsTwentyBytesAheadOfTheBaseAndRoundTrips)
{
    GadgetRound round;
    HuxPtr<AngledGadget> gadget = MakeAngled(round);
    HuxPtr<AngledGadget> other = MakeAngled(round);
    HuxPtr<BaseGadget> plain = round.MakeGadget();
    gadget->SetUp(0, Definition("WeaponShutdownDelay = 0.5;").Get());
    ControlState control = At(4.0f);
    control.vehicleIndex = 2;
    gadget->Equip(&control);
    gadget->SetStateDeadline(6.25f);
    // Entering the shutdown at 4.0 with a delay of 0.5 stores 4.5, the value read back from the
    // saved bytes below.
    gadget->SetState(&control, AngledGadget::kState_Shutdown);

    const uint32_t size = gadget->GetSnapshotSize(0);
    EXPECT_EQ(size, plain->GetSnapshotSize(0) + 20);
    // Offsets 0 to 19 belong to the sequence block, and the next 576 bytes, up to 595, to the
    // base's block. Offset 596 is therefore the same field as 576 in a plain gadget, which lacks
    // the 20 bytes in front.
    EXPECT_STREQ(gadget->GetSnapshotFieldName(19), "AngledGadget");
    EXPECT_STREQ(gadget->GetSnapshotFieldName(595), "AngledGadget");
    EXPECT_STREQ(gadget->GetSnapshotFieldName(596), plain->GetSnapshotFieldName(576)) << "the task part, less 596";
    std::vector<uint8_t> saved(size);
    ASSERT_EQ(gadget->SaveSnapshot(saved.data()), size);
    int32_t state = 0;
    float shutdown = 0.0f;
    // The state is the first field and the shutdown time the last of the five 4-byte places, at
    // offset 16. Moving either would change the snapshot's layout.
    std::memcpy(&state, saved.data(), 4);
    std::memcpy(&shutdown, saved.data() + 16, 4);
    EXPECT_EQ(state, AngledGadget::kState_Shutdown);
    EXPECT_EQ(shutdown, 4.5f);

    ASSERT_EQ(other->LoadSnapshot(saved.data()), size);
    // The load restores the bytes, and this second step adds the request to hide, which is not
    // part of the compared 20-byte block.
    other->PostSnapshotLoad();
    EXPECT_EQ(std::memcmp(&other->GetSequenceBlock(), &gadget->GetSequenceBlock(), 20), 0);
    EXPECT_EQ(other->GetStateDeadline(), 6.25f);
    EXPECT_NE(other->GetPresentation() & AngledGadget::kPresent_HideAfterLoad, 0) << "nothing shown after a load";
    EXPECT_EQ(other->GetSnapshotChecksum(), gadget->GetSnapshotChecksum());

    const XString description = gadget->DescribeSnapshot();
    char own[16];
    // A space, eight hex digits and a space make ten characters, which is why the base's checksum
    // must start at position 10 of the text.
    std::snprintf(own, sizeof(own), " %08x ", Snapshot::ChecksumKeeping(&gadget->GetSequenceBlock(), 20, 0, 0));
    const std::string text = static_cast<const char*>(description);
    EXPECT_EQ(text.rfind(own, 0), 0u) << text;
    char base[16];
    std::snprintf(base, sizeof(base), " %08x ", Snapshot::ChecksumKeeping(&gadget->GetBlock(), 576, 64, 4));
    EXPECT_EQ(text.find(base), 10u) << "the base's follows";
}
} // namespace
