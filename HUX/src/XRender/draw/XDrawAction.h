// XDrawAction: the generic draw action over any render context. It keeps the matrices a display
// list's entries carry (the projection goes to the render context), notes fonts, finds proxy
// textures, texture sizes and proxied uniforms through the render context and works out shadow
// matrices; it draws nothing itself (Apply is not implemented). Made by class id; the back ends'
// draw actions are built on the same template.
#pragma once

#include "XCtr/XActionClass.h"
#include "XRender/draw/IXDrawActionImpl.h"

extern const CLSID CLSID_XDrawAction;
extern const IID IID_IXRenderContext;

class XDrawAction final : public IXDrawActionImpl<IXDrawAction, IXRenderContext, &IID_IXRenderContext>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XDrawAction)
    HUX_INTERFACE_ENTRY(IXDrawAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXAction, IXDrawAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXDrawAction)
    HUX_END_INTERFACE_TABLE()

    static XActionClass* GetStaticClass();
    // The action behind the base part its handlers receive.
    static XDrawAction* Of(XActionBase* action) { return static_cast<XDrawAction*>(action); }

    HRESULT Apply(XContainer*) override { return E_NOTIMPL; }
    HRESULT PreApply(XContainer*) override { return E_NOTIMPL; }
    HRESULT PostApply(XContainer*) override { return E_NOTIMPL; }

private:
    XDrawAction();
    ~XDrawAction() override = default;
    template <class T> friend IXUnknown* XActionFactory();
};
