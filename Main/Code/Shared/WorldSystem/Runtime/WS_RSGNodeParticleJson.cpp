// The particle node's document member ("WS_RSGNodeParticle").
#include <json/value.h>

#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Nodes/WS_NodeJson.h"
#include "WorldSystem/Runtime/WS_RSGNodeParticle.h"
#include "WorldSystem/Runtime/WS_ResponseJson.h"

namespace
{
// Takes only the file name. Emitters come later, when the node collects its child triggers.
void ReadDefinition(const rapidjson::Value& value, ParticleEventDef& definition)
{
    const rapidjson::Value none;
    definition.m_Filename = WSJson::getCString(WSJson::get(value, "ParticleEventDef", none), "m_Filename", "");
}

// What loading made (emitters, effects, delays) is not written, since LoadDefinition makes it
// again from the file name.
void WriteDefinition(const ParticleEventDef& definition, Json::Value& out)
{
    out["ParticleEventDef"]["m_Filename"] = Json::Value(static_cast<const char*>(definition.m_Filename));
}
} // namespace

bool WS_RSGNodeParticle::SerialiseIn(const rapidjson::Value& object)
{
    // The trigger part's answer does not stop this one.
    WS_RSGNodeTrigger::SerialiseIn(object);
    // Clearing the table alone would drop the emitters without switching them off or returning
    // them to the particle service.
    for (auto& [key, definition] : m_ParticleActions)
        definition.Release();
    m_ParticleActions.clear();
    WS_ResponseJson::ReadResponder(object, "WS_RSGNodeParticle", "m_IdleParticleEvent", "m_ParticleActions",
                                   m_IdleParticleEvent, m_ParticleActions, &ReadDefinition);
    return true;
}

bool WS_RSGNodeParticle::SerialiseOut(Json::Value& object) const
{
    // A failure in the trigger part is reported and ends the save before this node's own member is
    // added.
    if (!WS_RSGNodeTrigger::SerialiseOut(object))
    {
        ReportSaveProblem();
        return false;
    }
    WS_ResponseJson::WriteResponder(object, "WS_RSGNodeParticle", "m_IdleParticleEvent", "m_ParticleActions",
                                    m_IdleParticleEvent, m_ParticleActions, &WriteDefinition);
    return true;
}
