/*
 * Supplies the colour and the JSON member of a zone node; the marker and zone base classes do the
 * rest, drawing included.
 */
#include "WorldSystem/Nodes/WS_SGNodeExclusion.h"

#include "WorldSystem/Nodes/WS_NodeJson.h"

WS_SGNodeExclusion::WS_SGNodeExclusion()
{
    Reset();
}

WS_SGNodeExclusion* WS_SGNodeExclusion::Clone() const
{
    return MakeCopy(*this);
}

void WS_SGNodeExclusion::CopyFrom(const WS_SGNodeExclusion& source)
{
    if (&source == this)
        return;
    CopyMarkerFrom(source);
}

bool WS_SGNodeExclusion::SerialiseIn(const rapidjson::Value& object)
{
    // Only the member's presence counts, as nothing inside it is read; the base part is loaded by
    // the same call.
    return WS_NodeJson::ReadBaseThenMember(*this, object, "WS_SGNodeExclusion") != nullptr;
}

bool WS_SGNodeExclusion::SerialiseOut(Json::Value& object) const
{
    return WS_NodeJson::WriteEmptyMember(*this, object, "WS_SGNodeExclusion");
}

void WS_SGNodeExclusion::Reset()
{
    WS_SGNodeMarker::Reset();
    SetColour(178.0f / 255.0f, 39.0f / 255.0f, 0.0f, 0.75f);
}
