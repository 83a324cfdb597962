#include "XCtr/HuxArray.h"
#include "XCtr/HuxArraySetting.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "XCtr/HuxContainerArray.h"
#include "XCtr/HuxInterfaceArray.h"
#include "XCtr/HuxStringArray.h"

static_assert(sizeof(HuxArray) <= HuxArray::kHeaderSize, "elements follow the header");
static_assert(HuxArray::kHeaderSize % 16 == 0, "elements are aligned for any value type");

constinit HuxArrayManager g_HuxArrayManager;

namespace
{
constinit std::atomic<uint16_t> g_allocationSetting{0};
} // namespace

uint16_t HuxGetArrayAllocationSetting()
{
    return g_allocationSetting.load(std::memory_order_acquire);
}

uint16_t HuxSetArrayAllocationSetting(uint16_t setting)
{
    return g_allocationSetting.exchange(setting, std::memory_order_acq_rel);
}

namespace
{
// The reserved block: installed once by the application, used by one array at a time.
constinit std::atomic<void*> g_pReservedBlock{nullptr};
constinit std::atomic<uint64_t> g_reservedSize{0};
constinit std::atomic<bool> g_bReservedInUse{false};

// The power of two at or above n (1 for 0).
uint64_t RoundUpToPowerOfTwo(uint64_t n)
{
    uint64_t p = 1;
    while (p < n)
        p <<= 1;
    return p;
}
} // namespace

// ---- the plain array ---------------------------------------------------------------------

HRESULT HuxArray::QueryInterface(const IID*, void** out)
{
    if (out != nullptr)
        *out = nullptr;
    return E_NOTIMPL;
}

uint32_t HuxArray::Release()
{
    const uint32_t count = DecrementRef();
    if (count != 0)
        return count;
    void* block = this;
    const bool reserved = block == g_pReservedBlock.load(std::memory_order_acquire);
    this->~HuxArray();
    if (reserved)
        HuxArrayManager::GiveBackReservedBlock(block);
    else
        std::free(block);
    return 0;
}

HuxArray* HuxArray::Clone(uint32_t count, uint32_t size, bool copy)
{
    const uint64_t bytes = uint64_t(count) * size;
    // Unshared arrays grow by powers of two, so repeated appends rarely reallocate.
    const uint64_t room = (m_capacity == 0 || IsShared()) ? bytes : RoundUpToPowerOfTwo(count) * size;
    HuxArray* clone = GetManager()->Allocate(room, m_arrayFlags);
    if (clone == nullptr)
        return nullptr;
    clone->m_count = count;
    // Being one of the shared empties is not passed on.
    clone->m_arrayFlags = m_arrayFlags & ~kFlag_SecondEmpty;
    if (copy)
        std::memcpy(clone->GetElements(), GetElements(), static_cast<size_t>(std::min(m_capacity, bytes)));
    return clone;
}

HuxArray* HuxArray::Realloc(uint32_t count, uint32_t size, bool keep)
{
    HuxArray* replacement = Clone(count, size, keep);
    if (replacement != nullptr)
        Release();
    return replacement;
}

void HuxArray::SetCount(uint32_t count)
{
    m_count = count;
}

HuxArrayManager* HuxArray::GetManager()
{
    return &g_HuxArrayManager;
}

bool HuxArray::IsSharedEmpty() const
{
    HuxArrayManager* manager = const_cast<HuxArray*>(this)->GetManager();
    return this == manager->GetEmpty() || this == manager->GetSecondEmpty();
}

void HuxArray::Touch()
{
    if (!IsSharedEmpty())
        ++m_modifications;
}

void* HuxArray::Resize(HuxArray** field, uint32_t count, uint32_t size, uint32_t flags)
{
    HuxArray* array = *field;
    HuxArray* empty = array->GetManager()->GetEmpty();
    if (!array->IsShared() && array->m_capacity >= uint64_t(count) * size)
    {
        array->SetCount(count);
        if (count == 0 && (flags & kResize_EmptyToShared) != 0)
        {
            empty->AddRef();
            *field = empty;
            array->Release();
        }
    }
    else
    {
        HuxArray* replacement = array->Realloc(count, size, (flags & kResize_Discard) == 0);
        if (replacement == nullptr)
            return nullptr;
        replacement->AddRef();
        *field = replacement;
    }
    (*field)->Touch();
    return (*field)->GetElements();
}

// ---- the managers --------------------------------------------------------------------------

void HuxArrayManager::SetUpNew(HuxArray* array, uint64_t bytes)
{
    array->m_capacity = bytes;
    array->m_count = 0;
    array->m_modifications = 0;
    array->m_arrayFlags = 0;
}

HuxArray* HuxArrayManager::Construct(void* block, uint64_t bytes)
{
    HuxArray* array = new (block) HuxArray();
    SetUpNew(array, bytes);
    return array;
}

HuxArray* HuxArrayManager::AllocateOnHeap(uint64_t bytes)
{
    if (bytes > SIZE_MAX - HuxArray::kHeaderSize)
        return nullptr;
    // Zeroed: elements nobody filled never carry stale bytes into an archive or a checksum.
    void* block = std::calloc(1, HuxArray::kHeaderSize + static_cast<size_t>(bytes));
    if (block == nullptr)
        return nullptr;
    return Construct(block, bytes);
}

HuxArray* HuxArrayManager::Allocate(uint64_t bytes, uint16_t flags)
{
    if (this == &g_HuxArrayManager && bytes >= kReservedThreshold &&
        (flags & HuxArray::kFlag_Reservable) != 0)
    {
        void* block = g_pReservedBlock.load(std::memory_order_acquire);
        const uint64_t size = g_reservedSize.load(std::memory_order_acquire);
        const bool fits =
            block != nullptr && size >= HuxArray::kHeaderSize && bytes <= size - HuxArray::kHeaderSize;
        bool expected = false;
        // One array at a time: a second user, or one the block cannot hold, goes to the heap.
        if (fits && g_bReservedInUse.compare_exchange_strong(expected, true, std::memory_order_acq_rel))
        {
            std::memset(block, 0, HuxArray::kHeaderSize + static_cast<size_t>(bytes));
            return Construct(block, bytes);
        }
    }
    return AllocateOnHeap(bytes);
}

HuxArrayManager& HuxArrayManager::Plain()
{
    return g_HuxArrayManager;
}

void HuxArrayManager::EnsureEmpties()
{
    std::lock_guard<std::mutex> guard(m_emptyLock);
    for (int set = 0; set < 2; ++set)
    {
        if (m_pEmpty[set].load(std::memory_order_acquire) != nullptr)
            continue;
        HuxArray* empty = AllocateOnHeap(0);
        if (empty == nullptr)
            continue;
        if (set == 1)
            empty->m_arrayFlags |= HuxArray::kFlag_SecondEmpty;
        empty->AddRef(); // the module's reference
        m_pEmpty[set].store(empty, std::memory_order_release);
    }
}

void HuxArrayManager::DropEmpties()
{
    HuxArray* dropped[2];
    {
        std::lock_guard<std::mutex> guard(m_emptyLock);
        for (int set = 0; set < 2; ++set)
            dropped[set] = m_pEmpty[set].exchange(nullptr, std::memory_order_acq_rel);
    }
    for (HuxArray* empty : dropped)
        if (empty != nullptr)
            empty->Release();
}

HuxArray* HuxArrayManager::GetEmpty()
{
    HuxArray* empty = m_pEmpty[0].load(std::memory_order_acquire);
    if (empty == nullptr)
    {
        EnsureEmpties();
        empty = m_pEmpty[0].load(std::memory_order_acquire);
    }
    return empty;
}

HuxArray* HuxArrayManager::GetSecondEmpty()
{
    HuxArray* empty = m_pEmpty[1].load(std::memory_order_acquire);
    if (empty == nullptr)
    {
        EnsureEmpties();
        empty = m_pEmpty[1].load(std::memory_order_acquire);
    }
    return empty;
}

namespace
{
HuxArrayManager* const kKinds[] = {&g_HuxArrayManager, &g_HuxContainerArrayManager, &g_HuxStringArrayManager,
                                   &g_HuxInterfaceArrayManager};
}

HRESULT HuxArrayManager::StartSharedEmpties()
{
    for (HuxArrayManager* kind : kKinds)
    {
        kind->EnsureEmpties();
        if (kind->m_pEmpty[0].load() == nullptr || kind->m_pEmpty[1].load() == nullptr)
            return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT HuxArrayManager::StopSharedEmpties()
{
    for (HuxArrayManager* kind : kKinds)
        kind->DropEmpties();
    return S_OK;
}

HRESULT HuxArrayManager::SetReservedBlock(void* block, uint64_t size)
{
    if (g_bReservedInUse.load(std::memory_order_acquire))
        return E_FAIL;
    g_reservedSize.store(block != nullptr ? size : 0, std::memory_order_release);
    g_pReservedBlock.store(block, std::memory_order_release);
    return S_OK;
}

void* HuxArrayManager::GetReservedBlock()
{
    return g_pReservedBlock.load(std::memory_order_acquire);
}

bool HuxArrayManager::IsReservedBlockInUse()
{
    return g_bReservedInUse.load(std::memory_order_acquire);
}

void HuxArrayManager::GiveBackReservedBlock(const void* block)
{
    if (block == g_pReservedBlock.load(std::memory_order_acquire))
        g_bReservedInUse.store(false, std::memory_order_release);
}
