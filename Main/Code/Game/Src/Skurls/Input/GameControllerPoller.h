// GameControllerPoller: the task manager's reader of the physical game controllers. Once per
// logic step, right after the platform pump, it asks the platform's controller manager for the
// controllers of five player slots (-1, the one without an index, then 0 to 3), compares each
// button and stick with what it saw last and queues every change as synthetic pad input on the
// input service, each preceded by a mobile-input-type broadcast that makes the game pad the
// last input method. All five slots feed the one pad device. The number of controllers the
// platform has is reported to the input service as that many game pads connected (the first pad
// always is), so the pads' sources count the controllers there are.
#pragma once

#include <cstdint>

#include "HuxInput/structControllerInput.h"

class GameControllerPoller
{
public:
    static constexpr uint32_t kSlotCount = 5;
    // Stick readings closer to 0 than this are 0.
    static constexpr float kDeadZone = 0.2f;

    GameControllerPoller();

    // Whether the platform has controllers, read again.
    void Reset();
    // The per-step poll of the five slots.
    void Update(float time);
    void PollController(uint32_t slot);
    void UpdateButton(structButton* stored, const structButton& now);
    void UpdateAxis(structAxis* stored, const structAxis& now);

    bool IsAvailable() const { return m_available; }
    const structControllerInput& GetController(uint32_t slot) const { return m_controllers[slot]; }

    // A fresh record: state 0, nothing present, ids in order.
    static void InitControllerInput(structControllerInput* record, int32_t playerIndex);

private:
    // The slot's held buttons and sticks sent back to rest, so the pad device keeps nothing
    // held for a controller that has gone.
    void ReleaseHeld(const structControllerInput& record);
    // After a poll: pads 1 to n - 1 connected for n controllers, the rest not.
    void ReportConnections(int32_t controllers);
    void SendButton(int32_t id, float value);
    void SendAxis(int32_t id, float value);

    bool m_available = false;
    // The pads last reported connected (the first is from the start).
    uint32_t m_reportedPads = 1;
    structControllerInput m_controllers[kSlotCount];
};
