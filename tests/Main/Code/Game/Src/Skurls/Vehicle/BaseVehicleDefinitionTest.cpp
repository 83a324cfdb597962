// The vehicle's placement from its definition: health against its maximum, the facing mark,
// the weapon row (none, a known one, a name no row bears), the mesh turning speed of a rotate
// time of 0, a computer player's copy without meshes, the debug name; and a loaded block,
// which is outside input, held to its tables.
#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstring>
#include <vector>

#include "../GameTestKit.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Render/BaseMesh.h"
#include "VehicleWorld.h"

using namespace VehicleWorld;

namespace
{
// Places a vehicle from definition text and reads back what placement stored, then damages a saved
// block and checks what loading makes of it. Cases that differ in their text need a new World,
// since the text is handed over when the World is built; cases that differ only in arguments call
// LoadDefinition again on the same vehicle. The log keeps its text between calls, so tests that
// search it empty it just before the step they watch.
constexpr XVector2f kHigh{FixtureLand::kFloorX, 300.0f};

// Comparing bit patterns allows no tolerance, so even a difference in the last place fails.
uint32_t Bits(float value)
{
    return std::bit_cast<uint32_t>(value);
}
} // namespace

TEST(BaseVehicleDefinitionTest, HealthIsTheArgumentWithinTheMaximumElseTheMaximumWhichIsTheDefinitionsWhenNotGiven)
{
    struct Case
    {
        uint32_t health, maximum;
        int32_t wantHealth, wantMaximum;
    } cases[] = {{0, 0, 100, 100}, {150, 100, 100, 100}, {50, 0, 50, 100}, {0, 70, 70, 70}, {70, 80, 70, 80}};
    World w;
    HuxPtr<TestVehicle> v = w.Vehicle(1, 0, kHigh);
    ASSERT_TRUE(v);
    // A maximum of 0 means the definition's 100, and a health of 0 means full. So 0 and 70 give 70
    // of 70, 150 of 100 is cut to 100, and 70 of 80 is taken as given.
    for (const Case& c : cases)
    {
        v->LoadDefinition(kHigh, 1, c.health, c.maximum);
        EXPECT_EQ(v->GetHealth(), c.wantHealth) << c.health << "/" << c.maximum;
        EXPECT_EQ(v->GetMaxHealth(), c.wantMaximum) << c.health << "/" << c.maximum;
        // The flags are checked after each placement, so placing a vehicle again must set them
        // just as the first time.
        EXPECT_TRUE(v->IsAlive());
        EXPECT_TRUE(v->IsHeld()) << "held until released into play";
        EXPECT_TRUE(v->GetStateBit(BaseVehicle::kBit_Settling));
        EXPECT_TRUE(v->IsWeaponReady());
    }
}

TEST(BaseVehicleDefinitionTest, ThePlacementsFacingMarksAChangeOnlyWhenItDiffers)
{
    World w;
    HuxPtr<TestVehicle> v = w.Vehicle(1, 0, kHigh, 1);
    ASSERT_TRUE(v);
    // The vehicle was made with facing 1, and the mark compares the new facing with the one it
    // already has.
    v->LoadDefinition(kHigh, 1, 0, 0);
    EXPECT_FALSE(v->IsFacingChanged()) << "the same facing";
    v->LoadDefinition(kHigh, 0, 0, 0);
    EXPECT_TRUE(v->IsFacingChanged());
    EXPECT_EQ(v->GetFacing(), 0);
}

TEST(BaseVehicleDefinitionTest, TheWeaponIsItsRowAndANameNoRowBearsIsNoWeaponAndLogged)
{
    struct Case
    {
        const char* type;
        const char* file;
        uint32_t weapon;
        bool logged;
    } cases[] = {
        {"Tank", "Tank = { VehicleWeapon = \"TankGun\"; }", 68, false},
        {"Tank", "Tank = { VehicleWeapon = \"\"; }", kEquip_Nothing, false},
        {"Tank", "Tank = { VehicleWeapon = \"NoSuchGun\"; }", kEquip_Nothing, true},
    };
    // An empty name and an unknown one both end as no weapon; only the log tells them apart, since
    // an empty name is a valid choice and an unknown one is a mistake in the data.
    for (const Case& c : cases)
    {
        World w(Files{{c.type, c.file}});
        GameTestKit::Log().text.clear();
        HuxPtr<TestVehicle> v = w.Vehicle(1, 0, kHigh);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->GetVehicleWeapon(), c.weapon) << c.file;
        const bool logged = GameTestKit::Log().text.find("NoSuchGun") != std::string::npos;
        EXPECT_EQ(logged, c.logged) << GameTestKit::Log().text;
    }
}

TEST(BaseVehicleDefinitionTest, ARotateTimeOfZeroTurnsAQuarterTurnASecond)
{
    World w(Files{{"Helicopter", "Helicopter = { VehicleMeshRotateTime = 0.0; }"}});
    HuxPtr<TestVehicle> v = w.Vehicle(2, 0, kHigh);
    ASSERT_TRUE(v);
    HuxPtr<BaseMesh> mesh = MatchHarness::Harness::Make<BaseMesh>(CLSID_BaseMesh);
    // The target is far away, so the first step is not cut short by reaching it.
    v->SetBodyAngle(3.0f);
    v->UpdateMeshRotation(mesh.Get());
    // A rotate time of 0 counts as 1 second, so one frame of 1/60 second turns a sixtieth of a
    // quarter turn, about 0.026 radians. The value is written as a formula so that its rounding
    // can match bit for bit.
    EXPECT_EQ(Bits(v->GetMeshAngle()), Bits((1.0f / 60.0f) * (3.14159265358979f / 2.0f) / 1.0f));
}

TEST(BaseVehicleDefinitionTest, AComputerPlayersCopyHasPartsButNoMeshesAndNoAnimations)
{
    const char* tank = "Tank = { VehicleMeshes = { S = { Mesh = \"TankBody\"; HealthFactor = 1.0; } } "
                       "IdleAnim = \"Idle\"; }";
    for (const int32_t simulation : {-1, 0})
    {
        World w(Files{{"Tank", tank}});
        // The simulation index is given at creation, because it decides whether meshes are made at
        // all.
        HuxPtr<TestVehicle> v = w.Vehicle(1, 0, kHigh, 1, {}, simulation);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->GetStageMesh(0) != nullptr, simulation == -1) << simulation;
        EXPECT_EQ(v->GetStageMesh(1), nullptr) << "a stage without a mesh";
        EXPECT_EQ(v->GetPartCount(), 2u) << simulation;
        // The definition names an idle animation, yet the lookup gives -1 in both worlds, and so
        // do all the numbered ones below.
        EXPECT_EQ(v->GetMeshAnimationIndex("Idle"), -1);
        for (uint32_t which = 0; which < 21; ++which)
            EXPECT_EQ(v->GetAnimationIndex(which), -1) << which;
        if (simulation != -1)
        {
            EXPECT_EQ(v->GetPart(0)->GetSimulationIndex(), simulation) << "its parts live in its world";
        }
    }
}

TEST(BaseVehicleDefinitionTest, TheDebugNameIsTheTypeAndIndexOrInvalidFrom36)
{
    World w;
    HuxPtr<TestVehicle> v = w.Vehicle(1, 3, kHigh);
    ASSERT_TRUE(v);
    EXPECT_STREQ(static_cast<const char*>(v->GetDebugName()), "Tank[3]");
    v->SetVehicleIndex(40);
    EXPECT_STREQ(static_cast<const char*>(v->GetDebugName()), "Tank[INVALID_40]");
    // The first index past the slots, which pins the limit exactly: 35 is the last that can be
    // valid.
    v->SetVehicleIndex(36);
    EXPECT_STREQ(static_cast<const char*>(v->GetDebugName()), "Tank[INVALID_36]");
}

TEST(BaseVehicleDefinitionTest, ALoadedBlockIsHeldToItsTablesAndTheMendIsLogged)
{
    World w;
    HuxPtr<TestVehicle> v = w.Vehicle(1, 0, kHigh, 1);
    ASSERT_TRUE(v);
    std::vector<uint8_t> saved(v->GetSnapshotSize(0));
    ASSERT_EQ(v->SaveSnapshot(saved.data()), saved.size());
    using Block = BaseVehicle::VehicleBlock;
    // The saved bytes begin with the block itself, so a field's offset in the block is also its
    // place in the buffer.
    uint8_t* b = saved.data();
    // Names of 64 characters with no end, counts past ten, a stage, facing and type past their
    // tables.
    std::memset(b + offsetof(Block, events) + offsetof(BaseVehicle::ParticleSlot, effect), 'x', 64);
    // Filling all 64 bytes leaves no terminator. The load must put one in the last byte, which
    // leaves 63 characters.
    std::memset(b + offsetof(Block, stages) + offsetof(BaseVehicle::StageRecord, mesh), 'y', 64);
    const int32_t many = 99;
    std::memcpy(b + offsetof(Block, events) + offsetof(BaseVehicle::ParticleSlot, running), &many, 4);
    std::memcpy(b + offsetof(Block, events) + offsetof(BaseVehicle::ParticleSlot, pending), &many, 4);
    const uint32_t slots = 50;
    std::memcpy(b + offsetof(Block, stages) + offsetof(BaseVehicle::StageRecord, slotCount), &slots, 4);
    // Counts are cut to their limit, so 99 becomes 10, but a stage, facing or type has no nearest
    // sensible value. Those go back to what the vehicle held before the load: 0, 1 and 1.
    const int32_t stage = 7, facing = 5;
    const uint32_t type = 12;
    std::memcpy(b + offsetof(Block, damageStage), &stage, 4);
    std::memcpy(b + offsetof(Block, facing), &facing, 4);
    std::memcpy(b + offsetof(Block, vehicleType), &type, 4);
    GameTestKit::Log().text.clear();
    // The three calls belong together in this order, and the checks read the block only after the
    // last of them.
    v->PreSnapshotLoad();
    v->LoadSnapshot(saved.data());
    v->PostSnapshotLoad();
    const Block& loaded = v->GetVehicleBlock();
    EXPECT_EQ(std::strlen(loaded.events[0].effect), 63u);
    EXPECT_EQ(std::strlen(loaded.stages[0].mesh), 63u);
    EXPECT_EQ(loaded.events[0].running, 10);
    EXPECT_EQ(loaded.events[0].pending, 10);
    EXPECT_EQ(loaded.stages[0].slotCount, 10u);
    EXPECT_EQ(loaded.damageStage, 0) << "the stage it had";
    EXPECT_EQ(loaded.facing, 1) << "the facing it had";
    EXPECT_EQ(loaded.vehicleType, 1u) << "its own type";
    EXPECT_EQ(v->GetActiveMesh(), nullptr);
    EXPECT_NE(GameTestKit::Log().text.find("outside its tables"), std::string::npos) << GameTestKit::Log().text;
}
