/*
 * Writes an object archive that stores no class ids: object counts are placed by position in a
 * mapping table, so a reader needs the same table. The table must be set before writing.
 * WriteArchiveHeader runs CheckArchive first, which tests the limits of the format and leaves the
 * encoded counts in m_encodedCounts; WriteTypeTable then writes that buffer, so it depends on the
 * header step having succeeded. The string table step narrows sizes to 16 bits on the strength of
 * the same check.
 */
#include "XBase/XValidatingObjectOutputStream.h"

#include <new>

#include "XBase/HuxClass.h"
#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/XBaseLog.h"
#include "XBase/XBaseModule.h"

const IID IID_IXValidationMap = {
    0xBA9F6449, 0xCBCE, 0x416B, {0xBE, 0x35, 0xD7, 0x01, 0x7E, 0xA0, 0xB9, 0xA1}};
const CLSID CLSID_XValidatingObjectOutputStream = {
    0xA700BCBE, 0x6DFF, 0x43C0, {0xA8, 0x28, 0xF3, 0x78, 0x47, 0x66, 0x03, 0x78}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {"XValidatingObjectOutputStream",
                                            0,
                                            sizeof(XValidatingObjectOutputStream),
                                            &CLSID_XValidatingObjectOutputStream,
                                            &g_XBaseModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
HuxClass g_record(&kDescriptor, XBinaryObjectOut::GetStaticClass(), &XValidatingObjectOutputStream::Factory);
const HuxClassRegistrar g_registrar(&g_record);

// The limits of the format's one- and two-byte fields.
constexpr uint32_t kMaxByteField = 0xFF;
constexpr uint32_t kMaxWordField = 0xFFFF;
} // namespace

IXUnknown* XValidatingObjectOutputStream::Factory()
{
    XValidatingObjectOutputStream* writer = new (std::nothrow) XValidatingObjectOutputStream();
    if (writer == nullptr)
        return nullptr;
    HuxClass::AddInstance(&g_record, writer);
    return static_cast<IXObjectOutputStream*>(writer);
}

HuxClass* XValidatingObjectOutputStream::GetStaticClass()
{
    return &g_record;
}

HuxClass* XValidatingObjectOutputStream::GetClass()
{
    return &g_record;
}

HRESULT XValidatingObjectOutputStream::SetMappingTable(const CLSID* const* table)
{
    m_pTable = table;
    m_tableLength = 0;
    // The table ends at a null pointer, which is not counted; a null table has length 0, and
    // CheckArchive then refuses any class with objects.
    while (table != nullptr && table[m_tableLength] != nullptr)
        ++m_tableLength;
    return S_OK;
}

// Compares ids by value, so the caller's id need not be the table's own object. The first match
// wins, and a null id gives -1.
int XValidatingObjectOutputStream::FindInTable(const CLSID* classId) const
{
    for (uint32_t p = 0; classId != nullptr && p < m_tableLength; ++p)
    {
        if (*m_pTable[p] == *classId)
            return static_cast<int>(p);
    }
    return -1;
}

// Inverse of XValidatingObjectInputStream::DecodeTypeCounts. The counts 0 0 5 0 3 4 become 2 1 5,
// then 1 2 3 4: zeros skipped, length of the run, the run itself. On E_INVALIDARG, out may hold a
// partial result.
HRESULT XValidatingObjectOutputStream::EncodeTypeCounts(const uint32_t* counts, uint32_t positions,
                                                        std::vector<uint8_t>& out)
{
    out.clear();
    uint32_t p = 0;
    for (;;)
    {
        uint32_t skipped = 0;
        while (p < positions && counts[p] == 0)
        {
            ++skipped;
            ++p;
        }
        if (p == positions)
            return S_OK; // trailing zeros are not written
        // A zero run longer than a byte holds becomes groups that carry no counts.
        while (skipped > kMaxByteField)
        {
            // 300 zeros before a 7 give 255 0, then 45 1 7. Exactly 255 zeros still fit in one
            // ordinary group.
            out.push_back(static_cast<uint8_t>(kMaxByteField));
            out.push_back(0);
            skipped -= kMaxByteField;
        }
        const size_t groupStart = out.size();
        out.push_back(static_cast<uint8_t>(skipped));
        out.push_back(0);
        uint32_t run = 0;
        while (p < positions && counts[p] != 0 && run < kMaxByteField)
        {
            if (counts[p] > kMaxByteField)
                return E_INVALIDARG;
            out.push_back(static_cast<uint8_t>(counts[p]));
            ++run;
            ++p;
        }
        // The run length is known only now. The byte is reached by index because push_back may
        // have moved the buffer. A run cut at 255 continues in a new group that skips 0.
        out[groupStart + 1] = static_cast<uint8_t>(run);
    }
}

HRESULT XValidatingObjectOutputStream::CheckArchive()
{
    // Counts per table position; every class with objects must have one.
    std::vector<uint32_t> counts(m_tableLength, 0);
    int rootPosition = -1;
    // One past the last position, so the first class found lowers it. With no objects at all it
    // stays there while rootPosition stays -1, and the comparison below refuses the archive.
    int firstPosition = static_cast<int>(m_tableLength);
    HuxClass* rootClass = GetRoot() != nullptr ? GetRoot()->GetClass() : nullptr;
    for (const auto& entry : GetTypeTable())
    {
        if (entry.second.instanceCount == 0)
            continue;
        const char* name = XArchiveClassName(entry.first);
        const int p = FindInTable(entry.first->GetClassId());
        if (p < 0)
        {
            XBaseLogError("Class '%s' not in mapping table", name);
            return E_FAIL;
        }
        if (entry.second.instanceCount > kMaxByteField)
        {
            XBaseLogError("Class '%s' has %u objects; a validating archive holds at most %u of one class",
                          name, entry.second.instanceCount, kMaxByteField);
            return E_FAIL;
        }
        counts[p] = entry.second.instanceCount;
        if (p < firstPosition)
            firstPosition = p;
        if (entry.first == rootClass)
            rootPosition = p;
    }
    // The format stores no root number: the reader takes the first object of the first
    // table class with objects, so the root's class must be that class.
    if (rootPosition != firstPosition)
    {
        XBaseLogError("The root's class '%s' is not the first class with objects in the mapping table",
                      XArchiveClassName(rootClass));
        return E_FAIL;
    }
    HRESULT hr = EncodeTypeCounts(counts.data(), m_tableLength, m_encodedCounts);
    // The limit keeps the length within the single byte that WriteTypeTable writes before the
    // groups.
    if (FAILED(hr) || m_encodedCounts.size() > kMaxByteField)
    {
        XBaseLogError("The type counts take %zu bytes; a validating archive holds at most %u",
                      m_encodedCounts.size(), kMaxByteField);
        return E_FAIL;
    }

    // Summed in 64 bits with one terminator per string. Holding the total to 65535 also keeps each
    // string's offset within 16 bits.
    uint64_t blockSize = 0;
    for (const auto& entry : GetStringTable())
        blockSize += entry.first.GetLength() + 1ull;
    if (GetStringTable().size() > kMaxWordField || blockSize > kMaxWordField)
    {
        XBaseLogError("%zu strings of %llu bytes; a validating archive holds at most %u of each",
                      GetStringTable().size(), static_cast<unsigned long long>(blockSize), kMaxWordField);
        return E_FAIL;
    }
    return S_OK;
}

HRESULT XValidatingObjectOutputStream::WriteArchiveHeader()
{
    // Checked before the header bytes go out, so a refused archive writes nothing from here.
    const HRESULT hr = CheckArchive();
    if (FAILED(hr))
        return hr;
    const uint8_t header[2] = {kValidatingArchiveMagic, 0};
    return WriteRaw(header, sizeof(header));
}

HRESULT XValidatingObjectOutputStream::WriteTypeTable()
{
    const uint8_t length = static_cast<uint8_t>(m_encodedCounts.size());
    const HRESULT hr = WriteRaw(&length, 1);
    return FAILED(hr) ? hr : WriteRaw(m_encodedCounts.data(), length);
}

HRESULT XValidatingObjectOutputStream::WriteGuidSection()
{
    return S_OK;
}

HRESULT XValidatingObjectOutputStream::WriteSchemaSection()
{
    return S_OK;
}

HRESULT XValidatingObjectOutputStream::WriteStringTable()
{
    const StringTable& strings = GetStringTable();
    // Two bytes of string count, two of block size, then a two-byte offset per string. If "ab" has
    // index 1 and "cd" index 0, the block is ab, NUL, cd, NUL; offset 0 goes to byte 6 and offset
    // 3 to byte 4.
    std::vector<uint8_t> offsets(4 + strings.size() * 2);
    std::vector<uint8_t> block;
    for (const auto& entry : strings)
    {
        // Offsets stand at the string's index; the characters follow strcmp order.
        HuxStoreLE16(offsets.data() + 4 + entry.second * 2, static_cast<uint16_t>(block.size()));
        const char* text = entry.first;
        block.insert(block.end(), text, text + entry.first.GetLength() + 1);
    }
    HuxStoreLE16(offsets.data(), static_cast<uint16_t>(strings.size()));
    // Filled in after the loop, since the block size is known only then.
    HuxStoreLE16(offsets.data() + 2, static_cast<uint16_t>(block.size()));
    const HRESULT hr = WriteRaw(offsets.data(), static_cast<uint32_t>(offsets.size()));
    return FAILED(hr) ? hr : WriteRaw(block.data(), static_cast<uint32_t>(block.size()));
}
