/*
 * Holds a list of resources with a random pick, and draws an icon whose size the node takes over.
 * The list and pick travel with the marker part through copying, loading and saving, while Reset
 * drops just the pick. Render finds the icon and sizes the node.
 */
#include "WorldSystem/Nodes/WS_SGNodeDressing.h"

#include "WorldSystem/Utility/WS_NodeDraw.h"
#include "WorldSystem/Driver/WS_System.h"

WS_SGNodeDressing::WS_SGNodeDressing() : WS_SGNodeMarker(kIconTexture)
{
    Reset();
}

WS_SGNodeDressing* WS_SGNodeDressing::Clone() const
{
    return MakeCopy(*this);
}

void WS_SGNodeDressing::CopyFrom(const WS_SGNodeDressing& source)
{
    if (&source == this)
        return;
    CopyMarkerFrom(source);
    m_Resources = source.m_Resources;
}

bool WS_SGNodeDressing::SerialiseIn(const rapidjson::Value& object)
{
    return ReadList(*this, object, "WS_SGNodeDressing");
}

bool WS_SGNodeDressing::SerialiseOut(Json::Value& object) const
{
    return WriteList(*this, object, "WS_SGNodeDressing");
}

void WS_SGNodeDressing::Reset()
{
    WS_SGNodeMarker::Reset();
    // The entries survive a reset, so a new pick can be made without loading the node again.
    m_Resources.ClearPick();
}

void WS_SGNodeDressing::__ED_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                                    float parentAngle)
{
    WS_SGNodeBase::__ED_Update(parentFlags, parentActive, parentMatrix, parentAngle);
    SetRenderPriority(kMaxRenderPriority, false);
}

bool WS_SGNodeDressing::Render()
{
    if (!WS_NodeDraw::EditorMarkersShown())
        return true;
    WS_SGNodeBase::Render();
    // Looked up here, so the first call may draw already; an icon without its GPU texture yet
    // counts as missing for now.
    if (m_pEditorTexture == nullptr)
        FindIcon();
    HMetalTexture* handle = GetIconHandle();
    // Waiting for the GPU texture is not an error here: the result is true although nothing was
    // drawn, and the next call tries again.
    if (handle == nullptr)
        return true;
    // This runs on each call that draws, not just the first, so a size set elsewhere lasts only
    // until the next Render with markers shown. It comes before the quad, which is built from the
    // node's bounds.
    SizeToIcon();
    WS_NodeDraw::AddBoundsQuad(GetTierLayer(), *this, handle, GetIconUV(), WS_NodeDraw::kKind_NodeColour,
                               WS_NodeDraw::kFlags_MaxAlphaMatrix, &GetColour().x, GetSubZ());
    return true;
}

bool WS_SGNodeDressing::RenderWithColour(const float* colour, bool useTier3Layer, bool recurse)
{
    if (!CanDrawWithColour())
        return false;
    const uint32_t layer = useTier3Layer ? WS_System::GetTierRenderLayer(3) : GetTierLayer();
    WS_NodeDraw::AddBoundsQuad(layer, *this, GetIconHandle(), GetIconUV(), WS_NodeDraw::kKind_GivenColour,
                               WS_NodeDraw::kFlags_MaxAlphaMatrix, colour, GetSubZ());
    if (recurse)
        RenderChildrenWithColour(colour, useTier3Layer);
    return true;
}
