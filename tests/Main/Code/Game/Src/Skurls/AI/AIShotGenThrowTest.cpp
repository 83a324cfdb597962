// The thrown weapons' candidates with the data set's grenade: a thrower whose place leaves the
// facing free turns to the target it drew, so the aimed throws are found on either side; one
// whose place dictates the facing keeps it, and a target behind spends the aimed throws; the
// random throws go up and out, never into the thrower's feet.
#include <gtest/gtest.h>

#include <string>

#include "AIShotGenWorldKit.h"
#include "Skurls/AI/AIMoveKind.h"
#include "Skurls/AI/AIShotLaunchMath.h"
#include "Skurls/AI/AIWeaponTuning.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Gadgets/GadgetMan.h"

TEST(AIShotGenThrow, AThrowerFreeToTurnFacesTheTargetItDrewOnEitherSide)
{
    struct Row
    {
        const char* what;
        float side;
        int32_t facing;
    };
    const Row rows[] = {
        {"both targets to the right", 1.0f, 1},
        {"both targets to the left", -1.0f, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        AIShotGenWorldKit::World w;
        const XVector2f self = w.Self()->GetWorldPosition();
        w.Place(self);
        Skurl* enemy = w.Other(true);
        ASSERT_NE(enemy, nullptr);
        w.shots->AddTarget(enemy, {self.x + row.side * 300.0f, self.y});
        w.shots->AddTarget(enemy, {self.x + row.side * 360.0f, self.y});
        ASSERT_FALSE(w.Next(kEquip_Grenade));
        const AIShot& shot = w.Shot();
        EXPECT_EQ(shot.targetEntity, enemy) << "an aimed throw";
        EXPECT_EQ(shot.facing, row.facing);
        EXPECT_EQ(w.shots->GetTestsStarted(), 0u) << "the aimed throws are not spent";
        EXPECT_GT(shot.power, 0.0f);
        EXPECT_LE(shot.power, 1.0f);
        EXPECT_GT(shot.launchVelocity.x * row.side, 0.0f) << "thrown towards the target";
    }
}

TEST(AIShotGenThrow, APlaceThatDictatesTheFacingKeepsItAndATargetBehindSpendsTheAimedThrows)
{
    AIShotGenWorldKit::World w;
    AIWeaponTuning tuning;
    const std::string none = "Weights = { }";
    const std::string counts = "Settings = { NumberOfTestsPerWeapon = { Grenade = 10; } }";
    HuxPtr<HuxScript::Datum> weights = HuxScript::Datum::Load("w", none.data(), none.data() + none.size());
    HuxPtr<HuxScript::Datum> settings = HuxScript::Datum::Load("s", counts.data(), counts.data() + counts.size());
    tuning.LoadFrom(weights.Get(), settings.Get());
    const XVector2f self = w.Self()->GetWorldPosition();
    // Reached walking left: the thrower stands facing left there.
    w.Place(self, kAIMove_WalkLeft);
    Skurl* enemy = w.Other(true);
    w.shots->AddTarget(enemy, {self.x + 300.0f, self.y});
    w.shots->AddTarget(enemy, {self.x + 360.0f, self.y});
    ASSERT_FALSE(w.Next(kEquip_Grenade));
    EXPECT_EQ(w.Shot().facing, 0);
    EXPECT_EQ(w.Shot().targetEntity, nullptr) << "a random throw";
    EXPECT_EQ(w.shots->GetTestsStarted(), 5u) << "half of 10";
}

TEST(AIShotGenThrow, RandomThrowsGoUpAndOutOfTheThrowersFeet)
{
    AIShotGenWorldKit::World w;
    const XVector2f self = w.Self()->GetWorldPosition();
    w.Place(self);
    // Far past any throw's reach: every candidate is a random throw.
    w.shots->AddTarget(nullptr, {self.x + 400000.0f, self.y});
    w.shots->AddTarget(nullptr, {self.x - 400000.0f, self.y});
    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_FALSE(w.Next(kEquip_Grenade));
        const AIShot& shot = w.Shot();
        ASSERT_EQ(shot.targetEntity, nullptr);
        // The wedge runs from straight up (0) round to straight down (180); the throw is drawn
        // between its minimum and level.
        EXPECT_GE(shot.aimAngle, 0.0f);
        EXPECT_LE(shot.aimAngle, 90.0f);
        EXPECT_GE(AIShotLaunchMath::Direction(shot.aimAngle, shot.facing).y, 0.0f) << "not down";
        EXPECT_LT(shot.power, 0.7f);
    }
}

// The data set's grenade, on either side of the thrower: the aim its helper holds after the
// candidate points towards the target, and the grenade the test throws flies that way.
TEST(AIShotGenThrow, TheDataSetsGrenadeLeavesTowardsATargetOnEitherSide)
{
    const float sides[] = {1.0f, -1.0f};
    for (const float side : sides)
    {
        SCOPED_TRACE(side > 0.0f ? "right" : "left");
        AIShotGenWorldKit::World w;
        const XVector2f self = w.Self()->GetWorldPosition();
        w.Place(self);
        Skurl* enemy = w.Other(true);
        ASSERT_NE(enemy, nullptr);
        w.shots->AddTarget(enemy, {self.x + side * 300.0f, self.y});
        w.shots->AddTarget(enemy, {self.x + side * 360.0f, self.y});
        ASSERT_FALSE(w.Next(kEquip_Grenade));
        ASSERT_EQ(w.Shot().targetEntity, enemy) << "an aimed throw";
        GadgetMan* gadgets = AISimulationManager::GetGadgetMan(w.Job().GetWorld());
        ASSERT_NE(gadgets, nullptr);
        AimAngleHelper* helper = gadgets->GetAimHelperFor(int32_t(kEquip_Grenade));
        ASSERT_NE(helper, nullptr);
        XVector2f aimed{0.0f, 0.0f};
        helper->GetAimAngle(w.Shot().facing, &aimed);
        EXPECT_GT(aimed.x * side, 0.1f) << "the helper aims towards the target";
        // The test as the driver steps it: the grenade's flight from its launch.
        AIShotTestJob& job = w.Job();
        const XVector2f launched = job.GetSimData().launchPosition;
        float farthest = 0.0f;
        for (int step = 0; step < 600 && !w.shots->UpdateTest(kEquip_Grenade, job.GetSimData(), job.GetShot()); ++step)
        {
            const float out = (job.GetSimData().primaryPosition.x - launched.x) * side;
            farthest = out > farthest ? out : farthest;
        }
        EXPECT_GT(farthest, 100.0f) << "the grenade flew towards the target";
    }
}

// The match's own aim helpers, as the data set's rows inherit them: an aim set for either side
// is read back for that side, pointing that way (the aim the computer player's turn sets and
// the creature's gadget fires along).
TEST(AIShotGenThrow, TheMatchsAimedWeaponsPointTowardsTheSideTheCreatureFaces)
{
    AIShotGenWorldKit::World w;
    GadgetMan* gadgets = GadgetMan::Get();
    ASSERT_NE(gadgets, nullptr);
    for (const uint32_t equip : {uint32_t(kEquip_Grenade), GetEquipIndex("Bazooka"), GetEquipIndex("HolyHandGrenade")})
        for (const int32_t facing : {0, 1})
        {
            SCOPED_TRACE(std::string(GetEquipName(equip)) + (facing == 1 ? " right" : " left"));
            AimAngleHelper* helper = gadgets->GetAimHelperFor(int32_t(equip));
            ASSERT_NE(helper, nullptr);
            // As the gadget's set-up readies it.
            helper->Activate(0.25f);
            helper->SetAimAngle(facing, AIShotMan::ElevationToAimFor(30.0f, facing));
            XVector2f d{0.0f, 0.0f};
            const float read = helper->GetAimAngle(facing, &d);
            EXPECT_FLOAT_EQ(AIShotMan::AimToElevationFor(read, facing), 30.0f);
            EXPECT_GT(facing == 1 ? d.x : -d.x, 0.5f);
            EXPECT_GT(d.y, 0.3f) << "above level";
        }
}
