/*
 * Holds the per-slot control values and UI actions of one local user. Initialise links the whole
 * action table to the system and this user; the value calls check the index, so an unknown action
 * number reads as zero.
 */
#include "ui/Items/cIP2_InputUser.h"

void cIP2_InputUser::Initialise(cIP2_InputSystem* system, int32_t slot)
{
    m_pSystem = system;
    m_Slot = slot;
    for (int32_t i = 0; i < kActions; ++i)
        m_Actions[i].Link(i, system, this);
    m_bInitialised = 1;
}

void cIP2_InputUser::StoreControlValue(int32_t inputAction, float value)
{
    if (inputAction >= 0 && inputAction < kControlValues)
        m_ControlValues[inputAction] = value;
}

float cIP2_InputUser::GetControlValue(int32_t inputAction) const
{
    return inputAction >= 0 && inputAction < kControlValues ? m_ControlValues[inputAction] : 0.0f;
}

cIP2_InputAction* cIP2_InputUser::FindBoundAction(int32_t inputAction)
{
    for (cIP2_InputAction& action : m_Actions)
        if (action.GetBoundAction() == inputAction)
            return &action;
    return nullptr;
}
