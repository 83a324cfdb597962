/*
 * Stores, copies and draws a zone that belongs to one alliance. The alliance index is the only
 * field added here; position, size, colour and icon come from the base classes, so each method
 * runs the shared part first and then handles the index. RenderWithColour draws the zone's bounds
 * as a quad textured with the icon, then passes the colour on to the children.
 */
#include "WorldSystem/Nodes/WS_SGNodeSkurlSpawnZone.h"

#include <cstring>

#include <json/value.h>

#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Nodes/WS_NodeJson.h"
#include "WorldSystem/Utility/WS_NodeDraw.h"
#include "XRender/primitives/XPrimitive.h"

WS_SGNodeSkurlSpawnZone::WS_SGNodeSkurlSpawnZone()
{
    Reset();
}

WS_SGNodeSkurlSpawnZone* WS_SGNodeSkurlSpawnZone::Clone() const
{
    return MakeCopy(*this);
}

void WS_SGNodeSkurlSpawnZone::CopyFrom(const WS_SGNodeSkurlSpawnZone& source)
{
    if (&source == this)
        return;
    CopyMarkerFrom(source);
    m_nAllianceIndex = source.m_nAllianceIndex;
}

bool WS_SGNodeSkurlSpawnZone::SerialiseIn(const rapidjson::Value& object)
{
    const rapidjson::Value* block = WS_NodeJson::ReadBaseThenMember(*this, object, "WS_SGNodeSkurlSpawnZone");
    if (block == nullptr)
        return false;
    // Signed: the unsigned read's 32 bits taken back as two's complement (-1 stays -1).
    m_nAllianceIndex = static_cast<int32_t>(WSJson::getUInt(*block, "m_nAllianceIndex", 0));
    return true;
}

bool WS_SGNodeSkurlSpawnZone::SerialiseOut(Json::Value& object) const
{
    Json::Value* block = WS_NodeJson::WriteBaseThenMember(*this, object, "WS_SGNodeSkurlSpawnZone");
    if (block == nullptr)
        return false;
    (*block)["m_nAllianceIndex"] = Json::Value(static_cast<Json::Int>(m_nAllianceIndex));
    return true;
}

void WS_SGNodeSkurlSpawnZone::Reset()
{
    // Runs first so that the colour set below is the one that stays.
    WS_SGNodeMarker::Reset();
    m_nAllianceIndex = 0;
    SetColour(0.1f, 0.7f, 0.3f, 0.7f);
}

bool WS_SGNodeSkurlSpawnZone::RenderWithColour(const float* colour, bool useTier3Layer, bool recurse)
{
    if (!isActive() || IsInvisible() || m_pEditorTexture == nullptr)
        return false;
    // The node's own layer whatever the debug flag; only the children are handed that choice.
    XPrimitive* p = WS_NodeDraw::NewBoundsQuad(GetTierLayer(), *this, GetIconHandle(), GetIconUV(),
                                               WS_NodeDraw::kKind_GivenColour, WS_NodeDraw::kFlags_Matrix, colour,
                                               0.0f);
    if (p == nullptr)
        return false;
    // The caller's colour is copied by the size of the effect array, so it must point to at least
    // that many bytes.
    std::memcpy(p->effect, colour, sizeof(p->effect));
    // These are the icon's dimensions, not the zone's: the quad itself takes its extent from the
    // node's bounds.
    p->textureWidth = static_cast<int32_t>(GetIconWidth());
    p->textureHeight = static_cast<int32_t>(GetIconHeight());
    if (recurse)
        RenderChildrenWithColour(colour, useTier3Layer);
    return true;
}
