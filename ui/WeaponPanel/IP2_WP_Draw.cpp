/*
 * Builds quads and text lines for the weapon panel from a frame matrix, a position in it and an
 * optional clip rectangle. Both draw functions move the frame to the centre of their box with
 * IP2_WP_Offset and describe the box around that point. Textures pass through IP2_WP_Prepared
 * first, so a missing or unready one ends the draw before a primitive is taken.
 */
#include "ui/WeaponPanel/IP2_WP_Draw.h"

#include <cmath>

#include "XRender/primitives/XPrimitive.h"
#include "XRender/primitives/XPrimitiveSystem.h"
#include "ui/Fonts/FM_Font.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Resources/cRM_System.h"
#include "ui/Resources/cRM_Texture.h"

namespace
{
constexpr uint32_t kFlags_PointSampled = 0x10000u;
} // namespace

XMatrix4f IP2_WP_Offset(const XMatrix4f& frame, float x, float y)
{
    XMatrix4f matrix = frame;
    // Row 3 holds the translation, rows 0 and 1 the axes, so the offset turns and scales with the
    // frame: with an x axis of (2, 0, 0), x = 10 moves the origin by 20.
    for (int c = 0; c < 3; ++c)
        matrix.m[3][c] += x * frame.m[0][c] + y * frame.m[1][c];
    return matrix;
}

cRM_Texture* IP2_WP_Prepared(cRM_Texture* texture)
{
    if (texture == nullptr || texture->GetAsset() == nullptr || texture->GetPageTexture() == nullptr)
        return nullptr;
    return texture;
}

cRM_Texture* IP2_WP_TextureOf(uint32_t id)
{
    // The upper half of the id is the resource type; checking it first is what makes the cast
    // below valid.
    if (!IP2_WP_IsValidID(id) || (id >> 16) != cRM_System::kType_Texture)
        return nullptr;
    cRM_System* system = cRM_System::PeekInstance();
    return system != nullptr ? IP2_WP_Prepared(static_cast<cRM_Texture*>(system->GetResource(id))) : nullptr;
}

XPrimitive* IP2_WP_DrawQuad(XPrimitiveSystem* primitives, uint32_t drawLayer, cRM_Texture* texture,
                            const XMatrix4f& frame, float cx, float cy, float w, float h,
                            const float colour[4], int32_t key, const cIP2_Rect* clip)
{
    if (primitives == nullptr || IP2_WP_Prepared(texture) == nullptr)
        return nullptr;
    XPrimitive* p = primitives->NewPrimitive(drawLayer, 0);
    if (p == nullptr)
        return nullptr;
    p->type = kPrimitive_Quad;
    p->matrix = IP2_WP_Offset(frame, cx, cy);
    p->width = w;
    p->height = h;
    // The corner is relative to the moved origin, y up: a 100 x 40 quad starts at (-50, 20).
    p->x = -w / 2.0f;
    p->y = h / 2.0f;
    for (XPrimitiveColour& corner : p->colours)
        corner = XPrimitiveColour{colour[0], colour[1], colour[2], colour[3]};
    p->flags = kPrimitiveFlag_Matrix;
    p->key = key;
    if (clip != nullptr)
    {
        p->flags |= kPrimitiveFlag_Scissor;
        p->scissorX = clip->x;
        p->scissorY = clip->y;
        p->scissorWidth = clip->w;
        p->scissorHeight = clip->h;
    }
    cRM_ApplyTextureToQuad(*texture, p);
    // Added after the plain assignment to flags above, which would otherwise wipe it.
    if (texture->IsPointSampled())
        p->flags |= kFlags_PointSampled;
    return p;
}

void IP2_WP_DrawText(FM_Font* font, uint32_t drawLayer, int32_t key, const XMatrix4f& frame, const char* text,
                     const float colour[4], int32_t alignment, float x0, float y0, float x1, float y1,
                     const cIP2_Rect* clip)
{
    if (font == nullptr || text == nullptr || *text == '\0')
        return;
    // The font places a line from the centre of its box and reads only the box's size.
    const float w = std::fabs(x1 - x0);
    // Absolute sizes let the corners come in either order: (10, 40) to (110, 20) gives a 100 x 20
    // box centred at (60, 30).
    const float h = std::fabs(y1 - y0);
    font->boxLeft = -w / 2.0f;
    font->boxRight = w / 2.0f;
    font->boxTop = -h / 2.0f;
    font->boxBottom = h / 2.0f;
    font->horizontalAlignment = alignment;
    font->verticalAlignment = 0;
    // Written on each call because the font object keeps its settings; a clip from an earlier line
    // would otherwise still apply.
    font->clip = clip != nullptr;
    if (clip != nullptr)
    {
        font->clipRect[0] = clip->x;
        font->clipRect[1] = clip->y;
        font->clipRect[2] = clip->w;
        font->clipRect[3] = clip->h;
    }
    const XMatrix4f at = IP2_WP_Offset(frame, (x0 + x1) / 2.0f, (y0 + y1) / 2.0f);
    font->DrawText(int32_t(drawLayer), key, &at, text, colour, false);
}
