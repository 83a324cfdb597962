// XOptimizeTexturesAction: a graph filter that walks a graph with the default traversal and
// changes nothing; filter jobs list it where a texture pass belongs. Made by class id.
#pragma once

#include "XCtr/XActionClass.h"
#include "XS/actions/filters/XGraphFilterActionImpl.h"
#include "XS/actions/optimise/IXOptimizeTexturesAction.h"

extern const CLSID CLSID_XOptimizeTexturesAction;

class XOptimizeTexturesAction final : public XGraphFilterActionImpl<IXOptimizeTexturesAction>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XOptimizeTexturesAction)
    HUX_INTERFACE_ENTRY(IXOptimizeTexturesAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXGraphFilterAction, IXOptimizeTexturesAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXAction, IXOptimizeTexturesAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXOptimizeTexturesAction)
    HUX_END_INTERFACE_TABLE()

    static XActionClass* GetStaticClass();

    HRESULT OptimizeTextures() override { return E_NOTIMPL; }

private:
    XOptimizeTexturesAction() = default;
    ~XOptimizeTexturesAction() override = default;
    template <class T> friend IXUnknown* XActionFactory();
};
