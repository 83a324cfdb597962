/*
 * Turns engine enum values into Metal ones, by array position where the numbering has gaps, by a
 * bounds check alone where both sides agree, and by a shift for the upper vertex formats. Each
 * path ends in kHMetalNoValue for an index past its range, so callers test for that one value. The
 * functions keep no state and may be called in any order.
 */
#include "XRender/metal/HMetalEnumMaps.h"

#include <cstddef>

namespace
{
// Engine pixel format index -> MTLPixelFormat value.
constexpr uint32_t kPixelFormats[] = {
    0, 1, 10, 11, 12, 13, 14, 20, 22, 23, 24, 25, 30, 31, 32, 33, 34, 40, 41, 42, 43, 53, 54, 55, 60, 62, 63,
    64, 65, 70, 71, 72, 73, 74, 80, 81, 90, 91, 92, 93, 554, 555, 103, 104, 105, 110, 112, 113, 114, 115, 552,
    553, 123, 124, 125,
    // PVRTC
    160, 161, 162, 163, 164, 165, 166, 167,
    // EAC and ETC2
    170, 172, 174, 176, 178, 179, 180, 181, 182, 183,
    // ASTC sRGB, then ASTC LDR
    186, 187, 188, 189, 190, 192, 193, 194, 195, 196, 197, 198, 199, 200, 204, 205, 206, 207, 208, 210, 211,
    212, 213, 214, 215, 216, 217, 218,
    // GBGR422, BGRG422, Depth32Float, Stencil8, Depth32Float_Stencil8, X32_Stencil8
    240, 241, 252, 253, 260, 261};
// An entry's position is its engine index (3 gives 11), so one dropped or inserted would shift all
// that follow; the count catches that, though not two entries swapped.
static_assert(sizeof(kPixelFormats) / sizeof(kPixelFormats[0]) == 107);

constexpr uint32_t kTextureTypes[] = {0, 1, 2, 3, 4, 5, 6, 7, 9};
// Metal value 1 is skipped, so engine 1 gives 2 and engine 3 gives 4.
constexpr uint32_t kAddressModes[] = {0, 2, 3, 4};

// size is exclusive: with 19, 18 passes through and 19 is refused.
uint32_t Identity(uint32_t engine, uint32_t size)
{
    return engine < size ? engine : kHMetalNoValue;
}

template <size_t N> uint32_t Lookup(const uint32_t (&table)[N], uint32_t engine)
{
    // N is deduced from the array, so the bound follows the table when it grows.
    return engine < N ? table[engine] : kHMetalNoValue;
}
} // namespace

uint32_t HMetalVertexFormat(uint32_t engine)
{
    if (engine <= 42)
        return engine;
    // 43 becomes 45 and 51 becomes 53; 43 and 44 are never answered.
    return engine <= 51 ? engine + 2 : kHMetalNoValue;
}

uint32_t HMetalPixelFormat(uint32_t engine)
{
    return Lookup(kPixelFormats, engine);
}

uint32_t HMetalBlendFactor(uint32_t engine)
{
    return Identity(engine, 19);
}

uint32_t HMetalBlendOperation(uint32_t engine)
{
    return Identity(engine, 5);
}

uint32_t HMetalStepFunction(uint32_t engine)
{
    return Identity(engine, 5);
}

uint32_t HMetalCompareFunction(uint32_t engine)
{
    return Identity(engine, 8);
}

uint32_t HMetalStencilOperation(uint32_t engine)
{
    return Identity(engine, 8);
}

uint32_t HMetalTextureType(uint32_t engine)
{
    return Lookup(kTextureTypes, engine);
}

uint32_t HMetalAddressMode(uint32_t engine)
{
    return Lookup(kAddressModes, engine);
}

uint32_t HMetalMinMagFilter(uint32_t engine)
{
    return Identity(engine, 2);
}

uint32_t HMetalMipFilter(uint32_t engine)
{
    return Identity(engine, 3);
}
