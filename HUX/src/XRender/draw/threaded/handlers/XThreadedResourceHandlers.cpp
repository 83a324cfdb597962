// The threaded draw action's buffers and textures: an index set's and a geometry set's buffers
// (made as the Metal draw action makes them) go into the record being prepared, with the
// geometry's vertex descriptor; texture maps, images and proxy textures are prepared as the
// Metal draw action prepares them.
#include "XRender/draw/XDrawActionHandlers.h"
#include "XRender/draw/XMetalVertexData.h"
#include "XRender/draw/handlers/XMetalHandlers.h"
#include "XRender/draw/handlers/XMetalImageUpload.h"
#include "XRender/draw/threaded/XMetalDrawAction_Threaded.h"
#include "XRender/draw/threaded/handlers/XThreadedHandlers.h"
#include "XRender/metal/HMetalRenderEncoder.h"
#include "XS/images/XImage.h"
#include "XS/indexsets/XIndexSet.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/textures/XTextureMap.h"

HRESULT XThreadedHandleIndexSet(XActionBase* action, XContainer* node)
{
    XMetalDrawAction_Threaded* self = XMetalDrawAction_Threaded::Of(action);
    XDrawRecord* record = self->GetCurrentRecord();
    if (record == nullptr)
        return S_OK;
    auto* set = static_cast<XIndexSet*>(node);
    record->indexBuffer = nullptr;
    record->indexType = 0;
    XMetalBuildIndexBuffer(set, self->GetContext());
    record->indexBuffer = set->m_bufferCache.deviceBuffer;
    return S_OK;
}

HRESULT XThreadedHandleGeoSet(XActionBase* action, XContainer* node)
{
    XMetalDrawAction_Threaded* self = XMetalDrawAction_Threaded::Of(action);
    XDrawRecord* record = self->GetCurrentRecord();
    if (record == nullptr || record->shape == nullptr)
        return E_FAIL;
    auto* set = static_cast<XPsGeoSet*>(node);
    XPsShape* shape = record->shape;
    XPsShaderInstance* instance = record->shaderInstance;
    XMetalBuildVertexBuffer(set, self->GetContext());
    XMetalResolveGeometryHandles(
        shape, instance != nullptr ? static_cast<const char*>(instance->m_libraryName) : "");
    XMetalBuildVertexDescriptor(set, *shape);
    if (HMetalRenderEncoder* encoder = self->GetRenderEncoder())
    {
        HMetalRenderEncoderImpl& state = encoder->GetState();
        if (XMetalCopyVertexDescriptor(set->m_renderCache, &state.pipelineKey))
            state.pipelineChanged = 1;
    }
    // The pipeline the instance cached was made for another vertex layout.
    if (instance != nullptr)
        instance->NoteVertexLayout(reinterpret_cast<uintptr_t>(&set->m_renderCache));
    record->vertexBuffer = set->m_renderCache.vertexBuffer;
    XSVisit(action, set->m_indexSet);
    return S_FALSE;
}

HRESULT XThreadedHandleTextureMap(XActionBase* action, XContainer* node)
{
    XMetalPrepareTextureMap(action, static_cast<XTextureMap*>(node),
                            XMetalDrawAction_Threaded::Of(action)->GetContext());
    return S_OK;
}

HRESULT XThreadedHandleImage(XActionBase*, XContainer* node)
{
    return UploadImage(static_cast<XImage*>(node), 0) == 0 ? S_OK : S_FALSE;
}

HRESULT XThreadedHandleProxyTexture(XActionBase* action, XContainer* node)
{
    return XDrawHandleProxyTexture<XMetalDrawAction_Threaded>(action, node);
}
