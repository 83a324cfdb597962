// IXGraphSet: a serialisable list of graphs, each tagged with a 16-byte type id and a name, in
// insertion order. Bundles are graph sets of resource descriptors; mesh descriptors keep their
// typed graphs (geometry, animation records) in one.
#pragma once

#include <cstdint>

#include "XBase/IXUnknown.h"

class XString;

extern const IID IID_IXGraphSet;

class IXGraphSet : public IXSerializable
{
public:
    // Appends an entry with a reference on the graph (which must not be null); 0.
    virtual HRESULT AddGraph(const GUID& type, IXSerializable* graph, const char* name) = 0;
    // Releases the entry's graph and closes the gap; 0. The index is below the count.
    virtual HRESULT RemoveGraphAt(uint32_t index) = 0;
    // Removes the n-th entry (from 0) of that type; E_FAIL when there is none.
    virtual HRESULT RemoveGraphOfType(const GUID& type, uint32_t n) = 0;
    virtual uint32_t GetGraphCount() = 0;
    // The entry's type id, its graph with a reference, and its name when name is not null.
    virtual HRESULT GetGraphAt(uint32_t index, GUID* type, IXSerializable** graph, XString* name) = 0;
    virtual uint32_t CountGraphsOfType(const GUID& type) = 0;
    // The n-th graph (from 0) of that type with a reference; null and E_FAIL when none.
    virtual HRESULT FindGraphOfType(const GUID& type, uint32_t n, IXSerializable** graph) = 0;
    // The first graph of that type and name (null or empty: ""); null and E_FAIL when none.
    virtual HRESULT FindGraphByTypeAndName(const GUID& type, const char* name, IXSerializable** graph) = 0;
};
