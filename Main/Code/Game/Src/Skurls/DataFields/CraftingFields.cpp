#include "Skurls/DataFields/CraftingFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t CraftCostSeeds(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CraftCostSauce(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CraftCostPaste(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CraftCostTears(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CraftStockSauce(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CraftStockPaste(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CraftStockSeeds(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CraftStockTears(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CraftUnused1(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CraftUnused2(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CraftResultList(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CraftCancelButton(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CraftDescription(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CraftYieldSeeds(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CraftYieldPaste(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CraftYieldSauce(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CraftYieldTears(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {29, &CraftCostSeeds},
    {170, &CraftCostSauce},
    {172, &CraftCostPaste},
    {174, &CraftCostTears},
    {164, &CraftStockSauce},
    {165, &CraftStockPaste},
    {166, &CraftStockSeeds},
    {167, &CraftStockTears},
    {168, &CraftUnused1},
    {169, &CraftUnused2},
    {171, &CraftResultList},
    {202, &CraftCancelButton},
    {309, &CraftDescription},
    {424, &CraftYieldSeeds},
    {425, &CraftYieldPaste},
    {426, &CraftYieldSauce},
    {427, &CraftYieldTears},
};
} // namespace

bool RegisterCraftingFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
