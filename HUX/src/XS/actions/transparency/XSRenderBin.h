// The render-bin value that shaders, shapes and geometry sets keep in bits 1-2 of "Flags", as
// the transparency actions read and write it and the cull-sort actions file shapes by it, and
// the one blend the transparency rules single out: the additive one.
#pragma once

#include <cstdint>

#include "XS/attributes/XBlendModeGL.h"

enum XSRenderBin : uint32_t
{
    kXSRenderBin_Opaque = 0,
    kXSRenderBin_Blended = 1,
    kXSRenderBin_AlphaTested = 2,
    kXSRenderBin_None = 3
};

inline uint32_t XSGetRenderBin(uint32_t flags)
{
    return (flags >> 1) & 3u;
}
inline void XSSetRenderBin(uint32_t& flags, uint32_t bin)
{
    flags = (flags & ~(3u << 1)) | ((bin & 3u) << 1);
}

// Source alpha onto the destination unscaled.
inline bool XSIsAdditiveBlend(const XBlendModeGL* blend)
{
    return blend->m_sourceFactor == kBlendFactorSrcAlpha && blend->m_destFactor == kBlendFactorOne;
}
