// What the tools that carry a chained gadget (parachute, rope, jet pack) share about their
// direction inputs: a chained super sheep in flight takes them all while the creature may not
// walk, and a chained girder keeps the ones its target cursor steers with.
#pragma once

#include <cstdint>

#include "Skurls/Creature/ControlState.h"
#include "Skurls/Gadgets/BaseGadget.h"
#include "Skurls/Gadgets/GadgetMan.h"

namespace ChainedSteering
{
constexpr uint32_t kEquip_Girder = 14;
constexpr uint32_t kEquip_SuperSheep = 18;

// The creature may walk when any of the three movement modes is set.
inline bool MayMove(const ControlState& control)
{
    return control.TestMode(1) || control.TestMode(2) || control.TestMode(3);
}

// True when the chained super sheep has taken every input (all four flags cleared).
inline bool Mask(const BaseGadget& gadget, const ControlState& control, uint8_t* up, uint8_t* down, uint8_t* left,
                 uint8_t* right)
{
    if (!gadget.HasChainedGadget())
        return false;
    const uint32_t chained = gadget.GetChainedEquipIndex();
    if (chained == kEquip_SuperSheep && gadget.IsChainedGadgetInUse() && !MayMove(control))
    {
        *up = *down = *left = *right = 0;
        return true;
    }
    if (chained == kEquip_Girder)
        if (const GadgetMan* gadgets = gadget.GetGadgetMan())
            gadgets->MaskTargetSteering(up, down, left, right);
    return false;
}

// A chained gadget choosing or confirming a target owns the fire input.
inline bool ChainedTargets(const BaseGadget& gadget)
{
    const GadgetMan* gadgets = gadget.GetGadgetMan();
    return gadget.HasChainedGadget() && gadgets != nullptr &&
           (gadgets->IsTargeting() || gadgets->IsTargetConfirmPending());
}
} // namespace ChainedSteering
