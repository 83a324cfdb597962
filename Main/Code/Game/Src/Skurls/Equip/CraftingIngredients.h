// CraftingIngredients: a team's four crafting ingredient counts (sauce, paste, seeds, tears), as
// crates hand them out and crafting spends them.
#pragma once

#include <cstdint>

struct CraftingIngredients
{
    static constexpr uint32_t kCount = 4;
    uint32_t counts[kCount];

    // Adds each count; the sum wraps as the counts' type does.
    CraftingIngredients& operator+=(const CraftingIngredients& other)
    {
        for (uint32_t i = 0; i < kCount; ++i)
            counts[i] += other.counts[i];
        return *this;
    }
    // Takes each count away, none below 0.
    CraftingIngredients& operator-=(const CraftingIngredients& other)
    {
        for (uint32_t i = 0; i < kCount; ++i)
            counts[i] = other.counts[i] < counts[i] ? counts[i] - other.counts[i] : 0;
        return *this;
    }
};

static_assert(sizeof(CraftingIngredients) == 16, "four counts");
