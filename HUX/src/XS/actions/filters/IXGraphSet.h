// IXGraphSet: a serialisable list of graphs, each tagged with a 16-byte type id and a name, in
// the order they were added. Implemented by XGraphSet.
#pragma once

#include <cstdint>

#include "XBase/IXUnknown.h"
#include "XBase/XString.h"

extern const IID IID_IXGraphSet;

class IXGraphSet : public IXSerializable
{
public:
    // Appends an entry holding a reference on the graph; E_INVALIDARG for a null graph.
    virtual HRESULT AddGraph(const GUID& typeId, IXSerializable* graph, const char* name) = 0;
    // Releases the entry's graph; later entries move down. E_INVALIDARG past the end.
    virtual HRESULT RemoveGraphAt(uint32_t index) = 0;
    // Removes the n-th entry (from 0) of the type; 0x80004005 when there is none.
    virtual HRESULT RemoveGraphOfType(const GUID& typeId, uint32_t n) = 0;
    virtual uint32_t GetGraphCount() = 0;
    // The entry's type id, graph (one reference for the caller) and, when name is not null,
    // its name; each out pointer may be null. E_INVALIDARG past the end.
    virtual HRESULT GetGraphAt(uint32_t index, GUID* typeId, IXSerializable** graph, XString* name) = 0;
    virtual uint32_t CountGraphsOfType(const GUID& typeId) = 0;
    // The n-th (from 0) graph of the type with a reference; null and 0x80004005 when none.
    virtual HRESULT FindGraphOfType(const GUID& typeId, uint32_t n, IXSerializable** graph) = 0;
    // The first graph whose type and name both match (null or "" for the empty name).
    virtual HRESULT FindGraphByTypeAndName(const GUID& typeId, const char* name, IXSerializable** graph) = 0;
};
