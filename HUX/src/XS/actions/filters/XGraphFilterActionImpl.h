// XGraphFilterActionImpl<Interface>: the action implementation of every graph-filter action
// (Interface derives from IXGraphFilterAction): the common action operations and the counted
// graph-filter context, released with the action.
#pragma once

#include "XBase/HuxPtr.h"
#include "XCtr/HuxActionImpl.h"
#include "XS/actions/filters/IXGraphFilterAction.h"
#include "XS/actions/filters/IXGraphFilterContext.h"

template <class Interface> class XGraphFilterActionImpl : public HuxActionImpl<Interface>
{
public:
    HRESULT SetGraphFilterContext(IXGraphFilterContext* context) override
    {
        m_context = context;
        return S_OK;
    }
    IXGraphFilterContext* GetGraphFilterContext() override { return m_context.Get(); }

protected:
    XGraphFilterActionImpl() = default;
    ~XGraphFilterActionImpl() override = default;

    HuxPtr<IXGraphFilterContext> m_context;
};
