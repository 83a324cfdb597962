#include "WorldSystem/Nodes/WS_SGNodeRandomStart.h"

#include <cstdio>

#include <json/value.h>
#include <rapidjson/document.h>

#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Nodes/WS_NodeJson.h"
#include "WorldSystem/Utility/WS_JsonRead.h"
#include "XMath/XMathFunctions.h"

namespace
{
const rapidjson::Value kNull;

// {"m_Filename", "m_SpawnProbability"}: a name that is no text reads as empty.
void ReadDef(const rapidjson::Value& block, const char* missingName, RandomResourceDef& def)
{
    def.m_Filename = WSJson::getCString(block, "m_Filename", missingName);
    def.m_SpawnProbability = WS_JsonRead::GetFloat(block, "m_SpawnProbability", 1.0);
    def.m_bFlipped = false;
}

void WriteDef(const RandomResourceDef& def, Json::Value& block)
{
    block["m_Filename"] = static_cast<const char*>(def.m_Filename);
    block["m_SpawnProbability"] = def.m_SpawnProbability;
}
} // namespace

bool RandomChain::SerialiseIn(const rapidjson::Value& block)
{
    const uint32_t steps = WSJson::getUInt(block, "NumberOfChainSteps", 0);
    if (steps > WS_SGNodeRandomStart::kMaxCount)
        return false;
    const rapidjson::Value& direction = WSJson::get(block, "m_vDirection", kNull);
    float x = WS_JsonRead::GetFloat(direction, "x", 0.0);
    float y = WS_JsonRead::GetFloat(direction, "y", 0.0);
    const float lengthSquared = x * x + y * y;
    if (lengthSquared > 1e-9f)
    {
        const float length = XMath::Sqrt(lengthSquared);
        x /= length;
        y /= length;
    }
    m_vDirection = {x, y};
    m_Name = WSJson::getCString(block, "m_Name", "");
    m_bEnabled = WSJson::getBool(block, "m_Enabled", false);
    m_MaxAngleVariation = static_cast<int32_t>(WSJson::getUInt(block, "m_MaxAngleVariation", 0));
    m_Steps.assign(steps, RandomResourceDef());
    char key[32];
    for (uint32_t i = 0; i < steps; ++i)
    {
        std::snprintf(key, sizeof key, "Node_[%u]", i);
        const rapidjson::Value& step = WSJson::get(block, key, kNull);
        ReadDef(WSJson::get(step, "RandomResourceDef", kNull), "NoName", m_Steps[i]);
    }
    return true;
}

WS_SGNodeRandomStart::WS_SGNodeRandomStart()
{
    Reset();
}

WS_SGNodeRandomStart* WS_SGNodeRandomStart::Clone() const
{
    return MakeCopy(*this);
}

void WS_SGNodeRandomStart::CopyFrom(const WS_SGNodeRandomStart& source)
{
    if (&source == this)
        return;
    WS_SGNodeBase::CopyFrom(source);
    m_OriginNodeDef = source.m_OriginNodeDef;
    m_OriginNodeMaxAngleVariation = source.m_OriginNodeMaxAngleVariation;
    m_PlacementNodeTolerance = source.m_PlacementNodeTolerance;
    m_BranchNodeTolerance = source.m_BranchNodeTolerance;
    m_eRandomMapSize = source.m_eRandomMapSize;
    m_Chains = source.m_Chains;
}

void WS_SGNodeRandomStart::Reset()
{
    WS_SGNodeBase::Reset();
    SetColour(0, 1, 1, 1);
    m_PlacementNodeTolerance = 0.8f;
    m_BranchNodeTolerance = 0.8f;
    m_OriginNodeMaxAngleVariation = 0;
    m_eRandomMapSize = 2;
}

bool WS_SGNodeRandomStart::SerialiseIn(const rapidjson::Value& object)
{
    const rapidjson::Value* block = WS_NodeJson::ReadBaseThenMember(*this, object, "WS_SGNodeRandomStart");
    if (block == nullptr)
        return false;
    m_PlacementNodeTolerance = WS_JsonRead::GetFloat(*block, "m_PlacementNodeTolerance", 0.8);
    m_BranchNodeTolerance = WS_JsonRead::GetFloat(*block, "m_BranchNodeTolerance", 0.8);
    ReadDef(WSJson::get(*block, "m_OriginNodeDef", kNull), "", m_OriginNodeDef);
    m_OriginNodeMaxAngleVariation = static_cast<int32_t>(WSJson::getUInt(*block, "m_OriginNodeMaxAngleVariation", 0));
    const uint32_t chains = WSJson::getUInt(*block, "NumberOfChains", 0);
    if (chains > kMaxCount)
        return false;
    m_Chains.resize(chains);
    const rapidjson::Value& size = WSJson::get(*block, "m_eRandomMapSize", rapidjson::Value(2));
    m_eRandomMapSize = size.IsNumber() ? static_cast<int32_t>(WSJson::asUInt(size)) : 0;
    if (m_eRandomMapSize == 0)
        SetColour(1, 1, 0, 1);
    else if (m_eRandomMapSize == 1)
        SetColour(0, 1, 0, 1);
    else if (m_eRandomMapSize == 2)
        SetColour(0, 1, 1, 1);
    char key[32];
    for (uint32_t i = 0; i < chains; ++i)
    {
        std::snprintf(key, sizeof key, "Direction_%u", i);
        if (!m_Chains[i].SerialiseIn(WSJson::get(*block, key, kNull)))
            return false;
    }
    return true;
}

bool WS_SGNodeRandomStart::SerialiseOut(Json::Value& object) const
{
    Json::Value* block = WS_NodeJson::WriteBaseThenMember(*this, object, "WS_SGNodeRandomStart");
    if (block == nullptr)
        return false;
    (*block)["m_PlacementNodeTolerance"] = m_PlacementNodeTolerance;
    (*block)["m_BranchNodeTolerance"] = m_BranchNodeTolerance;
    WriteDef(m_OriginNodeDef, (*block)["m_OriginNodeDef"]);
    (*block)["m_OriginNodeMaxAngleVariation"] = Json::UInt(m_OriginNodeMaxAngleVariation);
    (*block)["NumberOfChains"] = Json::Int(m_Chains.size());
    (*block)["m_eRandomMapSize"] = Json::UInt(m_eRandomMapSize);
    char key[32];
    for (uint32_t i = 0; i < m_Chains.size(); ++i)
    {
        const RandomChain& chain = m_Chains[i];
        std::snprintf(key, sizeof key, "Direction_%u", i);
        Json::Value& out = (*block)[key];
        out["m_vDirection"]["x"] = chain.m_vDirection.x;
        out["m_vDirection"]["y"] = chain.m_vDirection.y;
        out["m_Name"] = static_cast<const char*>(chain.m_Name);
        out["m_Enabled"] = chain.m_bEnabled;
        out["NumberOfChainSteps"] = Json::UInt(chain.m_Steps.size());
        out["m_MaxAngleVariation"] = Json::UInt(chain.m_MaxAngleVariation);
        for (uint32_t j = 0; j < chain.m_Steps.size(); ++j)
        {
            std::snprintf(key, sizeof key, "Node_[%u]", j);
            WriteDef(chain.m_Steps[j], out[key]["RandomResourceDef"]);
        }
    }
    return true;
}
