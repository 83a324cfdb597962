// UI image levels that reach the GPU as RGBA 8 bits a channel although the image holds another
// form: 24-bit rows (the alpha made opaque) and DXT1, DXT3 and DXT5 blocks, decoded on the CPU,
// since the renderer's upload has no rule for them. The UI texture loader calls it level by
// level; pure functions.
#pragma once

#include <cstdint>

// Whether the upload expands the format to RGBA before copying it.
bool XImageExpandsToRgba(uint32_t imageFormat);
// The bytes one level of width x height takes in the expanded format's own form.
uint64_t XImageExpandedSourceBytes(uint32_t imageFormat, uint32_t width, uint32_t height);
// Writes width x height RGBA pixels (4 x width bytes a row) from the level's bytes, which hold
// at least XImageExpandedSourceBytes. False for a format it does not expand.
bool XImageExpandToRgba(uint32_t imageFormat, const uint8_t* source, uint32_t width, uint32_t height,
                        uint8_t* rgba);
