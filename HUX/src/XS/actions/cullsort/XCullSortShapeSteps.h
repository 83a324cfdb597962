// The steps both cull-sort actions take on every shape before filing or handing it on: the
// render-bin value of its flags (which a programmable shape takes over from its shader) and
// the sort key its shader sets. Inline: they run once per shape of every walk.
#pragma once

#include <cstdint>

#include "XS/actions/cullsort/XCullSortActionBase.h"
#include "XS/actions/traversal/XSTraversalSteps.h"
#include "XS/core/XSClassKind.h"
#include "XS/nodes/XShape.h"
#include "XS/shaders/XShader.h"

constexpr uint32_t kXCullSortRenderBinBits = XShader::kTransparencyMask << XShader::kTransparencyShift;

// The render-bin value (0 opaque, 1 blended, 2 alpha-tested, 3 none) of a shape's or shader's flags.
inline uint32_t XCullSortRenderBin(uint32_t flags)
{
    return (flags >> XShader::kTransparencyShift) & XShader::kTransparencyMask;
}

// A shape with a shader takes the shader's render-bin value into its own flags; one without
// keeps its own.
inline void XCullSortTakeShaderRenderBin(XShape* shape)
{
    if (const XShader* shader = XSCast<XShader>(shape->m_shader.Get()))
        shape->m_flags =
            (shape->m_flags & ~kXCullSortRenderBinBits) | (shader->m_flags & kXCullSortRenderBinBits);
}

// The shader's handler sets the key (a programmable instance folds its number into it); a
// shape without a shader sorts with key 0.
inline void XCullSortKeyFromShader(XActionBase* base, const XShape* shape)
{
    if (shape->m_shader.Get() != nullptr)
        XSVisit(base, shape->m_shader);
    else
        XCullSortActionBase::Of(base)->SetKey(0);
}
