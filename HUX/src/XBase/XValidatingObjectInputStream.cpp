/*
 * Reads an archive that identifies its classes only by position in a mapping table shared with the
 * writer. SetMappingTable must come first, since it sizes and resolves m_records, the array that
 * the header and type table steps rely on. ReadArchiveHeader then resets m_header, and
 * ReadTypeTable turns the stored counts into type entries, object numbers and the root number. The
 * guid and schema steps consume no bytes, and the string table is split into offsets and
 * characters for BuildStrings.
 */
#include "XBase/XValidatingObjectInputStream.h"

#include <algorithm>
#include <new>

#include "XBase/HuxClass.h"
#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/XBaseModule.h"
#include "XBase/XValidatingObjectOutputStream.h"

const CLSID CLSID_XValidatingObjectInputStream = {
    0x2C8ACACB, 0xB3CE, 0x432F, {0x88, 0x14, 0x5A, 0xFD, 0xB2, 0x1A, 0x4B, 0xC2}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {"XValidatingObjectInputStream",
                                            0,
                                            sizeof(XValidatingObjectInputStream),
                                            &CLSID_XValidatingObjectInputStream,
                                            &g_XBaseModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
HuxClass g_record(&kDescriptor, XBinaryObjectIn::GetStaticClass(), &XValidatingObjectInputStream::Factory);
const HuxClassRegistrar g_registrar(&g_record);
} // namespace

IXUnknown* XValidatingObjectInputStream::Factory()
{
    XValidatingObjectInputStream* reader = new (std::nothrow) XValidatingObjectInputStream();
    if (reader == nullptr)
        return nullptr;
    HuxClass::AddInstance(&g_record, reader);
    // The class inherits from both XBinaryObjectIn and IXValidationMap, so the cast names the base
    // through which the object becomes an IXUnknown.
    return static_cast<IXObjectInputStream*>(reader);
}

HuxClass* XValidatingObjectInputStream::GetStaticClass()
{
    return &g_record;
}

HuxClass* XValidatingObjectInputStream::GetClass()
{
    return &g_record;
}

uint8_t XValidatingObjectInputStream::GetClassVersion(HuxClass* record)
{
    const HuxClassDescriptor* descriptor = record != nullptr ? record->GetDescriptor() : nullptr;
    return descriptor != nullptr ? descriptor->version : 0;
}

HRESULT XValidatingObjectInputStream::SetMappingTable(const CLSID* const* table)
{
    // Only the pointer is kept, and ReadTypeTable reads ids through it later, so the table must
    // stay alive until then. It ends at a null pointer; a null table gives no positions.
    m_pTable = table;
    m_records.clear();
    while (table != nullptr && table[m_records.size()] != nullptr)
        m_records.push_back(nullptr);
    if (!m_resolver)
        return E_FAIL;
    for (size_t p = 0; p < m_records.size(); ++p)
        m_records[p] = m_resolver->ResolveClassById(table[p]);
    return S_OK;
}

// Each group is a skip byte, a run byte and then that many counts. With 6 positions, the bytes 2 1
// 5 1 2 3 4 skip two, set counts[2] to 5, skip one, then set counts[4] to 3 and counts[5] to 4.
// Positions not reached stay 0.
HRESULT XValidatingObjectInputStream::DecodeTypeCounts(const uint8_t* bytes, uint32_t length,
                                                       uint32_t positions, std::vector<uint32_t>& counts)
{
    counts.assign(positions, 0);
    // 64 bits wide, so that a long row of skip bytes cannot wrap the position back into range
    // before the check against positions.
    uint64_t p = 0;
    for (uint32_t i = 0; i < length;)
    {
        if (length - i < 2)
            return E_FAIL;
        const uint32_t skipped = bytes[i];
        const uint32_t run = bytes[i + 1];
        i += 2;
        p += skipped;
        if (run > length - i || p + run > positions)
            return E_FAIL;
        for (uint32_t k = 0; k < run; ++k)
            counts[static_cast<size_t>(p++)] = bytes[i++];
    }
    return S_OK;
}

HRESULT XValidatingObjectInputStream::ReadArchiveHeader()
{
    uint8_t header[2];
    const HRESULT hr = ReadRaw(header, sizeof(header));
    if (FAILED(hr))
        return hr;
    if (header[0] != kValidatingArchiveMagic)
        return Damaged(E_FAIL, "validating archive header 0x%02X, not 0x%02X", header[0],
                       kValidatingArchiveMagic);
    m_header = ObjectArchiveHeader();
    m_header.typeCount = static_cast<uint32_t>(m_records.size());
    return S_OK;
}

HRESULT XValidatingObjectInputStream::ReadTypeTable()
{
    uint8_t length = 0;
    HRESULT hr = ReadRaw(&length, 1);
    // A one-byte length is at most 255, so the groups fit.
    uint8_t groups[256];
    if (SUCCEEDED(hr))
        hr = ReadRaw(groups, length);
    if (FAILED(hr))
        return hr;
    std::vector<uint32_t> counts;
    if (FAILED(DecodeTypeCounts(groups, length, static_cast<uint32_t>(m_records.size()), counts)))
        return Damaged(E_FAIL, "type counts reach past the %zu entries of the mapping table",
                       m_records.size());

    // Objects are numbered as the writer numbered them: classes in name order.
    m_types.clear();
    HuxClass* rootClass = nullptr;
    for (size_t p = 0; p < counts.size(); ++p)
    {
        if (counts[p] == 0)
            continue;
        HuxClass* record = m_records[p];
        if (record == nullptr)
            return Damaged(E_FAIL, "mapping table entry %zu has objects but no class", p);
        // Picked here, in table order, because the sort below reorders the entries by name.
        if (rootClass == nullptr)
            rootClass = record;
        TypeEntry entry;
        entry.record.classId = *m_pTable[p];
        entry.record.instanceCount = counts[p];
        entry.record.version = GetClassVersion(record);
        entry.record.SetName(XArchiveClassName(record));
        entry.resolved = record;
        m_types.push_back(entry);
    }
    std::stable_sort(m_types.begin(), m_types.end(),
                     [](const TypeEntry& a, const TypeEntry& b)
                     { return XArchiveClassOrder()(a.resolved, b.resolved); });

    // Each class takes a consecutive block of numbers. If the sorted classes hold 2 and 3 objects
    // and the second is the root's, the first takes 1 and 2, rootObject becomes 3, and number ends
    // at 6, giving an objectCount of 5.
    uint32_t number = 1;
    for (const TypeEntry& entry : m_types)
    {
        if (entry.resolved == rootClass)
            m_header.rootObject = number;
        number += entry.record.instanceCount;
    }
    m_header.objectCount = number - 1;
    return S_OK;
}

HRESULT XValidatingObjectInputStream::ReadGuidSection()
{
    return S_OK;
}

HRESULT XValidatingObjectInputStream::ReadSchemaSection()
{
    return S_OK;
}

HRESULT XValidatingObjectInputStream::ReadStringTable()
{
    // Two little-endian 16-bit values: the string count, then the size of the character block that
    // follows the offsets.
    uint8_t header[4];
    HRESULT hr = ReadRaw(header, sizeof(header));
    if (FAILED(hr))
        return hr;
    const uint32_t count = HuxLoadLE16(header);
    std::vector<uint8_t> raw;
    hr = ReadBlock(raw, static_cast<uint64_t>(count) * 2);
    if (FAILED(hr))
        return hr;
    std::vector<uint32_t> offsets(count);
    for (uint32_t i = 0; i < count; ++i)
        offsets[i] = HuxLoadLE16(raw.data() + static_cast<size_t>(i) * 2);
    std::vector<uint8_t> block;
    hr = ReadBlock(block, HuxLoadLE16(header + 2));
    return FAILED(hr) ? hr : BuildStrings(offsets, block);
}
