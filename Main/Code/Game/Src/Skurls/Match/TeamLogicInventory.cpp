// The team logic's inventory: ammo and delays, ingredients and the crafting slots.
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"

namespace
{
// The result indexes the records directly, so the functions built on it need a current team of 0
// to 3.
uint32_t CurrentTeam()
{
    return uint32_t(BaseTurnStats::GetCurrentTeam());
}
} // namespace

uint8_t TeamLogic::GetCurrentTeamAmmo(uint32_t equip) const
{
    return GetAmmo(CurrentTeam(), equip);
}

uint8_t TeamLogic::GetCurrentTeamDelay(uint32_t equip) const
{
    return GetDelay(CurrentTeam(), equip);
}

// The ammo setters below all write through here, so an entry is marked changed even when the count
// stays the same.
void TeamLogic::StoreAmmo(uint32_t team, uint32_t equip, uint8_t count)
{
    m_block.teams[team].ammo[equip] = count;
    MarkEquipChanged(team, equip);
}

void TeamLogic::SetAmmo(uint32_t team, uint32_t equip, uint8_t count)
{
    StoreAmmo(team, equip, count);
}

void TeamLogic::SetAmmoCapped(uint32_t team, uint32_t equip, uint8_t count)
{
    // 255 must pass before the cap is applied, or infinite ammo would become 9. A count of 12 is
    // stored as 9.
    StoreAmmo(team, equip, count == kAmmo_Infinite ? kAmmo_Infinite : (count < kAmmo_Cap ? count : kAmmo_Cap));
}

void TeamLogic::SetDelay(uint32_t team, uint32_t equip, uint8_t turns)
{
    m_block.teams[team].delay[equip] = turns;
    MarkEquipChanged(team, equip);
}

void TeamLogic::AddAmmo(uint32_t team, uint32_t equip, uint8_t count)
{
    const uint32_t held = m_block.teams[team].ammo[equip];
    if (held == kAmmo_Infinite)
        return;
    // Summed in 32 bits so it cannot wrap before the cap: 7 held plus 5 gives 12, stored as 9.
    // Adding 255 makes the ammo infinite.
    const uint32_t sum = held + count;
    StoreAmmo(team, equip, count == kAmmo_Infinite ? kAmmo_Infinite : uint8_t(sum < kAmmo_Cap ? sum : kAmmo_Cap));
}

void TeamLogic::RemoveAmmo(uint32_t team, uint32_t equip, uint8_t count)
{
    const uint8_t held = m_block.teams[team].ammo[equip];
    if (held == kAmmo_Infinite)
        return;
    // Taking 5 from 3 leaves 0 rather than wrapping round to 254.
    StoreAmmo(team, equip, count > held ? 0 : uint8_t(held - count));
}

void TeamLogic::UseCurrentTeamAmmo(uint32_t equip, uint8_t count)
{
    RemoveAmmo(CurrentTeam(), equip, count);
}

// The cavern rule applies even when the inventory is not checked. A delay of 255 never equals 0,
// so such equipment stays unavailable whatever its ammo.
bool TeamLogic::IsEquipAvailable(uint32_t team, uint32_t equip, bool checkInventory) const
{
    const LandscapeMan* landscape = LandscapeMan::Get();
    if (landscape != nullptr && landscape->IsCavern() && !IsEquipEnabledInCaverns(equip))
        return false;
    if (!checkInventory)
        return true;
    if (IsVehicleWeaponEquip(equip) || IsStaticGunEquip(equip))
        return true;
    return m_block.teams[team].delay[equip] == 0 && m_block.teams[team].ammo[equip] != 0;
}

void TeamLogic::AddIngredients(uint32_t team, const CraftingIngredients& amounts)
{
    // The flags follow the amounts passed in, not a comparison of the totals before and after.
    for (uint32_t i = 0; i < CraftingIngredients::kCount; ++i)
        if (amounts.counts[i] != 0)
            m_ingredientChanged[team][i] = 1;
    m_block.teams[team].ingredients += amounts;
}

void TeamLogic::RemoveIngredients(uint32_t team, const CraftingIngredients& amounts)
{
    for (uint32_t i = 0; i < CraftingIngredients::kCount; ++i)
        if (amounts.counts[i] != 0)
            m_ingredientChanged[team][i] = 1;
    m_block.teams[team].ingredients -= amounts;
}

// A slot is free when its equip is kEquip_Nothing; done plays no part in the test.
int32_t TeamLogic::FindFreeCraftSlot(uint32_t team) const
{
    for (uint32_t s = 0; s < kEquipCount; ++s)
        if (m_block.teams[team].craft[s].equip == kEquip_Nothing)
            return int32_t(s);
    return -1;
}

void TeamLogic::StartCraftEntry(uint32_t team, uint32_t equip)
{
    const int32_t s = FindFreeCraftSlot(team);
    // With every slot taken the request is dropped without notice; HasFreeCraftSlot tells
    // beforehand.
    if (s >= 0)
        m_block.teams[team].craft[s].equip = equip, m_block.teams[team].craft[s].done = 0;
}

void TeamLogic::CancelCraftEntry(uint32_t team, uint32_t equip)
{
    // Only the first unfinished entry goes; a finished one of the same equipment stays.
    for (CraftSlot& slot : m_block.teams[team].craft)
        if (slot.equip == equip && slot.done == 0)
        {
            slot.equip = kEquip_Nothing, slot.done = 1;
            return;
        }
}

// Finishes the first unfinished entry of this equipment. If a finished one already exists, the
// slot is freed instead, so completing never adds a second finished entry: a done and an undone
// entry of one item end as one done entry and an empty slot.
void TeamLogic::CompleteCraftEntry(uint32_t team, uint32_t equip)
{
    CraftSlot* taken = nullptr;
    bool crafted = false;
    for (CraftSlot& slot : m_block.teams[team].craft)
    {
        if (taken == nullptr && slot.equip == equip && slot.done == 0)
            taken = &slot;
        else if (slot.equip == equip && slot.done == 1)
            crafted = true;
    }
    if (taken == nullptr)
        return;
    if (crafted)
        taken->equip = kEquip_Nothing;
    taken->done = 1;
}

void TeamLogic::RemoveCraftedEntry(uint32_t team, uint32_t equip)
{
    for (CraftSlot& slot : m_block.teams[team].craft)
        if (slot.equip == equip && slot.done == 1)
        {
            // done is still 1 here, which gives the slot the same form as any other empty one.
            slot.equip = kEquip_Nothing;
            return;
        }
}

bool TeamLogic::HasCraftedEquip(uint32_t team, uint32_t equip) const
{
    for (const CraftSlot& slot : m_block.teams[team].craft)
        if (slot.equip == equip && slot.done == 1)
            return true;
    return false;
}

// The preview lies over the stored slot: this function and GetCraftSlotEquip show it as unfinished
// with the previewed equipment, while the record and searches such as FindFreeCraftSlot are
// unaffected.
bool TeamLogic::IsCraftSlotDone(uint32_t team, uint32_t slot) const
{
    if (m_preview.team == team && m_preview.slot == slot)
        return false;
    return m_block.teams[team].craft[slot].done != 0;
}

uint32_t TeamLogic::GetCraftSlotEquip(uint32_t team, uint32_t slot) const
{
    if (m_preview.team == team && m_preview.slot == slot)
        return m_preview.equip;
    return m_block.teams[team].craft[slot].equip;
}

void TeamLogic::SetCraftPreview(uint32_t team, uint32_t equip, uint32_t slot)
{
    // The values follow the struct's order of equip, done, slot, team, which differs from the
    // parameter order.
    m_preview = {equip, 0, slot, team};
}

void TeamLogic::ClearCraftPreview()
{
    // Slot and team are set to 0xFFFFFFFF, which matches no real slot, so the stored entries show
    // through again.
    m_preview = {kEquip_Nothing, 1, 0xFFFFFFFFu, 0xFFFFFFFFu};
}

// Moves the valid entries to the front in their order and empties the rest: A, an invalid number,
// B becomes A, B, empty.
void TeamLogic::CompactCraftSlots(uint32_t team)
{
    CraftSlot* slots = m_block.teams[team].craft;
    uint32_t kept = 0;
    // kept never passes s, so no entry is overwritten before it is read. The range test comes
    // first, so IsValidEquip sees only numbers below kEquipCount.
    for (uint32_t s = 0; s < kEquipCount; ++s)
        if (slots[s].equip < kEquipCount && IsValidEquip(slots[s].equip))
        {
            slots[kept].equip = slots[s].equip;
            slots[kept].done = slots[s].done;
            ++kept;
        }
    for (; kept < kEquipCount; ++kept)
        slots[kept].equip = kEquip_Nothing, slots[kept].done = 1;
}
