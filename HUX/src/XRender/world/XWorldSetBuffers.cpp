#include "XRender/world/XWorldSetBuffers.h"

#include <algorithm>

#include "XRender/metal/HMetalBuffer.h"
#include "XRender/metal/HMetalDevice.h"

HMetalBuffer* XWorldSetBuffer(void** slot, const XWorldBufferRequest& request, bool refresh,
                              uint32_t* elements)
{
    auto* buffer = static_cast<HMetalBuffer*>(*slot);
    // A count past the data would read beyond it: what exists is drawn.
    const uint32_t count = request.data != nullptr ? std::min(request.count, request.available) : 0;
    const uint64_t bytes = uint64_t(count) * request.elementBytes;
    *elements = 0;
    if (bytes == 0 || bytes > UINT32_MAX)
        return buffer;
    const bool outgrown = buffer != nullptr && buffer->GetLength() < bytes;
    if (buffer == nullptr || refresh || outgrown || !buffer->IsValid())
    {
        buffer = HMetalDevice::GetInstance()->CreateBufferWithBytes(buffer, request.data, uint32_t(bytes));
        *slot = buffer;
    }
    if (buffer == nullptr || !buffer->IsValid())
        return buffer;
    *elements = std::min<uint32_t>(count, buffer->GetLength() / request.elementBytes);
    return buffer;
}
