/*
 * Fills one quad primitive from the item's layer, matrix, colours and clip rectangle, and draws
 * nothing when no primitive can be had.
 */
#include "ui/Widgets/IP2_BarQuad.h"

#include "XRender/primitives/XPrimitive.h"
#include "XRender/primitives/XPrimitiveSystem.h"
#include "ui/Items/cIP2_2DP.h"

void IP2_DrawBarQuad(const cIP2_2DP& item, float left, float top, float w, float h, const float* rgba, int32_t key)
{
    XPrimitiveSystem* primitives = cIP2_2DP::GetPrimitiveSystem();
    XPrimitive* p = primitives != nullptr ? primitives->NewPrimitive(item.GetDrawLayer(), 0) : nullptr;
    if (p == nullptr)
        return;
    p->type = kPrimitive_Quad;
    p->matrix = item.GetWorldMatrix();
    p->x = left;
    p->y = top;
    p->width = w;
    p->height = h;
    const cIP2_ColourQuad& finals = item.GetFinalColours();
    for (int corner = 0; corner < 4; ++corner)
    {
        // A given colour is four floats, repeated on every corner; without one, each corner takes
        // its own final colour, so a gradient is kept.
        const float* c = rgba != nullptr ? rgba : finals.c[corner];
        p->colours[corner] = XPrimitiveColour{c[0], c[1], c[2], c[3]};
    }
    // Assigned rather than or-ed, so it has to come before the scissor bit is added.
    p->flags = kPrimitiveFlag_Matrix;
    p->key = key;
    if (item.HasFlagBits(cIP2_2DP::kFlag_Clipping))
    {
        const cIP2_Rect& clip = item.GetClipRect();
        p->flags |= kPrimitiveFlag_Scissor;
        p->scissorX = clip.x;
        p->scissorY = clip.y;
        p->scissorWidth = clip.w;
        p->scissorHeight = clip.h;
    }
}
