#include "Skurls/DataFields/CraftingIngredientFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t CraftingIngredientField379(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CraftingIngredientField380(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CraftingIngredientField381(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CraftingIngredientField382(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CraftingIngredientField383(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CraftingIngredientField384(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CraftingIngredientField385(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CraftingIngredientField386(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CraftingIngredientField387(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CraftingIngredientField388(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CraftingIngredientField389(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CraftingIngredientField545(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CraftingIngredientField546(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {379, &CraftingIngredientField379},
    {380, &CraftingIngredientField380},
    {381, &CraftingIngredientField381},
    {382, &CraftingIngredientField382},
    {383, &CraftingIngredientField383},
    {384, &CraftingIngredientField384},
    {385, &CraftingIngredientField385},
    {386, &CraftingIngredientField386},
    {387, &CraftingIngredientField387},
    {388, &CraftingIngredientField388},
    {389, &CraftingIngredientField389},
    {545, &CraftingIngredientField545},
    {546, &CraftingIngredientField546},
};
} // namespace

bool RegisterCraftingIngredientFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
