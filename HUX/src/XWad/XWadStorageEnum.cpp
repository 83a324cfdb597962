/*
 * Keeps a wad index and an entry index and lets the system's EnumerateEntries move both, so Next
 * and Skip differ only in whether records are passed.
 */
#include "XWad/XWadStorageEnum.h"

#include <new>

#include "XWad/XWadSystem.h"

XWadStorageEnum::XWadStorageEnum(XWadSystem* system) : m_system(system) {}

XWadStorageEnum::~XWadStorageEnum() = default;

XWadStorageEnum* XWadStorageEnum::Create(XWadSystem* system)
{
    return new (std::nothrow) XWadStorageEnum(system);
}

HRESULT XWadStorageEnum::Next(XStreamStat* records, uint32_t count, uint32_t* fetched)
{
    const uint32_t filled = m_system->EnumerateEntries(m_wadIndex, m_entryIndex, records, count);
    if (fetched != nullptr)
        *fetched = filled;
    // S_OK at the end too: fewer records than asked for means the walk is over.
    return S_OK;
}

HRESULT XWadStorageEnum::Skip(uint32_t count)
{
    m_system->EnumerateEntries(m_wadIndex, m_entryIndex, nullptr, count);
    return S_OK;
}

HRESULT XWadStorageEnum::Reset()
{
    m_wadIndex = 0;
    m_entryIndex = 0;
    return S_OK;
}
