/*
 * Supplies the default start and stop state of a script function and stores its arguments as JSON.
 * AddArgument records where each parameter lives, and SerialiseIn and SerialiseOut then work
 * through those records, so derived classes need no reading code for published members. Both use
 * the function name as the key of the block, so the name has to be set before either runs.
 */
#include "WorldSystem/Events/ES_BaseFunction.h"

#include <cstdio>
#include <cstring>

#include <json/value.h>
#include <rapidjson/document.h>

#include "WorldSystem/Events/ES_ArgumentReader.h"
#include "WorldSystem/Json/WSJson.h"

namespace
{
// Entry 3 becomes "MetaData[3]". Reading and writing share this helper so that their keys match.
void EntryName(char (&buffer)[32], uint32_t i)
{
    std::snprintf(buffer, sizeof(buffer), "MetaData[%d]", int(i));
}
} // namespace

// A placeholder name until a derived class calls SetFunctionName.
ES_BaseFunction::ES_BaseFunction() : m_name("BASE NAME") {}

const char* ES_BaseFunction::GetName() const
{
    return m_name;
}

const char* ES_BaseFunction::GetFunctionName() const
{
    return m_name;
}

void ES_BaseFunction::Begin()
{
    m_started = true;
}

bool ES_BaseFunction::IsStarted() const
{
    return m_started;
}

void ES_BaseFunction::End()
{
    m_started = false;
}

void ES_BaseFunction::Cancel()
{
    m_started = false;
}

int32_t ES_BaseFunction::GetNextPosition()
{
    return -1;
}

// The record keeps the raw address, not a copy of the value, so the pointed-to member must live as
// long as the function. Type and size must describe that member truly, since reading casts the
// address by the type name.
void ES_BaseFunction::AddArgument(const char* name, const char* type, void* value, int32_t size, bool isEnum)
{
    ES_GenericArg argument;
    argument.m_Name = name;
    argument.m_Type = type;
    argument.m_pValue = value;
    argument.m_Size = size;
    argument.m_bIsEnum = isEnum;
    m_arguments.push_back(argument);
}

bool ES_BaseFunction::SerialiseIn(const rapidjson::Value& object)
{
    const rapidjson::Value empty;
    const rapidjson::Value& block = WSJson::get(object, m_name, empty);
    // A missing block or count reads as 0, which leaves the arguments at their defaults.
    const uint32_t count = ES_Arguments::ReadCount(WSJson::get(block, "MetaDataCount", empty), kMaxStoredArguments);
    for (uint32_t i = 0; i < count; ++i)
    {
        char member[32];
        EntryName(member, i);
        const rapidjson::Value& stored = WSJson::get(WSJson::get(block, member, empty), "ES_GenericArg", empty);
        const char* name = WSJson::getCString(stored, "m_Name", "");
        const char* type = WSJson::getCString(stored, "m_Type", "");
        // Stored entries are matched by name and type, not by position, so reordered arguments
        // still find their values. An entry that matches nothing is skipped, and an argument
        // without an entry keeps its current value.
        for (const ES_GenericArg& argument : m_arguments)
        {
            if (std::strcmp(argument.m_Name, name) != 0 || std::strcmp(argument.m_Type, type) != 0)
                continue;
            ES_Arguments::ReadValue(argument, stored);
            break;
        }
    }
    return true;
}

bool ES_BaseFunction::SerialiseOut(Json::Value& object) const
{
    // Only null or an object can take a named member in jsoncpp; null turns into an object at the
    // first access.
    if (!object.isNull() && !object.isObject())
        return false;
    Json::Value& block = object[static_cast<const char*>(m_name)];
    // Replaces whatever the block held, so entries from an earlier, longer list do not linger
    // beyond the new count.
    block = Json::Value(Json::objectValue);
    block["MetaDataCount"] = Json::Value(Json::Int(m_arguments.size()));
    for (uint32_t i = 0; i < m_arguments.size(); ++i)
    {
        const ES_GenericArg& argument = m_arguments[i];
        char member[32];
        EntryName(member, i);
        Json::Value stored(Json::objectValue);
        stored["m_Name"] = Json::Value(static_cast<const char*>(argument.m_Name));
        stored["m_Type"] = Json::Value(static_cast<const char*>(argument.m_Type));
        stored["m_bIsEnum"] = Json::Value(argument.m_bIsEnum);
        stored["m_Size"] = Json::Value(Json::UInt(argument.m_Size));
        // An argument of unknown type is still listed and counted, only without a "value".
        ES_Arguments::WriteValue(argument, stored);
        block[member]["ES_GenericArg"] = stored;
    }
    return true;
}
