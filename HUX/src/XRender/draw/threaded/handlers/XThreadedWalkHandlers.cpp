// The threaded draw action's own walk: the display list's matrices, programmable shapes queued
// into the bins with world x view x projection, shader instances, and the full-screen quad that
// a post-effect shape draws with.
#include <cstring>

#include "XMath/XMatrix4.h"
#include "XRender/draw/XMetalShapeDraw.h"
#include "XRender/draw/threaded/XMetalDrawAction_Threaded.h"
#include "XRender/draw/threaded/handlers/XThreadedHandlers.h"
#include "XRender/metal/HMetalBuffer.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalRenderEncoder.h"
#include "XRender/metal/HMetalRenderPipelineState.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsShaderPrototype.h"
#include "XS/transforms/XMatrixEntry.h"
#include "metal/MTLRenderCommandEncoder.h"
#include "metal/MTLVertexDescriptor.h"

namespace
{
// Six vertices of position (x, y, z, w) and texture coordinate (u, v): two triangles over the
// whole target.
constexpr float kQuadVertices[6][6] = {
    {-1, -1, 0, 1, 0, 0}, {-1, 1, 0, 1, 0, 1}, {1, 1, 0, 1, 1, 1},
    {-1, -1, 0, 1, 0, 0}, {1, 1, 0, 1, 1, 1},  {1, -1, 0, 1, 1, 0},
};
static_assert(sizeof(kQuadVertices) == 144);
constexpr uint32_t kQuadStride = 24;

// The quad's buffer, made once for each run of the device (a device shut down and initialised
// again has freed it).
struct FullScreenQuad
{
    uint32_t generation = 0;
    HMetalBuffer* buffer = nullptr;
};
FullScreenQuad s_quad;

// The pipeline of the quad's layout with the shader's functions, for the encoder's pass; the
// device keeps one per distinct description.
HMetalRenderPipelineState* QuadPipeline(HMetalRenderEncoder* encoder, HMetalFunction* vertex,
                                        HMetalFunction* fragment)
{
    PipelineKey key;
    key.attributeCount = 2;
    key.attributes[0] = {0, 0, 0, host::MTLVertexFormatFloat4};
    key.attributes[1] = {1, 16, 0, host::MTLVertexFormatFloat2};
    key.layoutCount = 1;
    key.layouts[0] = {0, kQuadStride, 1, host::MTLVertexStepFunctionPerVertex};
    key.colourAttachmentCount = 1;
    key.vertexFunction = vertex;
    key.fragmentFunction = fragment;
    key.renderPass = encoder->GetState().renderPass;
    key.formatsFromPass = 1;
    key.SetLabel("FullScreenQuad");
    return HMetalDevice::GetInstance()->CreateRenderPipelineState(key);
}
} // namespace

HRESULT XThreadedHandleWorldEntry(XActionBase* action, XContainer* node)
{
    XMetalDrawAction_Threaded::Of(action)->SetWorldMatrix(static_cast<XMatrixEntry*>(node)->m_matrix);
    return S_OK;
}

HRESULT XThreadedHandleProjectionEntry(XActionBase* action, XContainer* node)
{
    XMetalDrawAction_Threaded* self = XMetalDrawAction_Threaded::Of(action);
    self->SetProjection(static_cast<XMatrixEntry*>(node)->m_matrix);
    self->GetBins()->projection = static_cast<XMatrixEntry*>(node)->m_matrix;
    return S_OK;
}

HRESULT XThreadedHandleViewEntry(XActionBase* action, XContainer* node)
{
    XMetalDrawAction_Threaded* self = XMetalDrawAction_Threaded::Of(action);
    const XMatrix4f& view = static_cast<XMatrixEntry*>(node)->m_matrix;
    self->SetViewMatrix(view);
    // The view-dependent uniforms read the bins' camera: a walked list brings its own.
    XDrawBinSet* bins = self->GetBins();
    bins->view = view;
    XMatrix4::Invert(bins->viewInverse, view);
    return S_OK;
}

HRESULT XThreadedHandlePsShape(XActionBase* action, XContainer* node)
{
    XMetalDrawAction_Threaded* self = XMetalDrawAction_Threaded::Of(action);
    auto* shape = static_cast<XPsShape*>(node);
    XDrawPlacement placement;
    XMatrix4f worldView;
    XMatrix4::Multiply(worldView, self->GetWorldMatrix(), self->GetViewMatrix());
    XMatrix4::Multiply(placement.transform, worldView, self->GetProjection());
    placement.world = self->GetWorldMatrix();
    // The clip-space z of the shape's origin.
    placement.depth = placement.transform.m[3][2];
    placement.shaderInstance = shape->GetShaderInstance();
    XDrawBinSetQueue(self->GetBins(), shape, placement);
    return S_OK;
}

HRESULT XThreadedHandleShaderInstance(XActionBase* action, XContainer* node)
{
    if (XDrawRecord* record = XMetalDrawAction_Threaded::Of(action)->GetCurrentRecord())
        record->shaderInstance = static_cast<XPsShaderInstance*>(node);
    return S_OK;
}

HRESULT XThreadedHandleFullScreenQuad(XActionBase* action, XContainer*)
{
    XMetalDrawAction_Threaded* self = XMetalDrawAction_Threaded::Of(action);
    XDrawRecord* record = self->GetCurrentRecord();
    if (record == nullptr || record->shape == nullptr)
        return E_FAIL;
    XPsShaderInstance* instance = record->shaderInstance;
    XPsShaderPrototype* prototype = instance != nullptr ? instance->GetPrototypeObject() : nullptr;
    if (!XMetalResolvePrototypeFunctions(prototype))
        return S_OK;
    HMetalDevice* device = HMetalDevice::GetInstance();
    if (!device->IsInitialised())
        return S_OK;
    if (s_quad.generation != device->GetGeneration())
        s_quad = {device->GetGeneration(), device->CreateBufferWithBytes(nullptr, kQuadVertices, 144)};
    // Preparation only needs to know the quad has its vertices.
    record->vertexBuffer = s_quad.buffer;
    HMetalRenderEncoder* encoder = self->GetRenderEncoder();
    if (self->GetBins()->state != XDrawBinSet::kState_Drawing || encoder == nullptr ||
        s_quad.buffer == nullptr)
        return S_OK;
    HMetalRenderPipelineState* pipeline =
        QuadPipeline(encoder, static_cast<HMetalFunction*>(prototype->m_vertexFunction),
                     static_cast<HMetalFunction*>(prototype->m_fragmentFunction));
    const std::shared_ptr<host::MTLRenderCommandEncoder>& metal = encoder->GetMTLEncoder();
    if (!metal || pipeline == nullptr)
        return S_OK;
    HMetalRenderEncoderImpl& state = encoder->GetState();
    metal->setVertexBuffer(s_quad.buffer->GetMTLBuffer(), 0, 0);
    metal->setRenderPipelineState(pipeline->GetMTLRenderPipelineState());
    state.pipelineState = pipeline;
    state.pipelineChanged = 0;
    state.pipelineFailed = 0;
    // The depth-stencil state the encoder's description asks for, if it has none bound yet.
    encoder->ApplyStates();
    metal->drawPrimitives(host::MTLPrimitiveTypeTriangle, 0, 6);
    return S_OK;
}
