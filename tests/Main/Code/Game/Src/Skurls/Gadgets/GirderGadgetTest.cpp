// The girder: the rotation steps through both lengths, their wrap and the held key's repeat; the
// spots the placement test allows (water line, world bounds, land point by point, bodies); the
// type names; "Angles" below 1; and a use ended by the turn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Strikes/StrikeFixture.h"
#include "../Physics/FixtureLand.h"
#include "Melee/MeleeFixture.h"
#include "Skurls/Gadgets/GirderGadget.h"
#include "Skurls/Gadgets/InputChannelBits.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"

namespace
{
using namespace StrikeTesting;
using MeleeTesting::MeleeBody;

constexpr float kStep = 1.0f / 60.0f;

std::string Keys(const std::vector<std::pair<std::string, std::string>>& changes = {})
{
    return StrikeTesting::Keys({{"Type", "\"Normal\""},
                                {"RotateSound", "\"Rotate\""},
                                {"Height", "8"},
                                {"Width", "60"},
                                {"AltWidth", "30"},
                                {"Angles", "4"},
                                {"PlacementRadius", "400"},
                                {"CameraMoveDelayAfterPlace", "0.5"},
                                {"RotationHeldCooldown", "0"},
                                {"PlaceGirderPFX", "\"Place\""},
                                {"PlaceGirderSound", "\"Placed\""},
                                {"DeploymentLimit", "1"}},
                               changes);
}

struct GirderRig
{
    explicit GirderRig(const std::string& keys = Keys()) : rig(CLSID_GirderGadget, keys)
    {
        // The harness's action table holds only what its tests use; the game's boot adds these.
        for (const char* name : {"GirderRotateLeft", "GirderRotateRight"})
            if (FindInputAction(name) < 0)
                RegisterInputAction(name);
        rig.round.harness.physics->Initialise();
        rig.Frame(0.0f);
    }
    void Press(const char* action, int32_t kind = InputChannelBits::kEvent_PressedPositive)
    {
        rig.gadget->HandleGirderInput(kind, FindInputAction(action), 1.0f);
    }
    const GirderGadget::Block& Block() const { return rig.gadget->GetGirderBlock(); }

    FixtureLand::Scene scene;
    StrikeRig<GirderGadget> rig;
};

TEST(GirderGadgetTest, TheStepsTurnThroughBothLengthsAndWrapEitherWay)
{
    GirderRig girder;
    ASSERT_EQ(girder.Block().state, GirderGadget::kState_Targeting);
    girder.rig.target->target = {0.0f, 500.0f};
    struct Step
    {
        int32_t step;
        float degrees;
        float halfLength;
        int32_t type;
    };
    // Holding the left key with no repeat wait steps once a frame, 1 → 8 and round to 1.
    const Step steps[] = {{2, 90.0f, 60.0f, 0},  {3, 135.0f, 60.0f, 0}, {4, 180.0f, 60.0f, 0}, {5, 45.0f, 30.0f, 1},
                          {6, 90.0f, 30.0f, 1},  {7, 135.0f, 30.0f, 1}, {8, 180.0f, 30.0f, 1}, {1, 45.0f, 60.0f, 0}};
    girder.Press("GirderRotateLeft");
    float time = kStep;
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.step);
        girder.rig.Frame(time += kStep);
        ASSERT_EQ(girder.Block().state, GirderGadget::kState_Targeting);
        EXPECT_EQ(girder.Block().step, s.step);
        EXPECT_NEAR(girder.Block().angleDegrees, s.degrees, 1e-4f);
        EXPECT_EQ(girder.Block().halfLength, s.halfLength);
        EXPECT_EQ(girder.Block().girderType, s.type);
    }
    // Released, the right key at step 1 wraps to the last step.
    girder.Press("GirderRotateLeft", InputChannelBits::kEvent_Released);
    girder.rig.Frame(time += kStep);
    girder.Press("GirderRotateRight");
    girder.rig.Frame(time += kStep);
    EXPECT_EQ(girder.Block().step, 8);
    EXPECT_EQ(girder.Block().rotateSoundPending, 1);
}

TEST(GirderGadgetTest, AHeldKeyRepeatsAfterItsCooldownAndAReleaseAllowsAStepAtOnce)
{
    GirderRig girder(Keys({{"RotationHeldCooldown", "0.05"}}));
    girder.rig.target->target = {0.0f, 500.0f};
    girder.Press("GirderRotateLeft");
    std::vector<int32_t> seen;
    float time = kStep;
    for (int i = 0; i < 8; ++i)
    {
        girder.rig.Frame(time += kStep);
        seen.push_back(girder.Block().step);
    }
    // A step, then the 0.05 s wait worn down a frame at a time (three frames), then the next.
    EXPECT_EQ(seen, (std::vector<int32_t>{2, 2, 2, 2, 3, 3, 3, 3}));
    girder.Press("GirderRotateLeft", InputChannelBits::kEvent_Released);
    girder.rig.Frame(time += kStep);
    girder.Press("GirderRotateLeft");
    girder.rig.Frame(time += kStep);
    EXPECT_EQ(girder.Block().step, 4);
}

TEST(GirderGadgetTest, ASpotIsAllowedInsideTheWorldAboveTheWaterAndClearOfLandAndBodies)
{
    const float water = -900.0f;
    struct Case
    {
        const char* name;
        XVector2f target; // world; the girder lies flat (step 4 of 4), 120 long and 16 thick
        bool body;
        bool allowed;
    };
    const Case cases[] = {
        {"in the open air", {0.0f, 500.0f}, false, true},
        {"its bottom exactly on the water line", {0.0f, water + 8.0f}, false, true},
        {"its bottom below the water line", {0.0f, water + 7.0f}, false, false},
        {"its right end exactly on the world's bound", {2000.0f - 60.0f, 500.0f}, false, false},
        {"its right end inside the bound", {2000.0f - 61.0f, 500.0f}, false, true},
        {"its top exactly on the world's top", {0.0f, 1000.0f - 8.0f}, false, false},
        {"sunk into the floor", {-800.0f, -100.0f}, false, false},
        {"resting a pixel above the floor", {-800.0f, -91.0f}, false, true},
        {"its bottom row on the floor's top", {-800.0f, -92.0f}, false, false},
        {"inside the cave between floor and roof", {800.0f, -80.0f}, false, true},
        {"through the pillar", {1000.0f, -50.0f}, false, false},
        {"over a body", {0.0f, 500.0f}, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Huxmo::GetInstance()->RegisterCreatableClass(MeleeBody::GetStaticClass());
        {
            GirderRig girder;
            FixtureLand::Scene::SetWater(-water);
            HuxPtr<MeleeBody> body;
            if (c.body)
                body = MeleeTesting::MakeBody(girder.rig.round.harness, 14, {c.target.x + 20.0f, -c.target.y});
            girder.rig.target->target = c.target;
            girder.Press("GirderRotateRight");
            float time = kStep;
            for (int i = 0; i < 5; ++i)
                girder.rig.Frame(time += kStep);
            ASSERT_EQ(girder.Block().step, 4);
            EXPECT_EQ(girder.rig.gadget->GetPlacementValid(), c.allowed);
        }
        Huxmo::GetInstance()->UnregisterCreatableClass(MeleeBody::GetStaticClass());
    }
}

TEST(GirderGadgetTest, TheTypeNamesAndAnglesBelowOneAreReadSafely)
{
    struct Case
    {
        const char* type;
        const char* angles;
        int32_t girderType;
        int32_t readAngles;
    };
    for (const Case& c : {Case{"\"Normal\"", "4", 0, 4}, Case{"\"Wide\"", "4", 2, 4}, Case{"\"Huge\"", "4", 4, 4},
                          Case{"\"Normal\"", "0", 0, 1}, Case{"\"Wide\"", "-3", 2, 1}})
    {
        SCOPED_TRACE(std::string(c.type) + " " + c.angles);
        GirderRig girder(Keys({{"Type", c.type}, {"Angles", c.angles}}));
        EXPECT_EQ(girder.Block().angles, c.readAngles);
        EXPECT_EQ(girder.Block().steps, 2 * c.readAngles);
        girder.rig.target->target = {0.0f, 500.0f};
        girder.rig.Frame(2 * kStep);
        EXPECT_EQ(girder.Block().girderType, c.girderType);
        EXPECT_TRUE(std::isfinite(girder.Block().angleDegrees));
    }
}

TEST(GirderGadgetTest, ATurnEndingOrTheTargetingCancelledEndsTheUseWithoutAGirder)
{
    for (const bool cancel : {false, true})
    {
        SCOPED_TRACE(cancel);
        GirderRig girder;
        girder.rig.target->target = {0.0f, 500.0f};
        if (cancel)
            girder.rig.target->cancelled = true;
        else
            girder.rig.gadget->OnTurnEndSignalled();
        girder.rig.Frame(2 * kStep);
        EXPECT_EQ(girder.Block().state, GirderGadget::kState_Done);
        EXPECT_FALSE(girder.rig.gadget->IsPlaced());
    }
}
} // namespace
