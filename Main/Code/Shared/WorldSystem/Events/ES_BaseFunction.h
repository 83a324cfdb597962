// ES_BaseFunction: the root of the event system's script functions (spawners, flow functions,
// actions, conditions). Each event of a sequence owns one; the sequence runner drives it through
// Begin (once, while not started), Run (each time the sequence reaches it), then GetNextPosition
// and End after a run that succeeded, and Cancel when the sequence is stopped or rewound. Its
// constructor publishes its parameters as ES_GenericArg records, stored under its function name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "WorldSystem/ES_GenericArg.h"
#include "WorldSystem/Ids/XIDBase.h"
#include "XBase/XString.h"

class ES_BaseFunction : public XIDBase
{
public:
    // Stored argument entries read at most: the count comes from the file.
    static constexpr uint32_t kMaxStoredArguments = 256;

    ES_BaseFunction();
    ~ES_BaseFunction() override = default;
    ES_BaseFunction(const ES_BaseFunction&) = delete;
    ES_BaseFunction& operator=(const ES_BaseFunction&) = delete;

    const char* GetName() const override;
    // The argument block under the function name of the event's "ES_EventBase" object. Always true.
    bool SerialiseIn(const rapidjson::Value& object) override;
    bool SerialiseOut(Json::Value& object) const override;

    virtual const char* GetFunctionName() const;
    virtual void Begin();
    virtual bool IsStarted() const;
    virtual void End();
    // True when the sequence may move past this event.
    virtual bool Run() = 0;
    virtual void Cancel();
    // -1: the following event.
    virtual int32_t GetNextPosition();
    // Ids of what the function makes, drawn in the editing run modes.
    virtual void AllocateIDs() = 0;

    // The runner also runs it on the per-frame trigger, whatever its event's kind.
    bool RunsOnFrame() const { return m_bFrame; }
    // The runner goes straight on to the next event after a successful run.
    bool Chains() const { return m_bChain; }
    const std::vector<ES_GenericArg>& GetArguments() const { return m_arguments; }
    // A snapshot's run state: started, set back as saved.
    void RestoreStarted(bool started) { m_started = started; }
    // What a function keeps beyond its arguments while it runs (a timer, a playing sound), for
    // the snapshot's run-state block; the base keeps nothing. Read answers false for bytes it
    // cannot take.
    virtual void WriteRunState(std::vector<uint8_t>& out) const { (void)out; }
    virtual bool ReadRunState(const uint8_t* bytes, size_t size) { (void)bytes; return size == 0; }

protected:
    // Appends the record; the constructor then sets the member's default.
    void AddArgument(const char* name, const char* type, void* value, int32_t size, bool isEnum = false);
    void SetFunctionName(const char* name) { m_name = name; }

    bool m_bFrame = false;
    bool m_bChain = false;

private:
    std::vector<ES_GenericArg> m_arguments;
    bool m_started = false;
    XString m_name;
};
