/*
 * Takes a built pass apart: the shape leaves its parent's child list first, then the references
 * are dropped, ending with the shader, whose absence makes IsBuilt answer false.
 */
#include "Skurls/Render/FullScreenPass.h"

#include "XS/attributes/XAlphaTest.h"
#include "XS/attributes/XBlendModeGL.h"
#include "XS/attributes/XCullFace.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/attributes/XZBufferWriteEnable.h"
#include "XS/indexsets/XIndexSet.h"
#include "XS/nodes/XGroup.h"
#include "XS/programs/XPsProgReference.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/progeometry/XPsVertexDataSet.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsShaderPrototype.h"

// Defined here because the header only forward-declares the classes the smart pointers hold.
FullScreenPass::FullScreenPass() = default;

FullScreenPass::~FullScreenPass()
{
    Release();
}

void FullScreenPass::Release()
{
    // Going from the last child down keeps a removal from shifting children still to be checked; a
    // second Release finds both pointers null and skips this.
    if (parent && shape)
        for (uint32_t i = parent->GetChildCount(); i-- > 0;)
            if (parent->GetChild(i) == static_cast<IXSerializable*>(shape.Get()))
                XContainer::RemoveArrayFieldItems(parent.Get(), XFieldOffsetOf(&XGroup::m_children), i, 1);
    parent.Reset();
    shape.Reset();
    indices.Reset();
    for (HuxPtr<XPsVertexDataSet>& stream : vertices)
        stream.Reset();
    geometry.Reset();
    blend.Reset();
    alphaTest.Reset();
    depthWrite.Reset();
    depthTest.Reset();
    cullFace.Reset();
    for (HuxPtr<XPsProgReference>& program : programs)
        program.Reset();
    prototype.Reset();
    shader.Reset();
}
