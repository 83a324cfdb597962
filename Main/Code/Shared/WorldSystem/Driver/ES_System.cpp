/*
 * Holds the event sequences of a script and runs them. A load resets the system, reads the
 * sequences from JSON and keeps them in order; Trigger then passes an event kind and a time to
 * each in turn. Since a running step may itself clear or reload the system, a generation counter,
 * a trigger depth and a list of retired sequences keep the running objects alive and stop the old
 * walk. The run state of the sequences can be written as bytes and is read back only into a script
 * of the same shape. A debug overlay draws a line per sequence.
 */
#include "WorldSystem/Driver/ES_System.h"

#include <cstdio>
#include <cstring>

#include <rapidjson/document.h>

#include "WorldSystem/ES_EntityManager.h"
#include "WorldSystem/Driver/WS_DriverHooks.h"
#include "WorldSystem/Events/ES_ArgumentReader.h"
#include "WorldSystem/Events/ES_BaseFunction.h"
#include "WorldSystem/Events/ES_DebugPen.h"
#include "WorldSystem/Events/ES_EventBase.h"
#include "WorldSystem/Events/ES_EventSequence.h"
#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Json/WSJsonDocument.h"
#include "WorldSystem/Json/WSJsonStream.h"

namespace
{
constexpr uint32_t kSystemIds = 500;
constexpr int32_t kErrorLevel = 1;
constexpr const char* kNotDefined = "XIDBase::Not_Defined";
constexpr const char* kOverlayFont = "Blitzkrieg NF";
constexpr uint32_t kOverlayFontSize = 16;
constexpr const char* kOverlayPass = "UIPass:PPL_NEWGUI_1";

// Shared by the whole process and not owned here: whoever sets the pen must clear it before the
// pen goes away.
ES_System::DebugSwitch g_debugSwitch = nullptr;
ES_DebugPen* g_pen = nullptr;

// ---- run-state bytes ----
template <class T> void Put(std::vector<uint8_t>& out, T value)
{
    // The value's bytes are appended as they lie in memory, without padding; Reader::Get takes
    // them back the same way, so both sides must name the same types.
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

// A cursor over bytes it does not own. A Get or Skip that asks for more than is left returns false
// and moves nothing.
struct Reader
{
    const uint8_t* at;
    size_t left;
    template <class T> bool Get(T* value)
    {
        if (left < sizeof(T))
            return false;
        std::memcpy(value, at, sizeof(T));
        at += sizeof(T);
        left -= sizeof(T);
        return true;
    }
    bool Skip(size_t n)
    {
        if (left < n)
            return false;
        at += n;
        left -= n;
        return true;
    }
};
} // namespace

ES_System::ES_System() = default;
ES_System::~ES_System() = default;

ES_System* ES_System::GetInstance()
{
    return GetOrMake();
}

void ES_System::SetDebugSwitch(DebugSwitch read)
{
    // Asked only in Reset, so a new switch takes effect at the next reset or load.
    g_debugSwitch = read;
}

void ES_System::SetDebugPen(ES_DebugPen* pen)
{
    g_pen = pen;
}

ES_DebugPen* ES_System::GetDebugPen()
{
    return g_pen;
}

ES_EventSequence* ES_System::GetSequence(uint32_t i) const
{
    return i < m_sequences.size() ? m_sequences[i].get() : nullptr;
}

// Empties the list, at once when no trigger runs and otherwise by way of m_retired. The sequences
// are moved by pointer, so a step still on the stack keeps valid objects.
void ES_System::DeleteSequences()
{
    // Tells any Trigger in progress that the list it was walking is gone.
    ++m_generation;
    if (m_triggerDepth == 0)
    {
        m_sequences.clear();
        return;
    }
    // A script step is still running: its sequence, event and function stay alive until the
    // trigger returns.
    for (auto& sequence : m_sequences)
    {
        sequence->Retire();
        m_retired.push_back(std::move(sequence));
    }
    m_sequences.clear();
}

// Tears the system down and sets it up empty. The sequences go before the entity pools and ids.
// When the ids fail, the system stays uninitialised and the pools are not set up.
bool ES_System::Reset()
{
    DeleteSequences();
    ES_EntityManager::ResetPools();
    m_ids.Shutdown();
    m_initialised = false;
    m_triggersBlocked = false;
    bool debug = false;
    // With no switch, or one that gives no answer, the earlier setting stays.
    if (g_debugSwitch != nullptr && g_debugSwitch(&debug))
        m_debug = debug;
    if (m_ids.Initialise(kSystemIds, false) == 0)
    {
        WS_ReportError(kErrorLevel, "Cannot initialise the World System --> SceneGraph Issue");
        return false;
    }
    ES_EntityManager::InitialisePools();
    // The registry is set up once and outlives both Reset and Clear.
    if (!m_registry.IsInitialised())
        m_registry.Initialise();
    m_initialised = true;
    return true;
}

// Ends a round without preparing another: unlike Reset it also empties the entity map, and it
// leaves the system uninitialised until the next Reset.
void ES_System::Clear()
{
    DeleteSequences();
    ES_EntityManager::ResetPools();
    // The map's entries point at the round's objects, which go with it.
    ES_EntityManager::Clear();
    m_ids.Shutdown();
    m_initialised = false;
    m_triggersBlocked = false;
}

bool ES_System::SerialiseIn(const rapidjson::Value& eventSystem)
{
    Reset();
    const rapidjson::Value empty;
    const rapidjson::Value& block = WSJson::get(eventSystem, "ES_System", empty);
    const uint32_t count = ES_Arguments::ReadCount(WSJson::get(block, "EventSequencesCount", empty), kMaxSequences);
    // One allowance of events is shared by all sequences: were it 100 and the first sequence held
    // 30, the second could take 70. The limit must therefore be set before each sequence reads its
    // events.
    uint32_t eventsLeft = ES_EventSequence::kMaxEvents;
    for (uint32_t i = 0; i < count; ++i)
    {
        char member[32];
        std::snprintf(member, sizeof(member), "EventSequence[%d]", int(i));
        const rapidjson::Value& stored = WSJson::get(block, member, empty);
        const char* name = WSJson::getCString(stored, "Name", "");
        // A sequence with no name, or with the placeholder one, goes by its JSON key, such as
        // EventSequence[2].
        if (name[0] == '\0' || std::strcmp(name, kNotDefined) == 0)
            name = member;
        auto sequence = std::make_unique<ES_EventSequence>(name);
        sequence->SetEventLimit(eventsLeft);
        sequence->SerialiseIn(stored);
        eventsLeft -= sequence->GetEventCount();
        m_sequences.push_back(std::move(sequence));
    }
    return true;
}

bool ES_System::LoadFromStream(IXSequentialStream* stream)
{
    std::vector<char> text;
    WSJsonDocument document;
    if (!WSJson::ReadLengthPrefixed(stream, text) || !document.Parse(text.data(), text.size()))
    {
        // A stream that cannot be read or parsed still clears the old script, so it does not run
        // on after a failed load.
        Reset();
        return false;
    }
    return SerialiseIn(document.GetRoot());
}

// Runs every sequence for one event kind, or none while triggers are blocked; both cases return
// true. Calls may nest when a step triggers again.
bool ES_System::Trigger(uint32_t kind, float time)
{
    if (m_triggersBlocked)
        return true;
    // A step may clear or reload the system: the walk stops with the script it began on.
    const uint32_t generation = m_generation;
    ++m_triggerDepth;
    // The size and the generation are tested again before each step, as Run may have emptied or
    // refilled the list. After a reload the new sequences wait for the next trigger.
    for (size_t i = 0; i < m_sequences.size() && generation == m_generation; ++i)
        m_sequences[i]->Run(kind, time);
    // Only the outermost call frees the retired sequences: at depth 2 the inner return leaves 1,
    // and the outer step may still be using them.
    if (--m_triggerDepth == 0)
        m_retired.clear();
    return true;
}

void ES_System::StopEverySequence()
{
    for (const auto& sequence : m_sequences)
        sequence->Stop();
}

void ES_System::RewindTo(float time)
{
    for (const auto& sequence : m_sequences)
        sequence->RewindTo(time);
}

void ES_System::DrawDebug()
{
    ES_DebugPen* pen = g_pen;
    float width = 0.0f;
    float height = 0.0f;
    if (!m_debug || pen == nullptr || !pen->GetDisplaySize(&width, &height))
        return;
    if (!pen->Select(kOverlayFont, kOverlayFontSize, kOverlayPass))
        return;
    static const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // The pen's origin is the middle of the display, with y growing upwards: at 1920 by 1080 the
    // first line starts at (-910, 490), 50 in from the left and top, and the next is at y = 450.
    const float x = 50.0f - width / 2.0f;
    float y = height / 2.0f - 50.0f;
    for (const auto& sequence : m_sequences)
    {
        XString text(sequence->GetName());
        text += "     -    ";
        pen->DrawText(text, x, y, 5, kWhite);
        sequence->DrawDebugLine(*pen, x + float(pen->GetTextWidth(text)) + 20.0f, y);
        y -= 40.0f;
    }
}

// The layout is a contract with ReadRunState: a change in order or width here must be made there
// too. Counts of sequences and events come first so that the reader can tell another script's
// state.
void ES_System::WriteRunState(std::vector<uint8_t>& out) const
{
    Put<uint32_t>(out, uint32_t(m_sequences.size()));
    for (const auto& sequence : m_sequences)
    {
        Put<uint32_t>(out, sequence->GetEventCount());
        Put<uint32_t>(out, sequence->GetPosition());
        Put<uint8_t>(out, sequence->IsPaused() ? 1 : 0);
        for (uint32_t i = 0; i < ES_EventSequence::kHistorySize; ++i)
        {
            Put<float>(out, sequence->GetStep(i).time);
            Put<uint32_t>(out, sequence->GetStep(i).position);
        }
        Put<uint32_t>(out, sequence->GetWriteIndex());
        for (uint32_t e = 0; e < sequence->GetEventCount(); ++e)
        {
            const ES_BaseFunction* function = sequence->GetEvent(e)->GetFunction();
            // An event without a function still writes a flag of 0 and a length of 0, which keeps
            // one entry per event.
            Put<uint8_t>(out, function != nullptr && function->IsStarted() ? 1 : 0);
            std::vector<uint8_t> own;
            if (function != nullptr)
                function->WriteRunState(own);
            // The length lets the reader step over a function's own bytes without understanding
            // them.
            Put<uint32_t>(out, uint32_t(own.size()));
            out.insert(out.end(), own.begin(), own.end());
        }
    }
}

// Reads in two passes: first all into Pending, then into the sequences. False means the bytes ran
// short; true with nothing changed means they belong to a script with other counts.
bool ES_System::ReadRunState(const uint8_t* bytes, size_t size)
{
    Reader in{bytes, bytes != nullptr ? size : 0};
    uint32_t count = 0;
    if (!in.Get(&count))
        return false;
    // Another script's state is no state of this one.
    if (count != m_sequences.size())
        return true;
    struct Pending
    {
        uint32_t position = 0;
        uint8_t paused = 0;
        ES_EventSequence::Step history[ES_EventSequence::kHistorySize] = {};
        uint32_t writeIndex = 0;
        std::vector<uint8_t> started;
        // These point into the caller's bytes and are used before the call returns, so nothing is
        // copied.
        std::vector<std::pair<const uint8_t*, uint32_t>> own;
    };
    // The count already equals the number of sequences, so a wild number in the bytes cannot size
    // this.
    std::vector<Pending> pending(count);
    for (uint32_t s = 0; s < count; ++s)
    {
        Pending& p = pending[s];
        uint32_t events = 0;
        if (!in.Get(&events) || !in.Get(&p.position) || !in.Get(&p.paused))
            return false;
        for (ES_EventSequence::Step& step : p.history)
            if (!in.Get(&step.time) || !in.Get(&step.position))
                return false;
        if (!in.Get(&p.writeIndex))
            return false;
        // Tested before the events are read; the second pass relies on it when it indexes started
        // and own by event.
        if (events != m_sequences[s]->GetEventCount())
            return true;
        for (uint32_t e = 0; e < events; ++e)
        {
            uint8_t started = 0;
            uint32_t length = 0;
            if (!in.Get(&started) || !in.Get(&length))
                return false;
            const uint8_t* at = in.at;
            if (!in.Skip(length))
                return false;
            p.started.push_back(started);
            p.own.emplace_back(at, length);
        }
    }
    // Whole and of this script: only now is anything changed.
    for (uint32_t s = 0; s < count; ++s)
    {
        ES_EventSequence& sequence = *m_sequences[s];
        const Pending& p = pending[s];
        sequence.RestoreState(p.position, p.paused != 0, p.history, p.writeIndex);
        for (uint32_t e = 0; e < sequence.GetEventCount(); ++e)
            if (ES_BaseFunction* function = sequence.GetEvent(e)->GetFunction())
            {
                // The started flag goes in ahead of the function's own bytes, so ReadRunState runs
                // on a function whose flag is already restored.
                function->RestoreStarted(p.started[e] != 0);
                function->ReadRunState(p.own[e].first, p.own[e].second);
            }
    }
    return true;
}
