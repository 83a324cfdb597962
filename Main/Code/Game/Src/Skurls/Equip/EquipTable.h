// The equipment table: the 78 weapons, tools, fragments, vehicle weapons and static guns the game
// knows, each named by its row index (the equipment index every inventory, crate and match
// description stores). The rows are compiled in; each row's tuning lives in its definition file.
// Two reward variants (the golden bazooka and the silver grenade) silently take the place of
// rows 0 and 1 while their process-wide switch is on: every accessor here but the name, the
// reward tests and the vehicle mask reads the variant's row then. The turn logic sets the
// switches at every turn start for the side in play.
#pragma once

#include <cstdint>

// Rows of the table; one past the last is the answer for a name no row bears.
constexpr uint32_t kEquipCount = 78;
constexpr uint32_t kEquip_Bazooka = 0;
constexpr uint32_t kEquip_Grenade = 1;
constexpr uint32_t kEquip_SkurlSelect = 28;
constexpr uint32_t kEquip_SkipGo = 29;
constexpr uint32_t kEquip_Nothing = 50; // the empty slot
constexpr uint32_t kEquip_GoldenBazooka = 51;
constexpr uint32_t kEquip_SilverGrenade = 52;
constexpr uint32_t kEquip_FirstVehicleWeapon = 68;
constexpr uint32_t kEquip_LastVehicleWeapon = 72;

// One row. Flags bits 2, 3 and 7 and the default order are descriptive: nothing tests them.
struct EquipTableEntry
{
    static constexpr uint32_t kWeapon = 1u << 0;
    static constexpr uint32_t kUtility = 1u << 1;
    static constexpr uint32_t kVehicleWeapon = 1u << 2;
    static constexpr uint32_t kCraftedVariation = 1u << 3;
    static constexpr uint32_t kStaticGun = 1u << 5;
    static constexpr uint32_t kAnimal = 1u << 6;
    static constexpr uint32_t kRewardVariant = 1u << 7;
    static constexpr uint16_t kNeverShown = 10000;

    const char* name; // also the base name of its definition file and text keys
    uint32_t gadgetKind; // 0: no gadget
    uint32_t payloadKind; // 0: no payload
    uint32_t flags;
    uint16_t iconUsable;
    uint16_t iconDelayed;
    uint16_t iconUnavailable;
    uint16_t defaultOrder; // kNeverShown for rows never on the panel
    uint32_t vehicleTypeMask; // bit N: selectable inside a vehicle of type N; bit 0 always set
};

// The row itself, no variant mapping; null past the table.
const EquipTableEntry* GetEquipTableEntry(uint32_t index);

// The row's name; "[unknown equip]" above 77. No variant mapping.
const char* GetEquipName(uint32_t index);
// The row bearing the name, letter case ignored and the punctuation marks all one; kEquipCount
// when none does. Exactly "Bazooka" gives the golden variant while its switch is on, exactly
// "Grenade" the silver one.
uint32_t GetEquipIndex(const char* name);

// The row in play: 0 is the golden variant while its switch is on, 1 the silver one while its
// switch is on; every other index is itself.
uint32_t GetEquipVariant(uint32_t index);
// 0 and 1 as their reward variants whatever the switches say; others unchanged.
uint32_t ToRewardVariant(uint32_t index);
// 51 and 52, and 0 (1) while its switch is on.
bool IsRewardVariantEquip(uint32_t index);

// After the variant mapping (false, or 0, past the table):
bool IsValidEquip(uint32_t index); // below 78 and not "Nothing"
bool IsWeaponEquip(uint32_t index);
bool IsUtilityEquip(uint32_t index);
bool IsStaticGunEquip(uint32_t index);
bool IsAnimalEquip(uint32_t index);
bool IsVehicleWeaponEquip(uint32_t index); // rows 68 to 72, by range
bool IsSelectOrSkipEquip(uint32_t index); // SkurlSelect or SkipGo
uint32_t GetEquipGadgetKind(uint32_t index); // which of the gadget manager's gadgets serves it
uint32_t GetEquipPayloadKind(uint32_t index); // the payload kind it fires
bool HasEquipPayload(uint32_t index);

// The vehicle-type bit (type taken modulo 32) of the row's mask. No variant mapping.
bool IsEquipUsableInVehicleType(uint32_t index, uint32_t vehicleType);
// Teams never hold crafted-weapon inventories here.
bool IsCraftedWeaponsMode();

// The reward-variant switches, both off at start.
void SetGoldenBazookaActive(bool on);
void SetSilverGrenadeActive(bool on);
bool IsGoldenBazookaActive();
bool IsSilverGrenadeActive();

// Whether the row may be used in a cavern level: its definition's "EnableInCaverns", true when
// that cannot be read (defined with the weapon-panel data).
bool IsEquipEnabledInCaverns(uint32_t index);
