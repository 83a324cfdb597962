/*
 * Couples a marker node with a list of resources and its random pick, so that both are copied,
 * loaded and saved together under one JSON key. The update pass fixes the render priority, and
 * Render later hands that stored value to the icon call. While the editor markers are hidden, both
 * draw methods do nothing and report success, so a false result means that drawing was attempted
 * and failed.
 */
#include "WorldSystem/Nodes/WS_SGNodeBranch.h"

#include "WorldSystem/Utility/WS_NodeDraw.h"
#include "WorldSystem/Driver/WS_System.h"

WS_SGNodeBranch::WS_SGNodeBranch() : WS_SGNodeMarker(kIconTexture)
{
    Reset();
}

WS_SGNodeBranch* WS_SGNodeBranch::Clone() const
{
    return MakeCopy(*this);
}

void WS_SGNodeBranch::CopyFrom(const WS_SGNodeBranch& source)
{
    if (&source == this)
        return;
    CopyMarkerFrom(source);
    m_Resources = source.m_Resources;
}

bool WS_SGNodeBranch::SerialiseIn(const rapidjson::Value& object)
{
    return ReadList(*this, object, "WS_SGNodeBranch");
}

bool WS_SGNodeBranch::SerialiseOut(Json::Value& object) const
{
    return WriteList(*this, object, "WS_SGNodeBranch");
}

void WS_SGNodeBranch::Reset()
{
    WS_SGNodeMarker::Reset();
    SetColour(1.0f, 0.0f, 1.0f, 1.0f);
    m_Resources.ClearPick();
}

void WS_SGNodeBranch::__ED_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                                  float parentAngle)
{
    WS_SGNodeBase::__ED_Update(parentFlags, parentActive, parentMatrix, parentAngle);
    SetRenderPriority(kMaxRenderPriority, false);
}

bool WS_SGNodeBranch::Render()
{
    if (!WS_NodeDraw::EditorMarkersShown())
        return true;
    WS_SGNodeBase::Render();
    // The icon is looked up once; the node takes its size when it already has its GPU side.
    if (m_pEditorTexture == nullptr && FindIcon() != nullptr && GetIconHandle() != nullptr)
        SizeToIcon();
    // A texture can be found before its GPU side exists, so the handle is tested on each call,
    // also when the lookup above is skipped.
    if (GetIconHandle() == nullptr)
        return false;
    DrawIconAtCorner(GetTierLayer(), static_cast<int32_t>(GetRenderPriority()), &GetColour().x, nullptr);
    return true;
}

bool WS_SGNodeBranch::RenderWithColour(const float* colour, bool useTier3Layer, bool recurse)
{
    if (!WS_NodeDraw::EditorMarkersShown())
        return true;
    return DrawCornerIconWithColour(colour, useTier3Layer, recurse);
}
