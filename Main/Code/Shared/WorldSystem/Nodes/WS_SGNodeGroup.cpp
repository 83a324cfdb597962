/*
 * Groups other nodes and adds no saved data of its own, only an icon and a colour. Loading calls
 * the system's loading hook before it reads the base part, so nested groups give the hook a turn
 * at each level.
 */
#include "WorldSystem/Nodes/WS_SGNodeGroup.h"

#include "WorldSystem/Nodes/WS_NodeJson.h"
#include "WorldSystem/Driver/WS_System.h"

WS_SGNodeGroup::WS_SGNodeGroup() : WS_SGNodeMarker(kIconTexture)
{
    Reset();
}

WS_SGNodeGroup* WS_SGNodeGroup::Clone() const
{
    return MakeCopy(*this);
}

void WS_SGNodeGroup::CopyFrom(const WS_SGNodeGroup& source)
{
    if (&source == this)
        return;
    CopyMarkerFrom(source);
}

bool WS_SGNodeGroup::SerialiseIn(const rapidjson::Value& object)
{
    // Groups hold large parts of a world: a loading screen gets its chance before each.
    WS_System::GetInstance()->LoadingGraphicalCallback();
    // The own member is just tested for presence; its content is ignored, in line with the empty
    // member SerialiseOut writes.
    return WS_NodeJson::ReadBaseThenMember(*this, object, "WS_SGNodeGroup") != nullptr;
}

bool WS_SGNodeGroup::SerialiseOut(Json::Value& object) const
{
    return WS_NodeJson::WriteEmptyMember(*this, object, "WS_SGNodeGroup");
}

void WS_SGNodeGroup::Reset()
{
    WS_SGNodeMarker::Reset();
    SetColour(0.0f, 2.0f / 3.0f, 0.0f, 0.75f);
}

bool WS_SGNodeGroup::Render()
{
    return DrawCornerIcon(true);
}

bool WS_SGNodeGroup::RenderWithColour(const float* colour, bool useTier3Layer, bool recurse)
{
    return DrawCornerIconWithColour(colour, useTier3Layer, recurse);
}
