/*
 * Builds and maintains the touch controls for a creature in a vehicle. Build looks up the vehicle
 * type, derives a mode and appends the controls that suit it after two fixed buttons. The list
 * differs in length and order by vehicle, so the slots of the jump area and the aim button are
 * remembered as indices, which UpdateVisibility and UpdatePlacement use to find them.
 */
#include "Skurls/Input/TCtrlVehicleState.h"

#include "Skurls/Gui/FrontEnd/TouchButton.h"
#include "Skurls/Input/TouchButtonCallbacks.h"
#include "Skurls/Input/TouchButtonIcons.h"
#include "Skurls/Input/TouchControlInfo.h"
#include "Skurls/Input/TouchLayout.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehicleMan.h"

namespace
{
constexpr uint32_t kIcon_Fire = 1;
constexpr uint32_t kIcon_EnterVehicle = 7;
// Fire and leave-vehicle head every list.
constexpr uint32_t kFixedSlots = 2;
} // namespace

TCtrlVehicleState::Mode TCtrlVehicleState::ModeOfType(uint32_t vehicleType)
{
    if (TouchLayout::IsDrivenVehicleType(vehicleType))
        return kMode_Driven;
    if (vehicleType == kType_Helicopter)
        return kMode_Helicopter;
    // Everything else counts as a gun, including the 0 that CurrentType returns when no vehicle is
    // found, so such a list still gets fire, leave and aim.
    return kMode_Gun;
}

uint32_t TCtrlVehicleState::CurrentType() const
{
    const VehicleMan* vehicles = VehicleMan::Get();
    if (vehicles == nullptr || m_info->vehicle < 0)
        return 0;
    const BaseVehicle* vehicle = vehicles->GetVehicle(static_cast<uint32_t>(m_info->vehicle));
    return vehicle != nullptr ? vehicle->GetVehicleType() : 0;
}

void TCtrlVehicleState::Build()
{
    const TouchLayoutSettings& s = TouchLayoutSettings::Load();
    const XVector2f size = TouchLayoutSettings::ReadDefaultButtonSize();
    const uint32_t type = CurrentType();
    m_mode = ModeOfType(type);
    // Cleared first because a rebuild for another vehicle may add neither button, and an old index
    // would then point at an unrelated slot.
    m_jump = -1;
    m_aim = -1;
    AddButton(TouchLayout::Scaled(s.fireBtnPos), size, TouchButtonIcons::GetResource(kIcon_Fire), 1.0f, 2,
              &TouchButtonX);
    AddButton(TouchLayout::Scaled(s.vehicleBtnPos), size, TouchButtonIcons::GetResource(kIcon_EnterVehicle), 1.0f,
              2, &TouchButtonY);
    const bool directions = m_mode == kMode_Helicopter || type == kType_Mech;
    if (directions)
    {
        const XVector2f horizontal = TouchLayout::Scaled({s.ropeHorizontalBtnWidth, s.ropeHorizontalBtnHeight});
        const XVector2f vertical = TouchLayout::Scaled({s.ropeVerticalBtnWidth, s.ropeVerticalBtnHeight});
        AddArea(TouchLayout::Scaled(s.ropeLeftBtnPos), horizontal, 1, &TouchDpadLeft);
        AddArea(TouchLayout::Scaled(s.ropeRightBtnPos), horizontal, 1, &TouchDpadRight);
        AddArea(TouchLayout::Scaled(s.ropeUpBtnPos), vertical, 1, &TouchDpadUp);
        AddArea(TouchLayout::Scaled(s.ropeDownBtnPos), vertical, 1, &TouchDpadDown);
    }
    if (m_mode == kMode_Driven)
    {
        // A mech already has left and right from the four directions, so walk areas would double
        // them.
        if (!directions)
        {
            AddWalkArea(false);
            AddWalkArea(true);
        }
        const float jump = s.vehicleJumpBtnSize;
        // The size before the call is the index the new area gets: 4 after two fixed buttons and
        // two walk areas, or 6 for a mech after its four directions.
        m_jump = static_cast<int32_t>(m_buttons.size());
        AddArea({m_info->vehicleScreen.x, m_info->vehicleScreen.y}, {jump, jump}, 2, &TouchButtonA);
    }
    // The aim of a tank, a drill boat or a static gun; a mech and a helicopter aim by moving.
    if (m_mode == kMode_Gun || (m_mode == kMode_Driven && type != kType_Mech))
    {
        m_aim = static_cast<int32_t>(m_buttons.size());
        AddAimButton();
    }
}

void TCtrlVehicleState::UpdateVisibility()
{
    if (m_buttons.size() < kFixedSlots)
        return;
    const bool onScreen = m_info->Has(TouchControlInfo::kFlag_OnScreen);
    for (uint32_t slot = 0; slot < m_buttons.size(); ++slot)
    {
        const bool fixed = slot < kFixedSlots;
        const bool aim = static_cast<int32_t>(slot) == m_aim;
        // Fixed slots stay on, the aim slot follows the reticle flag and the rest need the vehicle
        // on screen. With m_aim at -1 no slot matches, so the reticle flag plays no part.
        m_buttons[slot]->SetEnabled(fixed || (aim ? m_info->Has(TouchControlInfo::kFlag_Reticle) : onScreen));
    }
}

void TCtrlVehicleState::UpdatePlacement()
{
    // The range test covers both the -1 of a mode without a jump area and an index beyond a list
    // that is no longer filled.
    if (m_jump >= 0 && m_jump < static_cast<int32_t>(m_buttons.size()))
        PlaceJumpArea(m_buttons[m_jump], m_info->vehicleScreen);
    if (m_aim >= 0 && m_aim < static_cast<int32_t>(m_buttons.size()))
        PlaceAimButton(m_buttons[m_aim]);
}
