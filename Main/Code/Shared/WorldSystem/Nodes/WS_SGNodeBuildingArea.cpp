/*
 * Marks an area with a coloured quad and keeps no saved data beyond the base part. Its JSON member
 * serves as a sign of presence: saving writes a dummy entry, and loading checks just that the
 * member is there.
 */
#include "WorldSystem/Nodes/WS_SGNodeBuildingArea.h"

#include <json/value.h>

#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Utility/WS_NodeDraw.h"

WS_SGNodeBuildingArea::WS_SGNodeBuildingArea() : WS_SGNodeMarker(kIconTexture)
{
    Reset();
}

WS_SGNodeBuildingArea* WS_SGNodeBuildingArea::Clone() const
{
    return MakeCopy(*this);
}

void WS_SGNodeBuildingArea::CopyFrom(const WS_SGNodeBuildingArea& source)
{
    if (&source == this)
        return;
    CopyMarkerFrom(source);
}

bool WS_SGNodeBuildingArea::SerialiseIn(const rapidjson::Value& object)
{
    // The base part is read first and stays read even when the own member is missing and the
    // result is false.
    WS_SGNodeBase::SerialiseIn(object);
    // A default rapidjson value is null, so an absent key and a stored null give the same answer.
    const rapidjson::Value none;
    return !WSJson::isNull(WSJson::get(object, "WS_SGNodeBuildingArea", none));
}

bool WS_SGNodeBuildingArea::SerialiseOut(Json::Value& object) const
{
    if (!WS_SGNodeBase::SerialiseOut(object))
    {
        ReportSaveProblem();
        return false;
    }
    // Indexing creates the member, and the dummy entry makes it an object; a null member would be
    // refused by SerialiseIn.
    object["WS_SGNodeBuildingArea"]["nothing_here_yet"] = Json::Value(0);
    return true;
}

void WS_SGNodeBuildingArea::Reset()
{
    WS_SGNodeMarker::Reset();
    SetColour(1.0f, 0.5f, 0.0f, 0.75f);
}

bool WS_SGNodeBuildingArea::Render()
{
    if (!WS_NodeDraw::EditorMarkersShown())
        return true;
    return DrawZone();
}

bool WS_SGNodeBuildingArea::RenderWithColour(const float* colour, bool useTier3Layer, bool recurse)
{
    if (!WS_NodeDraw::EditorMarkersShown())
        return true;
    return DrawZoneWithColour(colour, useTier3Layer, recurse);
}
