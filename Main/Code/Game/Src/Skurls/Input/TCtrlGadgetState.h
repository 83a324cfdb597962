// TCtrlGadgetState: the touch buttons of a creature on a movement gadget: fire (on release), the
// second button that chains to the next equipment and the aim button, plus the two jet-pack
// thrusters or the four rope and parachute directions.
#pragma once

#include "Skurls/Input/TouchControlStateInterface.h"

class TCtrlGadgetState : public TouchControlStateInterface
{
public:
    enum Mode : uint32_t
    {
        kMode_Other,
        kMode_Jetpack,
        kMode_Rope,
        kMode_Parachute,
    };
    // Slots of the button list; up and down only in the rope and parachute modes.
    enum Slot : uint32_t
    {
        kSlot_MoveLeft,
        kSlot_MoveRight,
        kSlot_Fire,
        kSlot_Second,
        kSlot_Aim,
        kSlot_Up,
        kSlot_Down,
    };

    explicit TCtrlGadgetState(TouchControlInfo* info) : TouchControlStateInterface(info) {}

    static Mode ModeOfKind(uint32_t gadgetKind);
    Mode GetMode() const { return m_mode; }

    void Build() override;
    void UpdateVisibility() override;
    void UpdatePlacement() override;

private:
    Mode m_mode = kMode_Other;
};
