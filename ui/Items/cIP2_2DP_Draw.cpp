// What an item draws: its quad (coloured, or textured by its widgets' sprites) into its scene's
// draw layer of the render manager's primitive system, and its outline while editing.
#include <cstring>

#include "XRender/XMetalRenderManager.h"
#include "XRender/helpers/XDrawHelpers.h"
#include "XRender/primitives/XPrimitive.h"
#include "XRender/primitives/XPrimitiveSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Resources/cRM_Texture.h"
#include "ui/Widgets/IP2_RectHelpers.h"

namespace
{
// Overrides the render manager's primitive system while it is not null. Only the pointer is kept
// and nothing here deletes it, so whoever sets it must keep the object alive until it is replaced
// or set back to null.
XPrimitiveSystem* g_primitives = nullptr;

constexpr uint32_t kFlags_Normal = kPrimitiveFlag_Matrix;
constexpr float kOutline[4] = {0.78431374f, 0.0f, 0.0f, 1.0f};

bool Editing()
{
    // Editing means the system's clock is stopped; with no system at all the answer is no, so no
    // outline is drawn.
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    return system != nullptr && !system->GetClock().IsRunning();
}
} // namespace

XPrimitiveSystem* cIP2_2DP::GetPrimitiveSystem()
{
    if (g_primitives != nullptr)
        return g_primitives;
    // Null when there is no renderer, so callers check the result before asking for a primitive.
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    return renderer != nullptr ? renderer->GetPrimitiveSystem() : nullptr;
}

void cIP2_2DP::SetPrimitiveSystem(XPrimitiveSystem* primitives)
{
    g_primitives = primitives;
}

uint32_t cIP2_2DP::GetDrawLayer() const
{
    // A scene's items share two neighbouring layers: with a pass base of 4, plain items go to 4
    // and those flagged for overlay to 5. An item without a scene counts from 0.
    const uint32_t pass = m_pScene != nullptr ? m_pScene->GetDrawPassBase() : 0u;
    return pass + (HasFlagBits(kFlag_NeedsOverlay) ? 1u : 0u);
}

void cIP2_2DP::FillQuad(XPrimitive* p, const cIP2_Rect& rect, const XMatrix4f& matrix, int32_t key,
                        bool aspect) const
{
    // The aspect rectangle replaces the given one only if the caller asks for it and
    // m_bIgnoreAspectRatio is set.
    const cIP2_Rect size = aspect && m_bIgnoreAspectRatio != 0 ? GetAspectRect() : rect;
    p->type = kPrimitive_Quad;
    p->matrix = matrix;
    p->width = size.w;
    p->height = size.h;
    // The quad is centred on its own origin with y upwards: 200 by 100 starts at (-100, 50). The
    // rectangle's own position is not read, so placement has to come from the matrix.
    p->x = -size.w / 2.0f;
    p->y = size.h / 2.0f;
    for (int corner = 0; corner < 4; ++corner)
        p->colours[corner] = XPrimitiveColour{m_FinalColours.c[corner][0], m_FinalColours.c[corner][1],
                                              m_FinalColours.c[corner][2], m_FinalColours.c[corner][3]};
    // This assignment drops any flags already on the record, so callers add theirs after FillQuad.
    p->flags = kFlags_Normal;
    p->key = key;
    if (HasFlagBits(kFlag_Clipping))
    {
        p->flags |= kPrimitiveFlag_Scissor;
        p->scissorX = m_ClipRect.x;
        p->scissorY = m_ClipRect.y;
        p->scissorWidth = m_ClipRect.w;
        p->scissorHeight = m_ClipRect.h;
    }
}

void cIP2_2DP::FillToning(XPrimitive* p) const
{
    // An untoned item leaves the record's effect fields as they were.
    if (!IsToned())
        return;
    p->useFx = 1;
    p->fxScalar0 = m_Desaturation;
    p->fxScalar1 = m_Tone;
    std::memcpy(p->fxColourA, m_PaperTone, sizeof(p->fxColourA));
    std::memcpy(p->fxColourB, m_StainTone, sizeof(p->fxColourB));
}

void cIP2_2DP::Render()
{
    if (!IsShown())
        return;
    XPrimitiveSystem* primitives = GetPrimitiveSystem();
    // A full layer gives no record: nothing is drawn this frame.
    XPrimitive* p = primitives != nullptr ? primitives->NewPrimitive(GetDrawLayer(), 0) : nullptr;
    if (p != nullptr)
        FillQuad(p, m_Rect, m_WorldMatrix, m_Layer);
}

XPrimitive* cIP2_2DP::DrawTexturedQuad(cRM_Texture* texture, const cIP2_Rect& rect, const XMatrix4f& matrix,
                                       int32_t key, uint32_t form) const
{
    // Tested before a record is requested, so a texture without a page takes no place in the
    // layer.
    if (texture == nullptr || texture->GetPageTexture() == nullptr)
        return nullptr;
    XPrimitiveSystem* primitives = GetPrimitiveSystem();
    XPrimitive* p = primitives != nullptr ? primitives->NewPrimitive(GetDrawLayer(), 0) : nullptr;
    if (p == nullptr)
        return nullptr;
    FillQuad(p, rect, matrix, key, (form & kQuad_Aspect) != 0);
    if ((form & kQuad_Packed) != 0)
        cRM_ApplyTextureToQuad(*texture, p);
    else
    {
        const float* uv = texture->GetTextureRect();
        p->texture0 = texture->GetPageTexture();
        p->uLeft = uv[0];
        p->vTop = uv[1];
        p->uRight = uv[2];
        p->vBottom = uv[3];
    }
    FillToning(p);
    // Added last because FillQuad assigns the flags afresh.
    if (texture->IsPointSampled())
        p->flags |= kPrimitive_PointSampled;
    return p;
}

XPrimitive* cIP2_2DP::DrawTexturedQuadWorld(cRM_Texture* texture, const cIP2_Rect& rect, int32_t key) const
{
    return DrawTexturedQuad(texture, rect, m_WorldMatrix, key);
}

void cIP2_2DP::DrawTexturedQuadAt(cRM_Texture* texture, const cIP2_Rect& rect, float x, float y, int32_t key) const
{
    // The offset is in the item's own frame: it turns and scales with the item.
    XMatrix4f matrix = m_WorldMatrix;
    // Rows 0 and 1 hold the item's x and y axes in the world and row 3 its translation. With an
    // unrotated scale of 2, an x offset of 10 moves the quad by 20.
    for (int c = 0; c < 3; ++c)
        matrix.m[3][c] += x * m_WorldMatrix.m[0][c] + y * m_WorldMatrix.m[1][c];
    DrawTexturedQuad(texture, rect, matrix, key);
}

void cIP2_2DP::RenderDebug()
{
    if (Editing())
        DrawOutline(GetRectCorners(m_WorldMatrix, m_Rect), m_Layer, kOutline);
}

void cIP2_2DP::DrawOutline(const IP2_RectCorners& corners, int32_t key, const float colour[4]) const
{
    XPrimitiveSystem* primitives = GetPrimitiveSystem();
    if (primitives == nullptr)
        return;
    // The four edges (top, right, bottom, left), then both diagonals.
    const int lines[6][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}, {0, 3}, {1, 2}};
    // Corners run top left, top right, bottom left, bottom right, which is why the right edge
    // joins 1 to 3 and not 1 to 2.
    for (const auto& line : lines)
        XDrawHelpers::DrawLine(primitives, GetDrawLayer(), corners.c[line[0]], corners.c[line[1]], 1.0f, key,
                               colour, 0);
}
