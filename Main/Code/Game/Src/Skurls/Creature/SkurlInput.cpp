// The creature's input slots and input step, its control step, its equipment requests and its
// vehicles.
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Vehicle/BaseVehicle.h"

uint8_t Skurl::GetInputSlotForAction(int32_t action)
{
    (void)action;
    return kNotASlot;
}

void Skurl::RegisterInputHandler() {}

void Skurl::UnregisterInputHandler() {}

void Skurl::SetInputAttached(bool on)
{
    (void)on;
}

void Skurl::HandleInputEvent(int32_t kind, int32_t action, float value)
{
    (void)kind, (void)action, (void)value;
}

void Skurl::SetInputValue(uint32_t slot, float value)
{
    (void)slot, (void)value;
}

void Skurl::ReleaseInput(uint32_t slot)
{
    (void)slot;
}

void Skurl::ResetInputEdges() {}

void Skurl::SetThoughtRequest(uint32_t kind, bool on)
{
    (void)kind, (void)on;
}

void Skurl::ClearThoughtRequests() {}

float Skurl::GetInputValue(uint32_t slot) const
{
    (void)slot;
    return 0.0f;
}

void Skurl::PressInput(uint32_t slot)
{
    (void)slot;
}

void Skurl::UpdateInput() {}

void Skurl::UpdateControl() {}

void Skurl::RequestCurrentEquip(int32_t equip, bool fromInput)
{
    (void)equip, (void)fromInput;
}

void Skurl::ServeEquipRequest() {}

void Skurl::RequestEquipNow(int32_t equip)
{
    (void)equip;
}

bool Skurl::CanUseEquip(int32_t equip)
{
    (void)equip;
    return false;
}

void Skurl::SelectLegacyWeaponForEquip() {}

int32_t Skurl::GetLegacyWeaponForEquip(int32_t equip)
{
    (void)equip;
    return -1;
}

BaseVehicle* Skurl::GetVehicle()
{
    return nullptr;
}

void Skurl::UpdateEnterableVehicle() {}

int32_t Skurl::GetEnterableVehicle(bool force)
{
    (void)force;
    return -1;
}

bool Skurl::EnterVehicle(bool force, int32_t index)
{
    (void)force, (void)index;
    return false;
}

void Skurl::LeaveVehicle(int32_t newState)
{
    (void)newState;
}

void Skurl::FollowVehicle() {}

bool Skurl::PlaceInSimulation(const XVector2f& worldPosition, const XVector2f& worldVelocity, int32_t facing,
                              int32_t vehicleIndex, int32_t vehicleState)
{
    (void)worldPosition, (void)worldVelocity, (void)facing, (void)vehicleIndex, (void)vehicleState;
    return false;
}

bool Skurl::PlaceInSimulationVehicle(const VehiclePlacement& placement, int32_t vehicleIndex)
{
    (void)placement, (void)vehicleIndex;
    return false;
}

void Skurl::SetSimulationVehicleIndex(int32_t index)
{
    (void)index;
}
