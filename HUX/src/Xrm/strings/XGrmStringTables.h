// XGrmStringTables: the name tables a bundle carries (an XBundleStringTables graph of its graph
// set) as the graphical resource manager uses them: the bundle names that UnloadNamedBundle
// looks keys up in, the callback table the game registers its functions into by name, and the
// custom data, each string kept as its decimal value when that is not 0. Owned by the manager.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "Xrm/strings/XGrmCallbacks.h"

class IXGraphSet;
class XBundleStringTables;

// The type id of the string tables' graph in a bundle's graph set.
extern const GUID GUID_BundleStringTables;

// The key UnloadNamedBundle looks a bundle name up by: the part after the name's first '\'
// (else its first '/', else all of it), cut before its first '.'; "4294967295" for an empty name.
XString XGrmBundleNameKey(const char* name);

class XGrmStringTables
{
public:
    XGrmStringTables();
    ~XGrmStringTables();
    XGrmStringTables(const XGrmStringTables&) = delete;
    XGrmStringTables& operator=(const XGrmStringTables&) = delete;

    // Takes the set's first string-tables graph and rebuilds both tables from it; E_FAIL (and
    // nothing changed) when the set has none.
    HRESULT LoadFrom(IXGraphSet* set);
    // Drops the tables and the string tables.
    void Clear();

    // Sets the function of the entry of that name whose function is unset; E_FAIL otherwise.
    HRESULT RegisterCallback(const char* name, XGrmCallback function);
    // E_FAIL past the end, the out value untouched.
    HRESULT GetCallback(uint32_t index, XGrmCallback* function) const;
    HRESULT GetCustomData(uint32_t index, uintptr_t* value) const;
    // S_OK with the datum's text when GetCustomData hands it out as text; S_FALSE, text
    // untouched, for a number; E_FAIL past the end.
    HRESULT GetCustomDataText(uint32_t index, XString* text) const;

    // The index of the first bundle name equal to key, or -1 (also without tables).
    int32_t FindBundleName(const char* key) const;
    // The bundle name at index, or the empty string.
    XString GetBundleName(int32_t index) const;
    XBundleStringTables* GetTables() const { return m_tables; }
    uint32_t GetCallbackCount() const { return static_cast<uint32_t>(m_callbacks.size()); }
    uint32_t GetCustomDataCount() const { return static_cast<uint32_t>(m_customData.size()); }

private:
    struct CallbackEntry
    {
        XString name;
        uint32_t hash;
        XGrmCallback function;
    };
    struct CustomDataEntry
    {
        XString text;
        uintptr_t value;
        bool isText;
    };

    HuxPtr<XBundleStringTables> m_tables;
    std::vector<CallbackEntry> m_callbacks;
    std::vector<CustomDataEntry> m_customData;
};
