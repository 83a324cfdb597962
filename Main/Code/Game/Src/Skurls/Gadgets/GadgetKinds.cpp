/*
 * Maps a gadget kind to the class record it is built from, and fixes the order in which the kinds
 * are built. GadgetMan walks kGadgetCreationOrder, passes each entry to GetGadgetKindClass and
 * stores the gadget under its kind, so the order decides when a gadget is made but not where it is
 * found.
 */
#include "Skurls/Gadgets/GadgetKinds.h"

#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gadgets/DirectFireGadget.h"
#include "Skurls/Gadgets/Launchers/HomingGadget.h"
#include "Skurls/Gadgets/Launchers/MagneticDroneGadget.h"
#include "Skurls/Gadgets/Launchers/ProjectileGadget.h"
#include "Skurls/Gadgets/Launchers/TetheredProjectileGadget.h"
#include "Skurls/Gadgets/Melee/BlowTorchGadget.h"
#include "Skurls/Gadgets/Melee/FirePunchGadget.h"
#include "Skurls/Gadgets/Melee/KamikazeGadget.h"
#include "Skurls/Gadgets/Melee/MechSlamGadget.h"
#include "Skurls/Gadgets/Melee/PunchGadget.h"
#include "Skurls/Gadgets/Melee/VehicleDrillGadget.h"
#include "Skurls/Gadgets/GirderGadget.h"
#include "Skurls/Gadgets/PendingGadgets.h"
#include "Skurls/Gadgets/Strikes/LaserStrikeGadget.h"
#include "Skurls/Gadgets/Strikes/RandomStrikeGadget.h"
#include "Skurls/Gadgets/SkipGoGadget.h"
#include "Skurls/Gadgets/SkurlSelectGadget.h"
#include "Skurls/Gadgets/TeleportGadget.h"
#include "Skurls/Gadgets/Tools/JetPackGadget.h"
#include "Skurls/Gadgets/Tools/NinjaRopeGadget.h"
#include "Skurls/Gadgets/Tools/ParachuteGadget.h"
#include "Skurls/Gadgets/Strikes/BombDropGadget.h"
#include "Skurls/Gadgets/Strikes/BulletStrikeGadget.h"
#include "Skurls/Gadgets/Strikes/DelayedBombDropGadget.h"
#include "Skurls/Gadgets/TimedDirectFireGadget.h"
#include "Skurls/Gadgets/Toss/MagnetTossGadget.h"
#include "Skurls/Gadgets/Toss/MultiTossGadget.h"
#include "Skurls/Gadgets/Toss/TossGadget.h"

// Each kind from 0 to 29 stands here once. A kind left out would never be made, and one listed
// twice would be made twice, the second taking the first one's slot in the manager. The order is
// not numeric: 3 and 4 come before 1 and 2, and 27 before 26.
const uint32_t kGadgetCreationOrder[kGadgetKindCount] = {0,  3,  4,  1,  2,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                                         15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 27, 26, 28, 29};

HuxClass* GetGadgetKindClass(uint32_t kind)
{
    using Record = HuxClass* (*)();
    // The position is the kind, so entries cannot be moved or inserted without changing what a
    // kind number means. The parachute stands at 7 and 21, the jet pack at 5 and 22.
    static constexpr Record kClasses[kGadgetKindCount] = {
        &NullGadget::GetStaticClass,        &ProjectileGadget::GetStaticClass,
        &TossGadget::GetStaticClass,        &BombDropGadget::GetStaticClass,
        &HomingGadget::GetStaticClass,      &JetPackGadget::GetStaticClass,
        &NinjaRopeGadget::GetStaticClass,   &ParachuteGadget::GetStaticClass,
        &PunchGadget::GetStaticClass,       &FirePunchGadget::GetStaticClass,
        &BlowTorchGadget::GetStaticClass,   &DirectFireGadget::GetStaticClass,
        &TimedDirectFireGadget::GetStaticClass, &SkipGoGadget::GetStaticClass,
        &SkurlSelectGadget::GetStaticClass, &MechSlamGadget::GetStaticClass,
        &TeleportGadget::GetStaticClass,    &RandomStrikeGadget::GetStaticClass,
        &MagnetTossGadget::GetStaticClass,  &GirderGadget::GetStaticClass,
        &LaserStrikeGadget::GetStaticClass, &ParachuteGadget::GetStaticClass,
        &JetPackGadget::GetStaticClass,     &KamikazeGadget::GetStaticClass,
        &MultiTossGadget::GetStaticClass,   &BulletStrikeGadget::GetStaticClass,
        &TetheredProjectileGadget::GetStaticClass, &DelayedBombDropGadget::GetStaticClass,
        &MagneticDroneGadget::GetStaticClass, &VehicleDrillGadget::GetStaticClass,
    };
    // The range test comes before the table is read, and only the chosen entry's function is
    // called.
    return kind < kGadgetKindCount ? kClasses[kind]() : nullptr;
}
