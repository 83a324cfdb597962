// The vehicle definitions over a folder mounted as "scripts:": the defaults merged into each
// type's file key by key and section by section, a type without a file left with every default,
// each numbered after what the registry holds, read once; and the shipped data set's ten files,
// whose weapons are vehicle and static-gun rows and whose keys cover what the vehicle reads.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../GameTestKit.h"
#include "../Schemes/SchemeTestKit.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/Equip/DefinitionRegistry.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Vehicle/VehicleDefinitions.h"
#include "Skurls/Vehicle/VehicleTypes.h"

namespace
{
// Fire carries three keys and Land two, so a type file that names just Fire's Particle has to gain
// both a key inside a section it already holds and a whole section it lacks.
constexpr const char* kDefaults = "Defaults = {\n"
                                  "    MaxHealth = 100;\n"
                                  "    EntryDistance = 40.0;\n"
                                  "    VehicleWeapon = \"\";\n"
                                  "    Particles = {\n"
                                  "        Fire = { Particle = \"PFX_Skid\"; Locator = \"Muzzle\"; Rotation = 0.5; }\n"
                                  "        Land = { Particle = \"PFX_Bubbles\"; Locator = \"Base\"; }\n"
                                  "    }\n"
                                  "}\n";
// The tank gives only its health; the mech its own fire effect and nothing for landing.
constexpr const char* kTank = "Tank = { MaxHealth = 150; }\n";
constexpr const char* kMech = "Mech = { Particles = { Fire = { Particle = \"PFX_TeleportIn\"; } } }\n";

float Float(const HuxScript::Datum* datum, const char* path)
{
    // Starts from -1, a value no key in these texts holds, so a read that stores nothing fails the
    // comparison instead of passing as a plausible 0.
    float value = -1.0f;
    HuxScript::ToNumber(datum, path, &value);
    return value;
}

std::string Text(const HuxScript::Datum* datum, const char* path)
{
    // Stays null when the read stores nothing, and a std::string must not be built from null. A
    // missing key and an empty text therefore both come back as "".
    const char* value = nullptr;
    HuxScript::AsText(datum, path, &value);
    return value != nullptr ? value : "";
}

// Writes files for types 1 (Tank) and 3 (Mech) only; the other seven types must be built from the
// defaults alone.
class VehicleDefinitions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The definitions and the registry are shared by the whole process, and a load over a
        // filled table changes nothing. Without this release a test could be reading the table an
        // earlier one built.
        ReleaseVehicleDefinitions();
        DefinitionRegistry::Reset();
        folder.Write("Scripts/Vehicles/Defaults.txt", kDefaults);
        folder.Write("Scripts/Vehicles/Tank.txt", kTank);
        folder.Write("Scripts/Vehicles/Mech.txt", kMech);
        mount = std::make_unique<SchemeTestKit::ScriptsMount>(folder.path);
    }
    void TearDown() override
    {
        // The definitions go first, while the registry they were numbered in is still up, and the
        // mount goes last.
        ReleaseVehicleDefinitions();
        DefinitionRegistry::Shutdown();
        mount.reset();
    }

    // Declared before the mount, which is built from its path. Members are destroyed in reverse
    // order, so the mount cannot outlive the folder even if TearDown did not reset it.
    GameTestKit::ScratchFolder folder;
    std::unique_ptr<SchemeTestKit::ScriptsMount> mount;
};
} // namespace

TEST_F(VehicleDefinitions, AFileOfOnlyMaxHealthTakesEveryOtherKeyFromTheDefaults)
{
    LoadVehicleDefinitions();
    const HuxScript::Datum* tank = GetVehicleDefinition(1);
    ASSERT_NE(tank, nullptr);
    EXPECT_STREQ(tank->GetNameText(), "Tank");
    EXPECT_EQ(Float(tank, "MaxHealth"), 150.0f) << "its own value kept";
    EXPECT_EQ(Float(tank, "EntryDistance"), 40.0f);
    EXPECT_EQ(Text(tank, "Particles.Land.Locator"), "Base");
    // The tank's file has no Particles section at all, so this key arrives two levels down inside
    // a section copied whole.
    EXPECT_EQ(Float(tank, "Particles.Fire.Rotation"), 0.5f);
}

TEST_F(VehicleDefinitions, ASectionInBothIsMergedKeyByKeyAndGainsTheChildrenItLacks)
{
    LoadVehicleDefinitions();
    const HuxScript::Datum* mech = GetVehicleDefinition(3);
    ASSERT_NE(mech, nullptr);
    EXPECT_EQ(Text(mech, "Particles.Fire.Particle"), "PFX_TeleportIn") << "the file's own value";
    EXPECT_EQ(Text(mech, "Particles.Fire.Locator"), "Muzzle") << "a missing key from the defaults";
    EXPECT_EQ(Text(mech, "Particles.Land.Particle"), "PFX_Bubbles") << "a whole child gained";
    // FindNext walks the children of one name and keeps its place here, starting before the first
    // at -1. A plain Find would return one Fire and could not show that a second sits beside it.
    int32_t next = -1;
    uint32_t fires = 0;
    const HuxScript::Datum* particles = mech->Find("Particles");
    while (particles != nullptr && particles->FindNext("Fire", &next) != nullptr)
        ++fires;
    EXPECT_EQ(fires, 1u) << "merged into the file's, not added beside it";
}

TEST_F(VehicleDefinitions, ATypeWithoutAFileHasEveryDefaultUnderItsOwnName)
{
    LoadVehicleDefinitions();
    // None of these has a file. 0 and 8 are the two ends of the table of nine, and 2 lies between
    // the two types that do have one.
    for (uint32_t type : {0u, 2u, 8u})
    {
        const HuxScript::Datum* definition = GetVehicleDefinition(type);
        ASSERT_NE(definition, nullptr) << type;
        EXPECT_STREQ(definition->GetNameText(), GetVehicleTypeName(type));
        EXPECT_EQ(Float(definition, "MaxHealth"), 100.0f) << type;
    }
    // One past the last type, then the largest unsigned value, which is what a type of -1 turns
    // into.
    EXPECT_EQ(GetVehicleDefinition(9), nullptr);
    EXPECT_EQ(GetVehicleDefinition(0xFFFFFFFFu), nullptr);
}

TEST_F(VehicleDefinitions, TheNineAreNumberedAfterTheRegistryAndASecondLoadRegistersNothing)
{
    // What the equipment registered before comes first.
    HuxPtr<HuxScript::Datum> equipment = SchemeTestKit::Parse("Gun = { }");
    // The registry was reset in SetUp, so this takes id 1 and the vehicles follow from 2.
    DefinitionRegistry::Register(equipment.Get());
    LoadVehicleDefinitions();
    // Type 0 is expected at id 2 and type 8 at id 10, in type order without gaps.
    for (uint32_t type = 0; type < kVehicleTypeCount; ++type)
        EXPECT_EQ(DefinitionRegistry::GetId(GetVehicleDefinition(type)), type + 2) << type;
    const HuxScript::Datum* before = GetVehicleDefinition(1);
    LoadVehicleDefinitions();
    EXPECT_EQ(GetVehicleDefinitionLoadCount(), 2u);
    EXPECT_EQ(GetVehicleDefinition(1), before) << "the table unchanged";
    // A fresh registration shows how many ids were used. The nine end at 10, so this one gets 11;
    // had the second load registered them again, it would get 20.
    HuxPtr<HuxScript::Datum> later = SchemeTestKit::Parse("Later = { }");
    DefinitionRegistry::Register(later.Get());
    EXPECT_EQ(DefinitionRegistry::GetId(later.Get()), 11u) << "nothing was registered by the second load";
    // Both datums are let go when this test body ends, which is before TearDown shuts the registry
    // down, so they are taken out while they still exist.
    DefinitionRegistry::Unregister(equipment.Get());
    DefinitionRegistry::Unregister(later.Get());
}

TEST(VehicleEffectLayerTest, ALayerNameIsMatchedExactlyElseTheFrontParticles)
{
    // 16 is the answer for a name that is not found. The fifth row differs from the first only in
    // letter case and must fall back to 16 rather than give 15, while the 0 in the third row is a
    // real layer and not a sign of failure.
    struct Case
    {
        const char* name;
        uint32_t layer;
    } cases[] = {
        {"FWDP_Transparent:ParticlesBack", 15},
        {"WaterPassFront:ParticlesWaterFront", 17},
        {"FWDP_Transparent:WS_RenderGeometry_Wind", 0},
        {"LoadingScreen:FINAL_LoadingScreen", 27},
        {"fwdp_transparent:particlesback", 16},
        {"", 16},
        {nullptr, 16},
        {"NoSuchLayer", 16},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetVehicleEffectLayer(c.name), c.layer) << (c.name != nullptr ? c.name : "null");
}

// The data set's own files: every type loads with the keys the vehicle base reads, and each
// weapon is one of the vehicle and static-gun rows.
TEST(ShippedVehicleDefinitionsTest, EveryTypeReadsItsKeysAndAVehicleWeaponRow)
{
    // There is no fixture here, so the test clears the shared definitions and registry itself
    // before it mounts the real scripts.
    ReleaseVehicleDefinitions();
    DefinitionRegistry::Reset();
    {
        SchemeTestKit::ScriptsMount mount(SchemeTestKit::BundleScripts());
        LoadVehicleDefinitions();
        // Only the presence of these keys as numbers is checked, through the sign of ToNumber's
        // result. Their values are left free so the data can be tuned without touching the test.
        const char* floats[] = {"EntryDistance",     "VehicleMeshOffsetX", "VehicleMeshOffsetY",
                                "VehicleMeshOffsetZ", "SkurlOffsetX",       "SkurlOffsetY",
                                "VehicleMeshRotateTime", "VehicleMeshRotateAcc", "VehicleMeshScale",
                                "SettleMaxSecs",     "SettleMaxDist",      "OccupantDamage",
                                "DeathDelaySecs",    "Mass",               "BounceLevel",
                                "BounceFriction",    "AirFriction",        "WindResponse",
                                "GravityResponse",   "BounceFrictionVertical",
                                "VehicleCollisionIgnoreTime_OnMove", "VehicleCollisionIgnoreTime_OnJump",
                                "VehicleCollisionIgnoreTime_OnFire", "HUDEnterOffset"};
        for (uint32_t type = 0; type < kVehicleTypeCount; ++type)
        {
            const HuxScript::Datum* definition = GetVehicleDefinition(type);
            ASSERT_NE(definition, nullptr) << type;
            for (const char* key : floats)
            {
                float value = 0.0f;
                EXPECT_GE(HuxScript::ToNumber(definition, key, &value), 0) << GetVehicleTypeName(type) << " " << key;
            }
            uint32_t health = 0;
            EXPECT_GE(HuxScript::ToNumber(definition, "MaxHealth", &health), 0);
            EXPECT_GT(health, 0u) << GetVehicleTypeName(type);
            const std::string weapon = Text(definition, "VehicleWeapon");
            // Type 0 is the one type without a weapon, so its empty name must not be looked up in
            // the equipment table.
            if (type == 0)
                EXPECT_EQ(weapon, "");
            else
            {
                // The row has to fall in the half-open range from the first vehicle weapon up to
                // kEquipCount; a weapon carried on foot sits below it.
                const uint32_t row = GetEquipIndex(weapon.c_str());
                EXPECT_GE(row, kEquip_FirstVehicleWeapon) << weapon;
                EXPECT_LT(row, kEquipCount) << weapon;
            }
            const HuxScript::Datum* meshes = definition->Find("VehicleMeshes");
            ASSERT_NE(meshes, nullptr);
            // Counted after the merge, so a child name in a type's file that the defaults do not
            // have, such as a misspelt one, adds to the total and fails here.
            EXPECT_EQ(meshes->GetChildCount(), 5u);
            const HuxScript::Datum* particles = definition->Find("Particles");
            ASSERT_NE(particles, nullptr);
            EXPECT_EQ(particles->GetChildCount(), 16u);
        }
        EXPECT_EQ(SchemeTestKit::Reports(), "") << "every file read without a failure";
        // Released inside the block, while the scripts are still mounted; the registry is shut
        // down after it.
        ReleaseVehicleDefinitions();
    }
    DefinitionRegistry::Shutdown();
}
