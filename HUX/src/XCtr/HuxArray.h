// HuxArray: the engine's counted, copy-on-write array. One malloc block holds the header and
// the elements; array fields of containers point at one, copying a container only shares it,
// and a writer first makes a private copy (Realloc / Clone) of an array it does not hold alone.
// This file holds the plain kind, for values of any element size, and the manager interface
// every kind has: it allocates arrays of the kind and keeps the kind's two shared empty arrays.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "XBase/HuxObject.h"

class HuxArrayManager;

class HuxArray : public HuxObject<IXUnknown, HUX::OnHeap>
{
public:
    // Flag bits.
    static constexpr uint16_t kFlag_SecondEmpty = 0x0002; // one of the second set of shared empties
    static constexpr uint16_t kFlag_Reservable = 0x0004;  // may live in the reserved block
    // Resize flags.
    static constexpr uint32_t kResize_Discard = 0x01;       // no copy when a new array is needed
    static constexpr uint32_t kResize_EmptyToShared = 0x08; // a result of 0 elements is the shared empty

    // Arrays are no interface providers: E_NOTIMPL for every id.
    HRESULT QueryInterface(const IID* iid, void** out) override;
    // At zero: the destructor, then the block is freed (the reserved block is only given back).
    uint32_t Release() override;

    // A new array (count 0 references) of the same kind with count elements of size bytes and
    // this array's flags; copy carries the old elements over. Null when memory runs out.
    virtual HuxArray* Clone(uint32_t count, uint32_t size, bool copy);
    // An array with count elements that replaces this one, whose caller's reference it takes
    // over; keep carries the elements over. Null (this array untouched) when memory runs out.
    virtual HuxArray* Realloc(uint32_t count, uint32_t size, bool keep);
    // Count within the capacity; the caller guarantees count x size <= capacity.
    virtual void SetCount(uint32_t count);
    virtual HuxArrayManager* GetManager();

    // Makes the array in *field writable with count elements of size bytes and answers them
    // (null when memory runs out; the field is then unchanged).
    static void* Resize(HuxArray** field, uint32_t count, uint32_t size, uint32_t flags);

    uint64_t GetCapacity() const { return m_capacity; }
    uint32_t GetCount() const { return m_count; }
    uint16_t GetModificationCount() const { return m_modifications; }
    uint16_t GetArrayFlags() const { return m_arrayFlags; }
    // Reads the count without a lock: arrays reachable from several threads are only read.
    bool IsShared() const { return GetRefCount() > 1; }
    bool IsSharedEmpty() const;
    // Advances the modification counter (wraps); shared empties are never written.
    void Touch();

    void* GetElements() { return reinterpret_cast<uint8_t*>(this) + kHeaderSize; }
    const void* GetElements() const { return reinterpret_cast<const uint8_t*>(this) + kHeaderSize; }
    template <class E> E* GetElementsAs() { return static_cast<E*>(GetElements()); }
    template <class E> const E* GetElementsAs() const { return static_cast<const E*>(GetElements()); }

    // The elements start this far into the block: every kind shares the header.
    static constexpr size_t kHeaderSize = 80;

protected:
    friend class HuxArrayManager;
    HuxArray() = default;
    ~HuxArray() override = default;

    // Drops one reference without destroying: an array that answers a Realloc with itself.
    void DropReference() { DecrementRef(); }

    uint64_t m_capacity = 0;
    uint32_t m_count = 0;
    uint16_t m_modifications = 0;
    uint16_t m_arrayFlags = 0;
};

// One static instance per kind. Allocate gives an array of the kind with count 0, capacity
// bytes and zeroed (or empty-string) elements; the two shared empties of the kind are made by
// the "MFImpl" start operation, or on first use before it.
class HuxArrayManager
{
public:
    // Requests at least this large may go to the reserved block.
    static constexpr uint64_t kReservedThreshold = 0x100000;

    constexpr HuxArrayManager() = default;
    virtual ~HuxArrayManager() = default;
    HuxArrayManager(const HuxArrayManager&) = delete;
    HuxArrayManager& operator=(const HuxArrayManager&) = delete;

    // Null when memory runs out. The plain kind places arrays of at least kReservedThreshold
    // bytes with kFlag_Reservable in the reserved block when it is installed, free and large
    // enough; otherwise they come from the heap like every other array.
    virtual HuxArray* Allocate(uint64_t bytes, uint16_t flags);
    // The kind's shared empty array of the first set (no reference added).
    virtual HuxArray* GetEmpty();
    HuxArray* GetSecondEmpty();

    // The plain kind's manager.
    static HuxArrayManager& Plain();

    // "MFImpl": the shared empties of the four kinds, each with the module's reference.
    static HRESULT StartSharedEmpties();
    // Drops the module's references (an empty still held by a field lives on until released).
    static HRESULT StopSharedEmpties();

    // The application's large static buffer for one big array at a time; E_FAIL while an array
    // lives in the current one. Null removes it.
    static HRESULT SetReservedBlock(void* block, uint64_t size);
    static void* GetReservedBlock();
    static bool IsReservedBlockInUse();
    // Called by an array that lived in the reserved block when it is destroyed.
    static void GiveBackReservedBlock(const void* block);

protected:
    // Builds the kind's array object with a capacity of bytes at the start of a zeroed block.
    virtual HuxArray* Construct(void* block, uint64_t bytes);
    // Heap block of header plus bytes, zeroed; null when it cannot be had.
    HuxArray* AllocateOnHeap(uint64_t bytes);
    static void SetUpNew(HuxArray* array, uint64_t bytes);

private:
    void EnsureEmpties();
    void DropEmpties();

    std::atomic<HuxArray*> m_pEmpty[2] = {nullptr, nullptr};
    std::mutex m_emptyLock;
};

// The plain array manager: the one whose Allocate may use the reserved block.
extern constinit HuxArrayManager g_HuxArrayManager;
