// Producing one image level from another of the same format: filtered resampling for the 8-bit
// colour formats, 2 x 2 box reduction for the 16-bit, alpha-only and palette formats.
// XImage::Resize calls it for a new size; the mip-map action makes each level from the one
// above through ResampleMipLevel.
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"

// Whether ResampleImageLevel produces levels of this format at all (some only on exact halving).
bool CanResampleImageFormat(uint32_t format);

// Writes the destination level (destinationWidth x destinationHeight pixels, rows
// destinationStride bytes apart) from the source level. Answers 0 with every pixel of the
// destination written; E_NOTIMPL for a format it cannot produce (block-compressed, 4-bit,
// float and the other formats: nothing is written, so the caller must not use the level);
// E_INVALIDARG, nothing written, for a 16-bit or P8 level that is not an exact halving, for
// rows shorter than their pixels, or for a non-empty destination from an empty source;
// E_POINTER for missing pixels; E_OUTOFMEMORY when the resampler's buffers cannot be had.
HRESULT ResampleImageLevel(const uint8_t* source, uint32_t sourceStride, uint32_t sourceWidth,
                           uint32_t sourceHeight, uint8_t* destination, uint32_t destinationStride,
                           uint32_t destinationWidth, uint32_t destinationHeight, uint32_t format,
                           uint32_t alphaKind);

// Writes the next level of a mip chain (each side halved while above 1, rows destinationStride
// bytes apart) from the source level. The 16-bit and P8 formats are box-reduced over 2 x 2
// blocks, or over the two pixels along the side that still halves where the other side is 1;
// an odd side drops its last row or column. The other formats go to ResampleImageLevel, whose
// statuses it shares.
HRESULT ResampleMipLevel(const uint8_t* source, uint32_t sourceStride, uint32_t sourceWidth,
                         uint32_t sourceHeight, uint8_t* destination, uint32_t destinationStride,
                         uint32_t format, uint32_t alphaKind);
