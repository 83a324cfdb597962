/*
 * Keeps the reference count and the resource link of a pooled hook record. Fill and AttachTo
 * prepare a record for use; the Release that brings the count to 0 runs Free, which unlinks it and
 * returns it to the pool instead of deleting it.
 */
#include "Xrm/data/UpdateHookInfo.h"

#include <cassert>

#include "Xrm/data/XDataResourceDescriptor.h"
#include "Xrm/data/XUpdateHookPool.h"

HRESULT UpdateHookInfo::QueryInterface(const IID*, void** out)
{
    if (out != nullptr)
        *out = nullptr;
    return E_FAIL;
}

uint32_t UpdateHookInfo::AddRef()
{
    // Masking keeps the count out of bit 31: from 0x80000001 the word goes to 0x80000002, and the
    // count reads 2.
    m_refWord = kPoolRecord | ((m_refWord + 1) & ~kPoolRecord);
    return GetRefCount();
}

uint32_t UpdateHookInfo::Release()
{
    assert(GetRefCount() != 0);
    m_refWord = kPoolRecord | ((m_refWord - 1) & ~kPoolRecord);
    const uint32_t count = GetRefCount();
    if (count == 0)
        Free();
    return count;
}

void UpdateHookInfo::Free()
{
    // Unlinking comes before the fields are cleared, and GiveBack comes last because the pool may
    // then hand the record out again.
    if (m_pResource != nullptr)
        m_pResource->RemoveHook(this);
    m_callback = nullptr;
    m_resourceSlot = kNoSlot;
    m_pNext = nullptr;
    m_userData = nullptr;
    m_refWord = kPoolRecord;
    m_pResource = nullptr;
    ++m_generation;
    m_pPool->GiveBack(this);
}

void UpdateHookInfo::Fill(XDataUpdateCallback callback, void* userData)
{
    m_callback = callback;
    m_pNext = nullptr;
    m_userData = userData;
}

void UpdateHookInfo::AttachTo(XDataResourceDescriptor* resource, uint16_t slot)
{
    m_pResource = resource;
    m_resourceSlot = slot;
}

void UpdateHookInfo::Detach()
{
    // Callback, user data and count survive, as the holder still owns the hook; its later Free
    // finds no resource and skips RemoveHook.
    m_pResource = nullptr;
    m_resourceSlot = kNoSlot;
    m_pNext = nullptr;
}
