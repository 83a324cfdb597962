/*
 * Turns a set's raw vertex or index data into a Metal buffer kept in the set's slot, and scans
 * index data for the part that stays within the vertices.
 */
#include "XRender/world/XWorldSetBuffers.h"

#include <algorithm>
#include <cstring>

#include "XRender/metal/HMetalBuffer.h"
#include "XRender/metal/HMetalDevice.h"

HMetalBuffer* XWorldSetBuffer(void** slot, const XWorldBufferRequest& request, bool refresh,
                              uint32_t* elements, bool* made)
{
    if (made != nullptr)
        *made = false;
    auto* buffer = static_cast<HMetalBuffer*>(*slot);
    // A count past the data would read beyond it: what exists is drawn.
    const uint32_t count = request.data != nullptr ? std::min(request.count, request.available) : 0;
    // Worked out in 64 bits so that a large count cannot wrap. A zero or oversized result leaves
    // the slot's buffer alone and reports no elements, which also keeps a zero element size from
    // the division below.
    const uint64_t bytes = uint64_t(count) * request.elementBytes;
    *elements = 0;
    if (bytes == 0 || bytes > UINT32_MAX)
        return buffer;
    const bool outgrown = buffer != nullptr && buffer->GetLength() < bytes;
    if (buffer == nullptr || refresh || outgrown || !buffer->IsValid())
    {
        buffer = HMetalDevice::GetInstance()->CreateBufferWithBytes(buffer, request.data, uint32_t(bytes));
        *slot = buffer;
        if (made != nullptr)
            *made = true;
    }
    if (buffer == nullptr || !buffer->IsValid())
        return buffer;
    *elements = std::min<uint32_t>(count, buffer->GetLength() / request.elementBytes);
    return buffer;
}

// With groups of 7 of which 6 are drawn, a bad index at position 9 lies at place 2 of its group,
// so 7 is returned; at position 13 it is the undrawn seventh and is skipped.
uint32_t XWorldDrawableIndices(const void* indices, uint32_t count, uint32_t elementBytes,
                               XWorldIndexPattern pattern, uint32_t vertexCount)
{
    if (indices == nullptr || pattern.group == 0)
        return 0;
    const auto* bytes = static_cast<const uint8_t*>(indices);
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint32_t within = i % pattern.group;
        if (within >= pattern.drawn)
            continue;
        uint32_t index = 0;
        if (elementBytes == sizeof(uint16_t))
        {
            uint16_t small = 0;
            // Copied bytewise, so the data needs no particular alignment.
            std::memcpy(&small, bytes + size_t(i) * elementBytes, sizeof(small));
            index = small;
        }
        else
        {
            std::memcpy(&index, bytes + size_t(i) * elementBytes, sizeof(index));
        }
        if (index >= vertexCount)
            return i - within;
    }
    return count;
}
