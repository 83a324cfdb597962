#include "Skurls/DataFields/WeaponPanelFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t PanelWeaponGrid(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t PanelWeaponPrompt(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t PanelWeaponAmmo(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t PanelWeaponDelay(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t PanelReserved(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t PanelWeaponIcon(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t PanelTeamInventory(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t PanelPromptEquipment(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t PanelWeaponIconState(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t PanelFullGrid(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t PanelWeaponDescription(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t PanelCraftingSlots(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {60, &PanelWeaponGrid},
    {61, &PanelWeaponPrompt},
    {62, &PanelWeaponAmmo},
    {63, &PanelWeaponDelay},
    {64, &PanelReserved},
    {66, &PanelReserved},
    {67, &PanelReserved},
    {68, &PanelReserved},
    {69, &PanelReserved},
    {70, &PanelReserved},
    {181, &PanelReserved},
    {664, &PanelReserved},
    {665, &PanelReserved},
    {667, &PanelReserved},
    {65, &PanelWeaponIcon},
    {175, &PanelTeamInventory},
    {180, &PanelPromptEquipment},
    {472, &PanelWeaponIconState},
    {517, &PanelFullGrid},
    {532, &PanelWeaponDescription},
    {663, &PanelCraftingSlots},
};
} // namespace

bool RegisterWeaponPanelFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
