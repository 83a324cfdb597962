// XAnimNodeSearch: the animation instance's node lookup by name or '|' path over the scene
// graph's child arrays, depth first and in child order, the start node first. Made by class id
// when an instance binds by name without a search of its own; holds no references.
#pragma once

#include "XBase/HuxObject.h"
#include "XBase/XString.h"
#include "XSAnim/IXAnimNodeSearch.h"

extern const CLSID CLSID_XAnimNodeSearch;

class XAnimNodeSearch final : public HuxObject<IXAnimNodeSearch, HUX::OnHeap>
{
public:
    static XAnimNodeSearch* Create();
    static HuxClass* GetStaticClass();

    HRESULT SetName(const char* name) override;
    HRESULT Apply(XContainer* start) override;
    XContainer* GetResult() override { return m_pResult; }

    HUX_BEGIN_INTERFACE_TABLE(XAnimNodeSearch)
    HUX_INTERFACE_ENTRY(IXAnimNodeSearch)
    HUX_END_INTERFACE_TABLE()

private:
    XAnimNodeSearch();
    ~XAnimNodeSearch() override = default;

    XString m_name;
    XContainer* m_pResult = nullptr;
};
