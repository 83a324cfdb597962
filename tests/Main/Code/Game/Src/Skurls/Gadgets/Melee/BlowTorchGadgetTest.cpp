// The blow torch on the fixture land, driven as the owner drives it: one control step a frame,
// the owner following the torch where the gadget asks it to go.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "MeleeFixture.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/Gadgets/Melee/BlowTorchGadget.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/TaskTree/TaskMan.h"

namespace
{
using namespace MeleeTesting;
using T = BlowTorchGadget;

// Settings every rig shares; a test appends its own keys after them. The steps run at 60 a second,
// so BurnSpeed 60 moves the torch one unit a frame and Duration 2 lasts about 120 frames.
constexpr const char* kTorch = "TorchSound = \"Torch\"; ReleaseSound = \"Release\"; Duration = 2; BurnSpeed = 60; "
                               "DebugLines = true; VehicleStopAngle = 30; GibletFrequencyScale = 1; "
                               "GibletVelocityScale = 1; GibletSpawnInterval = 0; TargetSize = { x = 4; y = 4; } "
                               "TargetOffset = { x = 0; y = 0; } ";

// Holds one round, one torch and the owner's record that stands in for a creature. Each test case
// builds a fresh rig, so no burn state carries over from one case to the next.
struct TorchRig
{
    explicit TorchRig(const std::string& keys = "NumberOfUses = 1;", float aim = 90.0f,
                      const char* gameVars = nullptr)
        : round(gameVars)
    {
        gadget = HuxPtr<T>(static_cast<T*>(round.Make(CLSID_BlowTorchGadget, std::string(kTorch) + keys).Get()));
        control = GadgetTesting::GadgetRound::Standing();
        control.facingRight = 1;
        control.position[0] = FixtureLand::kFloorX;
        // Landscape y grows downward, so subtracting 10 puts the owner ten units above the floor's
        // top.
        control.position[1] = FixtureLand::kFloorTop - 10.0f;
        gadget->Equip(&control);
        // An angle of 90 burns level in the facing direction and 180 burns straight down; the
        // tests use just these two.
        round.aim->SetAimAngle(1, aim);
    }
    // One frame; the owner goes where the gadget asked (bits 8, 9).
    void Frame()
    {
        // The clock must advance before the stamp and the gadget's step, or the gadget would work
        // with the previous frame's time.
        round.harness.Frame();
        // The owner stamps its record with the frame's game time before its gadget runs.
        control.time = TaskMan::GetInstance()->GetGameTime();
        gadget->UpdateControl(control);
        if (control.TestRequest(8))
        {
            control.position[0] = control.targetPosition[0];
            control.position[1] = control.targetPosition[1];
        }
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    void Start()
    {
        // The press is only taken up by the following control step, hence the frame after it.
        MeleeRound::Press(*gadget);
        Frame();
        // A failed ASSERT returns from this helper alone, so the calling test still runs on after
        // a start that did not happen.
        ASSERT_EQ(gadget->GetTorchBlock().state, T::kBlowTorch_Starting);
    }
    float TorchX() const { return gadget->GetTorchBlock().torchPosition[0]; }
    float TorchY() const { return gadget->GetTorchBlock().torchPosition[1]; }

    // Declared first so that it is built before the constructor body makes the gadget from it, and
    // destroyed after the gadget is released.
    MeleeRound round;
    HuxPtr<T> gadget;
    ControlState control;
};

TEST(BlowTorchGadgetTest, ALevelBurnMovesBurnSpeedASecondWithFourCutsOneStepApartEveryFourthFrame)
{
    TorchRig rig;
    const float x0 = rig.control.position[0];
    rig.Start();
    EXPECT_EQ(rig.gadget->GetUseCount(), 1u) << "a deployment recorded";
    for (int frame = 0; frame < 60; ++frame)
    {
        rig.Frame();
        EXPECT_TRUE(rig.control.TestRequest(22));
        EXPECT_TRUE(rig.control.TestGadgetFlag(12)) << "collisions do not turn a burning owner";
    }
    EXPECT_EQ(rig.gadget->GetTorchBlock().state, T::kBlowTorch_Burning);
    EXPECT_NEAR(rig.TorchX() - x0, 60.0f, 1e-2f) << "BurnSpeed 60 a second, one step a frame";
    EXPECT_NEAR(rig.TorchY(), FixtureLand::kFloorTop - 10.0f, 1e-3f);
    const std::vector<XVector2f>& cuts = rig.round.explosions->cuts;
    // Sixty frames with a group every fourth frame give 15 groups, and 15 times 4 cuts is 60.
    ASSERT_EQ(cuts.size(), 60u) << "fifteen groups of four in sixty frames";
    for (size_t group = 0; group < 15; ++group)
        for (size_t i = 0; i < 4; ++i)
        {
            const XVector2f& cut = cuts[group * 4 + i];
            // Groups start four units apart and their cuts lie one unit apart, so the line has no
            // gaps: group 2, cut 3 lies at x0 + 11, and group 3 begins at x0 + 12.
            EXPECT_NEAR(cut.x, x0 + float(group * 4) + float(i), 1e-2f) << "group " << group << " cut " << i;
            EXPECT_NEAR(cut.y, FixtureLand::kFloorTop - 10.0f, 1e-3f);
        }
    // A press stops it; without uses left it ends and completes.
    MeleeRound::Press(*rig.gadget);
    // Ending takes a frame of its own: the burning request and flag are already dropped here,
    // while Done comes with the next step.
    rig.Frame();
    EXPECT_EQ(rig.gadget->GetTorchBlock().state, T::kBlowTorch_Ending);
    EXPECT_FALSE(rig.control.TestGadgetFlag(12));
    EXPECT_FALSE(rig.control.TestRequest(22));
    rig.Frame();
    EXPECT_EQ(rig.gadget->GetTorchBlock().state, T::kBlowTorch_Done);
    EXPECT_FALSE(rig.gadget->IsInUse());
}

TEST(BlowTorchGadgetTest, TwoUsesReturnToReadyAndTheSecondBurnNeedsOnlyTheOwnersState)
{
    TorchRig rig("NumberOfUses = 2;");
    rig.Start();
    rig.Frames(3);
    MeleeRound::Press(*rig.gadget);
    // One of the two uses is still left, so this stopping press leads back to Ready instead of
    // Ending.
    rig.Frame();
    EXPECT_EQ(rig.gadget->GetTorchBlock().state, T::kBlowTorch_Ready);
    // The deployment limit is spent: only the deploy conditions are asked now.
    MeleeRound::Press(*rig.gadget);
    rig.Frame();
    EXPECT_EQ(rig.gadget->GetTorchBlock().state, T::kBlowTorch_Starting);
    EXPECT_EQ(rig.gadget->GetTorchBlock().usesMade, 2);
    // Out of uses the time ends it.
    for (int frame = 0; frame < 130 && rig.gadget->GetTorchBlock().state != T::kBlowTorch_Done; ++frame)
        rig.Frame();
    // The loop leaves as soon as Done is reached; its limit of 130 covers the 120 frames of
    // Duration with ten to spare.
    EXPECT_EQ(rig.gadget->GetTorchBlock().state, T::kBlowTorch_Done);
}

TEST(BlowTorchGadgetTest, DownInTheAirHoldsAndMovesTheEndOnUntilTheAimIsRaised)
{
    TorchRig rig("NumberOfUses = 1;", 180.0f);
    rig.Start();
    rig.Frame();
    // Status 0 is the owner standing on ground; it is cleared only after one burning frame, so the
    // hold meets a torch already at work.
    rig.control.SetStatus(0, false);
    rig.control.SetStatus(5, true);
    rig.control.velocity[0] = 0.0f;
    rig.control.velocity[1] = 2.0f;
    // Counted after that first burning frame, whose own cuts must not be mistaken for cuts made
    // while held.
    const size_t cuts = rig.round.explosions->cuts.size();
    const float end = rig.gadget->GetTorchBlock().endTime;
    for (int frame = 0; frame < 10; ++frame)
    {
        // Read anew before each step because Frame may move the owner; every pass then checks a
        // single fall of 2 units.
        const float y = rig.control.position[1];
        rig.Frame();
        EXPECT_NEAR(rig.TorchY(), y + 2.0f, 1e-4f) << "the torch follows the falling owner";
    }
    EXPECT_EQ(rig.gadget->GetTorchBlock().blocked, 1);
    EXPECT_EQ(rig.round.explosions->cuts.size(), cuts) << "held: no cuts";
    // Each held frame pushes the end on by one step, 10 / 60 or about 0.167 s in all, so holding
    // uses up no burn time.
    EXPECT_NEAR(rig.gadget->GetTorchBlock().endTime - end, 10.0f / 60.0f, 1e-4f);
    EXPECT_EQ(rig.gadget->GetTorchBlock().state, T::kBlowTorch_Burning);
    rig.round.aim->SetAimAngle(1, 90.0f);
    rig.Frame();
    // The owner is still in the air, but a level aim is not held, so the burn ends at the next
    // step.
    EXPECT_EQ(rig.gadget->GetTorchBlock().state, T::kBlowTorch_Ending);
}

TEST(BlowTorchGadgetTest, AVehicleAheadIsHitButStopsTheAdvanceAndOneBehindDoesNot)
{
    for (const float offset : {3.0f, -3.0f})
    {
        TorchRig rig;
        HuxPtr<MeleeBody> vehicle =
            rig.round.Body(kGroup_Vehicle, {rig.control.position[0] + offset, rig.control.position[1]});
        const float x0 = rig.control.position[0];
        rig.Start();
        rig.Frame();
        EXPECT_GT(vehicle->explosions, 0) << "hit either way, offset " << offset;
        // One frame at 60 a second is one unit: blocked ahead the torch stays at x0, with the
        // vehicle behind it reaches x0 + 1.
        EXPECT_NEAR(rig.TorchX(), offset > 0.0f ? x0 : x0 + 1.0f, 1e-3f) << "offset " << offset;
        EXPECT_TRUE(rig.gadget->GetTorchBlock().hitSomething != 0);
    }
}

TEST(BlowTorchGadgetTest, TheTorchNeverAdvancesBelowTheWaterOrOutOfTheWorld)
{
    struct Case
    {
        const char* what;
        float aim;
        float x;
        float y;
    };
    const WS_Rect bounds = LandscapeMan::GetWorldBounds();
    // Both starts lie half a unit inside the limit, so the very first one-unit step would cross
    // it: 49.5 to 50.5 with the water at 50.
    const Case cases[] = {
        {"into the water", 180.0f, FixtureLand::kFloorX, 49.5f},
        {"past the right bound", 90.0f, bounds.right - 0.5f, -bounds.top + 10.0f},
    };
    for (const Case& c : cases)
    {
        TorchRig rig("NumberOfUses = 1;", c.aim);
        BaseTurnStats::SetWaterLevel(true, 50.0f);
        // Moved after Equip but before the press; the burn starts from where the owner is when the
        // torch is lit.
        rig.control.position[0] = c.x;
        rig.control.position[1] = c.y;
        rig.Start();
        for (int frame = 0; frame < 5; ++frame)
            rig.Frame();
        // A step that would cross is refused whole. Clamping to the limit would show here as a
        // move of 0.5, far beyond the tolerance.
        EXPECT_NEAR(rig.TorchX(), c.x, 1e-3f) << c.what;
        EXPECT_NEAR(rig.TorchY(), c.y, 1e-3f) << c.what;
    }
}

TEST(BlowTorchGadgetTest, WithoutCanPunchSelfTheOwnersOwnBodyIsNeverCut)
{
    for (const bool self : {false, true})
    {
        TorchRig rig(std::string("NumberOfUses = 1; CanPunchSelf = ") + (self ? "true;" : "false;"));
        HuxPtr<MeleeBody> owner = rig.round.Body(kGroup_Skurl, {rig.control.position[0], rig.control.position[1]});
        // The gadget's own creature id marks this body as the owner's; the neighbour gets the next
        // id, so only identity separates the two.
        owner->skurl = rig.gadget->GetSkurlId();
        HuxPtr<MeleeBody> other = rig.round.Body(kGroup_Skurl, {rig.control.position[0] + 1.0f, rig.control.position[1]});
        other->skurl = owner->skurl + 1;
        rig.Start();
        rig.Frame();
        EXPECT_EQ(owner->explosions > 0, self) << "CanPunchSelf " << self;
        EXPECT_GT(other->explosions, 0) << "another creature is cut either way";
    }
}

TEST(BlowTorchGadgetTest, ACrateOnTheBurnLineIsCollectedForTheOwnerButNotOneBehindNorBySimulatedTorch)
{
    struct Case
    {
        const char* what;
        float offset; // from the owner along the burn line
        bool simulated;
        bool collected;
    };
    const Case cases[] = {
        // Within the first cuts' reach, before the crate has settled below the burn line.
        {"ahead", 6.0f, false, true},
        {"behind", -10.0f, false, false},
        // The simulation's world holds the very same bodies, as a simulation's copy of the world does.
        {"ahead of a simulated torch", 6.0f, true, false},
    };
    // Kept outside the loop because the rig is handed a bare pointer into this string.
    const std::string worldVars = OneWorldVars();
    for (const Case& c : cases)
    {
        TorchRig rig("NumberOfUses = 1;", 90.0f, c.simulated ? worldVars.c_str() : nullptr);
        const float x0 = rig.control.position[0];
        HuxPtr<Skurl> owner = rig.round.Owner({x0, rig.control.position[1]});
        BaseCrate* crate = rig.round.Crate({rig.control.position[0] + c.offset, rig.control.position[1]});
        ASSERT_NE(crate, nullptr) << c.what;
        ASSERT_TRUE(crate->IsActive());
        // Optional, so that only the simulated case opens a world and it can be closed before the
        // results are read.
        std::optional<OneWorld> world;
        if (c.simulated)
        {
            // The world's table is the match's, copied in as a trial begins.
            world.emplace(true);
            // If both shared one physics manager, the simulated case would prove nothing about
            // keeping the worlds apart.
            ASSERT_NE(AISimulationManager::GetPhysicsMan(0), rig.round.harness.physics.Get());
            rig.gadget->SetSimulationIndex(0);
        }
        rig.Start();
        rig.Frames(20);
        world.reset();
        // Twenty frames carry the torch about 20 units, well past a crate at 6, so an uncollected
        // crate was not simply out of reach.
        EXPECT_GT(rig.TorchX() - x0, 15.0f) << c.what << ": the torch went past it";
        EXPECT_EQ(!crate->IsActive(), c.collected) << c.what;
        EXPECT_EQ(crate->IsCollidable(), !c.collected) << c.what << ": a collected crate leaves play";
        EXPECT_EQ(owner->GetSkurlBlock().events.crateKind == int32_t(BaseCrate::kCrate_Weapon), c.collected)
            << c.what << ": the owner is told the crate's kind";
    }
}
} // namespace
