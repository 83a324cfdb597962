// The gadget kind of each equipment row: which of the gadget manager's 30 gadgets serves it
// (0 the null gadget, which also serves every payload-only row).
#pragma once

#include <cstdint>

#include "Skurls/Equip/EquipTable.h"

constexpr uint32_t kGadgetKindCount = 30;
constexpr uint32_t kGadgetKind_Null = 0;
constexpr uint32_t kGadgetKind_Parachute = 7;
constexpr uint32_t kGadgetKind_SecondParachute = 21;

class HuxClass;

// The class of the gadget the manager makes for a kind (two kinds share the parachute's class,
// two the jet pack's); null above 29.
HuxClass* GetGadgetKindClass(uint32_t kind);
// The order the manager makes its gadgets in (it fixes their update and snapshot order).
extern const uint32_t kGadgetCreationOrder[kGadgetKindCount];
