/*
 * Steps through a script's events one position at a time. Run turns away paused and nested calls,
 * then RunSteps starts the current event's function, runs it and, once it succeeds, ends it,
 * records the step and moves the position, going straight on while functions chain. The history is
 * a ring shared by RecordStep, RewindTo and RestoreState, with m_writeIndex naming the next slot
 * to fill. A position past the last event is allowed and means idle.
 */
#include "WorldSystem/Events/ES_EventSequence.h"

#include <cstdio>

#include <json/value.h>
#include <rapidjson/document.h>

#include "WorldSystem/Driver/ES_System.h"
#include "WorldSystem/Driver/WS_DriverHooks.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Events/ES_ArgumentReader.h"
#include "WorldSystem/Events/ES_AvatarRegistrySystem.h"
#include "WorldSystem/Events/ES_BaseFunction.h"
#include "WorldSystem/Events/ES_DebugPen.h"
#include "WorldSystem/Events/ES_EventBase.h"
#include "WorldSystem/Json/WSJson.h"

namespace
{
constexpr uint32_t kSequenceIds = 500;
constexpr int32_t kErrorLevel = 1;
// Times at or beyond this are never a rewind's target.
constexpr float kNeverTime = 100000000.0f;

void StartIds(XUID& ids)
{
    if (ids.Initialise(kSequenceIds, false) == 0)
        WS_ReportError(kErrorLevel, "Cannot initialise Event sequence UID");
}

bool IsEditingMode()
{
    const int32_t mode = WS_System::GetInstance()->GetRunMode();
    return mode == 1 || mode == 2 || mode == 4;
}
} // namespace

ES_EventSequence::ES_EventSequence(const char* name) : m_name(name != nullptr ? name : "")
{
    StartIds(m_ids);
}

ES_EventSequence::~ES_EventSequence() = default;

const char* ES_EventSequence::GetName() const
{
    return m_name;
}

void ES_EventSequence::SetName(const char* name)
{
    m_name = name != nullptr ? name : "";
}

// Shuts the ids down too, so StartIds must follow before they are used again; the name and the
// event limit stay.
void ES_EventSequence::Empty()
{
    m_ids.Shutdown();
    m_position = 0;
    m_paused = false;
    for (Step& step : m_history)
        step = {};
    m_writeIndex = 0;
    m_events.clear();
}

bool ES_EventSequence::SerialiseIn(const rapidjson::Value& object)
{
    XIDBase::SerialiseIn(object);
    Empty();
    StartIds(m_ids);
    const rapidjson::Value empty;
    const rapidjson::Value& block = WSJson::get(object, "ES_EventSequence", empty);
    const uint32_t count = ES_Arguments::ReadCount(WSJson::get(block, "EventCount", empty), m_eventLimit);
    ES_AvatarRegistrySystem& registry = ES_System::GetInstance()->GetRegistry();
    const bool editing = IsEditingMode();
    for (uint32_t i = 0; i < count; ++i)
    {
        char member[32];
        std::snprintf(member, sizeof(member), "Event[%d]", int(i));
        const rapidjson::Value& stored = WSJson::get(block, member, empty);
        const uint16_t type = uint16_t(WSJson::getUInt(stored, "Type", 0) & 0xFFFFu);
        const uint16_t index = uint16_t(WSJson::getUInt(stored, "Index", 0) & 0xFFFFu);
        // An unknown pair still takes its place: jumps name events by position.
        auto event = std::make_unique<ES_EventBase>(registry.Create(type, index));
        if (editing)
            event->AllocateIDs();
        event->SerialiseIn(stored);
        m_events.push_back(std::move(event));
    }
    return true;
}

bool ES_EventSequence::SerialiseOut(Json::Value& object) const
{
    if (!XIDBase::SerialiseOut(object))
        return false;
    Json::Value& block = object["ES_EventSequence"];
    block = Json::Value(Json::objectValue);
    block["EventCount"] = Json::Value(Json::Int(m_events.size()));
    for (uint32_t i = 0; i < m_events.size(); ++i)
    {
        char member[32];
        std::snprintf(member, sizeof(member), "Event[%d]", int(i));
        Json::Value& stored = block[member];
        stored = Json::Value(Json::objectValue);
        const ES_EventBase& event = *m_events[i];
        event.SerialiseOut(stored);
        const ES_BaseFunction* function = event.GetFunction();
        // An event without a function is stored as type 0, index 0, so the events after it keep
        // their positions.
        stored["Type"] = Json::Value(Json::Int(function != nullptr ? function->GetType() : 0));
        stored["Index"] = Json::Value(Json::Int(function != nullptr ? function->GetID()->GetIndex() : 0));
    }
    return true;
}

// The position must name an event, which RunSteps checks first. An event of kind 2 whose function
// also runs on the frame answers triggers 2 and 4.
bool ES_EventSequence::CanRunAt(uint32_t kind) const
{
    const ES_EventBase& event = *m_events[m_position];
    return event.m_eEventType == kind || (kind == 4 && event.RunsOnFrameTrigger());
}

// Call it before m_position changes, as it stores the position being left. After slot 24 the ring
// wraps to 0 and overwrites the oldest step.
void ES_EventSequence::RecordStep(float time)
{
    m_history[m_writeIndex] = {time, m_position};
    m_writeIndex = (m_writeIndex + 1) % kHistorySize;
}

void ES_EventSequence::Run(uint32_t kind, float time)
{
    // A trigger sent from inside one of its own steps: the step in hand finishes first.
    if (m_paused || m_running)
        return;
    m_running = true;
    RunSteps(kind, time);
    // The flag is written after the steps, so a retired sequence must stay allocated until this
    // returns.
    m_running = false;
}

void ES_EventSequence::RunSteps(uint32_t kind, float time)
{
    const bool gate = ES_System::GetInstance()->IsFrameGateSet();
    for (uint32_t ran = 0;; ++ran)
    {
        if (IsIdle() || !CanRunAt(kind))
            return;
        ES_EventBase& event = *m_events[m_position];
        ES_BaseFunction* function = event.GetFunction();
        const bool chains = function != nullptr && function->Chains();
        // Begin comes before the gate test, so a function can be started by one trigger and first
        // run by a later one.
        if (function != nullptr && !function->IsStarted())
            function->Begin();
        // Per-frame work waits for the frame's own trigger.
        if ((event.RunsOnFrameTrigger() || event.m_eEventType == 4) && !gate)
            return;
        if (!event.Run())
            return;
        // The step ended the round or loaded another script: this one is gone.
        if (m_retired)
            return;
        const int32_t next = event.GetNextPosition();
        // The function cannot be null here, as an event without one answers false to Run.
        function->End();
        RecordStep(time);
        // A next of -1 means the following event, anything else an absolute position: from 3, -1
        // leads to 4 and 0 back to the start. A target past the end leaves the sequence idle.
        m_position = next == -1 ? m_position + 1 : uint32_t(next);
        if (!chains || ran + 1 >= kMaxChain)
            return;
    }
}

void ES_EventSequence::SetPosition(uint32_t position, float time)
{
    RecordStep(time);
    m_position = position;
}

void ES_EventSequence::Stop()
{
    if (!IsIdle())
        m_events[m_position]->Cancel();
    m_position = 0;
    m_paused = false;
    for (Step& step : m_history)
        step = {};
    m_writeIndex = 0;
}

// With steps at times 10, 12 and 15 that left positions 2, 3 and 4, a rewind to 11 cancels events
// 3 and 4 and stands at 3 again, and the next step overwrites the entry of time 12.
void ES_EventSequence::RewindTo(float time)
{
    int32_t earliest = -1;
    for (uint32_t i = 0; i < kHistorySize; ++i)
    {
        const Step& step = m_history[i];
        // Unused slots hold time 0, so a target of 0 or later passes over them.
        if (!(step.time > time))
            continue;
        // A step may have left from a position that names no event (a jump past the end).
        if (step.position < m_events.size())
            m_events[step.position]->Cancel();
        if (step.time < kNeverTime && (earliest < 0 || step.time < m_history[earliest].time))
            earliest = int32_t(i);
    }
    if (earliest < 0)
        return;
    m_writeIndex = uint32_t(earliest);
    m_position = m_history[earliest].position;
    m_paused = false;
}

void ES_EventSequence::DrawDebugLine(ES_DebugPen& pen, float x, float y) const
{
    XString text;
    if (!IsIdle())
        text.Format("[%i] %s", int(m_position), m_events[m_position]->GetName());
    else
        text = "Idle";
    if (m_paused)
        text.AppendFormat(" - %s", "PAUSED");
    static const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    pen.DrawText(text, x, y, 5, kWhite);
}

// The history must hold 25 steps. The write index is reduced into the ring, 27 becoming 2, while a
// position past the end is kept and reads as idle.
void ES_EventSequence::RestoreState(uint32_t position, bool paused, const Step* history, uint32_t writeIndex)
{
    m_position = position;
    m_paused = paused;
    for (uint32_t i = 0; i < kHistorySize; ++i)
        m_history[i] = history[i];
    m_writeIndex = writeIndex % kHistorySize;
}
