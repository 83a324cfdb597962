// The class member of a node's JSON object, which every node class reads and writes beside the
// base part: readers look it up after the base part, writers add it after a base part that was
// written. Classes without data of their own write {"nothing_here_yet": 0}.
#pragma once

#include <rapidjson/fwd.h>

class WS_SGNodeBase;

namespace Json
{
class Value;
}

namespace WS_NodeJson
{
// The class member of the object; null when it is missing or null (also when the object is no
// object).
const rapidjson::Value* FindMember(const rapidjson::Value& object, const char* member);
// The node's base part (its answer plays no part), then FindMember.
const rapidjson::Value* ReadBaseThenMember(WS_SGNodeBase& node, const rapidjson::Value& object,
                                           const char* member);
// The node's base part, then the class member for the caller to fill; null when the base part
// could not be written, which is reported again.
Json::Value* WriteBaseThenMember(const WS_SGNodeBase& node, Json::Value& object, const char* member);
// The base part and {"nothing_here_yet": 0} as the class member; false when the base part could
// not be written.
bool WriteEmptyMember(const WS_SGNodeBase& node, Json::Value& object, const char* member);
} // namespace WS_NodeJson
