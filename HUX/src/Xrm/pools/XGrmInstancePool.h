// XGrmInstancePool: the fixed pool of instance records of one resource kind. The graphical
// resource manager builds it once from its settings; descriptors take records by popping a
// stack of free indices and give them back by pushing the index again, so no instance is
// allocated during play. Every record knows its own index. The pools are process-wide, one
// per kind (XGrmInstancePools); the manager's SetInstanceLimit rebuilds them.
#pragma once

#include <cstdint>
#include <new>

#include "XBase/HuxTypes.h"
#include "Xrm/instances/XResourceInstance.h"

// How a kind makes and frees its records: one block of count records of its class.
struct XGrmPoolClass
{
    // Makes the block, filling records[0 .. count-1]; null when it cannot.
    void* (*make)(uint32_t count, XResourceInstance** records);
    void (*free)(void* block);
};

// The pool class of instance class T (default-constructible, an XResourceInstance).
template <class T> struct XGrmPoolClassOf
{
    static void* Make(uint32_t count, XResourceInstance** records)
    {
        T* block = new (std::nothrow) T[count];
        if (block == nullptr)
            return nullptr;
        for (uint32_t i = 0; i < count; ++i)
            records[i] = &block[i];
        return block;
    }
    static void Free(void* block) { delete[] static_cast<T*>(block); }
    static constexpr XGrmPoolClass kClass = {&Make, &Free};
};

class XGrmInstancePool
{
public:
    XGrmInstancePool() = default;
    ~XGrmInstancePool() { Destroy(); }
    XGrmInstancePool(const XGrmInstancePool&) = delete;
    XGrmInstancePool& operator=(const XGrmInstancePool&) = delete;

    // Destroys the old records, then makes count new ones of the class, their indices stacked
    // 0 .. count-1 so that the highest is taken first, each told its index. Count 0 leaves the
    // pool empty. E_OUTOFMEMORY (and an empty pool) when the records cannot be made.
    HRESULT Build(const XGrmPoolClass* poolClass, uint16_t count);
    // Destroys every record and frees the arrays; capacity and free count become 0.
    void Destroy();

    // The index on top of the free stack, popped; E_FAIL when none is free.
    HRESULT Take(uint16_t* index);
    // Pushes the index back.
    void GiveBack(uint16_t index);

    uint16_t GetCapacity() const { return m_capacity; }
    uint16_t GetFree() const { return m_free; }
    bool IsInUse() const { return m_free < m_capacity; }
    // The record at index (below the capacity).
    XResourceInstance* GetRecord(uint32_t index) const { return m_records[index]; }

private:
    const XGrmPoolClass* m_class = nullptr;
    void* m_block = nullptr;
    XResourceInstance** m_records = nullptr;
    uint16_t* m_freeStack = nullptr;
    uint16_t m_capacity = 0;
    uint16_t m_free = 0;
};

// The six process-wide pools, by resource type number.
class XGrmInstancePools
{
public:
    // The pool of a kind 0 to 5; null for any other kind.
    static XGrmInstancePool* Get(uint32_t kind);
    // The instance class the manager builds a kind's pool of; null while the kind has none.
    static const XGrmPoolClass* GetKindClass(uint32_t kind);
};
