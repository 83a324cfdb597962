// CraftingRecipe: what crafting one equipment costs, what dismantling one gives back, how many
// turn hand-overs either takes, its short description and the base equipment it is a variation
// of. The crafting manager keeps one per equipment row, read from the "Ingredients" section of
// the row's definition, and lists under each base the recipes that name it; crafting tasks hold
// copies. It lies in snapshot blocks as it is: every byte is set by the constructor.
#pragma once

#include <cstdint>

#include "Skurls/Equip/CraftingIngredients.h"
#include "XBase/XString.h"

namespace HuxScript
{
class Datum;
}

class CraftingRecipe
{
public:
    static constexpr uint32_t kMaxVariations = 5;
    static constexpr uint32_t kTeams = 4;
    static constexpr uint32_t kDescriptionSize = 64;

    // Not loaded, for "Nothing", based on nothing, free of cost, no variations, craftable by
    // no side, no turns, no description.
    CraftingRecipe();

    // Fills the recipe from an "Ingredients" section and marks it loaded; a missing key keeps
    // its starting value (0, or no base) and is reported by the datum reader.
    void Load(const HuxScript::Datum* section);
    bool IsLoaded() const { return m_loaded != 0; }
    // The equipment it makes; setting it lets every side craft it.
    void SetEquipment(uint32_t equipment);
    uint32_t GetEquipment() const { return m_equipment; }
    // The base equipment as the reward switches show it (the golden bazooka for the bazooka
    // while its switch is on); "Nothing" for none, 78 for a name no row bears.
    uint32_t GetVariationOf() const;
    // The base row itself, whatever the switches say.
    uint32_t GetBaseRow() const { return m_base; }
    void GetIngredients(CraftingIngredients* out) const { *out = m_cost; }
    void GetDismantleYield(CraftingIngredients* out) const { *out = m_yield; }
    // Lists a recipe naming this one as its base; a full list stays as it is.
    void AddVariation(uint32_t equipment);
    uint32_t GetResultCount() const { return m_variationCount; }
    // The n-th listed variation; "Nothing" past the list.
    uint32_t GetResult(uint32_t n) const { return n < m_variationCount ? m_variations[n] : 50u; }
    // False for a side past the four.
    bool IsCraftableByTeam(uint32_t team) const { return team < kTeams && m_craftable[team] != 0; }
    uint32_t GetTurnsToCraft() const { return m_turns; }
    XString GetDescription() const { return XString(m_description); }

    // Whether the bytes (a copy from a snapshot) hold a recipe this class could have made: an
    // equipment row, at most five variations, a terminated description.
    bool IsWellFormed() const;

private:
    uint8_t m_loaded;
    [[maybe_unused]] uint8_t m_reserved[3]; // keeps the record's layout
    uint32_t m_equipment;
    uint32_t m_base;
    CraftingIngredients m_cost;
    CraftingIngredients m_yield;
    uint32_t m_variations[kMaxVariations];
    uint32_t m_variationCount;
    uint8_t m_craftable[kTeams];
    uint32_t m_turns;
    char m_description[kDescriptionSize];
};

static_assert(sizeof(CraftingRecipe) == 140, "a recipe is 140 bytes in snapshots");
