// SceneCanvas: the surfaces one pass renders into, by surface index (-1 for none), owned by
// the script. A deferred canvas names four (diffuse in the colour slot, normal, emissive,
// depth); a plain one a colour and a depth surface with their resolve flags.
#pragma once

#include <cstdint>

#include "XBase/XString.h"

struct SceneCanvas
{
    XString Name = "UNDEFINED";
    int32_t ColourSurface = -1;
    int32_t DepthSurface = -1;
    uint8_t ResolveColour = 1; // cleared by "NoResolve"
    uint8_t ResolveDepth = 1;
    int32_t NormalSurface = -1;
    int32_t EmissiveSurface = -1;
    uint8_t Deferred = 0;
};
