/*
 * Steps a button by one report at a time: a press goes from pressed to held, letting go gives
 * released, and the report after that only returns it to idle, even if pressed.
 */
#include "ui/Items/cIP2_InputAction.h"

bool cIP2_InputAction::Advance(bool pressed, int32_t clickMode)
{
    if (clickMode == 2)
    {
        m_State = pressed ? kState_Pressed : kState_Released;
        return true;
    }
    switch (m_State)
    {
    case kState_Idle:
        if (!pressed)
            return false;
        m_State = kState_Pressed;
        return true;
    case kState_Pressed:
        m_State = pressed ? kState_Held : kState_Released;
        return true;
    case kState_Held:
        if (!pressed)
            m_State = kState_Released;
        return true;
    default:
        m_State = kState_Idle;
        return false;
    }
}
