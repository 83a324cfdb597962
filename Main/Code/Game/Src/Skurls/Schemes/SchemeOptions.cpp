/*
 * Turns the option data file into one typed value map per scheme option and translates between
 * positions, keys and values. Load passes each child of the file to LoadOption, which builds a map
 * with BuildMap, finds its slot by name and drops a map whose type differs from TableType. The
 * maps live in a single table that stays filled until Unload, so pointers from GetMap and
 * FindKeyOfValue must not be kept beyond it. Before Load, and for options the file lacks, lookups
 * answer null, 0 or false.
 */
#include "Skurls/Schemes/SchemeOptions.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/App/SkurlsModule.h"
#include "XBase/HuxStringHelpers.h"

namespace
{
using HuxScript::Datum;

// The order must follow SchemeOptionMapping, because FindMapping casts the array index to the enum
// and GetMappingName indexes by it. Each name needs the kMapping_ prefix, which FindMapping skips
// without checking.
constexpr const char* kMappingNames[kMappingCount] = {
    "kMapping_TurnTime",
    "kMapping_RoundTimer",
    "kMapping_NumberOfRounds",
    "kMapping_RetreatTime",
    "kMapping_HotseatTime",
    "kMapping_RopeRetreatTime",
    "kMapping_SkurlHealth",
    "kMapping_EnableSkurlSelect",
    "kMapping_TeleportIn",
    "kMapping_ArtilleryMode",
    "kMapping_FallDamage",
    "kMapping_GirderRestriction",
    "kMapping_JetpackFuel",
    "kMapping_RopeSwings",
    "kMapping_IndestructibleLand",
    "kMapping_Replays",
    "kMapping_NumberOfMines",
    "kMapping_DudMines",
    "kMapping_MineFuseTime",
    "kMapping_NumberOfOilDrums",
    "kMapping_NumberOfElectromagnets",
    "kMapping_NumberOfSentryGuns",
    "kMapping_NumberOfVehicles",
    "kMapping_NumberOfStaticGuns",
    "kMapping_NumberOfAntiTankMines",
    "kMapping_WeaponPercentage",
    "kMapping_UtilityPercentage",
    "kMapping_HealthPercentage",
    "kMapping_HealthValue",
    "kMapping_CraftPercentage",
    "kMapping_CraftValue",
    "kMapping_VehiclePercentage",
    "kMapping_Ammo",
    "kMapping_Delay",
    "kMapping_CraftingEnabled",
    "kMapping_StartingSpecialSauce",
    "kMapping_StartingDonkeyPaste",
    "kMapping_StartingBananaBombSeeds",
    "kMapping_StartingTearsOfASkurl",
    "kMapping_CanDrop",
    "kMapping_FortAltCrateDropEnabled",
    "kMapping_FortVehicleEnabled",
    "kMapping_FortExtrasEnabled",
};
// The sizeof counts the terminator, hence the minus one: 10 - 1 = 9, and the first name plus 9
// reads "TurnTime", the form the data file uses.
constexpr size_t kMappingPrefixLength = sizeof("kMapping_") - 1;

// Every slot holds the type its readers take: one byte but for the creature health, switches
// as truth values.
SchemeValueType TableType(uint32_t mapping)
{
    // A mapping without a case counts as uint8. A new switch or 32-bit option therefore needs a
    // case here, or LoadOption drops its map for having the wrong type.
    switch (mapping)
    {
    case kMapping_SkurlHealth:
        return kSchemeValue_Uint32;
    case kMapping_EnableSkurlSelect:
    case kMapping_TeleportIn:
    case kMapping_ArtilleryMode:
    case kMapping_FallDamage:
    case kMapping_GirderRestriction:
    case kMapping_IndestructibleLand:
    case kMapping_Replays:
    case kMapping_DudMines:
    case kMapping_CraftingEnabled:
    case kMapping_CanDrop:
    case kMapping_FortAltCrateDropEnabled:
    case kMapping_FortVehicleEnabled:
    case kMapping_FortExtrasEnabled:
        return kSchemeValue_Bool;
    default:
        return kSchemeValue_Uint8;
    }
}

// Indexed by SchemeValueType, so the order must match that enum. BuildMap compares the data file's
// "type" text with these same strings.
constexpr const char* kTypeNames[] = {"uint8", "uint32", "float32", "bool"};

bool SameText(const char* a, const char* b)
{
    // Null matches nothing, not even another null, so an option without a type text falls through
    // BuildMap to a null map.
    return a != nullptr && b != nullptr && HuxStrnicmp(a, b, SIZE_MAX) == 0;
}

struct Table
{
    // An empty slot means the option was absent, of unknown type or dropped. GetMap hands that
    // null on, and the lookups built on it test for it.
    std::unique_ptr<ValueMapBase> slots[kMappingCount];
    bool loaded = false;
};

Table& GetTable()
{
    static Table table;
    return table;
}

// An Option's "Value" as the map's type; a missing or unreadable one is reported by the reader
// and leaves 0. A reader may have written part of what it failed on (a 32-bit number too large
// for 32 bits keeps its low bits), so a failure sets 0 itself.
template <class T> void KeepOnlyRead(HRESULT read, T* value)
{
    if (FAILED(read))
        *value = T{};
}
// The overloads are picked by the map's value type inside BuildTypedMap, so a further value type
// needs its own ReadValue.
void ReadValue(const Datum* option, unsigned char* value)
{
    KeepOnlyRead(HuxScript::ToNumber(option, "Value", value), value);
}
void ReadValue(const Datum* option, unsigned int* value)
{
    KeepOnlyRead(HuxScript::ToNumber(option, "Value", value), value);
}
void ReadValue(const Datum* option, float* value)
{
    KeepOnlyRead(HuxScript::ToNumber(option, "Value", value), value);
}
void ReadValue(const Datum* option, bool* value)
{
    KeepOnlyRead(HuxScript::ToBool(option, "Value", value), value);
}

// One entry per child but the "type" one; the Option children fill them in order and any other
// child leaves an empty entry at the end.
template <class T> std::unique_ptr<ValueMapBase> BuildTypedMap(const Datum* option)
{
    // One child is taken to be the "type": four children, the type and three Options, give three
    // entries. The zero test keeps the unsigned subtraction from wrapping, and the bound on next
    // stops the loop from writing past the vector.
    const uint32_t children = option->GetChildCount();
    std::vector<typename ValueMap<T>::Entry> entries(children > 0 ? children - 1 : 0);
    size_t next = 0;
    for (uint32_t i = 0; i < children && next < entries.size(); ++i)
    {
        const Datum* child = option->GetChild(i);
        if (!SameText(child->GetNameText(), "Option"))
            continue;
        typename ValueMap<T>::Entry& entry = entries[next++];
        HuxScript::ToString(child, "DisplayString", &entry.display);
        // The key is a lowered copy of the display text. FindValueOfKey compares exactly, so
        // callers have to lower their text before asking.
        entry.key = entry.display;
        entry.key.MakeLower();
        ReadValue(child, &entry.value);
    }
    return std::make_unique<ValueMap<T>>(entries);
}

void LoadOption(Table& table, const Datum* option)
{
    std::unique_ptr<ValueMapBase> map = SchemeOptions::BuildMap(option);
    const SchemeOptionMapping mapping = SchemeOptions::FindMapping(option->GetNameText());
    // kMappingCount stands for an unknown name and is one past the last slot, so storing under it
    // would write outside the array.
    if (mapping == kMappingCount)
        return;
    // Readers take each slot as its option's type: a map of another type would be read as
    // something it is not.
    if (map != nullptr && map->GetValueType() != TableType(mapping))
    {
        GameLogError(
            "scheme option %s declares \"%s\" values, its readers take \"%s\": the option is dropped",
            option->GetNameText(), kTypeNames[map->GetValueType()], kTypeNames[TableType(mapping)]);
        map.reset();
    }
    // A later option of the same name replaces the earlier one, even when its own map is null and
    // so empties the slot.
    table.slots[mapping] = std::move(map);
}

template <class T> const ValueMap<T>& As(const ValueMapBase& map)
{
    // The cast is unchecked: T has to be the type that GetValueType reports, which is why
    // GetValueAt switches on it first.
    return static_cast<const ValueMap<T>&>(map);
}

template <class T> uint32_t Widen(const ValueMap<T>& map, uint32_t index)
{
    // Switches widen to 0 or 1, which lets GetValueAt answer every whole-number and bool map
    // through one return type.
    return static_cast<uint32_t>(map.GetEntry(index).value);
}

} // namespace

void SchemeOptions::Load()
{
    Table& table = GetTable();
    if (table.loaded)
        return;
    if (HuxPtr<Datum> root = Datum::Load(kDataFile))
    {
        for (uint32_t i = 0; i < root->GetChildCount(); ++i)
            LoadOption(table, root->GetChild(i));
    }
    // Set even when the file could not be loaded: the slots stay empty and further calls do
    // nothing until Unload clears the flag.
    table.loaded = true;
}

void SchemeOptions::Unload()
{
    Table& table = GetTable();
    if (!table.loaded)
        return;
    for (std::unique_ptr<ValueMapBase>& slot : table.slots)
        slot.reset();
    table.loaded = false;
}

bool SchemeOptions::IsLoaded()
{
    return GetTable().loaded;
}

std::unique_ptr<ValueMapBase> SchemeOptions::BuildMap(const Datum* option)
{
    // Works from the datum alone and does not touch the table, so it needs no Load. The caller
    // owns the map, and an unknown type gives null.
    const char* type = nullptr;
    HuxScript::AsText(option, "type", &type);
    if (SameText(type, kTypeNames[kSchemeValue_Uint8]))
        return BuildTypedMap<unsigned char>(option);
    if (SameText(type, kTypeNames[kSchemeValue_Uint32]))
        return BuildTypedMap<unsigned int>(option);
    if (SameText(type, kTypeNames[kSchemeValue_Float]))
        return BuildTypedMap<float>(option);
    if (SameText(type, kTypeNames[kSchemeValue_Bool]))
        return BuildTypedMap<bool>(option);
    return nullptr;
}

SchemeOptionMapping SchemeOptions::FindMapping(const char* name)
{
    if (name == nullptr)
        return kMappingCount;
    // Names are compared without their prefix: "TurnTime" gives the first mapping, while
    // "kMapping_TurnTime" matches nothing. What GetMappingName returns therefore cannot be passed
    // back in here.
    for (uint32_t i = 0; i < kMappingCount; ++i)
        if (SameText(name, kMappingNames[i] + kMappingPrefixLength))
            return static_cast<SchemeOptionMapping>(i);
    return kMappingCount;
}

const char* SchemeOptions::GetMappingName(uint32_t mapping)
{
    return mapping < kMappingCount ? kMappingNames[mapping] : "Unknown";
}

SchemeValueType SchemeOptions::GetValueType(SchemeOptionMapping mapping)
{
    // Answers from the fixed table rather than a loaded map, so it works before Load and for
    // options the file lacks.
    return TableType(mapping);
}

const ValueMapBase* SchemeOptions::GetMap(SchemeOptionMapping mapping)
{
    return mapping < kMappingCount ? GetTable().slots[mapping].get() : nullptr;
}

uint32_t SchemeOptions::GetValueAt(SchemeOptionMapping mapping, int32_t position)
{
    const ValueMapBase* map = GetMap(mapping);
    // A missing map or a bad position reads as 0, which can also be a real value. Callers who must
    // tell the two apart need GetMap and its count.
    if (map == nullptr || position < 0 || static_cast<uint32_t>(position) >= map->GetCount())
        return 0;
    const uint32_t index = static_cast<uint32_t>(position);
    switch (map->GetValueType())
    {
    case kSchemeValue_Uint8:
        return Widen(As<unsigned char>(*map), index);
    case kSchemeValue_Uint32:
        return Widen(As<unsigned int>(*map), index);
    case kSchemeValue_Bool:
        return Widen(As<bool>(*map), index);
    case kSchemeValue_Float:
        break; // no option of the table holds floats
    }
    return 0;
}

bool SchemeOptions::FindValueOfKey(SchemeOptionMapping mapping, const char* lowered, uint32_t* value)
{
    const ValueMapBase* map = GetMap(mapping);
    for (uint32_t i = 0; map != nullptr && lowered != nullptr && i < map->GetCount(); ++i)
    {
        // The first equal key wins. When none is equal, the value is left untouched, so the result
        // must be tested before the value is used.
        if (std::strcmp(map->GetKey(i), lowered) == 0)
        {
            *value = GetValueAt(mapping, static_cast<int32_t>(i));
            return true;
        }
    }
    return false;
}

const char* SchemeOptions::FindKeyOfValue(SchemeOptionMapping mapping, uint32_t value)
{
    const ValueMapBase* map = GetMap(mapping);
    // If several positions hold the value, the lowest one names it. Values are compared after
    // widening, so in a bool map 1 finds the first true entry and 2 finds nothing.
    for (uint32_t i = 0; map != nullptr && i < map->GetCount(); ++i)
        if (GetValueAt(mapping, static_cast<int32_t>(i)) == value)
            return map->GetKey(i);
    return nullptr;
}
