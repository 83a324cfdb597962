/*
 * Marks a point in the scene graph with an icon and adds no stored values of its own, so copying
 * is the marker copy and the JSON member serves only as a presence check. The editor update sets
 * the priority that Render later uses as the draw key.
 */
#include "WorldSystem/Nodes/WS_SGNodePlacement.h"

#include "WorldSystem/Nodes/WS_NodeJson.h"
#include "WorldSystem/Utility/WS_NodeDraw.h"

WS_SGNodePlacement::WS_SGNodePlacement() : WS_SGNodeMarker(kIconTexture)
{
    Reset();
}

WS_SGNodePlacement* WS_SGNodePlacement::Clone() const
{
    return MakeCopy(*this);
}

void WS_SGNodePlacement::CopyFrom(const WS_SGNodePlacement& source)
{
    if (&source == this)
        return;
    CopyMarkerFrom(source);
}

bool WS_SGNodePlacement::SerialiseIn(const rapidjson::Value& object)
{
    return WS_NodeJson::ReadBaseThenMember(*this, object, "WS_SGNodePlacement") != nullptr;
}

bool WS_SGNodePlacement::SerialiseOut(Json::Value& object) const
{
    return WS_NodeJson::WriteEmptyMember(*this, object, "WS_SGNodePlacement");
}

void WS_SGNodePlacement::__ED_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                                     float parentAngle)
{
    WS_SGNodeBase::__ED_Update(parentFlags, parentActive, parentMatrix, parentAngle);
    SetRenderPriority(kMaxRenderPriority, false);
}

bool WS_SGNodePlacement::Render()
{
    // Leaving here also skips the icon lookup, so a node that has no icon yet stays without one,
    // and its colour draw answers false, until a Render with the markers shown.
    if (!WS_NodeDraw::EditorMarkersShown())
        return true;
    return DrawCornerIcon(false);
}

bool WS_SGNodePlacement::RenderWithColour(const float* colour, bool useTier3Layer, bool recurse)
{
    return DrawCornerIconWithColour(colour, useTier3Layer, recurse);
}
