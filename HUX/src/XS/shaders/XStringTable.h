// XStringTable: a table of 16-bit strings kept as three parallel arrays: all characters end to
// end in "StringData", and per string its first unit ("StringOffset") and length in units
// ("StringLength"). Data resources hold tables loaded from bundles; since the offsets and
// lengths come from files, every lookup checks them against the data before handing units out.
#pragma once

#include <cstdint>

#include "XCtr/HuxArrayRef.h"
#include "XCtr/XContainer.h"

extern const CLSID CLSID_XStringTable;

class XStringTable : public XContainer
{
public:
    static constexpr uint8_t kFieldCount = 3;
    static constexpr uint32_t kMaxStringLength = 0xFFFF;

    static XContainerClass* GetStaticClass();

    // The number of entries of "StringOffset".
    uint32_t GetStringCount() const { return m_stringOffset.GetCount(); }
    // String index: its first unit and its length. E_INVALIDARG for an index past the count;
    // E_FAIL (logged) for a damaged entry: no length for it, or units past the end of
    // "StringData". On failure *units is null and *length 0.
    HRESULT GetString(uint32_t index, const uint16_t** units, uint32_t* length) const;
    // S_OK when the two index arrays have one entry per string and every string lies inside
    // the data; E_FAIL otherwise, with *firstBad (when given) the first damaged index.
    HRESULT Validate(uint32_t* firstBad = nullptr) const;
    // Appends a string of length units (at most kMaxStringLength; E_INVALIDARG beyond, or when
    // the data would pass 2^32 units); E_FAIL on a damaged table; E_OUTOFMEMORY leaves the
    // table's strings as they were.
    HRESULT AppendString(const uint16_t* units, uint32_t length);

    HuxArrayRef<HuxArray> m_stringData;   // Uint16
    HuxArrayRef<HuxArray> m_stringOffset; // Uint32
    HuxArrayRef<HuxArray> m_stringLength; // Uint16

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XStringTable() = default;
    ~XStringTable() override = default;

private:
    // Whether entry index (below the offset count) has a length and lies inside the data.
    bool IsEntrySound(uint32_t index) const;
};
