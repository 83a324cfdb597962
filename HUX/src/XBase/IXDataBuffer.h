// A byte queue: writers append, readers look at the stored bytes as at most two contiguous
// regions, copy them out and consume them. XCircularBuffer is the engine's one implementation,
// made by class id for whoever needs a bounded queue between a producer and a consumer.
#pragma once

#include <cstdint>

#include "XBase/IXUnknown.h"

extern const IID IID_IXDataBuffer;

class IXDataBuffer : public IXTypedObject
{
public:
    // Empties the buffer and makes it hold capacity bytes; previousCapacity (may be null)
    // receives the old capacity.
    virtual HRESULT SetCapacity(uint32_t capacity, uint32_t* previousCapacity) = 0;
    // Stores what fits; E_OUTOFMEMORY when not all of n did.
    virtual HRESULT Write(const void* bytes, uint32_t n, uint32_t* written) = 0;
    // The stored bytes in order: first region, then second (null and 0 when unused).
    virtual HRESULT GetReadRegions(void** first, uint32_t* firstLength, void** second,
                                   uint32_t* secondLength) = 0;
    // Drops up to n bytes from the front; 1 when fewer than n were stored.
    virtual HRESULT Consume(uint32_t n, uint32_t* consumed) = 0;
    // Copies up to n bytes from the front, consuming them when consume is nonzero; 1 when
    // fewer than n were stored.
    virtual HRESULT Read(void* bytes, uint32_t n, uint32_t* read, int32_t consume) = 0;
    // Capacity + 1: one byte always stays free so full and empty differ.
    virtual uint32_t GetAllocationSize() = 0;
    virtual uint32_t GetUsed() = 0;
    virtual uint32_t GetFree() = 0;
};
