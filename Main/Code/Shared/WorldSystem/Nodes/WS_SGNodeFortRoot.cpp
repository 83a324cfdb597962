/*
 * Adds one number, the fort location index, to a zone node and carries it through copy, reset,
 * load and save. Loading and saving both handle the base part first and stop with false when the
 * node's own block is not available.
 */
#include "WorldSystem/Nodes/WS_SGNodeFortRoot.h"

#include <json/value.h>

#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Nodes/WS_NodeJson.h"

WS_SGNodeFortRoot::WS_SGNodeFortRoot()
{
    Reset();
}

WS_SGNodeFortRoot* WS_SGNodeFortRoot::Clone() const
{
    return MakeCopy(*this);
}

void WS_SGNodeFortRoot::CopyFrom(const WS_SGNodeFortRoot& source)
{
    if (&source == this)
        return;
    CopyMarkerFrom(source);
    m_nFortLocationIndex = source.m_nFortLocationIndex;
}

bool WS_SGNodeFortRoot::SerialiseIn(const rapidjson::Value& object)
{
    const rapidjson::Value* block = WS_NodeJson::ReadBaseThenMember(*this, object, "WS_SGNodeFortRoot");
    if (block == nullptr)
        return false;
    // The fallback 0 is also a real location, so a block without the index cannot be told from one
    // that names location 0.
    m_nFortLocationIndex = WSJson::getUInt(*block, "m_nFortLocationIndex", 0);
    return true;
}

bool WS_SGNodeFortRoot::SerialiseOut(Json::Value& object) const
{
    Json::Value* block = WS_NodeJson::WriteBaseThenMember(*this, object, "WS_SGNodeFortRoot");
    if (block == nullptr)
        return false;
    (*block)["m_nFortLocationIndex"] = Json::Value(static_cast<Json::UInt>(m_nFortLocationIndex));
    return true;
}

void WS_SGNodeFortRoot::Reset()
{
    WS_SGNodeMarker::Reset();
    SetColour(0.0f, 1.0f, 1.0f, 1.0f);
    m_nFortLocationIndex = 0;
}
