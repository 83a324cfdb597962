/*
 * Ties a trigger kind to one owned script function and forwards running, cancelling, id drawing
 * and storage to it. The constructor adopts the function and takes its name once; without a
 * function the calls do nothing or give a neutral answer. The kind is not tested here, so the
 * caller compares it before calling Run.
 */
#include "WorldSystem/Events/ES_EventBase.h"

#include <json/value.h>
#include <rapidjson/document.h>

#include "WorldSystem/Events/ES_BaseFunction.h"
#include "WorldSystem/Json/WSJson.h"

ES_EventBase::ES_EventBase(ES_BaseFunction* function)
{
    // Clear comes first because it also drops the function and the name.
    Clear();
    m_function.reset(function);
    if (m_function)
        m_name = m_function->GetName();
}

ES_EventBase::~ES_EventBase() = default;

const char* ES_EventBase::GetName() const
{
    return m_name;
}

void ES_EventBase::Clear()
{
    m_eEventType = 1;
    m_name = "";
    m_function.reset();
}

void ES_EventBase::Cancel()
{
    if (m_function)
        m_function->Cancel();
}

bool ES_EventBase::Run()
{
    // False keeps the sequence on this event, so one without a function holds it there until the
    // position is moved from outside.
    return m_function && m_function->Run();
}

int32_t ES_EventBase::GetNextPosition()
{
    return m_function ? m_function->GetNextPosition() : 0;
}

void ES_EventBase::AllocateIDs()
{
    if (m_function)
        m_function->AllocateIDs();
}

bool ES_EventBase::RunsOnFrameTrigger() const
{
    return m_function && m_function->RunsOnFrame();
}

bool ES_EventBase::SerialiseIn(const rapidjson::Value& object)
{
    XIDBase::SerialiseIn(object);
    const rapidjson::Value empty;
    const rapidjson::Value& block = WSJson::get(object, "ES_EventBase", empty);
    m_eEventType = WSJson::getUInt(block, "m_eEventType", 0);
    if (m_function)
        m_function->SerialiseIn(block);
    return true;
}

bool ES_EventBase::SerialiseOut(Json::Value& object) const
{
    if (!XIDBase::SerialiseOut(object))
        return false;
    Json::Value& block = object["ES_EventBase"];
    block = Json::Value(Json::objectValue);
    block["m_eEventType"] = Json::Value(Json::Int(m_eEventType));
    if (m_function)
        m_function->SerialiseOut(block);
    return true;
}
