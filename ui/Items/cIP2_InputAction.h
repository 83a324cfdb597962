// cIP2_InputAction: one UI action of one local user, bound to an input action of the input maps.
// A button moves through idle, pressed, held and released as its user's values arrive; an
// analog action only carries its last value. Main thread.
#pragma once

#include <cstdint>

class cIP2_InputSystem;
class cIP2_InputUser;

class cIP2_InputAction
{
public:
    enum State : int32_t
    {
        kState_Idle = 0,
        kState_Pressed = 1,
        kState_Held = 2,
        kState_Released = 3,
    };

    void Link(int32_t index, cIP2_InputSystem* system, cIP2_InputUser* user)
    {
        m_Index = index, m_pSystem = system, m_pUser = user;
    }
    void Bind(int32_t inputAction, bool digital) { m_BoundAction = inputAction, m_bDigital = digital ? 1 : 0; }

    // The state a report moves the action to: false when the report ends there (an idle action
    // released, or a released one going idle). clickMode 2 (a held-back input replayed) takes
    // the report as it comes, pressed or released.
    bool Advance(bool pressed, int32_t clickMode);

    int32_t GetIndex() const { return m_Index; }
    int32_t GetBoundAction() const { return m_BoundAction; }
    bool IsDigital() const { return m_bDigital != 0; }
    int32_t GetState() const { return m_State; }
    void SetState(int32_t state) { m_State = state; }
    float GetLastValue() const { return m_LastValue; }
    void SetLastValue(float value) { m_LastValue = value; }
    bool IsDisabled() const { return m_bDisabled != 0; }
    void SetDisabled(bool disabled) { m_bDisabled = disabled ? 1 : 0; }
    cIP2_InputUser* GetUser() const { return m_pUser; }
    cIP2_InputSystem* GetSystem() const { return m_pSystem; }

private:
    uint8_t m_bDigital = 0;
    cIP2_InputSystem* m_pSystem = nullptr;
    cIP2_InputUser* m_pUser = nullptr;
    int32_t m_State = kState_Idle;
    int32_t m_Index = 0;
    // -1: bound to nothing.
    int32_t m_BoundAction = -1;
    float m_LastValue = 0.0f;
    uint8_t m_bDisabled = 0;
};
