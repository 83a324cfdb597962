// The handlers every draw action has alike, written once over the concrete action class (which
// reaches its render context through GetContext): fonts noted as the user pointer, proxy
// textures and texture sizes found among the render textures, the shadow matrix of a uniform
// and uniform proxies found by name. Each answers a status as the action's tables expect.
#pragma once

#include "XBase/HuxPtr.h"
#include "XMath/XMatrix4.h"
#include "XRender/context/IXRenderContext.h"
#include "XS/actions/traversal/XSTraversalSteps.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassKind.h"
#include "XS/shaderinstances/XPsProxyTexture.h"
#include "XS/textures/XTextureMap.h"
#include "XS/uniforms/XUniformMatrix4f.h"
#include "XS/uniforms/XUniformProxy.h"
#include "XS/uniforms/XUniformShadowMatrix.h"
#include "XS/uniforms/XUniformTextureSize.h"
#include "XS/uniforms/XUniformVector2f.h"

// The render context's lookups in the form the scene containers take them.
inline XTextureMap* XDrawFindRenderTexture(void* context, const char* name)
{
    return context != nullptr ? static_cast<IXRenderContext*>(context)->FindRenderTexture(name) : nullptr;
}

inline XUniform* XDrawFindProxiedUniform(void* context, const char* name)
{
    XUniformProxy* proxy =
        context != nullptr ? static_cast<IXRenderContext*>(context)->FindUniformProxy(name) : nullptr;
    return proxy != nullptr ? XSCast<XUniform>(proxy->m_uniform.Get()) : nullptr;
}

// The font becomes the user pointer, then the node goes to the handler of its class's parent.
template <class Action> HRESULT XDrawHandleFont(XActionBase* action, XContainer* node)
{
    Action::Of(action)->SetUserPointer(node);
    return XSHandleAs(action, node->GetClass()->GetParent(), node);
}

// On first use or once marked changed, the texture map of the canvas buffer named; the map is
// visited (its status not used). E_FAIL when the render context knows no such texture.
template <class Action> HRESULT XDrawHandleProxyTexture(XActionBase* action, XContainer* node)
{
    auto* proxy = static_cast<XPsProxyTexture*>(node);
    IXRenderContext* context = Action::Of(action)->GetContext();
    if (FAILED(proxy->Resolve(&XDrawFindRenderTexture, context)))
        return E_FAIL;
    XSVisit(action, proxy->m_textureMap);
    return S_OK;
}

// Value takes the size of the texture named (found as a proxy texture's is); the status of that.
template <class Action> HRESULT XDrawUpdateTextureSize(XActionBase* action, XContainer* node)
{
    auto* uniform = static_cast<XUniformTextureSize*>(node);
    const HRESULT hr = uniform->Resolve(&XDrawFindRenderTexture, Action::Of(action)->GetContext());
    // The value is sent again.
    if (SUCCEEDED(hr))
        XSMarkChanged(uniform);
    return hr;
}

template <class Action> HRESULT XDrawHandleTextureSize(XActionBase* action, XContainer* node)
{
    const HRESULT hr = XDrawUpdateTextureSize<Action>(action, node);
    if (FAILED(hr))
        return hr;
    return XSHandleAs(action, XUniformVector2f::GetStaticClass(), node);
}

// Value = world x shadow view x shadow projection, then as a matrix uniform.
template <class Action> HRESULT XDrawHandleShadowMatrix(XActionBase* action, XContainer* node)
{
    Action* self = Action::Of(action);
    auto* uniform = static_cast<XUniformShadowMatrix*>(node);
    XMatrix4f worldShadow;
    XMatrix4::Multiply(worldShadow, self->GetWorldMatrix(), self->GetShadowView());
    XMatrix4::Multiply(uniform->m_value, worldShadow, self->GetShadowProjection());
    XSMarkChanged(uniform);
    return XSHandleAs(action, XUniformMatrix4f::GetStaticClass(), node);
}

// The uniform the proxy stands for, found by its proxy name on first use or once changed, is
// visited and its status answered. E_FAIL when none is found.
template <class Action> HRESULT XDrawHandleUniformProxy(XActionBase* action, XContainer* node)
{
    auto* proxy = static_cast<XUniformProxy*>(node);
    XUniform* uniform = proxy->Resolve(&XDrawFindProxiedUniform, Action::Of(action)->GetContext());
    if (uniform == nullptr)
        return E_FAIL;
    return action->Dispatch(uniform);
}
