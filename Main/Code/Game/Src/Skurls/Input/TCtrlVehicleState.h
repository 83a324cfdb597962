// TCtrlVehicleState: the touch buttons of a creature in a vehicle: fire and leave-vehicle always;
// a tank or drill boat adds the walk areas, a jump area on the vehicle and the aim button, a mech
// the four directions and the jump area, a helicopter the four directions, a static gun the aim
// button.
#pragma once

#include "Skurls/Input/TouchControlStateInterface.h"

class TCtrlVehicleState : public TouchControlStateInterface
{
public:
    enum Mode : uint32_t
    {
        kMode_None,
        kMode_Driven,
        kMode_Helicopter,
        kMode_Gun,
    };
    static constexpr uint32_t kType_Tank = 1;
    static constexpr uint32_t kType_Helicopter = 2;
    static constexpr uint32_t kType_Mech = 3;
    static constexpr uint32_t kType_DrillBoat = 8;

    explicit TCtrlVehicleState(TouchControlInfo* info) : TouchControlStateInterface(info) {}

    static Mode ModeOfType(uint32_t vehicleType);
    Mode GetMode() const { return m_mode; }

    void Build() override;
    void UpdateVisibility() override;
    void UpdatePlacement() override;

protected:
    // The vehicle type of the info's vehicle; 0 without the vehicle manager or the vehicle.
    virtual uint32_t CurrentType() const;

private:
    Mode m_mode = kMode_None;
    // Slots that follow something or depend on the flags; -1 when the mode has none.
    int32_t m_jump = -1;
    int32_t m_aim = -1;
};
