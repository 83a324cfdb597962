// The equipment loader over a folder mounted as "scripts:": the defaults merged into each row's
// file section by section, the definition and its "Poser" sections numbered in row order,
// nested loads counted, a row without a file left without a definition.
#include <gtest/gtest.h>

#include <string>

#include "../GameTestKit.h"
#include "../Schemes/SchemeTestKit.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/Equip/DefinitionRegistry.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Equip/EquipTable.h"

namespace
{
constexpr const char* kDefaults = "Defaults = {\n"
                                  "    Gadget = { Speed = 5.0; Mass = 2.0; }\n"
                                  "    EnableInCaverns = true;\n"
                                  "    Poser = { DrawDelay = 0.5; Anim = \"Hold\"; }\n"
                                  "}\n";
// Bazooka writes one gadget key and three poses; Grenade writes no pose.
constexpr const char* kBazooka = "Rocket = {\n"
                                 "    Gadget = { Speed = 9.0; }\n"
                                 "    Poser = { Anim = \"A\"; }\n"
                                 "    Poser = { Anim = \"B\"; }\n"
                                 "    poser = { DrawDelay = 2.0; }\n"
                                 "}\n";
constexpr const char* kGrenade = "Grenade = { EnableInCaverns = false; }\n";

class EquipLoader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(GetEquipDefinitionLoadCount(), 0) << "no load held by an earlier test";
        folder.Write("Scripts/Equip/Defaults.txt", kDefaults);
        folder.Write("Scripts/Equip/Bazooka.txt", kBazooka);
        folder.Write("Scripts/Equip/Grenade.txt", kGrenade);
        mount = std::make_unique<SchemeTestKit::ScriptsMount>(folder.path);
    }
    void TearDown() override
    {
        while (GetEquipDefinitionLoadCount() > 0)
            UnloadEquipDefinitions();
        mount.reset();
    }

    static float Float(const HuxScript::Datum* datum, const char* path)
    {
        float value = -1.0f;
        HuxScript::ToNumber(datum, path, &value);
        return value;
    }
    static std::string Text(const HuxScript::Datum* datum, const char* path)
    {
        const char* value = nullptr;
        HuxScript::AsText(datum, path, &value);
        return value != nullptr ? value : "";
    }

    GameTestKit::ScratchFolder folder;
    std::unique_ptr<SchemeTestKit::ScriptsMount> mount;
};

TEST_F(EquipLoader, ADefaultStandsBesideAWrittenKeyAndEveryPoseGetsTheDefaultsAndAnId)
{
    LoadEquipDefinitions();
    const HuxScript::Datum* bazooka = GetEquipDatum(0);
    ASSERT_NE(bazooka, nullptr);
    EXPECT_STREQ(bazooka->GetNameText(), "Bazooka") << "named for its row, whatever the file calls it";
    EXPECT_EQ(Float(bazooka, "Gadget.Speed"), 9.0f) << "the file's own value";
    EXPECT_EQ(Float(bazooka, "Gadget.Mass"), 2.0f) << "the default beside it";
    bool caverns = false;
    EXPECT_EQ(HuxScript::ToBool(bazooka, "EnableInCaverns", &caverns), S_OK);
    EXPECT_TRUE(caverns);

    // The definition, then its three poses in file order, each with the defaults merged in.
    EXPECT_EQ(DefinitionRegistry::GetId(bazooka), 1u);
    int32_t next = -1;
    const char* anims[] = {"A", "B", "Hold"};
    const float delays[] = {0.5f, 0.5f, 2.0f};
    for (uint32_t pose = 0; pose < 3; ++pose)
    {
        const HuxScript::Datum* poser = bazooka->FindNext("Poser", &next);
        ASSERT_NE(poser, nullptr) << pose;
        EXPECT_EQ(DefinitionRegistry::GetId(poser), 2u + pose);
        EXPECT_EQ(Text(poser, "Anim"), anims[pose]) << pose;
        EXPECT_EQ(Float(poser, "DrawDelay"), delays[pose]) << pose;
    }
    EXPECT_EQ(bazooka->FindNext("Poser", &next), nullptr);

    // Grenade's own key wins; it takes the defaults' pose itself, numbered after its definition.
    const HuxScript::Datum* grenade = GetEquipDatum(1);
    ASSERT_NE(grenade, nullptr);
    EXPECT_EQ(DefinitionRegistry::GetId(grenade), 5u);
    bool grenadeCaverns = true;
    HuxScript::ToBool(grenade, "EnableInCaverns", &grenadeCaverns);
    EXPECT_FALSE(grenadeCaverns);
    int32_t grenadePose = -1;
    const HuxScript::Datum* shared = grenade->FindNext("Poser", &grenadePose);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(DefinitionRegistry::GetDefinition(6), shared);
    EXPECT_EQ(Text(shared, "Anim"), "Hold");
}

TEST_F(EquipLoader, ARowWithoutAFileHasNoDefinitionAndTheFailureIsLogged)
{
    LoadEquipDefinitions();
    EXPECT_EQ(GetEquipDatum(2), nullptr);
    EXPECT_EQ(GetEquipDatum(77), nullptr);
    EXPECT_NE(SchemeTestKit::Reports().find("ClusterBomb.txt"), std::string::npos) << SchemeTestKit::Reports();
    EXPECT_EQ(GetEquipDatum(78), nullptr);
}

TEST_F(EquipLoader, NestedLoadsKeepEveryDefinitionUntilTheLastUnload)
{
    UnloadEquipDefinitions(); // without a load: nothing, the count stays at 0
    EXPECT_EQ(GetEquipDefinitionLoadCount(), 0);
    LoadEquipDefinitions();
    const HuxScript::Datum* bazooka = GetEquipDatum(0);
    ASSERT_NE(bazooka, nullptr);
    LoadEquipDefinitions();
    EXPECT_EQ(GetEquipDatum(0), bazooka) << "a nested load reads nothing again";
    UnloadEquipDefinitions();
    EXPECT_EQ(GetEquipDatum(0), bazooka);
    EXPECT_EQ(DefinitionRegistry::GetDefinition(1), bazooka);
    UnloadEquipDefinitions();
    EXPECT_EQ(GetEquipDatum(0), nullptr);
    EXPECT_EQ(DefinitionRegistry::GetDefinition(1), nullptr);
    EXPECT_EQ(GetEquipDefinitionLoadCount(), 0);
}

// With the golden switch on the Bazooka's row reads the GoldenBazooka's definition; a new load
// after the last unload numbers from 1 again.
TEST_F(EquipLoader, TheVariantReadsItsOwnDefinitionAndAReloadNumbersAfresh)
{
    folder.Write("Scripts/Equip/GoldenBazooka.txt", "GoldenBazooka = { Gadget = { Speed = 12.0; } }\n");
    LoadEquipDefinitions();
    SetGoldenBazookaActive(true);
    const HuxScript::Datum* golden = GetEquipDatum(0);
    SetGoldenBazookaActive(false);
    ASSERT_NE(golden, nullptr);
    EXPECT_STREQ(golden->GetNameText(), "GoldenBazooka");
    EXPECT_EQ(golden, GetEquipDatum(51));
    UnloadEquipDefinitions();
    LoadEquipDefinitions();
    EXPECT_EQ(DefinitionRegistry::GetId(GetEquipDatum(0)), 1u);
}
} // namespace
