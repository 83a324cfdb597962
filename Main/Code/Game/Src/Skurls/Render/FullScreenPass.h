// FullScreenPass: the engine objects of one pass that draws a quad over its whole target (the
// post-processor's combine and effect passes): the shader with its programs and states, the
// quad's geometry and the shape hung under the resource instance that draws it. Built once by
// DeferredRenderer::BuildFullScreenPass; Release lets every object go and unhangs the shape.
#pragma once

#include "XBase/HuxPtr.h"

class XAlphaTest;
class XBlendModeGL;
class XCullFace;
class XDepthTest;
class XGroup;
class XIndexSet;
class XPsGeoSet;
class XPsProgReference;
class XPsShaderInstance;
class XPsShaderPrototype;
class XPsShape;
class XPsVertexDataSet;
class XZBufferWriteEnable;

struct FullScreenPass
{
    HuxPtr<XPsShaderInstance> shader;
    HuxPtr<XPsShaderPrototype> prototype;
    HuxPtr<XPsProgReference> programs[2];
    HuxPtr<XCullFace> cullFace;
    HuxPtr<XDepthTest> depthTest;
    HuxPtr<XZBufferWriteEnable> depthWrite;
    HuxPtr<XAlphaTest> alphaTest;
    HuxPtr<XBlendModeGL> blend;
    HuxPtr<XPsGeoSet> geometry;
    HuxPtr<XPsVertexDataSet> vertices[2];
    HuxPtr<XIndexSet> indices;
    HuxPtr<XPsShape> shape;
    HuxPtr<XGroup> parent;

    FullScreenPass();
    ~FullScreenPass();
    FullScreenPass(const FullScreenPass&) = delete;
    FullScreenPass& operator=(const FullScreenPass&) = delete;

    bool IsBuilt() const { return static_cast<bool>(shader); }
    void Release();
};
