// The game's script functions as a mission file makes them: created by the game's registry
// filler by kind and index, their arguments read from the stored form (name, type and value of
// each, the spawned-entity id of a spawner), and written back. Also a canonical text of an
// argument's value, so tables of cases can name values of every type.
#pragma once

#include <gtest/gtest.h>

#include <json/json.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Main/Code/Shared/WorldSystem/Events/EventTestKit.h"
#include "Skurls/EventSystem/GameEventSystem.h"
#include "WorldSystem/Driver/ES_System.h"
#include "WorldSystem/Events/ES_AvatarRegistrySystem.h"
#include "WorldSystem/Events/ES_BaseFunction.h"
#include "WorldSystem/Events/ES_EventBase.h"
#include "WorldSystem/Events/ES_EventSequence.h"
#include "WorldSystem/Ids/XID.h"
#include "WorldSystem/Json/WSJsonDocument.h"
#include "XMath/XVector.h"

namespace ScriptFunctionKit
{
// One stored argument: its name, its type's name and its JSON value.
struct Arg
{
    std::string name;
    std::string type;
    std::string value;
};

inline ES_AvatarRegistrySystem& Registry()
{
    static ES_AvatarRegistrySystem registry;
    static const bool filled = (GameEventSystem::FillRegistry(registry), true);
    (void)filled;
    return registry;
}

inline std::string Text(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

// Reads the stored form (the event's "ES_EventBase" object) into the function.
inline void Read(ES_BaseFunction& function, const std::string& text)
{
    WSJsonDocument document;
    ASSERT_TRUE(document.Parse(text.c_str())) << text;
    function.SerialiseIn(document.GetRoot());
}

inline std::string Write(const ES_BaseFunction& function)
{
    Json::Value object(Json::objectValue);
    function.SerialiseOut(object);
    return Text(object);
}

// The stored form of the arguments under the function's name; a spawner's id when spawned is
// not 0.
inline std::string Stored(const char* functionName, const std::vector<Arg>& args, uint32_t spawned = 0)
{
    std::string text = "{\"" + std::string(functionName) + "\":{\"MetaDataCount\":" + std::to_string(args.size());
    for (size_t i = 0; i < args.size(); ++i)
        text += ",\"MetaData[" + std::to_string(i) + "]\":{\"ES_GenericArg\":{\"m_Name\":\"" + args[i].name +
                "\",\"m_Type\":\"" + args[i].type + "\",\"value\":" + args[i].value + "}}";
    text += "}";
    if (spawned != 0)
        text += ",\"ES_SpawnerFunction\":{\"m_SpawnedEntityXID\":" + std::to_string(spawned) + "}";
    return text + "}";
}

// A new function of the pair with the stored arguments read; null when the pair names none.
inline std::unique_ptr<ES_BaseFunction> Make(uint16_t type, uint32_t index, const std::vector<Arg>& args = {},
                                             uint32_t spawned = 0)
{
    std::unique_ptr<ES_BaseFunction> function(Registry().Create(type, index));
    if (function != nullptr && (!args.empty() || spawned != 0))
        Read(*function, Stored(function->GetFunctionName(), args, spawned));
    return function;
}

// One "Event[i]" member's value: the function of the pair, run on the trigger kind.
inline std::string EventJson(uint16_t type, uint32_t index, uint32_t kind, const std::vector<Arg>& args = {},
                             uint32_t spawned = 0)
{
    std::unique_ptr<ES_BaseFunction> probe(Registry().Create(type, index));
    const std::string stored = Stored(probe != nullptr ? probe->GetFunctionName() : "", args, spawned);
    return "{\"Type\":" + std::to_string(type) + ",\"Index\":" + std::to_string(index) +
           ",\"ES_EventBase\":{\"m_eEventType\":" + std::to_string(kind) + "," + stored.substr(1) + "}";
}

// A recording event (EventTestKit) of the tag on the trigger kind.
inline std::string RecordJson(const std::string& tag, uint32_t kind = 1)
{
    EventTestKit::EventSpec spec;
    spec.tag = tag;
    spec.kind = kind;
    return EventTestKit::EventJson(spec);
}

inline std::string SequenceJson(const std::string& name, const std::vector<std::string>& events)
{
    std::string text = "{\"Name\":\"" + name + "\",\"ES_EventSequence\":{\"EventCount\":" + std::to_string(events.size());
    for (size_t i = 0; i < events.size(); ++i)
        text += ",\"Event[" + std::to_string(i) + "]\":" + events[i];
    return text + "}}";
}

// An event system of its own with the game's functions and the recording one, the sequences read.
struct Script
{
    explicit Script(const std::vector<std::string>& sequences)
    {
        const ES_AvatarRegistrySystem::Filler before = ES_AvatarRegistrySystem::GetFiller();
        ES_AvatarRegistrySystem::SetFiller(&GameEventSystem::FillRegistry);
        EXPECT_TRUE(events.Reset());
        ES_AvatarRegistrySystem::SetFiller(before);
        EventTestKit::Register(events.GetRegistry());
        WSJsonDocument document;
        EXPECT_TRUE(document.Parse(EventTestKit::SystemJson(sequences).c_str()));
        events.SerialiseIn(document.GetRoot());
        EventTestKit::Log().clear();
    }
    void Trigger(uint32_t kind, float time = 0.0f) { events.Trigger(kind, time); }
    ES_EventSequence& Sequence(uint32_t i = 0) { return *events.GetSequence(i); }

    ES_System events;
};

inline std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", double(value));
    return text;
}

// The argument's value as text: numbers as printed, vectors as "(x y ...)", texts as they are.
inline std::string Show(const ES_GenericArg& argument)
{
    const std::string type = static_cast<const char*>(argument.m_Type);
    const void* at = argument.m_pValue;
    if (argument.m_bIsEnum || type == "int32")
        return std::to_string(*static_cast<const int32_t*>(at));
    if (type == "uint32" || type == "XID" || type == "RTMessageIndex")
        return std::to_string(*static_cast<const uint32_t*>(at));
    if (type == "bool")
        return *static_cast<const bool*>(at) ? "true" : "false";
    if (type == "float32")
        return Number(*static_cast<const float*>(at));
    if (type == "XString")
        return "\"" + std::string(static_cast<const char*>(*static_cast<const XString*>(at))) + "\"";
    const float* v = static_cast<const float*>(at);
    const size_t n = type == "XVector2f" ? 2 : type == "XVector3f" ? 3 : type == "XVector4f" ? 4 : 0;
    std::string text = "(";
    for (size_t i = 0; i < n; ++i)
        text += (i != 0 ? " " : "") + Number(v[i]);
    return text + ")";
}
} // namespace ScriptFunctionKit
