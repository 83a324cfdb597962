/*
 * Finds, sizes and draws the icon by which a marker node is shown, either as a rectangle at the
 * node's corner or as a quad over its bounds. The plain draws look the icon up on demand and keep
 * the pointer that the later calls share. The colour draws never look it up, so they draw nothing
 * until a plain draw has found it or a copy has supplied it. Reset drops the pointer, which starts
 * this sequence again.
 */
#include "WorldSystem/Nodes/WS_SGNodeMarker.h"

#include "WorldSystem/Utility/WS_EditorTexture.h"
#include "WorldSystem/Utility/WS_NodeDraw.h"
#include "WorldSystem/Driver/WS_System.h"

void WS_SGNodeMarker::CopyMarkerFrom(const WS_SGNodeMarker& source)
{
    WS_SGNodeBase::CopyFrom(source);
    // The pointer is shared, so a copy of a node with a found icon can draw at its first call. The
    // icon index is not copied; each node keeps the one given at construction.
    m_pEditorTexture = source.m_pEditorTexture;
}

void WS_SGNodeMarker::Reset()
{
    m_pEditorTexture = nullptr;
    WS_SGNodeBase::Reset();
}

WSRM_Texture* WS_SGNodeMarker::FindIcon()
{
    // The id is set even when the lookup then finds nothing.
    SetResID(WS_EditorTexture::MakeID(m_IconIndex));
    m_pEditorTexture = WS_EditorTexture::Find(m_IconIndex);
    return m_pEditorTexture;
}

HMetalTexture* WS_SGNodeMarker::GetIconHandle() const
{
    return WS_EditorTexture::GetAPIHandle(m_pEditorTexture);
}

float WS_SGNodeMarker::GetIconWidth() const
{
    return static_cast<float>(WS_EditorTexture::GetWidth(m_pEditorTexture));
}

float WS_SGNodeMarker::GetIconHeight() const
{
    return static_cast<float>(WS_EditorTexture::GetHeight(m_pEditorTexture));
}

const float* WS_SGNodeMarker::GetIconUV() const
{
    return WS_EditorTexture::GetNormalisedUV(m_pEditorTexture);
}

bool WS_SGNodeMarker::IsIconSubImage() const
{
    return WS_EditorTexture::IsSubImage(m_pEditorTexture);
}

void WS_SGNodeMarker::SizeToIcon()
{
    SetWidth(GetIconWidth());
    SetHeight(GetIconHeight());
}

bool WS_SGNodeMarker::DrawIconAtCorner(uint32_t layer, int32_t key, const float* colour, const float* uv)
{
    if (!WS_NodeDraw::IsLayerActive(layer))
        return false;
    // The bounds are offsets from the node: with a 64 wide icon centred on a node at x 100, left
    // is -32 and drawing starts at x 68.
    const XRect_T<float>& bounds = GetBounds();
    const float x = GetGlobalX() + bounds.left;
    const float y = GetGlobalY() + bounds.top;
    if (uv != nullptr)
        WS_NodeDraw::AddTexturedRectUV(layer, GetIconHandle(), colour, key, 0, uv, x, y, bounds.GetWidth(),
                                       bounds.GetHeight(), GetGlobalAngle());
    else
        WS_NodeDraw::AddTexturedRect(layer, GetIconHandle(), key, colour, 0, x, y, bounds.GetWidth(),
                                     bounds.GetHeight(), GetGlobalAngle());
    return true;
}

bool WS_SGNodeMarker::TakeIdAndSizeToIcon()
{
    WS_SGNodeBase::Render();
    // A failed lookup leaves the pointer null, so the next call tries again.
    if (m_pEditorTexture == nullptr)
    {
        // Both tests are needed: a found texture may have no GPU handle yet. The size is taken in
        // this call alone; later calls leave the node's extents as they are.
        if (FindIcon() != nullptr && GetIconHandle() != nullptr)
            SizeToIcon();
        return false;
    }
    return GetIconHandle() != nullptr;
}

bool WS_SGNodeMarker::TakeIdAndIcon()
{
    WS_SGNodeBase::Render();
    if (m_pEditorTexture == nullptr)
    {
        FindIcon();
        return false;
    }
    return GetIconHandle() != nullptr;
}

bool WS_SGNodeMarker::DrawCornerIcon(bool allowSubImage)
{
    if (!TakeIdAndIcon())
        return false;
    // This must come before the draw, which reads its corner and size from the bounds.
    SizeToIcon();
    const float* uv = allowSubImage && IsIconSubImage() ? GetIconUV() : nullptr;
    return DrawIconAtCorner(GetTierLayer(), static_cast<int32_t>(GetRenderPriority()), &GetColour().x, uv);
}

bool WS_SGNodeMarker::DrawCornerIconWithColour(const float* colour, bool useTier3Layer, bool recurse)
{
    if (!CanDrawWithColour())
        return false;
    const uint32_t layer = useTier3Layer ? WS_System::GetTierRenderLayer(3) : GetTierLayer();
    // A node of priority 7 gets key 7 on its own layer but key 0 on the tier 3 layer.
    const int32_t key = useTier3Layer ? 0 : static_cast<int32_t>(GetRenderPriority());
    // The answer is dropped: with the layer off, the children are still visited and the result is
    // still true.
    DrawIconAtCorner(layer, key, colour, GetIconUV());
    if (recurse)
        RenderChildrenWithColour(colour, useTier3Layer);
    return true;
}

bool WS_SGNodeMarker::DrawZone()
{
    // The quad has no texture, yet it still waits for the icon's GPU texture.
    if (!TakeIdAndIcon())
        return false;
    return WS_NodeDraw::AddBoundsQuad(GetTierLayer(), *this, nullptr, nullptr, WS_NodeDraw::kKind_NodeColour,
                                      WS_NodeDraw::kFlags_Matrix, &GetColour().x, 0.0f);
}

bool WS_SGNodeMarker::DrawZoneWithColour(const float* colour, bool useTier3Layer, bool recurse)
{
    if (!CanDrawWithColour())
        return false;
    // Always the node's own layer; only the children are handed the tier 3 choice.
    WS_NodeDraw::AddBoundsQuad(GetTierLayer(), *this, GetIconHandle(), GetIconUV(), WS_NodeDraw::kKind_GivenColour,
                               WS_NodeDraw::kFlags_Matrix, colour, 0.0f);
    if (recurse)
        RenderChildrenWithColour(colour, useTier3Layer);
    return true;
}
