// XGraphSet: the list of typed, named graphs behind IXGraphSet. It holds one reference on each
// graph and releases them all when destroyed. Made by class id when an archive holds one (the
// root of every bundle); one thread uses a set at a time.
#pragma once

#include <vector>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "XS/actions/IXGraphSet.h"

extern const CLSID CLSID_XGraphSet;

class XGraphSet final : public HuxObject<IXGraphSet, HUX::OnHeap>
{
public:
    static HuxClass* GetStaticClass();
    static IXUnknown* Factory();
    // A new empty set with one reference for the caller.
    static XGraphSet* Create();

    HUX_BEGIN_INTERFACE_TABLE(XGraphSet)
    HUX_INTERFACE_ENTRY(IXGraphSet)
    HUX_INTERFACE_ENTRY(IXSerializable)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXGraphSet)
    HUX_END_INTERFACE_TABLE()

    HuxClass* GetClass() override { return GetStaticClass(); }
    // The count, then per entry its type id (16 bytes), graph and name.
    HRESULT Write(IXObjectOutputStream* stream) override;
    // Appends the entries read to those already held; the first failing read ends it.
    HRESULT Read(IXObjectInputStream* stream) override;

    HRESULT AddGraph(const GUID& type, IXSerializable* graph, const char* name) override;
    HRESULT RemoveGraphAt(uint32_t index) override;
    HRESULT RemoveGraphOfType(const GUID& type, uint32_t n) override;
    uint32_t GetGraphCount() override { return static_cast<uint32_t>(m_entries.size()); }
    HRESULT GetGraphAt(uint32_t index, GUID* type, IXSerializable** graph, XString* name) override;
    uint32_t CountGraphsOfType(const GUID& type) override;
    HRESULT FindGraphOfType(const GUID& type, uint32_t n, IXSerializable** graph) override;
    HRESULT FindGraphByTypeAndName(const GUID& type, const char* name, IXSerializable** graph) override;

private:
    XGraphSet() = default;
    ~XGraphSet() override = default;

    struct Entry
    {
        HuxPtr<IXSerializable> graph;
        GUID type;
        XString name;
    };
    // Index of the n-th entry of that type, or -1.
    int64_t IndexOfType(const GUID& type, uint32_t n) const;

    std::vector<Entry> m_entries;
};
