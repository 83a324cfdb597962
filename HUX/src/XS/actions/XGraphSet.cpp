/*
 * Keeps typed, named graphs in one vector, in insertion order, and saves and loads them through
 * object streams. Lookups are linear scans: the ones by type and ordinal share IndexOfType, and
 * removal by type ends in RemoveGraphAt. The smart pointer in each entry owns the set's reference,
 * while graphs handed to callers pass through HandOut, which adds one that the caller must
 * release. Class registration runs at static initialisation.
 */
#include "XS/actions/XGraphSet.h"

#include <cstring>
#include <new>

#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/IXObjectInputStream.h"
#include "XBase/IXObjectOutputStream.h"
#include "XS/core/XSModule.h"

const IID IID_IXGraphSet = {0x8A1F3C52, 0x6D0E, 0x4B97, {0x93, 0x2C, 0x5E, 0xB7, 0x01, 0x48, 0xD6, 0x3A}};
const CLSID CLSID_XGraphSet = {0x2F7C6B10, 0xA3E4, 0x4C58, {0xB1, 0x96, 0x0D, 0x5A, 0x72, 0xE8, 0x4F, 0xC3}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "XGraphSet", 0, sizeof(XGraphSet), &CLSID_XGraphSet, &g_XSModule, 0, 0, 0, nullptr};
// The record must stand before the registrar that takes its address: objects in one file are
// initialised in the order of their definition.
HuxClass g_record(&kDescriptor, &g_record, &XGraphSet::Factory);
const HuxClassRegistrar g_registrar(&g_record);

bool SameType(const GUID& a, const GUID& b)
{
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}

// Hands out graph with a reference (null stays null).
void HandOut(IXSerializable* graph, IXSerializable** out)
{
    if (graph != nullptr)
        graph->AddRef();
    *out = graph;
}
} // namespace

HuxClass* XGraphSet::GetStaticClass()
{
    return &g_record;
}

IXUnknown* XGraphSet::Factory()
{
    XGraphSet* set = new (std::nothrow) XGraphSet();
    if (set == nullptr)
        return nullptr;
    HuxClass::AddInstance(&g_record, set);
    return static_cast<IXGraphSet*>(set);
}

XGraphSet* XGraphSet::Create()
{
    IXUnknown* made = Factory();
    if (made == nullptr)
        return nullptr;
    // Factory takes no reference itself, so the caller's one is taken here.
    made->AddRef();
    // Factory returned the IXGraphSet base as IXUnknown, so the way back goes through IXGraphSet
    // too.
    return static_cast<XGraphSet*>(static_cast<IXGraphSet*>(made));
}

HRESULT XGraphSet::Write(IXObjectOutputStream* stream)
{
    HRESULT hr = stream->WriteCount(static_cast<uint32_t>(m_entries.size()), "Type");
    // After a failed write the loop still runs to its end, but the SUCCEEDED tests keep anything
    // more from being written and the first error is the one returned.
    for (const Entry& entry : m_entries)
    {
        if (SUCCEEDED(hr))
            hr = stream->WriteData(&entry.type, sizeof(GUID), "Type");
        if (SUCCEEDED(hr))
            hr = stream->WriteObject(entry.graph, "Graph");
        if (SUCCEEDED(hr))
            hr = stream->WriteString(entry.name, "Name", 0);
    }
    return FAILED(hr) ? hr : S_OK;
}

HRESULT XGraphSet::Read(IXObjectInputStream* stream)
{
    uint32_t count = 0;
    HRESULT hr = stream->ReadCount(&count, "Type");
    if (FAILED(hr))
        return hr;
    m_entries.reserve(m_entries.size() + count);
    stream->ReportProgress();
    for (uint32_t i = 0; i < count; ++i)
    {
        Entry entry{nullptr, {}, XString()};
        hr = stream->ReadData(&entry.type, sizeof(GUID), "Type");
        // Starts as null so that, when the type id could not be read and ReadObject is skipped,
        // Attach gets a null pointer.
        IXSerializable* graph = nullptr;
        if (SUCCEEDED(hr))
            hr = stream->ReadObject(&graph, "Graph");
        // The stream's reference becomes the entry's.
        entry.graph.Attach(graph);
        if (SUCCEEDED(hr))
            hr = stream->ReadString(&entry.name, "Name");
        // Leaving here destroys the local entry and with it the graph reference it holds. Entries
        // appended earlier stay: if the second of three fails, the set keeps the first.
        if (FAILED(hr))
            return hr;
        m_entries.push_back(std::move(entry));
    }
    return S_OK;
}

HRESULT XGraphSet::AddGraph(const GUID& type, IXSerializable* graph, const char* name)
{
    if (graph == nullptr)
        return E_POINTER;
    // Unlike Attach in Read, this leaves the caller's own reference alone. Duplicates are not
    // looked for, so one graph can be listed several times.
    m_entries.push_back({graph, type, XString(name)});
    return S_OK;
}

HRESULT XGraphSet::RemoveGraphAt(uint32_t index)
{
    if (index >= m_entries.size())
        return E_INVALIDARG;
    // Later entries move down by one, so indices a caller kept beyond this one are out of date.
    m_entries.erase(m_entries.begin() + index);
    return S_OK;
}

int64_t XGraphSet::IndexOfType(const GUID& type, uint32_t n) const
{
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        // The type test comes first, so n counts down on matching entries only. With types A, B, A
        // and n = 1, entry 0 takes n to 0, entry 1 leaves it, and entry 2 is returned.
        if (SameType(m_entries[i].type, type) && n-- == 0)
            return static_cast<int64_t>(i);
    }
    return -1;
}

HRESULT XGraphSet::RemoveGraphOfType(const GUID& type, uint32_t n)
{
    const int64_t index = IndexOfType(type, n);
    return index < 0 ? E_FAIL : RemoveGraphAt(static_cast<uint32_t>(index));
}

HRESULT XGraphSet::GetGraphAt(uint32_t index, GUID* type, IXSerializable** graph, XString* name)
{
    if (index >= m_entries.size())
        return E_INVALIDARG;
    const Entry& entry = m_entries[index];
    // Each output is optional; without a graph pointer no reference is added, so there is none to
    // release.
    if (type != nullptr)
        *type = entry.type;
    if (graph != nullptr)
        HandOut(entry.graph, graph);
    if (name != nullptr)
        *name = entry.name;
    return S_OK;
}

uint32_t XGraphSet::CountGraphsOfType(const GUID& type)
{
    uint32_t count = 0;
    for (const Entry& entry : m_entries)
        count += SameType(entry.type, type) ? 1 : 0;
    return count;
}

HRESULT XGraphSet::FindGraphOfType(const GUID& type, uint32_t n, IXSerializable** graph)
{
    const int64_t index = IndexOfType(type, n);
    // The output is written in both cases, so graph must not be null here, unlike in GetGraphAt.
    HandOut(index < 0 ? nullptr : m_entries[static_cast<size_t>(index)].graph.Get(), graph);
    return index < 0 ? E_FAIL : S_OK;
}

HRESULT XGraphSet::FindGraphByTypeAndName(const GUID& type, const char* name, IXSerializable** graph)
{
    const char* wanted = name != nullptr ? name : "";
    for (const Entry& entry : m_entries)
    {
        // The name comparison is case-sensitive and the earliest match wins; a later entry with
        // the same type and name is reached by ordinal or index.
        if (SameType(entry.type, type) && std::strcmp(entry.name, wanted) == 0)
        {
            HandOut(entry.graph, graph);
            return S_OK;
        }
    }
    *graph = nullptr;
    return E_FAIL;
}
