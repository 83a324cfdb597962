// The payload kind column of the equipment table, apart from the names: the weapon states and
// the gadgets ask it, the name lookups never do.
#include "Skurls/Equip/EquipTable.h"

namespace
{
constexpr uint8_t kPayloadKinds[kEquipCount] = {
    1,  2,  4,  6,  3,  0,  0,  0,  0,  25, // 0 Bazooka .. 9 SentryGun
    0,  0,  0,  29, 0,  10, 19, 11, 12, 13, // 10 FirePunch .. 19 OldLady
    16, 23, 17, 18, 24, 0,  0,  0,  0,  0,  // 20 AirStrike .. 29 SkipGo
    28, 27, 30, 26, 0,  74, 0,  32, 33, 0,  // 30 SheepOnARope .. 39 JetpackDropTank
    0,  39, 45, 0,  0,  58, 0,  62, 70, 0,  // 40 FullBlowTorch .. 49 Kamikaze
    0,  81, 82, 14, 15, 20, 8,  5,  7,  9,  // 50 Nothing .. 59 MortarFragment
    35, 75, 46, 63, 21, 22, 31, 48, 83, 84, // 60 ClusterFragmentMk2 .. 69 HelicopterGun
    0,  0,  0,  85, 86, 0,  87, 0,          // 70 MechSlam .. 77 StaticMachineGun
};
} // namespace

uint32_t GetEquipPayloadKind(uint32_t index)
{
    const uint32_t row = GetEquipVariant(index);
    return row < kEquipCount ? kPayloadKinds[row] : 0;
}
