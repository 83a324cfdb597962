/*
 * Gives the root of a node tree its cloning and its JSON reading and writing, all through shared
 * helpers, with no data of its own.
 */
#include "WorldSystem/Nodes/WS_SGNodeRoot.h"

#include "WorldSystem/Nodes/WS_NodeJson.h"

WS_SGNodeRoot::WS_SGNodeRoot()
{
    Reset();
}

WS_SGNodeRoot* WS_SGNodeRoot::Clone() const
{
    return MakeCopy(*this);
}

bool WS_SGNodeRoot::SerialiseIn(const rapidjson::Value& object)
{
    return WS_NodeJson::ReadBaseThenMember(*this, object, "WS_SGNodeRoot") != nullptr;
}

bool WS_SGNodeRoot::SerialiseOut(Json::Value& object) const
{
    return WS_NodeJson::WriteEmptyMember(*this, object, "WS_SGNodeRoot");
}
