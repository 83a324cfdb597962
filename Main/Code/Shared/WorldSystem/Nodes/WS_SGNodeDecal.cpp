/*
 * Holds a list of resources with a random pick for one fixed-size spot, and draws that spot in the
 * editor. Reset sets the size, the update pass derives the render priority from the parent, and
 * both draw methods spread the icon over the node's bounds. The node is not resized to its icon
 * here, so the bounds stay those of the spot.
 */
#include "WorldSystem/Nodes/WS_SGNodeDecal.h"

#include "WorldSystem/Utility/WS_NodeDraw.h"
#include "WorldSystem/Driver/WS_System.h"

WS_SGNodeDecal::WS_SGNodeDecal() : WS_SGNodeMarker(kIconTexture)
{
    Reset();
}

WS_SGNodeDecal* WS_SGNodeDecal::Clone() const
{
    return MakeCopy(*this);
}

void WS_SGNodeDecal::CopyFrom(const WS_SGNodeDecal& source)
{
    if (&source == this)
        return;
    CopyMarkerFrom(source);
    m_Resources = source.m_Resources;
}

bool WS_SGNodeDecal::SerialiseIn(const rapidjson::Value& object)
{
    return ReadList(*this, object, "WS_SGNodeDecal");
}

bool WS_SGNodeDecal::SerialiseOut(Json::Value& object) const
{
    return WriteList(*this, object, "WS_SGNodeDecal");
}

void WS_SGNodeDecal::Reset()
{
    WS_SGNodeMarker::Reset();
    // The base leaves a 64 x 64 square about the pivot; an axis whose size differs is centred
    // again and marks the position.
    SetWidth(kSize);
    SetHeight(kSize);
    m_Resources.ClearPick();
    SetColour(128.0f / 255.0f, 128.0f / 255.0f, 0.0f, 1.0f);
}

void WS_SGNodeDecal::__ED_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                                 float parentAngle)
{
    WS_SGNodeBase::__ED_Update(parentFlags, parentActive, parentMatrix, parentAngle);
    uint32_t priority = kMaxRenderPriority;
    if (const WS_SGNodeBase* parent = GetParent())
    {
        // A parent at 7 puts this node at 8. A parent at 20 would give 21, which is past the limit
        // and becomes 0. The parent's own priority has to be up to date by now, or the node
        // follows the old one.
        priority = parent->GetRenderPriority() + 1;
        if (priority > kMaxRenderPriority)
            priority = 0;
    }
    SetRenderPriority(priority, false);
}

bool WS_SGNodeDecal::Render()
{
    if (!WS_NodeDraw::EditorMarkersShown())
        return true;
    WS_SGNodeBase::Render();
    if (m_pEditorTexture == nullptr)
        FindIcon();
    WS_NodeDraw::AddBoundsQuad(GetTierLayer(), *this, GetIconHandle(), GetIconUV(),
                               WS_NodeDraw::kKind_NodeColour, WS_NodeDraw::kFlags_MaxAlphaMatrix,
                               &GetColour().x, GetSubZ());
    return true;
}

bool WS_SGNodeDecal::RenderWithColour(const float* colour, bool useTier3Layer, bool recurse)
{
    if (!WS_NodeDraw::EditorMarkersShown())
        return true;
    if (!CanDrawWithColour())
        return false;
    // The tier 3 layer replaces the node's own layer for this call only; the node's tier is not
    // changed.
    const uint32_t layer = useTier3Layer ? WS_System::GetTierRenderLayer(3) : GetTierLayer();
    WS_NodeDraw::AddBoundsQuad(layer, *this, GetIconHandle(), GetIconUV(), WS_NodeDraw::kKind_GivenColour,
                               WS_NodeDraw::kFlags_Matrix, colour, GetSubZ());
    // Children are reached only after this node has drawn: the early returns above skip the whole
    // subtree, whatever recurse says.
    if (recurse)
        RenderChildrenWithColour(colour, useTier3Layer);
    return true;
}
