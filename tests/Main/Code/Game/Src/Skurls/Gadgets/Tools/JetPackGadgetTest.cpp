// The jet pack played through its creature's control record: take-off, the thrusts and their
// impulses, lifting off the ground, the pad's up thrust, the fuel burn and its end, the speed
// limit, the turn clock, and its 52-byte block.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Skurls/Gadgets/Tools/JetPackGadget.h"
#include "Skurls/Match/MatchSpec.h"
#include "ToolRig.h"

namespace
{
using namespace ToolTesting;
using J = JetPackGadget;

// The tuning the gadget is set up with, and the expected numbers below rest on it: a gravity scale
// of 2 sets kG, a maximum speed of 4 is the value velocities are clamped to, a decay rate of 30 is
// half a unit of fuel in a 60th of a second, and the "RetreatTime" completion is how a finished
// use can be seen on the turn. Change a value here and the expectations move with it.
constexpr const char* kKeys = "DeploymentLimit = 1; OnCompletion = \"RetreatTime\"; TrailSound = \"Trail\"; "
                              "IdleSound = \"Idle\"; ReleaseSound = \"Release\"; IdleReleaseSound = \"IdleRelease\"; "
                              "MaxJetpackSpeed = 4.0; FuelDecayRate = 30.0; GravityScale = 2.0; InterestTimeOut = 1.0;";
// The full up thrust. The factor 2 repeats GravityScale in kKeys, so the two must be changed
// together.
constexpr float kG = kGravity * 2.0f;

// The match settings are global and outlive a test, so whoever changes them here has to put them
// back; the JetRig destructor does.
void Scheme(uint8_t fuel, bool infinite, uint32_t matchType = 0)
{
    MatchSpec::BeginEdit();
    MatchSpec::SetJetPackFuel(fuel);
    MatchSpec::SetJetPackInfiniteFuel(infinite);
    MatchSpec::SetMatchType(matchType);
    MatchSpec::EndEdit();
}

// A jet pack equipped on a standing creature. The tests fill the control record, run a frame, then
// read the requests the gadget left in the record and the state in its block.
struct JetRig : ToolRig<J>
{
    explicit JetRig(uint8_t fuel = 50, bool infinite = false, const std::string& keys = kKeys)
        : ToolRig<J>(CLSID_JetPackGadget, "Jetpack", keys)
    {
        // Set before Equip so that the gadget is equipped under this case's fuel and not the
        // previous one's.
        Scheme(fuel, infinite);
        Equip();
    }
    // Puts back the shared fuel settings and, through the default argument, match type 0. It
    // doesn't clear a team's AI character, so a test that sets one clears it itself.
    ~JetRig() { Scheme(100, false); }
    uint32_t State() const { return gadget->GetJetPackBlock().state; }
    float Fuel() const { return gadget->GetJetPackBlock().fuel; }
    // One SetInputValue call counts as one press: the frame uses it up, so later frames fly on,
    // and a second call with the same value is a new press that stops the flight. A failed ASSERT
    // here returns from this helper only, and the calling test runs on.
    void TakeOff()
    {
        gadget->SetInputValue(BaseGadget::kInput_Fire, 1.0f);
        Frame();
        ASSERT_EQ(State(), uint32_t(J::kState_Flying));
    }
    // The axes stay as set over the following frames until they are changed, so one call can hold
    // a thrust for a whole loop.
    void Steer(float left, float right, float up)
    {
        control.leftAxis = left;
        control.rightAxis = right;
        control.upAxis = up;
    }
};

TEST(JetPackGadgetTest, AFirePressTakesOffAndBeginsTheUseOnce)
{
    // The first frame runs without a press, to show that equipping alone neither takes off nor
    // begins a use.
    JetRig r;
    r.Frame();
    EXPECT_EQ(r.State(), uint32_t(J::kState_Ready));
    EXPECT_FALSE(r.gadget->IsActive());
    EXPECT_EQ(r.gadget->GetStatusText(), XString("")) << "no fuel shown before the jet pack is used";
    r.TakeOff();
    EXPECT_TRUE(r.gadget->IsActive());
    EXPECT_EQ(r.gadget->GetUseCount(), 1u);
    // Requests and gadget flags go in pairs: the request says that a value was given, the flag
    // carries the value. The same request 21 with flag 11 clear later means that the creature is
    // no longer launched.
    EXPECT_TRUE(r.control.TestRequest(20) && r.control.TestGadgetFlag(10)) << "flying";
    EXPECT_TRUE(r.control.TestRequest(21) && r.control.TestGadgetFlag(11)) << "launched";
    EXPECT_FLOAT_EQ(r.Fuel(), 50.0f);
    EXPECT_EQ(r.gadget->GetStatusText(), XString(" Fuel:50.0"));
}

// One frame of flight: the input, then what it must leave in the control record. The impulses are
// in landscape terms, where up is negative.
struct FlightCase
{
    const char* name;
    bool infinite;
    bool onGround;
    bool computer;
    float left, right, up;
    float impulseX, impulseY;
    bool facingRequest;
    bool burns;
};

TEST(JetPackGadgetTest, TheThrustsPushTheCreatureAndBurnFuelOnlyInTheAir)
{
    // A sideways thrust is half of kG times the push, so 0.5 to the left gives -0.25 kG. A push of
    // 0.95 already counts as full and gives 0.5 kG, not 0.475 kG. The pad's up thrust adds 0.4 kG
    // upwards, even when left and right cancel out.
    const FlightCase cases[] = {
        {"up alone", false, false, false, 0, 0, 1, 0.0f, -kG, false, true},
        {"right alone, full thrust past its threshold", false, false, false, 0, 0.95f, 0, 0.5f * kG, -kG * 0.4f, true,
         true},
        {"left and right together: no sideways thrust, no facing", false, false, false, 1, 1, 0, 0.0f, -kG * 0.4f,
         false, true},
        {"a sideways push alone lifts a human's creature by the pad's up thrust", false, false, false, 0.5f, 0, 0,
         -0.5f * kG * 0.5f, -kG * 0.4f, true, true},
        {"but not a computer's", false, false, true, 0.5f, 0, 0, -0.5f * kG * 0.5f, 0.0f, true, true},
        {"infinite fuel flies without burning", true, false, false, 0, 0, 1, 0.0f, -kG, false, false},
        {"on the ground nothing burns", false, true, false, 0, 0, 1, 0.0f, -kG, false, false},
        {"inside the dead zones nothing thrusts", false, false, false, 0.2f, 0.2f, 0.25f, 0.0f, 0.0f, false, false},
    };
    for (const FlightCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        JetRig r(50, c.infinite);
        // A team with an AI character name counts as a computer's. The name is global, so it is
        // cleared at the end of the case; left in place, it would take the pad's up thrust from
        // the cases that follow.
        if (c.computer)
            MatchSpec::SetTeamAICharacter(0, "Robot");
        r.TakeOff();
        // Status 0 is standing on the ground. It is set after the take-off, so the case decides
        // whether the measured frame burns fuel.
        r.control.SetStatus(0, c.onGround);
        r.Steer(c.left, c.right, c.up);
        r.Frame();
        EXPECT_EQ(r.State(), uint32_t(J::kState_Flying));
        EXPECT_TRUE(r.control.TestRequest(6));
        EXPECT_FLOAT_EQ(r.control.impulseB[0], c.impulseX);
        EXPECT_FLOAT_EQ(-r.control.impulseB[1], c.impulseY) << "the table is in landscape terms, the impulse in world ones";
        EXPECT_EQ(r.control.TestRequest(3), c.facingRequest);
        // Only whether fuel was burnt is compared here, because the ramps are still building up in
        // the first frame; the exact rate is measured in the diagonal test.
        EXPECT_EQ(r.Fuel() < 50.0f, c.burns);
        if (c.infinite)
        {
            EXPECT_TRUE(!r.control.TestRequest(18) && r.control.gadgetValue35 == -1.0f) << "no fuel shown";
        }
        EXPECT_FALSE(r.control.TestMode(1) || r.control.TestMode(2) || r.control.TestMode(3));
        if (c.computer)
            MatchSpec::SetTeamAICharacter(0, "");
    }
}

// The rig's creature stands, and nothing here calls Airborne, so these frames take the lift path
// and not the burning one.
TEST(JetPackGadgetTest, OnTheGroundTheLiftFramesRaiseTheCreatureUpToTwentyUnitsWithoutBurning)
{
    JetRig r;
    r.TakeOff();
    r.control.position[0] = 100.0f;
    r.control.position[1] = 300.0f;
    r.Steer(0, 0, 1);
    // Two frames more than the limit, to see it hold: the target height goes from 299 in frame 1
    // to 280 in frame 20 and is still 280 in frames 21 and 22.
    for (uint32_t frame = 1; frame <= 22; ++frame)
    {
        r.Frame();
        const uint32_t lift = frame < 20 ? frame : 20;
        EXPECT_EQ(r.gadget->GetJetPackBlock().liftFrames, lift) << frame;
        EXPECT_TRUE(r.control.TestRequest(8) && r.control.TestRequest(9) && !r.control.TestRequest(10));
        EXPECT_EQ(r.control.targetPosition[1], 300.0f - float(lift));
    }
    EXPECT_FLOAT_EQ(r.Fuel(), 50.0f);
    // Letting go of the thrust sets the count back to 0 at once, so the next lift begins from the
    // ground again.
    r.Steer(0, 0, 0);
    r.Frame();
    EXPECT_EQ(r.gadget->GetJetPackBlock().liftFrames, 0u);
    EXPECT_FALSE(r.control.TestRequest(8));
}

TEST(JetPackGadgetTest, StandingAnySidewaysInputLiftsOffAtFullUpThrust)
{
    struct Case
    {
        const char* name;
        float left, right;
        float impulseX;
    } cases[] = {
        {"right alone", 0, 1, 0.5f * kG},
        {"left and right together: straight up", 1, 1, 0.0f},
    };
    // In the air the same computer's creature gets no up thrust from a sideways push. Standing, it
    // gets the full kG, even where left and right cancel each other.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        JetRig r;
        r.TakeOff();
        // A computer's creature gets no pad up thrust, so only the standing rule lifts it.
        MatchSpec::SetTeamAICharacter(0, "Robot");
        r.control.position[1] = 300.0f;
        r.Steer(c.left, c.right, 0);
        r.Frame();
        MatchSpec::SetTeamAICharacter(0, "");
        EXPECT_EQ(r.gadget->GetJetPackBlock().upThrust, 1);
        EXPECT_EQ(r.gadget->GetJetPackBlock().liftFrames, 1u);
        EXPECT_TRUE(r.control.TestRequest(8));
        EXPECT_EQ(r.control.targetPosition[1], 299.0f);
        EXPECT_FLOAT_EQ(r.control.impulseB[0], c.impulseX);
        EXPECT_FLOAT_EQ(r.control.impulseB[1], kG) << "full up thrust, in world terms";
        EXPECT_FLOAT_EQ(r.Fuel(), 50.0f);
    }
}

TEST(JetPackGadgetTest, ADiagonalBurnsTwiceAsFastAsOneDirectionWithTheSameRampsAndTheRampsStay)
{
    JetRig r;
    r.TakeOff();
    r.Airborne();
    r.Steer(1, 0, 1);
    // Four frames bring both ramps to 1, so the frame measured next burns at the steady rate.
    for (int i = 0; i < 4; ++i)
        r.Frame();
    EXPECT_EQ(r.gadget->GetJetPackBlock().horizontalRamp, 1.0f);
    EXPECT_EQ(r.gadget->GetJetPackBlock().verticalRamp, 1.0f);
    float before = r.Fuel();
    r.Frame();
    const float diagonal = before - r.Fuel();
    // Half a unit a frame at 30 a second, times 2 and times 2 again, makes 2.0 units. Sideways
    // alone then burns 1.0, although the vertical ramp is still at 1.
    EXPECT_FLOAT_EQ(diagonal, 2.0f * 30.0f / 60.0f * 2.0f);
    r.Steer(1, 0, 0.0f);
    r.control.leftAxis = 1.0f;
    before = r.Fuel();
    // The pad's up thrust would add a second thrust; a computer's creature has none.
    MatchSpec::SetTeamAICharacter(0, "Robot");
    r.Frame();
    MatchSpec::SetTeamAICharacter(0, "");
    EXPECT_FLOAT_EQ(before - r.Fuel(), diagonal / 2.0f);
    EXPECT_EQ(r.gadget->GetJetPackBlock().verticalRamp, 1.0f) << "cleared only at Equip";
}

TEST(JetPackGadgetTest, AnEmptyTankStopsTheFlightAndCompletesTheUse)
{
    JetRig r(1);
    r.TakeOff();
    r.Airborne();
    r.Steer(0, 0, 1);
    int frames = 0;
    // The cap of 100 frames makes a tank that never empties fail the test instead of hanging it.
    while (r.State() == J::kState_Flying && frames < 100)
    {
        r.Frame();
        ++frames;
    }
    EXPECT_EQ(r.State(), uint32_t(J::kState_Stopping));
    // Compared exactly: the last burn must leave 0, not a small negative remainder.
    EXPECT_EQ(r.Fuel(), 0.0f);
    EXPECT_FALSE(r.control.TestRequest(18));
    // Stopping lasts one frame; the next one reaches Done and withdraws the launched flag.
    r.Frame();
    EXPECT_EQ(r.State(), uint32_t(J::kState_Done));
    EXPECT_TRUE(r.control.TestRequest(21) && !r.control.TestGadgetFlag(11)) << "no longer launched";
    EXPECT_EQ(r.control.gadgetValue35, -1.0f);
}

TEST(JetPackGadgetTest, TheSpeedLimitClampsEachAxisAndTellsWhetherTheThrustRunsAlongTheMotion)
{
    struct Case
    {
        const char* name;
        float vx, vy;
        float right, left;
        bool clamped;
        bool along;
        // Last and with a default, so the rows that don't steer upwards can leave it out.
        float up = 0.0f;
    } cases[] = {
        {"fast right, thrust right", 10.0f, -2.0f, 1, 0, true, true},
        {"fast right, thrust left", 10.0f, -2.0f, 0, 1, true, false},
        {"falling fast with no thrust", 0.0f, 6.0f, 0, 0, true, true},
        {"below the limit, drifting down, no thrust", 1.0f, 2.0f, 0, 0, false, true},
        {"below the limit with thrust", 1.0f, 2.0f, 1, 0, false, false},
        // Level flight has no vertical motion for the up thrust to run along, whichever sign
        // the zero carries.
        {"fast right and level, thrust right and up", 10.0f, 0.0f, 1, 0, true, false, 1},
        {"fast right and level (-0), thrust right and up", 10.0f, -0.0f, 1, 0, true, false, 1},
        {"fast and climbing, thrust right and up", 10.0f, -2.0f, 1, 0, true, true, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        JetRig r;
        r.TakeOff();
        r.Airborne();
        // Keeps the pad's up thrust out, so a row has an up thrust only if it names one.
        MatchSpec::SetTeamAICharacter(0, "Robot");
        r.control.velocity[0] = c.vx;
        r.control.velocity[1] = c.vy;
        r.Steer(c.left, c.right, c.up);
        r.Frame();
        MatchSpec::SetTeamAICharacter(0, "");
        EXPECT_EQ(r.control.TestRequest(7), c.clamped);
        if (c.clamped)
        {
            // Each axis is limited on its own, so the direction may change: (10, -2) becomes (4,
            // -2), and a fall of (0, 6) becomes (0, 4).
            EXPECT_EQ(r.control.newVelocity[0], std::fmin(std::fmax(c.vx, -4.0f), 4.0f));
            EXPECT_EQ(r.control.newVelocity[1], std::fmin(std::fmax(c.vy, -4.0f), 4.0f));
        }
        // The answer about the thrust is given in every case, clamped or not.
        EXPECT_TRUE(r.control.TestRequest(19));
        EXPECT_EQ(r.control.TestGadgetFlag(9), c.along);
    }
}

TEST(JetPackGadgetTest, OnlyATimedTurnRunningOutStopsTheFlight)
{
    // A negative turn time means an untimed turn. 0.01 s is less than one frame of a 60th of a
    // second, so the clock runs out within the frame; match type 1 has no turn clock, and its 0
    // stops nothing.
    struct Case
    {
        const char* name;
        uint32_t matchType;
        float turnTime;
        bool stops;
    } cases[] = {
        {"0.01 s left", 0, 0.01f, true},
        {"the clock at 0", 0, 0.0f, true},
        {"an untimed turn", 0, -1.0f, false},
        {"a match without a turn clock", 1, 0.0f, false},
        {"time left", 0, 5.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        JetRig r;
        // Sets the match type after the rig has equipped; the rig's destructor sets it back to 0.
        Scheme(50, false, c.matchType);
        r.TakeOff();
        r.round.turn->SetTurnTime(c.turnTime);
        r.Frame();
        EXPECT_EQ(r.State(), c.stops ? uint32_t(J::kState_Stopping) : uint32_t(J::kState_Flying));
    }
}

TEST(JetPackGadgetTest, AFirePressSinkingOrTheTurnEndStopIt)
{
    {
        // The braces end this rig before the next is made, since its destructor resets the scheme
        // that the next one sets.
        JetRig r;
        r.TakeOff();
        r.gadget->SetInputValue(BaseGadget::kInput_Fire, 1.0f);
        r.Frame();
        EXPECT_EQ(r.State(), uint32_t(J::kState_Stopping));
        // A press goes through Stopping and needs a second frame to reach Done; sinking and the
        // turn end below are at Done after one.
        r.Frame();
        EXPECT_EQ(r.State(), uint32_t(J::kState_Done));
    }
    {
        JetRig r;
        r.TakeOff();
        r.control.SetStatus(9, true);
        r.Frame();
        EXPECT_EQ(r.State(), uint32_t(J::kState_Done)) << "sinking stops it within the frame";
    }
    JetRig r;
    r.TakeOff();
    EXPECT_TRUE(r.gadget->IsActive());
    r.gadget->OnTurnEndSignalled();
    r.Frame();
    EXPECT_EQ(r.State(), uint32_t(J::kState_Done));
}

TEST(JetPackGadgetTest, SinkingOrAnEndedTurnAfterTheFlightDoNotCompleteTheUseAgain)
{
    for (const bool sinking : {true, false})
    {
        SCOPED_TRACE(sinking ? "sinking" : "the turn over, told every frame");
        JetRig r;
        r.TakeOff();
        r.gadget->SetInputValue(BaseGadget::kInput_Fire, 1.0f);
        r.Frame();
        r.Frame();
        ASSERT_EQ(r.State(), uint32_t(J::kState_Done));
        ASSERT_TRUE(r.round.turn->IsRetreatRequested());
        // Completing the use asked the turn for its retreat. With that request cleared, a new one
        // can only come from a second completion, which the three frames below would show.
        r.round.turn->SetRetreatRequested(false);
        if (sinking)
            r.control.SetStatus(9, true);
        else
            r.round.ender->SetResult(kFlowResult_Over);
        for (int i = 0; i < 3; ++i)
            r.Frame();
        EXPECT_EQ(r.State(), uint32_t(J::kState_Done));
        EXPECT_FALSE(r.round.turn->IsRetreatRequested()) << "the finished use was completed again";
    }
}

TEST(JetPackGadgetTest, ItsBlockRoundTripsAndNamesItsFields)
{
    JetRig r;
    r.TakeOff();
    r.Airborne();
    // A diagonal thrust in the air fills the fuel, ramp and thrust fields, so the block compared
    // isn't just its starting values.
    r.Steer(1, 0, 1);
    r.Frame();
    J& g = *r.gadget;
    std::vector<uint8_t> saved(g.GetSnapshotSize(0));
    ASSERT_EQ(g.SaveSnapshot(saved.data()), saved.size());
    EXPECT_EQ(std::memcmp(saved.data(), &g.GetJetPackBlock(), sizeof(J::Block)), 0);
    // Byte 51 is the last of the 52-byte block, so this also shows that the names reach its end.
    EXPECT_STREQ(g.GetSnapshotFieldName(51), "JetPackGadget");
    const std::string description = static_cast<const char*>(g.DescribeSnapshot());
    EXPECT_EQ(description.substr(0, 1), " ");
    EXPECT_EQ(description.substr(9, 1), " ");
    // Never equipped and never flown, so what matches afterwards came from the load.
    HuxPtr<J> fresh = r.round.harness.Attach<J>(CLSID_JetPackGadget);
    fresh->Pause();
    EXPECT_EQ(fresh->LoadSnapshot(saved.data()), saved.size());
    EXPECT_EQ(std::memcmp(&fresh->GetJetPackBlock(), &g.GetJetPackBlock(), sizeof(J::Block)), 0);
    EXPECT_EQ(fresh->GetSnapshotChecksum(), g.GetSnapshotChecksum());
}
} // namespace

namespace
{
TEST(JetPackGadgetTest, TheGadgetManagerAnswersTheJetPacksSpeedLimitForTheComputerPlayers)
{
    // Uses the gadget that the manager makes itself and not a JetRig, because the manager is what
    // answers the question.
    GadgetRound round(ToolOptions());
    EXPECT_EQ(round.gadgets->GetJetPackMaxSpeed().x, 0.0f) << "never equipped: no limit read";
    auto* jetPack = dynamic_cast<JetPackGadget*>(round.gadgets->GetGadget(5));
    ASSERT_NE(jetPack, nullptr) << "kind 5 is made as the jet pack";
    HuxPtr<HuxScript::Datum> definition = Numbered(Definition(kKeys));
    jetPack->SetUp(GetEquipIndex("Jetpack"), definition.Get());
    ControlState control = GadgetRound::Standing();
    jetPack->Equip(&control);
    // The one MaxJetpackSpeed key gives the limit for both axes.
    const XVector2f limit = round.gadgets->GetJetPackMaxSpeed();
    EXPECT_EQ(limit.x, 4.0f);
    EXPECT_EQ(limit.y, 4.0f);
    jetPack->Unequip(&control);
}
} // namespace
