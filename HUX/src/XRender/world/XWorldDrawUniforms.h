// The uniform blocks a landscape or water set is drawn with. The shape's uniform buffer holds
// what the shape's uniform handlers wrote this frame (its world-view-projection, view and
// projection matrices); each draw copies it into a range of a buffer of the set's own, writes
// the set's values there and binds that range. The set's buffer holds kRanges ranges taken in
// turn, so a draw never rewrites bytes that an earlier draw of the same set, in this frame or
// one still in flight, reads.
#pragma once

#include <cstdint>

class HMetalBuffer;
struct XSDrawUniformRanges;

class XWorldDrawUniforms
{
public:
    static constexpr uint32_t kRanges = 16;
    // Ranges start at multiples of this, where every device binds a uniform block.
    static constexpr uint32_t kAlignment = 256;

    // The bytes of one range for a layout of that size.
    static uint32_t RangeBytes(uint32_t layoutBytes);
    // The next range of the set's buffer (made on first use, or made larger), filled with the
    // first layoutBytes of the shape's buffer: the range's bytes, or null without either buffer;
    // buffer and offset receive where the range lies.
    static uint8_t* Take(XSDrawUniformRanges* ranges, const HMetalBuffer* shapeBuffer, uint32_t layoutBytes,
                         HMetalBuffer** buffer, uint32_t* offset);
};
