// HuxAutoObject: the base of the engine's plain reference-counted objects, those with no class
// record or interface table. The count changes atomically; the release that drops it to zero
// deletes the object through DeleteThis, which a class overrides when it must go otherwise.
#pragma once

#include <atomic>
#include <cstdint>

class HuxAutoObject
{
public:
    // Answers the count after the increment.
    uint32_t AddRef() { return m_refs.fetch_add(1, std::memory_order_relaxed) + 1; }
    // Answers the count after the decrement; 0 means the object is gone.
    uint32_t Release()
    {
        const uint32_t left = m_refs.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (left == 0)
            DeleteThis();
        return left;
    }
    uint32_t GetRefCount() const { return m_refs.load(std::memory_order_relaxed); }

protected:
    HuxAutoObject() = default;
    virtual ~HuxAutoObject() = default;
    virtual void DeleteThis() { delete this; }
    HuxAutoObject(const HuxAutoObject&) = delete;
    HuxAutoObject& operator=(const HuxAutoObject&) = delete;

private:
    std::atomic<uint32_t> m_refs{0};
};
