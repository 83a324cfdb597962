// The response tables of the particle and sound nodes in their documents: {"Count", then
// "Action[%d]" members {"MessageHash", "Response"}}, keyed by the name hash of the trigger
// condition they answer. Writers go in ascending key order.
#pragma once

#include <cstdint>
#include <cstdio>

#include <json/value.h>
#include <rapidjson/document.h>

#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Nodes/WS_NodeJson.h"

namespace WS_ResponseJson
{
struct ActionKey
{
    explicit ActionKey(uint32_t i) { std::snprintf(text, sizeof(text), "Action[%u]", i); }
    char text[32];
};

// The key of one action: the hash of its "Message" when that is a text other than "" (and other
// than "NULL" unless nullIsText: the engine object's tables hash "NULL" like any name), else
// "MessageHash" (all bits set when missing, 0 when not a number).
uint32_t KeyOf(const rapidjson::Value& action, bool nullIsText = false);

// How many actions to walk for a "Count": none for a missing, non-number or zero count (and a
// negative one unless the count is unsigned); never more than one past the highest "Action[%d]"
// the table holds (every absent one reads alike, so a count of billions reads what is there),
// and for an unsigned count never past the highest one.
uint32_t ActionsToRead(const rapidjson::Value& actions, bool unsignedCount = false);

// read(key, response value) for each action to read, in order.
template <class Read>
void ForEachAction(const rapidjson::Value& actions, Read&& read, bool unsignedCount = false, bool nullIsText = false)
{
    const rapidjson::Value none;
    const uint32_t count = ActionsToRead(actions, unsignedCount);
    for (uint32_t i = 0; i < count; ++i)
    {
        const rapidjson::Value& action = WSJson::get(actions, ActionKey(i).text, none);
        read(KeyOf(action, nullIsText), WSJson::get(action, "Response", none));
    }
}

// The table written: "Count" (signed) and one action per entry of the ordered map, with
// write(definition, Json::Value& response) filling each "Response".
template <class Map, class Write> Json::Value WriteActions(const Map& table, Write&& write)
{
    Json::Value actions(Json::objectValue);
    actions["Count"] = Json::Value(static_cast<Json::Int>(table.size()));
    uint32_t i = 0;
    for (const auto& [key, definition] : table)
    {
        Json::Value& action = actions[ActionKey(i++).text];
        action["MessageHash"] = Json::Value(static_cast<Json::UInt>(key));
        write(definition, action["Response"]);
    }
    return actions;
}

// A responder's member of the object: the idle definition under idleKey and the table under
// actionsKey, each definition read with read(value, definition). The table was emptied first.
template <class Definition, class Map, class Read>
void ReadResponder(const rapidjson::Value& object, const char* member, const char* idleKey, const char* actionsKey,
                   Definition& idle, Map& table, Read&& read, bool unsignedCount = false, bool nullIsText = false)
{
    const rapidjson::Value none;
    const rapidjson::Value* found = WS_NodeJson::FindMember(object, member);
    const rapidjson::Value& block = found != nullptr ? *found : none;
    read(WSJson::get(block, idleKey, none), idle);
    ForEachAction(WSJson::get(block, actionsKey, none),
                  [&](uint32_t key, const rapidjson::Value& response) { read(response, table[key]); }, unsignedCount,
                  nullIsText);
}

// The same written, each definition with write(definition, value).
template <class Definition, class Map, class Write>
void WriteResponder(Json::Value& object, const char* member, const char* idleKey, const char* actionsKey,
                    const Definition& idle, const Map& table, Write&& write)
{
    Json::Value& block = object[member];
    write(idle, block[idleKey]);
    block[actionsKey] = WriteActions(table, write);
}
} // namespace WS_ResponseJson
