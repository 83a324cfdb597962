/*
 * Holds graphs with their type ids and names in a vector, and saves and loads that list through
 * object streams. Lookups by type share FindOfType, which turns "the n-th of this type" into a
 * plain index, and the getters pass graphs out through HandOut, which adds the caller's reference.
 * Indexes are positions, so a removal renumbers the entries behind it.
 */
#include "XS/actions/filters/XGraphSet.h"

#include <cstring>
#include <new>

#include "XBase/HuxClass.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/IXObjectInputStream.h"
#include "XBase/IXObjectOutputStream.h"
#include "XS/core/XSModule.h"

const IID IID_IXGraphSet = {0x8FEF8EE8, 0xED82, 0x4FC2, {0xA4, 0x4C, 0x46, 0xB9, 0x79, 0x44, 0xC4, 0x80}};
const CLSID CLSID_XGraphSet = {0x6AABE371, 0xEE73, 0x4A3F, {0x88, 0x34, 0x39, 0x98, 0xA7, 0xEA, 0x95, 0x6D}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "XGraphSet", 0, sizeof(XGraphSet), &CLSID_XGraphSet, &g_XSModule, 0, 0, 0, nullptr};
HuxClassRegistrar s_registrar(XGraphSet::GetStaticClass());

// A stored count is not trusted for memory: room is made for at most this many entries ahead
// of reading them; more still read, growing as they come.
constexpr uint32_t kMaxReserve = 4096;

const char* NameOrEmpty(const char* name)
{
    return name != nullptr ? name : "";
}

// The caller owns the added reference and must release it. The out pointer is written unchecked,
// so it must not be null; a null graph is passed on as null.
void HandOut(IXSerializable* graph, IXSerializable** out)
{
    if (graph != nullptr)
        graph->AddRef();
    *out = graph;
}
} // namespace

HuxClass* XGraphSet::GetStaticClass()
{
    static HuxClass record(&kDescriptor, &record, &XGraphSet::Create);
    return &record;
}

IXUnknown* XGraphSet::Create()
{
    return static_cast<IXGraphSet*>(new (std::nothrow) XGraphSet);
}

XGraphSet::XGraphSet()
{
    HuxClass::AddInstance(GetStaticClass(), this);
}

HRESULT XGraphSet::Write(IXObjectOutputStream* stream)
{
    // After a failure the loop still visits the remaining entries but writes nothing more, and the
    // first failing status is returned. The order of type id, graph, name must match Read.
    HRESULT hr = stream->WriteCount(static_cast<uint32_t>(m_entries.size()), "Type");
    for (const Entry& entry : m_entries)
    {
        if (SUCCEEDED(hr))
            hr = stream->WriteGuid(entry.typeId, "Type", 0);
        if (SUCCEEDED(hr))
            hr = stream->WriteObject(entry.graph.Get(), "Graph");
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
    // A stored count of 1,000,000 makes room for 4096 more entries, yet the loop below still reads
    // up to the full million.
    m_entries.reserve(m_entries.size() + (count < kMaxReserve ? count : kMaxReserve));
    stream->ReportProgress();
    for (uint32_t i = 0; i < count; ++i)
    {
        Entry entry;
        // Entry gives the type id no initial value, so it is zeroed before the stream fills it.
        std::memset(&entry.typeId, 0, sizeof entry.typeId);
        IXSerializable* graph = nullptr;
        hr = stream->ReadGuid(&entry.typeId, "Type");
        if (SUCCEEDED(hr))
        {
            // Attached even when the read fails, so a pointer the stream did set is released with
            // the local entry on return. A null graph read successfully is kept, although AddGraph
            // refuses one.
            hr = stream->ReadObject(&graph, "Graph");
            // The stream's reference becomes the entry's.
            entry.graph.Attach(graph);
        }
        if (SUCCEEDED(hr))
            hr = stream->ReadString(&entry.name, "Name");
        if (FAILED(hr))
            return hr;
        m_entries.push_back(std::move(entry));
    }
    return S_OK;
}

HRESULT XGraphSet::AddGraph(const GUID& typeId, IXSerializable* graph, const char* name)
{
    if (graph == nullptr)
        return E_INVALIDARG;
    // The initialisers follow the order of Entry's members: graph, type id, name. Reordering the
    // struct means changing this line.
    m_entries.push_back({HuxPtr<IXSerializable>(graph), typeId, XString(NameOrEmpty(name))});
    return S_OK;
}

HRESULT XGraphSet::RemoveGraphAt(uint32_t index)
{
    if (index >= m_entries.size())
        return E_INVALIDARG;
    m_entries.erase(m_entries.begin() + index);
    return S_OK;
}

int32_t XGraphSet::FindOfType(const GUID& typeId, uint32_t n) const
{
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        // The count-down happens only on a type match, because && stops early otherwise. For types
        // A, B, A and n = 1, index 0 lowers n to 0, index 1 is passed over and index 2 is the
        // answer.
        if (m_entries[i].typeId == typeId && n-- == 0)
            return static_cast<int32_t>(i);
    }
    return -1;
}

HRESULT XGraphSet::RemoveGraphOfType(const GUID& typeId, uint32_t n)
{
    // Each removal renumbers the later entries of the type, so clearing a whole type means
    // repeating with n = 0 until E_FAIL, not counting n up.
    const int32_t index = FindOfType(typeId, n);
    return index >= 0 ? RemoveGraphAt(static_cast<uint32_t>(index)) : E_FAIL;
}

HRESULT XGraphSet::GetGraphAt(uint32_t index, GUID* typeId, IXSerializable** graph, XString* name)
{
    if (index >= m_entries.size())
    {
        // Past the end only the graph pointer is cleared; the type id and name keep what the
        // caller had in them.
        if (graph != nullptr)
            *graph = nullptr;
        return E_INVALIDARG;
    }
    const Entry& entry = m_entries[index];
    if (typeId != nullptr)
        *typeId = entry.typeId;
    if (graph != nullptr)
        HandOut(entry.graph.Get(), graph);
    if (name != nullptr)
        *name = entry.name;
    return S_OK;
}

uint32_t XGraphSet::CountGraphsOfType(const GUID& typeId)
{
    uint32_t count = 0;
    // Each comparison adds 1 or 0. A result of 2 means that n = 0 and n = 1 are valid for
    // FindGraphOfType.
    for (const Entry& entry : m_entries)
        count += entry.typeId == typeId;
    return count;
}

HRESULT XGraphSet::FindGraphOfType(const GUID& typeId, uint32_t n, IXSerializable** graph)
{
    const int32_t index = FindOfType(typeId, n);
    HandOut(index >= 0 ? m_entries[static_cast<size_t>(index)].graph.Get() : nullptr, graph);
    // The status follows the index, not the pointer: an entry loaded with a null graph answers
    // S_OK and null.
    return index >= 0 ? S_OK : E_FAIL;
}

HRESULT XGraphSet::FindGraphByTypeAndName(const GUID& typeId, const char* name, IXSerializable** graph)
{
    const char* wanted = NameOrEmpty(name);
    for (const Entry& entry : m_entries)
    {
        // Names are compared byte for byte, so case matters. With duplicates, the entry added
        // earliest wins.
        if (entry.typeId == typeId && std::strcmp(entry.name, wanted) == 0)
        {
            HandOut(entry.graph.Get(), graph);
            return S_OK;
        }
    }
    *graph = nullptr;
    return E_FAIL;
}
