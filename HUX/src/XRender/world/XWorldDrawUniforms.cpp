/*
 * Copies a shape's uniform bytes into the next slot of a ring owned by the set, sized on demand,
 * so the caller can overwrite its own fields there. The cursor in the set's ranges outlives a draw
 * and is kept when the buffer is replaced.
 */
#include "XRender/world/XWorldDrawUniforms.h"

#include <algorithm>
#include <cstring>

#include "XRender/metal/HMetalBuffer.h"
#include "XRender/metal/HMetalDevice.h"
#include "XS/gamegeometry/XSGeomRuntimeBuffer.h"

uint32_t XWorldDrawUniforms::RangeBytes(uint32_t layoutBytes)
{
    // Rounds up: 300 gives 555 / 256 = 2, so 512, while 256 stays 256.
    return (layoutBytes + kAlignment - 1) / kAlignment * kAlignment;
}

uint8_t* XWorldDrawUniforms::Take(XSDrawUniformRanges* ranges, const HMetalBuffer* shapeBuffer,
                                  uint32_t layoutBytes, HMetalBuffer** buffer, uint32_t* offset)
{
    *buffer = nullptr;
    *offset = 0;
    const auto* source =
        shapeBuffer != nullptr ? static_cast<const uint8_t*>(shapeBuffer->GetContents()) : nullptr;
    if (source == nullptr || layoutBytes == 0)
        return nullptr;
    const uint32_t rangeBytes = RangeBytes(layoutBytes);
    auto* own = static_cast<HMetalBuffer*>(ranges->buffer);
    if (own == nullptr || own->GetLength() < rangeBytes * kRanges)
    {
        own = HMetalDevice::GetInstance()->CreateBuffer(own, rangeBytes * kRanges, 0);
        ranges->buffer = own;
    }
    auto* contents = own != nullptr ? static_cast<uint8_t*>(own->GetContents()) : nullptr;
    if (contents == nullptr)
        return nullptr;
    // Wraps after the last range: 15 is followed by 0.
    const uint32_t range = ranges->next % kRanges;
    ranges->next = (range + 1) % kRanges;
    uint8_t* block = contents + range * rangeBytes;
    // With a shape buffer shorter than the layout, the tail keeps what this range held before.
    std::memcpy(block, source, std::min(layoutBytes, shapeBuffer->GetLength()));
    *buffer = own;
    *offset = range * rangeBytes;
    return block;
}
