/*
 * Does arithmetic and comparison on the four counts index by index, so that no ingredient makes up
 * for another.
 */
#include "Skurls/Equip/CraftingIngredients.h"

const char* const CraftingIngredients::kKeys[kCount] = {"DezeziRorovarEvero", "StickyDonkeyPaste", "BananaBombSeeds",
                                                         "TearsOfASkurl"};

void CraftingIngredients::Add(const CraftingIngredients& other)
{
    for (uint32_t i = 0; i < kCount; ++i)
        counts[i] += other.counts[i];
}

void CraftingIngredients::Subtract(const CraftingIngredients& other)
{
    // The counts are unsigned, so they are compared before subtracting: 3 less 5 gives 0 instead
    // of wrapping round.
    for (uint32_t i = 0; i < kCount; ++i)
        counts[i] = other.counts[i] < counts[i] ? counts[i] - other.counts[i] : 0;
}

bool CraftingIngredients::Covers(const CraftingIngredients& other) const
{
    for (uint32_t i = 0; i < kCount; ++i)
        if (counts[i] < other.counts[i])
            return false;
    return true;
}
