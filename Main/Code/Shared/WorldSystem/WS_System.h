// WS_System: the world system, which runs the world's runtime scene graph, collision, land
// destruction and water. The game's task tree marks every unpaused logic frame for it through
// the logic-frame byte, which the world consumes in its own update. The game's destruction
// display runs its pending destruction, and a display resize marks it resized. A world system
// publishes itself while it exists; it knows whether its world is a fort world and the objects
// each of a fort's two sides places.
#pragma once

#include <cstdint>
#include <vector>

#include "WorldSystem/WS_FortObject.h"

class StreamReader;
class StreamWriter;

class WS_System
{
public:
    // The world system, or null while none exists.
    static WS_System* GetInstance();

    WS_System();
    ~WS_System();
    WS_System(const WS_System&) = delete;
    WS_System& operator=(const WS_System&) = delete;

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

    // True while the loaded or generated world is a fort world; the match builders may set it.
    bool IsFortMode() const { return m_fortMode; }
    void SetFortMode(bool on) { m_fortMode = on; }
    // The objects of fort side 0 or 1 in their order; null for another side or a side without
    // a list.
    const std::vector<WS_FortObject>* GetFortObjects(uint32_t side) const;
    void SetFortObjects(uint32_t side, const std::vector<WS_FortObject>& objects);
    void ClearFortObjects();

private:
    static constexpr uint32_t kFortSideCount = 2;

    uint8_t m_logicFrame = 0;
    uint8_t m_pendingDestruction = 0;
    uint8_t m_resized = 0;
    bool m_fortMode = false;
    bool m_hasFortObjects[kFortSideCount] = {};
    std::vector<WS_FortObject> m_fortObjects[kFortSideCount];
};
