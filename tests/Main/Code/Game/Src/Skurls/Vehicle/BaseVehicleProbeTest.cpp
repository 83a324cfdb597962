// A vehicle showing several damage-stage meshes: every frame each of them is placed and turned,
// and the turn is the vehicle's one turn of that frame however many meshes show it; a vehicle
// initialised again (attached a second time) reads its stages afresh; a maximum health past
// the signed count is held to it; and a loaded block's stored equipment, which names a row of
// the team tables, and its queued explosions' flag bytes and sound names, held.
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
constexpr XVector2f kHigh{FixtureLand::kFloorX, 300.0f};
constexpr float kStep = (1.0f / 60.0f) * (3.14159265358979f / 2.0f) / 1.0f;

uint32_t Bits(float value)
{
    return std::bit_cast<uint32_t>(value);
}

Files StageMeshes(const char* type, uint32_t count)
{
    std::string meshes;
    for (uint32_t i = 0; i < count; ++i)
        meshes += "Stage = { Mesh = \"Stage" + std::to_string(i) + "\"; HealthFactor = 1.0; } ";
    return {{type, std::string(type) + " = { VehicleMeshRotateTime = 1.0; VehicleMeshRotateAcc = 0.0; "
                                       "VehicleMeshes = { " + meshes + "} }"}};
}


// The mesh angle of three frames turning towards a body angle of 1, every stage mesh checked
// to show it.
std::vector<uint32_t> TurnThreeFrames(uint32_t type, const char* name, uint32_t meshes)
{
    std::vector<uint32_t> angles;
    World w(StageMeshes(name, meshes));
    HuxPtr<TestVehicle> v = w.Vehicle(type, 0, kHigh);
    EXPECT_TRUE(v);
    if (!v)
        return angles;
    uint32_t shown = 0;
    for (uint32_t stage = 0; stage < BaseVehicle::kStageCount; ++stage)
        shown += v->GetStageMesh(stage) != nullptr ? 1u : 0u;
    EXPECT_EQ(shown, meshes) << name;
    for (int frame = 1; frame <= 3; ++frame)
    {
        v->SetBodyAngle(1.0f);
        w.Frame();
        angles.push_back(Bits(v->GetMeshAngle()));
        EXPECT_LE(v->GetMeshAngle(), kStep * float(frame) * 1.0001f) << name << " frame " << frame;
        for (uint32_t stage = 0; stage < meshes; ++stage)
            EXPECT_EQ(Bits(v->GetStageMesh(stage)->GetRotation()[2]), Bits(v->GetMeshAngle()))
                << name << " stage " << stage << " shows the vehicle's angle";
    }
    return angles;
}
} // namespace

TEST(BaseVehicleProbeTest, EveryStageMeshTurnsByTheOneStepOfTheFrame)
{
    // A helicopter turns at the full step; a tank's turn speed grows from 0, once a frame.
    struct Case
    {
        uint32_t type;
        const char* name;
        uint32_t meshes;
    } cases[] = {{2, "Helicopter", 3}, {1, "Tank", 5}};
    for (const Case& c : cases)
    {
        const std::vector<uint32_t> one = TurnThreeFrames(c.type, c.name, 1);
        const std::vector<uint32_t> many = TurnThreeFrames(c.type, c.name, c.meshes);
        EXPECT_EQ(many, one) << c.name << " with " << c.meshes << " meshes turns as with one";
    }
}

TEST(BaseVehicleProbeTest, ALoadedStoredEquipmentPastTheTableIsPutBackToNothingAndLogged)
{
    World w;
    HuxPtr<TestVehicle> v = w.Vehicle(1, 0, kHigh, 1);
    ASSERT_TRUE(v);
    std::vector<uint8_t> saved(v->GetSnapshotSize(0));
    ASSERT_EQ(v->SaveSnapshot(saved.data()), saved.size());
    using Block = BaseVehicle::VehicleBlock;
    for (const uint32_t stored : {uint32_t(kEquipCount), 0x7FFFFFFFu, 0xFFFFFFFFu})
    {
        std::memcpy(saved.data() + offsetof(Block, storedEquipment), &stored, 4);
        GameTestKit::Log().text.clear();
        v->PreSnapshotLoad();
        v->LoadSnapshot(saved.data());
        v->PostSnapshotLoad();
        EXPECT_EQ(v->MutableBlock().storedEquipment, uint32_t(kEquip_Nothing)) << stored;
        EXPECT_NE(GameTestKit::Log().text.find("outside its tables"), std::string::npos) << stored;
    }
    // A row of the table is kept as it stands, without a word.
    const uint32_t kept = kEquipCount - 1;
    std::memcpy(saved.data() + offsetof(Block, storedEquipment), &kept, 4);
    GameTestKit::Log().text.clear();
    v->PreSnapshotLoad();
    v->LoadSnapshot(saved.data());
    v->PostSnapshotLoad();
    EXPECT_EQ(v->MutableBlock().storedEquipment, kept);
    EXPECT_EQ(GameTestKit::Log().text.find("outside its tables"), std::string::npos);
}

TEST(BaseVehicleProbeTest, InitialisingAgainKeepsEachStagesParticleListAndItsMeshesAndSounds)
{
    // Attaching a task initialises it; a vehicle attached a second time reads its definition
    // again and must end as it was.
    World w(Files{{"Tank", "Tank = { EnterSound = \"VehicleEnter\"; VehicleMeshes = { "
                           "Stage = { Mesh = \"Body\"; ParticleList = { "
                           "P = { Particle = \"Smoke\"; Locator = \"a\"; } "
                           "P = { Particle = \"Fire\"; Locator = \"b\"; } "
                           "P = { Particle = \"Sparks\"; Locator = \"c\"; } } } } }"}});
    HuxPtr<TestVehicle> v = w.Vehicle(1, 0, kHigh);
    ASSERT_TRUE(v);
    ASSERT_EQ(v->MutableBlock().stages[0].slotCount, 3u);
    BaseMesh* mesh = v->GetStageMesh(0);
    ASSERT_NE(mesh, nullptr);
    const uint32_t parts = v->GetPartCount();
    v->Initialise();
    EXPECT_EQ(v->MutableBlock().stages[0].slotCount, 3u);
    EXPECT_STREQ(v->MutableBlock().stages[0].slots[2].effect, "Sparks");
    EXPECT_STREQ(v->MutableBlock().stages[0].slots[3].effect, "") << "no entry read twice";
    EXPECT_EQ(v->GetStageMesh(0), mesh) << "the stage keeps its one mesh";
    EXPECT_EQ(v->GetPartCount(), parts);
}

TEST(BaseVehicleProbeTest, AMaximumHealthPastTheSignedCountIsHeldToItAndTheVehicleLives)
{
    struct Case
    {
        const char* file;
        uint32_t health, maximum;
    } cases[] = {{"Tank = { MaxHealth = 4000000000; }", 0, 0},
                 {"Tank = { }", 0, 0xFFFFFFFFu},
                 {"Tank = { }", 0x80000000u, 0x80000000u}};
    for (const Case& c : cases)
    {
        World w(Files{{"Tank", c.file}});
        HuxPtr<TestVehicle> v = w.Vehicle(1, 0, kHigh);
        ASSERT_TRUE(v);
        v->LoadDefinition(kHigh, 1, c.health, c.maximum);
        EXPECT_EQ(v->GetMaxHealth(), INT32_MAX) << c.file << " " << c.maximum;
        EXPECT_EQ(v->GetHealth(), INT32_MAX) << c.file << " " << c.maximum;
        EXPECT_TRUE(v->IsAlive());
    }
}

TEST(BaseVehicleProbeTest, ALoadedQueuedExplosionsFlagBytesAndSoundNameAreHeldBeforeTheFrameReadsThem)
{
    World w;
    HuxPtr<TestVehicle> v = w.Vehicle(1, 0, kHigh, 1);
    ASSERT_TRUE(v);
    // An explosion waiting on the vehicle, as a part's hit queues it.
    ExplosionDesc queued;
    queued.idOwner = 3;
    queued.idSerial = 1;
    queued.limitsDamage = true;
    queued.sourceValue = 5;
    queued.repeatHitTime = 0.5f;
    v->MutableBlock().queued[0] = queued;
    v->MutableBlock().queuedDamage[0] = 10.0f;
    std::vector<uint8_t> saved(v->GetSnapshotSize(0));
    ASSERT_EQ(v->SaveSnapshot(saved.data()), saved.size());
    using Block = BaseVehicle::VehicleBlock;
    const size_t at = offsetof(Block, queued);
    for (const size_t flag : {offsetof(ExplosionDesc, limitsDamage), offsetof(ExplosionDesc, degradesDamage),
                              offsetof(ExplosionDesc, mustHit), offsetof(ExplosionDesc, radiusValid)})
        saved[at + flag] = 0x5A;
    std::memset(saved.data() + at + offsetof(ExplosionDesc, soundName), 's', ExplosionDesc::kSoundNameSize);
    GameTestKit::Log().text.clear();
    v->PreSnapshotLoad();
    v->LoadSnapshot(saved.data());
    v->PostSnapshotLoad();
    EXPECT_NE(GameTestKit::Log().text.find("outside its tables"), std::string::npos);
    const ExplosionDesc& loaded = v->MutableBlock().queued[0];
    for (const size_t flag : {offsetof(ExplosionDesc, limitsDamage), offsetof(ExplosionDesc, degradesDamage),
                              offsetof(ExplosionDesc, mustHit), offsetof(ExplosionDesc, radiusValid)})
        EXPECT_EQ(reinterpret_cast<const uint8_t*>(&loaded)[flag], 1u) << flag;
    EXPECT_EQ(std::strlen(loaded.soundName), size_t(ExplosionDesc::kSoundNameSize - 1));
    // The frame takes the explosion's damage as it would an intact one's.
    const int32_t health = v->GetHealth();
    w.Frame();
    w.Frame();
    EXPECT_FALSE(v->MutableBlock().queued[0].IsIdValid()) << "consumed";
    EXPECT_LE(v->GetHealth(), health);
}
