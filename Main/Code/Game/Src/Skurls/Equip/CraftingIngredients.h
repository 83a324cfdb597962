// CraftingIngredients: four crafting ingredient counts, by index "DezeziRorovarEvero",
// "StickyDonkeyPaste", "BananaBombSeeds", "TearsOfASkurl". Team stocks, recipe costs and
// dismantle yields are all of this type. It stays a trivial aggregate because it lies inside
// snapshot blocks that are cleared and copied as bytes: CraftingIngredients{} has four zero
// counts, CraftingIngredients{{a, b, c, d}} the four in index order.
#pragma once

#include <cstdint>

struct CraftingIngredients
{
    static constexpr uint32_t kCount = 4;
    // The definition files' key of each index.
    static const char* const kKeys[kCount];

    uint32_t counts[kCount];

    // The count of an ingredient; 0 past the four.
    uint32_t Get(uint32_t index) const { return index < kCount ? counts[index] : 0; }
    // Past the four: nothing.
    void Set(uint32_t index, uint32_t count)
    {
        if (index < kCount)
            counts[index] = count;
    }
    // Each count plus the other's; the sum wraps as the counts' type does.
    void Add(const CraftingIngredients& other);
    // Each count less the other's, none below 0.
    void Subtract(const CraftingIngredients& other);
    // Whether every count is at least the other's.
    bool Covers(const CraftingIngredients& other) const;

    CraftingIngredients& operator+=(const CraftingIngredients& other)
    {
        Add(other);
        return *this;
    }
    CraftingIngredients& operator-=(const CraftingIngredients& other)
    {
        Subtract(other);
        return *this;
    }
};

static_assert(sizeof(CraftingIngredients) == 16, "four counts");
