// SchemeOptions: the table of the 43 scheme option value maps, read once from
// "scripts:/Scripts/SchemeOptions_NX.txt" by the scheme list's load and emptied at its shutdown.
// Schemes turn stored texts into values and back through it; the lobby and the match builders
// turn a choice's position into its value. Each slot holds only a map of its option's value
// type, so a reader may take a slot's map as that type. Filled at start-up, then only read.
#pragma once

#include <cstdint>
#include <memory>

#include "Skurls/Schemes/ValueMap.h"

namespace HuxScript
{
class Datum;
}

enum SchemeOptionMapping : uint32_t
{
    kMapping_TurnTime,
    kMapping_RoundTimer,
    kMapping_NumberOfRounds,
    kMapping_RetreatTime,
    kMapping_HotseatTime,
    kMapping_RopeRetreatTime,
    kMapping_SkurlHealth,
    kMapping_EnableSkurlSelect,
    kMapping_TeleportIn,
    kMapping_ArtilleryMode,
    kMapping_FallDamage,
    kMapping_GirderRestriction,
    kMapping_JetpackFuel,
    kMapping_RopeSwings,
    kMapping_IndestructibleLand,
    kMapping_Replays,
    kMapping_NumberOfMines,
    kMapping_DudMines,
    kMapping_MineFuseTime,
    kMapping_NumberOfOilDrums,
    kMapping_NumberOfElectromagnets,
    kMapping_NumberOfSentryGuns,
    kMapping_NumberOfVehicles,
    kMapping_NumberOfStaticGuns,
    kMapping_NumberOfAntiTankMines,
    kMapping_WeaponPercentage,
    kMapping_UtilityPercentage,
    kMapping_HealthPercentage,
    kMapping_HealthValue,
    kMapping_CraftPercentage,
    kMapping_CraftValue,
    kMapping_VehiclePercentage,
    kMapping_Ammo,
    kMapping_Delay,
    kMapping_CraftingEnabled,
    kMapping_StartingSpecialSauce,
    kMapping_StartingDonkeyPaste,
    kMapping_StartingBananaBombSeeds,
    kMapping_StartingTearsOfASkurl,
    kMapping_CanDrop,
    kMapping_FortAltCrateDropEnabled,
    kMapping_FortVehicleEnabled,
    kMapping_FortExtrasEnabled,
    kMappingCount // also "no such mapping"
};

class SchemeOptions
{
public:
    static constexpr const char* kDataFile = "scripts:/Scripts/SchemeOptions_NX.txt";

    // Reads the data file unless the table is loaded already.
    static void Load();
    // Releases every map; the next Load reads the file again.
    static void Unload();
    static bool IsLoaded();
    // The map one option of the data file declares: one entry per child but one, filled by its
    // "Option" children in order; null without a usable "type".
    static std::unique_ptr<ValueMapBase> BuildMap(const HuxScript::Datum* option);

    // The mapping whose name is "kMapping_" and the name, letter case aside; kMappingCount when
    // none is.
    static SchemeOptionMapping FindMapping(const char* name);
    // The mapping's name; "Unknown" outside the table.
    static const char* GetMappingName(uint32_t mapping);
    // The value type the readers take the mapping's values as.
    static SchemeValueType GetValueType(SchemeOptionMapping mapping);

    // The slot's map; null when the slot is empty or outside the table.
    static const ValueMapBase* GetMap(SchemeOptionMapping mapping);

    // ---- what the readers look up (an empty slot reads as a map without entries) ----
    // The entry's value at the position as 32 bits (a truth value as 0 or 1); 0 at or past the
    // end, for a negative position and for an empty slot.
    static uint32_t GetValueAt(SchemeOptionMapping mapping, int32_t position);
    // The value of the first entry whose key equals the lower-cased text; false when none does.
    static bool FindValueOfKey(SchemeOptionMapping mapping, const char* lowered, uint32_t* value);
    // The key of the first entry whose value, widened to 32 bits, equals the value; null when
    // none does.
    static const char* FindKeyOfValue(SchemeOptionMapping mapping, uint32_t value);

    // ---- one map getter per slot, in slot order ----
    static const ValueMap<unsigned char>* GetTurnTimeMap() { return Uint8(kMapping_TurnTime); }
    static const ValueMap<unsigned char>* GetRoundTimerMap() { return Uint8(kMapping_RoundTimer); }
    static const ValueMap<unsigned char>* GetNumberOfRoundsMap() { return Uint8(kMapping_NumberOfRounds); }
    static const ValueMap<unsigned char>* GetRetreatTimeMap() { return Uint8(kMapping_RetreatTime); }
    static const ValueMap<unsigned char>* GetHotseatTimeMap() { return Uint8(kMapping_HotseatTime); }
    static const ValueMap<unsigned char>* GetRopeRetreatTimeMap() { return Uint8(kMapping_RopeRetreatTime); }
    static const ValueMap<unsigned int>* GetSkurlHealthMap() { return Uint32(kMapping_SkurlHealth); }
    static const ValueMap<bool>* GetEnableSkurlSelectMap() { return Bool(kMapping_EnableSkurlSelect); }
    static const ValueMap<bool>* GetTeleportInMap() { return Bool(kMapping_TeleportIn); }
    static const ValueMap<bool>* GetArtilleryModeMap() { return Bool(kMapping_ArtilleryMode); }
    static const ValueMap<bool>* GetFallDamageMap() { return Bool(kMapping_FallDamage); }
    static const ValueMap<bool>* GetGirderRestrictionMap() { return Bool(kMapping_GirderRestriction); }
    static const ValueMap<unsigned char>* GetJetpackFuelMap() { return Uint8(kMapping_JetpackFuel); }
    static const ValueMap<unsigned char>* GetRopeSwingsMap() { return Uint8(kMapping_RopeSwings); }
    static const ValueMap<bool>* GetIndestructibleLandMap() { return Bool(kMapping_IndestructibleLand); }
    static const ValueMap<bool>* GetReplaysMap() { return Bool(kMapping_Replays); }
    static const ValueMap<unsigned char>* GetNumberOfMinesMap() { return Uint8(kMapping_NumberOfMines); }
    static const ValueMap<bool>* GetDudMinesMap() { return Bool(kMapping_DudMines); }
    static const ValueMap<unsigned char>* GetMineFuseMap() { return Uint8(kMapping_MineFuseTime); }
    static const ValueMap<unsigned char>* GetNumberOfOilDrumsMap()
    {
        return Uint8(kMapping_NumberOfOilDrums);
    }
    static const ValueMap<unsigned char>* GetNumberOfElectromagnetsMap()
    {
        return Uint8(kMapping_NumberOfElectromagnets);
    }
    static const ValueMap<unsigned char>* GetNumberOfSentryGunsMap()
    {
        return Uint8(kMapping_NumberOfSentryGuns);
    }
    static const ValueMap<unsigned char>* GetNumberOfVehiclesMap()
    {
        return Uint8(kMapping_NumberOfVehicles);
    }
    static const ValueMap<unsigned char>* GetNumberOfStaticGunsMap()
    {
        return Uint8(kMapping_NumberOfStaticGuns);
    }
    static const ValueMap<unsigned char>* GetNumberOfAntiTankMinesMap()
    {
        return Uint8(kMapping_NumberOfAntiTankMines);
    }
    static const ValueMap<unsigned char>* GetWeaponPercentageMap()
    {
        return Uint8(kMapping_WeaponPercentage);
    }
    static const ValueMap<unsigned char>* GetUtilityPercentageMap()
    {
        return Uint8(kMapping_UtilityPercentage);
    }
    static const ValueMap<unsigned char>* GetHealthPercentageMap()
    {
        return Uint8(kMapping_HealthPercentage);
    }
    static const ValueMap<unsigned char>* GetHealthValueMap() { return Uint8(kMapping_HealthValue); }
    static const ValueMap<unsigned char>* GetCraftPercentageMap() { return Uint8(kMapping_CraftPercentage); }
    static const ValueMap<unsigned char>* GetCraftValueMap() { return Uint8(kMapping_CraftValue); }
    static const ValueMap<unsigned char>* GetVehiclePercentageMap()
    {
        return Uint8(kMapping_VehiclePercentage);
    }
    static const ValueMap<unsigned char>* GetAmmoMap() { return Uint8(kMapping_Ammo); }
    static const ValueMap<unsigned char>* GetDelayMap() { return Uint8(kMapping_Delay); }
    static const ValueMap<bool>* GetCraftingEnabledMap() { return Bool(kMapping_CraftingEnabled); }
    static const ValueMap<unsigned char>* GetStartingSpecialSauceMap()
    {
        return Uint8(kMapping_StartingSpecialSauce);
    }
    static const ValueMap<unsigned char>* GetStartingDonkeyPasteMap()
    {
        return Uint8(kMapping_StartingDonkeyPaste);
    }
    static const ValueMap<unsigned char>* GetStartingBananaBombSeedsMap()
    {
        return Uint8(kMapping_StartingBananaBombSeeds);
    }
    static const ValueMap<unsigned char>* GetStartingTearsOfASkurlMap()
    {
        return Uint8(kMapping_StartingTearsOfASkurl);
    }
    static const ValueMap<bool>* GetCanDropMap() { return Bool(kMapping_CanDrop); }
    static const ValueMap<bool>* GetFortAltCrateDropEnabledMap()
    {
        return Bool(kMapping_FortAltCrateDropEnabled);
    }
    static const ValueMap<bool>* GetFortVehicleEnabledMap() { return Bool(kMapping_FortVehicleEnabled); }
    static const ValueMap<bool>* GetFortExtrasEnabledMap() { return Bool(kMapping_FortExtrasEnabled); }

private:
    // The slot's map as the type the slot holds; the load keeps no other type in a slot.
    template <class T> static const ValueMap<T>* Typed(SchemeOptionMapping mapping)
    {
        const ValueMapBase* map = GetMap(mapping);
        return map != nullptr && map->GetValueType() == ValueMap<T>::kValueType
                   ? static_cast<const ValueMap<T>*>(map)
                   : nullptr;
    }
    static const ValueMap<unsigned char>* Uint8(SchemeOptionMapping m) { return Typed<unsigned char>(m); }
    static const ValueMap<unsigned int>* Uint32(SchemeOptionMapping m) { return Typed<unsigned int>(m); }
    static const ValueMap<bool>* Bool(SchemeOptionMapping m) { return Typed<bool>(m); }
};
