// WS_System: the world system, which runs the world's runtime scene graph, collision, land
// destruction and water. The game's task tree marks every unpaused logic frame for it through
// the logic-frame byte, which the world consumes in its own update.
#pragma once

#include <cstdint>

class StreamReader;
class StreamWriter;

class WS_System
{
public:
    // The world system, or null while none exists.
    static WS_System* GetInstance();

    void SetLogicFrame(uint8_t value) { m_logicFrame = value; }
    // The world's runtime state into a snapshot and back; true on success.
    bool WriteState(StreamWriter* writer);
    bool ReadState(StreamReader* reader);
    uint8_t GetLogicFrame() const { return m_logicFrame; }

private:
    uint8_t m_logicFrame = 0;
};
