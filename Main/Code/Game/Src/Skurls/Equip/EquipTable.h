// The equipment table: the 78 weapons, tools, fragments, vehicle weapons and static guns the game
// knows, each named by its row index (the equipment index every inventory, crate and match
// description stores). Here: the names, whether a row is a weapon or a utility, and the lookup
// from a name to its index, with the two reward variants that take the place of the Bazooka and
// the Grenade while their switch is on.
#pragma once

#include <cstdint>

// Rows of the table; one past the last is the answer for a name no row bears.
constexpr uint32_t kEquipCount = 78;
constexpr uint32_t kEquip_Bazooka = 0;
constexpr uint32_t kEquip_Grenade = 1;
constexpr uint32_t kEquip_Nothing = 50; // the empty slot
constexpr uint32_t kEquip_GoldenBazooka = 51;
constexpr uint32_t kEquip_SilverGrenade = 52;

// The row's name; "[unknown equip]" above 77.
const char* GetEquipName(uint32_t index);
// The row bearing the name, letter case ignored; kEquipCount when none does. Exactly "Bazooka"
// gives the golden variant while its switch is on, exactly "Grenade" the silver one.
uint32_t GetEquipIndex(const char* name);

// The row in play: 0 is the golden variant while its switch is on, 1 the silver one while its
// switch is on; every other index is itself.
uint32_t GetEquipVariant(uint32_t index);
// After the variant mapping: a row other than "Nothing".
bool IsValidEquip(uint32_t index);
// After the variant mapping: the row is a weapon (a utility); false past the table.
bool IsWeaponEquip(uint32_t index);
bool IsUtilityEquip(uint32_t index);

// Rows 68 to 72: the vehicles' own weapons.
bool IsVehicleWeaponEquip(uint32_t index);
// The mounted guns (the static mortar, sniper, flame thrower and machine gun; not the mortar's
// fragment).
bool IsStaticGunEquip(uint32_t index);
// Whether the row may be used in a cavern level; every row may until the equipment data says
// otherwise.
bool IsEquipEnabledInCaverns(uint32_t index);

// After the variant mapping: the kind of payload the row's gadget makes when it fires (1..87),
// 0 for none and past the table.
uint32_t GetEquipPayloadKind(uint32_t index);
// The gadget kind of the row: which of the gadget manager's 30 gadgets serves it (0 the null
// gadget, which also serves every payload-only row, and past the table).
uint32_t GetEquipGadgetKind(uint32_t index);

// The reward-variant switches, both off at start.
void SetGoldenBazookaActive(bool on);
void SetSilverGrenadeActive(bool on);
