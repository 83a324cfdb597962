// Decodes ETC2 and EAC blocks, for devices that cannot sample them: a 4 x 4 block becomes 16
// pixels of RGBA8 (the ETC2 formats and EAC_RGBA8), of 16-bit red (EAC R11) or of 16-bit red and
// green (EAC RG11), unsigned or signed normalised as the format is. The block layouts and tables
// are those of the ETC2 and EAC definitions.
#pragma once

#include <cstdint>

#include "metal/MTLPixelFormat.h"

namespace host
{
// Bytes of one decoded pixel of format, or 0 when it is not an ETC2 or EAC format.
uint32_t EtcDecodedPixelBytes(MTLPixelFormat format);
// Writes the block's 16 pixels, rows of 4 from the top, into pixels.
void DecodeEtcBlock(MTLPixelFormat format, const uint8_t* block, uint8_t* pixels);
} // namespace host
