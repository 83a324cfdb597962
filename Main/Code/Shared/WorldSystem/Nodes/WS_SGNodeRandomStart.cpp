/*
 * Loads, saves, copies and draws the node that seeds random level generation. SerialiseIn fills
 * the origin, tolerances, map size and chains from the node's JSON member, and SerialiseOut writes
 * them back under the same keys. Both go through ChainKey for the chains, so the numbering agrees.
 * The map size picks the node's colour, which Render's icon then takes, so a load recolours the
 * node once the size is known.
 */
#include "WorldSystem/Nodes/WS_SGNodeRandomStart.h"

#include <cstdio>

#include <json/value.h>

#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Nodes/WS_NodeJson.h"
#include "WorldSystem/Utility/WS_JsonRead.h"
#include "WorldSystem/Utility/WS_NodeDraw.h"

namespace
{
// Holds the member name in its own buffer, so a temporary's text stays valid until the end of the
// call it is passed to. Index 3 gives "Direction_3"; the longest 32-bit number needs 22 bytes with
// the terminator, which fits the 24.
struct ChainKey
{
    explicit ChainKey(uint32_t i) { std::snprintf(text, sizeof(text), "Direction_%d", static_cast<int>(i)); }
    char text[24];
};
} // namespace

WS_SGNodeRandomStart::WS_SGNodeRandomStart() : WS_SGNodeMarker(kIconTexture)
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
    CopyMarkerFrom(source);
    m_OriginNodeDef = source.m_OriginNodeDef;
    m_OriginNodeMaxAngleVariation = source.m_OriginNodeMaxAngleVariation;
    m_PlacementNodeTolerance = source.m_PlacementNodeTolerance;
    m_BranchNodeTolerance = source.m_BranchNodeTolerance;
    m_Chains = source.m_Chains;
    m_eRandomMapSize = source.m_eRandomMapSize;
}

void WS_SGNodeRandomStart::Reset()
{
    WS_SGNodeMarker::Reset();
    // Cyan is also what ColourForMapSize gives size 2, so this colour and the size set below must
    // change together.
    SetColour(0.0f, 1.0f, 1.0f, 1.0f);
    m_PlacementNodeTolerance = 0.8f;
    m_BranchNodeTolerance = 0.8f;
    m_OriginNodeMaxAngleVariation = 0;
    m_eRandomMapSize = 2;
}

void WS_SGNodeRandomStart::ColourForMapSize()
{
    switch (m_eRandomMapSize)
    {
    case 0:
        SetColour(1.0f, 1.0f, 0.0f, 1.0f);
        break;
    case 1:
        SetColour(0.0f, 1.0f, 0.0f, 1.0f);
        break;
    case 2:
        SetColour(0.0f, 1.0f, 1.0f, 1.0f);
        break;
    default:
        break;
    }
}

bool WS_SGNodeRandomStart::SerialiseIn(const rapidjson::Value& object)
{
    const rapidjson::Value* block = WS_NodeJson::ReadBaseThenMember(*this, object, "WS_SGNodeRandomStart");
    if (block == nullptr)
        return false;
    m_PlacementNodeTolerance = WS_JsonRead::GetFloat(*block, "m_PlacementNodeTolerance", 0.8);
    m_BranchNodeTolerance = WS_JsonRead::GetFloat(*block, "m_BranchNodeTolerance", 0.8);
    const rapidjson::Value none;
    const rapidjson::Value& origin = WSJson::get(*block, "m_OriginNodeDef", none);
    m_OriginNodeDef.m_Filename = WSJson::getCString(origin, "m_Filename", "");
    m_OriginNodeDef.m_SpawnProbability = WS_JsonRead::GetFloat(origin, "m_SpawnProbability", 1.0);
    // The flag is neither read nor written, so it is cleared here to keep an earlier value from
    // surviving a reload.
    m_OriginNodeDef.m_bFlipped = false;
    // SerialiseOut writes the variation as unsigned, so -5 is stored as 4294967291 and this cast
    // brings it back to -5.
    m_OriginNodeMaxAngleVariation =
        static_cast<int32_t>(WSJson::getUInt(*block, "m_OriginNodeMaxAngleVariation", 0));

    // The count comes from a file: one asking for more than any node holds is refused before
    // anything is allocated for it.
    const uint32_t chains = WSJson::getUInt(*block, "NumberOfChains", 0);
    if (chains > kMaxChains)
        return false;
    // Chains already present keep their slots and are read over in the loop below; going from 5 to
    // 3 drops the last two.
    m_Chains.resize(chains);

    const rapidjson::Value& size = WSJson::get(*block, "m_eRandomMapSize", none);
    // An absent member comes back as the fallback object itself, so comparing addresses tells it
    // from a stored value: absent gives 2, a stored 0 stays 0.
    m_eRandomMapSize = &size == &none ? 2 : static_cast<int32_t>(WSJson::asUInt(size));
    ColourForMapSize();

    // Stops at the first chain that fails, leaving the fields and chains read before it with their
    // new values. A chain whose member is absent is handed the null value.
    for (uint32_t k = 0; k < chains; ++k)
        if (!m_Chains[k].SerialiseIn(WSJson::get(*block, ChainKey(k).text, none)))
            return false;
    return true;
}

bool WS_SGNodeRandomStart::SerialiseOut(Json::Value& object) const
{
    Json::Value* block = WS_NodeJson::WriteBaseThenMember(*this, object, "WS_SGNodeRandomStart");
    if (block == nullptr)
        return false;
    (*block)["m_PlacementNodeTolerance"] = Json::Value(static_cast<double>(m_PlacementNodeTolerance));
    (*block)["m_BranchNodeTolerance"] = Json::Value(static_cast<double>(m_BranchNodeTolerance));
    (*block)["m_OriginNodeDef"]["m_Filename"] = Json::Value(static_cast<const char*>(m_OriginNodeDef.m_Filename));
    (*block)["m_OriginNodeDef"]["m_SpawnProbability"] =
        Json::Value(static_cast<double>(m_OriginNodeDef.m_SpawnProbability));
    (*block)["m_OriginNodeMaxAngleVariation"] = Json::Value(static_cast<Json::UInt>(m_OriginNodeMaxAngleVariation));
    (*block)["NumberOfChains"] = Json::Value(static_cast<Json::Int>(m_Chains.size()));
    (*block)["m_eRandomMapSize"] = Json::Value(static_cast<Json::UInt>(m_eRandomMapSize));
    for (uint32_t k = 0; k < m_Chains.size(); ++k)
        m_Chains[k].SerialiseOut((*block)[ChainKey(k).text]);
    return true;
}

bool WS_SGNodeRandomStart::Render()
{
    // Hidden markers count as success, so false is left for an icon that could not be drawn.
    if (!WS_NodeDraw::EditorMarkersShown())
        return true;
    if (!TakeIdAndSizeToIcon())
        return false;
    return DrawIconAtCorner(GetTierLayer(), static_cast<int32_t>(GetRenderPriority()), &GetColour().x, nullptr);
}

bool WS_SGNodeRandomStart::RenderWithColour(const float* colour, bool useTier3Layer, bool recurse)
{
    return DrawCornerIconWithColour(colour, useTier3Layer, recurse);
}
