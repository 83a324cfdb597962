// XPrimitiveLayer: the store of one numbered primitive layer: its records, the pointer array
// the flush sorts (so records never move), and its batches. The primitive system owns one per
// layer index; storage is allocated on the layer's first use and reused every frame.
#pragma once

#include <cstdint>
#include <memory>

#include "XRender/primitives/XPrimitive.h"
#include "XRender/primitives/XPrimitiveBatch.h"

struct XPrimitiveLayer
{
    uint32_t index = 0;
    std::unique_ptr<XPrimitive[]> storage; // capacity records; null until first use
    uint32_t capacity = 0;
    uint64_t count = 0;                         // records handed out since the last flush or clear
    std::unique_ptr<XPrimitiveBatch[]> batches; // capacity records, allocated with the storage
    uint64_t batchCount = 0;
    std::unique_ptr<XPrimitive*[]> order; // entry i: the i-th record handed out
    bool isCaptureLayer = false;          // one of the two atlas scratch layers
};
