// The threaded draw action's handler of the game's own geometry (landscape, damage, water,
// girders) and of particle sets, which draw themselves. While a record is prepared the set's
// handler only gives the record its vertex buffer, so it stays drawable; when the bins are drawn
// it runs in place of the record's indexed draw, on the pass's encoder. Particle sets add their
// quads to the transparent-effects batch, which the render manager draws after the bins.
#include "XRender/draw/threaded/XMetalDrawAction_Threaded.h"
#include "XRender/draw/threaded/handlers/XThreadedHandlers.h"
#include "XRender/metal/HMetalBuffer.h"
#include "XRender/metal/HMetalFunction.h"
#include "XRender/metal/HMetalRenderEncoder.h"
#include "XRender/world/XWorldDrawContext.h"
#include "XS/core/XSClassKind.h"
#include "XS/gamegeometry/XGirderGeomSet.h"
#include "XS/progeometry/XPsShape.h"
#include "metal/MTLRenderCommandEncoder.h"

namespace
{
// The girder shader reads the shape's uniforms at vertex index 1.
constexpr uint32_t kShapeUniformIndex = 1;

void BindShapeUniforms(HMetalRenderEncoder* encoder, const XPsShape* shape)
{
    const auto* uniforms = static_cast<const HMetalBuffer*>(shape->m_uniformBuffer);
    if (encoder == nullptr || uniforms == nullptr)
        return;
    if (const auto& metal = encoder->GetMTLEncoder())
        metal->setVertexBuffer(uniforms->GetMTLBuffer(), 0, kShapeUniformIndex);
}
} // namespace

HRESULT XThreadedHandleWorldSet(XActionBase* action, XContainer* node)
{
    XMetalDrawAction_Threaded* self = XMetalDrawAction_Threaded::Of(action);
    XDrawRecord* current = self->GetCurrentRecord();
    XWorldDrawRecord record;
    XWorldDrawContext context;
    if (current != nullptr)
    {
        record.shape = current->shape;
        record.shaderInstance = current->shaderInstance;
        record.vertexFunction = static_cast<HMetalFunction*>(current->vertexFunction);
        record.fragmentFunction = static_cast<HMetalFunction*>(current->fragmentFunction);
        record.vertexBuffer = &current->vertexBuffer;
        record.transform = &current->transform;
        record.firstTexture = current->textures[0];
        context.record = &record;
    }
    context.preparing = self->GetBins()->state == XDrawBinSet::kState_Preparing;
    context.encoder = self->GetRenderEncoder();
    context.renderContext = self->GetContext();
    context.passCode = static_cast<int32_t>(*self->GetPassIndex());
    if (!context.preparing && record.shape != nullptr && XSCast<XGirderGeomSet>(node) != nullptr)
        BindShapeUniforms(context.encoder, record.shape);
    return XWorldDrawGeometry(context, node);
}
