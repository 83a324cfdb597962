// ES_EventBase: one event of a sequence, tying a script function (owned) to the trigger kind on
// which it runs (1 to 5). An event whose function the registry did not know keeps its place in
// the list, so that the positions jumps name stay right, but never runs.
#pragma once

#include <cstdint>
#include <memory>

#include "WorldSystem/Ids/XIDBase.h"
#include "XBase/XString.h"

class ES_BaseFunction;

class ES_EventBase : public XIDBase
{
public:
    // Takes the function (null: none) and its name.
    explicit ES_EventBase(ES_BaseFunction* function);
    ~ES_EventBase() override;
    ES_EventBase(const ES_EventBase&) = delete;
    ES_EventBase& operator=(const ES_EventBase&) = delete;

    const char* GetName() const override;
    // "WSIDBase", then "ES_EventBase": the trigger kind (missing: 0) and the function's members.
    bool SerialiseIn(const rapidjson::Value& object) override;
    bool SerialiseOut(Json::Value& object) const override;

    // Kind 1, no name, the function deleted.
    virtual void Clear();
    virtual void Cancel();
    // False without a function.
    virtual bool Run();
    // 0 without a function.
    virtual int32_t GetNextPosition();

    void AllocateIDs();
    // The function runs on the per-frame trigger too.
    bool RunsOnFrameTrigger() const;

    uint32_t m_eEventType = 1;
    ES_BaseFunction* GetFunction() const { return m_function.get(); }

private:
    XString m_name;
    std::unique_ptr<ES_BaseFunction> m_function;
};
