// XUpdateAction: recomputes a changed transform core when applied to it, through the base
// action's protected transform entries; every other class does nothing and no children are
// visited. The scene registry keeps one to refresh the matrix cores of a path before composing
// a world matrix. It keeps no state.
#pragma once

#include "XCtr/HuxActionImpl.h"
#include "XCtr/XActionClass.h"
#include "XS/actions/scene/IXUpdateAction.h"

extern const CLSID CLSID_XUpdateAction;

class XUpdateAction final : public HuxActionImpl<IXUpdateAction>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XUpdateAction)
    HUX_INTERFACE_ENTRY(IXUpdateAction)
    HUX_END_INTERFACE_TABLE()

    static XActionClass* GetStaticClass();

private:
    XUpdateAction() = default;
    ~XUpdateAction() override = default;
    template <class T> friend IXUnknown* XActionFactory();
};
