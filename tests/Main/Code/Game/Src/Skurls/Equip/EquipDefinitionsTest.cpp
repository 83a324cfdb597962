// The equipment definitions put in the table: each is numbered as it comes in, then its "Poser"
// sections in their order, so game state holding these ids means the same datums in every
// process that put the same table in, before any gadget has been set up.
#include <gtest/gtest.h>

#include <cstring>

#include "HuxScript/Datum.h"
#include "Skurls/Equip/DefinitionRegistry.h"
#include "Skurls/Equip/EquipDefinitions.h"

namespace
{
HuxPtr<HuxScript::Datum> Load(const char* text)
{
    return HuxScript::Datum::Load("definition", text, text + std::strlen(text));
}

TEST(EquipDefinitionsTest, EachDefinitionAndItsPoserSectionsAreNumberedAsTheyComeIn)
{
    DefinitionRegistry::Reset();
    HuxPtr<HuxScript::Datum> gun = Load("Gun = { Gadget = { NumBullets = 2; } Poser = { A = 1; } Sound = { } poser = { A = 2; } }");
    HuxPtr<HuxScript::Datum> bat = Load("Bat = { Gadget = { } Poser = { A = 3; } }");
    ASSERT_TRUE(gun && bat);
    ASSERT_EQ(gun->GetChildCount(), 4u);
    SetEquipDefinition(5, gun.Get());
    SetEquipDefinition(11, bat.Get());
    EXPECT_EQ(DefinitionRegistry::GetDefinition(1), gun.Get());
    EXPECT_EQ(DefinitionRegistry::GetDefinition(2), gun->GetChild(1));
    EXPECT_EQ(DefinitionRegistry::GetDefinition(3), gun->GetChild(3)) << "the second, named in any case; the sound left out";
    EXPECT_EQ(DefinitionRegistry::GetDefinition(4), bat.Get());
    EXPECT_EQ(DefinitionRegistry::GetDefinition(5), bat->GetChild(1));
    EXPECT_EQ(DefinitionRegistry::GetDefinition(6), nullptr);
    // A gadget's set-up asks again and is given the number the table's entry already has.
    EXPECT_EQ(DefinitionRegistry::GetId(gun.Get()), 1u);
    EXPECT_EQ(DefinitionRegistry::GetId(gun->Find("Poser")), 2u);
    SetEquipDefinition(5, nullptr);
    SetEquipDefinition(11, nullptr);
    EXPECT_EQ(GetEquipDatum(5), nullptr);
    DefinitionRegistry::Reset();
}
} // namespace
