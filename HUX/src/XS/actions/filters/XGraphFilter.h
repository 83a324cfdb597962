// XGraphFilter: a filter job. Applying it to a graph runs every filter of its list in order,
// each with its own hooks (PreApply, Apply, PostApply), and stops at the first failure. Its
// own dispatch table is not used and its context is not handed on: each filter keeps its own.
// Made by class id; it holds its filters until it is destroyed.
#pragma once

#include "XBase/XPtrArray.h"
#include "XCtr/XActionClass.h"
#include "XS/actions/filters/IXGraphFilter.h"
#include "XS/actions/filters/XGraphFilterActionImpl.h"

extern const CLSID CLSID_XGraphFilter;

class XGraphFilter final : public XGraphFilterActionImpl<IXGraphFilter>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XGraphFilter)
    HUX_INTERFACE_ENTRY(IXGraphFilter)
    HUX_INTERFACE_ENTRY_AS(IID_IXGraphFilterAction, IXGraphFilter)
    HUX_INTERFACE_ENTRY_AS(IID_IXAction, IXGraphFilter)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXGraphFilter)
    HUX_END_INTERFACE_TABLE()

    static XActionClass* GetStaticClass();

    HRESULT Apply(XContainer* graph) override;

    HRESULT AddFilter(IXGraphFilterAction* filter) override;
    HRESULT InsertFilter(uint32_t index, IXGraphFilterAction* filter) override;
    HRESULT KeepFilter(uint32_t index) override;
    IXGraphFilterAction* GetFilter(uint32_t index) override;
    uint32_t GetFilterCount() override { return m_filters.GetCount(); }
    int32_t FindFilterByClassName(const char* name) override;
    int32_t FindFilterByClassId(const CLSID& classId) override;
    HRESULT SetFilterSetting(uint32_t setting) override;
    uint32_t GetFilterSetting() override { return m_setting; }

private:
    XGraphFilter() = default;
    // The filter list releases its filters from the last to the first.
    ~XGraphFilter() override = default;
    template <class T> friend IXUnknown* XActionFactory();

    XPtrArray<IXGraphFilterAction> m_filters;
    uint32_t m_setting = 1;
};
