// MetalContextImpl: what the render-context template needs to know of the Metal back end: the
// interface its context answers. The registries of XContextImpl are the same for any back end.
#pragma once

#include "XRender/context/IXMetalRenderContext.h"

struct MetalContextImpl
{
    typedef IXMetalRenderContext Interface;
};
