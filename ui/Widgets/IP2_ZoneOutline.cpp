/*
 * Draws the outline as four thin quads, each placed by its top left corner and kept inside the
 * rectangle.
 */
#include "ui/Widgets/IP2_ZoneOutline.h"

#include "XRender/primitives/XPrimitiveSystem.h"

const float kIP2_ZoneOutline[4] = {0.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};

void IP2_DrawZoneOutline(XPrimitiveSystem& primitives, uint32_t layer, const float colour[4], float left, float top,
                         float w, float h)
{
    primitives.AddQuad(layer, colour, 0, left, top, 0.0f, w, 1.0f, 0.0f);
    // With top 50 and h 100 the bottom edge starts at -49 and ends at -50, the rectangle's own
    // bottom.
    primitives.AddQuad(layer, colour, 0, left, top - h + 1.0f, 0.0f, w, 1.0f, 0.0f);
    primitives.AddQuad(layer, colour, 0, left, top, 0.0f, 1.0f, h, 0.0f);
    primitives.AddQuad(layer, colour, 0, left + w - 1.0f, top, 0.0f, 1.0f, h, 0.0f);
}
