/*
 * Turns a bundle's string tables into lookups by index and by name. LoadFrom copies callback names
 * and custom data into vectors whose order is that of the tables, so an index stored in a bundle
 * fits both; bundle names are read straight from the held graph. Functions are registered after
 * LoadFrom, which starts each callback entry empty.
 */
#include "Xrm/strings/XGrmStringTables.h"

#include <cstring>
#include <string>

#include "Bundler/XBundleStringTables.h"
#include "XBase/XEngineSettings.h"
#include "XS/actions/filters/IXGraphSet.h"
#include "XS/core/XSClassKind.h"
#include "Xrm/bundles/XGrmBundleRecord.h"

const GUID GUID_BundleStringTables = {
    0x9E41C7D2, 0x3B86, 0x4F05, {0xA1, 0x6C, 0x28, 0xDE, 0x57, 0x90, 0x4B, 0x3F}};

namespace
{
uint32_t CountOf(const HuxArrayRef<HuxStringArray>& array)
{
    return array.GetCount();
}

// No range check here: callers compare the index with CountOf first.
const XString& StringAt(const HuxArrayRef<HuxStringArray>& array, uint32_t i)
{
    return array.GetElementsAs<XString>()[i];
}
} // namespace

XString XGrmBundleNameKey(const char* name)
{
    if (name == nullptr || name[0] == '\0')
        return XString("4294967295");
    const char* start = std::strchr(name, '\\');
    if (start == nullptr)
        start = std::strchr(name, '/');
    start = start != nullptr ? start + 1 : name;
    const char* dot = std::strchr(start, '.');
    return XString(
        std::string(start, dot != nullptr ? static_cast<size_t>(dot - start) : std::strlen(start)).c_str());
}

XGrmStringTables::XGrmStringTables() = default;
XGrmStringTables::~XGrmStringTables() = default;

HRESULT XGrmStringTables::LoadFrom(IXGraphSet* set)
{
    HuxPtr<IXSerializable> graph;
    XBundleStringTables* tables = nullptr;
    if (set == nullptr || FAILED(set->FindGraphOfType(GUID_BundleStringTables, 0, graph.Receive())) ||
        (tables = XSCast<XBundleStringTables>(graph.Get())) == nullptr)
        return E_FAIL;
    // Nothing is changed before this point, which keeps the old tables on failure. Holding the
    // graph also keeps alive the strings that custom data values may point into.
    m_tables = tables;
    m_callbacks.clear();
    for (uint32_t i = 0; i < CountOf(tables->m_callbackFunctions); ++i)
    {
        const XString& name = StringAt(tables->m_callbackFunctions, i);
        // A reload therefore forgets the functions registered so far.
        m_callbacks.push_back({name, XGrmNameHash(name), nullptr});
    }
    m_customData.clear();
    for (uint32_t i = 0; i < CountOf(tables->m_customData); ++i)
    {
        const XString& text = StringAt(tables->m_customData, i);
        // A number stands for itself; anything reading as 0 is handed out as its text.
        const int32_t number = XEngineSettings::ParseValue(text);
        // "12" becomes 12 and "-1" is sign-extended to pointer width; "0" becomes a pointer to its
        // text. Such a pointer is good only while the tables are held, so not past Clear or the
        // next LoadFrom.
        const uintptr_t value = number != 0 ? static_cast<uintptr_t>(static_cast<intptr_t>(number))
                                            : reinterpret_cast<uintptr_t>(static_cast<const char*>(text));
        m_customData.push_back({text, value, number == 0});
    }
    return S_OK;
}

void XGrmStringTables::Clear()
{
    m_tables.Reset();
    m_callbacks.clear();
    m_customData.clear();
}

HRESULT XGrmStringTables::RegisterCallback(const char* name, XGrmCallback function)
{
    if (name == nullptr)
        return E_FAIL;
    const uint32_t hash = XGrmNameHash(name);
    // The hash narrows the search; the name decides, so that two names of one hash stay apart.
    for (CallbackEntry& entry : m_callbacks)
    {
        if (entry.hash != hash || std::strcmp(entry.name, name) != 0)
            continue;
        // A filled entry is never overwritten; a second registration of the name fails.
        if (entry.function != nullptr)
            return E_FAIL;
        entry.function = function;
        return S_OK;
    }
    return E_FAIL;
}

HRESULT XGrmStringTables::GetCallback(uint32_t index, XGrmCallback* function) const
{
    // S_OK says only that the index exists: the function is null until one is registered, so
    // callers must test it.
    if (index >= m_callbacks.size())
        return E_FAIL;
    *function = m_callbacks[index].function;
    return S_OK;
}

HRESULT XGrmStringTables::GetCustomData(uint32_t index, uintptr_t* value) const
{
    if (index >= m_customData.size())
        return E_FAIL;
    *value = m_customData[index].value;
    return S_OK;
}

HRESULT XGrmStringTables::GetCustomDataText(uint32_t index, XString* text) const
{
    if (index >= m_customData.size())
        return E_FAIL;
    // S_FALSE passes SUCCEEDED, so compare with S_OK before using the text.
    if (!m_customData[index].isText)
        return S_FALSE;
    *text = m_customData[index].text;
    return S_OK;
}

int32_t XGrmStringTables::FindBundleName(const char* key) const
{
    if (m_tables == nullptr || key == nullptr)
        return -1;
    for (uint32_t i = 0; i < CountOf(m_tables->m_bundleNames); ++i)
    {
        // The match is exact, case included.
        if (std::strcmp(StringAt(m_tables->m_bundleNames, i), key) == 0)
            return static_cast<int32_t>(i);
    }
    return -1;
}

XString XGrmStringTables::GetBundleName(int32_t index) const
{
    // The sign is tested before the cast, so the -1 of a failed FindBundleName gives the empty
    // string.
    if (m_tables == nullptr || index < 0 || static_cast<uint32_t>(index) >= CountOf(m_tables->m_bundleNames))
        return XString();
    return StringAt(m_tables->m_bundleNames, static_cast<uint32_t>(index));
}
