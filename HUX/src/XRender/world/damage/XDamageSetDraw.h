// The damage set's draw handler: each queued submission (explosion, damage shape, girder stamp)
// becomes one draw with its own uniform block from the set's ring. In the scene pass
// "Pass_OMGOccluder" only the damage shapes' occluders are drawn, as trapezoids; in any other
// pass explosions and girders are drawn as the template quad and damage shapes as their
// triangle, and the queue is then emptied. Run by the threaded Metal draw action for an
// XDamageGeomSet.
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"

class XDamageGeomSet;
struct XWorldDrawContext;

// The name of the pass that draws the occluders.
constexpr const char* kDamageOccluderPassName = "Pass_OMGOccluder";
// Damage shapes one frame can draw (each needs a vertex region of its own).
constexpr uint32_t kDamageShapeRegions = 64;
// Frames whose damage-shape vertices are kept apart, for the frames the GPU may still be drawing.
constexpr uint32_t kDamageFrameShares = 4;

// 0; 0x80004005 without a current record, or without a shape when there is something to draw.
HRESULT XMetalDrawDamageSet(const XWorldDrawContext& context, XDamageGeomSet* set);
