// The particle node's document member ("WS_RSGNodeParticle").
#include <json/value.h>

#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Nodes/WS_NodeJson.h"
#include "WorldSystem/Runtime/WS_RSGNodeParticle.h"
#include "WorldSystem/Runtime/WS_ResponseJson.h"

namespace
{
void ReadDefinition(const rapidjson::Value& value, ParticleEventDef& definition)
{
    const rapidjson::Value none;
    definition.m_Filename = WSJson::getCString(WSJson::get(value, "ParticleEventDef", none), "m_Filename", "");
}

void WriteDefinition(const ParticleEventDef& definition, Json::Value& out)
{
    out["ParticleEventDef"]["m_Filename"] = Json::Value(static_cast<const char*>(definition.m_Filename));
}
} // namespace

bool WS_RSGNodeParticle::SerialiseIn(const rapidjson::Value& object)
{
    // The trigger part's answer does not stop this one.
    WS_RSGNodeTrigger::SerialiseIn(object);
    for (auto& [key, definition] : m_ParticleActions)
        definition.Release();
    m_ParticleActions.clear();
    const rapidjson::Value none;
    const rapidjson::Value* found = WS_NodeJson::FindMember(object, "WS_RSGNodeParticle");
    const rapidjson::Value& block = found != nullptr ? *found : none;
    ReadDefinition(WSJson::get(block, "m_IdleParticleEvent", none), m_IdleParticleEvent);
    WS_ResponseJson::ForEachAction(WSJson::get(block, "m_ParticleActions", none),
                                   [this](uint32_t key, const rapidjson::Value& response)
                                   { ReadDefinition(response, m_ParticleActions[key]); });
    return true;
}

bool WS_RSGNodeParticle::SerialiseOut(Json::Value& object) const
{
    if (!WS_RSGNodeTrigger::SerialiseOut(object))
    {
        ReportSaveProblem();
        return false;
    }
    Json::Value& block = object["WS_RSGNodeParticle"];
    WriteDefinition(m_IdleParticleEvent, block["m_IdleParticleEvent"]);
    block["m_ParticleActions"] = WS_ResponseJson::WriteActions(m_ParticleActions, &WriteDefinition);
    return true;
}
