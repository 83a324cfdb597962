// The water's draw handler: binds the set's vertex and index buffers, the wave, Fresnel and
// reflection textures and the set's uniform block (model matrix, wave scales and offsets,
// colour, fog and levels), and draws the surface with the pipeline with reflection, or without
// it when the shader library has no reflection texture. Run by the threaded Metal draw action
// for an XWaterGeomSet.
#pragma once

#include "XBase/HuxTypes.h"

class XWaterGeomSet;
struct XWorldDrawContext;

// 0; 0x80004005 without a current record or shape.
HRESULT XMetalDrawWaterSet(const XWorldDrawContext& context, XWaterGeomSet* set);
