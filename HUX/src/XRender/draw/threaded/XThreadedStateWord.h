// The render-state word of a threaded draw record: bit 0 stencil, 1 depth test, 2 depth write,
// 3 blending, 4-6 the engine cull mode, 7-11 the source and 12-16 the destination blend factor.
// Preparation starts every record from depth test and write on, blending off, culling back
// faces, One and Zero; the attributes then set their fields and the draw reads them back.
#pragma once

#include <cstdint>

enum : uint32_t
{
    kXStateWord_Stencil = 1u << 0,
    kXStateWord_DepthTest = 1u << 1,
    kXStateWord_DepthWrite = 1u << 2,
    kXStateWord_Blending = 1u << 3,
    kXStateWord_CullShift = 4,
    kXStateWord_SourceShift = 7,
    kXStateWord_DestShift = 12,
    // Bits 1-16: what preparation sets.
    kXStateWord_Prepared = 0x1FFFEu,
};

// Bits 1-16 of preparation: depth test and write, cull mode 2 (back), source One, destination
// Zero.
constexpr uint32_t kXStateWord_Defaults = 0x53u << 1;

constexpr uint32_t XStateWordDefaults(uint32_t word)
{
    return (word & ~uint32_t(kXStateWord_Prepared)) | kXStateWord_Defaults;
}

constexpr uint32_t XStateWordWithBit(uint32_t word, uint32_t bit, bool on)
{
    return on ? (word | bit) : (word & ~bit);
}

constexpr uint32_t XStateWordWithCull(uint32_t word, uint32_t cullMode)
{
    return (word & ~(7u << kXStateWord_CullShift)) | ((cullMode & 7u) << kXStateWord_CullShift);
}

// One and Zero leave blending off; any other pair turns it on.
constexpr uint32_t XStateWordWithBlend(uint32_t word, uint32_t source, uint32_t dest)
{
    word &= ~((31u << kXStateWord_SourceShift) | (31u << kXStateWord_DestShift) | kXStateWord_Blending);
    word |= (source & 31u) << kXStateWord_SourceShift | (dest & 31u) << kXStateWord_DestShift;
    return (source & 31u) == 1 && (dest & 31u) == 0 ? word : word | kXStateWord_Blending;
}

constexpr uint32_t XStateWordCull(uint32_t word)
{
    return (word >> kXStateWord_CullShift) & 7u;
}
constexpr uint32_t XStateWordSource(uint32_t word)
{
    return (word >> kXStateWord_SourceShift) & 31u;
}
constexpr uint32_t XStateWordDest(uint32_t word)
{
    return (word >> kXStateWord_DestShift) & 31u;
}

static_assert(XStateWordDefaults(0x7320) == 0xA6);
