/*
 * Answers field requests by turning the request's context into an equipment index, reading that
 * weapon's entry in g_CurrentScheme and finding the stored value's position in the setting's value
 * map. The steps share StepBody and the ammo and delay lists share ListBody, with a Setting
 * constant telling them which option is meant. Steps and the summary add a missing scheme entry,
 * even when they only show it, while the lists just look. kFields ties the handlers to their
 * indices for Find. The one state kept between requests here is the summary's label cache, which
 * lasts until ResetLabels.
 */
#include "Skurls/DataFields/WeaponOptionFields.h"

#include <cstdio>
#include <string>
#include <vector>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/DataFields/SchemeFieldSteps.h"
#include "Skurls/Equip/EquipPanelData.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gui/GuiLanguage.h"
#include "Skurls/Schemes/SchemeList.h"

namespace
{
using namespace SchemeFieldSteps;

// What the shared bodies need to know about an option: the key it is stored under in the weapon's
// datum, the map listing its choices, and whether it is stored as a bool instead of a number.
struct Setting
{
    const char* key;
    SchemeOptionMapping mapping;
    bool isFlag;
};
constexpr Setting kAmmo = {"ammo", kMapping_Ammo, false};
constexpr Setting kDelay = {"delay", kMapping_Delay, false};
constexpr Setting kCanDrop = {"candrop", kMapping_CanDrop, true};

constexpr const char* kAmmoLabel = "Gui.WeaponOptions.Ammo";
constexpr const char* kDelayLabel = "Gui.WeaponOptions.Delay";

struct Labels
{
    std::string ammo;
    std::string delay;
    bool filled = false;
};
// Empty until a summary runs with the language tables loaded; a summary built before that has
// blanks where the labels go.
Labels s_labels;

// The equipment index a weapon row names; -1 for another type, index 0, or a row past the
// table (whose name would be the placeholder and must not become a scheme entry).
int32_t WeaponOf(const cNDS_FieldRequest& request)
{
    const int32_t row = ContextRow(request, EquipRowType());
    // The sign is tested first because the cast would turn -1 into a huge index.
    return row >= 0 && IsValidEquip(static_cast<uint32_t>(row)) ? row : -1;
}

// The weapon's entry in the current scheme, added with nothing set when it has none.
HuxScript::Datum* FindOrAddWeapon(uint32_t equip)
{
    const char* name = GetEquipName(equip);
    if (HuxScript::Datum* found = g_CurrentScheme.FindEquipment(name))
        return found;
    g_CurrentScheme.AddEquipment(name, 0, 0, false);
    // Looked up again to get the entry just added. The result can still be null, so StepBody tests
    // it before writing and ValueOf accepts null.
    return g_CurrentScheme.FindEquipment(name);
}

// A weapon without an entry reads as 0, the same as one whose setting is zero. Numbers keep only
// their low byte, so a stored 0x105 reads as 5; PositionOf masks the map's values the same way, or
// the two would not match.
uint32_t ValueOf(const HuxScript::Datum* weapon, const Setting& setting)
{
    if (weapon == nullptr)
        return 0;
    if (setting.isFlag)
        return HuxScript::GetBool(weapon, setting.key) ? 1u : 0u;
    return HuxScript::GetUint(weapon, setting.key) & 0xFFu;
}

// The first entry of the map holding the value; -1 when none does.
int32_t PositionOf(SchemeOptionMapping mapping, uint32_t value)
{
    const ValueMapBase* map = SchemeOptions::GetMap(mapping);
    // A missing map counts as an empty one, so the loop is skipped and the answer is -1.
    const uint32_t count = map != nullptr ? map->GetCount() : 0u;
    for (uint32_t i = 0; i < count; ++i)
        if ((SchemeOptions::GetValueAt(mapping, static_cast<int32_t>(i)) & 0xFFu) == value)
            return static_cast<int32_t>(i);
    return -1;
}

// The result is never null: a value the map lacks, or one without a display string, gives "".
// StepBody relies on this when it tests the first character.
const char* TextOf(SchemeOptionMapping mapping, uint32_t value)
{
    const int32_t position = PositionOf(mapping, value);
    const ValueMapBase* map = SchemeOptions::GetMap(mapping);
    const char* text = position >= 0 && map != nullptr ? map->GetDisplayString(static_cast<uint32_t>(position)) : nullptr;
    return text != nullptr ? text : "";
}

// Serves both showing and pressing: without m_bSet the setting is shown and not stepped. It
// answers 0 for a null request or a missing map, and 1 with blank text when the context names no
// weapon.
uint32_t StepBody(const Setting& setting, cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    BlankText(*request);
    const ValueMapBase* map = SchemeOptions::GetMap(setting.mapping);
    if (map == nullptr)
        return 0;
    const int32_t equip = WeaponOf(*request);
    if (equip < 0)
        return 1;
    HuxScript::Datum* weapon = FindOrAddWeapon(static_cast<uint32_t>(equip));
    // Read once, before the step. The text and the scale below both describe this value, so the
    // request that carries the press still answers with the old setting and a later one shows the
    // new.
    const uint32_t value = ValueOf(weapon, setting);
    const char* text = TextOf(setting.mapping, value);
    if (text[0] != '\0')
        ShowTextID(*request, text);
    if (!IsCurrentSchemeEditable())
        request->m_bSet = false;
    if (request->m_bSet && weapon != nullptr)
    {
        // A value the map lacks steps on as if it were the first entry's.
        const int32_t position = PositionOf(setting.mapping, value);
        const uint32_t count = map->GetCount();
        const uint32_t next = position >= 0 ? static_cast<uint32_t>(position) + 1 : 1u;
        // With four entries, position 1 steps to 2, and position 3 gives 4 % 4 = 0 and wraps to
        // the first. The count test avoids a division by zero on an empty map.
        const uint32_t stepped = count != 0 ? next % count : next;
        const uint32_t newValue = SchemeOptions::GetValueAt(setting.mapping, static_cast<int32_t>(stepped));
        if (setting.isFlag)
            HuxScript::SetBool(weapon, setting.key, newValue != 0);
        else
            HuxScript::SetNumber(weapon, setting.key, newValue);
        g_CurrentScheme.SetModified(true);
    }
    if (setting.mapping == kMapping_CanDrop)
    {
        // The flag is shown through size: scale 1 on all three axes when it is set, 0 when it is
        // not.
        const float scale = value != 0 ? 1.0f : 0.0f;
        request->m_Scale[0] = request->m_Scale[1] = request->m_Scale[2] = scale;
        request->m_bHasTransform = true;
        request->m_bApplyResource = 0;
    }
    return 1;
}

// One row per value of the map, the weapon's value selected (the first row when the map lacks
// it); 0 without a store that holds ids.
uint32_t ValueRows(cNDS_FieldRequest& request, SchemeOptionMapping mapping, int32_t selected)
{
    const ValueMapBase* map = SchemeOptions::GetMap(mapping);
    const uint32_t count = map != nullptr ? map->GetCount() : 0u;
    std::vector<uint32_t> ids;
    for (uint32_t i = 0; i < count; ++i)
        ids.push_back(SchemeRow(i));
    if (BeginIdList(request, count + 1) == nullptr)
        return 0;
    FillRows(request, ids.data(), count, selected);
    return 1;
}

uint32_t ListBody(const Setting& setting, cNDS_FieldRequest* request)
{
    if (request == nullptr || request->m_pStore == nullptr)
        return 0;
    // Stays 0 when the context names no weapon, so the list still gets its rows, with the row for
    // value 0 selected.
    uint32_t value = 0;
    const int32_t equip = WeaponOf(*request);
    if (equip >= 0)
        value = ValueOf(g_CurrentScheme.FindEquipment(GetEquipName(static_cast<uint32_t>(equip))), setting);
    const int32_t position = PositionOf(setting.mapping, value);
    return ValueRows(*request, setting.mapping, position >= 0 ? position : 0);
}

uint32_t CanDropList(cNDS_FieldRequest* request)
{
    if (request == nullptr || request->m_pStore == nullptr)
        return 0;
    const uint32_t context = request->m_InID;
    // Unlike ListBody, a context that names no row leaves the selection at -1 instead of the row
    // for value 0.
    int32_t selected = -1;
    if ((context >> 16) != 0 && (context & 0xFFFFu) != 0)
    {
        // The low half of an id is the index plus one, so 5 there means equipment 4 and 0 means
        // none.
        const uint32_t equip = (context & 0xFFFFu) - 1;
        const uint32_t value = ValueOf(g_CurrentScheme.FindEquipment(GetEquipName(equip)), kCanDrop);
        const int32_t position = PositionOf(kCanDrop.mapping, value);
        selected = position >= 0 ? position : 0;
    }
    return ValueRows(*request, kCanDrop.mapping, selected);
}

std::string Translated(const char* id)
{
    return Gui::Translate(id);
}

uint32_t Summary(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    BlankText(*request);
    // Tested before the weapon is looked up, so a missing map answers 0 without adding an entry to
    // the scheme.
    if (SchemeOptions::GetMap(kMapping_Ammo) == nullptr || SchemeOptions::GetMap(kMapping_Delay) == nullptr)
        return 0;
    const int32_t equip = WeaponOf(*request);
    if (equip < 0)
        return 1;
    const HuxScript::Datum* weapon = FindOrAddWeapon(static_cast<uint32_t>(equip));
    std::string name = GetEquipName(static_cast<uint32_t>(equip));
    std::string ammo = TextOf(kMapping_Ammo, ValueOf(weapon, kAmmo));
    const std::string delay = TextOf(kMapping_Delay, ValueOf(weapon, kDelay));
    if (Gui::IsLanguageLoaded())
    {
        // The labels are translated once and then reused, so after a change of language they stay
        // in the old one until ResetLabels clears the filled flag along with them.
        if (!s_labels.filled)
        {
            s_labels.ammo = Translated(kAmmoLabel);
            s_labels.delay = Translated(kDelayLabel);
            s_labels.filled = true;
        }
        char prompt[96];
        FormatEquipPromptKey(static_cast<uint32_t>(equip), prompt, sizeof(prompt));
        name = Translated(prompt);
        // The ammo text is used as a translation id, while the delay text is shown as the map
        // gives it. An empty ammo text is not looked up and stays blank.
        if (!ammo.empty())
            ammo = Translated(ammo.c_str());
    }
    const std::string text = name + " (" + s_labels.ammo + " " + ammo + " / " + s_labels.delay + " " + delay + ")";
    SetText(*request, text.c_str());
    return 1;
}

uint32_t AmmoStep(cNDS_FieldRequest* request)
{
    return StepBody(kAmmo, request);
}
uint32_t DelayStep(cNDS_FieldRequest* request)
{
    return StepBody(kDelay, request);
}
uint32_t CanDropStep(cNDS_FieldRequest* request)
{
    return StepBody(kCanDrop, request);
}
uint32_t AmmoList(cNDS_FieldRequest* request)
{
    return ListBody(kAmmo, request);
}
uint32_t DelayList(cNDS_FieldRequest* request)
{
    return ListBody(kDelay, request);
}
// Gives indices 45 and 47 a callback that answers 0 and leaves the request untouched, where Find
// would otherwise answer null.
uint32_t Unhandled(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {43, &AmmoStep}, {44, &DelayStep},   {45, &Unhandled}, {46, &CanDropStep}, {47, &Unhandled},
    {286, &AmmoList}, {287, &DelayList}, {288, &CanDropList}, {727, &Summary},
};
} // namespace

namespace WeaponOptionFields
{
cNDS_FieldCallback Find(uint16_t index)
{
    return FindFieldRow(kFields, index);
}

void ResetLabels()
{
    s_labels = Labels{};
}
} // namespace WeaponOptionFields
