// XGraphFilterContext: the graph-filter context, a map from name to {object, value} ordered by
// byte-wise name comparison. Made by class id by whoever sets up a filter job and handed to
// its filters, each of which holds a reference; the entries live until removed, cleared or
// the context goes.
#pragma once

#include <cstring>
#include <map>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "XS/actions/filters/IXGraphFilterContext.h"

extern const CLSID CLSID_XGraphFilterContext;

class XGraphFilterContext final : public HuxObject<IXGraphFilterContext, HUX::OnHeap>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XGraphFilterContext)
    HUX_INTERFACE_ENTRY(IXGraphFilterContext)
    HUX_END_INTERFACE_TABLE()

    HRESULT SetContextEntry(const char* name, IXUnknown* object, uint32_t value) override;
    IXUnknown* GetContextEntry(const char* name) override;
    HRESULT ClearContext() override;
    HRESULT RemoveContextEntry(const char* name) override;
    uint32_t GetContextTotal() override;
    HuxClass* GetClass() override { return GetStaticClass(); }

    static HuxClass* GetStaticClass();
    // The record's factory: a new context with count 0.
    static IXUnknown* Create();

private:
    XGraphFilterContext();
    ~XGraphFilterContext() override = default;

    struct ByteOrder
    {
        bool operator()(const XString& a, const XString& b) const { return std::strcmp(a, b) < 0; }
    };
    struct Entry
    {
        HuxPtr<IXUnknown> object;
        uint32_t value = 0;
    };
    std::map<XString, Entry, ByteOrder> m_entries;
};
