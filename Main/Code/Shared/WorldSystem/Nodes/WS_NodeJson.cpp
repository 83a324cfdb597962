/*
 * Handles a node's base part before one named member of its JSON object, and adds no member after
 * a failed base write.
 */
#include "WorldSystem/Nodes/WS_NodeJson.h"

#include <json/value.h>

#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Nodes/WS_SGNodeBase.h"

namespace WS_NodeJson
{
const rapidjson::Value* FindMember(const rapidjson::Value& object, const char* member)
{
    const rapidjson::Value none;
    const rapidjson::Value& block = WSJson::get(object, member, none);
    // The address test keeps a pointer to the local none from leaving this function.
    return &block != &none && !WSJson::isNull(block) ? &block : nullptr;
}

const rapidjson::Value* ReadBaseThenMember(WS_SGNodeBase& node, const rapidjson::Value& object,
                                           const char* member)
{
    // The qualified name runs the base version even when the node's class overrides SerialiseIn.
    node.WS_SGNodeBase::SerialiseIn(object);
    return FindMember(object, member);
}

Json::Value* WriteBaseThenMember(const WS_SGNodeBase& node, Json::Value& object, const char* member)
{
    if (!node.WS_SGNodeBase::SerialiseOut(object))
    {
        node.ReportSaveProblem();
        return nullptr;
    }
    // Indexing creates the member when it is missing; the pointer is good only while object keeps
    // it.
    return &object[member];
}

bool WriteEmptyMember(const WS_SGNodeBase& node, Json::Value& object, const char* member)
{
    Json::Value* block = WriteBaseThenMember(node, object, member);
    if (block == nullptr)
        return false;
    (*block)["nothing_here_yet"] = Json::Value(0);
    return true;
}
} // namespace WS_NodeJson
