// The parachute played through its creature's control record: opening by press and by itself,
// the drifts and their impulses, a rising parachute, the chained one under the rope, the ways it
// closes, and its 60-byte block.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../../Sound/SoundRecord.h"
#include "Skurls/Gadgets/Tools/ParachuteGadget.h"
#include "Skurls/Match/MatchSpec.h"
#include "ToolRig.h"

namespace
{
using namespace ToolTesting;
using P = ParachuteGadget;

// The figures expected in the tests are worked out from these keys, so changing one here means
// changing the tables too: the auto-deploy cases sit around 6.0, and 0.9 and 0.4 are the drag and
// wind checked on an open parachute. Only Falls varies, since a rising parachute opens and lifts
// under different conditions from a falling one.
std::string Keys(bool falls)
{
    return std::string("DeploymentLimit = 1; OnCompletion = \"RetreatTime\"; Falls = ") + (falls ? "true" : "false") +
           "; ParachuteControl = 0.5; ParachuteUpControl = 0.5; ParachuteDownControl = 2.0; "
           "ParachuteDrag = 0.9; ParachuteWindFactor = 0.4; AutoDeployFallSpeed = 6.0; RiseSpeed = 0.5; "
           "OpenSound = \"Open\"; CloseSound = \"Close\";";
}

// Each rig starts with the parachute already equipped and still closed. Inputs and control values
// set on it take effect only when Frame runs.
struct ChuteRig : ToolRig<P>
{
    explicit ChuteRig(bool falls = true) : ToolRig<P>(CLSID_ParachuteGadget, "Parachute", Keys(falls)) { Equip(); }
    uint32_t State() const { return gadget->GetParachuteBlock().state; }
    // This only stores the input value; the gadget takes it in the next Frame, so a test can still
    // change the status or velocity after calling it.
    void Press() { gadget->SetInputValue(BaseGadget::kInput_Fire, 1.0f); }
    // Opened in the air by a press.
    void OpenInAir()
    {
        Airborne();
        Press();
        Frame();
        // A fatal assertion inside a helper returns from the helper alone, so a test that calls
        // this carries on after a failure here.
        ASSERT_EQ(State(), uint32_t(P::kState_Open));
    }
};

// One row of inputs and the impulse they should give. The impulse is in landscape terms, where
// positive y points down, so lifting rows have a negative impulseY.
struct DriftCase
{
    const char* name;
    bool falls;
    bool onGround;
    float left, right, up, down;
    float impulseX, impulseY;
};

TEST(ParachuteGadgetTest, TheDirectionInputsDriftTheCreatureAndOppositeOnesCancel)
{
    const float g = kGravity;
    // Sideways drift is half of gravity times ParachuteControl times the input: right at 0.8 gives
    // 0.5 * g * 0.5 * 0.8 = 0.2 g. Down at 0.5 is scaled by 2.0 and gives g, while up at 1 is
    // scaled by 0.5 and gives -0.5 g. A rising parachute lifts at RiseSpeed, 0.5 g, and full up
    // adds half as much again for 0.75 g. The 0.25 row pins the input threshold as exclusive.
    const DriftCase cases[] = {
        {"a rising parachute opens on the ground and lifts with no input", false, true, 0, 0, 0, 0, 0.0f,
         0.5f * -g * 1.0f},
        {"a rising parachute rises faster with up", false, true, 0, 0, 1, 0, 0.0f, 0.5f * -g * (1.0f + 0.5f)},
        {"left and right together give no sideways drift", true, false, 1, 1, 0, 0, 0.0f, 0.0f},
        {"up and down together give no vertical drift", true, false, 0, 0, 1, 1, 0.0f, 0.0f},
        {"right alone", true, false, 0, 0.8f, 0, 0, 0.5f * g * 0.5f * 0.8f, 0.0f},
        {"left alone", true, false, 1, 0, 0, 0, -0.5f * g * 0.5f, 0.0f},
        {"down alone, scaled by the down control", true, false, 0, 0, 0, 0.5f, 0.0f, g * 0.5f * 2.0f},
        {"up alone, scaled by the up control", true, false, 0, 0, 1, 0, 0.0f, -g * 0.5f},
        {"an input at 0.25 does not count", true, false, 0.25f, 0, 0, 0.25f, 0.0f, 0.0f},
    };
    for (const DriftCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ChuteRig r(c.falls);
        r.control.SetStatus(0, c.onGround);
        r.Press();
        r.Frame();
        ASSERT_EQ(r.State(), uint32_t(P::kState_Open));
        // The axes are set only after the opening frame, so the impulse checked below comes from a
        // frame that began with the parachute open.
        r.control.leftAxis = c.left;
        r.control.rightAxis = c.right;
        r.control.upAxis = c.up;
        r.control.downAxis = c.down;
        r.Frame();
        EXPECT_EQ(r.State(), uint32_t(P::kState_Open));
        // This holds for every row, including those whose impulse is zero: opposite inputs cancel
        // the amount, not the request.
        EXPECT_TRUE(r.control.TestRequest(6));
        EXPECT_FLOAT_EQ(r.control.impulseB[0], c.impulseX);
        EXPECT_FLOAT_EQ(-r.control.impulseB[1], c.impulseY) << "the table is in landscape terms, the impulse in world ones";
        EXPECT_TRUE(r.control.TestRequest(0) && r.control.airDrag == 0.9f);
        EXPECT_TRUE(r.control.TestRequest(2) && r.control.windFactor == 0.4f);
        EXPECT_TRUE(r.control.TestRequest(29) && r.control.TestGadgetFlag(8)) << "gliding";
        EXPECT_EQ(r.control.activityInterest, 10);
        EXPECT_FALSE(r.control.TestMode(1) || r.control.TestMode(2)) << "no walking under a parachute";
    }
}

struct OpenCase
{
    const char* name;
    bool onGround;
    float fallSpeed;
    bool press;
    uint32_t state;
};

// The speed test is strict: 6.5 opens it without a press, exactly 6.0 does not. On the ground a
// press leaves a falling parachute closed, unlike the rising one in the drift table.
TEST(ParachuteGadgetTest, ItOpensOnAPressInTheAirOrByItselfWhenFallingFast)
{
    const OpenCase cases[] = {
        {"a press in the air", false, 0.0f, true, P::kState_Open},
        {"falling faster than the auto-deploy speed", false, 6.5f, false, P::kState_Open},
        {"falling at the auto-deploy speed", false, 6.0f, false, P::kState_Closed},
        {"a press on the ground is taken and ignored", true, 0.0f, true, P::kState_Closed},
        {"nothing at all", false, 1.0f, false, P::kState_Closed},
    };
    for (const OpenCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ChuteRig r;
        r.control.SetStatus(0, c.onGround);
        r.control.velocity[1] = c.fallSpeed;
        if (c.press)
            r.Press();
        r.Frame();
        EXPECT_EQ(r.State(), c.state);
        // The input is cleared even when nothing opens, so a press made on the ground cannot
        // linger and open the parachute once the creature is in the air.
        EXPECT_EQ(r.gadget->GetInput().states[BaseGadget::kInput_Fire], 0) << "a press is always taken";
        EXPECT_EQ(r.gadget->IsActive(), c.state == P::kState_Open);
        EXPECT_EQ(r.gadget->HasBeenUsed(), c.state == P::kState_Open);
    }
}

TEST(ParachuteGadgetTest, ChainedUnderTheRopeItOpensOnTheAlternateFireAndMakesTheRopeLetGo)
{
    ChuteRig r;
    HuxPtr<BaseGadget> rope = r.round.MakeGadget();
    BaseGadget* table[BaseGadget::kGadgetKinds] = {};
    // Slot 7 is where the rope looks up the parachute as its chained child, so the table must be
    // set before StartChainedGadget.
    table[7] = r.gadget.Get();
    rope->SetGadgetTable(table);
    const uint32_t equip = GetEquipIndex("Parachute");
    // The definition is registered under the parachute's index for the chaining, and belongs to
    // this rig, so the entry is cleared again at the end of the test.
    SetEquipDefinition(equip, r.definition.Get());
    rope->StartChainedGadget(equip);
    ASSERT_TRUE(r.gadget->IsChainedChild());

    // On the rope, falling fast: held back, and the ordinary fire belongs to the rope.
    r.Airborne(20.0f);
    // With status 14 set, a fall speed of 20, far over the 6.0 limit, does not deploy it, and
    // neither does the ordinary fire pressed with it.
    r.control.SetStatus(14, true);
    r.Press();
    r.Frame();
    EXPECT_EQ(r.State(), uint32_t(P::kState_Closed));
    EXPECT_FALSE(r.control.TestStatus(13));

    r.gadget->SetInputValue(BaseGadget::kInput_AltFire, 1.0f);
    r.Frame();
    EXPECT_EQ(r.State(), uint32_t(P::kState_Open));
    EXPECT_TRUE(r.control.TestStatus(13)) << "the rope is asked to let go";
    // The pending pose lasts for one frame: it is set by the opening and cleared by the frame
    // after.
    EXPECT_EQ(r.gadget->GetParachuteBlock().posePending, 1);
    r.Frame();
    EXPECT_EQ(r.gadget->GetParachuteBlock().posePending, 0);
    SetEquipDefinition(equip, nullptr);
}

TEST(ParachuteGadgetTest, AChainedParachuteAutoDeploysOnlyOnceTheTumbleHasHitSomething)
{
    for (const bool hit : {false, true})
    {
        SCOPED_TRACE(hit ? "after the hit" : "before the hit");
        ChuteRig r;
        HuxPtr<BaseGadget> rope = r.round.MakeGadget();
        BaseGadget* table[BaseGadget::kGadgetKinds] = {};
        table[7] = r.gadget.Get();
        rope->SetGadgetTable(table);
        const uint32_t equip = GetEquipIndex("Parachute");
        SetEquipDefinition(equip, r.definition.Get());
        rope->StartChainedGadget(equip);
        r.Airborne(20.0f);
        // The fall speed of 20 is over the limit in both passes and nothing is pressed, so this
        // status alone decides whether it opens.
        r.control.SetStatus(17, hit);
        r.Frame();
        EXPECT_EQ(r.State(), hit ? uint32_t(P::kState_Open) : uint32_t(P::kState_Closed));
        SetEquipDefinition(equip, nullptr);
    }
}

struct CloseCase
{
    const char* name;
    // A mask of status bits, not an index: 1u << 9 is the same bit that SetStatus(9, true) sets.
    uint32_t status;
    uint32_t matchType;
    float turnTime;
    bool closes;
    bool sameFrame; // sinking closes before the frame's step
};

TEST(ParachuteGadgetTest, ItClosesOnLandingSinkingAMineOrATimedTurnRunningOut)
{
    // The turn clock closes it at 0.01 s and below but not at 0.02 s. A negative time counts as
    // untimed rather than run out, and match type 1 ignores the clock even at 0.
    const CloseCase cases[] = {
        {"landing", 1u << 0, 0, 30.0f, true, false},
        {"sinking", 1u << 9, 0, 30.0f, true, true},
        {"a mine touched", 1u << 18, 0, 30.0f, true, false},
        {"a timed turn with 0.01 s left", 0, 0, 0.01f, true, false},
        {"a timed turn at 0", 0, 0, 0.0f, true, false},
        {"a timed turn with 0.02 s left", 0, 0, 0.02f, false, false},
        {"an untimed turn (-1) never runs out", 0, 0, -1.0f, false, false},
        {"a match without a turn clock", 0, 1, 0.0f, false, false},
    };
    for (const CloseCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ChuteRig r;
        MatchSpec::BeginEdit();
        MatchSpec::SetMatchType(c.matchType);
        MatchSpec::EndEdit();
        r.OpenInAir();
        // The clock and the status bits are changed only after the parachute is open, so each row
        // tests closing and cannot disturb the opening.
        r.round.turn->SetTurnTime(c.turnTime);
        r.control.status |= c.status;
        r.Frame();
        // Closing normally takes two frames, Closing and then Done; sinking reaches Done in the
        // first.
        const uint32_t first = c.sameFrame ? P::kState_Done : P::kState_Closing;
        EXPECT_EQ(r.State(), c.closes ? first : uint32_t(P::kState_Open));
        // The air is given back in the frame that closes it (for sinking, the first).
        if (!c.sameFrame)
            r.Frame();
        EXPECT_EQ(r.State(), c.closes ? uint32_t(P::kState_Done) : uint32_t(P::kState_Open));
        if (c.closes)
        {
            // These are the neutral values that replace the open parachute's 0.9 and 0.4; without
            // them the creature would keep gliding air after the close.
            EXPECT_TRUE(r.control.TestRequest(0) && r.control.airDrag == 1.0f);
            EXPECT_TRUE(r.control.TestRequest(2) && r.control.windFactor == 0.0f);
            EXPECT_FALSE(r.gadget->IsActive());
        }
    }
    // The match type is static state shared by all tests in the process, so the default is put
    // back after the last row.
    MatchSpec::BeginEdit();
    MatchSpec::SetMatchType(0);
    MatchSpec::EndEdit();
}

TEST(ParachuteGadgetTest, APressPendingDamageOrTheTurnEndCloseItAndTheSoundsPlayOnce)
{
    {
        // The recorder is created before the parachute opens so that it catches the opening sound
        // as well.
        SoundKit::SoundRecord sounds;
        ChuteRig r;
        r.OpenInAir();
        EXPECT_EQ(sounds.Named("Open").size(), 1u);
        r.Press();
        r.Frame();
        EXPECT_EQ(r.State(), uint32_t(P::kState_Closing));
        r.Frame();
        EXPECT_EQ(sounds.Named("Close").size(), 1u);
        // One more frame in the finished state shows that the closing sound is not repeated.
        r.Frame();
        EXPECT_EQ(sounds.Named("Close").size(), 1u);
    }
    {
        ChuteRig damaged;
        damaged.OpenInAir();
        damaged.round.turn->SetDamagePending(true);
        damaged.Frame();
        EXPECT_EQ(damaged.State(), uint32_t(P::kState_Closing));
    }
    ChuteRig ended;
    ended.OpenInAir();
    ended.gadget->OnTurnEndSignalled();
    ended.Frame();
    // Done is already reached after a single frame here, where a press or pending damage would
    // still show Closing.
    EXPECT_EQ(ended.State(), uint32_t(P::kState_Done));
}

TEST(ParachuteGadgetTest, SinkingOrAnEndedTurnAfterItClosedDoNotCompleteTheUseAgain)
{
    for (const bool sinking : {true, false})
    {
        SCOPED_TRACE(sinking ? "sinking" : "the turn over, told every frame");
        ChuteRig r;
        r.OpenInAir();
        r.control.SetStatus(0, true);
        r.Frame();
        r.Frame();
        ASSERT_EQ(r.State(), uint32_t(P::kState_Done));
        // Completing the use raises the retreat request, as OnCompletion names RetreatTime. It is
        // lowered by hand next, so that a second completion would show as the request coming back.
        ASSERT_TRUE(r.round.turn->IsRetreatRequested());
        r.round.turn->SetRetreatRequested(false);
        if (sinking)
            r.control.SetStatus(9, true);
        else
            r.round.ender->SetResult(kFlowResult_Over);
        // The sinking status and the ended turn both persist, so several frames are run to show
        // that neither completes the use on a later one.
        for (int i = 0; i < 3; ++i)
            r.Frame();
        EXPECT_EQ(r.State(), uint32_t(P::kState_Done));
        EXPECT_FALSE(r.round.turn->IsRetreatRequested()) << "the finished use was completed again";
    }
}

TEST(ParachuteGadgetTest, UnequippingWhileOpenCompletesTheUseAndResetsTheAir)
{
    ChuteRig r;
    r.OpenInAir();
    // Requests left from the opening frame are wiped, so the ones found below can only come from
    // Unequip, which closes and resets the air by itself with no Frame run after it.
    r.control.requests = 0;
    r.gadget->Unequip(&r.control);
    EXPECT_EQ(r.State(), uint32_t(P::kState_Done));
    EXPECT_TRUE(r.control.TestRequest(0) && r.control.airDrag == 1.0f);
    EXPECT_FALSE(r.gadget->IsChainingAllowed());
}

TEST(ParachuteGadgetTest, ItsBlockRoundTripsAndNamesItsFields)
{
    ChuteRig r;
    r.OpenInAir();
    // A drifting frame is run first so that the saved block comes from a parachute in use, not a
    // newly opened one.
    r.control.rightAxis = 1.0f;
    r.Frame();
    P& g = *r.gadget;
    std::vector<uint8_t> saved(g.GetSnapshotSize(0));
    ASSERT_EQ(g.SaveSnapshot(saved.data()), saved.size());
    // The parachute's own block sits at the very start of the snapshot, so byte 59, looked up
    // next, is the last of its 60 bytes.
    EXPECT_EQ(std::memcmp(saved.data(), &g.GetParachuteBlock(), sizeof(P::Block)), 0);
    EXPECT_STREQ(g.GetSnapshotFieldName(59), "ParachuteGadget");
    const std::string description = static_cast<const char*>(g.DescribeSnapshot());
    EXPECT_EQ(description.substr(0, 1), " ");
    EXPECT_EQ(description.substr(9, 1), " ");
    // The copy is a separate gadget that never opened, so matching bytes and checksum must have
    // come from the load.
    HuxPtr<P> fresh = r.round.harness.Attach<P>(CLSID_ParachuteGadget);
    fresh->Pause();
    EXPECT_EQ(fresh->LoadSnapshot(saved.data()), saved.size());
    EXPECT_EQ(std::memcmp(&fresh->GetParachuteBlock(), &g.GetParachuteBlock(), sizeof(P::Block)), 0);
    EXPECT_EQ(fresh->GetSnapshotChecksum(), g.GetSnapshotChecksum());
}
} // namespace
