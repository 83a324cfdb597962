// TCtrlFootState: the touch buttons of a creature on foot: the two walk areas, a jump area that
// follows the creature, fire, the alternate button (fuse, toggle or rotate as the equipment
// needs), enter vehicle and the aim button on the reticle.
#pragma once

#include "Skurls/Input/TouchControlStateInterface.h"

class TCtrlFootState : public TouchControlStateInterface
{
public:
    enum Slot : uint32_t
    {
        kSlot_WalkLeft,
        kSlot_WalkRight,
        kSlot_Jump,
        kSlot_Fire,
        kSlot_Alternate,
        kSlot_Vehicle,
        kSlot_Aim,
        kSlotCount,
    };

    explicit TCtrlFootState(TouchControlInfo* info) : TouchControlStateInterface(info) {}

    void Build() override;
    void UpdateVisibility() override;
    void UpdatePlacement() override;
};
