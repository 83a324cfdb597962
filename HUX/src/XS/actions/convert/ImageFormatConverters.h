// The image format converters: a fixed table of routines, each converting one mip level from
// one pixel format to another: among the linear true-colour formats, into the big-endian
// block-tiled "Ngc" formats, and into the page-swizzled palette-index layout. The texture
// customisation action looks a pair up and runs its routine on every level. Converters keep no
// state between calls.
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"

// Converts the level of width x height pixels at source (rows sourceStride bytes apart) into
// destination. Linear converters honour destinationStride and leave *bytesWritten alone;
// tiled ones write whole blocks from the start of destination, set *bytesWritten to the
// bytes of those blocks and ignore destinationStride; the page swizzle reads packed rows of
// width bytes, writes packed words and ignores both strides. The caller gives a destination
// of at least ImageFormatConverterOutputBytes. The formats are not read. Answers 0, or
// E_NOTIMPL for the pairs the table names but no routine converts (nothing is written).
typedef HRESULT (*ImageFormatConverter)(const uint8_t* source, uint32_t sourceFormat, uint32_t sourceStride,
                                        uint32_t width, uint32_t height, uint8_t* destination,
                                        uint32_t targetFormat, uint32_t destinationStride,
                                        uint32_t* bytesWritten);

struct ImageFormatConverterEntry
{
    uint32_t source;
    uint32_t target;
    ImageFormatConverter converter;
};

constexpr uint32_t kImageFormatConverterCount = 21;
extern const ImageFormatConverterEntry ImageFormatConverters[kImageFormatConverterCount];

// The routine for the pair, or null when the table has none.
ImageFormatConverter XSFindImageFormatConverter(uint32_t source, uint32_t target);
// The bytes a converter into target writes for a level of width x height pixels, counted from
// the start of the destination (a linear one with rows destinationStride apart).
uint64_t ImageFormatConverterOutputBytes(uint32_t target, uint32_t width, uint32_t height,
                                         uint32_t destinationStride);
// The bytes the pair's converter reads for a level of width x height pixels, counted from the
// start of the source: (height - 1) x sourceStride + one row's pixels, or the packed rows the
// page swizzle reads. 0 for a pair that reads nothing.
uint64_t ImageFormatConverterInputBytes(uint32_t source, uint32_t target, uint32_t width, uint32_t height,
                                        uint32_t sourceStride);

// ---- the routines, by pair ----
HRESULT XSConvertA8R8G8B8ToR8G8B8(const uint8_t*, uint32_t, uint32_t, uint32_t, uint32_t, uint8_t*, uint32_t,
                                  uint32_t, uint32_t*);
HRESULT XSConvertR8G8B8ToA8R8G8B8(const uint8_t*, uint32_t, uint32_t, uint32_t, uint32_t, uint8_t*, uint32_t,
                                  uint32_t, uint32_t*);
HRESULT XSConvertA8R8G8B8ToA1R5G5B5(const uint8_t*, uint32_t, uint32_t, uint32_t, uint32_t, uint8_t*,
                                    uint32_t, uint32_t, uint32_t*);
HRESULT XSConvertA1R5G5B5ToA8R8G8B8(const uint8_t*, uint32_t, uint32_t, uint32_t, uint32_t, uint8_t*,
                                    uint32_t, uint32_t, uint32_t*);
HRESULT XSConvertR8G8B8ToA1R5G5B5(const uint8_t*, uint32_t, uint32_t, uint32_t, uint32_t, uint8_t*, uint32_t,
                                  uint32_t, uint32_t*);
HRESULT XSConvertA1R5G5B5ToR8G8B8(const uint8_t*, uint32_t, uint32_t, uint32_t, uint32_t, uint8_t*, uint32_t,
                                  uint32_t, uint32_t*);
HRESULT XSConvertR8G8B8ToNgcRGBA8(const uint8_t*, uint32_t, uint32_t, uint32_t, uint32_t, uint8_t*, uint32_t,
                                  uint32_t, uint32_t*);
HRESULT XSConvertA8R8G8B8ToNgcRGBA8(const uint8_t*, uint32_t, uint32_t, uint32_t, uint32_t, uint8_t*,
                                    uint32_t, uint32_t, uint32_t*);
HRESULT XSConvertA8R8G8B8ToNgcRGB5A3(const uint8_t*, uint32_t, uint32_t, uint32_t, uint32_t, uint8_t*,
                                     uint32_t, uint32_t, uint32_t*);
HRESULT XSConvertA1R5G5B5ToNgcRGB5A3(const uint8_t*, uint32_t, uint32_t, uint32_t, uint32_t, uint8_t*,
                                     uint32_t, uint32_t, uint32_t*);
HRESULT XSConvertR5G6B5ToNgcR5G6B5(const uint8_t*, uint32_t, uint32_t, uint32_t, uint32_t, uint8_t*, uint32_t,
                                   uint32_t, uint32_t*);
HRESULT XSConvertA8R8G8B8ToNgcR5G6B5(const uint8_t*, uint32_t, uint32_t, uint32_t, uint32_t, uint8_t*,
                                     uint32_t, uint32_t, uint32_t*);
HRESULT XSConvertR8G8B8ToNgcR5G6B5(const uint8_t*, uint32_t, uint32_t, uint32_t, uint32_t, uint8_t*, uint32_t,
                                   uint32_t, uint32_t*);
HRESULT XSConvertP8ToNgcCI8(const uint8_t*, uint32_t, uint32_t, uint32_t, uint32_t, uint8_t*, uint32_t,
                            uint32_t, uint32_t*);
HRESULT XSConvertP8ToNgcIndirect(const uint8_t*, uint32_t, uint32_t, uint32_t, uint32_t, uint8_t*, uint32_t,
                                 uint32_t, uint32_t*);
HRESULT XSConvertP8ToP2P8(const uint8_t*, uint32_t, uint32_t, uint32_t, uint32_t, uint8_t*, uint32_t,
                          uint32_t, uint32_t*);
// The pairs without a routine (DXT1 to NgcCMPR, the CI12A4 targets, P4 to NgcCI8 and NgcCI4).
HRESULT XSConvertNotImplemented(const uint8_t*, uint32_t, uint32_t, uint32_t, uint32_t, uint8_t*, uint32_t,
                                uint32_t, uint32_t*);
