// ES_EventSequence: one ordered list of events of a mission script with a run position. Each
// trigger runs the event at the position when that event answers the trigger, and moves on when
// its function succeeds; every step is kept in a 25-entry history so that an instant replay can
// rewind the sequence to where it stood at an earlier game time. Owned by ES_System, which
// runs every sequence once per trigger. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "WorldSystem/Ids/XIDBase.h"
#include "XBase/XString.h"
#include "XBase/XUID.h"

class ES_DebugPen;
class ES_EventBase;

class ES_EventSequence : public XIDBase
{
public:
    static constexpr uint32_t kHistorySize = 25;
    // Events run in one call at most: a chain that jumps back to itself cannot hold a frame.
    static constexpr uint32_t kMaxChain = 15;
    // Events read at most, for the whole script: the counts come from the file.
    static constexpr uint32_t kMaxEvents = 65536;

    struct Step
    {
        float time;        // the trigger's game time
        uint32_t position; // the position before the step
    };

    explicit ES_EventSequence(const char* name);
    ~ES_EventSequence() override;
    ES_EventSequence(const ES_EventSequence&) = delete;
    ES_EventSequence& operator=(const ES_EventSequence&) = delete;

    const char* GetName() const override;
    void SetName(const char* name) override;
    // Empties the sequence, then reads "WSIDBase" and "ES_EventSequence" with its events. True.
    bool SerialiseIn(const rapidjson::Value& object) override;
    bool SerialiseOut(Json::Value& object) const override;

    // How many events the next read may make at most (what the script has left of its limit).
    void SetEventLimit(uint32_t limit) { m_eventLimit = limit; }
    // Runs the event at the position for the trigger kind at the game time.
    void Run(uint32_t kind, float time);
    // Its script went while one of its events ran: that run takes no further step.
    void Retire() { m_retired = true; }
    // A step recorded, then the jump.
    void SetPosition(uint32_t position, float time);
    // The current event cancelled; back to the start, unpaused, no history.
    void Stop();
    // The steps taken after the time undone: back where the first of them started.
    void RewindTo(float time);
    // "[position] event" or "Idle", with " - PAUSED", at (x, y).
    void DrawDebugLine(ES_DebugPen& pen, float x, float y) const;

    uint32_t GetPosition() const { return m_position; }
    bool IsPaused() const { return m_paused; }
    void SetPaused(bool paused) { m_paused = paused; }
    bool IsIdle() const { return m_position >= m_events.size(); }
    uint32_t GetEventCount() const { return uint32_t(m_events.size()); }
    ES_EventBase* GetEvent(uint32_t i) const { return i < m_events.size() ? m_events[i].get() : nullptr; }
    const Step& GetStep(uint32_t i) const { return m_history[i % kHistorySize]; }
    uint32_t GetWriteIndex() const { return m_writeIndex; }
    // For the run-time state a snapshot carries: the state set back as it was.
    void RestoreState(uint32_t position, bool paused, const Step* history, uint32_t writeIndex);

private:
    void Empty();
    void RecordStep(float time);
    void RunSteps(uint32_t kind, float time);
    bool CanRunAt(uint32_t kind) const;

    Step m_history[kHistorySize] = {};
    uint32_t m_writeIndex = 0;
    XString m_name;
    uint32_t m_position = 0;
    std::vector<std::unique_ptr<ES_EventBase>> m_events;
    XUID m_ids;
    bool m_paused = false;
    uint32_t m_eventLimit = kMaxEvents;
    bool m_retired = false;
    bool m_running = false;
};
