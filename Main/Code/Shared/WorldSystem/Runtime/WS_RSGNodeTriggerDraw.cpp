// How a trigger shows itself: its icon, its bounds in its colour, and in the editor's selection
// its enabled condition boxes and lines to its parent and children.
#include "WorldSystem/Runtime/WS_RSGNodeTrigger.h"
#include "WorldSystem/Utility/WS_EditorTexture.h"
#include "WorldSystem/Utility/WS_NodeDraw.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XRender/primitives/XPrimitive.h"

namespace
{
// The world system's render-layer table entry the trigger's debug lines go to.
constexpr uint32_t kDebugLineEntry = 11;
constexpr float kDebugLineWidth = 2.0f;
const float kRed[4] = {1.0f, 0.0f, 0.0f, 1.0f};
const float kYellow[4] = {1.0f, 1.0f, 0.0f, 1.0f};
} // namespace

// The quad is created from the node and then given the caller's rectangle, which lets Render and
// RenderSelection share one path for bounds and condition boxes. Nothing is drawn when no
// primitive can be had.
void WS_RSGNodeTrigger::DrawRect(const float* colour, float x, float y, float width, float height)
{
    XPrimitive* p = WS_NodeDraw::NewBoundsQuad(GetTierLayer(), *this, nullptr, nullptr, WS_NodeDraw::kKind_NodeColour,
                                               WS_NodeDraw::kFlags_Matrix, colour, 0.0f);
    if (p == nullptr)
        return;
    p->x = x;
    p->y = y;
    p->width = width;
    p->height = height;
}

bool WS_RSGNodeTrigger::Render()
{
    WS_SGNodeBase::Render();
    const XRect_T<float>& bounds = GetBounds();
    // The icon only decides whether to draw: the rectangle itself is plain colour. A call that
    // starts without an icon looks it up and returns false, so drawing begins with a later call,
    // and a lookup that finds nothing is repeated on the next one.
    if (m_IconResource != nullptr)
    {
        if (WS_EditorTexture::GetAPIHandle(m_IconResource) == nullptr)
            return false;
        const XVector4f& colour = GetColour();
        const float rgba[4] = {colour.x, colour.y, colour.z, colour.w};
        DrawRect(rgba, bounds.left, bounds.top, bounds.GetWidth(), bounds.GetHeight());
        return true;
    }
    SetResID(WS_EditorTexture::MakeID(kIconIndex));
    m_IconResource = WS_EditorTexture::Find(kIconIndex);
    return false;
}

bool WS_RSGNodeTrigger::RenderWithColour(const float* colour, bool useTier3Layer, bool recurse)
{
    // Each early return also leaves out the children, so an inactive or invisible node, or one
    // whose icon Render has not yet found, hides its whole branch from this pass.
    if (!isActive() || IsInvisible() || m_IconResource == nullptr)
        return false;
    const uint32_t layer = GetTierLayer();
    if (!WS_NodeDraw::IsLayerActive(layer))
        return false;
    WS_NodeDraw::AddBoundsQuad(layer, *this, WS_EditorTexture::GetAPIHandle(m_IconResource),
                               WS_EditorTexture::GetNormalisedUV(m_IconResource), WS_NodeDraw::kKind_GivenColour,
                               WS_NodeDraw::kFlags_Matrix, colour, 0.0f);
    // The result does not depend on the children; true means this node's own quad was added. The
    // tier choice is only handed on, as the layer above comes from GetTierLayer.
    if (recurse)
        RenderChildrenWithColour(colour, useTier3Layer);
    return true;
}

void WS_RSGNodeTrigger::RenderSelection()
{
    WS_SGNodeBase::RenderSelection();
    for (uint32_t i = 0; i < m_Count; ++i)
    {
        const RT_Message& condition = m_Messages[i];
        if (condition.m_bEnabled)
            DrawRect(condition.m_Color, condition.Left, condition.Top, condition.GetWidth(), condition.GetHeight());
    }
    // Nothing stores a layer in that entry yet, so the lines go to layer 0 unless a pass does.
    const uint32_t layer = WS_System::GetInstance()->GetRenderLayer(kDebugLineEntry);
    // The node's render priority serves as the sort key of its lines; __RT_Update sets it to
    // kRenderPriority, 20.
    const int32_t key = static_cast<int32_t>(GetRenderPriority());
    const XVector3f at = GetFinalPos();
    const float from[3] = {at.x, at.y, at.z};
    // A node without a parent gets no red line.
    if (const WS_SGNodeBase* parent = GetParent())
    {
        const XVector3f p = parent->GetFinalPos();
        const float to[3] = {p.x, p.y, p.z};
        WS_NodeDraw::AddLine(layer, from, to, key, kRed, 0, kDebugLineWidth);
    }
    // Walks the child list itself, not m_ChildTriggers, so children that are not triggers get a
    // yellow line too, as do those beyond the table's 20 entries.
    for (const WS_SGNodeBase* child = GetChildList(); child != nullptr; child = child->GetNext())
    {
        const XVector3f c = child->GetFinalPos();
        const float to[3] = {c.x, c.y, c.z};
        WS_NodeDraw::AddLine(layer, from, to, key, kYellow, 0, kDebugLineWidth);
    }
}
