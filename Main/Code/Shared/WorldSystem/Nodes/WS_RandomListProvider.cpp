/*
 * Stores a node's resource list under one named member, after the base part in both directions.
 */
#include "WorldSystem/Nodes/WS_RandomListProvider.h"

#include <json/value.h>

#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Nodes/WS_SGNodeBase.h"

bool WS_RandomListProvider::ReadList(WS_SGNodeBase& node, const rapidjson::Value& object, const char* member)
{
    node.WS_SGNodeBase::SerialiseIn(object);
    const rapidjson::Value none;
    const rapidjson::Value& block = WSJson::get(object, member, none);
    // A missing member yields none, itself null, so one test covers both cases and leaves
    // m_Resources as it was.
    if (WSJson::isNull(block))
        return false;
    return m_Resources.SerialiseIn(block);
}

bool WS_RandomListProvider::WriteList(const WS_SGNodeBase& node, Json::Value& object,
                                      const char* member) const
{
    if (!node.WS_SGNodeBase::SerialiseOut(object))
    {
        node.ReportSaveProblem();
        return false;
    }
    m_Resources.SerialiseOut(object[member]);
    return true;
}
