// The Metal draw action's render-state handlers: each writes its attribute into the state of the
// pass's render encoder, and does nothing without one.
#include "XRender/draw/XMetalDrawAction.h"
#include "XRender/draw/XMetalEncoderStates.h"
#include "XRender/draw/handlers/XMetalHandlers.h"
#include "XS/attributes/XBlendModeGL.h"
#include "XS/attributes/XCullFace.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/attributes/XFillMode.h"
#include "XS/attributes/XPolygonOffset.h"
#include "XS/attributes/XStencilTest.h"
#include "XS/attributes/XZBufferWriteEnable.h"

namespace
{
// Null when the action has no render encoder at the moment; the handlers test for that and still
// answer S_OK, so a walk without an encoder goes on.
HMetalRenderEncoder* EncoderOf(XActionBase* action)
{
    return XMetalDrawAction::Of(action)->GetRenderEncoder();
}
} // namespace

HRESULT XMetalHandleStencilTest(XActionBase* action, XContainer* node)
{
    if (HMetalRenderEncoder* encoder = EncoderOf(action))
        XMetalApplyStencilTest(encoder, *static_cast<XStencilTest*>(node));
    return S_OK;
}

HRESULT XMetalHandleDepthTest(XActionBase* action, XContainer* node)
{
    if (HMetalRenderEncoder* encoder = EncoderOf(action))
        XMetalApplyDepthTest(encoder, *static_cast<XDepthTest*>(node));
    return S_OK;
}

HRESULT XMetalHandleDepthWrite(XActionBase* action, XContainer* node)
{
    if (HMetalRenderEncoder* encoder = EncoderOf(action))
        XMetalApplyDepthWrite(encoder, *static_cast<XZBufferWriteEnable*>(node));
    return S_OK;
}

HRESULT XMetalHandleBlendMode(XActionBase* action, XContainer* node)
{
    HMetalRenderEncoder* encoder = EncoderOf(action);
    // Blending also needs a current shape. A blend mode met while there is none is dropped, not
    // kept for the next shape.
    if (encoder != nullptr && XMetalDrawAction::Of(action)->GetCurrentShape() != nullptr)
        XMetalApplyBlendMode(encoder, *static_cast<XBlendModeGL*>(node));
    return S_OK;
}

HRESULT XMetalHandlePolygonOffset(XActionBase* action, XContainer* node)
{
    XMetalDrawAction* self = XMetalDrawAction::Of(action);
    // The action's depth bias flag goes in with the node's offset, so the same node can give a
    // different state when the flag changes.
    if (HMetalRenderEncoder* encoder = self->GetRenderEncoder())
        XMetalApplyPolygonOffset(encoder, *static_cast<XPolygonOffset*>(node), self->GetDepthBiasedFlag());
    return S_OK;
}

HRESULT XMetalHandleCullFace(XActionBase* action, XContainer* node)
{
    XMetalDrawAction* self = XMetalDrawAction::Of(action);
    // The cull mode is combined with two flags of the action, read at this moment. Changing a flag
    // later does not touch the encoder until a cull node is handled again.
    if (HMetalRenderEncoder* encoder = self->GetRenderEncoder())
        XMetalApplyCullMode(encoder, static_cast<XCullFace*>(node)->m_cullMode, self->GetAuxFlag() != 0,
                            self->GetCullDisabled() != 0);
    return S_OK;
}

HRESULT XMetalHandleFillMode(XActionBase* action, XContainer* node)
{
    XMetalDrawAction* self = XMetalDrawAction::Of(action);
    // Wireframe is the action's setting, not the node's, and goes along as a separate argument;
    // the node's own fill mode is left unchanged.
    if (HMetalRenderEncoder* encoder = self->GetRenderEncoder())
        XMetalApplyFillMode(encoder, static_cast<XFillMode*>(node)->m_fillMode, self->GetWireframe() != 0);
    return S_OK;
}
