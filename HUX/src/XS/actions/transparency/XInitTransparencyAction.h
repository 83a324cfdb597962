// XInitTransparencyAction: gives each shader the render states of its render bin: blended
// shaders a blend mode and no depth writes; alpha-tested ones an alpha test (greater than 0.1
// under an additive blend, else greater or equal) and, without a blend, an opaque one; an
// additive blend makes any shader blended. Its five attributes are made once per action and
// exchanged for the shared pool's equal ones. Made by class id; the bitmap and sprite-set
// descriptors keep one. Changes shader attribute arrays and flags in place.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XCtr/HuxArrayRef.h"
#include "XCtr/XActionClass.h"
#include "XS/actions/filters/XGraphFilterActionImpl.h"
#include "XS/actions/transparency/IXInitTransparencyAction.h"
#include "XS/attributes/XAttribute.h"

class XContainer;

extern const CLSID CLSID_XInitTransparencyAction;

class XInitTransparencyAction final : public XGraphFilterActionImpl<IXInitTransparencyAction>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XInitTransparencyAction)
    HUX_INTERFACE_ENTRY(IXInitTransparencyAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXGraphFilterAction, IXInitTransparencyAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXAction, IXInitTransparencyAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXInitTransparencyAction)
    HUX_END_INTERFACE_TABLE()

    static XActionClass* GetStaticClass();
    static XInitTransparencyAction* Of(XActionBase* action)
    {
        return static_cast<XInitTransparencyAction*>(action);
    }

    // The five attributes the action puts into shaders.
    XAttribute* GetBlend() const { return m_blend.Get(); }
    XAttribute* GetOpaqueBlend() const { return m_opaqueBlend.Get(); }
    XAttribute* GetNoDepthWrite() const { return m_noDepthWrite.Get(); }
    XAttribute* GetGreaterTest() const { return m_greaterTest.Get(); }
    XAttribute* GetGreaterEqualTest() const { return m_greaterEqualTest.Get(); }

    // Puts the render states of the bin into an attribute list through put (which stores one
    // attribute in it); the steps every shader kind shares. Answers whether the list's first
    // blend mode is additive (it then gets no depth writes too).
    template <class Put>
    bool AddBinStates(uint32_t bin, const HuxArrayRef<HuxContainerArray>& attributes, Put put);

    uint32_t m_bin = 0; // the bin being derived

private:
    XInitTransparencyAction();
    ~XInitTransparencyAction() override = default;
    template <class T> friend IXUnknown* XActionFactory();

    HuxPtr<XAttribute> m_blend;
    HuxPtr<XAttribute> m_opaqueBlend;
    HuxPtr<XAttribute> m_noDepthWrite;
    HuxPtr<XAttribute> m_greaterTest;
    HuxPtr<XAttribute> m_greaterEqualTest;
};

HRESULT XInitTransparencySimpleShader(XActionBase* action, XContainer* node);
HRESULT XInitTransparencyShaderInstance(XActionBase* action, XContainer* node);
