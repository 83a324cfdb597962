// A recipe read from a definition's "Ingredients" section: its cost, turns, description, base
// and dismantle yield, and the list of its variations.
#include <gtest/gtest.h>

#include <string>

#include "CraftingTestKit.h"
#include "Skurls/Equip/CraftingRecipe.h"
#include "Skurls/Equip/EquipTable.h"

using namespace CraftingTestKit;

namespace
{
CraftingRecipe Read(const std::string& ingredients)
{
    // Kept in a local so that the section found in it stays alive while Load reads it.
    HuxPtr<HuxScript::Datum> definition = Definition(ingredients);
    CraftingRecipe recipe;
    recipe.Load(definition->Find("Ingredients"));
    return recipe;
}

TEST(CraftingRecipeTest, ANewRecipeIsEmpty)
{
    CraftingRecipe recipe;
    EXPECT_FALSE(recipe.IsLoaded());
    EXPECT_EQ(recipe.GetEquipment(), kEquip_Nothing);
    EXPECT_EQ(recipe.GetVariationOf(), kEquip_Nothing);
    EXPECT_EQ(recipe.GetResultCount(), 0u);
    EXPECT_EQ(recipe.GetResult(0), kEquip_Nothing);
    EXPECT_EQ(recipe.GetTurnsToCraft(), 0u);
    EXPECT_STREQ(recipe.GetDescription(), "");
    // Filled with ones beforehand, so that the zeros must come from GetIngredients and not from
    // the variable's own start.
    CraftingIngredients cost{{1, 1, 1, 1}};
    recipe.GetIngredients(&cost);
    EXPECT_TRUE(Same(cost, CraftingIngredients{}));
    for (uint32_t t = 0; t < 4; ++t)
        EXPECT_FALSE(recipe.IsCraftableByTeam(t));
    // Naming an equipment is what opens the recipe to teams 0 to 3. Team 4 stays refused, being
    // past the last side.
    recipe.SetEquipment(5);
    EXPECT_EQ(recipe.GetEquipment(), 5u);
    for (uint32_t t = 0; t < 4; ++t)
        EXPECT_TRUE(recipe.IsCraftableByTeam(t)) << "every side once it names an equipment";
    EXPECT_FALSE(recipe.IsCraftableByTeam(4));
}

TEST(CraftingRecipeTest, TheSectionGivesCostTurnsDescriptionBaseAndYield)
{
    const std::string eighty(80, 'd');
    struct Case
    {
        const char* what;
        std::string ingredients;
        CraftingIngredients cost, yield;
        uint32_t turns;
        std::string description;
        uint32_t base;
    };
    // Without a dismantle section the yield equals the cost. With one, the section replaces the
    // cost entirely: a cost of {1, 2, 3, 4} yields {0, 0, 2, 0}, the unnamed ingredients counting
    // zero. An unknown base reads as kEquipCount, which keeps it apart from the kEquip_Nothing of
    // an empty or missing one.
    const Case cases[] = {
        {"the yield is the cost", Recipe({{1, 2, 3, 4}}, 2, "Shotgun"), {{1, 2, 3, 4}}, {{1, 2, 3, 4}}, 2, "Text.Key",
         GetEquipIndex("Shotgun")},
        {"a dismantle section of seeds alone",
         Recipe({{1, 2, 3, 4}}, 1) + " Dismantle = { BananaBombSeeds = 2; }", {{1, 2, 3, 4}}, {{0, 0, 2, 0}}, 1,
         "Text.Key", kEquip_Nothing},
        {"a base no row bears", Recipe({{0, 0, 0, 0}}, 1, "NoSuchWeapon"), {}, {}, 1, "Text.Key", kEquipCount},
        {"a description of 80 characters",
         "TurnsToCraft = 3; Description = \"" + eighty + "\"; IsAVariationOf = \"\";", {}, {}, 3,
         std::string(63, 'd'), kEquip_Nothing},
        {"every key missing", "", {}, {}, 0, "", kEquip_Nothing},
    };
    for (const Case& c : cases)
    {
        const CraftingRecipe recipe = Read(c.ingredients);
        // This holds for the empty section too: being loaded depends on the section having been
        // read, not on any key in it.
        EXPECT_TRUE(recipe.IsLoaded()) << c.what;
        CraftingIngredients cost, yield;
        recipe.GetIngredients(&cost);
        recipe.GetDismantleYield(&yield);
        EXPECT_TRUE(Same(cost, c.cost)) << c.what << ": " << Show(cost);
        EXPECT_TRUE(Same(yield, c.yield)) << c.what << ": " << Show(yield);
        EXPECT_EQ(recipe.GetTurnsToCraft(), c.turns) << c.what;
        EXPECT_EQ(std::string(recipe.GetDescription()), c.description) << c.what;
        EXPECT_EQ(recipe.GetVariationOf(), c.base) << c.what;
    }
}

// The variant is what the base shows while the golden switch is on; the recipe keeps the row,
// even when it was read while the switch was on.
TEST(CraftingRecipeTest, ABazookaBaseShowsTheGoldenBazookaOnlyWhileItsSwitchIsOn)
{
    for (const bool onWhileRead : {false, true})
    {
        SetGoldenBazookaActive(onWhileRead);
        const CraftingRecipe recipe = Read(Recipe({{1, 0, 0, 0}}, 1, "Bazooka"));
        SetGoldenBazookaActive(false);
        // GetBaseRow ignores the switch, while GetVariationOf asks it at each call. The same
        // recipe therefore changes its answer below without being read again.
        EXPECT_EQ(recipe.GetBaseRow(), kEquip_Bazooka) << "read with the switch " << onWhileRead;
        EXPECT_EQ(recipe.GetVariationOf(), kEquip_Bazooka);
        SetGoldenBazookaActive(true);
        EXPECT_EQ(recipe.GetVariationOf(), kEquip_GoldenBazooka);
        // The switch outlives the recipe, so it is turned off again before the next pass and the
        // tests that follow.
        SetGoldenBazookaActive(false);
    }
}

TEST(CraftingRecipeTest, TheVariationListHoldsFive)
{
    CraftingRecipe recipe;
    // Six are added, 10 to 15. The sixth finds the list full and is dropped, leaving the first
    // five in the order they came.
    for (uint32_t e = 10; e < 16; ++e)
        recipe.AddVariation(e);
    ASSERT_EQ(recipe.GetResultCount(), 5u);
    for (uint32_t n = 0; n < 5; ++n)
        EXPECT_EQ(recipe.GetResult(n), 10 + n);
    EXPECT_EQ(recipe.GetResult(5), kEquip_Nothing);
}
} // namespace
