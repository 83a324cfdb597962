#include "Skurls/Equip/EquipPanelData.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Screens/InGameHudScene.h"
#include "XBase/HuxPtr.h"

namespace
{
struct Placement
{
    uint16_t row = 0;
    uint16_t sortOrder = kEquipPanelUnplaced;
};

Placement g_placements[kEquipCount];

constexpr int32_t kPanelTeams = 4;
constexpr const char* kNoDescription = "** EQUIP DESCRIPTION NOT FOUND ADD ME IN TWEAK FILES **";

// A 16-bit key of a section: a missing key is reported by the path reader, a value that does
// not fit by the 16-bit one; either leaves the value.
void ReadUint16(const HuxScript::Datum* section, const char* key, uint16_t* out)
{
    const HuxScript::Datum* value = section->Find(key);
    if (value == nullptr)
    {
        uint32_t unused = 0;
        HuxScript::ToNumber(section, key, &unused);
        return;
    }
    HuxScript::ToNumber(value, out);
}
} // namespace

void LoadMobileEquipInfo(const char* path)
{
    HuxScript::InitialiseDatums();
    {
        const HuxPtr<HuxScript::Datum> file = HuxScript::Datum::Load(path);
        // A file read is the whole placement: what an earlier load placed (a game started before
        // in the process) is not kept where this file omits a row or refuses its value.
        if (file)
            UnloadMobileEquipInfo();
        for (uint32_t row = 0; file && row < kEquipCount; ++row)
        {
            int32_t next = -1;
            const HuxScript::Datum* section = file->FindNext(GetEquipName(row), &next);
            if (section == nullptr)
                continue;
            ReadUint16(section, "PanelRow", &g_placements[row].row);
            ReadUint16(section, "SortOrder", &g_placements[row].sortOrder);
        }
    }
    HuxScript::ShutdownDatums();
}

void UnloadMobileEquipInfo()
{
    std::fill(std::begin(g_placements), std::end(g_placements), Placement());
}

uint16_t GetEquipPanelRow(uint32_t index)
{
    return index < kEquipCount ? g_placements[index].row : 0;
}

uint16_t GetEquipPanelSortKey(uint32_t index)
{
    if (index >= kEquipCount || g_placements[index].sortOrder == kEquipPanelUnplaced)
        return kEquipPanelUnplaced;
    return uint16_t(g_placements[index].sortOrder + 10u * g_placements[index].row);
}

uint32_t GetEquipPanelVariant(uint32_t index)
{
    const int32_t panelTeam = GetWeaponPanelTeam();
    if (!MatchSpec::IsAvailable() || panelTeam == -1)
        return GetEquipVariant(index);
    // The panel's side comes from the HUD; one outside the match's sides shows plain rows.
    if (panelTeam < 0 || panelTeam >= kPanelTeams)
        return index;
    const uint32_t team = uint32_t(panelTeam);
    if (index == kEquip_Bazooka && MatchSpec::HasRank1(team))
        return kEquip_GoldenBazooka;
    if (index == kEquip_Grenade && MatchSpec::HasRank5(team))
        return kEquip_SilverGrenade;
    return index;
}

uint16_t GetEquipPanelIcon(uint32_t index)
{
    const EquipTableEntry* entry = GetEquipTableEntry(GetEquipPanelVariant(index));
    return entry != nullptr ? entry->iconUsable : 0;
}

uint16_t GetEquipPanelIconDelayed(uint32_t index)
{
    const EquipTableEntry* entry = GetEquipTableEntry(index);
    return entry != nullptr ? entry->iconDelayed : 0;
}

uint16_t GetEquipPanelIconUnavailable(uint32_t index)
{
    const EquipTableEntry* entry = GetEquipTableEntry(index);
    return entry != nullptr ? entry->iconUnavailable : 0;
}

void FormatEquipPromptKey(uint32_t index, char* buffer, size_t size)
{
    if (buffer == nullptr || size == 0)
        return;
    const uint32_t row = GetEquipPanelVariant(index);
    if (row >= kEquipCount)
        std::snprintf(buffer, size, "ERROR:Unknown equip ID <%d>", int(index));
    else
        std::snprintf(buffer, size, "Gui.WeaponPanel.%s.Prompt", GetEquipName(row));
}

XString GetEquipDisplayName(uint32_t index)
{
    const uint32_t row = GetEquipPanelVariant(index);
    if (row >= kEquipCount)
        return XString(GetEquipName(row));
    char key[160];
    FormatEquipPromptKey(index, key, sizeof(key));
    const XString translation = Gui::Translate(key);
    return translation.Compare(key) != 0 ? translation : XString(GetEquipName(row));
}

XString GetEquipDescription(uint32_t index)
{
    // The definition lookup maps the switches again: the side in play's variant shows its
    // description even on another side's panel.
    const HuxScript::Datum* definition = GetEquipDatum(GetEquipPanelVariant(index));
    const HuxScript::Datum* ingredients = definition != nullptr ? definition->Find("Ingredients") : nullptr;
    const char* key = nullptr;
    if (ingredients == nullptr || FAILED(HuxScript::AsText(ingredients, "?DescriptionLong", &key)) || key == nullptr)
        return XString(kNoDescription);
    return Gui::Translate(key);
}

bool IsEquipEnabledInCaverns(uint32_t index)
{
    bool enabled = true;
    if (const HuxScript::Datum* definition = GetEquipDatum(index))
        HuxScript::ToBool(definition, "EnableInCaverns", &enabled);
    return enabled;
}
