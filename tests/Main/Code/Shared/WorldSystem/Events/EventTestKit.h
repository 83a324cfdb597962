// A script function that records what the sequence runner does with it, and the JSON of mission
// scripts made of it. Each recording function publishes its behaviour as arguments, so a test's
// document says what each event does: "Tag" (its name in the log), "Result" (what Run answers
// once "Fails" runs have failed), "Chain" and "Frame" (the runner's flags) and "Next" (its next
// position, -1 the following event). It registers as an action under kRecordIndex.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "WorldSystem/Events/ES_AvatarRegistrySystem.h"
#include "WorldSystem/Events/ES_FunctionKinds.h"
#include "XBase/XString.h"

namespace EventTestKit
{
constexpr uint32_t kRecordIndex = 900;

inline std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

// When set, what each log line ends with (the game's state when the function was called).
inline std::function<std::string()>& Context()
{
    static std::function<std::string()> context;
    return context;
}

class RecordingFunction final : public ES_Actor
{
public:
    RecordingFunction()
    {
        SetFunctionName("Record");
        AddArgument("Tag", "XString", &m_tag, 8);
        AddArgument("Result", "bool", &m_result, 1);
        AddArgument("Chain", "bool", &m_chain, 1);
        AddArgument("Frame", "bool", &m_frame, 1);
        AddArgument("Next", "int32", &m_next, 4);
        AddArgument("Fails", "uint32", &m_fails, 4);
        m_result = true;
        m_next = -1;
    }
    bool SerialiseIn(const rapidjson::Value& object) override
    {
        ES_Actor::SerialiseIn(object);
        m_bChain = m_chain;
        m_bFrame = m_frame;
        return true;
    }
    void Begin() override
    {
        Note("begin");
        ES_Actor::Begin();
    }
    void End() override
    {
        Note("end");
        ES_Actor::End();
    }
    void Cancel() override
    {
        Note("cancel");
        ES_Actor::Cancel();
    }
    bool Run() override
    {
        Note("run");
        if (m_fails > 0)
        {
            --m_fails;
            return false;
        }
        return m_result;
    }
    int32_t GetNextPosition() override { return m_next; }
    // The failures still to come are run state: a snapshot carries them.
    void WriteRunState(std::vector<uint8_t>& out) const override
    {
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&m_fails);
        out.insert(out.end(), bytes, bytes + sizeof(m_fails));
    }
    bool ReadRunState(const uint8_t* bytes, size_t size) override
    {
        if (size != sizeof(m_fails))
            return false;
        std::memcpy(&m_fails, bytes, sizeof(m_fails));
        return true;
    }

    static ES_BaseFunction* Make() { return new RecordingFunction; }

private:
    void Note(const char* what)
    {
        std::string line = std::string(what) + " " + static_cast<const char*>(m_tag);
        if (Context())
            line += " @" + Context()();
        Log().push_back(line);
    }

    XString m_tag;
    bool m_result = true;
    bool m_chain = false;
    bool m_frame = false;
    int32_t m_next = -1;
    uint32_t m_fails = 0;
};

// Once into the registry.
inline void Register(ES_AvatarRegistrySystem& registry)
{
    if (const auto* entries = registry.GetEntries(ES_AvatarRegistrySystem::kType_Actor))
        for (const auto& entry : *entries)
            if (entry.index == kRecordIndex)
                return;
    registry.Register(ES_AvatarRegistrySystem::kType_Actor, kRecordIndex, "Record", &RecordingFunction::Make);
}

struct EventSpec
{
    std::string tag;
    uint32_t kind = 1;
    bool result = true;
    bool chain = false;
    bool frame = false;
    int32_t next = -1;
    uint32_t fails = 0;
};

inline std::string Argument(int i, const char* name, const char* type, const std::string& value)
{
    return "\"MetaData[" + std::to_string(i) + "]\":{\"ES_GenericArg\":{\"m_Name\":\"" + name + "\",\"m_Type\":\"" +
           type + "\",\"value\":" + value + "}}";
}

// One "Event[i]" member's value.
inline std::string EventJson(const EventSpec& e)
{
    const auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
    return "{\"Type\":14004,\"Index\":" + std::to_string(kRecordIndex) + ",\"ES_EventBase\":{\"m_eEventType\":" +
           std::to_string(e.kind) + ",\"Record\":{\"MetaDataCount\":6," + Argument(0, "Tag", "XString", "\"" + e.tag + "\"") +
           "," + Argument(1, "Result", "bool", flag(e.result)) + "," + Argument(2, "Chain", "bool", flag(e.chain)) + "," +
           Argument(3, "Frame", "bool", flag(e.frame)) + "," + Argument(4, "Next", "int32", std::to_string(e.next)) +
           "," + Argument(5, "Fails", "uint32", std::to_string(e.fails)) + "}}}";
}

// One sequence's member value.
inline std::string SequenceJson(const std::string& name, const std::vector<EventSpec>& events)
{
    std::string text = "{\"Name\":\"" + name + "\",\"ES_EventSequence\":{\"EventCount\":" + std::to_string(events.size());
    for (size_t i = 0; i < events.size(); ++i)
        text += ",\"Event[" + std::to_string(i) + "]\":" + EventJson(events[i]);
    return text + "}}";
}

// The "EventSystem" member's value: {"ES_System": ...}.
inline std::string SystemJson(const std::vector<std::string>& sequences)
{
    std::string text = "{\"ES_System\":{\"EventSequencesCount\":" + std::to_string(sequences.size());
    for (size_t i = 0; i < sequences.size(); ++i)
        text += ",\"EventSequence[" + std::to_string(i) + "]\":" + sequences[i];
    return text + "}}";
}
} // namespace EventTestKit
