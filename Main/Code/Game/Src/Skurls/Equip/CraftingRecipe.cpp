/*
 * Reads one equipment's recipe from its definition section and keeps it as a flat record that can
 * be copied bytewise. Load fills the costs, the yield, the turns, the description and the base,
 * but leaves the equipment, the craftable flags and the variation list alone; those come from
 * SetEquipment and AddVariation. The base is stored as a plain table row, and the reward switches
 * are applied only when it is asked for.
 */
#include "Skurls/Equip/CraftingRecipe.h"

#include <cstring>

#include "HuxScript/DatumConvert.h"
#include "Skurls/Equip/EquipTable.h"

namespace
{
// The four ingredient keys of a section, each from 0.
CraftingIngredients ReadCounts(const HuxScript::Datum* section)
{
    CraftingIngredients counts{};
    for (uint32_t i = 0; i < CraftingIngredients::kCount; ++i)
    {
        uint32_t count = 0;
        HuxScript::ToNumber(section, CraftingIngredients::kKeys[i], &count);
        counts.Set(i, count);
    }
    return counts;
}

// The row bearing the name as the table holds it: the lookup answers a reward variant for
// exactly "Bazooka" or "Grenade" while its switch is on, and a recipe read then must still
// name the plain row.
uint32_t BaseRow(const char* name)
{
    const uint32_t index = GetEquipIndex(name);
    if (index == kEquip_GoldenBazooka && std::strcmp(name, "Bazooka") == 0)
        return kEquip_Bazooka;
    if (index == kEquip_SilverGrenade && std::strcmp(name, "Grenade") == 0)
        return kEquip_Grenade;
    return index;
}
} // namespace

CraftingRecipe::CraftingRecipe()
    : m_loaded(0), m_reserved{}, m_equipment(kEquip_Nothing), m_base(kEquip_Nothing), m_cost(), m_yield(),
      m_variations{kEquip_Nothing, kEquip_Nothing, kEquip_Nothing, kEquip_Nothing, kEquip_Nothing}, m_variationCount(0),
      m_craftable{}, m_turns(0), m_description{}
{
}

void CraftingRecipe::Load(const HuxScript::Datum* section)
{
    m_cost = ReadCounts(section);
    m_turns = 0;
    HuxScript::ToNumber(section, "TurnsToCraft", &m_turns);
    XString description;
    HuxScript::ToString(section, "Description", &description);
    // At most 63 characters are copied into the zeroed 64 bytes, so a description of 70 loses its
    // last 7 and a terminator is always left for IsWellFormed to find.
    const uint32_t length = description.GetLength() < kDescriptionSize - 1 ? description.GetLength() : kDescriptionSize - 1;
    std::memset(m_description, 0, sizeof(m_description));
    std::memcpy(m_description, static_cast<const char*>(description), length);
    XString base;
    HuxScript::ToString(section, "IsAVariationOf", &base);
    m_base = base.GetLength() != 0 ? BaseRow(base) : kEquip_Nothing;
    const HuxScript::Datum* dismantle = section != nullptr ? section->Find("Dismantle") : nullptr;
    // Without a "Dismantle" section the yield equals the full cost, which is why the cost is read
    // first.
    m_yield = dismantle != nullptr ? ReadCounts(dismantle) : m_cost;
    m_loaded = 1;
}

void CraftingRecipe::SetEquipment(uint32_t equipment)
{
    m_equipment = equipment;
    for (uint8_t& flag : m_craftable)
        flag = 1;
}

uint32_t CraftingRecipe::GetVariationOf() const
{
    // Looked up at each call, so a switch changed after loading still shows.
    return GetEquipVariant(m_base);
}

void CraftingRecipe::AddVariation(uint32_t equipment)
{
    if (m_variationCount < kMaxVariations)
        m_variations[m_variationCount++] = equipment;
}

bool CraftingRecipe::IsWellFormed() const
{
    return m_equipment < kEquipCount && m_variationCount <= kMaxVariations &&
           std::memchr(m_description, 0, sizeof(m_description)) != nullptr;
}
