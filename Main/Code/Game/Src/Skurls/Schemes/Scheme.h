// Scheme: a named set of match rules held as a datum tree (a built-in scheme file, or an entry
// of a player's save for the schemes players make), with its owner, kind and names. Options are
// stored as the display texts of their value maps (SchemeOptions) and read and written through
// the typed getters and setters below; per-equipment entries hold plain numbers. The scheme
// list owns every scheme and the working copy g_CurrentScheme; the match builders read them.
// Schemes are values: copies share the tree. Main thread only.
#pragma once

#include <cstdint>

#include "Skurls/Online/PlatformHandles.h"
#include "Skurls/Schemes/SchemeOptions.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"

namespace HuxScript
{
class Datum;
}

class Scheme
{
public:
    enum Kind : int32_t
    {
        kKind_None = 0,    // the empty scheme
        kKind_BuiltIn = 1, // from the scheme list's manifest
        kKind_User = 2,    // made by a player
        kKind_Working = 3, // the working copy
    };
    static constexpr int32_t kId_BuiltIn = -2;
    static constexpr int32_t kId_None = -1;

    // The working copy before anything is selected: "NOTSET", kind 3, id -1, no tree.
    Scheme();
    // Takes a reference on the tree; the name is the tree's "Name" (required), empty without one.
    Scheme(const HuxPlatform::Gamer& owner, HuxScript::Datum* tree, int32_t kind, int32_t resourceHash,
           int32_t id);
    Scheme(const Scheme& other) = default;
    ~Scheme();
    // From a scheme without a tree: drops the tree, resource hash 0, id -1, the rest kept.
    // Otherwise takes owner, tree (shared), resource hash, id and both names, and keeps its own
    // kind and modified flag: a list slot or the working copy keeps its kind through every copy.
    Scheme& operator=(const Scheme& source);

    HuxPlatform::Gamer GetOwner() const { return m_owner; }
    bool HasDatum() const { return m_tree != nullptr; }
    // A tree and kind 2 or more: a user scheme or the working copy.
    bool IsEditable() const { return HasDatum() && m_kind >= kKind_User; }
    int32_t GetKind() const { return m_kind; }
    int32_t GetResourceHash() const { return m_resourceHash; }
    int32_t GetId() const { return m_id; }
    void SetId(int32_t id) { m_id = id; }
    bool IsModified() const { return m_modified; }
    void SetModified(bool on) { m_modified = on; }
    // The tree itself, borrowed; null for a scheme without one.
    HuxScript::Datum* GetDatum() const { return m_tree; }
    // A copy of the tree sharing its tokens; null without a tree.
    HuxPtr<HuxScript::Datum> CloneDatum() const;

    // ---- names ----
    // Empty without a tree.
    XString GetName() const;
    // The custom name when it has one, else the name; empty without a tree.
    XString GetDisplayName() const;
    // Editable schemes only: the tree's "Name" and the name; sets modified.
    void SetName(const char* text);
    // Editable schemes that are not the default only; tree and modified flag untouched.
    void SetCustomName(const char* text);
    // A tree whose "Default" reads as a non-zero byte.
    bool IsDefault() const;
    // With a tree, whatever the kind: "Default" as 1 or 0.
    void SetDefault(bool on);

    // ---- options: through the option's value map ----
    // The option's value (a truth value as 0 or 1); the no-tree value without a tree; 0 for a
    // stored text no entry has and for the per-equipment mappings.
    uint32_t GetOption(SchemeOptionMapping option) const;
    // Editable schemes only: the key of the first entry holding the value (an empty text when
    // none does), "HotseatTime" as the decimal number itself; sets modified.
    void SetOption(SchemeOptionMapping option, int32_t value);

#define SCHEME_OPTION(Type, Name, Mapping)                                                                   \
    Type Get##Name() const                                                                                   \
    {                                                                                                        \
        return static_cast<Type>(GetOption(Mapping));                                                        \
    }                                                                                                        \
    void Set##Name(int32_t value)                                                                            \
    {                                                                                                        \
        SetOption(Mapping, value);                                                                           \
    }
    SCHEME_OPTION(uint8_t, TurnTime, kMapping_TurnTime)
    SCHEME_OPTION(uint8_t, RoundTimer, kMapping_RoundTimer)
    SCHEME_OPTION(uint8_t, NumberOfRounds, kMapping_NumberOfRounds)
    SCHEME_OPTION(uint8_t, RetreatTime, kMapping_RetreatTime)
    SCHEME_OPTION(uint8_t, HotseatTime, kMapping_HotseatTime)
    SCHEME_OPTION(uint8_t, RopeRetreatTime, kMapping_RopeRetreatTime)
    SCHEME_OPTION(uint32_t, SkurlHealth, kMapping_SkurlHealth)
    SCHEME_OPTION(bool, EnableSkurlSelect, kMapping_EnableSkurlSelect)
    SCHEME_OPTION(bool, TeleportIn, kMapping_TeleportIn)
    SCHEME_OPTION(bool, ArtilleryMode, kMapping_ArtilleryMode)
    SCHEME_OPTION(bool, FallDamage, kMapping_FallDamage)
    SCHEME_OPTION(bool, GirderRestriction, kMapping_GirderRestriction)
    SCHEME_OPTION(uint8_t, JetpackFuel, kMapping_JetpackFuel)
    SCHEME_OPTION(uint8_t, RopeSwings, kMapping_RopeSwings)
    SCHEME_OPTION(bool, IndestructibleLand, kMapping_IndestructibleLand)
    SCHEME_OPTION(bool, Replays, kMapping_Replays)
    SCHEME_OPTION(uint8_t, NumberOfMines, kMapping_NumberOfMines)
    SCHEME_OPTION(bool, DudMines, kMapping_DudMines)
    SCHEME_OPTION(uint8_t, MineFuse, kMapping_MineFuseTime)
    SCHEME_OPTION(uint8_t, NumberOfOilDrums, kMapping_NumberOfOilDrums)
    SCHEME_OPTION(uint8_t, NumberOfElectromagnets, kMapping_NumberOfElectromagnets)
    SCHEME_OPTION(uint8_t, NumberOfSentryGuns, kMapping_NumberOfSentryGuns)
    SCHEME_OPTION(uint8_t, NumberOfVehicles, kMapping_NumberOfVehicles)
    SCHEME_OPTION(uint8_t, NumberOfStaticGuns, kMapping_NumberOfStaticGuns)
    SCHEME_OPTION(uint8_t, NumberOfAntiTankMines, kMapping_NumberOfAntiTankMines)
    SCHEME_OPTION(uint8_t, WeaponPercentage, kMapping_WeaponPercentage)
    SCHEME_OPTION(uint8_t, UtilityPercentage, kMapping_UtilityPercentage)
    SCHEME_OPTION(uint8_t, HealthPercentage, kMapping_HealthPercentage)
    SCHEME_OPTION(uint8_t, HealthValue, kMapping_HealthValue)
    SCHEME_OPTION(uint8_t, CraftPercentage, kMapping_CraftPercentage)
    SCHEME_OPTION(uint8_t, CraftValue, kMapping_CraftValue)
    SCHEME_OPTION(uint8_t, VehiclePercentage, kMapping_VehiclePercentage)
    SCHEME_OPTION(bool, CraftingEnabled, kMapping_CraftingEnabled)
    SCHEME_OPTION(uint8_t, StartingSpecialSauce, kMapping_StartingSpecialSauce)
    SCHEME_OPTION(uint8_t, StartingDonkeyPaste, kMapping_StartingDonkeyPaste)
    SCHEME_OPTION(uint8_t, StartingBananaBombSeeds, kMapping_StartingBananaBombSeeds)
    SCHEME_OPTION(uint8_t, StartingTearsOfASkurl, kMapping_StartingTearsOfASkurl)
    // Optional keys: an absent one reads its default text through the map.
    SCHEME_OPTION(bool, FortAltCrateDropEnabled, kMapping_FortAltCrateDropEnabled)
    SCHEME_OPTION(bool, FortVehicleEnabled, kMapping_FortVehicleEnabled)
    SCHEME_OPTION(bool, FortExtrasEnabled, kMapping_FortExtrasEnabled)
#undef SCHEME_OPTION

    // ---- per-equipment entries ----
    // The tree's descendant at the dotted path (letter case aside), borrowed; null without a
    // tree or such an entry.
    HuxScript::Datum* FindEquipment(const char* name) const;
    // With a tree and no entry yet: the entry with "ammo", "delay" and "candrop"; an existing
    // entry is left as it is. No kind guard; modified untouched.
    void AddEquipment(const char* name, uint32_t ammo, uint32_t delay, bool canDrop);

private:
    HuxPlatform::Gamer m_owner;
    HuxPtr<HuxScript::Datum> m_tree;
    int32_t m_kind = kKind_Working;
    int32_t m_resourceHash = 0;
    int32_t m_id = kId_None;
    bool m_modified = false;
    XString m_name;
    XString m_customName;
};

// The scheme every lookup that finds nothing answers: no owner, no tree, kind 0, id -1.
extern Scheme g_EmptyScheme;
