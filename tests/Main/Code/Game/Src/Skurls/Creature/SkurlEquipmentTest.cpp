// The creature's equipment: each equipment row selected through the gadget manager gives its
// legacy weapon (or leaves it, or clears it), the tumbling creature takes only the parachutes,
// and the served request's bookkeeping.
#include <gtest/gtest.h>

#include <map>

#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Equip/LegacyWeaponData.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "SkurlTestKit.h"

using namespace SkurlTestKit;

namespace
{
struct SkurlEquipmentTest : public ::testing::Test
{
    CreatureWorld w;
    HuxPtr<GadgetMan> gadgets = w.world.round.harness.Attach<GadgetMan>(CLSID_GadgetMan);
    HuxPtr<LegacyWeaponData> legacy = w.world.round.harness.Attach<LegacyWeaponData>(CLSID_LegacyWeaponData);
    HuxPtr<Skurl> s = w.Creature(0, {FixtureLand::kFloorX, 100.0f});
    SkurlEquipmentTest()
    {
        AllowWeaponChange();
        s->SetIsCurrent(true);
        w.Frame();
    }
    // Selected as the computer players select it; the next update picks the legacy weapon.
    int32_t LegacyAfter(int32_t equip)
    {
        s->RequestEquipNow(equip);
        w.Frame();
        return s->GetSkurlBlock().legacyWeapon;
    }
};
} // namespace

// Every row by name, as the equipment table names them: the listed ones give their id, SkurlSelect
// and SkipGo clear it, every other row leaves the one held.
TEST_F(SkurlEquipmentTest, EachEquipmentRowGivesItsLegacyWeapon)
{
    const std::map<std::string, int32_t> listed = {
        {"Bazooka", 1},           {"Grenade", 4},
        {"ClusterBomb", 5},       {"BananaBomb", 6},
        {"HolyHandGrenade", 24},  {"Shotgun", 7},
        {"Uzi", 9},               {"Jetpack", 32},
        {"Parachute", 22},        {"SentryGun", 33},
        {"FirePunch", 10},        {"BaseballBat", 20},
        {"Prod", 11},             {"Electromagnet", 34},
        {"Girder", 19},           {"Dynamite", 12},
        {"Mine", 13},             {"Sheep", 14},
        {"SuperSheep", 15},       {"OldLady", 26},
        {"AirStrike", 17},        {"BunkerBuster", 16},
        {"HomingMissile", 2},     {"Donkey", 27},
        {"Devezoruva", 28},       {"NinjaRope", 21},
        {"BlowTorch", 18},        {"Teleport", 23},
        {"SkurlSelect", 0},       {"SkipGo", 0},
        {"SheepOnARope", 37},     {"CarpetBomb", 36},
        {"DodgyPhoneBattery", 38}, {"UnwantedPresent", 35},
        {"OMGStrike", 39},        {"W1Rocket", 17},
        {"Minigun", 9},           {"BazookaPie", 1},
        {"GasGrenade", 4},        {"JetpackDropTank", 32},
        {"FullBlowTorch", 18},    {"HomingClustile", 2},
        {"SuperBananaBomb", 6},   {"NinjaRopeEasy", 21},
        {"LaserSightedShotgun", 7}, {"MegaBunkerBuster", 16},
        {"TunnelKit", 18},        {"MingVase", 12},
        {"SheepLauncher", 1},     {"Kamikaze", 18},
        {"FlameThrower", 25},     {"TankMine", 13},
        {"MechSlam", 10},         {"StaticSniperGun", 41},
        {"StaticMachineGun", 40},
    };
    uint32_t seen = 0;
    for (int32_t equip = 0; equip < int32_t(kEquipCount); ++equip)
    {
        const std::string name = GetEquipName(uint32_t(equip));
        ASSERT_EQ(LegacyAfter(0), 1) << "the Bazooka first, " << name;
        const auto row = listed.find(name);
        const int32_t expected = row != listed.end() ? row->second : 1;
        seen += row != listed.end() ? 1 : 0;
        EXPECT_EQ(LegacyAfter(equip), expected) << equip << " " << name;
        EXPECT_EQ(s->GetCurrentEquip(), equip) << name;
    }
    EXPECT_EQ(seen, 55u) << "every listed row is in the table";
}

TEST_F(SkurlEquipmentTest, ClearingTheJetpackGivesTheCreatureGroupBack)
{
    ASSERT_EQ(LegacyAfter(7), 32);
    // A group asked for is taken at the body's next step.
    s->SetCollisionGroup(kGroup_SkurlMoving);
    w.Frame();
    EXPECT_EQ(LegacyAfter(28), 0);
    w.Frame();
    EXPECT_EQ(s->GetCollisionGroup(), kGroup_Skurl);
    ASSERT_EQ(LegacyAfter(0), 1);
    s->SetCollisionGroup(kGroup_SkurlMoving);
    w.Frame();
    EXPECT_EQ(LegacyAfter(29), 0);
    w.Frame();
    EXPECT_EQ(s->GetCollisionGroup(), kGroup_SkurlMoving) << "only a cleared jet pack";
}

TEST_F(SkurlEquipmentTest, ATumblingCreatureTakesOnlyTheParachute)
{
    s->SkurlBlock().tumbling = 1;
    for (int32_t equip = 0; equip < int32_t(kEquipCount); ++equip)
        EXPECT_EQ(s->CanUseEquip(equip), equip == 8) << GetEquipName(uint32_t(equip));
    s->RequestEquipNow(1);
    EXPECT_EQ(s->GetCurrentEquip(), Skurl::kEquipNothing) << "the grenade's request is dropped";
    s->SkurlBlock().tumbling = 0;
    EXPECT_TRUE(s->CanUseEquip(1));
}

TEST_F(SkurlEquipmentTest, AServedRequestResetsThePowerAndMarksTheChange)
{
    Skurl::Block& b = s->SkurlBlock();
    b.power = 0.75f;
    b.speech[0] = 0;
    b.control.SetMode(1, false);
    s->RequestEquipNow(1);
    EXPECT_EQ(b.equipRequested, 0);
    EXPECT_EQ(b.currentEquip, 1);
    EXPECT_EQ(b.power, 0.0f);
    EXPECT_NE(b.flagsA & Skurl::kA_EquipChanged, 0);
    EXPECT_NE(b.speech[0] & Skurl::kSpeechA_WeaponSwap, 0) << "a new weapon";
    EXPECT_TRUE(b.control.TestMode(1) && b.control.TestMode(2) && b.control.TestMode(3));
    EXPECT_EQ(b.offerEquip, 1) << "kept for the next turn in match type 1";
    EXPECT_EQ(gadgets->GetCurrentEquip(), 1);
    b.speech[0] = 0;
    s->RequestEquipNow(1);
    EXPECT_EQ(b.speech[0] & Skurl::kSpeechA_WeaponSwap, 0) << "the same weapon again";
    s->RequestEquipNow(27); // Teleport: a utility
    EXPECT_EQ(b.speech[0] & Skurl::kSpeechA_WeaponSwap, 0);
}

// Once the manager's gadget no longer acts, the creature takes control back: walking when the
// gadget let it move, standing on the ground otherwise; still firing with no weapon used, it
// walks and drops the legacy weapon.
TEST_F(SkurlEquipmentTest, GadgetControlEndsByTheTurnsFiring)
{
    HuxPtr<BaseTurnStats> stats = w.world.round.harness.Attach<BaseTurnStats>(CLSID_BaseTurnStats);
    AllowWeaponChange();
    w.Frames(5);
    struct Row
    {
        const char* what;
        bool firing;
        bool used;
        bool mayMove;
        int32_t state;
        int32_t legacy;
    } rows[] = {
        {"not firing, may move", false, false, true, kSkurlState_Walking, 4},
        {"not firing, held, on the ground", false, false, false, kSkurlState_Standing, 4},
        {"fired and used", true, true, true, kSkurlState_Walking, 4},
        {"firing, nothing used", true, false, false, kSkurlState_Walking, 0},
    };
    for (const Row& row : rows)
    {
        ASSERT_EQ(LegacyAfter(1), 4) << row.what;
        stats->SetFiring(row.firing);
        stats->SetUsedWeapon(row.used);
        // Put away, so no gadget rewrites the modes in the frame: they stand as the row sets them.
        gadgets->DropCurrentGadget();
        s->GetControlState().SetMode(1, row.mayMove);
        s->SetState(kSkurlState_GadgetControl);
        w.Frame();
        EXPECT_EQ(s->GetState(), row.state) << row.what;
        EXPECT_EQ(s->GetSkurlBlock().legacyWeapon, row.legacy) << row.what;
        s->GetControlState().SetMode(1, true);
        s->SetState(kSkurlState_Standing);
        w.Frames(2);
    }
}
