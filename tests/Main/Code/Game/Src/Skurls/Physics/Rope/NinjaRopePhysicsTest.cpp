// The ninja rope's logic on the rope world: shots that fasten or miss, letting go with counted
// and unlimited re-fires and the remaining-swings line, the ends of a use (landing, damage,
// the anchor blown away, the rope lost), reeling limits, the aim, tuning and drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <string>
#include <vector>

#include "../../Match/Harness/FakeLog.h"
#include "RopeRig.h"
#include "Skurls/AI/SimulationScope.h"
#include "Skurls/Match/Stats/StatsMan.h"
#include "Skurls/Physics/LegacyHelpers.h"
#include "Skurls/Physics/RopeMath.h"
#include "Skurls/Render/CommentaryMan.h"
#include "Skurls/Render/NinjaRopeGraphicsMan.h"

using namespace RopeTestKit;
using namespace MatchHarness;

namespace
{
using Rig = RopeRig<NinjaRopePhysics>;

// An exact comparison without tolerance, so expected values repeat the arithmetic of the code,
// such as 120.0f / 180.0f, instead of a rounded literal.
uint32_t Bits(float v)
{
    return std::bit_cast<uint32_t>(v);
}

// What a row expects of the rope after its frames.
struct Expect
{
    // The rows write states as numbers: 1 is shooting, 2 swinging, 3 released, 4 finished and 5
    // inactive; 0 is where a missed shot ends.
    int32_t state;
    int32_t previous;
    bool anchored;
    bool shooting;
    bool missed;
    // Not cleared by fastening again: after a let-go and a re-fire the rope is anchored with this
    // still true.
    bool released;
    bool onRope;
};

// Checks both halves of the link: the flags come from the rope's own block, while onRope is asked
// of the roper, so a rope that lets go without telling its roper is caught.
void ExpectRope(Rig& rig, const Expect& e)
{
    const NinjaRopePhysics::Block& b = rig.rope->GetBlock();
    EXPECT_EQ(b.state, e.state);
    EXPECT_EQ(b.previousState, e.previous);
    EXPECT_EQ(b.anchored != 0, e.anchored);
    EXPECT_EQ(b.shooting != 0, e.shooting);
    EXPECT_EQ(b.missed != 0, e.missed);
    EXPECT_EQ(b.released != 0, e.released);
    EXPECT_EQ(rig.roper->IsOnRope(), e.onRope);
}

// A press lasting one frame; the frames run without inputs that follow it have the button up.
Inputs Fire()
{
    Inputs in;
    in.fire = 1;
    return in;
}
} // namespace

TEST(NinjaRopePhysicsTest, ShotsFastenOrMissAsTheWorldSays)
{
    // The field frames counts the firing frame too, and length is compared just for rows that end
    // anchored.
    struct Row
    {
        const char* name;
        float roperY;
        const char* datum;
        Expect expect;
        int32_t frames;
        float length;
    };
    // Held in a named string because the rows keep a bare pointer into it, which must stay valid
    // until the loop ends.
    const std::string shortMax =
        std::string(kRopeDatum).replace(std::string(kRopeDatum).find("200.0"), 5, "60.0");
    // The firing frame only starts the shot; each later frame adds the fire speed of 20, so a slab
    // 50 pixels away is reached on the fourth frame. The last two rows bracket the shortest useful
    // rope: 5 pixels miss, 9 fasten.
    const Row rows[] = {
        // 50 pixels to the slab: 20, 40, then 60 reaches it at step 50.
        {"fastens", kRoperY, kRopeDatum, {2, 1, true, false, false, false, true}, 4, 50.0f},
        // The third step's 60 pixels are the maximum itself.
        {"misses at MaxLength", kRoperY, shortMax.c_str(), {0, 1, false, false, true, false, false}, 4, 0.0f},
        {"misses under 9 pixels",
         kCeiling + 5.0f,
         kRopeDatum,
         {0, 1, false, false, true, false, false},
         2,
         0.0f},
        {"fastens at 9 pixels",
         kCeiling + 9.0f,
         kRopeDatum,
         {2, 1, true, false, false, false, true},
         2,
         9.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Rig rig(CLSID_NinjaRopePhysics, row.datum);
        rig.roper->SetPosition({kAnchorX, row.roperY});
        rig.rope->SetAimFraction(1.0f);
        rig.Frame(Fire());
        EXPECT_EQ(rig.rope->GetState(), NinjaRopePhysics::kState_Shooting);
        EXPECT_EQ(Bits(rig.rope->GetBlock().aim), Bits(0.5f))
            << "facing right, the full fraction is straight up";
        // Starts at 1 since the frame with the press is already one of the row's frames.
        for (int32_t i = 1; i < row.frames; ++i)
            rig.Frame();
        ExpectRope(rig, row.expect);
        // A miss has no anchor or rope length to compare.
        if (!row.expect.anchored)
            continue;
        EXPECT_EQ(rig.rope->GetBlock().attached, 1);
        EXPECT_EQ(rig.roper->GetRopeLength(), row.length);
        EXPECT_EQ(rig.rope->GetAnchor().y, kCeiling);
        EXPECT_EQ(rig.roper->GetRopeAnchor().y, kCeiling);
        EXPECT_EQ(Bits(rig.roper->GetRopeAngleLimit()), Bits(120.0f / 180.0f)) << "the limit while roping";
        // The first segment carries the shot's aim with its sign turned: aim 0.5, angle -0.5.
        EXPECT_EQ(Bits(rig.roper->GetRopeSegments()->segments[0].angle), Bits(-0.5f));
    }
}

// The count is checked before it is lowered. With 1 left the release takes it to 0 and still
// allows a re-fire; the release that finds 0 ends the use. One swing left therefore means one more
// shot after this let-go.
TEST(NinjaRopePhysicsTest, LettingGoCountsTheSwingsShowsWhatIsLeftAndEndsWithTheLast)
{
    Rig rig(CLSID_NinjaRopePhysics);
    rig.world.world.round.harness.commentary->text = "%NumRopes% ropes left";
    rig.Fasten();
    ASSERT_TRUE(rig.roper->IsOnRope());
    rig.rope->SetSwingsLeft(1);
    // Drops what was logged while fastening, so the comparison below sees the lines of the release
    // alone.
    ClearLog();
    rig.Frame(Fire());
    ExpectRope(rig, {3, 2, false, false, false, true, false});
    EXPECT_EQ(rig.rope->GetSwingsLeft(), 0);
    // The message is built after the count goes down, so it reads 0 and not 1.
    EXPECT_EQ(
        LinesWith("CommentaryMan."),
        (std::vector<std::string>{"CommentaryMan.GetText(27)", "CommentaryMan.AddMessage(0 ropes left, 0)"}));

    // A re-fire from the fall goes up again (the spin of a rope hanging straight down is 0).
    EXPECT_EQ(Bits(rig.rope->GetBlock().aim), Bits(0.5f));
    rig.Frame(Fire());
    EXPECT_EQ(rig.rope->GetState(), NinjaRopePhysics::kState_Shooting);
    EXPECT_EQ(rig.rope->GetPreviousState(), NinjaRopePhysics::kState_Released);
    // Leaves as soon as the shot is over and gives up after five frames, so a shot that never ends
    // fails the check below instead of hanging.
    for (int i = 0; i < 5 && rig.rope->IsShooting(); ++i)
        rig.Frame();
    ExpectRope(rig, {2, 1, true, false, false, true, true});

    // No swings left: this let-go ends the use.
    ClearLog();
    rig.Frame(Fire());
    ExpectRope(rig, {4, 2, false, false, false, true, false});
    EXPECT_EQ(rig.rope->GetBlock().finish, 1);
    // The finished rope does not keep the press, which could otherwise be taken for a new shot.
    EXPECT_EQ(rig.rope->GetBlock().fire, 0);
    EXPECT_TRUE(LinesWith("CommentaryMan.").empty());
    // Finished: nothing more happens.
    rig.Frame(Fire());
    EXPECT_EQ(rig.rope->GetState(), NinjaRopePhysics::kState_Finished);
    EXPECT_FALSE(rig.rope->IsShooting());
}

// Both special counts must come through a release unchanged: lowering one by 1 would turn it into
// an ordinary number that runs out.
TEST(NinjaRopePhysicsTest, UnlimitedSwingsCountNothingAndShowNothing)
{
    for (int32_t swings : {NinjaRopePhysics::kUnlimitedSwings, NinjaRopePhysics::kInfiniteSwings})
    {
        SCOPED_TRACE(swings);
        Rig rig(CLSID_NinjaRopePhysics);
        rig.Fasten();
        rig.rope->SetSwingsLeft(swings);
        ClearLog();
        rig.Frame(Fire());
        ExpectRope(rig, {3, 2, false, false, false, true, false});
        EXPECT_EQ(rig.rope->GetSwingsLeft(), swings);
        EXPECT_TRUE(LinesWith("CommentaryMan.").empty());
    }
}

TEST(NinjaRopePhysicsTest, ASimulatedReleaseIsCountedButShowsNoLine)
{
    Rig rig(CLSID_NinjaRopePhysics);
    HuxPtr<StatsMan> stats = rig.world.world.round.harness.Attach<StatsMan>(CLSID_StatsMan);
    rig.Fasten();
    rig.rope->SetSwingsLeft(3);
    ClearLog();
    {
        // The scope object marks the frame as simulated for as long as it lives; the braces end it
        // before the real release further down.
        SimulationScope simulation;
        rig.Frame(Fire());
    }
    // Apart from the message the simulated release is a full one: the state changes and the count
    // falls from 3 to 2.
    ExpectRope(rig, {3, 2, false, false, false, true, false});
    EXPECT_EQ(rig.rope->GetSwingsLeft(), 2);
    EXPECT_TRUE(LinesWith("CommentaryMan.").empty());
    EXPECT_EQ(stats->GetSimulatedRopeReleases(), 1u);
    // A real release counts no simulated one.
    rig.Fasten();
    rig.Frame(Fire());
    EXPECT_EQ(stats->GetSimulatedRopeReleases(), 1u);
    // The log was last cleared before the simulated release, so one line here means that the real
    // release wrote it and the simulated one did not.
    EXPECT_EQ(LinesWith("CommentaryMan.AddMessage").size(), 1u);
}

// The skip is good for one press: the first finds keepOnce set, clears it and leaves the rope
// anchored; the second lets go as usual.
TEST(NinjaRopePhysicsTest, AKeepOncePressIsSwallowed)
{
    Rig rig(CLSID_NinjaRopePhysics);
    rig.Fasten();
    rig.rope->SkipNextRelease();
    rig.Frame(Fire());
    ExpectRope(rig, {2, 1, true, false, false, false, true});
    EXPECT_EQ(rig.rope->GetBlock().keepOnce, 0);
    rig.Frame(Fire());
    ExpectRope(rig, {3, 2, false, false, false, true, false});
}

// Each block uses a fresh rig, since a finished rope takes no further shots. The ways out differ
// in their traces: damage goes from swinging straight to finished without asking for the finish,
// while landing and a lost rope pass through inactive first.
TEST(NinjaRopePhysicsTest, TheUseEndsOnDamageOnLandingAfterARelease_AndWhenTheRopeIsLost)
{
    {
        SCOPED_TRACE("damage");
        Rig rig(CLSID_NinjaRopePhysics);
        rig.Fasten();
        // Set by hand so that the check below can see the ending clear it.
        rig.roper->SetRopeStart({kAnchorX, kCeiling});
        rig.roper->AddPendingDamage(10, 0);
        rig.Frame();
        ExpectRope(rig, {4, 2, false, false, false, false, false});
        EXPECT_FALSE(rig.roper->IsRopeStartSet());
        EXPECT_EQ(rig.rope->GetBlock().finish, 0);
    }
    {
        SCOPED_TRACE("landing after a release");
        Rig rig(CLSID_NinjaRopePhysics);
        rig.Fasten();
        rig.Frame(Fire());
        ASSERT_EQ(rig.rope->GetState(), NinjaRopePhysics::kState_Released);
        // Still in the air: the fall goes on.
        rig.Frame();
        ASSERT_EQ(rig.rope->GetState(), NinjaRopePhysics::kState_Released);
        // On the fixture floor (its top at 100; the box reaches 5 rows below its y).
        rig.roper->SetPosition({FixtureLand::kFloorX, FixtureLand::kFloorTop - 5.5f});
        // The roper was moved by hand from the air to the floor, so the ground has to be looked up
        // again at the new place for the landing to be noticed.
        rig.roper->InvalidateGroundCheck();
        rig.Frame();
        EXPECT_EQ(rig.rope->GetState(), NinjaRopePhysics::kState_Finished);
        EXPECT_EQ(rig.rope->GetPreviousState(), NinjaRopePhysics::kState_Inactive);
        EXPECT_EQ(rig.rope->GetBlock().finish, 1);
        EXPECT_EQ(rig.rope->GetRoper(), nullptr) << "the roper is forgotten";
        // While in use the rope gives its roper a drag of 0.98 and a bounce of 0.4 from the datum;
        // both must be undone when the use ends.
        EXPECT_EQ(Bits(rig.roper->GetRopeDrag()), Bits(0.97f)) << "with its own drag back";
        EXPECT_EQ(Bits(rig.roper->GetRopeBounce()), Bits(0.25f));
    }
    {
        SCOPED_TRACE("the rope lost while swinging");
        Rig rig(CLSID_NinjaRopePhysics);
        rig.Fasten();
        // Done on the roper, behind the rope's back: the rope still believes it is swinging and
        // must find out in its next frame.
        rig.roper->DetachRope();
        rig.Frame();
        ExpectRope(rig, {4, 5, false, false, false, false, false});
        EXPECT_EQ(rig.rope->GetRoper(), nullptr);
    }
    {
        SCOPED_TRACE("the anchor blown away");
        Rig rig(CLSID_NinjaRopePhysics);
        rig.Fasten();
        const XVector2f anchor = rig.rope->GetAnchor();
        // Both corners are the same point, so a single pixel goes, the one the rope is fastened
        // to. That counts as a release, from which the roper may fire again, and not as the end of
        // the use.
        FixtureLand::Clear(int32_t(anchor.x), int32_t(anchor.y), int32_t(anchor.x), int32_t(anchor.y));
        rig.Frame();
        ExpectRope(rig, {3, 2, false, false, false, true, false});
    }
    {
        SCOPED_TRACE("sinking stops a shot");
        Rig rig(CLSID_NinjaRopePhysics);
        rig.rope->SetAimFraction(1.0f);
        rig.Frame(Fire());
        rig.roper->SetSinking(true);
        rig.Frame();
        EXPECT_FALSE(rig.rope->IsShooting());
        // The shot stops but the state does not move on, so the state alone does not tell whether
        // a shot is in flight; the shooting flag does.
        EXPECT_EQ(rig.rope->GetState(), NinjaRopePhysics::kState_Shooting);
    }
}

// The limit is tested before the reel's step of 4 and the result is not clamped, so a rope can
// pass a limit by less than one step: 21 goes to 17 although the minimum is 20, and 198 to 202
// although the maximum is 200. Exactly at the limit nothing moves.
TEST(NinjaRopePhysicsTest, SwingImpulsesAndReelingStopAtTheLimits)
{
    struct Row
    {
        const char* name;
        float from;
        Inputs in;
        float to;
    };
    Inputs in;
    in.reelIn = 1;
    Inputs out;
    out.reelOut = 1;
    const Row rows[] = {
        {"in", 50.0f, in, 46.0f},
        {"in at the minimum", 20.0f, in, 20.0f},
        {"in just above", 21.0f, in, 17.0f},
        {"out", 50.0f, out, 54.0f},
        {"out at the maximum", 200.0f, out, 200.0f},
        {"out just below", 198.0f, out, 202.0f},
        {"neither", 50.0f, Inputs(), 50.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Rig rig(CLSID_NinjaRopePhysics);
        rig.Fasten();
        // Asserted because the roper can refuse a length, and the row would then start from the
        // wrong one.
        ASSERT_TRUE(rig.roper->SetRopeLength(row.from));
        rig.Frame(row.in);
        EXPECT_EQ(rig.roper->GetRopeLength(), row.to);
    }
    // Right held: (1 x 0.1 x SwingSpeed 2, 0.1) onto the roper's velocity.
    Rig rig(CLSID_NinjaRopePhysics);
    rig.Fasten();
    // From rest, the velocity after the frame is the impulse alone.
    rig.roper->SetVelocity({0.0f, 0.0f});
    Inputs right;
    right.right = 1;
    rig.Frame(right);
    EXPECT_EQ(Bits(rig.roper->GetVelocity().x), Bits(1.0f * 0.1f * 2.0f));
    EXPECT_EQ(Bits(rig.roper->GetVelocity().y), Bits(0.1f));
    EXPECT_EQ(rig.rope->GetBlock().swung, 1);
    rig.Frame();
    // The flag tells of this frame's input, so a frame without a direction must clear it.
    EXPECT_EQ(rig.rope->GetBlock().swung, 0);
}

// Degrees and fraction run opposite ways: 0 degrees gives the upper end of the allowed range and
// 180 the lower. With limits 0.2 and 0.9 the ends become 0.9 and 0.2.
TEST(NinjaRopePhysicsTest, TheAimAndTheReFireAim)
{
    struct Row
    {
        float low, high, degrees, fraction;
    };
    const Row rows[] = {
        {0.0f, 1.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 180.0f, 0.0f}, {0.0f, 1.0f, 90.0f, 0.5f},
        {0.2f, 0.9f, 0.0f, 0.9f}, {0.2f, 0.9f, 180.0f, 0.2f},
    };
    for (const Row& row : rows)
    {
        char vars[160];
        // The limits are passed as script text, and %g writes 0.2 and 0.9 with enough digits to
        // read back as the same floats, which the bitwise check relies on.
        std::snprintf(vars, sizeof(vars),
                      "GameVars = { NinjaRopeAimAngleMin = %g; NinjaRopeAimAngleMax = %g; }", double(row.low),
                      double(row.high));
        Rig rig(CLSID_NinjaRopePhysics, kRopeDatum, vars);
        rig.rope->SetAimDegrees(row.degrees);
        EXPECT_EQ(Bits(rig.rope->GetAimFraction()), Bits(row.fraction)) << row.degrees;
    }
    {
        // Facing left the shot goes 1 - fraction / 2.
        Rig left(CLSID_NinjaRopePhysics);
        // Facing right, the same fraction would give 0.5 / 2 = 0.25; facing left mirrors it to 1 -
        // 0.25 = 0.75.
        left.facing = 0;
        left.rope->SetAimFraction(0.5f);
        left.Frame(Fire());
        EXPECT_EQ(Bits(left.rope->GetBlock().aim), Bits(0.75f));
    }

    // Letting go with a spin of 0.3: frac(0.3 - 0.5) = 0.8, held to 0.6.
    Rig rig(CLSID_NinjaRopePhysics);
    rig.Fasten();
    // Must be set before the release, because that frame works out the aim for the next shot from
    // the spin.
    rig.roper->SetSpinAngle(0.3f);
    rig.Frame(Fire());
    EXPECT_EQ(Bits(rig.rope->GetBlock().aim), Bits(0.6f));
}

TEST(NinjaRopePhysicsTest, TuningComesFromTheDatumWithTheGameVariablesForDragAndBounce)
{
    {
        Rig rig(CLSID_NinjaRopePhysics);
        const NinjaRopePhysics::Tuning& t = rig.rope->GetTuning();
        EXPECT_EQ(t.minLength, 20.0f);
        EXPECT_EQ(t.maxLength, 200.0f);
        EXPECT_EQ(t.fireSpeed, 20.0f);
        EXPECT_EQ(t.reelSpeed, 4.0f);
        EXPECT_EQ(t.swingSpeed, 2.0f);
        EXPECT_EQ(rig.rope->GetSpinSpeed(), 0.5f);
        EXPECT_EQ(Bits(t.drag), Bits(0.98f));
        EXPECT_EQ(Bits(t.bounce), Bits(0.4f));
        EXPECT_EQ(rig.rope->GetStyle(), 1);
        EXPECT_EQ(Bits(rig.roper->GetRopeDrag()), Bits(0.98f)) << "handed to the roper";
        EXPECT_EQ(Bits(rig.roper->GetRopeBounce()), Bits(0.4f));
        EXPECT_EQ(t.aimAngleMax, 1.0f);
    }
    // A negative drag in the datum and a missing bounce take the game variables.
    Rig other(CLSID_NinjaRopePhysics, "Rope = { NinjaRopeDrag = -2.0; }");
    EXPECT_EQ(Bits(other.rope->GetTuning().drag), Bits(0.97f));
    EXPECT_EQ(Bits(other.rope->GetTuning().bounce), Bits(0.25f));
    EXPECT_EQ(other.rope->GetStyle(), 0);
}

// Neither the datum nor the game gives a drag or a bounce: the roper keeps its own, and a held
// swing moves it along its arc through the physics step (a drag clamped to 0 would hold it still).
TEST(NinjaRopePhysicsTest, AnUnsetDragAndBounceLeaveTheRopersOwnAndTheRoperSwings)
{
    // The game variables here name the aim limits alone, which leaves drag and bounce without a
    // source on either side.
    Rig rig(CLSID_NinjaRopePhysics, "Rope = { NinjaRopeMinLength = 20.0; NinjaRopeMaxLength = 200.0; "
                                    "NinjaRopeFireSpeed = 20.0; NinjaRopeSwingSpeed = 2.0; NinjaRopeDrag = -1.0; }",
            "GameVars = { NinjaRopeAimAngleMin = 0.0; NinjaRopeAimAngleMax = 1.0; }");
    EXPECT_LT(rig.rope->GetTuning().drag, 0.0f) << "unset";
    EXPECT_EQ(Bits(rig.roper->GetRopeDrag()), Bits(0.99f)) << "the body's own default";
    EXPECT_EQ(Bits(rig.roper->GetRopeBounce()), Bits(0.3f));
    rig.Fasten();
    ASSERT_TRUE(rig.roper->IsOnRope());
    const XVector2f start = rig.roper->GetPosition();
    Inputs right;
    right.right = 1;
    float highest = start.y;
    float furthest = start.x;
    // The rope's frame puts the swing impulse on the roper, and the physics step then moves it.
    // Both are needed, in this order, for the impulse to show in the same round.
    for (int frame = 0; frame < 40; ++frame)
    {
        rig.Frame(right);
        rig.world.Physics()->StepEntity(rig.roper.Get());
        // Y grows downwards, so the highest point is the smallest y.
        highest = std::min(highest, rig.roper->GetPosition().y);
        furthest = std::max(furthest, rig.roper->GetPosition().x);
    }
    EXPECT_GT(furthest, start.x + 5.0f) << "swung out to the right";
    EXPECT_LT(highest, start.y - 0.5f) << "and up along the arc";
    EXPECT_TRUE(rig.roper->IsOnRope());
}

// Detach ends the use but leaves its mark, the finish request. Reset goes further: it clears that
// request, forgets the roper, gives back its drag and puts the swing count at 255.
TEST(NinjaRopePhysicsTest, ResetForgetsTheRoperAndDetachLetsGo)
{
    Rig rig(CLSID_NinjaRopePhysics);
    rig.Fasten();
    rig.roper->SetRopeStart({kAnchorX, kCeiling});
    rig.rope->Detach();
    EXPECT_FALSE(rig.roper->IsOnRope());
    EXPECT_FALSE(rig.roper->IsRopeStartSet());
    EXPECT_EQ(rig.rope->GetBlock().finish, 1);
    EXPECT_FALSE(rig.rope->IsAnchored());
    rig.rope->Reset();
    ExpectRope(rig, {5, 5, false, false, false, false, false});
    EXPECT_EQ(rig.rope->GetSwingsLeft(), 255);
    EXPECT_EQ(rig.rope->GetBlock().finish, 0);
    EXPECT_EQ(rig.rope->GetRoper(), nullptr);
    EXPECT_EQ(Bits(rig.roper->GetRopeDrag()), Bits(0.97f));
    // Inactive and without a roper: frames do nothing.
    rig.Frame(Fire());
    EXPECT_EQ(rig.rope->GetState(), NinjaRopePhysics::kState_Inactive);
}

TEST(NinjaRopePhysicsTest, TheShootingRopeAndTheHangingRopeAreDrawn)
{
    Rig rig(CLSID_NinjaRopePhysics);
    HuxPtr<NinjaRopeGraphicsMan> graphics =
        rig.world.world.round.harness.Attach<NinjaRopeGraphicsMan>(CLSID_NinjaRopeGraphicsMan);
    rig.rope->SetAimFraction(1.0f);
    rig.Frame(Fire());
    rig.Frame();
    // The roper's stored previous state is brought up to date before drawing at 0.0, so the drawn
    // end of the rope can be compared with where the roper is now.
    rig.roper->StorePreviousState();
    rig.rope->RenderUpdate(0.0f);
    // The pointer is kept and read again after the second drawing, so the hanging rope must use
    // the same slot as the shot.
    const RopeLineRecord* record = graphics->GetRopeSlot(1, 0);
    ASSERT_EQ(record->count, 2u);
    const XVector2f d = RopeMath::AimDirection(0.5f);
    EXPECT_EQ(record->points[1][0], kAnchorX);
    EXPECT_EQ(record->points[1][1], kRoperY);
    // Point 0 is the far end of the rope and point 1 the roper. The firing frame does not move the
    // tip, so after one more frame it is one fire speed, 20 pixels, along the aim.
    EXPECT_EQ(Bits(record->points[0][0]), Bits(kAnchorX + d.x * 20.0f));
    EXPECT_EQ(Bits(record->points[0][1]), Bits(kRoperY + d.y * 20.0f));
    for (int i = 0; i < 5 && rig.rope->IsShooting(); ++i)
        rig.Frame();
    ASSERT_TRUE(rig.roper->IsOnRope());
    rig.rope->RenderUpdate(0.0f);
    EXPECT_EQ(record->count, 2u) << "the anchor and the roper";
    EXPECT_EQ(record->points[0][1], kCeiling);
    EXPECT_EQ(record->points[1][1], kRoperY);
}

TEST(NinjaRopePhysicsTest, TheGameCommentaryShowsTheSwingsLeftAsItsFixedKey)
{
    Rig rig(CLSID_NinjaRopePhysics);
    HuxPtr<CommentaryMan> commentary;
    {
        // The swap is in force just while Attach makes the object; the closing brace ends it, and
        // the commentary made inside stays in use.
        ClassSwap game(CommentaryMan::GetStaticClass(), CommentaryMan::GetStaticClass());
        commentary = rig.world.world.round.harness.Attach<CommentaryMan>(CLSID_CommentaryMan);
    }
    ASSERT_NE(commentary.Get(), nullptr);
    // The rope's line goes to the current instance, so the attached object must be that instance
    // for its queue to receive the message.
    ASSERT_EQ(CommentaryMan::GetInstance(), commentary.Get());
    rig.Fasten();
    ASSERT_TRUE(rig.roper->IsOnRope());
    rig.rope->SetSwingsLeft(2);
    rig.Frame(Fire());
    ASSERT_TRUE(commentary->HasMessages());
    // The count is part of the key itself: 2 swings less this release gives the ending 1.
    EXPECT_EQ(std::string(static_cast<const char*>(commentary->TakeMessage().text)), "Comm.RopesLeft.1");
}
