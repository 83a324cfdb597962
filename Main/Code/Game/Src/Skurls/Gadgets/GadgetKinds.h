// The gadget kind of each equipment row: which of the gadget manager's 30 gadgets serves it
// (0 the null gadget, which also serves every payload-only row).
#pragma once

#include <cstdint>

#include "Skurls/Equip/EquipTable.h"

constexpr uint32_t kGadgetKindCount = 30;
constexpr uint32_t kGadgetKind_Null = 0;
constexpr uint32_t kGadgetKind_Parachute = 7;
constexpr uint32_t kGadgetKind_SecondParachute = 21;
