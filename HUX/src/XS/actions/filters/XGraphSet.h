// XGraphSet: the graph set. The graphical resource manager and the mesh descriptors keep
// graphs in one; it is written with them as an object of its own: the entry count, then each
// entry's type id, graph and name. It holds one reference on each graph until the entry is
// removed or the set is destroyed.
#pragma once

#include <vector>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XS/actions/filters/IXGraphSet.h"

extern const CLSID CLSID_XGraphSet;

class XGraphSet final : public HuxObject<IXGraphSet, HUX::OnHeap>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XGraphSet)
    HUX_INTERFACE_ENTRY(IXGraphSet)
    HUX_INTERFACE_ENTRY_AS(IID_IXSerializable, IXGraphSet)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXGraphSet)
    HUX_END_INTERFACE_TABLE()

    HuxClass* GetClass() override { return GetStaticClass(); }
    // "Type": the count; then per entry "Type" (16 bytes), "Graph" (a reference), "Name".
    HRESULT Write(IXObjectOutputStream* stream) override;
    // Appends the entries read to those held; the first failing read ends it with its status,
    // keeping the entries read whole before it.
    HRESULT Read(IXObjectInputStream* stream) override;

    HRESULT AddGraph(const GUID& typeId, IXSerializable* graph, const char* name) override;
    HRESULT RemoveGraphAt(uint32_t index) override;
    HRESULT RemoveGraphOfType(const GUID& typeId, uint32_t n) override;
    uint32_t GetGraphCount() override { return static_cast<uint32_t>(m_entries.size()); }
    HRESULT GetGraphAt(uint32_t index, GUID* typeId, IXSerializable** graph, XString* name) override;
    uint32_t CountGraphsOfType(const GUID& typeId) override;
    HRESULT FindGraphOfType(const GUID& typeId, uint32_t n, IXSerializable** graph) override;
    HRESULT FindGraphByTypeAndName(const GUID& typeId, const char* name, IXSerializable** graph) override;

    static HuxClass* GetStaticClass();
    // The record's factory: a new empty set with count 0.
    static IXUnknown* Create();

private:
    XGraphSet();
    ~XGraphSet() override = default;

    struct Entry
    {
        HuxPtr<IXSerializable> graph;
        GUID typeId;
        XString name;
    };
    // The index of the n-th entry of the type, or -1.
    int32_t FindOfType(const GUID& typeId, uint32_t n) const;

    std::vector<Entry> m_entries;
};
