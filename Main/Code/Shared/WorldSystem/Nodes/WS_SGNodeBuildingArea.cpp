#include "WorldSystem/Nodes/WS_SGNodeBuildingArea.h"

#include <json/value.h>

#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Utility/WS_EditorTexture.h"
#include "WorldSystem/Utility/WS_NodeDraw.h"

WS_SGNodeBuildingArea::WS_SGNodeBuildingArea()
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
    WS_SGNodeBase::CopyFrom(source);
    m_pEditorTexture = source.m_pEditorTexture;
}

bool WS_SGNodeBuildingArea::SerialiseIn(const rapidjson::Value& object)
{
    WS_SGNodeBase::SerialiseIn(object);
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
    object["WS_SGNodeBuildingArea"]["nothing_here_yet"] = Json::Value(0);
    return true;
}

void WS_SGNodeBuildingArea::Reset()
{
    m_pEditorTexture = nullptr;
    WS_SGNodeBase::Reset();
    SetColour(1.0f, 0.5f, 0.0f, 0.75f);
}

bool WS_SGNodeBuildingArea::Render()
{
    if (!WS_NodeDraw::EditorMarkersShown())
        return true;
    WS_SGNodeBase::Render();
    if (m_pEditorTexture == nullptr)
    {
        SetResID(WS_EditorTexture::MakeID(kIconTexture));
        m_pEditorTexture = WS_EditorTexture::Find(kIconTexture);
        return false;
    }
    if (WS_EditorTexture::GetAPIHandle(m_pEditorTexture) == nullptr)
        return false;
    WS_NodeDraw::AddBoundsQuad(GetTierLayer(), *this, nullptr, nullptr, WS_NodeDraw::kKind_NodeColour,
                               WS_NodeDraw::kFlags_Matrix, &GetColour().x, 0.0f);
    return true;
}

bool WS_SGNodeBuildingArea::RenderWithColour(const float* colour, bool useTier3Layer, bool recurse)
{
    if (!WS_NodeDraw::EditorMarkersShown())
        return true;
    if (!isActive() || IsInvisible() || m_pEditorTexture == nullptr)
        return false;
    // Always the node's own tier; only the children are handed the tier 3 choice.
    WS_NodeDraw::AddBoundsQuad(GetTierLayer(), *this, WS_EditorTexture::GetAPIHandle(m_pEditorTexture),
                               WS_EditorTexture::GetNormalisedUV(m_pEditorTexture),
                               WS_NodeDraw::kKind_GivenColour, WS_NodeDraw::kFlags_Matrix, colour, 0.0f);
    if (recurse)
        RenderChildrenWithColour(colour, useTier3Layer);
    return true;
}
