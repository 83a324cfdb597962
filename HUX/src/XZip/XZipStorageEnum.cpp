/*
 * Walks an archive's entries in directory order with one cursor, which Next and Skip both advance
 * through Step. A null cursor stands before the first entry, which is where Reset returns it.
 */
#include "XZip/XZipStorageEnum.h"

#include <new>

XZipStorageEnum* XZipStorageEnum::Create(XZipArchive* archive)
{
    return new (std::nothrow) XZipStorageEnum(archive);
}

const XZipEntry* XZipStorageEnum::Step()
{
    const XZipEntry* next = m_current == nullptr ? m_archive->FirstEntry() : m_archive->NextEntry(m_current);
    // At the end the cursor stays on the last entry, so further steps keep giving null instead of
    // starting over.
    if (next != nullptr)
        m_current = next;
    return next;
}

HRESULT XZipStorageEnum::Next(XStreamStat* records, uint32_t count, uint32_t* fetched)
{
    if (!m_archive)
        return E_FAIL;
    if (fetched != nullptr)
        *fetched = 0;
    uint32_t filled = 0;
    while (filled < count)
    {
        const XZipEntry* entry = Step();
        if (entry == nullptr)
            break;
        if (records != nullptr)
        {
            // The size reported is the compressed one, not the length after unpacking.
            records[filled].size = entry->compressedSize;
            records[filled].name = entry->name;
            records[filled].type = kXStreamStatType_Stream;
        }
        // Entries count even when records is null, so a caller can count without a buffer.
        ++filled;
    }
    if (fetched != nullptr)
        *fetched = filled;
    // Running out is still a success: asking for 5 of 3 entries sets fetched to 3.
    return S_OK;
}

HRESULT XZipStorageEnum::Skip(uint32_t count)
{
    if (!m_archive)
        return E_FAIL;
    for (uint32_t i = 0; i < count && Step() != nullptr; ++i)
    {
    }
    return S_OK;
}

HRESULT XZipStorageEnum::Reset()
{
    m_current = nullptr;
    return S_OK;
}
