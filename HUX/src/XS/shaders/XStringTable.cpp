/*
 * Registers the string table's three arrays and implements lookup, checking and appending on them.
 * IsEntrySound is the shared bounds test: GetString applies it to the string asked for and logs a
 * failure, while Validate applies it to each in turn without logging. AppendString compares only
 * the two index counts, then grows data, offsets and lengths in that order.
 */
#include "XS/shaders/XStringTable.h"

#include "XBase/XBaseLog.h"
#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XStringTable = {
    0x34CCA310, 0x52F1, 0x445A, {0x9A, 0x88, 0x86, 0xCC, 0xC2, 0x84, 0x31, 0x40}};

namespace
{
using S = XStringTable;

HRESULT RegisterStringTableFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XMFUint16Descriptor::Field("StringData", &S::m_stringData, 0),
        XMFUint32Descriptor::Field("StringOffset", &S::m_stringOffset, 1),
        XMFUint16Descriptor::Field("StringLength", &S::m_stringLength, 2),
    };
    return XContainerClass::RegisterFields(record, kFields);
}

void LogDamagedEntry(uint32_t index, uint32_t offsets, uint32_t lengths, uint32_t units)
{
    XLogLine(g_XSUnitContext.GetError(),
             "XStringTable: string %u is damaged (%u offsets, %u lengths, %u units of data)", index, offsets,
             lengths, units);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XStringTable, XContainer, 0, RegisterStringTableFields)

bool XStringTable::IsEntrySound(uint32_t index) const
{
    if (index >= m_stringLength.GetCount())
        return false;
    // With 10 units of data, offset 7 and length 3 reach 10 and pass; length 4 reaches 11 and
    // fails. An empty string may start at 10, the very end.
    const uint64_t offset = m_stringOffset.GetElementsAs<uint32_t>()[index];
    const uint64_t length = m_stringLength.GetElementsAs<uint16_t>()[index];
    // In 64 bits, so a huge offset cannot wrap back into the data.
    return offset + length <= m_stringData.GetCount();
}

HRESULT XStringTable::GetString(uint32_t index, const uint16_t** units, uint32_t* length) const
{
    *units = nullptr;
    *length = 0;
    // A bad index is the caller's error and is not logged; only damage in the table is.
    if (index >= GetStringCount())
        return E_INVALIDARG;
    if (!IsEntrySound(index))
    {
        LogDamagedEntry(index, GetStringCount(), m_stringLength.GetCount(), m_stringData.GetCount());
        return E_FAIL;
    }
    *units = m_stringData.GetElementsAs<uint16_t>() + m_stringOffset.GetElementsAs<uint32_t>()[index];
    *length = m_stringLength.GetElementsAs<uint16_t>()[index];
    return S_OK;
}

HRESULT XStringTable::Validate(uint32_t* firstBad) const
{
    const uint32_t count = GetStringCount();
    // With three offsets and two lengths the loop stops at 2, which has no length. With two
    // offsets and three lengths it passes, and the count test below reports 2.
    for (uint32_t i = 0; i < count; ++i)
    {
        if (!IsEntrySound(i))
        {
            if (firstBad != nullptr)
                *firstBad = i;
            return E_FAIL;
        }
    }
    // A length without an offset is damage too, even though no lookup reaches it.
    if (m_stringLength.GetCount() != count)
    {
        if (firstBad != nullptr)
            *firstBad = count;
        return E_FAIL;
    }
    return S_OK;
}

HRESULT XStringTable::AppendString(const uint16_t* units, uint32_t length)
{
    const uint32_t dataCount = m_stringData.GetCount();
    const uint32_t strings = GetStringCount();
    // The data limit also keeps dataCount within a 32-bit offset, and the last test keeps strings
    // + 1 from wrapping to 0.
    if (length > kMaxStringLength || uint64_t(dataCount) + length > UINT32_MAX || strings == UINT32_MAX)
        return E_INVALIDARG;
    // A damaged table would pair the new offset with another string's length.
    if (m_stringLength.GetCount() != strings)
        return E_FAIL;

    // An empty string adds no data, only an entry with length 0 whose offset is the current end.
    if (length > 0)
    {
        auto* data = static_cast<uint16_t*>(
            HuxArray::Resize(m_stringData.GetField(), dataCount + length, sizeof(uint16_t), 0));
        if (data == nullptr)
            return E_OUTOFMEMORY;
        for (uint32_t i = 0; i < length; ++i)
            data[dataCount + i] = units[i];
    }
    // Units appended without an entry are unreachable, so a failure from here on only has to
    // keep the two index arrays the same length.
    auto* offsets =
        static_cast<uint32_t*>(HuxArray::Resize(m_stringOffset.GetField(), strings + 1, sizeof(uint32_t), 0));
    if (offsets == nullptr)
        return E_OUTOFMEMORY;
    auto* lengths =
        static_cast<uint16_t*>(HuxArray::Resize(m_stringLength.GetField(), strings + 1, sizeof(uint16_t), 0));
    if (lengths == nullptr)
    {
        // Without this step the offsets would stay one longer than the lengths, and every later
        // append would return E_FAIL.
        HuxArray::Resize(m_stringOffset.GetField(), strings, sizeof(uint32_t), 0);
        return E_OUTOFMEMORY;
    }
    // Appending 4 units to a table of 3 strings and 10 units stores offset 10 and length 4 at
    // index 3. The cast below loses nothing, as length was limited to 0xFFFF above.
    offsets[strings] = dataCount;
    lengths[strings] = static_cast<uint16_t>(length);
    return S_OK;
}
