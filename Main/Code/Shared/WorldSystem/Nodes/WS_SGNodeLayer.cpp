/*
 * Keeps a depth and a collidable flag on a scene node, takes them through copy, JSON and reset,
 * and leaves both draws to the marker base. Reading and writing handle the base part first and
 * give up when it fails. The colour draw needs an icon that an earlier Render found or a copy
 * brought along.
 */
#include "WorldSystem/Nodes/WS_SGNodeLayer.h"

#include <json/value.h>

#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Nodes/WS_NodeJson.h"
#include "WorldSystem/Utility/WS_JsonRead.h"

WS_SGNodeLayer::WS_SGNodeLayer() : WS_SGNodeMarker(kIconTexture)
{
    Reset();
}

WS_SGNodeLayer* WS_SGNodeLayer::Clone() const
{
    return MakeCopy(*this);
}

void WS_SGNodeLayer::CopyFrom(const WS_SGNodeLayer& source)
{
    if (&source == this)
        return;
    CopyMarkerFrom(source);
    m_DepthLevel = source.m_DepthLevel;
    m_bCollidable = source.m_bCollidable;
}

bool WS_SGNodeLayer::SerialiseIn(const rapidjson::Value& object)
{
    if (!WS_SGNodeBase::SerialiseIn(object))
        return false;
    const rapidjson::Value* block = WS_NodeJson::FindMember(object, "WS_SGNodeLayer");
    // The base part has already been read here, so a false answer leaves the node half updated,
    // with its depth and flag at their earlier values.
    if (block == nullptr)
        return false;
    m_DepthLevel = WS_JsonRead::GetFloat(*block, "m_DepthLevel", 0.0);
    m_bCollidable = WSJson::getBool(*block, "m_bCollidable", false);
    return true;
}

bool WS_SGNodeLayer::SerialiseOut(Json::Value& object) const
{
    Json::Value* block = WS_NodeJson::WriteBaseThenMember(*this, object, "WS_SGNodeLayer");
    if (block == nullptr)
        return false;
    (*block)["m_DepthLevel"] = m_DepthLevel;
    (*block)["m_bCollidable"] = m_bCollidable;
    return true;
}

void WS_SGNodeLayer::Reset()
{
    WS_SGNodeMarker::Reset();
    m_DepthLevel = 0.0f;
    m_bCollidable = false;
}

bool WS_SGNodeLayer::Render()
{
    return DrawCornerIcon(false);
}

bool WS_SGNodeLayer::RenderWithColour(const float* colour, bool useTier3Layer, bool recurse)
{
    return DrawCornerIconWithColour(colour, useTier3Layer, recurse);
}
