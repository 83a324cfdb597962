/*
 * Stores named objects and values for a filter job in one map. Each operation that takes a name
 * passes it through KeyOf first, so writing, finding and removing agree on the key. Creation goes
 * through the class record, which the registrar below sets up while the program's static objects
 * are constructed.
 */
#include "XS/actions/filters/XGraphFilterContext.h"

#include <new>

#include "XBase/HuxClass.h"
#include "XBase/HuxClassRegistrar.h"
#include "XS/core/XSModule.h"

const IID IID_IXGraphFilterContext = {
    0x16CB34DF, 0xA2BE, 0x4B66, {0x83, 0x61, 0xCC, 0x5C, 0xF9, 0xF9, 0x73, 0x83}};
const CLSID CLSID_XGraphFilterContext = {
    0x287C05A5, 0x4759, 0x4BC9, {0x98, 0x09, 0x99, 0x26, 0x9D, 0xE5, 0x2E, 0x5B}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {"XGraphFilterContext",
                                            0,
                                            sizeof(XGraphFilterContext),
                                            &CLSID_XGraphFilterContext,
                                            &g_XSModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
HuxClassRegistrar s_registrar(XGraphFilterContext::GetStaticClass());

// A null name and "" are one key.
XString KeyOf(const char* name)
{
    return XString(name != nullptr ? name : "");
}
} // namespace

HuxClass* XGraphFilterContext::GetStaticClass()
{
    // A local static is built on the first call, so the record is ready whether the registrar or a
    // constructor asks first.
    static HuxClass record(&kDescriptor, &record, &XGraphFilterContext::Create);
    return &record;
}

IXUnknown* XGraphFilterContext::Create()
{
    // If memory runs out, the non-throwing new gives null, and the cast keeps it null.
    return static_cast<IXGraphFilterContext*>(new (std::nothrow) XGraphFilterContext);
}

XGraphFilterContext::XGraphFilterContext()
{
    HuxClass::AddInstance(GetStaticClass(), this);
}

HRESULT XGraphFilterContext::SetContextEntry(const char* name, IXUnknown* object, uint32_t value)
{
    // Indexing creates a missing entry with a null object and value 0; for an existing name, both
    // fields are then replaced, not added to.
    Entry& entry = m_entries[KeyOf(name)];
    entry.object = object;
    entry.value = value;
    return S_OK;
}

IXUnknown* XGraphFilterContext::GetContextEntry(const char* name)
{
    // Uses find rather than indexing, so that asking for an unknown name does not add it.
    const auto found = m_entries.find(KeyOf(name));
    return found != m_entries.end() ? found->second.object.Get() : nullptr;
}

HRESULT XGraphFilterContext::ClearContext()
{
    m_entries.clear();
    return S_OK;
}

HRESULT XGraphFilterContext::RemoveContextEntry(const char* name)
{
    const auto found = m_entries.find(KeyOf(name));
    if (found == m_entries.end())
        return E_FAIL;
    m_entries.erase(found);
    return S_OK;
}

uint32_t XGraphFilterContext::GetContextTotal()
{
    uint32_t total = 0;
    // Values 0xFFFFFFFF and 2 give a total of 1.
    for (const auto& [name, entry] : m_entries)
        total += entry.value;
    return total;
}
