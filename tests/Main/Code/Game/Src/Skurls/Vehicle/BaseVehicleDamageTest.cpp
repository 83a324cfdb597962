// Damage reaching a vehicle: the stage its meshes show by the health left against the stage
// factors, the occupant's share, and the turn a hit on the driven vehicle ends.
#include <gtest/gtest.h>

#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "VehicleWorld.h"

using namespace VehicleWorld;

namespace
{
constexpr XVector2f kHigh{FixtureLand::kFloorX, 300.0f};

// Placed afresh at full health 100 with the stage factors 1.0, 0.75, 0.5, 0.25, 0.0.
void PlaceWithFactors(TestVehicle& v)
{
    v.LoadDefinition(kHigh, 1, 0, 0);
    const float factors[BaseVehicle::kStageCount] = {1.0f, 0.75f, 0.5f, 0.25f, 0.0f};
    for (uint32_t s = 0; s < BaseVehicle::kStageCount; ++s)
        v.MutableBlock().stages[s].healthFactor = factors[s];
}
} // namespace

TEST(BaseVehicleDamageTest, TheStageFollowsTheHealthLeftAndNeverReachesTheWreckFromDamage)
{
    struct Case
    {
        int32_t before; // the stage shown before the hit
        int32_t damage;
        int32_t want;
    } cases[] = {
        {0, 40, 1},  // 60 left
        {0, 80, 3},  // 20 left
        {0, 25, 1},  // 75 left: a factor's own value shows the stage below it
        {0, 10, 0},  // 90 left
        {2, 100, 2}, // 0 left: kept until the vehicle is killed
        {2, 0, 2},   // nothing pending changes nothing
        {3, 10, 0},  // back to the stage the health shows
    };
    World w;
    HuxPtr<TestVehicle> v = w.Vehicle(1, 0, kHigh);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->GetMaxHealth(), 100);
    for (const Case& c : cases)
    {
        PlaceWithFactors(*v);
        v->SetDamageStage(c.before);
        v->AddPendingDamage(c.damage, 0);
        EXPECT_EQ(v->GetDamageStage(), c.want) << c.damage << " from stage " << c.before;
    }
    PlaceWithFactors(*v);
    v->AddPendingDamage(100, 0);
    v->Kill();
    EXPECT_TRUE(v->IsWreck()) << "the wreck comes from the kill";
    EXPECT_TRUE(v->IsDead());
}

TEST(BaseVehicleDamageTest, TheOccupantLosesItsShareOfEveryHitAndAtLeastOne)
{
    struct Case
    {
        const char* fraction;
        float amount;
        uint32_t want;
    } cases[] = {{"0.0", 10.0f, 1}, {"0.5", 25.0f, 12}, {"0.75", 100.0f, 75}, {"0.25", 1.0f, 1}, {"1.0", 0.0f, 1}};
    for (const Case& c : cases)
    {
        World w(Files{{"Tank", std::string("Tank = { OccupantDamage = ") + c.fraction + "; }"}});
        HuxPtr<TestVehicle> v = w.Vehicle(1, 0, kHigh);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->GetOccupantDamage(c.amount), c.want) << c.fraction << " of " << c.amount;
    }
}

TEST(BaseVehicleDamageTest, AHitOnTheDrivenVehicleEndsTheTurnAndDeactivatesItAndOnAnIdleOneDoesNot)
{
    for (const bool driven : {true, false})
    {
        World w;
        HuxPtr<BaseTurnEnder> ender = w.round.harness.Attach<BaseTurnEnder>(CLSID_BaseTurnEnder);
        ASSERT_TRUE(ender);
        HuxPtr<TestVehicle> v = w.Vehicle(1, 0, kHigh);
        ASSERT_TRUE(v);
        v->SetOccupantIndex(0);
        v->SetStateBit(BaseVehicle::kBit_Active, driven);
        const int32_t before = ender->GetResult();
        v->AddPendingDamage(10, 0);
        EXPECT_EQ(ender->GetResult(), driven ? 3 : before) << driven;
        EXPECT_EQ(w.round.turn->IsDamagePending(), driven);
        EXPECT_FALSE(v->IsActive()) << "deactivated";
        EXPECT_EQ(v->GetPendingDamage(), 10);
    }
}
