// The threaded draw action's uniforms: while a record is drawn, each uniform's value (stored, or
// what the record supplies: its transform, world x the bins' view, the view and its inverse, the
// time, the world dimensions, the skin's bones) goes into the record's uniform range (the drawn
// shape's buffer, or a further placement's range) at the place its layout gives it. The draw
// binds the range once the record's uniforms are in.
#include "XRender/draw/XDrawActionHandlers.h"
#include "XRender/draw/XMetalShapeDraw.h"
#include "XRender/draw/threaded/XMetalDrawAction_Threaded.h"
#include "XRender/draw/threaded/handlers/XThreadedHandlers.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/uniforms/XUniform.h"

HRESULT XThreadedHandleUniformValue(XActionBase* action, XContainer* node)
{
    XMetalDrawAction_Threaded* self = XMetalDrawAction_Threaded::Of(action);
    const XMetalUniformRange& range = self->GetUniformRange();
    if (self->GetCurrentShape() == nullptr || range.buffer == nullptr)
        return S_FALSE;
    auto* uniform = static_cast<XUniform*>(node);
    if (uniform->m_bufferIndex < 0)
        return S_OK;
    if (const XUniformDrawValues* values = self->GetDrawValues())
        XMetalWriteUniform(range, uniform, uniform->m_bufferIndex, uniform->m_byteOffset, *values);
    return S_OK;
}

HRESULT XThreadedHandleTextureSize(XActionBase* action, XContainer* node)
{
    XDrawUpdateTextureSize<XMetalDrawAction_Threaded>(action, node);
    return XThreadedHandleUniformValue(action, node);
}
