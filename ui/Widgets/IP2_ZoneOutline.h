// The editor's outline of a scroll zone: a rectangle drawn as four one-unit edges, in the zones'
// colour or another. Both scroll zones draw theirs with it while the UI is being edited.
#pragma once

#include <cstdint>

class XPrimitiveSystem;

// The zones' own outline colour.
extern const float kIP2_ZoneOutline[4];

// The rectangle with its top left corner at (left, top), w by h (y up), into the layer.
void IP2_DrawZoneOutline(XPrimitiveSystem& primitives, uint32_t layer, const float colour[4], float left, float top,
                         float w, float h);
