// WS_System: the world system, which runs the world's runtime scene graph, collision, land
// destruction and water. The game's task tree marks every unpaused logic frame for it through
// the logic-frame byte, which the world consumes in its own update. The game's destruction
// display runs its pending destruction, and a display resize marks it resized.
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

    // Land destruction queued since the last destruction update.
    bool HasPendingDestruction() const { return m_pendingDestruction != 0; }
    // Draws the queued destruction into the land.
    void UpdateDestruction();
    // The display changed size: the world's render targets are made again for it.
    void MarkResized() { m_resized = 1; }
    bool IsResized() const { return m_resized != 0; }
    void RefreshRenderTargets();

private:
    uint8_t m_logicFrame = 0;
    uint8_t m_pendingDestruction = 0;
    uint8_t m_resized = 0;
};
