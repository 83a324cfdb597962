// The match description's equipment accessors: the teams' and the scheme's weapons, found by the
// equipment table's name of an equipment index, and the crafted weapon slots.
#include <cstddef>

#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Match/MatchFields.h"
#include "Skurls/Match/MatchSpec.h"
#include "XBase/HuxStringHelpers.h"

namespace
{
// A team or scheme list names its equipment as the table does, letter case aside.
bool NamesEquip(const XString& name, uint32_t equip)
{
    // The limit of SIZE_MAX leaves the comparison uncut, so both names have to match to their
    // ends; a name that is only the beginning of the other does not count.
    return HuxStrnicmp(name, GetEquipName(equip), SIZE_MAX) == 0;
}

const MatchFieldDesc& CraftedSlotsDesc()
{
    return kMatchRecord.fields[kMatchIndex_CraftedSlots];
}
} // namespace

// Each team's list holds the 51 scheme weapons, in table order.
void MatchSpec::SetNumTeams(uint32_t n)
{
    Match& match = g_Ms.m_Match;
    SetCount(kMatchRecord.fields[kMatchIndex_Teams], &match.Teams, n);
    // The count is read back after SetCount instead of trusting n, so the loop fills the teams the
    // description now holds.
    const uint32_t teams = GetNumTeams();
    for (uint32_t t = 0; t < teams; ++t)
    {
        MatchTeam& team = match.Teams.Slots[t];
        // This loop writes the count and the names but neither Ammo nor Delay. The names have to
        // be in place before SetTeamEquip is called, because it finds its entry by name and drops
        // the values when there is none.
        Write(team.Equip.Count, kMatchSchemeEquipCapacity);
        for (uint32_t k = 0; k < kMatchSchemeEquipCapacity; ++k)
            Write(team.Equip.Slots[k].Name, XString(GetEquipName(k)));
    }
}

// Has to run before SetSchemeEquipCrateSpawn, which looks entries up by the names written here.
// Slot k receives the name of equipment k; CrateSpawn is not set by this loop.
void MatchSpec::InitSchemeEquip()
{
    Match& match = g_Ms.m_Match;
    SetCount(kMatchRecord.fields[kMatchIndex_Equip], &match.Equip, kMatchSchemeEquipCapacity);
    for (uint32_t k = 0; k < kMatchSchemeEquipCapacity; ++k)
        Write(match.Equip.Slots[k].Name, XString(GetEquipName(k)));
}

namespace
{
// The first entry in use that names the equipment, or null.
template <class Array> auto FindEquip(Array& list, uint32_t count, uint32_t equip) -> decltype(&list.Slots[0])
{
    // The count comes from the match data, so the array's capacity bounds the loop as well. With a
    // capacity of 51, a count of 60 would still stop after slot 50.
    for (uint32_t k = 0; k < count && k < Array::kCapacity; ++k)
    {
        // The comparison below uses the name in place and does not go through Read, so the read is
        // reported explicitly.
        MatchSpec::OnFieldRead(&list.Slots[k].Name);
        if (NamesEquip(list.Slots[k].Name, equip))
            return &list.Slots[k];
    }
    return nullptr;
}
} // namespace

// equip is an index into the equipment table, not a slot of the list. If the team's list does not
// name that equipment, nothing is written.
void MatchSpec::SetTeamEquip(uint32_t t, uint32_t equip, uint8_t ammo, uint8_t delay)
{
    MatchTeam& team = Team(t);
    if (MatchTeamEquip* entry = FindEquip(team.Equip, Read(team.Equip.Count), equip))
    {
        Write(entry->Ammo, ammo);
        Write(entry->Delay, delay);
    }
}

// A result of 0 can mean either a stored 0 or equipment that the team's list does not name.
uint8_t MatchSpec::GetTeamEquipAmmo(uint32_t t, uint32_t equip)
{
    MatchTeam& team = Team(t);
    const MatchTeamEquip* entry = FindEquip(team.Equip, Read(team.Equip.Count), equip);
    return entry != nullptr ? Read(entry->Ammo) : 0;
}

uint8_t MatchSpec::GetTeamEquipDelay(uint32_t t, uint32_t equip)
{
    MatchTeam& team = Team(t);
    const MatchTeamEquip* entry = FindEquip(team.Equip, Read(team.Equip.Count), equip);
    return entry != nullptr ? Read(entry->Delay) : 0;
}

void MatchSpec::SetSchemeEquipCrateSpawn(uint32_t equip, bool on)
{
    Match& match = g_Ms.m_Match;
    if (MatchSchemeEquip* entry = FindEquip(match.Equip, Read(match.Equip.Count), equip))
        Write(entry->CrateSpawn, on);
}

bool MatchSpec::GetSchemeEquipCrateSpawn(uint32_t equip)
{
    Match& match = g_Ms.m_Match;
    const MatchSchemeEquip* entry = FindEquip(match.Equip, Read(match.Equip.Count), equip);
    // The null test comes first, so the field is read only for an entry that was found; equipment
    // missing from the list reports false.
    return entry != nullptr && Read(entry->CrateSpawn);
}

// ---- crafted slots ----

void MatchSpec::SetCraftedSlotCount(uint32_t n)
{
    SetCount(CraftedSlotsDesc(), &g_Ms.m_Match.CraftedSlots, n);
}

// The slot count has to be set first, since an index at or past it is ignored: with a count of 3,
// slot 2 is written and slot 3 is not. The slot keeps the equipment's name, not its index.
void MatchSpec::SetCraftedSlotEquip(uint32_t i, uint32_t equip)
{
    auto& slots = g_Ms.m_Match.CraftedSlots;
    if (i < Read(slots.Count))
        Write(slots.Slots[i].Name, XString(GetEquipName(equip)));
}

void MatchSpec::SetCraftedSlotAmmo(uint32_t i, uint8_t ammo)
{
    auto& slots = g_Ms.m_Match.CraftedSlots;
    if (i < Read(slots.Count))
        Write(slots.Slots[i].Ammo, ammo);
}

void MatchSpec::SetCraftedSlotDelay(uint32_t i, uint8_t delay)
{
    auto& slots = g_Ms.m_Match.CraftedSlots;
    if (i < Read(slots.Count))
        Write(slots.Slots[i].Delay, delay);
}

uint8_t MatchSpec::GetCraftedSlotAmmo(uint32_t i)
{
    auto& slots = g_Ms.m_Match.CraftedSlots;
    return i < Read(slots.Count) ? Read(slots.Slots[i].Ammo) : 0;
}

// Turns the stored name back into a table index, the reverse of SetCraftedSlotEquip. A slot
// outside the count gives kEquip_Nothing.
uint32_t MatchSpec::GetCraftedSlotEquip(uint32_t i)
{
    auto& slots = g_Ms.m_Match.CraftedSlots;
    return i < Read(slots.Count) ? GetEquipIndex(Read(slots.Slots[i].Name)) : kEquip_Nothing;
}

// Compares table indices rather than names, resolving each counted slot through
// GetCraftedSlotEquip. With no slots the answer is false, even for kEquip_Nothing.
bool MatchSpec::HasCraftedSlotEquip(uint32_t equip)
{
    const uint32_t count = Read(g_Ms.m_Match.CraftedSlots.Count);
    for (uint32_t i = 0; i < count; ++i)
        if (GetCraftedSlotEquip(i) == equip)
            return true;
    return false;
}

void MatchSpec::GetMatchBonuses(uint8_t* sauce, uint8_t* paste, uint8_t* seeds, uint8_t* tears)
{
    // A caller may pass null for a bonus it does not want. The others are set to 0 without reading
    // the description; the values kept per team come from GetTeamBonuses.
    for (uint8_t* out : {sauce, paste, seeds, tears})
        if (out != nullptr)
            *out = 0;
}
