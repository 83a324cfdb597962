// XSetShaderAttributeAction: gives every fixed-function shader and programmable shader
// instance of a graph the one attribute set on it: it replaces the first attribute of its
// class (or a subclass) or is appended. Without an attribute a walk changes nothing. Made by
// class id; changes the shaders' attribute arrays in place.
#pragma once

#include "XBase/HuxPtr.h"
#include "XCtr/HuxActionImpl.h"
#include "XCtr/XActionClass.h"
#include "XS/actions/optimise/IXSetShaderAttributeAction.h"
#include "XS/attributes/XAttribute.h"

extern const CLSID CLSID_XSetShaderAttributeAction;

class XSetShaderAttributeAction final : public HuxActionImpl<IXSetShaderAttributeAction>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XSetShaderAttributeAction)
    HUX_INTERFACE_ENTRY(IXSetShaderAttributeAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXAction, IXSetShaderAttributeAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXSetShaderAttributeAction)
    HUX_END_INTERFACE_TABLE()

    static XActionClass* GetStaticClass();
    static XSetShaderAttributeAction* Of(XActionBase* action)
    {
        return static_cast<XSetShaderAttributeAction*>(action);
    }

    HRESULT SetShaderAttribute(XAttribute* attribute) override;
    XAttribute* GetShaderAttribute() const { return m_attribute.Get(); }

private:
    XSetShaderAttributeAction() = default;
    ~XSetShaderAttributeAction() override = default;
    template <class T> friend IXUnknown* XActionFactory();

    HuxPtr<XAttribute> m_attribute;
};

HRESULT XSetAttributeSimpleShader(XActionBase* action, XContainer* node);
HRESULT XSetAttributeShaderInstance(XActionBase* action, XContainer* node);
