// The weapon panel's drawing pieces: a quad of a UI texture and a line of text in a box, both
// placed in a frame (a matrix whose origin is the point the coordinates start from, y up) and
// cut to a clip rectangle when one is given. The panel and its cells draw through these.
#pragma once

#include <cstdint>

#include "XMath/XMatrixTypes.h"

class FM_Font;
class XPrimitiveSystem;
class cRM_Texture;
struct XPrimitive;
struct cIP2_Rect;

// The frame moved by (x, y) along its own axes.
XMatrix4f IP2_WP_Offset(const XMatrix4f& frame, float x, float y);

// A quad of w x h centred at (cx, cy) in the frame with the texture, one colour on all four
// corners and the sort key; null (nothing drawn) without a prepared texture or a free record.
XPrimitive* IP2_WP_DrawQuad(XPrimitiveSystem* primitives, uint32_t drawLayer, cRM_Texture* texture,
                            const XMatrix4f& frame, float cx, float cy, float w, float h,
                            const float colour[4], int32_t key, const cIP2_Rect* clip);

// One line of text in the box from (x0, y0) to (x1, y1) of the frame: 0 left, 1 centred, 2 right.
void IP2_WP_DrawText(FM_Font* font, uint32_t drawLayer, int32_t key, const XMatrix4f& frame, const char* text,
                     const float colour[4], int32_t alignment, float x0, float y0, float x1, float y1,
                     const cIP2_Rect* clip);

// A texture ready to draw (its asset made and a device texture), else null.
cRM_Texture* IP2_WP_Prepared(cRM_Texture* texture);
// The UI texture resource of an id, prepared; null for an id with an empty half or no such texture.
cRM_Texture* IP2_WP_TextureOf(uint32_t id);
// Both halves of an ID non-zero.
inline bool IP2_WP_IsValidID(uint32_t id)
{
    return (id >> 16) != 0 && (id & 0xFFFFu) != 0;
}
