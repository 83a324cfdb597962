// cIP2_InputUser: the 2D UI's record of one local user slot: the last value of every input
// action it reported and its UI actions. Main thread.
#pragma once

#include <cstdint>

#include "ui/Items/cIP2_InputAction.h"

class cIP2_InputSystem;

class cIP2_InputUser
{
public:
    static constexpr int32_t kControlValues = 130;
    static constexpr int32_t kActions = 33;

    void Initialise(cIP2_InputSystem* system, int32_t slot);
    int32_t GetSlot() const { return m_Slot; }
    bool IsInitialised() const { return m_bInitialised != 0; }
    // Numbers outside 0 to 129 are not kept and read 0.
    void StoreControlValue(int32_t inputAction, float value);
    float GetControlValue(int32_t inputAction) const;
    // The first action bound to that input action, or null.
    cIP2_InputAction* FindBoundAction(int32_t inputAction);
    cIP2_InputAction* GetAction(int32_t index) { return index >= 0 && index < kActions ? &m_Actions[index] : nullptr; }
    // The per-frame step: a user has nothing of its own to do.
    void Update() {}

private:
    uint8_t m_bInitialised = 0;
    cIP2_InputSystem* m_pSystem = nullptr;
    int32_t m_Slot = 0;
    float m_ControlValues[kControlValues] = {};
    cIP2_InputAction m_Actions[kActions];
};
