#include "XRender/draw/XDrawAction.h"

#include "XBase/HuxClassRegistrar.h"
#include "XCtr/XAction.h"
#include "XCtr/XActionMethods.h"
#include "XRender/XRenderModule.h"
#include "XRender/draw/XDrawActionHandlers.h"
#include "XS/nodes/XShape.h"
#include "XS/progeometry/XPsTexFont.h"
#include "XS/shaders/XTexFont.h"
#include "XS/transforms/XMatrixEntry.h"
#include "XS/transforms/XProjectionMatrixEntry.h"
#include "XS/transforms/XViewMatrixEntry.h"

const IID IID_IXDrawAction = {0x699C9B7E, 0xD6BD, 0x48C0, {0xB5, 0x1D, 0x4F, 0x3A, 0x28, 0x7A, 0xEF, 0xE5}};
const CLSID CLSID_XDrawAction = {
    0x2AF83B90, 0x7C2E, 0x4595, {0x88, 0xFD, 0x68, 0xD6, 0x18, 0x22, 0xCC, 0x61}};

namespace
{
HRESULT HandleWorldEntry(XActionBase* action, XContainer* node)
{
    return XDrawAction::Of(action)->SetWorldMatrix(static_cast<XMatrixEntry*>(node)->m_matrix);
}

HRESULT HandleViewEntry(XActionBase* action, XContainer* node)
{
    return XDrawAction::Of(action)->SetViewMatrix(static_cast<XMatrixEntry*>(node)->m_matrix);
}

HRESULT HandleProjectionEntry(XActionBase* action, XContainer* node)
{
    if (IXRenderContext* context = XDrawAction::Of(action)->GetContext())
        context->SetProjectionMatrix(static_cast<XMatrixEntry*>(node)->m_matrix);
    return S_OK;
}

// The shader, then the geometry, whose status counts when it is there.
HRESULT HandleShape(XActionBase* action, XContainer* node)
{
    auto* shape = static_cast<XShape*>(node);
    const HRESULT shader = XSVisit(action, shape->m_shader);
    return shape->m_geometry != nullptr ? XSVisit(action, shape->m_geometry) : shader;
}

constexpr uint32_t kPlain = kXActionMethod_Plain;
const XActionMethodEntry kMethods[] = {
    {&CLSID_XMatrixEntry, &HandleWorldEntry, kPlain, 0},
    {&CLSID_XProjectionMatrixEntry, &HandleProjectionEntry, kPlain, 0},
    {&CLSID_XViewMatrixEntry, &HandleViewEntry, kPlain, 0},
    {&CLSID_XShape, &HandleShape, kPlain, 0},
    {&CLSID_XTexFont, &XDrawHandleFont<XDrawAction>, kPlain, 0},
    {&CLSID_XPsTexFont, &XDrawHandleFont<XDrawAction>, kPlain, 0},
    {&CLSID_XPsProxyTexture, &XDrawHandleProxyTexture<XDrawAction>, kPlain, 0},
    {&CLSID_XUniformTextureSize, &XDrawHandleTextureSize<XDrawAction>, kPlain, 0},
    {&CLSID_XUniformShadowMatrix, &XDrawHandleShadowMatrix<XDrawAction>, kPlain, 0},
    {&CLSID_XUniformProxy, &XDrawHandleUniformProxy<XDrawAction>, kPlain, 0},
    {nullptr, nullptr, 0, 0},
};

constinit HuxComponentRecord g_methods =
    XActionMethodsRecord(&CLSID_XDrawAction, "XDrawAction_Methods", kMethods);
constexpr HuxClassDescriptor kDescriptor = {
    "XDrawAction", 0, sizeof(XDrawAction), &CLSID_XDrawAction, &g_XRenderModule, 0, 0, 0, nullptr};
XActionClass g_class(&kDescriptor, XAction::GetStaticClass(), &XActionFactory<XDrawAction>, &g_methods);
HuxClassRegistrar s_registrar(&g_class);
} // namespace

XActionClass* XDrawAction::GetStaticClass()
{
    return &g_class;
}

XDrawAction::XDrawAction()
{
    // Held, not attached: the state manager sends through the draw action that attached last,
    // and this one draws nothing.
    m_stateManager = XStateManager::GetInstance();
}
