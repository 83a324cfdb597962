/*
 * Gives the tightly packed byte size of a vertex format through a single switch, with 0 standing
 * for a format that has no size.
 */
#include "metal/MTLVertexDescriptor.h"

namespace host
{
// The size is the component count times the component width, with no padding. Normalized variants
// share a case with their plain integer forms, since normalizing changes how the bits are read and
// not how many there are.
uint32_t MTLVertexFormatSize(MTLVertexFormat format)
{
    switch (format)
    {
    case MTLVertexFormatUChar:
    case MTLVertexFormatChar:
    case MTLVertexFormatUCharNormalized:
    case MTLVertexFormatCharNormalized:
        return 1;
    case MTLVertexFormatUChar2:
    case MTLVertexFormatChar2:
    case MTLVertexFormatUChar2Normalized:
    case MTLVertexFormatChar2Normalized:
    case MTLVertexFormatUShort:
    case MTLVertexFormatShort:
    case MTLVertexFormatUShortNormalized:
    case MTLVertexFormatShortNormalized:
    case MTLVertexFormatHalf:
        return 2;
    case MTLVertexFormatUChar3:
    case MTLVertexFormatChar3:
    case MTLVertexFormatUChar3Normalized:
    case MTLVertexFormatChar3Normalized:
        // Three one-byte components stay at 3 bytes and are not rounded up to 4.
        return 3;
    case MTLVertexFormatUChar4:
    case MTLVertexFormatChar4:
    case MTLVertexFormatUChar4Normalized:
    case MTLVertexFormatChar4Normalized:
    case MTLVertexFormatUShort2:
    case MTLVertexFormatShort2:
    case MTLVertexFormatUShort2Normalized:
    case MTLVertexFormatShort2Normalized:
    case MTLVertexFormatHalf2:
    case MTLVertexFormatFloat:
    case MTLVertexFormatInt:
    case MTLVertexFormatUInt:
    // Packed formats: 10 + 10 + 10 + 2 bits fill one 32-bit word.
    case MTLVertexFormatInt1010102Normalized:
    case MTLVertexFormatUInt1010102Normalized:
    case MTLVertexFormatUChar4Normalized_BGRA:
        return 4;
    case MTLVertexFormatUShort3:
    case MTLVertexFormatShort3:
    case MTLVertexFormatUShort3Normalized:
    case MTLVertexFormatShort3Normalized:
    case MTLVertexFormatHalf3:
        return 6;
    case MTLVertexFormatUShort4:
    case MTLVertexFormatShort4:
    case MTLVertexFormatUShort4Normalized:
    case MTLVertexFormatShort4Normalized:
    case MTLVertexFormatHalf4:
    case MTLVertexFormatFloat2:
    case MTLVertexFormatInt2:
    case MTLVertexFormatUInt2:
        return 8;
    case MTLVertexFormatFloat3:
    case MTLVertexFormatInt3:
    case MTLVertexFormatUInt3:
        return 12;
    case MTLVertexFormatFloat4:
    case MTLVertexFormatInt4:
    case MTLVertexFormatUInt4:
        return 16;
    // Catches Invalid, the unassigned values 43 and 44, and any enumerator added without a case
    // here, so a new format needs its own entry above.
    default:
        return 0;
    }
}
} // namespace host
